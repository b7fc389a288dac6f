/*
 * Shows a supplier note whose items have no product link, with its header in disabled widgets and
 * its items in a six-column grid. The first constructor builds the widgets and hooks the signals;
 * the one taking a Nota then fills them through recebeNota. Selecting a cell stores its position
 * in pACol and pARow, and a double click reads that pair to choose the supplier-code window or the
 * barcode window. Both windows are filled from the grid's text, so the column order matters to the
 * double click as much as to the display.
 */
#include "receipt/xml/frm_NotaSemCad.h"

#include "catalog/codigos/frm_CodigoBarrasInc.h"
#include "catalog/codigos/frm_CodigoFornecInc.h"
#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Regime.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

using janelas::rotulo;

TfrmNotaSemCad::TfrmNotaSemCad(QWidget *parent, const janelas::Meios &m) : TFormBase(parent, m), m_faces(m)
{
    // Has to come before the connects, which use the StringGrid and Btc2 objects created in it.
    setupUi();
    FormCreate();
    connect(StringGrid, &::StringGrid::celulaAtual, this, &TfrmNotaSemCad::StringGridSelectCell);
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, [this] { StringGridDblClick(); });
    connect(Btc2, &QPushButton::clicked, this, &TfrmNotaSemCad::Btc2Click);
}

TfrmNotaSemCad::TfrmNotaSemCad(const Nota &nota, QWidget *parent, const janelas::Meios &m) : TfrmNotaSemCad(parent, m)
{
    // The delegated constructor has finished by now, so the widgets that recebeNota writes to
    // exist.
    recebeNota(nota);
}

TfrmNotaSemCad::~TfrmNotaSemCad() = default;

// Meant to run once per window: the store names are appended to cmb_Loja, so a second call would
// list them twice.
void TfrmNotaSemCad::recebeNota(const Nota &nota)
{
    const receipt::xml::CabecalhoXml &c = nota.cabecalho;
    edt_Serie->setText(c.serie);
    edt_Modelo->setText(c.modelo);
    edt_Emissao->setText(c.emissao);
    edt_CnpjFab->setText(nota.cnpj);
    edt_RazaoFab->setText(c.razao);
    edt_Nota->setText(c.nota);
    // Entry 0 of lojasRede is left out, so combo position k holds lojasRede[k + 1]. With four
    // entries the combo gets three, and a lojaIndice of 0 selects lojasRede[1].
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cmb_Loja->addItem(sessao().lojasRede[i]);
    cmb_Loja->setCurrentIndex(nota.lojaIndice);
    // Code "3" selects position 2 of the regimes list; other codes, an empty one included, select
    // position 1.
    cmb_Regime->setCurrentIndex(c.crt == u"3" ? 2 : 1);
    cmb_Pg->setCurrentIndex(0);
    edt_ChaveNF->setText(c.chave);
    const std::pair<QLineEdit *, Money> totais[] = {
        {edt_BaseIcms, c.vBC}, {edt_ValIcms, c.vICMS},     {edt_Fecp, c.vFCP},     {edt_FecpST, c.vFCPST},
        {edt_IPI, c.vIPI},     {edt_vProd, c.vProd},       {edt_Deson, c.vICMSDeson}, {edt_BaseSt, c.vBCST},
        {edt_ValorSt, c.vST},  {edt_Frete, c.vFrete},      {edt_Desconto, c.vDesc}, {edt_Encargos, c.vOutro},
        {edt_Seguro, c.vSeg}};
    for (const auto &[campo, valor] : totais)
        campo->setText(receipt::xml::textoMoeda(valor));
    // The total arrives already formatted, unlike the Money values above, which go through
    // textoMoeda.
    edt_TotalNota->setText(nota.total);
    const int n = int(nota.itens.size());
    // Row 0 holds the titles, so item i of the list goes to row i + 1. A note with no items leaves
    // just the title row.
    StringGrid->setRowCount(n + 1);
    for (int r = 1; r <= n; ++r)
    {
        const QStringList &l = nota.itens[r - 1];
        // Stops at the sixth column or at the end of a shorter list, so a row with fewer texts is
        // not read past its end. The blank put before each text is for display, and
        // StringGridDblClick trims it off again.
        for (int col = 0; col < 6 && col < l.size(); ++col)
            StringGrid->setCells(col, r, u' ' + l[col]);
    }
}

void TfrmNotaSemCad::setupUi()
{
    setObjectName(QStringLiteral("frmNotaSemCad"));
    setWindowTitle(QStringLiteral(" Itens presentes no XML de Entrada sem Relação no Cadastro"));
    // CustomizeWindowHint drops the default title bar controls and WindowTitleHint brings back
    // just the title, so Btc2 is the visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(1155, 533);

    // Creates a read-only header field: disabled, named after its member and owned by the window
    // through its parent.
    const auto campo = [this](const char *nome)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setEnabled(false);
        return e;
    };
    const auto lista = [this](const char *nome, const QStringList &itens)
    {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(nome));
        c->addItems(itens);
        c->setEnabled(false);
        return c;
    };
    cmb_Loja = lista("cmb_Loja", {});
    edt_CnpjFab = campo("edt_CnpjFab");
    edt_RazaoFab = campo("edt_RazaoFab");
    edt_Nota = campo("edt_Nota");
    edt_Serie = campo("edt_Serie");
    edt_Modelo = campo("edt_Modelo");
    cmb_Regime = lista("cmb_Regime", registries::regimes());
    cmb_Pg = lista("cmb_Pg", {QStringLiteral("0-Pagamento a Vista"), QStringLiteral("1-Parcelado")});
    edt_ChaveNF = campo("edt_ChaveNF");
    edt_Emissao = campo("edt_Emissao");
    // recebeNota gives this field no value, so it stays blank when the window opens.
    edt_Recebimento = campo("edt_Recebimento");
    edt_BaseIcms = campo("edt_BaseIcms");
    edt_ValIcms = campo("edt_ValIcms");
    edt_BaseSt = campo("edt_BaseSt");
    edt_ValorSt = campo("edt_ValorSt");
    edt_TotalNota = campo("edt_TotalNota");
    edt_Frete = campo("edt_Frete");
    edt_Encargos = campo("edt_Encargos");
    edt_Seguro = campo("edt_Seguro");
    edt_Desconto = campo("edt_Desconto");
    edt_Deson = campo("edt_Deson");
    edt_Fecp = campo("edt_Fecp");
    edt_FecpST = campo("edt_FecpST");
    edt_IPI = campo("edt_IPI");
    edt_vProd = campo("edt_vProd");

    // The leading :: is needed because the member StringGrid hides the class of the same name
    // inside this class.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid->setColCount(6);
    StringGrid->setRowCount(2);
    StringGrid->verticalHeader()->setDefaultSectionSize(22);
    // The titles follow the order of the texts in Nota::itens. StringGridDblClick relies on
    // columns 0, 1 and 2 being code, barcode and description, so moving a column means changing it
    // too.
    janelas::montaTitulos(StringGrid, {{" Código Fornecedor", 180},
                                       {" EAN Tributado", 130},
                                       {" Descrição na NFe", 480},
                                       {" Vl.Unitário.NF", 90},
                                       {" Quantidade NF", 98},
                                       {" Vl.Total Item", 98}});
    TFuncGerais::DesenhaGrid(*StringGrid);
    Btc2 = new TColorButton(QStringLiteral("Retorna a Importação de XML "), this);
    Btc2->setObjectName(QStringLiteral("Btc2"));
    Btc2->setBackColor(QColor(0, 0, 128));
    Btc2->setForeColor(Qt::white);
    Btc2->setMinimumHeight(34);

    auto *cab = new QGridLayout;
    int c = 0;
    // Puts a title on row linha and its widget on the row below, then moves c on by span. In the
    // first band Loja takes columns 0 and 1, Cnpj column 2 and Razão Social columns 3 to 5.
    const auto par = [&](int linha, const QString &titulo, QWidget *w, int span = 1)
    {
        cab->addWidget(rotulo(titulo, this), linha, c, 1, span);
        cab->addWidget(w, linha + 1, c, 1, span);
        c += span;
    };
    par(0, QStringLiteral("Loja"), cmb_Loja, 2);
    par(0, QStringLiteral("Cnpj Fornecedor"), edt_CnpjFab);
    par(0, QStringLiteral("Razão Social"), edt_RazaoFab, 3);
    par(0, QStringLiteral("Número Nota"), edt_Nota);
    par(0, QStringLiteral("Série"), edt_Serie);
    par(0, QStringLiteral("Modelo"), edt_Modelo);
    par(0, QStringLiteral("CRT"), cmb_Regime, 2);
    // c is shared by all the bands through the capture, so it goes back to 0 before each new one;
    // otherwise the next band would start to the right of the last.
    c = 0;
    par(2, QStringLiteral("Pagto."), cmb_Pg, 2);
    par(2, QStringLiteral("Chave NFe "), edt_ChaveNF, 4);
    par(2, QStringLiteral("Emissão"), edt_Emissao);
    par(2, QStringLiteral("Recebimento"), edt_Recebimento);
    par(2, QStringLiteral("Total Nota"), edt_TotalNota);
    par(2, QStringLiteral("Total Produtos"), edt_vProd);
    c = 0;
    par(4, QStringLiteral("Base Icms"), edt_BaseIcms);
    par(4, QStringLiteral("Valor Icms"), edt_ValIcms);
    par(4, QStringLiteral("Base Icms ST"), edt_BaseSt);
    par(4, QStringLiteral("Valor Icms ST"), edt_ValorSt);
    par(4, QStringLiteral("Frete"), edt_Frete);
    par(4, QStringLiteral("Encargos"), edt_Encargos);
    par(4, QStringLiteral("Seguro"), edt_Seguro);
    par(4, QStringLiteral("Desconto"), edt_Desconto);
    par(4, QStringLiteral("Desoneração"), edt_Deson);
    par(4, QStringLiteral("Valor Fecp"), edt_Fecp);
    par(4, QStringLiteral("Fecp ST"), edt_FecpST);
    par(4, QStringLiteral("Valor IPI"), edt_IPI);

    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(cab);
    raiz->addWidget(new QLabel(QStringLiteral("Para Vincular o Item ao  Código do Fornecedor, Dupo CLICK sobre o Item "
                                              "em Código do Fornecedor, para Vincular ao EAN, duplo Click sobre o EAN "
                                              "Trib do Item"),
                               this));
    raiz->addWidget(StringGrid, 1);
    raiz->addWidget(Btc2);
}

void TfrmNotaSemCad::FormShow()
{
    // Starts on the supplier code column, so a double click with no cell reported yet opens the
    // supplier-code window.
    pACol = 0;
}

void TfrmNotaSemCad::StringGridSelectCell(int ACol, int ARow)
{
    pACol = ACol;
    pARow = ARow;
}

// Works on the cell last stored by StringGridSelectCell, not on the index carried by the double
// click signal, which the connected lambda drops.
void TfrmNotaSemCad::StringGridDblClick()
{
    if (pACol != 0 && pACol != 1)
    {
        Mensagem(QStringLiteral("Selecione Códidgo Fornecedor ou Ean Tributado"),
                 QStringLiteral("Seleção para Relacionamento"));
        return;
    }
    // pARow starts at 0, which is the title row, so a position not above it falls back to the
    // first item.
    if (pARow <= 0)
        pARow = 1;
    const QString descricao = StringGrid->Cells(2, pARow).trimmed();
    if (pACol == 0)
    {
        // The window lives on the stack and is destroyed on leaving this block. The supplier's
        // CNPJ and name come from the header fields, since the grid holds just item data.
        TfrmCodigoFornecInc w({.cnpj = edt_CnpjFab->text(),
                               .razao = edt_RazaoFab->text(),
                               .codigo = StringGrid->Cells(0, pARow).trimmed(),
                               .descricao = descricao},
                              this, m_faces);
        ui::execModal(&w);
        return;
    }
    TfrmCodigoBarrasInc w({.ean = StringGrid->Cells(1, pARow).trimmed(), .descricao = descricao}, this, m_faces);
    ui::execModal(&w);
}

void TfrmNotaSemCad::Btc2Click()
{
    close();
}
