-- The brand of every listed product. tripa: "product|brand id" pairs joined by "|". Family key and description
-- follow the new brand. A malformed list raises and nothing is written.
CREATE OR REPLACE FUNCTION sel_marcaprod_001(tripa text)
RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    RETURN padroniza_nome_marca(tripa, 'marca');
END
$$;
