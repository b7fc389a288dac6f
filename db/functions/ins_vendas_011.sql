-- Coupon-file lines: tripa holds key and line for every line, all separated by "|". One cupons row per key; a key
-- already stored takes the line sent now, so a date received again keeps one row per line. A key outside 8 to 28
-- characters or a line over 98 refuses the whole call, nothing written. Answers "Ok".
CREATE OR REPLACE FUNCTION ins_vendas_011(tripa text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    n integer;
    i integer;
BEGIN
    campos := string_to_array(coalesce(tripa, ''), '|');
    n := coalesce(array_length(campos, 1), 0);
    IF n = 0 OR n % 2 <> 0 THEN
        retorno := 'Cupons: texto incompleto (' || n || ' campos).';
        RETURN;
    END IF;
    i := 1;
    WHILE i <= n LOOP
        IF length(btrim(campos[i])) < 8 OR length(campos[i]) > 28 OR length(campos[i + 1]) > 98 THEN
            retorno := 'Cupons: linha inválida: ' || campos[i];
            RETURN;
        END IF;
        i := i + 2;
    END LOOP;
    -- fields paired by position from one pass over the array (a subscript into a long array is not cheap)
    INSERT INTO cupons (id_pk, reg)
    SELECT DISTINCT ON (a.v) a.v, b.v
    FROM unnest(campos) WITH ORDINALITY a(v, i)
    JOIN unnest(campos) WITH ORDINALITY b(v, i) ON b.i = a.i + 1
    WHERE a.i % 2 = 1
    ORDER BY a.v, a.i DESC
    ON CONFLICT (id_pk) DO UPDATE SET reg = excluded.reg;
    retorno := 'Ok';
END
$$;
