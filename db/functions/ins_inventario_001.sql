-- Barcode relation of a collector import: every barcode of the list (at most 500, "|" between them) that names a
-- product adds one row (barcode, product id, description) to the caller's temporary table. The table's name is
-- checked against the one form the import windows give it, so no other table can be reached. Answers "Ok".
CREATE OR REPLACE FUNCTION ins_inventario_001(t_linha text, tripa text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    codigos text[];
BEGIN
    IF coalesce(t_linha, '') !~ '^Tmp_[0-9A-Fa-f]*04$' THEN
        RAISE EXCEPTION 'Nome de tabela temporária inválido: %', coalesce(t_linha, '');
    END IF;
    codigos := CASE WHEN coalesce(tripa, '') = '' THEN ARRAY[]::text[] ELSE string_to_array(tripa, '|') END;
    IF cardinality(codigos) > 500 THEN
        RAISE EXCEPTION 'Lista de códigos de barras com % itens, máximo 500', cardinality(codigos);
    END IF;
    EXECUTE format('INSERT INTO %I (eant, idt, desct) '
                   'SELECT e.ean, e.id_prod::text, left(coalesce(p.descricao, ''''), 50) '
                   'FROM unnest($1) WITH ORDINALITY AS c(ean, n) '
                   'JOIN ean e ON e.ean = c.ean LEFT JOIN produtos p ON p.id_produto = e.id_prod ORDER BY c.n',
                   lower(t_linha))
        USING codigos;
    retorno := 'Ok';
END
$$;
