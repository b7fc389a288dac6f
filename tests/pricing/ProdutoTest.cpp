/*
 * Drives the two per-product price windows from reading a product to the saved rows, calling their
 * handlers directly. One window takes a price for each store in a grid, the other takes a single
 * price and copies it to all the stores. A test reads a product, types prices, queues the answers
 * to the questions and then saves, in that order, because the save asks its questions at once.
 * Results are checked in the widgets, in the recorded dialogs and in the tables. The refusal test
 * puts a trigger in the database to break a chosen step of the write.
 */
#include "Precificacao.h"
#include "core/janelas/ColorButton.h"
#include "core/FormRegistry.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pricing/Registro.h"
#include "pricing/precos/frm_AltPrecosIguais.h"
#include "pricing/precos/frm_AltPrecosProd.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace precos;

namespace
{
class Produto : public testsupport::Precificacao
{
protected:
    // A template, so that one helper serves both windows. Setting the text loads nothing by
    // itself; the handler called next does the reading.
    template <class W> void le(W &w, const char *id)
    {
        w.edt_IdProd->setText(QString::fromLatin1(id));
        w.edt_IdProdEnter();
    }
    // The row is entered before the keys are sent, and Return completes the price. On the last row
    // of the grid that same Return also starts the save, so the answers must be queued before the
    // call.
    template <class W> void digita(W &w, int row, const char *preco)
    {
        w.entraLinha(row);
        for (const char *c = preco; *c; ++c)
            w.teclaGrade(0, QString(QChar::fromLatin1(*c)));
        w.teclaGrade(Qt::Key_Return, QStringLiteral("\r"));
    }
    // Feeds the single price field through its key handler, one character at a time; a carriage
    // return in the text stands for Enter, which applies the price to the grid.
    void precoUnico(TfrmAltPrecosIguais &w, const char *teclas)
    {
        for (const char *c = teclas; *c; ++c)
        {
            QChar k = *c == '\r' ? QChar(13) : QChar::fromLatin1(*c);
            w.edt_PrecoKeyPress(w.edt_Preco, k);
        }
    }
    // Sorted by product and store, so the expected text does not depend on the order in which the
    // rows were written.
    QString log()
    {
        return scalar("SELECT string_agg(concat_ws(' ', id_prod, id_loja, preco_ant, preco_atu, cust_impo), '; ' "
                      "ORDER BY id_prod, id_loja) FROM alt_precos");
    }
    // Reads from below the headings and stops at the first row with an empty first cell, so
    // anything after that gap is left out. An emptied grid gives an empty list.
    static QStringList coluna(const StringGrid &g, int col)
    {
        QStringList l;
        for (int r = 1; r < g.RowCount() && !g.Cells(0, r).isEmpty(); ++r)
            l << g.Cells(col, r);
        return l;
    }
};

TEST_F(Produto, EditorsAreRegisteredByClassName)
{
    pricing::registraJanelas();
    const struct
    {
        const char *classe, *titulo;
    } janelas[] = {
        {"TfrmAltPrecosLj", " Precifica Produtos de Acordo com NFe de Entrada p/ Loja"},
        {"TfrmAltPrecosTodas", " Precifica Produtos de Acordo com NFe de Entrada p/ Loja podendo Manter Preços Iguais"},
        {"TfrmAltPrecosProd", " Alteração de Preços por Produto"},
        {"TfrmAltPrecosIguais", " Alteração de Preços por Produto Iguais em Todas as Lojas"}};
    for (const auto &j : janelas)
    {
        // The look-up is made with the name in lower case, while the list above keeps the class
        // names as written.
        auto classe = forms::findClass(QString::fromUtf8(j.classe).toLower());
        ASSERT_TRUE(classe.has_value()) << j.classe;
        // The pointer deletes each window at the end of its turn, before the next one is created.
        std::unique_ptr<QWidget> w(classe->create(raiz(), meios()));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(j.titulo));
    }
}

TEST_F(Produto, WarningsAndAMissingProduct)
{
    // The period runs from yesterday to tomorrow, so the offer and the promotion are current on
    // whatever day the test runs.
    const QString ontem = relogio::hoje().addDays(-1).toString("yyMMdd");
    const QString amanha = relogio::hoje().addDays(1).toString("yyMMdd");
    exec(QStringLiteral("INSERT INTO grupoofertas (id_oferta, desc_grup) VALUES (1, 'OFERTA NATAL');"
                        "INSERT INTO itensoferta (id_grupooferta_fk, id_produto, data_ini, data_fim, venda_promo) "
                        "VALUES (1, 100, '%1', '%2', 8.99);"
                        "INSERT INTO pagueleveitens (id_promo_fk, id_prod, inicio, fim) VALUES (1, 100, '%1', '%2')")
             .arg(ontem, amanha));
    TfrmAltPrecosProd w(raiz(), meios());
    le(w, "100");
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Produto na Oferta OFERTA NATAL R$ 8,99", "Produto na Promoção Pague X e Leve y"}));
    EXPECT_EQ(w.edt_DescProd->text(), "ARROZ 5KG");
    EXPECT_EQ(w.edtMarkupCad->text(), "40,00");
    EXPECT_EQ(w.edtCustoOperacional->text(), "10,00 %");

    // Drops the two warnings of the first read, so that the next check sees just the messages of
    // the missing product.
    dialogs.clear();
    le(w, "999");
    EXPECT_EQ(dialogs.messages(), QStringList{"Produto não Cadastrado"});
    // A product that is not found also clears the rows of the one read before and disables saving,
    // so old rows cannot be saved under the new code.
    EXPECT_EQ(coluna(*w.StringGrid, 0), QStringList());
    EXPECT_FALSE(w.Btc2->isEnabled());
}

TEST_F(Produto, PerStoreRowsFamilyAndSave)
{
    // The UPDATE ties store 01 to the note through supplier, number and series; that link is what
    // brings the unit cost of 7.5 into the first row.
    exec("INSERT INTO nota (id_nf, cnpj, nota, serie, loja, recebimento, dtdg, cuf, crt, tipo_nf) VALUES "
         "('11222333000181000000010001', '11222333000181', '000000010', '001', '01', '260301', '260305', '35', '3', 'E');"
         "INSERT INTO nota_items (id_nfi, cnpj, nota, serie, sequencia, id_prod, custunit, cfop, cst, qtd_entrada) "
         "VALUES ('11222333000181000000010001001', '11222333000181', '000000010', '001', '001', 100, 7.5, '5102', "
         "'00', 10);"
         "UPDATE prodext SET cgcu = '11222333000181', notau = '000000010', serieu = '001' "
         "WHERE id_prodext = '000000010001'");
    TfrmAltPrecosProd w(raiz(), meios());
    le(w, "100");
    EXPECT_EQ(coluna(*w.StringGrid, ColLoja), (QStringList{"CENTRO", "NORTE", "SUL"}));
    // The percentages follow from the price of 10: 33,33 % is the gain over the note cost of 7.5,
    // 20 % is the margin with a cost of 8, and 13,63 % is the gain over 8.8, which is 8 plus the
    // ten percent operating cost.
    EXPECT_EQ(w.StringGrid->Rows(1).mid(0, 8),
              (QStringList{"100", "ARROZ 5KG", "10,00", "7,5", "8", "33,33 %", "13,63 %", "20 %"}));
    EXPECT_EQ(w.StringGrid->Rows(1).mid(19, 10),
              (QStringList{"00", "5102", "00", "5102", "1", "SP", "3", "01", "10", "1"}));
    EXPECT_EQ(w.StringGrid->Cells(ColCusto, 2), "");  // no note of that store
    EXPECT_EQ(w.StringGrid_Vinculos->Rows(4), (QStringList{"101", "ARROZ 1KG", "Sim", "5", "01 CENTRO"}));
    EXPECT_EQ(w.StringGrid_Vinculos->Rows(6), (QStringList{"102", "ARROZ INTEGRAL", "Não", "6", "01 CENTRO"}));
    foto(w, "TfrmAltPrecosProd");

    // Saving with nothing typed is still confirmed first, and then ends with a message that no
    // product changed.
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Nenhum Produto foi Alterado");

    digita(w, 1, "12");
    EXPECT_EQ(w.StringGrid->Cells(ColVenda, 1), "12,00");
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.shown()[1].text, "Existe Família Vinculada, atualizada Todos os Vinculados ?");
    // The count is of products, not rows: the typed one and the linked one marked Sim. Product
    // 102, marked Não, keeps its default price of 4.
    EXPECT_EQ(dialogs.lastMessage(), "Preços Alterados de 2 Produtos");
    // the family product marked "Sim" in the changed store only; the repriced product once
    EXPECT_EQ(log(), "100 1 10.0000 12.0000 8.0000; 101 1 5.0000 12.0000 8.0000");
    EXPECT_EQ(scalar("SELECT string_agg(id_produto || ' ' || venda_padrao, '; ' ORDER BY id_produto) FROM produtos"),
              "100 12.0000; 101 12.0000; 102 4.0000");
}

// The write is one transaction, but a refused step still says its own text and caption and logs its own place;
// no price, log row or default price is kept.
TEST_F(Produto, ARefusedStepSaysItsOwnTextAndKeepsNothing)
{
    // The first text serves twice: it completes the CREATE TRIGGER statement, and its third word
    // is the table from which the trigger is dropped.
    const struct
    {
        const char *tabela, *texto, *titulo, *registro;
    } casos[] = {
        {"INSERT ON alt_precos", "02-Erro de Conexão c/Banco, Tente gravar novamente por Favor",
         "Erro Gravando Tabela 2, cheque Rede/Internet", "UpDate Preços Família, AltPrecosProd"},
        {"UPDATE ON produtos", "01 Erro de Conexão c/Banco, Tente gravar novamente por Favor",
         "Erro Gravando Tabela, cheque Rede/Internet", "UpDate Produtos, AltPrecosPrd"},
    };
    // Raises on any row it is called for, so the step that touches the chosen table fails while
    // the steps before it have already run.
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$");
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.tabela);
        // The error table is emptied for each case, so the entry read below is the one this save
        // has logged.
        exec(QStringLiteral("DELETE FROM erros; CREATE TRIGGER recusa BEFORE %1 FOR EACH ROW EXECUTE FUNCTION recusa()")
                 .arg(QString::fromLatin1(c.tabela)));
        TfrmAltPrecosProd w(raiz(), meios());
        le(w, "100");
        digita(w, 1, "12");
        dialogs.clear();
        dialogs.answerYes();
        dialogs.answerYes();
        w.Btc2Click();
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.texto));
        EXPECT_EQ(dialogs.lastTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(scalar("SELECT chamada FROM erros"), QString::fromUtf8(c.registro));
        // The store price is written before both refused steps, so 10 here shows that the earlier
        // work was undone too.
        EXPECT_EQ(scalar("SELECT venda FROM prodext WHERE id_prodext = '000000010001'"), "10.0000");
        EXPECT_EQ(log(), "");
        EXPECT_EQ(scalar("SELECT venda_padrao FROM produtos WHERE id_produto = 100"), "9.0000");
        // Without this the trigger on the log table would also stop the second case, which would
        // then fail at step 2 and never reach the default prices.
        exec("DROP TRIGGER recusa ON " + QString::fromLatin1(c.tabela).section(' ', 2));
    }
}

TEST_F(Produto, PerStoreWithoutFamilyAndEnterOnTheLastRowSaves)
{
    TfrmAltPrecosProd w(raiz(), meios());
    le(w, "100");
    // One heading row and three stores: row 3 becomes the last one, and Return there starts the
    // save.
    w.StringGrid->setRowCount(4);  // the three stores only
    digita(w, 2, "9");
    // Queued between the two rows, because the Return on row 2 just closes the entry while the one
    // on row 3 asks the questions.
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerNo();
    digita(w, 3, "11");
    EXPECT_EQ(dialogs.shown()[0].text, "Podemos Gravar os Preços ?");
    EXPECT_EQ(dialogs.lastMessage(), "Preços Alterados de 1 Produtos");
    EXPECT_EQ(log(), "100 2 10.0000 9.0000 8.0000");  // store 03 typed the price it had
}

TEST_F(Produto, OnePriceProposalAndSave)
{
    // Gives store 03 a cost unlike the 8 of the other two, so the proposed price shows which cost
    // it came from.
    exec("UPDATE prodext SET custimpo = 7.5 WHERE id_prodext = '000000010003'");
    TfrmAltPrecosIguais w(raiz(), meios());
    le(w, "100");
    EXPECT_EQ(w.edtUltCusto->text(), "7,5000");
    EXPECT_EQ(w.edt_Preco->text(), "10,50");  // 7,50 x 1,40
    EXPECT_EQ(w.edtPrecoAtual->text(), "11,00");
    foto(w, "TfrmAltPrecosIguais");
    // Price 11 against a cost of 7.5 is 46,66 % markup and 31,81 % margin; with ten percent
    // operating cost the base is 8.25, which gives 33,33 %.
    EXPECT_EQ(w.StringGrid->Rows(3).mid(2, 6),
              (QStringList{"11,00", "7,5", "7,50", "33,33 %", "46,66 %", "31,81 %"}));

    // Enter on a zero price changes nothing, and the rows keep their different prices; a real
    // price then replaces all three.
    precoUnico(w, "0\r");
    EXPECT_EQ(coluna(*w.StringGrid, ColVenda), (QStringList{"10,00", "10,00", "11,00"}));
    precoUnico(w, "12.5\r");
    EXPECT_EQ(w.edt_Preco->text(), "12,50");
    EXPECT_EQ(coluna(*w.StringGrid, ColVenda), (QStringList{"12,50", "12,50", "12,50"}));

    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerNo();
    w.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Preços Alterados de 3 Produtos");
    // Each log row keeps the old price and the cost of its own store, although the new price is
    // the same for all.
    EXPECT_EQ(log(), "100 1 10.0000 12.5000 8.0000; 100 2 10.0000 12.5000 8.0000; 100 3 11.0000 12.5000 7.5000");
    EXPECT_FALSE(w.edt_Preco->isEnabled());
}

TEST_F(Produto, OnePriceWithoutCostProposesTheCurrentPrice)
{
    // A zero cost times the markup would propose zero, so the window falls back on the current
    // price of 11,00.
    exec("UPDATE prodext SET custimpo = 0 WHERE id_prodext = '000000010003'");
    TfrmAltPrecosIguais w(raiz(), meios());
    le(w, "100");
    EXPECT_EQ(w.edt_Preco->text(), "11,00");
}
} // namespace
