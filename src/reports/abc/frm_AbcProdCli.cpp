#include "reports/abc/frm_AbcProdCli.h"

#include "platform/db/DbQuery.h"

TfrmAbcProdCli *frmAbcProdCli = nullptr;

namespace
{
const QString SelectProdCli = QStringLiteral(
    "SELECT c.ean,p.descricao,sum(qtde) as totqtde,sum(valtot) as totvend FROM public.cli_fidelizado as c "
    "left join public.ean as e on (c.ean=e.ean) left join public.produtos as p on (e.id_prod=p.id_produto) "
    "where datvend>= :ini And datvend<= :fim group by c.ean,p.descricao order by totvend desc limit 1000;");
}

TfrmAbcProdCli::TfrmAbcProdCli(QWidget *parent)
    : TAbcClientesBase(parent, QStringLiteral("Relatório ABC de Proddutos mais Comprados por Período p/Clientes - CLI006"), {QStringLiteral("Rel_AbcProdCli.fr3"), QStringLiteral("AbcProdCli")})
{
    setObjectName(QStringLiteral("frmAbcProdCli"));
    montaJanela();
    resize(420, 170);
}

TfrmAbcProdCli::~TfrmAbcProdCli()
{
    if (frmAbcProdCli == this)
        frmAbcProdCli = nullptr;
}

void TfrmAbcProdCli::comando(db::DbQuery &q, const QString &ini, const QString &fim) const
{
    q.setSql(SelectProdCli);
    q.ParamByName(QStringLiteral("ini")).setAsString(ini);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
}
