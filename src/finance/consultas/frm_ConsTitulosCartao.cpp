/*
 * Adds a payment-state choice to the shared receivables form and places it in one row with the
 * operator controls inherited from the base. GeraSql joins the base filters with that choice.
 */
#include "finance/consultas/frm_ConsTitulosCartao.h"

#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>

TfrmConsTitulosCartao::TfrmConsTitulosCartao(QWidget *parent, const janelas::MeiosRelatorio &m)
    : TConsTitulosReceberBase(
          parent, m,
          {.nome = QStringLiteral("frmConsTitulosCartao"),
           .titulo = QStringLiteral("Títulos a Receber p/Operadora Cartão"),
           .local = QStringLiteral("Erro Select frm_ConsTitulosCartao, Consulta de títulos a receber"),
           .colunaCnpj = false})
{
    Rd_SelPagtos =
        new TRadioGroup(QStringLiteral("Seleção de Pagtos"),
                        {QStringLiteral("0 Todos os Cartões"), QStringLiteral("1 Somente Pendentes"),
                         QStringLiteral("2 Somente Recebidos"), QStringLiteral("3 Recebido menor que Devido")},
                        this);
    Rd_SelPagtos->setItemIndex(0);
    auto *h = new QHBoxLayout;
    h->addWidget(Rd_SelCartao);
    h->addWidget(cmbCartoes, 0, Qt::AlignBottom);
    h->addWidget(Rd_SelPagtos);
    h->addStretch(1);
    // The row spans both filter columns, and m_linha moves on so that a later row would not land
    // on this one.
    m_filtros->addLayout(h, m_linha++, 0, 1, 2);
    // the form keeps its spreadsheet export hidden
    btnExcel->hide();
    // Called last, once this form's own controls exist and are placed.
    FormCreate();
}

TfrmConsTitulosCartao::~TfrmConsTitulosCartao() = default;

finance::consultas::Comando TfrmConsTitulosCartao::GeraSql()
{
    // The index is cast straight to Pagamento, so the order of the options must match that enum.
    return finance::consultas::titulosCartao(filtro(), finance::consultas::Pagamento(Rd_SelPagtos->ItemIndex()));
}
