-- Applies the store's pending counts of a category range (both codes included; NULL codes: every product):
-- stock := counted quantity, the mark blanked, dataefe/horaefe stamped. Option "1" also zeroes the stock of the
-- range's products of the store that hold no pending count. One transaction; the store's rows are locked first.
-- Answers "Ok".
CREATE OR REPLACE FUNCTION sel_inventatu_002(loja text, dataatu text, usuario text, catini text, catfim text,
                                             opcao text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    nloja integer;
    agora text := to_char(localtimestamp, 'HH24:MI:SS');
BEGIN
    IF coalesce(loja, '') !~ '^[0-9]{1,4}$' THEN
        RAISE EXCEPTION 'Loja inválida: %', coalesce(loja, '');
    END IF;
    IF coalesce(dataatu, '') !~ '^[0-9]{6}$' THEN
        RAISE EXCEPTION 'Data inválida: %', coalesce(dataatu, '');
    END IF;
    IF coalesce(opcao, '') NOT IN ('0', '1') THEN
        RAISE EXCEPTION 'Opção inválida: %', coalesce(opcao, '');
    END IF;
    nloja := loja::integer;
    -- the store's rows in product order, as every writer of stock takes them
    PERFORM trava_estoque(nloja, ARRAY(SELECT x.id_prod FROM prodext x WHERE x.id_loja = nloja));
    -- the uncounted first: the counted ones lose their mark below
    IF opcao = '1' THEN
        UPDATE prodext x
        SET qtest = 0, dataefe = dataatu, horaefe = agora
        WHERE x.id_loja = nloja AND coalesce(x.fl_inv, '') <> '1'
          AND EXISTS (SELECT 1 FROM produtos p WHERE p.id_produto = x.id_prod
                      AND p.categoria BETWEEN catini AND catfim);
    END IF;
    UPDATE prodext x
    SET qtest = coalesce(x.qtd_inv, 0), fl_inv = ' ', dataefe = dataatu, horaefe = agora
    WHERE x.id_loja = nloja AND x.fl_inv = '1'
      AND (catini IS NULL OR EXISTS (SELECT 1 FROM produtos p WHERE p.id_produto = x.id_prod
                                     AND p.categoria BETWEEN catini AND catfim));
    retorno := 'Ok';
END
$$;
