-- Customer database, step 19: version 19 to 20.
-- Users keep the file name of their personalised report.

ALTER TABLE Users ADD COLUMN SignatoryReportFileName VARCHAR(100);
