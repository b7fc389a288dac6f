/*
 * Shows the tenders in a read-only listing with their total. Showing the window triggers the
 * reading, LeFinalizadoras fills the grid through finalizadoras::listaComoGravada, and closing
 * releases the shared query and the connection. Rows come in the order the database returns them,
 * without the sort by id that the register uses.
 */
#include "pos/finalizadoras/frm_RelFinalizadoras.h"

#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/finalizadoras/TiposPagamento.h"
#include "pos/finalizadoras/dados/FinalizadorasSql.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

// The report base's store, period, spreadsheet, limit and print options are switched off, so the
// constructor lays out just a grid and a total. FormCreate runs last, when both widgets exist.
TfrmRelFinalizadoras::TfrmRelFinalizadoras(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.lojas = false,
                                                   .periodo = janelas::Periodo::Nenhum,
                                                   .planilha = false,
                                                   .limite = false,
                                                   .botaoImprime = false})
{
    setObjectName(QStringLiteral("frmRelFinalizadoras"));
    setWindowTitle(QStringLiteral("Relação de Finalizadoras"));
    resize(700, 480);
    auto *raiz = new QVBoxLayout(this);
    StringGrid1 = new StringGrid(this);
    StringGrid1->setColCount(7);
    pos::desenhaGrade(StringGrid1);
    lblTotal = new QLabel(this);
    raiz->addWidget(StringGrid1, 1);
    raiz->addWidget(lblTotal);
    FormCreate();
}

TfrmRelFinalizadoras::~TfrmRelFinalizadoras() = default;

void TfrmRelFinalizadoras::closeEvent(QCloseEvent *event)
{
    // The database is released before the base class handles the event.
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmRelFinalizadoras::FormShow()
{
    LeFinalizadoras();
}

void TfrmRelFinalizadoras::FormClose()
{
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
    // Qt tests this attribute after the close event has been handled, so setting it here still
    // gets the window deleted. A pointer to the window must not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
}

bool TfrmRelFinalizadoras::LeFinalizadoras()
{
    TFuncGerais::LimpaGrid(*StringGrid1, 2);
    janelas::montaTitulos(StringGrid1, {{"Id.", 30},
                                        {"Codigo", 45},
                                        {"Finalizadora", 180},
                                        {"Tipo", 120},
                                        {"Troco?", 50},
                                        {"Contra vale?", 80},
                                        {"Complemento?", 90}});
    int n = 0;
    if (!janelas::passoBanco(this, {.local = QStringLiteral("Erro Select frm_Finalizadoras, Finalizadoras")},
                             [&]
                             {
                                 janelas::conecta(this);
                                 // The fields are taken by position, in the column order of the
                                 // select in FinalizadorasSql.cpp.
                                 for (const QStringList &f : finalizadoras::listaComoGravada(meios().banco.conexao()))
                                 {
                                     ++n;
                                     // Row 0 holds the titles, so the second tender needs three
                                     // rows.
                                     if (n >= StringGrid1->RowCount())
                                         StringGrid1->setRowCount(n + 1);
                                     StringGrid1->setRows(n, {f[0], f[1], f[2], pos::nomeDoTipo(f[3]),
                                                              pos::simNao(f[4]), pos::simNao(f[5]), pos::simNao(f[6])});
                                 }
                             }))
        return false;
    // Reached after a complete reading. A failed one returns above, leaves the former total in
    // place and leaves the disconnection to FormClose.
    lblTotal->setText(QStringLiteral("Total de finalizadoras cadastradas: ") + QString::number(n));
    meios().banco.Desconecta();
    return true;
}
