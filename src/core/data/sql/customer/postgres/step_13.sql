-- Customer database, step 13: version 13 to 14.
-- Settings are read with an empty result when the key is missing (done by the
-- program's data layer); companies lose the column PD_SiteID of the former site
-- register.

-- GetDomainSetting and GetUserSetting are functions of the program's data layer.
ALTER TABLE Entity ALTER COLUMN PD_SiteID DROP DEFAULT;
ALTER TABLE Entity DROP COLUMN PD_SiteID;
