-- Pays one authorised open payable found by its key (cnpj, nota, serie, parcela): the title takes the account,
-- document, payment date, amount paid and expense category; the account gets one debit ("D"/"P") of the amount
-- under the history code, carrying the title's key. The title as it was is kept in parcelas_baixa for the
-- reversal. The title is locked and checked again, so a second payment of it is refused, and so is one of a title
-- whose value is no longer vltitulop, the value the window read and the user confirmed the payment on.
-- Answers "OK" or the reason naming the title; nothing is written on a refusal.
CREATE OR REPLACE FUNCTION ins_pagto_001(cnpjp text, notap text, seriep text, parcelap text, bcop text, agp text,
                                         ccp text, docp text, datpagp text, vlpagop text, desp_recp text,
                                         obsp text, codlanp text, idusup text, idlojap text, vltitulop text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    p parcelas%ROWTYPE;
    chave text := coalesce(cnpjp, '') || coalesce(notap, '') || coalesce(seriep, '') || coalesce(parcelap, '');
    v_valor numeric;
    n integer;
BEGIN
    PERFORM confere_tamanho('bco_extrato', jsonb_build_object('obs', obsp));
    SELECT count(*) INTO n FROM parcelas
     WHERE tipo = 'P' AND cnpj = cnpjp AND nota = notap AND serie = seriep AND parcela = parcelap;
    IF n = 0 THEN
        RETURN 'Título não Cadastrado: ' || chave;
    ELSIF n > 1 THEN
        RETURN 'Título em Duplicidade: ' || chave;
    END IF;
    SELECT * INTO p FROM parcelas
     WHERE tipo = 'P' AND cnpj = cnpjp AND nota = notap AND serie = seriep AND parcela = parcelap FOR UPDATE;
    -- a note deleted while this payment waited for the title took the title with it
    IF NOT FOUND THEN
        RETURN 'Título não Cadastrado: ' || chave;
    END IF;
    v_valor := tripa_valor(vlpagop, 'valor pago do título ' || chave);
    PERFORM pagto_confere_titulo(p, true, idlojap, desp_recp, v_valor);
    PERFORM titulo_confere_valor(p, vltitulop);
    PERFORM pagto_confere_conta(bcop, agp, ccp, codlanp, datpagp);

    INSERT INTO parcelas_baixa (id_parc, antes) VALUES (p.id_parc, to_jsonb(p))
        ON CONFLICT (id_parc) DO UPDATE SET antes = EXCLUDED.antes;
    UPDATE parcelas
       SET bco = bcop, ag = agp, cc = ccp, doc = coalesce(docp, ''), datpag = datpagp, vlpago = v_valor,
           desp_rec = desp_recp, dat_alt = to_char(current_date, 'YYMMDD'),
           hora_alt = to_char(localtimestamp, 'HH24:MI:SS'), usuario = pagto_usuario(idusup)
     WHERE id_parc = p.id_parc;
    INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, tipo, desprec, codlan, cnpj, nota,
                             serie, pc, codbco, conc, obs, idloja)
    VALUES (bcop, agp, ccp, coalesce(docp, ''), datpagp, v_valor, 'D', 'P', desp_recp, btrim(codlanp), p.cnpj,
            p.nota, p.serie, p.parcela, ' ', ' ', coalesce(obsp, ''), p.id_loja);
    RETURN 'OK';
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
