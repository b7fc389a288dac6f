-- The base name of every listed product. tripa: "product|name id" pairs joined by "|". Family key and description
-- follow the new name. A malformed list raises and nothing is written.
CREATE OR REPLACE FUNCTION sel_nomeprod_001(tripa text)
RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    RETURN padroniza_nome_marca(tripa, 'nome');
END
$$;
