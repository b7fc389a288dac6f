-- The key under which the registry keeps a partner (fornecclientes.id_cnpj: a CNPJ's 14 characters, a CPF's 11
-- digits), from a number as a user or a file gives it: masked, zero-padded to 14, or bare. The registered form
-- wins; a number not registered keeps a CPF's 11 digits and is otherwise zero-padded to 14 (no number, or "0",
-- gives the no-partner key of 14 zeros). Every reader and writer of a partner key goes through here.
CREATE OR REPLACE FUNCTION chave_parceiro(documento text)
RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    d text := upper(regexp_replace(coalesce(documento, ''), '[^0-9A-Za-z]', '', 'g'));
    n text;
    forma text;
BEGIN
    IF EXISTS (SELECT 1 FROM fornecclientes WHERE id_cnpj = d) THEN
        RETURN d;
    END IF;
    IF d ~ '[A-Z]' THEN
        RETURN d;
    END IF;
    n := ltrim(d, '0');
    FOREACH forma IN ARRAY ARRAY[CASE WHEN length(n) <= 11 THEN lpad(n, 11, '0') END,
                                 CASE WHEN length(n) <= 14 THEN lpad(n, 14, '0') END] LOOP
        IF forma IS NOT NULL AND EXISTS (SELECT 1 FROM fornecclientes WHERE id_cnpj = forma) THEN
            RETURN forma;
        END IF;
    END LOOP;
    IF length(d) = 11 OR length(n) > 14 THEN
        RETURN d;
    END IF;
    RETURN lpad(n, 14, '0');
END
$$;

-- The issuer's part of a note key (nota.id_nf, and the id_nfi of its items): the partner's key in 14 characters,
-- a CPF zero-padded, so every note key keeps its 26 characters while nota.cnpj keeps the registry's key.
CREATE OR REPLACE FUNCTION emissor_nota(chave text)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(d) >= 14 THEN d ELSE lpad(d, 14, '0') END
      FROM (SELECT upper(regexp_replace(coalesce(chave, ''), '[^0-9A-Za-z]', '', 'g')) AS d) s
$$;
