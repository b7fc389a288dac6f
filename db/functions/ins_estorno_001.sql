-- Reverses the payment of one paid payable (by id): the title is open again (account, payment date and amount
-- cleared) exactly as it was before the payment, and its account gets one credit
-- ("C"/"R") of the amount paid under the history code, dated datpagp, carrying the title's key. The title is
-- locked and checked again, so a second reversal is refused, and so is one of a title whose amount paid is no
-- longer vlpagop, the amount the window showed. Answers "OK" or the reason naming the title; nothing is written on
-- a refusal.
CREATE OR REPLACE FUNCTION ins_estorno_001(idparc text, docp text, datpagp text, obsp text, codlanp text,
                                           idusup text, vlpagop text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    p parcelas%ROWTYPE;
BEGIN
    PERFORM confere_tamanho('bco_extrato', jsonb_build_object('obs', obsp));
    SELECT * INTO p FROM parcelas WHERE id_parc = tripa_inteiro(idparc, 'id do título', false) FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'Título não Cadastrado: id ' || coalesce(idparc, '');
    END IF;
    IF p.tipo <> 'P' THEN
        RETURN 'Não é um Título de Pagamento: ' || pagto_chave(p);
    END IF;
    IF p.datpag IS NULL OR p.datpag = ' ' THEN
        RETURN 'Título não está Pago: ' || pagto_chave(p);
    END IF;
    PERFORM titulo_confere_valor(p, vlpagop, true);
    RETURN titulo_estorna(p, docp, datpagp, obsp, codlanp, idusup, 'C', 'R');
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
