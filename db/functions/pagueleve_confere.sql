-- The checks shared by the buy-X-take-Y functions. Each answers NULL when everything holds, otherwise what is
-- wrong. The period is two "yymmdd" days, the store a code of one or two digits ("00" every store).
CREATE OR REPLACE FUNCTION pagueleve_confere(xinicio text, xfim text, xid_lj text)
RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    dia constant text := '^[0-9]{2}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])$';
BEGIN
    IF coalesce(xinicio, '') !~ dia OR coalesce(xfim, '') !~ dia THEN
        RETURN 'Promoção: data inválida (' || coalesce(xinicio, '') || ' a ' || coalesce(xfim, '') || ').';
    END IF;
    IF xfim < xinicio THEN
        RETURN 'Promoção: data final menor que a inicial.';
    END IF;
    IF coalesce(xid_lj, '') !~ '^[0-9]{1,2}$' THEN
        RETURN 'Promoção: loja inválida: ' || coalesce(xid_lj, '');
    END IF;
    RETURN NULL;
END
$$;

-- One item: a product id, a 14-digit barcode and the type letter P, A or O.
CREATE OR REPLACE FUNCTION pagueleve_confere_item(xid_prod text, xean text, xtipo text)
RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF coalesce(xid_prod, '') !~ '^[0-9]{1,12}$' THEN
        RETURN 'Promoção: produto inválido: ' || coalesce(xid_prod, '');
    END IF;
    IF coalesce(xean, '') !~ '^[0-9]{14}$' OR xean = '00000000000000' THEN
        RETURN 'Promoção: código de barras inválido: ' || coalesce(xean, '');
    END IF;
    IF coalesce(xtipo, '') !~ '^[PAO]$' THEN
        RETURN 'Promoção: tipo de item inválido: ' || coalesce(xtipo, '');
    END IF;
    RETURN NULL;
END
$$;
