#include "ItensSped.h"

#include "core/janelas/ColorButton.h"

#include <gtest/gtest.h>

namespace
{
using W = TfrmItensSped;

class ItensSpedItem : public testsupport::ItensSped
{
protected:
    std::unique_ptr<W> abreItem(const QString &cnpj = Energia)
    {
        auto w = abre();
        cabecalho(*w, "1", cnpj);
        w->ColorButton1Click();
        dialogs.clear();
        return w;
    }
};

TEST_F(ItensSpedItem, Aritmetica)
{
    struct Caso
    {
        QLineEdit *W::*campo;
        QString quantidade, total, taxa;
        QLineEdit *W::*resultado;
        QString esperado;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {&W::edt_TotItem, "3", "10,00", "", &W::edt_VlUnit, "3,33", {}},
        {&W::edt_TotItem, "7", "100,00", "", &W::edt_VlUnit, "14,28", {}},
        {&W::edt_TotItem, "0", "10,00", "", &W::edt_VlUnit, "", {"Informe a Quantidade / Validação Item"}},
        {&W::edt_TotItem, "", "10,00", "", &W::edt_VlUnit, "", {"Informe a Quantidade / Validação Item"}},
        {&W::edt_perpis, "1", "1000,00", "1,65", &W::edt_ValorPis, "16,5", {}},
        {&W::edt_perpis, "1", "1000,00", "0", &W::edt_ValorPis, "0", {}},
        {&W::edt_percofins, "1", "333,33", "7,6", &W::edt_valorcofins, "25,33", {}},
    };
    auto w = abreItem();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE((c.total + " " + c.taxa).toStdString());
        dialogs.clear();
        w->edt_Qtde->setText(c.quantidade);
        w->edt_TotItem->setText(c.total);
        QLineEdit *campo = (*w).*c.campo;
        if (campo != w->edt_TotItem)
            campo->setText(c.taxa);
        QChar k(13);
        w->edt_TotItemKeyPress(campo, k);
        EXPECT_EQ(k, QChar()); // Enter is swallowed after its action
        EXPECT_EQ(((*w).*c.resultado)->text(), c.esperado);
        EXPECT_EQ(textos(), c.mensagens);
    }
}

TEST_F(ItensSpedItem, FiltroDeValor)
{
    struct Caso
    {
        QString texto;
        QChar tecla, esperada;
    };
    const Caso casos[] = {{"10,25", u'3', QChar()}, {"10,2", u'5', u'5'}, {"10,2", u',', QChar()},
                          {"10", u'.', u','},       {"10", u'a', QChar()}, {"10,25", QChar(8), QChar(8)},
                          {"", u'7', u'7'}};
    auto w = abreItem();
    for (QLineEdit *campo : {w->edt_TotItem, w->edt_perpis, w->edt_percofins})
        for (const Caso &c : casos)
        {
            campo->setText(c.texto);
            QChar k = c.tecla;
            w->edt_TotItemKeyPress(campo, k);
            EXPECT_EQ(k, c.esperada) << c.texto.toStdString();
        }
}

TEST_F(ItensSpedItem, ChecagensDoItem)
{
    struct Caso
    {
        int regime;
        QLineEdit *W::*campo;
        void (W::*handler)(QObject *, QChar &);
        QString digitado, mostrado, descricao;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {2, &W::edt_Cst, &W::edt_CstKeyPress, "1", "01", "", {}},
        {2, &W::edt_Cst, &W::edt_CstKeyPress, "00", "00", "Tributada Integralmente", {}},
        {2, &W::edt_Cst, &W::edt_CstKeyPress, "5", "05", "", {"Código Inválido para CST / Validação CST"}},
        {0, &W::edt_Cst, &W::edt_CstKeyPress, "101", "101", "Simples c/Permissão de Crédito", {}},
        {1, &W::edt_Cst, &W::edt_CstKeyPress, "99", "99", "", {"Código Inválido para CsoSN / Validação CST"}},
        {2, &W::edt_Origem, &W::edt_OrigemKeyPress, "", "0", "Nacional, exceto as indicada nos códigos 3, 4, 5 e 8",
         {}},
        {2, &W::edt_Origem, &W::edt_OrigemKeyPress, "9", "9", "", {"Código Inválido para Origem / Validação Origem"}},
        {2, &W::edt_Ncm, &W::edt_NcmKeyPress, "2716", "00002716", "",
         {"NCM não Consta em Nosso Banco, tenha Cautela / Acesso ao Banco NCM"}},
        {2, &W::edt_Ncm, &W::edt_NcmKeyPress, "27160000", "27160000", "ENERGIA ELETRICA", {}},
        {2, &W::edt_Cfop, &W::edt_CfopKeyPress, "1102", "1102", "COMPRA PARA COMERCIALIZACAO",
         {"Digite o Cfop como Está na Nota / Entrada NFe"}},
        {2, &W::edt_Cfop, &W::edt_CfopKeyPress, "5999", "5999", "", {"CFOP Não Cadastrado / Acesso a Tabela CFOP"}},
    };
    auto w = abreItem();
    const auto descricao = [&](QLineEdit *campo)
    {
        return campo == w->edt_Cst      ? w->edt_DescCst
               : campo == w->edt_Origem ? w->edt_DescOrigem
               : campo == w->edt_Ncm    ? w->edt_DescNCM
                                        : w->edt_DescCfop;
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.digitado.toStdString());
        dialogs.clear();
        w->cmb_Regime->setCurrentIndex(c.regime);
        QLineEdit *campo = (*w).*c.campo;
        campo->setText(c.digitado);
        descricao(campo)->setText("anterior");
        QChar k(13);
        ((*w).*c.handler)(campo, k);
        EXPECT_EQ(campo->text(), c.mostrado);
        EXPECT_EQ(descricao(campo)->text(), c.descricao);
        EXPECT_EQ(textos(), c.mensagens);
    }
}

TEST_F(ItensSpedItem, ListasDeImpostos)
{
    auto w = abreItem();
    const auto preenche = [&]
    {
        for (QLineEdit *e : {w->edt_perpis, w->edt_ValorPis, w->edt_percofins, w->edt_valorcofins, w->edt_IPI,
                             w->edt_vlIPI})
            e->setText("1,65");
    };
    preenche();
    w->cmb_CstPisCof->setCurrentIndex(1); // "02-..." leaves them
    EXPECT_EQ(w->edt_ValorPis->text(), "1,65");
    w->cmb_CstPisCof->setCurrentIndex(4);
    EXPECT_EQ(w->cmb_CstPisCof->currentText(), "06-Alíquota Zero");
    for (QLineEdit *e : {w->edt_perpis, w->edt_ValorPis, w->edt_percofins, w->edt_valorcofins})
        EXPECT_EQ(e->text(), "0.00");
    EXPECT_EQ(w->focusWidget(), w->Cmb_CstIpi);
    EXPECT_EQ(w->edt_IPI->text(), "1,65");

    for (const QString ipi : {"50-Saída Tributada", "99-Outras Saídas"})
    {
        w->Cmb_CstIpi->setCurrentText(ipi);
        EXPECT_EQ(w->edt_vlIPI->text(), "1,65");
    }
    w->Cmb_CstIpi->setCurrentText("52-Saída Isenta ");
    EXPECT_EQ(w->Cmb_CstIpi->currentIndex(), 2);
    EXPECT_EQ(w->edt_IPI->text(), "0.00");
    EXPECT_EQ(w->edt_vlIPI->text(), "0.00");
    EXPECT_EQ(w->focusWidget(), static_cast<QWidget *>(w->ColorButton2));
}

TEST_F(ItensSpedItem, LeituraDoProduto)
{
    auto w = abreItem();
    w->edt_IdProd->setText("2001");
    enter(*w, w->edt_IdProd, &W::edt_IdProdKeyPress);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(w->edt_DescProd->text(), "ENERGIA ELETRICA");
    EXPECT_EQ(w->edt_Cfop->text(), "5253");
    EXPECT_EQ(w->edt_Ncm->text(), "27160000");
    EXPECT_EQ(w->edt_Cst->text(), "90");
    EXPECT_EQ(w->Public_Unidade, "KWH");
    EXPECT_EQ(w->p_custunit, Money::fromRaw(8500));

    exec("UPDATE produtos SET perfil_fiscal = 99 WHERE id_produto = 2001");
    EXPECT_TRUE(w->LeProduto("2001", "1"));
    EXPECT_EQ(textos(), QStringList({"Não Conseguimos Acessar o Perfil Fiscal / Acesso ao Banco Perfil Fiscal"}));
    dialogs.clear();
    w->edt_IdProd->setText("2002");
    enter(*w, w->edt_IdProd, &W::edt_IdProdKeyPress);
    EXPECT_EQ(textos(), QStringList({"Produto não Cadastrado / Acesso ao Banco Produtos"}));
    EXPECT_EQ(w->focusWidget(), w->edt_IdProd);
}
} // namespace
