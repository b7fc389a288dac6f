-- The exit window's counter-entry: the same sixteen arguments and the same two rows as ins_bcoentracp_001
-- (the first account, with the revenue category, is credited; the second, with the expense category, debited).
-- The windows differ only in which account they show on top.
CREATE OR REPLACE FUNCTION ins_bcosaidacp_001(
    banco1 text, agencia1 text, conta1 text, datamov1 text, doc1 text, valor1 numeric, desprec1 text,
    codlan1 text, obs1 text, idloja1 integer, banco2 text, agencia2 text, conta2 text, desprec2 text,
    codlan2 text, obs2 text, OUT retorno text)
LANGUAGE sql AS $$
    SELECT ins_bcoentracp_001(banco1, agencia1, conta1, datamov1, doc1, valor1, desprec1, codlan1, obs1, idloja1,
                              banco2, agencia2, conta2, desprec2, codlan2, obs2);
$$;
