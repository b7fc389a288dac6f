#pragma once

#include "sped/execucao/comum/RegistrosSped.h"

#include <QString>

namespace sped::geracao
{
// The month's notes of the store; supplier notes typed in the manual entry window stay out.
inline const QString FiltroNotas = QStringLiteral(
    "n.recebimento BETWEEN :ini AND :fim AND n.loja = :loja AND n.tipo_lanc IS DISTINCT FROM 'I'");

// The recipient of each note the store issued, as its number register keeps it; a reader takes it under the partner
// registry's key (chave_parceiro) after the join, so only the month's notes pay for that look-up.
inline const QString Destinatarios = QStringLiteral(
    "(SELECT DISTINCT ON (chave) chave, cnpj_dest FROM public.nfe_lojas "
    "WHERE chave IS NOT NULL AND btrim(coalesce(cnpj_dest, '')) <> '' ORDER BY chave, id_nfe DESC)");

// Every item row of the month's notes, note by note, items in sequence order. A Simples supplier's item keeps
// its CSOSN apart: it is read as the item's code.
inline QString sqlNotas(GemeoSped gemeo)
{
    const QString pis = gemeo == GemeoSped::Contribuicoes ? QStringLiteral(", i.vbcpis, i.ppis, i.vpis, i.vbccofins, "
                                                                           "i.pcofins, i.vcofins, n.encargos")
                                                          : QString();
    return QStringLiteral(
               "SELECT n.tpnf, n.cnpj, n.nota, n.serie, n.modelo, n.emissao, n.recebimento, n.vltotal, n.vlprod, "
               "n.frete, n.tipo_nf, n.desconto, n.inf_adic, n.seguro, n.base_icms, n.vl_icms, n.base_st, n.vl_st, "
               "n.ipi, n.pis, n.cofins, n.chave_nfe, n.finfnfe, i.sequencia, i.id_prod, i.qtd_entrada, i.vprod, "
               "i.custunit, coalesce(nullif(btrim(i.cst), ''), btrim(i.csosn)) AS cst, i.cfop, i.vbc, i.picms, "
               "i.vicms, i.vbcst, i.picmsst, i.vicmsst, i.cstipi, i.vbcipi, i.pipi, i.vipi, i.cstpis, i.cbenef, "
               "i.redbc, i.predbcst, i.fecpicms, i.pfecp, i.origem, "
               "CASE WHEN d.cnpj_dest IS NOT NULL THEN chave_parceiro(d.cnpj_dest) END AS cnpj_dest%1 "
               "FROM public.nota n LEFT JOIN public.nota_items i ON n.id_nf = substr(i.id_nfi, 1, 26) "
               "LEFT JOIN %3 d ON d.chave = n.chave_nfe WHERE %2 ORDER BY i.id_nfi")
        .arg(pis, FiltroNotas, Destinatarios);
}
} // namespace sped::geracao
