/*
 * Runs the barcode label window, where the chosen format decides which fields are open and how the
 * list becomes labels. Choosing a store and a format unlocks the entry fields, products are then
 * gathered in the list, and printing fills the dataset, runs the format's template and returns the
 * window to its start. The product formats print copies of a single product, while the others
 * print the rows of the list. The base class supplies the fields and the common steps.
 */
#include "pricing/etiquetas/frm_EtiquetasBarras.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TfrmEtiquetasBarras::TfrmEtiquetasBarras(QWidget *parent, const janelas::Meios &m) : TEtiquetasBase(parent, m)
{
    setWindowTitle(QStringLiteral("Impressão Etiquetas de Barras"));
    auto *extras = new QWidget(this);
    auto *l = new QHBoxLayout(extras);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(janelas::rotulo(QStringLiteral("Total de Etiquetas de Produto"), extras));
    montaJanela(extras);
    l->addWidget(edtQuantidade);
    l->addStretch();
    // Enter in the quantity field prints as the button does; other keys go through the digits
    // filter.
    OnKeyPress(edtQuantidade, [this](QObject *s, QChar &k) {
        if (k == u'\r')
        {
            k = QChar();
            btnImprimeClick();
        }
        else
            SoNumeros(s, k);
    });
}

TfrmEtiquetasBarras::~TfrmEtiquetasBarras() = default;

void TfrmEtiquetasBarras::FormShow()
{
    carregaLojas();
    esvaziaLista();
    cmbEtiquetas->setCurrentIndex(-1);
    desabilita();
    // Set after desabilita so that the barcode field is open whatever the locked state did to it.
    edtCodigoBarras->setEnabled(true);
}

// The list position is compared with Formato directly, so the entries of cmbEtiquetas must stay in
// the order of that enum. With nothing chosen the index is -1 and the answer is false.
bool TfrmEtiquetasBarras::formatoProduto() const
{
    const int f = cmbEtiquetas->currentIndex();
    return f == Produto27x15 || f == Produto33x22;
}

bool TfrmEtiquetasBarras::somenteManual() const
{
    return formatoProduto();
}

// Opens the selection fields first and then closes what the format does not use. Shelf formats
// keep the selection kind open; the rest fix it at 0 and open the price choice instead.
void TfrmEtiquetasBarras::cmbEtiquetasChange()
{
    edtQuantidade->setEnabled(false);
    if (!lojaEscolhida() || cmbEtiquetas->currentIndex() < 0)
        return;
    rgSelecao->setEnabled(true);
    cmbPromocoes->setEnabled(true);
    dtpInicio->setEnabled(true);
    dtpFim->setEnabled(true);
    rgModo->setEnabled(true);
    edtProduto->setEnabled(false);
    edtCodigo->setEnabled(false);
    btnBusca->setEnabled(false);
    rgPreco->setItemIndex(0);
    rgPreco->setEnabled(false);
    const int formato = cmbEtiquetas->currentIndex();
    if (formato == Gondola || formato == GondolaDupla)
    {
        // The selection kind is set before the fields are opened or closed, so the states below
        // stand whatever its handler changed. Leaving another kind also empties the list.
        escolheSelecao(0);
        cmbPromocoes->setEnabled(false);
        dtpInicio->setEnabled(false);
        dtpFim->setEnabled(false);
        edtCodigoBarras->setEnabled(true);
        btnBusca->setEnabled(true);
        btnInclui->setEnabled(true);
        recarregaPromocoes();
        edtCodigoBarras->setFocus();
        return;
    }
    escolheSelecao(0);
    rgSelecao->setEnabled(false);
    cmbPromocoes->setEnabled(false);
    dtpInicio->setEnabled(false);
    dtpFim->setEnabled(false);
    edtCodigoBarras->setEnabled(true);
    btnBusca->setEnabled(true);
    rgPreco->setEnabled(true);
    if (formatoProduto())
    {
        edtQuantidade->setEnabled(true);
        edtQuantidade->setText(QStringLiteral("1"));
        edtCodigoBarras->setFocus();
    }
    else
    {
        rgModo->setItemIndex(0);
        rgPreco->setItemIndex(0);
    }
}

void TfrmEtiquetasBarras::rgSelecaoClick()
{
    TEtiquetasBase::rgSelecaoClick();
    edtQuantidade->setText(QStringLiteral("1"));
}

void TfrmEtiquetasBarras::btnBuscaClick()
{
    TEtiquetasBase::btnBuscaClick();
    edtCodigoBarras->setEnabled(true);
    edtCodigoBarras->setFocus();
}

void TfrmEtiquetasBarras::depoisInclusaoManual()
{
    const int formato = cmbEtiquetas->currentIndex();
    if (formatoProduto())
    {
        // Copies are made from row 1 alone, so no second product is taken; the quantity is the
        // next thing to enter.
        btnInclui->setEnabled(false);
        edtQuantidade->setEnabled(true);
        edtQuantidade->setFocus();
    }
    else if (formato == Deitada)
    {
        btnInclui->setEnabled(false);
        btnBusca->setEnabled(false);
        edtCodigoBarras->setEnabled(false);
        edtQuantidade->setEnabled(false);
        btnImprime->setFocus();
    }
}

void TfrmEtiquetasBarras::btnImprimeClick()
{
    const bool produto = formatoProduto();
    if (!confirmaImpressao(produto ? edtQuantidade->text() : QString()))
        return;
    // The dataset has to be filled before imprimeFormato, as the templates read it. toInt gives 0
    // for an empty text or a number too large for an int.
    if (produto)
        GravaCopias(TFuncGerais::So_NumerosT(edtQuantidade->text()).toInt());
    else
        GravaTabelaMemoria();
    imprimeFormato(cmbEtiquetas->currentIndex());
    edtCodigo->clear();
    edtProduto->clear();
    edtCodigoBarras->clear();
    // Barcode and search stay closed until a format is chosen again, which reopens them in
    // cmbEtiquetasChange.
    edtCodigoBarras->setEnabled(false);
    btnBusca->setEnabled(false);
    reabreListas();
}
