-- Customer database, step 15: version 15 to 16.
-- Company type 3 is "Supplier".

DELETE FROM EntityTypes WHERE ID = 3;
INSERT INTO EntityTypes (ID, EntityType) VALUES (3, 'Supplier');
