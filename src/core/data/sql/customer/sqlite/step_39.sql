-- Customer database, step 39: version 39 to 40.
-- Indexes for the declaration search hub: its filters compare the reference,
-- document number, party blocks and contact names case-folded (the
-- program's FoldCase on SQLite, LOWER on PostgreSQL), so the indexes are on
-- the folded texts; the date of signing with the key orders the results.

CREATE INDEX IX_ShipDecIATA_RefNumberFold ON ShipDecIATA (FoldCase(RefNumber));
CREATE INDEX IX_ShipDecIATA_WaybillFold ON ShipDecIATA (FoldCase(Waybill));
CREATE INDEX IX_ShipDecIATA_ShipperFold ON ShipDecIATA (FoldCase(Shipper));
CREATE INDEX IX_ShipDecIATA_ConsigneeFold ON ShipDecIATA (FoldCase(Consignee));
CREATE INDEX IX_ShipDecIATA_ShipperNameFold ON ShipDecIATA (FoldCase(ShipperName));
CREATE INDEX IX_ShipDecIATA_ConsigneeNameFold ON ShipDecIATA (FoldCase(ConsigneeName));
CREATE INDEX IX_ShipDecIATA_SignedOn ON ShipDecIATA (SignedOn, ID);

CREATE INDEX IX_ShipDecIMO_RefNumberFold ON ShipDecIMO (FoldCase(RefNumber));
CREATE INDEX IX_ShipDecIMO_BookingNoFold ON ShipDecIMO (FoldCase(BookingNo));
CREATE INDEX IX_ShipDecIMO_ShipperFold ON ShipDecIMO (FoldCase(Shipper));
CREATE INDEX IX_ShipDecIMO_ConsigneeFold ON ShipDecIMO (FoldCase(Consignee));
CREATE INDEX IX_ShipDecIMO_ShipperNameFold ON ShipDecIMO (FoldCase(ShipperName));
CREATE INDEX IX_ShipDecIMO_ConsigneeNameFold ON ShipDecIMO (FoldCase(ConsigneeName));
CREATE INDEX IX_ShipDecIMO_SignedOn ON ShipDecIMO (SignedOn, ID);

CREATE INDEX IX_ShipDecCFR_RefNumberFold ON ShipDecCFR (FoldCase(RefNumber));
CREATE INDEX IX_ShipDecCFR_BillOfLadingNoFold ON ShipDecCFR (FoldCase(BillOfLadingNo));
CREATE INDEX IX_ShipDecCFR_ShipperFold ON ShipDecCFR (FoldCase(Shipper));
CREATE INDEX IX_ShipDecCFR_ConsigneeFold ON ShipDecCFR (FoldCase(Consignee));
CREATE INDEX IX_ShipDecCFR_ShipperNameFold ON ShipDecCFR (FoldCase(ShipperName));
CREATE INDEX IX_ShipDecCFR_ConsigneeNameFold ON ShipDecCFR (FoldCase(ConsigneeName));
CREATE INDEX IX_ShipDecCFR_SignedOn ON ShipDecCFR (SignedOn, ID);
