-- Lists of the product registration windows, each one text of records " * " with fields " | ":
-- base names and brands (code, name), sale units (code, abbreviation, description) and fiscal profiles
-- (code, description, ICMS rate, CST, base reduction, FECP, ICMS credit, export code, ICMS base mode).
CREATE OR REPLACE FUNCTION sel_produtos_004(OUT retnomeprodutos text, OUT retmarcas text, OUT retunidades text,
                                            OUT retperfilfiscal text)
LANGUAGE sql STABLE AS $$
    SELECT
        (SELECT coalesce(string_agg(id_nomeproduto || ' | ' || campo_tripa(nomeproduto) || ' * ',
                                    '' ORDER BY nomeproduto, id_nomeproduto), '')
           FROM nomeprodutos),
        (SELECT coalesce(string_agg(id_marca || ' | ' || campo_tripa(nomemarca) || ' * ', '' ORDER BY nomemarca, id_marca), '')
           FROM marcas),
        (SELECT coalesce(string_agg(id_unidade || ' | ' || campo_tripa(siglaunidade) || ' | ' || campo_tripa(descunidade)
                                    || ' * ', '' ORDER BY descunidade, id_unidade), '')
           FROM unidades),
        (SELECT coalesce(string_agg(concat_ws(' | ', id_perfil_fiscal, campo_tripa(desc_perfil), num_tripa(icms),
                                              campo_tripa(cst), num_tripa(redbc), num_tripa(fecp),
                                              coalesce(cred_icms::text, ''), campo_tripa(exporta),
                                              coalesce(mod_bc::text, '')) || ' * ', '' ORDER BY id_perfil_fiscal), '')
           FROM perfil_fiscal)
$$;
