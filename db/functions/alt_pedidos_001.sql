-- Records the receipt of a purchase order by a stored note: the receipt columns of the order's lines for the
-- store, the lines the note did not bring as received with 0 units, and the order's received date. All or nothing;
-- success answers "Ok - " followed by the order number. Contract: docs/ins_nota_001.md.
CREATE OR REPLACE FUNCTION alt_pedidos_001(nid_loja integer, tripa_itensp text, nid_pedido bigint, dt_rec2 text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    f text[];
    linha integer;
    onde text;
    recebido text;
    usuario integer;
    hora text;
BEGIN
    -- the order row is held until the receipt commits: an alteration or deletion meanwhile waits, then is refused
    PERFORM 1 FROM pedidos WHERE id_pedido_pk = nid_pedido FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'Pedido não encontrado: ' || coalesce(nid_pedido::text, '');
    END IF;
    PERFORM tripa_data(dt_rec2, 'dt_rec2', false);
    campos := tripa_campos(tripa_itensp, 13, 'dos itens do pedido');
    recebido := dt_rec2;
    hora := to_char(localtime, 'HH24:MI:SS');

    FOR linha IN 1 .. cardinality(campos) / 13 LOOP
        f := campos[(linha - 1) * 13 + 1 : linha * 13];
        onde := ' do item ' || linha;
        recebido := tripa_data(f[1], 'dt_recebp' || onde, false);
        usuario := tripa_inteiro(f[2], 'id_usu_recp' || onde, false);
        hora := f[4];
        PERFORM confere_tamanho('pedidos_itens', jsonb_build_object('hora_rec', f[4], 'cnpj_rec', f[8],
                                                                    'nota_rec', f[9], 'serie_rec', f[10]));
        -- a product that appears on several lines, or on several notes for the order, adds up its units
        UPDATE pedidos_itens
           SET dt_receb = f[1], id_usu_rec = usuario, dtrec = tripa_data(f[3], 'dtrecp' || onde, false),
               hora_rec = f[4],
               rec_unid = coalesce(rec_unid, 0) + tripa_valor(f[5], 'rec_unidp' || onde),
               rec_vl = tripa_valor(f[6], 'rec_vlp' || onde),
               icms_rec = tripa_valor(f[7], 'icms_recp' || onde),
               cnpj_rec = f[8], nota_rec = f[9], serie_rec = f[10],
               dt_emis = tripa_data(f[11], 'dt_emisp' || onde, false),
               cust_imp_pres = tripa_valor(f[12], 'cust_imp_presp' || onde)
         WHERE id_pedido_fk = nid_pedido AND id_loja = nid_loja
           AND id_prod = tripa_inteiro(f[13], 'id_itensp' || onde, false);
    END LOOP;

    -- what the note did not bring is received with 0 units (the undelivered lines)
    UPDATE pedidos_itens
       SET dt_receb = recebido, id_usu_rec = usuario, dtrec = dt_rec2, hora_rec = hora, rec_unid = 0
     WHERE id_pedido_fk = nid_pedido AND id_loja = nid_loja AND (dtrec IS NULL OR btrim(dtrec) = '');

    UPDATE pedidos SET dt_rec = dt_rec2 WHERE id_pedido_pk = nid_pedido;
    RETURN 'Ok - ' || nid_pedido;
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
