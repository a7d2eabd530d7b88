-- Customer database, step 28: version 28 to 29.
-- Road declarations: freight charges become text; declared value, total
-- charges and the C.O.D. details (payee, address, amount, prepaid or collect).

-- On SQLite the defaults of the two old columns go with them.
-- @postgres
ALTER TABLE ShipDecCFR ALTER COLUMN FreightCharges DROP DEFAULT;
ALTER TABLE ShipDecCFR ALTER COLUMN FreightCOD DROP DEFAULT;
-- @end
ALTER TABLE ShipDecCFR DROP COLUMN FreightCharges;
ALTER TABLE ShipDecCFR DROP COLUMN FreightCOD;
ALTER TABLE ShipDecCFR ADD COLUMN DeclaredValue VARCHAR(15);
ALTER TABLE ShipDecCFR ADD COLUMN DeclaredValuePer VARCHAR(15);
ALTER TABLE ShipDecCFR ADD COLUMN TotalCharges VARCHAR(15);
ALTER TABLE ShipDecCFR ADD COLUMN FreightCharges VARCHAR(15);
-- SQLite gives a column its default only as it is added; PostgreSQL sets the
-- defaults once the stored rows have their value.
-- @sqlite
ALTER TABLE ShipDecCFR ADD COLUMN FreightCOD SMALLINT DEFAULT 0;
-- @postgres
ALTER TABLE ShipDecCFR ADD COLUMN FreightCOD SMALLINT;
-- @end
ALTER TABLE ShipDecCFR ADD COLUMN RemitCODtoName VARCHAR(40);
ALTER TABLE ShipDecCFR ADD COLUMN RemitCODtoAddr VARCHAR(50);
ALTER TABLE ShipDecCFR ADD COLUMN CODAmount VARCHAR(15);
-- @sqlite
ALTER TABLE ShipDecCFR ADD COLUMN CODPrepaid SMALLINT DEFAULT 0;
ALTER TABLE ShipDecCFR ADD COLUMN CODCollect SMALLINT DEFAULT 0;
-- @postgres
ALTER TABLE ShipDecCFR ADD COLUMN CODPrepaid SMALLINT;
ALTER TABLE ShipDecCFR ADD COLUMN CODCollect SMALLINT;
-- @end
UPDATE ShipDecCFR SET FreightCOD = 0, CODPrepaid = 0, CODCollect = 0;
-- @postgres
ALTER TABLE ShipDecCFR ALTER COLUMN FreightCOD SET DEFAULT 0;
ALTER TABLE ShipDecCFR ALTER COLUMN CODPrepaid SET DEFAULT 0;
ALTER TABLE ShipDecCFR ALTER COLUMN CODCollect SET DEFAULT 0;
-- @end
