-- Customer database, step 20: version 20 to 21.
-- Declarations remember the company contacts their shipper and consignee came
-- from; air lines keep the overpack net quantity as printed on labels; the marks
-- of numbered overpacks are stored one per row.

ALTER TABLE ShipDecCFR ADD COLUMN ShipperContactID INTEGER DEFAULT 0;
ALTER TABLE ShipDecCFR ADD COLUMN ConsigneeContactID INTEGER DEFAULT 0;
ALTER TABLE ShipDecIMO ADD COLUMN ShipperContactID INTEGER DEFAULT 0;
ALTER TABLE ShipDecIMO ADD COLUMN ConsigneeContactID INTEGER DEFAULT 0;
ALTER TABLE ShipDecIATA ADD COLUMN ShipperContactID INTEGER DEFAULT 0;
ALTER TABLE ShipDecIATA ADD COLUMN ConsigneeContactID INTEGER DEFAULT 0;
ALTER TABLE ShipDecIATA_Detail ADD COLUMN OverpackNetQtyForLabel VARCHAR(15);

-- One row per overpack mark. SortOrder numbers the marks in the order they
-- were stored: a new row (SortOrder left at 0) gets one more than the highest
-- number in the table. A number freed by deleting the newest marks may be
-- given again; the order of the marks is kept all the same.
CREATE TABLE OverpackNumbers (
    ShipDecIATA_ID INTEGER NOT NULL,
    OverPack INTEGER NOT NULL,
    OverpackNo VARCHAR(10) NOT NULL,
    SortOrder INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT PK_OverpackNumbers PRIMARY KEY (ShipDecIATA_ID, OverPack, OverpackNo)
);
CREATE TRIGGER NumberOverpackNumbers AFTER INSERT ON OverpackNumbers
FOR EACH ROW WHEN NEW.SortOrder = 0
BEGIN
    UPDATE OverpackNumbers SET SortOrder = (SELECT MAX(SortOrder) FROM OverpackNumbers) + 1
    WHERE rowid = NEW.rowid; END;
