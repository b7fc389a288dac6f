#include "NotaEntrada.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "platform/ui/StringGrid.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using W = TfrmNotaEntrada;

class NotaEntradaItens : public testsupport::NotaEntrada
{
};

TEST_F(NotaEntradaItens, IncluiItem)
{
    struct Caso
    {
        const char *nome;
        Item item;
        std::function<void(W &)> antes;
        QStringList mostrados;
        bool incluido;
        std::function<void(W &)> confere;
    };
    const auto nada = [](W &) {};
    const Caso casos[] = {
        {"cst 40 com valores", {.cst = "40"}, nada, {"Cst 40 41 60 não Possuem Valores de ICMS"}, false,
         [](W &w)
         {
             EXPECT_EQ(w.edt_Bicms->text(), "0");
             EXPECT_EQ(w.edt_PerIcms->text(), "0");
             EXPECT_EQ(w.edt_VlIcms->text(), "0");
         }},
        {"cst 40 so com aliquota", {.cst = "40", .base = "0", .icms = "0"}, nada, {"Podemos Incluir ?"}, true,
         [](W &w) { EXPECT_EQ(w.Grid_Item->Cells(W::cPerIcms, 1), "12"); }},
        {"cst 00 sem aliquota", {.base = "100,00", .aliquota = "0"}, nada,
         {"CUIDADO: Você informou Cst 00 mas Sem Valores de ICMS",
          "CUIDADO: Tenha Certeza dos Valores digitados de Acordo com a Nota", "Podemos Incluir ?"},
         true, nada},
        {"sem ncm", {}, [](W &w) { w.edt_Ncm->clear(); }, {"Informe uma NCM Válida, por Gentileza"}, false, nada},
        {"cfop desconhecido", {}, [](W &w) { w.edt_Cfop->setText("5999"); },
         {"CFOP Não Cadastrado", "Informe o CFOP do Produto"}, false,
         [](W &w) { EXPECT_EQ(w.focusWidget(), w.edt_Cfop); }},
        {"sem total", {.total = "0"}, nada, {"Informe o Valor Total do Item"}, false,
         [](W &w) { EXPECT_EQ(w.focusWidget(), w.edt_TotItem); }},
        {"sem quantidade", {.qtde = "0"}, nada, {"Informe a Quantidade do Item"}, false,
         [](W &w) { EXPECT_EQ(w.focusWidget(), w.edt_Qtde); }},
        {"produto desconhecido", {.id = "4242"}, nada, {"Produto não Cadastrado", "Informe o Produto"}, false, nada},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto w = abreItens();
        digita(*w, c.item, c.incluido, c.antes);
        EXPECT_EQ(textos(), c.mostrados);
        EXPECT_EQ(w->Grid_Item->Cells(W::cId, 1), c.incluido ? c.item.id : "");
        c.confere(*w);
    }
}

TEST_F(NotaEntradaItens, LinhaGravadaNaGrade)
{
    auto w = abreItens();
    w->cmb_CstPisCof->setCurrentIndex(0); // "01"
    digita(*w, {.qtdEmb = "12", .qtde = "2,5", .total = "100,00"});
    const QStringList linha = w->Grid_Item->Rows(1);
    EXPECT_EQ(linha.mid(0, 9), QStringList({"1001", "ARROZ 5KG", "12", "2,5", "30", "100,00", "0", "00", "5102"}));
    EXPECT_EQ(linha.mid(W::cCstCad, 12), QStringList({"00", "5102", "10063021", "1700100", "0", "0", "18",
                                                    "Crédito ICMS", "", "01", "8", "01"}));
    // 1,65 % and 7,60 % of the item total, cut to cents
    EXPECT_EQ(linha.mid(W::cBasePis, 7), QStringList({"100", "1,65", "1,65", "01", "100", "7,6", "7,6"}));
    EXPECT_EQ(w->Grid_Item->Cells(W::cCustoCad, 1), "4");
    EXPECT_EQ(w->edt_IdProd->text(), "");
    EXPECT_EQ(w->edt_QtdUnid->text(), "0");

    // "04": the list's code rules, whatever the product's registered code
    dialogs.clear();
    w->cmb_CstPisCof->setCurrentIndex(3);
    digita(*w, {.id = "1002", .total = "37,00"});
    EXPECT_EQ(w->Grid_Item->Rows(2).mid(W::cCstPis, 8),
              QStringList({"04", "0", "0", "0", "04", "0", "0", "0"}));
    EXPECT_EQ(w->Grid_Item->Cells(W::cCstPisCad, 2), "04");
}

TEST_F(NotaEntradaItens, QuantidadesEFiltroDeValor)
{
    auto w = abreItens();
    w->edt_QtdEmb->setText("12");
    w->edt_Qtde->setText("2,5");
    enter(w->edt_Qtde, &W::edt_QtdeKeyPress, *w);
    EXPECT_EQ(w->edt_QtdUnid->text(), "30");

    struct Tecla
    {
        QString texto;
        QChar tecla;
        QChar fica;
    };
    const Tecla teclas[] = {{"2,55", u'7', QChar(0)}, {"2,5", u'7', u'7'}, {"2", u'.', u','},
                            {"2,5", u',', QChar(0)}, {"2", u'a', QChar(0)}, {"2,55", QChar(8), QChar(8)}};
    for (const Tecla &t : teclas)
    {
        w->edt_Qtde->setText(t.texto);
        QChar k = t.tecla;
        w->edt_QtdeKeyPress(w->edt_Qtde, k);
        EXPECT_EQ(k, t.fica) << t.texto.toStdString() << " + " << QString(t.tecla).toStdString();
    }
}

TEST_F(NotaEntradaItens, GradeCresceRepeteEExclui)
{
    auto w = abreItens();
    for (int i = 0; i < 9; ++i)
    {
        // "Acrescenta esse Registro mesmo Assim ?" once per row already holding the product
        for (int j = 0; j < i; ++j)
            dialogs.answerYes();
        digita(*w, {});
    }
    EXPECT_EQ(w->Grid_Item->RowCount(), 10);
    dialogs.clear();
    digita(*w, {.id = "1002"});
    EXPECT_EQ(w->Grid_Item->RowCount(), 11);
    EXPECT_EQ(w->Grid_Item->Cells(W::cId, 10), "1002");

    // the same product in two rows asks twice; "no" stops
    for (int r = 3; r <= 9; ++r)
        w->Grid_Item->setCells(W::cId, r, "1003");
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerNo();
    digita(*w, {}, false);
    EXPECT_EQ(textos(), QStringList({"Produto já Se Encontra na Grade", "Acrescenta esse Registro mesmo Assim ?",
                                     "Produto já Se Encontra na Grade", "Acrescenta esse Registro mesmo Assim ?"}));

    // double click: a row goes and the grid shrinks; an empty row is refused
    dialogs.clear();
    dialogs.answerYes();
    w->Grid_Item->setRow(10);
    w->Grid_ItemDblClick();
    EXPECT_EQ(w->Grid_Item->RowCount(), 10);
    EXPECT_EQ(textos(), QStringList({"Deseja Realmente Excluir o Item ?"}));
    w->Grid_Item->setCells(W::cId, 9, "");
    w->Grid_Item->setRow(9);
    w->Grid_ItemDblClick();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione um Item Válido");
}

TEST_F(NotaEntradaItens, CodigosFiscais)
{
    auto w = abreItens();
    struct Caso
    {
        QLineEdit *campo;
        void (W::*handler)(QObject *, QChar &);
        QString digitado;
        QString fica;
        QStringList mostrados;
        QLineEdit *descricao;
        QString textoDescricao;
    };
    const Caso casos[] = {
        {w->edt_Cst, &W::edt_CstKeyPress, "0", "00", {}, w->edt_DescCst, "Tributada Integralmente"},
        {w->edt_Cst, &W::edt_CstKeyPress, "45", "45", {"Código Inválido para CST"}, nullptr, ""},
        {w->edt_Origem, &W::edt_OrigemKeyPress, "9", "9", {"Código Inválido para Origem"}, nullptr, ""},
        {w->edt_Origem, &W::edt_OrigemKeyPress, "5", "5", {}, w->edt_DescOrigem,
         "Nacional com conteúdo de importação igual ou inferior a 40%"},
        {w->edt_ModBcSt, &W::edt_ModBcStKeyPress, "6", "6", {"Código Inválido p/ Mod BC ST"}, nullptr, ""},
        {w->edt_ModBcSt, &W::edt_ModBcStKeyPress, "4", "4", {}, w->edt_DescModBcSt, "Margem Valor Agregado (%)"},
        {w->edt_Ncm, &W::edt_NcmKeyPress, "1006302", "01006302", {"NCM não Consta em Nosso Banco, tenha Cautela"},
         nullptr, ""},
        {w->edt_Ncm, &W::edt_NcmKeyPress, "10063021", "10063021", {}, w->edt_DescNcm, "ARROZ"},
        {w->edt_Cfop, &W::edt_CfopKeyPress, "1102", "1102", {"Digite o Cfop como Está na Nota"}, w->edt_DescCfop,
         "COMPRA PARA COMERCIALIZACAO"},
        {w->edt_CstIPI, &W::edt_ModBcStKeyPress, "12", "12", {"Cst IPI Incorreto"}, w->edt_DescCstIpi, ""},
        {w->edt_CstIPI, &W::edt_ModBcStKeyPress, "", "", {}, w->edt_DescCstIpi, ""},
        {w->edt_CstIPI, &W::edt_ModBcStKeyPress, "50", "50", {}, w->edt_DescCstIpi, "Saída Tributada"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.digitado.toStdString());
        dialogs.clear();
        c.campo->setText(c.digitado);
        enter(c.campo, c.handler, *w);
        EXPECT_EQ(c.campo->text(), c.fica);
        EXPECT_EQ(textos(), c.mostrados);
        if (c.descricao)
        {
            EXPECT_EQ(c.descricao->text(), c.textoDescricao);
        }
    }
    // an empty IPI code zeroes the IPI values
    w->edt_VlIPI->setText("3,00");
    w->edt_CstIPI->clear();
    enter(w->edt_CstIPI, &W::edt_ModBcStKeyPress, *w);
    EXPECT_EQ(w->edt_VlIPI->text(), "0");

    // under a Simples regime the code is a CSOSN
    w->cmb_Regime->setCurrentIndex(0);
    dialogs.clear();
    w->edt_Cst->setText("102");
    enter(w->edt_Cst, &W::edt_CstKeyPress, *w);
    EXPECT_EQ(w->edt_DescCst->text(), "Simples Sem Permissão de Crédito");
    w->edt_Cst->setText("00");
    enter(w->edt_Cst, &W::edt_CstKeyPress, *w);
    EXPECT_EQ(textos(), QStringList({"Código Inválido para CsoSN"}));
}

TEST_F(NotaEntradaItens, ConsultaDeProdutoLeOCadastro)
{
    auto w = abreItens();
    w->edt_IdProd->setText("1001");
    enter(w->edt_IdProd, &W::edt_IdProdKeyPress, *w);
    EXPECT_EQ(w->p_cst_pis, "01");
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *c = static_cast<TfrmConsProd *>(d);
            c->edt_RetornaId->setText("1002");
            c->edt_Desc->setText("FEIJAO 1KG");
            return 1;
        });
    w->btn_ConsProdClick();
    EXPECT_EQ(w->edt_IdProd->text(), "1002");
    EXPECT_EQ(w->edt_DescProd->text(), "FEIJAO 1KG");
    EXPECT_EQ(w->p_cst_pis, "04");
    EXPECT_EQ(w->p_ncm, "07133319");
}
} // namespace
