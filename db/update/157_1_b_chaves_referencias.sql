-- The references the database keeps (db/schema/99_referencias.sql) added to a database made before them. Rows
-- already pointing at nothing are reported, one warning per key with its count, and left as they are: such a key
-- is added NOT VALID, so stored rows stay and every new or changed reference is checked; a key whose rows all hold
-- is validated. A key already there is left alone, so a new database and a second run change nothing.
DO $$
DECLARE
    k record;
    n bigint;
BEGIN
    FOR k IN
        SELECT * FROM (VALUES
            ('prodext', 'id_prod', 'produtos', 'id_produto', 'produtos nas lojas'),
            ('composto', 'id_prodbase', 'produtos', 'id_produto', 'kits e compostos'),
            ('composto', 'id_proditem', 'produtos', 'id_produto', 'itens de kits e compostos'),
            ('fornec_codigos', 'id_prod', 'produtos', 'id_produto', 'códigos de fornecedor'),
            ('nota_items', 'id_prod', 'produtos', 'id_produto', 'itens de notas'),
            ('pedidos_itens', 'id_prod', 'produtos', 'id_produto', 'itens de pedidos de compra'),
            ('ordem_prod', 'id_prod', 'produtos', 'id_produto', 'ordens de produção'),
            ('ordem_prod_itens', 'id_prod', 'produtos', 'id_produto', 'itens de ordens de produção'),
            ('transferencias', 'id_produto', 'produtos', 'id_produto', 'transferências'),
            ('avariastrocasfornec', 'id_produto_fk', 'produtos', 'id_produto', 'avarias e trocas'),
            ('itensoferta', 'id_produto', 'produtos', 'id_produto', 'itens de ofertas'),
            ('pagueleveitens', 'id_prod', 'produtos', 'id_produto', 'itens de pague-leve'),
            ('pedidos_venda_itens', 'id_produto', 'produtos', 'id_produto', 'itens de pedidos de venda'),
            ('orca_itens', 'id_prod', 'produtos', 'id_produto', 'itens de orçamentos'),
            ('conveniositens', 'id_produto', 'produtos', 'id_produto', 'itens de convênios'),
            ('fornec_codigos', 'cnpj', 'fornecclientes', 'id_cnpj', 'códigos de fornecedor'),
            ('notacontas', 'cnpj', 'fornecclientes', 'id_cnpj', 'notas de contas'),
            ('pedidos', 'cnpj_forn', 'fornecclientes', 'id_cnpj', 'pedidos de compra'),
            ('orca', 'cnpj_cli', 'fornecclientes', 'id_cnpj', 'orçamentos'),
            ('avariastrocasfornec', 'id_fornecclientes_fk', 'fornecclientes', 'id_cnpj', 'avarias e trocas'),
            ('ope_fecha', 'id_ope', 'usu_pdv', 'id_usu_pdv', 'fechamentos de operador')
        ) l(tabela, coluna, cadastro, chave, documento)
    LOOP
        CONTINUE WHEN EXISTS (SELECT 1 FROM pg_constraint
                               WHERE conrelid = k.tabela::regclass AND conname = k.tabela || '_' || k.coluna || '_fkey');
        EXECUTE format('SELECT count(*) FROM %I t WHERE t.%I IS NOT NULL AND NOT EXISTS '
                       '(SELECT 1 FROM %I r WHERE r.%I = t.%I)', k.tabela, k.coluna, k.cadastro, k.chave, k.coluna)
            INTO n;
        EXECUTE format('ALTER TABLE %I ADD CONSTRAINT %I FOREIGN KEY (%I) REFERENCES %I (%I) NOT VALID', k.tabela,
                       k.tabela || '_' || k.coluna || '_fkey', k.coluna, k.cadastro, k.chave);
        IF n > 0 THEN
            RAISE WARNING 'Referência a cadastro inexistente: % % (%.%) apontam para % inexistente; mantidos, a chave '
                          'vale para o que for gravado de agora em diante', n, k.documento, k.tabela, k.coluna,
                          CASE k.cadastro WHEN 'produtos' THEN 'Produto' WHEN 'usu_pdv' THEN 'Operador'
                                          ELSE 'Fornecedor/Cliente' END;
        ELSE
            EXECUTE format('ALTER TABLE %I VALIDATE CONSTRAINT %I', k.tabela, k.tabela || '_' || k.coluna || '_fkey');
        END IF;
    END LOOP;
END
$$;
