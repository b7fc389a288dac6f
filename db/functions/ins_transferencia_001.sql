-- A transfer of goods from a store to a destination: the transf_header row and one transferencias row per record
-- of transferenciasp, and the origin store's stock lowered by volumes x units per volume of every line.
-- transferenciasp: records of 8 fields (product id, units per volume, volumes, date yymmdd, time, fiscal profile,
-- unit value, store code), fields and records alike joined by "|", numbers with "." as decimal separator.
-- Everything is checked before anything is written: a refusal answers its reason and writes nothing; success
-- answers "Ok - " followed by the new id_transf.
CREATE OR REPLACE FUNCTION ins_transferencia_001(iddestinop text, descdestp text, usucadp text, dattranp text,
                                                 horatranp text, idlojaorigemp text, transferenciasp text,
                                                 OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    n integer;
    loja integer;
    transf integer;
    i integer;
    numero constant text := '^[0-9]{1,12}(\.[0-9]{1,4})?$';
BEGIN
    IF coalesce(iddestinop, '') !~ '^[0-9]{1,9}$' THEN
        retorno := 'Destino inválido: ' || coalesce(iddestinop, '');
        RETURN;
    END IF;
    IF coalesce(idlojaorigemp, '') !~ '^[0-9]{1,4}$' THEN
        retorno := 'Loja de origem inválida: ' || coalesce(idlojaorigemp, '');
        RETURN;
    END IF;
    IF coalesce(dattranp, '') !~ '^[0-9]{6}$' THEN
        retorno := 'Data da transferência inválida: ' || coalesce(dattranp, '');
        RETURN;
    END IF;
    retorno := texto_tamanho('transf_header', jsonb_build_object('hora_tran', horatranp));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    loja := idlojaorigemp::integer;
    campos := string_to_array(coalesce(transferenciasp, ''), '|');
    n := coalesce(array_length(campos, 1), 0);
    IF n = 0 OR n % 8 <> 0 THEN
        retorno := 'Itens da transferência mal formados.';
        RETURN;
    END IF;
    FOR i IN 0 .. n / 8 - 1 LOOP
        IF campos[i * 8 + 1] !~ '^[0-9]{1,18}$' OR campos[i * 8 + 2] !~ numero OR campos[i * 8 + 3] !~ numero
           OR campos[i * 8 + 4] !~ '^[0-9]{6}$'
           OR campos[i * 8 + 6] !~ '^[0-9]{0,9}$' OR campos[i * 8 + 7] !~ numero
           OR campos[i * 8 + 8] !~ '^[0-9]{1,4}$' THEN
            retorno := 'Item ' || (i + 1) || ' da transferência mal formado.';
            RETURN;
        END IF;
        retorno := texto_tamanho('transferencias', jsonb_build_object('hora_trans', campos[i * 8 + 5]));
        IF retorno IS NOT NULL THEN
            retorno := 'Item ' || (i + 1) || ' da transferência: ' || retorno;
            RETURN;
        END IF;
        IF campos[i * 8 + 8]::integer <> loja THEN
            retorno := 'Item ' || (i + 1) || ' de outra loja: ' || campos[i * 8 + 8];
            RETURN;
        END IF;
        -- the product held until the transfer is stored, so its deletion meanwhile finds the transfer
        retorno := trava_produtos(ARRAY[campos[i * 8 + 1]::bigint]);
        IF retorno IS NOT NULL THEN
            RETURN;
        END IF;
        IF NOT EXISTS (SELECT 1 FROM prodext WHERE id_prod = campos[i * 8 + 1]::bigint AND id_loja = loja) THEN
            retorno := 'Produto ' || campos[i * 8 + 1] || ' sem cadastro na loja ' || lpad(loja::text, 2, '0') || '.';
            RETURN;
        END IF;
    END LOOP;

    -- the store rows in product order, as every writer of stock takes them
    PERFORM trava_estoque(loja, ARRAY(SELECT campos[g * 8 + 1]::bigint FROM generate_series(0, n / 8 - 1) g));
    INSERT INTO transf_header (id_destino, desc_dest, usu_cad, dat_tran, hora_tran, id_loja_origem)
    VALUES (iddestinop::integer, descdestp, usucadp, dattranp, horatranp, loja)
    RETURNING id_transf INTO transf;
    FOR i IN 0 .. n / 8 - 1 LOOP
        INSERT INTO transferencias (id_header, id_produto, qtd_unid, qtd_caixas, dat_tran, hora_trans, id_perf_fiscal,
                                    vl_unitario, id_loja)
        VALUES (transf, campos[i * 8 + 1]::bigint, campos[i * 8 + 2]::numeric, campos[i * 8 + 3]::numeric,
                campos[i * 8 + 4], campos[i * 8 + 5], nullif(campos[i * 8 + 6], '')::integer,
                campos[i * 8 + 7]::numeric, loja);
        UPDATE prodext SET qtest = coalesce(qtest, 0) - campos[i * 8 + 2]::numeric * campos[i * 8 + 3]::numeric
        WHERE id_prod = campos[i * 8 + 1]::bigint AND id_loja = loja;
    END LOOP;
    retorno := 'Ok - ' || transf;
END
$$;
