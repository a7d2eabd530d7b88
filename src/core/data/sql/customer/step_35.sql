-- Customer database, step 35: version 35 to 36.
-- Every company has at least one contact.

-- Every company without a contact gets one: the program does this itself
-- as the last part of this step.
