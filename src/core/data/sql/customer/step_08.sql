-- Customer database, step 8: version 8 to 9.
-- The text function ConCatWithSeparator(left, separator, right): NULLs count as
-- '', both sides are trimmed of blanks; left + separator + right when both are
-- non-empty, otherwise left + right.

-- The program provides ConCatWithSeparator on every SQLite connection;
-- PostgreSQL stores it.
-- @postgres
-- A NULL separator counts as ''.
DROP FUNCTION IF EXISTS ConCatWithSeparator(VARCHAR, VARCHAR, VARCHAR);
CREATE FUNCTION ConCatWithSeparator(LeftValue VARCHAR, Separator VARCHAR, RightValue VARCHAR) RETURNS VARCHAR
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE WHEN l <> '' AND r <> '' THEN l || COALESCE(Separator, '') || r ELSE l || r END
FROM (SELECT btrim(COALESCE(LeftValue, ''), ' ') AS l,
             btrim(COALESCE(RightValue, ''), ' ') AS r) AS sides
$$;
-- @end
