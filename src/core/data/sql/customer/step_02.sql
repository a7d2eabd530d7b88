-- Customer database, step 2: version 2 to 3.
-- Ocean goods lines keep their class with its subsidiary risks as printed.

ALTER TABLE ShipDecIMO_Detail ADD COLUMN ClassSubrisk CHAR(15);
