-- Reverses the receipt of one received receivable typed by hand (origin "T", by id): the title goes back exactly to
-- the row it was before the receipt (kept in parcelas_baixa by the receipt functions; without a kept row it is
-- opened: account, document, date and amount cleared), and its account gets one debit ("D"/"P") of the amount
-- received, dated datpagp, carrying the title's key. The title is locked and checked again, so a second reversal is
-- refused, and so is one of a title whose amount received is no longer vlpagop, the amount the window showed.
-- Answers "OK" or the reason naming the title; nothing is written on a refusal.
CREATE OR REPLACE FUNCTION ins_estorno_002(idparc text, docp text, datpagp text, obsp text, codlanp text,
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
    IF p.tipo IS DISTINCT FROM 'R' OR p.origem_receita IS DISTINCT FROM 'T' THEN
        RETURN 'Não é um Título a Receber Digitado: ' || pagto_chave(p);
    END IF;
    IF p.datpag IS NULL OR p.datpag = ' ' THEN
        RETURN 'Título não está Recebido: ' || pagto_chave(p);
    END IF;
    PERFORM titulo_confere_valor(p, vlpagop, true);
    RETURN titulo_estorna(p, docp, datpagp, obsp, codlanp, idusup, 'D', 'P');
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
