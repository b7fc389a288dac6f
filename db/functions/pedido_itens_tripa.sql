-- The checks shared by the purchase-order functions. Each raises with a Portuguese reason; nothing here writes.

-- Why an order may no longer change (unknown, closed or received), or NULL for an open one. The order row is
-- locked first, so an alteration or deletion waits for a receipt or a closing of the same order and then reads
-- what it left.
CREATE OR REPLACE FUNCTION pedido_recusa(nid_pedido bigint)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    fechado text;
    recebido text;
BEGIN
    SELECT btrim(coalesce(dat_imp, '')), btrim(coalesce(dt_rec, '')) INTO fechado, recebido
      FROM pedidos WHERE id_pedido_pk = nid_pedido FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'Pedido ' || coalesce(nid_pedido::text, '') || ' não encontrado.';
    END IF;
    -- a closing day is a yymmdd date: shorter texts are an open order
    IF length(fechado) >= 6 THEN
        RETURN 'Pedido Fechado em ' || substr(fechado, 5, 2) || '/' || substr(fechado, 3, 2) || '/'
               || substr(fechado, 1, 2) || ' Não podemos Alterar';
    END IF;
    IF length(recebido) >= 6 THEN
        RETURN 'Pedido Recebido em ' || substr(recebido, 5, 2) || '/' || substr(recebido, 3, 2) || '/'
               || substr(recebido, 1, 2) || ' Não podemos Alterar';
    END IF;
    RETURN NULL;
END
$$;

-- The state of an order that may still change: unknown, closed and received orders are refused.
CREATE OR REPLACE FUNCTION pedido_aberto(nid_pedido bigint)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    recusa text := pedido_recusa(nid_pedido);
BEGIN
    IF recusa IS NOT NULL THEN
        RAISE EXCEPTION '%', recusa;
    END IF;
END
$$;

-- Writes fields 2..34 of one packed order line (f) into the line row id_linha; shared by inclusion and alteration.
-- The texts of one item record that go into pedidos_itens as they are, checked against their columns.
CREATE OR REPLACE FUNCTION pedido_confere_linha(f text[])
RETURNS void
LANGUAGE sql STABLE AS $$
    SELECT confere_tamanho('pedidos_itens', jsonb_build_object(
        'cnpj_for', f[2], 'dt_receb', f[7], 'dtrec', f[9], 'hora_dg', f[10], 'hora_rec', f[11], 'cst', f[20],
        'fora_estado', f[23], 'crt', f[24], 'cst_rec', f[25], 'cnpj_rec', f[29], 'nota_rec', f[30],
        'serie_rec', f[31], 'dt_emis', f[32]))
$$;

-- The line's product is held until the order is stored, so its deletion meanwhile finds the order.
CREATE OR REPLACE FUNCTION pedido_grava_linha(id_linha bigint, f text[], onde text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    recusa text;
BEGIN
    PERFORM pedido_confere_linha(f);
    recusa := trava_produtos(ARRAY[tripa_inteiro(f[4], 'id_prod' || onde, false)]);
    IF recusa IS NOT NULL THEN
        RAISE EXCEPTION '%', recusa USING ERRCODE = 'VQ001';
    END IF;
    UPDATE pedidos_itens
       SET cnpj_for = f[2],
           id_loja = tripa_inteiro(f[3], 'id_loja' || onde, false),
           id_prod = tripa_inteiro(f[4], 'id_prod' || onde, false),
           dtdg = tripa_data(f[5], 'dtdg' || onde, false),
           dt_limite = tripa_data(f[6], 'dt_limite' || onde, true),
           dt_receb = f[7],
           id_usu_rec = tripa_inteiro(f[8], 'id_usu_rec' || onde, true),
           dtrec = f[9],
           hora_dg = f[10],
           hora_rec = f[11],
           fator = tripa_valor(f[12], 'fator' || onde),
           dias_estoq = tripa_valor(f[13], 'dias_estoq' || onde),
           vend_med = tripa_valor(f[14], 'vend_med' || onde),
           comp_cx = tripa_valor(f[15], 'comp_cx' || onde),
           comp_unid = tripa_valor(f[16], 'comp_unid' || onde),
           vl_unit = tripa_valor(f[17], 'vl_unit' || onde),
           rec_unid = tripa_valor(f[18], 'rec_unid' || onde),
           rec_vl = tripa_valor(f[19], 'rec_vl' || onde),
           cst = f[20],
           icms = tripa_valor(f[21], 'icms' || onde),
           redbc = tripa_valor(f[22], 'redbc' || onde),
           fora_estado = f[23],
           crt = f[24],
           cst_rec = f[25],
           icms_rec = tripa_valor(f[26], 'icms_rec' || onde),
           redbc_rec = tripa_valor(f[27], 'redbc_rec' || onde),
           venda_rc = tripa_valor(f[28], 'venda_rc' || onde),
           cnpj_rec = f[29],
           nota_rec = f[30],
           serie_rec = f[31],
           dt_emis = f[32],
           custo_impo = tripa_valor(f[33], 'custo_impo' || onde),
           cust_imp_pres = tripa_valor(f[34], 'cus_impo_prev' || onde)
     WHERE id_itens = id_linha;
END
$$;
