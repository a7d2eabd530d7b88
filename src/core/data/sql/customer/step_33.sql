-- Customer database, step 33: version 33 to 34.
-- The function IfEmpty(length, when not empty, when empty): the second result when
-- the length is 0, otherwise (NULL included) the first.

-- The program provides IfEmpty on every SQLite connection; PostgreSQL stores it.
-- @postgres
-- The length is BIGINT so that any integer length fits.
DROP FUNCTION IF EXISTS IfEmpty(BIGINT, VARCHAR, VARCHAR);
CREATE FUNCTION IfEmpty(StrLength BIGINT, TrueResult VARCHAR, FalseResult VARCHAR) RETURNS VARCHAR
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN StrLength = 0 THEN FalseResult ELSE TrueResult END
$$;
-- @end
