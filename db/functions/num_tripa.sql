-- A number as the packed answers carry it: "." as decimal separator, no trailing zeros ("12", "0.5"); null empty.
CREATE OR REPLACE FUNCTION num_tripa(valor numeric)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(trim_scale(valor)::text, '')
$$;
