-- Saves a bank reconciliation of one account. tripa1: the file's lines, 6 fields a line (key, date yymmdd, amount,
-- document, paired id_extrato or 0, memo); tripa2: the paired entries, 3 fields (id_extrato, document, date). A
-- line's key (bank + account + FITID, padded with "." to 35) is stored once: a line saved again only fills in an
-- entry its stored row lacked. An entry must be of the account, paired with exactly one line of the text, and not
-- already reconciled with another stored line; a pairing already stored is sent as a line only. Paired entries take conc "S", the document and the date sent.
-- Answers "OK" or the reason; nothing is written on a refusal.
CREATE OR REPLACE FUNCTION ins_concilia_001(bancop text, agenciap text, contap text, id_usup text, tripa1 text,
                                            tripa2 text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    linhas text[];
    pares text[];
    f text[];
    i integer;
    v_chave text;
    v_id integer;
    v_fk integer;
    chaves text[] := '{}';
    ids_linhas integer[] := '{}';
    chaves_linhas text[] := '{}';
    ids integer[] := '{}';
    e bco_extrato%ROWTYPE;
    guardado extrato_ofx%ROWTYPE;
    prefixo text;
BEGIN
    PERFORM tripa_inteiro(id_usup, 'usuário', false);
    IF coalesce(bancop, '') !~ '^[0-9]{4}$' OR coalesce(agenciap, '') !~ '^[0-9]{5}$'
       OR coalesce(contap, '') !~ '^[0-9]{11}$' THEN
        RAISE EXCEPTION 'Banco/Agência/Conta inválidos';
    END IF;
    prefixo := bancop || contap;
    linhas := tripa_campos(tripa1, 6, 'das linhas do extrato');
    pares := tripa_campos(tripa2, 3, 'dos lançamentos conciliados');
    IF cardinality(linhas) = 0 THEN
        RAISE EXCEPTION 'Nenhum Lançamento Bancário';
    END IF;

    -- the lines: keys of this account, each once; each entry paired with one line at most
    FOR i IN 1 .. cardinality(linhas) / 6 LOOP
        f := linhas[(i - 1) * 6 + 1 : i * 6];
        v_chave := f[1];
        IF length(v_chave) <> 35 OR left(v_chave, 15) <> prefixo THEN
            RAISE EXCEPTION 'Identificação inválida na linha %: "%"', i, v_chave;
        END IF;
        IF v_chave = ANY (chaves) THEN
            RAISE EXCEPTION 'Identificação repetida no extrato (FITID): %', substr(v_chave, 16);
        END IF;
        chaves := chaves || v_chave;
        PERFORM tripa_data(f[2], 'data da linha ' || i, false);
        PERFORM tripa_valor(f[3], 'valor da linha ' || i);
        PERFORM confere_tamanho('extrato_ofx', jsonb_build_object('checknum', f[4], 'cp_memo', f[6]));
        v_fk := tripa_inteiro(f[5], 'lançamento da linha ' || i, false);
        -- a pairing saved before is not sent again among the entries
        IF v_fk > 0 AND NOT EXISTS (SELECT 1 FROM extrato_ofx WHERE id_chave = v_chave AND id_extrato_fk = v_fk) THEN
            IF v_fk = ANY (ids_linhas) THEN
                RAISE EXCEPTION 'Lançamento % conciliado com duas linhas do extrato', v_fk;
            END IF;
            ids_linhas := ids_linhas || v_fk;
            chaves_linhas := chaves_linhas || v_chave;
        END IF;
    END LOOP;

    FOR i IN 1 .. cardinality(pares) / 3 LOOP
        v_id := tripa_inteiro(pares[(i - 1) * 3 + 1], 'lançamento ' || i, false);
        IF v_id = ANY (ids) THEN
            RAISE EXCEPTION 'Lançamento repetido: %', v_id;
        END IF;
        ids := ids || v_id;
        PERFORM tripa_data(pares[(i - 1) * 3 + 3], 'data do lançamento ' || v_id, false);
    END LOOP;
    IF (SELECT count(*) FROM unnest(ids_linhas) x WHERE x <> ALL (ids)) > 0
       OR (SELECT count(*) FROM unnest(ids) x WHERE x <> ALL (ids_linhas)) > 0 THEN
        RAISE EXCEPTION 'Linhas do extrato e lançamentos conciliados não conferem';
    END IF;

    PERFORM 1 FROM bco_extrato WHERE id_extrato = ANY (ids) ORDER BY id_extrato FOR UPDATE;
    PERFORM 1 FROM extrato_ofx WHERE id_chave = ANY (chaves) ORDER BY id_chave FOR UPDATE;
    FOR i IN 1 .. cardinality(pares) / 3 LOOP
        v_id := pares[(i - 1) * 3 + 1]::integer;
        SELECT * INTO e FROM bco_extrato WHERE id_extrato = v_id;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Lançamento não Cadastrado: %', v_id;
        END IF;
        IF e.banco IS DISTINCT FROM bancop OR e.agencia IS DISTINCT FROM agenciap OR e.conta IS DISTINCT FROM contap THEN
            RAISE EXCEPTION 'Lançamento % não é da Conta %/%/%', v_id, bancop, agenciap, contap;
        END IF;
        v_chave := chaves_linhas[array_position(ids_linhas, v_id)];
        IF EXISTS (SELECT 1 FROM extrato_ofx WHERE id_extrato_fk = v_id AND id_chave <> v_chave) THEN
            RAISE EXCEPTION 'Lançamento % já Conciliado com outro Lançamento do Banco', v_id;
        END IF;
        UPDATE bco_extrato
           SET conc = 'S', doc = coalesce(pares[(i - 1) * 3 + 2], ''), datamov = pares[(i - 1) * 3 + 3]
         WHERE id_extrato = v_id;
    END LOOP;

    FOR i IN 1 .. cardinality(linhas) / 6 LOOP
        f := linhas[(i - 1) * 6 + 1 : i * 6];
        v_fk := f[5]::integer;
        SELECT * INTO guardado FROM extrato_ofx WHERE id_chave = f[1];
        IF NOT FOUND THEN
            INSERT INTO extrato_ofx (id_chave, dtposted, vlr, checknum, id_extrato_fk, cp_memo)
            VALUES (f[1], f[2], tripa_valor(f[3], 'valor'), f[4], v_fk, f[6])
            ON CONFLICT (id_chave) DO NOTHING;
            IF FOUND THEN
                CONTINUE;
            END IF;
            -- stored at this moment by another workstation (waited for): taken as a line saved before, unless it
            -- was paired there with another entry
            SELECT * INTO guardado FROM extrato_ofx WHERE id_chave = f[1] FOR UPDATE;
            IF v_fk > 0 AND coalesce(guardado.id_extrato_fk, 0) NOT IN (0, v_fk) THEN
                RAISE EXCEPTION 'O Lançamento do Banco % já foi conciliado em outra estação. Nada foi gravado; '
                                'consulte novamente.', btrim(substr(f[1], 16), '.');
            END IF;
        END IF;
        IF v_fk > 0 AND coalesce(guardado.id_extrato_fk, 0) = 0 THEN
            UPDATE extrato_ofx SET id_extrato_fk = v_fk, cp_memo = f[6] WHERE id_chave = f[1];
        ELSIF v_fk > 0 AND guardado.id_extrato_fk <> v_fk THEN
            RAISE EXCEPTION 'Lançamento do Banco % já Conciliado com o Lançamento %', substr(f[1], 16),
                guardado.id_extrato_fk;
        END IF;
    END LOOP;
    RETURN 'OK';
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
