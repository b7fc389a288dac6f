-- The whole-product answers that the multi-store and single-store reads share (everything but the store rows).
--   codigo       the product id
--   loja         the store whose stock and unit cost price the kit or composite items
-- Layouts (read by position; every value passes campo_tripa, numbers num_tripa, dates stay "yymmdd"):
--   retproduto        one bar record of 78 positions closed by " * ": the columns id_produto .. ativo in table
--                     order, then id_cbsibs; empty when the product does not exist
--   retncm            spaced rows of 1 field: the NCM description
--   retfornec_codigos spaced rows of 5: key, supplier CNPJ/CPF, supplier's code, supplier's name, product id
--   retfabricante     spaced rows of 2: manufacturer's number and name (none when the number is not registered)
--   retcategorias     leading-bar record: "|" description "|" operating-cost percentage "|"
--   retperfil_fiscal  spaced rows of 7: id, description, ICMS, CST, base reduction, FECP, credit flag
--   retfamilia        spaced rows of 3: id, description, family-group flag of every product of the family
--   retean            spaced rows of 10: product id, barcode, package quantity, multiply/divide, price kind,
--                     percentage, wholesale flag, wholesale quantity, wholesale percentage, e-commerce flag
--   retcomposto       spaced rows of 10: base product, item key, item id, quantity, level, item type, item net
--                     weight, item description, item stock in units at the store, item unit cost at the store
--   retecommerce      leading-bar record: "|" id "|" product "|" description "|" picture file "|" detailed
--                     description "|" picture date "|" department/section "|" change date "|" department
--                     description "|" export date "|" export time "|" price date "|"
CREATE OR REPLACE FUNCTION sel_produtos_comum(
    codigo bigint,
    loja integer,
    OUT retproduto text,
    OUT retncm text,
    OUT retfornec_codigos text,
    OUT retfabricante text,
    OUT retcategorias text,
    OUT retperfil_fiscal text,
    OUT retfamilia text,
    OUT retean text,
    OUT retcomposto text,
    OUT retecommerce text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    p produtos%ROWTYPE;
BEGIN
    retproduto := ''; retncm := ''; retfornec_codigos := ''; retfabricante := ''; retcategorias := '';
    retperfil_fiscal := ''; retfamilia := ''; retean := ''; retcomposto := ''; retecommerce := '';

    SELECT * INTO p FROM produtos WHERE id_produto = codigo;
    IF NOT FOUND THEN
        RETURN;
    END IF;

    retproduto := array_to_string(ARRAY[
        p.id_produto::text, campo_tripa(p.descricao), campo_tripa(p.id_nomeproduto), campo_tripa(p.id_marca),
        campo_tripa(p.id_unidade), campo_tripa(p.familia), campo_tripa(p.grupo_familia), campo_tripa(p.imp_gondola),
        campo_tripa(p.controla_estoq), campo_tripa(p.sazonal), campo_tripa(p.sazo_ini), campo_tripa(p.sazo_fim),
        campo_tripa(p.categoria), campo_tripa(p.cnpj_fab), campo_tripa(p.ini_fidel), campo_tripa(p.fim_fidelizado),
        num_tripa(p.venda_fidel), num_tripa(p.venda_padrao), campo_tripa(p.tipo_produto::text),
        campo_tripa(p.espec_produto::text), campo_tripa(p.confirma_preco::text), campo_tripa(p.desmembra_kit::text),
        campo_tripa(p.validade_dias), campo_tripa(p.med_controlado::text), campo_tripa(p.registro_ms),
        campo_tripa(p.solicita_vendedor::text), campo_tripa(p.tipo_comissao::text), num_tripa(p.comissao),
        campo_tripa(p.multiplicacao::text), campo_tripa(p.permite_desconto::text), num_tripa(p.minimo),
        campo_tripa(p.tempo_reposicao::text), campo_tripa(p.mensagem), campo_tripa(p.fab_mercadoria::text),
        campo_tripa(p.classificacao::text), campo_tripa(p.ncm), campo_tripa(p.cest), campo_tripa(p.origem::text),
        campo_tripa(p.perfil_fiscal::text), campo_tripa(p.benef_fiscal), campo_tripa(p.cfop),
        num_tripa(p.icms_fora), campo_tripa(p.mod_bc::text), campo_tripa(p.mod_bcst::text), num_tripa(p.icms),
        num_tripa(p.red_icms), num_tripa(p.icms_st), num_tripa(p.red_st), num_tripa(p.mva), num_tripa(p.mva_fora),
        num_tripa(p.ipi), num_tripa(p.fecp), campo_tripa(p.exporta_ecom::text), campo_tripa(p.tipo_exportacao::text),
        campo_tripa(p.tipo_carga::text), campo_tripa(p.ini_promo_ecom), campo_tripa(p.fim_promo_ecom),
        num_tripa(p.venda_promo_ecom), campo_tripa(p.nivel), campo_tripa(p.gondola),
        campo_tripa(p.cst_piscofins::text), campo_tripa(p.cst_ipi::text), campo_tripa(p.nat_rec),
        campo_tripa(p.cst_30_90), campo_tripa(p.unidade), num_tripa(p.qtdcaixa), num_tripa(p.pesobruto),
        num_tripa(p.altura), num_tripa(p.largura), num_tripa(p.comprimento), num_tripa(p.qtd_unidade),
        num_tripa(p.peso_liq), campo_tripa(p.tipo_perda::text), num_tripa(p.perda_ganho),
        campo_tripa(to_char(p.tempo_prod, 'HH24:MI:SS')), num_tripa(p.markup), campo_tripa(p.ativo::text),
        campo_tripa(p.id_cbsibs::text)], '|') || ' * ';

    SELECT coalesce(string_agg(campo_tripa(n.descncm) || ' * ', ''), '') INTO retncm
      FROM ncm n WHERE n.id_ncm = p.ncm;

    SELECT coalesce(string_agg(concat_ws(' | ', f.id_chave::text, campo_tripa(f.cnpj), campo_tripa(f.cod_fornec),
                                         campo_tripa(fc.razaosocial), f.id_prod::text) || ' * ', '' ORDER BY f.id_chave), '')
      INTO retfornec_codigos
      FROM fornec_codigos f
      LEFT JOIN LATERAL (SELECT c.razaosocial FROM fornecclientes c
                          WHERE c.id_cnpj IN (f.cnpj, lpad(ltrim(f.cnpj, '0'), 14, '0'), lpad(ltrim(f.cnpj, '0'), 11, '0'))
                          ORDER BY c.id_cnpj = f.cnpj DESC LIMIT 1) fc ON true
     WHERE f.id_prod = codigo;

    SELECT coalesce(string_agg(campo_tripa(c.id_cnpj) || ' | ' || campo_tripa(c.razaosocial) || ' * ', ''), '')
      INTO retfabricante
      FROM (SELECT c.id_cnpj, c.razaosocial FROM fornecclientes c
             WHERE coalesce(p.cnpj_fab, '') <> ''
               AND c.id_cnpj IN (p.cnpj_fab, lpad(ltrim(p.cnpj_fab, '0'), 14, '0'), lpad(ltrim(p.cnpj_fab, '0'), 11, '0'))
             ORDER BY c.id_cnpj = p.cnpj_fab DESC LIMIT 1) c;

    SELECT coalesce(max('|' || campo_tripa(c.descricao) || '|' || num_tripa(c.custoper) || '|'), '')
      INTO retcategorias
      FROM categorias c WHERE c.id_categoria = p.categoria;

    SELECT coalesce(string_agg(concat_ws(' | ', f.id_perfil_fiscal::text, campo_tripa(f.desc_perfil), num_tripa(f.icms),
                                         campo_tripa(f.cst), num_tripa(f.redbc), num_tripa(f.fecp),
                                         campo_tripa(f.cred_icms::text)) || ' * ', ''), '')
      INTO retperfil_fiscal
      FROM perfil_fiscal f WHERE f.id_perfil_fiscal = p.perfil_fiscal;

    SELECT coalesce(string_agg(concat_ws(' | ', o.id_produto::text, campo_tripa(o.descricao), campo_tripa(o.grupo_familia))
                               || ' * ', '' ORDER BY o.id_produto), '')
      INTO retfamilia
      FROM produtos o WHERE p.familia <> '' AND o.familia = p.familia;

    SELECT coalesce(string_agg(concat_ws(' | ', e.id_prod::text, campo_tripa(e.ean), num_tripa(e.qtd_emb),
                                         campo_tripa(e.multi_div::text), campo_tripa(e.tip_preco::text),
                                         num_tripa(e.per_desc), campo_tripa(e.tam_atac::text), num_tripa(e.qtd_atac),
                                         num_tripa(e.desc_atac), campo_tripa(e.ecommerce::text)) || ' * ', '' ORDER BY e.ean), '')
      INTO retean
      FROM ean e WHERE e.id_prod = codigo;

    retcomposto := sel_produtos_005(codigo, loja);

    SELECT coalesce(max('|' || array_to_string(ARRAY[
               e.id_ecom::text, e.id_prod_fk::text, campo_tripa(e.desc_com), campo_tripa(e.desc_img),
               campo_tripa(e.desc_det), campo_tripa(e.dat_alt_img), campo_tripa(e.id_depsec), campo_tripa(e.dat_alt),
               campo_tripa(d.desc_dep), campo_tripa(e.dat_exp), campo_tripa(e.hora_exp), campo_tripa(e.dat_preco)], '|')
               || '|'), '')
      INTO retecommerce
      FROM ecommerce e LEFT JOIN depto_secoes d ON d.id_depto = e.id_depsec
     WHERE e.id_prod_fk = codigo;
END
$$;
