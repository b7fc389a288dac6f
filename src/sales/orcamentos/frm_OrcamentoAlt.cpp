#include "sales/orcamentos/frm_OrcamentoAlt.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbTransaction.h"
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
Falha falhaEscrita(const QString &tag)
{
    return {.local = kLocalOrcamentoAlt + tag,
            .texto = QStringLiteral("Erro ") + tag + QStringLiteral(" Cheque Internet/Firewall"),
            .titulo = {}};
}
} // namespace

TfrmOrcamentoAlt::TfrmOrcamentoAlt(QWidget *parent) : TOrcamentoBase(kLocalOrcamentoAlt, parent)
{
    setObjectName(QStringLiteral("frmOrcamentoAlt"));
    auto *extras = new QWidget(this);
    auto *v = new QVBoxLayout(extras);
    v->setContentsMargins(0, 0, 0, 0);
    edt_IdOrcamento = new QLineEdit(extras);
    edt_IdOrcamento->setReadOnly(true);
    v->addWidget(rotulo(QStringLiteral("Orçamento"), extras));
    v->addWidget(edt_IdOrcamento);
    setupUi(QStringLiteral("Alteração de Orçamentos"), extras);
    lbl14->setText(QStringLiteral("Sair"));
    btnDesfaz->setToolTip(QStringLiteral("Sair"));
    connect(btn_IncItem, &QPushButton::clicked, this, &TfrmOrcamentoAlt::btn_IncItemClick);
}

TfrmOrcamentoAlt::TfrmOrcamentoAlt(int orcamento, QWidget *parent) : TfrmOrcamentoAlt(parent)
{
    m_orcamento = orcamento;
}

QString TfrmOrcamentoAlt::total() const
{
    return edt_TotalNota->text();
}

TfrmOrcamentoAlt::~TfrmOrcamentoAlt() = default;

void TfrmOrcamentoAlt::showEvent(QShowEvent *event)
{
    TOrcamentoBase::showEvent(event);
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TfrmOrcamentoAlt::FormShow()
{
    pTotal = Money();
    iniciaGrade();
    preencheLojas(cmb_Loja);
    MudaEstado(janelas::Estado::Altera);
    if (!carregaOrcamento(m_orcamento))
    {
        Mensagem(QStringLiteral("Orçamento não Encontrado"));
        edt_IdOrcamento->clear();
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    edt_IdOrcamento->setText(QString::number(pId_Orca));
    SomaNota();
    for (QWidget *w : std::initializer_list<QWidget *>{edt_IdProd, edt_Qtde, edtValor, btn_IncItem, btn_ConsProd})
        w->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{edt_TotalNota, edt_CnpjFab, edt_RazaoFab, btnConsulta, cmb_Loja})
        w->setEnabled(false);
}

void TfrmOrcamentoAlt::btn_IncItemClick()
{
    if (!confereItem())
        return;
    if (linhaDoProduto(edt_IdProd->text().trimmed()) > 0)
    {
        Mensagem(QStringLiteral("Item já Cadastrado, Exclua p/ Reincluir"));
        return;
    }
    int r = linhaDoProduto(QString());
    if (r < 0)
        r = StringGrid->RowCount();
    const Item item{TFuncGerais::So_NumerosT(edt_IdProd->text()).toLongLong(), TFuncGerais::moneyOf(edtValor->text()),
                    TFuncGerais::moneyOf(edt_Qtde->text())};
    // the item and the quotation's new total are kept together
    const Money total = pTotal + TFuncGerais::moneyOf(edt_TotItem->text());
    int idItem = 0;
    if (!conectaOrcamentos(this) || !passoBanco(this, falhaEscrita(QStringLiteral("InsItem")),
                                                [&]
                                                {
                                                    db::DbTransaction tx(dados().FDConnection1);
                                                    idItem = sql().insereItem(pId_Orca, codigoLoja(), item);
                                                    sql().gravaTotal(pId_Orca, total);
                                                    tx.commit();
                                                }))
        return;
    escreveLinha(r, QString::number(idItem));
    SomaNota();
    limpaItem();
    edt_IdProd->setFocus();
}

void TfrmOrcamentoAlt::removeItem(int row)
{
    if (!Confirma(QStringLiteral("Deseja Realmente Excluir o Item ?")))
        return;
    const int idItem = StringGrid->Cells(ColIdReg, row).toInt();
    if (idItem > 0)
    {
        const Money total = pTotal - TFuncGerais::moneyOf(StringGrid->Cells(ColTotal, row));
        if (!conectaOrcamentos(this) || !passoBanco(this, falhaEscrita(QStringLiteral("DelItem")),
                                                    [&]
                                                    {
                                                        db::DbTransaction tx(dados().FDConnection1);
                                                        sql().excluiItem(idItem);
                                                        sql().gravaTotal(pId_Orca, total);
                                                        tx.commit();
                                                    }))
            return;
        Mensagem(QStringLiteral("Item Excluído"));
    }
    GridDeleteRow(row, StringGrid);
    SomaNota();
}

bool TfrmOrcamentoAlt::gravaTotal()
{
    SomaNota();
    if (pId_Orca == 0)
        return true;
    return conectaOrcamentos(this) &&
           passoBanco(this, falhaEscrita(QStringLiteral("Update")), [&] { sql().gravaTotal(pId_Orca, pTotal); });
}

void TfrmOrcamentoAlt::btnSalvarClick()
{
    TOrcamentoBase::btnSalvarClick();
    close();
}

void TfrmOrcamentoAlt::btnDesfazClick()
{
    TOrcamentoBase::btnDesfazClick();
    close();
}

void TfrmOrcamentoAlt::closeEvent(QCloseEvent *event)
{
    if (!m_fechada)
    {
        m_fechada = true;
        gravaTotal();
    }
    liberaConsultaCompartilhada(dados());
    TOrcamentoBase::closeEvent(event);
}
