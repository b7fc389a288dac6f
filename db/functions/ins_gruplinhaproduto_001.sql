-- A new product line with its products. lista holds the product codes joined by "|" without bars at the ends; an
-- empty list or a code that is no number raises an error and nothing is written. Answers "Ok - " and the new id,
-- or the refusal of a name longer than its column.
CREATE OR REPLACE FUNCTION ins_gruplinhaproduto_001(descricao text, lista text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    novo bigint;
BEGIN
    IF coalesce(btrim(descricao), '') = '' THEN
        RAISE EXCEPTION 'Linha sem nome.';
    END IF;
    PERFORM confere_tamanho('grlinhas', jsonb_build_object('descricao', descricao));
    INSERT INTO grlinhas (descricao) VALUES (descricao) RETURNING id_grlinha INTO novo;
    PERFORM gruplinha_itens(novo, lista);
    RETURN 'Ok - ' || novo;
EXCEPTION
    -- a text too long is answered, as the window shows answers; the block's writes are undone
    WHEN SQLSTATE 'VQ001' THEN
        RETURN SQLERRM;
END
$$;
