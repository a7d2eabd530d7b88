-- Customer database, step 5: version 5 to 6.
-- The function IIF(flag, when true, when false): the first result when the flag
-- is not 0, otherwise (0 or NULL) the second.

-- Dropping an object that is not there only raises a notice: keep such
-- notices quiet for this step.
SET LOCAL client_min_messages = warning;
-- The flag is BIGINT so that SMALLINT and INTEGER columns and literals all fit.
DROP FUNCTION IF EXISTS IIF(BIGINT, VARCHAR, VARCHAR);
CREATE FUNCTION IIF(BoolExp BIGINT, TrueResult VARCHAR, FalseResult VARCHAR) RETURNS VARCHAR
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN BoolExp <> 0 THEN TrueResult ELSE FalseResult END
$$;
