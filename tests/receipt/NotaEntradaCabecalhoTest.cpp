#include "NotaEntrada.h"

#include "core/janelas/ColorButton.h"
#include "core/VarGlobais.h"
#include "platform/sys/Relogio.h"
#include "receipt/VarRecebimento.h"

#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using W = TfrmNotaEntrada;

class NotaEntradaCabecalho : public testsupport::NotaEntrada
{
};

TEST_F(NotaEntradaCabecalho, ChecagensDoCabecalho)
{
    const QString recEmi = "Digite Corretamente Recebimento/Emissão";
    struct Caso
    {
        const char *nome;
        std::function<void(W &)> muda;
        QStringList mostrados;
        std::function<QWidget *(W &)> foco;
    };
    const Caso casos[] = {
        {"sem numero", [](W &w) { w.edt_Nota->clear(); }, {"Digite o Número da Nota"}, [](W &w) { return w.edt_Nota; }},
        {"serie 000", [](W &w) { w.edt_Serie->setText("000"); }, {"Digite a Série da Nota"},
         [](W &w) { return w.edt_Serie; }},
        {"sem total", [](W &w) { w.edt_TotalNota->setText("0,00"); }, {"Digite o Valor Total da Nota"},
         [](W &w) { return w.edt_TotalNota; }},
        {"sem recebimento", [](W &w) { w.edt_Recebimento->clear(); }, {recEmi},
         [](W &w) { return w.edt_Recebimento; }},
        {"recebimento antes da emissao", [](W &w) { w.edt_Recebimento->setText(dia(-3)); }, {recEmi},
         [](W &w) { return w.edt_Recebimento; }},
        {"emissao futura", [](W &w) { w.edt_Emissao->setText(dia(1)); }, {recEmi},
         [](W &w) { return w.edt_Recebimento; }},
        {"texto que nao e data", [](W &w) { w.edt_Emissao->setText("31/02/2026"); }, {recEmi},
         [](W &w) { return w.edt_Recebimento; }},
        {"fornecedor desconhecido", [](W &w) { w.edt_CnpjFab->setText("99"); }, {"Fornecedor não Cadastrado"},
         [](W &w) { return w.edt_CnpjFab; }},
        {"icms maior que a base",
         [](W &w)
         {
             w.edt_BaseIcms->setText("10,00");
             w.edt_ValIcms->setText("20,00");
         },
         {"Valor ICMS não pode Ser Maior que Base ICMS"}, [](W &w) { return w.edt_BaseIcms; }},
        {"icms sem base", [](W &w) { w.edt_ValIcms->setText("5,00"); },
         {"Valor ICMS não pode Ser Maior que Base ICMS", "Valores Incoerentes ICMS"},
         [](W &w) { return w.edt_BaseIcms; }},
        {"st sem valor", [](W &w) { w.edt_BaseSt->setText("10,00"); }, {"Valores Incoerentes ICMS ST"},
         [](W &w) { return w.edt_BaseSt; }},
        {"cst ipi", [](W &w) { w.edt_CstIPI->setText("12"); }, {"Cst IPI Incorreto"},
         [](W &w) { return w.edt_CstIPI; }},
        {"modelo", [](W &w) { w.edt_Modelo->setText("77"); }, {"Informe Corretamente o Modelo"},
         [](W &w) { return w.edt_Modelo; }},
        {"modelo 55 sem chave", [](W &w) { w.edt_Modelo->setText("55"); }, {}, [](W &w) { return w.edt_ChaveNF; }},
        {"modelo 55 chave errada",
         [](W &w)
         {
             w.edt_Modelo->setText("55");
             w.edt_ChaveNF->setText(QString(43, u'0') + "1");
         },
         {"Chave da NFe Inválida"}, [](W &w) { return w.edt_ChaveNF; }},
        {"sem parcelas", [](W &w) { w.cmb_Pg->setCurrentIndex(0); },
         {"É necessário informar os Dados Financeiros da Nota"}, [](W &w) { return w.cmb_Pg; }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto w = abre();
        dialogs.clear();
        cabecalho(*w);
        c.muda(*w);
        EXPECT_FALSE(w->Validacoes());
        EXPECT_EQ(textos(), c.mostrados);
        EXPECT_EQ(w->focusWidget(), c.foco(*w));
    }
}

TEST_F(NotaEntradaCabecalho, NotaJaCadastradaEModelosQuePassam)
{
    exec("INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, dtdg) VALUES ('" + IdNf +
         "', '0', '01', '" + Cnpj + "', '" + Numero + "', '" + Serie + "', '261201')");
    auto w = abre();
    cabecalho(*w);
    EXPECT_FALSE(w->Validacoes());
    EXPECT_EQ(dialogs.lastMessage(), "Nota Fiscal já Cadastrada em 01/12/2026");
    EXPECT_EQ(dialogs.lastTitle(), "Acesso ao Banco Notas");
    EXPECT_EQ(w->edt_Serie->text(), "");
    EXPECT_EQ(w->focusWidget(), w->edt_Serie);

    // a key of 44 zeros has a right check digit; other models lose their key
    dialogs.clear();
    cabecalho(*w);
    w->edt_Serie->setText("002");
    w->edt_Modelo->setText("55");
    w->edt_ChaveNF->setText(QString(44, u'0'));
    EXPECT_TRUE(w->Validacoes());
    w->edt_Modelo->setText("01");
    EXPECT_TRUE(w->Validacoes());
    EXPECT_EQ(w->edt_ChaveNF->text(), "");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(NotaEntradaCabecalho, Parcelas)
{
    auto w = abre();
    cabecalho(*w);
    w->cmb_Pg->setCurrentIndex(1);
    w->pMatriz_Parc = {{"01", "270110", "50,00"}};
    EXPECT_TRUE(w->Validacoes());
    EXPECT_EQ(dialogs.messages(), QStringList({"Valor das Parcelas Inferior ao Total da Nota",
                                               "Será Considerado Desconto no Boleto"}));
    dialogs.clear();
    w->pMatriz_Parc = {{"01", "270110", "60,00"}, {"02", "270210", "60,00"}};
    EXPECT_TRUE(w->Validacoes());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(NotaEntradaCabecalho, FornecedorCpfEInformal)
{
    auto w = abre();
    w->edt_CnpjFab->setText("52998224725");
    enter(w->edt_CnpjFab, &W::edt_CnpjFabKeyPress, *w);
    EXPECT_EQ(w->edt_CnpjFab->text(), Cpf);
    EXPECT_EQ(w->edt_RazaoFab->text(), "PRODUTOR PESSOA FISICA");
    EXPECT_EQ(w->Public_Invisivel, "N");
    EXPECT_TRUE(dialogs.shown().isEmpty());

    for (bool sim : {true, false})
    {
        sim ? dialogs.answerYes() : dialogs.answerNo();
        w->edt_CnpjFab->setText(Informal);
        enter(w->edt_CnpjFab, &W::edt_CnpjFabKeyPress, *w);
        EXPECT_EQ(dialogs.shown().last().text, "Cnpj Inválido, Confirma Nota Informal ?");
        EXPECT_EQ(w->Public_Invisivel, sim ? "S" : "N");
        EXPECT_EQ(w->edt_CnpjFab->text(), sim ? Informal : "");
    }

    // an empty field reads fourteen zeros: not registered, and no valid code either
    dialogs.clear();
    dialogs.answerNo();
    enter(w->edt_CnpjFab, &W::edt_CnpjFabKeyPress, *w);
    EXPECT_EQ(textos(), QStringList({"Fornecedor não Cadastrado", "Informe Corretamente o Fornecedor",
                                     "Cnpj Inválido, Confirma Nota Informal ?"}));
}

TEST_F(NotaEntradaCabecalho, RegraDasDatas)
{
    const auto ddmmaa = [](int desdeHoje) { return relogio::hoje().addDays(desdeHoje).toString("ddMMyy"); };
    struct Caso
    {
        const char *nome;
        QString emissao;
        QString recebimento;
        bool noRecebimento;
        QStringList mostrados;
        QString fica;
    };
    const Caso casos[] = {
        {"emissao de 10 dias", ddmmaa(-10), "", false, {}, dia(-10)},
        {"emissao de 11 dias", ddmmaa(-11), "", false, {"ATENÇÃO: Emissão Anterior a 10 Dias, CUIDADO"}, dia(-11)},
        {"010125", "010125", "", false, {"ATENÇÃO: Emissão Anterior a 10 Dias, CUIDADO"}, "01/01/2025"},
        {"vazia", "", "", false, {"Data Inválida"}, ""},
        {"curta", "0101", "", false, {"Data Inválida"}, ""},
        {"recebimento de 10 dias", dia(-10), ddmmaa(-10), true, {}, dia(-10)},
        {"recebimento de 11 dias", dia(-11), ddmmaa(-11), true, {"ATENÇÃO: RECEBIMENTO Anterior a 10 Dias, CUIDADO"},
         ""},
        {"recebimento futuro", dia(0), ddmmaa(1), true, {"ATENÇÃO: Recebimento posterior a Data Atual, CUIDADO"}, ""},
        {"recebimento antes da emissao", dia(-2), ddmmaa(-3), true,
         {"ATENÇÃO: Recebimento inferior a Emissão, CUIDADO"}, ""},
        {"sem emissao", "", ddmmaa(0), true, {"Data de Emissão não informada"}, dia(0)},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto w = abre();
        dialogs.clear();
        w->edt_Emissao->setText(c.emissao);
        w->edt_Recebimento->setText(c.recebimento);
        QLineEdit *campo = c.noRecebimento ? w->edt_Recebimento : w->edt_Emissao;
        enter(campo, &W::edt_EmissaoKeyPress, *w);
        EXPECT_EQ(textos(), c.mostrados);
        EXPECT_EQ(campo->text(), c.fica);
    }

    // eleven days old typed without Enter: the header checks take it
    auto w = abre();
    cabecalho(*w);
    w->edt_Emissao->setText(dia(-12));
    w->edt_Recebimento->setText(dia(-11));
    dialogs.clear();
    EXPECT_TRUE(w->Validacoes());
}

TEST_F(NotaEntradaCabecalho, ModeloEChaveNoEnter)
{
    auto w = abre();
    w->edt_Modelo->setText("5");
    enter(w->edt_Modelo, &W::edt_ModeloKeyPress, *w);
    EXPECT_EQ(w->edt_Modelo->text(), "01");
    EXPECT_EQ(dialogs.lastMessage(), "Informe Corretamente o Modelo");
    w->edt_Modelo->setText("55");
    enter(w->edt_Modelo, &W::edt_ModeloKeyPress, *w);
    EXPECT_EQ(dialogs.lastMessage(), "Nota Fiscal Eletrônica");
    EXPECT_EQ(dialogs.lastTitle(), "Modelo Nota Fiscal");

    dialogs.clear();
    w->edt_ChaveNF->setText("1");
    enter(w->edt_ChaveNF, &W::edt_ChaveNFKeyPress, *w);
    EXPECT_EQ(w->edt_ChaveNF->text(), QString(43, u'0') + "1");
    EXPECT_EQ(dialogs.lastMessage(), "Chave da NFe Inválida");
    EXPECT_EQ(dialogs.lastTitle(), "Validação NF Entrada");
    w->edt_Modelo->setText("01");
    enter(w->edt_ChaveNF, &W::edt_ChaveNFKeyPress, *w);
    EXPECT_EQ(w->edt_ChaveNF->text(), "");
}

TEST_F(NotaEntradaCabecalho, ProssegueComLojaEPermissao)
{
    auto w = abre();
    EXPECT_EQ(w->pLoja, "01"); // a chain of one store: chosen when the window opens
    cabecalho(*w);
    w->cmb_Regime->setCurrentIndex(0); // the clerk's choice stands over the supplier's regime
    w->ColorButton1Click();
    EXPECT_EQ(textos(), QStringList({"ATENÇÃO: Simples, informe o CSOSN em vez de CST"}));
    EXPECT_EQ(w->cmb_Regime->currentIndex(), 0);
    EXPECT_EQ(w->lbl_Cst->text(), "CsoSn");
    EXPECT_EQ(w->Public_UF_Loja, "SP");
    EXPECT_EQ(w->Public_Regime_Loja, "3");
    EXPECT_TRUE(w->edt_Cfop->isEnabled());
    EXPECT_FALSE(w->cmb_Loja->isEnabled());
    EXPECT_EQ(w->btc_IncItem->text(), "Inclui Item na Nota");

    // a user of store 02 only is refused store 01
    w.reset();
    entra("balcao", "BALCAO", "8416", {"02"});
    sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP | Regime: 3")};
    w = abre();
    dialogs.clear();
    cabecalho(*w);
    w->ColorButton1Click();
    EXPECT_EQ(textos(), QStringList({"Usuário sem Permissão para Acessar a Loja 01"}));
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Loja");
    EXPECT_FALSE(w->edt_Cfop->isEnabled());
}
} // namespace
