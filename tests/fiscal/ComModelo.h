#pragma once

#include "support/Logado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The logged-in fixture with a program folder of the test's own holding one shipped report template.
class ComModelo : public testsupport::Logado
{
protected:
    void preparaPasta(const QString &nome)
    {
        ASSERT_TRUE(pasta.isValid());
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") +
                                    QStringLiteral("/../../resources/Relatorios/") + nome,
                                modelo(nome)));
    }
    QString modelo(const QString &nome) const { return pasta.path() + QStringLiteral("/Relatorios/") + nome; }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }

    QTemporaryDir pasta;
};
