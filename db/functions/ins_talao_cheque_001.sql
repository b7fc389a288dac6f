-- A cheque book of one bank account and one blank leaf per cheque number of its range (status "B", value 0, no
-- date). Refuses an unknown account, a range that is not first <= last, a count that does not match the range, a
-- book over 1,000 leaves and a range overlapping a book of the same account; nothing is written then and the
-- answer is the reason. Answers "Ok - " and the number of leaves created.
CREATE OR REPLACE FUNCTION ins_talao_cheque_001(
    bancoP text, agenciaP text, contaP text, primeiroP text, ultimoP text, quant_folhasP integer,
    OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    prim bigint;
    ult bigint;
    talao integer;
BEGIN
    -- the account locked until the book is stored
    retorno := trava_conta(bancoP, agenciaP, contaP);
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    IF coalesce(primeiroP, '') !~ '^[0-9]{1,8}$' OR coalesce(ultimoP, '') !~ '^[0-9]{1,8}$' THEN
        retorno := 'Números de cheque inválidos: ' || coalesce(primeiroP, '') || ' a ' || coalesce(ultimoP, '');
        RETURN;
    END IF;
    prim := primeiroP::bigint;
    ult := ultimoP::bigint;
    IF prim < 1 OR ult < prim THEN
        retorno := 'O primeiro número tem que ser menor que o segundo.';
        RETURN;
    END IF;
    IF ult - prim + 1 <> coalesce(quant_folhasP, 0) THEN
        retorno := 'Quantidade de fôlhas não confere com o intervalo: ' || (ult - prim + 1);
        RETURN;
    END IF;
    IF ult - prim + 1 > 1000 THEN
        retorno := 'Um talão não pode ter mais de 1000 fôlhas.';
        RETURN;
    END IF;
    -- one book at a time per account, so two overlapping books cannot pass the check together
    PERFORM pg_advisory_xact_lock(hashtext('talaocheque:' || bancoP || agenciaP || contaP));
    SELECT id_talao INTO talao FROM talaocheque
     WHERE banco = bancoP AND agencia = agenciaP AND conta = contaP
       AND primeiro ~ '^[0-9]+$' AND ultimo ~ '^[0-9]+$'
       AND primeiro::bigint <= ult AND ultimo::bigint >= prim
     LIMIT 1;
    IF FOUND THEN
        retorno := 'Intervalo já cadastrado no talão ' || talao || ' desta conta.';
        RETURN;
    END IF;
    INSERT INTO talaocheque (banco, agencia, conta, primeiro, ultimo, quant_folhas)
    VALUES (bancoP, agenciaP, contaP, lpad(prim::text, 8, '0'), lpad(ult::text, 8, '0'), ult - prim + 1)
    RETURNING id_talao INTO talao;
    INSERT INTO cheques (bco, age, cc, vl_cheque, dat_cheque, status, observa, cheque, id_talao_fk)
    SELECT bancoP, agenciaP, contaP, 0, '', 'B', '', lpad(n::text, 8, '0'), talao
      FROM generate_series(prim, ult) AS n;
    retorno := 'Ok - ' || (ult - prim + 1);
END
$$;
