-- Days and fee of TEF cards: tripa holds card name, days and fee for every card, all separated by "|" (days as
-- digits, the fee with a "." decimal separator). Every card named is stored, or none: a malformed text writes
-- nothing and answers what is wrong. Answers "Ok" on success.
CREATE OR REPLACE FUNCTION ins_taxas_001(tripa text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    n integer;
    i integer;
BEGIN
    campos := string_to_array(coalesce(tripa, ''), '|');
    n := coalesce(array_length(campos, 1), 0);
    IF n = 0 OR n % 3 <> 0 THEN
        retorno := 'Taxas TEF: texto incompleto (' || n || ' campos).';
        RETURN;
    END IF;
    i := 1;
    WHILE i <= n LOOP
        IF btrim(campos[i]) = '' THEN
            retorno := 'Taxas TEF: cartão sem nome na posição ' || ((i + 2) / 3) || '.';
            RETURN;
        END IF;
        IF campos[i + 1] !~ '^[0-9]{1,9}$' THEN
            retorno := 'Taxas TEF: dias inválidos para ' || campos[i] || ': ' || campos[i + 1];
            RETURN;
        END IF;
        IF campos[i + 2] !~ '^-?[0-9]{1,12}(\.[0-9]{0,4})?$' THEN
            retorno := 'Taxas TEF: taxa inválida para ' || campos[i] || ': ' || campos[i + 2];
            RETURN;
        END IF;
        i := i + 3;
    END LOOP;
    i := 1;
    WHILE i <= n LOOP
        INSERT INTO cartaotaxas (cartao, venc_dias, taxa)
        VALUES (campos[i], campos[i + 1]::integer, round(campos[i + 2]::numeric, 2))
        ON CONFLICT (cartao) DO UPDATE SET venc_dias = excluded.venc_dias, taxa = excluded.taxa;
        i := i + 3;
    END LOOP;
    retorno := 'Ok';
END
$$;
