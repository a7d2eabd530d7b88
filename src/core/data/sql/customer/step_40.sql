-- Customer database, step 40: version 40 to 41.
-- Logons refused for a wrong password in a row, and when the last one was:
-- after five, each further attempt of that logon ID waits longer for its
-- answer, on every workstation. A successful logon sets them back.

ALTER TABLE Users ADD COLUMN FailedLogons INTEGER NOT NULL DEFAULT 0;
ALTER TABLE Users ADD COLUMN LastFailedLogonOn TIMESTAMP;
