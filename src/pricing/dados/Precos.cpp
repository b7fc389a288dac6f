#include "pricing/dados/Precos.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/BrFormat.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace precos
{
namespace
{
const QString SqlProdExt = QStringLiteral(
    "UPDATE prodext SET dat_preco = :dat_preco, venda = :venda, "
    // a new price needs a new label: the labelled mark goes
    "dat_exc = CASE WHEN dat_exc = '010101' THEN ' ' ELSE dat_exc END "
    "WHERE id_prodext = :id_prodext");
const QString SqlAltPrecos = QStringLiteral(
    "INSERT INTO alt_precos (id_prod, id_loja, id_usuario, datpreco, hora, preco_ant, preco_atu, cust_impo) "
    "VALUES (:id_prod, :id_loja, :id_usuario, :datpreco, :hora, :preco_ant, :preco_atu, :cust_impo)");
const QString SqlProdutos =
    QStringLiteral("UPDATE produtos SET venda_padrao = :venda_padrao WHERE id_produto = :id_produto");
const QString SqlTravaLojas = QStringLiteral(
    "SELECT id_prodext, venda FROM prodext WHERE id_prodext = ANY (string_to_array(:chaves, ',')) "
    "ORDER BY id_prodext FOR UPDATE");
const QString SqlEcommerce = QStringLiteral("UPDATE ecommerce SET dat_preco = :dat_preco WHERE id_prod_fk = :id_prod_fk");

// Computed in floating point, kept to four decimals (ties to even), then cut toward zero to two.
Money truncado(double valor)
{
    const Money m = Money::fromDouble(valor);
    return Money::fromRaw(m.raw() / 100 * 100);
}

void lote(db::DbQuery &q, int n)
{
    q.setArraySize(n);
    q.Execute(n);
}
} // namespace

Money markup(Money venda, Money custo)
{
    if (custo.isZero() || venda.isZero())
        return {};
    return truncado(venda.toDouble() * 100 / custo.toDouble() - 100);
}

Money margem(Money venda, Money custo)
{
    if (custo.isZero() || venda.isZero())
        return {};
    return truncado((venda.toDouble() - custo.toDouble()) / venda.toDouble() * 100);
}

QString percentual(Money valor)
{
    QString t = valor.toString();
    if (t.contains(u'.'))
    {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    t.replace(u'.', u',');
    return t + QStringLiteral(" %");
}

Money custoOperacional(Money custo, Money percentual)
{
    return custo * (Money(1) + percentual / Money(100));
}

Money numero(const QString &texto)
{
    const QString limpo = TFuncGerais::So_Numerosv(texto).replace(u',', u'.');
    return Money::fromString(limpo).value_or(Money());
}

QString venda(Money valor)
{
    return br::formatFloat(QStringLiteral("###,###,###0.00"), valor);
}

bool digita(QString &texto, QChar tecla, bool &novoPreco)
{
    if (tecla == u'\b')
    {
        if (!texto.isEmpty())
            texto.chop(1);
        return true;
    }
    if (tecla == u'.')
        tecla = u',';
    if (tecla == u',')
    {
        if (texto.contains(u','))
            return false;
        texto += tecla;
        return true;
    }
    if (!tecla.isDigit() || tecla.unicode() > 127)
        return false;
    if (novoPreco)
    {
        novoPreco = false;
        texto = tecla;
        return true;
    }
    const qsizetype virgula = texto.indexOf(u',');
    if (virgula >= 0 && texto.size() - virgula - 1 >= 2)
        return false;
    texto += tecla;
    return true;
}

bool buscaLoja(const QStringList &lojasRede, const QString &codigo, EntradaLoja &entrada)
{
    const QString cod = TFuncGerais::completaZerosEsquerda(codigo.trimmed(), 2);
    for (qsizetype i = 1; i < lojasRede.size(); ++i)
    {
        const QString &e = lojasRede[i];
        if (e.left(2) != cod)
            continue;
        const qsizetype barra = e.indexOf(u'|');
        entrada.codigo = cod;
        entrada.nome = barra > 4 ? e.mid(3, barra - 4) : e.mid(3);
        entrada.uf = barra >= 0 ? e.mid(barra + 2, 2) : QString();
        const qsizetype regime = e.indexOf(QLatin1String("Regime: "));
        entrada.regime = regime >= 0 ? e.mid(regime + 8, 1) : QString();
        return true;
    }
    return false;
}

LinhaGravacao linhaGravacao(qint64 produto, const QString &loja, Money anterior, Money nova, Money custoImp)
{
    LinhaGravacao l;
    l.loja = TFuncGerais::completaZerosEsquerda(loja, 2);
    l.chave = TFuncGerais::completaZerosEsquerda(QString::number(produto), 10) + l.loja;
    l.produto = produto;
    l.anterior = anterior;
    l.nova = nova;
    l.custoImp = custoImp;
    return l;
}

QList<PadraoProduto> padroesDistintos(const QList<LinhaGravacao> &linhas)
{
    struct Texto
    {
        QString texto;
        PadraoProduto p;
    };
    QList<Texto> textos;
    for (const LinhaGravacao &l : linhas)
        textos.append({u'|' + QString::number(l.produto) + u'|' + l.nova.toString() + u'|', {l.produto, l.nova}});
    std::stable_sort(textos.begin(), textos.end(), [](const Texto &a, const Texto &b) { return a.texto < b.texto; });
    QList<PadraoProduto> out;
    QList<qint64> vistos;
    for (const Texto &t : textos)
        if (!vistos.contains(t.p.produto))
        {
            vistos.append(t.p.produto);
            out.append(t.p);
        }
    return out;
}

PrecosMudaram::PrecosMudaram(QList<PrecoMudado> m, QString t)
    : std::runtime_error("prices changed meanwhile"), mudados(std::move(m)), texto(std::move(t))
{
}

QString textoPrecosMudaram(db::DbConnection &conexao, const QList<PrecoMudado> &mudados)
{
    QStringList itens;
    for (const PrecoMudado &m : mudados)
        itens << QStringLiteral(R"({"p": %1, "l": "%2", "lido": %3, "atual": %4})")
                     .arg(QString::number(m.produto), m.loja, m.lido.toString(), m.atual.toString());
    db::DbQuery q(&conexao);
    q.setSql(QStringLiteral("SELECT texto_precos_mudaram(CAST(:mudados AS jsonb))"));
    q.ParamByName(QStringLiteral("mudados")).setAsString(u'[' + itens.join(u',') + u']');
    q.Open();
    const QString texto = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    return texto;
}

FalhaGravacao::FalhaGravacao(int p, const db::DbError &e)
    : db::DbError(e.sqlState(), e.message().trimmed(), e.detail()), passo(p)
{
}

ResultadoGravacao gravaPrecos(db::DbConnection &conexao, Editor editor, const Gravacao &g, int usuario,
                              const QDate &dia, const QTime &hora)
{
    ResultadoGravacao r;
    const QString hoje = TFuncGerais::Dat_Car(dia);
    const QString agora = hora.toString(QStringLiteral("HH:mm:ss"));
    db::DbQuery q(&conexao);

    auto passo = [&](int n, auto &&corpo) {
        try
        {
            corpo();
            r.lotes[n - 1] = q.RowsAffected();
        }
        catch (const db::DbError &e)
        {
            throw FalhaGravacao(n, e);
        }
    };
    auto passo1 = [&] {
        passo(1, [&] {
            if (g.linhas.isEmpty())
                return;
            q.setSql(SqlProdExt);
            for (int i = 0; i < g.linhas.size(); ++i)
            {
                q.ParamByName(QStringLiteral("dat_preco")).setValue(i, hoje);
                q.ParamByName(QStringLiteral("venda")).setValue(i, QVariant::fromValue(g.linhas[i].nova));
                q.ParamByName(QStringLiteral("id_prodext")).setValue(i, g.linhas[i].chave);
            }
            lote(q, int(g.linhas.size()));
        });
    };
    auto passo2 = [&] {
        passo(2, [&] {
            if (g.linhas.isEmpty())
                return;
            q.setSql(SqlAltPrecos);
            for (int i = 0; i < g.linhas.size(); ++i)
            {
                const LinhaGravacao &l = g.linhas[i];
                q.ParamByName(QStringLiteral("id_prod")).setValue(i, l.produto);
                q.ParamByName(QStringLiteral("id_loja")).setValue(i, l.loja.toInt());
                q.ParamByName(QStringLiteral("id_usuario")).setValue(i, usuario);
                q.ParamByName(QStringLiteral("datpreco")).setValue(i, hoje);
                q.ParamByName(QStringLiteral("hora")).setValue(i, agora);
                q.ParamByName(QStringLiteral("preco_ant")).setValue(i, QVariant::fromValue(l.anterior));
                q.ParamByName(QStringLiteral("preco_atu")).setValue(i, QVariant::fromValue(l.nova));
                q.ParamByName(QStringLiteral("cust_impo")).setValue(i, QVariant::fromValue(l.custoImp));
            }
            lote(q, int(g.linhas.size()));
        });
    };
    auto passo3 = [&] {
        passo(3, [&] {
            if (g.padroes.isEmpty())
                return;
            q.setSql(SqlProdutos);
            for (int i = 0; i < g.padroes.size(); ++i)
            {
                q.ParamByName(QStringLiteral("venda_padrao")).setValue(i, QVariant::fromValue(g.padroes[i].venda));
                q.ParamByName(QStringLiteral("id_produto")).setValue(i, g.padroes[i].produto);
            }
            lote(q, int(g.padroes.size()));
        });
    };
    auto passo4 = [&] {
        passo(4, [&] {
            if (g.ecommerce.isEmpty())
                return;
            q.setSql(SqlEcommerce);
            for (int i = 0; i < g.ecommerce.size(); ++i)
            {
                q.ParamByName(QStringLiteral("dat_preco")).setValue(i, hoje);
                q.ParamByName(QStringLiteral("id_prod_fk")).setValue(i, g.ecommerce[i]);
            }
            lote(q, int(g.ecommerce.size()));
        });
    };

    std::unique_ptr<db::DbTransaction> tx;
    try
    {
        tx = std::make_unique<db::DbTransaction>(conexao);
    }
    catch (const db::DbError &e)
    {
        throw FalhaGravacao(1, e);
    }
    // the rows to overwrite, locked until the end; a price saved meanwhile by someone else refuses the write
    QList<PrecoMudado> mudados;
    QString texto;
    passo(1, [&] {
        if (g.linhas.isEmpty())
            return;
        QStringList chaves;
        for (const LinhaGravacao &l : g.linhas)
            chaves << l.chave;
        q.setSql(SqlTravaLojas);
        q.ParamByName(QStringLiteral("chaves")).setAsString(chaves.join(u','));
        q.Open();
        QMap<QString, Money> guardados;
        for (; !q.Eof(); q.Next())
            guardados.insert(q.Fields(0).AsString(), q.Fields(1).AsCurrency());
        q.Close();
        QSet<QString> vistas;
        for (const LinhaGravacao &l : g.linhas)
        {
            const auto atual = guardados.constFind(l.chave);
            if (atual == guardados.constEnd() || venda(*atual) == venda(l.anterior) || vistas.contains(l.chave))
                continue;
            vistas.insert(l.chave);
            mudados << PrecoMudado{l.produto, l.loja, l.anterior, *atual};
        }
        if (!mudados.isEmpty())
            texto = textoPrecosMudaram(conexao, mudados);
    });
    if (!mudados.isEmpty())
        throw PrecosMudaram(mudados, texto);
    passo1();
    if (editor == Editor::Iguais)
    {
        passo4();
        passo2();
        passo3();
    }
    else
    {
        passo2();
        passo3();
        passo4();
    }
    try
    {
        tx->commit();
    }
    catch (const db::DbError &e)
    {
        throw FalhaGravacao(4, e);
    }
    return r;
}

QString textoFalha(int passo)
{
    return passo == 2 ? QStringLiteral("02-Erro de Conexão c/Banco, Tente gravar novamente por Favor")
                      : QStringLiteral("01 Erro de Conexão c/Banco, Tente gravar novamente por Favor");
}

QString tituloFalha(int passo)
{
    return passo == 2 ? QStringLiteral("Erro Gravando Tabela 2, cheque Rede/Internet")
                      : QStringLiteral("Erro Gravando Tabela, cheque Rede/Internet");
}

QString tagFalha(Editor editor, int passo)
{
    static const char *const tags[4][3] = {
        {"UpDate ProdExt, AltPrecosLj", "Insert Preços Alterados, AltPrecosLj", "UpDate Produtos, AltPrecosLojas"},
        {"UpDate ProdExt, AltPrecosTodas", "Insert Tabela Alterados, AltPrecosTodas", "UpDate Produtos, AltPrecosLojas"},
        {"UpDate Preços Produtos Loja, AltPrecosProd", "UpDate Preços Família, AltPrecosProd",
         "UpDate Produtos, AltPrecosPrd"},
        {"UpDate Preços Produtos Loja, AltPrecosIguais", "UpDate Preços Família, AltPrecosIguais",
         "UpDate Produtos, AltPrecosPrd"}};
    if (passo == 4)
        return QStringLiteral("UpDate Preços eCommerce Produtos Loja, AltPrecosIguais");
    if (passo < 1 || passo > 3)
        return {};
    return QString::fromUtf8(tags[int(editor)][passo - 1]);
}
} // namespace precos
