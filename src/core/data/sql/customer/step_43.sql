-- Customer database, step 43: version 43 to 44.
-- The boxes of the multimodal dangerous goods form that an ocean declaration
-- had no field for: the freight forwarder's reference, the carrier, the date
-- of the vessel's voyage, the destination, the shipping marks, the
-- container's tare mass and its total gross mass with the tare, and the
-- haulier and vehicle of the receiving organisation's receipt; and the cube
-- of an ocean line.

ALTER TABLE ShipDecIMO ADD COLUMN ForwarderRef VARCHAR(50);
ALTER TABLE ShipDecIMO ADD COLUMN Carrier VARCHAR(100);
ALTER TABLE ShipDecIMO ADD COLUMN SailingOn TIMESTAMP;
ALTER TABLE ShipDecIMO ADD COLUMN Destination VARCHAR(100);
ALTER TABLE ShipDecIMO ADD COLUMN ShippingMarks VARCHAR(500);
ALTER TABLE ShipDecIMO ADD COLUMN TareMass VARCHAR(20);
ALTER TABLE ShipDecIMO ADD COLUMN TotalGrossMass VARCHAR(20);
ALTER TABLE ShipDecIMO ADD COLUMN HaulierName VARCHAR(100);
ALTER TABLE ShipDecIMO ADD COLUMN VehicleRegNo VARCHAR(50);
ALTER TABLE ShipDecIMO_Detail ADD COLUMN Cube VARCHAR(10);
