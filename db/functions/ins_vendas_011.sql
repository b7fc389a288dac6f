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
    INSERT INTO cupons (id_pk, reg)
    SELECT DISTINCT ON (k) k, r
    FROM (SELECT campos[2 * g - 1] AS k, campos[2 * g] AS r, g FROM generate_series(1, n / 2) g) s
    ORDER BY k, g DESC
    ON CONFLICT (id_pk) DO UPDATE SET reg = excluded.reg;
    retorno := 'Ok';
END
$$;
