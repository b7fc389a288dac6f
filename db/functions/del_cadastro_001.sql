-- Every reference a registry deletion checks: per registry and referring table, the referring column matched to
-- the row's key and any further condition (a registry keyed by several columns gives its whole condition), and the
-- kind of record the refusal names.
CREATE OR REPLACE FUNCTION referencias_cadastro()
RETURNS TABLE (ordem integer, registro text, tabela text, coluna text, condicao text, documento text)
LANGUAGE sql IMMUTABLE AS $$
    VALUES
        (1, 'fornecclientes', 'nota', 'cnpj', NULL, 'Notas Fiscais'),
        (2, 'fornecclientes', 'parcelas', 'cnpj', 'coalesce(origem_receita, '''') <> ''C''',
         'Títulos a Pagar/Receber'),
        (3, 'fornecclientes', 'notacontas', 'cnpj', NULL, 'Notas de Contas'),
        (4, 'fornecclientes', 'bco_extrato', 'cnpj', NULL, 'Extrato Bancário'),
        (5, 'fornecclientes', 'pedidos', 'cnpj_forn', NULL, 'Pedidos de Compra'),
        (6, 'fornecclientes', 'pedidos_itens', 'cnpj_for', NULL, 'Pedidos de Compra'),
        (7, 'fornecclientes', 'orca', 'cnpj_cli', NULL, 'Orçamentos'),
        (8, 'fornecclientes', 'avariastrocasfornec', 'id_fornecclientes_fk', NULL, 'Avarias e Trocas'),
        (9, 'fornecclientes', 'fornec_codigos', 'cnpj', NULL, 'Códigos de Fornecedor'),
        (10, 'fornecclientes', 'produtos', 'cnpj_fab', NULL, 'Produtos (Fabricante)'),
        (11, 'fornecclientes', 'prodext', 'cgcu', NULL, 'Produtos (Última Compra)'),
        (12, 'fornecclientes', 'nfe_lojas', 'cnpj_dest', NULL, 'NF-e Emitidas'),
        (13, 'fornecclientes', 'cupomfuncionario', 'cpfcnpj', NULL, 'Cupons de Funcionário'),
        (20, 'bancos', 'parcelas', NULL,
         'bco = $1->>''cd_banco'' AND ag = $1->>''cod_agencia'' AND cc = $1->>''cod_conta''',
         'Títulos a Pagar/Receber'),
        (21, 'bancos', 'bco_extrato', NULL,
         'banco = $1->>''cd_banco'' AND agencia = $1->>''cod_agencia'' AND conta = $1->>''cod_conta''',
         'Extrato Bancário'),
        (22, 'bancos', 'talaocheque', NULL,
         'banco = $1->>''cd_banco'' AND agencia = $1->>''cod_agencia'' AND conta = $1->>''cod_conta''',
         'Talões de Cheque'),
        (23, 'bancos', 'cheques', NULL,
         'bco = $1->>''cd_banco'' AND age = $1->>''cod_agencia'' AND cc = $1->>''cod_conta''', 'Cheques'),
        (30, 'pdv_loja', 'ope_fecha', 'id_lj', 'ltrim(pdv, ''0 '') = $1->>''numpdv''',
         'Fechamentos de Operador'),
        (31, 'pdv_loja', 'cartaoanalitico', 'id_lj', 'ltrim(pdv, ''0 '') = $1->>''numpdv''',
         'Vendas com Cartão'),
        (32, 'pdv_loja', 'fechafim_itens', 'id_loja', 'ltrim(pdv, ''0 '') = $1->>''numpdv''',
         'Fechamentos Financeiros'),
        (40, 'usu_pdv', 'ope_fecha', 'id_ope', NULL, 'Fechamentos de Operador'),
        -- beyond the sales, received items, supplier codes and kits del_produtos_where_001 names itself
        (50, 'produtos', 'pedidos_itens', 'id_prod', NULL, 'Pedidos de Compra'),
        (51, 'produtos', 'ordem_prod', 'id_prod', NULL, 'Ordens de Produção'),
        (52, 'produtos', 'ordem_prod_itens', 'id_prod', NULL, 'Ordens de Produção'),
        (53, 'produtos', 'transferencias', 'id_produto', NULL, 'Transferências'),
        (54, 'produtos', 'avariastrocasfornec', 'id_produto_fk', NULL, 'Avarias e Trocas'),
        (55, 'produtos', 'itensoferta', 'id_produto', NULL, 'Ofertas'),
        (56, 'produtos', 'pagueleveitens', 'id_prod', NULL, 'Ofertas'),
        (57, 'produtos', 'pedidos_venda_itens', 'id_produto', NULL, 'Pedidos de Venda'),
        (58, 'produtos', 'orca_itens', 'id_prod', NULL, 'Orçamentos'),
        (59, 'produtos', 'conveniositens', 'id_produto', NULL, 'Convênios')
$$;

-- The registry's name in the refusals.
CREATE OR REPLACE FUNCTION nome_cadastro(cadastro text)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE cadastro WHEN 'fornecclientes' THEN 'Fornecedor/Cliente' WHEN 'bancos' THEN 'Banco/Conta'
                         WHEN 'pdv_loja' THEN 'Terminal' WHEN 'usu_pdv' THEN 'Operador'
                         WHEN 'produtos' THEN 'Produto' END
$$;

-- Where a registry row is used, and its deletion refused while anything refers to it.
-- r is the registry row as jsonb; each check is a fixed predicate over one referring table, r bound as $1. The
-- answer names the registry and every kind of record that uses the row, or NULL when none does.
CREATE OR REPLACE FUNCTION cadastro_em_uso(cadastro text, r jsonb)
RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    c record;
    usado boolean;
    onde text[] := '{}';
BEGIN
    FOR c IN
        SELECT l.tabela, l.documento,
               CASE WHEN l.coluna IS NULL THEN l.condicao
                    ELSE format('%I = %s', l.coluna, v.valor) || coalesce(' AND ' || l.condicao, '') END AS predicado
          FROM referencias_cadastro() l
          JOIN (VALUES ('fornecclientes', '$1->>''id_cnpj'''), ('bancos', NULL),
                       ('pdv_loja', '($1->>''id_loja'')::integer'), ('usu_pdv', '($1->>''id_usu_pdv'')::integer'),
                       ('produtos', '($1->>''id_produto'')::bigint')) v(registro, valor) ON v.registro = l.registro
         WHERE l.registro = cadastro_em_uso.cadastro
         ORDER BY l.ordem
    LOOP
        CONTINUE WHEN c.documento = ANY (onde);
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE %s)', c.tabela, c.predicado) INTO usado USING r;
        IF usado THEN
            onde := onde || c.documento;
        END IF;
    END LOOP;
    IF cardinality(onde) = 0 THEN
        RETURN NULL;
    END IF;
    RETURN nome_cadastro(cadastro) || ' não pode ser Excluído, está em uso em: ' || array_to_string(onde, ', ');
END
$$;

-- The kind of record a foreign key's refusal of a deletion names, by the referring table: the deletion's own kinds,
-- then the rows the product's deletion checks by itself or removes with it (its store rows).
CREATE OR REPLACE FUNCTION documento_referencia(cadastro text, tabela text)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce((SELECT l.documento FROM referencias_cadastro() l
                      WHERE l.registro = cadastro AND l.tabela = documento_referencia.tabela
                      ORDER BY l.ordem LIMIT 1),
                    CASE tabela WHEN 'nota_items' THEN 'Notas Fiscais'
                                WHEN 'fornec_codigos' THEN 'Códigos de Fornecedor'
                                WHEN 'composto' THEN 'Kits/Compostos'
                                WHEN 'prodext' THEN 'Produtos nas Lojas'
                                ELSE tabela END)
$$;

-- The text a foreign key's refusal (SQLSTATE 23503) gives, from the database's message, which quotes the referring
-- table and the key, and on a deletion the registry too: a row naming a registry row that does not exist is refused
-- as the writers refuse it ("Produto não cadastrado"), a registry row still named as its deletion refuses it. The
-- client words the refusal alike (platform/db/ReferenciaCadastro).
CREATE OR REPLACE FUNCTION texto_referencia(mensagem text)
RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    nomes text[];
    tabela text;
    registro text;
BEGIN
    SELECT array_agg(m[1]) INTO nomes FROM regexp_matches(coalesce(mensagem, ''), '"([^"]+)"', 'g') m;
    SELECT k.conrelid::regclass::text, k.confrelid::regclass::text INTO tabela, registro
      FROM pg_constraint k
     WHERE k.contype = 'f' AND k.conname = ANY (nomes) AND k.conrelid::regclass::text = ANY (nomes)
     LIMIT 1;
    IF nome_cadastro(registro) IS NULL THEN
        RETURN mensagem;
    END IF;
    IF cardinality(nomes) < 3 THEN
        RETURN nome_cadastro(registro) || ' não cadastrado';
    END IF;
    RETURN nome_cadastro(registro) || ' não pode ser Excluído, está em uso em: '
           || documento_referencia(registro, tabela);
END
$$;

-- Deletes one registry row (fornecclientes by id_cnpj, bancos by id_banco, pdv_loja by id_pdvloja, usu_pdv by
-- id_usu_pdv) unless something uses it. The row is locked first, so a document stored meanwhile, which locks the
-- row it refers to, is either seen here or waits and then finds the row gone. Answers "Ok", "Registro não
-- encontrado" or where the row is used; nothing is deleted but on "Ok".
CREATE OR REPLACE FUNCTION del_cadastro_001(cadastro text, chave text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    coluna text;
    r jsonb;
    uso text;
BEGIN
    coluna := CASE cadastro WHEN 'fornecclientes' THEN 'id_cnpj' WHEN 'bancos' THEN 'id_banco'
                            WHEN 'pdv_loja' THEN 'id_pdvloja' WHEN 'usu_pdv' THEN 'id_usu_pdv' END;
    IF coluna IS NULL THEN
        RAISE EXCEPTION 'Cadastro desconhecido: %', cadastro;
    END IF;
    EXECUTE format('SELECT to_jsonb(t) FROM %I t WHERE t.%I::text = $1 FOR UPDATE', cadastro, coluna)
        INTO r USING chave;
    IF r IS NULL THEN
        RETURN 'Registro não encontrado';
    END IF;
    uso := cadastro_em_uso(cadastro, r);
    IF uso IS NOT NULL THEN
        RETURN uso;
    END IF;
    EXECUTE format('DELETE FROM %I WHERE %I::text = $1', cadastro, coluna) USING chave;
    RETURN 'Ok';
END
$$;
