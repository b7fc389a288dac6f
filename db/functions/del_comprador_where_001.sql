-- A buyer and the links to its product lines. A buyer named by purchase orders is kept: the reason is answered.
CREATE OR REPLACE FUNCTION del_comprador_where_001(codigo text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    comprador integer;
BEGIN
    IF coalesce(btrim(codigo), '') !~ '^[0-9]{1,9}$' THEN
        RETURN 'Comprador inválido: ' || coalesce(codigo, '');
    END IF;
    comprador := btrim(codigo)::integer;
    IF EXISTS (SELECT 1 FROM pedidos WHERE id_comprador = comprador) THEN
        RETURN 'Comprador com pedidos não pode ser excluído.';
    END IF;
    DELETE FROM linha_compradores WHERE id_comprador_fk = comprador;
    DELETE FROM compradores WHERE id_comprador = comprador;
    RETURN 'Ok';
END
$$;
