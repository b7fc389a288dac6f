#include "reports/abc/CurvaAbc.h"

#include "core/Controles.h"
#include "platform/db/DbQuery.h"
#include "reports/abc/dados/AbcSql.h"

#include <QLineEdit>

namespace
{
const QString TagErroValor = QStringLiteral("Erro Select frm_Rel1, Impressão de ABC Produtos mais vendidos p/ Valor");
} // namespace

TCurvaAbc::TCurvaAbc(QWidget *parent, const QString &titulo, Por por) : TRelatorioBase(parent, titulo), m_por(por)
{
    montaJanela();
    resize(600, 190);
}

QStringList TCurvaAbc::comando(Por por, int loja)
{
    return abc::sql::curva(por == Por::Valor, loja);
}

void TCurvaAbc::btnImprimeClick()
{
    if (!checaLojaEPeriodo())
        return;
    const int loja = codigoLoja();
    Impressao p;
    p.modelo = m_por == Por::Valor ? QStringLiteral("ABCValor-3.fr3") : QStringLiteral("ABCQuantidade-2.fr3");
    p.tagErro = TagErroValor;
    p.loja = m_por == Por::Valor ? FormaLoja::PrimeiraOuTodas : FormaLoja::Escolhida;
    p.opcoesAposCarga = true;
    const QString ini = dia(dtpInicio);
    const QString fim = dia(dtpFinal);
    const std::optional<int> lim = limite();
    p.prepara = [&](db::DbQuery &q)
    {
        q.clearSql();
        for (const QString &linha : comando(m_por, loja))
            q.addSql(linha);
        q.ParamByName(QStringLiteral("DTI")).setAsString(ini);
        q.ParamByName(QStringLiteral("DTF")).setAsString(fim);
        if (loja != 0)
            q.ParamByName(QStringLiteral("LOJ")).setAsInteger(loja);
        // no limit: every row
        if (lim)
            q.ParamByName(QStringLiteral("LIM")).setAsInteger(*lim);
        else
            q.ParamByName(QStringLiteral("LIM")).setNull();
    };
    imprime(p);
}
