-- Rewrites an open purchase order: the header columns of the call, the "A" lines by their id_itens (lines of this
-- order only) and the "I" lines added; lines not in tripa_itens stay as stored. tripa_itens holds 36 fields a
-- line (fields 1..34 as in ins_pedidos_001, then id_itens and the mark). All or nothing; "Ok" on success,
-- otherwise the reason, with nothing written.
CREATE OR REPLACE FUNCTION ins_pedidos_002(tipo_venc text, qt_parc text, pr1 text, pr2 text, pr3 text, pr4 text,
                                           pr5 text, pr6 text, pr7 text, dt_limite text, prazo_ent text,
                                           tip_entrega text, dias_giro text, tip_sugest text, dias_estat text,
                                           tot_pedido text, dtdga text, hora_dga text, id_usua text, obs1 text,
                                           obs2 text, tripa_itens text, nid_pedido bigint, cif_fobp integer,
                                           fretesegurop text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    f text[];
    linha_id bigint;
    i integer;
BEGIN
    PERFORM confere_tamanho('pedidos', jsonb_build_object('hora_dga', hora_dga, 'obs1', obs1, 'obs2', obs2));
    PERFORM pedido_aberto(nid_pedido);
    campos := tripa_campos(tripa_itens, 36, 'dos itens do pedido');

    UPDATE pedidos
       SET tipo_venc = tripa_inteiro(ins_pedidos_002.tipo_venc, 'tipo_venc', true),
           qt_parc = tripa_inteiro(ins_pedidos_002.qt_parc, 'qt_parc', true),
           pr1 = tripa_inteiro(ins_pedidos_002.pr1, 'pr1', true), pr2 = tripa_inteiro(ins_pedidos_002.pr2, 'pr2', true),
           pr3 = tripa_inteiro(ins_pedidos_002.pr3, 'pr3', true), pr4 = tripa_inteiro(ins_pedidos_002.pr4, 'pr4', true),
           pr5 = tripa_inteiro(ins_pedidos_002.pr5, 'pr5', true), pr6 = tripa_inteiro(ins_pedidos_002.pr6, 'pr6', true),
           pr7 = tripa_inteiro(ins_pedidos_002.pr7, 'pr7', true),
           dt_limite = tripa_data(ins_pedidos_002.dt_limite, 'dt_limite', true),
           prazo_ent = tripa_inteiro(ins_pedidos_002.prazo_ent, 'prazo_ent', true),
           tip_entrega = tripa_inteiro(ins_pedidos_002.tip_entrega, 'tip_entrega', true),
           dias_giro = tripa_inteiro(ins_pedidos_002.dias_giro, 'dias_giro', true),
           tip_sugest = tripa_inteiro(ins_pedidos_002.tip_sugest, 'tip_sugest', true),
           dias_estat = tripa_inteiro(ins_pedidos_002.dias_estat, 'dias_estat', true),
           tot_pedido = tripa_valor(ins_pedidos_002.tot_pedido, 'tot_pedido'),
           dtdga = tripa_data(ins_pedidos_002.dtdga, 'dtdga', false),
           hora_dga = ins_pedidos_002.hora_dga,
           id_usua = tripa_inteiro(ins_pedidos_002.id_usua, 'id_usua', true),
           obs1 = coalesce(ins_pedidos_002.obs1, ' '), obs2 = coalesce(ins_pedidos_002.obs2, ' '),
           cif_fob = cif_fobp, frete_seguro = tripa_valor(fretesegurop, 'fretesegurop')
     WHERE id_pedido_pk = nid_pedido;

    FOR i IN 1 .. cardinality(campos) / 36 LOOP
        f := campos[(i - 1) * 36 + 1 : i * 36];
        IF f[36] = 'A' THEN
            linha_id := tripa_inteiro(f[35], 'id_itens do item ' || i, false);
            IF NOT EXISTS (SELECT 1 FROM pedidos_itens WHERE id_itens = linha_id AND id_pedido_fk = nid_pedido) THEN
                RAISE EXCEPTION 'Item % não pertence ao pedido %.', linha_id, nid_pedido;
            END IF;
        ELSIF f[36] = 'I' THEN
            INSERT INTO pedidos_itens (id_pedido_fk, id_loja, id_prod, dist)
            VALUES (nid_pedido, tripa_inteiro(f[3], 'id_loja do item ' || i, false),
                    tripa_inteiro(f[4], 'id_prod do item ' || i, false), 0)
            RETURNING id_itens INTO linha_id;
        ELSE
            RAISE EXCEPTION 'Marca inválida no item %: "%"', i, f[36];
        END IF;
        PERFORM pedido_grava_linha(linha_id, f, ' do item ' || i);
    END LOOP;
    retorno := 'Ok';
EXCEPTION
    WHEN OTHERS THEN
        retorno := texto_erro(SQLSTATE, SQLERRM);
END
$$;
