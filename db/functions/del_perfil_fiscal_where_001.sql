-- Deletes an ICMS fiscal profile. Answers "Ok"; any other answer is the reason nothing was deleted: the id is not
-- a number, no such profile, or products still point to it.
CREATE OR REPLACE FUNCTION del_perfil_fiscal_where_001(idpf text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    id integer;
BEGIN
    IF idpf IS NULL OR btrim(idpf) !~ '^[0-9]{1,9}$' THEN
        retorno := 'Código de perfil fiscal inválido.';
        RETURN;
    END IF;
    id := btrim(idpf)::integer;
    PERFORM 1 FROM perfil_fiscal WHERE id_perfil_fiscal = id FOR UPDATE;
    IF NOT FOUND THEN
        retorno := 'Perfil fiscal não encontrado.';
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM produtos WHERE perfil_fiscal = id) THEN
        retorno := 'Perfil fiscal em uso no cadastro de produtos.';
        RETURN;
    END IF;
    DELETE FROM perfil_fiscal WHERE id_perfil_fiscal = id;
    retorno := 'Ok';
END
$$;
