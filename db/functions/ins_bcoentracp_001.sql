-- A movement between two bank accounts of the chain, written in one call: the first account gets the credit
-- ("C"/"R", revenue category desprec1, code codlan1, obs1), the second the debit ("D"/"P", expense category
-- desprec2, code codlan2, obs2), both with the same date, document, value and store. Both rows or none: any
-- refusal writes nothing and answers the reason; "OK" when both rows are written.
CREATE OR REPLACE FUNCTION ins_bcoentracp_001(
    banco1 text, agencia1 text, conta1 text, datamov1 text, doc1 text, valor1 numeric, desprec1 text,
    codlan1 text, obs1 text, idloja1 integer, banco2 text, agencia2 text, conta2 text, desprec2 text,
    codlan2 text, obs2 text, OUT retorno text)
LANGUAGE plpgsql AS $$
BEGIN
    retorno := coalesce(texto_tamanho('bco_extrato', jsonb_build_object('doc', doc1, 'obs', obs1)),
                        texto_tamanho('bco_extrato', jsonb_build_object('obs', obs2)));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    -- both accounts locked until the movement is stored
    retorno := coalesce(trava_conta(banco1, agencia1, conta1), trava_conta(banco2, agencia2, conta2));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    IF banco1 = banco2 AND agencia1 = agencia2 AND conta1 = conta2 THEN
        retorno := 'A Contra Partida deve ser outra Conta';
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM bco_lanctos WHERE id_lancto = codlan1) THEN
        retorno := 'Código de Lançamento Não Cadastrado: ' || coalesce(codlan1, '');
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM bco_lanctos WHERE id_lancto = codlan2) THEN
        retorno := 'Código de Lançamento Não Cadastrado: ' || coalesce(codlan2, '');
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM receitas WHERE id_receita = desprec1) THEN
        retorno := 'Receita não Cadastrada: ' || coalesce(desprec1, '');
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM despesas WHERE id_despesa = desprec2) THEN
        retorno := 'Despesa não Cadastrada: ' || coalesce(desprec2, '');
        RETURN;
    END IF;
    IF coalesce(valor1, 0) <= 0 THEN
        retorno := 'Informe o Valor do Documento';
        RETURN;
    END IF;
    IF coalesce(datamov1, '') !~ '^[0-9]{6}$' THEN
        retorno := 'Data Inválida: ' || coalesce(datamov1, '');
        RETURN;
    END IF;
    INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, tipo, desprec, codlan, cnpj, nota,
                             serie, pc, codbco, conc, obs, idloja)
    VALUES (banco1, agencia1, conta1, doc1, datamov1, valor1, 'C', 'R', desprec1, codlan1, '00000000000000',
            '000000000', '000', '000', ' ', ' ', coalesce(obs1, ''), idloja1),
           (banco2, agencia2, conta2, doc1, datamov1, valor1, 'D', 'P', desprec2, codlan2, '00000000000000',
            '000000000', '000', '000', ' ', ' ', coalesce(obs2, ''), idloja1);
    retorno := 'OK';
END
$$;
