-- Customer database, step 30: version 30 to 31.
-- Goods lines of all three modes: packing group, class, subsidiary risks, weights,
-- flash point and EmS become variable-length text, trimmed of blanks.

-- SQLite keeps the text of a CHAR column as it was stored, so only the
-- trimming of the stored values is needed there; PostgreSQL also changes the
-- columns' types.
-- @postgres
ALTER TABLE ShipDecIATA_Detail ALTER COLUMN PackingGroup TYPE VARCHAR(3);
ALTER TABLE ShipDecIATA_Detail ALTER COLUMN DGClass TYPE VARCHAR(5);
-- @end
UPDATE ShipDecIATA_Detail SET
    PackingGroup = LTRIM(RTRIM(PackingGroup)),
    DGClass = LTRIM(RTRIM(DGClass));

-- @postgres
ALTER TABLE ShipDecIMO_Detail ALTER COLUMN PackingGroup TYPE VARCHAR(3);
ALTER TABLE ShipDecIMO_Detail ALTER COLUMN DGClass TYPE VARCHAR(5);
ALTER TABLE ShipDecIMO_Detail ALTER COLUMN ClassSubrisk TYPE VARCHAR(15);
ALTER TABLE ShipDecIMO_Detail ALTER COLUMN GrossWeight TYPE VARCHAR(10);
ALTER TABLE ShipDecIMO_Detail ALTER COLUMN NetQuantity TYPE VARCHAR(10);
ALTER TABLE ShipDecIMO_Detail ALTER COLUMN NetWeight TYPE VARCHAR(10);
ALTER TABLE ShipDecIMO_Detail ALTER COLUMN FlashPoint TYPE VARCHAR(10);
ALTER TABLE ShipDecIMO_Detail ALTER COLUMN EmS TYPE VARCHAR(10);
-- @end
UPDATE ShipDecIMO_Detail SET
    PackingGroup = LTRIM(RTRIM(PackingGroup)),
    DGClass = LTRIM(RTRIM(DGClass)),
    ClassSubrisk = LTRIM(RTRIM(ClassSubrisk)),
    GrossWeight = LTRIM(RTRIM(GrossWeight)),
    NetQuantity = LTRIM(RTRIM(NetQuantity)),
    NetWeight = LTRIM(RTRIM(NetWeight)),
    FlashPoint = LTRIM(RTRIM(FlashPoint)),
    EmS = LTRIM(RTRIM(EmS));

-- @postgres
ALTER TABLE ShipDecCFR_Detail ALTER COLUMN PackingGroup TYPE VARCHAR(3);
ALTER TABLE ShipDecCFR_Detail ALTER COLUMN DGClass TYPE VARCHAR(5);
ALTER TABLE ShipDecCFR_Detail ALTER COLUMN FlashPoint TYPE VARCHAR(10);
-- @end
UPDATE ShipDecCFR_Detail SET
    PackingGroup = LTRIM(RTRIM(PackingGroup)),
    DGClass = LTRIM(RTRIM(DGClass)),
    FlashPoint = LTRIM(RTRIM(FlashPoint));
