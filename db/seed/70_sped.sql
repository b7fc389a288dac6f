-- The accounting accounts row is created with the database; the window only updates it.
INSERT INTO contas_500 DEFAULT VALUES;
