-- Customer database, as a new installation delivers it.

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
    SignatoryLocation VARCHAR(50),
    SignatoryReportFileName VARCHAR(100),
    EmergencyContactInfo VARCHAR(100),
    UserID INTEGER,
    UpdatedOn TIMESTAMP
);
CREATE UNIQUE INDEX UX_Users_LogonID ON Users (LogonID);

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
