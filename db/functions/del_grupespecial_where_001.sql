-- A special grouping and its items.
CREATE OR REPLACE FUNCTION del_grupespecial_where_001(codigo bigint)
RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM grespecitens WHERE id_grespec = codigo;
    DELETE FROM grespec WHERE id_grespec = codigo;
    RETURN 'Ok';
END
$$;
