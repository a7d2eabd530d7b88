-- Customer database, step 24: version 24 to 25.
-- FedEx waybills: the packaging choices "FedEx Box" and "FedEx Tube" (flags,
-- 0 by default) and a description of other packaging.

-- SQLite adds a NOT NULL column only with its default, which also gives the
-- waybills already stored the value 0; PostgreSQL adds the columns, gives the
-- stored waybills 0, and then requires a value and sets the default.
-- @sqlite
ALTER TABLE FedExWaybill ADD COLUMN FedExPackBox SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE FedExWaybill ADD COLUMN FedExPackTube SMALLINT NOT NULL DEFAULT 0;
-- @postgres
ALTER TABLE FedExWaybill ADD COLUMN FedExPackBox SMALLINT;
ALTER TABLE FedExWaybill ADD COLUMN FedExPackTube SMALLINT;
-- @end
ALTER TABLE FedExWaybill ADD COLUMN FedExPackOtherDesc VARCHAR(20);
-- @postgres
UPDATE FedExWaybill SET FedExPackBox = 0, FedExPackTube = 0;
ALTER TABLE FedExWaybill ALTER COLUMN FedExPackBox SET NOT NULL;
ALTER TABLE FedExWaybill ALTER COLUMN FedExPackTube SET NOT NULL;
ALTER TABLE FedExWaybill ALTER COLUMN FedExPackBox SET DEFAULT 0;
ALTER TABLE FedExWaybill ALTER COLUMN FedExPackTube SET DEFAULT 0;
-- @end
