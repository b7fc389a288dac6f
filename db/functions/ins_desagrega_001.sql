-- Replaces every item of a base by the items of the packed text "base|item|participation|markup|factor|..." in one
-- transaction. Answers "Ok", or why nothing was written: a malformed text, an item equal to its base, a repeated
-- item, more than one base, or participation or cost-factor sums above 100.
CREATE OR REPLACE FUNCTION ins_desagrega_001(tripap text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    n integer;
    base bigint;
    item bigint;
    soma_part numeric := 0;
    soma_fator numeric := 0;
    i integer;
    vistos bigint[] := '{}';
    numero constant text := '^\s*[0-9]+(\.[0-9]{1,4})?\s*$';
    inteiro constant text := '^\s*[0-9]{1,18}\s*$';
BEGIN
    campos := string_to_array(coalesce(tripap, ''), '|');
    n := coalesce(array_length(campos, 1), 0);
    IF n = 0 OR n % 5 <> 0 THEN
        retorno := 'Texto de itens inválido.';
        RETURN;
    END IF;
    FOR i IN 0 .. n / 5 - 1 LOOP
        IF campos[i * 5 + 1] !~ inteiro OR campos[i * 5 + 2] !~ inteiro OR campos[i * 5 + 3] !~ numero
           OR campos[i * 5 + 4] !~ numero OR campos[i * 5 + 5] !~ numero THEN
            retorno := 'Texto de itens inválido.';
            RETURN;
        END IF;
        IF i = 0 THEN
            base := btrim(campos[1])::bigint;
        ELSIF btrim(campos[i * 5 + 1])::bigint <> base THEN
            retorno := 'Texto de itens inválido.';
            RETURN;
        END IF;
        item := btrim(campos[i * 5 + 2])::bigint;
        IF item = base THEN
            retorno := 'Código do Item igual a Código do Produto a ser Desmembrado';
            RETURN;
        END IF;
        IF item = ANY (vistos) THEN
            retorno := 'Item repetido no texto: ' || item;
            RETURN;
        END IF;
        vistos := vistos || item;
        soma_part := soma_part + btrim(campos[i * 5 + 3])::numeric;
        -- the cost factor multiplies the base's unit cost: the item's share of the base's cost, in %, is
        -- participation x factor
        soma_fator := soma_fator + round(btrim(campos[i * 5 + 3])::numeric * btrim(campos[i * 5 + 5])::numeric, 4);
    END LOOP;
    IF soma_part > 100 THEN
        retorno := '% de Participação Não pode ser Maior que 100% na Soma. ' || replace(trim_scale(soma_part)::text, '.', ',') || '%';
        RETURN;
    END IF;
    IF soma_fator > 100 THEN
        retorno := '% de Participação no CUSTO Não pode ser Maior que 100% na Soma. ' || replace(trim_scale(soma_fator)::text, '.', ',') || '%';
        RETURN;
    END IF;
    -- two saves of one base wait for each other, so the second replaces the first's items instead of adding its own
    -- beside them (a base not yet stored has no row to lock)
    PERFORM pg_advisory_xact_lock(hashtext('reclassificacao:' || base));
    DELETE FROM reclassificacao WHERE id_base = base;
    FOR i IN 0 .. n / 5 - 1 LOOP
        INSERT INTO reclassificacao (id_base, id_item, participacao, markup, indice_custo)
        VALUES (base, btrim(campos[i * 5 + 2])::bigint, btrim(campos[i * 5 + 3])::numeric,
                btrim(campos[i * 5 + 4])::numeric, btrim(campos[i * 5 + 5])::numeric);
    END LOOP;
    retorno := 'Ok';
END
$$;
