-- Customer database, step 31: version 31 to 32.
-- The quantities of each overpack of an air declaration per unit: lines in no
-- all-packed-in-one count quantity per inner times inners per outer (when
-- given) times outers; lines of an all-packed-in-one count inners per outer
-- times quantity per inner times the number of such packages. 32767 marks a line
-- that is in no all-packed-in-one. The three groups are joined with UNION ALL, so
-- that two groups with the same sum both count.

CREATE VIEW OverpackQuantities AS
SELECT Sum(QtyPerInner * NoOfOuters) AS Qty,
       ShipDecIATA_ID, OverPack, UnitOfMeasure
FROM ShipDecIATA_Detail
WHERE NoOfInnersPerOuter IS NULL AND AllPackedInOne = 32767
GROUP BY ShipDecIATA_ID, OverPack, UnitOfMeasure
UNION ALL
SELECT Sum(NoOfInnersPerOuter * QtyPerInner * NoOfOuters) AS Qty,
       ShipDecIATA_ID, OverPack, UnitOfMeasure
FROM ShipDecIATA_Detail
WHERE NoOfInnersPerOuter IS NOT NULL AND AllPackedInOne = 32767
GROUP BY ShipDecIATA_ID, OverPack, UnitOfMeasure
UNION ALL
SELECT Sum(NoOfInnersPerOuter * QtyPerInner * NoOfAllPackedInOnes) AS Qty,
       ShipDecIATA_ID, OverPack, UnitOfMeasure
FROM ShipDecIATA_Detail
WHERE AllPackedInOne <> 32767
GROUP BY ShipDecIATA_ID, OverPack, UnitOfMeasure;
