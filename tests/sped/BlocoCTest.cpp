#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_C_Class.h"

#include <functional>
#include <gtest/gtest.h>

using namespace efd;

namespace
{
class BlocoC : public ::testing::Test
{
protected:
    void SetUp() override
    {
        c.Delimitador = QStringLiteral("|");
        c.CurMascara = QStringLiteral("#0.00");
        c.TrimString = true;
        c.OnError = [this](const QString &m) { reported << m; };
        c.Bloco_0 = &b0;
        start(QDate(2024, 1, 1), vlVersao116);
    }

    void start(const QDate &dtIni, TDOVaVersaoLeiauteSPEDFiscal versao, const QString &uf = QStringLiteral("RJ"))
    {
        c.DT_INI = dtIni;
        c.DT_FIN = QDate(dtIni.year(), dtIni.month(), dtIni.daysInMonth());
        b0.Registro0000New()->COD_VER = versao;
        b0.Registro0000New()->UF = uf;
    }

    // The lines the block writes for what it holds now.
    QStringList write()
    {
        c.Conteudo.clear();
        c.WriteRegistroC001();
        return c.Conteudo;
    }

    TRegistroC100 *document(const char *num)
    {
        c.RegistroC001New()->IND_MOV = imComDados;
        TRegistroC100 *d = c.RegistroC100New();
        d->IND_OPER = tpEntradaAquisicao;
        d->IND_EMIT = edTerceiros;
        d->COD_PART = QStringLiteral("F1");
        d->COD_MOD = QStringLiteral("01");
        d->NUM_DOC = QLatin1String(num);
        d->DT_DOC = QDate(2024, 1, 5);
        d->DT_E_S = QDate(2024, 1, 6);
        d->IND_FRT = tfSemCobrancaFrete;
        return d;
    }

    TBloco_0 b0;
    TBloco_C c;
    QStringList reported;
};

QString messageOf(const std::function<void()> &create)
{
    try
    {
        create();
    }
    catch (const EDOVaException &e)
    {
        return e.message();
    }
    return {};
}

TEST_F(BlocoC, ChildrenLandUnderTheLastParent)
{
    TRegistroC100 *first = c.RegistroC100New();
    c.RegistroC170New();
    TRegistroC100 *second = c.RegistroC100New();
    TRegistroC170 *item = c.RegistroC170New();
    c.RegistroC176New();
    c.RegistroC110New();
    c.RegistroC113New();
    c.RegistroC195New();
    c.RegistroC197New();
    c.RegistroC197New();
    EXPECT_EQ(first->RegistroC170.Count(), 1);
    EXPECT_EQ(second->RegistroC170.Count(), 1);
    EXPECT_EQ(item->RegistroC176.Count(), 1);
    EXPECT_EQ(second->RegistroC110.Last()->RegistroC113.Count(), 1);
    EXPECT_EQ(second->RegistroC195.Last()->RegistroC197.Count(), 2);
}

// C105 and C110 name their missing parent; the other operations fail with the list's index error. Nothing is
// created either way.
TEST_F(BlocoC, MissingParents)
{
    const std::pair<std::function<void()>, const char *> cases[] = {
        {[&] { c.RegistroC105New(); }, "O registro C105 deve ser filho do registro C100, e não existe nenhum C100 pai!"},
        {[&] { c.RegistroC110New(); }, "O registro C110 deve ser filho do registro C100, e não existe nenhum C100 pai!"},
        {[&] { c.RegistroC190New(); }, "Índice da lista fora dos limites (-1)"},
        {[&] { c.RegistroC170New(); }, "Índice da lista fora dos limites (-1)"},
    };
    for (const auto &[create, message] : cases)
        EXPECT_EQ(messageOf(create), QString::fromUtf8(message));
    EXPECT_EQ(c.RegistroC001()->RegistroC100.Count(), 0);

    c.RegistroC100New();
    for (const std::function<void()> &create : std::initializer_list<std::function<void()>>{
             [&] { c.RegistroC111New(); }, [&] { c.RegistroC141New(); }, [&] { c.RegistroC171New(); },
             [&] { c.RegistroC181New(); }, [&] { c.RegistroC191New(); }, [&] { c.RegistroC197New(); }})
        EXPECT_EQ(messageOf(create), QStringLiteral("Índice da lista fora dos limites (-1)"));
    EXPECT_EQ(c.RegistroC001()->RegistroC100.Last()->RegistroC170.Count(), 0);
}

TEST_F(BlocoC, WithoutDataOnlyTheOpeningLine)
{
    c.RegistroC100New();
    c.RegistroC190New();
    EXPECT_EQ(write(), QStringList{"|C001|1|"});
    EXPECT_EQ(c.RegistroC001()->RegistroC100.Count(), 1);
    c.WriteRegistroC990();
    EXPECT_EQ(c.Conteudo.toStringList().last(), QStringLiteral("|C990|2|"));
    EXPECT_EQ(c.RegistroC100Count, 0);
}

// Written in two passes: one C001, each pass the documents added since, counters over both.
TEST_F(BlocoC, PortionsAddUp)
{
    document("1");
    c.RegistroC190New()->CST_ICMS = QStringLiteral("000");
    const QStringList first = write();
    EXPECT_EQ(first.size(), 3);
    EXPECT_EQ(first[0], QStringLiteral("|C001|0|"));
    EXPECT_EQ(c.RegistroC001()->RegistroC100.Count(), 0);
    document("2");
    c.RegistroC170New();
    c.RegistroC170New();
    c.RegistroC190New();
    const QStringList second = write();
    EXPECT_EQ(second.size(), 4);
    EXPECT_TRUE(second[0].startsWith(QLatin1String("|C100|0|1|F1|01|00||2|"))) << second[0].toStdString();
    EXPECT_EQ(c.RegistroC100Count, 2);
    EXPECT_EQ(c.RegistroC170Count, 2);
    EXPECT_EQ(c.RegistroC190Count, 2);
    EXPECT_EQ(c.Contador(QStringLiteral("C190")), 2);
    EXPECT_EQ(c.Contador(QStringLiteral("C300")), 0);
    c.WriteRegistroC990();
    EXPECT_EQ(c.Conteudo.toStringList().last(), QStringLiteral("|C990|8|"));

    c.LimpaRegistros();
    EXPECT_EQ(c.RegistroC100Count, 0);
    EXPECT_EQ(c.RegistroC190Count, 0);
    EXPECT_EQ(c.RegistroC990()->QTD_LIN_C, 0);
    EXPECT_EQ(c.RegistroC001()->IND_MOV, imSemDados);
    EXPECT_TRUE(c.Conteudo.toStringList().isEmpty());
}
}
