-- Customer database, step 1: version 1 to 2.
-- Ocean goods lines: gross weight, net weight and net quantity hold free text
-- of up to ten characters; the line keeps the marine pollutant code of its entry.

-- The three weight columns already hold text, and SQLite keeps any text in
-- them: only PostgreSQL changes their type.
-- @postgres
ALTER TABLE ShipDecIMO_Detail ALTER COLUMN GrossWeight TYPE CHAR(10);
ALTER TABLE ShipDecIMO_Detail ALTER COLUMN NetWeight TYPE CHAR(10);
ALTER TABLE ShipDecIMO_Detail ALTER COLUMN NetQuantity TYPE CHAR(10);
-- @end
ALTER TABLE ShipDecIMO_Detail ADD COLUMN MarPol CHAR(1);
