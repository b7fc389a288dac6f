#include "JanelasTestBase.h"
#include "KeyTyping.h"
#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Registro.h"
#include "core/logs/frm_RelErros.h"
#include "core/logs/frm_RelLogAlteracao.h"
#include "platform/sys/Relogio.h"
#include "support/Limitado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// The shipped templates, in a program folder of the test's own.
class RelatoriosLog : public JanelaLogadaDbTest
{
protected:
    void SetUp() override
    {
        JanelaLogadaDbTest::SetUp();
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        const QString origem =
            qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/../../resources/Relatorios/");
        for (const char *nome : {"Rel_Erros.fr3", "LogAlteracoes.fr3"})
            ASSERT_TRUE(QFile::copy(origem + QLatin1String(nome), modelo(QLatin1String(nome))));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
        sessao().lojasRede =
            QStringList{QString(), QStringLiteral("01-Matriz Centro | 1 0"), QStringLiteral("02-Filial Norte | 1 0")};
        configuracao().versaoIni = QStringLiteral("01.001.259");
        configuracao().versao = QStringLiteral("01.001.259");
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        JanelaLogadaDbTest::TearDown();
    }
    QString modelo(const QString &nome) const { return pasta.path() + QStringLiteral("/Relatorios/") + nome; }
    // The preview answers by writing the report's pages to a PDF and keeping its text.
    void previewParaPdf(report::Report &rel)
    {
        dialogs.answerModal(
            [this, &rel](QDialog *)
            {
                const QString pdf = pasta.path() + QStringLiteral("/saida.pdf");
                EXPECT_TRUE(rel.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
                texto = textoDoPdf(pdf);
                return int(QDialog::Accepted);
            });
    }
    // Non-blank lines of the PDF text, blanks simplified.
    QStringList linhas() const
    {
        QStringList out;
        for (const QString &l : texto.split(u'\n'))
            if (!l.simplified().isEmpty())
                out << l.simplified();
        return out;
    }

    QTemporaryDir pasta;
    TDataModule1R relatorios;
    QString texto;
};

TEST_F(RelatoriosLog, ErrorsOfThePeriodWithTheirUsers)
{
    exec(QStringLiteral("INSERT INTO erros (data_erro, id_usuario, hora_erro, chamada, erro) VALUES "
                        "('250324', 11, '09:00:00', 'fora antes', 'nao sai'),"
                        "('250405', 99, '08:30:00', 'Rotina de usuario excluido', 'Sem conexao'),"
                        "('250325', 11, '14:10:05', 'Cadastro de Marcas', 'chave duplicada'),"
                        "('250401', 0, '07:00:00', 'Login', 'servidor fora do ar'),"
                        "('250406', 11, '09:00:00', 'fora depois', 'nao sai')"));
    QPointer<TfrmRelErros> w = new TfrmRelErros(raiz(), meios());
    // six digits printed without Enter: day, month and year, from the 25th to the 5th of the next month
    w->edt_Inicial->setText(QStringLiteral("250325"));
    w->edt_Final->setText(QStringLiteral("050425"));
    dialogs.answerYes();
    previewParaPdf(relatorios.frxReport11);
    w->Btc1Click();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Deseja imprimir relatório de erros do sistema ?"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    const QStringList l = linhas();
    ASSERT_GE(l.size(), 10) << texto.toStdString();
    EXPECT_EQ(l[0], QStringLiteral("Relatório de Erros por Data de Ocorrência - RLE001"));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("Loja: Matriz Centro Emitido em "))) << l[1].toStdString();
    EXPECT_EQ(l[2], QStringLiteral("Hora Id.Usu. Usuário Chamada Erro"));
    EXPECT_EQ(l.mid(3, 9), (QStringList{"Data: 25/03/2025", "14:10:05 11 Ana Cadastro de Marcas chave duplicada",
                                        "1 erro(s) no dia", "Data: 01/04/2025", "07:00:00 0 Login servidor fora do ar",
                                        "1 erro(s) no dia", "Data: 05/04/2025",
                                        "08:30:00 99 Rotina de usuario excluido Sem conexao", "1 erro(s) no dia"}));
    EXPECT_TRUE(l.contains(QStringLiteral("Total de erros no período: 3")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ERP Velquor V.01.001.259")));
    EXPECT_FALSE(texto.contains(QStringLiteral("nao sai")));
    // the window closes after printing
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(relatorios.Qry1.Active());
}

// A user of store 01 alone, whose profile holds only the report's entry, prints it from the main menu.
class RelatoriosLogLimitado : public testsupport::ComLimitado<RelatoriosLog>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        core::registraJanelas();
    }
};

TEST_F(RelatoriosLogLimitado, ErrorReportFromTheMenu)
{
    exec(QStringLiteral("INSERT INTO erros (data_erro, id_usuario, hora_erro, chamada, erro) VALUES "
                        "('250325', 11, '14:10:05', 'Cadastro de Marcas', 'chave duplicada')"));
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmRelErros")});
    QPointer<TfrmRelErros> w = abrePeloMenu<TfrmRelErros>(QStringLiteral("TfrmRelErros"));
    ASSERT_FALSE(w.isNull());
    // Tab goes through the dates, then to the button
    EXPECT_EQ(w->edt_Inicial->nextInFocusChain(), w->edt_Final);
    EXPECT_EQ(w->edt_Final->nextInFocusChain(), w->btnImprime);
    dialogs.clear();
    w->edt_Inicial->setText(QStringLiteral("250325"));
    w->edt_Final->setText(QStringLiteral("250325"));
    dialogs.answerYes();
    previewParaPdf(relatorios.frxReport11);
    w->Btc1Click();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(linhas().contains(QStringLiteral("14:10:05 11 Ana Cadastro de Marcas chave duplicada")))
        << texto.toStdString();
    EXPECT_TRUE(linhas().contains(QStringLiteral("Total de erros no período: 1"))) << texto.toStdString();
}

TEST_F(RelatoriosLog, ErrorReportDateChecks)
{
    struct Caso
    {
        const char *inicial;
        const char *final_;
    };
    const Caso recusados[] = {{"", ""},
                              {"250325", ""},
                              {"25032", "050425"},
                              {"050425", "250325"},
                              {"310225", "050425"},
                              {"25/03/2025", "24/03/2025"}};
    for (const Caso &c : recusados)
    {
        SCOPED_TRACE(c.inicial);
        dialogs.clear();
        TfrmRelErros w(raiz(), meios());
        w.edt_Inicial->setText(QString::fromLatin1(c.inicial));
        w.edt_Final->setText(QString::fromLatin1(c.final_));
        w.Btc1Click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Informe as Datas Corretamente"});
        EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Checagem de Datas"));
    }

    // Enter: six digits become the date; an empty field is refused
    dialogs.clear();
    TfrmRelErros w(raiz(), meios());
    typeKeys(w.edt_Inicial, QStringLiteral("250325"));
    QTest::keyClick(w.edt_Inicial, Qt::Key_Return);
    EXPECT_EQ(w.edt_Inicial->text(), QStringLiteral("25/03/2025"));
    QTest::keyClick(w.edt_Final, Qt::Key_Return);
    EXPECT_EQ(dialogs.messages(), QStringList{"Data Inválida"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Entrada de Dados"));
    // seven typed characters are six
    typeKeys(w.edt_Final, QStringLiteral("0504251"));
    EXPECT_EQ(w.edt_Final->text(), QStringLiteral("050425"));

    // "No" prints nothing; a period without errors says so
    dialogs.clear();
    dialogs.answerNo();
    w.Btc1Click();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    dialogs.answerYes();
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Encontramos Registros no Intervalo"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Conexão com Banco"));
}

TEST_F(RelatoriosLog, ErrorReportWithoutItsTemplate)
{
    exec(QStringLiteral("INSERT INTO erros (data_erro, id_usuario, hora_erro, chamada, erro) "
                        "VALUES ('250325', 11, '09:00:00', 'x', 'y')"));
    QFile::remove(modelo(QStringLiteral("Rel_Erros.fr3")));
    QPointer<TfrmRelErros> w = new TfrmRelErros(raiz(), meios());
    w->edt_Inicial->setText(QStringLiteral("25/03/2025"));
    w->edt_Final->setText(QStringLiteral("25/03/2025"));
    dialogs.answerYes();
    w->Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull());
    delete w.data();
}

class RelatorioAlteracoes : public RelatoriosLog
{
protected:
    void alteracao(const QString &dia, const QString &hora, const QString &operacao, const QString &dePara,
                   const QString &complemento)
    {
        exec(QStringLiteral("INSERT INTO log_alteracoes (dat_alt, hora, tabela, usuario, de_para, campo, operacao, "
                            "codigo, complemento) VALUES ('%1', '%2', 'Marcas', 'ana', '%3', 'nome', '%4', '0000012', "
                            "'%5')")
                 .arg(dia, hora, dePara, operacao, complemento));
    }
    void periodo(TfrmRelLogAlteracao &w, const QDate &ini, const QDate &fim)
    {
        testsupport::mostra(w);
        w.dtpInicio->setDate(ini);
        w.dtpFinal->setDate(fim);
    }
};

TEST_F(RelatorioAlteracoes, OldestFirstWithEveryValueInItsColumn)
{
    alteracao(QStringLiteral("250310"), QStringLiteral("11:00:00"), QStringLiteral("E"), QStringLiteral("Exclusão"),
              QStringLiteral("marca 12"));
    alteracao(QStringLiteral("250301"), QStringLiteral("08:15:00"), QStringLiteral("A"),
              QStringLiteral("De: A | B p/ C"), QStringLiteral("lote * 2"));
    alteracao(QStringLiteral("250305"), QStringLiteral("16:40:00"), QStringLiteral("I"), QStringLiteral("novo"),
              QString());
    alteracao(QStringLiteral("250401"), QStringLiteral("09:00:00"), QStringLiteral("A"), QStringLiteral("fora"),
              QString());
    TfrmRelLogAlteracao w(raiz(), janelas::paraImprimir(meios()));
    periodo(w, QDate(2025, 3, 1), QDate(2025, 3, 31));
    previewParaPdf(w.frxReport1);
    w.btnImprimeClick();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    ASSERT_EQ(w.frxUserDataSet1.recordCount(), 3);
    EXPECT_FALSE(w.frxReport1.printOptions.showDialog);
    const QStringList l = linhas();
    ASSERT_GE(l.size(), 7) << texto.toStdString();
    EXPECT_EQ(l[0], QStringLiteral("Relatório de Log de Alteração de Cadastros p/ Período - RTR018"));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("Loja: 00-Todas as lojas Período: 01/03/2025 a 31/03/2025")))
        << l[1].toStdString();
    EXPECT_EQ(l[2], QStringLiteral("Id Data Hora Tabela Usuário De / Para Campo Operação Código Complemento"));
    const QString id = scalar(QStringLiteral("SELECT id_log FROM log_alteracoes WHERE dat_alt = '250301'"));
    // a value holding " | " or " * " stays whole and shifts nothing
    EXPECT_EQ(l[3],
              id + QStringLiteral(" 01/03/2025 08:15:00 Marcas ana De: A | B p/ C nome Alteração 0000012 lote * 2"));
    EXPECT_TRUE(l[4].endsWith(QStringLiteral("05/03/2025 16:40:00 Marcas ana novo nome I 0000012")))
        << l[4].toStdString();
    EXPECT_TRUE(l[5].endsWith(QStringLiteral("10/03/2025 11:00:00 Marcas ana Exclusão nome Exclusão 0000012 marca 12")))
        << l[5].toStdString();
    EXPECT_EQ(l[6], QStringLiteral("Total de alterações no período: 3"));
    EXPECT_TRUE(texto.contains(QStringLiteral("ERP Velquor V.01.001.259")));
    EXPECT_FALSE(dm.FDConnection1.connected());
}

TEST_F(RelatorioAlteracoes, LineCountTakesTheOldest)
{
    for (int i = 1; i <= 15; ++i)
        alteracao(QStringLiteral("2503%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("10:00:00"),
                  QStringLiteral("A"), QStringLiteral("dia %1").arg(i), QString());
    const struct
    {
        const char *linhas;
        int registros;
    } casos[] = {{"10", 10}, {"0", 15}, {"", 15}, {"1", 1}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.linhas);
        TfrmRelLogAlteracao w(raiz(), janelas::paraImprimir(meios()));
        periodo(w, QDate(2025, 3, 1), QDate(2025, 3, 31));
        w.edtQuantLinhas->setText(QString::fromLatin1(c.linhas));
        dialogs.answerModal([](QDialog *) { return int(QDialog::Accepted); });
        w.btnImprimeClick();
        ASSERT_EQ(w.listaRegistros.size(), c.registros);
        EXPECT_EQ(w.listaRegistros.first().value(5), QStringLiteral("dia 1"));
        EXPECT_EQ(w.listaRegistros.last().value(5), QStringLiteral("dia %1").arg(c.registros));
    }
}

TEST_F(RelatorioAlteracoes, WindowStoreDatesAndRefusals)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    TfrmRelLogAlteracao w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    EXPECT_EQ(w.cmbLojas->count(), 3);
    EXPECT_EQ(w.cmbLojas->currentText(), QStringLiteral("00-Todas as lojas"));
    EXPECT_EQ(w.cmbLojas->itemText(1), QStringLiteral("01-Matriz Centro | 1 0"));
    EXPECT_FALSE(w.cmbLojas->isEnabled());
    EXPECT_FALSE(w.btnExcel->isEnabled());
    EXPECT_EQ(w.edtQuantLinhas->text(), QStringLiteral("0"));
    EXPECT_EQ(w.dtpInicio->date(), QDate(2026, 12, 31));

    // a final date before the initial one goes back to today; an initial date after the final one stays
    w.dtpInicio->setDate(QDate(2025, 3, 10));
    w.dtpFinal->setDate(QDate(2025, 3, 9));
    w.dtpFinalChange();
    EXPECT_EQ(dialogs.messages(), QStringList{"A data inicial não pode ser maior que a data final."});
    EXPECT_EQ(w.dtpFinal->date(), QDate(2026, 12, 31));
    w.dtpInicio->setDate(QDate(2027, 1, 1));
    dialogs.clear();
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros para esta pesquisa."});

    // the template is read from Relatorios only
    alteracao(QStringLiteral("261231"), QStringLiteral("10:00:00"), QStringLiteral("A"),
              QStringLiteral("x"), QString());
    w.dtpInicio->setDate(QDate(2026, 12, 31));
    QFile::remove(modelo(QStringLiteral("LogAlteracoes.fr3")));
    dialogs.clear();
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"ATENÇÃO: Relatório RT018 Não Encontrado. Avise ao Suporte.\nRelatório de Log de Alteração "
                          "de Cadastros p/ Período – LogAlteracoes.fr3"});
}
} // namespace
