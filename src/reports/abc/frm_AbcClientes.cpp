#include "reports/abc/frm_AbcClientes.h"

#include "platform/db/DbQuery.h"

TfrmAbcClientes *frmAbcClientes = nullptr;

namespace
{
// a CPF is stored with 11 digits by the reception and may be padded to 14 in the registry: padded forms compared
const QString SelectClientes = QStringLiteral(
    "SELECT razaosocial,sum(valtot) as totcli,cpf FROM public.cli_fidelizado left join public.fornecclientes "
    "on (lpad(cpf,14,'0')=lpad(id_cnpj,14,'0')) where datvend>= :ini And datvend<= :fim "
    "group by cpf,razaosocial order by totcli desc;");
}

TfrmAbcClientes::TfrmAbcClientes(QWidget *parent)
    : TAbcClientesBase(parent, QStringLiteral("Relatório ABC de Clientes por Período - CLI005"), {QStringLiteral("Rel_AbcClientes.fr3"), QStringLiteral("AbcClientes")})
{
    setObjectName(QStringLiteral("frmAbcClientes"));
    montaJanela();
    resize(420, 170);
}

TfrmAbcClientes::~TfrmAbcClientes()
{
    if (frmAbcClientes == this)
        frmAbcClientes = nullptr;
}

void TfrmAbcClientes::comando(db::DbQuery &q, const QString &ini, const QString &fim) const
{
    q.setSql(SelectClientes);
    q.ParamByName(QStringLiteral("ini")).setAsString(ini);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
}
