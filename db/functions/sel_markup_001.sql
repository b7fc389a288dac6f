-- The registered markup of every listed product. tripa: "product|markup" pairs joined by "|", the markup with "."
-- as decimal separator. Answers "Ok - " and the number of products written; an odd list, a bad id or a bad
-- number answers the reason and writes nothing.
CREATE OR REPLACE FUNCTION sel_markup_001(tripa text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    i integer := 1;
    n integer := 0;
BEGIN
    BEGIN
        campos := tripa_campos(tripa, 2, 'tripa');
        WHILE i < cardinality(campos) LOOP
            IF btrim(campos[i + 1]) !~ '^-?[0-9]{1,8}(\.[0-9]{1,4})?$' THEN
                RAISE EXCEPTION 'Markup inválido: "%"', campos[i + 1];
            END IF;
            UPDATE produtos SET markup = btrim(campos[i + 1])::numeric
             WHERE id_produto = tripa_inteiro(campos[i], 'produto', false);
            n := n + 1;
            i := i + 2;
        END LOOP;
    EXCEPTION WHEN OTHERS THEN
        -- the block's writes are undone with it
        RETURN texto_erro(SQLSTATE, SQLERRM);
    END;
    RETURN 'Ok - ' || n;
END
$$;
