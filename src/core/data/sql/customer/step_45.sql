-- Customer database, step 45: version 45 to 46.
-- What identifies a declaration beyond its number, which a restored backup
-- may give to another: DeclarationUid, a key drawn once when the declaration
-- is first archived and carried by backups; the archive's entries keep it
-- with the declaration's reference as printed (its transport document's
-- number and reference number), so that a copy is shown as a declaration's
-- own only when it was printed for that very declaration. Entries archived
-- before this step have neither.

ALTER TABLE ShipDecIATA ADD COLUMN DeclarationUid CHAR(32);
ALTER TABLE ShipDecIMO ADD COLUMN DeclarationUid CHAR(32);
ALTER TABLE ShipDecCFR ADD COLUMN DeclarationUid CHAR(32);
ALTER TABLE PrintArchive ADD COLUMN DeclarationUid CHAR(32);
ALTER TABLE PrintArchive ADD COLUMN DeclarationRef VARCHAR(160);
