-- The store rows (prodext) of the given store and product pairs, locked to the end of the caller's transaction in
-- one order, by product and then store (as id_prodext sorts), before any of them is written: two writers of the
-- same rows (an end of day and a note, a transfer, a production order) wait for each other and never deadlock.
-- The products are held first (FOR KEY SHARE), as a product's deletion takes the product before its store rows.
-- A pair without a row locks nothing.
CREATE OR REPLACE FUNCTION trava_estoque(lojas integer[], produtos bigint[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM produtos p WHERE p.id_produto = ANY (produtos) ORDER BY p.id_produto FOR KEY SHARE;
    PERFORM 1 FROM prodext x
     WHERE (x.id_loja, x.id_prod) IN (SELECT * FROM unnest(lojas, produtos))
     ORDER BY x.id_prod, x.id_loja
       FOR UPDATE OF x;
END
$$;

-- The same for one store.
CREATE OR REPLACE FUNCTION trava_estoque(loja integer, produtos bigint[]) RETURNS void
LANGUAGE sql AS $$
    SELECT trava_estoque(array_fill(loja, ARRAY[coalesce(cardinality(produtos), 0)]), produtos)
$$;
