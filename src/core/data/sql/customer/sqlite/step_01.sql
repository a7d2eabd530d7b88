-- Customer database, step 1: version 1 to 2.
-- Ocean goods lines: gross weight, net weight and net quantity hold free text
-- of up to ten characters; the line keeps the marine pollutant code of its entry.

-- The three weight columns already hold text, and SQLite keeps any text in
-- them: their change of type needs no statement here.
ALTER TABLE ShipDecIMO_Detail ADD COLUMN MarPol CHAR(1);
