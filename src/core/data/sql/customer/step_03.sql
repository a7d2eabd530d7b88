-- Customer database, step 3: version 3 to 4.
-- The text function ConCat(value, separator): '' for NULL or a blank value,
-- otherwise the value trimmed of blanks, with the separator in front unless the
-- separator is NULL.

-- The program provides ConCat on every SQLite connection; PostgreSQL stores it.
-- @postgres
-- For text arguments it is chosen before the built-in variadic concat().
DROP FUNCTION IF EXISTS ConCat(VARCHAR, VARCHAR);
CREATE FUNCTION ConCat(InValue VARCHAR, Separator VARCHAR) RETURNS VARCHAR
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE
    WHEN InValue IS NULL OR btrim(InValue, ' ') = '' THEN ''
    WHEN Separator IS NULL THEN btrim(InValue, ' ')
    ELSE Separator || btrim(InValue, ' ')
END
$$;
-- @end
