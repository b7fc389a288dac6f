-- One row of the screen registry at a free order number. Answers "Ok"; an order number already in use answers
-- the registry's own refusal and writes nothing.
CREATE OR REPLACE FUNCTION ins_componentes_where_001(
    nomecomponente text, numeroordem text, classecomponente text, captioncomponente text, OUT retorno text)
LANGUAGE plpgsql AS $$
BEGIN
    retorno := texto_tamanho('componentes', jsonb_build_object('numero_ordem', btrim(numeroordem)));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    INSERT INTO componentes (numero_ordem, nome_componente, classe_componente, caption_componente)
    VALUES (btrim(numeroordem), btrim(nomecomponente), btrim(classecomponente), btrim(captioncomponente));
    retorno := 'Ok';
EXCEPTION WHEN unique_violation THEN
    retorno := btrim(numeroordem) || ' <- Este número de ordem existe na tabela.';
END
$$;
