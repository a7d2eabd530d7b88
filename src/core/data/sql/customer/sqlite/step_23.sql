-- Customer database, step 23: version 23 to 24.
-- The authorisation ID of a FedEx waybill has no default value.

-- AuthID was created without a default in this database: nothing to remove.
