-- Deletes a stored note, its items and its installments in one transaction. The note is named by its issuer's
-- document, number and series (received notes by the supplier, issued notes by the store). An issued note's
-- installments carry the recipient's document: its NFe_Lojas row (store document, number, series) names it.
-- A paid installment (trimmed datpag longer than 5 characters and vlpago not 0) refuses the whole deletion; the
-- installments are locked before that check, so a payment running at the same time is either seen or refused.
-- What the store's own note moved in its stock (nota_items.qtd_estoque) is given back; a received note's stock
-- and costs are not touched. Answers "Ok - " and id_nf; any other answer is the reason nothing was deleted.
CREATE OR REPLACE FUNCTION del_nota_where_001(p_cnpj text, p_nota text, p_serie text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    n nota%ROWTYPE;
    docs text[];
    paga text;
BEGIN
    SELECT * INTO n FROM nota
     WHERE cnpj = p_cnpj AND nota = lpad(p_nota, 9, '0') AND serie = lpad(p_serie, 3, '0')
     ORDER BY id_nf LIMIT 1 FOR UPDATE;
    IF NOT FOUND THEN
        retorno := 'Nota não encontrada: ' || coalesce(p_cnpj, '') || ' ' || coalesce(p_nota, '') || '/' ||
                   coalesce(p_serie, '');
        RETURN;
    END IF;
    docs := ARRAY[n.cnpj];
    SELECT docs || array_agg(DISTINCT l.cnpj_dest) INTO docs
      FROM nfe_lojas l
     WHERE l.cnpj_loja = n.cnpj AND lpad(l.num_nfe::text, 9, '0') = n.nota
       AND lpad(l.serie_nfe::text, 3, '0') = n.serie
       AND coalesce(trim(l.cnpj_dest), '') <> '';
    -- locked before the check: a payment of one of them in progress is waited for, then seen as paid
    PERFORM 1 FROM parcelas p WHERE p.cnpj = ANY (docs) AND p.nota = n.nota AND p.serie = n.serie
      ORDER BY p.id_parc FOR UPDATE;
    SELECT p.parcela INTO paga FROM parcelas p
     WHERE p.cnpj = ANY (docs) AND p.nota = n.nota AND p.serie = n.serie
       AND length(trim(coalesce(p.datpag, ''))) > 5 AND coalesce(p.vlpago, 0) <> 0
     ORDER BY p.parcela LIMIT 1;
    IF FOUND THEN
        retorno := 'A parcela ' || paga || ' foi Paga. Não Podemos excluir antes do Estorno';
        RETURN;
    END IF;
    -- the store rows in product order, as every writer of stock takes them
    PERFORM trava_estoque(array_agg(m.loja), array_agg(m.id_prod))
       FROM (SELECT DISTINCT i.id_prod, i.loja::integer AS loja FROM nota_items i
              WHERE i.cnpj = n.cnpj AND i.nota = n.nota AND i.serie = n.serie
                AND coalesce(i.qtd_estoque, 0) <> 0) m;
    UPDATE prodext x SET qtest = coalesce(x.qtest, 0) - m.qtd
      FROM (SELECT i.id_prod, i.loja::integer AS loja, sum(i.qtd_estoque) AS qtd
              FROM nota_items i
             WHERE i.cnpj = n.cnpj AND i.nota = n.nota AND i.serie = n.serie AND coalesce(i.qtd_estoque, 0) <> 0
             GROUP BY i.id_prod, i.loja::integer) m
     WHERE x.id_prod = m.id_prod AND x.id_loja = m.loja;
    DELETE FROM parcelas WHERE cnpj = ANY (docs) AND nota = n.nota AND serie = n.serie;
    DELETE FROM nota_items WHERE cnpj = n.cnpj AND nota = n.nota AND serie = n.serie;
    DELETE FROM nota WHERE id_nf = n.id_nf;
    retorno := 'Ok - ' || n.id_nf;
END;
$$;
