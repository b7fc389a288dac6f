/*
 * Confirms and prints the dispatch or return manifest of one order, then blocks the order when the
 * user asked for that. The constructor only shows what ManifestoPedido brought in; the work
 * happens in btnSalvarClick. Both questions come before printing, the answer about blocking is
 * kept aside, and the write follows only once the report was shown. The report runs on the query
 * that pedidos::imprime hands to the callback, while the block goes through the window's own
 * database connection.
 */
#include "sales/pedidos/frm_ImprimePedDespacho.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "sales/pedidos/ImpressaoPedidos.h"
#include "sales/pedidos/dados/PedidosSql.h"

#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

using namespace janelas;

TfrmImprimePedDespacho::TfrmImprimePedDespacho(const ManifestoPedido &manifesto, QWidget *parent,
                                               const janelas::MeiosRelatorio &m)
    : TFormBase(parent, m), m_manifesto(manifesto), m_relatorio(m.relatorio)
{
    setObjectName(QStringLiteral("frmImprimePedDespacho"));
    setWindowTitle(QStringLiteral(" Impressão de Romaeio de Vendas - Despacho"));
    lblId = new QLabel(manifesto.pedido, this);
    lblDescRota = new QLabel(manifesto.rota, this);
    lblVendedor = new QLabel(manifesto.vendedor, this);
    btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Imprime"), {}, this);
    btnDesfaz = botao(QStringLiteral("btnDesfaz"), QStringLiteral("Sair"), {}, this);
    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Id"), this), 0, 0);
    g->addWidget(lblId, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Rota"), this), 1, 0);
    g->addWidget(lblDescRota, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Vendedor"), this), 2, 0);
    g->addWidget(lblVendedor, 2, 1);
    g->setColumnStretch(1, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnSalvar);
    b->addWidget(btnDesfaz);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(b);
    resize(460, 160);
    connect(btnSalvar, &QToolButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnDesfaz, &QToolButton::clicked, this, &QWidget::close);
    FormCreate();
}

void TfrmImprimePedDespacho::btnSalvarClick()
{
    if (!Confirma(QStringLiteral("Podemos Imprimir ?")))
        return;
    // Any tipo other than 2 counts as dispatch, so only tipo 2 picks PedRomaneioRet and skips the
    // question about blocking.
    const bool despacho = m_manifesto.tipo != 2;
    bool bloqueia = false;
    if (despacho && !m_manifesto.bloqueado)
        bloqueia = Confirma(
            QStringLiteral("Depois da Impressão Bloqueia esse Documento ?. Após bloqueio não mais poderá ser Alterado"));
    const QString base = despacho ? QStringLiteral("PedRomaneioVendas") : QStringLiteral("PedRomaneioRet");
    const QString nome = base + QStringLiteral(".fr3");
    const QString caminho = TDataModule1R::templatePath(nome);
    // The template is fetched only when it is not on disk and the report module has a
    // refreshTemplate hook. A local copy is used as it is.
    if (!QFile::exists(caminho) && m_relatorio.refreshTemplate)
        m_relatorio.refreshTemplate(caminho, nome);
    const auto r = pedidos::imprime(
        *this, m_relatorio,
        [this](db::DbQuery &q) {
            // The key is reduced to digits before the conversion; text without digits would give
            // order 0.
            pedidos::relatorio::manifesto(q, m_manifesto.tipo, TFuncGerais::So_NumerosT(m_manifesto.pedido).toLongLong());
        },
        nome, QStringLiteral("ATENÇÃO: Relatório ") + base + QStringLiteral(" Não Encontrado. Avise ao Suporte.\n") + nome,
        QStringLiteral("Erro Select RelPedDespacho, RelPedDespacho.fr3"));
    // With no rows or a failed print the window stays open and the order is untouched, so the user
    // can try again or leave.
    if (r == pedidos::Impressao::SemLinhas || r == pedidos::Impressao::Falhou)
        return;
    // Closing comes before the write, so later messages appear without this window. The code below
    // still uses its members, so the object has to outlive close(); the order grid meets this by
    // creating it on the stack.
    close();
    // only an order whose manifest was shown is blocked
    if (!bloqueia || r != pedidos::Impressao::Mostrada)
        return;
    if (!janelas::conecta(this))
    {
        Mensagem(janelas::SemConexaoBanco);
        return;
    }
    auto escrita = pedidos::Escrita::Feita;
    if (!passoBanco(this,
                    {.local = QStringLiteral("Pedidos_Venda"),
                     .texto = janelas::SemConexaoBanco,
                     .titulo = {},
                     .desconecta = false},
                    [&]
                    {
                        // bloqueia writes only if the order is still open. If someone blocked it
                        // while the report was on screen, the answer is Bloqueado and the first
                        // print date and time remain.
                        escrita = pedidos::PedidosSql(meios().banco.conexao())
                                      .bloqueia(TFuncGerais::So_NumerosT(m_manifesto.pedido).toLongLong(),
                                                TFuncGerais::Dat_Car(relogio::hoje()),
                                                relogio::hora().toString(QStringLiteral("HH:mm:ss")));
                    }))
        return;
    if (escrita == pedidos::Escrita::Feita)
        Mensagem(QStringLiteral("Pedido Bloqueado"));
    else if (escrita == pedidos::Escrita::Bloqueado)
        Mensagem(QStringLiteral("Documento já Bloqueado. Impressão Definitiva já foi Selecionada"));
}
