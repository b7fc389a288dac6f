-- Product base names and brands for product registration, each list one text:
-- code " | " description " * " per row, in description order.
CREATE OR REPLACE FUNCTION sel_produtos_004b(OUT retnomeprodutos text, OUT retmarcas text)
LANGUAGE sql STABLE AS $$
    SELECT
        (SELECT coalesce(string_agg(id_nomeproduto || ' | ' || replace(replace(coalesce(nomeproduto, ''), ' | ', ' '), ' * ', ' ') || ' * ',
                                    '' ORDER BY nomeproduto, id_nomeproduto), '')
           FROM nomeprodutos),
        (SELECT coalesce(string_agg(id_marca || ' | ' || replace(replace(coalesce(nomemarca, ''), ' | ', ' '), ' * ', ' ') || ' * ',
                                    '' ORDER BY nomemarca, id_marca), '')
           FROM marcas)
$$;
