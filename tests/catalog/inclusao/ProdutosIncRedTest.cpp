/*
 * Drives the reduced inclusion window through its widgets and handlers, with a real database
 * behind it and the dialogs answered by the test. The usual path is to identify the product,
 * generate its description, fill in the rest and save; the save asks for a generated description
 * first. Tests queue an answer before the action that opens a question, then compare the messages,
 * the fields and the stored rows. Each test gets a window of its own, opened in SetUp after the
 * data and the session are ready.
 */
#include "../ProdutoFixture.h"

#include "catalog/Registro.h"
#include "catalog/inclusao/frm_ProdutosIncRed.h"
#include "core/VarGlobais.h"
#include "registries/Registro.h"
#include "support/Logado.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class ProdutosIncRed : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(produtoFixture());
        // This window lists names and brands from their tables, so they are inserted here and not
        // put into the session. The cfop table is emptied to leave 5102 as its one row, which
        // makes every other code unknown. After setval the first product saved is 2001.
        exec("INSERT INTO unidades (id_unidade, siglaunidade, descunidade) VALUES (5, 'GR', 'GRAMAS'), (7, 'KG', 'QUILO');"
             "INSERT INTO nomeprodutos (id_nomeproduto, nomeproduto) VALUES (12, 'BISCOITO'),"
             " (77, 'BISCOITO WAFER RECHEADO SABOR BAUNILHA');"
             "INSERT INTO marcas (id_marca, nomemarca) VALUES (34, 'TIO JOAO');"
             "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms, exporta, mod_bc)"
             " VALUES (6, 'SUBSTITUICAO', 0, '60', 0, 0, 0, 'ST', 1);"
             "UPDATE perfil_fiscal SET exporta = 'T18', mod_bc = 3 WHERE id_perfil_fiscal = 5;"
             "DELETE FROM cfop; INSERT INTO cfop (id_cfop, desccfop) VALUES ('5102', 'VENDA');"
             "SELECT setval(pg_get_serial_sequence('produtos', 'id_produto'), 2000)");
        entra(usuarioLogado()); // the chain's three stores
        catalog::registraJanelas();
        registries::registraJanelas();
        w = std::make_unique<TfrmProdutosIncRed>(raiz(), meios());
        w->show();
        dialogs.clear();
    }
    void TearDown() override
    {
        // Destroyed before the base's TearDown, as the window still uses the parent and services
        // that belong to the base.
        w.reset();
        Logado::TearDown();
    }
    // nome is the position in the list and not the code: 0 is BISCOITO, 1 the name of 38
    // characters. Brand and unit are always the first entries, TIO JOAO and GRAMAS.
    void identifica(int nome, const char *quantidade, const char *complemento = "")
    {
        w->Cb_IdentProd->setCurrentIndex(nome);
        w->Cb_Marca->setCurrentIndex(0);
        w->Cb_IdentUnidade->setCurrentIndex(0);
        w->edt_QtdUnidade->setText(quantidade);
        w->edt_DescComplementar->setText(complemento);
    }
    // A generated description and a form every check accepts.
    void preencheValido()
    {
        identifica(0, "200");
        // Has to follow identifica, whose fields it reads, and gives the description and family
        // key that the save needs.
        w->btn_GeraDescricaoClick(); // a family of its own: nothing offered
        w->edt_Categoria->setText("01.02.03.04");
        w->cmb_CstPisCof->setCurrentIndex(0);
        w->edt_CnpjFab->setText("11222333000181");
        w->cb_Unidade->setCurrentIndex(0);
        w->edt_Fator->setText("12");
        w->edt_Markup->setText("35,5");
        w->edt_NCM->setText("19053100");
        w->edt_Desc_NCM->setText("BISCOITOS E BOLACHAS");
        w->cmb_PerfilFiscal->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the profile's fields are filled by this
        // call. The CFOP comes after it and is not touched by it any more.
        w->aplicaPerfilFiscal();
        w->edt_Cfop->setText("5102");
        w->edt_Ean->setText("7891000100103");
        // Whatever the filling showed is dropped here, so a test can compare the full list of
        // messages of its own action.
        dialogs.clear();
    }
    QString contagem()
    {
        return scalar("SELECT concat_ws(' ', (SELECT count(*) FROM produtos), (SELECT count(*) FROM ean), "
                      "(SELECT count(*) FROM prodext))");
    }
    std::unique_ptr<TfrmProdutosIncRed> w;
};

TEST_F(ProdutosIncRed, OpensWithItsListsOnOnePage)
{
    EXPECT_EQ(w->windowTitle(), " Cadastramento Reduzido de Produtos");
    EXPECT_EQ(w->Cb_IdentProd->itemText(0), "BISCOITO-0000012");
    EXPECT_EQ(w->Cb_Marca->itemText(0), "TIO JOAO-0000034");
    EXPECT_EQ(w->Cb_IdentUnidade->itemText(0), "GRAMAS-GR-0000005");
    // the profile's description shown, its packed record kept for the window
    EXPECT_EQ(w->cmb_PerfilFiscal->itemText(0), "TRIBUTADO 18");
    // The fields follow the profile's columns: id 5, description, ICMS 18, CST 00, reduction 0,
    // FECP 2, credit 1, T18 and base mode 3. The bars at both ends make the first split field an
    // empty one, so the id is field 1.
    EXPECT_EQ(w->cmb_PerfilFiscal->itemData(0).toString(), "|5|TRIBUTADO 18|18|00|0|2|1|T18|3|");
    // -1 means nothing chosen: the user has to decide on these, while the lists checked next open
    // with a default.
    for (QComboBox *c : {w->Cb_IdentProd, w->cb_Unidade, w->cmb_PerfilFiscal, w->cmb_CstPisCof})
        EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
    EXPECT_EQ(w->Cb_IntFra->currentText(), "0 Produto Inteiro");
    EXPECT_EQ(w->Cmb_CstIpi->currentText(), "51-Saída Tributada c/Alíquota Zero");
    EXPECT_EQ(w->Cb_ModBc->currentIndex(), 3);
    EXPECT_FALSE(w->Cmb_CstIpi->isVisible());
    EXPECT_FALSE(w->btc_Imagem->isVisible());
    EXPECT_TRUE(w->edt_Validade->isReadOnly());
    // The validity opens for typing once the entry after "0 Produto Inteiro" is chosen. The
    // handler is called by hand because a change of index from code does not act as a user's
    // choice.
    w->Cb_IntFra->setCurrentIndex(1);
    w->CbIntFra();
    EXPECT_FALSE(w->edt_Validade->isReadOnly());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Leaves a picture of the window for the eye; nothing is compared with it and a failed save
    // does not fail the test.
    w->grab().save(testsupport::snapshotPath(QStringLiteral("i42_increduzida.png")));
}

TEST_F(ProdutosIncRed, GeneratorKeepsAnEmptyQuantityInItsPlace)
{
    struct Caso
    {
        // gerou is the expected state of public_GerouDescricao, and chave the family key, which
        // stays empty when the generator refuses.
        int nome;
        const char *quantidade, *complemento, *descricao, *chave;
        bool gerou;
        QStringList mensagens;
    };
    // The key literals are split where the quantity begins: 21 digits of product, brand and unit,
    // then 5,00. With "0,00" the number is left out but both blanks around it stay, hence the
    // double blank before GR. The description that is too long remains in the field, without a key
    // and with the flag off.
    const Caso casos[] = {
        {0, "5", "", "BISCOITO TIO JOAO 5 GR ", "000001200000340000005" "5,00", true, {}},
        {0, "1,00", "", "BISCOITO TIO JOAO 1 GR ", "000001200000340000005" "1,00", true, {}},
        {0, "0,00", "", "BISCOITO TIO JOAO  GR ", "000001200000340000005" "0,00", true, {}},
        // 38 + 1 + 8 + 1 + 1 + 1 + 2 + 1 = 53 characters
        {1, "1", "", "BISCOITO WAFER RECHEADO SABOR BAUNILHA TIO JOAO 1 GR ", "", false,
         {"Tamanho Máximo Descrição é 50 Caracteres", "Abrevie a Descrição Complementar"}},
        {0, " ", "", "", "", false, {"Descreva a Quantidade, por Favor"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.quantidade);
        // The window is the same for all the rows, so description, key and flag are reset;
        // otherwise a result left by the row before could pass for this one's.
        w->edt_DescProd->clear();
        w->familiaProd.clear();
        w->public_GerouDescricao = false;
        identifica(c.nome, c.quantidade, c.complemento);
        dialogs.clear();
        w->btn_GeraDescricaoClick();
        EXPECT_EQ(w->edt_DescProd->text(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(w->familiaProd, QString::fromUtf8(c.chave));
        EXPECT_EQ(w->public_GerouDescricao, c.gerou);
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        // The label is checked for generated descriptions alone, as a refused one says nothing
        // about it here.
        if (c.gerou)
        {
            EXPECT_EQ(w->lbl_NaQtde->text(), "em gramas");
        }
    }
    // a family that exists is a warning, and its first member is offered
    identifica(0, "20");
    dialogs.clear();
    // Queued before the click, because the question opens and waits for its answer inside that
    // call.
    dialogs.answerNo();
    w->btn_GeraDescricaoClick();
    ASSERT_GE(dialogs.shown().size(), 2u);
    // The question is the last dialog but one, and the hint on importing by hand follows the "no".
    // Checking the size first keeps the subtraction from running below zero.
    EXPECT_EQ(dialogs.shown()[dialogs.shown().size() - 2].text,
              "Existem produtos similares ao que está sendo cadastrado.\r    "
              "Deseja carregar as informações destes produtos?");
    EXPECT_EQ(dialogs.lastMessage(), "Caso deseje importar dados similares, clique em \"Buscar similaridades\"\r"
                                     "       ou preencha manualmente as informações requeridas.");
    EXPECT_EQ(dialogs.lastTitle(), "Inclusão de produtos");
    // Declining the import does not undo the description: the new product may still be saved as a
    // member of that family.
    EXPECT_TRUE(w->public_GerouDescricao);
    // typing another quantity or complement asks for a new description
    QTest::keyClicks(w->edt_QtdUnidade, "0");
    EXPECT_FALSE(w->public_GerouDescricao);
    w->public_GerouDescricao = true;
    QTest::keyClicks(w->edt_DescComplementar, "X");
    EXPECT_FALSE(w->public_GerouDescricao);
}

TEST_F(ProdutosIncRed, SimilarProductFromAStoredModel)
{
    w->codigoProduto = 1000;
    // The model is asked for by its id with an empty family key, and the request comes without a
    // question, so nothing may be shown.
    w->carregaSimilaridades(QString(), 1000);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Three sources meet here: the product itself, the descriptions looked up for its codes
    // (category, manufacturer, NCM, CFOP), and the values of profile 5, such as ICMS 18 and FECP
    // 2. Quantities appear without the zeros of the database, 20 and 24.
    const std::pair<QLineEdit *, const char *> campos[] = {
        {w->edt_Categoria, "01.02.03.04"}, {w->edt_DescCategoria, "BISCOITOS"},
        {w->edt_CnpjFab, "11222333000181"}, {w->edt_RazaoFab, "FABRICA DOCE LTDA"},
        {w->edt_NCM, "19053100"}, {w->edt_Desc_NCM, "BISCOITOS E BOLACHAS"},
        {w->edt_Beneficio, "SP810001"}, {w->edt_Cfop, "5102"}, {w->edt_DescCFOP, "VENDA"},
        {w->edt_Cest, "1700100"}, {w->edt_QtdUnidade, "20"}, {w->edt_Fator, "24"},
        {w->edt_DescProd, "BISCOITO   RECHEADO   CHOC"},
        {w->edt_IdPerfil, "5"}, {w->edt_ICMS, "18"}, {w->edt_CstVarejo, "00"}, {w->edt_Fecp, "2"}};
    for (const auto &[campo, valor] : campos)
        EXPECT_EQ(campo->text(), QString::fromUtf8(valor)) << campo->objectName().toStdString();
    // the profile is chosen by its id; the lists by the model's codes
    EXPECT_EQ(w->cmb_PerfilFiscal->currentIndex(), 0);
    // The credit box follows the profile's credit field, 1 in the record of profile 5.
    EXPECT_TRUE(w->Ck_Credito->isChecked());
    EXPECT_EQ(w->Cb_IdentProd->currentText(), "BISCOITO-0000012");
    EXPECT_EQ(w->Cb_Marca->currentText(), "TIO JOAO-0000034");
    EXPECT_EQ(w->Cb_IdentUnidade->currentText(), "GRAMAS-GR-0000005");
    EXPECT_EQ(w->cb_Unidade->currentText(), "CX");
    EXPECT_EQ(w->Cb_TipoProduto->currentIndex(), 4);
    EXPECT_EQ(w->cmb_CstPisCof->currentIndex(), 4);
    // a product chosen by look-up needs its own description before the save
    EXPECT_FALSE(w->public_GerouDescricao);
}

TEST_F(ProdutosIncRed, SaveOnAThreeStoreChain)
{
    preencheValido();
    dialogs.answerYes();
    w->ColorButton1Click();
    // Comparing the full list also proves that no warning came before the success message.
    EXPECT_EQ(dialogs.messages(), QStringList({"Produto incluído com Sucesso"}));
    EXPECT_EQ(dialogs.lastTitle(), "Inclusão de Produtos / Lojas");
    // A successful save closes the window; the refusals below leave it open.
    EXPECT_FALSE(w->isVisible());
    // The description in the field ends in a blank and is stored without it. "35,5" becomes
    // 35.5000, and the CBS/IBS profile, which this form does not fill in, is stored as NULL; it is
    // tested with IS NULL because concat_ws would skip it silently.
    EXPECT_EQ(scalar("SELECT concat_ws('|', descricao, familia, qtd_unidade, markup, tempo_reposicao, id_cbsibs IS NULL, "
                     "cst_ipi, mod_bc, nivel, perfil_fiscal, validade_dias) FROM produtos WHERE id_produto = 2001"),
              "BISCOITO TIO JOAO 200 GR|000001200000340000005200,00|200.0000|35.5000|10|t|1|3|1|5|000");
    // The 13 digits typed are stored with a zero in front, 14 in all, and the field shows the same
    // form afterwards. The packing quantity is 1.
    EXPECT_EQ(scalar("SELECT concat_ws('|', ean, qtd_emb, tip_preco) FROM ean WHERE id_prod = 2001"),
              "07891000100103|1.0000|0");
    EXPECT_EQ(w->edt_Ean->text(), "07891000100103");
    // The form was given no price, so the product starts at zero in each of the three stores.
    EXPECT_EQ(scalar("SELECT string_agg(id_loja || ':' || venda, ' ' ORDER BY id_loja) FROM prodext WHERE id_prod = 2001"),
              "1:0.0000 2:0.0000 3:0.0000");
}

TEST_F(ProdutosIncRed, RefusalsWriteNothing)
{
    struct Caso
    {
        const char *nome;
        // Spoils one thing in a form that was valid, so the message can be traced to that change.
        // titulo may be empty, which stands for the application's default title, and foco is the
        // object name of the widget that must receive the focus.
        std::function<void(TfrmProdutosIncRed &)> quebra;
        const char *mensagem, *titulo, *foco;
    };
    // In 7891000100103 the first twelve digits weighted 1 and 3 in turn add up to 47, so the check
    // digit is 50 - 47 = 3 and the ending 4 is refused. The barcode already held has a correct
    // digit and therefore gets as far as the look-up.
    const Caso casos[] = {
        {"check digit", [](auto &f) { f.edt_Ean->setText("7891000100104"); }, "Dígito Verificador Inválido",
         "Verificação EAN", "edt_Ean"},
        {"barcode held", [](auto &f) { f.edt_Ean->setText("07891234567895"); }, "EAN Já Existente", "Consulta EAN",
         "edt_Ean"},
        {"CST 60 without CEST",
         [](auto &f) {
             // Position 1 is the profile with CST 60. Applying it comes first and clearing the
             // CEST last, so that the CEST is empty whatever the profile writes.
             f.cmb_PerfilFiscal->setCurrentIndex(1);
             f.aplicaPerfilFiscal();
             f.edt_Cfop->setText("5405");
             f.edt_Cest->clear();
         },
         "CST 60 é Obrigatório o Cest", "Validações Produto", "edt_Cest"},
        {"markup", [](auto &f) { f.edt_Markup->setText("0"); }, "Informe o Markup, por Favor", "", "edt_Markup"},
        {"NCM description", [](auto &f) { f.edt_Desc_NCM->setText("BI"); }, "Informe o código e a descrição NCM",
         "Validações Produto", "edt_NCM"},
        {"emoji in the description", [](auto &f) { f.edt_DescProd->setText(QStringLiteral("BOLO 🎂 200 GR")); },
         "A descrição do produto tem \"🎂\" (U+1F382), que os arquivos dos PDVs e das balanças, a NF-e e o SPED não "
         "levam. Retire-o ou troque-o por outro.",
         "Validações Descrição", "edt_DescComplementar"},
    };
    const QString antes = contagem();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Refills and regenerates for each row, which repairs what the row before had broken. It
        // clears the recorded dialogs at its end, so the answer is queued after it.
        preencheValido();
        c.quebra(*w);
        dialogs.answerYes();
        w->ColorButton1Click();
        EXPECT_EQ(dialogs.messages(), QStringList({QString::fromUtf8(c.mensagem)}));
        EXPECT_EQ(dialogs.lastTitle(), *c.titulo ? QString::fromUtf8(c.titulo) : QStringLiteral("ERP Velquor"));
        // Stops here if nothing has the focus, as the next line would follow a null pointer.
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromUtf8(c.foco));
        EXPECT_TRUE(w->isVisible());
    }
    // One comparison after the loop covers all the rows, since a product saved by any of them
    // would still be counted.
    EXPECT_EQ(contagem(), antes);
    // without a generated description the save asks for one first
    w->public_GerouDescricao = false;
    dialogs.clear();
    w->ColorButton1Click();
    EXPECT_EQ(dialogs.messages(), QStringList({"Pressione ENTER p/Gerar Descrição"}));
    EXPECT_EQ(dialogs.lastTitle(), "Descrição");
}

TEST_F(ProdutosIncRed, BarcodeAndCfopOnEnter)
{
    // Typed with 13 digits, it is padded to 14 before the look-up, as that is how barcodes are
    // stored; unpadded it would not match the one registered.
    w->edt_Ean->setText("7891234567895");
    w->edt_EanKeyPress();
    EXPECT_EQ(w->edt_Ean->text(), "07891234567895");
    EXPECT_EQ(dialogs.messages(), QStringList({"EAN Já Existente"}));
    dialogs.clear();
    w->edt_Ean->setText("7891000100103");
    w->edt_EanKeyPress();
    // A free barcode with a correct check digit passes without a word.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // the CFOP found clears a benefit the CST does not carry
    w->cmb_PerfilFiscal->setCurrentIndex(0);
    w->aplicaPerfilFiscal();
    w->edt_Beneficio->setText("SP810001");
    // Two steps are needed. The first Enter turns 6102, a code for sales to other states, into
    // 5102 and says so; the second looks up 5102, fills in its description and empties the
    // benefit.
    w->edt_Cfop->setText("6102");
    QTest::keyClick(w->edt_Cfop, Qt::Key_Return);
    EXPECT_EQ(w->edt_Cfop->text(), "5102");
    EXPECT_EQ(dialogs.messages(), QStringList({"Utilize Cfop Operações Estaduais"}));
    QTest::keyClick(w->edt_Cfop, Qt::Key_Return);
    EXPECT_EQ(w->edt_DescCFOP->text(), "VENDA");
    EXPECT_EQ(w->edt_Beneficio->text(), "");
}
} // namespace
