-- Reference (main) database: the regulatory data. The tables are created
-- empty; the reference importer (core/refdata) fills them. Every statement
-- may run again on an existing database (the importer runs this script
-- before each import, so an older database gains the tables it lacks).
CREATE TABLE IF NOT EXISTS ReferenceInfo (
    KeyName VARCHAR(100) NOT NULL PRIMARY KEY,
    KeyValue VARCHAR(255)
);

-- One regulated entry per ID number and proper shipping name.
-- UN_Number: the four digits; IDNumber: the number with its prefix (UN, NA, ID).
-- ERInfo: ERF.ID of the emergency response guide; ERG_Guide: the guide as
-- printed (a trailing P marks a polymerisation hazard).
-- NOS: 1 when a technical name is required.
-- DomesticOnly: 1 for an entry of US transport only (an NA number, a row the
-- 49 CFR table marks domestic, a combustible liquid): no air entry.
CREATE TABLE IF NOT EXISTS DGRegs (
    ID INTEGER NOT NULL PRIMARY KEY,
    UN_Number VARCHAR(4) NOT NULL,
    IDNumber VARCHAR(6),
    PSN VARCHAR(750) NOT NULL,
    Description VARCHAR(750),
    DGClass VARCHAR(10),
    ERInfo INTEGER,
    ERG_Guide VARCHAR(5),
    NOS INTEGER NOT NULL DEFAULT 0,
    Symbols VARCHAR(10),
    DomesticOnly INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS DGRegs_UN ON DGRegs (UN_Number);

CREATE TABLE IF NOT EXISTS DGRegTransportMode (
    DGRegID INTEGER NOT NULL,
    TransportModeID INTEGER NOT NULL,
    PRIMARY KEY (DGRegID, TransportModeID)
);

CREATE TABLE IF NOT EXISTS TransportModes (
    ID INTEGER NOT NULL PRIMARY KEY,
    Description VARCHAR(20) NOT NULL,
    Prefix VARCHAR(10) NOT NULL
);

-- Subsidiary risks per entry and packing group (blank group: none given).
CREATE TABLE IF NOT EXISTS DGRegSubrisk (
    DGRegID INTEGER NOT NULL,
    PackingGroup VARCHAR(3) NOT NULL DEFAULT '',
    Subrisk VARCHAR(10) NOT NULL,
    SortOrder INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (DGRegID, PackingGroup, Subrisk)
);

CREATE TABLE IF NOT EXISTS HazardLabels (
    Identifier VARCHAR(20) NOT NULL PRIMARY KEY,
    Kind VARCHAR(10),
    SmallLabel BLOB,
    MediumLabel BLOB,
    ImageFormat VARCHAR(10),
    Note VARCHAR(500)
);

CREATE TABLE IF NOT EXISTS DGregHazardLabel (
    DGRegID INTEGER NOT NULL,
    TransportModeID INTEGER NOT NULL,
    LabelIdentifier VARCHAR(20) NOT NULL,
    SortOrder INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (DGRegID, TransportModeID, LabelIdentifier)
);

CREATE TABLE IF NOT EXISTS UnitsOfMeasure (
    Identifier VARCHAR(10) NOT NULL PRIMARY KEY,
    Description VARCHAR(50),
    ApplicableUnits VARCHAR(100)
);

CREATE TABLE IF NOT EXISTS IATA_TransportTypes (
    ID INTEGER NOT NULL PRIMARY KEY,
    Description VARCHAR(50) NOT NULL
);

CREATE TABLE IF NOT EXISTS SpecialProvisions (
    TransportModeID INTEGER NOT NULL,
    Identifier VARCHAR(10) NOT NULL,
    Provision TEXT,
    PRIMARY KEY (TransportModeID, Identifier)
);

-- The special provisions of an entry per mode and packing group; a blank
-- group applies to every group of the entry. Source: where the code comes
-- from, 'CFR' (49 CFR 172.102, the public data) or 'IATA' (the DGR); only
-- IATA codes count for the rules of the IATA special provisions, as the
-- same code means something else in 49 CFR.
CREATE TABLE IF NOT EXISTS DGRegSpecialProvisions (
    DGRegID INTEGER NOT NULL,
    TransportModeID INTEGER NOT NULL,
    PackingGroup VARCHAR(3) NOT NULL DEFAULT '',
    SP_Identifier VARCHAR(10) NOT NULL,
    Source VARCHAR(10) NOT NULL DEFAULT 'IATA',
    PRIMARY KEY (DGRegID, TransportModeID, PackingGroup, SP_Identifier)
);

-- Air ----------------------------------------------------------------------
-- One row per entry, packing group and allowed transport type (1 limited
-- quantity, 2 passenger aircraft, 3 cargo aircraft only). No row: forbidden.
-- MaxQtyPerPackage below 0: no limit; NULL: the quantity text says how.
-- Source: 'IATA' when PI_Identifier is an IATA packing instruction, 'CFR'
-- when the row comes from the 49 CFR table (PI_Identifier a 173.xxx section).
CREATE TABLE IF NOT EXISTS IATA_PackingGroup (
    DGRegID INTEGER NOT NULL,
    PackingGroup VARCHAR(3) NOT NULL DEFAULT '',
    TransportTypeID INTEGER NOT NULL,
    PI_Identifier VARCHAR(20),
    MaxQtyPerPackage REAL,
    UnitOfMeasure VARCHAR(10),
    QuantityText VARCHAR(50),
    Source VARCHAR(10) NOT NULL DEFAULT 'IATA',
    PRIMARY KEY (DGRegID, PackingGroup, TransportTypeID)
);
CREATE INDEX IF NOT EXISTS IATA_PackingGroup_PI ON IATA_PackingGroup (PI_Identifier);

CREATE TABLE IF NOT EXISTS IATA_PackingInstructions (
    Identifier VARCHAR(20) NOT NULL PRIMARY KEY,
    Instructions TEXT
);

CREATE TABLE IF NOT EXISTS IATA_Segregation (
    DGClass VARCHAR(10) NOT NULL PRIMARY KEY,
    Disallowed VARCHAR(255)
);

-- Ocean --------------------------------------------------------------------
-- ID: the key of the entry's own rows in IMO_Segregation, when it has any;
-- MarpolIdentifier: 'Y' a marine pollutant (the imported list, UN3077 and
-- UN3082), 'P' a potential one (the shipper decides), 'N' none known.
CREATE TABLE IF NOT EXISTS IMO_PackingGroup (
    ID INTEGER NOT NULL PRIMARY KEY,
    DGRegID INTEGER NOT NULL,
    PackingGroup VARCHAR(3) NOT NULL DEFAULT '',
    Segregation VARCHAR(255),
    Stowage VARCHAR(255),
    LtdQtyType VARCHAR(10),
    LtdQty VARCHAR(20),
    SegregationClasses VARCHAR(50),
    ExplosivesSuffix VARCHAR(5),
    MarpolIdentifier VARCHAR(5) NOT NULL DEFAULT 'N',
    Class3 VARCHAR(10),
    EmS VARCHAR(20),
    UNIQUE (DGRegID, PackingGroup)
);

-- The marine pollutant list the user imported (refdata import-marine-pollutants):
-- one ID number a row ("UN3082"), with the file it came from. Not replaced by
-- an import of the reference data, which applies it again to the entries:
-- their ocean rows get MarpolIdentifier 'Y'.
CREATE TABLE IF NOT EXISTS MarinePollutants (
    IDNumber VARCHAR(6) NOT NULL PRIMARY KEY,
    Source VARCHAR(255)
);

CREATE TABLE IF NOT EXISTS IMO_PackingType (
    DGRegID INTEGER NOT NULL,
    PackingGroup VARCHAR(3) NOT NULL DEFAULT '',
    PackingTypeID INTEGER NOT NULL,
    PI_Identifier VARCHAR(20) NOT NULL,
    PRIMARY KEY (DGRegID, PackingGroup, PackingTypeID, PI_Identifier)
);

CREATE TABLE IF NOT EXISTS IMO_PackingInstructions (
    Identifier VARCHAR(20) NOT NULL PRIMARY KEY,
    Content TEXT
);

CREATE TABLE IF NOT EXISTS IMO_SpecialProvisions (
    DGRegID INTEGER NOT NULL,
    TransportModeID INTEGER NOT NULL DEFAULT 2,
    SP_Identifier VARCHAR(10) NOT NULL,
    PRIMARY KEY (DGRegID, TransportModeID, SP_Identifier)
);

-- Class-pair segregation: ID 0 is the general table.
CREATE TABLE IF NOT EXISTS IMO_Segregation (
    ID INTEGER NOT NULL,
    Class1 VARCHAR(10) NOT NULL,
    Class2 VARCHAR(10) NOT NULL,
    SegregationNo INTEGER NOT NULL,
    SegregationCode VARCHAR(2),
    PRIMARY KEY (ID, Class1, Class2)
);

CREATE TABLE IF NOT EXISTS IMO_ExplosivesSegregation (
    CompatibilityGroup1 VARCHAR(1) NOT NULL,
    CompatibilityGroup2 VARCHAR(1) NOT NULL,
    SegregationNo INTEGER NOT NULL,
    Note INTEGER,
    PRIMARY KEY (CompatibilityGroup1, CompatibilityGroup2)
);

CREATE TABLE IF NOT EXISTS IMO_ExplosivesNotes (
    Note INTEGER NOT NULL PRIMARY KEY,
    Content TEXT
);

-- Highway segregation: which categories of hazardous materials may not be
-- loaded together (X), only separated (O), or are both explosives (*).
CREATE TABLE IF NOT EXISTS CFR_SegregationCategories (
    CategoryKey VARCHAR(10) NOT NULL PRIMARY KEY,
    Label VARCHAR(10) NOT NULL,
    Name VARCHAR(100),
    Division VARCHAR(20),
    Note VARCHAR(5),
    SortOrder INTEGER NOT NULL
);

CREATE TABLE IF NOT EXISTS CFR_Segregation (
    Category1 VARCHAR(10) NOT NULL,
    Category2 VARCHAR(10) NOT NULL,
    Code VARCHAR(2) NOT NULL,
    PRIMARY KEY (Category1, Category2)
);

-- Explosives of two compatibility groups on one vehicle, and the numbered
-- rules the table's cells name.
CREATE TABLE IF NOT EXISTS CFR_ExplosivesCompatibility (
    Group1 VARCHAR(1) NOT NULL,
    Group2 VARCHAR(1) NOT NULL,
    Code VARCHAR(10) NOT NULL,
    PRIMARY KEY (Group1, Group2)
);

CREATE TABLE IF NOT EXISTS CFR_ExplosivesRules (
    RuleNo INTEGER NOT NULL PRIMARY KEY,
    RuleText VARCHAR(1000) NOT NULL
);

CREATE TABLE IF NOT EXISTS IMO_SegregationGroups (
    ID INTEGER NOT NULL PRIMARY KEY,
    GroupName VARCHAR(100) NOT NULL
);

CREATE TABLE IF NOT EXISTS IMO_SegregationGroupItems (
    SegregationGroupsID INTEGER NOT NULL,
    UN_Number VARCHAR(6) NOT NULL,
    Description VARCHAR(255),
    PRIMARY KEY (SegregationGroupsID, UN_Number)
);

CREATE TABLE IF NOT EXISTS DGRegsIMO_SegregationGroups (
    SegregationGroupID INTEGER NOT NULL,
    DGRegID INTEGER NOT NULL,
    PRIMARY KEY (SegregationGroupID, DGRegID)
);

-- Road ---------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS CFR_PackingGroup (
    DGRegID INTEGER NOT NULL,
    PackingGroup VARCHAR(3) NOT NULL DEFAULT '',
    LtdQty VARCHAR(20),
    ConsumerCommodity VARCHAR(20),
    US_OtherStowage VARCHAR(100),
    Schedule12 VARCHAR(20),
    US_PAX_RAIL VARCHAR(50),
    US_CAO VARCHAR(50),
    US_VesselStowage VARCHAR(10),
    PRIMARY KEY (DGRegID, PackingGroup)
);

CREATE TABLE IF NOT EXISTS CFR_PackingType (
    DGRegID INTEGER NOT NULL,
    PackingGroup VARCHAR(3) NOT NULL DEFAULT '',
    PackingTypeID INTEGER NOT NULL,
    PI_Identifier VARCHAR(20) NOT NULL,
    PRIMARY KEY (DGRegID, PackingGroup, PackingTypeID, PI_Identifier)
);

CREATE TABLE IF NOT EXISTS CFR_PackingTypes (
    ID INTEGER NOT NULL PRIMARY KEY,
    Description VARCHAR(50) NOT NULL
);

CREATE TABLE IF NOT EXISTS CFR_PackingInstructions (
    Identifier VARCHAR(20) NOT NULL PRIMARY KEY,
    Content TEXT
);

CREATE TABLE IF NOT EXISTS CFR_SpecialProvisions (
    DGRegID INTEGER NOT NULL,
    PackingGroup VARCHAR(3) NOT NULL DEFAULT '',
    SpecialProvision VARCHAR(10) NOT NULL,
    PRIMARY KEY (DGRegID, PackingGroup, SpecialProvision)
);

-- Packagings ---------------------------------------------------------------
CREATE TABLE IF NOT EXISTS PackagingInners (
    Identifier VARCHAR(20) NOT NULL PRIMARY KEY,
    PackageType VARCHAR(100)
);

CREATE TABLE IF NOT EXISTS PackagingOuters (
    Identifier VARCHAR(20) NOT NULL PRIMARY KEY,
    PackageTypeSingular VARCHAR(100),
    PackageTypePlural VARCHAR(100),
    FullPackageDescription VARCHAR(255)
);

CREATE TABLE IF NOT EXISTS IATA_Inners (
    PI_Identifier VARCHAR(20) NOT NULL,
    UN_Number VARCHAR(6) NOT NULL,
    InnerIdentifier VARCHAR(20) NOT NULL,
    MaxQty VARCHAR(30),
    PRIMARY KEY (PI_Identifier, UN_Number, InnerIdentifier)
);

CREATE TABLE IF NOT EXISTS IATA_Outers (
    PI_Identifier VARCHAR(20) NOT NULL,
    UN_Number VARCHAR(6) NOT NULL,
    OuterIdentifier VARCHAR(20) NOT NULL,
    IsSingle INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (PI_Identifier, UN_Number, OuterIdentifier, IsSingle)
);

CREATE TABLE IF NOT EXISTS IMO_Inners (
    PI_Identifier VARCHAR(20) NOT NULL,
    InnerIdentifier VARCHAR(20) NOT NULL,
    PRIMARY KEY (PI_Identifier, InnerIdentifier)
);

CREATE TABLE IF NOT EXISTS IMO_Outers (
    PI_Identifier VARCHAR(20) NOT NULL,
    OuterIdentifier VARCHAR(20) NOT NULL,
    PackingGroup VARCHAR(3) NOT NULL DEFAULT '',
    IsSingle INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (PI_Identifier, OuterIdentifier, PackingGroup, IsSingle)
);

CREATE TABLE IF NOT EXISTS IATA_PPRs (
    ID INTEGER NOT NULL PRIMARY KEY,
    PPR TEXT
);

CREATE TABLE IF NOT EXISTS IATA_InnerPPR (
    PPR_ID INTEGER NOT NULL,
    UN_Number VARCHAR(6) NOT NULL,
    PI_Identifier VARCHAR(20) NOT NULL,
    InnerIdentifier VARCHAR(20) NOT NULL,
    PRIMARY KEY (PPR_ID, UN_Number, PI_Identifier, InnerIdentifier)
);

CREATE TABLE IF NOT EXISTS IATA_OuterPPR (
    PPR_ID INTEGER NOT NULL,
    UN_Number VARCHAR(6) NOT NULL,
    PI_Identifier VARCHAR(20) NOT NULL,
    OuterIdentifier VARCHAR(20) NOT NULL,
    IsSingle INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (PPR_ID, UN_Number, PI_Identifier, OuterIdentifier, IsSingle)
);

-- Emergency response -------------------------------------------------------
-- ERF: one form per guide (ID = the guide number). ERF_Detail: its sections
-- in the order of the guide, with their heading and subheading.
CREATE TABLE IF NOT EXISTS ERF (
    ID INTEGER NOT NULL PRIMARY KEY,
    Title VARCHAR(255)
);

CREATE TABLE IF NOT EXISTS ERF_Detail (
    ID INTEGER NOT NULL,
    HeadingOrder INTEGER NOT NULL,
    Heading VARCHAR(50),
    Subheading VARCHAR(50),
    BodyText TEXT,
    PRIMARY KEY (ID, HeadingOrder)
);

-- The guidebook's ID-number index: one row per material line.
CREATE TABLE IF NOT EXISTS ERG_Index (
    UN_Number VARCHAR(4) NOT NULL,
    Guide VARCHAR(5) NOT NULL,
    MaterialName VARCHAR(255) NOT NULL,
    TIH INTEGER NOT NULL DEFAULT 0,
    ERF_ID INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ERG_Index_UN ON ERG_Index (UN_Number);

-- Views --------------------------------------------------------------------
-- The air list holds every entry but those of US transport only, the ones
-- forbidden by air included: the air window finds them, and choosing one is
-- refused with the reason (no row of IATA_PackingGroup) instead of the entry
-- silently missing from the search.
DROP VIEW IF EXISTS IATADG;
CREATE VIEW IATADG AS
SELECT ID, UN_Number, PSN, Description, DGClass, ERInfo, NOS FROM DGRegs WHERE DomesticOnly = 0;

-- The ocean list: the entries carried by sea, but none of US transport only
-- (NA numbers, rows the 49 CFR table marks domestic, combustible liquids),
-- which an IMO declaration cannot carry. Made anew like IATADG.
DROP VIEW IF EXISTS IMODG;
CREATE VIEW IMODG AS
SELECT ID, UN_Number, PSN, Description, DGClass, ERInfo, NOS FROM DGRegs
WHERE DomesticOnly = 0 AND ID IN (SELECT DGRegID FROM DGRegTransportMode WHERE TransportModeID = 2);

CREATE VIEW IF NOT EXISTS CFRDG AS
SELECT ID, UN_Number, PSN, Description, DGClass, ERInfo, NOS FROM DGRegs
WHERE ID IN (SELECT DGRegID FROM DGRegTransportMode WHERE TransportModeID = 3);

-- The subsidiary risks as one comma-separated text: per entry (air), and
-- per entry and packing group (ocean, road). Joined by refdata/subrisks.
CREATE VIEW IF NOT EXISTS IATA_SubrisksCSV AS
SELECT DGRegID, group_concat(Subrisk, ', ') AS Subrisks FROM (
    SELECT DGRegID, Subrisk, MIN(SortOrder) AS SortOrder FROM DGRegSubrisk
    GROUP BY DGRegID, Subrisk ORDER BY DGRegID, SortOrder)
GROUP BY DGRegID;

CREATE VIEW IF NOT EXISTS PG_SubrisksCSV AS
SELECT DGRegID, PackingGroup, group_concat(Subrisk, ', ') AS Subrisks FROM (
    SELECT DGRegID, PackingGroup, Subrisk, SortOrder FROM DGRegSubrisk
    ORDER BY DGRegID, PackingGroup, SortOrder)
GROUP BY DGRegID, PackingGroup;
