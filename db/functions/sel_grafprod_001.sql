-- A product's sales and purchases for the statistics charts, all stores (xloja 0) or one. Every answer is a run of
-- records "|value|yymmdd|*", the value with "." as decimal separator:
--   retano, retanoant: the quantity sold (vendas.qtd_vend) per month of the window and of the window a year
--     earlier, one record per month with sales, dated on the month's first day;
--   ret15dias: the quantity sold per day from xdatainid to xdatafimd, one record per day (zero days included),
--     the first day first;
--   retcompra: the quantity received (nota_items.qtd_entrada) per month of reception in the window.
-- Month bounds are inverted dates with day 00 and 99. xtipcust is taken as the window hands it ("I", the quantity);
-- it selects nothing else.
CREATE OR REPLACE FUNCTION sel_grafprod_001(
    xloja integer, xcodigo bigint, xdatainia text, xdatafima text, xdataini2 text, xdatafim2 text,
    xdatainid text, xdatafimd text, xtipcust text,
    OUT retano text, OUT retanoant text, OUT ret15dias text, OUT retcompra text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    dia_ini date := to_date('20' || xdatainid, 'YYYYMMDD');
    dia_fim date := to_date('20' || xdatafimd, 'YYYYMMDD');
BEGIN
    IF dia_fim - dia_ini > 366 THEN
        RAISE EXCEPTION 'Período de dias inválido: % a %', xdatainid, xdatafimd;
    END IF;

    SELECT coalesce(string_agg('|' || total || '|' || mes || '01|*', '' ORDER BY mes), '') INTO retano
      FROM (SELECT left(dat_vend, 4) AS mes, sum(qtd_vend) AS total
              FROM vendas
             WHERE id_prod = xcodigo AND (xloja = 0 OR id_loja = xloja)
               AND dat_vend BETWEEN xdatainia AND xdatafima
             GROUP BY 1) m;

    SELECT coalesce(string_agg('|' || total || '|' || mes || '01|*', '' ORDER BY mes), '') INTO retanoant
      FROM (SELECT left(dat_vend, 4) AS mes, sum(qtd_vend) AS total
              FROM vendas
             WHERE id_prod = xcodigo AND (xloja = 0 OR id_loja = xloja)
               AND dat_vend BETWEEN xdataini2 AND xdatafim2
             GROUP BY 1) m;

    SELECT coalesce(string_agg('|' || coalesce(v.total, 0) || '|' || d.dia || '|*', '' ORDER BY d.dia), '')
      INTO ret15dias
      FROM (SELECT to_char(g, 'YYMMDD') AS dia
              FROM generate_series(dia_ini, dia_fim, interval '1 day') g) d
      LEFT JOIN (SELECT dat_vend, sum(qtd_vend) AS total
                   FROM vendas
                  WHERE id_prod = xcodigo AND (xloja = 0 OR id_loja = xloja)
                    AND dat_vend BETWEEN xdatainid AND xdatafimd
                  GROUP BY 1) v ON v.dat_vend = d.dia;

    SELECT coalesce(string_agg('|' || total || '|' || mes || '01|*', '' ORDER BY mes), '') INTO retcompra
      FROM (SELECT left(recebimento, 4) AS mes, sum(coalesce(qtd_entrada, 0)) AS total
              FROM nota_items
             WHERE id_prod = xcodigo AND (xloja = 0 OR loja = lpad(xloja::text, 2, '0'))
               AND recebimento BETWEEN xdatainia AND xdatafima
             GROUP BY 1) m;
END
$$;
