-- The length check every server function runs on the texts it is about to write: a text longer than its column
-- is refused with a Portuguese message naming the field, never cut and never left to the database's own error.

-- The user's name of a text column, for that message; a column not listed is named by itself.
CREATE OR REPLACE FUNCTION nome_campo(tabela text, coluna text)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce((SELECT n.nome FROM (VALUES
        ('alt_precos', 'usuario', 'Usuário'),
        ('bco_extrato', 'doc', 'Documento'),
        ('bco_extrato', 'obs', 'Observação'),
        ('cartaoanalitico', 'pdv', 'Terminal do Cartão'),
        ('cartaoanalitico', 'nota', 'Cupom do Cartão'),
        ('cheques', 'observa', 'Observação do Cheque'),
        ('componentes', 'numero_ordem', 'Número de Ordem'),
        ('cupomfuncionario', 'usuario', 'Usuário'),
        ('dre_filho', 'desc1', 'Descrição'),
        ('dre_filho', 'desc2', 'Descrição Complementar'),
        ('dre_pai', 'desc_dre', 'Descrição do Demonstrativo'),
        ('ecommerce', 'desc_com', 'Descrição para Exportação'),
        ('ecommerce', 'desc_det', 'Descrição Detalhada do eCommerce'),
        ('ecommerce', 'desc_img', 'Nome da Imagem'),
        ('ecommerce', 'id_depsec', 'Departamento/Seção do eCommerce'),
        ('extrato_ofx', 'checknum', 'Documento do Extrato'),
        ('extrato_ofx', 'cp_memo', 'Histórico do Extrato'),
        ('fechafim_itens', 'desc_cart', 'Descrição do Cartão'),
        ('fornec_codigos', 'cod_fornec', 'Código do Fornecedor'),
        ('grespec', 'descgr', 'Descrição do Grupo'),
        ('grespecitens', 'descproduto', 'Descrição do Produto'),
        ('grlinhas', 'descricao', 'Descrição da Linha'),
        ('grupoofertas', 'desc_grup', 'Descrição da Oferta'),
        ('lojas', 'razao_soc', 'Razão Social'),
        ('lojas', 'fantasia', 'Nome Fantasia'),
        ('nota', 'ie_emit', 'Inscrição Estadual do Emitente'),
        ('notacontas', 'observacao', 'Observação'),
        ('nota_items', 'cprod', 'Código do Produto no Fornecedor'),
        ('nota_items', 'xprod', 'Descrição do Produto na Nota'),
        ('nota_items', 'xped', 'Pedido do Item'),
        ('nota_items', 'nlote', 'Lote'),
        ('ope_fecha', 'nome_ope', 'Nome do Operador'),
        ('ope_fecha', 'usu_fecha', 'Usuário do Fechamento'),
        ('ordem_prod', 'descricao', 'Descrição do Produto'),
        ('ordem_prod', 'ganho_perda', 'Ganho/Perda'),
        ('ordem_prod', 'obs', 'Observação'),
        ('parcelas', 'doc', 'Documento'),
        ('parcelas_obs', 'obs', 'Observação'),
        ('pedidos', 'obs1', 'Observação 1'),
        ('pedidos', 'obs2', 'Observação 2'),
        ('pedidos_vendas', 'veiculo', 'Veículo'),
        ('pedidos_vendas', 'nome_conf', 'Nome do Conferente'),
        ('pedidos_vendas', 'nome_ajudante', 'Nome do Ajudante'),
        ('pedidos_vendas', 'nome_conf_ret', 'Nome do Conferente do Retorno'),
        ('prodext', 'desc_gondola', 'Descrição de Gôndola da Loja'),
        ('prodext', 'rua', 'Rua'),
        ('prodext', 'predio', 'Prédio'),
        ('produtos', 'descricao', 'Descrição'),
        ('produtos', 'mensagem', 'Mensagem'),
        ('produtos', 'gondola', 'Descrição de Gôndola'),
        ('produtos', 'registro_ms', 'Registro MS'),
        ('produtos', 'validade_dias', 'Validade (Dias)'),
        ('produtos', 'categoria', 'Categoria'),
        ('produtos', 'ncm', 'NCM'),
        ('produtos', 'cest', 'CEST'),
        ('produtos', 'benef_fiscal', 'Benefício Fiscal'),
        ('produtos', 'cfop', 'CFOP'),
        ('produtos', 'nat_rec', 'Natureza da Receita'),
        ('produtos', 'unidade', 'Unidade'),
        ('usuarios', 'nome_usuario', 'Nome do Usuário'),
        ('usuarios', 'login_usuario', 'Login')
    ) n(tabela, coluna, nome) WHERE n.tabela = nome_campo.tabela AND n.coluna = nome_campo.coluna), coluna)
$$;

-- valores: column -> value about to be written into tabela; only texts are checked, against the declared length
-- of a varchar or char column. Answers the refusal of the first text too long, or NULL when all fit. A column the
-- table does not have is a fault of the calling function.
CREATE OR REPLACE FUNCTION texto_tamanho(tabela text, valores jsonb)
RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    c record;
BEGIN
    FOR c IN
        SELECT v.key, char_length(v.value #>> '{}') AS informados, a.attname,
               CASE WHEN a.atttypid IN ('varchar'::regtype, 'bpchar'::regtype) AND a.atttypmod > 4
                    THEN a.atttypmod - 4 END AS maximo
          FROM jsonb_each(valores) v
          LEFT JOIN pg_attribute a
            ON a.attrelid = tabela::regclass AND a.attname = v.key AND a.attnum > 0 AND NOT a.attisdropped
         WHERE jsonb_typeof(v.value) = 'string'
    LOOP
        IF c.attname IS NULL THEN
            RAISE EXCEPTION 'Coluna desconhecida: %.%', tabela, c.key;
        END IF;
        IF c.maximo IS NOT NULL AND c.informados > c.maximo THEN
            RETURN format('O campo %s aceita no máximo %s caracteres (informados %s).', nome_campo(tabela, c.key),
                          c.maximo, c.informados);
        END IF;
    END LOOP;
    RETURN NULL;
END
$$;

-- The same check for a function that refuses by raising: SQLSTATE VQ001, so a caller can tell this refusal from
-- others; its text is shown as it is.
CREATE OR REPLACE FUNCTION confere_tamanho(tabela text, valores jsonb)
RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
    recusa text := texto_tamanho(tabela, valores);
BEGIN
    IF recusa IS NOT NULL THEN
        RAISE EXCEPTION '%', recusa USING ERRCODE = 'VQ001';
    END IF;
END
$$;

-- What a function that answers its failures as text answers for an error it did not foresee: a text too long for
-- a column (SQLSTATE 22001) in Portuguese, with the limit the database names; a registry row missing or still in
-- use (23503, a foreign key) as texto_referencia words it; a key stored meanwhile by another workstation (23505),
-- a lock conflict with another workstation (40P01, 40001, 55P03), a missing, refused or malformed value (23502,
-- 23514, 22xxx) in Portuguese, the database's own text (constraint names and all) kept in the error log, never
-- shown; the function's own refusals as they are.
CREATE OR REPLACE FUNCTION texto_erro(estado text, mensagem text)
RETURNS text
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    texto text;
BEGIN
    IF estado = '22001' THEN
        RETURN 'Texto maior que o campo permite'
            || coalesce(' (máximo de ' || substring(mensagem FROM '\((\d+)\)') || ' caracteres)', '') || '.';
    ELSIF estado = '23503' THEN
        RETURN texto_referencia(mensagem);
    END IF;
    texto := CASE
                 WHEN estado = '23505' THEN
                     'Registro já gravado por outra estação. Nada foi gravado; consulte novamente.'
                 WHEN estado IN ('40P01', '40001', '55P03') THEN
                     'Conflito com outra estação ao mesmo tempo. Nada foi gravado; tente novamente.'
                 WHEN estado = '23502' THEN 'Campo obrigatório não informado. Nada foi gravado.'
                 WHEN estado LIKE '23%' OR estado LIKE '22%' THEN
                     'Valor não aceito pelo banco de dados. Nada foi gravado.'
             END;
    IF texto IS NULL THEN
        RETURN mensagem;
    END IF;
    INSERT INTO erros (data_erro, hora_erro, chamada, erro)
    VALUES (to_char(current_date, 'YYMMDD'), to_char(localtimestamp, 'HH24:MI:SS'),
            'Servidor ' || estado || ': ' || mensagem, left(mensagem, 80));
    RETURN texto;
END
$$;
