-- A new purchase order: the header and every line of tripa_itens (35 fields a line, fields and lines joined by
-- "|", numbers with "." as decimal separator) in one transaction. Answers the new order number; "0" with nothing
-- stored when the text is not 35 x itens_pedido fields, holds no line, or a number or date does not read. A text
-- longer than its column, or a supplier not registered, raises its refusal instead, so the user reads which one;
-- so does a failure of the database itself.
CREATE OR REPLACE FUNCTION ins_pedidos_001(id_comprador text, cnpj_forn text, tipo_venc text, qt_parc text,
                                           pr1 text, pr2 text, pr3 text, pr4 text, pr5 text, pr6 text, pr7 text,
                                           dt_limite text, dt_rec text, prazo_ent text, tip_entrega text,
                                           dias_giro text, tip_sugest text, dias_estat text, tot_pedido text,
                                           dtdg text, hora_dg text, id_usu text, crt text, obs1 text, obs2 text,
                                           tripa_itens text, itens_pedido integer, dat_imp text, loja text,
                                           id_usua integer, hora_dga text, dtdga text, cif_fobp integer,
                                           fretesegurop text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    f text[];
    pedido bigint;
    linha_id bigint;
    i integer;
    recusa text;
BEGIN
    IF coalesce(itens_pedido, 0) < 1 OR tripa_itens IS NULL OR tripa_itens = '' THEN
        retorno := '0';
        RETURN;
    END IF;
    campos := string_to_array(tripa_itens, '|');
    IF cardinality(campos) <> 35 * itens_pedido THEN
        retorno := '0';
        RETURN;
    END IF;
    -- a text too long is refused with its reason, not with the bare "0" of a failed save
    PERFORM confere_tamanho('pedidos', jsonb_build_object(
        'cnpj_forn', cnpj_forn, 'dt_rec', dt_rec, 'hora_dg', hora_dg, 'obs1', obs1, 'obs2', obs2, 'loja', loja,
        'dtdga', dtdga, 'hora_dga', hora_dga));
    FOR i IN 1 .. itens_pedido LOOP
        PERFORM pedido_confere_linha(campos[(i - 1) * 35 + 1 : i * 35]);
    END LOOP;
    -- the supplier is locked until the order is stored: its deletion meanwhile waits and then finds the order
    recusa := trava_parceiro(ins_pedidos_001.cnpj_forn);
    IF recusa IS NOT NULL THEN
        RAISE EXCEPTION '%', recusa USING ERRCODE = 'VQ001';
    END IF;
    BEGIN
        INSERT INTO pedidos (id_comprador, cnpj_forn, tipo_venc, qt_parc, pr1, pr2, pr3, pr4, pr5, pr6, pr7,
                             dt_limite, dt_rec, prazo_ent, tip_entrega, dias_giro, tip_sugest, dias_estat,
                             tot_pedido, dtdg, hora_dg, id_usu, crt, obs1, obs2, dat_imp, loja, dtdga, hora_dga,
                             id_usua, cif_fob, frete_seguro)
        VALUES (tripa_inteiro(id_comprador, 'id_comprador', true), cnpj_forn, tripa_inteiro(tipo_venc, 'tipo_venc', true),
                tripa_inteiro(qt_parc, 'qt_parc', true), tripa_inteiro(pr1, 'pr1', true), tripa_inteiro(pr2, 'pr2', true),
                tripa_inteiro(pr3, 'pr3', true), tripa_inteiro(pr4, 'pr4', true), tripa_inteiro(pr5, 'pr5', true),
                tripa_inteiro(pr6, 'pr6', true), tripa_inteiro(pr7, 'pr7', true), tripa_data(dt_limite, 'dt_limite', true),
                coalesce(dt_rec, ''), tripa_inteiro(prazo_ent, 'prazo_ent', true),
                tripa_inteiro(tip_entrega, 'tip_entrega', true), tripa_inteiro(dias_giro, 'dias_giro', true),
                tripa_inteiro(tip_sugest, 'tip_sugest', true), tripa_inteiro(dias_estat, 'dias_estat', true),
                tripa_valor(tot_pedido, 'tot_pedido'), tripa_data(dtdg, 'dtdg', false), hora_dg,
                tripa_inteiro(id_usu, 'id_usu', true), tripa_inteiro(crt, 'crt', true), coalesce(obs1, ' '),
                coalesce(obs2, ' '), tripa_data(dat_imp, 'dat_imp', true), loja, dtdga, hora_dga,
                coalesce(id_usua, 0), cif_fobp, tripa_valor(fretesegurop, 'fretesegurop'))
        RETURNING id_pedido_pk INTO pedido;

        FOR i IN 1 .. itens_pedido LOOP
            f := campos[(i - 1) * 35 + 1 : i * 35];
            INSERT INTO pedidos_itens (id_pedido_fk, id_loja, id_prod, dist)
            VALUES (pedido, tripa_inteiro(f[3], 'id_loja do item ' || i, false),
                    tripa_inteiro(f[4], 'id_prod do item ' || i, false), tripa_valor(f[35], 'dist do item ' || i))
            RETURNING id_itens INTO linha_id;
            PERFORM pedido_grava_linha(linha_id, f, ' do item ' || i);
        END LOOP;
    EXCEPTION
        -- a number or date that does not read, a value the tables refuse (a store and product twice, a product
        -- gone): everything of this call is undone with the block. A failure of the database itself (a lock
        -- conflict, a time-out, the connection) reaches the caller as one.
        WHEN raise_exception OR integrity_constraint_violation OR data_exception THEN
            retorno := '0';
            RETURN;
    END;
    retorno := pedido::text;
END
$$;
