/*
 * Packs the typed items into one text and hands it, with the header fields, to the creation call
 * of the SQL layer. FormShow fills the combo boxes; grava then checks the entries, runs GeraItens,
 * connects and writes, in that order. GeraItens leaves its results in pTripa and
 * Publilc_tot_vendas, so it has to run before they are copied into the order.
 */
#include "sales/pedidos/frm_PedidosVendaInc.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTime>

namespace
{
// A shown number as the packed text takes it: digits with "." as the decimal separator; empty gives "0".
QString numeroTripa(const QString &celula)
{
    QString v = TFuncGerais::So_Numerosv(celula);
    // For instance, "12,50" left by So_Numerosv goes out as "12.50".
    v.replace(u',', u'.');
    return v.isEmpty() ? QStringLiteral("0") : v;
}
} // namespace

TfrmPedidosVendaInc::TfrmPedidosVendaInc(QWidget *parent, const janelas::MeiosRelatorio &m)
    : PedidoVendaBase(false, parent, m)
{
    setObjectName(QStringLiteral("frmPedidosVendaInc"));
    setWindowTitle(QStringLiteral(" Cadastramento de Pedidos - Rotas"));
    StringGrid->setColCount(7);
    janelas::montaTitulos(StringGrid, {{" Id Prod", 80}, {" Desc.Produto", 385}, {"Valor", 70}, {" Qtde", 70},
                                       {" Vl.Total", 70}, {" Volumes", 70}, {"Peso Liq.KG", 80}});
    TFuncGerais::LimpaGrid(*StringGrid, 11);
}

TfrmPedidosVendaInc::~TfrmPedidosVendaInc() = default;

void TfrmPedidosVendaInc::FormShow()
{
    carregaListas();
}

void TfrmPedidosVendaInc::GeraItens()
{
    Publilc_tot_vendas = Money();
    QStringList campos;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        // A row counts as an item only when its description has more than one character, so blank
        // rows add neither to the total nor to the text.
        if (StringGrid->Cells(1, r).size() <= 1)
            continue;
        Publilc_tot_vendas += TFuncGerais::moneyOf(StringGrid->Cells(4, r));
        // Three fields per item, without the line total: product 7 at 3,50 with quantity 2 adds
        // "7|3.50|2".
        campos << StringGrid->Cells(0, r).trimmed() << numeroTripa(StringGrid->Cells(2, r))
               << numeroTripa(StringGrid->Cells(3, r));
    }
    pTripa = campos.join(u'|');
}

bool TfrmPedidosVendaInc::grava(bool)
{
    if (!ChecaGravacao())
        return false;
    GeraItens();
    // Emptied first, so the answer tested further down can only come from this call.
    Publilc_IdPedidoVenda.clear();
    pedidos::NovoPedido p;
    p.idRota = chave(CbRotas);
    p.dataDoc = TFuncGerais::Dat_Car(relogio::hoje());
    p.horaDoc = relogio::hora().toString(QStringLiteral("HH:mm:ss"));
    p.cpfVendedor = chave(CbVendedor);
    p.cpfConferente = chave(CbConferentes);
    p.nomeConf = textoEntrada(CbConferentes);
    p.cpfAjudante = chave(CbAjudante);
    p.nomeAjudante = textoEntrada(CbAjudante);
    p.total = Publilc_tot_vendas;
    p.veiculo = CbVeiculos->currentText().trimmed();
    p.tripa = pTripa;
    if (!janelas::conecta(this))
    {
        semConexaoGravacao();
        return false;
    }
    if (!gravaPedido([&] { Publilc_IdPedidoVenda = sql().cria(p); }))
        return false;
    // only the function's own success answer counts as a stored order
    static const QRegularExpression ok(QStringLiteral("^Ok [0-9]+$"));
    // "Ok 154" passes; a different answer goes to falhaGravacao as the failure text, and the
    // method returns before the form is cleared.
    if (!ok.match(Publilc_IdPedidoVenda).hasMatch())
    {
        falhaGravacao(Publilc_IdPedidoVenda);
        return false;
    }
    if (Confirma(QStringLiteral("Gravação OK. Deseja Imprimir o Pedido de Rotas ?")))
        abreManifesto(1, Publilc_IdPedidoVenda);
    LimpaItens();
    for (QComboBox *c : {CbRotas, CbVendedor, CbAjudante, CbConferentes, CbVeiculos})
        c->setCurrentIndex(-1);
    TFuncGerais::LimpaGrid(*StringGrid, 11);
    CbRotas->setFocus();
    return true;
}
