/*
 * Gives DANFE tests a way to load a fixture note, read the datasets filled from it as stable text,
 * and catch the message of a raised error. despejo and campo move the cursor of the dataset
 * itself, even though the module is const, so a read of one dataset must finish before the next
 * begins. The marker texts in parentheses, such as "(nulo)" and "(sem linha)", stand for values
 * that would otherwise look like empty fields.
 */
#pragma once

#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/NFeXmlReader.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>
#include <memory>

namespace danfeteste
{
// With the variable unset the path becomes "/nfe/" plus the name, at the root of the disk.
inline QString fixture(const QString &nome)
{
    return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/nfe/") + nome;
}

// Failed checks here do not stop the test: the caller still gets a note that is not null, but
// perhaps empty or partly filled.
inline std::unique_ptr<TNFe> lerNota(const QString &nome)
{
    auto nfe = std::make_unique<TNFe>();
    TNFeXmlReader reader(nfe.get());
    EXPECT_TRUE(reader.CarregarArquivo(fixture(nome))) << nome.toStdString();
    EXPECT_TRUE(reader.LerXml()) << nome.toStdString();
    return nfe;
}

inline QString valorTexto(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("(nulo)");
    switch (v.typeId())
    {
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", not
        // "0.30000000000000004".
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        // A QVariant holding an invalid date is not null in Qt 6, so it gets past the test above.
        return v.toDateTime().isValid() ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                        : QStringLiteral("(zero)");
    case QMetaType::QByteArray:
        return QStringLiteral("(%1 bytes)").arg(v.toByteArray().size());
    default:
    {
        QString s = v.toString();
        // Keeps each field on one line of the dump. The backslash goes first, or those added for
        // \r and \n would be doubled too.
        return s.replace(u'\\', QStringLiteral("\\\\")).replace(u'\r', QStringLiteral("\\r")).replace(u'\n',
                                                                                                    QStringLiteral("\\n"));
    }
    }
}

// The message of the DANFE error the call raises; empty when it raises none.
template <typename F> QString mensagemDe(F &&f)
{
    // Exceptions outside the EDOVaException family pass through to the caller.
    try
    {
        f();
    }
    catch (const EDOVaException &e)
    {
        return e.Message();
    }
    return QString();
}

// The smallest template: one line per note.
inline const QString modeloMinimo = QStringLiteral(
    "<TfrxReport><TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\">"
    "<TfrxMasterData Name=\"M\" Top=\"0\" Height=\"20\" DataSetName=\"Identificacao\">"
    "<TfrxMemoView Name=\"Chave\" Width=\"600\" Height=\"18\" Text=\"[Identificacao.&#34;Chave&#34;]\"/>"
    "</TfrxMasterData></TfrxReportPage></TfrxReport>");

// Every row of every dataset as "field=value".
inline QString despejo(const TDOVaNFeFRClass &modulo)
{
    QString r;
    for (TDANFEDataset *ds : modulo.Datasets())
    {
        r += u'[' + ds->name() + QStringLiteral("]\n");
        int linha = 0;
        for (ds->First(); !ds->Eof(); ds->Next())
        {
            r += QStringLiteral("#%1\n").arg(++linha);
            for (const QString &campo : ds->fields())
                r += campo + u'=' + valorTexto(ds->value(campo)) + u'\n';
        }
    }
    return r;
}

// The value of a field in the first row (or the given row) of a dataset.
inline QVariant campo(const TDOVaNFeFRClass &m, const QString &dataset, const QString &nome, int linha = 0)
{
    TDANFEDataset *ds = m.Dataset(dataset);
    ds->First();
    for (int i = 0; i < linha; ++i)
        ds->Next();
    // linha counts from 0. The marker lets a test check that a dataset has no such row.
    if (ds->Eof())
        return QStringLiteral("(sem linha)");
    return ds->value(nome);
}
}
