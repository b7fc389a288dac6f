-- Stores one note: the header in nota, one nota_items row per line of the item text, one open parcelas row per
-- line of the installment text, and for received goods the store's product rows (stock, costs, last purchase,
-- a price the clerk changed, the cost a bonus lowers). All or nothing: any refusal or failure leaves no row and
-- answers the reason; success answers "Ok - " followed by the note key. Contract: docs/ins_nota_001.md.
CREATE OR REPLACE FUNCTION ins_nota_001(
    p_id_nf text, p_tpnf text, p_loja text, p_cnpj text, p_nota text, p_serie text, p_modelo text, p_emissao text,
    p_recebimento text, p_dtdg text, p_hora_dg text, p_id_usu text, p_vltotal text, p_vlprod text, p_frete text,
    p_encargos text, p_desconto text, p_seguro text, p_base_icms text, p_vl_icms text, p_base_st text,
    p_vl_st text, p_fecpicms text, p_fecpst text, p_perfecp text, p_ipi text, p_pis text, p_cofins text,
    p_chave_nfe text, p_tipo_lanc text, p_indpag text, p_tpemis text, p_finfnfe text, p_procemi text, p_crt text,
    p_inddest text, p_tipo_nf text, p_indfinal text, p_indpres text, p_iddest text, p_tpimp text, p_dhcont text,
    p_refnfe text, p_cuf text, p_ref_nfp text, p_ie_emit text, p_model text, p_refcte text, p_iest text,
    p_natop text, p_nfreg text, p_inf_adic text, p_tripa_itens text, p_tripa_parcelas text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    nomes_item constant text[] := ARRAY[
        'id_nfi', 'tpnf', 'loja', 'cnpj', 'nota', 'serie', 'sequencia', 'cfop', 'modelo', 'recebimento', 'dtdg',
        'hora_dg', 'cean', 'extipi', 'ucom', 'qcom', 'vuncom', 'vprod', 'ceantrib', 'utrib', 'qtrib', 'vfrete',
        'vseg', 'vdesc', 'voutro', 'indtot', 'nitemped', 'origem', 'cst', 'modbc', 'vbc', 'picms', 'redbc', 'vicms',
        'vicmsdeson', 'motdesicms', 'modbcst', 'pmvast', 'predbcst', 'picmsst', 'vicmsst', 'pdif', 'vicmsdif',
        'vicmsop', 'vbcstret', 'vicmsstret', 'csosn', 'vbcipi', 'pipi', 'vunidipi', 'vipi', 'cstpis', 'vbcpis',
        'ppis', 'vpis', 'cstcofins', 'vbccofins', 'pcofins', 'vcofins', 'xped', 'cprod', 'xprod', 'dval', 'dfab',
        'cstipi', 'nlote', 'pfecp', 'fecpicms', 'fecpst', 'qtd_entrada', 'id_prod', 'custunit', 'custmed',
        'custfisc', 'custmfisc', 'ncm', 'cest', 'custimpo', 'custant', 'venda2', 'vbcst', 'pfecpst', 'cbenef',
        'tipo_nf', 'cst_ibs', 'class_ibs'];
    valores_item constant integer[] := ARRAY[16, 17, 18, 21, 22, 23, 24, 25, 31, 32, 33, 34, 35, 38, 39, 40, 41, 42,
        43, 44, 45, 46, 48, 49, 50, 51, 53, 54, 55, 57, 58, 59, 67, 68, 69, 70, 72, 73, 74, 75, 78, 79, 80, 81, 82];
    nomes_parcela constant text[] := ARRAY[
        'tipo', 'cnpj', 'nota', 'serie', 'parcela', 'vencto', 'valor', 'bco', 'ag', 'cc', 'doc', 'datpag', 'vlpago',
        'desp_rec', 'dat_alt', 'hora_alt', 'usuario', 'id_loja', 'condicao'];
    passo integer;
    itens text[];
    parcelas text[];
    f text[];
    k integer;
    linha integer;
    onde text;
    recebe boolean;
    emite boolean;
    movido numeric;
    loja_item integer;
    prod bigint;
    ext prodext%ROWTYPE;
    qtd numeric;
    custo numeric;
    custo_novo numeric;
    origem_nf text;
    bonif text;
    usuario_nome text;
    lida numeric;
    mudados jsonb := '[]';
    recusa text;
BEGIN
    passo := CASE p_tipo_lanc WHEN 'X' THEN 88 WHEN 'N' THEN 86 WHEN 'M' THEN 84 WHEN 'I' THEN 84 WHEN 'S' THEN 84 END;
    IF passo IS NULL THEN
        RETURN 'Tipo de lançamento inválido: "' || coalesce(p_tipo_lanc, '') || '"';
    END IF;
    -- goods that enter the store's stock
    recebe := p_tipo_lanc IN ('X', 'M', 'I');
    -- the store's own notes of goods: an exit lowers, an entry raises; a tax complement or adjustment moves none
    emite := p_tipo_lanc = 'N' AND p_tpnf IN ('0', '1') AND coalesce(p_finfnfe, '') NOT IN ('2', '3')
             AND coalesce(p_tipo_nf, '') <> 'I';

    IF p_id_nf IS NULL OR btrim(p_id_nf) = '' THEN
        RETURN 'Chave da nota não informada';
    END IF;
    IF EXISTS (SELECT 1 FROM nota WHERE id_nf = p_id_nf) THEN
        RETURN 'Nota já cadastrada: ' || p_id_nf;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM lojas WHERE id_loja = tripa_inteiro(p_loja, 'loja', false)) THEN
        RETURN 'Loja não cadastrada: ' || p_loja;
    END IF;

    itens := tripa_campos(p_tripa_itens, passo, 'dos itens');
    parcelas := tripa_campos(p_tripa_parcelas, 19, 'das parcelas');
    PERFORM confere_tamanho('nota', jsonb_object(
        ARRAY['id_nf', 'tpnf', 'loja', 'cnpj', 'nota', 'serie', 'modelo', 'hora_dg', 'chave_nfe', 'tipo_lanc',
              'indpag', 'tpemis', 'finfnfe', 'procemi', 'crt', 'inddest', 'tipo_nf', 'indfinal', 'indpres', 'iddest',
              'tpimp', 'dhcont', 'refnfe', 'cuf', 'ref_nfp', 'ie_emit', 'model', 'refcte', 'iest', 'natop', 'nfreg',
              'inf_adic'],
        ARRAY[p_id_nf, p_tpnf, p_loja, p_cnpj, p_nota, p_serie, p_modelo, p_hora_dg, p_chave_nfe, p_tipo_lanc,
              p_indpag, p_tpemis, p_finfnfe, p_procemi, p_crt, p_inddest, p_tipo_nf, p_indfinal, p_indpres, p_iddest,
              p_tpimp, p_dhcont, p_refnfe, p_cuf, p_ref_nfp, p_ie_emit, p_model, p_refcte, p_iest, p_natop, p_nfreg,
              p_inf_adic]));
    SELECT nome_usuario INTO usuario_nome FROM usuarios WHERE id_usuario = tripa_inteiro(p_id_usu, 'id_usu', false);
    -- the partner of a received or typed note (an issued one carries the store's own number); the lock holds its
    -- deletion back until this note is stored, or finds it already deleted
    IF p_tipo_lanc <> 'N' THEN
        recusa := trava_parceiro(p_cnpj);
        IF recusa IS NOT NULL THEN
            RETURN recusa;
        END IF;
    END IF;

    INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, modelo, emissao, recebimento, dtdg, hora_dg, id_usu,
                      vltotal, vlprod, frete, encargos, desconto, seguro, base_icms, vl_icms, base_st, vl_st,
                      fecpicms, fecpst, perfecp, ipi, pis, cofins, chave_nfe, tipo_lanc, indpag, tpemis, finfnfe,
                      procemi, crt, inddest, tipo_nf, indfinal, indpres, iddest, tpimp, dhcont, refnfe, cuf, ref_nfp,
                      ie_emit, model, refcte, iest, natop, nfreg, inf_adic)
    VALUES (p_id_nf, p_tpnf, p_loja, p_cnpj, p_nota, p_serie, p_modelo, tripa_data(p_emissao, 'emissao', false),
            tripa_data(p_recebimento, 'recebimento', false), tripa_data(p_dtdg, 'dtdg', false), p_hora_dg,
            tripa_inteiro(p_id_usu, 'id_usu', false), tripa_valor(p_vltotal, 'vltotal'),
            tripa_valor(p_vlprod, 'vlprod'), tripa_valor(p_frete, 'frete'), tripa_valor(p_encargos, 'encargos'),
            tripa_valor(p_desconto, 'desconto'), tripa_valor(p_seguro, 'seguro'),
            tripa_valor(p_base_icms, 'base_icms'), tripa_valor(p_vl_icms, 'vl_icms'),
            tripa_valor(p_base_st, 'base_st'), tripa_valor(p_vl_st, 'vl_st'), tripa_valor(p_fecpicms, 'fecpicms'),
            tripa_valor(p_fecpst, 'fecpst'), tripa_valor(p_perfecp, 'perfecp'), tripa_valor(p_ipi, 'ipi'),
            tripa_valor(p_pis, 'pis'), tripa_valor(p_cofins, 'cofins'), p_chave_nfe, p_tipo_lanc, p_indpag,
            p_tpemis, p_finfnfe, p_procemi, p_crt, p_inddest, p_tipo_nf, p_indfinal, p_indpres, p_iddest, p_tpimp,
            p_dhcont, p_refnfe, p_cuf, p_ref_nfp, p_ie_emit, p_model, p_refcte, p_iest, p_natop, p_nfreg,
            p_inf_adic);

    -- the store rows the lines move, locked in product order first, as every writer of stock takes them: never a
    -- deadlock with an end of day or another note that holds some of them
    IF recebe OR emite THEN
        PERFORM trava_estoque(array_agg(t.l), array_agg(t.p))
           FROM (SELECT btrim(itens[(g - 1) * passo + 3])::integer AS l, btrim(itens[(g - 1) * passo + 71])::bigint AS p
                   FROM generate_series(1, cardinality(itens) / passo) g
                  WHERE btrim(itens[(g - 1) * passo + 3]) ~ '^[0-9]{1,4}$'
                    AND btrim(itens[(g - 1) * passo + 71]) ~ '^[0-9]{1,18}$') t;
    END IF;

    FOR linha IN 1 .. cardinality(itens) / passo LOOP
        f := itens[(linha - 1) * passo + 1 : linha * passo];
        onde := ' do item ' || linha;
        IF left(f[1], length(p_id_nf)) <> p_id_nf THEN
            RAISE EXCEPTION 'Chave do item % não pertence à nota: "%"', linha, f[1];
        END IF;
        PERFORM confere_tamanho('nota_items', jsonb_object(nomes_item[1:least(passo, 86)], f[1:least(passo, 86)]));
        FOREACH k IN ARRAY valores_item LOOP
            f[k] := tripa_valor(f[k], nomes_item[k] || onde)::text;
        END LOOP;
        PERFORM tripa_data(f[10], 'recebimento' || onde, false), tripa_data(f[11], 'dtdg' || onde, false),
                tripa_data(f[63], 'dval' || onde, true), tripa_data(f[64], 'dfab' || onde, true);
        loja_item := tripa_inteiro(f[3], 'loja' || onde, false);
        IF NOT EXISTS (SELECT 1 FROM lojas WHERE id_loja = loja_item) THEN
            RAISE EXCEPTION 'Loja não cadastrada%: %', onde, f[3];
        END IF;
        prod := tripa_inteiro(f[71], 'id_prod' || onde, p_tipo_lanc = 'S');
        f[71] := prod::text;
        IF prod IS NOT NULL THEN
            -- locked as the partner is: a product deleted meanwhile is found gone
            PERFORM 1 FROM produtos WHERE id_produto = prod FOR KEY SHARE;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'Produto não cadastrado%: %', onde, prod;
            END IF;
        END IF;

        movido := NULL;
        -- CFOP x.929: a note for goods the terminals already sold, whose stock the end of day takes
        IF emite AND right(regexp_replace(coalesce(f[8], ''), '[^0-9]', '', 'g'), 3) <> '929' THEN
            movido := f[70]::numeric * CASE p_tpnf WHEN '1' THEN -1 ELSE 1 END;
            UPDATE prodext SET qtest = coalesce(qtest, 0) + movido WHERE id_prod = prod AND id_loja = loja_item;
            IF NOT FOUND THEN
                movido := NULL;
            END IF;
        END IF;

        INSERT INTO nota_items
        SELECT * FROM json_populate_record(NULL::nota_items,
                                           json_object(nomes_item[1:least(passo, 86)] || 'qtd_estoque'::text,
                                                       f[1:least(passo, 86)] || movido::text));

        CONTINUE WHEN NOT recebe;
        SELECT * INTO ext FROM prodext WHERE id_prod = prod AND id_loja = loja_item FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Produto % sem cadastro na loja %', prod, f[3] || onde;
        END IF;
        qtd := f[70]::numeric;
        custo := f[72]::numeric;
        bonif := CASE WHEN p_tipo_lanc = 'X' AND f[60] LIKE 'Bonif.%' THEN btrim(substr(f[60], 7)) END;

        IF bonif IS NOT NULL THEN
            -- a bonus line: the free goods lower the cost of the same product on the earlier paid note
            custo_novo := tripa_valor(f[66], 'nlote' || onde);
            IF bonif !~ '^[0-9]{1,9}$' OR custo_novo <= 0 THEN
                RAISE EXCEPTION 'Bonificação inválida%: "%", "%"', onde, f[60], f[66];
            END IF;
            SELECT n.id_nf INTO origem_nf FROM nota n
             WHERE n.cnpj = f[4] AND n.nota = lpad(bonif, 9, '0') AND n.loja = f[3] AND n.id_nf <> p_id_nf
             ORDER BY n.dtdg DESC, n.hora_dg DESC LIMIT 1;
            IF origem_nf IS NULL THEN
                RAISE EXCEPTION 'Nota de origem da bonificação não encontrada%: %', onde, bonif;
            END IF;
            UPDATE nota_items SET custunit = custo_novo
             WHERE left(id_nfi, length(origem_nf)) = origem_nf AND id_prod = prod;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'Produto % não consta da nota de origem %', prod, bonif || onde;
            END IF;
            UPDATE prodext SET qtest = coalesce(qtest, 0) + qtd, custunit = custo_novo
             WHERE id_prodext = ext.id_prodext;
        ELSIF custo > 0 THEN
            UPDATE prodext
               SET qtest = coalesce(qtest, 0) + qtd,
                   custmed = CASE WHEN coalesce(ext.qtest, 0) > 0 AND coalesce(ext.custmed, 0) > 0
                                       AND ext.qtest + qtd > 0
                                  THEN round((ext.qtest * ext.custmed + qtd * custo) / (ext.qtest + qtd), 4)
                                  ELSE custo END,
                   custunit = custo,
                   custimpo = f[78]::numeric,
                   custfisc = f[74]::numeric,
                   cgcu = f[4], notau = f[5], serieu = f[6],
                   ult_compra = f[10],
                   alt_custo = CASE WHEN custo IS DISTINCT FROM ext.custunit THEN f[11] ELSE alt_custo END,
                   hora_custo = CASE WHEN custo IS DISTINCT FROM ext.custunit THEN f[12] ELSE hora_custo END,
                   usu_custo = CASE WHEN custo IS DISTINCT FROM ext.custunit THEN usuario_nome ELSE usu_custo END
             WHERE id_prodext = ext.id_prodext;
        ELSE
            -- a line without cost (free goods on a paid note) only adds stock
            UPDATE prodext SET qtest = coalesce(qtest, 0) + qtd WHERE id_prodext = ext.id_prodext;
        END IF;

        IF p_tipo_lanc = 'X' AND f[87] = '1' THEN
            -- the row is locked: a price saved meanwhile by another workstation refuses the note, as the price
            -- windows refuse their write (compared as shown, two decimals)
            lida := tripa_valor(f[88], 'venda_lida' || onde);
            IF round(coalesce(ext.venda, 0), 2) <> round(lida, 2) THEN
                IF NOT mudados @> jsonb_build_array(jsonb_build_object('p', prod, 'l', loja_item)) THEN
                    mudados := mudados || jsonb_build_array(jsonb_build_object(
                        'p', prod, 'l', loja_item, 'lido', lida, 'atual', coalesce(ext.venda, 0)));
                END IF;
                CONTINUE;
            END IF;
            UPDATE prodext SET venda = f[80]::numeric, dat_preco = f[11], dat_exc = ' '
             WHERE id_prodext = ext.id_prodext;
            INSERT INTO alt_precos (id_prod, id_loja, id_usuario, datpreco, hora, preco_ant, preco_atu, cust_impo)
            VALUES (prod, loja_item, p_id_usu::integer, f[11], f[12], ext.venda, f[80]::numeric, f[78]::numeric);
        END IF;
    END LOOP;

    IF jsonb_array_length(mudados) > 0 THEN
        -- the price windows' text, ending with what the note left as it was: nothing of it is stored
        RAISE EXCEPTION '%', replace(texto_precos_mudaram(mudados),
            '. Nenhum Preço foi Gravado: Carregue Novamente e Refaça a Alteração',
            '. A Nota não foi Gravada: Estoque, Custos, Preços e Parcelas sem Alteração. Carregue a Nota Novamente e '
            || 'Confira os Preços');
    END IF;

    FOR linha IN 1 .. cardinality(parcelas) / 19 LOOP
        f := parcelas[(linha - 1) * 19 + 1 : linha * 19];
        onde := ' da parcela ' || linha;
        IF f[1] NOT IN ('P', 'R') THEN
            RAISE EXCEPTION 'Tipo inválido%: "%"', onde, f[1];
        END IF;
        PERFORM tripa_data(f[6], 'vencto' || onde, false), tripa_data(f[15], 'dat_alt' || onde, false);
        PERFORM confere_tamanho('parcelas', jsonb_object(nomes_parcela, f));
        f[7] := tripa_valor(f[7], 'valor' || onde)::text;
        f[13] := tripa_valor(f[13], 'vlpago' || onde)::text;
        f[18] := tripa_inteiro(f[18], 'id_loja' || onde, false)::text;
        f[19] := tripa_inteiro(f[19], 'condicao' || onde, false)::text;
        INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, cc, doc, datpag, vlpago,
                              desp_rec, dat_alt, hora_alt, usuario, id_loja, condicao, origem_receita)
        SELECT r.tipo, r.cnpj, r.nota, r.serie, r.parcela, r.vencto, r.valor, r.bco, r.ag, r.cc, r.doc, r.datpag,
               r.vlpago, r.desp_rec, r.dat_alt, r.hora_alt, r.usuario, r.id_loja, r.condicao,
               -- an unauthorised payable is "P"; other receivables one blank (docs/finance.md)
               CASE r.tipo WHEN 'P' THEN 'P' ELSE ' ' END
          FROM json_populate_record(NULL::parcelas, json_object(nomes_parcela, f)) r;
    END LOOP;

    RETURN 'Ok - ' || p_id_nf;
EXCEPTION
    WHEN unique_violation THEN
        -- the block's writes are undone; a concurrent store of the same note ends here too
        RETURN CASE WHEN SQLERRM LIKE '%nota_pkey%' THEN 'Nota já cadastrada: ' || p_id_nf
                    ELSE texto_erro(SQLSTATE, SQLERRM) END;
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
