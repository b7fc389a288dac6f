-- Pays a batch of open payables with one bank movement: 9 fields a record (cnpj, nota, serie, parcela, amount
-- paid, expense category, id_parc, store, the title's value as the window read it). Every title is locked (in id
-- order) and must be an open payable whose key, id, store and value agree, authorised unless the chain's switch
-- (first character of conf_gerais.par1) is "N", listed once, with an amount above zero and a registered category;
-- the amounts must add up to vlpagop. Each
-- title takes the account, document, date, its amount and category (the title as it was kept in parcelas_baixa);
-- the account gets one debit ("D"/"P") of the total, under the first title's category and store, without a title
-- key. Answers "OK" or the reason naming the title; nothing is written on a refusal.
CREATE OR REPLACE FUNCTION ins_pagtodiv_001(bcop text, agp text, ccp text, docp text, datpagp text, vlpagop text,
                                            obsp text, codlanp text, idusup text, tripa text)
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
    soma numeric := 0;
    total numeric;
    exige boolean;
    primeira_desp text;
    primeira_loja integer;
    usuario_nome text := pagto_usuario(idusup);
BEGIN
    PERFORM confere_tamanho('bco_extrato', jsonb_build_object('obs', obsp));
    campos := tripa_campos(tripa, 9, 'dos títulos');
    IF cardinality(campos) = 0 THEN
        RAISE EXCEPTION 'Nenhum Título Selecionado';
    END IF;
    total := tripa_valor(vlpagop, 'total pago');

    PERFORM pagto_confere_conta(bcop, agp, ccp, codlanp, datpagp);
    exige := coalesce(left((SELECT par1 FROM conf_gerais ORDER BY id LIMIT 1), 1), ' ') <> 'N';
    FOR linha IN 1 .. cardinality(campos) / 9 LOOP
        v_id := tripa_inteiro(campos[(linha - 1) * 9 + 7], 'id_parc do título ' || linha, false);
        IF v_id = ANY (ids) THEN
            RAISE EXCEPTION 'Título repetido no lote: id %', v_id;
        END IF;
        ids := ids || v_id;
    END LOOP;
    PERFORM 1 FROM parcelas WHERE id_parc = ANY (ids) ORDER BY id_parc FOR UPDATE;
    FOR linha IN 1 .. cardinality(campos) / 9 LOOP
        f := campos[(linha - 1) * 9 + 1 : linha * 9];
        SELECT * INTO p FROM parcelas WHERE id_parc = f[7]::integer;
        IF NOT FOUND OR p.cnpj <> f[1] OR p.nota <> f[2] OR p.serie <> f[3] OR p.parcela <> f[4] THEN
            RAISE EXCEPTION 'Título não Cadastrado: % (id %)', f[1] || f[2] || f[3] || f[4], f[7];
        END IF;
        v_valor := tripa_valor(f[5], 'valor pago do título ' || pagto_chave(p));
        PERFORM pagto_confere_titulo(p, exige, f[8], f[6], v_valor);
        PERFORM titulo_confere_valor(p, f[9]);
        soma := soma + v_valor;
        IF primeira_desp IS NULL THEN
            primeira_desp := f[6];
            primeira_loja := p.id_loja;
        END IF;
        INSERT INTO parcelas_baixa (id_parc, antes) VALUES (p.id_parc, to_jsonb(p))
            ON CONFLICT (id_parc) DO UPDATE SET antes = EXCLUDED.antes;
        UPDATE parcelas
           SET bco = bcop, ag = agp, cc = ccp, doc = coalesce(docp, ''), datpag = datpagp, vlpago = v_valor,
               desp_rec = f[6], dat_alt = to_char(current_date, 'YYMMDD'),
               hora_alt = to_char(localtimestamp, 'HH24:MI:SS'), usuario = usuario_nome
         WHERE id_parc = p.id_parc;
    END LOOP;
    IF soma <> total THEN
        RAISE EXCEPTION 'A Soma dos Títulos (%) difere do Total Pago (%)', valor_tela(soma), valor_tela(total);
    END IF;
    INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, tipo, desprec, codlan, cnpj, nota,
                             serie, pc, codbco, conc, obs, idloja)
    VALUES (bcop, agp, ccp, coalesce(docp, ''), datpagp, total, 'D', 'P', primeira_desp, btrim(codlanp),
            '00000000000000', '000000000', '000', '000', ' ', ' ', coalesce(obsp, ''),
            primeira_loja);
    RETURN 'OK';
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
