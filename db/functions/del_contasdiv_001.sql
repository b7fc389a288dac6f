-- Deletes a hand-typed expense note and its payables. The note's rows are locked first, so a payment made
-- meanwhile on another workstation is seen: any installment with a payment refuses the whole deletion.
-- Answers exactly "OK", or the reason with nothing deleted.
CREATE OR REPLACE FUNCTION del_contasdiv_001(p_cnpj text, p_nota text, p_serie text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    chave text := coalesce(p_cnpj, '') || coalesce(p_nota, '') || coalesce(p_serie, '');
BEGIN
    PERFORM 1 FROM notacontas WHERE id_nf = chave FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'Nota não encontrada: ' || chave;
    END IF;
    PERFORM 1 FROM parcelas WHERE tipo = 'P' AND cnpj = p_cnpj AND nota = p_nota AND serie = p_serie FOR UPDATE;
    IF EXISTS (SELECT 1 FROM parcelas WHERE tipo = 'P' AND cnpj = p_cnpj AND nota = p_nota AND serie = p_serie
                                        AND vlpago <> 0) THEN
        RETURN 'Não podemos Excluir porque alguma parcela foi Paga';
    END IF;
    DELETE FROM parcelas WHERE tipo = 'P' AND cnpj = p_cnpj AND nota = p_nota AND serie = p_serie;
    DELETE FROM notacontas WHERE id_nf = chave;
    RETURN 'OK';
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
