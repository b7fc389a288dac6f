-- References from documents and dependent rows to the registry rows they name, kept by the database where the
-- column holds the registry's key in its own type and form. Loaded after every table exists. No key cascades: a
-- registry row is deleted only when nothing names it (del_cadastro_001, del_produtos_where_001, which removes the
-- product's own barcodes, store rows, kit items, web-shop row and picture first). Which references have no key,
-- and why: docs/database.md, "Referências entre cadastros e documentos". Keep
-- db/update/157_1_b_chaves_referencias.sql in step.

-- products
ALTER TABLE prodext ADD CONSTRAINT prodext_id_prod_fkey FOREIGN KEY (id_prod) REFERENCES produtos (id_produto);
ALTER TABLE composto ADD CONSTRAINT composto_id_prodbase_fkey FOREIGN KEY (id_prodbase) REFERENCES produtos (id_produto);
ALTER TABLE composto ADD CONSTRAINT composto_id_proditem_fkey FOREIGN KEY (id_proditem) REFERENCES produtos (id_produto);
ALTER TABLE fornec_codigos ADD CONSTRAINT fornec_codigos_id_prod_fkey
    FOREIGN KEY (id_prod) REFERENCES produtos (id_produto);
ALTER TABLE nota_items ADD CONSTRAINT nota_items_id_prod_fkey FOREIGN KEY (id_prod) REFERENCES produtos (id_produto);
ALTER TABLE pedidos_itens ADD CONSTRAINT pedidos_itens_id_prod_fkey
    FOREIGN KEY (id_prod) REFERENCES produtos (id_produto);
ALTER TABLE ordem_prod ADD CONSTRAINT ordem_prod_id_prod_fkey FOREIGN KEY (id_prod) REFERENCES produtos (id_produto);
ALTER TABLE ordem_prod_itens ADD CONSTRAINT ordem_prod_itens_id_prod_fkey
    FOREIGN KEY (id_prod) REFERENCES produtos (id_produto);
ALTER TABLE transferencias ADD CONSTRAINT transferencias_id_produto_fkey
    FOREIGN KEY (id_produto) REFERENCES produtos (id_produto);
ALTER TABLE avariastrocasfornec ADD CONSTRAINT avariastrocasfornec_id_produto_fk_fkey
    FOREIGN KEY (id_produto_fk) REFERENCES produtos (id_produto);
ALTER TABLE itensoferta ADD CONSTRAINT itensoferta_id_produto_fkey
    FOREIGN KEY (id_produto) REFERENCES produtos (id_produto);
ALTER TABLE pagueleveitens ADD CONSTRAINT pagueleveitens_id_prod_fkey
    FOREIGN KEY (id_prod) REFERENCES produtos (id_produto);
ALTER TABLE pedidos_venda_itens ADD CONSTRAINT pedidos_venda_itens_id_produto_fkey
    FOREIGN KEY (id_produto) REFERENCES produtos (id_produto);
ALTER TABLE orca_itens ADD CONSTRAINT orca_itens_id_prod_fkey FOREIGN KEY (id_prod) REFERENCES produtos (id_produto);
ALTER TABLE conveniositens ADD CONSTRAINT conveniositens_id_produto_fkey
    FOREIGN KEY (id_produto) REFERENCES produtos (id_produto);

-- partners
ALTER TABLE fornec_codigos ADD CONSTRAINT fornec_codigos_cnpj_fkey
    FOREIGN KEY (cnpj) REFERENCES fornecclientes (id_cnpj);
ALTER TABLE notacontas ADD CONSTRAINT notacontas_cnpj_fkey FOREIGN KEY (cnpj) REFERENCES fornecclientes (id_cnpj);
ALTER TABLE pedidos ADD CONSTRAINT pedidos_cnpj_forn_fkey FOREIGN KEY (cnpj_forn) REFERENCES fornecclientes (id_cnpj);
ALTER TABLE orca ADD CONSTRAINT orca_cnpj_cli_fkey FOREIGN KEY (cnpj_cli) REFERENCES fornecclientes (id_cnpj);
ALTER TABLE avariastrocasfornec ADD CONSTRAINT avariastrocasfornec_id_fornecclientes_fk_fkey
    FOREIGN KEY (id_fornecclientes_fk) REFERENCES fornecclientes (id_cnpj);

-- terminal operators
ALTER TABLE ope_fecha ADD CONSTRAINT ope_fecha_id_ope_fkey FOREIGN KEY (id_ope) REFERENCES usu_pdv (id_usu_pdv);
