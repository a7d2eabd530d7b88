-- Permissions, roles and their grants of a new installation (both dialects).

INSERT INTO Permissions (ID, Permission, Description) VALUES (0, 'None', 'Cannot create or open any declaration.');
INSERT INTO Permissions (ID, Permission, Description) VALUES (1, 'Read Only', 'Opens declarations of every mode without changing them.');
INSERT INTO Permissions (ID, Permission, Description) VALUES (2, 'Full Access', 'Everything, including users, roles, import and export.');
INSERT INTO Permissions (ID, Permission, Description) VALUES (3, 'IATA Shipper', 'Prepares air (ICAO/IATA) declarations.');
INSERT INTO Permissions (ID, Permission, Description) VALUES (4, 'IATA Signer', 'Prepares and signs air (ICAO/IATA) declarations.');
INSERT INTO Permissions (ID, Permission, Description) VALUES (5, 'IMO Shipper', 'Prepares ocean (IMO) declarations.');
INSERT INTO Permissions (ID, Permission, Description) VALUES (6, 'IMO Signer', 'Prepares and signs ocean (IMO) declarations.');
INSERT INTO Permissions (ID, Permission, Description) VALUES (7, 'CFR Shipper', 'Prepares road (49 CFR / TDG) declarations.');
INSERT INTO Permissions (ID, Permission, Description) VALUES (8, 'CFR Signer', 'Prepares and signs road (49 CFR / TDG) declarations.');
INSERT INTO Permissions (ID, Permission, Description) VALUES (9, 'ADR Shipper', 'Prepares ADR road declarations.');
INSERT INTO Permissions (ID, Permission, Description) VALUES (10, 'ADR Signer', 'Prepares and signs ADR road declarations.');

INSERT INTO UserRoles (ID, UserRole, Description) VALUES (1, 'Administrator', 'Full access and signing rights in every mode.');
INSERT INTO UserRoles (ID, UserRole, Description) VALUES (2, 'Read Only', 'Looks at declarations without changing them.');
INSERT INTO UserRoles (ID, UserRole, Description) VALUES (3, 'Air Shipper', 'Prepares air declarations.');
INSERT INTO UserRoles (ID, UserRole, Description) VALUES (4, 'Air Signer', 'Prepares and signs air declarations.');
INSERT INTO UserRoles (ID, UserRole, Description) VALUES (5, 'Ocean Shipper', 'Prepares ocean declarations.');
INSERT INTO UserRoles (ID, UserRole, Description) VALUES (6, 'Ocean Signer', 'Prepares and signs ocean declarations.');
INSERT INTO UserRoles (ID, UserRole, Description) VALUES (7, 'Road Shipper', 'Prepares road declarations.');
INSERT INTO UserRoles (ID, UserRole, Description) VALUES (8, 'Road Signer', 'Prepares and signs road declarations.');

INSERT INTO RolePermission (RoleID, PermissionID) VALUES (1, 2);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (1, 4);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (1, 6);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (1, 8);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (1, 10);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (2, 1);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (3, 3);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (4, 3);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (4, 4);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (5, 5);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (6, 5);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (6, 6);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (7, 7);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (8, 7);
INSERT INTO RolePermission (RoleID, PermissionID) VALUES (8, 8);
