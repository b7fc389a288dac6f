-- Kit or composite items of a product priced at one store: spaced rows of 10 fields, one per item in the order
-- they were entered: base product " | " item key " | " item id " | " quantity " | " level " | " item type " | "
-- item net weight " | " item description " | " item stock in units at the store " | " item unit cost " * ".
-- An item the store does not carry has empty stock and cost.
CREATE OR REPLACE FUNCTION sel_produtos_005(codigo bigint, loja integer, OUT retcomposto text)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(concat_ws(' | ', c.id_prodbase::text, c.id_composto::text, c.id_proditem::text,
                                         num_tripa(c.qtde), campo_tripa(c.nivel), campo_tripa(c.tipo::text),
                                         num_tripa(i.peso_liq), campo_tripa(i.descricao), num_tripa(x.qtest),
                                         num_tripa(x.custunit)) || ' * ', '' ORDER BY c.id_composto), '')
      FROM composto c
      LEFT JOIN produtos i ON i.id_produto = c.id_proditem
      LEFT JOIN prodext x ON x.id_prod = c.id_proditem AND x.id_loja = loja
     WHERE c.id_prodbase = codigo
$$;
