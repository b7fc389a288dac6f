-- A product line with its products and the buyers' links to it.
CREATE OR REPLACE FUNCTION del_gruplinhaproduto_where_001(codigo bigint)
RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM linha_compradores WHERE id_grlinha_fk = codigo;
    DELETE FROM grlinhaitens WHERE id_grlinha_fk = codigo;
    DELETE FROM grlinhas WHERE id_grlinha = codigo;
    RETURN 'Ok';
END
$$;
