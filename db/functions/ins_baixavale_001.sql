-- Settles charge-sale vouchers. The text holds "id|value" pairs ("15|12.50|16|3.00"); each names a pending voucher
-- (vlpago 0) whose valor equals the value. Each voucher is locked, its vlpago set to its valor and one
-- log_alteracoes row written. An unknown or repeated id, a voucher already settled (by another session too), a value
-- that differs or a malformed text refuses the whole list with nothing written. Answers "OK " and the count, or
-- the reason.
CREATE OR REPLACE FUNCTION ins_baixavale_001(data_auto text, nomeusu text, tripa_itens text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    i integer;
    id integer;
    valor_txt text;
    valor_pago numeric;
    vale cupomfuncionario%ROWTYPE;
    ids integer[] := '{}';
    n integer := 0;
BEGIN
    IF coalesce(data_auto, '') !~ '^[0-9]{6}$' THEN
        RETURN 'Data inválida: "' || coalesce(data_auto, '') || '"';
    END IF;
    BEGIN
        campos := tripa_campos(tripa_itens, 2, 'dos vales');
    EXCEPTION WHEN raise_exception THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
    END;
    FOR i IN 1 .. cardinality(campos) / 2 LOOP
        IF campos[2 * i - 1] !~ '^[0-9]{1,9}$' THEN
            RETURN 'Vale inválido: "' || campos[2 * i - 1] || '"';
        END IF;
        id := campos[2 * i - 1]::integer;
        valor_txt := campos[2 * i];
        IF valor_txt !~ '^[0-9]{1,14}(\.[0-9]{1,4})?$' THEN
            RETURN 'Valor inválido do vale ' || id || ': "' || valor_txt || '"';
        END IF;
        valor_pago := valor_txt::numeric;
        IF id = ANY (ids) THEN
            RETURN 'Vale repetido: ' || id;
        END IF;
        ids := ids || id;
        SELECT * INTO vale FROM cupomfuncionario WHERE id_cupfunc = id FOR UPDATE;
        IF NOT FOUND THEN
            RETURN 'Vale não encontrado: ' || id;
        END IF;
        IF coalesce(vale.vlpago, 0) <> 0 THEN
            RETURN 'Vale já baixado: ' || id;
        END IF;
        IF coalesce(vale.valor, 0) <> valor_pago THEN
            RETURN 'Valor do vale ' || id || ' difere: ' || valor_txt;
        END IF;
    END LOOP;
    -- every pair checked and locked: only now is anything written
    FOR i IN 1 .. cardinality(ids) LOOP
        UPDATE cupomfuncionario SET vlpago = valor WHERE id_cupfunc = ids[i];
        INSERT INTO log_alteracoes (dat_alt, hora, tabela, usuario, de_para, campo, operacao, codigo)
        VALUES (data_auto, to_char(localtimestamp, 'HH24:MI:SS'), 'CupomFuncionario', nomeusu,
                '0 -> ' || campos[2 * i], 'vlpago', 'A', ids[i]::text);
        n := n + 1;
    END LOOP;
    RETURN 'OK ' || n;
END
$$;
