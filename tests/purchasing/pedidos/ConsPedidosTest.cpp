#include "Pedidos.h"
#include "purchasing/pedidos/frm_ConsPedidos.h"
#include "support/FalhasBanco.h"
#include "support/Mostra.h"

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
    TfrmConsPedidosR r(raiz(), meios());
    r.definePedido({.pedido = n, .recebido = QStringLiteral("20/03/2025")});
    testsupport::mostra(r);
    exec(QStringLiteral("ALTER TABLE fornecclientes_fora RENAME TO fornecclientes"));
    const QString nota = r.edt_NFe->text();
    EXPECT_TRUE(nota.startsWith(QStringLiteral("ERRO Acesso ao Banco "))) << nota.toStdString();
    EXPECT_TRUE(nota.contains(QStringLiteral("fornecclientes"))) << nota.toStdString();
    EXPECT_TRUE(nota.endsWith(QStringLiteral("  Recebido em 20/03/2025"))) << nota.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(chamada, '|' ORDER BY chamada) FROM erros")),
              QStringLiteral("BuscaBanco em DataModulo1|Erro Query ConsPedidosR"));
}
} // namespace

namespace
{
// With the server out of reach the view tells the module's notice for each try to connect, says the failure in the
// invoice's field and in its own two messages, and reads both once the server is back.
TEST_F(ConsPedidosRecebido, TheServerOutOfReach)
{
    const QString n = guarda({QStringLiteral("1:123:1:10:20")});
    TfrmConsPedidosR r(raiz(), meios());
    r.definePedido({.pedido = n, .recebido = QStringLiteral("20/03/2025")});
    const db::ConnectionParams certo = dm.FDConnection1.params();
    testsupport::semServidor(dm.FDConnection1);
    testsupport::mostra(r);
    QStringList textos;
    for (const auto &s : dialogs.shown())
        textos << s.title + QStringLiteral(" | ") + s.text;
    ASSERT_EQ(textos.size(), 5) << textos.join(u'\n').toStdString();
    const QString parametros = QStringLiteral("Velquor | Parâmetros de conexão com o Banco de Dados incorretos.");
    const QString erro = dialogs.shown()[3].text;
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(textos, (QStringList{parametros, parametros,
                                   QStringLiteral("Conexão com Banco | Erro Conexão com Banco de Dados"),
                                   QStringLiteral("Conexão com Banco | ") + erro, parametros}));
    EXPECT_EQ(r.edt_NFe->text(), QStringLiteral("ERRO Acesso ao Banco ") + erro + QStringLiteral("  Recebido em 20/03/2025"));

    // the view opened again once the server is back: a new opening
    dm.FDConnection1.setParams(certo);
    dialogs.clear();
    TfrmConsPedidosR outra(raiz(), meios());
    outra.definePedido({.pedido = n, .recebido = QStringLiteral("20/03/2025")});
    testsupport::mostra(outra);
    EXPECT_EQ(dialogs.shown().size(), 0);
    EXPECT_FALSE(outra.edt_NFe->text().startsWith(QStringLiteral("ERRO"))) << outra.edt_NFe->text().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM erros")), QStringLiteral("0"));
}
} // namespace
