-- Customer database, step 24: version 24 to 25.
-- FedEx waybills: the packaging choices "FedEx Box" and "FedEx Tube" (flags,
-- 0 by default) and a description of other packaging.

-- SQLite adds a NOT NULL column only with its default, which also gives the
-- waybills already stored the value 0.
ALTER TABLE FedExWaybill ADD COLUMN FedExPackBox SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE FedExWaybill ADD COLUMN FedExPackTube SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE FedExWaybill ADD COLUMN FedExPackOtherDesc VARCHAR(20);
