-- Customer database, step 37: version 37 to 38.
-- Air lines hold the packing instructions and classes of the whole reference
-- data: identifiers such as "173.202" are longer than five characters, and
-- classes such as "Comb liq" longer than five. Fixed-width columns would pad
-- what they hold with blanks, so the instruction columns become VARCHAR.

-- SQLite does not enforce declared widths: only the version changes there.
-- @postgres
ALTER TABLE ShipDecIATA_Detail ALTER COLUMN LtdQtyPI TYPE VARCHAR(20);
ALTER TABLE ShipDecIATA_Detail ALTER COLUMN PAX_PI TYPE VARCHAR(20);
ALTER TABLE ShipDecIATA_Detail ALTER COLUMN CAO_PI TYPE VARCHAR(20);
ALTER TABLE ShipDecIATA_Detail ALTER COLUMN DGClass TYPE VARCHAR(10);
-- @end
