-- Customer database, step 41: version 41 to 42.
-- The person or company registered with the 24-hour emergency response
-- provider (its name or contract number), which a declaration shows beside
-- the emergency response telephone number when the shipper is not itself
-- the registrant; and the marine pollutant answer of a road line, which a
-- bill of lading of a bulk packaging states. A print that went ahead despite
-- errors of the check keeps those errors in its history entry (the reason
-- given is its detail).

ALTER TABLE ShipDecIATA ADD COLUMN EmergencyRegistrant VARCHAR(100);
ALTER TABLE ShipDecIMO ADD COLUMN EmergencyRegistrant VARCHAR(100);
ALTER TABLE ShipDecCFR ADD COLUMN EmergencyRegistrant VARCHAR(100);
ALTER TABLE ShipDecCFR_Detail ADD COLUMN IsMarPol SMALLINT;
ALTER TABLE DeclarationAudit ADD COLUMN Findings VARCHAR(4000);
