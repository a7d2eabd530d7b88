-- Customer database, as a new installation delivers it: schema version 1.
-- The upgrade steps (step_01.sql onwards, one file per version) take it to the
-- current version at the first start; the tables that a step creates (road
-- declarations, FedEx waybills, reference-number sequence, overpack marks,
-- customer reference types) and the columns that a step adds are left to
-- that step.
--
-- The foreign keys of the first edition (company type, company of a contact,
-- role and permission of a grant, country of a region, declaration of an air
-- line, role of a user) are declared on PostgreSQL only: SQLite enforces none
-- of them without a pragma the program never sets. Step 14 removes them again.

-- Users, roles and permissions ---------------------------------------------

CREATE TABLE Permissions (
    ID INTEGER NOT NULL PRIMARY KEY,
    Permission CHAR(30),
    Description VARCHAR(250)
);

CREATE TABLE UserRoles (
    ID INTEGER NOT NULL PRIMARY KEY,
    UserRole CHAR(30),
    Description VARCHAR(250)
);

CREATE TABLE RolePermission (
    RoleID INTEGER NOT NULL,
    PermissionID INTEGER NOT NULL,
    PRIMARY KEY (RoleID, PermissionID)
);

-- Passwords are stored as salted hashes, hence the width of both columns.
CREATE TABLE Users (
    ID INTEGER NOT NULL PRIMARY KEY,
    LogonID VARCHAR(15) NOT NULL,
    LogonPassword VARCHAR(250),
    SigningPassword VARCHAR(250),
    RoleID INTEGER,
    FullName VARCHAR(50),
    Department VARCHAR(50),
    Address VARCHAR(250),
    Telephone VARCHAR(25),
    Comments TEXT,
    SignatoryName VARCHAR(50),
    SignatoryTitle VARCHAR(50),
    EmergencyContactInfo VARCHAR(100),
    UserID INTEGER,
    UpdatedOn TIMESTAMP
);
CREATE UNIQUE INDEX UX_Users_LogonID ON Users (LogonID);
-- @postgres
ALTER TABLE Users ADD CONSTRAINT fkUserRoles
    FOREIGN KEY (RoleID) REFERENCES UserRoles (ID);
ALTER TABLE RolePermission ADD CONSTRAINT fkPermissionRoles
    FOREIGN KEY (RoleID) REFERENCES UserRoles (ID);
ALTER TABLE RolePermission ADD CONSTRAINT fkRolePermissions
    FOREIGN KEY (PermissionID) REFERENCES Permissions (ID);
-- @end

-- Settings -----------------------------------------------------------------

CREATE TABLE SettingDomain (
    KeyName VARCHAR(100) NOT NULL PRIMARY KEY,
    KeyValue VARCHAR(255)
);

CREATE TABLE SettingUser (
    UserID INTEGER NOT NULL,
    KeyName VARCHAR(100) NOT NULL,
    KeyValue VARCHAR(255),
    PRIMARY KEY (UserID, KeyName)
);

-- The last key issued per table; keys are taken under the write lock.
CREATE TABLE KeySequences (
    SequenceName VARCHAR(60) NOT NULL PRIMARY KEY,
    LastValue INTEGER NOT NULL
);

-- Companies and contacts ---------------------------------------------------

CREATE TABLE EntityTypes (
    ID INTEGER NOT NULL PRIMARY KEY,
    EntityType VARCHAR(50)
);
INSERT INTO EntityTypes (ID, EntityType) VALUES (1, 'Shipper');
INSERT INTO EntityTypes (ID, EntityType) VALUES (2, 'Consignee');

-- PD_SiteID belonged to an earlier site register; step 13 removes it.
CREATE TABLE Entity (
    ID INTEGER NOT NULL PRIMARY KEY,
    EntityTypeID INTEGER,
    EntityName VARCHAR(50),
    Address1 VARCHAR(50),
    Address2 VARCHAR(50),
    City VARCHAR(50),
    Region VARCHAR(50),
    Country VARCHAR(50),
    PostalCode VARCHAR(20),
    LocalAirport VARCHAR(50),
    Info TEXT,
    PD_SiteID INTEGER DEFAULT 0,
    UserID INTEGER,
    UpdatedOn TIMESTAMP
);

CREATE TABLE EntityContact (
    ID INTEGER NOT NULL PRIMARY KEY,
    EntityID INTEGER,
    ContactName VARCHAR(50),
    Title VARCHAR(50),
    Phone VARCHAR(25),
    Mobile VARCHAR(25),
    Fax VARCHAR(25),
    Email VARCHAR(100),
    UserID INTEGER,
    UpdatedOn TIMESTAMP
);
CREATE INDEX IX_EntityContact_EntityID ON EntityContact (EntityID);
-- @postgres
ALTER TABLE Entity ADD CONSTRAINT fkEntityTypes
    FOREIGN KEY (EntityTypeID) REFERENCES EntityTypes (ID);
ALTER TABLE EntityContact ADD CONSTRAINT fkEntity
    FOREIGN KEY (EntityID) REFERENCES Entity (ID);
-- @end

-- Countries and their provinces or states, kept for the address lists.
CREATE TABLE Countries (
    ID INTEGER NOT NULL PRIMARY KEY,
    Country VARCHAR(50) NOT NULL
);

CREATE TABLE Regions (
    ID INTEGER NOT NULL PRIMARY KEY,
    CountryID INTEGER,
    Region VARCHAR(50) NOT NULL
);
-- @postgres
ALTER TABLE Regions ADD CONSTRAINT fkCountry
    FOREIGN KEY (CountryID) REFERENCES Countries (ID);
-- @end

-- Part numbers of the shipper's own products, with their dangerous good.
CREATE TABLE PartNumber (
    PartNo VARCHAR(50) NOT NULL PRIMARY KEY,
    ManuPartNo VARCHAR(50),
    MatlCode VARCHAR(50),
    ManuName VARCHAR(50),
    UNNumber VARCHAR(6),
    PSN VARCHAR(750),
    TechnicalName VARCHAR(250),
    Class VARCHAR(5),
    Subrisk VARCHAR(15),
    PackingGroup VARCHAR(3),
    FlashPoint VARCHAR(10),
    NetExpWt VARCHAR(20)
);

-- Air declarations ---------------------------------------------------------

CREATE TABLE ShipDecIATA (
    ID INTEGER NOT NULL PRIMARY KEY,
    Waybill VARCHAR(50),
    RefNumber VARCHAR(50),
    AddRefInfo VARCHAR(100),
    DepartureAirport VARCHAR(50),
    DestinationAirport VARCHAR(50),
    Shipper VARCHAR(500),
    Consignee VARCHAR(500),
    CAO INTEGER,
    AddHandlingInfo VARCHAR(2000),
    EmergencyContactInfo VARCHAR(100),
    Signatory VARCHAR(50),
    SignatoryTitle VARCHAR(50),
    SignedAt VARCHAR(50),
    SignedOn TIMESTAMP,
    UserID INTEGER,
    UpdatedOn TIMESTAMP
);

-- 32767 in AllPackedInOne or Overpack: the line belongs to no such group.
CREATE TABLE ShipDecIATA_Detail (
    ShipDecIATA_ID INTEGER NOT NULL,
    SortOrder SMALLINT NOT NULL,
    DGRegID INTEGER,
    UN_Number CHAR(6),
    PSN VARCHAR(750),
    TechnicalName VARCHAR(250),
    UserDetail VARCHAR(100),
    DGClass VARCHAR(5),
    Subrisk VARCHAR(15),
    PackingGroup VARCHAR(3),
    IATA_TransportTypeID INTEGER,
    PackingInstruction VARCHAR(75),
    QtyAndPackingType VARCHAR(300),
    QtyAndPackingTypeHolder VARCHAR(200),
    AuthorizationColumn VARCHAR(150),
    InnerIdentifier CHAR(5),
    OuterIdentifier CHAR(5),
    SingleIdentifier CHAR(5),
    NoOfInnersPerOuter INTEGER,
    QtyPerInner {DOUBLE},
    NoOfOuters INTEGER,
    MaxQtyPerPackage {DOUBLE},
    UnitOfMeasure CHAR(5),
    LtdQtyPI CHAR(5),
    PAX_PI CHAR(5),
    CAO_PI CHAR(5),
    LtdQtyMaxQty {DOUBLE},
    PAX_MaxQty {DOUBLE},
    CAO_MaxQty {DOUBLE},
    AllPackedInOne SMALLINT DEFAULT 32767,
    NoOfAllPackedInOnes INTEGER,
    Overpack SMALLINT DEFAULT 32767,
    OverpackDesc VARCHAR(30),
    OverpackNumbering VARCHAR(250),
    OverpackNetQty VARCHAR(80),
    OverpackQty INTEGER,
    OverpackFirstNumber INTEGER,
    OverpackLastNumber INTEGER,
    Approved SMALLINT NOT NULL DEFAULT 0,
    ApprovedOn TIMESTAMP,
    UpdatedBy INTEGER,
    UpdatedOn TIMESTAMP,
    PRIMARY KEY (ShipDecIATA_ID, SortOrder)
);
-- @postgres
ALTER TABLE ShipDecIATA_Detail ADD CONSTRAINT fkShipDecIATA
    FOREIGN KEY (ShipDecIATA_ID) REFERENCES ShipDecIATA (ID);
-- @end

-- Ocean declarations -------------------------------------------------------

CREATE TABLE ShipDecIMO (
    ID INTEGER NOT NULL PRIMARY KEY,
    BookingNo VARCHAR(50),
    RefNumber VARCHAR(50),
    AddRefInfo VARCHAR(100),
    Shipper VARCHAR(500),
    Consignee VARCHAR(500),
    ShipsName VARCHAR(50),
    VoyageNo VARCHAR(50),
    PortOfLoading VARCHAR(50),
    PortOfDischarge VARCHAR(50),
    PackerName VARCHAR(50),
    PackerCompany VARCHAR(50),
    PackerSignedAt VARCHAR(50),
    PackerSignedOn TIMESTAMP,
    ContainerType VARCHAR(50),
    ContainerNo VARCHAR(50),
    SealNo VARCHAR(50),
    AddHandlingInfo VARCHAR(2000),
    EmergencyContactInfo VARCHAR(100),
    Signatory VARCHAR(50),
    SignatoryTitle VARCHAR(50),
    SignatoryCompany VARCHAR(50),
    SignedAt VARCHAR(50),
    SignedOn TIMESTAMP,
    UserID INTEGER,
    UpdatedOn TIMESTAMP
);

CREATE TABLE ShipDecIMO_Detail (
    ShipDecIMO_ID INTEGER NOT NULL,
    SortOrder SMALLINT NOT NULL,
    DGRegID INTEGER,
    PackingGroup VARCHAR(3),
    PackingTypeID INTEGER,
    UN_Number CHAR(6),
    PSN VARCHAR(750),
    TechnicalName VARCHAR(250),
    DescriptiveText VARCHAR(500),
    DGClass VARCHAR(5),
    Subrisk VARCHAR(15),
    QtyAndPackingType VARCHAR(300),
    QtyAndPackingTypeHolder VARCHAR(200),
    InnerIdentifier CHAR(5),
    OuterIdentifier CHAR(5),
    SingleIdentifier CHAR(5),
    NoOfInnersPerOuter INTEGER,
    QtyPerInner {DOUBLE},
    NoOfOuters INTEGER,
    QtyPerPackage {DOUBLE},
    UnitOfMeasure CHAR(5),
    IsMarPol SMALLINT,
    IsLargePackaging SMALLINT,
    LtdQtyMaxQty {DOUBLE},
    StandardMaxQty {DOUBLE},
    IBC_MaxQty {DOUBLE},
    TankIMO_MaxQty {DOUBLE},
    TankUN_MaxQty {DOUBLE},
    GrossWeight VARCHAR(10),
    NetQuantity VARCHAR(10),
    NetWeight VARCHAR(10),
    FlashPoint VARCHAR(10),
    EmS VARCHAR(10),
    Segregation VARCHAR(500),
    Stowage VARCHAR(1000),
    SP76_Authorization VARCHAR(150),
    IsLtdQty SMALLINT,
    LtdQty CHAR(10),
    LtdQtyType INTEGER,
    IMO_SegregationID INTEGER,
    SegregationClasses VARCHAR(50),
    ExplosivesSuffix CHAR(1),
    TabIndex SMALLINT,
    UserDetail VARCHAR(100),
    Approved SMALLINT,
    ApprovedOn TIMESTAMP,
    UpdatedBy INTEGER,
    UpdatedOn TIMESTAMP,
    PRIMARY KEY (ShipDecIMO_ID, SortOrder)
);
