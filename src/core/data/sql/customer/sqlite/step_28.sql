-- Customer database, step 28: version 28 to 29.
-- Road declarations: freight charges become text; declared value, total
-- charges and the C.O.D. details (payee, address, amount, prepaid or collect).

-- The defaults of the two old columns go with them.
ALTER TABLE ShipDecCFR DROP COLUMN FreightCharges;
ALTER TABLE ShipDecCFR DROP COLUMN FreightCOD;
-- SQLite gives a column its default only as it is added.
ALTER TABLE ShipDecCFR ADD COLUMN DeclaredValue VARCHAR(15);
ALTER TABLE ShipDecCFR ADD COLUMN DeclaredValuePer VARCHAR(15);
ALTER TABLE ShipDecCFR ADD COLUMN TotalCharges VARCHAR(15);
ALTER TABLE ShipDecCFR ADD COLUMN FreightCharges VARCHAR(15);
ALTER TABLE ShipDecCFR ADD COLUMN FreightCOD SMALLINT DEFAULT 0;
ALTER TABLE ShipDecCFR ADD COLUMN RemitCODtoName VARCHAR(40);
ALTER TABLE ShipDecCFR ADD COLUMN RemitCODtoAddr VARCHAR(50);
ALTER TABLE ShipDecCFR ADD COLUMN CODAmount VARCHAR(15);
ALTER TABLE ShipDecCFR ADD COLUMN CODPrepaid SMALLINT DEFAULT 0;
ALTER TABLE ShipDecCFR ADD COLUMN CODCollect SMALLINT DEFAULT 0;
UPDATE ShipDecCFR SET FreightCOD = 0, CODPrepaid = 0, CODCollect = 0;
