/*
 * Prints the stock positions stored per month-end and checks the rows, their totals, the date and
 * product range rules and the look-up that fills the range. The fixture seeds positions, types the
 * dates, answers yes to the confirmation and reads the rows at the preview. The report runs on the
 * shared relatorios module, so results are read there and not in the window. Every row carries the
 * totals of the whole selection, which therefore change with the filter and the range. A window
 * closes after a successful print.
 */
#include "Estoque.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/janelas/Controles.h"
#include "reports/estoque/frm_ProdEstatico.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <tuple>

namespace
{
class ProdEstatico : public testsupport::Estoque
{
protected:
    void SetUp() override
    {
        Estoque::SetUp();
        // An id above 2147483647, the largest 32-bit integer, so a product id cut to 32 bits on
        // its way to the print would show.
        exec("INSERT INTO produtos (id_produto, descricao, categoria) VALUES (3000000000, 'ZINCO', '01.01.01.01')");
        // month-ends of January and February; a position of a product no longer registered
        posicao(1, 1, "240131", "10", "2", "1.5");
        posicao(2, 1, "240131", "-2", "2", "1.5");
        posicao(1, 3, "240131", "0", "5", "4");
        posicao(1, 3000000000, "240131", "-1", "3", "3");
        posicao(1, 7777, "240131", "1", "1", "1");
        posicao(1, 1, "240229", "8", "2", "1.5");
    }
    void posicao(int loja, qint64 prod, const char *dia, const char *qtd, const char *custo, const char *medio)
    {
        // The key is the product in ten digits, the store in two and the day: product 1, store 1,
        // 240131 gives 000000000101240131. The zeros keep each part at a fixed place.
        const QString chave = QString::number(prod).rightJustified(10, u'0') +
                              QString::number(loja).rightJustified(2, u'0') + QLatin1String(dia);
        // Quantity and costs go into the statement unquoted, so a caller can pass NULL or a quoted
        // 'NaN' as well as a number. The day serves as both dat_fim and dat_encerra.
        exec(QStringLiteral("INSERT INTO prod_estatico (id_estatico, id_loja, dat_fim, qtest, custunit, custmed, "
                            "dat_encerra) VALUES ('%1', %2, '%3', %4, %5, %6, '%3')")
                 .arg(chave)
                 .arg(loja)
                 .arg(QLatin1String(dia), QLatin1String(qtd), QLatin1String(custo), QLatin1String(medio)));
    }
    QStringList imprime(TfrmProdEstatico &w, const QString &ini, const QString &fim, QString *texto = nullptr)
    {
        w.edt_Inicial->setText(ini);
        w.edt_Final->setText(fim);
        QStringList linhas;
        QString t;
        // The click asks for confirmation and then opens the preview, so the answer and the reader
        // must be in place before it.
        dialogs.answerYes();
        capturaPreview(relatorios.frxReport11, {"id_estatico", "descricao", "qtest", "custo", "medio"}, linhas, t);
        w.Btc1Click();
        if (texto)
            *texto = t;
        return linhas;
    }
};

// Totals are quantity times cost over the selected rows. January at unit cost: 10 x 2 - 2 x 2 + 0
// x 5 - 1 x 3 + 1 x 1 = 14; at average cost: 15 - 3 + 0 - 3 + 1 = 10. Rows run by description,
// then store, with the product no longer registered last.
TEST_F(ProdEstatico, PositionsOfThePeriodWithTheirTotals)
{
    QString texto;
    auto &w = nova<TfrmProdEstatico>();
    // no product range: the position without a product prints with an empty description
    EXPECT_EQ(
        imprime(w, "01/01/2024", "310124", &texto),
        (QStringList{"000000000101240131|ARROZ 5KG|10.00|14.00|10.00", "000000000102240131|ARROZ 5KG|-2.00|14.00|10.00",
                     "000000000301240131|OLEO SOJA|0.00|14.00|10.00", "300000000001240131|ZINCO|-1.00|14.00|10.00",
                     "000000777701240131||1.00|14.00|10.00"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Confirma Impressão ?"));
    report::Report &rel = relatorios.frxReport11;
    EXPECT_EQ(rel.variable(QStringLiteral("LojaAtual")).toString(), QStringLiteral("MATRIZ CENTRO"));
    EXPECT_EQ(rel.variable(QStringLiteral("DataIni")).toString(), QStringLiteral("01/01/24"));
    EXPECT_EQ(rel.variable(QStringLiteral("DataFim")).toString(), QStringLiteral("31/01/24"));
    EXPECT_TRUE(texto.contains(QStringLiteral("ZINCO"))) << texto.toStdString();
    // the window closes after the print
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing the window just schedules its deletion; the pointer goes null after the deferred
    // deletes have been sent.
    EXPECT_TRUE(m_janelas.last().isNull());

    // negatives only, in the rows and in the totals; a range of descriptions
    auto &n = nova<TfrmProdEstatico>();
    // Entry 2 is the negatives. The totals shrink with the rows: -2 x 2 - 1 x 3 = -7 and -2 x 1.5
    // - 1 x 3 = -6. The February position of 8 is in the period but positive.
    n.Rd_Filtro->setItemIndex(2);
    EXPECT_EQ(imprime(n, "01/01/2024", "29/02/2024"), (QStringList{"000000000102240131|ARROZ 5KG|-2.00|-7.00|-6.00",
                                                                   "300000000001240131|ZINCO|-1.00|-7.00|-6.00"}));
    auto &r = nova<TfrmProdEstatico>();
    // Descriptions alone set the range; the id boxes stay empty. The one February row gives 8 x 2
    // = 16 and 8 x 1.5 = 12.
    r.edt_DescProd->setText(QStringLiteral("ARROZ 5KG"));
    r.edt_DescProd2->setText(QStringLiteral("OLEO SOJA"));
    EXPECT_EQ(imprime(r, "01/02/2024", "29/02/2024"), QStringList{"000000000101240229|ARROZ 5KG|8.00|16.00|12.00"});
}

// The totals on every row as the server sums them, to the last decimal: fractions below one, negatives, large
// values, a position without a quantity; none when no position has one; a value the server writes in
// another form (NaN) refused as before.
TEST_F(ProdEstatico, TotalsAsTheServerSumsThem)
{
    // One day per case: March mixes signs and sizes, with 3.3333 x 0.0001 = 0.00033333 needing
    // eight decimals; April has a single row without a quantity; May has a cost of NaN.
    const struct
    {
        int loja, prod;
        const char *dia, *qtd, *custo, *medio;
    } posicoes[] = {{1, 1, "240331", "3.3333", "0.0001", "-0.5"},
                    {2, 1, "240331", "-0.0003", "9999999.9999", "0.0001"},
                    {1, 3, "240331", "99999.9999", "9999999.9999", "-12.3456"},
                    {2, 3, "240331", "NULL", "7", "7"},
                    {1, 1, "240430", "NULL", "1", "1"},
                    {1, 1, "240531", "2", "'NaN'", "1"}};
    for (const auto &p : posicoes)
        posicao(p.loja, p.prod, p.dia, p.qtd, p.custo, p.medio);
    const struct
    {
        const char *data, *dia;
    } casos[] = {{"31/03/2024", "240331"}, {"30/04/2024", "240430"}, {"31/05/2024", "240531"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.dia);
        // Yields the sum and the row count in one text, parted by a space. For April the sum over
        // a null quantity is null while count(*) still counts the row, so the text is 'nulo 1'.
        const QString soma = QStringLiteral("SELECT coalesce(sum(%1 * qtest)::text, 'nulo') || ' ' || count(*) FROM "
                                            "prod_estatico WHERE dat_fim = '%2'");
        const QStringList servidor = {scalar(soma.arg(QLatin1String("custunit"), QLatin1String(c.dia))),
                                      scalar(soma.arg(QLatin1String("custmed"), QLatin1String(c.dia)))};
        auto &w = nova<TfrmProdEstatico>();
        w.edt_Inicial->setText(QLatin1String(c.data));
        w.edt_Final->setText(QLatin1String(c.data));
        QStringList lidos;
        dialogs.clear();
        dialogs.answerYes();
        // Runs while the preview is open and Qry1 holds the result. Reading the fields as text
        // avoids the two decimals of the other captures, which would hide a difference further
        // right. A null is written as the SQL writes it, so both sides compare as text.
        dialogs.answerModal(
            [&](QDialog *)
            {
                db::DbQuery &q = relatorios.Qry1;
                const auto texto = [&q](const char *campo)
                {
                    const db::DbField f = q.FieldByName(QLatin1String(campo));
                    return f.IsNull() ? QStringLiteral("nulo") : f.AsString();
                };
                for (q.First(); !q.Eof(); q.Next())
                    lidos << texto("custo") + u'|' + texto("medio");
                return int(QDialog::Accepted);
            });
        w.Btc1Click();
        // The NaN ends the print with a message, no row reaches the reader, and there are no
        // totals to compare.
        if (QLatin1String(c.dia) == QLatin1String("240531"))
        {
            EXPECT_TRUE(lidos.isEmpty());
            EXPECT_EQ(
                dialogs.lastMessage(),
                QStringLiteral("Objeto Campo5: Valor fora da faixa de valores monetários no campo custunit: NaN"));
            continue;
        }
        // The part after the space is the row count, the part before it the sum. 'nulo 1' makes
        // the expected list one row, 'nulo|nulo'.
        const qsizetype linhas = servidor[0].section(u' ', 1).toInt();
        EXPECT_EQ(lidos, QStringList(linhas, servidor[0].section(u' ', 0, 0) + u'|' + servidor[1].section(u' ', 0, 0)));
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    }
}

TEST_F(ProdEstatico, FilterInThreeColumns)
{
    auto &w = nova<TfrmProdEstatico>();
    w.show();
    QCoreApplication::processEvents();
    const QList<QRadioButton *> b = w.Rd_Filtro->findChildren<QRadioButton *>();
    ASSERT_EQ(b.size(), 4);
    // two a column, down first, the third column left empty
    EXPECT_EQ(b[0]->text(), QStringLiteral("0 Todos"));
    EXPECT_EQ(b[0]->x(), b[1]->x());
    EXPECT_LT(b[0]->y(), b[1]->y());
    EXPECT_EQ(b[0]->y(), b[2]->y());
    EXPECT_EQ(b[1]->y(), b[3]->y());
    EXPECT_EQ(b[2]->x(), b[3]->x());
    EXPECT_GT(b[2]->x(), b[0]->x());
    // With three columns the last begins at two thirds of the width; the second must start to the
    // left of that.
    EXPECT_LT(b[2]->x(), w.Rd_Filtro->width() * 2 / 3);
    EXPECT_EQ(w.Rd_Filtro->ItemIndex(), 0);
}

// Each end of the product range is taken in the product look-up: its id and name fill that end's boxes.
TEST_F(ProdEstatico, TheRangeEndsTakenInTheProductLookUp)
{
    auto &w = nova<TfrmProdEstatico>();
    w.show();
    // Both ends run through the same steps with their own button and boxes, so a button that
    // filled the other end would fail here.
    for (const auto &[botao, id, desc] :
         {std::tuple{w.btnCons1, w.edt_IdProd, w.edt_DescProd}, std::tuple{w.btnCons2, w.edt_IdProd2, w.edt_DescProd2}})
    {
        // Takes the user's part in the look-up: fills its result boxes and accepts. It is set
        // again for the second button, since each click opens a dialog.
        dialogs.answerModal(
            [](QDialog *d)
            {
                auto *c = qobject_cast<TfrmConsProd *>(d);
                // ASSERT cannot be used in a lambda that returns a value, so a wrong dialog is
                // noted here and the filling skipped.
                EXPECT_NE(c, nullptr);
                if (c)
                {
                    c->edt_RetornaId->setText(QStringLiteral("3000000000"));
                    c->edt_Id->setText(QStringLiteral("3000000000"));
                    c->edt_Desc->setText(QStringLiteral("ZINCO"));
                }
                return int(QDialog::Accepted);
            });
        botao->click();
        EXPECT_EQ(id->text() + u'|' + desc->text(), "3000000000|ZINCO");
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(ProdEstatico, DatesRangeAndRights)
{
    auto &w = nova<TfrmProdEstatico>();
    struct Caso
    {
        const char *ini, *fim, *mensagem;
    };
    // The start after the end, a start of four digits, and a day that February lacks.
    for (const Caso &c : {Caso{"01/02/2024", "15/01/2024", "Informe as Datas Corretamente"},
                          Caso{"0102", "15/01/2024", "Informe as Datas Corretamente"},
                          Caso{"31/02/2024", "15/03/2024", "Informe as Datas Corretamente"}})
    {
        dialogs.clear();
        w.edt_Inicial->setText(QLatin1String(c.ini));
        w.edt_Final->setText(QLatin1String(c.fim));
        w.Btc1Click();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Checagem de Datas"));
    }
    // Enter reads six digits day first; fewer are refused
    dialogs.clear();
    w.edt_Inicial->setText(QStringLiteral("310124"));
    QTest::keyClick(w.edt_Inicial, Qt::Key_Return);
    EXPECT_EQ(w.edt_Inicial->text(), QStringLiteral("31/01/2024"));
    w.edt_Final->setText(QStringLiteral("3101"));
    QTest::keyClick(w.edt_Final, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), QStringList{"Data Inválida"});
    EXPECT_TRUE(w.edt_Final->text().isEmpty());

    // only the first product of the range is refused
    dialogs.clear();
    w.edt_Final->setText(QStringLiteral("31/01/2024"));
    // A first product without a last one counts as out of order, and both boxes of the first are
    // emptied.
    w.edt_IdProd->setText(QStringLiteral("1"));
    w.edt_DescProd->setText(QStringLiteral("ARROZ 5KG"));
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Relatório é Alfabético. Produto Inicial deve ser Anterior ao Final"});
    EXPECT_TRUE(w.edt_IdProd->text().isEmpty());
    EXPECT_TRUE(w.edt_DescProd->text().isEmpty());
    // only the last one prints every product; a no keeps the window open
    dialogs.clear();
    w.edt_DescProd2->setText(QStringLiteral("ARROZ 5KG"));
    dialogs.answerNo();
    w.Btc1Click();
    // The question alone was shown: after a no, no preview opens.
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(m_janelas.last().isNull());
    // All five January positions, though ARROZ 5KG is still in the last box: without a first
    // product the range is ignored.
    EXPECT_EQ(imprime(w, "31/01/2024", "31/01/2024").size(), 5);

    // every store's positions: a user linked to one store prints them too (the report has no store right)
    auto &b = nova<TfrmProdEstatico>();
    entra(QStringLiteral("bia"), QStringLiteral("Bia"), QStringLiteral("8416"), {QStringLiteral("01")});
    dialogs.clear();
    EXPECT_EQ(imprime(b, "31/01/2024", "31/01/2024").size(), 5);
    EXPECT_EQ(dialogs.messages(), QStringList());

    // a failing statement keeps the window open and is logged
    entra(usuarioLogado());
    dialogs.clear();
    // b still has its dates from the last print, so the click passes the checks and fails at the
    // query.
    exec("ALTER TABLE prod_estatico RENAME TO prod_estatico_fora");
    dialogs.answerYes();
    b.Btc1Click();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Sem Conexão c/Banco de Dados. Tente Novamente, por favor."));
    EXPECT_EQ(scalar("SELECT chamada FROM erros ORDER BY id_erro DESC LIMIT 1"),
              QStringLiteral("Busca SQL DataModule1R, ProdEstatico"));
    EXPECT_FALSE(m_janelas.last().isNull());
}
} // namespace
