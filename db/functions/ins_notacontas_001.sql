-- Stores a hand-typed expense note: the notacontas header and one open payable (tipo "P") per record of the
-- installment text (19 fields a record, the layout of ins_nota_001). One transaction: any refusal leaves no row
-- and answers the reason; success answers exactly "OK". The supplier may come in any form of its number; the
-- note and its payables are stored under its registry key (chave_parceiro), the key of the note being that key,
-- the number and the series.
CREATE OR REPLACE FUNCTION ins_notacontas_001(
    p_id_nf text, p_loja text, p_cnpj text, p_nota text, p_serie text, p_emissao text, p_recebimento text,
    p_dtdg text, p_hora_dg text, p_id_usu text, p_vltotal text, p_observacao text, p_tripa_parcelas text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    parcelas text[];
    f text[];
    linha integer;
    onde text;
    total numeric;
    valor numeric;
    cond bigint;
    chave text := chave_parceiro(p_cnpj);
    chave_nota text := chave || coalesce(p_nota, '') || coalesce(p_serie, '');
BEGIN
    PERFORM confere_tamanho('notacontas', jsonb_build_object('hora_dg', p_hora_dg, 'observacao', p_observacao));
    IF chave !~ '^([0-9]{11}|[0-9]{14})$' OR coalesce(p_nota, '') !~ '^[0-9]{9}$'
       OR coalesce(p_serie, '') !~ '^[0-9]{3}$' OR p_id_nf IS DISTINCT FROM p_cnpj || p_nota || p_serie THEN
        RETURN 'Chave da nota inválida: "' || coalesce(p_id_nf, '') || '"';
    END IF;
    IF EXISTS (SELECT 1 FROM notacontas n WHERE n.id_nf = chave_nota) THEN
        RETURN 'Nota Fiscal já Cadastrada: ' || chave_nota;
    END IF;
    IF coalesce(p_loja, '') !~ '^[0-9]{2}$' OR NOT EXISTS (SELECT 1 FROM lojas WHERE id_loja = p_loja::integer) THEN
        RETURN 'Loja não cadastrada: "' || coalesce(p_loja, '') || '"';
    END IF;
    -- locked until the bill is stored: a deletion of the partner meanwhile waits and then finds the bill
    PERFORM 1 FROM fornecclientes WHERE id_cnpj = chave FOR KEY SHARE;
    IF NOT FOUND THEN
        RETURN 'Fornecedor não Cadastrado: ' || chave;
    END IF;
    total := tripa_valor(p_vltotal, 'vltotal');
    IF total <= 0 THEN
        RETURN 'Valor total inválido: "' || coalesce(p_vltotal, '') || '"';
    END IF;

    parcelas := tripa_campos(p_tripa_parcelas, 19, 'das parcelas');
    IF cardinality(parcelas) = 0 THEN
        RETURN 'Nota sem parcelas';
    END IF;

    INSERT INTO notacontas (id_nf, loja, cnpj, nota, serie, emissao, recebimento, dtdg, hora_dg, id_usu, vltotal,
                            observacao)
    VALUES (chave_nota, p_loja, chave, p_nota, p_serie, tripa_data(p_emissao, 'emissao', false),
            tripa_data(p_recebimento, 'recebimento', false), tripa_data(p_dtdg, 'dtdg', false), p_hora_dg,
            tripa_inteiro(p_id_usu, 'id_usu', false)::text, total, p_observacao);

    FOR linha IN 1 .. cardinality(parcelas) / 19 LOOP
        f := parcelas[(linha - 1) * 19 + 1 : linha * 19];
        onde := ' da parcela ' || linha;
        IF f[1] <> 'P' THEN
            RAISE EXCEPTION 'Tipo inválido%: "%"', onde, f[1];
        END IF;
        IF chave_parceiro(f[2]) <> chave OR f[3] <> p_nota OR f[4] <> p_serie THEN
            RAISE EXCEPTION 'Parcela % não pertence à nota: "%"', linha, f[2] || f[3] || f[4];
        END IF;
        valor := parcela_confere(f[5], f[7], f[19], onde);
        IF EXISTS (SELECT 1 FROM parcelas WHERE cnpj = chave AND nota = p_nota AND serie = p_serie
                                            AND parcela = f[5]) THEN
            RAISE EXCEPTION 'Parcela repetida: %', f[5];
        END IF;
        cond := f[19]::integer;
        PERFORM confere_tamanho('parcelas', jsonb_build_object('desp_rec', f[14], 'hora_alt', f[16]));
        IF tripa_inteiro(f[18], 'id_loja' || onde, false) <> p_loja::integer THEN
            RAISE EXCEPTION 'Loja%: "%" difere da nota', onde, f[18];
        END IF;
        -- a new payable is open and not authorised, whatever the text says of payment
        INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, cc, doc, datpag, vlpago,
                              desp_rec, dat_alt, hora_alt, usuario, id_loja, origem_receita, id_cartao, condicao)
        VALUES ('P', chave, p_nota, p_serie, f[5], tripa_data(f[6], 'vencto' || onde, false), valor, ' ', ' ',
                ' ', ' ', ' ', 0, f[14], tripa_data(f[15], 'dat_alt' || onde, false), f[16],
                f[17], p_loja::integer, 'P', 0, cond);
    END LOOP;

    RETURN 'OK';
EXCEPTION
    WHEN unique_violation THEN
        RETURN 'Nota Fiscal já Cadastrada: ' || chave_nota;
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
