#include "catalog/Registro.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "catalog/visao/frm_ProdCad.h"
#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/Relogio.h"
#include "support/Limitado.h"
#include "support/Logado.h"
#include "support/Snapshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using catalog::visao::FiltroProdCad;

TEST(ProdCadSql, ConditionsJoinedInOrderWithBoundValues)
{
    struct Caso
    {
        FiltroProdCad filtro;
        const char *condicoes;
    };
    const Caso casos[] = {
        {{}, ""},
        {{"ACUCAR", "", 0, 0, 0}, ""},
        {{"AB", "ZZZ", 0, 0, 0}, ""},
        {{"ACUCAR", "FEIJAO", 0, 0, 0}, "WHERE descricao >= :ini AND descricao <= :fim "},
        {{"", "", 2, 1, 0}, "WHERE qtest < 0 AND custunit >= venda "},
        {{"ACUCAR", "FEIJAO", 3, 0, 2},
         "WHERE descricao >= :ini AND descricao <= :fim AND (prodext.ult_venda <= :corte AND prodext.ult_compra <= "
         ":corte) AND qtest > 0 "},
        {{"", "", 1, 0, 1}, "WHERE (prodext.ult_venda <= :corte AND prodext.ult_compra <= :corte) AND qtest = 0 "}};
    for (const Caso &c : casos)
    {
        const QString sql = catalog::visao::sqlProdCad(c.filtro);
        const qsizetype de = sql.indexOf(QStringLiteral("(id_prod = id_produto) ")) + 23;
        EXPECT_EQ(sql.mid(de), QString::fromLatin1(c.condicoes) + QStringLiteral("ORDER BY descricao")) << c.condicoes;
    }
    const QDate hoje(2026, 12, 14);
    EXPECT_EQ(catalog::visao::corteProdCad(1, hoje), QDate(2026, 6, 17));
    EXPECT_EQ(catalog::visao::corteProdCad(0, hoje), QDate(2025, 11, 14));
    EXPECT_EQ(catalog::visao::corteProdCad(2, hoje), QDate(2025, 11, 14));
}

class ProdCad : public testsupport::Logado
{
protected:
    // the movement cut-off is 395 days back; the products sold in December stay on its recent side
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    void SetUp() override
    {
        Logado::SetUp();
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") +
                                    QStringLiteral("/../../resources/Relatorios/Rel_Prod.fr3"),
                                pasta.path() + QStringLiteral("/Relatorios/Rel_Prod.fr3")));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
        configuracao().versaoIni = QStringLiteral("01.001.300");
        const QString antigo = QStringLiteral("251126"); // 400 days back
        exec(QStringLiteral(R"SQL(
UPDATE lojas SET fantasia = 'LOJA MATRIZ' WHERE id_loja = 1;
INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'LOJA CENTRO');
INSERT INTO produtos (id_produto, descricao) VALUES (1, 'ARROZ TIPO 1'), (2, 'FEIJAO PRETO'), (3, 'MACARRAO'),
    (4, 'OLEO SOJA');
INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, custunit, custmed, qtest, ult_venda, ult_compra) VALUES
    ('000000000101', 1, 1, 20, 15, 15, 10, '%1', '%1'),
    ('000000000102', 1, 2, 20, 21, 20, 0, '%1', '%1'),
    ('000000000201', 2, 1, 8, 8, 7.9, -2, '261201', '261101'),
    ('000000000301', 3, 1, 5, 3, 3, 0, '', ''),
    ('000000000401', 4, 1, 9, 7, 7, 5, '261210', '261201');
)SQL")
                 .arg(antigo));
        entra(usuarioLogado());
    }
    void TearDown() override
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }
    // The preview writes the pages to a PDF and keeps its text.
    void previewParaPdf()
    {
        dialogs.answerModal(
            [this](QDialog *)
            {
                const QString pdf = pasta.path() + QStringLiteral("/saida.pdf");
                EXPECT_TRUE(relatorios.frxReport11.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
                QProcess p;
                p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
                p.waitForFinished(30000);
                for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
                    if (!l.simplified().isEmpty())
                        linhas << l.simplified();
                return int(QDialog::Accepted);
            });
    }
    QStringList itens() const
    {
        QStringList out;
        for (const QString &l : linhas)
            if (!l.isEmpty() && l.at(0).isDigit() && l.contains(u' ') && !l.startsWith(u'0'))
                out << l;
        return out;
    }

    QTemporaryDir pasta;
    TDataModule1R relatorios;
    QPointer<TfrmProdCad> w;
    QStringList linhas;
};

TEST_F(ProdCad, FiltersGiveTheirRowsAndTheReportRenders)
{
    w = new TfrmProdCad(raiz(), meios());
    w->Rd_Margem->setItemIndex(1);
    dialogs.answerYes();
    previewParaPdf();
    w->btnImprimeClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.shown().first().text, "Confirma Impressão ?");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas[0], "Relatório Cadastro de Produtos - PRD011");
    EXPECT_TRUE(linhas[1].startsWith("Loja: LOJA MATRIZ Movimento desde " +
                                     QStringLiteral("01/12/25")))
        << linhas[1].toStdString();
    // cost not below the price: both stores' rows, under the first store's name
    const QString antigo = QStringLiteral("26/11/25");
    EXPECT_EQ(itens(), (QStringList{"1 ARROZ TIPO 1 20,00 21,00 20,00 0,000 " + antigo + " " + antigo,
                                    "2 FEIJAO PRETO 8,00 8,00 7,90 -2,000 01/12/26 01/11/26"}))
        << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains("Total de itens: 2"));
    EXPECT_TRUE(linhas.join('\n').contains("ERP Velquor V.01.001.300"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(ProdCad, RangeStockAndMovementFilters)
{
    struct Caso
    {
        const char *ini, *fim;
        int estoque, semVenda;
        QStringList ids;
    };
    const Caso casos[] = {{"ARROZ TIPO 1", "MACARRAO", 0, 0, {"1", "1", "2", "3"}},
                          {"", "FEIJAO PRETO", 1, 0, {"1", "3"}},
                          {"", "", 3, 0, {"1", "4"}},
                          {"", "", 0, 2, {"1", "1", "3"}}};
    for (const Caso &c : casos)
    {
        linhas.clear();
        w = new TfrmProdCad(raiz(), meios());
        w->edt_DescProd->setText(c.ini);
        w->edt_DescProd2->setText(c.fim);
        w->Rd_Filtro->setItemIndex(c.estoque);
        w->Rd_SemVenda->setItemIndex(c.semVenda);
        dialogs.answerYes();
        previewParaPdf();
        w->btnImprimeClick();
        QStringList ids;
        for (const QString &l : itens())
            ids << l.section(u' ', 0, 0);
        EXPECT_EQ(ids, c.ids) << c.ini << " " << c.fim << " " << c.estoque << " " << c.semVenda;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ProdCad, OnlyTheFirstProductChosenStopsThePrint)
{
    w = new TfrmProdCad(raiz(), meios());
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *c = static_cast<TfrmConsProd *>(d);
            c->edt_RetornaId->setText("2");
            c->edt_Desc->setText("FEIJAO PRETO");
            return int(QDialog::Accepted);
        });
    w->btnCons1Click();
    EXPECT_EQ(w->edt_IdProd->text(), "2");
    EXPECT_EQ(w->edt_DescProd->text(), "FEIJAO PRETO");
    w->btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Relatório é Alfabético. Produto Inicial deve ser Anterior ao Final"});
    EXPECT_FALSE(w.isNull());
}

TEST_F(ProdCad, MissingTemplateIsReported)
{
    QFile::remove(pasta.path() + QStringLiteral("/Relatorios/Rel_Prod.fr3"));
    w = new TfrmProdCad(raiz(), meios());
    dialogs.answerYes();
    w->btnImprimeClick();
    EXPECT_EQ(dialogs.messages().value(0).toStdString(), "ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte");
}

// As the program opens it: a user of store 02 alone, whose profile holds only the report's entry, prints it from
// the main menu; the heading names the chain's first store.
class ProdCadPeloMenu : public testsupport::ComLimitado<ProdCad>
{
};

TEST_F(ProdCadPeloMenu, ALimitedUserPrintsTheReportFromTheMenu)
{
    catalog::registraJanelas();
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmProdCad")});
    w = abrePeloMenu<TfrmProdCad>(QStringLiteral("TfrmProdCad"));
    ASSERT_FALSE(w.isNull());
    testsupport::fotografa(w, QStringLiteral("TfrmProdCad"));
    // Tab goes through the products, the choices, then the print
    QStringList ordem;
    for (QWidget *f = w->nextInFocusChain(); f != w; f = f->nextInFocusChain())
        if (f->focusPolicy() & Qt::TabFocus)
            ordem << (qobject_cast<QRadioButton *>(f) ? f->property("text").toString() : f->objectName());
    EXPECT_EQ(ordem, (QStringList{"edt_IdProd", "edt_DescProd", "edt_IdProd2", "edt_DescProd2", "btnCons1",
                                  "btnCons2", "0 Todos", "1 Zerados", "2 Negativos", "3 Positivos", "0 Todos",
                                  "1 Margem Negativa", "0 Todos", "1 Sem Movimento há 180 dias",
                                  "2 Sem Movimento há 13 meses", "btnImprime"}));
    EXPECT_EQ(w->focusWidget(), w->edt_IdProd);
    w->Rd_Filtro->setItemIndex(3);
    dialogs.clear();
    dialogs.answerYes();
    previewParaPdf();
    w->btnImprime->click();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.shown().first().text, "Confirma Impressão ?");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas[1].startsWith("Loja: LOJA MATRIZ ")) << linhas[1].toStdString();
    EXPECT_EQ(itens(), (QStringList{"1 ARROZ TIPO 1 20,00 15,00 15,00 10,000 26/11/25 26/11/25",
                                    "4 OLEO SOJA 9,00 7,00 7,00 5,000 10/12/26 01/12/26"}))
        << linhas.join('\n').toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}
} // namespace
