/*
 * Compares the note in the window with its purchase order, and shows its XML and its DANFE. The
 * comparison is started by a timer question or by a button; MostraDivergencias reads the order
 * into pMatriz_Ped, joins it to the grid rows by product id and passes the result to
 * TfrmPedidosXML. The XML viewer and the DANFE both work from the file in Public_ArquivoXML2.
 */
#include "receipt/xml/frm_NotaXMLEntra.h"

#include "core/Meios.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "danfe/ConfiguraDanfe.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/visualizador/frm_ConsultaNFCe.h"
#include "receipt/xml/Conferencia.h"
#include "receipt/xml/LeituraNota.h"
#include "receipt/xml/dados/ImpNFeSql.h"
#include "receipt/xml/frm_PedidosXML.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

using namespace receipt::xml;

namespace
{
const QString TituloConfDanfe = QStringLiteral("Configuração Impressão do DANFE");
} // namespace

// ---- Purchase order

void TfrmNotaXMLEntra::Timer1Timer()
{
    // Stopped before the question, because a repeating timer could fire again while the dialog
    // waits and ask a second time.
    Timer1->stop();
    if (!Confirma(QStringLiteral("Deseja Visualisar divergências Entre Pedidos e Nota ?")))
        return;
    // The wait state set here is ended inside MostraDivergencias, which calls aguarde(false) on
    // its way out; a new return added there has to do the same.
    aguarde(true);
    MostraDivergencias();
}

void TfrmNotaXMLEntra::btnDivergenciaClick()
{
    MostraDivergencias();
}

// Position of the product in the order lines, whose first text is the product id, or -1. The
// comparison is exact, so spaces or leading zeros make a difference.
int TfrmNotaXMLEntra::AchaId(const QString &id) const
{
    for (int i = 0; i < pMatriz_Ped.size(); ++i)
        if (pMatriz_Ped[i].value(0) == id)
            return i;
    return -1;
}

void TfrmNotaXMLEntra::MostraDivergencias()
{
    // Emptied before any check, so leaving early doesn't keep the lines of an order read before.
    pMatriz_Ped.clear();
    const int loja = pLoja.toInt();
    if (Public_NumPedido.isEmpty())
    {
        Mensagem(QStringLiteral("Não Achei Pedido Vinculado a essa Nota"), QStringLiteral("Confere Contra Pedido"));
        aguarde(false);
        return;
    }
    if (!janelas::conecta(this))
    {
        aguarde(false);
        return;
    }
    receipt::xml::ImpNFeSql dados(TFormBase::meios().banco.conexao());
    // Opening and reading are separate steps, each with its own message. The wait state is ended
    // through depois, since the code after a failed step just returns.
    const janelas::Falha falha{.local = {},
                               .texto = QStringLiteral("Erro de Conexão c/ Banco, Cheque a Internet"),
                               .titulo = {},
                               .depois = [this] { aguarde(false); },
                               .registra = false,
                               .desconecta = false};
    if (!janelas::passoBanco(this, falha, [&] { dados.abreItensPedido(Public_NumPedido, loja); }))
        return;
    // Declared outside the step so that what was read before a failure is still available after
    // it.
    receipt::xml::PedidoXml lido;
    Public_cnpj_for_ped.clear();
    const bool leu = janelas::passoBanco(
        this,
        {.local = QStringLiteral("Erro Busca SQL ImpNFe"),
         .texto = QStringLiteral("Erro de Conexão c/Banco Cheque a Internet/Firewall, por Favor"),
         .titulo = {},
         .depois = [this] { aguarde(false); },
         .desconecta = false},
        [&] { dados.leItensPedido(lido); });
    // a read cut short keeps what it got
    Public_cnpj_for_ped = lido.cnpjFornecedor;
    const QString razao = lido.razao;
    pMatriz_Ped = lido.itens;
    // Comes after the copies above on purpose: the partial lines are kept, but no window opens on
    // them.
    if (!leu)
        return;
    // A supplier that differs from the order's ends the comparison before any item is matched.
    // This is a plain text comparison, so both numbers need the same written form.
    if (cnpjFornecedor() != Public_cnpj_for_ped)
    {
        Mensagem(QStringLiteral("CUIDADO: Essa nota não pertence a Loja"), QStringLiteral("Cnpj não é da Loja"));
        aguarde(false);
        return;
    }

    const int itens = StringGrid->RowCount() - 1;
    // The header goes over as the texts on screen, except the receipt date, which is today's date
    // and not the one typed in the note.
    TfrmPedidosXML::Cruzamento cruzamento{.cnpj = edt_CnpjFab->text(),
                                          .nota = edt_Nota->text(),
                                          .serie = edt_Serie->text(),
                                          .emissao = edt_Emissao->text(),
                                          .razao = edt_RazaoFab->text(),
                                          .chave = edt_ChaveNF->text(),
                                          .frete = edt_Frete->text(),
                                          .encargos = edt_Encargos->text(),
                                          .desconto = edt_Desconto->text(),
                                          .vProd = edt_vProd->text(),
                                          .total = edt_TotalNota->text(),
                                          .recebimento = br::formatDate(relogio::hoje()),
                                          .cnpjPedido = Public_cnpj_for_ped,
                                          .razaoPedido = razao,
                                          .linhas = {}};
    for (int r = 1; r <= itens; ++r)
    {
        const auto cel = [&](int col) { return StringGrid->Cells(col, r); };
        const int k = AchaId(cel(cIdProd));
        // The order of these 12 texts is the column order of TfrmPedidosXML, which places them by
        // position. Order quantity and note quantity must stay at 3 and 4, and the two costs at 5
        // and 6, because that window compares them in those pairs. A product missing from the
        // order gets marks that aren't numbers, so it shows as different from any numeric quantity
        // or cost.
        cruzamento.linhas.append({cel(cIdProd), cel(cDescNfe), cel(cEanTrib),
                                  k >= 0 ? pMatriz_Ped[k][1] : QStringLiteral("      Não"), cel(cQtdUnd),
                                  k >= 0 ? pMatriz_Ped[k][2] : QStringLiteral("        *"), cel(cCustNf),
                                  cel(cCstCad), cel(cCstNfe), cel(cIcmsCad), cel(cIcmsNf), cel(cCodForn)});
    }
    TfrmPedidosXML w(cruzamento, this, meios());
    ui::execModal(&w);
    aguarde(false);
}

// ---- XML and DANFE

void TfrmNotaXMLEntra::btnVisXNLClick()
{
    aguarde(true);
    // The viewer receives the path held in Public_ArquivoXML2, the same file btnDanfeClick loads.
    TfrmConsultaNFCe w(Public_ArquivoXML2, this, meios());
    ui::execModal(&w);
    aguarde(false);
}

// Checks that the model files exist before configuring anything, so a missing one is reported by
// name instead of as a general failure. The first one missing ends the check. Returns false on
// either kind of failure.
bool TfrmNotaXMLEntra::ConfiguraDanfe(TDOVaNFeDANFEFR &danfe)
{
    const QStringList modelos = danfe::modelosPrograma();
    for (const QString &modelo : modelos)
        if (!QFileInfo::exists(modelo))
        {
            Mensagem(QStringLiteral("Não Achei o Modelo ") + modelo + QStringLiteral(", avise ao Suporte"),
                     TituloConfDanfe);
            return false;
        }
    return janelas::passoFalivel(
        this, janelas::soAviso(QStringLiteral("Erro ao Tentar Configurar o Danfe, avise ao Suporte"), TituloConfDanfe),
        [&] { danfe::configuraVisualizacao(danfe, &danfe, modelos); });
}

void TfrmNotaXMLEntra::btnDanfeClick()
{
    // Both components live just for this click. The DANFE is linked to the note component before
    // being configured, and unlinked at the end while both still exist.
    TDOVaNFe nfe;
    TDOVaNFeDANFEFR danfe;
    danfe.SetDOVaNFe(&nfe);
    nfe.NotasFiscais().Clear();
    // ConfiguraDanfe has already shown the specific cause; this adds a general message and skips
    // loading and printing.
    if (!ConfiguraDanfe(danfe))
        Mensagem(QStringLiteral("Erro ao Configurar o Danfe"));
    else
        janelas::passoFalivel(this, janelas::soAviso(QStringLiteral("%1")),
                              [&]
                              {
                                  // Loading and printing share one step, so an exception while
                                  // loading also skips the printing.
                                  nfe.NotasFiscais().LoadFromFile(Public_ArquivoXML2, false);
                                  nfe.NotasFiscais().Imprimir();
                              });
    danfe.SetDOVaNFe(nullptr);
}
