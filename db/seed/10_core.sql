-- What a new database needs before the first login: general parameters, the appearance row, the reserved
-- screen-registry row and the built-in administrator "quilpo".
-- The administrator's password is given when the database is created: psql -v admin_password=...

\if :{?admin_password}
\else
DO $$ BEGIN RAISE EXCEPTION 'the administrator password is missing: load with -v admin_password=...'; END $$;
\endif

-- At least six characters (the users window's minimum) and no surrounding blanks, which the login trims.
SELECT length(:'admin_password') >= 6 AND :'admin_password' = btrim(:'admin_password') AS admin_password_ok \gset
\if :admin_password_ok
\else
DO $$ BEGIN RAISE EXCEPTION 'the administrator password needs at least 6 characters and no surrounding blanks'; END $$;
\endif

-- The login hashes the password as 7-bit text (any other character counts as "?"): a password with such characters
-- would be stored under a digest no login can reproduce.
SELECT :'admin_password' ~ '^[ -~]+$' AS admin_password_ascii \gset
\if :admin_password_ascii
\else
DO $$ BEGIN RAISE EXCEPTION 'the administrator password may hold only printable ASCII characters'; END $$;
\endif

-- par1 starting with "N" lets batch payment go without authorisation; a new database requires it.
INSERT INTO conf_gerais (id, par1) VALUES (1, 'S');

-- The appearance window only updates an existing row.
INSERT INTO configuracao_sistema (id_configuracao_sistema, caminho_img, caminho_sistema) VALUES (1, '', '');

-- "000.00" is reserved: neither the screen-registry tree nor the menu search shows it.
INSERT INTO componentes (numero_ordem, nome_componente, classe_componente, caption_componente)
VALUES ('000.00', 'Reservado', 'Tcomponente', 'Reservado');

-- The built-in administrator. 8416 is the program's all-access profile id: it is no row of perfilusuarios,
-- so no other user can be given it through the profile list. The password is stored in the older form the login
-- still accepts (lower-case hexadecimal MD5 of the text); the first login replaces it by the salted form.
INSERT INTO usuarios (nome_usuario, login_usuario, senha, usu_cad, dat_cad, usu_alt, dat_alt, tipo_usuario,
                      id_perfil_fk)
VALUES ('ADMINISTRADOR', 'quilpo', md5(:'admin_password'), 'quilpo', current_date, '', current_date, '8416', 8416);

INSERT INTO parametros_sistema (chave, valor) VALUES ('perfil_acesso_total', '8416'), ('login_administrador', 'quilpo');
