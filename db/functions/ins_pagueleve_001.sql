-- A new buy-X-take-Y promotion: one paguexlevey row and one pagueleveitens row per item of tripa (product id,
-- 14-digit barcode and type letter P, A or O for every item, joined by "|"), each item carrying the promotion's
-- period and store, all or nothing. xid_lj is the two-digit store code, "00" for every store. Answers "Ok "
-- followed by the promotion number, or what is wrong (nothing written).
CREATE OR REPLACE FUNCTION ins_pagueleve_001(xinicio text, xfim text, xqt_comp text, xqt_leva text, xper_desc text,
                                             xdesc_promo text, xid_usucad text, xativo text, xdtcad text,
                                             xhrcad text, xid_lj text, tripa text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    n integer;
    i integer;
    promo integer;
BEGIN
    retorno := pagueleve_confere(xinicio, xfim, xid_lj);
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    IF coalesce(xqt_comp, '') !~ '^[0-9]{1,9}$' OR xqt_comp::integer < 1
       OR coalesce(xqt_leva, '') !~ '^[0-9]{1,9}$' OR xqt_leva::integer < 1 THEN
        retorno := 'Promoção: quantidades inválidas (' || coalesce(xqt_comp, '') || ' e ' || coalesce(xqt_leva, '')
                   || ').';
        RETURN;
    END IF;
    IF coalesce(xper_desc, '') !~ '^[0-9]{1,3}(\.[0-9]{1,4})?$' OR xper_desc::numeric < 1
       OR xper_desc::numeric > 100 THEN
        retorno := 'Promoção: desconto inválido: ' || coalesce(xper_desc, '');
        RETURN;
    END IF;
    IF btrim(coalesce(xdesc_promo, '')) = '' THEN
        retorno := 'Promoção: descrição vazia.';
        RETURN;
    END IF;
    IF coalesce(xid_usucad, '') !~ '^[0-9]{1,9}$' THEN
        retorno := 'Promoção: usuário inválido: ' || coalesce(xid_usucad, '');
        RETURN;
    END IF;
    campos := string_to_array(coalesce(tripa, ''), '|');
    n := coalesce(array_length(campos, 1), 0);
    IF n = 0 OR n % 3 <> 0 THEN
        retorno := 'Promoção: lista de itens incompleta (' || n || ' campos).';
        RETURN;
    END IF;
    i := 1;
    WHILE i <= n LOOP
        retorno := pagueleve_confere_item(campos[i], campos[i + 1], campos[i + 2]);
        IF retorno IS NOT NULL THEN
            RETURN;
        END IF;
        i := i + 3;
    END LOOP;
    retorno := texto_tamanho('paguexlevey', jsonb_build_object('dtcad', xdtcad, 'hrcad', xhrcad));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    -- the products held until the promotion is stored, so a deletion meanwhile finds it
    retorno := trava_produtos(ARRAY(SELECT campo::bigint FROM unnest(campos) WITH ORDINALITY AS u(campo, posicao)
                                     WHERE posicao % 3 = 1));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    INSERT INTO paguexlevey (inicio, fim, qt_comp, qt_leva, per_desc, desc_promo, id_usucad, ativo, dtcad, hrcad,
                             id_lj)
    VALUES (xinicio, xfim, xqt_comp::numeric, xqt_leva::numeric, xper_desc::numeric, xdesc_promo,
            xid_usucad::integer, 'x', coalesce(xdtcad, to_char(current_date, 'YYMMDD')),
            coalesce(xhrcad, to_char(localtime, 'HH24:MI:SS')), xid_lj::integer)
    RETURNING id_promox INTO promo;
    i := 1;
    WHILE i <= n LOOP
        INSERT INTO pagueleveitens (id_promo_fk, ean, id_prod, tipo, dat_cad, hora_cad, inicio, fim, id_lj)
        VALUES (promo, campos[i + 1], campos[i]::bigint, campos[i + 2], coalesce(xdtcad, to_char(current_date, 'YYMMDD')),
                coalesce(xhrcad, to_char(localtime, 'HH24:MI:SS')), xinicio, xfim, xid_lj::integer);
        i := i + 3;
    END LOOP;
    retorno := 'Ok ' || promo;
END
$$;
