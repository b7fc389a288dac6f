-- One store's receptions and ends of day, held to the end of the caller's transaction, whatever day each one
-- writes: receptions share it, an end of day holds it alone (exclusiva). So an end of day never closes a later day
-- while an earlier one is being received, and each finds the other's rows stored when it comes to its checks.
-- espera: waits for the holder; otherwise answers at once whether it was taken. Anything else raises.
CREATE OR REPLACE FUNCTION trava_loja(loja integer, exclusiva boolean, espera boolean) RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
    classe constant integer := hashtext('trava_loja');
BEGIN
    IF loja IS NULL OR exclusiva IS NULL OR espera IS NULL THEN
        RAISE EXCEPTION 'Trava da loja inválida: % % %', loja, exclusiva, espera;
    END IF;
    IF espera THEN
        IF exclusiva THEN
            PERFORM pg_advisory_xact_lock(classe, loja);
        ELSE
            PERFORM pg_advisory_xact_lock_shared(classe, loja);
        END IF;
        RETURN true;
    END IF;
    IF exclusiva THEN
        RETURN pg_try_advisory_xact_lock(classe, loja);
    END IF;
    RETURN pg_try_advisory_xact_lock_shared(classe, loja);
END
$$;
