-- Authorises open payables: 8 fields a record (title key of 29 characters, cnpj, nota, serie, parcela, store,
-- value, id_parc). Each title is locked and must be an open payable not yet authorised whose key and id agree,
-- still of the value the window showed; it gets doc "AU" + the date and origin "A". One refusal writes nothing and
-- answers the reason naming the title; "OK" otherwise.
CREATE OR REPLACE FUNCTION ins_autorizapg_001(data_auto text, id_auto integer, tripa_itens text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    f text[];
    linha integer;
    p parcelas%ROWTYPE;
    usuario_nome text;
BEGIN
    PERFORM tripa_data(data_auto, 'data da autorização', false);
    campos := tripa_campos(tripa_itens, 8, 'da autorização');
    IF cardinality(campos) = 0 THEN
        RETURN 'Nenhum Título Selecionado';
    END IF;
    usuario_nome := pagto_usuario(id_auto::text);
    FOR linha IN 1 .. cardinality(campos) / 8 LOOP
        f := campos[(linha - 1) * 8 + 1 : linha * 8];
        SELECT * INTO p FROM parcelas WHERE id_parc = tripa_inteiro(f[8], 'id_parc do título ' || linha, false)
           FOR UPDATE;
        IF NOT FOUND OR pagto_chave(p) <> f[1] OR f[1] <> f[2] || f[3] || f[4] || f[5] THEN
            RAISE EXCEPTION 'Título não Cadastrado: % (id %)', f[1], f[8];
        END IF;
        IF p.tipo <> 'P' THEN
            RAISE EXCEPTION 'Não é um Título de Pagamento: %', f[1];
        END IF;
        IF p.datpag IS DISTINCT FROM ' ' THEN
            RAISE EXCEPTION 'Título já Pago: %', f[1];
        END IF;
        IF left(coalesce(p.doc, ''), 1) <> ' ' THEN
            RAISE EXCEPTION 'Título já Autorizado: %', f[1];
        END IF;
        PERFORM titulo_confere_valor(p, f[7]);
        UPDATE parcelas
           SET doc = 'AU' || data_auto, origem_receita = 'A', dat_alt = data_auto,
               hora_alt = to_char(localtimestamp, 'HH24:MI:SS'), usuario = usuario_nome
         WHERE id_parc = p.id_parc;
    END LOOP;
    RETURN 'OK';
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
