#include "reports/abc/CurvaAbc.h"

#include "platform/db/DbQuery.h"
#include "reports/abc/dados/AbcSql.h"

namespace
{
const QString TagErroValor = QStringLiteral("Erro Select frm_Rel1, Impressão de ABC Produtos mais vendidos p/ Valor");
} // namespace

QStringList abc::comandoCurva(Por por, int loja)
{
    return abc::sql::curva(por == Por::Valor, loja);
}

janelas::Impressao abc::curva(Por por, int loja, const QString &ini, const QString &fim, std::optional<int> limite)
{
    janelas::Impressao p;
    p.modelo = por == Por::Valor ? QStringLiteral("ABCValor-3.fr3") : QStringLiteral("ABCQuantidade-2.fr3");
    p.tagErro = TagErroValor;
    p.loja = por == Por::Valor ? janelas::FormaLoja::PrimeiraOuTodas : janelas::FormaLoja::Escolhida;
    p.opcoesAposCarga = true;
    p.prepara = [=](db::DbQuery &q)
    {
        q.clearSql();
        for (const QString &linha : comandoCurva(por, loja))
            q.addSql(linha);
        q.ParamByName(QStringLiteral("DTI")).setAsString(ini);
        q.ParamByName(QStringLiteral("DTF")).setAsString(fim);
        if (loja != 0)
            q.ParamByName(QStringLiteral("LOJ")).setAsInteger(loja);
        // no limit: every row
        if (limite)
            q.ParamByName(QStringLiteral("LIM")).setAsInteger(*limite);
        else
            q.ParamByName(QStringLiteral("LIM")).setNull();
    };
    return p;
}
