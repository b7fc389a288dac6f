#include "../Precificacao.h"
#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pricing/ofertas/frm_PagueXleveY.h"
#include "pricing/ofertas/frm_PagueXleveY_Raiz.h"
#include "pricing/ofertas/Registro.h"
#include "support/Limitado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
QDate dia(int dias) { return relogio::hoje().addDays(dias); }
QString inv(int dias) { return dia(dias).toString(QStringLiteral("yyMMdd")); }

class PagueLeve : public testsupport::Precificacao
{
protected:
    void SetUp() override
    {
        Precificacao::SetUp();
        exec("INSERT INTO ean (ean, id_prod) VALUES ('07891000100103', 100), ('07891000100110', 101), "
             "('07891000100127', 102); UPDATE produtos SET espec_produto = 0; "
             "UPDATE produtos SET espec_produto = 1 WHERE id_produto = 102");
    }
    // A new promotion ready for the item with the barcode: every check passes.
    void preenche(TfrmPagueXleveY &w, const char *ean = "7891000100103", int tipo = 0)
    {
        if (w.cmbLojas->count() == 0)
            testsupport::mostra(w);
        w.edtDescPromo->setText(QStringLiteral("LEVE 3 PAGUE 2"));
        w.edtQtdComp->setText(QStringLiteral("3"));
        w.edtQtdLeva->setText(QStringLiteral("1"));
        w.edtPerDesc->setText(QStringLiteral("100"));
        w.edtEan->setText(QString::fromLatin1(ean));
        w.edtEanKeyPress();
        w.cmbTipo->setCurrentIndex(tipo);
    }
    static QStringList linhas(const StringGrid &g)
    {
        QStringList l;
        for (int r = 1; r < g.RowCount(); ++r)
            if (!g.Cells(1, r).trimmed().isEmpty())
                l << g.Rows(r).join(u'|');
        return l;
    }
};

TEST_F(PagueLeve, ItemChecksShowTheLastFailure)
{
    struct Caso
    {
        std::function<void(TfrmPagueXleveY &)> muda;
        const char *mensagem;
    };
    const Caso casos[] = {
        {[](TfrmPagueXleveY &w) { w.edtDescItem->setText(QStringLiteral("AB")); }, "Informe Corretamente o Item"},
        {[](TfrmPagueXleveY &w) { w.edtDescPromo->setText(QStringLiteral("AB")); }, "Informe a Descrição para Promoção"},
        {[](TfrmPagueXleveY &w) { w.dtpFim->setDate(dia(0)); }, "Data Final deverá ser Maior ou Igual a Inicial"},
        {[](TfrmPagueXleveY &w) { w.dtpInicio->setDate(dia(-1)); }, "Data Inicial não pode ser Menor que a Atual"},
        {[](TfrmPagueXleveY &w) { w.edtQtdComp->setText(QStringLiteral("0")); },
         "Informe Quantidade a ser Comprada Maior ou igual a 1"},
        {[](TfrmPagueXleveY &w) { w.edtQtdLeva->clear(); }, "Informe Quantidade a ser Ofertada Maior ou igual a 1"},
        {[](TfrmPagueXleveY &w) { w.edtPerDesc->setText(QStringLiteral("0,50")); }, "Informe % de Desconto"},
        {[](TfrmPagueXleveY &w) { w.edtPerDesc->setText(QStringLiteral("100,01")); }, "% de Desconto Incorreto"},
        {[](TfrmPagueXleveY &w) { w.edtEan->setText(QStringLiteral("0")); }, "Informe o Código de Barras"},
        {[](TfrmPagueXleveY &w) {
             w.edtDescItem->setText(QStringLiteral("AB"));
             w.cmbTipo->setCurrentIndex(-1);
         },
         "Selecione o Tipo de Produto, P O ou A"},
    };
    for (const Caso &c : casos)
    {
        TfrmPagueXleveY w(raiz(), meios());
        preenche(w);
        c.muda(w);
        dialogs.clear();
        w.btnIncluiClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(dialogs.lastTitle(), "Inclusão Promoção");
        EXPECT_TRUE(linhas(*w.StringGrid1).isEmpty());
    }
}

TEST_F(PagueLeve, NewPromotionAddsItemsRefusesFractionalAndSaves)
{
    TfrmPagueXleveY w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_EQ(w.cmbLojas->itemText(0), "00-Pedido p/Todas as Lojas ");
    EXPECT_EQ(w.dtpInicio->date(), dia(1));
    dialogs.clear();
    w.btn_GravaBancoClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe os Itens da Promoção"});

    w.cmbLojas->setCurrentIndex(item(w.cmbLojas, QStringLiteral("02")));
    preenche(w);
    dialogs.answerYes();
    w.btnIncluiClick();
    preenche(w, "7891000100110", 2);
    dialogs.answerYes();
    w.btnIncluiClick();
    EXPECT_FALSE(w.cmbLojas->isEnabled());
    EXPECT_FALSE(w.dtpInicio->isEnabled());
    // typed twice: the row is updated instead
    preenche(w, "7891000100103", 1);
    dialogs.answerYes();
    dialogs.answerYes();
    w.btnIncluiClick();
    EXPECT_EQ(linhas(*w.StringGrid1), (QStringList{"100|07891000100103|ARROZ 5KG|A - Pode ser Pago ou Ofertado",
                                                   "101|07891000100110|ARROZ 1KG|O - Produto a ser Ofertado"}));

    dialogs.clear();
    preenche(w, "7891000100127");
    dialogs.answerYes();
    w.btnIncluiClick();
    preenche(w, "7890000000000");
    dialogs.answerYes();
    w.btnIncluiClick();
    EXPECT_EQ(w.edtDescItem->text(), "Não Cadastrado");
    EXPECT_EQ(dialogs.messages(), (QStringList{"Produtos Fracionados não podem ser Utilizados nesse Tipo de Promoção",
                                               "Código de Barras não Cadastrado",
                                               "Produtos Fracionados não podem ser Utilizados nesse Tipo de Promoção"}));
    EXPECT_EQ(w.GeraTripa(), "100|07891000100103|A|101|07891000100110|O");

    dialogs.clear();
    w.btn_GravaBancoClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Promoção Gravado com Sucesso"});
    EXPECT_EQ(scalar("SELECT concat_ws(' ', inicio, fim, qt_comp, qt_leva, per_desc, desc_promo, id_usucad, ativo, id_lj) "
                     "FROM paguexlevey"),
              QStringLiteral("%1 %1 3.0000 1.0000 100.0000 LEVE 3 PAGUE 2 7 x 2").arg(inv(1)));
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', ean, id_prod, tipo, id_lj), '; ' ORDER BY id_promo_it) "
                     "FROM pagueleveitens"),
              "07891000100103 100 A 2; 07891000100110 101 O 2");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    foto(w, "TfrmPagueXleveY");
}

TEST_F(PagueLeve, ConflictWithAnotherPromotionOfTheBarcode)
{
    struct Caso
    {
        int lojaExistente;
        int inicio, fim;
        const char *lojaNova;
        const char *resposta; // empty: accepted
    };
    // the new promotion runs from day 5 to day 10
    const Caso casos[] = {
        {2, 5, 10, "00", "Item já Cadastrado em  Outra Promoção Ativa, Id 1"},
        {0, 5, 10, "02", ""}, // an every-store item does not block one store
        {2, 1, 20, "02", "Item já Cadastrado em  Outra Promoção Ativa, Id 1"}, // enclosing
        {2, 6, 7, "02", "Item já Cadastrado em  Outra Promoção Ativa, Id 1"},  // inner
        {2, 11, 12, "02", ""},                                                  // adjacent
        {3, 5, 10, "02", ""},                                                   // another store
    };
    for (const Caso &c : casos)
    {
        exec(QStringLiteral("TRUNCATE paguexlevey, pagueleveitens RESTART IDENTITY;"
                            "INSERT INTO paguexlevey (inicio, fim, id_lj) VALUES ('%1', '%2', %3);"
                            "INSERT INTO pagueleveitens (id_promo_fk, ean, id_prod, tipo, inicio, fim, id_lj) "
                            "VALUES (1, '07891000100103', 100, 'P', '%1', '%2', %3)")
                 .arg(inv(c.inicio), inv(c.fim))
                 .arg(c.lojaExistente));
        TfrmPagueXleveY w(raiz(), meios());
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, QString::fromLatin1(c.lojaNova)));
        w.dtpInicio->setDate(dia(5));
        w.dtpFim->setDate(dia(10));
        preenche(w);
        dialogs.clear();
        dialogs.answerYes();
        w.btnIncluiClick();
        const QString esperado = QString::fromUtf8(c.resposta);
        EXPECT_EQ(dialogs.messages(), esperado.isEmpty() ? QStringList{} : QStringList{esperado})
            << c.lojaExistente << ' ' << c.inicio << ' ' << c.lojaNova;
        EXPECT_EQ(linhas(*w.StringGrid1).size(), esperado.isEmpty() ? 1 : 0);
    }
}

TEST_F(PagueLeve, ListOpensTheEditorWhichStoresEachChange)
{
    ASSERT_EQ(scalar(QStringLiteral("SELECT ins_PagueLeve_001('%1', '%2', '2', '1', '50', 'DUPLA', '7', 'x', '%1', "
                                    "'10:00:00', '01', '100|07891000100103|P')")
                         .arg(inv(0), inv(3))),
              "Ok 1");
    exec(QStringLiteral("INSERT INTO paguexlevey (id_promox, inicio, fim, qt_comp, qt_leva, per_desc, desc_promo, id_lj) "
                        "VALUES (2, '%1', '%1', 1, 1, 10, 'PASSADA', 0)")
             .arg(inv(-1)));
    TfrmPagueXleveY_Raiz r(raiz(), meios());
    testsupport::mostra(r);
    EXPECT_EQ(r.StringGrid1->Rows(1).join(u'|'),
              QStringLiteral("2|PASSADA|%1|%1|1|1|10%|00").arg(dia(-1).toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(r.edtLoja->text(), "00-Todas as Lojas");
    dialogs.clear();
    r.StringGrid1DblClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Promoção Já Encerrada"});

    r.StringGrid1SelectCell(2);
    EXPECT_EQ(r.edtLoja->text(), "01-CENTRO | SP Regime: 3");
    dialogs.clear();
    dialogs.answerYes();
    r.StringGrid1DblClick();
    auto *alteracao = forms::aberta<TfrmPagueXleveY_Alt>();
    ASSERT_NE(alteracao, nullptr);
    TfrmPagueXleveY_Alt &e = *alteracao;
    EXPECT_EQ(e.edtDescPromo->text(), "DUPLA");
    EXPECT_EQ(e.edtQtdComp->text(), "2");
    EXPECT_EQ(linhas(*e.StringGrid1), QStringList{"100|07891000100103|ARROZ 5KG|P Item a Ser Comprado|1"});

    // a new item is stored at once and shows its id
    e.edtEan->setText(QStringLiteral("7891000100110"));
    e.edtEanKeyPress();
    e.cmbTipo->setCurrentIndex(2);
    dialogs.answerYes();
    e.btnIncluiClick();
    // an item already there is updated
    e.edtEan->setText(QStringLiteral("7891000100103"));
    e.edtEanKeyPress();
    e.cmbTipo->setCurrentIndex(1);
    dialogs.answerYes();
    dialogs.answerYes();
    e.btnIncluiClick();
    EXPECT_EQ(linhas(*e.StringGrid1), (QStringList{"100|07891000100103|ARROZ 5KG|A Item pode ser Comprado ou Ofertado|1",
                                                   "101|07891000100110|ARROZ 1KG|O Item a ser Ofertado|2"}));
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_promo_it, ean, tipo, inicio, fim, id_lj), '; ' ORDER BY id_promo_it) "
                     "FROM pagueleveitens"),
              QStringLiteral("1 07891000100103 A %1 %2 1; 2 07891000100110 O %1 %2 1").arg(inv(0), inv(3)));

    e.StringGrid1SelectCell(1);
    dialogs.answerYes();
    e.StringGrid1DblClick();
    EXPECT_EQ(linhas(*e.StringGrid1), QStringList{"101|07891000100110|ARROZ 1KG|O Item a ser Ofertado|2"});
    EXPECT_EQ(scalar("SELECT string_agg(id_promo_it::text, ' ') FROM pagueleveitens"), "2");

    // a second editor is refused while one is open
    dialogs.clear();
    dialogs.answerYes();
    r.StringGrid1DblClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Tela de Alteração Encontra-se Aberta. Feche p/Nova alteração"});
    EXPECT_TRUE(dialogs.allAnswersUsed());
    foto(r, "TfrmPagueXleveY_Raiz");
    foto(e, "TfrmPagueXleveY_Alt");
}

// A buyer whose profile holds only the promotions' list opens it from the main menu; the editor opens on the
// promotion chosen there.
class PagueLeveLimitado : public testsupport::ComLimitado<PagueLeve>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        pricing::ofertas::registraJanelas();
    }
};

TEST_F(PagueLeveLimitado, TheEditorOpensOnTheChosenPromotion)
{
    ASSERT_EQ(scalar(QStringLiteral("SELECT ins_PagueLeve_001('%1', '%2', '2', '1', '50', 'DUPLA', '7', 'x', '%1', "
                                    "'10:00:00', '01', '100|07891000100103|P')")
                         .arg(inv(0), inv(3))),
              "Ok 1");
    const QStringList rede = sessao().lojasRede;
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmPagueXleveY_Raiz")});
    sessao().lojasRede = rede;
    sessao().qtLojas = int(rede.size()) - 1;
    auto *r = abrePeloMenu<TfrmPagueXleveY_Raiz>(QStringLiteral("TfrmPagueXleveY_Raiz"));
    ASSERT_NE(r, nullptr);
    r->StringGrid1SelectCell(1);
    dialogs.clear();
    dialogs.answerYes();
    r->StringGrid1DblClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    auto *e = forms::aberta<TfrmPagueXleveY_Alt>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->edtLoja->text(), "01-CENTRO | SP Regime: 3");
    EXPECT_EQ(e->edtIdPromo->text(), "1");
    EXPECT_EQ(e->edtDescPromo->text(), "DUPLA");
    EXPECT_EQ(linhas(*e->StringGrid1), QStringList{"100|07891000100103|ARROZ 5KG|P Item a Ser Comprado|1"});
    foto(*e, "TfrmPagueXleveY_Alt_menu");
}
} // namespace
