/*
 * Builds the note header fields and the item grid of a window, and handles typing of values into
 * one grid column. The constructor creates the widgets but places none of them; montaCabecalho
 * arranges the header in a layout that its caller must install. teclaGrade works on the row in
 * PublicLinha and moves on through vaiParaLinha, which passes each move to StringGridSelectCell.
 * The text fields are also reachable as one ordered list, used to copy a header between two
 * windows.
 */
#include "receipt/xml/CabecalhoNota.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"
#include "receipt/xml/Conferencia.h"
#include "registries/comum/Regime.h"

#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLineEdit>

TCabecalhoNota::TCabecalhoNota(const QStringList &pagamentos, QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m)
{
    cmb_Loja = new QComboBox(this);
    cmb_Loja->setObjectName(QStringLiteral("cmb_Loja"));
    cmb_Loja->setEnabled(false);
    edt_CnpjFab = campo("edt_CnpjFab", 14);
    edt_RazaoFab = campo("edt_RazaoFab", 0);
    edt_Nota = campo("edt_Nota", 9);
    edt_Serie = campo("edt_Serie", 3);
    edt_Modelo = campo("edt_Modelo", 2);
    cmb_Regime = new QComboBox(this);
    cmb_Regime->setObjectName(QStringLiteral("cmb_Regime"));
    cmb_Regime->addItems(registries::regimes());
    cmb_Regime->setEnabled(false);
    // Unlike the other two combos and all the text fields, this one is left enabled.
    cmb_Pg = new QComboBox(this);
    cmb_Pg->setObjectName(QStringLiteral("cmb_Pg"));
    cmb_Pg->addItems(pagamentos);
    edt_ChaveNF = campo("edt_ChaveNF", 44);
    edt_Emissao = campo("edt_Emissao", 0);
    edt_Recebimento = campo("edt_Recebimento", TamanhoData);
    edt_BaseIcms = campo("edt_BaseIcms", 12);
    edt_ValIcms = campo("edt_ValIcms", 12);
    edt_BaseSt = campo("edt_BaseSt", 12);
    edt_ValorSt = campo("edt_ValorSt", 12);
    edt_TotalNota = campo("edt_TotalNota", 12);
    edt_Frete = campo("edt_Frete", 12);
    edt_Encargos = campo("edt_Encargos", 12);
    edt_Seguro = campo("edt_Seguro", 12);
    edt_Desconto = campo("edt_Desconto", 12);
    edt_Fecp = campo("edt_Fecp", 12);
    edt_FecpST = campo("edt_FecpST", 12);
    edt_IPI = campo("edt_IPI", 12);
    edt_vProd = campo("edt_vProd", 12);
    edt_Deson = campo("edt_Deson", 12);
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TFuncGerais::DesenhaGrid(*StringGrid);
    connect(StringGrid, &::StringGrid::celulaAtual, this, [this](int col, int row) { StringGridSelectCell(col, row); });
}

void TCabecalhoNota::vaiParaLinha(int row, int coluna)
{
    // Rows run from 1, below the titles, to RowCount() - 1. With RowCount() 4, row 5 becomes 3 and
    // row 0 becomes 1. The grid must have at least two rows, or the bounds would cross.
    row = qBound(1, row, StringGrid->RowCount() - 1);
    // Grid rows count the title row and model rows do not, hence the minus one.
    StringGrid->setCurrentIndex(StringGrid->model()->index(row - 1, coluna));
    // Called directly as well, because making the already current index current again raises no
    // change signal in Qt.
    StringGridSelectCell(coluna, row);
}

// Handles one key typed over the grid for the given column. Enter hands the row to the callback
// and goes one row down; other keys are offered to digitaValor, which edits a copy of the cell's
// text and tells whether to write it back.
void TCabecalhoNota::teclaGrade(QChar tecla, int coluna, const std::function<void(int row)> &enter)
{
    if (StringGrid->RowCount() < 2)
        return;
    const bool digitavel = tecla.isDigit() || tecla == u',' || tecla == u'.' || tecla == QChar(8);
    // With no row chosen yet, a key that is not part of a number, Enter included, only moves one
    // row down and the callback is not run. A digit, comma, point or backspace selects the current
    // row and goes on to edit it.
    if (PublicLinha == 0)
    {
        if (!digitavel)
        {
            vaiParaLinha(StringGrid->Row() + 1, coluna);
            return;
        }
        vaiParaLinha(StringGrid->Row(), coluna);
    }
    if (tecla == QChar(13))
    {
        PublicEntrada = false;
        if (PublicLinha < 1 || StringGrid->Row() < 1)
            vaiParaLinha(1, coluna);
        // The row is copied before the callback runs, so the next step counts from the confirmed
        // row even if the callback changes PublicLinha. On the last row the bound in vaiParaLinha
        // keeps the selection there.
        const int row = PublicLinha;
        enter(row);
        vaiParaLinha(row + 1, coluna);
        return;
    }
    QString texto = StringGrid->Cells(coluna, PublicLinha);
    if (receipt::xml::digitaValor(texto, tecla, PublicEntrada))
        StringGrid->setCells(coluna, PublicLinha, texto);
}

// Creates a disabled field owned by the window. A max of 0 means no limit is set, as for
// edt_RazaoFab and edt_Emissao.
QLineEdit *TCabecalhoNota::campo(const char *nome, int max)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QLatin1String(nome));
    if (max > 0)
        setMaxLength(e, max);
    e->setEnabled(false);
    return e;
}

// Lists the 22 text fields in a fixed order. A field added to the constructor must be added here
// too, or copiaTextos will skip it.
QList<QLineEdit *> TCabecalhoNota::edits() const
{
    return {edt_CnpjFab, edt_RazaoFab, edt_Nota,    edt_Serie,     edt_Modelo, edt_ChaveNF,  edt_Emissao,
            edt_Recebimento, edt_BaseIcms, edt_ValIcms, edt_BaseSt, edt_ValorSt, edt_TotalNota, edt_Frete,
            edt_Encargos, edt_Seguro,  edt_Desconto, edt_Fecp,   edt_FecpST,   edt_IPI,     edt_vProd,
            edt_Deson};
}

// Pairs the fields by position, which works because both sides use the same edits() order. Combos
// and grid are not copied.
void TCabecalhoNota::copiaTextos(const TCabecalhoNota &de)
{
    const QList<QLineEdit *> origem = de.edits();
    const QList<QLineEdit *> destino = edits();
    for (qsizetype i = 0; i < destino.size(); ++i)
        destino[i]->setText(origem[i]->text());
}

QGridLayout *TCabecalhoNota::montaCabecalho(QWidget *extra, const QString &rotuloExtra)
{
    auto *cab = new QGridLayout;
    int c = 0;
    // Puts a title above its widget and moves c on by span. c is captured by reference, so each
    // band of fields begins by resetting it to 0. In the first band Recebimento takes column 0,
    // Loja 1 and 2, Cnpj 3, and Modelo ends in 9.
    const auto par = [&](int linha, const QString &titulo, QWidget *w, int span = 1)
    {
        cab->addWidget(janelas::rotulo(titulo, this), linha, c, 1, span);
        cab->addWidget(w, linha + 1, c, 1, span);
        c += span;
    };
    par(0, QStringLiteral("Recebimento"), edt_Recebimento);
    par(0, QStringLiteral("Loja"), cmb_Loja, 2);
    par(0, QStringLiteral("Cnpj Fornecedor"), edt_CnpjFab);
    par(0, QStringLiteral("Razão Social"), edt_RazaoFab, 3);
    par(0, QStringLiteral("Número Nota"), edt_Nota);
    par(0, QStringLiteral("Série"), edt_Serie);
    par(0, QStringLiteral("Modelo"), edt_Modelo);
    c = 0;
    par(2, QStringLiteral("CRT"), cmb_Regime, 2);
    par(2, QStringLiteral("Pagto."), cmb_Pg);
    par(2, QStringLiteral("Chave NFe"), edt_ChaveNF, 3);
    par(2, QStringLiteral("Emissão"), edt_Emissao);
    // The optional widget fills columns 7 to 9, ending level with the first band; without it they
    // stay empty.
    if (extra)
        par(2, rotuloExtra, extra, 3);
    c = 0;
    par(4, QStringLiteral("Base Icms"), edt_BaseIcms);
    par(4, QStringLiteral("Valor Icms"), edt_ValIcms);
    par(4, QStringLiteral("Base Icms ST"), edt_BaseSt);
    par(4, QStringLiteral("Valor Icms ST"), edt_ValorSt);
    par(4, QStringLiteral("Frete"), edt_Frete);
    par(4, QStringLiteral("Encargos"), edt_Encargos);
    par(4, QStringLiteral("Seguro"), edt_Seguro);
    c = 0;
    par(6, QStringLiteral("Desconto"), edt_Desconto);
    par(6, QStringLiteral("Valor Fecp"), edt_Fecp);
    par(6, QStringLiteral("Fecp ST"), edt_FecpST);
    par(6, QStringLiteral("Valor IPI"), edt_IPI);
    par(6, QStringLiteral("Desoneração"), edt_Deson);
    par(6, QStringLiteral("Total Produtos"), edt_vProd);
    par(6, QStringLiteral("Total Nota"), edt_TotalNota);
    return cab;
}
