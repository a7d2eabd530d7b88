-- Customer database, step 22: version 22 to 23.
-- FedEx waybills keep the currency symbol printed before their values.

ALTER TABLE FedExWaybill ADD COLUMN CurrencySymbol CHAR(3);
