#include "purchasing/pedidos/frm_DelPedidos.h"

#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"

#include <QLabel>
#include <QPushButton>

TfrmDelPedidos::TfrmDelPedidos(QWidget *parent, const janelas::Meios &m) : TPedidoBase(parent, m, Tipo::Consulta)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmDelPedidos"));
    setWindowTitle(QStringLiteral("Exclusão de Pedidos a Fornecedor"));
    mostraCabecalhoPedido(false);
    montaGrade(11);
    somenteLeitura();
    Btc_GravaPedido->setText(QStringLiteral("Exclui Pedido"));
    connect(Btc_GravaPedido, &QPushButton::clicked, this, [this] { Btc_GravaPedidoClick(); });
    FormCreate();
}

TfrmDelPedidos::~TfrmDelPedidos() = default;

void TfrmDelPedidos::FormShow()
{
    img_Aguarde->hide();
    lbl_Pedido->setText(QStringLiteral("Pedido Nº ") + m_pedido.pedido);
    QList<purchasing::LinhaLida> linhas;
    // an order without a readable line stays shown empty and may still be deleted
    if (lido([&] { linhas = sql().lePedido(m_pedido.pedido.toLongLong()); }, QStringLiteral("Pedidos")))
        mostraPedido(linhas);
}

void TfrmDelPedidos::Btc_GravaPedidoClick()
{
    if (!Confirma(QStringLiteral("Deseja Realmente Excluir o Pedido ?")))
        return;
    if (!janelas::conecta(this))
    {
        Mensagem(QStringLiteral("Erro de Gravação Pedido, Cheque Internet/Firewall, por Favor"),
                 QStringLiteral("Erro Gravando Tabela "));
        janelas::avisaSemConexao(this, QStringLiteral("Erro Gravando Tabela "));
        janelas::falhou(this, janelas::soRegistro(QStringLiteral("Erro del_pedidos_001, Pedidos")),
                        QStringLiteral("Sem Conexão"));
        close();
        return;
    }
    QString resposta;
    if (gravado([&] { resposta = sql().exclui(m_pedido.pedido.toLongLong()); },
                QStringLiteral("Erro del_pedidos_001, Pedidos")))
    {
        // only "Ok" deleted the order; a refusal (closed meanwhile) is shown as the server words it
        if (resposta.trimmed() == u"Ok")
            Mensagem(QStringLiteral("Pedido Excluído com Sucesso"), QStringLiteral("Gravação de Pedidos"));
        else
            Mensagem(resposta, QStringLiteral("Gravação de Pedidos"));
    }
    close();
}
