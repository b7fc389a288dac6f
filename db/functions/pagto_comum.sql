-- Helpers of the payment functions (ins_autorizapg_001, ins_pagto_001, ins_pagtodiv_001, ins_estorno_001), also used
-- by the receipt functions. Each raises with the Portuguese reason that the calling function answers; only
-- titulo_restaura and titulo_estorna write.

-- The 29-character key that names a title in the answers: cnpj + nota + serie + parcela.
CREATE OR REPLACE FUNCTION pagto_chave(p parcelas)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p.cnpj, '') || coalesce(p.nota, '') || coalesce(p.serie, '') || coalesce(p.parcela, '')
$$;

-- The user's name as the titles record it; the id as text when the user is unknown.
CREATE OR REPLACE FUNCTION pagto_usuario(id_usu text)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT nome_usuario FROM usuarios WHERE id_usuario::text = btrim(coalesce(id_usu, ''))),
                    coalesce(id_usu, ''))
$$;

-- An amount as the windows show it, "1.234,56".
CREATE OR REPLACE FUNCTION valor_tela(valor numeric)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT translate(to_char(valor, 'FM999,999,999,990.00'), ',.', '.,')
$$;

-- A title as the user knows it: its number and installment, "123/1".
CREATE OR REPLACE FUNCTION titulo_nome(p parcelas)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(nullif(ltrim(coalesce(p.nota, ''), '0'), ''), '0') || '/'
           || coalesce(nullif(ltrim(coalesce(p.parcela, ''), '0'), ''), '0')
$$;

-- The title's value (locked by the caller) against the value the window read and the user confirmed the
-- settlement on ("1234.56"), or with pago its amount paid against the one a reversal was confirmed on: a title
-- another workstation changed meanwhile refuses the whole settlement or reversal.
CREATE OR REPLACE FUNCTION titulo_confere_valor(p parcelas, lido text, pago boolean DEFAULT false)
RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v numeric := tripa_valor(lido, 'valor do título ' || pagto_chave(p));
    atual numeric := CASE WHEN pago THEN p.vlpago ELSE p.valor END;
BEGIN
    IF atual IS DISTINCT FROM v THEN
        RAISE EXCEPTION 'O Título % foi alterado em outra estação (% % passou a %). Nada foi gravado; '
                        'consulte novamente.', titulo_nome(p), CASE WHEN pago THEN 'valor pago' ELSE 'valor' END,
                        valor_tela(v), valor_tela(atual);
    END IF;
END
$$;

-- The account, history code, date and (when asked) expense category of a settlement, as the bank movement takes
-- them.
-- The account is locked until the settlement is stored (trava_conta).
CREATE OR REPLACE FUNCTION pagto_confere_conta(bco text, ag text, cc text, codlan text, datpag text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    recusa text := trava_conta(bco, ag, cc);
BEGIN
    IF recusa IS NOT NULL THEN
        RAISE EXCEPTION '%', recusa;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM bco_lanctos WHERE id_lancto = btrim(coalesce(codlan, ''))) THEN
        RAISE EXCEPTION 'Código de Lançamento Não Cadastrado: %', coalesce(codlan, '');
    END IF;
    PERFORM tripa_data(datpag, 'data de pagamento', false);
END
$$;

-- An open payable about to be settled: payable, open, authorised (unless the caller waives it), of the store and
-- category given, with an amount above zero.
CREATE OR REPLACE FUNCTION pagto_confere_titulo(p parcelas, autorizado boolean, loja text, despesa text,
                                                valor numeric)
RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF p.tipo IS DISTINCT FROM 'P' THEN
        RAISE EXCEPTION 'Não é um Título de Pagamento: %', pagto_chave(p);
    END IF;
    IF p.datpag IS DISTINCT FROM ' ' THEN
        RAISE EXCEPTION 'Título já Pago: %', pagto_chave(p);
    END IF;
    IF autorizado AND left(coalesce(p.doc, ''), 2) <> 'AU' THEN
        RAISE EXCEPTION 'Pagamento Não Autorizado: %', pagto_chave(p);
    END IF;
    IF loja IS NULL OR btrim(loja) !~ '^[0-9]{1,4}$' OR btrim(loja)::integer IS DISTINCT FROM p.id_loja THEN
        RAISE EXCEPTION 'Loja % não é a do Título %', coalesce(loja, ''), pagto_chave(p);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM despesas WHERE id_despesa = despesa) THEN
        RAISE EXCEPTION 'Despesa não Cadastrada: % (Título %)', coalesce(despesa, ''), pagto_chave(p);
    END IF;
    IF valor <= 0 THEN
        RAISE EXCEPTION 'Valor Pago inválido no Título %', pagto_chave(p);
    END IF;
END
$$;

-- A settled title back to the row it was before its settlement, as kept in parcelas_baixa by the settling
-- functions (account, document, date, amount, category, stamp and origin); a title settled without a kept row is
-- opened: account, document, date and amount cleared. The kept row goes.
CREATE OR REPLACE FUNCTION titulo_restaura(p parcelas, idusup text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    b parcelas_baixa%ROWTYPE;
BEGIN
    SELECT * INTO b FROM parcelas_baixa WHERE id_parc = p.id_parc;
    IF b.id_parc IS NULL THEN
        UPDATE parcelas
           SET bco = ' ', ag = ' ', cc = ' ', doc = ' ', datpag = ' ', vlpago = 0,
               dat_alt = to_char(current_date, 'YYMMDD'), hora_alt = to_char(localtimestamp, 'HH24:MI:SS'),
               usuario = pagto_usuario(idusup)
         WHERE id_parc = p.id_parc;
    ELSE
        UPDATE parcelas t
           SET (bco, ag, cc, doc, datpag, vlpago, desp_rec, dat_alt, hora_alt, usuario, origem_receita) =
               (a.bco, a.ag, a.cc, a.doc, a.datpag, a.vlpago, a.desp_rec, a.dat_alt, a.hora_alt, a.usuario,
                a.origem_receita)
          FROM jsonb_populate_record(NULL::parcelas, b.antes) a
         WHERE t.id_parc = p.id_parc;
    END IF;
    DELETE FROM parcelas_baixa WHERE id_parc = p.id_parc;
END
$$;

-- The reversal of a settled title (ins_estorno_001, ins_estorno_002): the history code and the date checked, one
-- movement of the amount settled on the title's account (tpp/tipop "C"/"R" for a payment, "D"/"P" for a receipt)
-- dated datpagp and carrying the title's key, then the title restored. 'OK', or the reason for an unknown history
-- code; a bad date raises.
CREATE OR REPLACE FUNCTION titulo_estorna(p parcelas, docp text, datpagp text, obsp text, codlanp text, idusup text,
                                          tpp text, tipop text)
RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM bco_lanctos WHERE id_lancto = btrim(coalesce(codlanp, ''))) THEN
        RETURN 'Código de Lançamento Não Cadastrado: ' || coalesce(codlanp, '');
    END IF;
    PERFORM tripa_data(datpagp, 'data do estorno', false);
    INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, tipo, desprec, codlan, cnpj, nota,
                             serie, pc, codbco, conc, obs, idloja)
    VALUES (p.bco, p.ag, p.cc, coalesce(docp, ''), datpagp, p.vlpago, tpp, tipop, p.desp_rec, btrim(codlanp),
            p.cnpj, p.nota, p.serie, p.parcela, ' ', ' ', coalesce(obsp, ''), p.id_loja);
    PERFORM titulo_restaura(p, idusup);
    RETURN 'OK';
END
$$;
