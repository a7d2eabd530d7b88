-- Customer database, step 6: version 6 to 7.
-- Road declarations: the header table ShipDecCFR and the line table
-- ShipDecCFR_Detail, made anew. The next declaration number and the next line
-- position are issued by the program's data layer.

-- Dropping an object that is not there only raises a notice: keep such
-- notices quiet for this step.
SET LOCAL client_min_messages = warning;
DROP TABLE IF EXISTS ShipDecCFR_Detail;
DROP TABLE IF EXISTS ShipDecCFR;

-- The party blocks are composed from up to eighteen columns of the shipper
-- and consignee (added later); 500 characters hold the longest of them.
CREATE TABLE ShipDecCFR (
    ID INTEGER NOT NULL,
    Shipper VARCHAR(500),
    Consignee VARCHAR(500),
    ShipperName VARCHAR(50),
    ConsigneeName VARCHAR(50),
    BillOfLadingNo VARCHAR(25),
    RefNumber VARCHAR(50),
    AddRefInfo VARCHAR(100),
    AddHandlingInfo VARCHAR(500),
    EmergencyContactInfo VARCHAR(100),
    Placarded SMALLINT DEFAULT 0,
    PlacardAffixed SMALLINT DEFAULT 0,
    PlacardTypes VARCHAR(50),
    ERInfoType SMALLINT DEFAULT 0,
    FreightCOD SMALLINT DEFAULT 0,
    FreightCharges SMALLINT DEFAULT 0,
    Carrier VARCHAR(50),
    ShipDate TIMESTAMP,
    Signatory VARCHAR(50),
    SignatoryTitle VARCHAR(50),
    SignatoryCompany VARCHAR(50),
    SignatureImage BYTEA,
    DigitalSignature BYTEA,
    UserID INTEGER,
    UpdatedOn TIMESTAMP,
    SignedOn TIMESTAMP,
    SignedAt VARCHAR(50),
    CONSTRAINT PK_ShipDecCFR PRIMARY KEY (ID)
);

CREATE TABLE ShipDecCFR_Detail (
    ShipDecCFR_ID INTEGER NOT NULL,
    SortOrder SMALLINT NOT NULL,
    DGRegID INTEGER,
    PackingGroup CHAR(3),
    PackingTypeID INTEGER,
    UN_Number CHAR(6),
    DGClass CHAR(5),
    Subrisk VARCHAR(15),
    NoOfUnits VARCHAR(100),
    IsDG CHAR(1) DEFAULT '0',
    PSN VARCHAR(750),
    IsLtdQty SMALLINT DEFAULT 0,
    LtdQtyPermitted SMALLINT DEFAULT 0,
    FlashPoint CHAR(10),
    TotalQty VARCHAR(50),
    Weight VARCHAR(50),
    Rate VARCHAR(50),
    Charges VARCHAR(50),
    UserDetail VARCHAR(100),
    UpdatedBy INTEGER,
    UpdatedOn TIMESTAMP,
    CONSTRAINT PK_ShipDecCFR_Detail PRIMARY KEY (ShipDecCFR_ID, SortOrder)
);
