-- Settles card receivables paid by their operators: 14 fields a record (note, bank, agency, account, amount
-- received, revenue category, id_parc, cnpj, nota, serie, parcela, fee, store, the title's value as the window
-- read it). Every title is locked (in id order) and must be a card receivable (origin "C") still unpaid (vlpago 0;
-- datpag is not looked at: the operator closing keeps a fee text there) whose key, store and value agree (another
-- terminal's closing adds to an open card receivable), listed once, with an amount above zero and a fee
-- from zero up to the amount. Each title takes the operator's account, document, date, amount received and
-- revenue category; the operator's account gets one credit ("C"/"R") of the amount less the fee per title, with
-- the title's key and the history code. Answers "OK" or the reason naming the title; nothing is written on a
-- refusal.
CREATE OR REPLACE FUNCTION ins_recebcar_001(datpagp text, codlanp text, idusup text, docp text, tripa text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    f text[];
    linha integer;
    p parcelas%ROWTYPE;
    ids integer[] := '{}';
    v_id integer;
    v_valor numeric;
    v_taxa numeric;
    n integer;
    usuario_nome text := pagto_usuario(idusup);
    recusa text;
BEGIN
    campos := tripa_campos(tripa, 14, 'dos títulos');
    IF cardinality(campos) = 0 THEN
        RAISE EXCEPTION 'Nenhum Título Selecionado';
    END IF;
    PERFORM tripa_data(datpagp, 'data de recebimento', false);
    IF NOT EXISTS (SELECT 1 FROM bco_lanctos WHERE id_lancto = btrim(coalesce(codlanp, ''))) THEN
        RAISE EXCEPTION 'Código de Lançamento Não Cadastrado: %', coalesce(codlanp, '');
    END IF;
    FOR linha IN 1 .. cardinality(campos) / 14 LOOP
        v_id := tripa_inteiro(campos[(linha - 1) * 14 + 7], 'id_parc do título ' || linha, false);
        IF v_id = ANY (ids) THEN
            RAISE EXCEPTION 'Título repetido no lote: id %', v_id;
        END IF;
        ids := ids || v_id;
    END LOOP;
    PERFORM 1 FROM parcelas WHERE id_parc = ANY (ids) ORDER BY id_parc FOR UPDATE;
    FOR linha IN 1 .. cardinality(campos) / 14 LOOP
        f := campos[(linha - 1) * 14 + 1 : linha * 14];
        SELECT * INTO p FROM parcelas WHERE id_parc = f[7]::integer;
        IF NOT FOUND OR p.cnpj IS DISTINCT FROM f[8] OR p.nota IS DISTINCT FROM f[9]
           OR p.serie IS DISTINCT FROM f[10] OR p.parcela IS DISTINCT FROM f[11] THEN
            RAISE EXCEPTION 'Título não Cadastrado: % (id %)', f[8] || f[9] || f[10] || f[11], f[7];
        END IF;
        IF p.origem_receita IS DISTINCT FROM 'C' THEN
            RAISE EXCEPTION 'Não é um Título de Cartão: %', pagto_chave(p);
        END IF;
        IF btrim(f[13]) !~ '^[0-9]{1,4}$' OR btrim(f[13])::integer IS DISTINCT FROM p.id_loja THEN
            RAISE EXCEPTION 'Loja % não é a do Título %', f[13], pagto_chave(p);
        END IF;
        IF p.vlpago <> 0 THEN
            RAISE EXCEPTION 'Título já Baixado: %', pagto_chave(p);
        END IF;
        PERFORM titulo_confere_valor(p, f[14]);
        PERFORM confere_tamanho('bco_extrato', jsonb_build_object('obs', f[1])),
                confere_tamanho('parcelas', jsonb_build_object('bco', f[2], 'ag', f[3], 'cc', f[4], 'desp_rec', f[6]));
        -- the account held until the settlement is stored
        recusa := trava_conta(f[2], f[3], f[4]);
        IF recusa IS NOT NULL THEN
            RAISE EXCEPTION '%', recusa;
        END IF;
        v_valor := tripa_valor(f[5], 'valor recebido do título ' || pagto_chave(p));
        v_taxa := tripa_valor(f[12], 'taxa do título ' || pagto_chave(p));
        IF v_valor <= 0 THEN
            RAISE EXCEPTION 'Valor Recebido inválido no Título %', pagto_chave(p);
        END IF;
        IF v_taxa < 0 OR v_taxa > v_valor THEN
            RAISE EXCEPTION 'Taxa inválida no Título %', pagto_chave(p);
        END IF;
        UPDATE parcelas
           SET bco = f[2], ag = f[3], cc = f[4], doc = coalesce(docp, ''), datpag = datpagp, vlpago = v_valor,
               desp_rec = f[6], dat_alt = to_char(current_date, 'YYMMDD'),
               hora_alt = to_char(localtimestamp, 'HH24:MI:SS'), usuario = usuario_nome
         WHERE id_parc = p.id_parc AND vlpago = 0;
        GET DIAGNOSTICS n = ROW_COUNT;
        IF n <> 1 THEN
            RAISE EXCEPTION 'Título já Baixado: %', pagto_chave(p);
        END IF;
        INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, tipo, desprec, codlan, cnpj, nota,
                                 serie, pc, codbco, conc, obs, idloja)
        VALUES (f[2], f[3], f[4], coalesce(docp, ''), datpagp, v_valor - v_taxa, 'C', 'R', f[6], btrim(codlanp),
                p.cnpj, p.nota, p.serie, p.parcela, ' ', ' ', coalesce(f[1], ''), p.id_loja);
    END LOOP;
    RETURN 'OK';
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
