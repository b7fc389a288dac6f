#pragma once

#include "sped/efd/DOVaEFDBloco_0_Class.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace testsped
{
// One block of the EFD ICMS/IPI file set as the file component sets it, with its block 0 for the layout version
// and the findings into `reported`.
template <class B>
class BlocoEfdTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bloco.Delimitador = QStringLiteral("|");
        bloco.CurMascara = QStringLiteral("#0.00");
        bloco.TrimString = true;
        bloco.OnError = [this](const QString &m) { reported << m; };
        bloco.Bloco_0 = &b0;
    }

    // A month from `ini`, in layout `versao`.
    void mes(const QDate &ini, efd::TDOVaVersaoLeiauteSPEDFiscal versao)
    {
        bloco.DT_INI = ini;
        bloco.DT_FIN = QDate(ini.year(), ini.month(), ini.daysInMonth());
        b0.Registro0000New()->COD_VER = versao;
    }

    // The whole block as written now, its opening and closing lines included.
    QStringList escreve()
    {
        bloco.Conteudo.clear();
        bloco.WriteAbertura();
        bloco.WriteFechamento();
        return bloco.Conteudo.toStringList();
    }

    efd::TBloco_0 b0;
    B bloco;
    QStringList reported;
};

// The message of a creation that fails (empty when it does not).
inline QString mensagemDaCriacao(const std::function<void()> &cria)
{
    try
    {
        cria();
    }
    catch (const EDOVaException &e)
    {
        return e.message();
    }
    return {};
}

// The index error of an empty register list, and the message of a child created without its parent.
inline const QString kIndiceVazio = QStringLiteral("Índice da lista fora dos limites (-1)");
inline QString mensagemSemPai(const char *filho, const char *pai)
{
    return QStringLiteral("O registro %1 deve ser filho do registro %2, e não existe nenhum %2 pai!")
        .arg(QLatin1String(filho), QLatin1String(pai));
}

// Each creation fails with its message.
inline void confereMensagens(std::initializer_list<std::pair<std::function<void()>, QString>> casos)
{
    for (const auto &[cria, mensagem] : casos)
        EXPECT_EQ(mensagemDaCriacao(cria), mensagem);
}
}
