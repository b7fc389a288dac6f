-- Deletes an open purchase order with its lines. "Ok", or the reason with nothing deleted; a failure of the
-- database itself (a lock conflict, a time-out, the connection) raises, undoing the call, so the caller tells it
-- from a refusal.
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
EXCEPTION
    WHEN raise_exception OR integrity_constraint_violation OR data_exception THEN
        retorno := texto_erro(SQLSTATE, SQLERRM);
END
$$;
