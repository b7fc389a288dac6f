#include "catalog/kits/frm_KitComposto.h"
#include "catalog/visao/frm_Produtos.h"
#include "platform/ui/StringGrid.h"
#include "support/Logado.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
void apagaAdiados()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One store in the chain.
class ProdutosMono : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(R"SQL(
INSERT INTO produtos (id_produto, descricao, venda_padrao, tipo_produto, venda_fidel, qtdcaixa, ativo)
    VALUES (2000, 'OLEO SOJA', 8, 0, 0, 6, 0), (2001, 'CAIXA OLEO', 40, 0, 3, 0, 1),
           (2002, 'CESTA BASICA', 55, 3, 0, 1, 0);
INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, custunit, custimpo, custmed, qtest, minimo, ult_venda,
                     ult_compra, abc)
    VALUES ('000000200001', 2000, 1, 9, 7.5, 7.8, 7.6, 10, 1.2345, '', '', 'B'),
           ('000000200101', 2001, 1, 45, 30, 0, 0, 4, 12, '261130', '261101', 'A'),
           ('000000200201', 2002, 1, 60, 50, 0, 0, 1, 0, '261130', '261101', 'C');
)SQL");
        sessao().numLojas = 1;
    }
    void TearDown() override
    {
        delete w.data();
        apagaAdiados();
        Logado::TearDown();
    }
    void abre(qint64 id)
    {
        w = new TfrmProdutos(raiz(), meios(), catalog::visao::Lojas::Uma);
        w->defineProduto(id, {});
        w->show();
    }
    QPointer<TfrmProdutos> w;
};

TEST_F(ProdutosMono, StoreBoxesAsTheStoreShowsThem)
{
    abre(2000);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->edt_PrecoPromo->text(), "1");
    EXPECT_EQ(w->edt_Qtest->text(), "10,000");
    EXPECT_EQ(w->edt_Qtest1->text(), "1,667");
    EXPECT_EQ(w->edt_Minimo->text(), "1,23");
    EXPECT_EQ(w->edt_UltVenda->text(), "");
    EXPECT_EQ(w->edt_UltCompra->text(), "");
    EXPECT_EQ(w->edt_PrecoPadrao->text(), "9,00");
    EXPECT_EQ(w->edt_CustUnit->text(), "7,500");
    EXPECT_EQ(w->edt_MarkUnit->text(), "20,00");
    EXPECT_EQ(w->edt_MargUnit->text(), "16,67");
    EXPECT_EQ(w->edt_Abc->text(), "B");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();

    w->Transf_DadosProdutos("2001");
    EXPECT_EQ(w->edt_PrecoPromo->text(), "3");
    EXPECT_EQ(w->edt_Minimo->text(), "12");
    EXPECT_EQ(w->edt_Qtest1->text(), "0,000");
    EXPECT_EQ(w->edt_UltVenda->text(), "30/11/2026");
    EXPECT_EQ(w->lblAtivo->text(), "Produto Desativado");

    // a kit shows the product's own price and no store cost of the product before
    w->Transf_DadosProdutos("2002");
    EXPECT_EQ(w->edt_PrecoPadrao->text(), "55");
    EXPECT_EQ(w->edt_CustUnit->text(), "");
    EXPECT_EQ(w->edt_MarkUnit->text(), "");
    EXPECT_EQ(w->edt_UltVenda->text(), "");
    EXPECT_EQ(w->edt_UltCompra->text(), "01/11/2026");
    EXPECT_FALSE(w->edt_CustoT->isHidden());
    EXPECT_TRUE(w->edt_PesoTot2->isHidden());
}

TEST_F(ProdutosMono, KitEditorCarriesTheTenColumns)
{
    abre(2002);
    ASSERT_TRUE(w);
    w->Grid_Kit->setRows(1, {"2000", "OLEO SOJA", "2", "1-Produto Simples", "0.Produto Normal", "0", "15", "10",
                             "UN", "1"});
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *e = static_cast<TfrmKitComposto *>(d);
            EXPECT_EQ(e->edt_TipoComposicao->text(), "3.KIT de Produtos");
            EXPECT_EQ(e->StringGrid->ColCount(), 10);
            EXPECT_EQ(e->StringGrid->Cells(8, 1), "UN");
            EXPECT_EQ(e->StringGrid->Cells(9, 0), " Qtde");
            return int(QDialog::Rejected);
        });
    w->btc_KitClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
}
} // namespace
