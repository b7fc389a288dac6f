-- A store's device parameters as four packed rows "|ntipo|desc_tipo|loc_tipo|loc2_tipo|x|": the main scale
-- ("bal"), the additional scale ("ba2"), the price checker ("tir") and the terminal ("pdv"); x is the section
-- rule for the first three and the store id for the terminal. A missing row answers an empty text. The fifth
-- answer is not used. A "|" inside a value would shift the caller's fields, so it becomes a blank.
CREATE OR REPLACE FUNCTION sel_parbalanca_001(
    loja integer, OUT retorno1 text, OUT retorno2 text, OUT retorno3 text, OUT retorno4 text, OUT retorno5 text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    r record;
    linha text;
BEGIN
    retorno1 := '';
    retorno2 := '';
    retorno3 := '';
    retorno4 := '';
    retorno5 := '';
    FOR r IN SELECT * FROM tab_auxiliar WHERE loja_fk = loja LOOP
        linha := '|' || coalesce(r.ntipo::text, '-1')
              || '|' || replace(coalesce(r.desc_tipo, ''), '|', ' ')
              || '|' || replace(coalesce(r.loc_tipo, ''), '|', ' ')
              || '|' || replace(coalesce(r.loc2_tipo, ''), '|', ' ')
              || '|' || CASE WHEN r.tip_reg = 'pdv' THEN r.loja_fk::text ELSE coalesce(r.tip_sec::text, '-1') END
              || '|';
        CASE r.tip_reg
            WHEN 'bal' THEN retorno1 := linha;
            WHEN 'ba2' THEN retorno2 := linha;
            WHEN 'tir' THEN retorno3 := linha;
            WHEN 'pdv' THEN retorno4 := linha;
            ELSE NULL;
        END CASE;
    END LOOP;
END
$$;
