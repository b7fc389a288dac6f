/*
 * Shows one existing order with its taken, sold and returned quantities, and lets the user save
 * the return header, print the manifest or settle the order. The order comes from the grid through
 * the second constructor, and FormShow then loads the lists and the items. preencheItens fills the
 * grid and m_valores side by side under the same row index, which SomaItens relies on for the
 * total. p_Conferido is the shared lock: once true, it disables the vehicle and checker choices on
 * show and stops both grava and btnBloqueiaClick from writing.
 */
#include "sales/pedidos/frm_PedidosVendaRet.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTime>
#include <QToolButton>

namespace
{
const QString Conferido = QStringLiteral("Pedido já Conferido");
const QString SemPedido = QStringLiteral("Selecione um Pedido p/Impressão");
} // namespace

TfrmPedidosVendaRet::TfrmPedidosVendaRet(QWidget *parent, const janelas::MeiosTodosRelatorio &m)
    : PedidoVendaBase(true, parent, m)
{
    setObjectName(QStringLiteral("frmPedidosVendaRet"));
    setWindowTitle(QStringLiteral("Retorno de Pedidos - Rotas"));
    // preencheItens supplies values for the first seven columns; the eighth has no title.
    StringGrid->setColCount(8);
    janelas::montaTitulos(StringGrid, {{" Id Prod", 80}, {" Desc.Produto", 385}, {" Qt.Ret.", 70}, {" Qt.Vend", 70},
                                       {" Qt.Devol", 70}, {" Qt.Vol", 80}, {"id_ped_vendas", 90}, {"", 64}});
    TFuncGerais::LimpaGrid(*StringGrid, 11);
    connect(btnImprime, &QToolButton::clicked, this, [this] { btnImprimeClick(); });
    connect(btnBloqueia, &QToolButton::clicked, this, [this] { btnBloqueiaClick(); });
    // The leading :: is needed because the member named StringGrid hides the class of the same
    // name here.
    connect(StringGrid, &::StringGrid::celulaClicada, this, [this](int, int row) { MostraLinha(row); });
    for (QComboBox *c : {CbRotas, CbVendedor, CbAjudante})
        c->setEnabled(false);
}

// Delegates first, so the widgets exist before the order is put into them; p_Conferido must be set
// before FormShow reads it.
TfrmPedidosVendaRet::TfrmPedidosVendaRet(const PedidoDaGrade &pedido, QWidget *parent,
                                         const janelas::MeiosTodosRelatorio &m)
    : TfrmPedidosVendaRet(parent, m)
{
    recebePedido(pedido);
    p_Conferido = pedido.conferido;
}

TfrmPedidosVendaRet::~TfrmPedidosVendaRet() = default;

void TfrmPedidosVendaRet::FormShow()
{
    bJaGravou = false;
    // The order is loaded only after the lists have been, since its people and vehicle are shown
    // through those combo boxes.
    if (carregaListas())
        carregaPedido();
    CbVeiculos->setEnabled(!p_Conferido);
    CbConferentes->setEnabled(!p_Conferido);
    MostraLinha(1);
}

void TfrmPedidosVendaRet::preencheItens(const QList<pedidos::ItemPedido> &itens)
{
    m_valores.clear();
    for (const pedidos::ItemPedido &i : itens)
    {
        const int row = TFuncGerais::BuscaGridLivre(*StringGrid);
        escreveLinha(row, {i.idProduto, i.descricao, TFuncGerais::Retorna_IntFra(i.qtdRetirada),
                           TFuncGerais::Retorna_IntFra(i.qtdVendida),
                           TFuncGerais::Retorna_IntFra(i.qtdRetirada - i.qtdVendida), i.vendaFidel,
                           QString::number(i.idPedVendas)});
        // Pads the list until the grid row is a valid index. Rows start at 1, so entry 0 is a
        // filler that SomaItens skips.
        while (m_valores.size() <= row)
            m_valores << Money();
        // The row's whole value, based on the quantity taken out and not on the quantity sold:
        // 2.50 x 3 taken out stores 7.50, even if only 2 were sold.
        m_valores[row] = (i.valorUnit * i.qtdRetirada).rounded(2);
    }
}

Money TfrmPedidosVendaRet::SomaItens()
{
    Money total;
    // The second bound covers grid rows that never received an item and so have no entry in
    // m_valores.
    for (int r = 1; r < StringGrid->RowCount() && r < m_valores.size(); ++r)
        if (StringGrid->Cells(1, r).size() > 1)
            total += m_valores[r];
    Publilc_tot_vendas = total;
    return total;
}

void TfrmPedidosVendaRet::MostraLinha(int row)
{
    // Row 0 holds the titles. A row out of range leaves the fields and Public_Chave as they were.
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    Public_Chave = row;
    edt_IdProd->setText(StringGrid->Cells(0, row));
    edt_DescProd->setText(StringGrid->Cells(1, row));
    edtQtde->setText(TFuncGerais::Retorna_IntFra(TFuncGerais::moneyOf(StringGrid->Cells(2, row))));
    edtQtdeVend->setText(TFuncGerais::Retorna_IntFra(TFuncGerais::moneyOf(StringGrid->Cells(3, row))));
    edtQtdeDevolv->setText(TFuncGerais::Retorna_IntFra(TFuncGerais::moneyOf(StringGrid->Cells(4, row))));
}

bool TfrmPedidosVendaRet::grava(bool comPergunta)
{
    // a settled order keeps its values: closing it writes nothing
    if (!comPergunta && p_Conferido)
        return true;
    // With comPergunta the user gets the field check, the settled notice and the question, in that
    // order; without it the write goes ahead with no question.
    if (comPergunta)
    {
        if (!ChecaCampos())
            return false;
        if (p_Conferido)
        {
            Mensagem(Conferido);
            return false;
        }
        if (!Confirma(QStringLiteral("Deseja Gravar o Pedido ?")))
            return false;
    }
    Publilc_IdPedidoVenda = edtIdPedido->text();
    pedidos::Cabecalho c = cabecalho();
    if (!janelas::conecta(this))
    {
        semConexaoGravacao();
        return false;
    }
    // Starts as SemLinha, so Feita can only come from gravaRetorno itself.
    pedidos::Escrita e = pedidos::Escrita::SemLinha;
    if (!gravaPedido([&] { e = sql().gravaRetorno(TFuncGerais::So_NumerosT(Publilc_IdPedidoVenda).toLongLong(), c); }))
        return false;
    // The database has the last word: p_Conferido was read when the window opened, and a write
    // that was not carried out is reported as an already settled order.
    if (e != pedidos::Escrita::Feita)
    {
        Mensagem(Conferido);
        return false;
    }
    // Set only after a completed write, so a refused or failed one leaves the saved flag and the
    // known total untouched.
    bJaGravou = true;
    p_ValorTotal = c.total;
    if (comPergunta && Confirma(QStringLiteral("Gravação OK. Deseja Imprimir o Pedido de Rotas ?")))
        btnImprimeClick();
    return true;
}

void TfrmPedidosVendaRet::btnImprimeClick()
{
    if (edtIdPedido->text().trimmed().isEmpty())
    {
        Mensagem(SemPedido);
        return;
    }
    if (CbConferentes->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Especifique o Conferente de Retorno e Grave p/Poder Imprimir"));
        return;
    }
    abreManifesto(2, edtIdPedido->text());
}

// Settles the order after checking that it has a number, a chosen checker and no earlier
// settlement. Answering no keeps the window open; after a yes the window closes whatever the
// outcome of the write.
void TfrmPedidosVendaRet::btnBloqueiaClick()
{
    if (edtIdPedido->text().trimmed().isEmpty())
    {
        Mensagem(SemPedido);
        return;
    }
    if (CbConferentes->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Especifique o Conferente de Retorno p/Poder Bloquear"));
        return;
    }
    if (p_Conferido)
    {
        Mensagem(Conferido);
        return;
    }
    Mensagem(QStringLiteral("ATENÇÃO: Depois que Bloqueado a Prestação de Contas não poderá ser Alterada"));
    if (!Confirma(QStringLiteral("Podemos Bloquear essa Transferência ?")))
        return;
    if (!janelas::conecta(this))
        semConexaoGravacao();
    else
    {
        pedidos::Escrita e = pedidos::Escrita::SemLinha;
        const bool gravou = gravaPedido(
            [&]
            {
                e = sql().encerra(TFuncGerais::So_NumerosT(edtIdPedido->text()).toLongLong(), chave(CbConferentes),
                                  textoEntrada(CbConferentes), CbVeiculos->currentText().trimmed(),
                                  TFuncGerais::Dat_Car(relogio::hoje()),
                                  relogio::hora().toString(QStringLiteral("HH:mm:ss")));
            });
        if (gravou && e == pedidos::Escrita::Feita)
        {
            // Set before close(), so a later grava(false) returns true without writing to the
            // settled order.
            p_Conferido = true;
            Mensagem(QStringLiteral("Pedido Bloqueado"));
        }
        else if (gravou)
            Mensagem(Conferido);
    }
    close();
}
