-- The stored note's header totals and its items, one row per item in sequence order, for the note view. The
-- header columns repeat on every row. Callers read it with a column definition list (the note view's order);
-- every amount is numeric(18,4), as the tables keep it.
CREATE OR REPLACE FUNCTION Sel_ProdutoNotaItens(p_id_nf text) RETURNS SETOF record
LANGUAGE sql STABLE AS $$
    SELECT b.id_prod, c.descricao::text, a.vlprod, a.frete, a.encargos, a.desconto, a.seguro, a.base_icms,
           a.vl_icms, a.base_st, a.vl_st, a.fecpicms, a.fecpst, a.perfecp, a.ipi, a.pis, a.cofins,
           a.inf_adic::text, b.xped::text, b.qtrib, b.qtd_entrada, b.vprod, b.origem::text, b.cst::text,
           b.cfop::text, b.vfrete, b.vseg, b.vdesc, b.voutro, b.vbc, b.picms, b.redbc, b.vicms, b.vicmsdeson,
           b.pfecp, b.fecpicms, b.modbcst::text, b.vbcst, b.picmsst, b.predbcst, b.pmvast, b.vicmsst, b.fecpst,
           b.ncm::text, b.cstpis::text, b.cest::text, b.venda2, b.vbcpis, b.ppis, b.vpis, b.cstcofins::text,
           b.vbccofins, b.pcofins, b.vcofins, b.custunit, b.custmfisc, b.custimpo, b.cstipi::text, b.vbcipi,
           b.pipi, b.vipi, b.ceantrib::text, b.qcom, b.pfecpst, b.cbenef::text, a.tipo_nf::text,
           b.cst_ibs::text, b.class_ibs::text
      FROM nota a
      JOIN nota_items b ON substr(b.id_nfi, 1, 26) = a.id_nf
      LEFT JOIN produtos c ON c.id_produto = b.id_prod
     WHERE a.id_nf = p_id_nf
     ORDER BY b.id_nfi
$$;
