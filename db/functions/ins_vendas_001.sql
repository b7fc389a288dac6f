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
    -- one row per sale from one pass over the array (a subscript into a long array is not cheap)
    CREATE TEMP TABLE IF NOT EXISTS tmp_vendas_001 (g bigint, codigo text, qtd text, val text) ON COMMIT DROP;
    TRUNCATE tmp_vendas_001;
    INSERT INTO tmp_vendas_001
    SELECT (i + 2) / 3, max(v) FILTER (WHERE i % 3 = 1), max(v) FILTER (WHERE i % 3 = 2),
           max(v) FILTER (WHERE i % 3 = 0)
    FROM unnest(campos) WITH ORDINALITY u(v, i)
    GROUP BY (i + 2) / 3;
    SELECT 'valor inválido na linha ' || g || ': ' || qtd || ' ' || val INTO ruim
    FROM tmp_vendas_001
    WHERE btrim(qtd) !~ '^-?[0-9]{1,12}(\.[0-9]{0,6})?$' OR btrim(val) !~ '^-?[0-9]{1,12}(\.[0-9]{0,6})?$'
    ORDER BY g LIMIT 1;
    IF ruim IS NOT NULL THEN
        retorno := 'Vendas: ' || ruim;
        RETURN;
    END IF;
    -- the products held until their sales are stored, so a deletion meanwhile finds them; the barcodes are looked
    -- at after the lock, so a product deleted meanwhile (its barcodes go with it) is told, not silently dropped
    PERFORM 1 FROM produtos
     WHERE id_produto IN (SELECT e.id_prod FROM tmp_vendas_001 t JOIN ean e ON e.ean = lpad(btrim(t.codigo), 14, '0'))
     ORDER BY id_produto FOR KEY SHARE;
    SELECT 'código de barras sem produto: ' || btrim(codigo) INTO ruim
    FROM tmp_vendas_001 t
    WHERE NOT EXISTS (SELECT 1 FROM ean e WHERE e.ean = lpad(btrim(t.codigo), 14, '0'))
    ORDER BY g LIMIT 1;
    IF ruim IS NOT NULL THEN
        retorno := 'Vendas: ' || ruim;
        RETURN;
    END IF;
    INSERT INTO vendas AS v (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, custunit, custmed,
                             dat_atu, ean)
    SELECT loja::integer, datav, pdv, e.id_prod, sum(btrim(t.qtd)::numeric),
           sum(btrim(t.qtd)::numeric * coalesce(nullif(e.qtd_emb, 0), 1)), sum(btrim(t.val)::numeric), x.custunit,
           x.custmed, ' ', min(e.ean)
    FROM tmp_vendas_001 t
    JOIN ean e ON e.ean = lpad(btrim(t.codigo), 14, '0')
    LEFT JOIN prodext x ON x.id_prod = e.id_prod AND x.id_loja = loja::integer
    GROUP BY e.id_prod, x.custunit, x.custmed
    ON CONFLICT (id_loja, dat_vend, serie, id_prod) DO UPDATE
        SET qtd_vend = coalesce(v.qtd_vend, 0) + excluded.qtd_vend,
            qtd_unid = coalesce(v.qtd_unid, 0) + excluded.qtd_unid,
            val_vend = coalesce(v.val_vend, 0) + excluded.val_vend;
    TRUNCATE tmp_vendas_001;
    retorno := 'Ok';
END
$$;
