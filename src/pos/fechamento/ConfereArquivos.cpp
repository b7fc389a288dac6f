#include "pos/fechamento/ConfereArquivos.h"

#include "pos/carga/ArquivosCarga.h"
#include "pos/fontes/FontesPdv.h"
#include "pos/recepcao/ArquivoCupons.h"
#include "pos/recepcao/XmlNfce.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace fechamento
{
namespace
{
using fontes::col;

// The lines of a day file, for the event log and the cash events their ".Arq" copy standing in for a missing
// ".Log"; none when missing or when it cannot be read whole.
QStringList linhasDe(const QString &pasta, const QString &nome, bool arq = true)
{
    QString achado = nome;
    if (!carga::existe(pasta, achado))
    {
        achado = nome.left(nome.size() - 3) + QStringLiteral("Arq");
        if (!arq || !carga::existe(pasta, achado))
            return {};
    }
    return recepcao::leLinhas(carga::achaArquivo(pasta, achado)).value_or(QStringList());
}

bool soZeros(const QString &s)
{
    for (const QChar c : s)
        if (c.isDigit() && c != u'0')
            return false;
    return true;
}

// One NFC-e file of the terminal: its name and its sort key (name 1-48, rank, name 49-58).
struct Xml
{
    QString chave;
    QString nome;
};

// Rank of a cancellation name by its form, the last matching form winning; empty when none matches.
QString rankCancelamento(const QString &sufixo)
{
    QString rank;
    for (const auto &[forma, r] : {std::pair{"CT-CAN-CT", "001"}, std::pair{"CT-CAN-OK", "003"},
                                   std::pair{"OK-CAN-CT", "002"}, std::pair{"OK-CAN-OK", "004"}})
        if (sufixo.contains(QLatin1String(forma)))
            rank = QLatin1String(r);
    return rank;
}

// Deletes every entry whose successor in key order is the same note (key and terminal): the last one stays.
void apagaSuperados(const QDir &dir, QList<Xml> &lista)
{
    std::sort(lista.begin(), lista.end(), [](const Xml &a, const Xml &b) { return a.chave < b.chave; });
    for (qsizetype i = 1; i < lista.size(); ++i)
        if (QStringView(lista[i].chave).left(48) == QStringView(lista[i - 1].chave).left(48))
            QFile::remove(dir.filePath(lista[i - 1].nome)); // a failed deletion is left as it is
}
// vNF as the NF-e layout writes it (up to 13 digits, "." and up to 2 decimals); anything else reads as zero.
Money valorNf(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9]{1,13}(\\.[0-9]{1,2})?$"));
    if (!forma.match(texto).hasMatch())
        return {};
    return Money::fromString(texto).value_or(Money());
}
} // namespace

void ConfereDia::ConfereArquivos(const QString &gravacao, const QString &wData, const QString &wPDV)
{
    pLg_Cp_Qt = pFl_Cp_Qt = pCp_Cp_Qt = 0;
    pLg_Cp_Tot = pFl_Cp_Tot = pCp_Cp_tot = Money();
    const QString pasta = recepcao::pastaDoDia(gravacao, wData);

    for (const QString &l : linhasDe(pasta, QStringLiteral("Log-") + wData + u'-' + wPDV + QStringLiteral(".Log")))
    {
        if (l.startsWith(QLatin1String("09")))
        {
            pLg_Cp_Tot += fontes::valor(col(l, 49, 58));
            const QString st = col(l, 121, 122);
            if (st == u"CT" || st == u"OK")
                ++pLg_Cp_Qt;
        }
        else if (l.startsWith(QLatin1String("67")))
            pLg_Cp_Tot -= fontes::valor(col(l, 49, 58));
    }

    for (const QString &l : linhasDe(pasta, recepcao::nomeFlash(wData, wPDV)))
    {
        if (l.startsWith(u'V'))
        {
            const QString cupom = col(l, 95, 103);
            if (soZeros(cupom))
                continue;
            pFl_Cp_Tot += fontes::valor(col(l, 21, 30));
            ++pFl_Cp_Qt;
        }
        else if (l.startsWith(u'C'))
        {
            const QString sinal = col(l, 20, 20);
            if (sinal == u"C")
                pFl_Cp_Tot += fontes::valor(col(l, 21, 30));
            else if (sinal == u"D")
                pFl_Cp_Tot -= fontes::valor(col(l, 21, 30));
        }
    }

    for (const QString &l : linhasDe(pasta, recepcao::nomeCupons(wData, wPDV), false))
    {
        if (col(l, 5, 5) != u"H")
            continue;
        ++pCp_Cp_Qt;
        if (col(l, 85, 87) == u"ATV")
            pCp_Cp_tot += fontes::valor(col(l, 88, 97));
    }
}

bool ConfereDia::Le_XMLs(const QString &pasta, const QString &cPDV)
{
    pXML_Cp_Qt = pXML_Cp_CAN = 0;
    pXML_Cp_tot = pXML_Vl_CAN = Money();
    const QDir dir(pasta);
    if (!dir.exists())
        return true;
    // only names of this listing and of this terminal are ever deleted
    const auto doPdv = [&]
    {
        QStringList out;
        for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
            if (n.size() >= 48 && QStringView(n).mid(45, 3) == cPDV)
                out << n;
        return out;
    };

    QList<Xml> notas;
    QList<Xml> cancelamentos;
    for (const QString &n : doPdv())
    {
        const QString sufixo = n.mid(48).toUpper();
        const QString cabeca = n.left(48);
        const QString resto = n.mid(48, 10);
        if (sufixo.contains(QLatin1String("CAN")))
        {
            const QString rank = rankCancelamento(sufixo);
            if (!rank.isEmpty())
                cancelamentos.append({cabeca + rank + resto, n});
        }
        else if (sufixo.contains(QLatin1String("OK")))
            notas.append({cabeca + QStringLiteral("008") + resto, n});
        else if (sufixo.contains(QLatin1String("CT")))
            notas.append({cabeca + QStringLiteral("007") + resto, n});
    }
    apagaSuperados(dir, notas);
    apagaSuperados(dir, cancelamentos);

    QHash<QString, Money> valores; // note files left: the first vNF of each name 1-48
    QStringList cancelados;
    for (const QString &n : doPdv())
    {
        const QString sufixo = n.mid(48).toUpper();
        if (sufixo.contains(QLatin1String("CAN")))
        {
            if (rankCancelamento(sufixo).isEmpty())
                continue; // not one of the four cancellation forms
            cancelados << n.left(48);
            ++pXML_Cp_CAN;
        }
        else if (sufixo.contains(QLatin1String("OK")) || sufixo.contains(QLatin1String("CT")))
        {
            // none, unreadable or malformed counts as zero
            const QString texto = recepcao::vNFArquivo(dir.filePath(n)).value_or(QString()).trimmed();
            const Money v = valorNf(texto);
            if (!valores.contains(n.left(48)))
                valores.insert(n.left(48), v);
            ++pXML_Cp_Qt;
            pXML_Cp_tot += v;
        }
    }
    for (const QString &c : cancelados)
        pXML_Vl_CAN += valores.value(c);
    return true;
}

Money ConfereDia::liquidoNfce() const
{
    const Money v = pXML_Cp_tot - pXML_Vl_CAN;
    return v < Money() ? Money() : v;
}
} // namespace fechamento
