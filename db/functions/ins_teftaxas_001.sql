-- Per-card totals of a store and date, after the card transactions are stored: tripa holds card name and total for
-- every card, all separated by "|". File type "1": every card named gets its row in cartaotaxas (0 days, fee 0
-- when new), so the fee register lists each card the terminals took. File type "2": the date's transactions of each
-- card named get their settlement date again from the card's days (date plus venc_dias), so a fee register changed
-- since is applied. Any other type, a malformed text or a total that is not a number writes nothing. Answers "Ok".
CREATE OR REPLACE FUNCTION ins_teftaxas_001(tipoarq text, loja text, dataefe text, tripa text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    n integer;
    i integer;
BEGIN
    IF coalesce(tipoarq, '') NOT IN ('1', '2') THEN
        retorno := 'Taxas TEF: tipo de arquivo inválido: ' || coalesce(tipoarq, '');
        RETURN;
    END IF;
    IF coalesce(loja, '') !~ '^[0-9]{1,4}$' OR coalesce(dataefe, '') !~ '^[0-9]{6}$' THEN
        retorno := 'Taxas TEF: loja ou data inválidas.';
        RETURN;
    END IF;
    campos := string_to_array(coalesce(tripa, ''), '|');
    n := coalesce(array_length(campos, 1), 0);
    IF n = 0 OR n % 2 <> 0 THEN
        retorno := 'Taxas TEF: texto incompleto (' || n || ' campos).';
        RETURN;
    END IF;
    i := 1;
    WHILE i <= n LOOP
        IF btrim(campos[i]) = '' OR btrim(campos[i + 1]) !~ '^-?[0-9]{1,12}(\.[0-9]{0,4})?$' THEN
            retorno := 'Taxas TEF: total inválido na posição ' || ((i + 1) / 2) || '.';
            RETURN;
        END IF;
        i := i + 2;
    END LOOP;
    IF tipoarq = '1' THEN
        INSERT INTO cartaotaxas (cartao, venc_dias, taxa)
        SELECT DISTINCT campos[2 * g - 1], 0, 0 FROM generate_series(1, n / 2) g
        ON CONFLICT (cartao) DO NOTHING;
    ELSE
        UPDATE cartaoanalitico c
        SET data_vencto = to_char(to_date(dataefe, 'YYMMDD') + coalesce(t.venc_dias, 0), 'YYMMDD')
        FROM (SELECT DISTINCT campos[2 * g - 1] AS cartao FROM generate_series(1, n / 2) g) s
        LEFT JOIN cartaotaxas t ON t.cartao = s.cartao
        WHERE c.cartao = s.cartao AND c.id_lj = loja::integer AND c.data_efe = dataefe;
    END IF;
    retorno := 'Ok';
END
$$;
