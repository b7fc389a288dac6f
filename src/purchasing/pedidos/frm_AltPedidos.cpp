#include "purchasing/pedidos/frm_AltPedidos.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"
#include "purchasing/sugestao/Sugestao.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>

TfrmAltPedidos::TfrmAltPedidos(QWidget *parent, const janelas::Meios &m) : TPedidoBase(parent, m, Tipo::Alteracao)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmAltPedidos"));
    setWindowTitle(QStringLiteral("Alteração de Pedidos a Fornecedor"));
    mostraCabecalhoPedido(true);
    Btc_IniciaPedido->setText(QStringLiteral("Prossegue c/Alteração"));
    Btc_GravaPedido->setText(QStringLiteral("Grava Pedido"));
    OnKeyPress(edtFreteSeguro, &TFormBase::SoNumerosDecimais);
    connect(Btc_IniciaPedido, &QPushButton::clicked, this, [this] { Btc_IniciaPedidoClick(); });
    connect(Btc_GravaPedido, &QPushButton::clicked, this, [this] { Btc_GravaPedidoClick(); });
    FormCreate();
    OnKeyDown(edt_Parcelas, [this](QObject *, int &k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            edt_ParcelasEnter();
    });
    OnExit(edt_Limite, &TFormBase::Datas);
    habilitaItens(false);
}

TfrmAltPedidos::~TfrmAltPedidos() = default;

void TfrmAltPedidos::closeEvent(QCloseEvent *event)
{
    meios().banco.Desconecta();
    TPedidoBase::closeEvent(event);
}

void TfrmAltPedidos::habilitaItens(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cb_GrupoProdutos, Btc_Avulso, Btc_Linha, Btc_GravaPedido})
        w->setEnabled(on);
}

void TfrmAltPedidos::FormShow()
{
    img_Aguarde->hide();
    m_loja = QStringLiteral("00");
    lbl_Pedido->setText(QStringLiteral("Pedido Nº ") + m_pedido.pedido);
    QList<purchasing::LinhaLida> linhas;
    if (!lido([&] { linhas = sql().lePedido(m_pedido.pedido.toLongLong()); }, QStringLiteral("Pedidos")) ||
        linhas.isEmpty())
    {
        Mensagem(QStringLiteral("Problemas ao Acessar Tabela de Pedidos no Banco de Dados"),
                 QStringLiteral("Acesso a Pedidos"));
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    mostraPedido(linhas);
    carregaLinhas();
    edt_Limite->setFocus();
}

void TfrmAltPedidos::Btc_IniciaPedidoClick()
{
    if (!ValidaCabecalho())
        return;
    if (!Confirma(QStringLiteral("Confirma os Dados Informados ? Podemos Presseguir c/Pedido ?")))
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{edt_Cnpj, cb_TipoVencimento, edt_Parcelas, edt_Limite,
                                                       edt_PrazoEntrega, edt_ComprasDias, cb_TipoSugestao,
                                                       edt_DiasGiro, Btc_IniciaPedido, cb_TipoEntrega,
                                                       edtFreteSeguro, cb_CifFob})
        w->setEnabled(false);
    for (QLineEdit *p : edt_Pr)
        p->setEnabled(false);
    edt_Observacao->setEnabled(true);
    edt_Observacao2->setEnabled(true);
    habilitaItens(true);
    carregaLinhas();
    Btc_Avulso->setFocus();
}

bool TfrmAltPedidos::removeGuardada(qint64 idItens, const QString &total)
{
    std::optional<QString> recusa;
    bool noTotal = false;
    // a failed total says only the statement's texts, as the deletion's own text does not apply
    const janelas::Falha falha{
        .local = QStringLiteral("Erro Delete frm_AltPedidos, Pedidos_Itens"),
        .texto = QStringLiteral("Problemas de Conexão com Banco de Dados\n%1"),
        .titulo = QStringLiteral("Conexão com Banco"),
        .depois =
            [this, &noTotal]
        {
            if (!noTotal)
                Mensagem(QStringLiteral("Problemas de Conexão c/Banco"), janelas::TituloAcessoBanco);
        },
        .desconecta = false};
    if (!janelas::passoBanco(this, falha,
                             [&]
                             {
                                 if (!janelas::conecta(this))
                                     throw db::DbError(QStringLiteral("08000"), QStringLiteral("Sem Conexão"));
                                 recusa = sql().removeLinha(m_pedido.pedido.toLongLong(), idItens, total, &noTotal);
                             }))
        return false;
    if (!recusa)
        return true;
    Mensagem(recusa->isEmpty() ? janelas::RegistroNaoEncontrado : *recusa,
             QStringLiteral("Exclusão de Itens na Grade"));
    return false;
}

void TfrmAltPedidos::Btc_GravaPedidoClick()
{
    if (!confereTamanhos())
        return;
    if (!Confirma(QStringLiteral("Podemos Gravar o Pedido ?")))
        return;
    purchasing::PedidoAlterado p;
    p.termos = termos(true);
    Public_ItensPedido = p.termos.linhas;
    p.pedido = m_pedido.pedido.toLongLong();

    if (!janelas::conecta(this))
    {
        Mensagem(QStringLiteral("Erro de Gravação Pedido, Cheque Internet/Firewall, por Favor"),
                 QStringLiteral("Erro Gravando Tabela "));
        janelas::avisaSemConexao(this, QStringLiteral("Erro Gravando Tabela "));
        janelas::falhou(this, janelas::soRegistro(QStringLiteral("Erro ins_Ped_002, Pedidos")),
                        QStringLiteral("Sem Conexão"));
        close();
        return;
    }
    QString resposta;
    if (gravado([&] { resposta = sql().altera(p); }, QStringLiteral("Erro ins_Ped_002, Pedidos")))
    {
        // only "Ok" is a rewritten order; a refusal (closed meanwhile) is shown as the server words it
        if (resposta.trimmed() == u"Ok")
            Mensagem(QStringLiteral("Pedido Gravado com Sucesso"), QStringLiteral("Gravação de Pedidos"));
        else
            Mensagem(resposta, QStringLiteral("Gravação de Pedidos"));
    }
    close();
}
