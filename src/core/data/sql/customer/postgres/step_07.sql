-- Customer database, step 7: version 7 to 8.
-- Deleting a road declaration deletes its lines with it, for every deleted
-- declaration.

-- Dropping an object that is not there only raises a notice: keep such
-- notices quiet for this step.
SET LOCAL client_min_messages = warning;
DROP TRIGGER IF EXISTS DeleteShipDecCFR_Children ON ShipDecCFR;
CREATE OR REPLACE FUNCTION DeleteShipDecCFR_Children() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = OLD.ID;
    RETURN OLD;
END;
$$;
CREATE TRIGGER DeleteShipDecCFR_Children AFTER DELETE ON ShipDecCFR
FOR EACH ROW EXECUTE FUNCTION DeleteShipDecCFR_Children();
