-- Customer database, step 30: version 30 to 31.
-- Goods lines of all three modes: packing group, class, subsidiary risks, weights,
-- flash point and EmS become variable-length text, trimmed of blanks.

-- SQLite keeps the text of a CHAR column as it was stored, so only the
-- trimming of the stored values is needed.
UPDATE ShipDecIATA_Detail SET
    PackingGroup = LTRIM(RTRIM(PackingGroup)),
    DGClass = LTRIM(RTRIM(DGClass));

UPDATE ShipDecIMO_Detail SET
    PackingGroup = LTRIM(RTRIM(PackingGroup)),
    DGClass = LTRIM(RTRIM(DGClass)),
    ClassSubrisk = LTRIM(RTRIM(ClassSubrisk)),
    GrossWeight = LTRIM(RTRIM(GrossWeight)),
    NetQuantity = LTRIM(RTRIM(NetQuantity)),
    NetWeight = LTRIM(RTRIM(NetWeight)),
    FlashPoint = LTRIM(RTRIM(FlashPoint)),
    EmS = LTRIM(RTRIM(EmS));

UPDATE ShipDecCFR_Detail SET
    PackingGroup = LTRIM(RTRIM(PackingGroup)),
    DGClass = LTRIM(RTRIM(DGClass)),
    FlashPoint = LTRIM(RTRIM(FlashPoint));
