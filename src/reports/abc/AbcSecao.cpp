#include "reports/abc/AbcSecao.h"

#include "core/Controles.h"
#include "platform/db/DbQuery.h"
#include "reports/abc/dados/AbcSql.h"

#include <QLabel>
#include <QLineEdit>

namespace
{
const QString TagErroSecao = QStringLiteral("Erro Select frm_RelABCSecao, Impressão de ABC Produtos p/ Seção");
}

TAbcSecao::TAbcSecao(QWidget *parent, const QString &titulo) : TRelatorioBase(parent, titulo)
{
    rgOrdem = new TRadioGroup(QStringLiteral("Ordem de impressão"),
                              {QStringLiteral("Total da categoria"), QStringLiteral("Intervalo entre categorias")}, this);
    rgOrdem->setObjectName(QStringLiteral("rgOrdem"));
    rgOrdem->setItemIndex(0);
    edtQuantLinhas->setVisible(false);
    lblZero->setVisible(false);
}

QString TAbcSecao::comando(int loja, bool faixa)
{
    return abc::sql::porSecao(loja, faixa);
}

void TAbcSecao::imprimeSecao(const QString &modelo, bool atualiza, const QString &faltaModelo, const QString &cat1,
                             const QString &cat2)
{
    const int loja = codigoLoja();
    const bool faixa = !cat1.isEmpty();
    const QString ini = dia(dtpInicio);
    const QString fim = dia(dtpFinal);
    Impressao p;
    p.modelo = modelo;
    p.atualiza = atualiza;
    p.faltaModelo = faltaModelo;
    p.tagErro = TagErroSecao;
    p.loja = FormaLoja::Primeira;
    p.relatorioProprio = true;
    p.prepara = [&](db::DbQuery &q)
    {
        q.setSql(comando(loja, faixa));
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
    imprime(p);
}
