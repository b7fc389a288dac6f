-- Family keys: the base-name, brand and unit codes (7 digits each) and the quantity formatted "###,###,###0.00"
-- (decimal comma, thousands dot: 2,00, 0,50, 1.000,00). These functions are the database's home of that text,
-- as inclusao::chaveFamilia is the program's: every writer stores it so and every family search compares it so.
CREATE OR REPLACE FUNCTION qtde_familia(q numeric)
RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT translate(to_char(q, 'FM999,999,999,999,990.00'), ',.', '.,')
$$;

-- A stored or typed key in the one form; a key whose quantity is no number is left as it is.
CREATE OR REPLACE FUNCTION familia_normal(chave text)
RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    q text;
BEGIN
    IF chave IS NULL OR chave !~ '^[0-9]{21}' THEN
        RETURN chave;
    END IF;
    q := replace(replace(btrim(substr(chave, 22)), '.', ''), ',', '.');
    IF q !~ '^-?[0-9]{1,18}(\.[0-9]*)?$' THEN
        RETURN chave;
    END IF;
    RETURN left(chave, 21) || qtde_familia(rtrim(q, '.')::numeric);
END
$$;

-- The key of a product's codes and quantity; a code longer than 7 digits is kept whole.
CREATE OR REPLACE FUNCTION familia_chave(nome text, marca text, unidade text, quantidade numeric)
RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT lpad(btrim(nome), greatest(7, length(btrim(nome))), '0')
        || lpad(btrim(marca), greatest(7, length(btrim(marca))), '0')
        || lpad(btrim(unidade), greatest(7, length(btrim(unidade))), '0')
        || coalesce(qtde_familia(quantidade), '')
$$;
CREATE INDEX IF NOT EXISTS produtos_familia_normal ON produtos (familia_normal(familia));

-- The data of a similar product for the inclusion windows: with a family key (and codigop 0) the products of
-- that family, newest first; with an empty key the product codigop. retproduto: 65 fields separated by "|" per
-- product, each record ended by " * "; the other outputs describe the first product, one record each:
-- NCM, category, fiscal profile (id | description | ICMS | CST | reduction | FECP | ICMS credit),
-- benefit (code | description), manufacturer, sale price, revenue nature, CFOP.
CREATE OR REPLACE FUNCTION sel_produtos_006(familiap text, codigop bigint,
    OUT retproduto text, OUT retncm text, OUT retcategorias text, OUT retperfil_fiscal text, OUT retbeneficio text,
    OUT retforcli text, OUT retprodext text, OUT retnatrec text, OUT retcfop text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    p produtos%ROWTYPE;
    primeiro bigint;
BEGIN
    retproduto := '';
    retncm := '';
    retcategorias := '';
    retperfil_fiscal := '';
    retbeneficio := '';
    retforcli := '';
    retprodext := '';
    retnatrec := '';
    retcfop := '';
    FOR p IN
        SELECT * FROM produtos
        WHERE CASE WHEN coalesce(familiap, '') = '' THEN id_produto = codigop
                   ELSE familia_normal(familia) = familia_normal(familiap) END
        ORDER BY id_produto DESC
        LIMIT 50
    LOOP
        primeiro := coalesce(primeiro, p.id_produto);
        retproduto := retproduto || (SELECT string_agg(campo_tripa(u.x), '|' ORDER BY u.n) FROM unnest(ARRAY[
            p.id_produto::text, p.imp_gondola, p.controla_estoq, p.sazonal, p.sazo_ini, p.sazo_fim, p.categoria,
            p.cnpj_fab, p.ncm, p.perfil_fiscal::text, p.benef_fiscal, p.cfop, num_tripa(p.icms_fora),
            p.mod_bc::text, p.mod_bcst::text, num_tripa(p.icms), num_tripa(p.red_icms), num_tripa(p.icms_st),
            num_tripa(p.red_st), num_tripa(p.mva), num_tripa(p.mva_fora), num_tripa(p.ipi), num_tripa(p.fecp),
            p.exporta_ecom::text, p.tipo_exportacao::text, p.tipo_carga::text, p.ini_promo_ecom, p.fim_promo_ecom,
            p.cst_piscofins::text, p.cst_ipi::text, p.nat_rec, p.cst_30_90, p.unidade, num_tripa(p.qtdcaixa),
            num_tripa(p.pesobruto), num_tripa(p.altura), num_tripa(p.largura), num_tripa(p.comprimento),
            num_tripa(p.qtd_unidade), num_tripa(p.peso_liq), p.tipo_produto::text, p.espec_produto::text,
            p.confirma_preco::text, p.solicita_vendedor::text, p.tipo_comissao::text, num_tripa(p.comissao),
            p.multiplicacao::text, p.permite_desconto::text, num_tripa(p.minimo), p.tempo_reposicao::text,
            p.mensagem, p.fab_mercadoria::text, p.classificacao::text, p.cest, p.origem::text,
            num_tripa(p.perda_ganho), p.tipo_perda::text, p.familia, p.id_nomeproduto, p.id_marca, p.id_unidade,
            p.descricao, num_tripa(p.qtdcaixa), p.unidade, p.id_cbsibs::text]::text[]) WITH ORDINALITY u(x, n))
            || ' * ';
    END LOOP;
    IF primeiro IS NULL THEN
        RETURN;
    END IF;
    SELECT * INTO p FROM produtos WHERE id_produto = primeiro;
    SELECT coalesce(campo_tripa(descncm) || ' * ', '') INTO retncm FROM ncm WHERE id_ncm = p.ncm;
    SELECT coalesce(campo_tripa(descricao) || ' * ', '') INTO retcategorias FROM categorias WHERE id_categoria = p.categoria;
    SELECT concat_ws(' | ', id_perfil_fiscal, campo_tripa(desc_perfil), num_tripa(icms), campo_tripa(cst),
                     num_tripa(redbc), num_tripa(coalesce(fecp, 0)), coalesce(cred_icms::text, '')) || ' * '
      INTO retperfil_fiscal FROM perfil_fiscal WHERE id_perfil_fiscal = p.perfil_fiscal;
    SELECT campo_tripa(codigo) || ' | ' || campo_tripa("desc") || ' * ' INTO retbeneficio
      FROM beneficios_icms WHERE codigo = p.benef_fiscal;
    SELECT campo_tripa(razaosocial) || ' * ' INTO retforcli FROM fornecclientes WHERE id_cnpj = p.cnpj_fab;
    SELECT num_tripa(coalesce((SELECT venda FROM prodext WHERE id_prod = p.id_produto ORDER BY id_loja LIMIT 1),
                              p.venda_padrao)) || ' * ' INTO retprodext;
    SELECT campo_tripa("desc") || ' * ' INTO retnatrec FROM nat_receita WHERE receita = p.nat_rec ORDER BY cst LIMIT 1;
    SELECT campo_tripa(desccfop) || ' * ' INTO retcfop FROM cfop WHERE id_cfop = p.cfop;
    retncm := coalesce(retncm, '');
    retcategorias := coalesce(retcategorias, '');
    retperfil_fiscal := coalesce(retperfil_fiscal, '');
    retbeneficio := coalesce(retbeneficio, '');
    retforcli := coalesce(retforcli, '');
    retprodext := coalesce(retprodext, '');
    retnatrec := coalesce(retnatrec, '');
    retcfop := coalesce(retcfop, '');
END
$$;
