#include "ItensSped.h"

#include "platform/db/DbQuery.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using W = TfrmItensSped;

class ItensSpedGravacao : public testsupport::ItensSped
{
protected:
    // An electricity bill typed as the clerk types it, up to the item: product 2001, 150 kWh for the whole total.
    std::unique_ptr<W> energia(const QString &observacao, const QString &cnpj = Energia)
    {
        auto w = abre();
        cabecalho(*w, "1", cnpj);
        w->edt_Obs->setText(observacao);
        parcelas(*w, {"100,00"}, 2);
        EXPECT_FALSE(dialogoParcelado);
        w->ColorButton1Click();
        w->edt_IdProd->setText("2001");
        enter(*w, w->edt_IdProd, &W::edt_IdProdKeyPress);
        w->edt_Origem->setText("0");
        w->edt_Cst->setText("00");
        w->edt_Qtde->setText("150,00");
        w->edt_PerIcms->setText("18,00");
        enter(*w, w->edt_TotItem, &W::edt_TotItemKeyPress);
        w->edt_perpis->setText("1,65");
        enter(*w, w->edt_perpis, &W::edt_TotItemKeyPress);
        w->edt_percofins->setText("7,6");
        enter(*w, w->edt_percofins, &W::edt_TotItemKeyPress);
        dialogs.clear();
        return w;
    }

    // The named columns of a row as "a|b|c".
    QString linha(const QString &tabela, const QString &colunas, const QString &onde)
    {
        QString lista = colunas;
        lista.replace(", ", " || '|' || ");
        return scalar("SELECT " + lista + " FROM " + tabela + " WHERE " + onde);
    }

    static QStringList camposInfAdic(const QString &texto, int n)
    {
        QStringList out;
        for (int i = 1; i <= n; ++i)
            out << TFuncGerais::Le_Campo(i, texto);
        return out;
    }
};

TEST_F(ItensSpedGravacao, ContaDeEnergiaAVista)
{
    auto w = energia("CONTA 11/2026 | INSTALACAO 55");
    EXPECT_EQ(w->edt_VlUnit->text(), "0,66");
    EXPECT_EQ(w->Public_Condicao, 2);
    dialogs.answerYes(); // "Podemos Gravar a Nota ?"
    w->ColorButton2Click();
    EXPECT_EQ(textos(), QStringList({"Gravação bem Sucedida / Gravação da Nota"}));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_FALSE(w->isVisible());

    const QString idNf = Energia + "000004567001";
    EXPECT_EQ(linha("nota", "tpnf, loja, cnpj, nota, serie, modelo, model, emissao, recebimento, dtdg, tipo_lanc, "
                            "tipo_nf, indpag, crt, iddest, cuf, ie_emit, natop, coalesce(chave_nfe,'')",
                    "id_nf = '" + idNf + "'"),
              "0|01|" + Energia + "|000004567|001|06|06|240227|240229|240301"
                  "|S|S|0|3|1|SP|110042490114|Entrada Mercadorias Manual| ");
    EXPECT_EQ(linha("nota", "vltotal::numeric(12,2), vlprod::numeric(12,2), base_icms::numeric(12,2), "
                            "vl_icms::numeric(12,2), pis::numeric(12,2), cofins::numeric(12,2), id_usu",
                    "id_nf = '" + idNf + "'"),
              "100.00|100.00|100.00|18.00|1.65|7.60|0");
    const QString infAdic = scalar("SELECT inf_adic FROM nota WHERE id_nf = '" + idNf + "'");
    EXPECT_EQ(camposInfAdic(infAdic, 4),
              QStringList({"CONTA 11/2026   INSTALACAO 55-Energia Elétrica", "06", "C500", "01"}));
    EXPECT_EQ(infAdic.count(u'|'), 5);

    EXPECT_EQ(linha("nota_items",
                    "sequencia, cfop, modelo, ucom, qcom::numeric(12,2), vuncom::numeric(12,2), vprod::numeric(12,2), "
                    "origem, cst, csosn, vbc::numeric(12,2), picms::numeric(12,2), vicms::numeric(12,2), cstpis, "
                    "vpis::numeric(12,2), cstcofins, vcofins::numeric(12,2), cstipi, qtd_entrada::numeric(12,2), "
                    "id_prod, custunit::numeric(12,2), custant::numeric(12,2), ncm, tipo_nf",
                    "id_nfi = '" + idNf + "001'"),
              "001|5253|06|KWH|150.00|0.66|100.00|0|00| |100.00|18.00|18.00|01|1.65|01|7.60|99|150.00|2001|0.66|0.85|"
              "27160000|S");
    EXPECT_EQ(linha("parcelas", "tipo, parcela, vencto, valor::numeric(12,2), datpag, vlpago::numeric(12,2), "
                                "desp_rec, usuario, id_loja, condicao",
                    "cnpj = '" + Energia + "'"),
              "P|001|240311|100.00| |0.00|2010|ADMINISTRADOR|1|2");

    // the same note again is refused with the day it was typed
    dialogs.clear();
    auto outra = abre();
    cabecalho(*outra);
    EXPECT_TRUE(outra->edt_Serie->text().isEmpty());
    EXPECT_EQ(textos(), QStringList({"Nota Fiscal já Cadastrada em 01/03/2024 / Acesso ao Banco Notas"}));
}

// A producer registered by CPF, typed masked: the bill keeps its 26-character key (the CPF zero-padded to 14),
// while the note, its item and its payable keep the registry's key.
TEST_F(ItensSpedGravacao, ContaDeUmProdutorCadastradoPeloCpf)
{
    exec("INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, crt, estado, cd_despesa) VALUES "
         "('52998224725', ' ', 'PRODUTOR RURAL', 2, 'SP', '2010')");
    auto w = energia("CONTA 11/2026", "529.982.247-25");
    EXPECT_EQ(w->edt_RazaoFab->text(), "PRODUTOR RURAL");
    dialogs.answerYes(); // "Podemos Gravar a Nota ?"
    w->ColorButton2Click();
    EXPECT_EQ(textos(), QStringList({"Gravação bem Sucedida / Gravação da Nota"}));
    EXPECT_EQ(scalar("SELECT id_nf || '|' || cnpj FROM nota"), "00052998224725000004567001|52998224725");
    EXPECT_EQ(scalar("SELECT id_nfi || '|' || cnpj FROM nota_items"), "00052998224725000004567001001|52998224725");
    EXPECT_EQ(scalar("SELECT string_agg(cnpj, ',') FROM parcelas"), "52998224725");
}

TEST_F(ItensSpedGravacao, NotaDeServicoParcelada)
{
    auto w = abre();
    cabecalho(*w, "8", Servicos);
    w->edt_BaseIcms->setText("0");
    w->edt_ValIcms->setText("0");
    w->edt_TotalNota->setText("1.000,00");
    w->cmb_Pg->setCurrentIndex(1);
    parcelas(*w, {"500,00", "500,00"}, -1);
    EXPECT_TRUE(dialogoParcelado);
    w->ColorButton1Click();
    w->cmb_Servico->setCurrentIndex(1);
    w->edt_Iss->setText("50,00");
    w->edt_Origem->setText("0");
    w->edt_Cst->setText("102");
    w->edt_Cfop->setText("5933");
    w->edt_Qtde->setText("1");
    w->edt_Bicms->setText("0");
    w->edt_VlIcms->setText("0");
    dialogs.clear();
    dialogs.answerYes();
    w->ColorButton2Click();
    EXPECT_EQ(textos(), QStringList({"Gravação bem Sucedida / Gravação da Nota"}));

    const QString idNf = Servicos + "000004567001";
    EXPECT_EQ(linha("nota", "modelo, crt, iddest, cuf, indpag, vltotal::numeric(12,2)", "id_nf = '" + idNf + "'"),
              "01|1|2|RJ|1|1000.00");
    const QString infAdic = scalar("SELECT inf_adic FROM nota WHERE id_nf = '" + idNf + "'");
    EXPECT_EQ(camposInfAdic(infAdic, 6), QStringList({"-Nota de Serviço", "01", "A100", "08", "50,00",
                                                      "17.01-Assessoria   consultoria"}));
    EXPECT_EQ(infAdic.count(u'|'), 7);
    // no product read: the unit and quantity of a service, no cost before
    EXPECT_EQ(linha("nota_items", "cst, csosn, ucom, qcom::numeric(12,2), coalesce(id_prod::text,'-'), "
                                  "custant::numeric(12,2), qtd_entrada::numeric(12,2), vprod::numeric(12,2)",
                    "id_nfi = '" + idNf + "001'"),
              " |102|Un|1.00|-|0.00|1.00|1000.00");
    EXPECT_EQ(scalar("SELECT string_agg(parcela || ':' || valor::numeric(12,2) || ':' || condicao, ',' ORDER BY "
                     "parcela) FROM parcelas WHERE cnpj = '" + Servicos + "'"),
              "001:500.00:1,002:500.00:1");
}

TEST_F(ItensSpedGravacao, TextosDaGravacao)
{
    auto w = energia("");
    w->cmb_Regime->setCurrentIndex(-1);
    w->edt_IdProd->clear();
    w->Public_Unidade.clear();
    w->p_custunit = Money();
    const QStringList item = w->GeraItens().split(u'|');
    ASSERT_EQ(item.size(), 84);
    using receipt::CampoItem;
    EXPECT_EQ(item[int(CampoItem::cst)], " ");
    EXPECT_EQ(item[int(CampoItem::csosn)], "00");
    EXPECT_EQ(item[int(CampoItem::ucom)], "Un");
    EXPECT_EQ(item[int(CampoItem::qcom)], "1");
    EXPECT_EQ(item[int(CampoItem::qtd_entrada)], "150.00");
    EXPECT_EQ(item[int(CampoItem::id_prod)], " ");
    EXPECT_EQ(item[int(CampoItem::custant)], "0");
    EXPECT_EQ(w->pnSomaPis, Money::fromRaw(16500));

    w->pMatriz_Parc << TfrmItensSped::Parcela{"02", "270210", "1.250,5"};
    w->Public_Desp = "20";
    const QStringList parcelas = w->GeraTripaParc().split(u'|');
    ASSERT_EQ(parcelas.size(), 38);
    EXPECT_EQ(parcelas[0], "P");
    EXPECT_EQ(parcelas[19], "P");
    EXPECT_EQ(parcelas[19 + 4], "002");
    EXPECT_EQ(parcelas[19 + 6], "1250.5");
    EXPECT_EQ(parcelas[13], " ");
    EXPECT_EQ(parcelas[19 + 13], " ");
    const QString centro = "Fornecedor não tem Centro de Custo Relacionado, acerte o Cadastro / Centro Custo";
    EXPECT_EQ(textos(), QStringList({centro, centro}));
}

TEST_F(ItensSpedGravacao, RecusasNaGravacao)
{
    struct Caso
    {
        const char *nome;
        std::function<void(W &)> muda;
        QStringList mensagens;
        QWidget *W::*foco;
        bool pergunta = false; // "Podemos Gravar a Nota ?" is asked
    };
    using QW = QWidget * W::*;
    const QString semSucesso = "Sem Sucesso na Gravação da Nota. Tente Novamente, por favor. / Gravação da Nota";
    const Caso casos[] = {
        {"cst que a conversão não conhece", [](W &w) { w.edt_Cst->setText("01"); },
         {"Código Inválido para CST / Validação CST"}, QW(&W::edt_Cst)},
        {"origem", [](W &w) { w.edt_Origem->setText("9"); },
         {"Código Inválido para Origem / Validação Origem"}, QW(&W::edt_Origem)},
        {"cfop", [](W &w) { w.edt_Cfop->setText("5999"); }, {"CFOP Não Cadastrado / Acesso a Tabela CFOP"},
         QW(&W::edt_Cfop)},
        {"quantidade", [](W &w) { w.edt_Qtde->setText("0"); }, {"Informe a Quantidade / Validação Item"},
         QW(&W::edt_Qtde)},
        {"loja", [](W &w) { w.sessao().lojasUsuario.clear(); },
         {"Usuário sem Permissão para Acessar a Loja 01 / Seleção de Loja"}, nullptr},
        {"parcelas acima", [](W &w) { w.pMatriz_Parc[0].valor = "100,01"; },
         {"Valor das Parcelas Superior ao Total da Nota / Parcelamento Nota"}, QW(&W::edt_TotalNota)},
        {"resposta da função", [](W &w) { w.edt_IdProd->setText("4242"); },
         {"Produto não cadastrado do item 1: 4242 / Erro Gravando Tabela ", semSucesso}, nullptr, true},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto w = energia("OBS");
        c.muda(*w);
        if (c.pergunta)
            dialogs.answerYes();
        w->ColorButton2Click();
        EXPECT_EQ(textos(), c.mensagens);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        if (c.foco)
        {
            EXPECT_EQ(w->focusWidget(), (*w).*c.foco);
        }
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->edt_Obs->text(), "OBS");
        EXPECT_EQ(contagens(), "0/0/0");
        sessao().lojasUsuario = {QStringLiteral("01-LOJA 01")};
    }
}
} // namespace
