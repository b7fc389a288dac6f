-- A receivable title typed by hand: one open title (datpag one blank, vlpago 0) of type "R" and origin "T", and its
-- note in parcelas_obs. Refused, with nothing written: another type or origin, a key (cnpj, nota, serie, parcela)
-- already used by any title, payable or receivable, an unknown customer, store or revenue category, a value not
-- above 0, a malformed due date. The customer is given in any form of its number and stored under its registry key
-- (chave_parceiro). Answers "OK" or the reason.
CREATE OR REPLACE FUNCTION ins_titreceber_001("TIPO" text, "CNPJ" text, "NOTA" text, "SERI" text, "PARC" text,
                                              "VENC" text, "VALO" numeric, "BANC" text, "AGEN" text, "CONC" text,
                                              "DOCC" text, "DATP" text, "VLPG" numeric, "DERE" text, "DAAL" text,
                                              "HORA" text, "USUA" text, "IDLO" integer, "ORRE" text, "IDCA" integer,
                                              "OBSE" text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    novo integer;
    recusa text;
    chave text := chave_parceiro("CNPJ");
BEGIN
    PERFORM confere_tamanho('parcelas', jsonb_build_object('dat_alt', "DAAL", 'hora_alt', "HORA"));
    IF "TIPO" IS DISTINCT FROM 'R' OR "ORRE" IS DISTINCT FROM 'T' THEN
        RETURN 'Título a Receber deve ser do tipo R e origem T';
    END IF;
    IF chave !~ '^([0-9]{11}|[0-9]{14})$' OR coalesce("NOTA", '') !~ '^[0-9]{9}$'
       OR coalesce("SERI", '') !~ '^[0-9]{3}$' OR coalesce("PARC", '') !~ '^[0-9]{3}$' THEN
        RETURN 'Chave do Título inválida: ' || coalesce("CNPJ", '') || coalesce("NOTA", '') || coalesce("SERI", '')
               || coalesce("PARC", '');
    END IF;
    -- held until the title is stored: a deletion of the customer meanwhile waits and then finds it
    recusa := trava_parceiro(chave);
    IF recusa IS NOT NULL THEN
        RETURN recusa;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM lojas WHERE id_loja = "IDLO") THEN
        RETURN 'Loja não Cadastrada: ' || coalesce("IDLO"::text, '');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM receitas WHERE id_receita = "DERE") THEN
        RETURN 'Receita não Cadastrada: ' || coalesce("DERE", '');
    END IF;
    IF "VALO" IS NULL OR "VALO" <= 0 THEN
        RETURN 'Valor inválido no Título ' || chave || "NOTA" || "SERI" || "PARC";
    END IF;
    PERFORM tripa_data("VENC", 'vencimento', false);
    PERFORM receb_trava_chave(chave, "NOTA", "SERI", "PARC");
    INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, cc, doc, datpag, vlpago,
                          desp_rec, dat_alt, hora_alt, usuario, id_loja, origem_receita, id_cartao, chave_cartao,
                          condicao)
    VALUES ('R', chave, "NOTA", "SERI", "PARC", "VENC", "VALO", ' ', ' ', ' ', ' ', ' ', 0, "DERE",
            coalesce("DAAL", ''), coalesce("HORA", ''), coalesce("USUA", ''), "IDLO", 'T', 0, ' ', 1)
    RETURNING id_parc INTO novo;
    INSERT INTO parcelas_obs (id_parct, observacao)
    VALUES (novo, CASE WHEN coalesce("OBSE", '') = '' THEN ' ' ELSE "OBSE" END);
    RETURN 'OK';
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
