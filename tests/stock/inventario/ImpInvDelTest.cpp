#include "InventarioFixture.h"

#include "platform/ui/StringGrid.h"
#include "stock/inventario/frm_ImpInvDel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace
{
class ImpInvDel : public InventarioFixture
{
protected:
    void TearDown() override
    {
        delete w.data();
        InventarioFixture::TearDown();
    }
    void abre(const QString &layout, int tipo)
    {
        delete w.data();
        w = new TfrmImpInvDel(raiz(), meios());
        w->show();
        dialogs.clear();
        w->cmbLayOut->setCurrentIndex(w->cmbLayOut->findText(layout));
        w->cmbLayOutClick();
        w->cmbTipo->setCurrentIndex(tipo);
    }
    void importa(const QString &caminho)
    {
        dialogs.answerFile(caminho);
        dialogs.answerYes();
        w->Btc_AvulsoClick();
    }

    QPointer<TfrmImpInvDel> w;
};

TEST_F(ImpInvDel, ChoicesAreAskedWithTheirTitles)
{
    w = new TfrmImpInvDel(raiz(), meios());
    w->show();
    dialogs.clear();
    EXPECT_EQ(w->windowTitle(), "Importa de Arquivo Delimitado");
    w->Btc_AvulsoClick();
    EXPECT_EQ(dialogs.lastTitle(), "Tipo de Contagem");
    w->cmbTipo->setCurrentIndex(1);
    w->Btc_AvulsoClick();
    EXPECT_EQ(dialogs.lastTitle(), "LayOut");
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Escolha se Grava novos Valores ou Soma à Contagem", "Escolha o Formato de LayOut"}));
}

TEST_F(ImpInvDel, SemicolonAndTabFilesAreReadByTheirLayouts)
{
    abre("PV", 0);
    EXPECT_EQ(w->edtPosEan->text() + "|" + w->edtPosQtd->text() + "|" + w->cmbDelimitador->currentText() + "|" +
                  w->cmbVirgPonto->currentText(),
              "0|1|1 ; (Ponto e Vírgula)|0 Vírgula");
    // no store in the file name, and a line without quantity is not sent
    importa(arquivo("coletor.csv", {"7891234567895;12,5", "7890000004565;1.003,25", "7890000004565;"}));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(w->StringGrid1->Rows(2), QStringList({"07890000004565", "1.003,25", "456", "FEIJAO"}));
    dialogs.answerYes();
    w->btcAtualizaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Dados Importados com Sucesso"}));
    EXPECT_EQ(conta("1", "123"), "1|12.500||");
    EXPECT_EQ(conta("1", "456"), "1|1003.250||");

    // the tab layout reads "." decimals and adds
    abre("TAB", 1);
    importa(arquivo("coletor.txt", {"7891234567895\t2.5"}));
    dialogs.answerYes();
    w->btcAtualizaClick();
    EXPECT_EQ(conta("1", "123"), "1|15.000||");
}

TEST_F(ImpInvDel, AQuantityAgainstTheLayoutsSeparatorRefusesTheFile)
{
    abre("PV", 0);
    importa(arquivo("coletor.csv", {"7891234567895;12,5", "7891234567895;1.5"}));
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Arquivo Recusado, Linhas Ilegíveis:\n"
                           "Linha 2: quantidade contraria o separador decimal do LayOut"}));
    EXPECT_FALSE(w->btcAtualiza->isEnabled());
    // the separator on screen is the one used
    dialogs.clear();
    w->cmbVirgPonto->setCurrentIndex(1);
    importa(arquivo("coletor.csv", {"7891234567895;1.5"}));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(w->btcAtualiza->isEnabled());
}

// A failed relation is told as the fixed-width import tells it, and, as this import always did, not logged.
TEST_F(ImpInvDel, AFailedRelationIsToldNotLogged)
{
    exec("DROP FUNCTION ins_inventario_001(text, text)");
    abre("PV", 0);
    importa(arquivo("coletor.csv", {"7891234567895;12,5"}));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().first().startsWith("Erro de Conexão function ins_inventario_001("))
        << dialogs.messages().first().toStdString();
    EXPECT_EQ(dialogs.messages().last(), "Erro de Conexão, Reinicie o Processo por Gentileza");
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
    EXPECT_FALSE(w->btcAtualiza->isEnabled());
}
} // namespace
