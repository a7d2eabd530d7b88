-- Customer database, step 4: version 4 to 5.
-- The text function FormatFlashPoint(value): '' for NULL or a blank value,
-- otherwise the value trimmed of blanks followed by a degree sign and C.

-- The program provides FormatFlashPoint on every SQLite connection; PostgreSQL
-- stores it.
-- @postgres
-- chr(176) is the degree sign.
DROP FUNCTION IF EXISTS FormatFlashPoint(VARCHAR);
CREATE FUNCTION FormatFlashPoint(InValue VARCHAR) RETURNS VARCHAR
LANGUAGE sql IMMUTABLE AS $$
SELECT CASE
    WHEN InValue IS NULL OR btrim(InValue, ' ') = '' THEN ''
    ELSE btrim(InValue, ' ') || chr(176) || 'C'
END
$$;
-- @end
