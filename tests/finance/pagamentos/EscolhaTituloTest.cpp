// The title pick lists as the program opens them: the caller opened from the application-modal menu, its look-up
// button pressed, the search made and a row double-clicked with the mouse. The caller gets that row's title.

#include "Pagamentos.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "finance/Registro.h"
#include "finance/pagamentos/frm_BaixaContasInd.h"
#include "finance/pagamentos/frm_EstornoPagto.h"
#include "finance/recebimentos/frm_TitulosReceber.h"
#include "platform/sys/Relogio.h"
#include "support/Grade.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
class EscolhaTitulo : public testsupport::Pagamentos
{
protected:
    void SetUp() override
    {
        Pagamentos::SetUp();
        finance::registraJanelas();
        menu.setWindowModality(Qt::ApplicationModal);
        menu.show();
    }
    void TearDown() override
    {
        menu.hide();
        Pagamentos::TearDown();
    }

    // Fifteen titles of one kind, so that the list grows past its blank rows: 000000555 (250,00) inserted first,
    // 000001234 (84,00) last. Answers the ids of the first and the last.
    std::pair<QString, QString> titulos(const QString &tipo, bool pagos)
    {
        const QString primeiro = titulo(Forn1, "000000555", "001", 1, "261220", "250", "AU261210");
        for (int i = 1; i <= 13; ++i)
            titulo(Forn1, QStringLiteral("0000009%1").arg(i, 2, 10, QLatin1Char('0')), "001", 1, "261220", "10",
                   "AU261210");
        const QString ultimo = titulo(Forn1, "000001234", "001", 1, "261220", "84", "AU261210");
        // an update lays the rows anew in the table, in an order the unordered list then shows: payables are
        // written as they are
        if (tipo != u"P")
            exec(QStringLiteral("UPDATE parcelas SET tipo = '%1'").arg(tipo));
        if (pagos)
            exec("UPDATE parcelas SET datpag = '261210', vlpago = valor, bco = '0001', ag = '01234', "
                 "cc = '00000012345', doc = '00000077'");
        return {primeiro, ultimo};
    }

    // The caller opened by class name under the menu, as the menu opens it.
    QWidget *abre(const QString &classe)
    {
        TFuncGerais::CriaForm(classe, false, &menu, meios());
        return forms::findOpenWindow(classe);
    }

    // The pick list that the caller's button opens: searched on store 01 and December, `row` double-clicked (0: the
    // last data row). Answers the note and value the clicked row shows: the list asks the server for no order, so
    // which title a row holds is read from the row itself; every listed note is added to `notas`.
    QStringList escolhe(QWidget *janela, const char *botao, int row, QStringList *notas = nullptr)
    {
        QStringList clicada;
        dialogs.answerModal(
            [row, notas, &clicada](QDialog *d)
            {
                auto *p = static_cast<finance::pagamentos::TfrmSelecaoTitulos *>(d);
                p->show();
                busca(p, "01");
                QApplication::processEvents();
                auto &g = *p->StringGrid;
                const int linha = row > 0 ? row : g.RowCount() - 1;
                for (int r = 1; notas && r < g.RowCount(); ++r)
                    if (!g.Cells(3, r).trimmed().isEmpty())
                        notas->append(g.Cells(3, r).trimmed());
                clicada = {g.Cells(3, linha).trimmed(), g.Cells(7, linha).trimmed()};
                testsupport::duploClique(g, 3, linha);
                EXPECT_FALSE(p->isVisible());
                return 0;
            });
        auto *b = janela->findChild<QToolButton *>(QLatin1String(botao));
        EXPECT_NE(b, nullptr) << botao;
        if (b)
            QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        return clicada;
    }

    template <class W> static QStringList notaValor(QWidget *w)
    {
        auto *j = static_cast<W *>(w);
        return {j->edtNota->text(), j->edtValor->text()};
    }
    // a window whose title's fields are its part's
    template <class W> static QStringList notaValorTitulo(QWidget *w)
    {
        const auto &t = static_cast<W *>(w)->titulo;
        return {t.edtNota->text(), t.edtValor->text()};
    }

    const relogio::Fixo fixo{QDateTime(QDate(2026, 12, 15), QTime(10, 30))};
    QDialog menu;
};

TEST_F(EscolhaTitulo, ODuploCliqueDevolveATituloDaLinhaClicada)
{
    struct Caso
    {
        const char *classe, *botao;
        QString tipo;
        bool pagos;
        QStringList (*campos)(QWidget *);
    };
    const QList<Caso> casos = {
        {"TfrmBaixaContasInd", "btcConsTitulos", "P", false, &notaValorTitulo<TfrmBaixaContasInd>},
        {"TfrmEstornoPagto", "btcConsTitulos", "P", true, &notaValorTitulo<TfrmEstornoPagto>},
        {"TfrmTitulosReceber", "btnConsulta", "R", false, &notaValor<TfrmTitulosReceber>},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.classe);
        exec("DELETE FROM parcelas");
        titulos(c.tipo, c.pagos);
        for (const int row : {1, 0})
        {
            SCOPED_TRACE(row);
            QPointer<QWidget> janela = abre(c.classe);
            ASSERT_TRUE(janela);
            dialogs.clear();
            QStringList notas;
            const QStringList clicada = escolhe(janela, c.botao, row, &notas);
            // all fifteen listed, past the grid's blank rows, and the caller holds the row clicked
            EXPECT_EQ(notas.size(), 15);
            EXPECT_TRUE(notas.contains("000000555") && notas.contains("000001234")) << notas.join(' ').toStdString();
            ASSERT_EQ(clicada.size(), 2);
            EXPECT_FALSE(clicada[0].isEmpty());
            EXPECT_EQ(c.campos(janela), clicada);
            EXPECT_EQ(dialogs.messages(), QStringList());
            delete janela.data();
        }
    }
}

TEST_F(EscolhaTitulo, OPagamentoFicaNoTituloDaUltimaLinha)
{
    const auto [primeiro, ultimo] = titulos("P", false);
    QPointer<QWidget> janela = abre("TfrmBaixaContasInd");
    ASSERT_TRUE(janela);
    auto *w = static_cast<TfrmBaixaContasInd *>(janela.data());
    escolhe(w, "btcConsTitulos", 0);
    EXPECT_EQ(w->titulo.edtValorPago->text(), "84,00");
    w->titulo.edtBanco->setText("0001");
    w->titulo.edtAgencia->setText("01234");
    w->titulo.edtConta->setText("00000012345");
    w->titulo.edtDoc->setText("00000077");
    w->titulo.cmbLanctos->setCurrentIndex(0);
    w->titulo.edtDespesa->setText("02.01.01");
    dialogs.clear();
    dialogs.answerYes();
    QTest::mouseClick(w->btcBaixa, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação Bem Sucedida"}));
    EXPECT_EQ(colunas(ultimo, "nota, datpag, vlpago::numeric(18,2)"), "000001234|261215|84.00");
    EXPECT_EQ(colunas(primeiro, "nota, datpag, vlpago::numeric(18,2)"), "000000555| |0.00");
    EXPECT_EQ(extrato(), QStringList({"D|P|84.00|00000077|261215|0010|02.01.01|" + Forn1 + "000001234001001|1"}));
    delete janela.data();
}
} // namespace
