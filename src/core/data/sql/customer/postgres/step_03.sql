-- Customer database, step 3: version 3 to 4.
-- The text function ConCat(value, separator): '' for NULL or a blank value,
-- otherwise the value trimmed of blanks, with the separator in front unless the
-- separator is NULL.

-- Dropping an object that is not there only raises a notice: keep such
-- notices quiet for this step.
SET LOCAL client_min_messages = warning;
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
