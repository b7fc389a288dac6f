#pragma once

#include "core/Data_Module1R.h"
#include "support/Logado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The logged-in fixture with the transfer templates in a program folder of its own and the report module on the
// test database; the user reaches stores 01, 02 and 03.
class ComRelatorios : public testsupport::Logado
{
protected:
    void preparaRelatorios()
    {
        entra(usuarioLogado());
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir("Relatorios");
        const QString origem = qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/";
        for (const char *m : {"Transferencia.fr3", "TransferenciaXLS.fr3"})
            ASSERT_TRUE(QFile::copy(origem + m, pasta.path() + "/Relatorios/" + m));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }
    Usuario usuarioLogado() const override
    {
        return {QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("8416"),
                {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}};
    }

    QTemporaryDir pasta;
    TDataModule1R relatorios;
};
