#include "reports/abc/AbcSecao.h"

#include "core/janelas/Controles.h"
#include "platform/db/DbQuery.h"
#include "reports/abc/dados/AbcSql.h"

#include <QLabel>
#include <QLineEdit>

namespace
{
const QString TagErroSecao = QStringLiteral("Erro Select frm_RelABCSecao, Impressão de ABC Produtos p/ Seção");
}

QString abc::comandoSecao(int loja, bool faixa)
{
    return abc::sql::porSecao(loja, faixa);
}

TRadioGroup *abc::ordemSecao(QWidget *janela, janelas::BaseRelatorio &partes)
{
    auto *ordem =
        new TRadioGroup(QStringLiteral("Ordem de impressão"),
                        {QStringLiteral("Total da categoria"), QStringLiteral("Intervalo entre categorias")}, janela);
    ordem->setObjectName(QStringLiteral("rgOrdem"));
    ordem->setItemIndex(0);
    partes.edtQuantLinhas->setVisible(false);
    partes.lblZero->setVisible(false);
    return ordem;
}

janelas::Impressao abc::secao(int loja, const QString &ini, const QString &fim, const QString &cat1,
                              const QString &cat2)
{
    const bool faixa = !cat1.isEmpty();
    janelas::Impressao p;
    p.tagErro = TagErroSecao;
    p.loja = janelas::FormaLoja::Primeira;
    p.relatorioProprio = true;
    p.prepara = [=](db::DbQuery &q)
    {
        q.setSql(comandoSecao(loja, faixa));
        q.ParamByName(QStringLiteral("DTI")).setAsString(ini);
        q.ParamByName(QStringLiteral("DTF")).setAsString(fim);
        if (loja != 0)
            q.ParamByName(QStringLiteral("LOJ")).setAsInteger(loja);
        if (faixa)
        {
            q.ParamByName(QStringLiteral("CAT1")).setAsString(cat1);
            q.ParamByName(QStringLiteral("CAT2")).setAsString(cat2);
        }
    };
    return p;
}
