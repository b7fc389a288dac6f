/*
 * Changes an existing route order in two ways: items go to the database as soon as they are added
 * or removed, while people, vehicle and total wait for grava. PedidoVendaBase holds the fields,
 * and this class overrides its steps for loading and writing. Each write runs inside a database
 * step and then answers with an Escrita value, because the order may have been blocked since the
 * window opened. Both checks must pass before a change counts as made.
 */
#include "sales/pedidos/frm_PedidosVendaAlt.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"
#include "sales/comum/JanelasVendas.h"

#include <QComboBox>
#include <QLineEdit>

namespace
{
const QString Valor2 = QStringLiteral("###,###,##0.00");
} // namespace

TfrmPedidosVendaAlt::TfrmPedidosVendaAlt(QWidget *parent, const janelas::MeiosTodosRelatorio &m)
    : PedidoVendaBase(false, parent, m)
{
    setObjectName(QStringLiteral("frmPedidosVendaAlt"));
    setWindowTitle(QStringLiteral(" Alteração de Pedidos - Rotas"));
    StringGrid->setColCount(8);
    // The last column has width 0 and carries the item's key. removeItem reads it back from column
    // 7, so these titles and the row built in preencheItens must keep the same order.
    janelas::montaTitulos(StringGrid, {{" Id Prod", 80}, {" Desc.Produto", 385}, {"Valor", 70}, {" Qtde", 70},
                                       {" Vl.Total", 70}, {" Volumes", 70}, {"Peso Liq.KG", 80},
                                       {"edtid_ped_vendas", 0}});
    TFuncGerais::LimpaGrid(*StringGrid, 11);
}

TfrmPedidosVendaAlt::TfrmPedidosVendaAlt(const PedidoDaGrade &pedido, QWidget *parent,
                                         const janelas::MeiosTodosRelatorio &m)
    : TfrmPedidosVendaAlt(parent, m)
{
    // The delegated constructor has already set up the grid when the order's values arrive.
    recebePedido(pedido);
}

TfrmPedidosVendaAlt::~TfrmPedidosVendaAlt() = default;

void TfrmPedidosVendaAlt::FormShow()
{
    bJaGravou = false;
    // The order is loaded only after the lists were; if they fail, its items are not read either.
    if (carregaListas())
        carregaPedido();
    edt_IdProd->setFocus();
}

void TfrmPedidosVendaAlt::preencheItens(const QList<pedidos::ItemPedido> &itens)
{
    for (const pedidos::ItemPedido &i : itens)
    {
        // The free row is looked up again for each item, since the line just written has taken the
        // previous one.
        const int row = TFuncGerais::BuscaGridLivre(*StringGrid);
        // The line total comes from the quantity taken out, not the quantity sold, and is rounded
        // to cents: 3.33 x 1.25 = 4.1625 is shown as 4.16.
        escreveLinha(row, {i.idProduto, i.descricao, br::formatFloat(Valor2, i.valorUnit),
                           TFuncGerais::Retorna_IntFra(i.qtdRetirada),
                           br::formatFloat(Valor2, (i.valorUnit * i.qtdRetirada).rounded(2)), i.vendaFidel,
                           i.pesoLiq, QString::number(i.idPedVendas)});
    }
}

// Writes one item and hands its new key back through chaveItem. On any false return chaveItem is
// left as it was and the user has been told or the connection failed.
bool TfrmPedidosVendaAlt::gravaItem(QString &chaveItem)
{
    const qint64 produto = TFuncGerais::So_NumerosT(edt_IdProd->text()).toLongLong();
    const qint64 pedido = TFuncGerais::So_NumerosT(edtIdPedido->text()).toLongLong();
    const int rota = TFuncGerais::So_NumerosT(chave(CbRotas)).toInt();
    const Money qtde = TFuncGerais::moneyOf(edtQtde->text());
    const Money valor = TFuncGerais::moneyOf(edtVlUnit->text());
    // Starts as a refusal, so only an answer from incluiItem itself can lead to success.
    pedidos::Escrita e = pedidos::Escrita::SemLinha;
    if (!conecta())
        return false;
    const QString naoIncluiu = QStringLiteral("Não foi possível Incluir o Item");
    // incluiItem fills pIdPedVendItens by reference; the key is passed on only after the answer
    // was Feita.
    if (!janelas::passoBanco(this, vendas::soMensagem(naoIncluiu),
                             [&] { e = sql().incluiItem(pedido, rota, produto, valor, qtde, pIdPedVendItens); }))
        return false;
    if (e != pedidos::Escrita::Feita)
    {
        Mensagem(e == pedidos::Escrita::Bloqueado ? pedidos::DocumentoBloqueado : naoIncluiu);
        return false;
    }
    chaveItem = QString::number(pIdPedVendItens);
    return true;
}

bool TfrmPedidosVendaAlt::removeItem(int row)
{
    const qint64 pedido = TFuncGerais::So_NumerosT(edtIdPedido->text()).toLongLong();
    // The key comes from the hidden column of the given row. This method does not touch the grid
    // row itself; its return value tells the caller whether the item is gone from the database.
    const qint64 item = TFuncGerais::So_NumerosT(StringGrid->Cells(7, row)).toLongLong();
    pedidos::Escrita e = pedidos::Escrita::SemLinha;
    if (!conecta())
        return false;
    const QString naoExcluiu = QStringLiteral("Não foi possível Excluir o Item");
    if (!janelas::passoBanco(this, vendas::soMensagem(naoExcluiu), [&] { e = sql().excluiItem(pedido, item); }))
        return false;
    if (e == pedidos::Escrita::Feita)
        return true;
    Mensagem(e == pedidos::Escrita::Bloqueado ? pedidos::DocumentoBloqueado : naoExcluiu);
    return false;
}

// With comPergunta the save first runs ChecaGravacao, then offers the manifest and closes the
// window. Without it the header is written and the window stays as it is, though failures are
// still reported.
bool TfrmPedidosVendaAlt::grava(bool comPergunta)
{
    if (comPergunta && !ChecaGravacao())
        return false;
    Publilc_IdPedidoVenda = edtIdPedido->text();
    // One copy of the header serves both the write and p_ValorTotal below, so the remembered total
    // is exactly the one that was stored.
    const pedidos::Cabecalho c = cabecalho();
    if (!janelas::conecta(this))
    {
        semConexaoGravacao();
        return false;
    }
    pedidos::Escrita e = pedidos::Escrita::SemLinha;
    if (!gravaPedido([&]
                     { e = sql().gravaAlteracao(TFuncGerais::So_NumerosT(Publilc_IdPedidoVenda).toLongLong(), c); }))
        return false;
    if (e != pedidos::Escrita::Feita)
    {
        Mensagem(e == pedidos::Escrita::Bloqueado ? pedidos::DocumentoBloqueado : janelas::RegistroNaoEncontrado);
        return false;
    }
    bJaGravou = true;
    // the header holds this total now: closing has nothing left to write (the order may be blocked by then)
    p_ValorTotal = c.total;
    if (!comPergunta)
        return true;
    // The manifest is opened after the save, so it is asked for with the header already stored.
    // Type 1 is the dispatch manifest, from which the order can be blocked.
    if (Confirma(QStringLiteral("Gravação OK. Deseja Imprimir o Pedido de Rotas ?")))
        abreManifesto(1, Publilc_IdPedidoVenda);
    close();
    return true;
}
