-- More products for offer pId_Ofertap: one pending itensoferta row per product of listap, carrying the period
-- and store passed, all or nothing. Answers "Ok", or what is wrong (nothing written).
CREATE OR REPLACE FUNCTION ins_ofertas_002(nomegrupop text, datainip text, datafimp text, tipop text, lojap text,
                                           usu_incp text, pid_ofertap text, listap text, OUT retorno text)
LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(pid_ofertap, '') !~ '^[0-9]{1,9}$'
       OR NOT EXISTS (SELECT 1 FROM grupoofertas WHERE id_oferta = pid_ofertap::integer) THEN
        retorno := 'Oferta Nº ' || coalesce(pid_ofertap, '') || ' não encontrada.';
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
    PERFORM ofertas_grava_itens(pid_ofertap::integer, datainip, datafimp, lojap, listap);
    retorno := 'Ok';
END
$$;
