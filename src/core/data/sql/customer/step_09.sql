-- Customer database, step 9: version 9 to 10.
-- Companies keep an emergency contact line; air and ocean declarations keep the
-- consignee's.

ALTER TABLE Entity ADD COLUMN ContactInfo VARCHAR(80);
ALTER TABLE ShipDecIATA ADD COLUMN ConsigneeContactInfo VARCHAR(80);
ALTER TABLE ShipDecIMO ADD COLUMN ConsigneeContactInfo VARCHAR(80);
