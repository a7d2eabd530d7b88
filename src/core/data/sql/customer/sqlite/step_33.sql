-- Customer database, step 33: version 33 to 34.
-- The function IfEmpty(length, when not empty, when empty): the second result when
-- the length is 0, otherwise (NULL included) the first.

-- IfEmpty is provided by the program on every SQLite connection; nothing to store here.
