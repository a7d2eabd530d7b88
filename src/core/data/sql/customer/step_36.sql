-- Customer database, step 36: version 36 to 37.
-- Ocean lines keep the segregation remark printed with the description and the
-- answer to the corrosive question ("N/A", "BASE", "ACID" or "UDA").

ALTER TABLE ShipDecIMO_Detail ADD COLUMN AcidSegText VARCHAR(50);
ALTER TABLE ShipDecIMO_Detail ADD COLUMN CorrosiveType VARCHAR(5);
