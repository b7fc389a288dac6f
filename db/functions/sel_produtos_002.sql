-- A product whole, for the windows of a chain with several stores (layouts in sel_produtos_comum). The kit and
-- composite items are priced with store 1, as the kit editors do.
--   retprodext  one row per store holding the product, in store order: store " |" sale price "|" unit cost "|"
--               last sale "|" last purchase "|" ABC class "|" stock in units "|" store trade name "|" status "|"
--               closed by " * "
CREATE OR REPLACE FUNCTION sel_produtos_002(
    codigo bigint,
    OUT retproduto text,
    OUT retncm text,
    OUT retfornec_codigos text,
    OUT retfabricante text,
    OUT retcategorias text,
    OUT retperfil_fiscal text,
    OUT retfamilia text,
    OUT retean text,
    OUT retprodext text,
    OUT retcomposto text,
    OUT retecommerce text)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    SELECT c.retproduto, c.retncm, c.retfornec_codigos, c.retfabricante, c.retcategorias, c.retperfil_fiscal,
           c.retfamilia, c.retean, c.retcomposto, c.retecommerce
      INTO retproduto, retncm, retfornec_codigos, retfabricante, retcategorias, retperfil_fiscal, retfamilia,
           retean, retcomposto, retecommerce
      FROM sel_produtos_comum(codigo, 1) c;

    SELECT coalesce(string_agg(array_to_string(ARRAY[
               x.id_loja::text, num_tripa(x.venda), num_tripa(x.custunit), campo_tripa(x.ult_venda),
               campo_tripa(x.ult_compra), campo_tripa(x.abc), num_tripa(x.qtest), campo_tripa(l.fantasia),
               campo_tripa(x.ativo::text)], '|') || '| * ', '' ORDER BY x.id_loja), '')
      INTO retprodext
      FROM prodext x LEFT JOIN lojas l ON l.id_loja = x.id_loja
     WHERE x.id_prod = codigo;
END
$$;
