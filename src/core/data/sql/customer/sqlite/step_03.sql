-- Customer database, step 3: version 3 to 4.
-- The text function ConCat(value, separator): '' for NULL or a blank value,
-- otherwise the value trimmed of blanks, with the separator in front unless the
-- separator is NULL.

-- ConCat is provided by the program on every SQLite connection; nothing to store here.
