-- Customer database, step 10: version 10 to 11.
-- Air declarations keep the shipper and the consignee column by column (company,
-- contact, phone, address, city, province or state, country, postal code), so
-- that a block can be edited and written back to the company register.

ALTER TABLE ShipDecIATA ADD COLUMN ShipperCompany VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ShipperName VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ShipperPhone VARCHAR(25) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ShipperAddress1 VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ShipperAddress2 VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ShipperCity VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ShipperRegion VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ShipperCountry VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ShipperPostalCode VARCHAR(20) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ConsigneeCompany VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ConsigneeName VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ConsigneePhone VARCHAR(25) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ConsigneeAddress1 VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ConsigneeAddress2 VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ConsigneeCity VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ConsigneeRegion VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ConsigneeCountry VARCHAR(50) {NOCASE};
ALTER TABLE ShipDecIATA ADD COLUMN ConsigneePostalCode VARCHAR(20) {NOCASE};
