/*
 * Runs the window where income statement layouts are picked, created, cloned, saved and deleted. A
 * chosen layout is read by carregaDre into the title grid and the detail grid, and the full detail
 * list is copied to StringGridB, from which FiltraGrade later shows one owner at a time. Botoes
 * keeps pOperacao and the enabled buttons in step, while pId_DRE tells the database function which
 * layout is meant, with 0 for a new one. Saving merges titles and details into one sorted list,
 * packs it into pTripa and passes it to chamaFuncao; btnDesfazClick is the common way back to
 * rest.
 */
#include "finance/dre/frm_ParamDRE.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/dre/LayoutsDre.h"
#include "finance/dre/ParamDreGrades.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// The layouts: the window, its list of layouts and the buttons that create, clone, save and delete them. Editing
// the lines of a layout is in frm_ParamDRE_Linhas.cpp.

using janelas::rotulo;

namespace
{
const QString LocalDre = QStringLiteral("Erro frm_ParamDRE, Dre_Pai/Dre_Filho");

// Replaces the cell drawing of a grid. Row 0 is bold, and with negritoTitulos so is column 1 of a
// row whose code has one to three characters: "01" is drawn bold as a title, "01.01" has five
// characters and stays normal.
void pinta(StringGrid *g, bool negritoTitulos)
{
    g->setOnDrawCell(
        [g, negritoTitulos](QPainter &p, int col, int row, const QRect &rect)
        {
            p.fillRect(rect, QColor(234, 244, 253));
            QFont f = p.font();
            f.setBold(row == 0 || (negritoTitulos && col == 1 && paramdre::codigo(g, row).size() < 4 && row > 0 &&
                                   !paramdre::codigo(g, row).isEmpty()));
            p.setFont(f);
            p.drawText(rect.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, g->Cells(col, row));
        });
}
} // namespace

// setupUi has to come before the connections, because it creates the widgets, the selection models
// and the button groups they attach to.
TfrmParamDRE::TfrmParamDRE(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    OnKeyPress(edtNomeDRE, &TfrmParamDRE::edtNomeDREKeyPress);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmParamDRE::btnNovoClick);
    connect(btnEditar, &QPushButton::clicked, this, &TfrmParamDRE::btnEditarClick);
    connect(btnDeletar, &QPushButton::clicked, this, &TfrmParamDRE::btnDeletarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmParamDRE::btnSalvarClick);
    connect(btnDesfaz, &QPushButton::clicked, this, &TfrmParamDRE::btnDesfazClick);
    connect(BtcClonar, &QPushButton::clicked, this, &TfrmParamDRE::BtcClonarClick);
    // currentChanged fires for keyboard moves as well as clicks, so the detail grid follows the
    // current row however it was reached. linhaDe turns the model index into the row number the
    // grid methods use.
    connect(StringGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) { StringGridSelectCell(atual.column(), ::StringGrid::linhaDe(atual)); });
    connect(StringGrid, &QWidget::customContextMenuRequested, this, &TfrmParamDRE::StringGridMouseDown);
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, &TfrmParamDRE::StringGridDblClick);
    connect(StringGrid1, &QAbstractItemView::doubleClicked, this, &TfrmParamDRE::StringGrid1DblClick);
    // Qt emits idClicked for a click on an option and not when a button is checked from code, so
    // clearing the choice in Esconde does not run these handlers again.
    connect(Rd_Insere->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this, &TfrmParamDRE::Rd_InsereClick);
    connect(Rd_InsFilho->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this, &TfrmParamDRE::Rd_InsFilhoClick);
}

TfrmParamDRE::~TfrmParamDRE() = default;

void TfrmParamDRE::setupUi()
{
    setObjectName(QStringLiteral("frmParamDRE"));
    setWindowTitle(QStringLiteral("Parametriza DRE"));
    resize(1060, 640);
    cmbDRE = new QComboBox(this);
    cmbDRE->setObjectName(QStringLiteral("cmbDRE"));
    cmbDRE->setMinimumWidth(360);
    edtNomeDRE = new QLineEdit(this);
    edtNomeDRE->setObjectName(QStringLiteral("edtNomeDRE"));
    setMaxLength(edtNomeDRE, 60);
    edtNomeDRE->setMinimumWidth(360);
    auto novaGrade = [this](const QString &nome)
    {
        auto *g = new ::StringGrid(this);
        g->setObjectName(nome);
        return g;
    };
    StringGrid = novaGrade(QStringLiteral("StringGrid"));
    StringGrid->setColCount(3);
    janelas::montaTitulos(StringGrid, {{"Código", 100}, {"Título/Sub Título", 395}, {"Tipo", 70}});
    // Qt emits customContextMenuRequested only under this policy; without it the right button
    // would not reach StringGridMouseDown.
    StringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    StringGrid1 = novaGrade(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(6);
    janelas::montaTitulos(StringGrid1, {{"Código", 55},
                                        {"Operando, Título, Sub Título ou Conta", 270},
                                        {"Op", 25},
                                        {"Código", 64},
                                        {"Operando", 270},
                                        {"Tp", 15}});
    StringGridA = novaGrade(QStringLiteral("StringGridA"));
    StringGridA->setColCount(3);
    StringGridB = novaGrade(QStringLiteral("StringGridB"));
    StringGridB->setColCount(6);
    StringGridP = novaGrade(QStringLiteral("StringGridP"));
    StringGridP->setColCount(5);
    for (int c = 0; c < 5; ++c)
        StringGridP->setCells(c, 0,
                              QStringList{QStringLiteral("Códigos"), QStringLiteral("Tit.1"), QStringLiteral("Tit.2"),
                                          QStringLiteral("Oper"), QStringLiteral("Tipo")}[c]);
    // These three grids hold data and are not shown: copies of the titles and details, and the
    // packed rows built when saving.
    for (auto *g : {StringGridA, StringGridB, StringGridP})
        g->hide();
    for (auto *g : {StringGrid, StringGrid1})
    {
        g->setRowCount(paramdre::LinhasParamDre);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    StringGridB->setRowCount(paramdre::LinhasParamDre);
    StringGridA->setRowCount(paramdre::LinhasParamDre);
    pinta(StringGrid, true);
    pinta(StringGrid1, false);

    auto botao = [this](const char *nome, const QString &texto)
    {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    btnNovo = botao("btnNovo", QStringLiteral("Novo"));
    btnEditar = botao("btnEditar", QStringLiteral("Alterar"));
    btnDeletar = botao("btnDeletar", QStringLiteral("Excluir"));
    btnSalvar = botao("btnSalvar", QStringLiteral("Gravar"));
    btnDesfaz = botao("btnDesfaz", QStringLiteral("Desfazer"));
    BtcClonar = botao("BtcClonar", QStringLiteral("Clonar DRE"));
    Rd_Insere = new TRadioGroup(QStringLiteral("           Opções   "),
                                {QStringLiteral("0 Insere Título"), QStringLiteral("1 Insere Sub Título"),
                                 QStringLiteral("2 Exclui Linha"), QStringLiteral("3 Abandona")},
                                this);
    Rd_Insere->setObjectName(QStringLiteral("Rd_Insere"));
    Rd_InsFilho = new TRadioGroup(QStringLiteral("           Opções   "),
                                  {QStringLiteral("0 Categoria Financeira"), QStringLiteral("1 Insere Variáveis"),
                                   QStringLiteral("2 Insere Fórmulas"), QStringLiteral("3 Abandona")},
                                  this);
    Rd_InsFilho->setObjectName(QStringLiteral("Rd_InsFilho"));
    // Both option groups start hidden. A right click on the title grid shows the first and a
    // double click shows the second; Esconde hides them again.
    Rd_Insere->hide();
    Rd_InsFilho->hide();

    auto *topo = new QGridLayout;
    topo->addWidget(rotulo(QStringLiteral("DRE"), this), 0, 0);
    topo->addWidget(cmbDRE, 0, 1);
    topo->addWidget(BtcClonar, 0, 2);
    topo->addWidget(rotulo(QStringLiteral("Nome"), this), 1, 0);
    topo->addWidget(edtNomeDRE, 1, 1);
    topo->setColumnStretch(3, 1);
    auto *botoes = new QHBoxLayout;
    for (auto *b : {btnNovo, btnEditar, btnDeletar, btnSalvar, btnDesfaz})
        botoes->addWidget(b);
    botoes->addStretch();

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("<b>Títulos e Sub Títulos da DRE</b>"), this));
    auto *grades = new QHBoxLayout;
    grades->addWidget(StringGrid, 1);
    auto *opcoes = new QVBoxLayout;
    opcoes->addWidget(Rd_Insere);
    opcoes->addWidget(Rd_InsFilho);
    opcoes->addStretch();
    grades->addLayout(opcoes);
    esquerda->addLayout(grades, 1);
    esquerda->addWidget(new QLabel(QStringLiteral("Duplo Click define Itens do Título ou Sub Título, "), this));
    esquerda->addWidget(new QLabel(QStringLiteral("Clique sobre uma linha e depois c/ Botão Direito do mouse p/ "
                                                  "Inserir novo Título ou Sub Título abaixo"),
                                   this));
    esquerda->addWidget(new QLabel(QStringLiteral("<b>Detalhamento da Composição de Títulos e Sub Títulos</b>"), this));
    esquerda->addWidget(StringGrid1, 1);
    esquerda->addWidget(new QLabel(QStringLiteral("Duplo click sobre a linha a ser Excluída"), this));

    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(botoes);
    v->addLayout(esquerda, 1);
}

void TfrmParamDRE::FormShow()
{
    Botoes(janelas::Estado::Repouso);
    pId_DRE = 0;
    CarregaCmbDRE();
    StringGrid->setEnabled(false);
    StringGrid1->setEnabled(false);
    edtNomeDRE->setEnabled(false);
}

// Records the state and sets the six buttons from its row in the table. In Repouso, for example,
// Clonar, Novo, Alterar and Excluir are enabled while Gravar and Desfazer are not. A state without
// a row still changes pOperacao but leaves the buttons as they were.
void TfrmParamDRE::Botoes(janelas::Estado estado)
{
    pOperacao = estado;
    // Clonar, Novo, Alterar, Gravar, Excluir, Desfazer
    static const QMap<janelas::Estado, QList<bool>> tabela = {
        {janelas::Estado::Inclui, {false, false, false, true, false, true}},
        {janelas::Estado::Altera, {false, false, false, true, false, true}},
        {janelas::Estado::Exclui, {false, false, false, false, true, true}},
        {janelas::Estado::Repouso, {true, true, true, false, true, false}},
        {janelas::Estado::Clona, {true, false, false, true, false, false}},
    };
    const auto it = tabela.constFind(estado);
    if (it == tabela.constEnd())
        return;
    // This order must match the columns of the table, since button i takes flag i of the row.
    const QList<QPushButton *> b = {BtcClonar, btnNovo, btnEditar, btnSalvar, btnDeletar, btnDesfaz};
    for (int i = 0; i < b.size(); ++i)
        b[i]->setEnabled((*it)[i]);
}

void TfrmParamDRE::conecta()
{
    janelas::conecta(this);
}

void TfrmParamDRE::CarregaCmbDRE()
{
    dre::preencheLista(this, cmbDRE, LocalDre);
}

// Empties the shown grids together with their copies. Clearing only the shown ones would leave old
// details in StringGridB, and btnSalvarClick packs the details from there.
void TfrmParamDRE::LimpaGrades()
{
    for (auto *g : {StringGrid, StringGrid1, StringGridA, StringGridB})
        TFuncGerais::LimpaGrid(*g, paramdre::LinhasParamDre);
}

// Counts the rows that hold a code, starting at 1 because row 0 is the heading.
int TfrmParamDRE::ContaGrade(const ::StringGrid &grade)
{
    int n = 0;
    for (int r = 1; r < grade.RowCount(); ++r)
        n += paramdre::temCodigo(&grade, r) ? 1 : 0;
    return n;
}

// Takes the number from the second field of the list text. toInt gives 0 for text that is not a
// number, the same value returned when nothing is chosen.
int TfrmParamDRE::selecionada() const
{
    if (cmbDRE->currentIndex() < 0)
        return 0;
    return TFuncGerais::So_NumerosT(TFuncGerais::Le_Campo(2, cmbDRE->currentText())).toInt();
}

// Reads the layout whose number is in pId_DRE, so callers set it first. The grids are emptied
// before the read; when the read fails the method returns false and they stay empty.
bool TfrmParamDRE::carregaDre()
{
    LimpaGrades();
    QList<dre::Linha> l;
    if (!janelas::passoBanco(this, dre::falha(LocalDre),
                             [&]
                             {
                                 conecta();
                                 l = dre::LayoutsSql(meios().banco.conexao()).linhas(pId_DRE);
                             }))
        return false;
    QList<QStringList> titulos, detalhes;
    for (const dre::Linha &x : l)
    {
        if (x.tituloOuSub())
        {
            // A title key may end in a dot, which is dropped so that the grid code compares equal
            // to the owner code of its details: "01." becomes "01".
            QString c = x.chave.trimmed();
            if (c.endsWith(u'.'))
                c.chop(1);
            titulos << QStringList{c, x.desc1, x.oper};
        }
        else
        {
            // The stored key of a detail joins owner and operand. separaChave takes them apart,
            // and the row is laid out in the column order of StringGrid1: owner, owner text,
            // operator, operand, operand text, kind.
            const dre::Chave k = dre::separaChave(x);
            detalhes << QStringList{k.dono, x.desc1, x.oper, k.operando, x.desc2, x.tipo};
        }
    }
    paramdre::escreve(StringGrid, titulos);
    paramdre::escreve(StringGrid1, detalhes);
    // The copies are taken while StringGrid1 still holds the details of every owner. FiltraGrade
    // later narrows StringGrid1 to one owner, so copying after that would lose the rest.
    TFuncGerais::CopiaGrid(*StringGrid, *StringGridA);
    TFuncGerais::CopiaGrid(*StringGrid1, *StringGridB);
    return true;
}

// Starts an empty layout with pId_DRE at 0, which makes the save create one. The grids are not
// enabled here: that happens when Enter is pressed in the name field with a long enough name.
void TfrmParamDRE::btnNovoClick()
{
    Botoes(janelas::Estado::Inclui);
    pId_DRE = 0;
    cmbDRE->setEnabled(false);
    cmbDRE->setCurrentIndex(-1);
    edtNomeDRE->setEnabled(true);
    edtNomeDRE->clear();
    LimpaGrades();
    // Row 0 is the heading, so FiltraGrade returns at once until a line is selected.
    pPublilcLinha = 0;
    edtNomeDRE->setFocus();
}

// Acts on Enter only (character 13). The name is measured without outer spaces and needs at least
// three characters, the same limit btnSalvarClick applies, so " AB " is refused.
void TfrmParamDRE::edtNomeDREKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (edtNomeDRE->text().trimmed().size() >= 3)
    {
        StringGrid->setEnabled(true);
        StringGrid1->setEnabled(true);
        StringGrid->setFocus();
        return;
    }
    Mensagem(QStringLiteral("Informe um Apelido para essa DRE, por favor"), dre::TituloDre);
    Botoes(janelas::Estado::Repouso);
}

// Common start of altering and deleting: fills the name, sets pId_DRE and then loads the grids. It
// returns false both when nothing is chosen and when the read fails, and callers stop there.
bool TfrmParamDRE::carregaEscolhida()
{
    if (cmbDRE->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione a DRE, por favor"), dre::TituloDre);
        return false;
    }
    edtNomeDRE->setText(TFuncGerais::Le_Campo(1, cmbDRE->currentText()));
    pId_DRE = selecionada();
    return carregaDre();
}

// The layout is loaded before the question, so the user sees what is about to be altered.
// Answering no leaves it on view without entering the Altera state.
void TfrmParamDRE::btnEditarClick()
{
    if (!carregaEscolhida())
        return;
    if (!Confirma(QStringLiteral("Deseja Alterar essa DRE ?")))
        return;
    Botoes(janelas::Estado::Altera);
    // After the load StringGrid1 lists the details of all owners; this cuts it down to the
    // selected line. With no valid line selected the full list remains.
    FiltraGrade();
    cmbDRE->setEnabled(false);
    StringGrid->setEnabled(true);
    StringGrid1->setEnabled(true);
}

// Loads the chosen layout as the starting content of a new one. Refusing either question empties
// the grids. The source's name is not copied, so the name field is enabled and focused for the
// user to type one.
void TfrmParamDRE::BtcClonarClick()
{
    if (cmbDRE->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione a DRE, por favor"), dre::TituloDre);
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Clonar essa DRE ?")))
    {
        LimpaGrades();
        return;
    }
    // carregaDre reads by pId_DRE, so the source number is set just for the read and dropped even
    // when the read fails. Were it kept, saving would write over the source layout.
    pId_DRE = selecionada();
    const bool lido = carregaDre();
    pId_DRE = 0; // saving a clone makes a new layout
    if (!lido)
        return;
    if (!Confirma(QStringLiteral("Confima ?")))
    {
        LimpaGrades();
        return;
    }
    Botoes(janelas::Estado::Clona);
    FiltraGrade();
    cmbDRE->setEnabled(false);
    StringGrid->setEnabled(true);
    StringGrid1->setEnabled(true);
    edtNomeDRE->setEnabled(true);
    edtNomeDRE->setFocus();
}

// Runs the save or the delete in one database step, using pId_DRE, the typed name and pTripa as
// they stand. There are two ways to fail: the step itself, which returns before resposta is looked
// at, and a refusal carried in resposta, whose text is shown.
bool TfrmParamDRE::chamaFuncao(bool grava)
{
    db::FunctionAnswer resposta;
    if (!janelas::passoBanco(this, dre::falha(LocalDre),
                             [&]
                             {
                                 conecta();
                                 dre::LayoutsSql sql(meios().banco.conexao());
                                 const QString nome = edtNomeDRE->text().trimmed();
                                 resposta =
                                     grava ? sql.grava(pId_DRE, nome, pTripa) : sql.exclui(pId_DRE, nome, pTripa);
                             }))
        return false;
    // only the success answer counts: a refusal is the function's own reason
    if (!resposta)
    {
        Mensagem(resposta.text, dre::TituloDre);
        return false;
    }
    return true;
}

// Loads the layout before asking, so its content is visible when the user confirms. If the delete
// fails the window stays in the Exclui state, where Excluir and Desfazer are enabled.
void TfrmParamDRE::btnDeletarClick()
{
    if (!carregaEscolhida())
        return;
    if (!Confirma(QStringLiteral("Deseja Excluir essa DRE ?")))
    {
        LimpaGrades();
        return;
    }
    Botoes(janelas::Estado::Exclui);
    if (!chamaFuncao(false))
        return;
    Mensagem(QStringLiteral("DRE Excluída com Sucesso"), dre::TituloDre);
    // Return to rest first, then reload the list so that the deleted layout is no longer offered.
    btnDesfazClick();
    CarregaCmbDRE();
    LimpaGrades();
    cmbDRE->setFocus();
}

// Checks the name and the content, asks, packs the lines and saves. The previous state is kept
// because a failed save must return to it, with grids and buttons still as they were for editing;
// the other early exits go back to rest through btnDesfazClick.
void TfrmParamDRE::btnSalvarClick()
{
    const janelas::Estado antes = pOperacao;
    pOperacao = janelas::Estado::Gravando;
    if (edtNomeDRE->text().trimmed().size() < 3)
    {
        Mensagem(QStringLiteral("Informe um Apelido para essa DRE, por favor"), dre::TituloDre);
        btnDesfazClick();
        return;
    }
    // Details are counted in StringGridB, since StringGrid1 may hold only those of the selected
    // title.
    const int a = ContaGrade(*StringGrid);
    const int b = ContaGrade(*StringGridB);
    if (a + b == 0)
    {
        Mensagem(QStringLiteral("Defina os Campos da DRE antes de Gravar"), dre::TituloDre);
        btnDesfazClick();
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Gravar a DRE ?")))
    {
        btnDesfazClick();
        return;
    }
    // Each packed row has five fields: key, text 1, text 2, operator, kind. A title has no second
    // text or kind, so those hold a space, and its operator field carries the first letter of the
    // type, which carregaDre reads back as the type.
    QList<QStringList> p;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (paramdre::temCodigo(StringGrid, r))
            p << QStringList{paramdre::codigo(StringGrid, r), StringGrid->Cells(1, r), QStringLiteral(" "),
                             StringGrid->Cells(2, r).trimmed().left(1), QStringLiteral(" ")};
    // The key of a detail is owner and operand joined without a separator: owner "01.02" with
    // operand "15" gives "01.0215".
    for (int r = 1; r < StringGridB->RowCount(); ++r)
        if (paramdre::temCodigo(StringGridB, r))
            p << QStringList{paramdre::codigo(StringGridB, r) + StringGridB->Cells(3, r).trimmed(),
                             StringGridB->Cells(1, r), StringGridB->Cells(4, r), StringGridB->Cells(2, r),
                             StringGridB->Cells(5, r)};
    // Sorting by key puts each title ahead of whatever starts with its code. The dot sorts before
    // the digits, so "01" comes first, then "01.01", then "0102", a detail of title "01" with
    // operand "02".
    std::stable_sort(p.begin(), p.end(), [](const QStringList &x, const QStringList &y) { return x[0] < y[0]; });
    // One row more than the lines, for the heading: 3 titles and 4 details need 8 rows.
    StringGridP->setRowCount(a + b + 1);
    QStringList campos;
    for (int i = 0; i < p.size(); ++i)
    {
        StringGridP->setRows(i + 1, p[i]);
        // A key shorter than two characters is left out of pTripa, although its row still appears
        // in StringGridP.
        if (p[i][0].size() < 2)
            continue;
        for (const QString &c : p[i])
            campos << TFuncGerais::campoTripa(c);
    }
    // The fields run on with no separate mark between lines, so a reader has to count them in
    // fives: two lines give ten fields and nine bars.
    pTripa = campos.join(u'|');
    if (!chamaFuncao(true))
    {
        pOperacao = antes;
        return;
    }
    Mensagem(QStringLiteral("Gravado com Sucesso"), dre::TituloDre);
    btnDesfazClick();
    CarregaCmbDRE();
    LimpaGrades();
}

// Brings the window back to rest after an undo, a save, a delete or a refused save. It does not
// empty the grids; the save and delete handlers do that themselves.
void TfrmParamDRE::btnDesfazClick()
{
    // Esconde enables the grids whenever pOperacao is not yet Repouso, so it has to run before the
    // lines that disable them.
    Esconde();
    StringGrid->setEnabled(false);
    StringGrid1->setEnabled(false);
    edtNomeDRE->clear();
    edtNomeDRE->setEnabled(false);
    cmbDRE->setEnabled(true);
    Botoes(janelas::Estado::Repouso);
}
