-- A new user with the first store link, both or neither. tipousuario carries the chosen profile id: it is kept as
-- the user's type and, as a number, as the profile the login and the access check read.
-- Answers "Ok - " and the new id; any other answer means nothing was written.
CREATE OR REPLACE FUNCTION ins_usuario_loja_001(
    nomeusuario text, loginusuario text, senhausuario text, usucad text, datcad date, usualt text, datalt date,
    tipousuario text, idloja bigint, cnpjloja text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    novo integer;
BEGIN
    -- only a stored form ever reaches the table, never the text
    IF senhausuario IS NULL OR senhausuario !~ '^([0-9a-f]{32}|pbkdf2-sha256\$[0-9]+\$[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+)$' THEN
        retorno := 'Senha inválida.';
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM lojas WHERE id_loja = idloja) THEN
        retorno := 'Loja não encontrada: ' || coalesce(idloja::text, '');
        RETURN;
    END IF;
    retorno := coalesce(texto_tamanho('usuarios', jsonb_build_object('nome_usuario', nomeusuario,
                                                                     'login_usuario', loginusuario)),
                        texto_tamanho('usu_lojas', jsonb_build_object('cnpj_loja', cnpjloja)));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    BEGIN
        INSERT INTO usuarios (nome_usuario, login_usuario, senha, usu_cad, dat_cad, usu_alt, dat_alt, tipo_usuario,
                              id_perfil_fk)
        VALUES (nomeusuario, loginusuario, senhausuario, usucad, datcad, usualt, datalt, tipousuario,
                nullif(regexp_replace(coalesce(tipousuario, ''), '[^0-9]', '', 'g'), '')::integer)
        RETURNING id_usuario INTO novo;
        INSERT INTO usu_lojas (id_usuarios_fk, id_lojas_fk, cnpj_loja) VALUES (novo, idloja, cnpjloja);
    EXCEPTION WHEN unique_violation THEN
        retorno := 'Este login de de usuário já existe no sistema.';
        RETURN;
    END;
    retorno := 'Ok - ' || novo;
END
$$;
