-- Customer database, step 4: version 4 to 5.
-- The text function FormatFlashPoint(value): '' for NULL or a blank value,
-- otherwise the value trimmed of blanks followed by a degree sign and C.

-- FormatFlashPoint is provided by the program on every SQLite connection; nothing to store here.
