#include "Etiquetas.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "platform/report/Report.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/Precos.h"
#include "pricing/etiquetas/frm_EtiquetasBarras.h"
#include "pricing/etiquetas/frm_EtqBarras.h"
#include "pricing/etiquetas/frm_UnicaNotaEtq.h"
#include "pricing/etiquetas/frm_VisualizadorEtiquetas.h"
#include "support/ProcuraFornecedor.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace etiquetas;

namespace
{
class EtiquetasJanelas : public testsupport::Etiquetas
{
protected:
    // The main window as shown: store 01 and the gondola format preselected.
    void abre(TfrmEtqBarras &w)
    {
        testsupport::mostra(w);
        ASSERT_EQ(w.cmbLojas->currentText().left(2), QStringLiteral("01"));
    }
    void loja(TEtiquetasBase &w, const char *codigo)
    {
        w.cmbLojas->setEnabled(true);
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, QString::fromLatin1(codigo)));
        w.cmbLojasChange();
    }
    void periodo(TEtiquetasBase &w, QDate ini, QDate fim)
    {
        w.dtpInicio->setDate(ini);
        w.dtpFim->setDate(fim);
    }
    // Prints the list to a PDF as "Imprimir direto" does; answers the PDF's text.
    QString imprimeDireto(TEtiquetasBase &w)
    {
        const QString pdf = pasta.path() + QStringLiteral("/etiquetas.pdf");
        QFile::remove(pdf);
        w.frxReport1.printOptions.outputFileName = pdf;
        w.rgModo->setItemIndex(0);
        dialogs.answerYes();
        w.btnImprimeClick();
        return QFile::exists(pdf) ? textoDoPdf(pdf) : QString();
    }
    // The barcodes of the prepared pages as their symbols read ("EAN13 7 891000 100110", "EAN8 9638 5074"), or
    // "texto <code>" for a code printed as text.
    static QStringList simbolos(const report::Report &r)
    {
        QStringList out;
        for (const auto &p : r.prepared().pages)
            for (const auto &i : p.items)
            {
                if (i.kind == report::PreparedItem::Kind::Barcode)
                {
                    QStringList lido;
                    for (const auto &t : i.barcode->texts)
                        lido << t.text;
                    out << (i.barType == report::BarcodeType::Ean8 ? QStringLiteral("EAN8 ") : QStringLiteral("EAN13 ")) +
                               lido.join(u' ');
                }
                else if (i.kind == report::PreparedItem::Kind::Text && i.text.startsWith(QStringLiteral("0000")))
                    out << QStringLiteral("texto ") + i.text;
            }
        return out;
    }
    static QStringList textos(const report::Report &r)
    {
        QStringList out;
        for (const auto &p : r.prepared().pages)
            for (const auto &i : p.items)
                if (i.kind == report::PreparedItem::Kind::Text)
                    out << r.prepared().shownText(i);
        return out;
    }
    static QStringList registros(const report::TableDataset &cds)
    {
        QStringList out;
        auto &d = const_cast<report::TableDataset &>(cds);
        for (d.First(); !d.Eof(); d.Next())
            out << QStringList{d.value(QStringLiteral("desc1")).toString(), d.value(QStringLiteral("valor")).toString(),
                               d.value(QStringLiteral("ean")).toString(), d.value(QStringLiteral("categoria")).toString()}
                       .join(u'|');
        return out;
    }
};

TEST(SimboloDoEan, GtinsBecomeSymbolsAndTheRestText)
{
    const struct
    {
        const char *ean;
        Simbolo::Tipo tipo;
        const char *dados;
    } casos[] = {
        {"07891000100103", Simbolo::Ean13, "7891000100103"}, {"00000096385074", Simbolo::Ean8, "9638507"},
        {"07891000100104", Simbolo::Texto, "07891000100104"}, // wrong check digit
        {"00000000001234", Simbolo::Texto, "00000000001234"}, {"17891000100100", Simbolo::Texto, "17891000100100"},
        {" ", Simbolo::Texto, ""}, {"789A", Simbolo::Texto, "789A"},
    };
    for (const auto &c : casos)
    {
        const Simbolo s = simboloDoEan(QString::fromLatin1(c.ean));
        EXPECT_EQ(s.tipo, c.tipo) << c.ean;
        EXPECT_EQ(s.dados, QString::fromLatin1(c.dados)) << c.ean;
    }
}

TEST_F(EtiquetasJanelas, ManualBarcodeOfferAndPeriodSelections)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    TfrmEtqBarras w(raiz(), meios());
    abre(w);
    // a barcode typed short is padded to 14 and included with the product's highest barcode
    w.edtCodigoBarras->setText(QStringLiteral("7891000100103"));
    w.edtCodigoBarrasEnter();
    EXPECT_EQ(linhas(*w.stgProdutos), QStringList{"07891000100110|ARROZ 5KG|9,90|CEREAIS"});
    EXPECT_FALSE(w.cmbLojas->isEnabled());
    // only zeros does nothing; an unknown code says so
    w.edtCodigoBarras->setText(QStringLiteral("000"));
    w.edtCodigoBarrasEnter();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    w.edtCodigoBarras->setText(QStringLiteral("555"));
    w.edtCodigoBarrasEnter();
    EXPECT_EQ(dialogs.messages(), QStringList{"Código Não Cadastrado"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Ean"));
    EXPECT_TRUE(w.edtCodigoBarras->text().isEmpty());
    // no product picked
    dialogs.clear();
    w.btnIncluiClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione um produto."});
    // a product without barcode gets a blank one; a one-digit id is found
    for (const char *id : {"1004", "7"})
    {
        w.edtCodigo->setText(QString::fromLatin1(id));
        w.edtProduto->setText(QStringLiteral("x"));
        w.btnIncluiClick();
    }
    EXPECT_EQ(linhas(*w.stgProdutos), (QStringList{"07891000100110|ARROZ 5KG|9,90|CEREAIS",
                                                   " |PRODUTO SEM EAN|4,00| ", "00000000001234|SAL 1KG|2,00|CEREAIS"}));

    // changing the kind empties the list; the offer's promotional and return prices
    dialogs.clear();
    for (int tipo : {1, 2})
    {
        w.rgSelecao->setItemIndex(tipo);
        w.rgSelecaoClick();
        EXPECT_EQ(linhas(*w.stgProdutos), QStringList());
        w.btnIncluiClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Escolha uma Promoção"});
        EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Etiquetas"));
        dialogs.clear();
        w.cmbPromocoes->setCurrentIndex(item(w.cmbPromocoes, QStringLiteral(" | 40 |")));
        EXPECT_EQ(w.cmbPromocoes->currentText(), QStringLiteral(" | 40 | OFERTA VERAO | 01/01/2026 | 31/01/2026 | "));
        w.btnIncluiClick();
        EXPECT_EQ(linhas(*w.stgProdutos),
                  tipo == 1 ? QStringList({"07891000100110|ARROZ 5KG|8,49|CEREAIS", " |PRODUTO SEM EAN|3,50| "})
                            : QStringList({"07891000100110|ARROZ 5KG|9,90|CEREAIS", " |PRODUTO SEM EAN|4,00| "}));
        EXPECT_FALSE(w.btnInclui->isEnabled());
        w.btnInclui->setEnabled(true);
    }
    w.cmbPromocoes->setCurrentIndex(item(w.cmbPromocoes, QStringLiteral(" | 41 |")));
    w.btnIncluiClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Achei Itens na Promoção"});

    // changed prices of the period: the labelled row (1002) is left out, a row never marked (null) is not
    dialogs.clear();
    w.rgSelecao->setItemIndex(3);
    w.rgSelecaoClick();
    periodo(w, QDate(2026, 1, 10), QDate(2026, 1, 11));
    w.btnIncluiClick();
    EXPECT_EQ(linhas(*w.stgProdutos), (QStringList{"00000000001234|SAL 1KG|2,00|CEREAIS",
                                                   "07891000100110|ARROZ 5KG|9,90|CEREAIS", " |KIT CESTA|20,00|CEREAIS"}));
    w.rgSelecaoClick();
    periodo(w, QDate(2026, 3, 1), QDate(2026, 3, 2));
    w.btnIncluiClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Achei Itens nas Datas"});
    EXPECT_EQ(linhas(*w.stgProdutos), QStringList());
    // a final date before the initial one goes back to today
    periodo(w, QDate(2026, 3, 2), QDate(2026, 3, 1));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("A data inicial não pode ser maior que a data final."));
    EXPECT_EQ(w.dtpFim->date(), QDate(2026, 12, 31));
}

TEST_F(EtiquetasJanelas, ListGrowsAndLosesARowOnDoubleClick)
{
    TfrmEtqBarras w(raiz(), meios());
    abre(w);
    for (int i = 0; i < 15; ++i)
    {
        w.edtCodigo->setText(i == 0 ? QStringLiteral("7") : QStringLiteral("1001"));
        w.edtProduto->setText(QStringLiteral("x"));
        w.btnIncluiClick();
    }
    EXPECT_EQ(w.stgProdutos->RowCount(), 16);
    EXPECT_EQ(linhas(*w.stgProdutos).size(), 15);
    w.stgProdutosSelectCell(1);
    w.stgProdutosDblClick();
    EXPECT_EQ(w.stgProdutos->RowCount(), 15);
    EXPECT_EQ(linhas(*w.stgProdutos), QStringList(14, QStringLiteral("07891000100110|ARROZ 5KG|9,90|CEREAIS")));
}

TEST_F(EtiquetasJanelas, MarkedChangesComeBackAfterANewPrice)
{
    TfrmEtqBarras w(raiz(), meios());
    abre(w);
    const auto selecao = [&] {
        w.rgSelecao->setItemIndex(3);
        w.rgSelecaoClick();
        periodo(w, QDate(2026, 1, 1), QDate(2026, 1, 31));
        w.btnInclui->setEnabled(true);
        w.btnIncluiClick();
        return linhas(*w.stgProdutos);
    };
    EXPECT_EQ(selecao().size(), 5);
    // an empty list marks nothing and still ends
    w.rgSelecaoClick();
    dialogs.answerYes();
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Fim de Processamento"});
    EXPECT_EQ(scalar("SELECT count(*) FROM prodext WHERE dat_exc = '010101'"), QStringLiteral("1"));
    // with a list, every row of the store in the period is marked at once
    selecao();
    dialogs.answerYes();
    w.Btc1Click();
    EXPECT_EQ(scalar("SELECT string_agg(id_prodext, ',' ORDER BY id_prodext) FROM prodext WHERE dat_exc = '010101'"),
              QStringLiteral("000000000701,000000100101,000000100201,000000100301,000000100401,000000100501"));
    dialogs.clear();
    EXPECT_EQ(selecao(), QStringList());
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Não Achei Itens nas Datas"));
    // a later price write clears the mark: the product is found again
    precos::Gravacao g;
    g.linhas << precos::linhaGravacao(1001, QStringLiteral("01"), Money::fromString(QStringLiteral("9.9")).value(),
                                      Money::fromString(QStringLiteral("10.5")).value(), Money(7));
    precos::gravaPrecos(dm.FDConnection1, precos::Editor::Loja, g, 11, QDate(2026, 1, 20), QTime(10, 0));
    EXPECT_EQ(selecao(), QStringList{"07891000100110|ARROZ 5KG|10,50|CEREAIS"});
    // repriced by another workstation after the list was read: its label was printed at 10,50, so the clearing
    // leaves it unmarked and it is listed again at its new price
    exec("UPDATE prodext SET venda = 11, dat_exc = ' ' WHERE id_prod = 1001 AND id_loja = 1");
    dialogs.answerYes();
    w.Btc1Click();
    EXPECT_EQ(scalar("SELECT dat_exc FROM prodext WHERE id_prod = 1001 AND id_loja = 1"), QStringLiteral(" "));
    EXPECT_EQ(selecao(), QStringList{"07891000100110|ARROZ 5KG|11,00|CEREAIS"});
    dialogs.answerYes();
    w.Btc1Click();
    EXPECT_EQ(selecao(), QStringList());
}

TEST_F(EtiquetasJanelas, InvoiceItemsTakeTheChosenStoresPrice)
{
    TfrmEtqBarras w(raiz(), meios());
    abre(w);
    loja(w, "02");
    const auto incluiNota = [&] {
        dialogs.answerModal([](QDialog *d) {
            auto *n = static_cast<TfrmUnicaNotaEtq *>(d);
            n->edt_CnpjFab->setText(QStringLiteral("44555668000170"));
            n->edt_CnpjFabEnter();
            n->edt_Nota->setText(QStringLiteral("123"));
            n->edt_Serie->setText(QStringLiteral("1"));
            n->btnSelecionaClick();
            return int(QDialog::Accepted);
        });
        dialogs.answerYes();
        w.btcNotaClick();
    };
    incluiNota();
    // the product without barcode or category is not listed; the one-digit id is
    EXPECT_EQ(linhas(*w.stgProdutos), (QStringList{"00000000001234|SAL 1KG|2,20|CEREAIS",
                                                   "07891000100110|ARROZ 5KG|9,50|CEREAIS"}));
    EXPECT_TRUE(w.cmbLojas->isEnabled());
    incluiNota();
    EXPECT_EQ(linhas(*w.stgProdutos).size(), 4);
    // the chooser's own refusals
    TfrmUnicaNotaEtq n(1, raiz(), meios());
    n.edt_CnpjFab->setText(QStringLiteral("99"));
    n.edt_CnpjFabEnter();
    EXPECT_EQ(n.edt_CnpjFab->text(), QStringLiteral("00000000000099"));
    n.edt_Nota->setText(QStringLiteral("9"));
    n.btnSelecionaClick();
    EXPECT_EQ(dialogs.messages().mid(dialogs.messages().size() - 3),
              (QStringList{"Fornecedor não Cadastrado", "Informe Corretamente o Fornecedor", "Nota Fiscal não Encontrada"}));
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Acesso ao Banco NFe"));
}

// A producer registered by CPF: typed masked or taken in the look-up, it is found and so is its note, whose key
// keeps the CPF padded to 14.
TEST_F(EtiquetasJanelas, AProducersNoteByCpf)
{
    exec(R"SQL(
INSERT INTO fornecclientes (id_cnpj, razaosocial, tipo_id) VALUES ('52998224725', 'PRODUTOR RURAL', '1');
INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, modelo, recebimento, dtdg, tipo_nf) VALUES
    ('00052998224725000000555001', '0', '01', '52998224725', '000000555', '001', '55', '260110', '260110', 'E');
INSERT INTO nota_items (id_nfi, cnpj, nota, serie, sequencia, id_prod, qtd_entrada) VALUES
    ('00052998224725000000555001001', '52998224725', '000000555', '001', '001', 1001, 10);
)SQL");
    for (const bool consulta : {false, true})
    {
        SCOPED_TRACE(consulta ? "look-up" : "typed");
        dialogs.clear();
        TfrmUnicaNotaEtq n(1, raiz(), meios());
        if (consulta)
        {
            testsupport::procuraFornecedor(dialogs, "PRODUTOR RURAL");
            n.btnConsultaClick();
        }
        else
        {
            n.edt_CnpjFab->setText(QStringLiteral("529.982.247-25"));
            n.edt_CnpjFabEnter();
        }
        EXPECT_EQ(n.edt_RazaoFab->text(), QStringLiteral("PRODUTOR RURAL"));
        n.edt_Nota->setText(QStringLiteral("555"));
        n.edt_Serie->setText(QStringLiteral("1"));
        n.btnSelecionaClick();
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(linhas(*n.StringGrid).value(0).section(u'|', 1, 1), QStringLiteral("ARROZ 5KG"));
    }
}

TEST_F(EtiquetasJanelas, FormatAndKindStates)
{
    // format -> kind enabled, price switch enabled, quantity enabled, offer list enabled
    const struct
    {
        int formato;
        bool tipo, preco, quantidade;
    } principal[] = {{0, true, false, false}, {1, false, true, true}, {2, false, true, false},
                     {3, true, false, false}, {4, false, true, true}};
    TfrmEtqBarras w(raiz(), meios());
    abre(w);
    for (const auto &c : principal)
    {
        SCOPED_TRACE(c.formato);
        w.cmbEtiquetas->setCurrentIndex(c.formato);
        w.cmbEtiquetasChange();
        EXPECT_EQ(w.rgSelecao->isEnabled(), c.tipo);
        EXPECT_EQ(w.rgSelecao->ItemIndex(), 0);
        EXPECT_EQ(w.rgPreco->isEnabled(), c.preco);
        EXPECT_EQ(w.edtQuantidade->isEnabled(), c.quantidade);
        EXPECT_FALSE(w.cmbPromocoes->isEnabled());
        EXPECT_TRUE(w.edtCodigoBarras->isEnabled());
    }
    EXPECT_EQ(w.edtUnidades->text(), QStringLiteral("3"));
    w.edtQuantidade->setText(QStringLiteral("4"));
    w.edtQuantidadeExit();
    EXPECT_EQ(w.edtUnidades->text(), QStringLiteral("12"));
    // kinds on the gondola format: 1 and 2 open the offers, 3 the period
    w.cmbEtiquetas->setCurrentIndex(0);
    w.cmbEtiquetasChange();
    for (int tipo = 0; tipo < 4; ++tipo)
    {
        w.rgSelecao->setItemIndex(tipo);
        w.rgSelecaoClick();
        EXPECT_EQ(w.cmbPromocoes->isEnabled(), tipo == 1 || tipo == 2) << tipo;
        EXPECT_EQ(w.dtpInicio->isEnabled(), tipo == 3) << tipo;
        EXPECT_EQ(w.edtCodigoBarras->isEnabled(), tipo == 0) << tipo;
    }

    TfrmEtiquetasBarras s(raiz(), meios());
    testsupport::mostra(s);
    EXPECT_EQ(s.cmbLojas->currentIndex(), -1);
    EXPECT_EQ(s.cmbEtiquetas->currentIndex(), -1);
    EXPECT_TRUE(s.edtCodigoBarras->isEnabled());
    EXPECT_FALSE(s.rgSelecao->isEnabled());
    loja(s, "01");
    const struct
    {
        int formato;
        bool tipo, preco, quantidade;
        int modo;
    } segunda[] = {{0, true, false, false, -1}, {1, false, true, true, -1}, {2, false, true, false, 0},
                   {3, true, false, false, -1}, {4, false, true, true, -1}};
    for (const auto &c : segunda)
    {
        SCOPED_TRACE(c.formato);
        s.rgModo->setItemIndex(1);
        s.cmbEtiquetas->setCurrentIndex(c.formato);
        s.cmbEtiquetasChange();
        EXPECT_EQ(s.rgSelecao->isEnabled(), c.tipo);
        EXPECT_EQ(s.rgPreco->isEnabled(), c.preco);
        EXPECT_EQ(s.edtQuantidade->isEnabled(), c.quantidade);
        EXPECT_EQ(s.rgModo->ItemIndex(), c.modo < 0 ? 1 : c.modo);
    }
}

TEST_F(EtiquetasJanelas, StoreRightsAndMissingStore)
{
    TfrmEtiquetasBarras s(raiz(), meios());
    testsupport::mostra(s);
    s.edtCodigoBarras->setText(QStringLiteral("7891000100103"));
    s.edtCodigoBarrasEnter();
    s.btnIncluiClick();
    s.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Informe a Loja", "Informe a Loja", "Selecione uma loja."}));
    dialogs.clear();
    entra(QStringLiteral("bia"), QStringLiteral("Bia"), QStringLiteral("8416"), {QStringLiteral("01")});
    // the main window's preselected store is not checked; a picked one is
    TfrmEtqBarras w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    loja(w, "02");
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 02"});
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
}

TEST_F(EtiquetasJanelas, GondolaPrintCutsTextsAndPrintsValidCodesAsSymbols)
{
    TfrmEtqBarras w(raiz(), meios());
    abre(w);
    for (const char *id : {"1001", "1003", "7", "1004"})
    {
        w.edtCodigo->setText(QString::fromLatin1(id));
        w.edtProduto->setText(QStringLiteral("x"));
        w.btnIncluiClick();
    }
    // a price text beyond 10 characters is cut too
    w.stgProdutos->setCells(TEtiquetasBase::ColValor, 4, QStringLiteral("1.234.567,89"));
    ASSERT_EQ(Longa.size(), 50);
    const QString texto = imprimeDireto(w);
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Imprime ?"));
    EXPECT_EQ(registros(w.cds), (QStringList{"ARROZ 5KG|9,90|07891000100110|CEREAIS",
                                             Longa.left(45) + "|3,75|00000096385074|BISCOITOS",
                                             "SAL 1KG|2,00|00000000001234|CEREAIS", "PRODUTO SEM EAN|1.234.567,| | "}));
    EXPECT_EQ(w.frxReport1.pageCount(), 4);
    EXPECT_EQ(simbolos(w.frxReport1), (QStringList{"EAN13 7 891000 100110", "EAN8 9638 5074", "texto 00000000001234"}));
    EXPECT_TRUE(textos(w.frxReport1).contains(Longa.left(45)));
    EXPECT_TRUE(textos(w.frxReport1).contains(QStringLiteral("01-MATRIZ V.01.001.259")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ARROZ 5KG"))) << texto.toStdString();
    // the list is emptied and the lists open again
    EXPECT_EQ(linhas(*w.stgProdutos), QStringList());
    EXPECT_EQ(w.stgProdutos->RowCount(), 15);
    EXPECT_TRUE(w.cmbLojas->isEnabled());
    EXPECT_TRUE(w.btnInclui->isEnabled());
    // an empty list is refused before asking
    dialogs.clear();
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Carregue a lista clicando no botão \"Incluir\"."});
}

TEST_F(EtiquetasJanelas, TwoLabelFormatPlacesTwoProductsOnALabel)
{
    TfrmEtqBarras w(raiz(), meios());
    abre(w);
    w.cmbEtiquetas->setCurrentIndex(TEtiquetasBase::GondolaDupla);
    w.cmbEtiquetasChange();
    for (const char *id : {"1001", "1003", "7"})
    {
        w.edtCodigo->setText(QString::fromLatin1(id));
        w.edtProduto->setText(QStringLiteral("x"));
        w.btnIncluiClick();
    }
    imprimeDireto(w);
    EXPECT_EQ(w.cds.rowCount(), 3);
    EXPECT_EQ(w.frxReport1.pageCount(), 2);
}

TEST_F(EtiquetasJanelas, ProductLabelsQuantityPriceSwitchAndManualOnly)
{
    TfrmEtiquetasBarras s(raiz(), meios());
    testsupport::mostra(s);
    loja(s, "01");
    s.cmbEtiquetas->setCurrentIndex(TEtiquetasBase::Produto27x15);
    s.cmbEtiquetasChange();
    // only the manual selection
    s.rgSelecao->setItemIndex(1);
    s.btnIncluiClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Somente Seleção Manual é Permitida p/Etiqueta de Produtos ou Preços"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Precos"));
    s.rgSelecao->setItemIndex(0);
    dialogs.clear();
    // six labels of one product, without price; "0" gives none
    for (const auto &[quantidade, esperado] : {std::pair{"6", 6}, std::pair{"0", 0}})
    {
        SCOPED_TRACE(quantidade);
        s.edtCodigoBarras->setEnabled(true);
        s.edtCodigoBarras->setText(QStringLiteral("7891000100103"));
        s.edtCodigoBarrasEnter();
        EXPECT_FALSE(s.btnInclui->isEnabled());
        EXPECT_TRUE(s.edtQuantidade->isEnabled());
        s.edtQuantidade->setText(QString::fromLatin1(quantidade));
        s.rgPreco->setItemIndex(1);
        dialogs.clear();
        imprimeDireto(s);
        EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Imprime %1 Etiquetas de Produtos ?").arg(quantidade));
        EXPECT_EQ(s.cds.rowCount(), esperado);
        EXPECT_EQ(registros(s.cds).value(5), esperado ? QStringLiteral("ARROZ 5KG|9,90|07891000100110|CEREAIS") : QString());
        EXPECT_FALSE(textos(s.frxReport1).contains(QStringLiteral("R$ 9,90")));
        EXPECT_EQ(simbolos(s.frxReport1).size(), esperado);
    }
    // with price: "Memo3" shows it; on the gondola label "Sem preço" changes nothing
    s.cmbEtiquetas->setCurrentIndex(TEtiquetasBase::Produto33x22);
    s.cmbEtiquetasChange();
    s.edtCodigoBarras->setText(QStringLiteral("7891000100103"));
    s.edtCodigoBarrasEnter();
    s.edtQuantidade->setText(QStringLiteral("3"));
    imprimeDireto(s);
    EXPECT_EQ(textos(s.frxReport1).count(QStringLiteral("R$ 9,90")), 3);
    s.cmbEtiquetas->setCurrentIndex(TEtiquetasBase::Gondola);
    s.cmbEtiquetasChange();
    s.edtCodigoBarras->setText(QStringLiteral("7891000100103"));
    s.edtCodigoBarrasEnter();
    s.rgPreco->setItemIndex(1);
    imprimeDireto(s);
    EXPECT_TRUE(textos(s.frxReport1).contains(QStringLiteral("9,90")));
}

TEST_F(EtiquetasJanelas, MissingTemplateStillEmptiesTheList)
{
    const struct
    {
        int formato;
        const char *arquivo;
        const char *nome;
    } casos[] = {{0, "Et105X35-New.fr3", "Et105X35-New.fr3"},
                 {2, "Et105X35deitada.fr3", "Et105X35deitado.fr3"},
                 {4, "Et33x22uma-New.fr3", "Et27X15uma-New.fr3"}};
    TfrmEtiquetasBarras s(raiz(), meios());
    testsupport::mostra(s);
    loja(s, "01");
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.arquivo);
        QFile::remove(modelo(QString::fromLatin1(c.arquivo)));
        s.cmbEtiquetas->setCurrentIndex(c.formato);
        s.cmbEtiquetasChange();
        s.edtCodigoBarras->setEnabled(true);
        s.edtCodigoBarras->setText(QStringLiteral("7891000100103"));
        s.edtCodigoBarrasEnter();
        dialogs.clear();
        imprimeDireto(s);
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("ATENÇÃO: Relatório ETQ01 Não Encontrado. Avise ao Suporte.\n"
                                                        "Impressão Etiquestas de Barras – ") +
                                             QString::fromLatin1(c.nome));
        EXPECT_EQ(linhas(*s.stgProdutos), QStringList());
        EXPECT_TRUE(s.cmbEtiquetas->isEnabled());
    }
}

TEST_F(EtiquetasJanelas, ViewerShowsTheChosenFormatsDrawing)
{
    TfrmVisualizadorEtiquetas v(raiz());
    testsupport::mostra(v);
    EXPECT_FALSE(v.PageControl1->isVisibleTo(&v));
    v.cmbEtiquetas->setCurrentIndex(3);
    v.cmbEtiquetasChange();
    EXPECT_TRUE(v.PageControl1->isVisibleTo(&v));
    EXPECT_EQ(v.PageControl1->currentIndex(), 3);
    for (int f = 0; f < 5; ++f)
        EXPECT_FALSE(v.Imagens[f]->pixmap().isNull()) << f;
}
} // namespace
