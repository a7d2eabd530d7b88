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
    Shipper VARCHAR(500) {NOCASE},
    Consignee VARCHAR(500) {NOCASE},
    ShipperName VARCHAR(50) {NOCASE},
    ConsigneeName VARCHAR(50) {NOCASE},
    BillOfLadingNo VARCHAR(25) {NOCASE},
    RefNumber VARCHAR(50) {NOCASE},
    AddRefInfo VARCHAR(100) {NOCASE},
    AddHandlingInfo VARCHAR(500) {NOCASE},
    EmergencyContactInfo VARCHAR(100) {NOCASE},
    Placarded SMALLINT DEFAULT 0,
    PlacardAffixed SMALLINT DEFAULT 0,
    PlacardTypes VARCHAR(50) {NOCASE},
    ERInfoType SMALLINT DEFAULT 0,
    FreightCOD SMALLINT DEFAULT 0,
    FreightCharges SMALLINT DEFAULT 0,
    Carrier VARCHAR(50),
    ShipDate TIMESTAMP,
    Signatory VARCHAR(50) {NOCASE},
    SignatoryTitle VARCHAR(50) {NOCASE},
    SignatoryCompany VARCHAR(50) {NOCASE},
    SignatureImage {BLOB},
    DigitalSignature {BLOB},
    UserID INTEGER,
    UpdatedOn TIMESTAMP,
    SignedOn TIMESTAMP,
    SignedAt VARCHAR(50) {NOCASE},
    CONSTRAINT PK_ShipDecCFR PRIMARY KEY (ID)
);

CREATE TABLE ShipDecCFR_Detail (
    ShipDecCFR_ID INTEGER NOT NULL,
    SortOrder SMALLINT NOT NULL,
    DGRegID INTEGER,
    PackingGroup CHAR(3) {NOCASE},
    PackingTypeID INTEGER,
    UN_Number CHAR(6) {NOCASE},
    DGClass CHAR(5) {NOCASE},
    Subrisk VARCHAR(15) {NOCASE},
    NoOfUnits VARCHAR(100) {NOCASE},
    IsDG CHAR(1) DEFAULT '0',
    PSN VARCHAR(750) {NOCASE},
    IsLtdQty SMALLINT DEFAULT 0,
    LtdQtyPermitted SMALLINT DEFAULT 0,
    FlashPoint CHAR(10) {NOCASE},
    TotalQty VARCHAR(50) {NOCASE},
    Weight VARCHAR(50) {NOCASE},
    Rate VARCHAR(50) {NOCASE},
    Charges VARCHAR(50) {NOCASE},
    UserDetail VARCHAR(100) {NOCASE},
    UpdatedBy INTEGER,
    UpdatedOn TIMESTAMP,
    CONSTRAINT PK_ShipDecCFR_Detail PRIMARY KEY (ShipDecCFR_ID, SortOrder)
);
