-- Records a production order of a composite product at one store, in one transaction: the order, its item lines
-- with each item's stock before and after, the items' stock lowered by their quantity x the batch, the composite's
-- raised by the batch and its store cost set to the batch cost / the batch. tripaP holds eight fields per item, all
-- separated by "|": id, quantity per unit, weight per unit, batch weight, cost per unit, batch cost, type digit,
-- store-row key. Answers the order number; "0" when the product is not a composite or the batch is not above 0.
-- An item without a row at the store, or a field that cannot be read, refuses the whole order.
CREATE OR REPLACE FUNCTION ins_producao_001(id_prodp integer, descricaop text, tempop time, ganho_perdap text,
                                            data_prodp text, hora_prodp text, id_usup integer, custop numeric,
                                            pesop numeric, custo_totp numeric, peso_totp numeric, obsp text,
                                            id_lojap integer, quantp numeric, "tripaP" text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    ordem integer;
    i integer;
    item bigint;
    qtde numeric;
    antes numeric;
BEGIN
    PERFORM confere_tamanho('ordem_prod', jsonb_build_object(
        'descricao', descricaop, 'ganho_perda', ganho_perdap, 'data_prod', data_prodp, 'hora_prod', hora_prodp,
        'obs', obsp));
    -- the composite and (below) each item held until the order is stored, so a deletion meanwhile finds the order
    PERFORM 1 FROM produtos WHERE id_produto = id_prodp FOR KEY SHARE;
    IF coalesce(quantp, 0) <= 0
       OR NOT EXISTS (SELECT 1 FROM produtos WHERE id_produto = id_prodp AND tipo_produto = 4) THEN
        retorno := '0';
        RETURN;
    END IF;
    campos := CASE WHEN coalesce("tripaP", '') = '' THEN ARRAY[]::text[] ELSE string_to_array("tripaP", '|') END;
    IF cardinality(campos) % 8 <> 0 THEN
        RAISE EXCEPTION 'Lista de itens incompleta: % campos', cardinality(campos);
    END IF;
    INSERT INTO ordem_prod (id_prod, descricao, tempo, ganho_perda, data_prod, hora_prod, id_usu, custo, peso,
                            custo_tot, peso_tot, obs, id_loja, quant)
    VALUES (id_prodp, descricaop, tempop, ganho_perdap, data_prodp, hora_prodp, id_usup,
            custop, pesop, custo_totp, peso_totp, obsp, id_lojap, quantp)
    RETURNING id_ordem INTO ordem;
    -- the items' and the composite's store rows in product order, as every writer of stock takes them
    PERFORM trava_estoque(id_lojap, ARRAY(
        SELECT trim(campos[j])::bigint FROM generate_series(1, cardinality(campos), 8) j
         WHERE trim(campos[j]) ~ '^[0-9]{1,18}$') || id_prodp::bigint);
    i := 1;
    WHILE i <= cardinality(campos) LOOP
        BEGIN
            item := trim(campos[i])::bigint;
            qtde := trim(campos[i + 1])::numeric;
        EXCEPTION WHEN others THEN
            RAISE EXCEPTION 'Item ilegível "%|%" na posição %', campos[i], campos[i + 1], (i + 7) / 8;
        END;
        -- the product before its store row, as a deletion takes them
        PERFORM trava_produtos(ARRAY[item]);
        SELECT qtest INTO antes FROM prodext WHERE id_prod = item AND id_loja = id_lojap FOR UPDATE;
        IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM produtos WHERE id_produto = item) THEN
            RAISE EXCEPTION 'Item % sem cadastro na loja %', item, id_lojap;
        END IF;
        antes := coalesce(antes, 0);
        UPDATE prodext SET qtest = antes - qtde * quantp WHERE id_prod = item AND id_loja = id_lojap;
        INSERT INTO ordem_prod_itens (id_ordem_fk, id_prod, qtde, peso, pesotot, custo, custotot, qtesta, qtestf, tipo)
        VALUES (ordem, item, qtde, nullif(trim(campos[i + 2]), '')::numeric, nullif(trim(campos[i + 3]), '')::numeric,
                nullif(trim(campos[i + 4]), '')::numeric, nullif(trim(campos[i + 5]), '')::numeric, antes,
                antes - qtde * quantp, left(trim(campos[i + 6]), 1));
        i := i + 8;
    END LOOP;
    UPDATE prodext SET qtest = coalesce(qtest, 0) + quantp, custunit = round(custo_totp / quantp, 4)
     WHERE id_prod = id_prodp AND id_loja = id_lojap;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Produto % sem cadastro na loja %', id_prodp, id_lojap;
    END IF;
    retorno := ordem::text;
END
$$;
