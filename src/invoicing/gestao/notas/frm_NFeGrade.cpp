/*
 * Lists stored notes in a grid, copies the current row to the header fields and opens or prints
 * that note. carrega() fetches the rows for a filter into ModeloNotas and then calls JogaDados(),
 * which also runs on clicks and on some keys. Printing and viewing work from the header fields it
 * fills, so it must have run before them. A double click on a title edits the conditions in
 * pMatriz_SQL, resumo() shows them as text, and the list changes when btn_ConsultaClick passes
 * them through filtro().
 */
#include "invoicing/gestao/notas/frm_NFeGrade.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/gestao/Comum.h"
#include "invoicing/gestao/dados/NotasGradeSql.h"
#include "invoicing/gestao/notas/frm_NFeExibeDados.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "receipt/relatorios/Espelho.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"
#include "registries/comum/Regime.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
// A grid column. campo is both the column name requested from the query and the name by which
// valor() finds the value.
struct ColunaNFeGrade
{
    const char *campo;
    const char *titulo;
    int largura;
    bool centrada;
};
// The order fixes the position of each value in a row: carrega() requests the columns in this
// order, and the model, the titles and the widths use the same index.
const ColunaNFeGrade ColunasNFeGrade[] = {
    {"tpnf", "0=Entr.1=Sai", 72, true},     {"fantasia", "Nome Loja", 118, false},
    {"cnpj", "Cnpj.Emit", 90, false},       {"razaosocial", "Razão Social", 230, false},
    {"nota", "Nota Nº", 62, true},          {"serie", "  Série", 55, true},
    {"modelo", " Modelo", 55, true},        {"vltotal", "Total em R$", 70, false},
    {"emissao", "Emissão", 55, true},       {"natop", "Nat.Operação", 168, false},
    {"chave_nfe", "Chave NFe", 220, false}, {"crt", "  CRT", 55, true},
    {"tipo_nf", "Tipo NFe", 55, false},     {"endereco", "End.Emitente", 180, false},
    {"loja", "Loja Nº", 65, false},
};
constexpr int NColunasNFeGrade = int(std::size(ColunasNFeGrade));
// The index of vltotal in the table above, which ordena() compares as a number; it must follow
// that entry if the columns are rearranged.
constexpr int ColunaTotal = 7;

// The search table: field, caption, kind code, alias ("*": no prefix).
struct Pesquisa
{
    const char *campo;
    const char *legenda;
    // A kind letter followed by sizes, which TitleDblClick takes apart: "C030" is kind C with
    // length 30, "N122" is kind N with 12 integer digits and 2 decimals, and "D" carries no size.
    const char *codigo;
    const char *alias;
};
// Matched to the grid by field name and not by position, so the order may differ from
// ColunasNFeGrade, as it does for crt and natop. A grid column without an entry here could be
// sorted but not searched.
const Pesquisa Pesquisas[] = {
    {"tpnf", "0=Entr.1=Sai", "C001", "*"},  {"fantasia", "Loja", "C030", "c"},
    {"cnpj", "Cnpj.Emit", "C014", "a"},     {"razaosocial", "Razão Social", "C030", "b"},
    {"nota", "Nota Nº", "A009", "a"},       {"serie", "Série", "A003", "a"},
    {"modelo", "Modelo", "A002", "a"},      {"vltotal", "Total em R$", "N122", "a"},
    {"emissao", "Data Emissão", "D", "a"},  {"crt", "CRT", "C001", "a"},
    {"natop", "Nat.Operação", "C030", "*"}, {"chave_nfe", "Chave NFe", "C044", "*"},
    {"tipo_nf", "Tipo NFe", "C001", "*"},   {"endereco", "End.Emitente", "C040", "b"},
    {"loja", "Nº Loja", "A002", "a"},
};

// Returns a pointer into the static table, which callers must not free, or nullptr for a field
// that cannot be searched.
const Pesquisa *pesquisaDoCampo(const QString &campo)
{
    for (const Pesquisa &p : Pesquisas)
        if (campo == QLatin1String(p.campo))
            return &p;
    return nullptr;
}

const QColor CorImpar(200, 228, 230);
const QColor CorPar(220, 238, 239);
} // namespace

namespace nfe::gestao
{
// The fetched rows of the list, sorted in memory by a title click.
class ModeloNotas : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Each row holds one text for each entry of ColunasNFeGrade, in that order; data() and
    // ordena() index it by column and rely on rows of full length.
    QList<QStringList> linhas;

    // The reset makes the view drop its selection and current row, which is why carrega() selects
    // the first row again afterwards.
    void troca(QList<QStringList> novas)
    {
        beginResetModel();
        linhas = std::move(novas);
        endResetModel();
    }
    // Sorts the rows held in memory without another query. The sort is stable, so rows that tie
    // keep their earlier order: sorting by number and then by issuer leaves each issuer's notes in
    // number order.
    void ordena(int coluna, bool desc)
    {
        beginResetModel();
        const auto chave = [coluna](const QStringList &l) { return l[coluna]; };
        std::stable_sort(linhas.begin(), linhas.end(),
                         [&](const QStringList &a, const QStringList &b)
                         {
                             // Totals are compared as numbers, since as text "100" would come
                             // before "20". Descending swaps the two operands instead of negating
                             // the result, because a negated "less than" would call equal rows
                             // smaller than each other and break the sort.
                             if (coluna == ColunaTotal)
                                 return desc ? b[coluna].toDouble() < a[coluna].toDouble()
                                             : a[coluna].toDouble() < b[coluna].toDouble();
                             // The other columns compare as text, character by character, so "10"
                             // sorts before "9" unless the values are padded to one length.
                             return desc ? chave(b) < chave(a) : chave(a) < chave(b);
                         });
        endResetModel();
    }
    // A flat table has no rows below a cell, so a valid parent must give 0 here and in
    // columnCount.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(linhas.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : NColunasNFeGrade; }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || i.row() >= linhas.size())
            return {};
        if (role == Qt::DisplayRole)
            return linhas[i.row()][i.column()];
        if (role == Qt::BackgroundRole)
            return (i.row() + 1) % 2 ? CorImpar : CorPar; // record numbers count from 1
        if (role == Qt::TextAlignmentRole)
            return int((ColunasNFeGrade[i.column()].centrada ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s < NColunasNFeGrade)
            return QString::fromUtf8(ColunasNFeGrade[s].titulo);
        // Row headers end up here, and the Qt base numbers them from 1.
        return QAbstractTableModel::headerData(s, o, role);
    }
};
} // namespace nfe::gestao

TfrmNFeGrade::TfrmNFeGrade(QWidget *parent, const janelas::MeiosTodosRelatorio &m)
    : TFormBase(parent, m), m_modelo(new nfe::gestao::ModeloNotas(this)), m_faces(m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmNFeGrade"));
    setWindowTitle(QStringLiteral("Grade de Notas Fiscais"));
    const auto ro = [this](bool visivel = true)
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setVisible(visivel);
        return e;
    };
    edt_Consulta = ro();
    edt_Consulta->setStyleSheet(QStringLiteral("background-color: rgb(254,253,235); color: black;"));
    edt_CnpjEmit = ro();
    edt_RazaoSocial = ro();
    edt_Endereco = ro();
    edt_Regime = ro();
    edt_Regime->setMinimumWidth(registries::larguraRegime(edt_Regime));
    edt_Emissao = ro();
    edt_NatOp = ro();
    edt_EntSai = ro();
    edt_TipoNota = ro();
    // Hidden holders for the current note. JogaDados() fills them and printing and viewing read
    // them, while the user sees number, series, model and total in the bold labels.
    edt_Nota = ro(false);
    edt_Serie = ro(false);
    edt_Modelo = ro(false);
    edt_Loja = ro(false);
    edt_Total = ro(false);
    edt_Chave = ro(false);
    lbl_Nota = new QLabel(this);
    lbl_Serie = new QLabel(this);
    lbl_Modelo = new QLabel(this);
    lbl_Total = new QLabel(this);
    for (QLabel *l : {lbl_Nota, lbl_Serie, lbl_Modelo, lbl_Total})
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    btn_Consulta = new QPushButton(QStringLiteral("Consulta"), this);
    btn_Limpa = new QPushButton(QStringLiteral("Limpa Pesquisa"), this);
    btn_Imprime = new QPushButton(QStringLiteral("Imprime"), this);
    btn_Visualizar = new QPushButton(QStringLiteral("Visualizar"), this);

    JvDBGrid1 = new QTableView(this);
    JvDBGrid1->setObjectName(QStringLiteral("JvDBGrid1"));
    JvDBGrid1->setModel(m_modelo);
    JvDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JvDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    JvDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    JvDBGrid1->horizontalHeader()->setSectionsMovable(true);
    JvDBGrid1->horizontalHeader()->setSectionsClickable(true);
    JvDBGrid1->verticalHeader()->setDefaultSectionSize(20);
    // The filter lets eventFilter see the grid's keys, so moving with the keyboard refreshes the
    // header as a click does.
    JvDBGrid1->installEventFilter(this);

    auto *cab = new QGridLayout;
    const auto par = [&](int linha, int col, const char *rotulo, QWidget *w, int span = 1)
    {
        cab->addWidget(janelas::rotulo(QString::fromUtf8(rotulo), this), linha, col);
        cab->addWidget(w, linha, col + 1, 1, span);
    };
    par(0, 0, "Cnpj Emitente", edt_CnpjEmit);
    par(0, 2, "Razão Social", edt_RazaoSocial, 3);
    par(1, 0, "Endereço", edt_Endereco, 3);
    par(1, 4, "Regime", edt_Regime);
    par(2, 0, "Emissão", edt_Emissao);
    par(2, 2, "Nat.Operação", edt_NatOp, 3);
    par(3, 0, "Entrada/Saída", edt_EntSai);
    par(3, 2, "Tipo de Nota", edt_TipoNota, 3);
    cab->setColumnStretch(3, 1);
    auto *titulos = new QHBoxLayout;
    for (QLabel *l : {lbl_Nota, lbl_Serie, lbl_Modelo, lbl_Total})
        titulos->addWidget(l);
    titulos->addStretch();
    auto *busca = new QHBoxLayout;
    busca->addWidget(edt_Consulta, 1);
    busca->addWidget(btn_Consulta);
    busca->addWidget(btn_Limpa);
    auto *dica = new QLabel(QStringLiteral("Click sobre o Título da Coluna Ordena Crescente ou Decrescente, Duplo Click "
                                           "Seleciona a Coluna para Argumento de Pesquisa (Filtro)"),
                            this);
    dica->setWordWrap(true);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btn_Imprime);
    rodape->addWidget(btn_Visualizar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(titulos);
    raiz->addLayout(cab);
    raiz->addLayout(busca);
    raiz->addWidget(dica);
    raiz->addWidget(JvDBGrid1, 1);
    raiz->addLayout(rodape);
    resize(1100, 650);

    // The first press of a double click also arrives as a single click, so the column is sorted
    // before TitleDblClick opens the search dialog.
    connect(JvDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TitleClick(c); });
    connect(JvDBGrid1->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int c) { TitleDblClick(c); });
    connect(JvDBGrid1, &QAbstractItemView::clicked, this, [this] { JogaDados(); });
    connect(btn_Consulta, &QPushButton::clicked, this, [this] { btn_ConsultaClick(); });
    connect(btn_Limpa, &QPushButton::clicked, this, [this] { btn_LimpaClick(); });
    connect(btn_Imprime, &QPushButton::clicked, this, [this] { btn_ImprimeClick(); });
    connect(btn_Visualizar, &QPushButton::clicked, this, [this] { btn_VisualizarClick(); });
    FormCreate();
}

TfrmNFeGrade::~TfrmNFeGrade() = default;

void TfrmNFeGrade::closeEvent(QCloseEvent *event)
{
    fechaConsultaCompartilhada(meios().banco);
    // Setting this inside the event is early enough, as Qt tests the attribute after the close is
    // accepted. The window then deletes itself, so whoever opened it must not use the pointer
    // after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}

bool TfrmNFeGrade::eventFilter(QObject *watched, QEvent *event)
{
    // Waits for the release of the key, because by then the grid has handled the press and moved
    // its current row. The event still goes on to the base class.
    if (watched == JvDBGrid1 && event->type() == QEvent::KeyRelease)
    {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Return || k == Qt::Key_Enter)
            JogaDados();
    }
    return TFormBase::eventFilter(watched, event);
}

// Each showing starts afresh: no remembered sort column, no conditions and the unfiltered list.
void TfrmNFeGrade::FormShow()
{
    campo.clear();
    pMatriz_SQL.clear();
    edt_Consulta->clear();
    carrega({});
}

// Fetches into a local list and hands it to the model once the read has succeeded; a default
// filter loads the list without conditions.
void TfrmNFeGrade::carrega(const gestao::FiltroNotas &f)
{
    QStringList colunas;
    for (const ColunaNFeGrade &c : ColunasNFeGrade)
        colunas << QString::fromLatin1(c.campo);
    QList<QStringList> linhas;
    const auto falha = [this](const db::DbError &) -> janelas::Falha
    {
        // A failed read empties the grid, so rows from the previous search are not taken for the
        // result of this one.
        m_modelo->troca({});
        return {.local = QStringLiteral("Erro Select frm_NFeGrade, NFeGrade"),
                .texto = QStringLiteral("Erro de Conexão c/ Servidor/Internet  >> %1"),
                .titulo = QStringLiteral("Acesso ao Banco de Dados")};
    };
    const bool leu =
        janelas::passoBancoPorErro(this, falha,
                                   [&]
                                   {
                                       janelas::conecta(this);
                                       // the list reads on the second connection
                                       linhas = gestao::notasDaGrade(meios().banco.conexaoApoio(), f, colunas);
                                   });
    if (!leu)
        return;
    m_modelo->troca(std::move(linhas));
    // The model reset has dropped the current row, so row 0 is chosen here for JogaDados() to
    // copy. With no rows nothing is selected and JogaDados() returns at once.
    if (m_modelo->rowCount() > 0)
        JvDBGrid1->selectRow(0);
    TFuncGerais::AutoSizeDBGrid(*JvDBGrid1);
    JogaDados();
    // the layout's widths, widened where this font would clip a title or a value
    for (int c = 0; c < NColunasNFeGrade; ++c)
        JvDBGrid1->setColumnWidth(
            c, std::max({ColunasNFeGrade[c].largura, static_cast<QAbstractItemView *>(JvDBGrid1)->sizeHintForColumn(c),
                         JvDBGrid1->horizontalHeader()->sectionSizeHint(c)}));
}

int TfrmNFeGrade::linhas() const
{
    return m_modelo->rowCount();
}

// Looks a value up by field name, so callers do not depend on column positions. An unknown name or
// a row out of range gives an empty text, as QList::value returns a default instead of failing.
QString TfrmNFeGrade::valor(int linha, const QString &campoLista) const
{
    for (int c = 0; c < NColunasNFeGrade; ++c)
        if (campoLista == QLatin1String(ColunasNFeGrade[c].campo))
            return m_modelo->linhas.value(linha).value(c);
    return {};
}

// Codes are case-sensitive: "D" is "Devolução Saída" and "d" is "Devolução Entrada", just as "E"
// and "e" differ. An unknown code gives an empty text. terceiros() compares these descriptions, so
// their wording is more than display text.
QString TfrmNFeGrade::tipoNota(const QString &codigo)
{
    static const std::pair<const char *, const char *> Tipos[] = {
        {"E", "Entrada Emissão Própria"},       {"V", "Venda Emissão Própria"},
        {"W", "Venda p/Lojas do Grupo"},        {"D", "Devolução Saída"},
        {"d", "Devolução Entrada"},             {"T", "Tranferência entre Lojas"},
        {"P", "Perda/Roubo/Deterioração"},      {"I", "Complementar Impostos"},
        {"e", "Entrada Compra de Mercadorias"}, {"S", "Entrada Manual NF Sped"},
    };
    for (const auto &[c, t] : Tipos)
        if (codigo == QLatin1String(c))
            return QString::fromUtf8(t);
    return {};
}

// Works on the description and not on the code: the two texts must equal those tipoNota() gives
// for "e" and "S". Any other text, an empty one included, counts as the store's own note, which
// changes the regime shown and makes the details window refuse the deletion.
bool TfrmNFeGrade::terceiros(const QString &tipoNota)
{
    return tipoNota == u"Entrada Compra de Mercadorias" || tipoNota == u"Entrada Manual NF Sped";
}

QString TfrmNFeGrade::regime(const QString &crt, bool terceiros, bool *ok)
{
    const QString t = crt.trimmed();
    bool numero = true;
    // A blank CRT becomes 0 without a conversion, so it is not reported as an error; a text such
    // as "x" sets numero to false and ends with an empty result.
    const int n = t.isEmpty() ? 0 : t.toInt(&numero);
    if (ok)
        *ok = numero;
    if (!numero)
        return {};
    // a received note keeps its issuer's CRT, a note the store issued the store's regime (blank as Lucro Real)
    if (terceiros)
        return registries::textoRegime(n);
    // The test on t separates a blank from a written zero: "" gives 3, "0" stays 0 and " 1 " gives
    // 1.
    return registries::textoRegimeLoja(n == 0 && t.isEmpty() ? 3 : n);
}

void TfrmNFeGrade::JogaDados()
{
    const QModelIndex atual = JvDBGrid1->currentIndex();
    // Without a current row the first one is used. An empty list gives -1, and the method returns
    // without touching the fields.
    const int r = atual.isValid() ? atual.row() : (m_modelo->rowCount() ? 0 : -1);
    if (r < 0)
        return;
    const auto v = [&](const char *c) { return valor(r, QString::fromLatin1(c)); };
    edt_Nota->setText(v("nota"));
    edt_Serie->setText(v("serie"));
    edt_Modelo->setText(v("modelo"));
    edt_Loja->setText(v("fantasia"));
    edt_Chave->setText(v("chave_nfe"));
    lbl_Nota->setText(QStringLiteral("Nota Nº ") + v("nota"));
    lbl_Serie->setText(QStringLiteral("Série ") + v("serie"));
    lbl_Modelo->setText(QStringLiteral("Modelo ") + v("modelo"));
    edt_Total->setText(br::formatFloat(QStringLiteral("###,###,##0.00"), v("vltotal").toDouble()));
    lbl_Total->setText(QStringLiteral("Total R$ ") + edt_Total->text());
    edt_CnpjEmit->setText(v("cnpj"));
    edt_RazaoSocial->setText(v("razaosocial"));
    edt_Endereco->setText(v("endereco"));
    // "0" is an entry; anything else, a blank included, is shown as an exit.
    edt_EntSai->setText(v("tpnf") == u"0" ? QStringLiteral("Entrada") : QStringLiteral("Saída"));
    // Must be set before the regime is worked out below, since terceiros() reads this field's
    // text.
    edt_TipoNota->setText(tipoNota(v("tipo_nf")));
    edt_Emissao->setText(TFuncGerais::RetornaStringData(v("emissao")));
    edt_NatOp->setText(v("natop"));
    bool ok = true;
    // The regime comes last, so a CRT that is not a number brings up the message after the other
    // fields already show the current note.
    const QString texto = regime(v("crt"), terceiros(edt_TipoNota->text()), &ok);
    if (!ok)
    {
        Mensagem(QStringLiteral("'%1' não é um número válido").arg(v("crt").trimmed()),
                 QStringLiteral("Tranferência de Dados"));
        return;
    }
    edt_Regime->setText(texto);
}

void TfrmNFeGrade::TitleClick(int coluna)
{
    if (coluna < 0 || coluna >= NColunasNFeGrade)
        return;
    const QString nome = QString::fromLatin1(ColunasNFeGrade[coluna].campo);
    // campo remembers the column last sorted upwards. The first click on "nota" stores the name
    // and sorts ascending, the second finds it, sorts descending and clears it, and the third
    // starts again ascending. Another column starts ascending.
    const bool desc = nome == campo;
    campo = desc ? QString() : nome;
    m_modelo->ordena(coluna, desc);
    TFuncGerais::AutoSizeDBGrid(*JvDBGrid1);
}

void TfrmNFeGrade::TitleDblClick(int coluna)
{
    // The header reports the logical column, which stays the same when the user drags columns
    // around, so it can index the table directly.
    const Pesquisa *p = coluna >= 0 && coluna < NColunasNFeGrade
                            ? pesquisaDoCampo(QString::fromLatin1(ColunasNFeGrade[coluna].campo))
                            : nullptr;
    if (!p)
    {
        Mensagem(QStringLiteral("Não Identificação o Campo no nosso Banco"),
                 QStringLiteral("Seleção de Campos p/Consulta"));
        return;
    }
    const QString codigo = QString::fromLatin1(p->codigo);
    // The length of 6 set here remains for kind D, whose code has no digits; the branches below
    // replace it for C, A and N.
    ColunaPesquisa pesquisa{.campo = QString::fromLatin1(p->campo),
                          .titulo = QString::fromUtf8(p->legenda),
                          .tipo = codigo.left(1),
                          .tamanho = 6};
    if (codigo.startsWith(u'C') || codigo.startsWith(u'A'))
    {
        // "C014" gives "014", so 14 becomes both the digit count and the length.
        pesquisa.inteiros = codigo.mid(1, 3).toInt();
        pesquisa.tamanho = pesquisa.inteiros;
    }
    else if (codigo.startsWith(u'N'))
    {
        // "N122" splits into 12 integer digits and 2 decimals, and the length becomes 12 + 2 + 1 =
        // 15.
        pesquisa.inteiros = codigo.mid(1, 2).toInt();
        pesquisa.decimais = codigo.mid(3, 1).toInt();
        pesquisa.tamanho = pesquisa.inteiros + pesquisa.decimais + 1;
    }
    // The dialog starts from the conditions already chosen, so searches on several columns can be
    // built up with one double click each.
    QPointer<TfrmInfPesquisa> dialogo = new TfrmInfPesquisa(pesquisa, pMatriz_SQL, this);
    ui::execModal(dialogo);
    // Whatever way the dialog was closed, its list replaces pMatriz_SQL as a whole. The rows in
    // the grid do not change until btn_ConsultaClick runs.
    if (dialogo)
    {
        pMatriz_SQL = dialogo->condicoes();
        delete dialogo.data();
    }
    resumo();
}

// Joins entries 1 to 3 of each condition, with the last one in quotes. Two conditions read like: a
// b "c" & d e "f". The text is for the user; the query is built from pMatriz_SQL.
void TfrmNFeGrade::resumo()
{
    QStringList partes;
    for (const CondicaoPesquisa &k : pMatriz_SQL)
        partes << k[1] + u' ' + k[2] + QStringLiteral(" \"") + k[3] + QStringLiteral("\" ");
    edt_Consulta->setText(partes.join(QStringLiteral("& ")));
}

// Turns the conditions into a query filter by naming the SQL column and the kind for each field.
// "nota" becomes a.nota with kind A, while "natop", whose alias is "*", stays natop with kind C. A
// field missing from the search table yields nullopt, so the column names supplied here come from
// that table.
gestao::FiltroNotas TfrmNFeGrade::filtro(const QList<CondicaoPesquisa> &condicoes)
{
    return gestao::filtroNotas(condicoes,
                               [](const QString &campo) -> std::optional<gestao::ColunaBusca>
                               {
                                   const Pesquisa *p = pesquisaDoCampo(campo);
                                   if (!p)
                                       return std::nullopt;
                                   const QString alias = QString::fromLatin1(p->alias);
                                   return gestao::ColunaBusca{
                                       (alias.isEmpty() || alias == u"*" ? QString() : alias + u'.') +
                                           QString::fromLatin1(p->campo),
                                       QLatin1Char(*p->codigo)};
                               });
}

void TfrmNFeGrade::btn_ConsultaClick()
{
    // A summary of fewer than 4 characters or an empty list of conditions counts as no search and
    // loads the unfiltered list.
    if (edt_Consulta->text().trimmed().size() < 4 || pMatriz_SQL.isEmpty())
        carrega({});
    else
        carrega(filtro(pMatriz_SQL));
}

void TfrmNFeGrade::btn_LimpaClick()
{
    // The text and the conditions are cleared together, since either one left behind would no
    // longer match the list being loaded.
    edt_Consulta->clear();
    pMatriz_SQL.clear();
    carrega({});
}

// Builds the key from the header fields, so it names the note JogaDados() last copied. The parts
// are joined without separators: note 123 of series 1 gives the issuer's 14 digits followed by
// "1231". Printing and viewing both select the note by it, so it has to match the form in which
// keys are stored.
QString TfrmNFeGrade::chaveDaNota() const
{
    // a person's note keeps the CPF padded to 14 in its key, while the grid shows the registry's 11 digits
    return fornecedores::emissorNota(edt_CnpjEmit->text()) + edt_Nota->text() + edt_Serie->text();
}

void TfrmNFeGrade::btn_ImprimeClick()
{
    const QString chave = chaveDaNota();
    // An empty issuer field means that no row has been copied to the header yet, so there is no
    // note to print.
    if (edt_CnpjEmit->text().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione uma Nota na Grade."), QStringLiteral("Alteração de Pedidos"));
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Imprimir Espelho da Nota ?")))
        return;
    // The lambda holds chave by reference, so it must be called before this method returns;
    // keeping it for later would leave it pointing at a dead variable.
    receipt::relatorios::imprimeNota(
        this, m_faces.relatorio, [&chave](db::DbQuery &q) { receipt::relatorios::preparaNotaItens(q, chave); },
        QStringLiteral("Erro DataModulo1R, Select UnicaNota"), QStringLiteral("Rel_NFe_Entrada.fr3"), false,
        edt_Loja->text());
}

void TfrmNFeGrade::btn_VisualizarClick()
{
    if (edt_CnpjEmit->text().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um Pedido na Grade. Dados serão exibidos no Cabeçano da Tela"),
                 QStringLiteral("Alteração de Pedidos"));
        return;
    }
    const QModelIndex atual = JvDBGrid1->currentIndex();
    const int r = atual.isValid() ? atual.row() : 0;
    // The details window takes the note as shown in the header. The store code has no field of its
    // own there, as edt_Loja holds the store's name, so it is read from the grid and padded to two
    // digits: "1" becomes "01" and "12" stays. propria decides whether that window will allow a
    // deletion.
    QPointer<TfrmNFeExibeDados> w =
        new TfrmNFeExibeDados({.chaveNFe = chaveDaNota(),
                               .loja = valor(r, QStringLiteral("loja")).trimmed().rightJustified(2, u'0'),
                               .cnpj = edt_CnpjEmit->text(),
                               .razaoSocial = edt_RazaoSocial->text(),
                               .nota = edt_Nota->text(),
                               .serie = edt_Serie->text(),
                               .modelo = edt_Modelo->text(),
                               .lojaTexto = edt_Loja->text(),
                               .regime = edt_Regime->text(),
                               .emissao = edt_Emissao->text(),
                               .total = edt_Total->text(),
                               .chaveAcesso = edt_Chave->text(),
                               .tipoNota = edt_TipoNota->text(),
                               .entradaSaida = edt_EntSai->text(),
                               .propria = !terceiros(edt_TipoNota->text())},
                              this, m_faces);
    ui::execModal(w);
    // Modal windows are owned here and deleted after use; the QPointer is null if the window has
    // already gone, which makes the delete harmless.
    delete w.data();
}
