-- An operator's name is typed up to 30 characters: the closing keeps it whole.
ALTER TABLE ope_fecha ALTER COLUMN nome_ope TYPE varchar(30);
