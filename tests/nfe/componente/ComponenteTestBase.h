#pragma once

#include "nfe/DOVaException.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/pcnConversao.h"
#include "support/SefazStandIn.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The note's namespace and the XML declaration the sent messages and the stand-in's answers carry.
inline const QString Ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
inline const QString Declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// A stand-in answer with this body.
inline testsefaz::RespostaSefaz corpo(const QString &texto)
{
    testsefaz::RespostaSefaz r;
    r.tipo = testsefaz::RespostaSefaz::Corpo;
    r.corpo = texto;
    return r;
}

// Each test runs with the program folder in a fresh temporary folder (no override table, no Schemas).
class ComponenteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("VELQUOR_HOME", m_home->path().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        m_home.reset();
    }
    QString home() const { return m_home->path(); }

    static QString schemasDoPrograma() { return QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas"); }

    std::unique_ptr<QTemporaryDir> m_home;
};

// The message of what a call raises; empty when it raises nothing.
template <typename F> QString mensagemDe(F &&f)
{
    try
    {
        f();
    }
    catch (const EDOVaException &e)
    {
        return e.Message();
    }
    catch (const EDFeSSLException &e)
    {
        return e.Message();
    }
    return {};
}

// A note fixture of tests/fixtures/nfe.
inline QString fixtureNFe(const QString &nome)
{
    return QStringLiteral(VELQUOR_RESOURCES_DIR "/../tests/fixtures/nfe/") + nome;
}

inline QString lerTextoUtf8(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Names of the files under a folder, relative to it, sorted.
inline QStringList arquivosSob(const QString &pasta)
{
    QStringList nomes;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        nomes << it.next().mid(pasta.size() + 1);
    nomes.sort();
    return nomes;
}
