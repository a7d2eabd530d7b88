-- Customer database, step 34: version 34 to 35.
-- Users: both passwords take up to 250 characters.

-- The two columns were created with this width already (and SQLite keeps any
-- text in them): nothing to change.
