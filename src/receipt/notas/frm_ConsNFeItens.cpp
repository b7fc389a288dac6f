/*
 * Lists the items of one received note and lets the user mark those to return. The opener calls
 * pedeItens before showing the window, since FormShow reads the items with the key stored there.
 * Keyboard and mouse both end in Marca, which switches the "OK" in column 0. The grid is the sole
 * record of the selection: escolhida rebuilds its result from that column each time it is called.
 */
#include "receipt/notas/frm_ConsNFeItens.h"

#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"
#include "receipt/notas/ItensDevolucao.h"
#include "receipt/notas/LeituraNotas.h"
#include "receipt/notas/dados/NotasRecebidasSql.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace receipt::notas;

TfrmConsNFeItens::TfrmConsNFeItens(QWidget *parent, const janelas::MeiosJanela &m)
    : TConsultaLista(parent, m, Toma::Marcando, Fecha::Nada)
{
    mostraSoNaPrimeira();
    // setupUi creates Grid_Item and Btc_Fechar, so it has to run before the lines that attach
    // handlers to them.
    setupUi();
    OnKeyDown(Grid_Item, &TfrmConsNFeItens::Grid_ItemKeyDown);
    // In a Qt item view mouse presses arrive at the viewport, so the filter is installed there and
    // not on the grid.
    Grid_Item->viewport()->installEventFilter(this);
    connect(Btc_Fechar, &QPushButton::clicked, this, &TfrmConsNFeItens::Btc_FecharClick);
    FormCreate();
}

TfrmConsNFeItens::~TfrmConsNFeItens() = default;

void TfrmConsNFeItens::setupUi()
{
    setObjectName(QStringLiteral("frmConsNFeItens"));
    setWindowTitle(QStringLiteral(" Consulta Itens NFe para Importação em Devolução"));
    resize(1000, 420);
    edt_Cnpj = new QLineEdit(this);
    edt_Cnpj->setObjectName(QStringLiteral("edt_Cnpj"));
    edt_Cnpj->setEnabled(false);
    setMaxLength(edt_Cnpj, 14);
    edt_Razao = new QLineEdit(this);
    edt_Razao->setObjectName(QStringLiteral("edt_Razao"));
    edt_Razao->setEnabled(false);
    setMaxLength(edt_Razao, 50);
    Grid_Item = criaLista();
    Grid_Item->setObjectName(QStringLiteral("Grid_Item"));
    Grid_Item->setColCount(Colunas);
    Grid_Item->setRowCount(LinhasForm);
    const Rodape rodape =
        montaRodape(this, QStringLiteral("< Para Selecionar o Item a ser Importado pressione ENTER ou ESPAÇO >"));
    img_Aguarde = rodape.img_Aguarde;
    lbl_Aguarde = rodape.lbl_Aguarde;
    lblExcluiGrid = rodape.lblExcluiGrid;
    Btc_Fechar = rodape.Btc_Fechar;

    auto *cab = new QGridLayout;
    cab->addWidget(janelas::rotulo(QStringLiteral("Cnpj Fornecedor"), this), 0, 0);
    cab->addWidget(janelas::rotulo(QStringLiteral("Razão Social"), this), 0, 1);
    cab->addWidget(edt_Cnpj, 1, 0);
    cab->addWidget(edt_Razao, 1, 1);
    cab->setColumnStretch(1, 3);
    cab->setColumnStretch(0, 1);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(cab);
    raiz->addWidget(Grid_Item, 1);
    raiz->addLayout(rodape.layout);
}

void TfrmConsNFeItens::montaGrade()
{
    Grid_Item->setColCount(Colunas);
    Grid_Item->verticalHeader()->setDefaultSectionSize(22);
    // The position in this list is the column's index, and the list has to keep as many entries as
    // Colunas (83). Titles do not identify a column: "Base Icms" heads both 14 and 66. Marca
    // relies on the product being in column 1.
    janelas::montaTitulos(Grid_Item,
        {{" Seleção", 75},    {" Id Prod", 55},      {" Desc.Produto", 250}, {" Qtde", 45},
         {"Qt.Emb.", 45},     {" Unid.", 45},        {"Vl.Total", 50},       {"Orig.", 40},
         {"Cst", 30},         {"Cfop", 40},          {"  Frete", 55},        {" Seguro", 55},
         {"Descon.", 55},     {"Outros", 55},        {"Base Icms", 65},      {"%Icms", 40},
         {"Red.Bc", 54},      {"Vl.Icms", 50},       {"Vl.Deson", 50},       {"Fecp", 40},
         {"Vl.Fecp", 45},     {"Mod.St", 40},        {"Base St", 55},        {"% St", 40},
         {"% Red.St", 40},    {"% MVA", 40},         {"Vl.St", 50},          {"Fecp St", 40},
         {"Vl.F.St", 50},     {"N.C.M.", 50},        {"Cst Pis/Cf", 40},     {"Cst Cad", 50},
         {"Cfop Cad", 50},    {"Ncm Cad", 50},       {"Cest Cad", 50},       {"Red.Bc.Cad", 50},
         {"Fecp Cad", 50},    {"Icms Cad", 50},      {"Crédito Icms?", 50},  {"Cest NF", 50},
         {"Cst Pis Cad.", 50}, {"Venda Cad.", 50},   {"Cst Pis", 50},        {"vBcPis", 50},
         {"% Pis", 50},       {"Vl.Pis", 50},        {"Cst Cofins", 50},     {"Bc Cofins", 50},
         {"% Cofins", 50},    {"Vl.Cofins", 50},     {"Custo Unit", 50},     {"Custo Fisc", 50},
         {"Custo Cad", 50},   {"Cust.Impo", 50},     {"Cst IPI", 51},        {"Base IPI", 52},
         {"% IPI", 53},       {"Valor IPI", 54},     {"Ean", 65},            {"Benef.Fisc.", 70},
         {"ModBc", 50},       {"uCom", 50},          {"uTrib", 50},          {"% Dif", 50},
         {"Custo NF", 50},    {"Qtd.NF", 50},        {"Base Icms", 50},      {"Base ST", 50},
         {"Cst Ibs/Cbs", 50}, {"Class.", 50},        {"vVl_St", 50},         {"Cst Cbs", 50},
         {"Class Cbs", 50},   {"pcbs", 50},          {"pred_cbs", 50},       {"pefet_cbs", 50},
         {"pibs_mun", 50},    {"pred_ibs_mun", 50},  {"pefet_ibs_mun", 50},  {"pibs_suf", 50},
         {"pred_ibs_suf", 50}, {"pefet_ibs_suf", 50}, {"pis", 50}});
}

void TfrmConsNFeItens::pedeItens(const QString &idNf, const QString &cnpj, const QString &razao)
{
    // Nothing is read here, so a call made after FormShow leaves the earlier note's items listed
    // until leItens runs again.
    Public_IdNF = idNf;
    edt_Cnpj->setText(cnpj);
    edt_Razao->setText(razao);
}

void TfrmConsNFeItens::FormShow()
{
    AtivaAguarde();
    leItens();
    DesAtivaAguarde();
    // Laid out after the read, so the grid ends with its 83 columns and titles whatever the read
    // did to it.
    montaGrade();
}

void TfrmConsNFeItens::leItens()
{
    // Without a note key the prefix would be "%" alone: every item of every store.
    if (Public_IdNF.trimmed().isEmpty())
        return;
    leNaGrade(
        *this, img_Aguarde, lbl_Aguarde, QStringLiteral("NFeItens"),
        [this](db::DbQuery &q) { preparaItensDevolucao(q, Public_IdNF); }, linhaDevolucao);
}

std::optional<QList<QStringList>> TfrmConsNFeItens::escolhida() const
{
    // The mark column is left out of each returned row: with 83 columns mid(1, 82) is taken, so
    // element 0 of a row is grid column 1, the product. A caller has to shift its indexes by one
    // against the titles in montaGrade.
    QList<QStringList> marcadas;
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
        if (Grid_Item->Cells(0, r) == u"OK")
            marcadas << Grid_Item->Rows(r).mid(1, Grid_Item->ColCount() - 1);
    return marcadas;
}

void TfrmConsNFeItens::Marca(int row)
{
    // The range is tested first, so Cells is not asked for a row outside the grid. Blank rows,
    // such as those the window starts with, have no product and cannot be marked.
    if (row < 1 || row >= Grid_Item->RowCount() || Grid_Item->Cells(1, row).trimmed().isEmpty())
        return;
    Grid_Item->setCells(0, row, Grid_Item->Cells(0, row).isEmpty() ? QStringLiteral("OK") : QString());
}

void TfrmConsNFeItens::Grid_ItemKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    // Qt gives the main Enter key and the keypad's different codes, hence both tests. Other keys
    // leave with Key untouched.
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter && Key != Qt::Key_Space)
        return;
    Marca(Grid_Item->Row());
    Key = 0;
}

bool TfrmConsNFeItens::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid_Item->viewport() && event->type() == QEvent::MouseButtonPress)
    {
        // The cast holds because the event type was tested just above.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
        {
            const int linha = Grid_Item->linhaEm(mouse->position().toPoint().y());
            // A press on the title row does not make that row current.
            if (linha >= 1)
                Grid_Item->setRow(linha);
        }
        Grid_Item->setFocus();
        Marca(Grid_Item->Row());
        // The press ends here and does not reach the grid, which is why the current row and the
        // focus are set by hand above. The second press of a double click comes as another event
        // type, so a double click switches the mark once.
        return true;
    }
    return TConsultaLista::eventFilter(watched, event);
}

void TfrmConsNFeItens::AtivaAguarde()
{
    mostraAguarde(img_Aguarde, lbl_Aguarde, true);
}

void TfrmConsNFeItens::DesAtivaAguarde()
{
    mostraAguarde(img_Aguarde, lbl_Aguarde, false);
}

void TfrmConsNFeItens::Btc_FecharClick()
{
    // The marks stay in the grid, where escolhida finds them.
    close();
}
