/*
 * Lists production orders in a grid, shows the current one in read-only fields, and offers a
 * column search, a reprint and the way to a new order. carrega reads the rows into m_linhas and
 * copies them to the grid; JogaDados then moves the current grid row into the fields, and the
 * reprint takes its order number from there. A double click on a heading collects search
 * conditions in pMatriz_SQL, which btnBuscaClick turns into a filter for the next carrega. The
 * Colunas table ties it together: its order is the order of the query fields, the grid columns and
 * the indexes used in JogaDados.
 */
#include "stock/producao/frm_ProducaoGrade.h"

#include "core/Meios.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "stock/inventario/JanelaInventario.h"
#include "stock/producao/dados/Producao.h"
#include "stock/producao/frm_Producao.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
struct Coluna
{
    // Sent to the query as a field name and also used as the key by colunaDoCampo.
    const char *campo;
    const char *titulo;
    int largura;
    const char *busca;  // caption in the search, empty when it cannot be searched
    // The first letter is the kind (C text, N number, D date) and steers sorting, the search
    // dialog and the filter. C is followed by three digits of length; N by two digits of integer
    // places and one of decimals, so N104 means 10 and 4.
    const char *codigo; // type code
};
// Adding or moving an entry shifts the fixed indexes in JogaDados, such as 5 for data_prod and 10
// for id_loja, so both must change together.
const Coluna Colunas[] = {
    {"id_ordem", "Ordem Nº", 72, "Ordem Nº", "N100"},
    {"id_prod", "Id", 60, "Id", "N100"},
    {"descricao", "Descrição", 300, "Descrição", "C030"},
    {"tempo", "Tempo Prod", 80, "", ""},
    {"ganho_perda", "Ganho/Perda", 140, "Ganho/Perda", "C030"},
    {"data_prod", "Data Prod.AAMMDD", 130, "Data Prod.", "D"},
    {"hora_prod", "Hora Prod.", 70, "Hora hh:mm:ss", "C008"},
    {"custo_tot", "Custo Tot.", 75, "Custo Tot.", "N104"},
    {"peso_tot", "Peso Total", 75, "Peso Total", "N104"},
    {"quant", "Qtd.Produção", 95, "Qtd.Produção", "N104"},
    {"id_loja", "Id Loja", 50, "Id Loja", "N020"},
    {"obs", "Observação", 280, "Observação", "C040"},
    {"id_usu", "Id Usuário", 60, "Id Usuário", "N040"},
};
constexpr int NColunas = int(std::size(Colunas));

// Finds a column by field name, but only if it has a search caption. A field such as tempo gives
// null just like an unknown one, which keeps it out of the search dialog.
const Coluna *colunaDoCampo(const QString &campo)
{
    for (const Coluna &c : Colunas)
        if (campo == QLatin1String(c.campo) && *c.busca)
            return &c;
    return nullptr;
}
} // namespace

TfrmProducaoGrade::TfrmProducaoGrade(QWidget *parent, const janelas::MeiosTodosRelatorio &m)
    : TFormBase(parent, m), m_relatorio(m.relatorio), m_faces(m)
{
    setObjectName(QStringLiteral("frmProducaoGrade"));
    setWindowTitle(QStringLiteral("Fabrica Itens Compostos(Ordem Produção)"));
    JvDBGrid1 = new StringGrid(this);
    JvDBGrid1->setColCount(NColunas);
    // Row 0 holds the headings, so two rows leave one blank record row; carrega keeps the same
    // minimum.
    JvDBGrid1->setRowCount(2);
    QStringList titulos;
    for (int c = 0; c < NColunas; ++c)
    {
        titulos << QString::fromUtf8(Colunas[c].titulo);
        JvDBGrid1->setColWidth(c, Colunas[c].largura);
    }
    JvDBGrid1->setRows(0, titulos);
    JvDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Makes a read-only field; a width of 0 leaves the size to the layout.
    auto ro = [this](int largura = 0) {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        if (largura)
            e->setFixedWidth(largura);
        return e;
    };
    edt_Consulta = ro();
    edtRegistros = ro(90);
    // Hidden, yet needed: btn_ProduzClick reads the number of the order to reprint from it.
    edt_IdOrdem = ro(80);
    edt_IdOrdem->setVisible(false);
    edt_Id = ro(100);
    edt_descricao = ro();
    edt_Obs = ro();
    edt_Quantidade = ro(90);
    edt_Tempo = ro(80);
    lblGanhoPerda = new QLabel(this);
    edt_PesoTot2 = ro(90);
    edt_CustoT2 = ro(90);
    edt_CustoT2->setVisible(false);
    edt_Data = ro(80);
    cb_Lojas = new QComboBox(this);
    cb_Lojas->setEnabled(false);
    edt_TipoComposicao = ro(140);
    btnBusca = new QPushButton(QStringLiteral("Busca"), this);
    btn_Limpa = new QPushButton(QStringLiteral("Limpa Pesquisa"), this);
    btn_Produz = new QPushButton(QStringLiteral("Reimprime Ordem Produção"), this);
    btnNovaOrdem = new QPushButton(QStringLiteral("Nova Ordem   Produção"), this);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Produto"), this), 0, 0);
    g->addWidget(edt_Id, 0, 1);
    g->addWidget(edt_descricao, 0, 2, 1, 3);
    g->addWidget(edt_TipoComposicao, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 1, 0);
    g->addWidget(edt_Quantidade, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Tempo"), this), 1, 2);
    g->addWidget(edt_Tempo, 1, 3);
    g->addWidget(lblGanhoPerda, 1, 4);
    g->addWidget(edt_Data, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Peso Total"), this), 2, 0);
    g->addWidget(edt_PesoTot2, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Loja"), this), 2, 2);
    g->addWidget(cb_Lojas, 2, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Observação"), this), 3, 0);
    g->addWidget(edt_Obs, 3, 1, 1, 5);
    g->setColumnStretch(4, 1);
    auto *busca = new QHBoxLayout;
    busca->addWidget(edt_Consulta, 1);
    busca->addWidget(btnBusca);
    busca->addWidget(btn_Limpa);
    auto *dica = new QLabel(QStringLiteral("Click sobre o Cabeçaho da Grade Ordena Crescente ou Decrescente,  Duplo Click "
                                           "Seleciona a Coluna para Argumento de Pesquisa (Filtro)"),
                            this);
    dica->setWordWrap(true);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Registros"), this));
    rodape->addWidget(edtRegistros);
    rodape->addStretch();
    rodape->addWidget(btn_Produz);
    rodape->addWidget(btnNovaOrdem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(busca);
    layout->addWidget(dica);
    layout->addWidget(JvDBGrid1, 1);
    layout->addLayout(rodape);
    resize(1000, 600);

    // Qt reports the first click of a double click as a click of its own, so TitleClick has
    // already sorted the column when TitleDblClick opens the search.
    connect(JvDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TitleClick(c); });
    connect(JvDBGrid1->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int c) { TitleDblClick(c); });
    // the selected order follows the current row however it moves (a click, Enter, the arrows), so the reprint
    // prints the highlighted order
    connect(JvDBGrid1, &StringGrid::celulaAtual, this, [this] { JogaDados(); });
    connect(JvDBGrid1, &QAbstractItemView::clicked, this, [this] { JogaDados(); });
    connect(JvDBGrid1, &QAbstractItemView::activated, this, [this] { JogaDados(); });
    // Enter in the grid shows the order; it presses no button of the window
    for (QPushButton *b : {btnBusca, btn_Limpa, btn_Produz, btnNovaOrdem})
        b->setAutoDefault(false);
    JvDBGrid1->gridModel()->cellStyle = [](int, int row, int role) -> QVariant
    {
        if (role != Qt::BackgroundRole)
            return {};
        return row % 2 ? producao::CorLinhaA : producao::CorLinhaB; // odd records, even records
    };
    connect(btnBusca, &QPushButton::clicked, this, [this] { btnBuscaClick(); });
    connect(btn_Limpa, &QPushButton::clicked, this, [this] { btn_LimpaClick(); });
    connect(btn_Produz, &QPushButton::clicked, this, [this] { btn_ProduzClick(); });
    connect(btnNovaOrdem, &QPushButton::clicked, this, [this] { btnNovaOrdemClick(); });
    FormCreate();
}

TfrmProducaoGrade::~TfrmProducaoGrade() = default;

void TfrmProducaoGrade::closeEvent(QCloseEvent *event)
{
    // Qt looks at this attribute after the close event, so setting it here is early enough: the
    // window is deleted once the close is accepted, and no pointer to it may be used later.
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}

// Starts each showing without conditions and with at most 50 orders. The stores must be in
// cb_Lojas before JogaDados runs, because it looks up the order's store among the entries.
void TfrmProducaoGrade::FormShow()
{
    pMatriz_SQL.clear();
    carrega({}, 50);
    inventario::carregaLojas(cb_Lojas, meios().sessao);
    JogaDados();
    edt_TipoComposicao->setText(QStringLiteral("Produto Composto"));
}

// Reads up to `limite` orders and rebuilds the grid, returning false when the database step fails.
// In that case the grid keeps its former rows while m_linhas is already empty, so a following
// JogaDados blanks the fields and the reprint finds no order.
bool TfrmProducaoGrade::carrega(const producao::Filtro &f, int limite)
{
    m_linhas.clear();
    QStringList campos;
    for (const Coluna &c : Colunas)
        campos << QString::fromLatin1(c.campo);
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Erro Select frm_PedidosGrade, PedidosGrade"),
                              .texto = QStringLiteral("Erro de Conexão c/ Servidor/Internet  >> %1")},
                             [&]
                             {
                                 // A missing connection is thrown, so it leaves the step the same
                                 // way as an error of the query.
                                 if (!janelas::conecta(this))
                                     throw janelas::erroSemConexao();
                                 m_linhas = producao::ordens(meios().banco.conexao(), campos, f, limite);
                             }))
        return false;
    // One row more than the records, for the headings: 50 records give 51 rows, and none still
    // gives 2.
    JvDBGrid1->setRowCount(std::max<int>(2, int(m_linhas.size()) + 1));
    // Runs at least once, so an empty result overwrites row 1 with blanks instead of leaving an
    // old order there.
    for (int r = 0; r < std::max<int>(1, int(m_linhas.size())); ++r)
        JvDBGrid1->setRows(r + 1, r < m_linhas.size() ? m_linhas[r] : QStringList(NColunas, QString()));
    JvDBGrid1->setRow(1);
    edtRegistros->setText(br::formatFloat(QStringLiteral("#,###,###0"), double(m_linhas.size())));
    return true;
}

// Copies the current grid row into the fields. It reads the grid's text by column index, so it
// relies on the order of Colunas.
void TfrmProducaoGrade::JogaDados()
{
    const int r = JvDBGrid1->Row();
    // Only rows 1 to the number of records hold an order. The heading row and the blank filler row
    // give a list of empty strings as long as Colunas, so the indexes below stay valid.
    const QStringList l = r >= 1 && r <= m_linhas.size() ? JvDBGrid1->Rows(r) : QStringList(NColunas, QString());
    edt_IdOrdem->setText(l[0]);
    edt_Id->setText(l[1]);
    edt_descricao->setText(l[2]);
    edt_Tempo->setText(l[2].size() > 1 ? l[3] : QString());
    lblGanhoPerda->setText(l[4]);
    const QString d = l[5];
    // The date arrives as year, month, day in six digits: "240315" becomes "15/03/24". Any other
    // length shows nothing.
    edt_Data->setText(d.size() == 6 ? d.mid(4, 2) + u'/' + d.mid(2, 2) + u'/' + d.left(2) : QString());
    edt_CustoT2->setText(l[7]);
    edt_PesoTot2->setText(l[8]);
    edt_Quantidade->setText(l[9]);
    edt_Obs->setText(l[11]);
    // Store entries start with a two-digit code, so "7" is padded to "07" before the comparison.
    // Without a store or a match the index stays -1 and the box shows no selection.
    const QString loja = l[10].isEmpty() ? QString() : l[10].rightJustified(2, u'0');
    int indice = -1;
    for (int i = 0; i < cb_Lojas->count() && !loja.isEmpty(); ++i)
        if (cb_Lojas->itemText(i).left(2) == loja)
            indice = i;
    cb_Lojas->setCurrentIndex(indice);
}

// Sorts the loaded rows in memory, without a new query. m_colunaOrdem remembers the column last
// sorted ascending; a second click on it sorts descending and resets it to -1, so a third click is
// ascending again.
void TfrmProducaoGrade::TitleClick(int coluna)
{
    const bool desc = coluna == m_colunaOrdem;
    m_colunaOrdem = desc ? -1 : coluna;
    // Numbers need their own comparison, since as text "10" would come before "9". Dates can stay
    // text because year, month, day order sorts correctly within a century.
    const bool numero = *Colunas[coluna].codigo == 'N';
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [=](const QStringList &a, const QStringList &b) {
        const bool menor = numero ? producao::le(QString(a[coluna]).replace(u'.', u',')) <
                                        producao::le(QString(b[coluna]).replace(u'.', u','))
                                  : a[coluna] < b[coluna];
        // This is the comparison with its operands swapped, not the negation of `menor`: equal
        // values must give false both ways, as std::stable_sort requires, and then keep their
        // previous order.
        const bool maior = numero ? producao::le(QString(b[coluna]).replace(u'.', u',')) <
                                        producao::le(QString(a[coluna]).replace(u'.', u','))
                                  : b[coluna] < a[coluna];
        return desc ? maior : menor;
    });
    for (int r = 0; r < m_linhas.size(); ++r)
        JvDBGrid1->setRows(r + 1, m_linhas[r]);
}

// Opens the condition dialog for one column. The dialog starts from the present conditions and its
// list replaces them; the grid changes only when btnBuscaClick runs.
void TfrmProducaoGrade::TitleDblClick(int coluna)
{
    const Coluna *c = colunaDoCampo(QString::fromLatin1(Colunas[coluna].campo));
    if (!c)
    {
        Mensagem(QStringLiteral("Consulta Não habilitada no nosso Banco"), QStringLiteral("Seleção de Campos p/Consulta"));
        return;
    }
    const QString codigo = QString::fromLatin1(c->codigo);
    ColunaPesquisa pesquisa{
        .campo = QString::fromLatin1(c->campo), .titulo = QString::fromUtf8(c->busca), .tipo = codigo.left(1)};
    // Splits the type code into sizes: "C030" gives 30, "N104" gives 10 integer places and 4
    // decimals, and a date takes 6.
    if (codigo.startsWith(u'C'))
        pesquisa.inteiros = codigo.mid(1, 3).toInt();
    else if (codigo.startsWith(u'N'))
    {
        pesquisa.inteiros = codigo.mid(1, 2).toInt();
        pesquisa.decimais = codigo.mid(3, 1).toInt();
    }
    else
        pesquisa.inteiros = 6;
    pesquisa.tamanho = codigo.startsWith(u'D') ? 10 : pesquisa.inteiros;
    // QPointer becomes null if the dialog is destroyed during its modal loop, so the code below
    // neither reads nor deletes a dead object.
    QPointer<TfrmInfPesquisa> dialogo = new TfrmInfPesquisa(pesquisa, pMatriz_SQL, this);
    ui::execModal(dialogo);
    if (dialogo)
    {
        pMatriz_SQL = dialogo->condicoes();
        delete dialogo.data();
    }
    QStringList partes;
    // This text is for display; the query is built from pMatriz_SQL. btnBuscaClick does check its
    // length, though, so an empty text means no filter.
    for (const CondicaoPesquisa &k : pMatriz_SQL)
        partes << k[1] + u' ' + k[2] + QStringLiteral(" \"") + k[3] + QStringLiteral(" \" ");
    edt_Consulta->setText(partes.join(QStringLiteral("& ")));
}

producao::Filtro TfrmProducaoGrade::filtro(const QList<CondicaoPesquisa> &criterios)
{
    // The callback gives the kind letter of a searchable column and a null character for a field
    // that is not in the table or has no search caption.
    return producao::filtro(criterios,
                            [](const QString &campo)
                            {
                                const Coluna *c = colunaDoCampo(campo);
                                return c ? QLatin1Char(*c->codigo) : QChar();
                            });
}

void TfrmProducaoGrade::btnBuscaClick()
{
    // A filter needs both a displayed text of at least 4 characters and a stored condition;
    // otherwise the unfiltered first 50 are loaded. A filtered search may bring up to 4000 rows.
    if (edt_Consulta->text().trimmed().size() < 4 || pMatriz_SQL.isEmpty())
        carrega({}, 50);
    else
        carrega(filtro(pMatriz_SQL), 4000);
    JogaDados();
}

void TfrmProducaoGrade::btn_LimpaClick()
{
    // Text and list are cleared together because btnBuscaClick looks at both.
    edt_Consulta->clear();
    pMatriz_SQL.clear();
    carrega({}, 50);
    JogaDados();
}

void TfrmProducaoGrade::btn_ProduzClick()
{
    // An empty field converts to 0, so without a selected order the button does nothing.
    const int ordem = edt_IdOrdem->text().toInt();
    if (ordem <= 0)
        return;
    if (Confirma(QStringLiteral("Confirma a ReImpressão da O.Produção ?")))
        TfrmProducao::Imprime(*this, m_relatorio, ordem);
}

// Opens the order window by its registered name. A profile without access closes this list as
// well, and an order window that is already open is used instead of a second one.
void TfrmProducaoGrade::btnNovaOrdemClick()
{
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
    {
        close();
        return;
    }
    if (forms::trazAberta<TfrmProducao>())
        return;
    const auto classe = forms::findClass(QStringLiteral("TfrmProducao"));
    if (!classe)
    {
        Mensagem(QStringLiteral("Classe / Form não Registrado !"));
        return;
    }
    // The cast gives null for anything that is not a QDialog, and then nothing opens. The window
    // deletes itself on closing, so `w` must not be touched after execModal.
    if (auto *w = qobject_cast<QDialog *>(classe->create(this, m_faces)))
    {
        w->setAttribute(Qt::WA_DeleteOnClose);
        ui::execModal(w);
    }
}
