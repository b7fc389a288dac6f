-- Shared steps of the bulk standardisation functions. Base name, brand, unit, quantity, family key and
-- description of a product are always written together: a function that changes one of the first four rebuilds
-- the other two from the product's row.

-- A quantity as the family key and the description show it: decimal comma, no trailing zeros (5.000 gives 5,
-- 0.500 gives 0,5); null or zero gives an empty text.
CREATE OR REPLACE FUNCTION qtde_curta(q numeric)
RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF q IS NULL OR q = 0 THEN
        RETURN '';
    END IF;
    RETURN replace(trim_scale(q)::text, '.', ',');
END
$$;

-- The complement of a description: what follows the first "<unit abbreviation> ", at most 50 characters.
CREATE OR REPLACE FUNCTION complemento_produto(descricao text, sigla text)
RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    pos integer;
BEGIN
    IF coalesce(sigla, '') = '' OR descricao IS NULL THEN
        RETURN '';
    END IF;
    pos := strpos(descricao, sigla || ' ');
    IF pos = 0 THEN
        RETURN '';
    END IF;
    RETURN left(substr(descricao, pos + length(sigla) + 1), 50);
END
$$;

-- The product's complement under its current unit.
CREATE OR REPLACE FUNCTION complemento_do_produto(produto bigint)
RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    r record;
BEGIN
    SELECT p.descricao, u.siglaunidade INTO r
      FROM produtos p
      LEFT JOIN unidades u ON (p.id_unidade ~ '^[0-9]{1,18}$' AND u.id_unidade = p.id_unidade::bigint)
     WHERE p.id_produto = produto;
    RETURN complemento_produto(r.descricao, r.siglaunidade);
END
$$;

-- Family key and description rebuilt from the product's base name, brand, unit and quantity, with the given
-- complement. A product lacking one of the three registry rows keeps both as they are.
CREATE OR REPLACE FUNCTION refaz_descricao_familia(produto bigint, complemento text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    r record;
    qtde text;
BEGIN
    SELECT p.id_nomeproduto, p.id_marca, p.id_unidade, p.qtd_unidade, n.nomeproduto, m.nomemarca, u.siglaunidade
      INTO r
      FROM produtos p
      JOIN nomeprodutos n ON (p.id_nomeproduto ~ '^[0-9]{1,18}$' AND n.id_nomeproduto = p.id_nomeproduto::bigint)
      JOIN marcas m ON (p.id_marca ~ '^[0-9]{1,18}$' AND m.id_marca = p.id_marca::bigint)
      JOIN unidades u ON (p.id_unidade ~ '^[0-9]{1,18}$' AND u.id_unidade = p.id_unidade::bigint)
     WHERE p.id_produto = produto;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    qtde := qtde_curta(r.qtd_unidade);
    UPDATE produtos
       SET familia = familia_chave(r.id_nomeproduto, r.id_marca, r.id_unidade, r.qtd_unidade),
           descricao = left(btrim(upper(btrim(r.nomeproduto)) || ' ' || upper(btrim(r.nomemarca)) || ' '
                                  || CASE WHEN qtde = '' THEN '' ELSE qtde || ' ' END
                                  || upper(btrim(r.siglaunidade)) || ' ' || coalesce(complemento, '')), 50)
     WHERE id_produto = produto;
END
$$;

-- A product id of a packed list: digits of a product that exists.
CREATE OR REPLACE FUNCTION padroniza_id(valor text)
RETURNS bigint
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF valor IS NULL OR btrim(valor) !~ '^[0-9]{1,18}$' THEN
        RAISE EXCEPTION 'Código de produto inválido: "%"', coalesce(valor, '');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM produtos WHERE id_produto = btrim(valor)::bigint) THEN
        RAISE EXCEPTION 'Produto não cadastrado: %', btrim(valor);
    END IF;
    RETURN btrim(valor)::bigint;
END
$$;

-- A registry id of a packed list, as the product keeps it: digits, zero-filled to 7.
CREATE OR REPLACE FUNCTION padroniza_codigo(valor text, campo text)
RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF valor IS NULL OR btrim(valor) !~ '^[0-9]{1,7}$' OR btrim(valor)::bigint = 0 THEN
        RAISE EXCEPTION 'Código inválido em %: "%"', campo, coalesce(valor, '');
    END IF;
    RETURN lpad(btrim(valor), 7, '0');
END
$$;

-- The base name ('nome') or the brand ('marca') of every listed product. tripa: "product|id" pairs joined by
-- "|". Family key and description follow. A malformed list or an unknown id raises and nothing is written.
CREATE OR REPLACE FUNCTION padroniza_nome_marca(tripa text, campo text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[] := tripa_campos(tripa, 2, 'tripa');
    produto bigint;
    codigo text;
    complemento text;
    i integer := 1;
BEGIN
    IF campo NOT IN ('nome', 'marca') THEN
        RAISE EXCEPTION 'Campo inválido: %', campo;
    END IF;
    WHILE i < cardinality(campos) LOOP
        produto := padroniza_id(campos[i]);
        IF campo = 'nome' THEN
            codigo := padroniza_codigo(campos[i + 1], 'descrição padrão');
            IF NOT EXISTS (SELECT 1 FROM nomeprodutos WHERE id_nomeproduto = codigo::bigint) THEN
                RAISE EXCEPTION 'Descrição padrão não cadastrada: %', codigo;
            END IF;
        ELSE
            codigo := padroniza_codigo(campos[i + 1], 'marca padrão');
            IF NOT EXISTS (SELECT 1 FROM marcas WHERE id_marca = codigo::bigint) THEN
                RAISE EXCEPTION 'Marca padrão não cadastrada: %', codigo;
            END IF;
        END IF;
        complemento := complemento_do_produto(produto);
        IF campo = 'nome' THEN
            UPDATE produtos SET id_nomeproduto = codigo WHERE id_produto = produto;
        ELSE
            UPDATE produtos SET id_marca = codigo WHERE id_produto = produto;
        END IF;
        PERFORM refaz_descricao_familia(produto, complemento);
        i := i + 2;
    END LOOP;
    RETURN 'Ok';
END
$$;
