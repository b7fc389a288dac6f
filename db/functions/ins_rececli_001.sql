-- Receives open receivables of one customer into one account (receb_baixa: 10 fields a record). vlpago3 and vldev
-- are the window's totals as shown ("1.234,56"): the amounts received must add up to vlpago3 and the titles'
-- values to vldev. A vlsaldo above 0 must be vldev - vlpago3 and becomes one new open title of the customer,
-- numbered xnota/xserie/xparcela in store xloja, due on the receipt date, under the first title's category, with
-- the note "Saldo Baixa " + obsp + " Doc." + docp; a key already used by any title refuses the whole receipt. The
-- account gets one credit ("C"/"R") of the total under the history code, without a title key. Answers "OK" or the
-- reason; nothing is written on a refusal.
CREATE OR REPLACE FUNCTION ins_rececli_001(bcop text, agp text, ccp text, docp text, datpagp text, vlsaldo text,
                                           obsp text, codlanp text, idusup text, vlpago3 text, vldev text,
                                           xnota text, xserie text, xparcela text, xloja text, tripa text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    total numeric;
    devido numeric;
    saldo numeric;
    loja integer;
    novo integer;
    b record;
BEGIN
    total := receb_total_tela(vlpago3, 'total recebido');
    devido := receb_total_tela(vldev, 'total devido');
    saldo := tripa_valor(vlsaldo, 'saldo');
    PERFORM confere_tamanho('bco_extrato', jsonb_build_object('obs', obsp));
    b := receb_baixa(bcop, agp, ccp, docp, datpagp, codlanp, idusup, tripa);
    IF b.soma <> total THEN
        RAISE EXCEPTION 'A Soma dos Títulos (%) difere do Total Recebido (%)', valor_tela(b.soma), valor_tela(total);
    END IF;
    IF b.cliente IS NULL THEN
        RAISE EXCEPTION 'Títulos de mais de um Cliente na mesma Baixa';
    END IF;
    IF b.soma_valor <> devido THEN
        RAISE EXCEPTION 'A Soma dos Valores dos Títulos (%) difere do Total Devido (%)', valor_tela(b.soma_valor),
            valor_tela(devido);
    END IF;
    IF saldo < 0 OR (saldo > 0 AND saldo <> devido - total) THEN
        RAISE EXCEPTION 'Saldo inválido: % (devido % e recebido %)', valor_tela(saldo), valor_tela(devido),
            valor_tela(total);
    END IF;
    IF saldo > 0 THEN
        loja := tripa_inteiro(xloja, 'loja do novo título', false);
        IF NOT EXISTS (SELECT 1 FROM lojas WHERE id_loja = loja) THEN
            RAISE EXCEPTION 'Loja não Cadastrada: %', xloja;
        END IF;
        IF coalesce(xnota, '') !~ '^[0-9]{9}$' OR coalesce(xserie, '') !~ '^[0-9]{3}$'
           OR coalesce(xparcela, '') !~ '^[0-9]{3}$' THEN
            RAISE EXCEPTION 'Número do novo Título inválido: %', coalesce(xnota, '') || '/' || coalesce(xserie, '');
        END IF;
        PERFORM receb_trava_chave(b.cliente, xnota, xserie, xparcela);
        INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, cc, doc, datpag, vlpago,
                              desp_rec, dat_alt, hora_alt, usuario, id_loja, origem_receita, id_cartao,
                              chave_cartao, condicao)
        VALUES ('R', b.cliente, xnota, xserie, xparcela, datpagp, saldo, ' ', ' ', ' ', ' ', ' ', 0, b.primeira_rec,
                to_char(current_date, 'YYMMDD'), to_char(localtimestamp, 'HH24:MI:SS'), pagto_usuario(idusup), loja,
                'T', 0, ' ', 1)
        RETURNING id_parc INTO novo;
        INSERT INTO parcelas_obs (id_parct, observacao)
        VALUES (novo, 'Saldo Baixa ' || coalesce(obsp, '') || ' Doc.' || coalesce(docp, ''));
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
