-- The items of a special grouping become exactly the packed list (four fields per product, as the inclusion
-- takes them); the name stays. A bad list or an unknown grouping raises an error and nothing changes.
CREATE OR REPLACE FUNCTION alt_grupespecial_001(codigo text, lista text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    grupo bigint;
BEGIN
    IF btrim(coalesce(codigo, '')) !~ '^[0-9]{1,18}$' THEN
        RAISE EXCEPTION 'Código de grupamento inválido: %', codigo;
    END IF;
    grupo := btrim(codigo)::bigint;
    PERFORM 1 FROM grespec WHERE id_grespec = grupo FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Grupamento % não encontrado.', grupo;
    END IF;
    DELETE FROM grespecitens WHERE id_grespec = grupo;
    PERFORM grupespecial_itens(grupo, lista);
    RETURN 'Ok';
EXCEPTION
    -- a text too long is answered, as the window shows answers; the block's writes are undone
    WHEN SQLSTATE 'VQ001' THEN
        RETURN SQLERRM;
END
$$;
