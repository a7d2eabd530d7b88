-- Customer database, step 44: version 44 to 45.
-- The shipper's archive: every document printed for a signed declaration,
-- kept as the bytes printed with their SHA-256, who printed it, when, where
-- to and the declaration's state then, until its retention date. Mode is 1
-- air, 2 ocean, 3 road. A SQLite installation keeps the bytes in the
-- archive folder beside its database (files named by their hash) and leaves
-- Content empty; PostgreSQL keeps them in Content. No foreign key: the entry
-- stays when its declaration is deleted.

CREATE TABLE PrintArchive (
    ID {AUTONUMBER_KEY(PK_PrintArchive)},
    Mode SMALLINT NOT NULL,
    DeclarationID INTEGER NOT NULL,
    Document VARCHAR(50) NOT NULL,
    FileName VARCHAR(260),
    Sha256 CHAR(64) NOT NULL,
    ByteCount INTEGER NOT NULL,
    UserID INTEGER,
    LogonID VARCHAR(25),
    PrintedOn TIMESTAMP NOT NULL,
    Destination VARCHAR(260) NOT NULL,
    DeclarationState VARCHAR(120) NOT NULL,
    RetainUntil TIMESTAMP NOT NULL,
    Content {BLOB}
);

CREATE INDEX IX_PrintArchive_Declaration ON PrintArchive (Mode, DeclarationID);
