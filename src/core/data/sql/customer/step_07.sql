-- Customer database, step 7: version 7 to 8.
-- Deleting a road declaration deletes its lines with it, for every deleted
-- declaration.

-- A PostgreSQL trigger runs a function of its own.
-- @sqlite
DROP TRIGGER IF EXISTS DeleteShipDecCFR_Children;
CREATE TRIGGER DeleteShipDecCFR_Children AFTER DELETE ON ShipDecCFR
FOR EACH ROW
BEGIN
    DELETE FROM ShipDecCFR_Detail WHERE ShipDecCFR_ID = OLD.ID; END;
-- @postgres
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
-- @end
