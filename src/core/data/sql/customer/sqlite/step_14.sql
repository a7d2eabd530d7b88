-- Customer database, step 14: version 14 to 15.
-- The foreign keys of the first edition are removed: the program keeps companies
-- and contacts, roles and grants, declarations and lines together itself.

-- The first edition's foreign keys were never declared in SQLite (where they
-- would not be enforced anyway): nothing to remove.
