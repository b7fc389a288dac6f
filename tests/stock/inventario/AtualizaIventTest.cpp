#include "InventarioFixture.h"

#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "stock/inventario/frm_AtualizaIvent.h"
#include "stock/inventario/frm_AtualizaIventCat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace
{
const QStringList Pronto{"Deseja Atualizar Estoque via Balanço ?", "Fim de Processamento, Estoque Atualizado"};

class AtualizaIvent : public InventarioFixture
{
protected:
    // the days since the last end of day count across the year
    const relogio::Fixo fixo{QDate(2027, 1, 1)};

    void TearDown() override
    {
        delete w.data();
        InventarioFixture::TearDown();
    }
    template <class W> W *abre(const QString &loja = "01")
    {
        delete w.data();
        auto *j = new W(raiz(), this->meios());
        w = j;
        w->show();
        w->cmbLojas->setCurrentIndex(item(w->cmbLojas, loja));
        dialogs.clear();
        return j;
    }
    void confirma()
    {
        dialogs.answerYes();
        w->Btc3Click();
    }
    void fimDia(const QDate &d)
    {
        exec("DELETE FROM logfimdia");
        exec(QStringLiteral("INSERT INTO logfimdia (id_loja, dat_fim, hora_fim) VALUES (1, '%1', '22:15:03'), "
                            "(2, '%1', '22:00:00')")
                 .arg(inv(d)));
    }
    void contagem(const QString &prodext, const QString &situacao, const QDate &data, const QString &qtd = "12.5")
    {
        exec(QStringLiteral("UPDATE prodext SET fl_inv = '1', qtd_inv = %1, situacao = '%2', dataimp = '%3' "
                            "WHERE id_prodext = '%4'")
                 .arg(qtd, situacao, inv(data), prodext));
    }
    QString estoque()
    {
        return scalar("SELECT string_agg(id_prodext || ':' || qtest::numeric(14,3) || ':' || fl_inv || ':' || "
                      "coalesce(dataefe, ''), ' ' ORDER BY id_prodext) FROM prodext");
    }

    QPointer<TfrmAtualizaIvent> w;
    const QDate hoje = relogio::hoje();
};

TEST_F(AtualizaIvent, AnApplyMovesTheCountsIntoStockAndBlanksTheMarks)
{
    fimDia(hoje);
    contagem("000000012301", "3", hoje.addDays(-5));
    contagem("000000012302", "3", hoje);
    abre<TfrmAtualizaIvent>();
    EXPECT_EQ(w->windowTitle(), "Atualiza Cadastro com Dados Inventariados");
    EXPECT_FALSE(w->btnAtualiza->isEnabled());
    confirma();
    EXPECT_EQ(w->edtFimDia->text(), hoje.toString("dd/MM/yy") + " - 22:15:03");
    EXPECT_EQ(w->StringGrid->Rows(1), QStringList({"1", "01", "       123", "ARROZ", "07891234567895", "      12,500"}));
    EXPECT_FALSE(w->cmbLojas->isEnabled());
    ASSERT_TRUE(w->btnAtualiza->isEnabled());
    dialogs.clear();
    dialogs.answerYes();
    w->btnAtualizaClick();
    EXPECT_EQ(textos(), Pronto);
    EXPECT_FALSE(w->btnAtualiza->isEnabled());
    const QString h = inv(hoje);
    EXPECT_EQ(estoque(), "000000012301:12.500: :" + h + " 000000012302:4.000:1: 000000045601:9.000: : "
                         "000000045602:6.000: : 000000078902:1.000: :");
    EXPECT_EQ(w->StringGrid->Cells(3, 1), "ARROZ");
}

TEST_F(AtualizaIvent, CountsAreCheckedAgainstTheLastEndOfDay)
{
    struct Caso
    {
        const char *situacao;
        int diasAntes; // the count's date against the end of day
        QStringList mensagens;
    };
    const QStringList antes{"Deseja Atualizar Estoque via Balanço ?", "ATENÇÃO: Contagem Realizada antes do Expediente",
                            "Existe 1 Itens inventariados antes do Fim de Dia",
                            "Verifique os Itens através de Relatório. Processo Cancelado"};
    const QStringList depois{"Deseja Atualizar Estoque via Balanço ?",
                             "ATENÇÃO: Contagem Realizada depois do último Fim de Dia",
                             "Existe 1 Itens inventariados depois do Fim de Dia",
                             "Verifique os Itens através de Relatório. Processo Cancelado"};
    const Caso casos[] = {
        {"1", 0, antes}, {"1", 1, Pronto}, {"2", 1, depois}, {"2", 0, Pronto}, {"3", 0, Pronto}, {"3", 1, Pronto},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.situacao) + " " + std::to_string(c.diasAntes));
        exec("UPDATE prodext SET fl_inv = ' ', qtest = 7 WHERE id_loja = 1");
        fimDia(hoje.addDays(-1));
        contagem("000000012301", c.situacao, hoje.addDays(-1 - c.diasAntes));
        abre<TfrmAtualizaIvent>();
        confirma();
        dialogs.clear();
        dialogs.answerYes();
        w->btnAtualizaClick();
        EXPECT_EQ(textos(), c.mensagens);
        EXPECT_EQ(scalar("SELECT qtest::numeric(14,3) FROM prodext WHERE id_prodext = '000000012301'"),
                  c.mensagens == Pronto ? "12.500" : "7.000");
    }
}

TEST_F(AtualizaIvent, DaysSinceTheEndOfDayAreAskedAndAStoreWithoutOneIsRefused)
{
    fimDia(hoje.addDays(-2));
    contagem("000000012301", "3", hoje);
    abre<TfrmAtualizaIvent>();
    confirma();
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerNo();
    w->btnAtualizaClick();
    EXPECT_EQ(textos(), QStringList({"Deseja Atualizar Estoque via Balanço ?",
                                     "ATENÇÃO: 2 Dias desde o último Fim de Dia. Confirma Atualização ?"}));

    exec("DELETE FROM logfimdia");
    abre<TfrmAtualizaIvent>();
    confirma();
    EXPECT_EQ(w->edtFimDia->text(), "// - ");
    dialogs.clear();
    dialogs.answerYes();
    w->btnAtualizaClick();
    EXPECT_EQ(textos(), QStringList({"Deseja Atualizar Estoque via Balanço ?", "Data inválida, proceda a correção."}));
    EXPECT_EQ(conta("1", "123").left(1), "1");
    EXPECT_TRUE(w->btnAtualiza->isEnabled());
}

TEST_F(AtualizaIvent, AListThatCannotBeReadIsShownAndBlocksTheApply)
{
    fimDia(hoje);
    exec("DROP FUNCTION sel_inventario_001(text)");
    abre<TfrmAtualizaIvent>();
    confirma();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith("Erro de Conexão "));
    EXPECT_EQ(dialogs.lastTitle(), "Conexão com Banco");
    EXPECT_FALSE(w->btnAtualiza->isEnabled());
}

TEST_F(AtualizaIvent, TheCategoryWindowAppliesItsRangeOfTheChosenStoreOnly)
{
    fimDia(hoje);
    contagem("000000012301", "3", hoje);
    contagem("000000045601", "3", hoje, "2");
    // a refusing count of another store does not stop this one
    contagem("000000012302", "1", hoje);
    auto *cat = abre<TfrmAtualizaIventCat>();
    cat->edtCategoria1->setText("01.02.03.05");
    cat->edtCategoria2->setText("01.02.03.04");
    w->Btc3Click();
    EXPECT_EQ(dialogs.messages(), QStringList({"Informe Categoria Inicial e Final"}));

    cat->edtCategoria1->setText("01.01.01.01");
    cat->edtCategoria2->setText("01.01.99.99");
    cat->rbZera->setChecked(true);
    exec("UPDATE prodext SET qtest = 3 WHERE id_prodext = '000000078902'");
    dialogs.clear();
    confirma();
    EXPECT_EQ(w->StringGrid->Cells(3, 1) + "|" + w->StringGrid->Cells(3, 2), "ARROZ|");
    dialogs.clear();
    dialogs.answerYes();
    w->btnAtualizaClick();
    EXPECT_EQ(textos(), Pronto);
    const QString h = inv(hoje);
    EXPECT_EQ(estoque(), "000000012301:12.500: :" + h + " 000000012302:4.000:1: 000000045601:9.000:1: "
                         "000000045602:6.000: : 000000078902:3.000: :");
}

TEST_F(AtualizaIvent, ACategoryAboveTheFourthLevelIsNotTaken)
{
    auto *cat = abre<TfrmAtualizaIventCat>();
    cat->edtCategoria1->setText("01.01.01.01");
    cat->edtDescCategoria1->setText("ARROZES");
    dialogs.answerModal([](QDialog *d) {
        auto *c = qobject_cast<TfrmConsCategorias *>(d);
        c->edtCategoria->setText("01.02.03.00");
        c->edtDescCategoria->setText("GRAOS");
        return 0;
    });
    cat->btnConsulta1Click();
    EXPECT_EQ(dialogs.messages(), QStringList({"Mercadorias Devem ser Classificadas no 4º Nível"}));
    EXPECT_EQ(cat->edtCategoria1->text() + "|" + cat->edtDescCategoria1->text(), "01.01.01.01|ARROZES");
    dialogs.answerModal([](QDialog *d) {
        auto *c = qobject_cast<TfrmConsCategorias *>(d);
        c->edtCategoria->setText("01.02.03.04");
        c->edtDescCategoria->setText("FEIJOES");
        return 0;
    });
    cat->btnConsulta2Click();
    EXPECT_EQ(cat->edtCategoria2->text() + "|" + cat->edtDescCategoria2->text(), "01.02.03.04|FEIJOES");
}
} // namespace
