-- Description and family key of every listed product, as the complement window built them. tripa:
-- "product|description|family key" triples joined by "|". The description is trimmed and cut to 50 characters.
-- The key is stored in its one form (familia_normal). A malformed list raises and nothing is written.
CREATE OR REPLACE FUNCTION sel_complementoprod_001(tripa text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[] := tripa_campos(tripa, 3, 'tripa');
    produto bigint;
    i integer := 1;
BEGIN
    WHILE i < cardinality(campos) LOOP
        produto := padroniza_id(campos[i]);
        IF btrim(campos[i + 1]) = '' THEN
            RAISE EXCEPTION 'Descrição vazia do produto %', produto;
        END IF;
        PERFORM confere_tamanho('produtos', jsonb_build_object('descricao', btrim(campos[i + 1])));
        UPDATE produtos SET descricao = btrim(campos[i + 1]), familia = familia_normal(campos[i + 2])
         WHERE id_produto = produto;
        i := i + 3;
    END LOOP;
    RETURN 'Ok';
END
$$;
