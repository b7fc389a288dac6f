-- Deletes a product and keeps its archive row in prod_exclu, all in one transaction: the product row, its
-- barcodes, store rows, own kit or composite items, web-shop row and picture go; the archive row keeps the
-- product's values as they were (nulls included). Answers "Ok"; any other answer is the reason nothing was
-- deleted: no such product, or something still refers to it (sales, received note items, supplier codes, a kit or
-- composite that has it as an item, or the other documents cadastro_em_uso lists).
CREATE OR REPLACE FUNCTION del_produtos_where_001(idproduto bigint, usuario text, data varchar, hora varchar,
                                                  OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    p produtos%ROWTYPE;
    base bigint;
BEGIN
    retorno := texto_tamanho('prod_exclu', jsonb_build_object('usu_exc', usuario, 'dat_exc', data, 'hora_exc', hora));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    SELECT * INTO p FROM produtos WHERE id_produto = idproduto FOR UPDATE;
    IF NOT FOUND THEN
        retorno := 'Produto não Encontrado';
        RETURN;
    END IF;
    -- the references the window checks, again under the row lock
    IF EXISTS (SELECT 1 FROM vendas WHERE id_prod = idproduto) THEN
        retorno := 'Produto não pode ser Excluído porque encontra-se em Vendas';
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM nota_items WHERE id_prod = idproduto) THEN
        retorno := 'Produto não pode ser Excluído, encontra-se na NFe ' ||
                   coalesce((SELECT nota FROM nota_items WHERE id_prod = idproduto LIMIT 1), '');
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM fornec_codigos WHERE id_prod = idproduto) THEN
        retorno := 'Produto não pode ser Excluído, encontra-se na Relação Código de Fornecedor';
        RETURN;
    END IF;
    SELECT id_prodbase INTO base FROM composto WHERE id_proditem = idproduto AND id_prodbase <> idproduto
        ORDER BY id_prodbase LIMIT 1;
    IF FOUND THEN
        retorno := 'Produto não pode ser Excluído, é item do Kit/Composto ' || base;
        RETURN;
    END IF;

    -- every other document that names the product
    retorno := cadastro_em_uso('produtos', to_jsonb(p));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;

    INSERT INTO prod_exclu (id_produto, descricao, id_nomeproduto, id_marca, id_unidade, qtd_unidade, familia,
                            grupo_familia, venda_padrao, categoria, fab_mercadoria, classificacao, ncm, cest, origem,
                            perfil_fiscal, benef_fiscal, cfop, cst_piscofins, cst_ipi, nat_rec, dat_exc, usu_exc,
                            hora_exc)
    VALUES (p.id_produto, p.descricao, p.id_nomeproduto, p.id_marca, p.id_unidade,
            replace(trim_scale(p.qtd_unidade)::text, '.', ','), p.familia, p.grupo_familia, p.venda_padrao,
            p.categoria, p.fab_mercadoria, p.classificacao, p.ncm, p.cest, p.origem, p.perfil_fiscal,
            p.benef_fiscal, p.cfop, p.cst_piscofins, p.cst_ipi, p.nat_rec, data, usuario, hora);

    DELETE FROM ean WHERE id_prod = idproduto;
    DELETE FROM prodext WHERE id_prod = idproduto;
    DELETE FROM composto WHERE id_prodbase = idproduto;
    DELETE FROM ecommerce WHERE id_prod_fk = idproduto;
    DELETE FROM imagens WHERE id_prod_fk = idproduto;
    DELETE FROM produtos WHERE id_produto = idproduto;
    retorno := 'Ok';
END
$$;
