-- Receives a batch of open receivables into one account (receb_baixa: 10 fields a record); the amounts must add up
-- to vlpagop ("1234.56"). The account gets one credit ("C"/"R") of the total under the history code, the first
-- title's category and store, without a title key. Answers "OK" or the reason naming the title; nothing is written
-- on a refusal.
CREATE OR REPLACE FUNCTION ins_recebdiv_001(bcop text, agp text, ccp text, docp text, datpagp text, vlpagop text,
                                            obsp text, codlanp text, idusup text, tripa text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    total numeric;
    b record;
BEGIN
    total := tripa_valor(vlpagop, 'total recebido');
    PERFORM confere_tamanho('bco_extrato', jsonb_build_object('obs', obsp));
    b := receb_baixa(bcop, agp, ccp, docp, datpagp, codlanp, idusup, tripa);
    IF b.soma <> total THEN
        RAISE EXCEPTION 'A Soma dos Títulos (%) difere do Total Recebido (%)', valor_tela(b.soma), valor_tela(total);
    END IF;
    INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, tipo, desprec, codlan, cnpj, nota,
                             serie, pc, codbco, conc, obs, idloja)
    VALUES (bcop, agp, ccp, coalesce(docp, ''), datpagp, total, 'C', 'R', b.primeira_rec, btrim(codlanp),
            '00000000000000', '000000000', '000', '000', ' ', ' ', coalesce(obsp, ''), b.primeira_loja);
    RETURN 'OK';
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
