-- Customer database, step 29: version 29 to 30.
-- Road declarations: C.O.D. is prepaid exactly when it is not collect, so CODPrepaid goes.

-- On SQLite the column's default goes with it.
-- @postgres
ALTER TABLE ShipDecCFR ALTER COLUMN CODPrepaid DROP DEFAULT;
-- @end
ALTER TABLE ShipDecCFR DROP COLUMN CODPrepaid;
