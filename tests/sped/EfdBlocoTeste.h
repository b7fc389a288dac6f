#pragma once

#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaSpedFiscal.h"
#include "sped/txt/SpedFields.h"
#include "support/TestFiles.h"

#include <QMap>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include <vector>

// What the EFD ICMS/IPI block tests share: a block with its block 0, the messages of failing calls, the golden
// month of the whole file and the check of the field tables against the official layout.
namespace testsped
{
// The message of the error a call raises; empty when it raises none.
inline QString mensagemDe(const std::function<void()> &run)
{
    try
    {
        run();
    }
    catch (const EDOVaSpedException &e)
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
        EXPECT_EQ(mensagemDe(cria), mensagem);
}

// The lines of the written file, without the empty one after the last line break.
inline QStringList linhasDoArquivo(const efd::TDOVaSPEDFiscal &sped)
{
    QStringList out =
        QString::fromLatin1(testfiles::readBytes(sped.Path() + sped.Arquivo())).split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// A block set as the file component sets it: its block 0 for the layout, the findings into `reported`.
template <class Bloco>
void ligaBloco(Bloco &b, efd::TBloco_0 &b0, QStringList &reported)
{
    b.Delimitador = QStringLiteral("|");
    b.CurMascara = QStringLiteral("#0.00");
    b.TrimString = true;
    b.OnError = [&reported](const QString &m) { reported << m; };
    b.Bloco_0 = &b0;
}

// The block's period: the month from `ini`.
template <class Bloco>
void mesDoBloco(Bloco &b, const QDate &ini)
{
    b.DT_INI = ini;
    b.DT_FIN = QDate(ini.year(), ini.month(), ini.daysInMonth());
}

// The whole block as written now, its opening and closing lines included.
template <class Bloco>
QStringList linhasDoBloco(Bloco &b)
{
    b.Conteudo.clear();
    b.WriteAbertura();
    b.WriteFechamento();
    return b.Conteudo.toStringList();
}

// The block's counters of the given registers.
template <class Bloco>
void confereContadores(const Bloco &b, std::initializer_list<std::pair<const char *, int>> contagens)
{
    for (const auto &[reg, n] : contagens)
        EXPECT_EQ(b.Contador(QLatin1String(reg)), n) << reg;
}

// One block with its block 0 and no month yet.
template <class B>
class BlocoEfdTeste : public ::testing::Test
{
protected:
    void SetUp() override { ligaBloco(bloco, b0, reported); }

    // A month from `ini`, in layout `versao`.
    void mes(const QDate &ini, efd::TDOVaVersaoLeiauteSPEDFiscal versao)
    {
        mesDoBloco(bloco, ini);
        b0.Registro0000New()->COD_VER = versao;
    }

    QStringList escreve() { return linhasDoBloco(bloco); }

    efd::TBloco_0 b0;
    B bloco;
    QStringList reported;
};

// One block with its block 0, written on its own: a month of a file of the Federal District (January 2024 unless
// the test starts another).
template <class Bloco>
class EfdBloco : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ligaBloco(b, b0, reported);
        start(QDate(2024, 1, 1), efd::vlVersao117);
    }

    void start(const QDate &dtIni, efd::TDOVaVersaoLeiauteSPEDFiscal versao, const QString &uf = QStringLiteral("DF"))
    {
        mesDoBloco(b, dtIni);
        efd::TRegistro0000 *r0 = b0.Registro0000New();
        r0->COD_VER = versao;
        r0->UF = uf;
        r0->DT_INI = b.DT_INI;
        r0->DT_FIN = b.DT_FIN;
    }

    // The lines the block writes for what it holds now, its closing line included.
    QStringList write() { return linhasDoBloco(b); }

    efd::TBloco_0 b0;
    Bloco b;
    QStringList reported;
};

// The golden files' month: January 2024 of the store 11222333000181 (layout "017", profile A), the file in `pasta`,
// the findings into `reported`.
inline void abreJaneiro2024(efd::TDOVaSPEDFiscal &sped, const QString &pasta, QStringList &reported)
{
    sped.SetOnError([&reported](const QString &m) { reported << m; });
    sped.SetPath(pasta);
    sped.SetArquivo(QStringLiteral("SpedFiscal_Janeiro-2024_11222333000181.Txt"));
    sped.SetDT_INI(QDate(2024, 1, 1));
    sped.SetDT_FIN(QDate(2024, 1, 31));
    efd::TRegistro0000 *r0 = sped.Bloco_0().Registro0000New();
    r0->COD_VER = efd::vlVersao116;
    r0->NOME = QStringLiteral("MERCADO VELQUOR LTDA");
    r0->CNPJ = QStringLiteral("11222333000181");
    r0->UF = QStringLiteral("RJ");
    r0->IE = QStringLiteral("99999993");
    r0->COD_MUN = 3304557;
    r0->IND_PERFIL = efd::pfPerfilA;
    r0->IND_ATIV = efd::atOutros;
}

// Every table writes the official fields of its register in order under `contexto` (a register may have one table
// per form of its line), a written number carries the layout's decimals (fewer only for the "REG FIELD" names in
// `menosDecimais`), and every register of `oficial` has a table.
inline void confereLeiaute(const std::vector<sped::Tabela> &tabelas, const QMap<QString, QString> &oficial,
                           const sped::Contexto &contexto, const QStringList &menosDecimais = {})
{
    QStringList vistos;
    for (const sped::Tabela &t : tabelas)
    {
        const QString reg = QLatin1String(t.reg);
        if (!vistos.contains(reg))
            vistos << reg;
        QStringList nomes;
        for (const sped::Formato *f : t.campos)
        {
            if (!f->gate.aberto(contexto))
                continue;
            nomes << QLatin1String(f->nome);
            const QString campo = reg + u' ' + QLatin1String(f->nome);
            if (f->forma == sped::Forma::Dec || f->forma == sped::Forma::VDec)
            {
                EXPECT_EQ(f->decimais, std::max<int>(f->leiaute.dec, 0)) << campo.toStdString();
            }
            if ((f->forma == sped::Forma::Num || f->forma == sped::Forma::VNum) && !menosDecimais.contains(campo))
            {
                EXPECT_TRUE(f->leiaute.tipo == 'N' &&
                            (f->mascara ? QString::fromLatin1(f->mascara).section(u'.', 1).size() == f->leiaute.dec
                                        : f->leiaute.dec == 2))
                    << campo.toStdString();
            }
        }
        EXPECT_EQ(nomes.join(u' '), oficial.value(reg)) << reg.toStdString();
    }
    EXPECT_EQ(vistos, oficial.keys());
}
}
