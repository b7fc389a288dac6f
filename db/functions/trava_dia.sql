-- One store's business date for the writers of its sales, held to the end of the caller's transaction. 'vendas':
-- the reception and the end of day, so a day's sales are never added or taken off twice by two at once;
-- 'recepcao': the reception besides, so a second reception is told from an end of day. espera: waits for it;
-- otherwise answers at once whether it was taken. Anything else raises.
CREATE OR REPLACE FUNCTION trava_dia(tipo text, loja integer, dia text, espera boolean) RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
    classe integer;
    chave integer;
BEGIN
    IF tipo IS NULL OR tipo NOT IN ('vendas', 'recepcao') OR loja IS NULL OR loja NOT BETWEEN 0 AND 2146
       OR coalesce(dia, '') !~ '^[0-9]{6}$' THEN
        RAISE EXCEPTION 'Trava do dia inválida: % % %', tipo, loja, dia;
    END IF;
    classe := hashtext('trava_dia ' || tipo);
    chave := loja * 1000000 + dia::integer;
    IF espera THEN
        PERFORM pg_advisory_xact_lock(classe, chave);
        RETURN true;
    END IF;
    RETURN pg_try_advisory_xact_lock(classe, chave);
END
$$;
