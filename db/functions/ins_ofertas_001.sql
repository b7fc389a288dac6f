-- A new offer: one grupoofertas row and one pending itensoferta row per product of listap, all or nothing.
-- Answers "Ok " followed by the offer number, or what is wrong (nothing written).
CREATE OR REPLACE FUNCTION ins_ofertas_001(nomegrupop text, datainip text, datafimp text, tipop text, lojap text,
                                           usu_incp text, listap text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    grupo integer;
BEGIN
    IF btrim(coalesce(nomegrupop, '')) = '' OR length(nomegrupop) > 40 THEN
        retorno := 'Oferta: descrição vazia ou com mais de 40 caracteres.';
        RETURN;
    END IF;
    retorno := ofertas_confere(datainip, datafimp, tipop, lojap, usu_incp, listap);
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    retorno := ofertas_trava_produtos(listap);
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    INSERT INTO grupoofertas (desc_grup, data_ini, data_fim, tipo, loja, id_usu_inc, dt_inc)
    VALUES (nomegrupop, datainip, datafimp, tipop::integer, lojap, usu_incp::integer, localtimestamp(0))
    RETURNING id_oferta INTO grupo;
    PERFORM ofertas_grava_itens(grupo, datainip, datafimp, lojap, listap);
    retorno := 'Ok ' || grupo;
END
$$;
