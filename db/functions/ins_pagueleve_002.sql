-- One more item of buy-X-take-Y promotion xid_promo_fk, carrying the period and store passed. Answers "Ok "
-- followed by the new item id, or what is wrong (nothing written).
CREATE OR REPLACE FUNCTION ins_pagueleve_002(xid_promo_fk text, xean text, xid_prod text, xtipo text, xdat_cad text,
                                             xhora_cad text, xinicio text, xfim text, xid_lj text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    item integer;
BEGIN
    IF coalesce(xid_promo_fk, '') !~ '^[0-9]{1,9}$'
       OR NOT EXISTS (SELECT 1 FROM paguexlevey WHERE id_promox = xid_promo_fk::integer) THEN
        retorno := 'Promoção Nº ' || coalesce(xid_promo_fk, '') || ' não encontrada.';
        RETURN;
    END IF;
    retorno := coalesce(pagueleve_confere(xinicio, xfim, xid_lj), pagueleve_confere_item(xid_prod, xean, xtipo));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    retorno := coalesce(texto_tamanho('pagueleveitens', jsonb_build_object('dat_cad', xdat_cad, 'hora_cad', xhora_cad)),
                        trava_produtos(ARRAY[xid_prod::bigint]));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    INSERT INTO pagueleveitens (id_promo_fk, ean, id_prod, tipo, dat_cad, hora_cad, inicio, fim, id_lj)
    VALUES (xid_promo_fk::integer, xean, xid_prod::bigint, xtipo, coalesce(xdat_cad, to_char(current_date, 'YYMMDD')),
            coalesce(xhora_cad, to_char(localtime, 'HH24:MI:SS')), xinicio, xfim, xid_lj::integer)
    RETURNING id_promo_it INTO item;
    retorno := 'Ok ' || item;
END
$$;
