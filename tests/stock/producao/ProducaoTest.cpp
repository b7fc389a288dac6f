#include "ProducaoFixture.h"
#include "platform/db/DbError.h"
#include "stock/producao/dados/Producao.h"

#include <gtest/gtest.h>

using namespace producao;

namespace
{
class Producao : public ProducaoFixture
{
protected:
    void SetUp() override
    {
        ProducaoFixture::SetUp();
        // PAO (composite) of flour and salt; store 01 has rows for all three
        exec(QStringLiteral(
            "INSERT INTO produtos (id_produto, descricao, tipo_produto, controla_estoq) VALUES "
            "(500, 'PAO FRANCES', 4, '1'), (7, 'FARINHA', 0, '1'), (8, 'FERMENTO', 0, '1');"
            "INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, custunit) VALUES "
            "('000000050001', 500, 1, 2, 1), ('000000000701', 7, 1, 10, 1.2), ('000000000801', 8, 1, 1, 4)"));
    }
    Ordem ordem(Decimos lote, const QString &itens)
    {
        Ordem o;
        o.produto = 500;
        o.descricao = QStringLiteral("PAO FRANCES");
        o.tempo = QTime(0, 30);
        o.ganhoPerda = QStringLiteral("0-Perda no Processo 10%");
        o.data = QStringLiteral("261215");
        o.hora = QStringLiteral("02:40:00");
        o.usuario = 11;
        o.custo = le(QStringLiteral("0,8"));
        o.peso = le(QStringLiteral("0,55"));
        o.custoTotal = le(QStringLiteral("2,4"));
        o.pesoTotal = le(QStringLiteral("1,485"));
        o.obs = QStringLiteral("Ordem Produção");
        o.loja = 1;
        o.quantidade = lote;
        o.itens = itens;
        return o;
    }
    QString estoques()
    {
        return scalar(QStringLiteral("SELECT string_agg(id_prod || '=' || qtest::numeric(14,4) || '/' || "
                                     "custunit::numeric(14,4), ' ' ORDER BY id_prod) FROM prodext WHERE id_loja = 1 "
                                     "AND id_prod IN (7, 8, 500)"));
    }
};

TEST_F(Producao, Arithmetic)
{
    // packing of the item 7 with q = 3, two items joined by one bar
    const Item farinha{QStringLiteral("7"), QStringLiteral("0,5"), QStringLiteral("0,25"), QStringLiteral("1,2"),
                       QStringLiteral("0.Produto Normal")};
    EXPECT_EQ(tripa({farinha}, le(QStringLiteral("3")), 1), QStringLiteral("7|0.5|0.25|0.75|1.2|3.6|0|000000000701"));
    const Item vazio{QString(), QString(), QString(), QString(), QString()};
    const Item fermento{QStringLiteral("8"), QStringLiteral("0,01"), QStringLiteral("0,01"), QStringLiteral("0,04"),
                        QStringLiteral("0.Produto Normal")};
    EXPECT_EQ(tripa({farinha, vazio, fermento}, le(QStringLiteral("3")), 1),
              QStringLiteral("7|0.5|0.25|0.75|1.2|3.6|0|000000000701|8|0.01|0.01|0.03|0.04|0.12|0|000000000801"));
    // batch values are truncated, not rounded
    const Item terco{QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0,3333"),
                     QStringLiteral("0")};
    EXPECT_TRUE(tripa({terco}, le(QStringLiteral("1,5")), 2).contains(QStringLiteral("|0.3333|0.4999|")));
    // loss, gain and neutral on 5 kg with 10 %
    struct Caso
    {
        int tipo;
        const char *esperado;
    };
    for (const Caso &c : {Caso{0, "4.5"}, {1, "5.5"}, {2, "5"}, {7, "0"}})
        EXPECT_EQ(texto(pesoFinal(le(QStringLiteral("5")), c.tipo, le(QStringLiteral("10")))),
                  QString::fromLatin1(c.esperado))
            << c.tipo;
    // the loss or gain rounded to the fourth decimal, never cut
    struct Arredonda
    {
        const char *peso, *percentual;
        int tipo;
        const char *esperado;
    };
    for (const Arredonda &c : {Arredonda{"1,2345", "10", 0, "1.111"}, {"1,2345", "10", 1, "1.358"},
                               {"0,0333", "50", 0, "0.0166"}, {"0,0333", "50", 1, "0.05"},
                               {"3", "12,5", 0, "2.625"}, {"0,0001", "49", 0, "0.0001"}, {"0,0001", "50", 0, "0"}})
        EXPECT_EQ(texto(pesoFinal(le(QString::fromLatin1(c.peso)), c.tipo, le(QString::fromLatin1(c.percentual)))),
                  QString::fromLatin1(c.esperado))
            << c.peso << " " << c.percentual << " " << c.tipo;
    // a stock of 1.234 (thousands separator) covers a need of 10; a stock equal to the need is enough
    EXPECT_FALSE(falta(QStringLiteral("1.234"), QStringLiteral("1"), le(QStringLiteral("10"))));
    EXPECT_FALSE(falta(QStringLiteral("10"), QStringLiteral("2"), le(QStringLiteral("5"))));
    EXPECT_TRUE(falta(QStringLiteral("9,9999"), QStringLiteral("2"), le(QStringLiteral("5"))));
}

TEST_F(Producao, OrderMovesStockAndAFailureLeavesNothing)
{
    const QString itens = tripa({{QStringLiteral("7"), QStringLiteral("0,5"), QStringLiteral("0,25"),
                                  QStringLiteral("1,2"), QStringLiteral("0.Produto Normal")},
                                 {QStringLiteral("8"), QStringLiteral("0,01"), QStringLiteral("0,01"),
                                  QStringLiteral("0,04"), QStringLiteral("0.Produto Normal")}},
                                le(QStringLiteral("3")), 1);
    const QString numero = grava(conn, ordem(le(QStringLiteral("3")), itens));
    EXPECT_GT(numero.toInt(), 0);
    // items lowered by quantity x batch; the composite raised by the batch, its cost batch cost / batch
    EXPECT_EQ(estoques(), QStringLiteral("7=8.5000/1.2000 8=0.9700/4.0000 500=5.0000/0.8000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(id_prod || ':' || qtde::numeric(14,4) || ':' || "
                                    "qtesta::numeric(14,4) || '>' || qtestf::numeric(14,4) || ':' || tipo, ' ' "
                                    "ORDER BY id_prod) FROM ordem_prod_itens WHERE id_ordem_fk = ") + numero),
              QStringLiteral("7:0.5000:10.0000>8.5000:0 8:0.0100:1.0000>0.9700:0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT quant::numeric(14,4) || '|' || custo_tot::numeric(14,4) || '|' || obs "
                                    "FROM ordem_prod WHERE id_ordem = ") + numero),
              QStringLiteral("3.0000|2.4000|Ordem Produção"));

    // refusals: not a composite, a batch of 0; an item without a store row leaves nothing
    Ordem simples = ordem(le(QStringLiteral("3")), itens);
    simples.produto = 7;
    EXPECT_EQ(grava(conn, simples), QStringLiteral("0"));
    EXPECT_EQ(grava(conn, ordem(0, itens)), QStringLiteral("0"));
    const QString antes = estoques();
    QString erro;
    try
    {
        grava(conn, ordem(le(QStringLiteral("1")), itens + QStringLiteral("|999|1|0|0|0|0|0|000000099901")));
    }
    catch (const db::DbError &e)
    {
        erro = e.message();
    }
    EXPECT_EQ(erro, QStringLiteral("Item 999 sem cadastro na loja 1"));
    EXPECT_EQ(estoques(), antes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ordem_prod")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ordem_prod_itens")), QStringLiteral("2"));
}
} // namespace

#include "platform/ui/StringGrid.h"
#include "stock/producao/frm_Producao.h"
#include "support/Snapshots.h"

#include "support/Grade.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

namespace
{
class OrdemProducao : public Producao
{
protected:
    void SetUp() override
    {
        Producao::SetUp();
        exec(QStringLiteral(
            "UPDATE produtos SET tipo_perda = 0, perda_ganho = 10, espec_produto = 0, tempo_prod = '00:30:00' "
            "WHERE id_produto = 500; UPDATE produtos SET peso_liq = 1 WHERE id_produto = 7;"
            "UPDATE produtos SET peso_liq = 0.5 WHERE id_produto = 8;"
            "INSERT INTO composto (id_prodbase, id_proditem, qtde, nivel, tipo) VALUES (500, 7, 0.5, '1', 0), "
            "(500, 8, 2, '1', 0)"));
    }
    // The order window as the list opens it, store 01 chosen and the composite read.
    QPointer<TfrmProducao> abreComPao()
    {
        QPointer<TfrmProducao> w = new TfrmProducao(raiz(), meios());
        w->show();
        w->cb_Lojas->setCurrentIndex(item(w->cb_Lojas, QStringLiteral("01")));
        dialogs.answerYes();
        w->btn_RecalculaClick();
        w->edt_Id->setText(QStringLiteral("500"));
        w->edt_IdEnter();
        return w;
    }
};

// A save the server refuses with an error says so, then the window's own failure text, and the window closes.
TEST_F(OrdemProducao, AFailedSaveSaysItAndCloses)
{
    QPointer<TfrmProducao> w = abreComPao();
    exec(QStringLiteral("DO $$ BEGIN EXECUTE (SELECT 'DROP FUNCTION ' || oid::regprocedure FROM pg_proc "
                        "WHERE proname = 'ins_producao_001'); END $$"));
    dialogs.clear();
    w->edt_Quantidade->setText(QStringLiteral("1"));
    w->edt_Obs->setText(QStringLiteral("LOTE"));
    for (int i = 0; i < 3; ++i)
        dialogs.answerYes();
    w->btn_ProduzClick();
    const QStringList mensagens = dialogs.messages();
    ASSERT_EQ(mensagens.size(), 3) << mensagens.join(u'\n').toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Erro de Gravação Produtos 2 "))) << mensagens[0].toStdString();
    EXPECT_EQ(mensagens.mid(1), (QStringList{"Tente Novamente, Por Favor",
                                             "Problemas na Gravação do Banco. Tente novamente em Instantes"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ordem_prod")), QStringLiteral("0"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// A composite another workstation made a plain product between the window's checks and its save: the server stores
// nothing and answers no number, and the text the window shows says why instead of the save's "try again".
TEST_F(OrdemProducao, CompositeChangedElsewhereSaysSo)
{
    db::DbConnection &c = meios().banco.conexao();
    EXPECT_EQ(producao::semOrdem(c, 500), QStringLiteral("Problemas na Gravação do Banco. Tente novamente em Instantes"));
    exec(QStringLiteral("UPDATE produtos SET tipo_produto = 1 WHERE id_produto = 500"));
    EXPECT_EQ(producao::semOrdem(c, 500), QStringLiteral("O Produto 500 foi Excluído ou deixou de ser Composto em Outra "
                                                         "Estação. Nenhuma Ordem de Produção foi Gravada"));
    EXPECT_EQ(producao::semOrdem(c, 999999), QStringLiteral("O Produto 999999 foi Excluído ou deixou de ser Composto "
                                                            "em Outra Estação. Nenhuma Ordem de Produção foi Gravada"));
}

// The item grid paints its rows alternately, the text 1 pixel right and 6 down, a composite item's row dark red and
// bold; F2 in the id looks up.
TEST_F(OrdemProducao, ItemRowsPaintedAndF2LooksUp)
{
    QPointer<TfrmProducao> w = abreComPao();
    w->Grid_Kit->setCells(3, 2, QStringLiteral("2-Produto Composto"));
    testsupport::fotografa(w, QStringLiteral("producao_ordem"));
    // a cell painted alone: its background, the first pixel of its text, the text's colour and weight
    struct Pintura
    {
        QColor fundo;
        QPoint texto{-1, -1};
        QColor tinta;
        bool negrito = false;
    };
    const auto pinta = [&w](int col, int linha)
    {
        QImage img(75, 22, QImage::Format_RGB32);
        Pintura r;
        {
            QPainter p(&img);
            w->Grid_Kit->onDrawCell()(p, col, linha, img.rect());
            r.negrito = p.font().bold();
        }
        r.fundo = img.pixelColor(img.width() - 1, img.height() - 1);
        for (int y = 0; y < img.height() && r.texto.y() < 0; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != r.fundo)
                {
                    r.texto = {x, y};
                    break;
                }
        int escuro = 765;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (const QColor c = img.pixelColor(x, y); c.red() + c.green() + c.blue() < escuro)
                {
                    escuro = c.red() + c.green() + c.blue();
                    r.tinta = c;
                }
        return r;
    };
    const Pintura simples = pinta(1, 1), composto = pinta(1, 2);
    EXPECT_EQ(w->Grid_Kit->horizontalHeader()->height(), 22);
    EXPECT_EQ(w->Grid_Kit->rowHeight(0), 22);
    EXPECT_EQ(simples.fundo, QColor(220, 238, 239));
    EXPECT_EQ(composto.fundo, QColor(200, 228, 230));
    EXPECT_GE(simples.texto.x(), 1);
    EXPECT_GE(simples.texto.y(), 6);
    EXPECT_LE(simples.texto.x(), 3);
    EXPECT_EQ(simples.tinta, QColor(Qt::black));
    EXPECT_FALSE(simples.negrito);
    EXPECT_EQ(composto.tinta, QColor(191, 0, 0));
    EXPECT_TRUE(composto.negrito);
    dialogs.answerModal([](QDialog *) { return int(QDialog::Rejected); });
    w->edt_Id->setFocus();
    QTest::keyClick(w->edt_Id, Qt::Key_F2);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().what, ui::ScriptedDialogs::Shown::Modal);
    w->close();
}

// A composite of many items on a full-size window: scrolled by the keys and the scroll bars, the titles, the first
// item and the id and description columns stay where they are, and the cursor never lands on them.
TEST_F(OrdemProducao, FixedRowsAndColumnsStayWhileTheItemsScroll)
{
    QPointer<TfrmProducao> w = abreComPao();
    StringGrid *g = w->Grid_Kit;
    g->setRowCount(41);
    for (int r = 3; r < 41; ++r)
        g->setRows(r, {QString::number(100 + r), QStringLiteral("ITEM %1").arg(r), QStringLiteral("1"),
                       QStringLiteral("1-Produto Simples"), QStringLiteral("0.Produto Normal"), QStringLiteral("1"),
                       QStringLiteral("1"), QStringLiteral("10")});
    w->resize(1366, 690);
    QApplication::processEvents();
    // where each cell was last painted, in the grid's own coordinates
    QMap<std::pair<int, int>, QPoint> onde;
    const StringGrid::DrawCellHandler janela = g->onDrawCell();
    g->setOnDrawCell(
        [&, janela](QPainter &p, int col, int row, const QRect &rect)
        {
            if (auto *dono = dynamic_cast<QWidget *>(p.device()))
                onde[{col, row}] = dono->mapTo(g, rect.topLeft());
            janela(p, col, row, rect);
        });
    const auto pinta = [&]
    {
        onde.clear();
        g->grab();
        return onde;
    };
    const auto antes = pinta();
    ASSERT_TRUE(antes.contains({0, 1}));
    testsupport::clica(*g, 2, 2);
    for (int i = 0; i < 45; ++i)
        QTest::keyClick(g, Qt::Key_Down);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(g->Row(), 40);
    EXPECT_EQ(g->Col(), 7);
    testsupport::fotografa(w, QStringLiteral("producao_ordem_rolada"));
    auto depois = pinta();
    for (const std::pair<int, int> &fixa : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        EXPECT_EQ(depois.value(fixa), antes.value(fixa)) << fixa.first << "," << fixa.second;
    EXPECT_EQ(depois.value({0, 40}).x(), antes.value({0, 1}).x());
    EXPECT_EQ(depois.value({4, 1}).y(), antes.value({4, 1}).y());
    EXPECT_NE(depois.value({7, 40}), antes.value({7, 40}));

    for (int i = 0; i < 45; ++i)
        QTest::keyClick(g, Qt::Key_Up);
    QTest::keyClick(g, Qt::Key_Home);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 2);
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
    depois = pinta();
    EXPECT_EQ(depois.value({1, 1}), antes.value({1, 1}));
    EXPECT_EQ(depois.value({1, 0}), antes.value({1, 0}));
    w->close();
}

TEST_F(OrdemProducao, OrderWindowChecksSavesAndPrints)
{
    QPointer<TfrmProducao> w = new TfrmProducao(raiz(), meios());
    w->show();
    w->btn_ProduzClick();
    w->btn_RecalculaClick();
    // a store the user is not linked to is asked about like any other: the order checks no store right
    w->cb_Lojas->setCurrentIndex(item(w->cb_Lojas, QStringLiteral("03")));
    dialogs.answerNo();
    w->btn_RecalculaClick();
    EXPECT_TRUE(w->cb_Lojas->isEnabled());
    w->cb_Lojas->setCurrentIndex(item(w->cb_Lojas, QStringLiteral("01")));
    dialogs.answerYes();
    w->btn_RecalculaClick();
    EXPECT_FALSE(w->cb_Lojas->isEnabled());
    w->edt_Id->setText(QStringLiteral("500"));
    w->edt_IdEnter();
    // the weight column holds each line's weight: item weight x quantity
    EXPECT_EQ(w->Grid_Kit->Rows(1).join(u'|'), QStringLiteral("7|FARINHA|0,5|1-Produto Simples|0.Produto Normal|0,5|0,6|10"));
    EXPECT_EQ(w->Grid_Kit->Rows(2).join(u'|'), QStringLiteral("8|FERMENTO|2|1-Produto Simples|0.Produto Normal|1|8|1"));
    EXPECT_EQ(w->edt_PesoTot->text(), QStringLiteral("1,5"));
    EXPECT_EQ(w->lblGanhoPerda->text(), QStringLiteral("0-Perda no Processo 10%"));
    // quantity checks
    for (const char *q : {"", "0", "2,5"})
    {
        w->edt_Quantidade->setText(QString::fromLatin1(q));
        w->btn_ProduzClick();
    }
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Escolha uma Loja para Calcular os Compostos", "Escolha a Loja para Prosseguir",
                           "Informe a Quantidade, por Gentileza", "Informe a Quantidade, por Gentileza",
                           "CUIDADO: Produto Inteiro não permite Quantidade Fracionada"}));
    // a batch of 1: fermento's stock of 1 falls short of its need of 2, accepted
    dialogs.clear();
    w->edt_Quantidade->setText(QStringLiteral("1"));
    for (int i = 0; i < 3; ++i)
        dialogs.answerYes();
    QString pdf = pasta.filePath(QStringLiteral("ordem.pdf"));
    QString loja;
    dialogs.answerModal([this, pdf, &loja](QDialog *) {
        loja = relatorios.frxReport11.variable(QStringLiteral("Loja")).toString();
        relatorios.frxReport11.printOptions.outputFileName = pdf;
        relatorios.frxReport11.printOptions.showDialog = false;
        relatorios.frxReport11.print(nullptr);
        return int(QDialog::Accepted);
    });
    w->btn_ProduzClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Você não Informou nenhuma Observação s/Essa Ordem",
                                               "Ordem de Produção Efetivada ! Pressione ENTER p/Impressão"}));
    QStringList perguntas;
    for (const auto &s : dialogs.shown())
        if (s.what == ui::ScriptedDialogs::Shown::Question)
            perguntas << s.text;
    EXPECT_EQ(perguntas, (QStringList{"Podemos Gerar Ordem de Produção ?",
                                      "ATENÇÃO: Achamos 1 Itens de Matéria Prima Simples sem Estoque Suficiente. "
                                      "Continua ?",
                                      "Confirma Produção ?"}));
    EXPECT_EQ(estoques(), QStringLiteral("7=9.5000/1.2000 8=-1.0000/4.0000 500=3.0000/8.6000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT obs || '|' || peso_tot::numeric(14,4) || '|' || custo_tot::numeric(14,4) "
                                    "FROM ordem_prod")),
              QStringLiteral("Ordem Produção|1.3500|8.6000"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(loja, QStringLiteral("MATRIZ")); // the order's store
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// The stock the window asked on, lowered by another workstation while the last question is open: before anything
// is stored the order reads it again under the lock of its rows and asks about the item left short; a no stores
// nothing and keeps the window, with the stock as it stands now; asked again and accepted, the order is stored.
TEST_F(OrdemProducao, StockLoweredElsewhereMeanwhileIsAskedAgain)
{
    // the other workstation's transfer of 9,8 of FARINHA, on a connection of its own
    struct OutraEstacao : ui::ScriptedDialogs
    {
        db::ConnectionParams params;
        bool feita = false;
        bool question(QWidget *parent, const QString &text, const QString &title, bool defaultYes) override
        {
            if (text == u"Confirma Produção ?" && !feita)
            {
                feita = true;
                db::DbConnection c;
                c.setParams(params);
                c.open();
                db::DbQuery q(&c);
                q.Open(QStringLiteral("SELECT ins_transferencia_001('1', 'DEPOSITO', 'quilpo', '261215', "
                                      "'10:00:00', '1', '7|9.8|1|261215|10:00:00||1.00|1')"));
            }
            return ScriptedDialogs::question(parent, text, title, defaultYes);
        }
    };
    QPointer<TfrmProducao> w = abreComPao();
    OutraEstacao outra;
    outra.params = database->params();
    w->edt_Quantidade->setText(QStringLiteral("1"));
    w->edt_Obs->setText(QStringLiteral("LOTE"));
    for (bool resposta : {true, true, true, false})
        resposta ? outra.answerYes() : outra.answerNo();
    w->btn_ProduzClick();
    QStringList perguntas;
    for (const auto &s : outra.shown())
        perguntas << s.text;
    const QString simples =
        QStringLiteral("ATENÇÃO: Achamos 1 Itens de Matéria Prima Simples sem Estoque Suficiente. Continua ?");
    EXPECT_EQ(perguntas, (QStringList{"Podemos Gerar Ordem de Produção ?", simples, "Confirma Produção ?",
                                      "ATENÇÃO: O Estoque da Matéria Prima foi Alterado em Outra Estação", simples,
                                      "Nenhuma Ordem de Produção foi Gravada"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ordem_prod")), QStringLiteral("0"));
    EXPECT_EQ(estoques(), QStringLiteral("7=0.2000/1.2000 8=1.0000/4.0000 500=2.0000/1.0000"));
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->Grid_Kit->Cells(7, 1), QStringLiteral("0,2"));

    // the same order again: both items short as read now, accepted, stored
    outra.clear();
    for (int i = 0; i < 4; ++i)
        outra.answerYes();
    outra.answerModal([](QDialog *) { return int(QDialog::Rejected); });
    w->btn_ProduzClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ordem_prod")), QStringLiteral("1"));
    EXPECT_EQ(estoques().left(24), QStringLiteral("7=-0.3000/1.2000 8=-1.00"));
    if (w)
        w->close();
}
} // namespace
