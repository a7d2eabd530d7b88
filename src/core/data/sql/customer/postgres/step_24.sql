-- Customer database, step 24: version 24 to 25.
-- FedEx waybills: the packaging choices "FedEx Box" and "FedEx Tube" (flags,
-- 0 by default) and a description of other packaging.

ALTER TABLE FedExWaybill ADD COLUMN FedExPackBox SMALLINT;
ALTER TABLE FedExWaybill ADD COLUMN FedExPackTube SMALLINT;
ALTER TABLE FedExWaybill ADD COLUMN FedExPackOtherDesc VARCHAR(20);
UPDATE FedExWaybill SET FedExPackBox = 0, FedExPackTube = 0;
ALTER TABLE FedExWaybill ALTER COLUMN FedExPackBox SET NOT NULL;
ALTER TABLE FedExWaybill ALTER COLUMN FedExPackTube SET NOT NULL;
ALTER TABLE FedExWaybill ALTER COLUMN FedExPackBox SET DEFAULT 0;
ALTER TABLE FedExWaybill ALTER COLUMN FedExPackTube SET DEFAULT 0;
