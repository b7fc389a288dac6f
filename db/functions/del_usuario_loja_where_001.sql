-- Deletes a user and the user's store links, both or neither. The user is found by id and login together, and
-- the built-in administrator is never deleted. Answers "Ok"; any other answer means nothing was deleted.
CREATE OR REPLACE FUNCTION del_usuario_loja_where_001(idusuario bigint, loginusuario text, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    atual text;
BEGIN
    SELECT login_usuario INTO atual FROM usuarios WHERE id_usuario = idusuario FOR UPDATE;
    IF NOT FOUND OR atual IS DISTINCT FROM loginusuario THEN
        retorno := 'Usuário não encontrado.';
        RETURN;
    END IF;
    IF btrim(atual) = coalesce((SELECT valor FROM parametros_sistema WHERE chave = 'login_administrador'), 'quilpo')
    THEN
        retorno := 'Este usuário não pode ser excluído.';
        RETURN;
    END IF;
    DELETE FROM usu_lojas WHERE id_usuarios_fk = idusuario;
    DELETE FROM usuarios WHERE id_usuario = idusuario;
    retorno := 'Ok';
END
$$;
