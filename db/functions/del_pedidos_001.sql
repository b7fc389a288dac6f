-- Deletes an open purchase order with its lines. "Ok", or the reason with nothing deleted.
CREATE OR REPLACE FUNCTION del_pedidos_001(nid_pedido bigint, OUT retorno text)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pedido_aberto(nid_pedido);
    DELETE FROM pedidos_itens WHERE id_pedido_fk = nid_pedido;
    DELETE FROM pedidos WHERE id_pedido_pk = nid_pedido;
    retorno := 'Ok';
EXCEPTION
    WHEN OTHERS THEN
        retorno := texto_erro(SQLSTATE, SQLERRM);
END
$$;
