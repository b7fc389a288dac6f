-- Deletes an open purchase order with its lines. "Ok", or the reason with nothing deleted; a deletion the database
-- refuses raises, undoing the call, so the caller tells it from the order's refusal.
CREATE OR REPLACE FUNCTION del_pedidos_001(nid_pedido bigint, OUT retorno text)
LANGUAGE plpgsql AS $$
BEGIN
    retorno := pedido_recusa(nid_pedido);
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    DELETE FROM pedidos_itens WHERE id_pedido_fk = nid_pedido;
    DELETE FROM pedidos WHERE id_pedido_pk = nid_pedido;
    retorno := 'Ok';
END
$$;
