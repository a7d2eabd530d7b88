-- Customer database, step 25: version 25 to 26.
-- FedEx waybills: the services "FedEx 2Day" and "FedEx 1Day Freight" (flags, 0 by
-- default) and the freight booking number.

-- Added with their default, so that waybills already stored read 0 rather
-- than an undecided NULL.
ALTER TABLE FedExWaybill ADD COLUMN FedEx2Day SMALLINT DEFAULT 0;
ALTER TABLE FedExWaybill ADD COLUMN FedEx1DayFreight SMALLINT DEFAULT 0;
ALTER TABLE FedExWaybill ADD COLUMN FedExFreightBookingNo VARCHAR(20);
