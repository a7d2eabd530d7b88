-- Customer database, step 38: version 38 to 39.
-- The history of each declaration: who created, changed, signed, unsigned,
-- printed and deleted it, and when. Mode is 1 air, 2 ocean, 3 road; the
-- database numbers the rows, so that several workstations can write at once.

CREATE TABLE DeclarationAudit (
    ID {AUTONUMBER_KEY(PK_DeclarationAudit)},
    Mode SMALLINT NOT NULL,
    DeclarationID INTEGER NOT NULL,
    Action VARCHAR(20) NOT NULL,
    UserID INTEGER,
    LogonID VARCHAR(25),
    AtTime TIMESTAMP NOT NULL,
    Detail VARCHAR(250)
);

CREATE INDEX IX_DeclarationAudit_Declaration ON DeclarationAudit (Mode, DeclarationID);
