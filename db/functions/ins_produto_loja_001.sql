-- Per-store rows of every product for a store that has none: one INSERT ... SELECT in the caller's transaction.
-- A store that already has any row is refused as a whole (a lock per store makes two workstations that start at
-- once wait for each other, so the second sees the first one's rows). The new rows carry the product
-- registration's defaults: active (ativo 0), sale price the product's standard price, registration and price
-- dates lojaP's day, the user as the last to alter. cnpjP (the store's document) has no column in prodext and is not stored.
-- Answers "Ok - " and the number of rows written, or the reason nothing was written.
CREATE OR REPLACE FUNCTION ins_produto_loja_001(lojaP text, dataP text, usuarioP text, cnpjP text,
                                                OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    loja integer;
    n bigint;
BEGIN
    IF coalesce(lojaP, '') !~ '^[0-9]{1,2}$' THEN
        retorno := 'Loja inválida: ' || coalesce(lojaP, '');
        RETURN;
    END IF;
    loja := lojaP::integer;
    IF NOT EXISTS (SELECT 1 FROM lojas WHERE id_loja = loja) THEN
        retorno := 'Loja não cadastrada: ' || lojaP;
        RETURN;
    END IF;
    IF coalesce(dataP, '') !~ '^[0-9]{6}$' THEN
        retorno := 'Data inválida: ' || coalesce(dataP, '');
        RETURN;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('ins_produto_loja_001'), loja);
    IF EXISTS (SELECT 1 FROM prodext WHERE id_loja = loja) THEN
        retorno := 'Já existem produtos gerados para esta loja.';
        RETURN;
    END IF;
    INSERT INTO prodext (id_prodext, ativo, id_prod, id_loja, minimo, ideal, media_dia, venda, custunit, custmed,
                         custimpo, custfisc, alt_data, dat_cad, dat_exc, dat_preco, qtest, usu_alt, flag_alt,
                         alt_hora, alt_custo, hora_custo, usu_custo, fl_inv, qtd_inv, cgcu, notau, ult_venda,
                         ult_compra, compraloja, vendeloja, abc, quebra_estimada, localizacao, desc_gondola,
                         comp_gond, alt_gond, larg_gond, and_gond, qtd_gond, qtd_min, comp_prat, alt_prat, larg_prat,
                         pale_base, pale_alt, pale_total, pale_peso, temp_max, temp_min, vida, empilha_max, rua,
                         predio, nivel, perecivel, fragil, lado, ini_med, fim_med, ini_abc, fim_abc, serieu,
                         custmfisc, custadm)
    -- an id of more than 10 digits is not cut: its key is too long and the insert fails
    SELECT lpad(p.id_produto::text, greatest(10, length(p.id_produto::text)), '0') || lpad(lojaP, 2, '0'),
           0, p.id_produto, loja, 0, 0, 0,
           coalesce(p.venda_padrao, 0), 0, 0, 0, 0, ' ', dataP, ' ', dataP, 0, usuarioP, '1',
           to_char(localtimestamp, 'HH24:MI:SS'), ' ', ' ', ' ', ' ', 0, ' ', ' ', ' ', ' ', 1, 1, ' ', 0, 0, ' ',
           0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 45, 5, 0, 0, ' ', ' ', 1, 1, 1, 0, ' ', ' ', ' ', ' ', '001', 0, 0
    FROM produtos p;
    GET DIAGNOSTICS n = ROW_COUNT;
    retorno := 'Ok - ' || n;
END;
$$;
