-- Replaces the installments of one document (cnpj + nota + serie) by the list of the alteration text: 20 fields a
-- record, the 19 of the installment text followed by id_parc. A record with id "0" is a new open installment; a
-- stored id keeps its payment, authorisation, category and origin and takes the record's number, due date, value
-- and condition; stored installments absent from the list are deleted. The document's rows are locked first.
-- p_lidas: the installments as the window read them, 3 fields a record (id_parc, valor with "." decimals, vencto);
-- under the lock they must still be exactly the stored ones, or another workstation changed them meanwhile and its
-- change would be lost.
-- Refused, with nothing written: installments changed since they were read, an id of another document or repeated,
-- a change to (or the removal of) an installment that has a payment, a repeated number, a malformed record. Answers
-- exactly "OK" or the reason.
CREATE OR REPLACE FUNCTION alt_parcelas_001(p_cnpj text, p_nota text, p_serie text, p_tripa text, p_lidas text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    f text[];
    linha integer;
    onde text;
    id integer;
    ids integer[] := '{}';
    numeros text[] := '{}';
    atual parcelas%ROWTYPE;
    novo_vencto text;
    novo_valor numeric;
    nova_cond integer;
    categoria text;
    loja integer;
BEGIN
    IF coalesce(p_cnpj, '') !~ '^[0-9]{14}$' OR coalesce(p_nota, '') !~ '^[0-9]{9}$'
       OR coalesce(p_serie, '') !~ '^[0-9]{3}$' THEN
        RETURN 'Documento inválido: "' || coalesce(p_cnpj, '') || coalesce(p_nota, '') || coalesce(p_serie, '') || '"';
    END IF;
    PERFORM 1 FROM parcelas WHERE cnpj = p_cnpj AND nota = p_nota AND serie = p_serie ORDER BY id_parc FOR UPDATE;
    campos := tripa_campos(p_lidas, 3, 'das parcelas lidas');
    IF EXISTS (SELECT 1
                 FROM (SELECT id_parc::text AS id, valor, vencto FROM parcelas
                        WHERE cnpj = p_cnpj AND nota = p_nota AND serie = p_serie) s
                 FULL JOIN (SELECT btrim(campos[3 * g - 2]) AS id,
                                   tripa_valor(campos[3 * g - 1], 'valor lido') AS valor, campos[3 * g] AS vencto
                              FROM generate_series(1, cardinality(campos) / 3) g) l ON l.id = s.id
                WHERE s.id IS NULL OR l.id IS NULL OR s.valor IS DISTINCT FROM l.valor
                   OR s.vencto IS DISTINCT FROM l.vencto) THEN
        RETURN 'As parcelas deste documento foram alteradas em outra estação. Nada foi gravado; consulte novamente.';
    END IF;
    -- new installments take the category the document's installments already have
    SELECT desp_rec INTO categoria FROM parcelas
     WHERE cnpj = p_cnpj AND nota = p_nota AND serie = p_serie AND btrim(coalesce(desp_rec, '')) <> ''
     ORDER BY parcela LIMIT 1;

    campos := tripa_campos(p_tripa, 20, 'das parcelas');
    FOR linha IN 1 .. cardinality(campos) / 20 LOOP
        f := campos[(linha - 1) * 20 + 1 : linha * 20];
        onde := ' da parcela ' || linha;
        IF f[2] <> p_cnpj OR f[3] <> p_nota OR f[4] <> p_serie THEN
            RAISE EXCEPTION 'Parcela % não pertence ao documento: "%"', linha, f[2] || f[3] || f[4];
        END IF;
        IF f[1] NOT IN ('P', 'R') THEN
            RAISE EXCEPTION 'Tipo inválido%: "%"', onde, f[1];
        END IF;
        novo_valor := parcela_confere(f[5], f[7], f[19], onde);
        IF f[5] = ANY (numeros) THEN
            RAISE EXCEPTION 'Parcela repetida: %', f[5];
        END IF;
        numeros := numeros || f[5];
        novo_vencto := tripa_data(f[6], 'vencto' || onde, false);
        nova_cond := f[19]::integer;
        loja := tripa_inteiro(f[18], 'id_loja' || onde, false);
        PERFORM confere_tamanho('parcelas', jsonb_build_object('hora_alt', f[16]));
        id := tripa_inteiro(f[20], 'id_parc' || onde, false);

        IF id = 0 THEN
            INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, cc, doc, datpag, vlpago,
                                  desp_rec, dat_alt, hora_alt, usuario, id_loja, origem_receita, id_cartao,
                                  condicao)
            VALUES (f[1], p_cnpj, p_nota, p_serie, f[5], novo_vencto, novo_valor, ' ', ' ', ' ', ' ', ' ', 0,
                    coalesce(categoria, ' '), tripa_data(f[15], 'dat_alt' || onde, false), f[16], f[17],
                    loja, CASE f[1] WHEN 'P' THEN 'P' ELSE ' ' END, 0, nova_cond)
            RETURNING id_parc INTO id;
            ids := ids || id;
            CONTINUE;
        END IF;

        IF id = ANY (ids) THEN
            RAISE EXCEPTION 'Parcela repetida no texto: id %', id;
        END IF;
        SELECT * INTO atual FROM parcelas WHERE id_parc = id;
        IF NOT FOUND OR atual.cnpj <> p_cnpj OR atual.nota <> p_nota OR atual.serie <> p_serie THEN
            RAISE EXCEPTION 'Parcela % não pertence ao documento: id %', linha, id;
        END IF;
        ids := ids || id;
        IF atual.vlpago <> 0 AND (atual.vencto <> novo_vencto OR atual.valor <> novo_valor
                                  OR atual.condicao IS DISTINCT FROM nova_cond) THEN
            RAISE EXCEPTION 'Existe Pagamento da Parcela %. Para alterar é preciso estornar primeiro.', atual.parcela;
        END IF;
        UPDATE parcelas
           SET parcela = f[5], vencto = novo_vencto, valor = novo_valor, condicao = nova_cond,
               dat_alt = tripa_data(f[15], 'dat_alt' || onde, false), hora_alt = f[16], usuario = f[17]
         WHERE id_parc = id;
    END LOOP;

    SELECT * INTO atual FROM parcelas
     WHERE cnpj = p_cnpj AND nota = p_nota AND serie = p_serie AND vlpago <> 0 AND NOT (id_parc = ANY (ids))
     ORDER BY parcela LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Existe Pagamento da Parcela %. Para excluir é preciso estornar primeiro.', atual.parcela;
    END IF;
    DELETE FROM parcelas WHERE cnpj = p_cnpj AND nota = p_nota AND serie = p_serie AND NOT (id_parc = ANY (ids));

    RETURN 'OK';
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
