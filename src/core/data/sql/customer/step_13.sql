-- Customer database, step 13: version 13 to 14.
-- Settings are read with an empty result when the key is missing (done by the
-- program's data layer); companies lose the column PD_SiteID of the former site
-- register.

-- GetDomainSetting and GetUserSetting are functions of the program's data layer.
-- On SQLite the column's default goes with the column.
-- @postgres
ALTER TABLE Entity ALTER COLUMN PD_SiteID DROP DEFAULT;
-- @end
ALTER TABLE Entity DROP COLUMN PD_SiteID;
