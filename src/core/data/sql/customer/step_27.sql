-- Customer database, step 27: version 27 to 28.
-- Ocean lines: a line stored without a limited-quantity answer counts as not
-- limited quantity, and new lines default to 0.

UPDATE ShipDecIMO_Detail SET IsLtdQty = 0 WHERE IsLtdQty IS NULL;

-- SQLite gives an existing column a default only by rebuilding its table.
-- @sqlite
CREATE TABLE ShipDecIMO_Detail_Rebuilt (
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
    QtyPerInner REAL,
    NoOfOuters INTEGER,
    QtyPerPackage REAL,
    UnitOfMeasure CHAR(5),
    IsMarPol SMALLINT,
    IsLargePackaging SMALLINT,
    LtdQtyMaxQty REAL,
    StandardMaxQty REAL,
    IBC_MaxQty REAL,
    TankIMO_MaxQty REAL,
    TankUN_MaxQty REAL,
    GrossWeight VARCHAR(10),
    NetQuantity VARCHAR(10),
    NetWeight VARCHAR(10),
    FlashPoint VARCHAR(10),
    EmS VARCHAR(10),
    Segregation VARCHAR(500),
    Stowage VARCHAR(1000),
    SP76_Authorization VARCHAR(150),
    IsLtdQty SMALLINT DEFAULT 0,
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
    MarPol CHAR(1),
    ClassSubrisk CHAR(15),
    PRIMARY KEY (ShipDecIMO_ID, SortOrder)
);
INSERT INTO ShipDecIMO_Detail_Rebuilt (
    ShipDecIMO_ID, SortOrder, DGRegID, PackingGroup, PackingTypeID,
    UN_Number, PSN, TechnicalName, DescriptiveText, DGClass, Subrisk,
    QtyAndPackingType, QtyAndPackingTypeHolder, InnerIdentifier,
    OuterIdentifier, SingleIdentifier, NoOfInnersPerOuter, QtyPerInner,
    NoOfOuters, QtyPerPackage, UnitOfMeasure, IsMarPol, IsLargePackaging,
    LtdQtyMaxQty, StandardMaxQty, IBC_MaxQty, TankIMO_MaxQty, TankUN_MaxQty,
    GrossWeight, NetQuantity, NetWeight, FlashPoint, EmS, Segregation,
    Stowage, SP76_Authorization, IsLtdQty, LtdQty, LtdQtyType,
    IMO_SegregationID, SegregationClasses, ExplosivesSuffix, TabIndex,
    UserDetail, Approved, ApprovedOn, UpdatedBy, UpdatedOn, MarPol,
    ClassSubrisk)
SELECT
    ShipDecIMO_ID, SortOrder, DGRegID, PackingGroup, PackingTypeID,
    UN_Number, PSN, TechnicalName, DescriptiveText, DGClass, Subrisk,
    QtyAndPackingType, QtyAndPackingTypeHolder, InnerIdentifier,
    OuterIdentifier, SingleIdentifier, NoOfInnersPerOuter, QtyPerInner,
    NoOfOuters, QtyPerPackage, UnitOfMeasure, IsMarPol, IsLargePackaging,
    LtdQtyMaxQty, StandardMaxQty, IBC_MaxQty, TankIMO_MaxQty, TankUN_MaxQty,
    GrossWeight, NetQuantity, NetWeight, FlashPoint, EmS, Segregation,
    Stowage, SP76_Authorization, IsLtdQty, LtdQty, LtdQtyType,
    IMO_SegregationID, SegregationClasses, ExplosivesSuffix, TabIndex,
    UserDetail, Approved, ApprovedOn, UpdatedBy, UpdatedOn, MarPol,
    ClassSubrisk
FROM ShipDecIMO_Detail;
DROP TABLE ShipDecIMO_Detail;
ALTER TABLE ShipDecIMO_Detail_Rebuilt RENAME TO ShipDecIMO_Detail;
-- @postgres
ALTER TABLE ShipDecIMO_Detail ALTER COLUMN IsLtdQty SET DEFAULT 0;
-- @end
