-- Customer database, step 17: version 17 to 18.
-- Air lines count the packages of aircraft batteries (special provision A51);
-- declarations keep a suffix to the reference number; users keep the place where
-- they sign.

ALTER TABLE ShipDecIATA_Detail ADD COLUMN NoOfAC_Batteries INTEGER NOT NULL DEFAULT 0;
ALTER TABLE ShipDecIATA ADD COLUMN VTLNumberSuffix {DOUBLE};
ALTER TABLE ShipDecIMO ADD COLUMN VTLNumberSuffix {DOUBLE};
ALTER TABLE ShipDecCFR ADD COLUMN VTLNumberSuffix {DOUBLE};
ALTER TABLE Users ADD COLUMN SignatoryLocation VARCHAR(50);
-- Cloning an ocean declaration is a function of the program's data layer.
