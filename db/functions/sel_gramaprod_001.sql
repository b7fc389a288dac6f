-- Unit and quantity of every listed product. tripa: "product|unit id|quantity" triples joined by "|", the quantity
-- with "." as decimal separator. Family key and description follow. A malformed list raises and nothing is written.
CREATE OR REPLACE FUNCTION sel_gramaprod_001(tripa text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[] := tripa_campos(tripa, 3, 'tripa');
    produto bigint;
    codigo text;
    qtde numeric;
    complemento text;
    i integer := 1;
BEGIN
    WHILE i < cardinality(campos) LOOP
        produto := padroniza_id(campos[i]);
        codigo := padroniza_codigo(campos[i + 1], 'unidade padrão');
        IF NOT EXISTS (SELECT 1 FROM unidades WHERE id_unidade = codigo::bigint) THEN
            RAISE EXCEPTION 'Unidade padrão não cadastrada: %', codigo;
        END IF;
        qtde := tripa_valor(campos[i + 2], 'quantidade');
        IF qtde <= 0 THEN
            RAISE EXCEPTION 'Quantidade inválida: "%"', campos[i + 2];
        END IF;
        -- the complement follows the unit abbreviation the description holds now
        complemento := complemento_do_produto(produto);
        UPDATE produtos SET id_unidade = codigo, qtd_unidade = qtde WHERE id_produto = produto;
        PERFORM refaz_descricao_familia(produto, complemento);
        i := i + 3;
    END LOOP;
    RETURN 'Ok';
END
$$;
