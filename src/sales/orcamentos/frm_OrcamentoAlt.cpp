/*
 * Edits the items of one stored quotation, changing the database before the grid at each insert or
 * removal. The constructor keeps the id, FormShow loads that quotation and opens just the item
 * fields, and closing has the total written once more. The entry object holds the loaded id, the
 * total and the data access that the handlers use. Save and undo both end by closing the window,
 * since the items are already stored by then.
 */
#include "sales/orcamentos/frm_OrcamentoAlt.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "sales/orcamentos/dados/OrcamentosSql.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace janelas;
using namespace orcamentos;

namespace
{
const QString kLocalOrcamentoAlt = QStringLiteral("Erro OrcamentoAlt ");

// A write of the editor: the tag's message and log on failure.
// a write's failure says its own step; the new total kept with an item is the "Update" step
const QString AltInsItem = QStringLiteral("InsItem");
const QString AltDelItem = QStringLiteral("DelItem");
const QString AltUpdate = QStringLiteral("Update");

// The tag goes into both the log and the message: "InsItem" gives "Erro OrcamentoAlt InsItem" and
// "Erro InsItem Cheque Internet/Firewall".
Falha falhaEscrita(const QString &tag)
{
    return {.local = kLocalOrcamentoAlt + tag,
            .texto = QStringLiteral("Erro ") + tag + QStringLiteral(" Cheque Internet/Firewall"),
            .titulo = {}};
}
} // namespace

TfrmOrcamentoAlt::TfrmOrcamentoAlt(QWidget *parent, const janelas::Meios &m) : TCrudPadraoGrid(parent, m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmOrcamentoAlt"));
    auto *extras = new QWidget(this);
    auto *v = new QVBoxLayout(extras);
    v->setContentsMargins(0, 0, 0, 0);
    edt_IdOrcamento = new QLineEdit(extras);
    edt_IdOrcamento->setReadOnly(true);
    v->addWidget(rotulo(QStringLiteral("Orçamento"), extras));
    v->addWidget(edt_IdOrcamento);
    entrada = std::make_unique<EntradaOrcamento>(this, m, kLocalOrcamentoAlt, QStringLiteral("Alteração de Orçamentos"),
                                                 extras, [this](int linha) { removeItem(linha); });
    lbl14->setText(QStringLiteral("Sair"));
    btnDesfaz->setToolTip(QStringLiteral("Sair"));
    connect(entrada->btn_IncItem, &QPushButton::clicked, this, &TfrmOrcamentoAlt::btn_IncItemClick);
}

// The other constructor builds the widgets; the id is only kept here, because the loading waits
// for FormShow.
TfrmOrcamentoAlt::TfrmOrcamentoAlt(int orcamento, QWidget *parent, const janelas::Meios &m)
    : TfrmOrcamentoAlt(parent, m)
{
    m_orcamento = orcamento;
}

QString TfrmOrcamentoAlt::total() const
{
    return entrada->edt_TotalNota->text();
}

TfrmOrcamentoAlt::~TfrmOrcamentoAlt() = default;

void TfrmOrcamentoAlt::FormShow()
{
    entrada->pTotal = Money();
    entrada->iniciaGrade();
    preencheLojas(entrada->cmb_Loja, meios().sessao);
    MudaEstado(janelas::Estado::Altera);
    if (!entrada->carregaOrcamento(m_orcamento))
    {
        Mensagem(QStringLiteral("Orçamento não Encontrado"));
        edt_IdOrcamento->clear();
        // The close is queued for the event loop, so this handler finishes before the window
        // closes.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    edt_IdOrcamento->setText(QString::number(entrada->pId_Orca));
    entrada->SomaNota();
    // No field list is defined in this window, so the fields are opened and locked one by one.
    // Customer and store are locked because nothing here writes them.
    for (QWidget *w : std::initializer_list<QWidget *>{entrada->edt_IdProd, entrada->edt_Qtde, entrada->edtValor,
                                                       entrada->btn_IncItem, entrada->btn_ConsProd})
        w->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{entrada->edt_TotalNota, entrada->edt_CnpjFab,
                                                       entrada->edt_RazaoFab, entrada->btnConsulta, entrada->cmb_Loja})
        w->setEnabled(false);
}

void TfrmOrcamentoAlt::btn_IncItemClick()
{
    if (!entrada->confereItem())
        return;
    // A product already listed is refused, not overwritten, because its row may stand for a stored
    // item; it has to be deleted first and then added again.
    if (entrada->linhaDoProduto(entrada->edt_IdProd->text().trimmed()) > 0)
    {
        Mensagem(QStringLiteral("Item já Cadastrado, Exclua p/ Reincluir"));
        return;
    }
    // The row is only chosen here and is written after the database has taken the item, so a
    // failure or refusal leaves the grid as it was.
    int r = entrada->linhaDoProduto(QString());
    if (r < 0)
        r = StringGrid->RowCount();
    const Item item{TFuncGerais::So_NumerosT(entrada->edt_IdProd->text()).toLongLong(),
                    TFuncGerais::moneyOf(entrada->edtValor->text()), TFuncGerais::moneyOf(entrada->edt_Qtde->text())};
    // the item and the quotation's new total are kept together
    Gravacao g;
    // The lambda reads this flag when the error arrives: false reports the "InsItem" step, true
    // the "Update" step.
    bool noTotal = false;
    if (!conectaOrcamentos(this) ||
        !passoBancoPorErro(this, [&](const db::DbError &) { return falhaEscrita(noTotal ? AltUpdate : AltInsItem); },
                           [&] { g = entrada->sql().incluiItem(entrada->pId_Orca, entrada->codigoLoja(), item, &noTotal); }))
        return;
    if (!g.recusa.isEmpty())
    {
        Mensagem(g.recusa);
        return;
    }
    // The new item's id is handed over with the row, as removeItem needs it to delete the stored
    // item.
    entrada->escreveLinha(r, QString::number(g.id));
    entrada->SomaNota();
    entrada->limpaItem();
    entrada->edt_IdProd->setFocus();
}

void TfrmOrcamentoAlt::removeItem(int row)
{
    if (!Confirma(QStringLiteral("Deseja Realmente Excluir o Item ?")))
        return;
    // An empty or non-numeric id cell gives 0, and such a row leaves the grid without a database
    // step.
    const int idItem = StringGrid->Cells(EntradaOrcamento::ColIdReg, row).toInt();
    if (idItem > 0)
    {
        bool noTotal = false;
        if (!conectaOrcamentos(this) ||
            !passoBancoPorErro(this, [&](const db::DbError &) { return falhaEscrita(noTotal ? AltUpdate : AltDelItem); },
                               [&] { entrada->sql().retiraItem(entrada->pId_Orca, idItem, &noTotal); }))
            return;
        Mensagem(QStringLiteral("Item Excluído"));
    }
    // Reached only when the stored item was deleted or there was none; after a failed delete the
    // row stays.
    GridDeleteRow(row, StringGrid);
    entrada->SomaNota();
}

bool TfrmOrcamentoAlt::gravaTotal()
{
    entrada->SomaNota();
    // Id 0 means no quotation is loaded, which counts as success and needs no connection.
    if (entrada->pId_Orca == 0)
        return true;
    return conectaOrcamentos(this) && passoBanco(this, falhaEscrita(AltUpdate),
                                                 [&] { entrada->sql().gravaTotal(entrada->pId_Orca); });
}

void TfrmOrcamentoAlt::btnSalvarClick()
{
    TCrudPadraoGrid::btnSalvarClick();
    close();
}

void TfrmOrcamentoAlt::btnDesfazClick()
{
    TCrudPadraoGrid::btnDesfazClick();
    close();
}

void TfrmOrcamentoAlt::closeEvent(QCloseEvent *event)
{
    if (!m_fechada)
    {
        // Set before the write, so a second close event does not write the total again. The write
        // comes before the shared query is released, and its result does not hold the window open.
        m_fechada = true;
        gravaTotal();
    }
    liberaConsultaCompartilhada(meios().banco);
    TCrudPadraoGrid::closeEvent(event);
}
