-- Customer database, step 32: version 32 to 33.
-- The distinct provinces or states, countries and local airports of the company
-- register, for the drop-down lists.

CREATE VIEW RegionList AS
SELECT Region FROM Entity
WHERE Region IS NOT NULL AND LTRIM(Region) > ''
GROUP BY Region;

CREATE VIEW CountryList AS
SELECT Country FROM Entity
WHERE Country IS NOT NULL AND LTRIM(Country) > ''
GROUP BY Country;

CREATE VIEW LocalAirportList AS
SELECT LocalAirport FROM Entity
WHERE LocalAirport IS NOT NULL AND LTRIM(LocalAirport) > ''
GROUP BY LocalAirport;
