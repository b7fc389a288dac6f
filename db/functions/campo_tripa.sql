-- A value as it may go into a packed answer: a "|" would split a bar record, and an asterisk standing between
-- blanks (or at an end, where the separators " | " and " * " bring their own blank) would read as a row end.
-- Both become a blank; null becomes empty.
CREATE OR REPLACE FUNCTION campo_tripa(valor text)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT regexp_replace(replace(coalesce(valor, ''), '|', ' '), '(?<![^ ])\*(?![^ ])', ' ', 'g')
$$;
