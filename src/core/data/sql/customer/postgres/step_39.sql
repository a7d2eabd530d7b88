-- Customer database, step 39: version 39 to 40.
-- Indexes for the declaration search hub: its filters compare the reference,
-- document number, party blocks and contact names case-folded (the
-- program's FoldCase on SQLite, LOWER on PostgreSQL), so the indexes are on
-- the folded texts; the date of signing with the key orders the results.
-- The pattern indexes serve "starts with" (LIKE 'text%'), which the plain
-- ones do not under a language's collation.

CREATE INDEX IX_ShipDecIATA_RefNumberFold ON ShipDecIATA (LOWER(RefNumber));
CREATE INDEX IX_ShipDecIATA_RefNumberPattern ON ShipDecIATA (LOWER(RefNumber) text_pattern_ops);
CREATE INDEX IX_ShipDecIATA_WaybillFold ON ShipDecIATA (LOWER(Waybill));
CREATE INDEX IX_ShipDecIATA_WaybillPattern ON ShipDecIATA (LOWER(Waybill) text_pattern_ops);
CREATE INDEX IX_ShipDecIATA_ShipperFold ON ShipDecIATA (LOWER(Shipper));
CREATE INDEX IX_ShipDecIATA_ShipperPattern ON ShipDecIATA (LOWER(Shipper) text_pattern_ops);
CREATE INDEX IX_ShipDecIATA_ConsigneeFold ON ShipDecIATA (LOWER(Consignee));
CREATE INDEX IX_ShipDecIATA_ConsigneePattern ON ShipDecIATA (LOWER(Consignee) text_pattern_ops);
CREATE INDEX IX_ShipDecIATA_ShipperNameFold ON ShipDecIATA (LOWER(ShipperName));
CREATE INDEX IX_ShipDecIATA_ShipperNamePattern ON ShipDecIATA (LOWER(ShipperName) text_pattern_ops);
CREATE INDEX IX_ShipDecIATA_ConsigneeNameFold ON ShipDecIATA (LOWER(ConsigneeName));
CREATE INDEX IX_ShipDecIATA_ConsigneeNamePattern ON ShipDecIATA (LOWER(ConsigneeName) text_pattern_ops);
CREATE INDEX IX_ShipDecIATA_SignedOn ON ShipDecIATA (SignedOn DESC NULLS LAST, ID DESC);

CREATE INDEX IX_ShipDecIMO_RefNumberFold ON ShipDecIMO (LOWER(RefNumber));
CREATE INDEX IX_ShipDecIMO_RefNumberPattern ON ShipDecIMO (LOWER(RefNumber) text_pattern_ops);
CREATE INDEX IX_ShipDecIMO_BookingNoFold ON ShipDecIMO (LOWER(BookingNo));
CREATE INDEX IX_ShipDecIMO_BookingNoPattern ON ShipDecIMO (LOWER(BookingNo) text_pattern_ops);
CREATE INDEX IX_ShipDecIMO_ShipperFold ON ShipDecIMO (LOWER(Shipper));
CREATE INDEX IX_ShipDecIMO_ShipperPattern ON ShipDecIMO (LOWER(Shipper) text_pattern_ops);
CREATE INDEX IX_ShipDecIMO_ConsigneeFold ON ShipDecIMO (LOWER(Consignee));
CREATE INDEX IX_ShipDecIMO_ConsigneePattern ON ShipDecIMO (LOWER(Consignee) text_pattern_ops);
CREATE INDEX IX_ShipDecIMO_ShipperNameFold ON ShipDecIMO (LOWER(ShipperName));
CREATE INDEX IX_ShipDecIMO_ShipperNamePattern ON ShipDecIMO (LOWER(ShipperName) text_pattern_ops);
CREATE INDEX IX_ShipDecIMO_ConsigneeNameFold ON ShipDecIMO (LOWER(ConsigneeName));
CREATE INDEX IX_ShipDecIMO_ConsigneeNamePattern ON ShipDecIMO (LOWER(ConsigneeName) text_pattern_ops);
CREATE INDEX IX_ShipDecIMO_SignedOn ON ShipDecIMO (SignedOn DESC NULLS LAST, ID DESC);

CREATE INDEX IX_ShipDecCFR_RefNumberFold ON ShipDecCFR (LOWER(RefNumber));
CREATE INDEX IX_ShipDecCFR_RefNumberPattern ON ShipDecCFR (LOWER(RefNumber) text_pattern_ops);
CREATE INDEX IX_ShipDecCFR_BillOfLadingNoFold ON ShipDecCFR (LOWER(BillOfLadingNo));
CREATE INDEX IX_ShipDecCFR_BillOfLadingNoPattern ON ShipDecCFR (LOWER(BillOfLadingNo) text_pattern_ops);
CREATE INDEX IX_ShipDecCFR_ShipperFold ON ShipDecCFR (LOWER(Shipper));
CREATE INDEX IX_ShipDecCFR_ShipperPattern ON ShipDecCFR (LOWER(Shipper) text_pattern_ops);
CREATE INDEX IX_ShipDecCFR_ConsigneeFold ON ShipDecCFR (LOWER(Consignee));
CREATE INDEX IX_ShipDecCFR_ConsigneePattern ON ShipDecCFR (LOWER(Consignee) text_pattern_ops);
CREATE INDEX IX_ShipDecCFR_ShipperNameFold ON ShipDecCFR (LOWER(ShipperName));
CREATE INDEX IX_ShipDecCFR_ShipperNamePattern ON ShipDecCFR (LOWER(ShipperName) text_pattern_ops);
CREATE INDEX IX_ShipDecCFR_ConsigneeNameFold ON ShipDecCFR (LOWER(ConsigneeName));
CREATE INDEX IX_ShipDecCFR_ConsigneeNamePattern ON ShipDecCFR (LOWER(ConsigneeName) text_pattern_ops);
CREATE INDEX IX_ShipDecCFR_SignedOn ON ShipDecCFR (SignedOn DESC NULLS LAST, ID DESC);
