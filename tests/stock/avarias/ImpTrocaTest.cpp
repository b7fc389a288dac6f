#include "Avarias.h"

#include "core/Data_Module1R.h"
#include "core/FormRegistry.h"
#include "core/JanelasTestBase.h"
#include "platform/ui/StringGrid.h"
#include "stock/Registro.h"
#include "stock/avarias/frm_ImpTroca.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/Reaberta.h"
#include "support/Snapshots.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class ImpTroca : public testsupport::Avarias
{
protected:
    void SetUp() override
    {
        testsupport::Avarias::SetUp();
        registro(Forn, 1001, "10", 1, "240501");
        registro(Forn, 1002, "4", 2, "240510", "4");
        registro("44555668000170", 1001, "1", 1, "240520");
        registro(Forn, 1001, "2", 1, "240601");
        configuracao().versao = QStringLiteral("01.001.259");
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        for (const char *nome : {"TrocasFornecedor.fr3", "TrocasFornecedorXLS.fr3"})
            ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") +
                                        QStringLiteral("/../../resources/Relatorios/") + QLatin1String(nome),
                                    pasta.path() + QStringLiteral("/Relatorios/") + QLatin1String(nome)));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        delete w.data();
        qunsetenv("VELQUOR_HOME");
        testsupport::Avarias::TearDown();
    }
    void escolhe(const QString &loja, const QString &cnpj, const QDate &ini, const QDate &fim)
    {
        w->cmbLojas->setCurrentIndex(item(w->cmbLojas, loja));
        w->edtCNPJ->setText(cnpj);
        w->dteFinal->setDate(fim);
        w->dteInicio->setDate(ini);
    }
    QTemporaryDir pasta;
    TDataModule1R relatorios;
    QPointer<TfrmImpTroca> w;
};

TEST_F(ImpTroca, FiltersListTheRegistrationsOfEveryState)
{
    w = new TfrmImpTroca(raiz(), meios(), TfrmImpTroca::Fornecedor::Opcional);
    w->show();
    EXPECT_EQ(w->cmbLojas->itemText(0), "00-Multilojas");
    struct Caso
    {
        const char *loja, *cnpj;
        QDate ini, fim;
        const char *ids;
    } casos[] = {
        {"00", "", {2024, 5, 1}, {2024, 6, 30}, "1,2,3,4"},
        {"01", "", {2024, 5, 1}, {2024, 6, 30}, "1,3,4"},
        {"02", "", {2024, 5, 1}, {2024, 6, 30}, "2"},
        {"00", "", {2024, 5, 10}, {2024, 5, 31}, "2,3"},
        {"00", "11222333000181", {2024, 5, 1}, {2024, 6, 30}, "1,2,4"},
    };
    for (const Caso &c : casos)
    {
        escolhe(QString::fromLatin1(c.loja), QString::fromLatin1(c.cnpj), c.ini, c.fim);
        w->btnBuscaClick();
        QStringList ids = colunaDoGrid(*w->StringGrid, 0);
        ids.sort();
        EXPECT_EQ(ids.join(u','), QString::fromLatin1(c.ids)) << c.loja << c.cnpj;
    }
    EXPECT_EQ(w->StringGrid->Rows(1), (QStringList{"1", "11.222.333/0001-81", "FORN UM", "1001", "ARROZ 5KG", "AVARIA",
                                                   "10", "0", "01/05/2024", "10:00:00"}));
    EXPECT_EQ(w->StringGrid->Rows(2).mid(6, 2), (QStringList{"4", "4"}));

    dialogs.clear();
    escolhe("01", "", {2025, 1, 1}, {2025, 1, 2});
    w->btnBuscaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros de trocas para esta pesquisa."});
    EXPECT_EQ(dialogs.lastTitle(), "Trocas por fornecedor.");

    // the final date before the initial one pulls the initial date along
    dialogs.clear();
    w->dteInicio->setDate({2024, 6, 10});
    w->dteFinal->setDate({2024, 6, 1});
    EXPECT_EQ(dialogs.messages(), QStringList{"A data inicial não pode ser maior que a data final."});
    EXPECT_EQ(w->dteInicio->date(), QDate(2024, 6, 1));
}

TEST_F(ImpTroca, OneSupplierTypedWithPunctuationIsExportedToAnOdsFile)
{
    w = new TfrmImpTroca(raiz(), meios(), TfrmImpTroca::Fornecedor::Obrigatorio);
    w->show();
    dialogs.clear();
    w->cmbLojas->setCurrentIndex(item(w->cmbLojas, "01"));
    w->btnExcelClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe um CNPJ/CPF."});
    escolhe("00", "11.222.333/0001-81", {2024, 5, 1}, {2024, 6, 30});
    w->btnBuscaClick();
    EXPECT_EQ(colunaDoGrid(*w->StringGrid, 0), (QStringList{"1", "2", "4"}));

    const QString ods = pasta.path() + QStringLiteral("/trocas.ods");
    dialogs.clear();
    dialogs.answerFile(ods);
    w->btnExcelClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Planilha Calc(Open Office) exportada com sucesso!"});
    EXPECT_TRUE(QFile(ods).size() > 0);
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1); // reset after the export
    EXPECT_EQ(w->edtCNPJ->text(), "");

    // an existing file is kept unless the user agrees
    const qint64 antes = QFile(ods).size();
    escolhe("02", "11222333000181", {2024, 5, 1}, {2024, 6, 30});
    dialogs.clear();
    dialogs.answerFile(ods);
    dialogs.answerNo();
    w->btnExcelClick();
    EXPECT_EQ(QFile(ods).size(), antes);
}

TEST_F(ImpTroca, APrintGoesToPdfWithTheChainsFirstStore)
{
    w = new TfrmImpTroca(raiz(), meios(), TfrmImpTroca::Fornecedor::Opcional);
    w->show();
    const QString pdf = pasta.path() + QStringLiteral("/trocas.pdf");
    relatorios.frxReport11.printOptions.outputFileName = pdf;
    escolhe("02", "", {2024, 5, 1}, {2024, 6, 30});
    w->edtQuantVias->setText("");
    dialogs.clear();
    w->btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Conexão c/ Servidor/Internet"});
    w->edtQuantVias->setText("2");
    dialogs.clear();
    w->btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{});
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Loja: MATRIZ"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("FEIJAO 1KG"))) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(QStringLiteral("ARROZ 5KG"))) << qPrintable(texto);
    EXPECT_EQ(w->edtQuantVias->text(), "1");

    QFile::remove(pasta.path() + QStringLiteral("/Relatorios/TrocasFornecedor.fr3"));
    escolhe("02", "", {2024, 5, 1}, {2024, 6, 30});
    dialogs.clear();
    w->btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"});
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
}
// The report module out of reach: each step says the connection failed and logs the report server's absence
// under its place (the spreadsheet of every supplier logs nothing); the central connection stays.
TEST_F(ImpTroca, WithoutTheReportServerEachStepSaysSoAndLogsItsPlace)
{
    w = new TfrmImpTroca(raiz(), meios(), TfrmImpTroca::Fornecedor::Opcional);
    w->show();
    testsupport::semServidor(relatorios.FDConnection1);
    const std::pair<const char *, std::function<void()>> casos[] = {
        {"Lista Trocas Fornecedor", [&] { w->btnBuscaClick(); }},
        {"Imprime Trocas Fornecedor", [&] { w->btnImprimeClick(); }},
        {"", [&] { w->btnExcelClick(); }},
    };
    for (const auto &[local, passo] : casos)
    {
        SCOPED_TRACE(local);
        escolhe("02", "", {2024, 5, 1}, {2024, 6, 30});
        exec("DELETE FROM erros");
        dialogs.clear();
        passo();
        EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Conexão c/ Servidor/Internet"});
        EXPECT_EQ(dialogs.lastTitle(), "Acesso ao Banco de Dados");
        EXPECT_EQ(scalar("SELECT coalesce(string_agg(chamada || ' / ' || erro, ';'), '') FROM erros"),
                  *local ? QString::fromUtf8(local) + " / Sem conexão com o servidor de relatórios" : QString());
        EXPECT_TRUE(dm.FDConnection1.connected());
    }
}

// A user of store 02 alone, whose profile holds only the report's entry, prints it from the main menu; another
// store is refused where it is chosen.
class ImpTrocaLimitado : public testsupport::ComLimitado<ImpTroca>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        stock::registraJanelas();
    }
};

TEST_F(ImpTrocaLimitado, TheStoreRightIsCheckedWhereItIsChosenAndTheReportPrints)
{
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmImpTrocaFornec")});
    auto *j = abrePeloMenu<TfrmImpTroca>(QStringLiteral("TfrmImpTrocaFornec"));
    ASSERT_NE(j, nullptr);
    testsupport::fotografa(j, QStringLiteral("TfrmImpTrocaFornec"));
    // no "00-Multilojas" for a user of some stores; the buttons in the row's order
    EXPECT_EQ(j->cmbLojas->itemText(0).left(2), QStringLiteral("01"));
    EXPECT_EQ(j->btnBusca->nextInFocusChain(), j->btnExcel);
    EXPECT_EQ(j->btnExcel->nextInFocusChain(), j->btnImprime);
    EXPECT_EQ(j->btnImprime->nextInFocusChain(), j->btnFecha);
    // its own date edits; the base makes no pickers
    EXPECT_EQ(j->dtpInicio, nullptr);
    EXPECT_EQ(j->dtpFinal, nullptr);
    dialogs.clear();
    const int outra = item(j->cmbLojas, QStringLiteral("01"));
    j->cmbLojas->setCurrentIndex(outra);
    emit j->cmbLojas->activated(outra);
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 01"});
    EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Seleção de Loja"));
    EXPECT_EQ(j->cmbLojas->currentIndex(), -1);

    const QString pdf = pasta.path() + QStringLiteral("/trocas.pdf");
    relatorios.frxReport11.printOptions.outputFileName = pdf;
    const int propria = item(j->cmbLojas, QStringLiteral("02"));
    j->cmbLojas->setCurrentIndex(propria);
    emit j->cmbLojas->activated(propria);
    j->dteFinal->setDate({2024, 6, 30});
    j->dteInicio->setDate({2024, 5, 1});
    dialogs.clear();
    j->btnImprime->click();
    EXPECT_EQ(dialogs.messages(), QStringList{});
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("FEIJAO 1KG"))) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(QStringLiteral("ARROZ 5KG"))) << qPrintable(texto);
}

// Each report opened twice from the menu is one window carrying its own name, and lists its own registrations.
TEST_F(ImpTrocaLimitado, EachReportFromTheMenuTwiceIsOneWindowUnderItsName)
{
    const struct
    {
        const char *nome, *objeto, *titulo;
        bool tudo;
    } casos[] = {{"TfrmImpTrocaFornec", "frmImpTrocaFornec", "Imprime Trocas de Fornecedores Por Período - RTR011 b", true},
                 {"TfrmImpTrocaPorFornec", "frmImpTrocaPorFornec", "Imprime Trocas Por Fornecedor - RTR011", false}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const QString nome = QLatin1String(c.nome);
        entraLimitado({QStringLiteral("02")}, {nome});
        w = abrePeloMenu<TfrmImpTroca>(nome);
        ASSERT_FALSE(w.isNull());
        testsupport::fotografa(w, nome);
        EXPECT_EQ(forms::nomeDe(w), nome);
        EXPECT_EQ(w->objectName(), QLatin1String(c.objeto));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(w->btnTudo->isVisibleTo(w), c.tudo);
        testsupport::confereReaberta(w, nome, [this](const QString &n) { return abrePeloMenu(n); });
        escolhe("02", Forn, {2024, 5, 1}, {2024, 6, 30});
        dialogs.clear();
        w->btnBuscaClick();
        EXPECT_EQ(dialogs.messages(), QStringList{});
        EXPECT_EQ(colunaDoGrid(*w->StringGrid, 0), QStringList{"2"});
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
} // namespace
