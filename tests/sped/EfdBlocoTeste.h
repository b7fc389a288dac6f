#pragma once

#include "sped/efd/DOVaEFDBloco_0_Class.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace testsped
{
// The message of the error a call raises; empty when it raises none.
inline QString mensagemDe(const std::function<void()> &run)
{
    try
    {
        run();
    }
    catch (const EDOVaException &e)
    {
        return e.message();
    }
    return {};
}

// One EFD ICMS/IPI block with its block 0, written on its own: a month of a file of the Federal District, the
// findings into `reported`.
template <class Bloco> class EfdBloco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        b.Delimitador = QStringLiteral("|");
        b.CurMascara = QStringLiteral("#0.00");
        b.TrimString = true;
        b.OnError = [this](const QString &m) { reported << m; };
        b.Bloco_0 = &b0;
        start(QDate(2024, 1, 1), efd::vlVersao117);
    }

    void start(const QDate &dtIni, efd::TDOVaVersaoLeiauteSPEDFiscal versao, const QString &uf = QStringLiteral("DF"))
    {
        b.DT_INI = dtIni;
        b.DT_FIN = QDate(dtIni.year(), dtIni.month(), dtIni.daysInMonth());
        efd::TRegistro0000 *r0 = b0.Registro0000New();
        r0->COD_VER = versao;
        r0->UF = uf;
        r0->DT_INI = b.DT_INI;
        r0->DT_FIN = b.DT_FIN;
    }

    // The lines the block writes for what it holds now, its closing line included.
    QStringList write()
    {
        b.Conteudo.clear();
        b.WriteAbertura();
        b.WriteFechamento();
        return b.Conteudo.toStringList();
    }

    efd::TBloco_0 b0;
    Bloco b;
    QStringList reported;
};
} // namespace testsped
