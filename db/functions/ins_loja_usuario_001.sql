-- A new store and the creating user's link to it, both or neither.
-- Answers "Ok - " and the new store id; any other answer means nothing was written.
CREATE OR REPLACE FUNCTION ins_loja_usuario_001(
    cnpj text, inscricao text, razao_soc text, fantasia text, endereco text, numero text, complemen text,
    bairro text, cidade text, uf text, cep text, fone text, cod_uf text, cod_mun text, num_func integer,
    num_check integer, metros integer, regime text, email text, gerente text, serie text, senhacert text,
    validade text, caminho text, leitura text, gravacao text, idusuario integer, OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    novo integer;
BEGIN
    IF coalesce(btrim(cnpj), '') = '' THEN
        retorno := 'Informe o CNPJ.';
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM usuarios u WHERE u.id_usuario = idusuario) THEN
        retorno := 'Usuário não encontrado: ' || coalesce(idusuario::text, '');
        RETURN;
    END IF;
    -- the window checks too; this closes the gap between its check and the insert
    IF EXISTS (SELECT 1 FROM lojas l WHERE l.cnpj = ins_loja_usuario_001.cnpj) THEN
        retorno := 'Este CNPJ de loja já existe no sistema';
        RETURN;
    END IF;
    retorno := texto_tamanho('lojas', jsonb_build_object(
        'cnpj', cnpj, 'inscricao', inscricao, 'razao_soc', razao_soc, 'fantasia', fantasia, 'endereco', endereco,
        'numero', numero, 'complemen', complemen, 'bairro', bairro, 'cidade', cidade, 'uf', uf, 'cep', cep,
        'fone', fone, 'cod_uf', cod_uf, 'cod_mun', cod_mun, 'regime', regime, 'email', email, 'gerente', gerente,
        'serie', serie, 'senhacert', senhacert, 'validade', validade, 'caminho', caminho, 'leitura', leitura,
        'gravacao', gravacao));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    INSERT INTO lojas (cnpj, inscricao, razao_soc, fantasia, endereco, numero, complemen, bairro, cidade, uf, cep,
                       fone, cod_uf, cod_mun, num_func, num_check, metros, regime, email, gerente, serie, senhacert,
                       validade, caminho, leitura, gravacao)
    VALUES (cnpj, inscricao, razao_soc, fantasia, endereco, numero, complemen, bairro, cidade, uf, cep, fone, cod_uf,
            cod_mun, num_func, num_check, metros, regime, email, gerente, serie, senhacert, validade, caminho,
            leitura, gravacao)
    RETURNING id_loja INTO novo;
    INSERT INTO usu_lojas (id_usuarios_fk, id_lojas_fk, cnpj_loja) VALUES (idusuario, novo, cnpj);
    retorno := 'Ok - ' || lpad(novo::text, 2, '0');
END
$$;
