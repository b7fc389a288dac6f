#include "Pedidos.h"
#include "purchasing/digitacao/frm_DigitaPedido.h"
#include "purchasing/grade/FiltroPedidos.h"
#include "purchasing/grade/frm_PedidosGrade.h"
#include "purchasing/pedidos/frm_DelPedidos.h"
#include "support/FalhasBanco.h"
#include "support/Mostra.h"

#include <QLineEdit>

namespace
{
// The order windows with the server out of reach: the module's notice when the connection cannot be opened, then
// what each window says; back, the next step works again.
class SemServidor : public PedidosFixture
{
protected:
    QStringList textos() const
    {
        QStringList t;
        for (const auto &s : dialogs.shown())
            t << s.title + QStringLiteral(" | ") + s.text;
        return t;
    }
    // The step with the connection closed and pointed where no server listens; the connection is back after.
    QStringList fora(const std::function<void()> &passo)
    {
        const db::ConnectionParams certo = dm.FDConnection1.params();
        testsupport::semServidor(dm.FDConnection1);
        dialogs.clear();
        passo();
        const QStringList t = textos();
        dm.FDConnection1.setParams(certo);
        return t;
    }
};

TEST_F(SemServidor, EachWindowTellsTheNoticeAndItsOwnWords)
{
    const QString pedido = guarda({"01:123:1:12:5.5"});
    const QString parametros = QStringLiteral("Velquor | Parâmetros de conexão com o Banco de Dados incorretos.");
    TfrmPedidosGrade grade(raiz(), meios());
    testsupport::mostra(grade);
    TfrmDigitaPedido digita(EntradaPedido{.par = QStringLiteral("Avulso"),
                                          .loja = QStringLiteral("01"),
                                          .dias = 30,
                                          .diasGiro = 20,
                                          .prazoEntrega = 8},
                            raiz(), meios());
    digita.edt_IdProd->setText(QStringLiteral("123"));
    TfrmDelPedidos exclusao(raiz(), meios());
    exclusao.definePedido({.pedido = pedido, .recebido = {}});
    struct Caso
    {
        const char *nome;
        std::function<void()> passo;
        QStringList textos;
    };
    const Caso casos[] = {
        {"a grade relida",
         [&] { EXPECT_FALSE(grade.carregaDbGrid(purchasing::grade::consultaPedidos({}))); },
         {parametros,
          QStringLiteral("Acesso ao Banco de Dados | Erro de Conexão c/ Servidor/Internet  >> Sem Conexão com Banco "
                         "de Dados"),
          parametros}},
        {"o pedido fechado na impressão",
         [&] { EXPECT_FALSE(grade.GravarFechamento(pedido)); },
         {parametros, QStringLiteral("Acesso ao Banco de Dados | Erro de Conexão c/ Servidor/Internet"), parametros}},
        {"o produto digitado",
         [&] { digita.btnConfirmaClick(); },
         {parametros, QStringLiteral("Consulta Item | Sem Sucesso na Consulta, Tente Novamente, por gentileza")}},
        {"o pedido a excluir",
         [&] { testsupport::mostra(exclusao); },
         {parametros, QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados")}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(fora(c.passo), c.textos);
    }
    // nothing could be logged; back, the grid reads again without a word
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM erros")), QStringLiteral("0"));
    dialogs.clear();
    EXPECT_TRUE(grade.carregaDbGrid(purchasing::grade::consultaPedidos({})));
    EXPECT_EQ(textos(), QStringList());
    EXPECT_EQ(grade.linhas().size(), 1);
}
} // namespace
