-- Customer database, step 23: version 23 to 24.
-- The authorisation ID of a FedEx waybill has no default value.

-- AuthID was created without a default in a SQLite database.
-- @postgres
ALTER TABLE FedExWaybill ALTER COLUMN AuthID DROP DEFAULT;
-- @end
