-- The category of every listed product. tripa: "product|category" pairs joined by "|", the category masked as
-- "NN.NN.NN.NN". A malformed list or an unknown category raises and nothing is written.
CREATE OR REPLACE FUNCTION sel_catprod_001(tripa text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[] := tripa_campos(tripa, 2, 'tripa');
    produto bigint;
    i integer := 1;
BEGIN
    WHILE i < cardinality(campos) LOOP
        produto := padroniza_id(campos[i]);
        IF NOT EXISTS (SELECT 1 FROM categorias WHERE id_categoria = campos[i + 1]) THEN
            RAISE EXCEPTION 'Categoria não cadastrada: "%"', campos[i + 1];
        END IF;
        UPDATE produtos SET categoria = campos[i + 1] WHERE id_produto = produto;
        i := i + 2;
    END LOOP;
    RETURN 'Ok';
END
$$;
