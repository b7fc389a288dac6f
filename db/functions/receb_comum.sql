-- Helpers of the receipt functions (ins_titreceber_001, ins_recebdiv_001, ins_rececli_001, ins_estorno_002). Each
-- raises with the Portuguese reason that the calling function answers; only receb_baixa writes.

-- A total as the receipt window shows it, "1.234,56": dots every three digits, a comma and two decimals.
CREATE OR REPLACE FUNCTION receb_total_tela(valor text, campo text)
RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF valor IS NULL OR btrim(valor) !~ '^[0-9]{1,3}(\.[0-9]{3})*,[0-9]{2}$' THEN
        RAISE EXCEPTION 'Valor inválido em %: "%"', campo, coalesce(valor, '');
    END IF;
    RETURN replace(replace(btrim(valor), '.', ''), ',', '.')::numeric;
END
$$;

-- Takes the key of a title before it is tested and inserted, so that two workstations cannot both find it free.
CREATE OR REPLACE FUNCTION receb_trava_chave(cnpj text, nota text, serie text, parcela text)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('parcelas:' || coalesce(cnpj, '') || coalesce(nota, '')
                                           || coalesce(serie, '') || coalesce(parcela, '')));
    IF EXISTS (SELECT 1 FROM parcelas p WHERE p.cnpj = receb_trava_chave.cnpj AND p.nota = receb_trava_chave.nota
                  AND p.serie = receb_trava_chave.serie AND p.parcela = receb_trava_chave.parcela) THEN
        RAISE EXCEPTION 'Título já Cadastrado: %', cnpj || nota || serie || parcela;
    END IF;
END
$$;

-- Settles the packed titles of a receipt (10 fields a record: cnpj, nota, serie, parcela, amount received, revenue
-- category, id_parc, note, store, the title's value as the window read it) into the account: every title is locked
-- in id order and must be an open receivable, not of a card, whose key, id, store and value agree, listed once,
-- with an amount above zero and a registered category. The title as it was is kept in parcelas_baixa for the
-- reversal. Answers the sum received, the first title's category and store, the customer when all titles share one
-- (NULL otherwise) and the sum of the titles' values.
CREATE OR REPLACE FUNCTION receb_baixa(bcop text, agp text, ccp text, docp text, datpagp text, codlanp text,
                                       idusup text,
                                       tripa text, OUT soma numeric, OUT primeira_rec text,
                                       OUT primeira_loja integer, OUT cliente text,
                                       OUT soma_valor numeric)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    f text[];
    linha integer;
    p parcelas%ROWTYPE;
    ids integer[] := '{}';
    v_id integer;
    v_valor numeric;
    usuario_nome text := pagto_usuario(idusup);
    recusa text;
BEGIN
    soma := 0;
    soma_valor := 0;
    campos := tripa_campos(tripa, 10, 'dos títulos');
    IF cardinality(campos) = 0 THEN
        RAISE EXCEPTION 'Nenhum Título Selecionado';
    END IF;
    -- the account locked until the receipt is stored
    recusa := trava_conta(bcop, agp, ccp);
    IF recusa IS NOT NULL THEN
        RAISE EXCEPTION '%', recusa;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM bco_lanctos WHERE id_lancto = btrim(coalesce(codlanp, ''))) THEN
        RAISE EXCEPTION 'Código de Lançamento Não Cadastrado: %', coalesce(codlanp, '');
    END IF;
    PERFORM tripa_data(datpagp, 'data de recebimento', false);
    FOR linha IN 1 .. cardinality(campos) / 10 LOOP
        v_id := tripa_inteiro(campos[(linha - 1) * 10 + 7], 'id_parc do título ' || linha, false);
        IF v_id = ANY (ids) THEN
            RAISE EXCEPTION 'Título repetido no lote: id %', v_id;
        END IF;
        ids := ids || v_id;
    END LOOP;
    PERFORM 1 FROM parcelas WHERE id_parc = ANY (ids) ORDER BY id_parc FOR UPDATE;
    FOR linha IN 1 .. cardinality(campos) / 10 LOOP
        f := campos[(linha - 1) * 10 + 1 : linha * 10];
        SELECT * INTO p FROM parcelas WHERE id_parc = f[7]::integer;
        IF NOT FOUND OR p.cnpj <> f[1] OR p.nota <> f[2] OR p.serie <> f[3] OR p.parcela <> f[4] THEN
            RAISE EXCEPTION 'Título não Cadastrado: % (id %)', f[1] || f[2] || f[3] || f[4], f[7];
        END IF;
        IF p.tipo IS DISTINCT FROM 'R' THEN
            RAISE EXCEPTION 'Não é um Título a Receber: %', pagto_chave(p);
        END IF;
        IF p.origem_receita = 'C' THEN
            RAISE EXCEPTION 'Título de Cartão não se Baixa aqui: %', pagto_chave(p);
        END IF;
        IF p.datpag IS DISTINCT FROM ' ' THEN
            RAISE EXCEPTION 'Título já Recebido: %', pagto_chave(p);
        END IF;
        PERFORM titulo_confere_valor(p, f[10]);
        IF f[9] IS NULL OR btrim(f[9]) !~ '^[0-9]{1,4}$' OR btrim(f[9])::integer IS DISTINCT FROM p.id_loja THEN
            RAISE EXCEPTION 'Loja % não é a do Título %', coalesce(f[9], ''), pagto_chave(p);
        END IF;
        IF NOT EXISTS (SELECT 1 FROM receitas WHERE id_receita = f[6]) THEN
            RAISE EXCEPTION 'Receita não Cadastrada: % (Título %)', coalesce(f[6], ''), pagto_chave(p);
        END IF;
        v_valor := tripa_valor(f[5], 'valor recebido do título ' || pagto_chave(p));
        IF v_valor <= 0 THEN
            RAISE EXCEPTION 'Valor Recebido inválido no Título %', pagto_chave(p);
        END IF;
        soma := soma + v_valor;
        soma_valor := soma_valor + p.valor;
        IF linha = 1 THEN
            primeira_rec := f[6];
            primeira_loja := p.id_loja;
            cliente := p.cnpj;
        ELSIF cliente IS DISTINCT FROM p.cnpj THEN
            cliente := NULL;
        END IF;
        INSERT INTO parcelas_baixa (id_parc, antes) VALUES (p.id_parc, to_jsonb(p))
            ON CONFLICT (id_parc) DO UPDATE SET antes = EXCLUDED.antes;
        UPDATE parcelas
           SET bco = bcop, ag = agp, cc = ccp, doc = coalesce(docp, ''), datpag = datpagp, vlpago = v_valor,
               desp_rec = f[6], dat_alt = to_char(current_date, 'YYMMDD'),
               hora_alt = to_char(localtimestamp, 'HH24:MI:SS'), usuario = usuario_nome
         WHERE id_parc = p.id_parc;
    END LOOP;
END
$$;
