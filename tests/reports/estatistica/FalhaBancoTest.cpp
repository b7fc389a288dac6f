#include "core/Data_Modulo1.h"
#include "reports/estatistica/frm_GrafProd.h"
#include "reports/estatistica/frm_StatusPro.h"
#include "support/Logado.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using FalhaEstatistica = testsupport::Logado;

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
             TfrmGrafProd w(raiz());
             w.lbl_Id->setText(QStringLiteral("7"));
             w.pxtipcust = QStringLiteral("I");
             w.pDataAno = QDate(2025, 1, 31);
             w.pDataDia = QDate(2025, 1, 21);
             w.ColorButton1Click();
         },
         {"Erro de Conexão com Servidor/Internet na Consulta"},
         "Velquor",
         false},
        {"status search",
         "prodext",
         [this]
         {
             TfrmStatusPro w(raiz());
             w.FormShow();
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
} // namespace
