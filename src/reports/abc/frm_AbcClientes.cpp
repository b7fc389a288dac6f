#include "reports/abc/frm_AbcClientes.h"

#include "reports/abc/dados/AbcSql.h"

TfrmAbcClientes::TfrmAbcClientes(QWidget *parent)
    : TAbcClientesBase(parent, QStringLiteral("Relatório ABC de Clientes por Período - CLI005"), {QStringLiteral("Rel_AbcClientes.fr3"), QStringLiteral("AbcClientes")})
{
    setObjectName(QStringLiteral("frmAbcClientes"));
    montaJanela();
    resize(420, 170);
}

TfrmAbcClientes::~TfrmAbcClientes() = default;

void TfrmAbcClientes::comando(db::DbQuery &q, const QString &ini, const QString &fim) const
{
    abc::clientes::abreClientes(q, ini, fim);
}
