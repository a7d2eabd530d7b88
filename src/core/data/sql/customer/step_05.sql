-- Customer database, step 5: version 5 to 6.
-- The function IIF(flag, when true, when false): the first result when the flag
-- is not 0, otherwise (0 or NULL) the second.

-- The program provides IIF on every SQLite connection; PostgreSQL stores it.
-- @postgres
-- The flag is BIGINT so that SMALLINT and INTEGER columns and literals all fit.
DROP FUNCTION IF EXISTS IIF(BIGINT, VARCHAR, VARCHAR);
CREATE FUNCTION IIF(BoolExp BIGINT, TrueResult VARCHAR, FalseResult VARCHAR) RETURNS VARCHAR
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN BoolExp <> 0 THEN TrueResult ELSE FalseResult END
$$;
-- @end
