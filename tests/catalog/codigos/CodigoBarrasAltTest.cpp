/*
 * Exercises two barcode windows against a test database: one that adds, alters and deletes the
 * codes of a product, and one that adds a code met while importing an invoice. The tests fill the
 * controls, call the click handlers directly, and then compare the dialogs shown, the stored ean
 * row, the change log and the window's own state. Messages pile up in the shared dialogs object
 * until it is cleared, and the answer to a question or a modal window has to be queued before the
 * click that raises it.
 */
#include "../ProdutoFixture.h"
#include "catalog/Registro.h"
#include "catalog/codigos/CodigosComum.h"
#include "catalog/codigos/frm_CodigoBarrasAlt.h"
#include "catalog/codigos/frm_CodigoBarrasInc.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace codigos;

namespace
{
// An alteration's log row carries these words too, "Excluiu" included, followed by the code. The
// description contains the same bar that log() uses as separator, so the tests compare whole
// strings and do not split them.
const char *const Complemento = "Código: 1000 Desc.: BISCOITO | RECHEADO * CHOC Excluiu o EAN: ";

class CodigoBarrasAlt : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(produtoFixture());
    }

    // Opened by class name for product 1000 with its two codes, as the product windows show them.
    std::unique_ptr<TfrmCodigoBarrasAlt> abre(const QString &idProd = "1000",
                                              const QString &desc = "BISCOITO | RECHEADO * CHOC")
    {
        catalog::registraJanelas();
        auto classe = forms::findClass(QStringLiteral("TfrmCodigoBarrasAlt"));
        EXPECT_TRUE(classe.has_value());
        // The cast gives null if the name is registered for another class. The test owns the
        // window although it has a parent; deleting it first takes it off the parent's list of
        // children.
        std::unique_ptr<TfrmCodigoBarrasAlt> w(qobject_cast<TfrmCodigoBarrasAlt *>(classe->create(raiz(), meios())));
        // Raw money has four decimals, so this is 12,50. The prices in the rows below follow from
        // it: 6 units less 10 % make 67,50, and the wholesale price less 5 % is 11,875, shown as
        // 11,88.
        w->vendaPadrao = Money::fromRaw(125000);
        w->lbl_idProd->setText(idProd);
        w->lbl_DescProd->setText(desc);
        StringGrid chamador;
        montaGradeEan(chamador);
        // Row 0 holds the titles, so three rows mean two codes. Another product gets no rows here,
        // which is why its first new code is expected in row 1.
        if (idProd == u"1000")
        {
            chamador.setRowCount(3);
            chamador.setRows(1, {"07891234567895", "1", Multiplica, Proporcional, "", "12,50", Sim, "12", "5", "11,88",
                                 Sim});
            chamador.setRows(2, {"17891234567892", "6", Multiplica, Desconto, "10", "67,50", Nao, "", "", "", Nao});
        }
        copiaLinhas(chamador, *w->StringGrid, ColunasEan);
        w->show();
        return w;
    }
    // The click handler takes no row, so the grid's current row has to be set first.
    void clica(TfrmCodigoBarrasAlt &w, int row)
    {
        w.StringGrid->setRow(row);
        w.StringGridClick();
    }
    // Gives an empty text when the code is not stored. concat_ws leaves out nulls, so a null
    // column would shift the later fields and not show as a gap.
    QString ean(const QString &codigo)
    {
        return scalar("SELECT concat_ws('|', id_prod, qtd_emb, multi_div, per_desc, tam_atac, qtd_atac, desc_atac, "
                      "ecommerce, tip_preco) FROM ean WHERE ean = '" + codigo + "'");
    }
    // Entries come in the order they were written, joined by semicolons; an empty table reads as
    // an empty text.
    QString log()
    {
        return scalar("SELECT string_agg(concat_ws('|', tabela, campo, de_para, operacao, codigo, complemento, "
                      "usuario), ';' ORDER BY id_log) FROM log_alteracoes");
    }
};

TEST_F(CodigoBarrasAlt, InclusionWritesAtOnceAndRefusesAnotherProductsCode)
{
    auto w = abre("1003", "BISCOITO RECHEADO MORANGO");
    EXPECT_EQ(w->windowTitle(), " Manutenção Códigos de Barras - Alteração / Inclusão / Exclusão");
    EXPECT_FALSE(w->Ck_eCommerce->isVisibleTo(w.get()));
    w->btnNovoClick();
    // Typed with 13 digits but stored with 14: the window has to pad with a leading zero to find
    // that product 1000 already holds it.
    w->edt_Ean->setText("7891234567895");
    w->edt_Quantidade->setText("1");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"EAN Já Existente"}));
    EXPECT_EQ(dialogs.lastTitle(), "ERP Velquor");
    // A duplicate leaves the window in inclusion mode, so the next attempt needs no second click
    // on "Novo".
    EXPECT_EQ(w->pBotao, "INC");
    EXPECT_EQ(ean("07891234567895"), "1000|1.0000|0|0.0000|1|12.0000|5.0000|1|0");

    dialogs.clear();
    w->edt_Ean->setText("12345670");
    w->edt_Quantidade->setText("2,5");
    w->Rd_TipoPreco->setItemIndex(2);
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Incluído com Sucesso"}));
    EXPECT_EQ(w->pBotao, "NUL");
    // Eight digits are padded to 14, the decimal comma becomes 2.5000, and the third price option
    // is stored as 2, which the grid shows as not sold, with no price.
    EXPECT_EQ(ean("00000012345670"), "1003|2.5000|0|0.0000|0|0.0000|0.0000|0|2");
    EXPECT_EQ(w->StringGrid->Rows(1),
              QStringList({"00000012345670", "2,5", Multiplica, NaoVende, "", "", Nao, "", "", "", Nao}));
    EXPECT_EQ(log(), "");
}

TEST_F(CodigoBarrasAlt, AlterationLogsItsChangedColumnsAndStampsTheWebShop)
{
    // Pins today's date until the test ends, so the stamp can be told apart: the save with
    // ecommerce off leaves 261201, the one with it on writes 261231.
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    auto w = abre();
    w->ecommerce = false;
    clica(*w, 2);
    w->btnEditarClick();
    EXPECT_FALSE(w->edt_Ean->isEnabled());
    w->edt_Quantidade->setText("12");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Alterado com Sucesso"}));
    EXPECT_EQ(ean("17891234567892"), "1000|12.0000|0|10.0000|0|0.0000|0.0000|0|1");
    // Comparing the whole log shows that just the changed column was recorded, with its old and
    // new values at four decimals.
    EXPECT_EQ(log(), QString("Ean|qtd_emb|De: 6.0000 p/ 12.0000|A|17891234567892|") + Complemento +
                         "17891234567892|ADMINISTRADOR");
    EXPECT_EQ(scalar("SELECT dat_alt FROM ecommerce WHERE id_prod_fk = 1000"), "261201");
    EXPECT_EQ(w->StringGrid->Cells(EanQtdEmb, 2), "12");

    w->ecommerce = true;
    clica(*w, 2);
    w->btnEditarClick();
    w->Rd_MultDiv->setItemIndex(1);
    w->btnSalvarClick();
    EXPECT_EQ(scalar("SELECT dat_alt FROM ecommerce WHERE id_prod_fk = 1000"), "261231");
    // Only the end is compared, because the first alteration's entry still stands before this one.
    EXPECT_TRUE(log().endsWith("Ean|multi_div|De: 0 p/ 1|A|17891234567892|" + QString(Complemento) +
                               "17891234567892|ADMINISTRADOR"))
        << log().toStdString();
}

TEST_F(CodigoBarrasAlt, DeletionWritesOneLogRow)
{
    auto w = abre();
    clica(*w, 1);
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Excluído com Sucesso"}));
    EXPECT_EQ(ean("07891234567895"), "");
    // A deletion puts the descriptive text in de_para and leaves complemento empty but not null,
    // hence the two bars before the user.
    EXPECT_EQ(log(), QString("Ean|Exclusão|") + Complemento + "07891234567895|E|07891234567895||ADMINISTRADOR");
    EXPECT_EQ(w->StringGrid->RowCount(), 2);
    EXPECT_EQ(w->StringGrid->Cells(0, 1), "17891234567892");
    // the boxes stay empty until a row is clicked
    dialogs.clear();
    w->btnEditarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Selecione um Item na Grade"}));
    EXPECT_EQ(w->pBotao, "NUL");
}

TEST_F(CodigoBarrasAlt, AWriteTheDatabaseRefusesIsShown)
{
    // Created after the fixture has stored its codes, which the trigger would otherwise refuse.
    // Deletions are not covered by it.
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "RAISE EXCEPTION 'gravação recusada'; END $$; "
         "CREATE TRIGGER recusa BEFORE INSERT OR UPDATE ON ean FOR EACH ROW EXECUTE FUNCTION recusa();");
    auto w = abre();
    w->btnNovoClick();
    w->edt_Ean->setText("12345670");
    w->edt_Quantidade->setText("1");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"gravação recusada"}));
    // Unlike a duplicate, a write refused by the database ends the inclusion mode.
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(ean("00000012345670"), "");

    // an alteration refused keeps the table and writes no log
    dialogs.clear();
    clica(*w, 2);
    w->btnEditarClick();
    w->edt_Quantidade->setText("12");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"gravação recusada"}));
    EXPECT_EQ(ean("17891234567892"), "1000|6.0000|0|10.0000|0|0.0000|0.0000|0|1");
    EXPECT_EQ(log(), "");
}

// A change-log row the database refuses takes the alteration or the deletion back, and says so.
using CodigoBarrasAltLog = testsupport::ComLogRecusado<CodigoBarrasAlt>;

TEST_F(CodigoBarrasAltLog, AChangeLogRefusedKeepsTheCodes)
{
    recusaLog();
    auto w = abre();
    w->ecommerce = false;
    const QString antes = ean("07891234567895") + ";" + ean("17891234567892");
    // Each case selects its own row and gives the message expected when the log is refused; the
    // last function checks that both codes are as they were and the mode is back to "NUL".
    confere({{"alteração",
              [&]
              {
                  clica(*w, 2);
                  w->btnEditarClick();
                  w->edt_Quantidade->setText("12");
                  w->btnSalvarClick();
              },
              testsupport::NaoAlterado},
             {"exclusão",
              [&]
              {
                  clica(*w, 1);
                  dialogs.answerYes();
                  w->btnDeletarClick();
              },
              testsupport::NaoExcluido}},
            "ERP Velquor",
            [&]
            {
                EXPECT_EQ(ean("07891234567895") + ";" + ean("17891234567892"), antes);
                EXPECT_EQ(w->pBotao, "NUL");
            });
    // Titles plus two codes: the deletion taken back must not remove its row from the grid either.
    EXPECT_EQ(w->StringGrid->RowCount(), 3);
}

class CodigoBarrasInc : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(produtoFixture());
    }
    std::unique_ptr<TfrmCodigoBarrasInc> abre(const QString &codigo)
    {
        catalog::registraJanelas();
        EXPECT_TRUE(forms::findClass(QStringLiteral("TfrmCodigoBarrasInc")).has_value());
        // Looked up by name just to prove it is registered; it is built directly because its
        // constructor also needs the code and description from the invoice.
        auto w = std::make_unique<TfrmCodigoBarrasInc>(
            TfrmCodigoBarrasInc::EanDaNota{.ean = codigo, .descricao = "BISC MORANGO 140G"}, raiz(), meios());
        w->show();
        return w;
    }
    // The product look-up answers with a product, or none.
    void escolhe(TfrmCodigoBarrasInc &w, const QString &id, const QString &desc)
    {
        // Queued now and run when the look-up opens, so id and desc are captured by value. It
        // accepts even for "no choice", which is told by the id "0".
        dialogs.answerModal([id, desc](QDialog *d) {
            auto *c = qobject_cast<TfrmConsProd *>(d);
            c->edt_RetornaId->setText(id);
            c->edt_Id->setText(id);
            c->edt_Desc->setText(desc);
            return int(QDialog::Accepted);
        });
        w.btnConsultaClick();
    }
};

TEST_F(CodigoBarrasInc, SavesTheCodeForTheChosenProductAndCloses)
{
    auto w = abre("07890000099998");
    EXPECT_EQ(w->windowTitle(), " Inclusão de Código de Barras via Importação de XML NFe");
    EXPECT_FALSE(w->edt_Quantidade->isEnabled());
    escolhe(*w, "1003", "BISCOITO RECHEADO MORANGO");
    EXPECT_TRUE(w->edt_Quantidade->isEnabled());
    EXPECT_EQ(w->edt_Descricao->text(), "BISCOITO RECHEADO MORANGO");
    EXPECT_EQ(w->edt_Percentual->text(), "0,00");
    w->edt_Quantidade->setText("3");
    w->btnSalvarClick();
    // The look-up is entry 0 and the message entry 1; ASSERT stops the test before a missing entry
    // is indexed.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].text, "Incluído com Sucesso");
    EXPECT_EQ(dialogs.shown()[1].title, "EAN / Produtos / Loja");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(scalar("SELECT concat_ws('|', id_prod, qtd_emb, multi_div, per_desc, tam_atac, qtd_atac, desc_atac, "
                     "ecommerce, tip_preco) FROM ean WHERE ean = '07890000099998'"),
              "1003|3.0000|0|0.0000|0|0.0000|0.0000|0|0");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

TEST_F(CodigoBarrasInc, OnlyProportionalOrNotSoldWithoutWholesale)
{
    auto w = abre("07890000099998");
    escolhe(*w, "1003", "BISCOITO RECHEADO MORANGO");
    dialogs.clear();
    w->edt_Quantidade->setText("1");
    // Option 1 needs a discount percentage, and wholesale needs a quantity. The first is reset
    // before the second is tried, so each save yields one message.
    w->Rd_TipoPreco->setItemIndex(1);
    w->btnSalvarClick();
    w->Rd_TipoPreco->setItemIndex(0);
    w->Rd_Atacado->setItemIndex(1);
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"% Desconto", "Quantidade Atacado"}));
    EXPECT_EQ(dialogs.lastTitle(), "Validações Códigos de Barras");
    EXPECT_TRUE(w->isVisible());

    // a code the table holds
    dialogs.clear();
    w->edt_Ean->setText("07891234567895");
    // Wholesale is switched off again so that the save gets past the earlier validation and
    // reaches the duplicate check.
    w->Rd_Atacado->setItemIndex(0);
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"EAN Já Existente"}));
    EXPECT_EQ(dialogs.lastTitle(), "Consulta EAN");

    // the look-up closed without a choice leaves only "Desfazer"
    dialogs.clear();
    escolhe(*w, "0", "");
    EXPECT_EQ(w->edt_Ean->text(), "");
    EXPECT_FALSE(w->edt_Quantidade->isEnabled());
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Código de Barras"}));
    // None of the refused saves above may have left a row for the product.
    EXPECT_EQ(scalar("SELECT count(*) FROM ean WHERE id_prod = 1003"), "0");
}
} // namespace
