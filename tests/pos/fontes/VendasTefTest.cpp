#include "../PosFixture.h"
#include "core/Data_Module1R.h"
#include "core/JanelasTestBase.h"
#include "core/VarGlobais.h"
#include "platform/report/Report.h"
#include "platform/ui/StringGrid.h"
#include "pos/tef/frm_VendasTef.h"
#include "support/FalhasBanco.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
// Two closings of store 01 made on 10/12/2026, one made the next day, one of store 02; card rows of both stores.
class VendasTef : public LogadoPos
{
protected:
    void SetUp() override
    {
        LogadoPos::SetUp();
        exec("UPDATE lojas SET cnpj = '11222333000181' WHERE id_loja = 1;"
             "INSERT INTO ope_fecha (id_opfecha, id_lj, pdv, data_mov, data_fecha) VALUES "
             "(1, 1, '001', '261209', '261210'), (2, 1, '002', '261210', '261210'), (3, 1, '001', '261210', '261211'),"
             "(4, 2, '001', '261210', '261210');"
             "INSERT INTO ope_fecha_filho (id_opfecha_fk, desc_cartao, vl_fin) VALUES "
             "(1, 'CIELO CREDITO', 10), (1, 'DINHEIRO', 50.5), (2, 'CIELO CREDITO', 5.25), (2, 'Cielo Credito', 1),"
             "(3, 'CIELO CREDITO', 99), (4, 'CIELO CREDITO', 7);"
             "INSERT INTO cartaoanalitico (pdv, cartao, autorizacao, nsu, nota, valor, data_efe, data_vencto, id_lj) "
             "VALUES ('001', 'CIELO CREDITO', 'A1', '123', '000000012', 10, '261210', '270109', 1),"
             "('002', 'CIELO CREDITO', 'B2', '456', '000000020', 5.25, '261210', ' ', 1),"
             "('001', 'CIELO CREDITO', 'C3', '789', '000000030', 7, '261210', '270109', 2)");
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        LogadoPos::TearDown();
    }
    // The shipped templates in a program folder of the test's own; the preview writes a PDF and keeps its text.
    void relatorios()
    {
        configuracao().versao = "01.001.300";
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir("Relatorios");
        for (const char *nome : {"Rel_Tef.fr3", "VendasTEFData.fr3"})
            ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/" + nome,
                                    pasta.path() + "/Relatorios/" + nome));
        modulo.FDConnection1.setParams(database->params());
        usaRelatorios(modulo);
    }
    void previewParaPdf(QString &texto)
    {
        dialogs.answerModal(
            [this, &texto](QDialog *)
            {
                const QString pdf = pasta.path() + "/saida.pdf";
                EXPECT_TRUE(modulo.frxReport11.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
                texto = QStringList(textoDoPdf(pdf).simplified()).join(QString());
                return int(QDialog::Accepted);
            });
    }
    // Shown on store 01 and 10/12/2026.
    void naLojaEData(TfrmVendasTef &w)
    {
        w.show();
        escolhe(w.cmbLojas, "01");
        w.cmbLojasChange();
        w.dtpData->setDate(QDate(2026, 12, 10));
    }
    QTemporaryDir pasta;
    TDataModule1R modulo;

    static QStringList linhas(const StringGrid *g)
    {
        QStringList out;
        for (int r = 1; r < g->RowCount(); ++r)
        {
            QStringList l;
            for (int c = 0; c < g->ColCount(); ++c)
                l << g->Cells(c, r);
            if (!l.join(QString()).isEmpty())
                out << l.join(u'|');
        }
        return out;
    }
};

TEST_F(VendasTef, CardTotalsOfTheClosingsOfTheDate)
{
    TfrmVendasTef w(raiz(), janelas::paraImprimir(meios()));
    w.show();
    w.btnBuscaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma loja."});
    escolhe(w.cmbLojas, "01");
    w.cmbLojasChange();
    w.dtpData->setDate(QDate(2026, 12, 10));
    w.btnBuscaClick();
    const QString loja = w.cmbLojas->currentText().section(u'|', 0, 0).trimmed();
    EXPECT_EQ(linhas(w.StringGrid), QStringList({"|10/12/2026|10/12/2026|15,25|CIELO CREDITO|" + loja,
                                                 "|10/12/2026|10/12/2026|1,00|Cielo Credito|" + loja,
                                                 "|10/12/2026|10/12/2026|50,50|DINHEIRO|" + loja}));
    EXPECT_EQ(w.edtTotal->text(), "66,75");
    EXPECT_EQ(w.lbl17->text(), "Total de registros cadastrados: 3");

    // the detail of a card: only this store's transactions
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *t = qobject_cast<TfrmVendasTefData *>(d);
            EXPECT_TRUE(t);
            if (!t)
                return int(QDialog::Rejected);
            t->show();
            EXPECT_EQ(linhas(t->StringGrid),
                      QStringList({"001|A1|10/12/2026|09/01/2027|000000012|10,00|123",
                                   "002|B2|10/12/2026| |000000020|5,25|456"}));
            EXPECT_EQ(t->edtTotal->text(), "15,25");
            EXPECT_EQ(t->edtCartao->text(), "CIELO CREDITO");
            EXPECT_EQ(t->edtData->text(), "10/12/2026");
            return int(QDialog::Accepted);
        });
    w.StringGridDblClick(0, 1); // the empty "Id." cell opens nothing
    w.StringGridDblClick(4, 1);
    EXPECT_TRUE(dialogs.allAnswersUsed());

    dialogs.clear();
    w.dtpData->setDate(QDate(2026, 12, 12));
    w.btnBuscaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não foram localizados registros para esta data e loja."});
    EXPECT_EQ(w.edtTotal->text(), "0,00");
}

TEST_F(VendasTef, BothPrints)
{
    relatorios();
    TfrmVendasTef w(raiz(), janelas::paraImprimir(meios()));
    naLojaEData(w);
    w.btnBuscaClick();
    QString sintetico;
    previewParaPdf(sintetico);
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList());
    for (const char *t : {"Vendas TEF - Sintético - TEF011", "Data: 10/12/2026", "V.01.001.300", "CIELO CREDITO",
                          "Cielo Credito 1,00", "DINHEIRO 50,50", "Total do TEF: 66,75"})
        EXPECT_TRUE(sintetico.contains(QString::fromUtf8(t))) << t << "\n" << sintetico.toStdString();

    TfrmVendasTefData d(raiz(), janelas::paraImprimir(meios()));
    d.cartao = "CIELO CREDITO";
    d.dataSelForm = "261210";
    d.loja = w.cmbLojas->currentText().section(u'|', 0, 0).trimmed();
    d.show();
    for (int vez = 0; vez < 2; ++vez)
    {
        QString analitico;
        previewParaPdf(analitico);
        d.btnImprimeClick();
        for (const char *t : {"CNPJ: 11.222.333/0001-81", "Cartão: CIELO CREDITO", "A1", "09/01/2027", "B2",
                              "000000020", "Total do cartão: 15,25"})
            EXPECT_TRUE(analitico.contains(QString::fromUtf8(t))) << t << "\n" << analitico.toStdString();
    }
    EXPECT_EQ(dialogs.messages(), QStringList());
}

// The report module out of reach when the summary prints: the connection's failure said, logged under the
// print's place, and no preview.
TEST_F(VendasTef, APrintWithoutTheReportServerSaysSoAndLogsIt)
{
    relatorios();
    TfrmVendasTef w(raiz(), janelas::paraImprimir(meios()));
    naLojaEData(w);
    testsupport::semServidor(modulo.FDConnection1);
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        exec("DELETE FROM erros");
        dialogs.clear();
        w.btnImprimeClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Conexão c/ Servidor/Internet"});
        EXPECT_EQ(dialogs.lastTitle(), "Acesso ao Banco de Dados");
        EXPECT_EQ(scalar("SELECT string_agg(chamada, ';') FROM erros"),
                  "Erro Select RT021 \"Relatório de Vendas TEF – Sintético - VendasTEF.fr3");
        EXPECT_FALSE(modulo.FDConnection1.connected());
    }
}

TEST_F(VendasTef, StoreWithoutRightIsRefused)
{
    TfrmVendasTef w(raiz(), janelas::paraImprimir(meios()));
    w.show();
    escolhe(w.cmbLojas, "03");
    w.cmbLojasChange();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 03"});
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
}
} // namespace
