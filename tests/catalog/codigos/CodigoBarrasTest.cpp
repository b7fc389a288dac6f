#include "../ProdutoFixture.h"

#include "catalog/Registro.h"
#include "catalog/codigos/CodigosComum.h"
#include "catalog/codigos/frm_CodigoBarras.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "support/Logado.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace codigos;

namespace
{
TEST(CodigosEan, CheckDigitsAndInternalCodes)
{
    struct Caso
    {
        const char *codigo;
        bool confere;
    };
    for (const Caso &c : {Caso{"07891234567895", true}, Caso{"07891234567890", false}, Caso{"", true},
                          Caso{"00000012345670", true}, Caso{"00000001234567", false}})
        EXPECT_EQ(dvConfere(c.codigo), c.confere) << c.codigo;
    EXPECT_EQ(geraDv("1234567"), "00000012345670");
    EXPECT_EQ(proximoInterno("00000000012345"), "00000000012355");
    EXPECT_EQ(proximoInterno("00000000000000"), "00000000000017");
}

TEST(CodigosEan, PackageAndWholesalePrices)
{
    EXPECT_EQ(precoEmbalagem(Money(10), Money(6), Money(5)), Money(57));
    EXPECT_EQ(precoEmbalagem(Money::fromRaw(25000), Money(1), Money(10)), Money::fromRaw(22500));
    // 1,0001 less 50 %: the discount 0,50005 goes to the even 0,5000
    EXPECT_EQ(precoEmbalagem(Money::fromRaw(10001), Money(1), Money(50)), Money::fromRaw(5001));
    EXPECT_EQ(totalAtacado(Money::fromRaw(22500), Money(12)), "27,00");
    EXPECT_EQ(totalAtacado(Money::fromRaw(10005), Money::fromRaw(5000)), "0,50");
}

TEST(CodigosEan, PercentageKeyFilter)
{
    struct Caso
    {
        const char *texto;
        QChar tecla;
        bool digita;
        QChar resultado;
    };
    const Caso casos[] = {{"5", u'.', true, u','},     {"5,", u',', true, QChar()}, {"5,25", u'1', true, QChar()},
                          {"5,2", u'1', true, u'1'},    {"", QChar(8), true, QChar(8)}, {"5", u'-', false, u'-'},
                          {"5", QChar(13), false, QChar(13)}};
    for (const Caso &c : casos)
    {
        QChar k = c.tecla;
        EXPECT_EQ(filtraPercentual(c.texto, k), c.digita) << c.texto;
        EXPECT_EQ(k, c.resultado) << c.texto;
    }
}

class CodigoBarras : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(produtoFixture());
    }

    std::unique_ptr<TfrmCodigoBarras> abre(const QList<QStringList> &linhas = {})
    {
        catalog::registraJanelas();
        auto classe = forms::findClass(QStringLiteral("TfrmCodigoBarras"));
        EXPECT_TRUE(classe.has_value());
        std::unique_ptr<TfrmCodigoBarras> w(qobject_cast<TfrmCodigoBarras *>(classe->create(raiz(), meios())));
        w->vendaPadrao = Money(10);
        // the caller's grid copied in
        StringGrid chamador;
        montaGradeEan(chamador);
        chamador.setRowCount(int(linhas.size()) + 1);
        for (int r = 0; r < linhas.size(); ++r)
            chamador.setRows(r + 1, linhas[r]);
        copiaLinhas(chamador, *w->StringGrid, ColunasEan);
        w->show();
        return w;
    }
    static QStringList linha(const TfrmCodigoBarras &w, int r) { return w.StringGrid->Rows(r); }
    static QStringList linhaEan(const char *codigo, const char *qtd = "1")
    {
        return {codigo, qtd, Multiplica, Proporc, "", "", Nao, "", "", "", Nao};
    }
    void enter(QLineEdit *e) { QTest::keyClick(e, Qt::Key_Return); }
};

TEST_F(CodigoBarras, OpensOnTheCallersGrid)
{
    auto w = abre({linhaEan("07891234567895", "6")});
    EXPECT_EQ(w->windowTitle(), " Manutenção Códigos de Barras Produtos Novos - Inclusão");
    EXPECT_EQ(w->StringGrid->Rows(0), QStringList({" Cód.Barras", "Qt.Embalagem", " Mult/Div", " Tipo Preço", "     %",
                                                  " Venda R$", "  Atacado", " Qt.Atac.", " %Desc.Atac.", " R$ Atacado",
                                                  " eCommerce"}));
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(w->edt_Ean->text(), "07891234567895");
    EXPECT_EQ(w->edt_Quantidade->text(), "6");
    EXPECT_EQ(w->lbl_VendaPadrao->text(), "Venda Padrão Unidade R$ 10,00");
    EXPECT_FALSE(w->edt_Ean->isEnabled());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(CodigoBarras, EnterOffersTheCheckDigitOnlyBelowTheBound)
{
    auto w = abre();
    w->btnNovoClick();
    EXPECT_TRUE(w->BtcBuscaLivre->isEnabled());
    w->edt_Ean->setText("1234567");
    dialogs.answerYes();
    QChar k(13);
    w->edt_EanKeyPress(w->edt_Ean, k);
    EXPECT_EQ(w->edt_Ean->text(), "00000012345670");
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, "Dígito Verificador Inválido");
    EXPECT_EQ(dialogs.shown()[0].title, "Verificação EAN");
    EXPECT_EQ(dialogs.shown()[1].text, "Deseja que o Sistema Gere o DV ?");

    // 8 significant digits, above the bound: no offer (an unexpected question would throw)
    dialogs.clear();
    w->edt_Ean->setText("78912345");
    w->edt_EanKeyPress(w->edt_Ean, k);
    EXPECT_EQ(dialogs.messages(), QStringList({"Dígito Verificador Inválido"}));
    EXPECT_EQ(w->edt_Ean->text(), "00000078912345");
}

TEST_F(CodigoBarras, EnterRefusesCodesOfTheGridAndOfTheTable)
{
    auto w = abre({linhaEan("00000012345670")});
    w->btnNovoClick();
    QChar k(13);
    w->edt_Ean->setText("00000012345670");
    w->edt_EanKeyPress(w->edt_Ean, k);
    w->edt_Ean->setText("7891234567895");
    w->edt_EanKeyPress(w->edt_Ean, k);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, "Código já Existente");
    EXPECT_EQ(dialogs.shown()[0].title, "Verificação EAN");
    EXPECT_EQ(dialogs.shown()[1].text, "EAN Já Existente");
    EXPECT_EQ(dialogs.shown()[1].title, "Consulta EAN");
}

TEST_F(CodigoBarras, FreeInternalCode)
{
    auto w = abre();
    w->btnNovoClick();
    w->BtcBuscaLivreClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Não Achei Nenhum Ean como Parâmetro"}));
    EXPECT_EQ(dialogs.lastTitle(), "ERP Velquor");
    EXPECT_EQ(w->edt_Ean->text(), "");

    dialogs.clear();
    exec("INSERT INTO ean (ean, id_prod) VALUES ('00000000012345', 1001), ('00000000888889', 1002)");
    w->BtcBuscaLivreClick();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(w->edt_Ean->text(), "00000000012355");

    // a failed look-up is shown and proposes nothing
    exec("ALTER TABLE ean RENAME TO ean_velha");
    w->edt_Ean->clear();
    w->BtcBuscaLivreClick();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.lastMessage().startsWith("ERRO Acesso ao Banco ")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(w->edt_Ean->text(), "");
}

TEST_F(CodigoBarras, PackageAndWholesalePricesOnTheKeys)
{
    auto w = abre();
    w->btnNovoClick();
    w->edt_Quantidade->setText("6");
    w->Rd_TipoPreco->setItemIndex(1);
    w->edt_Percentual->setText("5");
    QTest::keyClick(w->edt_Percentual, Qt::Key_Return);
    EXPECT_EQ(w->edt_Venda->text(), "57,00");
    EXPECT_EQ(w->edt_Percentual->text(), "5");
    QTest::keyClick(w->edt_Percentual, Qt::Key_Minus);
    EXPECT_EQ(w->edt_Percentual->text(), "5");

    w->vendaPadrao = Money::fromRaw(25000);
    w->edt_Quantidade->setText("1");
    w->Rd_Atacado->setItemIndex(1);
    w->edt_QtdAtacado->setText("12");
    w->edt_DescAtacado->setText("10");
    QTest::keyClick(w->edt_DescAtacado, Qt::Key_Return);
    EXPECT_EQ(w->edt_VendaAtac->text(), "2,25");
    EXPECT_EQ(w->edt_AtacTotal->text(), "27,00");

    // a percentage of 0 sends the choices back
    w->edt_Percentual->setText("0");
    QTest::keyClick(w->edt_Percentual, Qt::Key_Return);
    EXPECT_EQ(w->Rd_TipoPreco->ItemIndex(), 0);
    EXPECT_EQ(w->edt_Venda->text(), "");
    w->edt_DescAtacado->setText("");
    QTest::keyClick(w->edt_DescAtacado, Qt::Key_Return);
    EXPECT_EQ(w->Rd_Atacado->ItemIndex(), 0);
    EXPECT_EQ(w->edt_QtdAtacado->text(), "");

    w->vendaPadrao = Money();
    w->edt_Percentual->setText("5");
    QTest::keyClick(w->edt_Percentual, Qt::Key_Return);
    EXPECT_EQ(w->edt_Venda->text(), "0,00");
}

TEST_F(CodigoBarras, LeavingTheChoicesAndTheWebShopKeys)
{
    auto w = abre();
    w->btnNovoClick();
    QWidget *tipo = w->Rd_TipoPreco->findChildren<QRadioButton *>().first();
    QWidget *atacado = w->Rd_Atacado->findChildren<QRadioButton *>().first();
    w->edt_Quantidade->setText("6");
    w->edt_Percentual->setText("5");
    w->ChangeExit(tipo);
    EXPECT_EQ(w->edt_Venda->text(), "10,00"); // the unit price, not the package's
    EXPECT_EQ(w->edt_Percentual->text(), "");
    EXPECT_FALSE(w->edt_Percentual->isEnabled());
    w->Rd_TipoPreco->setItemIndex(1);
    w->ChangeExit(tipo);
    EXPECT_TRUE(w->edt_Percentual->isEnabled());
    w->Rd_Atacado->setItemIndex(1);
    w->ChangeExit(atacado);
    EXPECT_TRUE(w->edt_QtdAtacado->isEnabled());
    w->Rd_Atacado->setItemIndex(0);
    w->edt_QtdAtacado->setText("12");
    w->ChangeExit(atacado);
    EXPECT_FALSE(w->edt_QtdAtacado->isEnabled());
    EXPECT_EQ(w->edt_QtdAtacado->text(), "");

    w->Rd_TipoPreco->setItemIndex(0);
    w->edt_Ean->setText("00000012345670");
    dialogs.answerYes();
    QChar k(13);
    w->Ck_eCommerceKeyPress(w->Ck_eCommerce, k);
    EXPECT_EQ(w->StringGrid->Cells(0, 1), "00000012345670");
    dialogs.answerYes();
    k = QChar(27);
    w->Ck_eCommerceKeyPress(w->Ck_eCommerce, k);
    EXPECT_EQ(dialogs.messages(), QStringList({}));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, "Deseja Gravar ?");
    EXPECT_EQ(dialogs.shown()[1].text, "Deseja Abandonar ?");
    EXPECT_EQ(dialogs.shown()[1].title, "Confirmação");
    EXPECT_FALSE(w->isVisible());
}

TEST_F(CodigoBarras, SaveNamesOnlyTheLastFailure)
{
    auto w = abre();
    w->btnNovoClick();
    w->edt_Ean->setText("00000012345670");
    w->Rd_Atacado->setItemIndex(1);
    w->edt_Quantidade->setText("0");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Quantidade Código de Barras"}));
    EXPECT_EQ(dialogs.lastTitle(), "Validações Códigos de Barras");
    EXPECT_EQ(w->edt_Quantidade->text(), "1");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Quantidade Atacado");
    EXPECT_EQ(w->pBotao, "INC");

    dialogs.clear();
    w->edt_Ean->clear();
    w->Rd_Atacado->setItemIndex(0);
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Código de Barras"}));
    EXPECT_EQ(w->StringGrid->Cells(0, 1), "");
}

TEST_F(CodigoBarras, SaveFillsTheFirstFreeRowThenGrows)
{
    auto w = abre({linhaEan("07891234567895"), linhaEan(""), linhaEan("17891234567892")});
    w->btnNovoClick();
    w->edt_Ean->setText("12345670");
    w->edt_Quantidade->setText("6");
    w->Rd_MultDiv->setItemIndex(1);
    w->Rd_TipoPreco->setItemIndex(1);
    w->edt_Percentual->setText("5");
    QTest::keyClick(w->edt_Percentual, Qt::Key_Return);
    w->Rd_Atacado->setItemIndex(1);
    w->edt_QtdAtacado->setText("12");
    w->edt_DescAtacado->setText("10");
    QTest::keyClick(w->edt_DescAtacado, Qt::Key_Return);
    w->Ck_eCommerce->setChecked(true);
    w->btnSalvarClick();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(linha(*w, 2), QStringList({"00000012345670", "6", Divide, Desconto, "5", "57,00", Sim, "12", "10",
                                         "54,00", Sim}));

    w->btnNovoClick();
    w->edt_Ean->setText("00000000012355");
    w->edt_Quantidade->setText("1");
    w->Rd_TipoPreco->setItemIndex(2);
    w->btnSalvarClick();
    EXPECT_EQ(w->StringGrid->RowCount(), 5);
    EXPECT_EQ(linha(*w, 4), QStringList({"00000000012355", "1", Multiplica, NaoVende, "", "", Nao, "", "", "", Nao}));

    // a duplicate is refused in "INC"; the row's own code is no duplicate in "ALT"
    w->btnNovoClick();
    w->edt_Ean->setText("17891234567892");
    w->edt_Quantidade->setText("1");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Código já Existente");
    w->btnDesfazClick();
    w->StringGrid->setRow(3);
    w->StringGridClick();
    w->btnEditarClick();
    EXPECT_FALSE(w->edt_Ean->isEnabled());
    w->edt_Quantidade->setText("12");
    w->btnSalvarClick();
    EXPECT_EQ(w->StringGrid->Cells(EanQtdEmb, 3), "12");
}

TEST_F(CodigoBarras, RowsReadBackAndDeletion)
{
    QStringList carregada = linhaEan("17891234567892", "6");
    carregada[EanTipoPreco] = Proporcional;
    carregada[EanMultDiv] = Divide;
    auto w = abre({linhaEan("07891234567895"), carregada, linhaEan("00000012345670"), linhaEan("00000000012355")});
    w->StringGrid->setRow(2);
    w->StringGridClick();
    EXPECT_EQ(w->Rd_TipoPreco->ItemIndex(), 0);
    EXPECT_EQ(w->Rd_MultDiv->ItemIndex(), 1);

    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.shown().front().text, "Deseja Excuir esse Item ?");
    EXPECT_EQ(w->StringGrid->RowCount(), 4);
    EXPECT_EQ(w->StringGrid->Cells(0, 2), "00000012345670");
    EXPECT_EQ(w->StringGrid->Cells(0, 3), "00000000012355");

    // the boxes are emptied: Edit needs a row first
    dialogs.clear();
    w->btnEditarClick();
    w->btnDeletarClick();
    ASSERT_EQ(dialogs.shown().size(), 2);
    for (const auto &s : dialogs.shown())
    {
        EXPECT_EQ(s.text, "Selecione um Item na Grade");
        EXPECT_EQ(s.title, "Alteração EAN");
    }
    EXPECT_EQ(w->pBotao, "NUL");
}
} // namespace
