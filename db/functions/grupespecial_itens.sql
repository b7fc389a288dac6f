-- The items of a packed list written to a grouping (shared by the inclusion and the alteration).
CREATE OR REPLACE FUNCTION grupespecial_itens(grupo bigint, lista text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    campos text[] := tripa_campos(lista, 4, 'de itens');
    n integer := cardinality(campos);
BEGIN
    IF n = 0 THEN
        RAISE EXCEPTION 'Lista de itens vazia.';
    END IF;
    FOR i IN 1 .. n BY 4 LOOP
        IF btrim(campos[i]) !~ '^[0-9]{1,18}$' THEN
            RAISE EXCEPTION 'Código de produto inválido na lista: %', campos[i];
        END IF;
        PERFORM confere_tamanho('grespecitens', jsonb_build_object('descproduto', campos[i + 1],
                                                                   'data_inc', campos[i + 2]));
        INSERT INTO grespecitens (id_grespec, id_produto, descproduto, data_inc, usu_inc)
        VALUES (grupo, btrim(campos[i])::bigint, campos[i + 1], campos[i + 2], campos[i + 3]);
    END LOOP;
    RETURN n / 4;
END
$$;
