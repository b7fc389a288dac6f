-- The product codes of a packed list written to a line (shared by the inclusion and the alteration).
CREATE OR REPLACE FUNCTION gruplinha_itens(linha bigint, lista text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    campos text[] := tripa_campos(lista, 1, 'de produtos');
    n integer := cardinality(campos);
BEGIN
    IF n = 0 THEN
        RAISE EXCEPTION 'Lista de produtos vazia.';
    END IF;
    FOR i IN 1 .. n LOOP
        IF btrim(campos[i]) !~ '^[0-9]{1,18}$' THEN
            RAISE EXCEPTION 'Código de produto inválido na lista: %', campos[i];
        END IF;
        INSERT INTO grlinhaitens (id_grlinha_fk, id_produto_fk) VALUES (linha, btrim(campos[i])::bigint);
    END LOOP;
    RETURN n;
END
$$;
