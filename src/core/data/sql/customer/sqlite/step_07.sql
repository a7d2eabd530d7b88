-- Customer database, step 7: version 7 to 8.
-- Deleting a road declaration deletes its lines with it, for every deleted
-- declaration.

DROP TRIGGER IF EXISTS DeleteShipDecCFR_Children;
CREATE TRIGGER DeleteShipDecCFR_Children AFTER DELETE ON ShipDecCFR
FOR EACH ROW
BEGIN
    DELETE FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = OLD.ID; END;
