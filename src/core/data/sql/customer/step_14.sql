-- Customer database, step 14: version 14 to 15.
-- The foreign keys of the first edition are removed: the program keeps companies
-- and contacts, roles and grants, declarations and lines together itself.

-- The first edition's foreign keys were never declared in SQLite (where they
-- would not be enforced anyway): there is nothing to remove there.
-- @postgres
ALTER TABLE Entity DROP CONSTRAINT IF EXISTS fkEntityTypes;
ALTER TABLE EntityContact DROP CONSTRAINT IF EXISTS fkEntity;
ALTER TABLE RolePermission DROP CONSTRAINT IF EXISTS fkPermissionRoles;
ALTER TABLE RolePermission DROP CONSTRAINT IF EXISTS fkRolePermissions;
ALTER TABLE Regions DROP CONSTRAINT IF EXISTS fkCountry;
ALTER TABLE ShipDecIATA_Detail DROP CONSTRAINT IF EXISTS fkShipDecIATA;
ALTER TABLE Users DROP CONSTRAINT IF EXISTS fkUserRoles;
-- @end
