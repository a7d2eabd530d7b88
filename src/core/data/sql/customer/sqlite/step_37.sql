-- Customer database, step 37: version 37 to 38.
-- Air lines hold the packing instructions and classes of the whole reference
-- data: identifiers such as "173.202" are longer than five characters, and
-- classes such as "Comb liq" longer than five. SQLite does not enforce
-- declared widths, so only the version changes here.

SELECT 1;
