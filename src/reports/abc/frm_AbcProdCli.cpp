#include "reports/abc/frm_AbcProdCli.h"

#include "reports/abc/dados/AbcSql.h"

TfrmAbcProdCli::TfrmAbcProdCli(QWidget *parent)
    : TAbcClientesBase(parent, QStringLiteral("Relatório ABC de Proddutos mais Comprados por Período p/Clientes - CLI006"), {QStringLiteral("Rel_AbcProdCli.fr3"), QStringLiteral("AbcProdCli")})
{
    setObjectName(QStringLiteral("frmAbcProdCli"));
    montaJanela();
    resize(420, 170);
}

TfrmAbcProdCli::~TfrmAbcProdCli() = default;

void TfrmAbcProdCli::comando(db::DbQuery &q, const QString &ini, const QString &fim) const
{
    abc::clientes::abreProdutos(q, ini, fim);
}
