-- A product whole, for the windows of a chain with one store (layouts in sel_produtos_comum; kit and composite
-- items priced with that store).
--   retprodext  the product's row of the store (the lowest store code holding it), 41 values separated by "|":
--               store, venda, custunit, ult_venda, ult_compra, abc, qtest, custimpo, custmed, custfisc, media_dia,
--               ini_abc, fim_abc, ini_med, fim_med, minimo, localizacao, desc_gondola, comp_gond, alt_gond,
--               larg_gond, and_gond, qtd_gond, qtd_min, comp_prat, alt_prat, larg_prat, pale_base, pale_alt,
--               pale_total, pale_peso, temp_max, temp_min, vida, empilha_max, rua, predio, nivel, perecivel,
--               fragil, lado; empty when no store holds the product
CREATE OR REPLACE FUNCTION sel_produtos_0022(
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
DECLARE
    x prodext%ROWTYPE;
BEGIN
    retprodext := '';
    SELECT * INTO x FROM prodext WHERE id_prod = codigo ORDER BY id_loja LIMIT 1;

    SELECT c.retproduto, c.retncm, c.retfornec_codigos, c.retfabricante, c.retcategorias, c.retperfil_fiscal,
           c.retfamilia, c.retean, c.retcomposto, c.retecommerce
      INTO retproduto, retncm, retfornec_codigos, retfabricante, retcategorias, retperfil_fiscal, retfamilia,
           retean, retcomposto, retecommerce
      FROM sel_produtos_comum(codigo, coalesce(x.id_loja, 1)) c;

    IF x.id_prod IS NULL THEN
        RETURN;
    END IF;
    retprodext := array_to_string(ARRAY[
        x.id_loja::text, num_tripa(x.venda), num_tripa(x.custunit), campo_tripa(x.ult_venda),
        campo_tripa(x.ult_compra), campo_tripa(x.abc), num_tripa(x.qtest), num_tripa(x.custimpo),
        num_tripa(x.custmed), num_tripa(x.custfisc), num_tripa(x.media_dia), campo_tripa(x.ini_abc),
        campo_tripa(x.fim_abc), campo_tripa(x.ini_med), campo_tripa(x.fim_med), num_tripa(x.minimo),
        campo_tripa(x.localizacao::text), campo_tripa(x.desc_gondola), num_tripa(x.comp_gond), num_tripa(x.alt_gond),
        num_tripa(x.larg_gond), campo_tripa(x.and_gond::text), campo_tripa(x.qtd_gond::text),
        campo_tripa(x.qtd_min::text), num_tripa(x.comp_prat), num_tripa(x.alt_prat), num_tripa(x.larg_prat),
        campo_tripa(x.pale_base::text), campo_tripa(x.pale_alt::text), campo_tripa(x.pale_total::text),
        num_tripa(x.pale_peso), num_tripa(x.temp_max), num_tripa(x.temp_min), campo_tripa(x.vida::text),
        campo_tripa(x.empilha_max::text), campo_tripa(x.rua), campo_tripa(x.predio), campo_tripa(x.nivel::text),
        campo_tripa(x.perecivel::text), campo_tripa(x.fragil::text), campo_tripa(x.lado::text)], '|');
END
$$;
