-- The registry rows a document names, locked (FOR KEY SHARE) by its writer until the document is stored: a deletion
-- of the row (del_cadastro_001, del_produtos_where_001 lock it FOR UPDATE) waits and then finds the document, or
-- ran first and the row is found gone here. Edits of the row's other columns do not wait. Each answers NULL when
-- the row is there and locked, otherwise the refusal the writer gives.

CREATE OR REPLACE FUNCTION trava_parceiro(chave text)
RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM fornecclientes WHERE id_cnpj = chave FOR KEY SHARE;
    IF FOUND THEN
        RETURN NULL;
    END IF;
    RETURN 'Fornecedor/Cliente não cadastrado: ' || coalesce(chave, '');
END
$$;

CREATE OR REPLACE FUNCTION trava_conta(banco text, agencia text, conta text)
RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM bancos b WHERE b.cd_banco = banco AND b.cod_agencia = agencia AND b.cod_conta = conta
        ORDER BY b.id_banco FOR KEY SHARE;
    IF FOUND THEN
        RETURN NULL;
    END IF;
    RETURN 'Banco/Agência/Conta não Cadastrados: ' || coalesce(banco, '') || '.' || coalesce(agencia, '') || '.'
           || coalesce(conta, '');
END
$$;

-- Several products at once, in id order so that two writers never wait on each other crosswise; the refusal names
-- the lowest id not registered.
CREATE OR REPLACE FUNCTION trava_produtos(ids bigint[])
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    falta bigint;
BEGIN
    PERFORM 1 FROM produtos WHERE id_produto = ANY (ids) ORDER BY id_produto FOR KEY SHARE;
    SELECT min(i) INTO falta FROM unnest(ids) i WHERE NOT EXISTS (SELECT 1 FROM produtos WHERE id_produto = i);
    IF falta IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN 'Produto não cadastrado: ' || coalesce(falta::text, '');
END
$$;

-- A store's terminal as documents keep it: the store's number and the terminal's, zero-padded ("003").
CREATE OR REPLACE FUNCTION trava_pdv(loja integer, pdv text)
RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM pdv_loja p WHERE p.id_loja = loja AND p.numpdv::text = ltrim(pdv, '0 ') FOR KEY SHARE;
    IF FOUND THEN
        RETURN NULL;
    END IF;
    RETURN 'Terminal não cadastrado: Loja ' || lpad(coalesce(loja::text, ''), 2, '0') || ' PDV ' || coalesce(pdv, '');
END
$$;

CREATE OR REPLACE FUNCTION trava_operador(id integer)
RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM usu_pdv WHERE id_usu_pdv = id FOR KEY SHARE;
    IF FOUND THEN
        RETURN NULL;
    END IF;
    RETURN 'Operador não cadastrado: ' || coalesce(id::text, '');
END
$$;
