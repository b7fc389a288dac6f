-- A new special grouping with its items. lista packs four fields per product, joined by "|" without bars at the
-- ends: product code, description, date (yymmdd), user. A list that does not split into whole items, or a code
-- that is no number, raises an error and nothing is written. Answers "Ok - " and the new id, or the refusal of a
-- text longer than its column.
CREATE OR REPLACE FUNCTION ins_grupespecial_002(descricao text, datainc text, usuario text, lista text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    novo bigint;
BEGIN
    IF coalesce(btrim(descricao), '') = '' THEN
        RAISE EXCEPTION 'Grupamento sem nome.';
    END IF;
    PERFORM confere_tamanho('grespec', jsonb_build_object('descgr', descricao, 'data_inc', datainc));
    INSERT INTO grespec (descgr, data_inc, usu_inc) VALUES (descricao, datainc, usuario) RETURNING id_grespec INTO novo;
    PERFORM grupespecial_itens(novo, lista);
    RETURN 'Ok - ' || novo;
EXCEPTION
    -- a text too long is answered, as the window shows answers; the block's writes are undone
    WHEN SQLSTATE 'VQ001' THEN
        RETURN SQLERRM;
END
$$;
