-- Stock position of a store frozen at the end of a business date: the store's prodext rows replace its
-- prod_estatico rows of that date (key: product id zero-padded to 10 digits, store code 2 and the date).
-- Answers "Ok".
CREATE OR REPLACE FUNCTION ins_estatico(idljp integer, dfimdiap text, dencerrap text, OUT retorno text)
LANGUAGE plpgsql AS $$
BEGIN
    IF idljp IS NULL OR idljp < 0 OR idljp > 99 OR coalesce(dfimdiap, '') !~ '^[0-9]{6}$' THEN
        retorno := 'Estático: loja ou data inválidas.';
        RETURN;
    END IF;
    retorno := texto_tamanho('prod_estatico', jsonb_build_object('dat_encerra', dencerrap));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    DELETE FROM prod_estatico WHERE id_loja = idljp AND dat_fim = dfimdiap;
    INSERT INTO prod_estatico (id_estatico, id_loja, dat_fim, qtest, custunit, custmed, custfisc, dat_encerra)
    SELECT lpad(x.id_prod::text, 10, '0') || lpad(idljp::text, 2, '0') || dfimdiap, idljp, dfimdiap,
           coalesce(x.qtest, 0), x.custunit, x.custmed, x.custfisc, dencerrap
    FROM prodext x WHERE x.id_loja = idljp;
    retorno := 'Ok';
END
$$;
