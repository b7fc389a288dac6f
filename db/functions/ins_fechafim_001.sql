-- The due date of a card receivable from the sale date, the operator's days and its rule: 1 the days as they are;
-- 2 to 6 the days, then the first Monday .. Friday on or after that day; 7 the next day of the month equal to the
-- days (the month's last day when it is shorter), after the sale date.
CREATE OR REPLACE FUNCTION fechafim_vencimento(venda date, dias integer, regra integer)
RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    d date;
    mes date;
BEGIN
    IF regra BETWEEN 2 AND 6 THEN
        d := venda + dias;
        -- isodow: 1 Monday .. 5 Friday; rule 2 is Monday
        RETURN d + ((regra - 1 - extract(isodow FROM d)::integer + 7) % 7);
    ELSIF regra = 7 THEN
        IF dias < 1 OR dias > 31 THEN
            RAISE EXCEPTION 'Dia de Vencimento inválido: %', dias;
        END IF;
        mes := date_trunc('month', venda)::date;
        LOOP
            d := least(mes + (dias - 1), (mes + interval '1 month - 1 day')::date);
            EXIT WHEN d > venda;
            mes := (mes + interval '1 month')::date;
        END LOOP;
        RETURN d;
    END IF;
    RETURN venda + dias;
END
$$;

-- Closes one terminal's day of one store: one fechafim_itens row per operator amount (key store + date + operator
-- (6) + terminal), one open card receivable ("R", origin "C") per operator and due date (another terminal's
-- closing of the same day adds to it while it is open), and the over or short as one movement on the cash
-- over/short account (none when that account is not set). Records of tripa_itens: operator id, description,
-- amount, rule number, bank, agency, account, revenue category, days, due date, fee rate (11 fields).
-- Closings of one store, date and terminal are serialised, so a second one is refused.
-- Answers "OK" or the reason; nothing is written on a refusal.
CREATE OR REPLACE FUNCTION ins_fechafim_001(xid_loja text, xdat_vend text, xpdv text, xvend_liq numeric,
                                            xvend_fin numeric, xsobra numeric, xfalta numeric, xcnpj text,
                                            xusuario text, xhora text, lbco text, lagen text, lcc text, ldesp text,
                                            lrece text, tripa_itens text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    f text[];
    linha integer;
    loja integer;
    venda date;
    v_id integer;
    v_valor numeric;
    v_regra integer;
    v_dias integer;
    v_vencto text;
    c cartoes%ROWTYPE;
    titulo integer;
    v_nota text;
    v_parcela integer;
    ids integer[] := '{}';
    retorno_trava text;
BEGIN
    IF xid_loja IS NULL OR xid_loja !~ '^[0-9]{2}$' THEN
        RAISE EXCEPTION 'Loja inválida: "%"', coalesce(xid_loja, '');
    END IF;
    loja := xid_loja::integer;
    IF NOT EXISTS (SELECT 1 FROM lojas WHERE id_loja = loja) THEN
        RAISE EXCEPTION 'Loja não Cadastrada: %', xid_loja;
    END IF;
    PERFORM tripa_data(xdat_vend, 'data da venda', false);
    venda := to_date('20' || xdat_vend, 'YYYYMMDD');
    IF xpdv IS NULL OR xpdv !~ '^[0-9]{3}$' THEN
        RAISE EXCEPTION 'Caixa inválido: "%"', coalesce(xpdv, '');
    END IF;
    IF coalesce(xsobra, 0) < 0 OR coalesce(xfalta, 0) < 0 OR (xsobra > 0 AND xfalta > 0) THEN
        RAISE EXCEPTION 'Sobra/Falta inválidas: % / %', xsobra, xfalta;
    END IF;
    PERFORM confere_tamanho('fechafim_itens', jsonb_build_object('hora', xhora));
    PERFORM confere_tamanho('bco_extrato', jsonb_build_object('banco', lbco, 'agencia', lagen, 'conta', lcc,
                                                              'desprec', CASE WHEN xsobra > 0 THEN lrece ELSE ldesp END));
    campos := tripa_campos(tripa_itens, 11, 'das finalizadoras');
    IF cardinality(campos) = 0 THEN
        RAISE EXCEPTION 'Nenhum Valor Informado para as Finalizadoras';
    END IF;
    -- the terminal and the over/short account held until the closing is stored, so a deletion meanwhile finds them
    retorno_trava := coalesce(trava_pdv(loja, xpdv),
                              CASE WHEN (xsobra > 0 OR xfalta > 0) AND btrim(coalesce(lbco, '')) <> ''
                                   THEN trava_conta(lbco, lagen, lcc) END);
    IF retorno_trava IS NOT NULL THEN
        RAISE EXCEPTION '%', retorno_trava;
    END IF;
    -- two closings of the same terminal wait for each other; the second finds the first's rows
    PERFORM pg_advisory_xact_lock(hashtext('fechafim' || xid_loja || xdat_vend || xpdv));
    IF EXISTS (SELECT 1 FROM fechafim_itens
                WHERE id_itens LIKE xid_loja || xdat_vend || '%' AND right(id_itens, 3) = xpdv) THEN
        RAISE EXCEPTION 'Movimento desse Caixa já encontra-se encerrado';
    END IF;
    -- the receivables of a store and day are written one closing at a time
    PERFORM pg_advisory_xact_lock(hashtext('fechafim' || xid_loja || xdat_vend));
    FOR linha IN 1 .. cardinality(campos) / 11 LOOP
        f := campos[(linha - 1) * 11 + 1 : linha * 11];
        v_id := tripa_inteiro(f[1], 'finalizadora ' || linha, false);
        IF v_id = ANY (ids) THEN
            RAISE EXCEPTION 'Finalizadora repetida: %', f[2];
        END IF;
        ids := ids || v_id;
        SELECT * INTO c FROM cartoes WHERE id_cartao = v_id;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Cartão não Cadastrado: % %', f[1], f[2];
        END IF;
        v_valor := tripa_valor(f[3], 'valor de ' || c.desc_cart);
        IF v_valor < 0 THEN
            RAISE EXCEPTION 'Valor negativo para %', c.desc_cart;
        END IF;
        v_regra := coalesce(tripa_inteiro(f[4], 'regra de ' || c.desc_cart, true), 1);
        IF v_regra NOT BETWEEN 1 AND 7 THEN
            v_regra := 1;
        END IF;
        PERFORM confere_tamanho('parcelas', jsonb_build_object('desp_rec', btrim(f[8])));
        v_dias := coalesce(tripa_inteiro(f[9], 'dias de ' || c.desc_cart, true), 0);
        v_vencto := to_char(fechafim_vencimento(venda, v_dias, v_regra), 'YYMMDD');
        INSERT INTO fechafim_itens (id_itens, id_loja, dat_vend, pdv, id_cartao, desc_cart, valor, vencto, usuario,
                                    hora)
        VALUES (xid_loja || xdat_vend || lpad(v_id::text, 6, '0') || xpdv, loja, xdat_vend, xpdv, v_id,
                c.desc_cart, v_valor, v_vencto, xusuario, xhora);
        IF v_valor = 0 THEN
            CONTINUE;
        END IF;
        v_nota := xid_loja || xdat_vend || '0';
        SELECT id_parc INTO titulo FROM parcelas
         WHERE tipo = 'R' AND origem_receita = 'C' AND id_cartao = v_id AND id_loja = loja AND nota = v_nota
           AND vencto = v_vencto AND vlpago = 0
         ORDER BY id_parc LIMIT 1 FOR UPDATE;
        IF FOUND THEN
            UPDATE parcelas SET valor = valor + v_valor, dat_alt = to_char(current_date, 'YYMMDD'),
                                hora_alt = xhora, usuario = xusuario
             WHERE id_parc = titulo;
        ELSE
            SELECT count(*) + 1 INTO v_parcela FROM parcelas
             WHERE cnpj = lpad(v_id::text, 14, '0') AND nota = v_nota AND serie = '001';
            INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, desp_rec, dat_alt, hora_alt,
                                  usuario, id_loja, origem_receita, id_cartao)
            VALUES ('R', lpad(v_id::text, 14, '0'), v_nota, '001', lpad(v_parcela::text, 3, '0'), v_vencto,
                    v_valor, coalesce(nullif(btrim(f[8]), ''), c.cod_receita), to_char(current_date, 'YYMMDD'),
                    xhora, xusuario, loja, 'C', v_id);
        END IF;
    END LOOP;
    IF (xsobra > 0 OR xfalta > 0) AND btrim(coalesce(lbco, '')) <> '' THEN
        INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, tipo, desprec, codlan, cnpj, nota,
                                 serie, pc, codbco, conc, obs, idloja)
        VALUES (lbco, lagen, lcc, xid_loja || xdat_vend || xpdv, xdat_vend, greatest(xsobra, xfalta),
                CASE WHEN xsobra > 0 THEN 'C' ELSE 'D' END, CASE WHEN xsobra > 0 THEN 'R' ELSE 'P' END,
                CASE WHEN xsobra > 0 THEN lrece ELSE ldesp END, '', '00000000000000', '000000000', '000', '000',
                ' ', ' ',
                CASE WHEN xsobra > 0 THEN 'Sobra' ELSE 'Falta' END || ' Caixa ' || xpdv || ' '
                    || to_char(venda, 'DD/MM/YY'),
                loja);
    END IF;
    RETURN 'OK';
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
