-- Customer database, step 12: version 12 to 13.
-- The reference-number sequence, starting at 1000, and the reference number
-- (VTL number) of every declaration.

-- The procedure GetNewVantrelNumber is a function of the program's data layer.
DROP TABLE IF EXISTS SeqNumbers;
CREATE TABLE SeqNumbers (
    VantrelNumber INTEGER NOT NULL
);
INSERT INTO SeqNumbers (VantrelNumber) VALUES (1000);
ALTER TABLE ShipDecCFR ADD COLUMN VTLNumber INTEGER;
ALTER TABLE ShipDecIMO ADD COLUMN VTLNumber INTEGER;
ALTER TABLE ShipDecIATA ADD COLUMN VTLNumber INTEGER;
