-- End of day of a store and business date: posts the date's sales of the store (dat_atu takes the day of the
-- run, hora its time), so a later end of day no longer sees them pending, and takes the units sold out of the
-- store's stock. Each sales row keeps in qtd_atu the units already taken, so a date closed again, or received
-- again and then closed, lowers the stock only by what changed since. Besides the date itself, the store's
-- previous closed date is settled too: it is the only earlier date the reception may still receive again.
-- Both dates are held (trava_dia) to the end of the caller's transaction, and the store itself (trava_loja) against
-- its receptions of any day: under it a later day already closed, or an earlier day received and not closed, refuses
-- as the window does. Answers "Ok".
CREATE OR REPLACE FUNCTION ins_fimdia_0011(datamov text, datreal text, horareal text, loja text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    loja_id integer;
    anterior text;
    achado record;
BEGIN
    IF coalesce(loja, '') !~ '^[0-9]{1,4}$' OR coalesce(datamov, '') !~ '^[0-9]{6}$'
       OR coalesce(datreal, '') !~ '^[0-9]{6}$' THEN
        retorno := 'Fim de Dia: loja ou data inválidas.';
        RETURN;
    END IF;
    retorno := texto_tamanho('vendas', jsonb_build_object('hora', horareal));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    loja_id := loja::integer;
    -- the window's checks again, now that no reception of the store can store a day meanwhile
    PERFORM trava_loja(loja_id, true, true);
    SELECT dat_fim, dat_proc, hora_proc INTO achado FROM logfimdia
     WHERE id_loja = loja_id AND dat_fim > datamov ORDER BY dat_fim LIMIT 1;
    IF FOUND THEN
        retorno := 'CUIDADO: Existe Fim de dia Posterior ' || data_curta(achado.dat_fim) || ' Feito em '
                   || data_curta(achado.dat_proc) || ' as ' || coalesce(achado.hora_proc, '');
        RETURN;
    END IF;
    SELECT dat_vend INTO achado FROM vendas
     WHERE dat_atu = ' ' AND dat_vend < datamov AND id_loja = loja_id ORDER BY dat_vend LIMIT 1;
    IF FOUND THEN
        retorno := 'CUIDADO: Existe Fim de dia Anterior em ' || data_curta(achado.dat_vend)
                   || ' Pendente de Atualização';
        RETURN;
    END IF;
    SELECT max(dat_fim) INTO anterior FROM logfimdia WHERE id_loja = loja_id AND dat_fim < datamov;
    -- the two dates' sales are read and posted only while no reception or other end of day writes them: a running
    -- one is waited for (earlier date first, as every end of day takes them), then its rows are counted as stored
    IF anterior IS NOT NULL THEN
        PERFORM trava_dia('vendas', loja_id, anterior, true);
    END IF;
    PERFORM trava_dia('vendas', loja_id, datamov, true);
    -- the store rows in product order, as every writer of stock takes them
    PERFORM trava_estoque(loja_id, ARRAY(
        SELECT DISTINCT v.id_prod FROM vendas v
         WHERE v.id_loja = loja_id AND v.dat_vend IN (datamov, anterior)
           AND coalesce(v.qtd_unid, 0) <> coalesce(v.qtd_atu, 0)));

    WITH pendente AS (
        SELECT v.id_chave, v.id_prod, coalesce(v.qtd_unid, 0) - coalesce(v.qtd_atu, 0) AS falta
          FROM vendas v
         WHERE v.id_loja = loja_id AND v.dat_vend IN (datamov, anterior)
           AND coalesce(v.qtd_unid, 0) <> coalesce(v.qtd_atu, 0)
           AND EXISTS (SELECT 1 FROM prodext x WHERE x.id_prod = v.id_prod AND x.id_loja = loja_id)
           FOR UPDATE OF v
    ), baixada AS (
        UPDATE vendas v SET qtd_atu = coalesce(v.qtd_unid, 0)
          FROM pendente p
         WHERE v.id_chave = p.id_chave
        RETURNING p.id_prod, p.falta
    )
    UPDATE prodext x SET qtest = coalesce(x.qtest, 0) - b.falta
      FROM (SELECT id_prod, sum(falta) AS falta FROM baixada GROUP BY id_prod) b
     WHERE x.id_prod = b.id_prod AND x.id_loja = loja_id;

    UPDATE vendas SET dat_atu = datreal, hora = horareal
    WHERE id_loja = loja_id AND dat_vend = datamov;
    retorno := 'Ok';
END
$$;

-- A yymmdd date as the windows show it, dd/mm/yy.
CREATE OR REPLACE FUNCTION data_curta(yymmdd text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(yymmdd) = 6 THEN substr(yymmdd, 5, 2) || '/' || substr(yymmdd, 3, 2) || '/'
                || substr(yymmdd, 1, 2) ELSE '' END
$$;
