-- Customer database, step 34: version 34 to 35.
-- Users: both passwords take up to 250 characters.

-- The two columns were created with this width in a SQLite database already
-- (and SQLite keeps any text in them).
-- @postgres
ALTER TABLE Users ALTER COLUMN LogonPassword TYPE VARCHAR(250);
ALTER TABLE Users ALTER COLUMN SigningPassword TYPE VARCHAR(250);
-- @end
