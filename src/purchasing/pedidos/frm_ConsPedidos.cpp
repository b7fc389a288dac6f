#include "purchasing/pedidos/frm_ConsPedidos.h"

#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmConsPedidos::TfrmConsPedidos(QWidget *parent, const janelas::Meios &m) : TfrmConsPedidos(parent, m, Tipo::Consulta)
{
    setObjectName(QStringLiteral("frmConsPedidos"));
}

TfrmConsPedidos::TfrmConsPedidos(QWidget *parent, const janelas::Meios &m, Tipo tipo) : TPedidoBase(parent, m, tipo)
{
    mostraSoNaPrimeira();
    // both views carry the deletion's title
    setWindowTitle(QStringLiteral("Exclusão de Pedidos a Fornecedor"));
    mostraCabecalhoPedido(false);
    montaGrade(11);
    somenteLeitura();
    Btc_GravaPedido->hide();
    FormCreate();
}

TfrmConsPedidos::~TfrmConsPedidos() = default;

void TfrmConsPedidos::closeEvent(QCloseEvent *event)
{
    meios().banco.Desconecta();
    TPedidoBase::closeEvent(event);
}

void TfrmConsPedidos::FormShow()
{
    img_Aguarde->hide();
    lbl_Pedido->setText(QStringLiteral("Pedido Nº ") + m_pedido.pedido);
    antesDeLer();
    QList<purchasing::LinhaLida> linhas;
    if (lido([&] { linhas = sql().lePedido(m_pedido.pedido.toLongLong()); }, QStringLiteral("Pedidos")))
        mostraPedido(linhas);
}

TfrmConsPedidosR::TfrmConsPedidosR(QWidget *parent, const janelas::Meios &m)
    : TfrmConsPedidos(parent, m, Tipo::ConsultaRec)
{
    setObjectName(QStringLiteral("frmConsPedidosR"));
    edt_NFe = new QLineEdit(this);
    edt_NFe->setEnabled(false);
    auto *h = new QHBoxLayout;
    h->addWidget(janelas::rotulo(QStringLiteral("Cnpj da NFe"), this));
    h->addWidget(edt_NFe, 1);
    principal()->insertLayout(1, h);
}

TfrmConsPedidosR::~TfrmConsPedidosR() = default;

bool TfrmConsPedidosR::falhaAbertura(const QString &erro)
{
    // rows arrive with the statement here, so any failure of the read is the statement failing to open
    janelas::falhou(this,
                    {.local = QStringLiteral("Erro Query ConsPedidosR"),
                     .texto = QStringLiteral("Erro Conexão com Banco de Dados"),
                     .titulo = QStringLiteral("Conexão com Banco"),
                     .tituloDetalhe = QStringLiteral("Conexão com Banco"),
                     .desconecta = false,
                     .textoRegistro = erro},
                    erro.trimmed());
    return true;
}

void TfrmConsPedidosR::antesDeLer()
{
    QString nota;
    bool conectou = false;
    // told in the field: a connection that did not open after the module's own notice, a failed read logged
    const auto falha = [&](const db::DbError &e) -> janelas::Falha
    {
        if (!conectou)
            ui::showMessage(conexao::ParametrosIncorretos);
        nota = QStringLiteral("ERRO Acesso ao Banco ") + janelas::textoErro(e);
        return {.local = QStringLiteral("BuscaBanco em DataModulo1"),
                .registra = conectou,
                .desconecta = false,
                .avisa = false};
    };
    janelas::passoBancoPorErro(this, falha,
                               [&]
                               {
                                   meios().banco.abre();
                                   conectou = true;
                                   nota = sql().notaRecebida(m_pedido.pedido.toLongLong());
                               });
    edt_NFe->setText(nota + QStringLiteral("  Recebido em ") + m_pedido.recebido);
}
