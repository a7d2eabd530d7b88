-- Customer database, step 39: version 39 to 40.
-- Indexes for the declaration search hub: its filters compare the reference,
-- document number, party blocks and contact names case-folded (the
-- program's FoldCase on SQLite, LOWER on PostgreSQL), so the indexes are on
-- the folded texts; the date of signing with the key orders the results.
-- On PostgreSQL the pattern indexes serve "starts with" (LIKE 'text%'), which
-- the plain ones do not under a language's collation.

CREATE INDEX IX_ShipDecIATA_RefNumberFold ON ShipDecIATA ({FOLD}(RefNumber));
CREATE INDEX IX_ShipDecIATA_WaybillFold ON ShipDecIATA ({FOLD}(Waybill));
CREATE INDEX IX_ShipDecIATA_ShipperFold ON ShipDecIATA ({FOLD}(Shipper));
CREATE INDEX IX_ShipDecIATA_ConsigneeFold ON ShipDecIATA ({FOLD}(Consignee));
CREATE INDEX IX_ShipDecIATA_ShipperNameFold ON ShipDecIATA ({FOLD}(ShipperName));
CREATE INDEX IX_ShipDecIATA_ConsigneeNameFold ON ShipDecIATA ({FOLD}(ConsigneeName));
CREATE INDEX IX_ShipDecIATA_SignedOn ON ShipDecIATA (SignedOn {DESC_NULLS_LAST}, ID {DESC});
-- @postgres
CREATE INDEX IX_ShipDecIATA_RefNumberPattern ON ShipDecIATA (LOWER(RefNumber) text_pattern_ops);
CREATE INDEX IX_ShipDecIATA_WaybillPattern ON ShipDecIATA (LOWER(Waybill) text_pattern_ops);
CREATE INDEX IX_ShipDecIATA_ShipperPattern ON ShipDecIATA (LOWER(Shipper) text_pattern_ops);
CREATE INDEX IX_ShipDecIATA_ConsigneePattern ON ShipDecIATA (LOWER(Consignee) text_pattern_ops);
CREATE INDEX IX_ShipDecIATA_ShipperNamePattern ON ShipDecIATA (LOWER(ShipperName) text_pattern_ops);
CREATE INDEX IX_ShipDecIATA_ConsigneeNamePattern ON ShipDecIATA (LOWER(ConsigneeName) text_pattern_ops);
-- @end

CREATE INDEX IX_ShipDecIMO_RefNumberFold ON ShipDecIMO ({FOLD}(RefNumber));
CREATE INDEX IX_ShipDecIMO_BookingNoFold ON ShipDecIMO ({FOLD}(BookingNo));
CREATE INDEX IX_ShipDecIMO_ShipperFold ON ShipDecIMO ({FOLD}(Shipper));
CREATE INDEX IX_ShipDecIMO_ConsigneeFold ON ShipDecIMO ({FOLD}(Consignee));
CREATE INDEX IX_ShipDecIMO_ShipperNameFold ON ShipDecIMO ({FOLD}(ShipperName));
CREATE INDEX IX_ShipDecIMO_ConsigneeNameFold ON ShipDecIMO ({FOLD}(ConsigneeName));
CREATE INDEX IX_ShipDecIMO_SignedOn ON ShipDecIMO (SignedOn {DESC_NULLS_LAST}, ID {DESC});
-- @postgres
CREATE INDEX IX_ShipDecIMO_RefNumberPattern ON ShipDecIMO (LOWER(RefNumber) text_pattern_ops);
CREATE INDEX IX_ShipDecIMO_BookingNoPattern ON ShipDecIMO (LOWER(BookingNo) text_pattern_ops);
CREATE INDEX IX_ShipDecIMO_ShipperPattern ON ShipDecIMO (LOWER(Shipper) text_pattern_ops);
CREATE INDEX IX_ShipDecIMO_ConsigneePattern ON ShipDecIMO (LOWER(Consignee) text_pattern_ops);
CREATE INDEX IX_ShipDecIMO_ShipperNamePattern ON ShipDecIMO (LOWER(ShipperName) text_pattern_ops);
CREATE INDEX IX_ShipDecIMO_ConsigneeNamePattern ON ShipDecIMO (LOWER(ConsigneeName) text_pattern_ops);
-- @end

CREATE INDEX IX_ShipDecCFR_RefNumberFold ON ShipDecCFR ({FOLD}(RefNumber));
CREATE INDEX IX_ShipDecCFR_BillOfLadingNoFold ON ShipDecCFR ({FOLD}(BillOfLadingNo));
CREATE INDEX IX_ShipDecCFR_ShipperFold ON ShipDecCFR ({FOLD}(Shipper));
CREATE INDEX IX_ShipDecCFR_ConsigneeFold ON ShipDecCFR ({FOLD}(Consignee));
CREATE INDEX IX_ShipDecCFR_ShipperNameFold ON ShipDecCFR ({FOLD}(ShipperName));
CREATE INDEX IX_ShipDecCFR_ConsigneeNameFold ON ShipDecCFR ({FOLD}(ConsigneeName));
CREATE INDEX IX_ShipDecCFR_SignedOn ON ShipDecCFR (SignedOn {DESC_NULLS_LAST}, ID {DESC});
-- @postgres
CREATE INDEX IX_ShipDecCFR_RefNumberPattern ON ShipDecCFR (LOWER(RefNumber) text_pattern_ops);
CREATE INDEX IX_ShipDecCFR_BillOfLadingNoPattern ON ShipDecCFR (LOWER(BillOfLadingNo) text_pattern_ops);
CREATE INDEX IX_ShipDecCFR_ShipperPattern ON ShipDecCFR (LOWER(Shipper) text_pattern_ops);
CREATE INDEX IX_ShipDecCFR_ConsigneePattern ON ShipDecCFR (LOWER(Consignee) text_pattern_ops);
CREATE INDEX IX_ShipDecCFR_ShipperNamePattern ON ShipDecCFR (LOWER(ShipperName) text_pattern_ops);
CREATE INDEX IX_ShipDecCFR_ConsigneeNamePattern ON ShipDecCFR (LOWER(ConsigneeName) text_pattern_ops);
-- @end
