-- Kit or composite items of a product priced at one store: spaced rows of 10 fields, one per item in the order
-- they were entered: base product " | " item position " | " item id " | " quantity " | " level " | " item type " | "
-- the line's net weight (item weight x quantity, so the windows' sum is the composite's weight) " | " item
-- description " | " item stock in units at the store " | " item unit cost " * ".
-- An item the store does not carry has empty stock and cost.
CREATE OR REPLACE FUNCTION sel_produtos_005(codigo bigint, loja integer, OUT retcomposto text)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(concat_ws(' | ', l.id_prodbase::text, l.posicao::text, l.id_proditem::text,
                                         num_tripa(l.qtde), campo_tripa(l.nivel), campo_tripa(l.tipo::text),
                                         num_tripa(l.peso_liq * l.qtde), campo_tripa(l.descricao), num_tripa(l.qtest),
                                         num_tripa(l.custunit)) || ' * ', '' ORDER BY l.id_composto), '')
      FROM (SELECT c.id_prodbase, c.id_composto, c.id_proditem, c.qtde, c.nivel, c.tipo, i.peso_liq, i.descricao,
                   x.qtest, x.custunit, row_number() OVER (ORDER BY c.id_composto) AS posicao
              FROM composto c
              LEFT JOIN produtos i ON i.id_produto = c.id_proditem
              LEFT JOIN prodext x ON x.id_prod = c.id_proditem AND x.id_loja = loja
             WHERE c.id_prodbase = codigo) l
$$;
