-- Customer database, step 6: version 6 to 7.
-- Road declarations: the header table ShipDecCFR and the line table
-- ShipDecCFR_Detail, made anew. The next declaration number and the next line
-- position are issued by the program's data layer.

DROP TABLE IF EXISTS ShipDecCFR_Detail;
DROP TABLE IF EXISTS ShipDecCFR;

-- The party blocks are composed from up to eighteen columns of the shipper
-- and consignee (added later); 500 characters hold the longest of them.
CREATE TABLE ShipDecCFR (
    ID INTEGER NOT NULL,
    Shipper VARCHAR(500) COLLATE NOCASE,
    Consignee VARCHAR(500) COLLATE NOCASE,
    ShipperName VARCHAR(50) COLLATE NOCASE,
    ConsigneeName VARCHAR(50) COLLATE NOCASE,
    BillOfLadingNo VARCHAR(25) COLLATE NOCASE,
    RefNumber VARCHAR(50) COLLATE NOCASE,
    AddRefInfo VARCHAR(100) COLLATE NOCASE,
    AddHandlingInfo VARCHAR(500) COLLATE NOCASE,
    EmergencyContactInfo VARCHAR(100) COLLATE NOCASE,
    Placarded SMALLINT DEFAULT 0,
    PlacardAffixed SMALLINT DEFAULT 0,
    PlacardTypes VARCHAR(50) COLLATE NOCASE,
    ERInfoType SMALLINT DEFAULT 0,
    FreightCOD SMALLINT DEFAULT 0,
    FreightCharges SMALLINT DEFAULT 0,
    Carrier VARCHAR(50),
    ShipDate TIMESTAMP,
    Signatory VARCHAR(50) COLLATE NOCASE,
    SignatoryTitle VARCHAR(50) COLLATE NOCASE,
    SignatoryCompany VARCHAR(50) COLLATE NOCASE,
    SignatureImage BLOB,
    DigitalSignature BLOB,
    UserID INTEGER,
    UpdatedOn TIMESTAMP,
    SignedOn TIMESTAMP,
    SignedAt VARCHAR(50) COLLATE NOCASE,
    CONSTRAINT PK_ShipDecCFR PRIMARY KEY (ID)
);

CREATE TABLE ShipDecCFR_Detail (
    ShipDecCFR_ID INTEGER NOT NULL,
    SortOrder SMALLINT NOT NULL,
    DGRegID INTEGER,
    PackingGroup CHAR(3) COLLATE NOCASE,
    PackingTypeID INTEGER,
    UN_Number CHAR(6) COLLATE NOCASE,
    DGClass CHAR(5) COLLATE NOCASE,
    Subrisk VARCHAR(15) COLLATE NOCASE,
    NoOfUnits VARCHAR(100) COLLATE NOCASE,
    IsDG CHAR(1) DEFAULT '0',
    PSN VARCHAR(750) COLLATE NOCASE,
    IsLtdQty SMALLINT DEFAULT 0,
    LtdQtyPermitted SMALLINT DEFAULT 0,
    FlashPoint CHAR(10) COLLATE NOCASE,
    TotalQty VARCHAR(50) COLLATE NOCASE,
    Weight VARCHAR(50) COLLATE NOCASE,
    Rate VARCHAR(50) COLLATE NOCASE,
    Charges VARCHAR(50) COLLATE NOCASE,
    UserDetail VARCHAR(100) COLLATE NOCASE,
    UpdatedBy INTEGER,
    UpdatedOn TIMESTAMP,
    CONSTRAINT PK_ShipDecCFR_Detail PRIMARY KEY (ShipDecCFR_ID, SortOrder)
);
