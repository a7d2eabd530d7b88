-- Customer database, step 8: version 8 to 9.
-- The text function ConCatWithSeparator(left, separator, right): NULLs count as
-- '', both sides are trimmed of blanks; left + separator + right when both are
-- non-empty, otherwise left + right.

-- ConCatWithSeparator is provided by the program on every SQLite connection; nothing to store here.
