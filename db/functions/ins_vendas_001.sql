-- Sales of one terminal and business date: tripa holds barcode, quantity and value for every sale row, all
-- separated by "|" (numbers with a "." decimal separator; a discount row carries quantity 0 and a negative value).
-- Each row adds its quantity and value to the store's row of that date, terminal and product (found by barcode),
-- created when missing; rows of one product add up within a call and across calls. Every row is checked first:
-- a malformed text or a barcode without product writes nothing and answers what is wrong. Answers "Ok".
CREATE OR REPLACE FUNCTION ins_vendas_001(loja text, pdv text, datav text, tripa text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    n integer;
    ruim text;
BEGIN
    IF coalesce(loja, '') !~ '^[0-9]{1,4}$' OR coalesce(pdv, '') !~ '^[0-9]{3}$'
       OR coalesce(datav, '') !~ '^[0-9]{6}$' THEN
        retorno := 'Vendas: loja, PDV ou data inválidos.';
        RETURN;
    END IF;
    campos := string_to_array(coalesce(tripa, ''), '|');
    n := coalesce(array_length(campos, 1), 0);
    IF n = 0 OR n % 3 <> 0 THEN
        retorno := 'Vendas: texto incompleto (' || n || ' campos).';
        RETURN;
    END IF;
    SELECT 'valor inválido na linha ' || g || ': ' || campos[3 * g - 1] || ' ' || campos[3 * g] INTO ruim
    FROM generate_series(1, n / 3) g
    WHERE btrim(campos[3 * g - 1]) !~ '^-?[0-9]{1,12}(\.[0-9]{0,6})?$'
       OR btrim(campos[3 * g]) !~ '^-?[0-9]{1,12}(\.[0-9]{0,6})?$'
    ORDER BY g LIMIT 1;
    IF ruim IS NOT NULL THEN
        retorno := 'Vendas: ' || ruim;
        RETURN;
    END IF;
    SELECT 'código de barras sem produto: ' || btrim(campos[3 * g - 2]) INTO ruim
    FROM generate_series(1, n / 3) g
    WHERE NOT EXISTS (SELECT 1 FROM ean e WHERE e.ean = lpad(btrim(campos[3 * g - 2]), 14, '0'))
    ORDER BY g LIMIT 1;
    IF ruim IS NOT NULL THEN
        retorno := 'Vendas: ' || ruim;
        RETURN;
    END IF;
    INSERT INTO vendas AS v (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, custunit, custmed,
                             dat_atu, ean)
    SELECT loja::integer, datav, pdv, s.id_prod, sum(s.qtd), sum(s.qtd * s.emb), sum(s.val), x.custunit, x.custmed,
           ' ', min(s.codigo)
    FROM (SELECT c.codigo, e.id_prod, coalesce(nullif(e.qtd_emb, 0), 1) AS emb, c.qtd, c.val
          FROM (SELECT lpad(btrim(campos[3 * g - 2]), 14, '0') AS codigo, btrim(campos[3 * g - 1])::numeric AS qtd,
                       btrim(campos[3 * g])::numeric AS val
                FROM generate_series(1, n / 3) g) c
          CROSS JOIN LATERAL (SELECT id_prod, qtd_emb FROM ean WHERE ean.ean = c.codigo ORDER BY id_prod LIMIT 1) e
         ) s
    LEFT JOIN prodext x ON x.id_prod = s.id_prod AND x.id_loja = loja::integer
    GROUP BY s.id_prod, x.custunit, x.custmed
    ON CONFLICT (id_loja, dat_vend, serie, id_prod) DO UPDATE
        SET qtd_vend = coalesce(v.qtd_vend, 0) + excluded.qtd_vend,
            qtd_unid = coalesce(v.qtd_unid, 0) + excluded.qtd_unid,
            val_vend = coalesce(v.val_vend, 0) + excluded.val_vend;
    retorno := 'Ok';
END
$$;
