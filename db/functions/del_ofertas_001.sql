-- Deletes one offer item. An item whose promotional price is in force (applied at login, not yet reverted) first
-- gets its return price back in its store, or in every store for "00", so no offer price is left behind.
-- Answers "Ok", or what is wrong (nothing changed).
CREATE OR REPLACE FUNCTION del_ofertas_001(id_itensofertap text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    item itensoferta%ROWTYPE;
BEGIN
    IF coalesce(id_itensofertap, '') ~ '^[0-9]{1,9}$' THEN
        SELECT * INTO item FROM itensoferta WHERE id_itensoferta = id_itensofertap::integer FOR UPDATE;
    END IF;
    IF item.id_itensoferta IS NULL THEN
        retorno := 'Item de Oferta ' || coalesce(id_itensofertap, '') || ' não encontrado.';
        RETURN;
    END IF;
    IF btrim(coalesce(item.ini_real, '')) <> '' AND btrim(coalesce(item.fim_real, '')) = '' THEN
        -- the product's rows in store order, as every writer of stock takes them
        PERFORM trava_estoque(array_agg(x.id_loja), array_agg(x.id_prod)) FROM prodext x
         WHERE x.id_prod = item.id_produto AND (item.loja = '00' OR x.id_loja = item.loja::integer);
        UPDATE prodext
        SET venda = item.venda_retorno,
            dat_preco = to_char(current_date, 'YYMMDD'),
            usu_alt = 'Oferta Nº ' || item.id_grupooferta_fk,
            alt_hora = to_char(localtime, 'HH24:MI:SS'),
            -- a new price needs a new label: the labelled mark goes
            dat_exc = CASE WHEN dat_exc = '010101' THEN ' ' ELSE dat_exc END
        WHERE id_prod = item.id_produto
          AND (item.loja = '00' OR id_loja = item.loja::integer);
    END IF;
    DELETE FROM itensoferta WHERE id_itensoferta = item.id_itensoferta;
    retorno := 'Ok';
END
$$;
