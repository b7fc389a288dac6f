-- A new product line with its products. lista holds the product codes joined by "|" without bars at the ends; an
-- empty list or a code that is no number raises an error and nothing is written. Answers "Ok - " and the new id.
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
END
$$;
