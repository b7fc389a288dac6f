#include "InclusaoFixture.h"

#include "catalog/inclusao/frm_ProdutosIncRed.h"
#include "catalog/inclusao/frm_ProdutosInclusao.h"
#include "catalog/produtos/frm_ConsProd.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// What the full and the reduced inclusion do alike, each case run on both windows.
template <class W> class Inclusoes : public InclusaoFixture<W>
{
protected:
    void SetUp() override
    {
        InclusaoFixture<W>::SetUp();
        // the reduced window reads the names and brands from their tables
        this->exec("INSERT INTO nomeprodutos (id_nomeproduto, nomeproduto) VALUES (12, 'BISCOITO'), (112, 'FEIJAO');"
                   "INSERT INTO marcas (id_marca, nomemarca) VALUES (34, 'TIO JOAO'), (35, 'CAMIL')");
        this->sessao().marcas = {"TIO JOAO-34", "CAMIL-35"};
        this->w->Transf_DadosProdutos();
        this->dialogs.clear();
    }
};
using JanelasInclusao = ::testing::Types<TfrmProdutosInclusao, TfrmProdutosIncRed>;
TYPED_TEST_SUITE(Inclusoes, JanelasInclusao);

// Enter in an identification list puts back the item last chosen there, and the description must be generated again.
TYPED_TEST(Inclusoes, EnterInAnIdentificationListPutsBackTheItemChosen)
{
    auto &w = *this->w;
    for (QComboBox *c : {w.Cb_IdentProd, w.Cb_Marca, w.Cb_IdentUnidade})
    {
        ASSERT_GE(c->count(), 2) << c->objectName().toStdString();
        c->setCurrentIndex(1);
        emit c->activated(1);
        c->setCurrentIndex(0);
        w.public_GerouDescricao = true;
        QTest::keyClick(c, Qt::Key_Return);
        EXPECT_EQ(c->currentIndex(), 1) << c->objectName().toStdString();
        EXPECT_FALSE(w.public_GerouDescricao) << c->objectName().toStdString();
    }
    EXPECT_TRUE(this->dialogs.shown().isEmpty());
}

// "Busca similaridades": the product picked in the look-up fills the form, asking nothing.
TYPED_TEST(Inclusoes, TheProductPickedInTheLookUpFillsTheForm)
{
    auto &w = *this->w;
    this->dialogs.answerModal(
        [](QDialog *d)
        {
            qobject_cast<TfrmConsProd *>(d)->edt_RetornaId->setText(QStringLiteral("1000"));
            return int(QDialog::Accepted);
        });
    w.btnSimilaridadesClick();
    EXPECT_EQ(w.codigoProduto, 1000);
    const std::pair<QLineEdit *, const char *> campos[] = {
        {w.edt_Categoria, "01.02.03.04"},       {w.edt_DescCategoria, "BISCOITOS"},
        {w.edt_CnpjFab, "11222333000181"},      {w.edt_NCM, "19053100"},
        {w.edt_RazaoFab, "FABRICA DOCE LTDA"}};
    for (const auto &[campo, valor] : campos)
        EXPECT_EQ(campo->text(), QString::fromUtf8(valor)) << campo->objectName().toStdString();
    EXPECT_TRUE(w.Cb_Marca->currentText().startsWith(QStringLiteral("TIO JOAO-"))) << w.Cb_Marca->currentText().toStdString();
    EXPECT_TRUE(this->dialogs.allAnswersUsed());
    EXPECT_TRUE(this->dialogs.messages().isEmpty()) << this->dialogs.lastMessage().toStdString();
}
} // namespace
