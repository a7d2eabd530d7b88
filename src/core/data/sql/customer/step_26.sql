-- Customer database, step 26: version 26 to 27.
-- Cloning an ocean declaration copies every column the ocean window uses.

-- Cloning an ocean declaration is a function of the program's data layer.
