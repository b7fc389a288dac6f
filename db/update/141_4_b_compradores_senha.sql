-- Buyers' passwords are kept in the users' longer, salted form; an old MD5 is replaced at its next use.
ALTER TABLE compradores ALTER COLUMN senha TYPE varchar(128);
