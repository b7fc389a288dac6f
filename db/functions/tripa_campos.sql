-- Readers of the packed texts ("a|b|c") that the note functions receive. Each raises with a Portuguese reason
-- that the calling function answers as it is; nothing here writes.

-- The fields of a packed text, checked against the stride of its lines. An empty text has no line.
CREATE OR REPLACE FUNCTION tripa_campos(texto text, passo integer, nome text)
RETURNS text[]
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    campos text[];
    n integer;
BEGIN
    IF texto IS NULL OR texto = '' THEN
        RETURN '{}'::text[];
    END IF;
    campos := string_to_array(texto, '|');
    n := cardinality(campos);
    IF n % passo <> 0 THEN
        RAISE EXCEPTION 'Texto %: % campos, que não é múltiplo de %', nome, n, passo;
    END IF;
    RETURN campos;
END
$$;

-- A money or quantity field: "." as decimal separator; blank or empty reads as 0.
CREATE OR REPLACE FUNCTION tripa_valor(valor text, campo text)
RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF valor IS NULL OR btrim(valor) = '' THEN
        RETURN 0;
    END IF;
    IF btrim(valor) !~ '^-?[0-9]{1,14}(\.[0-9]{1,4})?$' THEN
        RAISE EXCEPTION 'Valor inválido em %: "%"', campo, valor;
    END IF;
    RETURN btrim(valor)::numeric;
END
$$;

-- An inverted date "yymmdd" (year 20yy). With vazio_ok a blank or empty text is no date and passes.
CREATE OR REPLACE FUNCTION tripa_data(valor text, campo text, vazio_ok boolean)
RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    mes integer;
    dia integer;
BEGIN
    IF vazio_ok AND (valor IS NULL OR btrim(valor) = '') THEN
        RETURN valor;
    END IF;
    IF valor IS NULL OR valor !~ '^[0-9]{6}$' THEN
        RAISE EXCEPTION 'Data inválida em %: "%"', campo, coalesce(valor, '');
    END IF;
    mes := substr(valor, 3, 2)::integer;
    dia := substr(valor, 5, 2)::integer;
    IF mes NOT BETWEEN 1 AND 12 OR dia < 1
       OR dia > extract(day FROM make_date(2000 + substr(valor, 1, 2)::integer, mes, 1)
                                 + interval '1 month - 1 day') THEN
        RAISE EXCEPTION 'Data inválida em %: "%"', campo, valor;
    END IF;
    RETURN valor;
END
$$;

-- A whole number field (user id, store code, product id). With vazio_ok a blank or empty text gives NULL.
CREATE OR REPLACE FUNCTION tripa_inteiro(valor text, campo text, vazio_ok boolean)
RETURNS bigint
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF vazio_ok AND (valor IS NULL OR btrim(valor) = '') THEN
        RETURN NULL;
    END IF;
    IF valor IS NULL OR btrim(valor) !~ '^[0-9]{1,18}$' THEN
        RAISE EXCEPTION 'Número inválido em %: "%"', campo, coalesce(valor, '');
    END IF;
    RETURN btrim(valor)::bigint;
END
$$;
