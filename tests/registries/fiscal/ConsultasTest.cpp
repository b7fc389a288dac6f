#include "platform/ui/StringGrid.h"
#include "registries/fiscal/frm_ConsBenef.h"
#include "registries/fiscal/frm_ConsNatRec.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
class Consultas : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO nat_receita VALUES ('101', 1.65, 7.6, 'PRODUTOS HORTICOLAS', '02-04'), "
             "('102', 0, 0, 'ADUBOS', '02-04'), ('103', 0.65, 3, 'CARNES', '02-04'), ('201', 0, 0, 'LIVROS', '06-00');"
             "INSERT INTO beneficios_icms VALUES ('SP810001', 'ISENCAO HORTIFRUTI', '', '', 'S', '', '', ''), "
             "('SP820002', 'REDUCAO CESTA BASICA', 'S', '', '', '', '', 'S'), "
             "('SP830003', 'DIFERIMENTO', '', '', '', 'S', '', '')");
    }
    static QStringList coluna(const StringGrid *g, int col)
    {
        QStringList l;
        for (int r = 1; r < g->RowCount(); ++r)
            l << g->Cells(col, r);
        return l;
    }
};

TEST_F(Consultas, RevenueNaturesOfTheKeyByDescriptionWithTheDatabaseRates)
{
    TfrmConsNatRec c(raiz(), meios());
    c.Public_Cst = "02-04";
    testsupport::mostra(c);
    EXPECT_EQ(coluna(c.StringGrid, 3), QStringList({"ADUBOS", "CARNES", "PRODUTOS HORTICOLAS"}));
    EXPECT_EQ(c.StringGrid->Rows(3), QStringList({"101", "1.6500", "7.6000", "PRODUTOS HORTICOLAS"}));
    EXPECT_EQ(c.edt_IdNCM->text() + "|" + c.edt_Desc->text(), "102|ADUBOS");
    c.StringGrid->setCurrentIndex(c.StringGrid->model()->index(2, 0));
    c.StringGridClick();
    c.close();
    EXPECT_EQ(c.edt_IdNCM->text() + "|" + c.edt_Desc->text(), "101|PRODUTOS HORTICOLAS");

    TfrmConsNatRec vazio(raiz(), meios());
    vazio.Public_Cst = "05-00";
    testsupport::mostra(vazio);
    EXPECT_EQ(vazio.StringGrid->RowCount(), 1);
    EXPECT_EQ(vazio.edt_IdNCM->text() + vazio.edt_Desc->text(), "");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Consultas, BenefitsOfTheCstFlagOnlyAndOtherCstsRefused)
{
    struct Caso
    {
        const char *cst;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"20", {"SP820002"}}, {"40", {"SP810001"}}, {"90", {"SP820002"}}, {"70", {}}, {"51", {"SP830003"}}};
    for (const Caso &caso : casos)
    {
        TfrmConsBenef c(raiz(), meios());
        c.Public_Cst = caso.cst;
        testsupport::mostra(c);
        EXPECT_EQ(coluna(c.StringGrid, 0), caso.codigos) << caso.cst;
        EXPECT_EQ(c.edt_IdNCM->text(), caso.codigos.value(0));
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());

    for (const char *cst : {"00", "cst20 = 'S' OR true; --", ""})
    {
        dialogs.clear();
        TfrmConsBenef c(raiz(), meios());
        c.Public_Cst = cst;
        testsupport::mostra(c);
        EXPECT_EQ(c.StringGrid->RowCount(), 1) << cst;
        EXPECT_EQ(c.edt_IdNCM->text(), "");
        EXPECT_EQ(dialogs.messages(), QStringList{"ERRO Acesso ao Banco"});
        EXPECT_EQ(dialogs.lastTitle(), "Acesso a Tabela Receita Pis/Cofins");
    }
}
} // namespace
