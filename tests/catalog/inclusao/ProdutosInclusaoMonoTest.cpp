/*
 * Drives the single-store product registration window through its controls and checks the notices
 * it shows, the record it builds and the rows it leaves in the database. The fixture fills the
 * form and supplies the window, the recorded dialogs and the SQL helper; a test then changes a few
 * controls, calls the window's own handlers and compares. Answers to dialogs have to be prepared
 * before the handler that asks. Validation, packing by montaProduto() and saving by
 * btnSalvarClick() are looked at separately, and the expected ids and codes rest on the rows the
 * database starts with.
 */
#include "InclusaoFixture.h"

#include "catalog/inclusao/frm_ProdutosInclusaoMono.h"
#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "platform/ui/StringGrid.h"
#include "support/Snapshots.h"

#include <QTemporaryDir>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// Adds to the shared fixture a session of one store and a form holding a composite, so that the
// kit, barcode and supplier grids are filled together.
class ProdutosInclusaoMono : public InclusaoFixture<TfrmProdutosInclusaoMono>
{
protected:
    void SetUp() override
    {
        InclusaoFixture::SetUp();
        sessao().qtLojas = 1; // a chain of one store
    }
    // A composite ready to be saved, with two barcodes around an empty row.
    void preencheGravavel()
    {
        preencheGerado();
        w->edt_PrecoPromo->setText("3");
        w->Cb_TipoProduto->setCurrentIndex(4);
        w->Cb_GanhoPerda->setCurrentIndex(2);
        w->TimePicker1->setTime(QTime(1, 30));
        // The description holds "|", the mark that separates packed fields, and would shift what
        // follows if it were sent. The record carries the other cells instead: 1000|2|1|0|0.5000.
        w->Grid_Kit->setRows(1, {"1000", "BISCOITO | RECHEADO * CHOC", "2", "1", "0", "0,5000"});
        // Row 0 is the heading and row 2 stays without a barcode. Rows 1 and 3 differ where the
        // record shows it: "Proporc." gives 0 and "Desconto" 1 in the ninth field, while the last
        // column's "Sim" gives 1 and "Não" 0 in the eighth.
        w->Grid_Ean->setRows(1, {"07890000000017", "1", " Multiplica", " Proporc.", "", "", "       Não", "", "", "",
                                 "       Sim"});
        w->Grid_Ean->setRows(3, {"17890000000014", "12", " Multiplica", " Desconto", "5", "", "       Não", "0", "0",
                                 "", "       Não"});
        w->Grid_Fornec->setRows(1, {"11.222.333/0001-81", "FABRICA DOCE LTDA", "FD-10"});
    }
    // Packs the controls as they stand at the call, so a test that changes a control has to call
    // it again.
    inclusao::ProdutoNovo produto() { return w->montaProduto(); }
};

TEST_F(ProdutosInclusaoMono, OpensWithItsDefaultsAndKitOnlyWarns)
{
    EXPECT_EQ(w->windowTitle(), " Inclusão Cadastro de Produtos - Mono Loja");
    EXPECT_EQ(w->objectName(), "frmProdutosInclusaoMono");
    // The registry looks a window up by class: this one must be found under its own type and not
    // under that of the multi-store window.
    EXPECT_EQ(forms::aberta<TfrmProdutosInclusaoMono>(), w.get());
    EXPECT_EQ(forms::aberta<TfrmProdutosInclusao>(), nullptr);
    ASSERT_EQ(w->PageControl1->count(), 5);
    EXPECT_EQ(w->PageControl1->tabText(4), "Dados Depósito");
    EXPECT_EQ(w->Grid_Kit->Rows(0), QStringList({" Id", " Descrição", "  Quantidade", "     Nível", "  Tipo", " Peso"}));
    EXPECT_EQ(w->Grid_Kit->RowCount(), 7);
    EXPECT_TRUE(w->Grid_Lojas->isHidden());
    EXPECT_FALSE(w->edt_PrecoPromo->isHidden());
    EXPECT_EQ(TFormBase::maxLength(w->edt_PrecoPromo), 2);
    // The values are read while the table is built, before the test touches a control. Check boxes
    // enter as 0 or 1, and -1 means that the list has nothing chosen.
    const struct
    {
        const char *controle;
        int valor, esperado;
    } listas[] = {{"Cb_TipoProduto", w->Cb_TipoProduto->currentIndex(), 0},
                  {"Cb_IntFra", w->Cb_IntFra->currentIndex(), 0},
                  {"Cb_GanhoPerda", w->Cb_GanhoPerda->currentIndex(), 2},
                  {"Cmb_CstIpi", w->Cmb_CstIpi->currentIndex(), 1},
                  {"Cb_ModBcSt", w->Cb_ModBcSt->currentIndex(), 4},
                  {"Cb_ModBc", w->Cb_ModBc->currentIndex(), 3},
                  {"Cb_ConfPeso", w->Cb_ConfPeso->currentIndex(), -1},
                  {"Rd_TipoEstoque", w->Rd_TipoEstoque->currentIndex(), 1},
                  {"Rd_TipoCarga", w->Rd_TipoCarga->currentIndex(), 1},
                  {"RadioGroup1", w->RadioGroup1->ItemIndex(), 7},
                  {"Rd_Lado", w->Rd_Lado->ItemIndex(), 1},
                  {"Ck_Perecivel", w->Ck_Perecivel->isChecked(), 1},
                  {"Ck_Fragil", w->Ck_Fragil->isChecked(), 0},
                  {"Ck_ImpGondola", w->Ck_ImpGondola->isChecked(), 1},
                  {"Ck_ControlaEstoque", w->Ck_ControlaEstoque->isChecked(), 1},
                  {"Ck_eCommerce", w->Ck_eCommerce->isChecked(), 0}};
    for (const auto &l : listas)
        EXPECT_EQ(l.valor, l.esperado) << l.controle;
    EXPECT_EQ(w->edt_DiasReposicao->text(), "00");
    EXPECT_EQ(w->edt_Validade->text(), "000");
    EXPECT_EQ(w->edt_NatRec->text(), "000");
    EXPECT_EQ(w->TimePicker1->time(), QTime(0, 0));
    EXPECT_FALSE(w->TimePicker1->isEnabled());
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // "3 Kit" only warns: the composite's controls and the medicine's stay as they were
    w->Cb_TipoProduto->setCurrentIndex(3);
    w->edt_GanhoPerda->setText("5");
    // The handler is called by hand and exactly one notice is expected, so the change of index
    // above must not raise a second one.
    w->CbTipoProduto();
    EXPECT_EQ(dialogs.messages(), QStringList({"Função KIT indisponível no Momento"}));
    EXPECT_EQ(w->edt_GanhoPerda->text(), "5");
    EXPECT_FALSE(w->Cb_GanhoPerda->isEnabled());
    EXPECT_FALSE(w->edt_RegMS->isEnabled());
    EXPECT_EQ(w->Cb_TipoProduto->currentIndex(), 3);
}

TEST_F(ProdutosInclusaoMono, ValidationRefusesOneRuleAtATimeInItsOrder)
{
    // One broken form: how to break it, what the window must say and where it must take the user.
    // An empty titulo stands for the message box's default caption, aba is the page index and foco
    // the object name of the control left with the focus.
    struct Caso
    {
        const char *regra;
        std::function<void(TfrmProdutosInclusaoMono &)> quebra;
        QStringList mensagens;
        const char *titulo;
        int aba;
        const char *foco;
    };
    // Where a case breaks two rules, the expected text tells which is tested first: case 2 gets
    // the profile's message and not the description's, case 6 the weight's and not the markup's.
    // Case 7 types 0,00 and is just refused, while 1+7 leaves the field empty and is warned before
    // the refusal. Case 17 keeps nothing but the kit grid's heading row.
    const Caso casos[] = {
        // the CBS/IBS profile comes before the description
        {"2", [](auto &f) { f.edtIdCbs->clear(); f.edt_DescProd->clear(); }, {"Defina o Id do Perfil Fiscal CBS/IBS"}, "", 2,
         "edtIdCbs"},
        {"3", [](auto &f) { f.edt_DescProd->setText(" AB "); }, {"Gere a Descrição do Produto"}, "", 0, "btn_GeraDescricao"},
        {"4", [](auto &f) { f.Cb_IdentProd->setCurrentIndex(-1); }, {"Identifique o Produto"}, "", 0, "Cb_IdentProd"},
        {"5", [](auto &f) { f.Cb_TipoProduto->setCurrentIndex(4); f.Cb_GanhoPerda->setCurrentIndex(0); f.edt_GanhoPerda->setText("0"); },
         {"Informe o % de Perda / Ganho"}, "Validação Compostos", 1, "edt_GanhoPerda"},
        {"6", [](auto &f) { f.edt_Peso_Liq->setText("0,000"); f.edt_Markup->setText("0,00"); },
         {"Informe o Peso Líquido em Quilos, por Favor"}, "Validação", 0, "edt_Peso_Liq"},
        {"7", [](auto &f) { f.edt_Markup->setText("0,00"); }, {"Informe o Markup, por Favor"}, "", 0, "edt_Markup"},
        {"1+7", [](auto &f) { f.edt_Markup->clear(); }, {"Item Sem Markup definido", "Informe o Markup, por Favor"}, "", 0,
         "edt_Markup"},
        {"8", [](auto &f) { f.Cb_Marca->setCurrentIndex(-1); }, {"Identifique a Marca"}, "Validações Descrição", 0, "Cb_Marca"},
        {"9", [](auto &f) { f.Cb_IdentUnidade->setCurrentIndex(-1); }, {"Identifique a Unidade"}, "Validações Descrição", 0,
         "Cb_IdentUnidade"},
        {"10", [](auto &f) { f.edt_QtdUnidade->setText(" "); }, {"Identifique a Quantidade na Unidade"},
         "Validações Descrição", 0, "edt_QtdUnidade"},
        {"11", [](auto &f) { f.edt_Categoria->setText("01.02.03"); }, {"Identifique a Categoria"}, "Validações Categoria", 0,
         "btc_ConsCategoria"},
        {"12", [](auto &f) { f.cmb_CstPisCof->setCurrentIndex(-1); }, {"Selecione um CST PIS/COFINS."},
         "Validações Descrição", 2, "cmb_CstPisCof"},
        {"13", [](auto &f) { f.edt_CnpjFab->setText("1122233"); }, {"Identifique o Fabricante"}, "Validações Produto", 0,
         "btc_ConsFab"},
        {"14a", [](auto &f) { f.Ck_Sazonal->setChecked(true); f.edt_IniSazo->setText("01/03"); f.edt_FimSazo->setText("01/03/2026"); },
         {"Início de Sazonalidade Inválida"}, "Validações Produto", 0, "edt_IniSazo"},
        {"14b", [](auto &f) { f.Ck_Sazonal->setChecked(true); f.edt_IniSazo->setText("01/03/2026"); f.edt_FimSazo->setText("01/03"); },
         {"Fim de Sazonalidade Inválida"}, "Validações Produto", 0, "edt_FimSazo"},
        {"14c", [](auto &f) { f.Ck_Sazonal->setChecked(true); f.edt_IniSazo->setText("02/03/2026"); f.edt_FimSazo->setText("01/03/2026"); },
         {"Fim de Sazonalidade maior que Início"}, "Validações Produto", 0, "edt_FimSazo"},
        {"15", [](auto &f) { f.cb_Unidade->setCurrentIndex(-1); }, {"Identifique a Unidade Padrão"},
         "Validações Unidade Padrão", 0, "cb_Unidade"},
        {"16", [](auto &f) { f.edt_Fator->clear(); }, {"Identifique o Fator de Conversão"}, "Validações Unidade Padrão", 0,
         "edt_Fator"},
        {"17", [](auto &f) { f.Cb_TipoProduto->setCurrentIndex(3); f.Grid_Kit->setRowCount(1); },
         {"Informe os Itens p/ Kit/Compostos"}, "Validações Produto", 1, "btc_Kit"},
        {"19", [](auto &f) { f.Ck_Controlado->setChecked(true); f.edt_RegMS->setText("1234567"); },
         {"Informe o Registro no Ministério da Saúde"}, "Validações Produto", 1, "edt_RegMS"},
        {"20", [](auto &f) { f.edt_NCM->setText("1905310"); }, {"Informe o código e a descrição NCM"}, "Validações Produto",
         2, "edt_NCM"},
        {"21", [](auto &f) { f.cmb_Origem->setCurrentIndex(-1); }, {"Informe a Origem"}, "Validações Produto", 2, "cmb_Origem"},
        {"22", [](auto &f) { f.cmb_PerfilFiscal->setCurrentIndex(-1); }, {"Informe o Perfil Fiscal"}, "Validações Produto", 2,
         "cmb_PerfilFiscal"},
        {"23", [](auto &f) { f.edt_Cfop->setText("510"); }, {"Informe o Cfop Saída Interna"}, "Validações Produto", 2,
         "edt_Cfop"},
    };
    preencheValido();
    // The untouched form has to pass without a notice; otherwise a refusal below could come from
    // the filling and not from the rule the case breaks.
    ASSERT_TRUE(w->validacoes());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.regra);
        preencheValido();
        // Set back here so that a case does not inherit from the one before it: 17 leaves the type
        // at kit with a one-row grid, 14a to 14c leave the season ticked and 19 the controlled
        // mark. Seven is the row count the kit grid opens with.
        w->Cb_TipoProduto->setCurrentIndex(0);
        w->Ck_Sazonal->setChecked(false);
        w->Ck_Controlado->setChecked(false);
        w->Grid_Kit->setRowCount(7);
        c.quebra(*w);
        dialogs.clear();
        EXPECT_FALSE(w->validacoes());
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        EXPECT_EQ(dialogs.lastTitle(), *c.titulo ? QString::fromUtf8(c.titulo) : QStringLiteral("ERP Velquor"));
        EXPECT_EQ(w->PageControl1->currentIndex(), c.aba);
        // focusWidget() gives the child that last took the focus inside the window, so it answers
        // even when the window is not the active one. The next line dereferences it, hence the
        // ASSERT, which also ends the remaining cases.
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName(), c.foco);
    }
}

TEST_F(ProdutosInclusaoMono, InputsTakenFromTheChosenItems)
{
    preencheGravavel();
    w->cmb_ClassMerc->setCurrentIndex(11);
    w->cmb_CstPisCof->setCurrentIndex(4);
    w->edt_GanhoPerda->setText("0");
    using A = inclusao::ArgProduto;
    inclusao::ProdutoNovo p = produto();
    EXPECT_EQ(w->cmb_ClassMerc->currentText(), "99-Outros");
    // The position in the list is sent, not the code it shows: item 11 reads "99-Outros" and goes
    // as 11, and item 4 of the PIS/COFINS list reads "06" and goes as 4. Reordering either list
    // would change the meaning of what is sent.
    EXPECT_EQ(p[A::classificacaop], "11");
    EXPECT_EQ(w->cmb_CstPisCof->currentText().left(2), "06");
    EXPECT_EQ(p[A::cstpiscofinsp], "4");
    EXPECT_EQ(p[A::cstipip], "1");
    EXPECT_EQ(p[A::confirmaprecop], "-1");
    EXPECT_EQ(p[A::tempoprodP], "01:30:00");
    EXPECT_EQ(p[A::tipoperdaP], "2");
    EXPECT_EQ(p[A::nivelp], "4");
    EXPECT_EQ(p[A::vendafidelp], "3");
    EXPECT_EQ(p[A::minimop], "0");
    EXPECT_EQ(p[A::icmforap], "0");
    EXPECT_EQ(p[A::fimfidelizadop], "");
    EXPECT_EQ(p[A::exportaecomp], "0");
    EXPECT_EQ(p.ecommerce, "");
    EXPECT_EQ(p.composto, "1000|2|1|0|0.5000");
    // Nine fields to a barcode, with the usual separator between the two records, so the second
    // starts at the tenth field. The row without a barcode is left out and empty cells become 0.
    EXPECT_EQ(p.eans, "07890000000017|1|0|0|0|0|0|1|0|17890000000014|12|0|5|0|0|0|0|1");

    // any type but composite: no preparation time, a neutral loss
    w->Cb_TipoProduto->setCurrentIndex(0);
    // The picker still holds 01:30 and this list now stands at 1, yet the record must carry
    // 00:00:00 and 2: for this type the two controls are not what is sent.
    w->Cb_GanhoPerda->setCurrentIndex(1);
    p = produto();
    EXPECT_EQ(p[A::tempoprodP], "00:00:00");
    EXPECT_EQ(p[A::tipoperdaP], "2");
    EXPECT_EQ(p[A::perdaganhoP], "0");

    // the one store's row: the deposit page where typed, the fixed value where left empty
    const QStringList fixos = p.lojas.split(u'|').mid(31, 25);
    // The slice takes fields 31 to 55, counting from zero. It opens with the position of
    // RadioGroup1, 7 when the window opens, and ends with the side. Empty texts go as a single
    // space, and an empty number as its fixed value, such as 5 for the minimum temperature.
    EXPECT_EQ(fixos, QStringList({"7", " ", "0", "0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "45", "5",
                                  "0", "0", " ", " ", "1", "1", "0", "1"}));
    // Some fields are typed and the rest left alone, to compare with the slice above: 1,25 goes as
    // 1.25 and the minimum temperature changes from 5 to -18, while the 45 beside it stays.
    w->RadioGroup1->setItemIndex(3);
    w->edt_DescGondola1->setText("CORREDOR 4");
    w->edt_CompGondola->setText("1,25");
    w->edt_AndarGondola->setText("2");
    w->edt_TempMinima->setText("-18");
    w->edt_Rua->setText("A");
    w->Ck_Fragil->setChecked(true);
    w->Rd_Lado->setItemIndex(0);
    p = produto();
    const QStringList loja = p.lojas.split(u'|');
    // Checked before slicing, because mid() on a shorter list gives fewer items without complaint.
    ASSERT_EQ(loja.size(), 62);
    EXPECT_EQ(loja.mid(31, 25), QStringList({"3", "CORREDOR 4", "1.25", "0", "0", "2", "0", "0", "0", "0", "0", "0",
                                             "0", "0", "0", "45", "-18", "0", "0", "A", " ", "1", "1", "1", "0"}));

    // web shop: checked with no section, field 4 is a blank
    w->Ck_eCommerce->setChecked(true);
    w->edt_DescExport->setText("BISCOITO");
    p = produto();
    EXPECT_EQ(p[A::exportaecomp], "1");
    EXPECT_EQ(p.ecommerce.split(u'|').mid(0, 6), QStringList({"0", "0", "BISCOITO", " ", " ", " "}));
}

TEST_F(ProdutosInclusaoMono, SaveWritesEveryTableWithTheDepositInTheStoreRow)
{
    preencheGravavel();
    w->RadioGroup1->setItemIndex(3);
    w->edt_DescGondola1->setText("CORREDOR 4");
    w->edt_CompGondola->setText("1,25");
    w->edt_QtdGondola->setText("24");
    w->edt_TempMaxima->setText("8");
    w->edt_Predio->setText("B2");
    w->Ck_Perecivel->setChecked(false);
    w->Rd_Lado->setItemIndex(0);
    w->Ck_eCommerce->setChecked(true);
    w->edtDepSec->setText("01002");
    w->MemoDesc->setPlainText("Biscoito crocante");
    // Both rows name existing products, but the third column is what links them: the one marked OK
    // takes the new product's family group, 1, and the other stays at 0.
    w->Grid_Vinculos->setRows(1, {"1000", "BISCOITO | RECHEADO * CHOC", ""});
    w->Grid_Vinculos->setRows(2, {"1003", "BISCOITO RECHEADO MORANGO", "OK"});
    QTemporaryDir pasta;
    const QString foto = pasta.path() + QStringLiteral("/i41_produto.jpg");
    QFile jpeg(foto);
    ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
    jpeg.write(QByteArray(1000, 'j'));
    jpeg.close();
    w->escolheArquivo = [foto] { return foto; };
    w->btc_ImagemClick();
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Produto incluído com Sucesso"}));
    EXPECT_FALSE(w->isVisible());
    // New products get ids from 2001 on in this database. Amounts come back with the four decimals
    // of their columns, so the promotional "3" reads 3.0000.
    EXPECT_EQ(scalar("SELECT concat_ws('|', descricao, grupo_familia, venda_padrao, venda_fidel, tipo_produto, nivel, "
                     "tempo_prod, tipo_perda, minimo, icms_fora, id_cbsibs, exporta_ecom) FROM produtos WHERE id_produto = 2001"),
              "BISCOITO TIO JOAO 200 GR|1|9.9000|3.0000|4|4|01:30:00|2|0.0000|0.0000|1|1");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(':', ean, qtd_emb::int, tip_preco), ' ' ORDER BY ean) FROM ean "
                     "WHERE id_prod = 2001"),
              "07890000000017:1:0 17890000000014:12:1");
    EXPECT_EQ(scalar("SELECT concat_ws('|', cnpj, cod_fornec) FROM fornec_codigos WHERE id_prod = 2001"),
              "11222333000181|FD-10");
    EXPECT_EQ(scalar("SELECT concat_ws('|', id_proditem, qtde, nivel, tipo, venda) FROM composto WHERE id_prodbase = 2001"),
              "1000|2.0000|1|0|0.5000");
    // id_prodext joins the product padded to ten digits and the store in two: 0000002001 and 01.
    // The typed shelf values stand next to the defaults of the fields left alone, such as the
    // minimum temperature of 5.
    EXPECT_EQ(scalar("SELECT concat_ws('|', id_prodext, venda, localizacao, desc_gondola, comp_gond, qtd_gond, temp_max, "
                     "temp_min, predio, rua, nivel, perecivel, fragil, lado) FROM prodext WHERE id_prod = 2001"),
              "000000200101|9.9000|3|CORREDOR 4|1.2500|24|8.0000|5.0000|B2| |1|0|0|0");
    EXPECT_EQ(scalar("SELECT concat_ws('|', id_depsec, desc_img, desc_det) FROM ecommerce WHERE id_prod_fk = 2001"),
              "01.002|i41_produto.jpg|Biscoito crocante");
    EXPECT_EQ(scalar("SELECT length(imagem) FROM imagens WHERE id_prod_fk = 2001"), "1000");
    EXPECT_EQ(scalar("SELECT string_agg(id_produto || '=' || grupo_familia, ' ' ORDER BY id_produto) FROM produtos "
                     "WHERE id_produto IN (1000, 1003)"),
              "1000=0 1003=1");
}

// A web detail set longer than its column stays whole in sight and the save refuses it, creating nothing; held to
// its column, the product is created with the detail whole.
TEST_F(ProdutosInclusaoMono, TheWebDetailHoldsItsColumnAndTheProductIsCreated)
{
    preencheGravavel();
    w->Ck_eCommerce->setChecked(true);
    // Text set from code is not cut by the memo, so 221 characters reach the save and the refusal
    // has to come from there.
    w->MemoDesc->setPlainText(QString(221, u'c'));
    EXPECT_EQ(w->MemoDesc->toPlainText(), QString(221, u'c'));
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"O campo Descrição Detalhada do Produto aceita no máximo 220 "
                                               "caracteres (informados 221)."}));
    EXPECT_EQ(scalar("SELECT count(*) FROM produtos WHERE id_produto = 2001"), "0");
    dialogs.clear();
    w->MemoDesc->setPlainText(QString(220, u'c'));
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Produto incluído com Sucesso"}));
    EXPECT_EQ(scalar("SELECT desc_det FROM ecommerce WHERE id_prod_fk = 2001"), QString(220, u'c'));
}

TEST_F(ProdutosInclusaoMono, ARefusedCallWritesNothingAndTheFixedFormSavesOnce)
{
    preencheGravavel();
    // Row 1 still has a new barcode, so a call that kept its rows as it went would leave something
    // behind before failing on this one. contagem() is taken on both sides of the save to catch
    // that.
    w->Grid_Ean->setCells(0, 3, "07891234567895"); // already a barcode of product 1000
    const QString antes = contagem();
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Produto não Está Marcado para Exportação no eCommerce.",
                           "Erro de Gravação Produtos 2 Código de barras 07891234567895 já cadastrado",
                           "Tente Novamente, Por Favor"}));
    EXPECT_EQ(contagem(), antes);
    EXPECT_TRUE(w->isVisible());

    w->Grid_Ean->setCells(0, 3, "");
    dialogs.clear();
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Produto não Está Marcado para Exportação no eCommerce.",
                                               "Produto incluído com Sucesso"}));
    // Looked up by description, since a refused call can use up an id; the two attempts together
    // must leave one product.
    EXPECT_EQ(scalar("SELECT count(*) FROM produtos WHERE descricao = 'BISCOITO TIO JOAO 200 GR'"), "1");
    EXPECT_EQ(scalar("SELECT count(*) FROM prodext WHERE id_prod = (SELECT max(id_produto) FROM produtos)"), "1");
}

TEST_F(ProdutosInclusaoMono, AnUnknownCbsProfileAndAPictureOfTheLimit)
{
    // The "000" stands for a CST left by an earlier lookup. Return starts the search, and a failed
    // one must empty the field, or the old CST would stay beside an id it does not belong to.
    w->edtIdCbs->setText("99");
    w->edtCstIbs->setText("000");
    QTest::keyClick(w->edtIdCbs, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), QStringList({"Id Cbs/Ibs Não Encontrado"}));
    EXPECT_EQ(w->edtCstIbs->text(), "");

    QTemporaryDir pasta;
    const QString pequena = pasta.path() + QStringLiteral("/i41_pequena.jpg");
    const QString grande = pasta.path() + QStringLiteral("/i41_grande.jpg");
    const auto escreve = [](const QString &nome, qsizetype bytes) {
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'a'));
    };
    // One byte under the limit and the limit itself: 239999 is taken and 240000 refused.
    escreve(pequena, 239999);
    escreve(grande, 240000);
    dialogs.clear();
    w->escolheArquivo = [pequena] { return pequena; };
    w->btc_ImagemClick();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(w->pNomeImagem, "i41_pequena.jpg");
    w->escolheArquivo = [grande] { return grande; };
    w->btc_ImagemClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"O Tamanho máximo da imagem não deve ultrapassar 240 Kbytes.",
                                               "Por favor, reduza o tamanho da Imagem."}));
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro de produto.");
    // A refused picture leaves the earlier one in place, name and bytes together, so the two
    // cannot come from different files.
    EXPECT_EQ(w->pNomeImagem, "i41_pequena.jpg");
    EXPECT_EQ(w->bytesImagem.size(), 239999);
}
} // namespace
