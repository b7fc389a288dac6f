-- A route order: the pedidos_vendas header and one pedidos_venda_itens row per record of ptripa, each item lowering
-- the store's qtest by its quantity (the alteration window's added item does the same, its removal puts it back).
-- ptripa: records of 3 fields (product id, unit value, quantity taken out), fields and records alike joined by "|",
-- numbers with "." as decimal separator. Anything it cannot store raises, so nothing is half written; success
-- answers "Ok " followed by the new id_pedido.
CREATE OR REPLACE FUNCTION ins_pedvenda_001(wid_rota text, wid_veiculo text, wdata_doc text, whora_doc text,
                                            wcpf_vendedor text, wcpf_conferente text, wnome_conf text,
                                            wcpf_ajudante text, wnome_ajudante text, wtotvenda text, widloja text,
                                            wveiculo text, ptripa text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    n integer;
    i integer;
    rota integer;
    loja integer;
    pedido integer;
    produto bigint;
BEGIN
    PERFORM confere_tamanho('pedidos_vendas', jsonb_build_object(
        'veiculo', btrim(wveiculo), 'hora_doc', whora_doc, 'cpf_vendedor', wcpf_vendedor,
        'cpf_conferente', wcpf_conferente, 'nome_conf', wnome_conf, 'cpf_ajudante', wcpf_ajudante,
        'nome_ajudante', wnome_ajudante));
    rota := tripa_inteiro(wid_rota, 'rota', false);
    IF NOT EXISTS (SELECT 1 FROM rotas WHERE id_rota = rota) THEN
        RAISE EXCEPTION 'Rota % não cadastrada', rota;
    END IF;
    loja := tripa_inteiro(widloja, 'loja', false);
    PERFORM tripa_data(wdata_doc, 'data do pedido', false);
    campos := tripa_campos(ptripa, 3, 'itens do pedido');
    n := cardinality(campos);
    IF n = 0 THEN
        RAISE EXCEPTION 'Pedido sem itens';
    END IF;
    FOR i IN 0 .. n / 3 - 1 LOOP
        produto := tripa_inteiro(campos[i * 3 + 1], 'produto do item ' || (i + 1), false);
        PERFORM tripa_valor(campos[i * 3 + 2], 'valor do item ' || (i + 1));
        PERFORM tripa_valor(campos[i * 3 + 3], 'quantidade do item ' || (i + 1));
        -- held until the order is stored, so its deletion meanwhile finds the order
        IF trava_produtos(ARRAY[produto]) IS NOT NULL THEN
            RAISE EXCEPTION 'Produto % não cadastrado', produto;
        END IF;
        IF NOT EXISTS (SELECT 1 FROM prodext WHERE id_prod = produto AND id_loja = loja) THEN
            RAISE EXCEPTION 'Produto % sem cadastro na loja %', produto, lpad(loja::text, 2, '0');
        END IF;
    END LOOP;

    -- the store rows in product order, as every writer of stock takes them
    PERFORM trava_estoque(loja, ARRAY(SELECT btrim(campos[g * 3 + 1])::bigint FROM generate_series(0, n / 3 - 1) g));
    INSERT INTO pedidos_vendas (id_rota, id_veiculo, veiculo, data_doc, hora_doc, cpf_vendedor, cpf_conferente,
                                nome_conf, cpf_ajudante, nome_ajudante, tot_vendas, prestacao_contas, id_loja)
    VALUES (rota, 0, coalesce(btrim(wveiculo), ''), wdata_doc, whora_doc, wcpf_vendedor, wcpf_conferente, wnome_conf,
            wcpf_ajudante, wnome_ajudante, tripa_valor(wtotvenda, 'total do pedido'), 0, loja)
    RETURNING id_pedido INTO pedido;
    FOR i IN 0 .. n / 3 - 1 LOOP
        produto := btrim(campos[i * 3 + 1])::bigint;
        INSERT INTO pedidos_venda_itens (id_pedido_fk, id_rota, id_produto, valor_unit, qtd_retirada, qtd_vendida,
                                         qtd_devolvida, val_diferenca)
        VALUES (pedido, rota, produto, tripa_valor(campos[i * 3 + 2], 'valor'),
                tripa_valor(campos[i * 3 + 3], 'quantidade'), 0, 0, 0);
        UPDATE prodext SET qtest = coalesce(qtest, 0) - tripa_valor(campos[i * 3 + 3], 'quantidade')
        WHERE id_prod = produto AND id_loja = loja;
    END LOOP;
    RETURN 'Ok ' || pedido;
END
$$;
