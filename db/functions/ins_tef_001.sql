-- Card transactions of a store and date: tripa holds terminal, card, NSU, authorisation, coupon and amount for every
-- transaction, all separated by "|" (amount with a "." decimal separator). A transaction already stored for the same
-- store, date, terminal, coupon, NSU, authorisation, card and amount is not stored again; payments of one coupon
-- alike in all of these (blank NSU and authorisation) are told apart by their order in the text (ordem 1, 2, ...).
-- The settlement date is the date plus
-- the card's days of cartaotaxas (the date itself for a card without a row). A malformed text, or a text longer
-- than its column, writes nothing.
-- Answers "Ok".
CREATE OR REPLACE FUNCTION ins_tef_001(datav text, loja text, tripa text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    n integer;
    i integer;
    recusa text;
BEGIN
    IF coalesce(loja, '') !~ '^[0-9]{1,4}$' OR coalesce(datav, '') !~ '^[0-9]{6}$'
       OR to_date(datav, 'YYMMDD') IS NULL THEN
        retorno := 'TEF: loja ou data inválidas.';
        RETURN;
    END IF;
    campos := string_to_array(coalesce(tripa, ''), '|');
    n := coalesce(array_length(campos, 1), 0);
    IF n = 0 OR n % 6 <> 0 THEN
        retorno := 'TEF: texto incompleto (' || n || ' campos).';
        RETURN;
    END IF;
    i := 1;
    WHILE i <= n LOOP
        IF btrim(campos[i + 5]) !~ '^-?[0-9]{1,12}(\.[0-9]{0,4})?$' THEN
            retorno := 'TEF: transação inválida na posição ' || ((i + 5) / 6) || '.';
            RETURN;
        END IF;
        recusa := texto_tamanho('cartaoanalitico', jsonb_build_object('pdv', campos[i], 'cartao', campos[i + 1],
                                'nsu', campos[i + 2], 'autorizacao', campos[i + 3], 'nota', campos[i + 4]));
        IF recusa IS NOT NULL THEN
            retorno := 'TEF: transação na posição ' || ((i + 5) / 6) || ': ' || recusa;
            RETURN;
        END IF;
        i := i + 6;
    END LOOP;
    -- the terminals held until their sales are stored, so a deletion meanwhile finds them
    SELECT min(trava_pdv(loja::integer, t)) INTO recusa
      FROM (SELECT DISTINCT campos[6 * g - 5] AS t FROM generate_series(1, n / 6) g ORDER BY 1) d;
    IF recusa IS NOT NULL THEN
        retorno := 'TEF: ' || recusa;
        RETURN;
    END IF;
    INSERT INTO cartaoanalitico (pdv, cartao, autorizacao, nsu, nota, valor, data_efe, data_vencto, id_lj, ordem)
    SELECT s.pdv, s.cartao, s.aut, s.nsu, s.nota, s.valor, datav,
           to_char(to_date(datav, 'YYMMDD') + coalesce(t.venc_dias, 0), 'YYMMDD'), loja::integer,
           row_number() OVER (PARTITION BY s.pdv, s.nota, s.nsu, s.aut, s.cartao, s.valor ORDER BY s.g)
    FROM (SELECT campos[6 * g - 5] AS pdv, campos[6 * g - 4] AS cartao, campos[6 * g - 3] AS nsu,
                 campos[6 * g - 2] AS aut, campos[6 * g - 1] AS nota, btrim(campos[6 * g])::numeric AS valor, g
          FROM generate_series(1, n / 6) g) s
    LEFT JOIN cartaotaxas t ON t.cartao = s.cartao
    ORDER BY s.g
    -- the table's key: a reception running at the same time waits for this one and then stores nothing twice
    ON CONFLICT ON CONSTRAINT cartaoanalitico_chave DO NOTHING;
    retorno := 'Ok';
END
$$;
