-- Reports the documents and rows an older program left pointing at a registry row that no longer exists (a
-- partner deleted with its notes, a product or store gone from under its rows). Mends none: each kind found is
-- one warning with its count, so whoever runs the update registers the row again or decides otherwise.
DO $$
DECLARE
    c record;
    n bigint;
BEGIN
    FOR c IN
        SELECT * FROM (VALUES
            ('notas fiscais de entrada', 'nota', 'cnpj',
             'coalesce(tipo_lanc, '''') <> ''N'' AND NOT EXISTS (SELECT 1 FROM fornecclientes f WHERE f.id_cnpj = t.cnpj)',
             'Fornecedor/Cliente'),
            ('títulos a pagar/receber', 'parcelas', 'cnpj',
             'coalesce(origem_receita, '''') <> ''C'' AND cnpj IS NOT NULL AND btrim(cnpj) <> '''' '
             'AND NOT EXISTS (SELECT 1 FROM fornecclientes f WHERE f.id_cnpj = t.cnpj)', 'Fornecedor/Cliente'),
            ('notas de contas', 'notacontas', 'cnpj',
             'NOT EXISTS (SELECT 1 FROM fornecclientes f WHERE f.id_cnpj = t.cnpj)', 'Fornecedor/Cliente'),
            ('pedidos de compra', 'pedidos', 'cnpj_forn',
             'cnpj_forn IS NOT NULL AND NOT EXISTS (SELECT 1 FROM fornecclientes f WHERE f.id_cnpj = t.cnpj_forn)',
             'Fornecedor/Cliente'),
            ('itens de notas', 'nota_items', 'id_prod',
             'id_prod IS NOT NULL AND NOT EXISTS (SELECT 1 FROM produtos p WHERE p.id_produto = t.id_prod)',
             'Produto'),
            ('produtos nas lojas', 'prodext', 'id_prod',
             'NOT EXISTS (SELECT 1 FROM produtos p WHERE p.id_produto = t.id_prod)', 'Produto'),
            ('produtos nas lojas', 'prodext', 'id_loja',
             'NOT EXISTS (SELECT 1 FROM lojas l WHERE l.id_loja = t.id_loja)', 'Loja'),
            ('códigos de fornecedor', 'fornec_codigos', 'cnpj',
             'NOT EXISTS (SELECT 1 FROM fornecclientes f WHERE f.id_cnpj = t.cnpj)', 'Fornecedor/Cliente'),
            ('códigos de fornecedor', 'fornec_codigos', 'id_prod',
             'NOT EXISTS (SELECT 1 FROM produtos p WHERE p.id_produto = t.id_prod)', 'Produto'),
            ('terminais', 'pdv_loja', 'id_loja',
             'NOT EXISTS (SELECT 1 FROM lojas l WHERE l.id_loja = t.id_loja)', 'Loja')
        ) l(documento, tabela, coluna, predicado, cadastro)
    LOOP
        EXECUTE format('SELECT count(*) FROM %I t WHERE %s', c.tabela, c.predicado) INTO n;
        IF n > 0 THEN
            RAISE WARNING 'Referência a cadastro inexistente: % % (%.%) apontam para % inexistente', n,
                c.documento, c.tabela, c.coluna, c.cadastro;
        END IF;
    END LOOP;
END
$$;

