-- Customer database, step 5: version 5 to 6.
-- The function IIF(flag, when true, when false): the first result when the flag
-- is not 0, otherwise (0 or NULL) the second.

-- IIF is provided by the program on every SQLite connection; nothing to store here.
