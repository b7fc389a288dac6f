/*
 * Works out what a purchase of one base, given as a total quantity and a total value, becomes when
 * spread over the base's registered items, and prints the result. FormShow fills the combo from
 * the database, and btnNovoProdClick reloads the items of the chosen base, overwrites their
 * percentages in the grid with calculated figures and settles the rounding remainder. The grid is
 * the shared state: SomaItens adds up its text, and ColorButton1Click copies its rows to a local
 * table that feeds the report. The simulated figures are not written back to the main database.
 */
#include "stock/desmembra/frm_DesagregaSimula.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/report/StagingLocal.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/ProgramDir.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "stock/Numeros.h"
#include "stock/desmembra/Simulacao.h"
#include "stock/desmembra/dados/DesmembraSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using desmembra::DesmembraSql;
namespace
{
constexpr int LinhasSimula = 12;
const QString ModeloSimula = QStringLiteral("Rel_Desmembramento.fr3");

// Reads a cell or field as Money. Text that does not parse, blank text included, counts as zero,
// so callers test for zero instead of for a failed conversion.
Money valorSimula(const QString &texto)
{
    return br::parseMoney(TFuncGerais::So_Numerosv(texto.trimmed())).value_or(Money());
}

// The totals written with this format are read back through valorSimula, so the two have to agree
// on how a number is written.
QString formatoSimula(Money v)
{
    return br::formatFloat(QString::fromLatin1(br::MoneyFormat), v);
}

// The print's staged table "desmembra" in the program folder's "desmembra.db".
const QList<report::StagingLocal::Coluna> &colunasSimula()
{
    // The order here is the order of the values in each staged row, so a column added or moved
    // must be matched in ColorButton1Click. A static local is built on first use, which spares it
    // any dependence on the start-up order of other globals.
    static const QList<report::StagingLocal::Coluna> c = {
        {QStringLiteral("id"), QStringLiteral("VARCHAR(11)")},        {QStringLiteral("descricao"), QStringLiteral("VARCHAR(40)")},
        {QStringLiteral("qtde"), QStringLiteral("VARCHAR(20)")},      {QStringLiteral("venda"), QStringLiteral("VARCHAR(20)")},
        {QStringLiteral("custo"), QStringLiteral("VARCHAR(20)")},     {QStringLiteral("custototal"), QStringLiteral("VARCHAR(10)")},
        {QStringLiteral("vendatotal"), QStringLiteral("VARCHAR(10)")}};
    return c;
}

// Takes the dataset's field names from the staged columns, so that the report and the local table
// cannot drift apart.
QStringList nomesSimula()
{
    QStringList n;
    for (const auto &c : colunasSimula())
        n << c.nome;
    return n;
}
} // namespace

// The dataset gets its field names in the initialiser list, before any row exists. The grid must
// be created before limpaGrade, which writes into it.
TfrmDesagregaSimula::TfrmDesagregaSimula(QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m), frxDBDataset1(QStringLiteral("frxDBDataset1"), nomesSimula())
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmDesagregaSimula"));
    setWindowTitle(QStringLiteral("Simulação de Reclassificação de Itens"));
    resize(900, 520);
    cbItem = new QComboBox(this);
    cbItem->setMinimumWidth(320);
    edtQtde = new QLineEdit(this);
    setMaxLength(edtQtde, 8);
    edtQtde->setMaximumWidth(110);
    edtValor = new QLineEdit(this);
    setMaxLength(edtValor, 10);
    edtValor->setMaximumWidth(120);
    btnNovoProd = new QPushButton(QStringLiteral("Simular"), this);
    btnNovoProd->setObjectName(QStringLiteral("btnNovoProd"));
    ColorButton1 = new TColorButton(QStringLiteral("Imprimir"), this);
    ColorButton1->setObjectName(QStringLiteral("ColorButton1"));
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Selecione o Item Desejado"), this), 0, 0);
    g->addWidget(cbItem, 1, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Qtde.Total"), this), 0, 1);
    g->addWidget(edtQtde, 1, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Valor Total"), this), 0, 2);
    g->addWidget(edtValor, 1, 2);
    g->addWidget(btnNovoProd, 1, 3);
    g->addWidget(ColorButton1, 1, 4);
    g->setColumnStretch(5, 1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    // The leading :: is needed because the member of the same name hides the type inside the
    // class.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(8);
    TFuncGerais::DesenhaGrid(*StringGrid);
    l->addWidget(StringGrid, 1);
    edtParticipacao1 = new QLineEdit(this);
    edtParticipacao1->setReadOnly(true);
    edtParticipacao1->setMaximumWidth(120);
    edtFator1 = new QLineEdit(this);
    edtFator1->setReadOnly(true);
    edtFator1->setMaximumWidth(120);
    auto *totais = new QGridLayout;
    totais->setColumnStretch(0, 1);
    totais->addWidget(janelas::rotulo(QStringLiteral("Total Qtde:"), this), 0, 1);
    totais->addWidget(edtParticipacao1, 0, 2);
    totais->addWidget(janelas::rotulo(QStringLiteral("Total Custo:"), this), 0, 3);
    totais->addWidget(edtFator1, 0, 4);
    l->addLayout(totais);
    limpaGrade();

    FormCreate();
    OnKeyPress(edtQtde, &TFormBase::SoNumerosDecimais);
    OnKeyPress(edtValor, &TFormBase::SoNumerosDecimais);
    connect(btnNovoProd, &QPushButton::clicked, this, &TfrmDesagregaSimula::btnNovoProdClick);
    connect(ColorButton1, &QPushButton::clicked, this, &TfrmDesagregaSimula::ColorButton1Click);
}

TfrmDesagregaSimula::~TfrmDesagregaSimula() = default;

// The shared query is closed while the connection is still up, and only then does the form
// disconnect.
void TfrmDesagregaSimula::closeEvent(QCloseEvent *event)
{
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
    // Qt deletes the window once the close event has been accepted, so a pointer to this form must
    // not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}

// Puts the titles back after each clearing. Code elsewhere addresses the columns by number: 3
// quantity, 4 unit cost, 5 total cost, 6 unit sale, 7 total sale.
void TfrmDesagregaSimula::limpaGrade()
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasSimula);
    janelas::montaTitulos(StringGrid, {{" Nº", 50},
                                       {" Id", 60},
                                       {" Descrição", 260},
                                       {" Qtde", 80},
                                       {" Custo", 80},
                                       {" Custo Tot", 80},
                                       {" Venda", 80},
                                       {" Venda Tot", 80}});
}

// Loads the bases each time it runs. If the connection or the query fails, it returns with the
// grid cleared and the combo and pVetItens as they were.
void TfrmDesagregaSimula::FormShow()
{
    limpaGrade();
    QList<QStringList> bases;
    if (!janelas::conecta(this) ||
        !janelas::passoBanco(this,
                             {.local = QStringLiteral("ExecSql GravaEanBanco, Desagregação CONS"),
                              .texto = QStringLiteral("Problema na Gravação %1")},
                             [&] { bases = desmembra::dados(meios().banco.conexao()).bases(); }))
        return;
    // Replaced together with the combo's entries and in the same order, because btnNovoProdClick
    // uses the combo index to find the id in this list.
    pVetItens = bases;
    cbItem->clear();
    if (bases.isEmpty())
    {
        Mensagem(QStringLiteral("Nenhum Item de Desagregação Cadastrado"));
        return;
    }
    for (const QStringList &b : bases)
        cbItem->addItem(b[1]);
    // A combo selects its first entry by itself when filled; -1 undoes that, so the user has to
    // make a choice.
    cbItem->setCurrentIndex(-1);
}

// Puts the stored items of the base into the grid. At this point columns 3 to 5 hold
// participation, markup and cost factor, not the quantities and costs their titles announce;
// btnNovoProdClick replaces them. On false the grid has not been touched.
bool TfrmDesagregaSimula::leItens(qint64 base)
{
    QList<QStringList> itens;
    if (!janelas::conecta(this) ||
        !janelas::passoBanco(this,
                             {.local = QStringLiteral("ExecSql GravaEanBanco, Desagregação CONS2"),
                              .texto = QStringLiteral("Problema na Gravação %1")},
                             [&] { itens = desmembra::dados(meios().banco.conexao()).itens(base); }))
        return false;
    limpaGrade();
    // One extra row for the titles, and never fewer than LinhasSimula: 5 items keep 12 rows, 15
    // items need 16.
    StringGrid->setRowCount(qMax(LinhasSimula, int(itens.size()) + 1));
    for (int i = 0; i < itens.size(); ++i)
        StringGrid->setRows(i + 1, itens[i]);
    SomaItens();
    return true;
}

// Adds up the text shown in columns 3 and 5, so the totals match what the user sees, not the
// unrounded results. A row counts only if it has an item id in column 1.
void TfrmDesagregaSimula::SomaItens()
{
    Money q, c;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (!StringGrid->Cells(1, r).trimmed().isEmpty())
        {
            q += valorSimula(StringGrid->Cells(3, r));
            c += valorSimula(StringGrid->Cells(5, r));
        }
    edtParticipacao1->setText(formatoSimula(q));
    edtFator1->setText(formatoSimula(c));
}

// Checks the input, reloads the items, calculates each row, then corrects the remainder. Nothing
// in the grid changes until all the checks have passed.
void TfrmDesagregaSimula::btnNovoProdClick()
{
    const int i = cbItem->currentIndex();
    if (i < 0 || i >= pVetItens.size())
    {
        Mensagem(QStringLiteral("Selecione um Item, por Gentileza"));
        cbItem->setFocus();
        return;
    }
    const Money q = valorSimula(edtQtde->text());
    const Money v = valorSimula(edtValor->text());
    if (q.isZero())
    {
        Mensagem(QStringLiteral("Informe a Qtd.Total"));
        edtQtde->setFocus();
        return;
    }
    if (v.isZero())
    {
        Mensagem(QStringLiteral("Informe o Valor Total"));
        edtValor->setFocus();
        return;
    }
    // Quantity and value are both known to be nonzero here, which the unit value derived from them
    // relies on.
    const Money u = simulacao::unitario(q, v);
    // The reload is needed on each run: the previous simulation overwrote the percentages, and
    // calculating from those cells again would treat quantities and costs as percentages.
    if (!leItens(pVetItens[i][0].toLongLong()))
        return;
    int maiorCusto = -1, maiorQtde = -1;
    Money custoMax, qtdeMax;
    // Keeps the calculated figures by row, so the correction below starts from them and not from
    // the formatted cell text.
    QHash<int, simulacao::Resultado> resultados;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        if (StringGrid->Cells(1, r).trimmed().isEmpty())
            continue;
        // All three inputs are read before the setCells calls below overwrite the same cells.
        const simulacao::Item item{valorSimula(StringGrid->Cells(3, r)), valorSimula(StringGrid->Cells(4, r)),
                        valorSimula(StringGrid->Cells(5, r))};
        const simulacao::Resultado res = simulacao::calcula(q, u, item);
        resultados.insert(r, res);
        StringGrid->setCells(3, r, stock::textoCurto(res.quantidade));
        StringGrid->setCells(4, r, formatoSimula(res.custo));
        StringGrid->setCells(5, r, formatoSimula(res.custoTotal));
        StringGrid->setCells(6, r, formatoSimula(res.venda));
        StringGrid->setCells(7, r, formatoSimula(res.vendaTotal));
        // the first row wins a tie; a row with nothing takes no remainder
        if (res.custoTotal > custoMax)
        {
            custoMax = res.custoTotal;
            maiorCusto = r;
        }
        if (res.quantidade > qtdeMax)
        {
            qtdeMax = res.quantidade;
            maiorQtde = r;
        }
    }
    SomaItens();
    // The total is read back as displayed, so the difference includes what formatting rounded
    // away. With a value of 100,00 and three rows of exactly 33,33, the total is 99,99 and the
    // first row becomes 33,34. Only the total cost cell changes; the unit cost stays as
    // calculated.
    const Money t = valorSimula(edtFator1->text());
    if (t != v && maiorCusto > 0)
    {
        StringGrid->setCells(5, maiorCusto, stock::textoCurto(resultados[maiorCusto].custoTotal + (v - t)));
        edtFator1->setText(stock::textoCurto(v));
    }
    // The same settlement for quantity. The row that takes it is chosen separately and may differ
    // from the one that took the cost remainder.
    const Money tq = valorSimula(edtParticipacao1->text());
    if (tq != q && maiorQtde > 0)
    {
        StringGrid->setCells(3, maiorQtde, stock::textoCurto(resultados[maiorQtde].quantidade + (q - tq)));
        edtParticipacao1->setText(stock::textoCurto(q));
    }
}

// Stages the grid in a local table, reads it back into the dataset and opens the preview. Each
// step that returns text reports an error by it; an empty string means success.
void TfrmDesagregaSimula::ColorButton1Click()
{
    // the system SQLite is linked in: there is no library file to look for
    report::StagingLocal local(QStringLiteral("desmembra.db"), QStringLiteral("desmembra"), colunasSimula());
    local.setExclusaoObrigatoria(true);
    if (const QString e = local.cria(); !e.isEmpty())
    {
        // Recognises this failure by the opening words of its message, so rewording that text in
        // the staging class would send it to the else branch.
        if (e.startsWith(QStringLiteral("Não Consegui Criar o Banco Local")))
        {
            ui::showMessage(e, QString(), ui::MsgKind::Plain, this);
            ui::showMessage(QStringLiteral("Avise a Manutenção, Sqlite Local"), QString(), ui::MsgKind::Plain, this);
        }
        else
            Mensagem(e);
        return;
    }
    // The local table has already been created by now; answering no only stops it from being
    // filled and printed.
    if (!Confirma(QStringLiteral("Podemos Imprimir ?")))
        return;
    QList<QStringList> staged;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        // Leaves out the unused rows, and also a row whose description has two characters or
        // fewer.
        if (StringGrid->Cells(2, r).trimmed().size() <= 2)
            continue;
        // Follows the staged columns, not the grid: the unit sale price (6) goes before unit cost
        // (4) and total cost (5).
        staged << QStringList{StringGrid->Cells(1, r), StringGrid->Cells(2, r), StringGrid->Cells(3, r),
                              StringGrid->Cells(6, r), StringGrid->Cells(4, r), StringGrid->Cells(5, r),
                              StringGrid->Cells(7, r)};
    }
    if (const QString e = local.enche(staged); !e.isEmpty())
    {
        Mensagem(e);
        return;
    }

    // A missing template goes to ChecaRelatorio first; loadFromFile below then decides whether
    // there is a report to print.
    const QString caminho = programdir::path() + QStringLiteral("Relatorios/") + ModeloSimula;
    if (!QFileInfo::exists(caminho))
        TFuncGerais::ChecaRelatorio(caminho, ModeloSimula, sessao().pastaVersao);
    // a read that fails prints an empty list
    local.le(frxDBDataset1);
    if (!frxReport1.loadFromFile(caminho))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"),
                 QStringLiteral("Impressão da Nota 3"));
        return;
    }
    frxReport1.addDataset(&frxDBDataset1);
    // the chain's first store: "NN-name | ..." gives "name"
    const QString loja = sessao().lojasRede.value(1).mid(3).section(QStringLiteral(" |"), 0, 0);
    frxReport1.setVariable(QStringLiteral("Loja"), loja);
    frxReport1.setVariable(QStringLiteral("Cliente"), loja);
    frxReport1.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
    // Printing uses the local table and opens no database connection here, hence desconecta =
    // false.
    if (!frxReport1.prepare())
    {
        janelas::falhou(this,
                        {.local = QStringLiteral("Impressão Desmembramento "),
                         .texto = QStringLiteral("Problemas c/Reltório"),
                         .titulo = {},
                         .desconecta = false},
                        frxReport1.errorString());
        return;
    }
    frxReport1.showPreview(this);
}
