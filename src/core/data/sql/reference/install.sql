-- Reference (main) database before any regulatory data is imported.
CREATE TABLE ReferenceInfo (
    KeyName VARCHAR(100) NOT NULL PRIMARY KEY,
    KeyValue VARCHAR(255)
);
