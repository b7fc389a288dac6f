-- End of day of a store and business date: posts the date's sales of the store (dat_atu takes the day of the
-- run, hora its time), so a later end of day no longer sees them pending. Answers "Ok".
CREATE OR REPLACE FUNCTION ins_fimdia_0011(datamov text, datreal text, horareal text, loja text, OUT retorno text)
LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(loja, '') !~ '^[0-9]{1,4}$' OR coalesce(datamov, '') !~ '^[0-9]{6}$'
       OR coalesce(datreal, '') !~ '^[0-9]{6}$' THEN
        retorno := 'Fim de Dia: loja ou data inválidas.';
        RETURN;
    END IF;
    UPDATE vendas SET dat_atu = datreal, hora = horareal
    WHERE id_loja = loja::integer AND dat_vend = datamov;
    retorno := 'Ok';
END
$$;
