/*
 * Checks the multi-store product registration window from opening to the saved rows, reading the
 * results back through the dialogs, the controls and SQL. Some tests call validacoes() alone;
 * others go through btnSalvarClick(), which also asks for confirmation and writes. What reaches
 * the form from elsewhere, such as a similar product, a fiscal answer or the rows of the kit and
 * barcode editors, is tested by handing over a ready-made record or by playing the user inside the
 * modal dialog. The window comes from the fixture, except in the test that opens it from the menu,
 * where the menu owns it.
 */
#include "InclusaoFixture.h"

#include "catalog/Registro.h"
#include "catalog/codigos/frm_CodigoBarras.h"
#include "catalog/inclusao/frm_ProdutosInclusao.h"
#include "catalog/kits/frm_KitComposto.h"
#include "core/FormRegistry.h"
#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "registries/Registro.h"
#include "support/Limitado.h"
#include "support/Logado.h"
#include "support/Snapshots.h"

#include <QTemporaryDir>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{
using ProdutosInclusao = InclusaoFixture<TfrmProdutosInclusao>;

TEST_F(ProdutosInclusao, OpensWithItsListsAndGrids)
{
    EXPECT_EQ(w->windowTitle(), " Inclusão Cadastro de Produtos");
    EXPECT_EQ(w->Cb_IdentProd->count(), 3);
    EXPECT_EQ(w->Cb_IdentProd->currentIndex(), -1);
    // The text ends in the record's seven-digit code, 0000005 here. The family key is made of such
    // codes, and a similar product positions the lists by them.
    EXPECT_EQ(w->Cb_IdentUnidade->itemText(0), "GRAMAS-GR-0000005");
    EXPECT_EQ(w->Cb_IdentUnidade->itemText(1), "QUILO-KG-0000007");
    // the profile's description shown, its packed record kept for the window
    EXPECT_EQ(w->cmb_PerfilFiscal->itemText(0), "TRIBUTADO 18");
    EXPECT_EQ(w->cmb_PerfilFiscal->itemData(0).toString(), "|5|TRIBUTADO 18|18|00|0|2|1|T18|3|");
    EXPECT_EQ(w->Grid_Vinculos->Rows(0), QStringList({" Id", " Produto", " Família"}));
    EXPECT_EQ(w->Grid_Kit->Rows(0), QStringList({" Id", " Descrição", "  Quantidade", "     Nível", "  Tipo", " Peso",
                                                 " Unidade", " Qtde"}));
    EXPECT_EQ(w->Grid_Lojas->RowCount(), 6);
    EXPECT_EQ(w->edt_Validade->text(), "000");
    EXPECT_EQ(w->edt_NatRec->text(), "000");
    EXPECT_EQ(w->Cb_ModBcSt->currentIndex(), 4);
    EXPECT_TRUE(w->edt_Markup->isEnabled());
    EXPECT_FALSE(w->edt_DescProd->isEnabled());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The pictures are saved for a person to look at; nothing compares them, so a changed layout
    // does not fail here.
    w->grab().save(testsupport::snapshotPath(QStringLiteral("i37_inclusao_aba0.png")));
    w->PageControl1->setCurrentIndex(2);
    w->grab().save(testsupport::snapshotPath(QStringLiteral("i37_inclusao_aba2.png")));
}

TEST_F(ProdutosInclusao, ValidationRefusesOneRuleAtATime)
{
    // A case expects a single dialog, so the message is a plain text here. An empty titulo stands
    // for the default caption, aba is the page index and foco the object name of the control left
    // with the focus.
    struct Caso
    {
        const char *regra;
        std::function<void(TfrmProdutosInclusao &)> quebra;
        const char *mensagem, *titulo;
        int aba;
        const char *foco;
    };
    // By the labels, the CBS/IBS profile is rule 5 here, after the composite's loss, whereas the
    // single-store window tests it before the description. Case 13's 31/02/2026 has the full
    // length but is no date, and case 14's 01/03 lacks the year; both are refused, so length alone
    // does not decide. Case 15 has two valid dates in the wrong order.
    const Caso casos[] = {
        {"2", [](auto &f) { f.edt_DescProd->setText(" AB "); }, "Gere a Descrição do Produto", "", 0, "btn_GeraDescricao"},
        {"3", [](auto &f) { f.Cb_IdentProd->setCurrentIndex(-1); }, "Identifique o Produto", "", 0, "Cb_IdentProd"},
        {"4", [](auto &f) { f.Cb_TipoProduto->setCurrentIndex(4); f.Cb_GanhoPerda->setCurrentIndex(0); f.edt_GanhoPerda->setText("0"); },
         "Informe o % de Perda / Ganho", "Validação Compostos", 1, "edt_GanhoPerda"},
        {"5", [](auto &f) { f.edtIdCbs->clear(); }, "Defina o Id do Perfil Fiscal CBS/IBS", "", 2, "edtIdCbs"},
        {"6", [](auto &f) { f.edt_Peso_Liq->setText("0,000"); }, "Informe o Peso Líquido em Quilos, por Favor", "Validação", 0,
         "edt_Peso_Liq"},
        {"7", [](auto &f) { f.Cb_Marca->setCurrentIndex(-1); }, "Identifique a Marca", "Validações Descrição", 0, "Cb_Marca"},
        {"8", [](auto &f) { f.Cb_IdentUnidade->setCurrentIndex(-1); }, "Identifique a Unidade", "Validações Descrição", 0,
         "Cb_IdentUnidade"},
        {"9", [](auto &f) { f.edt_QtdUnidade->setText(" "); }, "Identifique a Quantidade na Unidade", "Validações Descrição", 0,
         "edt_QtdUnidade"},
        {"10", [](auto &f) { f.edt_Categoria->setText("01.02.03"); }, "Identifique a Categoria", "Validações Categoria", 0,
         "btc_ConsCategoria"},
        {"11", [](auto &f) { f.cmb_CstPisCof->setCurrentIndex(-1); }, "Selecione um CST PIS/COFINS.", "Validações Descrição",
         2, "cmb_CstPisCof"},
        {"12", [](auto &f) { f.edt_CnpjFab->setText("1122233"); }, "Identifique o Fabricante", "Validações Produto", 0,
         "btc_ConsFab"},
        {"13", [](auto &f) { f.Ck_Sazonal->setChecked(true); f.edt_IniSazo->setText("31/02/2026"); f.edt_FimSazo->setText("01/03/2026"); },
         "Início de Sazonalidade Inválida", "Validações Produto", 0, "edt_IniSazo"},
        {"14", [](auto &f) { f.Ck_Sazonal->setChecked(true); f.edt_IniSazo->setText("01/03/2026"); f.edt_FimSazo->setText("01/03"); },
         "Fim de Sazonalidade Inválida", "Validações Produto", 0, "edt_FimSazo"},
        {"15", [](auto &f) { f.Ck_Sazonal->setChecked(true); f.edt_IniSazo->setText("02/03/2026"); f.edt_FimSazo->setText("01/03/2026"); },
         "Fim de Sazonalidade maior que Início", "Validações Produto", 0, "edt_FimSazo"},
        {"16", [](auto &f) { f.cb_Unidade->setCurrentIndex(-1); }, "Identifique a Unidade Padrão", "Validações Unidade Padrão",
         0, "cb_Unidade"},
        {"17", [](auto &f) { f.edt_Fator->clear(); }, "Identifique o Fator de Conversão", "Validações Unidade Padrão", 0,
         "edt_Fator"},
        {"18", [](auto &f) { f.Cb_TipoProduto->setCurrentIndex(3); f.Grid_Kit->setRowCount(1); },
         "Informe os Itens p/ Kit/Compostos", "Validações Produto", 1, "btc_Kit"},
        {"19", [](auto &f) { f.Ck_Controlado->setChecked(true); f.edt_RegMS->setText("1234567"); },
         "Informe o Registro no Ministério da Saúde", "Validações Produto", 1, "edt_RegMS"},
        {"20", [](auto &f) { f.edt_NCM->setText("1905310"); }, "Informe o código e a descrição NCM", "Validações Produto", 2,
         "edt_NCM"},
        {"21", [](auto &f) { f.cmb_Origem->setCurrentIndex(-1); }, "Informe a Origem", "Validações Produto", 2, "cmb_Origem"},
        {"22", [](auto &f) { f.cmb_PerfilFiscal->setCurrentIndex(-1); }, "Informe o Perfil Fiscal", "Validações Produto", 2,
         "cmb_PerfilFiscal"},
        {"23", [](auto &f) { f.edt_Cfop->setText("510"); }, "Informe o Cfop Saída Interna", "Validações Produto", 2, "edt_Cfop"},
    };
    preencheValido();
    // Proves that the filled form passes, so that a refusal in the loop can be put down to the one
    // change the case makes.
    ASSERT_TRUE(w->validacoes());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.regra);
        preencheValido();
        // Cases leave the type, the two marks and the kit's row count changed, as 18 does with a
        // grid cut to its heading; without this reset a later case could be refused for an earlier
        // one's reason.
        w->Cb_TipoProduto->setCurrentIndex(0);
        w->Ck_Sazonal->setChecked(false);
        w->Ck_Controlado->setChecked(false);
        w->Grid_Kit->setRowCount(7);
        c.quebra(*w);
        dialogs.clear();
        EXPECT_FALSE(w->validacoes());
        // The lines below index the first dialog, so an empty list has to stop the test. Asking
        // for exactly one also catches a validation that goes on and reports a second rule.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.mensagem));
        // no caption given: the message box's own
        EXPECT_EQ(dialogs.shown()[0].title, *c.titulo ? QString::fromUtf8(c.titulo) : QStringLiteral("ERP Velquor"));
        EXPECT_EQ(w->PageControl1->currentIndex(), c.aba);
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName(), c.foco);
    }
}

// The same window and fixture, with the helpers that log in a limited user and open a window from
// the menu.
class ProdutosInclusaoPeloMenu : public testsupport::ComLimitado<InclusaoFixture<TfrmProdutosInclusao>>
{
};

// A character no outside file of the description can carry, not even folded, is refused where the product is
// saved, named; "€", "ª" and accents are not (each file holds them or a folded form). The window opened from the
// menu by a limited user.
TEST_F(ProdutosInclusaoPeloMenu, UmCaractereSemLugarNosArquivosERecusadoNaJanela)
{
    // The fixture's own window goes first, so that w can hold the one the menu opens and the
    // helpers that fill the form work on it.
    w.reset();
    entraLimitado({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")},
                  {QStringLiteral("TfrmProdutosInclusao"), QStringLiteral("frmProdutosInclusao")});
    w.reset(abrePeloMenu<TfrmProdutosInclusao>(QStringLiteral("TfrmProdutosInclusao")));
    ASSERT_TRUE(w);
    // the menu owns the window: the fixture must not delete it too
    const auto solta = qScopeGuard([this] { (void)w.release(); });
    const QString fim = QStringLiteral(" Retire-o ou troque-o por outro.");
    // The cake lies beyond 16 bits and takes two units in a QString, so the message must name the
    // whole character, U+1F382, and not one half. The tab cannot be shown, so its message gives
    // the code alone. The description's cases put the focus on edt_DescComplementar, the part the
    // user can change, because the description itself is generated and its field opens disabled.
    const struct
    {
        std::function<void(TfrmProdutosInclusao &)> poe;
        QString mensagem;
        int aba;
        const char *foco;
    } casos[] = {
        {[](auto &f) { f.edt_DescProd->setText(QStringLiteral("BOLO 🎂 FESTA 200 GR")); },
         QStringLiteral("A descrição do produto tem \"🎂\" (U+1F382), que os arquivos dos PDVs e das balanças, a NF-e e "
                        "o SPED não levam.") + fim,
         0, "edt_DescComplementar"},
        {[](auto &f) { f.edt_DescProd->setText(QStringLiteral("CHÁ 緑茶 200 GR")); },
         QStringLiteral("A descrição do produto tem \"緑\" (U+7DD1), que os arquivos dos PDVs e das balanças, a NF-e e "
                        "o SPED não levam.") + fim,
         0, "edt_DescComplementar"},
        // what folds into a file's delimiter, and ";" itself (the price checker's file), would part a field
        {[](auto &f) { f.edt_DescProd->setText(QStringLiteral("CAFE ｜ LEITE 200 GR")); },
         QStringLiteral("A descrição do produto tem \"｜\" (U+FF5C), que os arquivos dos PDVs e das balanças, a NF-e e "
                        "o SPED não levam.") + fim,
         0, "edt_DescComplementar"},
        {[](auto &f) { f.edt_DescProd->setText(QStringLiteral("CAFE \u037E LEITE 200 GR")); },
         QStringLiteral("A descrição do produto tem \"\u037E\" (U+037E), que os arquivos dos PDVs e das balanças, a NF-e "
                        "e o SPED não levam.") + fim,
         0, "edt_DescComplementar"},
        {[](auto &f) { f.edt_DescProd->setText(QStringLiteral("CAFE ; LEITE 200 GR")); },
         QStringLiteral("A descrição do produto tem \";\" (U+003B), que os arquivos dos PDVs e das balanças, a NF-e e "
                        "o SPED não levam.") + fim,
         0, "edt_DescComplementar"},
        {[](auto &f) { f.edt_Mensagem->setText(QStringLiteral("LEVE\t2")); },
         QStringLiteral("A mensagem do PDV tem um caractere de controle (U+0009), que o arquivo dos PDVs não leva.") + fim,
         1, "edt_Mensagem"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.mensagem.toStdString());
        preencheGerado();
        c.poe(*w);
        dialogs.clear();
        dialogs.answerYes();
        // The whole save is run, with its question answered, to show that the refusal also holds
        // there; ids above 2000 belong to new products, so the count of zero below means that
        // nothing was created.
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem});
        EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Validações Descrição"));
        EXPECT_EQ(w->PageControl1->currentIndex(), c.aba);
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName(), c.foco);
        EXPECT_EQ(scalar("SELECT count(*) FROM produtos WHERE id_produto > 2000"), "0");
    }
    preencheValido();
    // The other side of the rule: an accented letter, the euro, the ordinal and the long dash must
    // pass without a notice, so the check cannot be narrowed to plain ASCII.
    w->edt_DescProd->setText(QStringLiteral("PÃO € 1ª 200 GR"));
    w->edt_Mensagem->setText(QStringLiteral("LEVE 2 — PAGUE 1"));
    dialogs.clear();
    EXPECT_TRUE(w->validacoes());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
}

TEST_F(ProdutosInclusao, ValidationNoticesAndNormalisations)
{
    // rule 1 only warns; an unticked season empties both dates; validity "000" unless fractioned
    preencheValido();
    // None of these three changes refuses the form, but two of them are rewritten by validacoes(),
    // which therefore alters the window as well as checking it: calling it has effects even when
    // it returns true.
    w->edt_Markup->clear();
    w->edt_IniSazo->setText("01/03/2026");
    w->edt_Validade->setText("7");
    EXPECT_TRUE(w->validacoes());
    EXPECT_EQ(dialogs.messages(), QStringList({"Item Sem Markup definido"}));
    EXPECT_EQ(w->edt_IniSazo->text(), "");
    EXPECT_EQ(w->edt_Validade->text(), "000");
    // Index 1 makes the product fractioned. The validity is typed again because the call above
    // replaced it with 000; this time the 7 is kept and padded to 007.
    w->Cb_IntFra->setCurrentIndex(1);
    w->edt_Validade->setText("7");
    EXPECT_TRUE(w->validacoes());
    EXPECT_EQ(w->edt_Validade->text(), "007");

    // rule 24: CST 60 with another CFOP is a notice, and the save goes on
    preencheValido();
    // The second profile brings CST 60 while the CFOP is not yet 5405. The notice also moves to
    // the fiscal page, although validacoes() returns true.
    w->cmb_PerfilFiscal->setCurrentIndex(1);
    w->aplicaPerfilFiscal();
    dialogs.clear();
    EXPECT_TRUE(w->validacoes());
    EXPECT_EQ(dialogs.messages(), QStringList({"Para CST 60 use Cfop 5405"}));
    EXPECT_EQ(w->PageControl1->currentIndex(), 2);
    w->edt_Cfop->setText("5405");
    dialogs.clear();
    EXPECT_TRUE(w->validacoes());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ProdutosInclusao, GenerationListsTheFamilyAndLoadsTheSimilarProductOffered)
{
    w->Cb_IdentProd->setCurrentIndex(0);
    w->Cb_Marca->setCurrentIndex(0);
    w->Cb_IdentUnidade->setCurrentIndex(0);
    w->edt_QtdUnidade->setText("20");
    dialogs.answerYes();
    w->btn_GeraDescricaoClick();
    EXPECT_EQ(w->edt_DescProd->text(), "BISCOITO TIO JOAO 20 GR ");
    EXPECT_EQ(w->lbl_NaQtde->text(), "em gramas");
    // Three seven-digit codes, product 0000012, brand 0000034 and unit 0000005, then the quantity
    // with two decimals, so "20" becomes "20,00". The quantity is part of the key: the same
    // biscuit in 200 grams belongs to another family.
    EXPECT_EQ(w->familiaProd, "000001200000340000005" "20,00");
    // the family key stored as typed ("...20") is the same family
    EXPECT_EQ(w->Grid_Vinculos->Rows(1), QStringList({"1000", "BISCOITO | RECHEADO * CHOC", "OK"}));
    EXPECT_EQ(w->Grid_Vinculos->Rows(2), QStringList({"1003", "BISCOITO RECHEADO MORANGO", "OK"}));
    EXPECT_TRUE(w->public_GerouDescricao);
    // The offer is a question and not a notice, so messages() stays empty and the text has to be
    // looked for in shown().
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Existem produtos similares ao que está sendo cadastrado.\r    "
                                       "Deseja carregar as informações destes produtos?");
    // the newest member is the model: its store price and net weight
    EXPECT_EQ(w->edt_PrecoPadrao->text(), "12");
    EXPECT_EQ(w->edt_Peso_Liq->text(), "0,2");
    EXPECT_FALSE(w->btnSimilaridades->isEnabled());
    EXPECT_EQ(w->edt_DescExport->text(), "BISCOITO TIO JOAO 20 GR ");

    // a mark is toggled only inside the check-box column of a row with a product
    w->Grid_VinculosMouseDown(338, 1);
    // The check box spans x from 339 to 396: 338 and 397 are the first pixels outside it, and 350
    // on row 3 falls in the right column of an empty row. A click inside turns OK into an empty
    // cell and the next one turns it back.
    w->Grid_VinculosMouseDown(397, 1);
    w->Grid_VinculosMouseDown(350, 3);
    EXPECT_EQ(w->Grid_Vinculos->Cells(2, 1), "OK");
    EXPECT_EQ(w->Grid_Vinculos->Cells(2, 3), "");
    w->Grid_VinculosMouseDown(339, 1);
    EXPECT_EQ(w->Grid_Vinculos->Cells(2, 1), "");
    w->Grid_VinculosMouseDown(396, 1);
    EXPECT_EQ(w->Grid_Vinculos->Cells(2, 1), "OK");
}

TEST_F(ProdutosInclusao, ARefusedLongDescriptionMustBeGeneratedAgain)
{
    // 38 + 1 + 8 + 1 + 1 + 1 + 2 + 1 + 3 characters
    w->Cb_IdentProd->setCurrentIndex(2);
    w->Cb_Marca->setCurrentIndex(0);
    w->Cb_IdentUnidade->setCurrentIndex(0);
    w->edt_QtdUnidade->setText("1");
    // Set beforehand, so that the false found afterwards comes from the refusal and not from the
    // window's starting value.
    w->public_GerouDescricao = true;
    w->edt_DescComplementar->setText("UND");
    w->btn_GeraDescricaoClick();
    // The sum is 56, six over the limit. The text stays whole in the field, so what stops the save
    // further down is the lowered flag and not a missing description.
    EXPECT_EQ(w->edt_DescProd->text(), "BISCOITO WAFER RECHEADO SABOR BAUNILHA TIO JOAO 1 GR UND");
    ASSERT_EQ(dialogs.messages(), QStringList({"Tamanho Máximo Descrição é 50 Caracteres", "Abrevie a Descrição Complementar"}));
    EXPECT_EQ(dialogs.shown()[0].title, "Abrevie a Descrição Complementar");
    EXPECT_EQ(dialogs.shown()[1].title, "Descrição");
    EXPECT_FALSE(w->public_GerouDescricao);
    dialogs.clear();
    dialogs.answerYes();
    w->btnSalvarClick();
    // The question comes before the flag is looked at, so even a save that cannot go through asks
    // first.
    EXPECT_EQ(dialogs.shown()[0].text, "Confirma Gravação ?");
    EXPECT_EQ(dialogs.messages(), QStringList({"Pressione ENTER p/Gerar Descrição"}));
}

TEST_F(ProdutosInclusao, SaveWritesEverythingAndABarcodeAlreadyRegisteredWritesNothing)
{
    preencheGerado();
    // This barcode already belongs to a product in the database, which is what makes the first
    // save fail; the link to 1003 below stays for the second one.
    w->Grid_Ean->setRows(1, {"07891234567895", "1", " Multiplica", " Proporc.", "0", "", "       Não", "0", "0", "",
                             "       Não"});
    w->Grid_Vinculos->setRows(1, {"1003", "BISCOITO RECHEADO MORANGO", "OK"});
    const QString antes = contagem();
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Erro de Gravação Produtos 2 Código de barras 07891234567895 já cadastrado",
                                               "Tente Novamente, Por Favor"}));
    EXPECT_EQ(contagem(), antes);
    EXPECT_TRUE(w->isVisible());

    // With this cell emptied and a new barcode in row 3, rows 1 and 2 are blank: the save must
    // pass over them and not stop at the first blank row.
    w->Grid_Ean->setCells(0, 1, "");
    w->Grid_Ean->setRows(3, {"07890000000017", "1", " Multiplica", " Proporc.", "0", "", "       Não", "0", "0", "",
                             "       Sim"});
    QTemporaryDir pasta;
    const QString foto = pasta.path() + QStringLiteral("/i37_produto.jpg");
    QFile jpeg(foto);
    ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
    jpeg.write(QByteArray(1000, 'j'));
    jpeg.close();
    w->escolheArquivo = [foto] { return foto; };
    w->btc_ImagemClick();
    EXPECT_EQ(w->pNomeImagem, "i37_produto.jpg");
    dialogs.clear();
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Produto incluído com Sucesso"}));
    EXPECT_EQ(dialogs.shown().back().title, "Inclusão de Produtos / Lojas");
    EXPECT_FALSE(w->isVisible());
    // the refused call used id 2001 and kept nothing
    EXPECT_EQ(scalar("SELECT concat_ws('|', descricao, familia, grupo_familia, venda_padrao, tipo_perda, tempo_prod) "
                     "FROM produtos WHERE id_produto = 2002"),
              "BISCOITO TIO JOAO 200 GR|00000120000034000000520" "0,00|1|9.9000|2|00:00:00");
    EXPECT_EQ(scalar("SELECT string_agg(ean, ' ') FROM ean WHERE id_prod = 2002"), "07890000000017");
    // One row for each of three stores: product 2002 padded to ten digits, followed by the store,
    // 01 to 03.
    EXPECT_EQ(scalar("SELECT string_agg(id_prodext, ' ' ORDER BY id_prodext) FROM prodext WHERE id_prod = 2002"),
              "000000200201 000000200202 000000200203");
    EXPECT_EQ(scalar("SELECT length(imagem) FROM imagens WHERE id_prod_fk = 2002"), "1000");
    // The row marked OK in Grid_Vinculos takes the new product's family group, so the save also
    // updates a product that existed before.
    EXPECT_EQ(scalar("SELECT grupo_familia FROM produtos WHERE id_produto = 1003"), "1");
}

// The web shop's detail holds what its column keeps, pasted or typed: the product is created with it whole.
TEST_F(ProdutosInclusao, TheWebDetailHoldsItsColumnAndTheProductIsCreated)
{
    preencheGerado();
    w->Grid_Ean->setRows(1, {"07890000000017", "1", " Multiplica", " Proporc.", "0", "", "       Não", "0", "0", "",
                             "       Sim"});
    w->Ck_eCommerce->setChecked(true);
    // what the user brings (the memo's paste is its context menu's, through the input method here)
    QInputMethodEvent insercao;
    insercao.setCommitString(QString(230, u'b'));
    QCoreApplication::sendEvent(w->MemoDesc, &insercao);
    EXPECT_EQ(w->MemoDesc->toPlainText(), QString(220, u'b'));
    // With the memo full, typed keys must be dropped without pushing out what is already there.
    QTest::keyClicks(w->MemoDesc, "xyz");
    EXPECT_EQ(w->MemoDesc->toPlainText(), QString(220, u'b'));
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Produto incluído com Sucesso"}));
    // the full memo is stored whole, without the line break that ends a shorter one
    EXPECT_EQ(scalar("SELECT desc_det FROM ecommerce WHERE id_prod_fk = 2001"), QString(220, u'b'));
}

// The price fields refuse a letter where it is typed; Enter alone goes on to the page after them.
TEST_F(ProdutosInclusao, APriceFieldRefusesALetterAndEnterGoesOn)
{
    // The numbers are page indexes: Enter in the standard price goes from 0 to 1 and in the IPI
    // from 2 to 3. The fields are on different pages, so the loop shows the right one before
    // typing.
    const struct
    {
        QLineEdit *campo;
        int paginaDoCampo, paginaAposEnter;
    } casos[] = {{w->edt_PrecoPadrao, 0, 1}, {w->edt_IPI, 2, 3}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.campo->objectName().toStdString());
        c.campo->clear();
        w->PageControl1->setCurrentIndex(c.paginaDoCampo);
        // Of the five keys, 1, the comma and 5 remain. The page is checked before Enter as well,
        // since typing alone must not move on.
        QTest::keyClicks(c.campo, "1a,5x");
        EXPECT_EQ(c.campo->text(), "1,5");
        EXPECT_EQ(w->PageControl1->currentIndex(), c.paginaDoCampo);
        QTest::keyClick(c.campo, Qt::Key_Return);
        EXPECT_EQ(c.campo->text(), "1,5");
        EXPECT_EQ(w->PageControl1->currentIndex(), c.paginaAposEnter);
    }
    // Nothing was typed into this field: it received the standard price entered in the first case.
    EXPECT_EQ(w->edt_VendaAtual->text(), "1,5");
}

TEST_F(ProdutosInclusao, FiscalRevisionAnswers)
{
    struct Caso
    {
        const char *cst, *icms, *cest;
        // profile id shown, ICMS shown, CEST, origin, or the two messages when no profile matches
        const char *perfil, *icmsMostrado, *cestMostrado;
        int origem;
        QStringList mensagens;
    };
    // The first digit of the CST is the origin and the other two the tax situation: 060 gives
    // origin 0 with CST 60, and 200 gives origin 2 with CST 00. The second case matches profile 5,
    // whose record holds 18, 00, 0 and 2; no profile has ICMS 25. With CST 60 no rate is shown,
    // and a CEST of "0" becomes a blank.
    const Caso casos[] = {
        {"060", "18", "0", "6", "", " ", 0, {}},
        {"200", "18", "1700100", "5", "18", "1700100", 2, {}},
        {"000", "25", "1700100", "", "", "", 0,
         {"Não temos essa alíquota Cadastrada em Perfil Fiscal", "Cst 00, Icms 25, Fecp 2, Redução 0"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.cst);
        // The third case expects empty fields after the second has filled them, and the second
        // leaves the origin at 2, so the window has to be put back before each answer.
        w->Desabilita();
        w->cmb_PerfilFiscal->setCurrentIndex(-1);
        w->cmb_Origem->setCurrentIndex(0);
        dialogs.clear();
        inclusao::RespostaFiscal r;
        r.cstSaida = c.cst;
        r.icms = c.icms;
        r.reducao = "0";
        r.fecp = "2";
        r.cstPisCof = "06";
        r.cest = c.cest;
        r.ncm = "1905.31.00";
        r.cfop = "5.405";
        r.icmsSt = "18.5";
        r.idIbsCbs = "1";
        w->aplicaRevisaoFiscal(r);
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        EXPECT_EQ(w->edt_IdPerfil->text(), c.perfil);
        EXPECT_EQ(w->edt_ICMS->text(), c.icmsMostrado);
        EXPECT_EQ(w->edt_Cest->text(), c.cestMostrado);
        EXPECT_EQ(w->cmb_Origem->currentIndex(), c.origem);
        // Values are converted on the way in: the NCM and the CFOP lose their dots, 18.5 gets a
        // comma, and CST 06 becomes position 4 of its list. Without a matching profile even the
        // NCM stays empty, so the page is not left half filled.
        if (c.mensagens.isEmpty())
        {
            EXPECT_EQ(w->edt_NCM->text(), "19053100");
            EXPECT_EQ(w->edt_Cfop->text(), "5405");
            EXPECT_EQ(w->cmb_CstPisCof->currentIndex(), 4);
            EXPECT_EQ(w->Cmb_CstIpi->currentIndex(), 6);
            EXPECT_EQ(w->edt_IcmsSt->text(), "18,5");
            EXPECT_EQ(w->edtIdCbs->text(), "1");
        }
        else
            EXPECT_EQ(w->edt_NCM->text(), "");
    }
}
} // namespace

namespace
{
TEST_F(ProdutosInclusao, ASimilarRecordWithAPositionThatIsNoNumberLoadsNothing)
{
    // Sixty-five empty fields, of which the test sets a few. campo(n) returns a reference, so
    // assigning to it changes the list in place.
    QStringList campos(65, QString());
    const auto campo = [&campos](int n) -> QString & { return campos[n - 1]; }; // fields count from 1
    campo(2) = "1";
    campo(8) = "11222333000181";
    campo(41) = "4";
    // A list position has to be a whole number, so this one makes the record invalid, although the
    // CNPJ and the type set before it are good.
    campo(43) = "1,5"; // weight confirmation
    inclusao::Similar s;
    s.retProduto = campos.join(u'|') + " * ";
    w->aplicaSimilar(s, false);
    EXPECT_EQ(dialogs.messages(), QStringList({"Produto similar com dados inválidos: nada foi carregado"}));
    // The good fields must not have reached the window either: the record has to be checked before
    // the first control changes, or part of another product would remain on the form.
    EXPECT_EQ(w->edt_CnpjFab->text(), "");
    EXPECT_EQ(w->Cb_TipoProduto->currentIndex(), 0);

    // a whole record loads; the lists are positioned by the whole code (12, never FEIJAO-112)
    campo(43) = "1";
    campo(59) = "0000012";
    campo(60) = "0000034";
    campo(61) = "0000005";
    dialogs.clear();
    // Packed again, because retProduto is a separate text made before the fields changed.
    s.retProduto = campos.join(u'|') + " * ";
    w->aplicaSimilar(s, false);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(w->edt_CnpjFab->text(), "11222333000181");
    EXPECT_EQ(w->Cb_TipoProduto->currentIndex(), 4);
    EXPECT_EQ(w->Cb_IdentProd->currentText(), "BISCOITO-12");
    EXPECT_EQ(w->Cb_IdentUnidade->currentText(), "GRAMAS-GR-0000005");
}

TEST_F(ProdutosInclusao, APictureOfTheLimitIsRefusedAndTheSavedBytesAreThoseChosen)
{
    QTemporaryDir pasta;
    const QString pequena = pasta.path() + QStringLiteral("/i37_pequena.jpg");
    const QString grande = pasta.path() + QStringLiteral("/i37_grande.jpg");
    const auto escreve = [](const QString &nome, const QByteArray &dados) {
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    };
    // The last size accepted and the first refused. The limit here is 120000 bytes, half that of
    // the single-store window.
    escreve(pequena, QByteArray(119999, 'a'));
    escreve(grande, QByteArray(120000, 'b'));
    w->escolheArquivo = [pequena] { return pequena; };
    w->btc_ImagemClick();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    w->escolheArquivo = [grande] { return grande; };
    // Through the button this time, which also shows that its click reaches the handler.
    w->btnImagem->click();
    EXPECT_EQ(dialogs.messages(), QStringList({"O Tamanho máximo da imagem não deve ultrapassar 120 Kbytes.",
                                               "Por favor, reduza o tamanho da Imagem."}));
    EXPECT_EQ(dialogs.shown()[0].title, "Cadastro de produto.");
    EXPECT_EQ(w->pNomeImagem, "i37_pequena.jpg");
    // the file changing afterwards changes nothing of what is saved
    escreve(pequena, QByteArray(10, 'c'));
    // The bytes are read when the picture is chosen and kept in the window, so rewriting the file
    // with ten bytes leaves the 119999 as they were.
    EXPECT_EQ(w->bytesImagem, QByteArray(119999, 'a'));
}

TEST_F(ProdutosInclusao, SubRecordButtonsEditCopiesOfTheWindowsGrids)
{
    // the kit editor: only kits and composites, and a composite's loss or gain first
    struct Caso
    {
        int tipo, perda;
        const char *percentual, *mensagem;
    };
    // Type 2 is refused whatever its loss or gain. For a composite, position 3 of the list counts
    // as no answer even with 5 typed, and positions 0 and 1 need a percentage: "0" and an empty
    // field are refused alike.
    const Caso casos[] = {{2, 2, "0", "Só podemos cadastrar se Compostos ou Kit"},
                          {4, 3, "5", "Informe se há ganho ou perda"},
                          {4, 0, "0", "Informe % de Ganho ou Perda"},
                          {4, 1, "", "Informe % de Ganho ou Perda"}};
    for (const Caso &c : casos)
    {
        w->Cb_TipoProduto->setCurrentIndex(c.tipo);
        w->Cb_GanhoPerda->setCurrentIndex(c.perda);
        w->edt_GanhoPerda->setText(QString::fromUtf8(c.percentual));
        dialogs.clear();
        w->btc_KitClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)}) << c.tipo << " " << c.perda;
        EXPECT_EQ(dialogs.lastTitle(), "Cadastramento de Kit/Comostos");
    }
    // a neutral process opens whatever the percentage; the editor's rows come back into the window
    w->Cb_GanhoPerda->setCurrentIndex(2);
    w->edt_GanhoPerda->setText("0");
    w->edt_DescProd->setText("BOLO CASEIRO");
    QString visto;
    // The function plays the user and runs while the editor is open, inside btc_KitClick(). visto
    // keeps what the editor showed, so that it can be compared after the editor has closed.
    dialogs.answerModal([&](QDialog *d) {
        auto *k = qobject_cast<TfrmKitComposto *>(d);
        visto = k->edt_TipoComposicao->text() + "|" + k->lblGanhoPerda->text() + "|" + k->lbl_DescProd->text() + "|" +
                k->Public_Nivel;
        k->StringGrid->setRows(1, {"1001", "FARINHA TRIGO", "2", "1", "0", "0,5000", "UN", "1"});
        return 0;
    });
    w->btc_KitClick();
    EXPECT_EQ(visto, "4.Produto Composto|Processo Neutro 0%|BOLO CASEIRO|4 Produto Composto");
    EXPECT_EQ(w->Grid_Kit->Rows(1), (QStringList{"1001", "FARINHA TRIGO", "2", "1", "0", "0,5000", "UN", "1"}));

    // barcodes: the editor gets the window's rows and the standard price, and hands its rows back
    w->Grid_Ean->setCells(0, 1, "07891234567895");
    w->edt_PrecoPadrao->setText("12,5");
    dialogs.answerModal([&](QDialog *d) {
        auto *e = qobject_cast<TfrmCodigoBarras *>(d);
        // The typed 12,5 reaches the editor as a number and reads back with four decimals,
        // 12.5000.
        visto = e->StringGrid->Cells(0, 1) + "|" + e->vendaPadrao.toString();
        // Row 2 is written in the editor's grid alone; finding it in the window afterwards shows
        // that the rows were copied back.
        e->StringGrid->setCells(0, 2, "17891234567892");
        return 0;
    });
    w->btc_IncluiEanClick();
    EXPECT_EQ(visto, "07891234567895|12.5000");
    EXPECT_EQ(w->Grid_Ean->Cells(0, 2), "17891234567892");
    // An answer left over would mean that an editor did not open, and that visto was compared
    // without having been written by it.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}
} // namespace
