-- The refusal of a price write that found stored prices other than the ones read: the one wording of the price
-- windows (precos::textoPrecosMudaram asks it here) and of the note entry. mudados is an array of
-- {"p": product, "l": store, "lido": read, "atual": stored}.
CREATE OR REPLACE FUNCTION texto_precos_mudaram(mudados jsonb)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    WITH m AS (
        SELECT n, format('Produto %s Loja %s de %s para %s', e ->> 'p', lpad(e ->> 'l', 2, '0'),
                         translate(to_char((e ->> 'lido')::numeric, 'FM999,999,999,990.00'), ',.', '.,'),
                         translate(to_char((e ->> 'atual')::numeric, 'FM999,999,999,990.00'), ',.', '.,')) AS item
          FROM jsonb_array_elements(mudados) WITH ORDINALITY AS a(e, n))
    SELECT CASE WHEN jsonb_array_length(mudados) = 1 THEN 'Preço Alterado por Outro Usuário depois da Leitura: '
                ELSE 'Preços Alterados por Outro Usuário depois da Leitura: ' END
           || (SELECT string_agg(item, '; ' ORDER BY n) FROM m WHERE n <= 10)
           || CASE WHEN jsonb_array_length(mudados) > 10
                   THEN '; e mais ' || (jsonb_array_length(mudados) - 10) ELSE '' END
           || '. Nenhum Preço foi Gravado: Carregue Novamente e Refaça a Alteração'
$$;
