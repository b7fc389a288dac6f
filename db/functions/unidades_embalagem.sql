-- The units in one package of a note item: the units that moved the stock over the note's commercial quantity
-- (nota_items.qtd_entrada / qcom), to four decimals; 0 without packages. The database's twin of
-- receipt::unidadesPorEmbalagem, for the statements the note prints read.
CREATE OR REPLACE FUNCTION unidades_embalagem(qtd_entrada numeric, qcom numeric)
RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN coalesce(qcom, 0) = 0 THEN 0 ELSE round(coalesce(qtd_entrada, 0) / qcom, 4) END
$$;
