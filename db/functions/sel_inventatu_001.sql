-- Applies the store's pending counts: the stock becomes the counted quantity, the count stops being pending
-- (blank mark, as a new store row has it) and the day and time of the application are stamped. The store's
-- rows are locked first, so a count written meanwhile waits and is not lost. Answers "Ok".
CREATE OR REPLACE FUNCTION sel_inventatu_001(loja text, dataatu text, usuario text, OUT retorno text)
LANGUAGE plpgsql AS $$
BEGIN
    retorno := sel_inventatu_002(loja, dataatu, usuario, NULL, NULL, '0');
END
$$;
