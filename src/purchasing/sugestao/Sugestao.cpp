#include "purchasing/sugestao/Sugestao.h"

#include "platform/sys/BrFormat.h"

#include <QStringList>

namespace purchasing
{
Money trunca2(Money v)
{
    return Money::fromRaw(v.raw() / 100 * 100);
}

Sugestao sugere(Money vendido, int dias, int giro, int prazo, int tipo, Money estoque, Money porCaixa)
{
    Sugestao s;
    if (!vendido.isZero() && dias > 0)
        s.media = trunca2(vendido / Money(dias));
    if (!s.media.isZero())
        s.diasEstoque = trunca2(estoque / s.media);
    const Money b = porCaixa.isZero() ? Money(1) : porCaixa;
    const Money conta = tipo == 1 ? Money() : estoque;
    const Money necessidade = Money(prazo + giro) * s.media - conta;
    if (necessidade < Money())
        return s;
    // a need with a fraction of 0.1 or more is one more unit
    const Money n = necessidade + Money::fromRaw(9000);
    s.unidades = Money::fromRaw(n.raw() / Money::Scale * Money::Scale);
    s.caixas = s.unidades / b;
    if (!s.caixas.isZero() && s.caixas < Money(1))
        s.caixas = Money(1);
    return s;
}

JanelaEstatistica janelaEstatistica(int dias, const QDate &hoje)
{
    const QString f = QStringLiteral("yyMMdd");
    return {hoje.addDays(-dias).toString(f), hoje.addDays(-1).toString(f)};
}

QString numeroServidor(const QString &exibido)
{
    QString t = exibido.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    return t.isEmpty() ? QStringLiteral("0") : t;
}

QString textoCurto(Money v)
{
    QString t = v.toString();
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t == u"-0" ? QStringLiteral("0") : t;
}

namespace
{
Money valor(const QString &exibido)
{
    return Money::fromString(numeroServidor(exibido)).value_or(Money());
}

QStringList campos(const CabecalhoPedido &c, const LinhaPedido &l)
{
    QString loja = l.loja.section(u'-', 0, 0).trimmed();
    while (loja.size() > 1 && loja.startsWith(u'0'))
        loja.remove(0, 1);
    const Money fator = valor(l.fator);
    const QString b(u' ');
    const QString z(u'0');
    return {z, c.fornecedor, loja, l.produto.trimmed(), c.digitado, c.limite, b, z, b, c.hora, b,
            fator.isZero() ? QStringLiteral("1") : textoCurto(fator),
            textoCurto(trunca2(valor(l.diasEstoque))), textoCurto(trunca2(valor(l.media))),
            numeroServidor(l.caixas), numeroServidor(l.unidades), numeroServidor(l.custo),
            z, z, b, z, z, z, c.crt, b, z, z, z, b, b, b, b, z, z};
}
} // namespace

QString linhaInclusao(const CabecalhoPedido &c, const LinhaPedido &l)
{
    QStringList f = campos(c, l);
    f << numeroServidor(l.distribuir);
    return f.join(u'|');
}

QString linhaAlteracao(const CabecalhoPedido &c, const LinhaPedido &l)
{
    QStringList f = campos(c, l);
    const QString id = l.idItens.trimmed();
    const bool guardada = !id.isEmpty() && id != u"0";
    f << (guardada ? id : QStringLiteral("0")) << (guardada ? QStringLiteral("A") : QStringLiteral("I"));
    return f.join(u'|');
}
} // namespace purchasing
