#include "support/Logado.h"

#include "platform/ui/StringGrid.h"
#include "stock/desmembra/frm_DesagregaCons.h"
#include "stock/desmembra/frm_Desmembra.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
class Desmembra : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        testsupport::Logado::SetUp();
        exec("INSERT INTO produtos (id_produto, descricao) VALUES (10, 'BOI CARCACA'), (11, 'PICANHA'), "
             "(12, 'ALCATRA'), (13, 'MUSCULO'), (20, 'PORCO')");
        d = new TfrmDesmembra(raiz(), meios());
    }
    void TearDown() override
    {
        delete d.data();
        testsupport::Logado::TearDown();
    }
    void item(const char *id, const char *part, const char *markup, const char *fator)
    {
        d->edtCodItem->setText(QString::fromUtf8(id));
        QChar enter(13);
        d->edtCodItemKeyPress(d->edtCodItem, enter);
        d->edtParticipacao->setText(QString::fromUtf8(part));
        d->edtMarkUp->setText(QString::fromUtf8(markup));
        d->edtFator->setText(QString::fromUtf8(fator));
        d->btnNovoProdClick();
    }
    void novaBase(const char *base)
    {
        d->btnNovoClick();
        d->edtCodigo->setText(QString::fromUtf8(base));
        QChar enter(13);
        d->edtCodigoKeyPress(d->edtCodigo, enter);
    }
    QString itens()
    {
        return scalar("SELECT string_agg(id_base || ':' || id_item || ':' || trim_scale(participacao) || ':' || "
                      "trim_scale(markup) || ':' || trim_scale(indice_custo), ',' ORDER BY id_item, id_base) "
                      "FROM reclassificacao");
    }
    QPointer<TfrmDesmembra> d;
};

TEST_F(Desmembra, IncludeChecksRunInOrder)
{
    struct Caso
    {
        const char *base, *item, *part, *markup, *fator, *mensagem;
    } casos[] = {
        {"", "11", "60", "15", "70", "Informe o Item a Ser Reclassificado"},
        {"10", "", "60", "15", "70", "Informe o Código do Produto"},
        {"10", "10", "60", "15", "70", "Código do Item igual a Código do Produto a ser Desmembrado"},
        {"99", "11", "60", "15", "70", "Informe o Código do Produto"},
        {"10", "11", "60", "999,991", "70", "Informe o % de Markup Corretamente"},
        {"10", "11", "100", "15", "70", "Informe o % de Participação no Total da Peça"},
        {"10", "11", "0", "15", "70", "Informe o % de Participação no Total da Peça"},
        {"10", "13", "50,5", "15", "10", "% de Participação Não pode ser Maior que 100% na Soma. 100,5%"},
        // the factor multiplies the base's unit cost: 50 x 1,2 and 20 x 2,025 take 60% and 40,5% of its cost
        {"10", "13", "20", "15", "2,025", "% de Participação no CUSTO Não pode ser Maior que 100% na Soma. 100,5%"},
    };
    d->btnNovoClick();
    d->edtCodigo->setText("10");
    d->edtCodItem->setText("12");
    d->edtDescItem->setText("ALCATRA");
    d->edtParticipacao->setText("50");
    d->edtMarkUp->setText("20");
    d->edtFator->setText("1,2");
    d->btnNovoProdClick();
    EXPECT_EQ(d->edtFator1->text(), "60,00");
    for (const Caso &c : casos)
    {
        d->edtCodigo->setText(QString::fromUtf8(c.base));
        d->edtCodItem->setText(QString::fromUtf8(c.item));
        d->edtParticipacao->setText(QString::fromUtf8(c.part));
        d->edtMarkUp->setText(QString::fromUtf8(c.markup));
        d->edtFator->setText(QString::fromUtf8(c.fator));
        dialogs.clear();
        d->btnNovoProdClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)}) << c.mensagem;
    }
    // 99,99 is accepted; a cost factor of 0 warns and the item is still placed
    d->edtCodigo->setText("10");
    d->edtCodItem->setText("12");
    d->edtDescItem->setText("ALCATRA");
    d->edtParticipacao->setText("99,99");
    d->edtMarkUp->setText("20");
    d->edtFator->setText("0");
    dialogs.clear();
    d->btnNovoProdClick();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"É importante informaros o % de Participação no Custo p/ Desmembramento c/ Custo correto",
                           "Item já Cadastrado. Iremos Regravar o Item"}));
    EXPECT_EQ(d->StringGrid->Rows(1), (QStringList{"1", "12", "ALCATRA", "99,99", "20", "0"}));
    EXPECT_EQ(d->edtParticipacao1->text(), "99,99");
}

TEST_F(Desmembra, ABaseIsSavedAsOnePackedTextThatReplacesItsItems)
{
    exec("INSERT INTO reclassificacao (id_base, id_item, participacao, markup, indice_custo) VALUES "
         "(10, 13, 100, 5, 1)");
    novaBase("10");
    EXPECT_EQ(dialogs.messages(), QStringList{"Item Já Cadastrado"});
    EXPECT_EQ(d->edtCodigo->text(), "");
    dialogs.clear();
    novaBase("77");
    EXPECT_EQ(dialogs.messages(), QStringList{"Item não Cadastrado"});
    EXPECT_EQ(d->edtDescricao->text(), "Produto Não Encontrado");

    // the stored base through the picker and "Alterar"
    d->btnDesfazClick();
    dialogs.answerModal([](QDialog *w) {
        auto *c = static_cast<TfrmDesagregaCons *>(w);
        EXPECT_EQ(c->Stg->Rows(1), (QStringList{"10", "BOI CARCACA"}));
        c->Stg->setRow(1);
        return 0;
    });
    d->btnPesquisaClick();
    EXPECT_EQ(d->edtDescricao->text(), "BOI CARCACA");
    EXPECT_EQ(d->StringGrid->Rows(1), (QStringList{"1", "13", "MUSCULO", "100", "5", "1"}));
    d->btnEditarClick();
    // the stored row is deleted at once
    dialogs.clear();
    dialogs.answerNo();
    dialogs.answerYes();
    d->StringGridDblClick(1);
    EXPECT_EQ(itens(), "");
    // the simulation's example: 60% costing 1,2 and 40% costing 0,7 of the base's unit value share all its cost
    item("11", "60", "15", "1,2");
    item("12", "40", "20", "0,7");
    EXPECT_EQ(d->tripa(), "10|11|60|15|1.2|10|12|40|20|0.7");
    dialogs.clear();
    d->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Gravado c/Sucesso"});
    EXPECT_EQ(itens(), "10:11:60:15:1.2,10:12:40:20:0.7");
    EXPECT_EQ(d->pBotao, "NUL");

    // below 100 warns and saves; the function replaces what was stored
    exec("INSERT INTO reclassificacao (id_base, id_item, participacao, markup, indice_custo) VALUES "
         "(20, 11, 100, 0, 1)");
    d->btnEditarClick();
    dialogs.clear();
    dialogs.answerNo();
    dialogs.answerYes();
    d->StringGridDblClick(2); // a row entered here only leaves the grid
    item("12", "30", "20", "0,6");
    dialogs.clear();
    d->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"A Soma do % de Participação deverá ser 100% para o cálculo correto. 90%",
                           "A Soma do % de Participação deverá ser 100% para o cálculo correto. 90%",
                           "Gravado c/Sucesso"}));
    EXPECT_EQ(itens(), "10:11:60:15:1.2,20:11:100:0:1,10:12:30:20:0.6");

    dialogs.clear();
    dialogs.answerYes();
    d->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Excluído com Sucesso"});
    EXPECT_EQ(itens(), "20:11:100:0:1");
}

TEST_F(Desmembra, TheSaveFunctionRefusesWhatItCannotStore)
{
    exec("INSERT INTO reclassificacao (id_base, id_item, participacao, markup, indice_custo) VALUES "
         "(10, 13, 100, 5, 1)");
    struct Caso
    {
        const char *tripa, *resposta;
    } casos[] = {
        {"10|11|60|15|70|10|10|40|20|30", "Código do Item igual a Código do Produto a ser Desmembrado"},
        {"10|11|60|15|70|10|12|41|20|30", "% de Participação Não pode ser Maior que 100% na Soma. 101%"},
        {"10|11|60|15|1.2|10|12|40|20|0.7125",
         "% de Participação no CUSTO Não pode ser Maior que 100% na Soma. 100,5%"},
        {"10|11|60|15", "Texto de itens inválido."},
        {"10|11|6x|15|70", "Texto de itens inválido."},
        {"", "Texto de itens inválido."},
        {"10|11|60|15|70|20|12|40|20|30", "Texto de itens inválido."},
        {"10|11|60|15|70|10|11|40|20|30", "Item repetido no texto: 11"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(scalar(QStringLiteral("SELECT ins_desagrega_001('%1')").arg(QLatin1String(c.tripa))),
                  QString::fromUtf8(c.resposta))
            << c.tripa;
    EXPECT_EQ(itens(), "10:13:100:5:1");
}
} // namespace
