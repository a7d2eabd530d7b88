-- Customer database, step 21: version 21 to 22.
-- Declarations record who saved them last (UpdatedBy, in place of UserID) and
-- carry a customer reference with its type; the list of customer reference
-- types.

ALTER TABLE ShipDecIATA DROP COLUMN UserID;
ALTER TABLE ShipDecIMO DROP COLUMN UserID;
ALTER TABLE ShipDecCFR DROP COLUMN UserID;
ALTER TABLE ShipDecIATA ADD COLUMN UpdatedBy INTEGER;
ALTER TABLE ShipDecIMO ADD COLUMN UpdatedBy INTEGER;
ALTER TABLE ShipDecCFR ADD COLUMN UpdatedBy INTEGER;
ALTER TABLE ShipDecIATA ADD COLUMN CustRef VARCHAR(20);
ALTER TABLE ShipDecIMO ADD COLUMN CustRef VARCHAR(20);
ALTER TABLE ShipDecCFR ADD COLUMN CustRef VARCHAR(20);
ALTER TABLE ShipDecIATA ADD COLUMN CustRefTypeID INTEGER;
ALTER TABLE ShipDecIMO ADD COLUMN CustRefTypeID INTEGER;
ALTER TABLE ShipDecCFR ADD COLUMN CustRefTypeID INTEGER;

-- The kinds of customer reference a declaration's CustRef is qualified with.
CREATE TABLE CustRefTypes (
    ID {AUTONUMBER_KEY(PK_CustRefTypes)},
    CustRefType VARCHAR(20) NOT NULL
);

-- Cloning air and ocean declarations is a function of the program's data layer.
