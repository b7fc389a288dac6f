#include "ItensSped.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using W = TfrmItensSped;

class ItensSpedCabecalho : public testsupport::ItensSped
{
};

TEST_F(ItensSpedCabecalho, Abertura)
{
    auto w = abre();
    EXPECT_EQ(w->windowTitle(), "Água/Luz/Aluguéis/Serviços etc");
    // one store: chosen at opening
    EXPECT_EQ(w->pLoja, "01");
    EXPECT_EQ(w->cb_Loja->currentIndex(), 0);
    EXPECT_EQ(w->cmb_Pg->currentText(), "0-Pagamento a Vista");
    EXPECT_EQ(w->cmb_Regime->currentIndex(), -1);
    EXPECT_EQ(w->Cmb_CstIpi->currentText(), "53-Saída Não Tributada");
    EXPECT_EQ(w->cmb_CstPisCof->currentIndex(), 0);
    EXPECT_EQ(w->Public_Desp, " ");
    EXPECT_EQ(w->cmb_Servico->count(), 2);
    EXPECT_EQ(w->cmb_Servico->itemText(1), "17.01-Assessoria | consultoria");
    EXPECT_FALSE(w->edt_IdProd->isEnabled());
    EXPECT_FALSE(w->cmb_Servico->isEnabled());
    EXPECT_TRUE(w->edt_Cfop->isEnabled());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ItensSpedCabecalho, TiposDeConta)
{
    struct Caso
    {
        QString digitado, tipo, descricao, codigo, modelo, registro;
    };
    const Caso casos[] = {
        {"1", "01", "Energia Elétrica", "06", "06", "C500"}, {"2", "02", "Transporte/Frete", "07", "07", "D100"},
        {"3", "03", "Comunicações", "21", "21", "D500"},     {"4", "04", "TeleComunicações", "22", "22", "D500"},
        {"5", "05", "Gás", "28", "28", "C500"},              {"6", "06", "Água", "29", "29", "C500"},
        {"7", "07", "Aluguel Imóveis", "05", "01", "F100"},  {"8", "08", "Nota de Serviço", "03", "01", "A100"}};
    auto w = abre();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.digitado.toStdString());
        w->edt_TipoNota->setText(c.digitado);
        enter(*w, w->edt_TipoNota, &W::edt_TipoNotaKeyPress);
        EXPECT_EQ(w->edt_TipoNota->text(), c.tipo);
        EXPECT_EQ(w->edt_DescNota->text(), c.descricao);
        EXPECT_EQ(w->edt_Codigo->text(), c.codigo);
        EXPECT_EQ(w->edt_ModeloSped->text(), c.modelo);
        EXPECT_EQ(w->edt_Modelo->text(), c.modelo);
        EXPECT_EQ(w->edt_Registro->text(), c.registro);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());

    for (const QString outro : {"9", "0"})
    {
        dialogs.clear();
        w->edt_TipoNota->setText(outro);
        enter(*w, w->edt_TipoNota, &W::edt_TipoNotaKeyPress);
        EXPECT_EQ(textos(), QStringList({"1-Energia 2-Transp 3-Comunic 4-TeleComun 5-Gás 6-Água 7-aluguel 8-Serviço / "
                                         "Tipo de Documento Fiscal"}));
        EXPECT_EQ(w->edt_TipoNota->text(), "1");
        EXPECT_EQ(w->edt_Modelo->text(), "0" + outro);
        EXPECT_EQ(w->focusWidget(), w->edt_TipoNota);
    }
}

TEST_F(ItensSpedCabecalho, Datas)
{
    struct Caso
    {
        QLineEdit *W::*campo;
        QString digitado, esperado;
        QStringList mensagens;
    };
    const QString invalida = "Data Inválida / Entrada de Dados";
    const QString emissao30 = "ATENÇÃO: Emissão Anterior a 30 Dias, CUIDADO / Data de Emissão Anterior a 30 Dias";
    const QString receb30 = "ATENÇÃO: RECEBIMENTO Anterior a 30 Dias, CUIDADO / Data de Recebimento Anterior a 30 Dias";
    const QString antesEmissao =
        "ATENÇÃO: RECEBIMENTO Anterior a Emissão, CUIDADO / Data de Recebimento Anterior a Emissão";
    const Caso casos[] = {
        {&W::edt_Emissao, "050124", "05/01/2024", {emissao30}},
        {&W::edt_Emissao, "0501", "", {invalida}},
        {&W::edt_Emissao, "310226", "", {invalida}},
        {&W::edt_Emissao, ddmmaa(-31), dia(-31), {}},
        {&W::edt_Recebimento, ddmmaa(-32), dia(-32), {receb30, antesEmissao}},
        {&W::edt_Recebimento, ddmmaa(-3), dia(-3), {antesEmissao}},
        {&W::edt_Recebimento, dia(-1), dia(-1), {}},
        {&W::edt_Competencia, "011126", "01/11/2026", {}},
    };
    auto w = abre();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.digitado.toStdString());
        dialogs.clear();
        w->edt_Emissao->setText(dia(-2));
        QLineEdit *campo = (*w).*c.campo;
        campo->setText(c.digitado);
        enter(*w, campo, &W::edt_EmissaoKeyPress);
        EXPECT_EQ(campo->text(), c.esperado);
        EXPECT_EQ(textos(), c.mensagens);
    }
}

TEST_F(ItensSpedCabecalho, ChecagemDoCabecalho)
{
    struct Caso
    {
        const char *nome;
        std::function<void(W &)> muda;
        QStringList mensagens;
        QWidget *W::*foco; // nullptr: the check passes
    };
    const auto campo = [](QLineEdit *W::*c, const QString &texto) { return [c, texto](W &w) { (w.*c)->setText(texto); }; };
    const QString fornecedor = "Fornecedor não Cadastrado / Acesso ao Banco Fornecedores";
    const QString centro = "Fornecedor não tem Centro de Custo Relacionado, acerte o Cadastro / Centro Custo";
    using QW = QWidget * W::*;
    const Caso casos[] = {
        {"numero", campo(&W::edt_Nota, ""), {"Digite o Número da Nota / Validação Nota"}, QW(&W::edt_Nota)},
        {"total", campo(&W::edt_TotalNota, "0"), {"Digite o Valor Total da Nota / Validação Nota"},
         QW(&W::edt_TotalNota)},
        {"total menor", campo(&W::edt_Encargos, "0,01"),
         {"Digite o Valor Total da Nota Corretamente / Validação Nota"}, QW(&W::edt_TotalNota)},
        {"datas", campo(&W::edt_Emissao, ""), {"Digite Corretamente Recebimento e Emissão / Validação Nota"},
         QW(&W::edt_Recebimento)},
        {"recebimento", campo(&W::edt_Recebimento, dia(-4)), {"Recebimento Anterior a Emissão ? / Validação Nota"},
         QW(&W::edt_Recebimento)},
        {"fornecedor", campo(&W::edt_CnpjFab, "99"), {fornecedor}, QW(&W::edt_CnpjFab)},
        {"sem centro", campo(&W::edt_CnpjFab, SemCentro), {centro}, nullptr},
        {"icms maior",
         [](W &w)
         {
             w.edt_TotalNota->setText("150,00");
             w.edt_ValIcms->setText("120,00");
             w.pMatriz_Parc[0].valor = "150,00";
         },
         {"Valor ICMS não pode Ser Maior que Base ICMS / Validação ICMS"}, QW(&W::edt_BaseIcms)},
        {"icms incoerente", campo(&W::edt_ValIcms, "0"), {"Valores Incoerentes ICMS / Validação ICMS"},
         QW(&W::edt_BaseIcms)},
        {"tipo 9",
         [](W &w)
         {
             w.edt_TipoNota->setText("9");
             enter(w, w.edt_TipoNota, &W::edt_TipoNotaKeyPress);
         },
         {"Informe Corretamente o Modelo, 1 a 8 / Tipo de Documento Fiscal"},
         QW(&W::edt_TipoNota)},
        {"tipo trocado sem Enter", campo(&W::edt_TipoNota, "08"),
         {"Seleciona a Atividade do Emitente / Validação Nota",
          "Informe Corretamente o Modelo, 1 a 8 / Tipo de Documento Fiscal"},
         QW(&W::edt_TipoNota)},
        {"sem parcelas", [](W &w) { w.pMatriz_Parc.clear(); },
         {"É necessário informar os Dados Financeiros da Nota / Parcelamento Nota"}, QW(&W::cmb_Pg)},
        {"parcelas zeradas", [](W &w) { w.pMatriz_Parc[0].valor = "0,00"; },
         {"É necessário informar os Dados Financeiros da Nota / Parcelamento Nota"}, QW(&W::cmb_Pg)},
        {"parcelas acima", [](W &w) { w.pMatriz_Parc[0].valor = "110,00"; },
         {"Valor das Parcelas Superior ao Total da Nota / Parcelamento Nota"}, QW(&W::cmb_Pg)},
        {"parcelas abaixo", [](W &w) { w.pMatriz_Parc[0].valor = "90,00"; },
         {"Valor das Parcelas Inferior ao Total da Nota / Parcelamento Nota",
          "Será Considerado Desconto no Boleto / Parcelamento Nota"},
         nullptr},
        {"servico sem atividade",
         [](W &w)
         {
             w.edt_TipoNota->setText("8");
             enter(w, w.edt_TipoNota, &W::edt_TipoNotaKeyPress);
         },
         {"Seleciona a Atividade do Emitente / Validação Nota"}, nullptr},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto w = abre();
        cabecalho(*w);
        w->edt_ChaveNF->setText("35261211222333000181550010000045671301993943");
        c.muda(*w);
        dialogs.clear();
        EXPECT_EQ(w->Validacoes(), c.foco == nullptr);
        EXPECT_EQ(textos(), c.mensagens);
        if (c.foco)
            EXPECT_EQ(w->focusWidget(), (*w).*c.foco);
        else
            EXPECT_TRUE(w->edt_ChaveNF->text().isEmpty()); // no key is ever stored
    }
}

TEST_F(ItensSpedCabecalho, Prossegue)
{
    auto w = abre();
    cabecalho(*w);
    w->edt_Encargos->setText("10,00");
    w->edt_BaseIcms->setText("90,00");
    w->edt_ValIcms->setText("16,20");
    dialogs.clear();
    w->ColorButton1Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(w->edt_TotItem->text(), "90");
    EXPECT_EQ(w->edt_Outros->text(), "10,00");
    EXPECT_EQ(w->edt_Bicms->text(), "90,00");
    EXPECT_EQ(w->edt_VlIcms->text(), "16,20");
    EXPECT_EQ(w->lbl_Cst->text(), "  CST");
    EXPECT_EQ(w->Public_UF_Loja, "SP");
    EXPECT_FALSE(w->cb_Loja->isEnabled());
    EXPECT_TRUE(w->edt_IdProd->isEnabled());
    EXPECT_FALSE(w->cmb_Servico->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->edt_IdProd);

    // the total comparison of the save: 100 against item 80 + others 10
    EXPECT_TRUE(w->ChecaNota());
    w->edt_TotItem->setText("80");
    EXPECT_FALSE(w->ChecaNota());
    EXPECT_EQ(textos(), QStringList({"Calculado: 100 Informado: 90 / Valor Total da Nota, Item+Outros",
                                     "Valor Total da Nota, Item+Outros Divergência de -10 / Checagem Entrada de Notas"}));
    EXPECT_EQ(w->focusWidget(), w->edt_TotalNota);
    dialogs.clear();
    w->edt_TotItem->setText("90");
    w->edt_Bicms->setText("80,00");
    EXPECT_FALSE(w->ChecaNota());
    EXPECT_EQ(textos(), QStringList({"Calculado: 80 Informado: 90 / Valor de Base do ICMS ",
                                     "Valor de Base do ICMS  Divergência de 10 / Checagem Entrada de Notas"}));
    EXPECT_EQ(w->focusWidget(), w->edt_ValIcms);
}

TEST_F(ItensSpedCabecalho, ProssegueServicoSimples)
{
    auto w = abre();
    cabecalho(*w, "8", Servicos);
    dialogs.clear();
    w->ColorButton1Click();
    EXPECT_EQ(textos(), QStringList({"Seleciona a Atividade do Emitente / Validação Nota",
                                     "ATENÇÃO: Simples, informe o CSOSN em vez de CST / Regime Tributário"}));
    EXPECT_EQ(w->lbl_Cst->text(), "CsoSn");
    EXPECT_TRUE(w->cmb_Servico->isEnabled());
    EXPECT_TRUE(w->edt_Iss->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->cmb_Servico);
}

TEST_F(ItensSpedCabecalho, LojaSemPermissao)
{
    auto w = abre();
    cabecalho(*w);
    sessao().lojasUsuario.clear();
    dialogs.clear();
    w->ColorButton1Click();
    EXPECT_EQ(textos(), QStringList({"Usuário sem Permissão para Acessar a Loja 01 / Seleção de Loja"}));
    EXPECT_TRUE(w->cb_Loja->isEnabled());
    EXPECT_FALSE(w->edt_IdProd->isEnabled());
}

TEST_F(ItensSpedCabecalho, FornecedorENotaExistente)
{
    auto w = abre();
    w->edt_CnpjFab->setText("44.555.666/0001-81");
    enter(*w, w->edt_CnpjFab, &W::edt_CnpjFabKeyPress);
    EXPECT_EQ(w->edt_CnpjFab->text(), SemCentro);
    EXPECT_EQ(textos(), QStringList({"Fornecedor não tem Centro de Custo Relacionado, acerte o Cadastro / Centro Custo"}));
    dialogs.clear();
    w->edt_CnpjFab->setText("1");
    enter(*w, w->edt_CnpjFab, &W::edt_CnpjFabKeyPress);
    EXPECT_EQ(textos(), QStringList({"Fornecedor não Cadastrado / Acesso ao Banco Fornecedores",
                                     "Fornecedor não tem Centro de Custo Relacionado, acerte o Cadastro / Centro Custo",
                                     "Informe Corretamente o Fornecedor / Cnpj Fornecedor"}));

    exec("INSERT INTO nota (id_nf, cnpj, nota, serie, dtdg) VALUES ('" + Energia + "000004567001', '" + Energia +
         "', '000004567', '001', '261130')");
    dialogs.clear();
    w->edt_CnpjFab->setText(Energia);
    w->edt_Nota->setText("4567");
    w->RotZer(w->edt_Nota);
    w->edt_Serie->setText("1");
    enter(*w, w->edt_Serie, &W::edt_SerieKeyPress);
    EXPECT_EQ(textos(), QStringList({"Nota Fiscal já Cadastrada em 30/11/2026 / Acesso ao Banco Notas"}));
    EXPECT_TRUE(w->edt_Serie->text().isEmpty());
    EXPECT_EQ(w->focusWidget(), w->edt_Serie);
}
} // namespace
