-- Customer database, step 33: version 33 to 34.
-- The function IfEmpty(length, when not empty, when empty): the second result when
-- the length is 0, otherwise (NULL included) the first.

-- Dropping an object that is not there only raises a notice: keep such
-- notices quiet for this step.
SET LOCAL client_min_messages = warning;
-- The length is BIGINT so that any integer length fits.
DROP FUNCTION IF EXISTS IfEmpty(BIGINT, VARCHAR, VARCHAR);
CREATE FUNCTION IfEmpty(StrLength BIGINT, TrueResult VARCHAR, FalseResult VARCHAR) RETURNS VARCHAR
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN StrLength = 0 THEN FalseResult ELSE TrueResult END
$$;
