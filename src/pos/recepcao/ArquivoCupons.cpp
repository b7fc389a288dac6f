#include "pos/recepcao/ArquivoCupons.h"

#include "core/FuncoesGerais.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/CodePage.h"

#include <QFile>
#include <QHash>
#include <algorithm>

namespace recepcao
{
namespace
{
const QString Problema = QStringLiteral("ATENÇÃO: Cupom com Problema. Avise a Manutenção. Procedimento Abortado");
const QString Sequencia = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

QString semBarra(QString s)
{
    return s.endsWith(u'/') || s.endsWith(u'\\') ? s.chopped(1) : s;
}

bool ehItem(const QString &linha)
{
    const QString ind = linha.left(4);
    return ind.size() == 4 && ind > QLatin1String("0000") && ind < QLatin1String("8888");
}
} // namespace

std::optional<QStringList> leLinhas(const QString &caminho, QString *erro, qint64 limite)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
    {
        if (erro)
            *erro = f.errorString();
        return std::nullopt;
    }
    if (f.size() > limite)
    {
        if (erro)
            *erro = QStringLiteral("Arquivo maior que o limite: ") + caminho;
        return std::nullopt;
    }
    // the size was checked: read what is there (a file still growing is cut at the limit)
    const QByteArray bytes = f.read(std::min<qint64>(f.size(), limite) + 1);
    if (bytes.size() > limite)
    {
        if (erro)
            *erro = QStringLiteral("Arquivo maior que o limite: ") + caminho;
        return std::nullopt;
    }
    return linhasDe(bytes);
}

QStringList linhasDe(const QByteArray &bytes)
{
    const QString texto = codepage::decodeBom(bytes, CodePage::Windows1252);
    QStringList out;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
    {
        const QChar c = texto[i];
        if (c != u'\r' && c != u'\n')
            continue;
        out << texto.mid(inicio, i - inicio);
        if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size())
        out << texto.mid(inicio);
    return out;
}

QString pastaDoDia(const QString &gravacao, const QString &data)
{
    return semBarra(gravacao.trimmed()) + u'/' + data;
}
QString nomeCupons(const QString &data, const QString &pdv)
{
    return QStringLiteral("Cupons_") + data + u'_' + pdv + QStringLiteral(".Log");
}
QString nomeFlash(const QString &data, const QString &pdv)
{
    return QStringLiteral("Flash-") + data + u'-' + pdv + QStringLiteral(".Log");
}
QString nomeZ(const QString &data, const QString &pdv)
{
    return QStringLiteral("Z-") + data + u'-' + pdv + QStringLiteral(".Log");
}

Money valorDoCampo(const QString &campo)
{
    return br::parseMoney(TFuncGerais::So_Numerosv(campo.trimmed())).value_or(Money());
}

QString numeroPonto(Money valor)
{
    QString t = valor.toString();
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QStringList vendasPorCodigo(const QStringList &vendas)
{
    struct Soma
    {
        QString codigo;
        Money qtd, val;
    };
    QList<Soma> somas;
    QHash<QString, qsizetype> posicao;
    for (const QString &v : vendas)
    {
        const QStringList c = v.split(u'|');
        if (c.size() != 3)
            continue;
        auto it = posicao.constFind(c[0]);
        if (it == posicao.constEnd())
        {
            it = posicao.insert(c[0], somas.size());
            somas.append({c[0], {}, {}});
        }
        Soma &s = somas[*it];
        s.qtd += Money::fromString(c[1]).value_or(Money());
        s.val += Money::fromString(c[2]).value_or(Money());
    }
    QStringList out;
    out.reserve(somas.size());
    for (const Soma &s : somas)
        out << s.codigo + u'|' + numeroPonto(s.qtd) + u'|' + numeroPonto(s.val);
    return out;
}

LeituraCupons leCupons(const QStringList &linhas, const QString &loja, const QString &data, const QString &pdv)
{
    LeituraCupons r;
    // sales, cancellations and discounts; sums beyond the money range make the file unreadable, not negative
    try
    {
        for (qsizetype i = 0; i < linhas.size(); ++i)
        {
            const QString &l = linhas[i];
            if (l.startsWith(QLatin1String("ERR")))
            {
                r.completo = false;
                return r;
            }
            if (l.startsWith(QLatin1String("0000H")))
            {
                const Money v = valorDoCampo(l.mid(87, 10));
                if (l.mid(84, 3) == QLatin1String("CAN"))
                    r.cancelados += v;
                else
                {
                    r.total += v;
                    ++r.cupons;
                }
                continue;
            }
            if (!ehItem(l))
                continue;
            const QChar tipo = l.size() > 4 ? l[4] : QChar();
            const QString ean = l.mid(5, 14);
            if (tipo == u'V')
                r.vendas << ean + u'|' + numeroPonto(valorDoCampo(l.mid(69, 10))) + u'|' +
                                numeroPonto(valorDoCampo(l.mid(79, 10)));
            else if (tipo == u'C')
                r.cancelados += valorDoCampo(l.mid(79, 10));
            else if (tipo == u'D')
            {
                // a discount on a cancelled item was never granted
                if (i > 0 && ehItem(linhas[i - 1]) && linhas[i - 1].size() > 4 && linhas[i - 1][4] == u'C')
                    continue;
                const Money d = valorDoCampo(l.mid(79, 10));
                r.descontos += d;
                r.vendas << ean + QStringLiteral("|0|") + numeroPonto(-d);
            }
        }
        r.somadas = vendasPorCodigo(r.vendas);
    }
    catch (const MoneyOverflow &)
    {
        r.completo = false;
        r.erro = Problema;
        return r;
    }
    // every line under its key
    QString cupom, modelo, situacao;
    int seq = 0;
    for (const QString &l : linhas)
    {
        if (l.startsWith(QLatin1String("0000H")))
        {
            cupom = l.mid(5, 9);
            modelo = l.mid(56, 2) == QLatin1String("55") ? QStringLiteral("2") : QStringLiteral("1");
            situacao = l.mid(84, 3) == QLatin1String("CAN") ? QStringLiteral("C") : QStringLiteral("A");
            seq = 0;
        }
        QString chave = loja + data + pdv + cupom + modelo + situacao + l.left(5);
        // the key travels in a "|"-separated text too
        chave.replace(u'|', u' ');
        if (l.size() > 4 && l[4] == u'F')
        {
            if (seq >= Sequencia.size())
            {
                r.completo = false;
                r.erro = QStringLiteral("ATENÇÃO: Cupom com Problema.") + chave;
                return r;
            }
            chave += Sequencia[seq++];
        }
        if (chave.trimmed().size() < 8 || (!l.isEmpty() && l.size() < 97))
        {
            r.completo = false;
            r.erro = Problema;
            return r;
        }
        if (chave.size() > 28)
        {
            r.completo = false;
            r.erro = QStringLiteral("ATENÇÃO: Cupom com Problema.") + chave;
            return r;
        }
        QString reg = l.mid(5, 98).trimmed();
        reg.replace(u'|', u' ');
        r.linhas << chave + u'|' + reg;
    }
    return r;
}

QString cnpjDoCupom(const QStringList &linhas)
{
    for (const QString &l : linhas)
        if (l.startsWith(QLatin1String("0000H")))
            return l.mid(42, 14);
    return {};
}

std::optional<QList<Finalizadora>> leFlash(const QStringList &linhas)
{
    QList<Finalizadora> lista;
    for (const QString &l : linhas)
    {
        if (l.startsWith(QLatin1String("ERR")))
            return std::nullopt;
        const QChar tipo = l.isEmpty() ? QChar() : l[0];
        if (tipo != u'P' && tipo != u'T' && tipo != u'C')
            continue;
        Money valor = valorDoCampo(l.mid(20, 10));
        if (l.mid(19, 1) == QLatin1String("D"))
            valor = -valor;
        const QString codigo = l.mid(81, 3);
        const QString chave = codigo == QLatin1String("000") ? QStringLiteral("001") : codigo;
        Finalizadora *f = nullptr;
        for (Finalizadora &x : lista)
            if (x.ind == chave)
                f = &x;
        if (f)
        {
            f->val += valor;
            if ((codigo == QLatin1String("001") && tipo != u'C') || codigo > QLatin1String("001"))
                ++f->qtde;
            continue;
        }
        Finalizadora n{chave, l.mid(84, 17).trimmed(), 1, valor};
        if (n.desc.startsWith(QLatin1String("Troco")))
        {
            n.desc = QStringLiteral("Dinheiro");
            n.qtde = 0;
        }
        lista << n;
    }
    return lista;
}

QString tripaFinalizadoras(const QList<Finalizadora> &lista, const QString &loja, const QString &data,
                           const QString &pdv)
{
    QStringList partes;
    for (const Finalizadora &f : lista)
    {
        QString desc = f.desc.trimmed();
        desc.replace(u'|', u' ');
        QString chave = loja + data + pdv + f.ind;
        chave.replace(u'|', u' ');
        partes << chave << desc << QString::number(f.qtde) << numeroPonto(f.val);
    }
    return partes.join(u'|');
}
} // namespace recepcao
