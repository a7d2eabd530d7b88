-- Customer database, step 42: version 42 to 43.
-- The physical state of a road line as the clerk answered it (1 a liquid,
-- 2 a solid; NULL never answered), asked where the entry does not say and
-- the state decides a cell of the highway segregation table.

ALTER TABLE ShipDecCFR_Detail ADD COLUMN PhysicalState SMALLINT;
