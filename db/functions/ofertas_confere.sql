-- The checks shared by the offer functions: the period, type, store and user of an offer and its packed item
-- list (product id, promotional price and return price for every product, joined by "|", prices with a "."
-- decimal separator). Answers NULL when everything holds, otherwise what is wrong.
CREATE OR REPLACE FUNCTION ofertas_confere(datainip text, datafimp text, tipop text, lojap text, usu_incp text,
                                           listap text)
RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    dia constant text := '^[0-9]{2}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])$';
    campos text[];
    n integer;
    i integer;
BEGIN
    IF coalesce(datainip, '') !~ dia OR coalesce(datafimp, '') !~ dia THEN
        RETURN 'Oferta: data inválida (' || coalesce(datainip, '') || ' a ' || coalesce(datafimp, '') || ').';
    END IF;
    IF datafimp < datainip THEN
        RETURN 'Oferta: data final menor que a inicial.';
    END IF;
    IF coalesce(tipop, '') !~ '^[0-6]$' THEN
        RETURN 'Oferta: tipo inválido: ' || coalesce(tipop, '');
    END IF;
    IF coalesce(lojap, '') !~ '^[0-9]{2}$' THEN
        RETURN 'Oferta: loja inválida: ' || coalesce(lojap, '');
    END IF;
    IF coalesce(usu_incp, '') !~ '^[0-9]{1,9}$' THEN
        RETURN 'Oferta: usuário inválido: ' || coalesce(usu_incp, '');
    END IF;
    IF coalesce(listap, '') = '' THEN
        RETURN NULL;
    END IF;
    campos := string_to_array(listap, '|');
    n := array_length(campos, 1);
    IF n % 3 <> 0 THEN
        RETURN 'Oferta: lista de itens incompleta (' || n || ' campos).';
    END IF;
    i := 1;
    WHILE i <= n LOOP
        IF campos[i] !~ '^[0-9]{1,12}$' OR campos[i]::bigint = 0 THEN
            RETURN 'Oferta: produto inválido no item ' || ((i + 2) / 3) || ': ' || campos[i];
        END IF;
        IF campos[i + 1] !~ '^[0-9]{1,12}(\.[0-9]{1,4})?$' OR campos[i + 1]::numeric = 0 THEN
            RETURN 'Oferta: preço de promoção inválido para o produto ' || campos[i] || ': ' || campos[i + 1];
        END IF;
        IF campos[i + 2] !~ '^[0-9]{1,12}(\.[0-9]{1,4})?$' OR campos[i + 2]::numeric = 0 THEN
            RETURN 'Oferta: preço de retorno inválido para o produto ' || campos[i] || ': ' || campos[i + 2];
        END IF;
        i := i + 3;
    END LOOP;
    RETURN NULL;
END
$$;

-- Stores the packed item list as items of offer grupo, pending (one blank in both stamps). The list has been
-- checked by ofertas_confere.
CREATE OR REPLACE FUNCTION ofertas_grava_itens(grupo integer, datainip text, datafimp text, lojap text,
                                               listap text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    campos text[] := string_to_array(coalesce(listap, ''), '|');
    i integer := 1;
BEGIN
    WHILE i <= coalesce(array_length(campos, 1), 0) LOOP
        INSERT INTO itensoferta (id_grupooferta_fk, id_produto, data_ini, data_fim, venda_promo, venda_retorno, loja,
                                 ini_real, fim_real)
        VALUES (grupo, campos[i]::bigint, datainip, datafimp, campos[i + 1]::numeric, campos[i + 2]::numeric, lojap,
                ' ', ' ');
        i := i + 3;
    END LOOP;
END
$$;

-- Holds the products of a packed item list until the offer is stored, so a deletion meanwhile finds it. Answers
-- NULL when every product is registered, otherwise the refusal.
CREATE OR REPLACE FUNCTION ofertas_trava_produtos(listap text)
RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    RETURN trava_produtos(ARRAY(SELECT campo::bigint FROM unnest(string_to_array(coalesce(listap, ''), '|'))
                                                          WITH ORDINALITY AS u(campo, posicao)
                                WHERE posicao % 3 = 1));
END
$$;
