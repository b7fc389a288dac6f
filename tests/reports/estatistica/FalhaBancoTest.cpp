#include "core/Data_Modulo1.h"
#include "reports/estatistica/frm_GrafProd.h"
#include "reports/estatistica/frm_StatusPro.h"
#include "reports/estatistica/frm_StatusPro2.h"
#include "support/FalhasBanco.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using FalhaEstatistica = testsupport::Logado;

// The chart of product 7 up to January 2025.
void produtoDoGrafico(TfrmGrafProd &w)
{
    w.lbl_Id->setText(QStringLiteral("7"));
    w.pxtipcust = QStringLiteral("I");
    w.pDataAno = QDate(2025, 1, 31);
    w.pDataDia = QDate(2025, 1, 21);
}

// A table the window reads is gone: the chart says so in a plain notice and drops the connection; the status
// search says so under its own title and keeps it; neither logs.
TEST_F(FalhaEstatistica, ADatabaseFailureIsSaidAsEachWindowDoes)
{
    struct Caso
    {
        const char *nome, *tabela;
        std::function<void()> passo;
        QStringList mensagens;
        QString titulo;
        bool conectado;
    };
    const Caso casos[] = {
        {"chart",
         "vendas",
         [this]
         {
             TfrmGrafProd w(raiz(), meios());
             produtoDoGrafico(w);
             w.ColorButton1Click();
         },
         {"Erro de Conexão com Servidor/Internet na Consulta"},
         "Velquor",
         false},
        {"status search",
         "prodext",
         [this]
         {
             TfrmStatusPro w(raiz(), meios());
             testsupport::mostra(w);
             w.cb_Lojas->setCurrentIndex(item(w.cb_Lojas, QStringLiteral("01")));
             w.edt_IdProd->setText(QStringLiteral("7"));
             w.edt_IdProdEnter();
         },
         {"Sem Conexão com Banco de Dados", "Produto não Encontrado"},
         "Conexão com Banco",
         true},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        semTabela(QString::fromLatin1(c.tabela), c.passo);
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        EXPECT_EQ(dialogs.shown().value(0).title, c.titulo);
        EXPECT_EQ(dm.FDConnection1.connected(), c.conectado);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM erros")), "0");
    }
}

// The server out of reach when the window opens the central connection: the module's notice, then each window's own
// ("title | text"); nothing changed, nothing logged.
TEST_F(FalhaEstatistica, AServerOutOfReachIsSaidAsEachWindowDoes)
{
    const QString parametros = QStringLiteral("Velquor | Parâmetros de conexão com o Banco de Dados incorretos.");
    struct Caso
    {
        const char *nome;
        std::function<void()> passo;
        QStringList textos;
    };
    const Caso casos[] = {
        {"chart",
         [this]
         {
             TfrmGrafProd w(raiz(), meios());
             produtoDoGrafico(w);
             testsupport::semServidor(dm.FDConnection1);
             w.ColorButton1Click();
         },
         {parametros, "Velquor | Erro de Conexão com Servidor/Internet na Consulta"}},
        {"status search",
         [this]
         {
             TfrmStatusPro w(raiz(), meios());
             testsupport::mostra(w);
             w.cb_Lojas->setCurrentIndex(item(w.cb_Lojas, QStringLiteral("01")));
             w.edt_IdProd->setText(QStringLiteral("7"));
             testsupport::semServidor(dm.FDConnection1);
             w.edt_IdProdEnter();
         },
         {parametros, "Conexão com Banco de Dados | Problema de Conexão c/Banco, Tente novamente, por gentileza",
          "ERP Velquor | Produto não Encontrado"}},
        {"mass status change",
         [this]
         {
             TfrmStatusPro2 w(raiz(), meios());
             w.edtDataIni->setText(QStringLiteral("311224"));
             w.RgItens->button(1)->setChecked(true);
             testsupport::semServidor(dm.FDConnection1);
             w.btcAlterarClick();
         },
         {parametros, "ERP Velquor | Sem Conexão c/Banco de Dados"}},
    };
    const db::ConnectionParams alcance = dm.FDConnection1.params();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        c.passo();
        QStringList textos;
        for (const auto &m : dialogs.shown())
            textos << m.title + QStringLiteral(" | ") + m.text;
        EXPECT_EQ(textos, c.textos);
        dm.FDConnection1.close();
        dm.FDConnection1.setParams(alcance);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM erros")), "0");
    }
}
} // namespace
