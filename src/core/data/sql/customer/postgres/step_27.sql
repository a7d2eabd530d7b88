-- Customer database, step 27: version 27 to 28.
-- Ocean lines: a line stored without a limited-quantity answer counts as not
-- limited quantity, and new lines default to 0.

UPDATE ShipDecIMO_Detail SET IsLtdQty = 0 WHERE IsLtdQty IS NULL;
ALTER TABLE ShipDecIMO_Detail ALTER COLUMN IsLtdQty SET DEFAULT 0;
