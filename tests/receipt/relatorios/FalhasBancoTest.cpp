// A database read of the purchases-against-sales enquiry and of the supplier's-notes picker that fails: what the
// user is told, in order, and the error log, as the windows always told them.

#include "Relatorios.h"
#include "receipt/notas/frm_ConsNFeFornec2.h"
#include "receipt/relatorios/frm_ConsCompVend.h"
#include "support/FalhasBanco.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
using FalhasBanco = testsupport::ComFalhas<testsupport::Relatorios>;

TEST_F(FalhasBanco, CadaJanelaDizOQueSempreDisse)
{
    TConsCompVend w;
    w.defineCodigo(QStringLiteral("1001"), QStringLiteral("ARROZ 5KG"));
    w.edtDataIni->setText(QStringLiteral("01/05/24"));
    w.edtDataFim->setText(QStringLiteral("30/06/24"));
    const auto notas = []
    {
        TfrmConsNFeFornec2 p;
        p.Public_Cnpj = QStringLiteral("11222333000181");
        p.Public_Loja = QStringLiteral("01");
        p.FormShow();
    };
    confereLinhas({
        {"vendas",
         "vendas",
         [&] { w.btcConsultaClick(); },
         {QStringLiteral("ERP Velquor | relation \"vendas\" does not exist")},
         QStringLiteral("Erro Consulta Vendas / relation \"vendas\" does not exist")},
        {"compras",
         "nota_items",
         [&] { w.btcConsultaClick(); },
         {QStringLiteral("ERP Velquor | relation \"nota_items\" does not exist")},
         QStringLiteral("Erro Consulta Compras / relation \"nota_items\" does not exist")},
        {"notas do fornecedor",
         "nota",
         notas,
         {QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados")},
         QStringLiteral("Consulta Notas Recebidas / relation \"nota\" does not exist")},
    });
    // the sales are still listed when the purchases fail
    EXPECT_EQ(w.edtQtdVendas->text(), QStringLiteral("7,00"));
}
} // namespace
