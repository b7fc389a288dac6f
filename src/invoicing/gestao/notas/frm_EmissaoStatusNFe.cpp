#include "invoicing/gestao/notas/frm_EmissaoStatusNFe.h"

#include "invoicing/gestao/dados/NotasEmitidasSql.h"

TfrmEmissaoStatusNFe::TfrmEmissaoStatusNFe(QWidget *parent) : TRelNFeEmitidas(parent)
{
    setObjectName(QStringLiteral("frmEmissaoStatusNFe"));
    setWindowTitle(QStringLiteral("Relatório de Status de NFe Emitidas -  RNF008"));
}

TfrmEmissaoStatusNFe::~TfrmEmissaoStatusNFe() = default;

void TfrmEmissaoStatusNFe::relatorio(db::DbQuery &q, const Periodo &p) const
{
    gestao::relatorioStatusNFe(q, {p.ini, p.fim, {}, p.loja});
}
