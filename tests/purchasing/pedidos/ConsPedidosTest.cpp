#include "Pedidos.h"
#include "purchasing/pedidos/frm_ConsPedidos.h"

#include <QLineEdit>

namespace
{
using ConsPedidosRecebido = PedidosFixture;

// The received order's invoice that cannot be read is said in its own field and written to the error log, and the
// view goes on to read the order.
TEST_F(ConsPedidosRecebido, AnInvoiceThatCannotBeReadIsSaidInItsField)
{
    const QString n = guarda({QStringLiteral("1:123:1:10:20")});
    exec(QStringLiteral("ALTER TABLE fornecclientes RENAME TO fornecclientes_fora"));
    TfrmConsPedidosR r(raiz());
    r.definePedido({.pedido = n, .recebido = QStringLiteral("20/03/2025")});
    r.FormShow();
    exec(QStringLiteral("ALTER TABLE fornecclientes_fora RENAME TO fornecclientes"));
    const QString nota = r.edt_NFe->text();
    EXPECT_TRUE(nota.startsWith(QStringLiteral("ERRO Acesso ao Banco "))) << nota.toStdString();
    EXPECT_TRUE(nota.contains(QStringLiteral("fornecclientes"))) << nota.toStdString();
    EXPECT_TRUE(nota.endsWith(QStringLiteral("  Recebido em 20/03/2025"))) << nota.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(chamada, '|' ORDER BY chamada) FROM erros")),
              QStringLiteral("BuscaBanco em DataModulo1|Erro Query ConsPedidosR"));
}
} // namespace
