#include "ProducaoFixture.h"
#include "stock/relatorios/frm_ExpProd.h"
#include "stock/relatorios/frm_RelBalanco.h"
#include "support/FalhasBanco.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// A table the window reads is gone: what the count sheets and the collector export say, and what they log.
TEST_F(ProducaoFixture, ADatabaseFailureIsSaidAndLoggedAsEachWindowDoes)
{
    QTemporaryDir saida;
    struct Caso
    {
        const char *nome;
        const char *tabela; // renamed away for the step
        std::function<void()> passo;
        QStringList mensagens;
        QString registro; // the error log's places, empty: nothing logged
    };
    const Caso casos[] = {
        {"count sheets' categories",
         "categorias",
         [this]
         {
             TfrmRelBalanco w(raiz(), janelas::paraImprimir(meios()), relbalanco::Relatorio::Digitacao);
             testsupport::mostra(w);
         },
         {"Erro de Conexão c/ Servidor/Internet"},
         "Erro Select na tabela Categorias"},
        {"count sheets' print",
         "prodext",
         [this]
         {
             TfrmRelBalanco w(raiz(), janelas::paraImprimir(meios()), relbalanco::Relatorio::Digitacao);
             testsupport::mostra(w);
             w.cmbLojas->setCurrentIndex(item(w.cmbLojas, QStringLiteral("01")));
             w.cmbLojasChange();
             w.btnImprimeClick();
         },
         {"Erro de Conexão c/ Servidor/Internet"},
         "Erro Select frm_RelDigBalanco, Relatório p/ Digitação de Balanço."},
        {"collector export",
         "ean",
         [this, &saida]
         {
             TfrmExpProd w(raiz(), meios());
             testsupport::mostra(w);
             w.edtTamanho->setText(QStringLiteral("15"));
             w.edtPasta->setText(saida.path());
             dialogs.answerYes();
             dialogs.answerYes();
             w.btnProssegueClick();
         },
         {"Erro de Conexão relation \"ean\" does not exist", "Erro na Geração da Tabela",
          "Nenhum Produto para Gerar. O Arquivo " + saida.path() + "/Produtos.Txt Anterior foi Mantido."},
         QString()},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        semTabela(QString::fromLatin1(c.tabela), c.passo);
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        EXPECT_EQ(scalar(QStringLiteral("SELECT coalesce(string_agg(chamada, ' / '), '') FROM erros")), c.registro);
        exec(QStringLiteral("DELETE FROM erros"));
    }
}

// The collector export with the server out of reach: the module's notice, the export's own two and the kept file;
// nothing logged. With the server back the same export reads the products.
TEST_F(ProducaoFixture, TheCollectorExportWithTheServerOutOfReach)
{
    QTemporaryDir saida;
    TfrmExpProd w(raiz(), meios());
    testsupport::mostra(w);
    w.edtTamanho->setText(QStringLiteral("15"));
    w.edtPasta->setText(saida.path());
    const db::ConnectionParams certo = dm.FDConnection1.params();
    testsupport::semServidor(dm.FDConnection1);
    exec(QStringLiteral("DELETE FROM erros"));
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerYes();
    w.btnProssegueClick();
    QStringList textos;
    for (const auto &m : dialogs.shown())
        if (m.what == ui::ScriptedDialogs::Shown::Message)
            textos << m.title + QStringLiteral(" | ") + m.text;
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Velquor | Parâmetros de conexão com o Banco de Dados incorretos."),
                                   QStringLiteral("Conexão com Banco | Erro de Conexão Sem Conexão com Banco de Dados"),
                                   QStringLiteral("Exportação | Erro na Geração da Tabela"),
                                   textos.value(3)}));
    EXPECT_TRUE(textos.value(3).endsWith(QStringLiteral("Nenhum Produto para Gerar. O Arquivo ") + saida.path() +
                                         QStringLiteral("/Produtos.Txt Anterior foi Mantido.")))
        << textos.value(3).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM erros")), QStringLiteral("0"));

    dm.FDConnection1.setParams(certo);
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerYes();
    w.btnProssegueClick();
    EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("Erro na Geração da Tabela")));
}
} // namespace
