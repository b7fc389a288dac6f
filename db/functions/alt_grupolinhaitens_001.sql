-- The products of a line become exactly the packed list of codes; the name stays. A bad list or an unknown line
-- raises an error and nothing changes.
CREATE OR REPLACE FUNCTION alt_grupolinhaitens_001(codigo text, lista text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    linha bigint;
BEGIN
    IF btrim(coalesce(codigo, '')) !~ '^[0-9]{1,18}$' THEN
        RAISE EXCEPTION 'Código de linha inválido: %', codigo;
    END IF;
    linha := btrim(codigo)::bigint;
    PERFORM 1 FROM grlinhas WHERE id_grlinha = linha FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Linha % não encontrada.', linha;
    END IF;
    DELETE FROM grlinhaitens WHERE id_grlinha_fk = linha;
    PERFORM gruplinha_itens(linha, lista);
    RETURN 'Ok';
EXCEPTION
    -- a text too long is answered, as the window shows answers; the block's writes are undone
    WHEN SQLSTATE 'VQ001' THEN
        RETURN SQLERRM;
END
$$;
