#include "core/Data_Module1R.h"
#include "core/VarGlobais.h"
#include "platform/report/Report.h"
#include "pos/relatorios/frm_FechamentoOpe.h"
#include "pos/relatorios/Registro.h"
#include "support/Limitado.h"
#include "support/Logado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// Closings of two stores: MARIA's of the 20th of January closed on the 21st, JOAO's of the 5th of February at
// store 02, and one outside the period.
class Fechamento : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        testsupport::Logado::SetUp();
        exec("UPDATE lojas SET fantasia = 'CENTRO' WHERE id_loja = 1;"
             "INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'NORTE');"
             "INSERT INTO ope_fecha (id_opfecha, nome_ope, id_lj, pdv, data_mov, data_fecha, hora_fecha, usu_fecha, "
             "valor, valordinheiro, dif) VALUES "
             "(1, 'MARIA', 1, '001', '260120', '260121', '08:00:00', 'quilpo', 100, 60, 0), "
             "(2, 'JOAO', 2, '002', '260205', '260205', '22:00:00', 'quilpo', 40, 25, -1.5), "
             "(3, 'ANA', 1, '003', '260210', '260210', '22:00:00', 'quilpo', 999, 999, 0);"
             "INSERT INTO ope_fecha_filho (id_opfecha_fk, desc_cartao, vl_fin) VALUES "
             "(1, 'DINHEIRO', 60), (1, 'CARTAO CREDITO', 40), (2, 'DINHEIRO', 25), (2, 'CARTAO DEBITO', 15), "
             "(3, 'DINHEIRO', 999)");
        entra({QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("8416"),
               {QStringLiteral("01")}, 1});
        configuracao().versao = QStringLiteral("01.001.259");
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        for (const char *n :
             {"Rel_FechamentoOperador_2.fr3", "Rel_FechamentoOperador2_3.fr3", "Rel_FechamentoModalidade.fr3"})
            EXPECT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/" + n,
                                    pasta.path() + "/Relatorios/" + n));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        testsupport::Logado::TearDown();
    }
    // Enter in a date edit.
    static void data(QLineEdit *e, const QString &texto)
    {
        e->setText(texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The report printed to a PDF instead of the preview; its text.
    QString imprime(TfrmFechamento *w)
    {
        const QString pdf = pasta.filePath(QStringLiteral("rel.pdf"));
        QFile::remove(pdf);
        dialogs.answerYes();
        dialogs.answerModal(
            [this, pdf](QDialog *)
            {
                relatorios.frxReport11.printOptions.outputFileName = pdf;
                relatorios.frxReport11.printOptions.showDialog = false;
                relatorios.frxReport11.print(nullptr);
                return int(QDialog::Accepted);
            });
        w->Btc1Click();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

    QTemporaryDir pasta;
    TDataModule1R relatorios;
};

TEST_F(Fechamento, DatesTypedAsSixDigits)
{
    QPointer<TfrmFechamento> w = new TfrmFechamento(raiz(), janelas::paraImprimir(meios()), TfrmFechamento::Janela::Modalidade);
    w->show();
    for (const auto &[texto, esperado, mensagem] :
         {std::tuple{"200126", "20/01/2026", ""}, std::tuple{"05022026", "05/02/2026", ""},
          std::tuple{"2001", "", "Data Inválida"}, std::tuple{"310226", "", "Data Inválida"}})
    {
        data(w->edt_Inicial, texto);
        EXPECT_EQ(w->edt_Inicial->text(), esperado) << texto;
        EXPECT_EQ(dialogs.messages(), *mensagem ? QStringList{mensagem} : QStringList()) << texto;
        dialogs.clear();
    }
    delete w.data();
}

TEST_F(Fechamento, OperatorClosingsOfOneMovementDate)
{
    QPointer<TfrmFechamento> w = new TfrmFechamento(raiz(), janelas::paraImprimir(meios()), TfrmFechamento::Janela::Operadores);
    w->show();
    // every store of the chain is offered, not only the user's
    ASSERT_EQ(w->cmbLojas->count(), 2);
    EXPECT_EQ(w->cmbLojas->itemText(1), "02-NORTE");
    EXPECT_FALSE(w->cmbLojas->isEnabled());
    // the closing date finds nothing: the report reads the movement date
    data(w->edt_Inicial, "210126");
    w->Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Encontrei Movimento na Data"});
    EXPECT_EQ(dialogs.lastTitle(), "Acesso ao Banco NFe");
    dialogs.clear();
    w->edt_Inicial->clear();
    w->Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe as Datas Corretamente"});
    EXPECT_EQ(dialogs.lastTitle(), "Checagem de Datas");
    dialogs.clear();

    data(w->edt_Inicial, "200126");
    const QString analitico = imprime(w);
    EXPECT_EQ(dialogs.messages(), QStringList());
    for (const char *t : {"Fechamento de Operadores - Analítico - RFO001", "CENTRO", "V.01.001.259",
                          "Operador: MARIA", "CARTAO CREDITO", "40,00", "DINHEIRO", "60,00",
                          "Total das modalidades: 100,00"})
        EXPECT_TRUE(analitico.contains(QString::fromUtf8(t))) << t << "\n" << analitico.toStdString();
    EXPECT_FALSE(analitico.contains("ANA"));
    // the window closes after the print
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

    w = new TfrmFechamento(raiz(), janelas::paraImprimir(meios()), TfrmFechamento::Janela::Operadores);
    w->show();
    data(w->edt_Inicial, "200126");
    w->rdSintetico->setChecked(true);
    const QString sintetico = imprime(w);
    for (const char *t : {"Sintético - RFO001", "MARIA", "001", "100,00", "60,00"})
        EXPECT_TRUE(sintetico.contains(QString::fromUtf8(t))) << t << "\n" << sintetico.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete w.data();
}

TEST_F(Fechamento, TotalsPerTenderOverAPeriod)
{
    QPointer<TfrmFechamento> w = new TfrmFechamento(raiz(), janelas::paraImprimir(meios()), TfrmFechamento::Janela::Modalidade);
    w->show();
    data(w->edt_Inicial, "050226");
    data(w->edt_Final, "200126");
    w->Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe as Datas Corretamente"});
    dialogs.clear();
    // a ticked box without a store does not fall back to every store
    data(w->edt_Inicial, "200126");
    data(w->edt_Final, "050226");
    w->chk1->setChecked(true);
    w->Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione a Loja"});
    dialogs.clear();
    w->chk1->setChecked(false);

    const QString todas = imprime(w);
    EXPECT_EQ(dialogs.messages(), QStringList());
    for (const char *t : {"FEM001", "De 20/01/2026 a 05/02/2026", "CARTAO CREDITO 40,00", "CARTAO DEBITO 15,00",
                          "DINHEIRO 85,00", "Total: 140,00"})
        EXPECT_TRUE(todas.contains(QString::fromUtf8(t))) << t << "\n" << todas.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(w.isNull());

    // store 02 chosen: the user has no right on it, the report checks none
    w = new TfrmFechamento(raiz(), janelas::paraImprimir(meios()), TfrmFechamento::Janela::Modalidade);
    w->show();
    data(w->edt_Inicial, "200126");
    data(w->edt_Final, "050226");
    w->chk1->setChecked(true);
    w->cmbLojas->setCurrentIndex(1);
    const QString norte = imprime(w);
    EXPECT_TRUE(norte.contains("DINHEIRO 25,00")) << norte.toStdString();
    EXPECT_FALSE(norte.contains("CARTAO CREDITO"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete w.data();
}

TEST_F(Fechamento, MissingTemplateClosesTheWindow)
{
    QFile::remove(pasta.path() + "/Relatorios/Rel_FechamentoModalidade.fr3");
    QPointer<TfrmFechamento> w = new TfrmFechamento(raiz(), janelas::paraImprimir(meios()), TfrmFechamento::Janela::Modalidade);
    w->show();
    data(w->edt_Inicial, "200126");
    data(w->edt_Final, "050226");
    dialogs.answerYes();
    w->Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"});
    EXPECT_EQ(dialogs.lastTitle(), "Impressão da Nota 3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

class FechamentoLimitado : public testsupport::ComLimitado<Fechamento>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        pos::relatorios::registraJanelas();
    }
};

// Both closing reports as the main menu opens them for a user of store 01: each under its own name, title and
// object name, a second opening raising the same window; the totals per tender printed once.
TEST_F(FechamentoLimitado, OpenedFromTheMenuUnderTheirOwnNames)
{
    const QString operadores = QStringLiteral("TfrmFechamentoOpeSintetico");
    const QString modalidade = QStringLiteral("TfrmFechamentoModalidade");
    entraLimitado({QStringLiteral("01")}, {operadores, modalidade});
    for (const auto &[nome, titulo, objeto, radios] :
         {std::tuple{operadores, "Relatório Fechamento Operadores - RFO001", "frmFechamentoOpeSintetico", 2},
          std::tuple{modalidade, "Relatório Fechamento p/ Modalidade de Pagamento - FEM001", "frmFechamentoModalidade",
                     0}})
    {
        SCOPED_TRACE(nome.toStdString());
        QPointer<QWidget> w = abrePeloMenu(nome);
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(titulo));
        EXPECT_EQ(w->objectName(), QLatin1String(objeto));
        EXPECT_EQ(forms::nomeDe(w), nome);
        EXPECT_EQ(w->findChildren<QRadioButton *>().size(), radios);
        EXPECT_EQ(abrePeloMenu(nome), w.data());
        EXPECT_EQ(forms::findOpenWindow(nome), w.data());
    }
    EXPECT_NE(forms::findOpenWindow(operadores), forms::findOpenWindow(modalidade));
    QPointer<TfrmFechamento> w = dynamic_cast<TfrmFechamento *>(forms::findOpenWindow(modalidade));
    ASSERT_FALSE(w.isNull());
    data(w->edt_Inicial, "200126");
    data(w->edt_Final, "050226");
    const QString texto = imprime(w);
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(texto.contains("DINHEIRO 85,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Total: 140,00")) << texto.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}
} // namespace
