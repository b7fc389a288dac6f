-- The store's counted products whose category lies between the two codes (both included); row shape as
-- sel_inventario_001.
CREATE OR REPLACE FUNCTION sel_inventario_002(loja text, catini text, catfim text)
RETURNS SETOF record
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT min(e.ean) FROM ean e WHERE e.id_prod = x.id_prod), '')::character(14),
           x.id_prod::bigint, x.fl_inv::character(1), coalesce(x.qtd_inv, 0)::numeric(14,3),
           left(coalesce(p.descricao, ''), 50)::character(50), x.id_loja::integer
    FROM prodext x JOIN produtos p ON p.id_produto = x.id_prod
    WHERE x.id_loja = CASE WHEN loja ~ '^[0-9]{1,4}$' THEN loja::integer END AND x.fl_inv = '1'
      AND p.categoria BETWEEN catini AND catfim
    ORDER BY x.id_prod;
$$;
