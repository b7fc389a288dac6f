-- Tender totals of a terminal and date: tripa holds key (store 2 + "yymmdd" + terminal 3 + tender 3), description,
-- count and amount for every tender, all separated by "|" (amount with a "." decimal separator). Each key keeps the
-- values last sent, so a date received again does not add up. A malformed text writes nothing. Answers "Ok".
CREATE OR REPLACE FUNCTION ins_finalizadoras_001(tripa text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    n integer;
    i integer;
BEGIN
    campos := string_to_array(coalesce(tripa, ''), '|');
    n := coalesce(array_length(campos, 1), 0);
    IF n = 0 OR n % 4 <> 0 THEN
        retorno := 'Finalizadoras: texto incompleto (' || n || ' campos).';
        RETURN;
    END IF;
    i := 1;
    WHILE i <= n LOOP
        IF campos[i] !~ '^[0-9]{14}$' OR btrim(campos[i + 2]) !~ '^-?[0-9]{1,9}$'
           OR btrim(campos[i + 3]) !~ '^-?[0-9]{1,12}(\.[0-9]{0,4})?$' THEN
            retorno := 'Finalizadoras: registro inválido: ' || campos[i];
            RETURN;
        END IF;
        i := i + 4;
    END LOOP;
    INSERT INTO finalizadoraspdv (id_finaliza, desc_fin, qtde, vl_tot)
    SELECT DISTINCT ON (k) k, d, q, v
    FROM (SELECT campos[4 * g - 3] AS k, btrim(campos[4 * g - 2]) AS d, btrim(campos[4 * g - 1])::integer AS q,
                 btrim(campos[4 * g])::numeric AS v, g
          FROM generate_series(1, n / 4) g) s
    ORDER BY k, g DESC
    ON CONFLICT (id_finaliza) DO UPDATE SET desc_fin = excluded.desc_fin, qtde = excluded.qtde,
                                            vl_tot = excluded.vl_tot;
    retorno := 'Ok';
END
$$;
