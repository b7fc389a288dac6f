-- The login refuses a user without a store, and stores are created only by the administrator after logging
-- in: a new database therefore starts with store 01, linked to the administrator. Its data is completed in the
-- store registry.
INSERT INTO lojas (cnpj, inscricao, razao_soc, fantasia, endereco, numero, complemen, bairro, cidade, uf, cep,
                   fone, cod_uf, cod_mun, num_func, num_check, metros, regime, email, gerente, serie, senhacert,
                   validade, caminho, leitura, gravacao, cd)
VALUES ('', '', 'LOJA 01', 'LOJA 01', '', '', ' ', '', '', '', '', ' ', '', '', 0, 0, 0, '', ' ', ' ', '', '',
        '', '', '', '', '0');

INSERT INTO usu_lojas (id_usuarios_fk, id_lojas_fk, cnpj_loja)
SELECT u.id_usuario, l.id_loja, l.cnpj
FROM usuarios u, lojas l
WHERE u.login_usuario = 'quilpo';
