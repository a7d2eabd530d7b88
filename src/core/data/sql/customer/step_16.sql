-- Customer database, step 16: version 16 to 17.
-- Company type 4 is "Bill To".

INSERT INTO EntityTypes (ID, EntityType) VALUES (4, 'Bill To');
