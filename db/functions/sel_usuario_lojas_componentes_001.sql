-- Validates a login and answers what the program needs to start.
--   codusu    the login name, compared exactly
--   senhausu  the user's stored password form, as the program found it matching the typed password: the
--             PBKDF2 form, or the lower-case hexadecimal MD5 of a row written by an older version
-- Outputs, all empty when the login name and password do not match a user:
--   retlojas          every store of the chain in code order, one record per store:
--                     code "|" name "|" state "|" "Regime: " regime " * "
--   retusuariolojas   id " | " name " | " login " | " profile " | " type " | ", then store id " | " store name " | "
--                     per store linked to the user (in code order), closed by "*"
--   retcomponentes    nothing the program keeps: always empty
--   retconfigsistema  one record per appearance row: picture path " | " id " | " system folder " *"
-- Values are cleaned of "|" and "*", which would split the records. The stored password hash is never answered.
CREATE OR REPLACE FUNCTION sel_usuario_lojas_componentes_001(
    codusu text,
    senhausu text,
    OUT retlojas text,
    OUT retusuariolojas text,
    OUT retcomponentes text,
    OUT retconfigsistema text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    usuario usuarios%ROWTYPE;
BEGIN
    retlojas := '';
    retusuariolojas := '';
    retcomponentes := '';
    retconfigsistema := '';

    IF codusu IS NULL OR senhausu IS NULL OR senhausu !~ '^([0-9a-f]{32}|pbkdf2-sha256\$[0-9]+\$[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+)$' THEN
        RETURN;
    END IF;

    SELECT * INTO usuario
      FROM usuarios
     WHERE login_usuario = codusu
       AND senha IS NOT NULL
       AND CASE WHEN senhausu ~ '^[0-9a-f]{32}$' THEN lower(senha) = senhausu ELSE senha = senhausu END;
    IF NOT FOUND THEN
        RETURN;
    END IF;

    SELECT coalesce(string_agg(l.id_loja::text
                               || '|' || btrim(translate(coalesce(nullif(btrim(l.fantasia), ''), l.razao_soc, ''), '|*', '  '))
                               || '|' || btrim(translate(coalesce(l.uf, ''), '|*', '  '))
                               || '|Regime: ' || btrim(translate(coalesce(l.regime, ''), '|*', '  '))
                               || ' * ',
                               '' ORDER BY l.id_loja), '')
      INTO retlojas
      FROM lojas l;

    retusuariolojas :=
        usuario.id_usuario::text
        || ' | ' || btrim(translate(coalesce(usuario.nome_usuario, ''), '|*', '  '))
        || ' | ' || btrim(translate(usuario.login_usuario, '|*', '  '))
        || ' | ' || coalesce(usuario.id_perfil_fk::text, '')
        || ' | ' || btrim(translate(coalesce(usuario.tipo_usuario, ''), '|*', '  '))
        || ' | '
        || coalesce((SELECT string_agg(l.id_loja::text
                                       || ' | ' || btrim(translate(coalesce(nullif(btrim(l.fantasia), ''), l.razao_soc, ''), '|*', '  '))
                                       || ' | ',
                                       '' ORDER BY l.id_loja)
                       FROM usu_lojas ul
                       JOIN lojas l ON l.id_loja = ul.id_lojas_fk
                      WHERE ul.id_usuarios_fk = usuario.id_usuario), '')
        || '*';

    SELECT coalesce(string_agg(btrim(translate(coalesce(c.caminho_img, ''), '|*', '  '))
                               || ' | ' || c.id_configuracao_sistema::text
                               || ' | ' || btrim(translate(coalesce(c.caminho_sistema, ''), '|*', '  '))
                               || ' *',
                               '' ORDER BY c.id_configuracao_sistema), '')
      INTO retconfigsistema
      FROM configuracao_sistema c;
END
$$;
