/*
 * Imports electronic invoices built in memory and checks which registered product each item ends
 * up linked to, or how the import stops when one cannot be linked. Every import test follows one
 * path: build the items, queue the answers for the questions and modal windows, then call importa.
 * The modal windows open while importa is still running, so the answers must be queued first, and
 * the grids are copied inside those answers. What was copied is then compared with the full
 * ordered list of messages and, in some tests, with the database. The last test skips the import
 * and drives the window of unlinked items directly.
 */
#include "ImpNFe.h"

#include "catalog/codigos/frm_CodigoBarrasInc.h"
#include "catalog/codigos/frm_CodigoFornecInc.h"
#include "catalog/visao/frm_ListasProduto.h"
#include "receipt/xml/frm_NotaSemCad.h"

#include <QComboBox>

using testsupport::ItemXml;

namespace
{
// Adds to the import fixture an answer for the window of unlinked items. The tests here share the
// seeded products 2001 to 2005 and their barcodes and supplier codes, so a change in that seed
// changes the expected links.
class Casamento : public testsupport::ImpNFe
{
protected:
    // The unlinked list as shown (every cell of every row), read when the import shows it.
    void capturaSemRelacao(QList<QStringList> &linhas, std::function<void(TfrmNotaSemCad &)> depois = {})
    {
        // The answer runs later, inside importa. It holds linhas by reference, so the caller's
        // list must outlive the import, while depois is copied into the closure.
        dialogs.answerModal(
            [&linhas, depois](QDialog *d)
            {
                auto *s = qobject_cast<TfrmNotaSemCad *>(d);
                // Any other window is refused and leaves linhas empty, so the size assertion in
                // the test fails instead of a wrong cast being followed.
                if (!s)
                    return int(QDialog::Rejected);
                // Row 0 is the header and is copied too, so a list of two items gives three rows.
                for (int r = 0; r < s->StringGrid->RowCount(); ++r)
                    linhas << s->StringGrid->Rows(r);
                // The extra reading happens while the window is still open, after the rows were
                // taken.
                if (depois)
                    depois(*s);
                return int(QDialog::Accepted);
            });
    }
};

// Sets only the two keys used for linking and the description. Every other field keeps the ItemXml
// default, which is why notes made from these items total 115,00 for one item and 230,00 for two.
ItemXml itemXml(const QString &cProd, const QString &ean, const QString &descricao = QStringLiteral("ITEM"))
{
    ItemXml i;
    i.cProd = cProd;
    i.cEANTrib = ean;
    i.xProd = descricao;
    return i;
}

// Barcode against supplier code under both priorities, and the 20-character code: the product each item links to.
TEST_F(Casamento, EachItemLinksToTheProductOfTheChosenPriority)
{
    const QList<ItemXml> itens = {
        itemXml("CX-2002", "7891000100103"),            // barcode says 2001, supplier code says 2002
        itemXml("CX-2002", "SEM GTIN"),                 // only the supplier code
        itemXml("ZZ-9999", "7891000100202"),            // only the barcode
        itemXml("ABCDEFGHIJKLMNOPQRST", "SEM GTIN"),    // the 18 characters before the last
    };
    // The same note is imported under both priorities, so a difference in the result can come only
    // from the flag.
    for (const bool fornecedorPrimeiro : {false, true})
    {
        SCOPED_TRACE(fornecedorPrimeiro);
        // Drops the messages and answers of the previous round; otherwise the exact message list
        // below would hold both imports.
        dialogs.clear();
        dialogs.answerYes();
        QList<QStringList> linhas;
        capturaConferencia(linhas);
        auto w = importa(nota(itens), fornecedorPrimeiro);
        // One header plus four items. It is an assertion because the lines below index up to row
        // 4.
        ASSERT_EQ(linhas.size(), 5) << mensagens().join(u'\n').toStdString();
        QStringList produtos;
        for (int r = 1; r < 5; ++r)
            produtos << linhas[r][71];
        // Only the first item changes with the priority, since it alone has two keys that
        // disagree. The other three have a single usable key and link through it whichever comes
        // first.
        EXPECT_EQ(produtos, (fornecedorPrimeiro ? QStringList{"2002", "2002", "2002", "2005"}
                                                : QStringList{"2001", "2002", "2002", "2005"}));
        // Of the 20 letters A to T the last is dropped and the 18 before it are kept, so A goes as
        // well and the code runs from B to S.
        EXPECT_EQ(linhas[4][0], QStringLiteral("BCDEFGHIJKLMNOPQRS"));
        // The barcode column is padded with zeros to 14 characters, even for text: SEM GTIN has 8,
        // so six zeros go in front.
        EXPECT_EQ(linhas[2][1], QStringLiteral("000000SEM GTIN"));
        EXPECT_EQ(mensagens(), QStringList{"Prossegue com a Importação ? | Confirmação"});
        EXPECT_FALSE(w->isVisible());
        // the temporary table is gone with the connection
        EXPECT_EQ(scalar("SELECT count(*) FROM pg_class WHERE relname ILIKE 'tmp\\_%01' AND relpersistence = 't'"),
                  QStringLiteral("0"));
    }
}

// Covers the conference window in full: the header taken from the note, the columns taken from the
// linked product, and the lot data taken from the item.
TEST_F(Casamento, TheLinkedProductsValuesFillTheGridAndTheWindowItsHeader)
{
    ItemXml duas = itemXml("CX-2001", "7891000100103", "ARROZ");
    // Two lots with different dates, to show which one reaches the single lot and validity cells
    // of the row. The assertions at the end expect the second, L2 with 28/02/2027.
    duas.extra = QStringLiteral("<rastro><nLote>L1</nLote><qLote>5</qLote><dFab>2026-01-01</dFab>"
                                "<dVal>2027-01-31</dVal></rastro><rastro><nLote>L2</nLote><qLote>5</qLote>"
                                "<dFab>2026-02-01</dFab><dVal>2027-02-28</dVal></rastro>");
    dialogs.answerYes();
    QList<QStringList> linhas;
    TfrmNotaXMLEntra *janela = nullptr;
    QStringList cabecalho;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *c = qobject_cast<TfrmNotaXMLEntra *>(d);
            for (int r = 0; r < c->StringGrid->RowCount(); ++r)
                linhas << c->StringGrid->Rows(r);
            // The header is read inside the answer, while the window is open. Afterwards janela is
            // only compared with null and never followed.
            cabecalho = {c->windowTitle(),       c->cmb_Loja->currentText(), c->edt_CnpjFab->text(),
                         c->edt_Nota->text(),    c->edt_Serie->text(),       c->edt_Modelo->text(),
                         c->cmb_Regime->currentText(), c->cmb_Pg->currentText(), c->edt_ChaveNF->text(),
                         c->edt_TotalNota->text(), c->edtPrazos->text(),     c->pIndPag,
                         c->pMatriz_Parc.value(1).join(u'/'), c->wwUF + c->wwRegime, c->pTipo_Lanc, c->pNatOp};
            janela = c;
            return int(QDialog::Accepted);
        });
    importa(nota({duas, itemXml("CX-2002", "SEM GTIN", "FEIJAO")}));
    ASSERT_EQ(linhas.size(), 3) << mensagens().join(u'\n').toStdString();
    // The total 230,00 is two default items of 115,00. The installment entry keeps the note's own
    // form, number, date as yymmdd and value, so 270208 is 8 February 2027.
    EXPECT_EQ(cabecalho, (QStringList{" Itens Importados Via XML da NFe, Tela de Conferência",
                                      "01-LOJA 01 | SP | Regime: 3", "12345678000195", "000000456", "001", "55",
                                      "3=Regime Normal", "1-Parcelado", Chave, "230,00", "30 60 90  ", "1",
                                      "02/270208/115", "SP3", "X", "VENDA DE MERCADORIA"}));
    // Columns run from 0 to 86. Checking the count with the first and last titles exposes an
    // inserted or removed column, which would shift the fixed indexes used below.
    EXPECT_EQ(linhas[0].size(), 87);
    EXPECT_EQ(linhas[0][0], QStringLiteral(" Cód.Forn."));
    EXPECT_EQ(linhas[0][86], QStringLiteral("Cust.Oper"));
    // the linked values: previous cost, sale price, description, NCM, CST, ICMS, CFOP, PIS/COFINS CST, box, cost
    const QList<int> ligacao = {5, 9, 12, 14, 16, 18, 32, 34, 35, 36, 37, 40, 71, 82, 86};
    QStringList arroz, feijao;
    for (int c : ligacao)
    {
        arroz << linhas[1][c];
        feijao << linhas[2][c];
    }
    EXPECT_EQ(arroz, (QStringList{"10", "15,9", "ARROZ CADASTRO", "10063021", "00", "18", "01", "5102", "0", "2",
                                  "1", "00", "2001", "12", "2,5"}));
    // a PIS/COFINS index outside the list leaves its CST empty; a category without operating cost gives 0
    EXPECT_EQ(feijao, (QStringList{"0", "8", "FEIJAO CADASTRO", "07133319", "00", "18", "", "5405", "0", "2", "1",
                                   "00", "2002", "0", "0"}));
    EXPECT_EQ(linhas[1][69], QStringLiteral("28/02/2027"));
    EXPECT_EQ(linhas[1][70], QStringLiteral("L2"));
    // The second item carries no lot, so its validity stays empty instead of repeating the one
    // from the row above.
    EXPECT_EQ(linhas[2][69], QString());
    ASSERT_NE(janela, nullptr);
}

// A supplier may invoice one box where the stock counts units. Each case gives the note's
// quantities and total, then the quantity and unit cost expected after comparison with the
// previous cost.
TEST_F(Casamento, PackagingIsCorrectedFromThePreviousCostAndTheBox)
{
    // product 2001: previous cost 10, 12 units a box; one box at 120 is 12 units at 10
    struct Caso
    {
        const char *qCom, *qTrib, *vProd;
        QString qtd, custo;
    };
    // For the first case, 120 for one unit is far from the previous cost of 10, so 1 x 12 gives 12
    // units at 120 / 12 = 10. For the fourth, 240 / 12 = 20 is still twice the previous cost, so
    // the correction is dropped and 1 at 240 stays.
    const QList<Caso> casos = {
        {"1.0000", "1.0000", "120.00", "12", "10"},
        {"1.0000", "1.0000", "192.00", "12", "16"},      // 1.6 times the previous cost: accepted
        {"1.0000", "1.0000", "60.00", "12", "5"},        // half the previous cost: accepted
        {"1.0000", "1.0000", "240.00", "1", "240"},      // still out of bounds: the note's values
        {"12.0000", "1.0000", "120.00", "1", "120"},     // the commercial quantity is the box
        {"10.0000", "10.0000", "115.00", "10", "11,5"},  // within bounds
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.vProd);
        dialogs.clear();
        dialogs.answerYes();
        QList<QStringList> linhas;
        capturaConferencia(linhas);
        ItemXml i;
        i.qCom = c.qCom;
        i.qTrib = c.qTrib;
        i.vProd = c.vProd;
        // The unit value is set equal to the total in all cases. The last one still expects 115 /
        // 10 = 11,5, which shows that the cost comes from the total over the quantity and not from
        // this field.
        i.vUnTrib = c.vProd;
        importa(nota({i}));
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas[1][3], c.qtd);
        EXPECT_EQ(linhas[1][4], c.custo);
        // This column keeps the taxable quantity as it came in the note, even where column 3 was
        // corrected from 1 to 12.
        EXPECT_EQ(linhas[1][7], QString::fromLatin1(c.qTrib).remove(QStringLiteral(".0000")));
    }
    // no previous cost: nothing changes
    exec("UPDATE prodext SET custunit = 0 WHERE id_prod = 2001");
    dialogs.clear();
    dialogs.answerYes();
    QList<QStringList> linhas;
    capturaConferencia(linhas);
    ItemXml i;
    i.qCom = "1.0000";
    i.qTrib = "1.0000";
    i.vProd = "120.00";
    importa(nota({i}));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1][3] + u'/' + linhas[1][4], QStringLiteral("1/120"));
}

// Items that link to nothing, to a product without a row in the store, or twice by one barcode.
TEST_F(Casamento, ItemsWithoutLinkAreListedAndTheImportEnds)
{
    // Of the four items, the first and the last carry the same barcode and both link, so
    // repetition alone does not put an item on the list. The other two are the ones listed.
    dialogs.answerYes();
    QList<QStringList> lista;
    capturaSemRelacao(lista);
    ItemXml semLoja = itemXml("X-3", "7891000100301", "SEM LOJA NA NFE");
    // Unit value and quantity agree with the total, 2.5 x 4 = 10, and all three are shown in the
    // list.
    semLoja.vUnTrib = "2.5";
    semLoja.qTrib = "4.0000";
    semLoja.vProd = "10.00";
    auto w = importa(nota({itemXml("CX-2001", "7891000100103"), semLoja, itemXml("SEM-CAD", "SEM GTIN", "NADA"),
                           itemXml("OUTRO", "7891000100103", "MESMO EAN")}));
    // The messages come in this order. The CUIDADO one appears here because some items did link;
    // the next test, where none does, expects the list without it.
    EXPECT_EQ(mensagens(), (QStringList{"Prossegue com a Importação ? | Confirmação",
                                        "ATENÇÃO: Existem Produtos Não Cadastrados na Nota | Acesso a Dados no Banco",
                                        "CUIDADO: Itens Presentes no XML Importado s/Relação serão exibidos | "
                                        "Importação XML NFe",
                                        "Reinicie a Importação do XML | Importação XML NFe"}));
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0], (QStringList{" Código Fornecedor", " EAN Tributado", " Descrição na NFe", " Vl.Unitário.NF",
                                     " Quantidade NF", " Vl.Total Item"}));
    // The leading spaces are part of the cell text and are compared. The 13-digit barcode gains
    // one zero to reach 14.
    EXPECT_EQ(lista[1], (QStringList{" X-3", "   07891000100301", "  SEM LOJA NA NFE", "  2,5", "  4", "  10"}));
    EXPECT_EQ(lista[2][0] + u'|' + lista[2][1], QStringLiteral(" SEM-CAD|   000000SEM GTIN"));
    EXPECT_FALSE(w->isVisible());
}

// With no item linked the list must still show the description from the note, as there is no
// registered product to take one from.
TEST_F(Casamento, NothingLinkedListsEveryItemByItsNoteDescription)
{
    dialogs.answerYes();
    QList<QStringList> lista;
    QStringList cabecalho;
    capturaSemRelacao(lista,
                      [&](TfrmNotaSemCad &s)
                      {
                          // These fields are read through the extra callback, so the header of
                          // this window is checked while it is open.
                          cabecalho = {s.windowTitle(),           s.cmb_Loja->currentText(), s.edt_CnpjFab->text(),
                                       s.edt_RazaoFab->text(),    s.edt_Nota->text(),        s.edt_Serie->text(),
                                       s.cmb_Regime->currentText(), s.cmb_Pg->currentText(), s.edt_TotalNota->text(),
                                       s.edt_ValIcms->text()};
                      });
    importa(nota({itemXml("SEM-CAD", "SEM GTIN", "NADA")}));
    EXPECT_EQ(mensagens(), (QStringList{"Prossegue com a Importação ? | Confirmação",
                                        "ATENÇÃO: Existem Produtos Não Cadastrados na Nota | Acesso a Dados no Banco",
                                        "Reinicie a Importação do XML | Importação XML NFe"}));
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[1][2], QStringLiteral("  NADA"));
    // The ICMS of 20,70 is 18% of the note's 115,00.
    EXPECT_EQ(cabecalho, (QStringList{" Itens presentes no XML de Entrada sem Relação no Cadastro",
                                      "01-LOJA 01 | SP | Regime: 3", "12345678000195",
                                      "DISTRIBUIDORA EXEMPLO DE ALIMENTOS E BEBIDAS DO VALE LTDA", "000000456",
                                      "001", "3=Regime Normal", "0-Pagamento a Vista", "115,00", "20,70"}));
}

// Two of the three items carry the barcode of the inactive product 2004, with an active one
// between them.
TEST_F(Casamento, AnInactiveProductStopsTheImportWithItsList)
{
    dialogs.answerYes();
    QList<QStringList> lista;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *i = qobject_cast<TfrmInativos *>(d);
            for (int r = 0; r < i->StringGrid->RowCount(); ++r)
                lista << i->StringGrid->Rows(r);
            return int(QDialog::Accepted);
        });
    auto w = importa(nota({itemXml("A", "7891000100400"), itemXml("B", "7891000100103"), itemXml("C", "7891000100400")}));
    EXPECT_EQ(mensagens(), (QStringList{"Prossegue com a Importação ? | Confirmação",
                                        "ATENÇÃO: Existe Produto Desativado ou Excluído nessa Nota | ERP Velquor",
                                        "Pressione ENTER p/ Visualizar | ERP Velquor"}));
    // The grid has 11 rows however few are filled: a header, two products and blank rows. The row
    // count therefore does not tell how many products are inactive.
    ASSERT_EQ(lista.size(), 11);
    EXPECT_EQ(lista[0], (QStringList{" Id", " Descrição", " Status"}));
    EXPECT_EQ(lista[1], (QStringList{" 2004", " DESATIVADO", " Desativado"}));
    // The same product appears again because the list has one row per item of the note and does
    // not merge repeats.
    EXPECT_EQ(lista[2], (QStringList{" 2004", " DESATIVADO", " Desativado"}));
    EXPECT_EQ(lista[3], (QStringList{"", "", ""}));
    EXPECT_FALSE(w->isVisible());
}

// A store linked to the catalog (as a new product's inclusion does) holds its products active: their supplier note
// is received, and the mass status change that follows leaves the products themselves active.
TEST_F(Casamento, AProductOfANewlyLinkedStoreIsReceived)
{
    // Removes the store's product rows so that the function below has to create them, which makes
    // the import depend on the values it writes.
    exec("DELETE FROM prodext WHERE id_loja = 1");
    ASSERT_EQ(scalar("SELECT ins_produto_loja_001('01', '261201', 'ADMINISTRADOR', '')"), QStringLiteral("Ok - 5"));
    dialogs.answerYes();
    QList<QStringList> linhas;
    capturaConferencia(linhas);
    auto w = importa(nota({itemXml("CX-2001", "7891000100103")}));
    // The confirmation is the only message: neither the inactive warning nor the unregistered one
    // may appear.
    EXPECT_EQ(mensagens(), QStringList{"Prossegue com a Importação ? | Confirmação"});
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1][71], QStringLiteral("2001"));
    EXPECT_EQ(scalar("SELECT alt_status_001()"), QStringLiteral("Ok"));
    // Aggregating the distinct values covers every product at once. A single 0 means they are all
    // active, while one changed product would give a text with two values.
    EXPECT_EQ(scalar("SELECT string_agg(DISTINCT ativo::text, ',') FROM produtos"), QStringLiteral("0"));
}

// The zero quantity is in the second item, so the test also shows that a valid item ahead of it
// does not let the import through.
TEST_F(Casamento, AnItemWithoutTaxableQuantityStopsTheImportNamingIt)
{
    dialogs.answerYes();
    ItemXml zero = itemXml("CX-2001", "7891000100103", "ARROZ SEM QTRIB");
    zero.qTrib = "0.0000";
    auto w = importa(nota({itemXml("CX-2001", "7891000100103"), zero}));
    // The position in the message counts from 1, and the description is the one from the note.
    EXPECT_EQ(mensagens(), (QStringList{"Prossegue com a Importação ? | Confirmação",
                                        "Item 2 (ARROZ SEM QTRIB) sem Quantidade Tributável (qTrib), Importação "
                                        "Cancelada | Importação XML NFe"}));
    // Here the import window stays open, unlike the stops for unlinked or inactive products, which
    // close it.
    EXPECT_TRUE(w->isVisible());
}

// The selected column decides which window opens: column 0 the supplier code, column 1 the
// barcode, and any other column tested only gives a message.
TEST_F(Casamento, ADoubleClickOpensTheLinkWindowFilledFromTheItem)
{
    TfrmNotaSemCad s(raiz(), meios());
    s.edt_CnpjFab->setText(Fornecedor);
    s.edt_RazaoFab->setText(QStringLiteral("DISTRIBUIDORA"));
    s.StringGrid->setRowCount(3);
    // The cells carry the same leading spaces the import writes, so the expected values below show
    // that they are trimmed before reaching the link window.
    s.StringGrid->setRows(1, {" X-3", "   07891000100301", "  SEM LOJA", "  2,5", "  4", "  10"});
    s.StringGrid->setRows(2, {" Y-4", "   000000SEM GTIN", "  OUTRO", "  1", "  1", "  1"});
    s.show();
    QStringList visto;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *f = qobject_cast<TfrmCodigoFornecInc *>(d);
            visto << f->windowTitle() << f->edt_CnpjFab->text() << f->edt_RazaoFab->text() << f->edt_Descricao->text()
                  << f->edt_CodForn->text();
            return int(QDialog::Rejected);
        });
    // before any selection: row 1 of the supplier-code column
    s.StringGridDblClick();
    EXPECT_EQ(visto, (QStringList{" Inclusão de Código de Fornecedor via Importação XML NFe", Fornecedor,
                                  "DISTRIBUIDORA", "SEM LOJA", "X-3"}));
    // The answers append to visto, so it is emptied before the second window is read.
    visto.clear();
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *b = qobject_cast<TfrmCodigoBarrasInc *>(d);
            visto << b->windowTitle() << b->edt_Ean->text() << b->edt_Descricao->text();
            return int(QDialog::Rejected);
        });
    // The arguments are column and then row: barcode column, second item.
    s.StringGridSelectCell(1, 2);
    s.StringGridDblClick();
    EXPECT_EQ(visto, (QStringList{" Inclusão de Código de Barras via Importação de XML NFe", "000000SEM GTIN",
                                  "OUTRO"}));
    dialogs.clear();
    // Column 2 is the description, which is no key for linking. No modal answer is queued, as only
    // the message is expected.
    s.StringGridSelectCell(2, 1);
    s.StringGridDblClick();
    EXPECT_EQ(mensagens(), QStringList{"Selecione Códidgo Fornecedor ou Ean Tributado | Seleção para Relacionamento"});
}
} // namespace
