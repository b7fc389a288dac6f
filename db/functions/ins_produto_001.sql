-- Creates one product: the product row, its barcodes, supplier codes, kit or composite items, one row per store
-- and, when asked, its web-shop row. Every input is text, taken by name. The packs separate fields and rows alike
-- by "|" and are split by their fixed field count (barcodes 9, supplier codes 2, items 5, stores 62, web shop 8).
-- All or nothing: any refusal raises, so no row is left; success answers "Ok - " followed by the new id.
-- Inputs 1 to 75 go to the produtos columns of the same meaning (list choices as their positions); the packs:
--   eansp            ean: ean, qtd_emb, multi_div, per_desc, tam_atac, qtd_atac, desc_atac, ecommerce, tip_preco
--   fornec_codigosp  fornec_codigos: cnpj, cod_fornec
--   compostop        composto: id_proditem, qtde, nivel, tipo (its first character), venda (the line weight)
--   prodextp         prodext: ativo .. custmfisc in table order without id_prodext and id_prod; the key is the new
--                    id zero-filled to 10 followed by the two-digit store code
--   ecommercep       ecommerce: two ignored fields, desc_com, id_depsec, desc_img, desc_det, dat_alt_img, dat_alt
-- The manufacturer (cnpjfabp) and the suppliers of the codes are kept under the registry's key (chave_parceiro).
-- ibscbs (the CBS/IBS profile, id_cbsibs) and ecommercep may be left out: NULL, no profile and no web-shop row.

-- A whole number that may be negative (a list with nothing chosen sends "-1"); blank gives NULL.
CREATE OR REPLACE FUNCTION produto_inteiro(valor text, campo text)
RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF valor IS NULL OR btrim(valor) = '' THEN
        RETURN NULL;
    END IF;
    IF btrim(valor) !~ '^-?[0-9]{1,9}$' THEN
        RAISE EXCEPTION 'Número inválido em %: "%"', campo, valor;
    END IF;
    RETURN btrim(valor)::integer;
END
$$;

CREATE OR REPLACE FUNCTION ins_produto_001(
    descricaop text, idnomeprodutop text, idmarcap text, idunidadep text, qtdunidadep text, familiap text,
    grupofamiliap text, impgondolap text, controlaestoqp text, sazonalp text, sazoinip text, sazofimp text,
    categoriap text, cnpjfabp text, inifidelp text, fimfidelizadop text, vendafidelp text, vendapadraop text,
    tipoprodutop text, especprodutop text, confirmaprecop text, desmembrakitp text, validadediasp text,
    medcontroladop text, registromsp text, solicitavendedorp text, tipocomissaop text, comissaop text,
    multiplicacaop text, permitedescontop text, minimop text, temporeposicaop text, mensagemp text,
    fabmercadoriap text, classificacaop text, ncmp text, cestp text, origemp text, perfilfiscalp text,
    beneffiscalp text, cfopp text, icmforap text, modbcp text, modbcstp text, icmsp text, redicmsp text,
    icmsstp text, redstp text, mvap text, mvaforap text, ipip text, fecpp text, exportaecomp text,
    tipoexportacaop text, tipocargap text, inipromoecomp text, fimpromoecomp text, vendapromoecomp text,
    nivelp text, gondolap text, cstpiscofinsp text, cstipip text, natrecp text, cst3090p text, unidadep text,
    qtdcaixap text, pesobrutop text, alturap text, largurap text, comprimentop text, pesoliqp text,
    perdaganhop text, tipoperdap text, tempoprodp text, markupp text, eansp text, fornec_codigosp text,
    compostop text, prodextp text, ibscbs text DEFAULT NULL, ecommercep text DEFAULT NULL,
    OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    -- ProdExt columns from ativo to custmfisc without the key and the product id, in pack order
    colunas_loja constant text[] := ARRAY[
        'ativo', 'id_loja', 'minimo', 'ideal', 'media_dia', 'venda', 'custunit', 'custmed', 'custimpo', 'custfisc',
        'alt_data', 'dat_cad', 'dat_exc', 'dat_preco', 'qtest', 'usu_alt', 'flag_alt', 'alt_hora', 'alt_custo',
        'hora_custo', 'usu_custo', 'fl_inv', 'qtd_inv', 'cgcu', 'notau', 'ult_venda', 'ult_compra', 'compraloja',
        'vendeloja', 'abc', 'quebra_estimada', 'localizacao', 'desc_gondola', 'comp_gond', 'alt_gond', 'larg_gond',
        'and_gond', 'qtd_gond', 'qtd_min', 'comp_prat', 'alt_prat', 'larg_prat', 'pale_base', 'pale_alt',
        'pale_total', 'pale_peso', 'temp_max', 'temp_min', 'vida', 'empilha_max', 'rua', 'predio', 'nivel',
        'perecivel', 'fragil', 'lado', 'ini_med', 'fim_med', 'ini_abc', 'fim_abc', 'serieu', 'custmfisc'];
    colunas_texto constant text[] := ARRAY[
        'alt_data', 'dat_cad', 'dat_exc', 'dat_preco', 'usu_alt', 'flag_alt', 'alt_hora', 'alt_custo', 'hora_custo',
        'usu_custo', 'fl_inv', 'cgcu', 'notau', 'ult_venda', 'ult_compra', 'abc', 'desc_gondola', 'rua', 'predio',
        'ini_med', 'fim_med', 'ini_abc', 'fim_abc', 'serieu'];
    eans text[];
    fornec text[];
    itens text[];
    lojas text[];
    ecom text[];
    k integer;
    j integer;
    v text;
    novo bigint;
    loja integer;
    linha jsonb;
    detalhe text;
BEGIN
    eans := tripa_campos(eansp, 9, 'dos códigos de barras');
    fornec := tripa_campos(fornec_codigosp, 2, 'dos códigos de fornecedor');
    itens := tripa_campos(compostop, 5, 'dos itens do composto');
    lojas := tripa_campos(prodextp, 62, 'das lojas');
    ecom := tripa_campos(ecommercep, 8, 'do eCommerce');
    IF cardinality(ecom) > 8 THEN
        RAISE EXCEPTION 'Texto do eCommerce: % campos, esperados 8', cardinality(ecom);
    END IF;
    IF cardinality(lojas) = 0 THEN
        RAISE EXCEPTION 'Nenhuma loja informada para o produto';
    END IF;
    PERFORM confere_tamanho('produtos', jsonb_build_object(
        'descricao', descricaop, 'id_nomeproduto', idnomeprodutop, 'id_marca', idmarcap, 'id_unidade', idunidadep,
        'grupo_familia', grupofamiliap, 'imp_gondola', impgondolap, 'controla_estoq', controlaestoqp,
        'sazonal', sazonalp, 'categoria', categoriap, 'validade_dias', validadediasp, 'registro_ms', registromsp,
        'mensagem', mensagemp, 'ncm', ncmp, 'cest', cestp, 'benef_fiscal', beneffiscalp, 'cfop', cfopp,
        'nivel', nivelp, 'gondola', gondolap, 'nat_rec', natrecp, 'cst_30_90', cst3090p, 'unidade', unidadep));

    INSERT INTO produtos (descricao, id_nomeproduto, id_marca, id_unidade, qtd_unidade, familia, grupo_familia,
                          imp_gondola, controla_estoq, sazonal, sazo_ini, sazo_fim, categoria, cnpj_fab, ini_fidel,
                          fim_fidelizado, venda_fidel, venda_padrao, tipo_produto, espec_produto, confirma_preco,
                          desmembra_kit, validade_dias, med_controlado, registro_ms, solicita_vendedor,
                          tipo_comissao, comissao, multiplicacao, permite_desconto, minimo, tempo_reposicao,
                          mensagem, fab_mercadoria, classificacao, ncm, cest, origem, perfil_fiscal, benef_fiscal,
                          cfop, icms_fora, mod_bc, mod_bcst, icms, red_icms, icms_st, red_st, mva, mva_fora, ipi,
                          fecp, exporta_ecom, tipo_exportacao, tipo_carga, ini_promo_ecom, fim_promo_ecom,
                          venda_promo_ecom, nivel, gondola, cst_piscofins, cst_ipi, nat_rec, cst_30_90, unidade,
                          qtdcaixa, pesobruto, altura, largura, comprimento, peso_liq, perda_ganho, tipo_perda,
                          tempo_prod, markup, id_cbsibs, ativo)
    VALUES (descricaop, idnomeprodutop, idmarcap, idunidadep, tripa_valor(qtdunidadep, 'qtdunidadep'), familiap,
            grupofamiliap, impgondolap, controlaestoqp, sazonalp, tripa_data(sazoinip, 'sazoinip', true),
            tripa_data(sazofimp, 'sazofimp', true), categoriap,
            CASE WHEN btrim(coalesce(cnpjfabp, '')) = '' THEN cnpjfabp ELSE chave_parceiro(cnpjfabp) END,
            tripa_data(inifidelp, 'inifidelp', true),
            tripa_data(fimfidelizadop, 'fimfidelizadop', true), tripa_valor(vendafidelp, 'vendafidelp'),
            tripa_valor(vendapadraop, 'vendapadraop'), produto_inteiro(tipoprodutop, 'tipoprodutop'),
            produto_inteiro(especprodutop, 'especprodutop'), produto_inteiro(confirmaprecop, 'confirmaprecop'),
            produto_inteiro(desmembrakitp, 'desmembrakitp'), validadediasp,
            produto_inteiro(medcontroladop, 'medcontroladop'), registromsp,
            produto_inteiro(solicitavendedorp, 'solicitavendedorp'), produto_inteiro(tipocomissaop, 'tipocomissaop'),
            tripa_valor(comissaop, 'comissaop'), produto_inteiro(multiplicacaop, 'multiplicacaop'),
            produto_inteiro(permitedescontop, 'permitedescontop'), tripa_valor(minimop, 'minimop'),
            produto_inteiro(temporeposicaop, 'temporeposicaop'), mensagemp,
            produto_inteiro(fabmercadoriap, 'fabmercadoriap'), produto_inteiro(classificacaop, 'classificacaop'),
            ncmp, cestp, produto_inteiro(origemp, 'origemp'), produto_inteiro(perfilfiscalp, 'perfilfiscalp'),
            upper(beneffiscalp), cfopp, tripa_valor(icmforap, 'icmforap'), produto_inteiro(modbcp, 'modbcp'),
            produto_inteiro(modbcstp, 'modbcstp'), tripa_valor(icmsp, 'icmsp'), tripa_valor(redicmsp, 'redicmsp'),
            tripa_valor(icmsstp, 'icmsstp'), tripa_valor(redstp, 'redstp'), tripa_valor(mvap, 'mvap'),
            tripa_valor(mvaforap, 'mvaforap'), tripa_valor(ipip, 'ipip'), tripa_valor(fecpp, 'fecpp'),
            produto_inteiro(exportaecomp, 'exportaecomp'), produto_inteiro(tipoexportacaop, 'tipoexportacaop'),
            produto_inteiro(tipocargap, 'tipocargap'), tripa_data(inipromoecomp, 'inipromoecomp', true),
            tripa_data(fimpromoecomp, 'fimpromoecomp', true), tripa_valor(vendapromoecomp, 'vendapromoecomp'),
            nivelp, gondolap, produto_inteiro(cstpiscofinsp, 'cstpiscofinsp'), produto_inteiro(cstipip, 'cstipip'),
            natrecp, cst3090p, unidadep, tripa_valor(qtdcaixap, 'qtdcaixap'), tripa_valor(pesobrutop, 'pesobrutop'),
            tripa_valor(alturap, 'alturap'), tripa_valor(largurap, 'largurap'),
            tripa_valor(comprimentop, 'comprimentop'), tripa_valor(pesoliqp, 'pesoliqp'),
            tripa_valor(perdaganhop, 'perdaganhop'), produto_inteiro(tipoperdap, 'tipoperdap'),
            CASE WHEN btrim(coalesce(tempoprodp, '')) = '' THEN NULL ELSE tempoprodp::time END,
            tripa_valor(markupp, 'markupp'), produto_inteiro(ibscbs, 'ibscbs'), 0)
    RETURNING id_produto INTO novo;

    k := 1;
    WHILE k < cardinality(eans) LOOP
        v := btrim(eans[k]);
        PERFORM confere_tamanho('ean', jsonb_build_object('ean', v));
        IF EXISTS (SELECT 1 FROM ean WHERE ean = v) THEN
            RAISE EXCEPTION 'Código de barras % já cadastrado', v;
        END IF;
        INSERT INTO ean (ean, id_prod, qtd_emb, multi_div, per_desc, tam_atac, qtd_atac, desc_atac, ecommerce,
                         tip_preco)
        VALUES (v, novo, tripa_valor(eans[k + 1], 'qtd_emb'), produto_inteiro(eans[k + 2], 'multi_div'),
                tripa_valor(eans[k + 3], 'per_desc'), produto_inteiro(eans[k + 4], 'tam_atac'),
                tripa_valor(eans[k + 5], 'qtd_atac'), tripa_valor(eans[k + 6], 'desc_atac'),
                produto_inteiro(eans[k + 7], 'ecommerce'), produto_inteiro(eans[k + 8], 'tip_preco'));
        k := k + 9;
    END LOOP;

    k := 1;
    WHILE k < cardinality(fornec) LOOP
        PERFORM confere_tamanho('fornec_codigos', jsonb_build_object('cod_fornec', btrim(fornec[k + 1])));
        IF EXISTS (SELECT 1 FROM fornec_codigos
                    WHERE cnpj = chave_parceiro(fornec[k]) AND cod_fornec = btrim(fornec[k + 1])) THEN
            RAISE EXCEPTION 'Código % do fornecedor % já cadastrado', btrim(fornec[k + 1]), btrim(fornec[k]);
        END IF;
        -- the supplier held until its code is stored, so its deletion meanwhile finds the code
        IF trava_parceiro(chave_parceiro(fornec[k])) IS NOT NULL THEN
            RAISE EXCEPTION '%', trava_parceiro(chave_parceiro(fornec[k]));
        END IF;
        INSERT INTO fornec_codigos (id_prod, cnpj, cod_fornec)
        VALUES (novo, chave_parceiro(fornec[k]), btrim(fornec[k + 1]));
        k := k + 2;
    END LOOP;

    k := 1;
    WHILE k < cardinality(itens) LOOP
        -- the item held until the composite is stored, so its deletion meanwhile finds it used
        IF trava_produtos(ARRAY[tripa_inteiro(itens[k], 'id_proditem', false)]) IS NOT NULL THEN
            RAISE EXCEPTION 'Item do composto não cadastrado: %', btrim(itens[k]);
        END IF;
        INSERT INTO composto (id_prodbase, id_proditem, qtde, nivel, tipo, venda)
        VALUES (novo, tripa_inteiro(itens[k], 'id_proditem', false), tripa_valor(itens[k + 1], 'qtde'),
                left(btrim(itens[k + 2]), 1), produto_inteiro(left(btrim(itens[k + 3]), 1), 'tipo'),
                tripa_valor(itens[k + 4], 'venda'));
        k := k + 5;
    END LOOP;

    k := 1;
    WHILE k < cardinality(lojas) LOOP
        loja := tripa_inteiro(lojas[k + 1], 'id_loja', false);
        IF NOT EXISTS (SELECT 1 FROM lojas l WHERE l.id_loja = loja) THEN
            RAISE EXCEPTION 'Loja não cadastrada: %', lojas[k + 1];
        END IF;
        linha := jsonb_build_object('id_prodext', lpad(novo::text, 10, '0') || lpad(loja::text, 2, '0'),
                                    'id_prod', novo);
        FOR j IN 1 .. 62 LOOP
            v := lojas[k + j - 1];
            IF colunas_loja[j] = ANY (colunas_texto) THEN
                linha := linha || jsonb_build_object(colunas_loja[j], v);
            ELSIF btrim(v) = '' THEN
                linha := linha || jsonb_build_object(colunas_loja[j], NULL);
            ELSE
                linha := linha || jsonb_build_object(colunas_loja[j], tripa_valor(v, colunas_loja[j]));
            END IF;
        END LOOP;
        PERFORM confere_tamanho('prodext', linha);
        INSERT INTO prodext SELECT * FROM jsonb_populate_record(NULL::prodext, linha);
        k := k + 62;
    END LOOP;

    IF cardinality(ecom) = 8 THEN
        detalhe := rtrim(ecom[6], E'\r\n');
        PERFORM confere_tamanho('ecommerce', jsonb_build_object('desc_com', ecom[3], 'id_depsec', ecom[4],
                                                                'desc_img', ecom[5], 'desc_det', detalhe));
        INSERT INTO ecommerce (id_prod_fk, desc_com, id_depsec, desc_img, desc_det, dat_alt_img, dat_alt)
        VALUES (novo, ecom[3], ecom[4], ecom[5], detalhe, tripa_data(ecom[7], 'dat_alt_img', true),
                tripa_data(ecom[8], 'dat_alt', true));
    END IF;

    retorno := 'Ok - ' || novo;
END
$$;
