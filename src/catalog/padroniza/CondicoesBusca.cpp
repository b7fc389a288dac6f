#include "catalog/padroniza/CondicoesBusca.h"

#include "platform/db/SqlParams.h"
#include "platform/sys/BrFormat.h"

#include <QRegularExpression>

namespace busca
{
namespace
{
QString aspas(const QString &nome)
{
    return u'"' + QString(nome).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// A value as the readable texts show it, by its operator and column.
QString forma(const QString &op, Classe classe, const QString &v)
{
    const QString dobrado = QString(v).replace(u'\'', QLatin1String("''"));
    if (op == u"LIKE")
        return QStringLiteral("UPPER('%") + dobrado + QStringLiteral("%')");
    if (op == u"=" || classe == Classe::Texto)
        return u'\'' + dobrado + u'\'';
    return v;
}

bool logico(const Passo &p)
{
    return p.tipo == Passo::Operador && (p.texto == u"AND" || p.texto == u"OR");
}

QString palavra(const QString &op)
{
    static const QList<std::pair<QString, QString>> palavras{
        {QStringLiteral("LIKE"), QStringLiteral("IGUAL ")},  {QStringLiteral("="), QStringLiteral("IGUAL ")},
        {QStringLiteral(">"), QStringLiteral("MAIOR_QUE ")}, {QStringLiteral("<"), QStringLiteral("MENOR_QUE ")},
        {QStringLiteral("<="), QStringLiteral("MENOR_IGUAL_A ")}, {QStringLiteral(">="), QStringLiteral("MAIOR_IGUAL_A ")},
        {QStringLiteral("<>"), QStringLiteral("DIFERENTE_DE ")}, {QStringLiteral("AND"), QStringLiteral("E ")},
        {QStringLiteral("OR"), QStringLiteral("OU ")}};
    for (const auto &p : palavras)
        if (p.first == op)
            return p.second;
    return {};
}
} // namespace

Classe classeDoTipo(const QString &tipo)
{
    if (tipo == u"character varying" || tipo == u"character" || tipo == u"text")
        return Classe::Texto;
    if (tipo == u"integer" || tipo == u"bigint" || tipo == u"smallint" || tipo == u"numeric" ||
        tipo == u"double precision" || tipo == u"real")
        return Classe::Numero;
    if (tipo == u"date")
        return Classe::Data;
    return Classe::Outra;
}

bool Condicoes::aceitaColuna() const
{
    return m_passos.isEmpty() || logico(m_passos.last()) || m_passos.last().tipo == Passo::Abre;
}

bool Condicoes::aceitaComparacao() const
{
    return !m_passos.isEmpty() && m_passos.last().tipo == Passo::Coluna;
}

bool Condicoes::aceitaLogico() const
{
    return !m_passos.isEmpty() && (m_passos.last().tipo == Passo::Valor || m_passos.last().tipo == Passo::Fecha);
}

bool Condicoes::aceitaValor() const
{
    return !m_passos.isEmpty() && m_passos.last().tipo == Passo::Operador && !logico(m_passos.last());
}

bool Condicoes::aceitaFecha() const
{
    int abertos = 0;
    for (const Passo &p : m_passos)
        abertos += p.tipo == Passo::Abre ? 1 : p.tipo == Passo::Fecha ? -1 : 0;
    return abertos > 0 && aceitaLogico();
}

bool Condicoes::completa() const
{
    int abertos = 0;
    for (const Passo &p : m_passos)
        abertos += p.tipo == Passo::Abre ? 1 : p.tipo == Passo::Fecha ? -1 : 0;
    return abertos == 0 && (m_passos.isEmpty() || aceitaLogico());
}

bool Condicoes::colunaAtual(QString &nome, Classe &classe) const
{
    for (auto it = m_passos.crbegin(); it != m_passos.crend(); ++it)
        if (it->tipo == Passo::Coluna)
        {
            nome = it->texto;
            classe = it->classe;
            return true;
        }
    return false;
}

std::optional<QVariant> Condicoes::valorDoTipo(const QString &texto, Classe classe)
{
    const QString t = texto.trimmed();
    switch (classe)
    {
    case Classe::Texto:
        return QVariant(texto);
    case Classe::Numero:
    {
        static const QRegularExpression numero(QStringLiteral("^-?[0-9]{1,15}([.,][0-9]{1,6})?$"));
        if (!numero.match(t).hasMatch())
            return std::nullopt;
        return QVariant(QString(t).replace(u',', u'.'));
    }
    case Classe::Data:
    {
        const auto d = br::parseDate(t);
        if (!d)
            return std::nullopt;
        return QVariant(*d);
    }
    case Classe::Outra:
        break;
    }
    return std::nullopt;
}

QString Condicoes::monta(const QString &base, Valores *valores) const
{
    QString s = base;
    if (!m_passos.isEmpty())
        s += QStringLiteral(" WHERE");
    int n = 0;
    for (int i = 0; i < m_passos.size(); ++i)
    {
        const Passo &p = m_passos[i];
        switch (p.tipo)
        {
        case Passo::Coluna:
            s += p.classe == Classe::Texto ? QStringLiteral(" UPPER(%1)").arg(aspas(p.texto)) : u' ' + aspas(p.texto);
            break;
        case Passo::Operador:
            s += u' ' + p.texto;
            break;
        case Passo::Valor:
        {
            const bool contem = i > 0 && m_passos[i - 1].texto == u"LIKE";
            if (!valores)
            {
                s += u' ' + forma(m_passos[i - 1].texto, p.classe, p.texto);
                break;
            }
            const QString nome = QStringLiteral("v%1").arg(++n);
            if (contem)
            {
                valores->append({nome, db::likeContaining(p.texto)});
                s += QStringLiteral(" UPPER(:%1) ESCAPE '\\'").arg(nome);
            }
            else
            {
                valores->append({nome, valorDoTipo(p.texto, p.classe).value_or(QVariant(p.texto))});
                s += QStringLiteral(" :") + nome;
            }
            break;
        }
        case Passo::Abre:
            s += u'(';
            break;
        case Passo::Fecha:
            s += u')';
            break;
        }
    }
    return s;
}

QString Condicoes::sqlLegivel(const QString &base) const
{
    return monta(base, nullptr);
}

QString Condicoes::sqlExecutavel(const QString &base, Valores &valores) const
{
    valores.clear();
    return monta(base, &valores);
}

QString Condicoes::descricao(const QString &inicio) const
{
    QString s = inicio;
    for (int i = 0; i < m_passos.size(); ++i)
    {
        const Passo &p = m_passos[i];
        switch (p.tipo)
        {
        case Passo::Coluna:
            s += QStringLiteral("onde o registro ") + p.texto;
            break;
        case Passo::Operador:
            s += u' ' + palavra(p.texto);
            break;
        case Passo::Valor:
            s += u' ' + forma(m_passos[i - 1].texto, p.classe, p.texto);
            break;
        case Passo::Abre:
            s += u'(';
            break;
        case Passo::Fecha:
            s += u')';
            break;
        }
    }
    return s;
}
} // namespace busca
