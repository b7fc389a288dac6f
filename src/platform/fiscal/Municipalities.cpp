/*
 * Parses the municipality table and searches it by code or by name. The built-in table is loaded
 * once from a Qt resource and sorted, and the search by code depends on that order. Both searches
 * return pointers into the table they were given, so a result is good only while that table lives
 * unchanged.
 */
#include "platform/fiscal/Municipalities.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <algorithm>

namespace
{
QString normalised(const QString &text)
{
    // Decomposition splits an accented letter into the letter and its mark, which can then be
    // dropped: " São  Paulo" becomes "SAO PAULO".
    QString s = text.normalized(QString::NormalizationForm_D);
    s.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return s.simplified().toUpper();
}
} // namespace

namespace fiscal
{
const Municipios &municipios()
{
    static const Municipios table = []
    {
        QFile file(QStringLiteral(":/fiscal/DOVaIBGE.txt"));
        Municipios t;
        // A resource that cannot be opened or parsed leaves the table empty, so searches in it
        // find nothing.
        if (file.open(QIODevice::ReadOnly))
            t = lerMunicipios(file.readAll()).value_or(Municipios());
        // A stable sort keeps equal codes in file order, so lower_bound still finds the first of
        // them.
        std::stable_sort(t.begin(), t.end(),
                         [](const Municipio &a, const Municipio &b) { return a.codigo < b.codigo; });
        return t;
    }();
    return table;
}

std::optional<Municipios> lerMunicipios(const QByteArray &utf8)
{
    Municipios table;
    const QStringList lines = QString::fromUtf8(utf8).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines)
    {
        const QStringList f = line.trimmed().split(u'\t');
        bool ok = false;
        const int codigo = f.value(0).toInt(&ok);
        // One bad line rejects the whole table rather than leaving a gap in it.
        if (f.size() != 3 || !ok)
            return std::nullopt;
        table.push_back({codigo, f.at(1), f.at(2)});
    }
    return table;
}

const Municipio *municipioPorCodigo(int codigo, const Municipios &tabela)
{
    const auto byCode = [codigo](const Municipio &m) { return m.codigo == codigo; };
    // The shipped table is sorted; a cache file may not be.
    if (&tabela == &municipios())
    {
        const auto it = std::lower_bound(tabela.begin(), tabela.end(), codigo,
                                         [](const Municipio &m, int c) { return m.codigo < c; });
        return it != tabela.end() && byCode(*it) ? &*it : nullptr;
    }
    const auto it = std::find_if(tabela.begin(), tabela.end(), byCode);
    return it != tabela.end() ? &*it : nullptr;
}

const Municipio *municipioPorNome(const QString &nome, const QString &uf, const Municipios &tabela)
{
    const QString wanted = normalised(nome);
    const QString state = uf.trimmed().toUpper();
    if (wanted.isEmpty())
        return nullptr;
    // The first partial match is only remembered, because an equal name may still follow.
    const Municipio *containing = nullptr;
    for (const Municipio &m : tabela)
    {
        if (m.uf != state)
            continue;
        const QString name = normalised(m.nome);
        if (name == wanted)
            return &m;
        if (!containing && name.contains(wanted))
            containing = &m;
    }
    return containing;
}
} // namespace fiscal
