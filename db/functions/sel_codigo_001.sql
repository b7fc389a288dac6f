-- The internal product ids of a coupon's item codes: the "|"-joined codes in grid order give "|", then each code
-- and its product id closed by "|" (field 2k the k-th id), "0" for a code no barcode of the registry matches.
-- Codes are looked up as barcodes padded with zeros to 14. Reads only.
CREATE OR REPLACE FUNCTION sel_codigo_001(codigos text)
RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    codigo text;
    produto bigint;
    retorno text := '|';
BEGIN
    IF btrim(coalesce(codigos, '')) = '' THEN
        RETURN retorno;
    END IF;
    FOREACH codigo IN ARRAY string_to_array(codigos, '|') LOOP
        codigo := btrim(codigo);
        produto := NULL;
        IF codigo <> '' AND length(codigo) <= 14 THEN
            SELECT e.id_prod INTO produto FROM ean e WHERE e.ean = lpad(codigo, 14, '0');
        END IF;
        retorno := retorno || campo_tripa(codigo) || '|' || coalesce(produto::text, '0') || '|';
    END LOOP;
    RETURN retorno;
END
$$;
