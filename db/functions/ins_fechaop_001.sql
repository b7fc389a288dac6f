-- Records one operator closing: the ope_fecha row from the scalar arguments and one ope_fecha_filho row per record
-- of tripa_itens (11 fields: card id, tender, amount with ".", rule, bank, agency, account, revenue category,
-- days, due date, fee; the tender and the amount are kept). Answers "Ok - " + id_opfecha, or the reason with
-- nothing written: a malformed argument or text, or the operator and business date already closed (the unique
-- index on id_ope, data_mov makes a second workstation's closing wait for the first and then refuse).
CREATE OR REPLACE FUNCTION ins_fechaop_001(xid_loja text, xdat_vend text, xpdv text, xvalor numeric, xid_op integer,
                                           xnome_op text, xdata_fecha text, xhora_fecha text, xusu_fecha text,
                                           xvalordinheiro numeric, xdif numeric, tripa_itens text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    f text[];
    linha integer;
    novo integer;
    fechado ope_fecha%ROWTYPE;
    recusa text;
BEGIN
    PERFORM confere_tamanho('ope_fecha', jsonb_build_object('nome_ope', btrim(xnome_op), 'hora_fecha', xhora_fecha));
    IF xid_loja IS NULL OR xid_loja !~ '^[0-9]{2}$' THEN
        RAISE EXCEPTION 'Loja inválida: "%"', coalesce(xid_loja, '');
    END IF;
    PERFORM tripa_data(xdat_vend, 'data do movimento', false);
    PERFORM tripa_data(xdata_fecha, 'data do fechamento', false);
    IF xpdv IS NULL OR xpdv !~ '^[0-9]{3}$' THEN
        RAISE EXCEPTION 'PDV inválido: "%"', coalesce(xpdv, '');
    END IF;
    IF xid_op IS NULL OR xid_op <= 0 THEN
        RAISE EXCEPTION 'Operador inválido: %', coalesce(xid_op::text, '');
    END IF;
    IF xvalor IS NULL OR xvalordinheiro IS NULL OR xdif IS NULL THEN
        RAISE EXCEPTION 'Valores do Fechamento não Informados';
    END IF;
    campos := tripa_campos(tripa_itens, 11, 'das finalizadoras');
    -- the terminal and the operator held until the closing is stored, so a deletion meanwhile finds it
    recusa := coalesce(trava_pdv(xid_loja::integer, xpdv), trava_operador(xid_op));
    IF recusa IS NOT NULL THEN
        RETURN recusa;
    END IF;
    INSERT INTO ope_fecha (id_ope, nome_ope, id_lj, pdv, data_mov, data_fecha, hora_fecha, usu_fecha, valor,
                           valordinheiro, dif)
    VALUES (xid_op, btrim(xnome_op), xid_loja::integer, xpdv, xdat_vend, xdata_fecha, xhora_fecha, xusu_fecha,
            xvalor, xvalordinheiro, xdif)
    RETURNING id_opfecha INTO novo;
    FOR linha IN 1 .. cardinality(campos) / 11 LOOP
        f := campos[(linha - 1) * 11 + 1 : linha * 11];
        IF btrim(f[2]) = '' THEN
            RAISE EXCEPTION 'Finalizadora sem descrição na linha %', linha;
        END IF;
        INSERT INTO ope_fecha_filho (id_opfecha_fk, desc_cartao, vl_fin)
        VALUES (novo, f[2], tripa_valor(f[3], 'valor de ' || f[2]));
    END LOOP;
    RETURN 'Ok - ' || novo;
EXCEPTION
    WHEN unique_violation THEN
        SELECT * INTO fechado FROM ope_fecha WHERE id_ope = xid_op AND data_mov = xdat_vend;
        RETURN 'Movimento já Encerrado em ' || coalesce(substr(fechado.data_fecha, 5, 2) || '/'
               || substr(fechado.data_fecha, 3, 2) || '/' || substr(fechado.data_fecha, 1, 2), '')
               || ' p/' || coalesce(fechado.usu_fecha, '');
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
