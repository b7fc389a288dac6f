/*
 * Builds one window for two reports on exchanged goods: filters for store, supplier and period on
 * top, a grid below, and buttons that list, print or export. Each of these three actions first
 * runs confere, which checks the filters and refreshes pLoja, and then a database step through
 * passo, where abre turns the filters into a query on the report module. The grid or a report
 * template is filled from that open query, and fecha closes it and disconnects the module.
 * m_porFornecedor, set at construction, decides whether a supplier must be given.
 */
#include "stock/avarias/frm_ImpTroca.h"

#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Meios.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "stock/avarias/AvariasComum.h"
#include "stock/avarias/dados/AvariasSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString SemRegistrosRel = QStringLiteral("Não existem registros de trocas para esta pesquisa.");
const QString TituloSemRegistrosRel = QStringLiteral("Trocas por fornecedor.");
const QString ModeloRel = QStringLiteral("TrocasFornecedor.fr3");
const QString ModeloPlanilhaRel = QStringLiteral("TrocasFornecedorXLS.fr3");
} // namespace

TfrmImpTroca::TfrmImpTroca(QWidget *parent, const janelas::MeiosRelatorio &m, Fornecedor fornecedor)
    : janelas::JanelaRelatorio<TFormBase>(parent, m,
                                          {.periodo = janelas::Periodo::Nenhum, .limite = false, .alturaImprime = 0}),
      m_porFornecedor(fornecedor == Fornecedor::Obrigatorio), m_faces(m)
{
    mostraSoNaPrimeira();
    const bool porFornecedor = m_porFornecedor;
    const QString nome = porFornecedor ? QStringLiteral("TfrmImpTrocaPorFornec") : QStringLiteral("TfrmImpTrocaFornec");
    forms::nomeia(this, nome);
    resize(1160, 560);
    auto *g = new QGridLayout;
    cmbLojas->setMinimumWidth(220);
    edtCNPJ = new QLineEdit(this);
    edtCNPJ->setMaximumWidth(170);
    // Typing is restricted only where the supplier is optional; the other window also accepts
    // punctuation, which abre strips before the search.
    if (!porFornecedor)
    {
        setNumbersOnly(edtCNPJ);
        setMaxLength(edtCNPJ, 15);
    }
    btnConsulta = new QPushButton(QStringLiteral("Busca"), this);
    dteInicio = new QDateEdit(this);
    dteFinal = new QDateEdit(this);
    for (QDateEdit *d : {dteInicio, dteFinal})
    {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    edtQuantVias = new QLineEdit(this);
    edtQuantVias->setMaximumWidth(60);
    setNumbersOnly(edtQuantVias);
    btnTudo = new QPushButton(QStringLiteral("Imprime todos"), this);
    // Hidden where a supplier is required, because the button's only effect is to clear that
    // field.
    btnTudo->setVisible(!porFornecedor);
    auto acao = [this](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        return b;
    };
    btnBusca = acao("btnBusca", QStringLiteral("Consulta"), QStringLiteral("Carrega a lista..."));
    btnFecha = acao("btnFecha", QStringLiteral("Sair"), QString());
    // the base's buttons as these windows draw theirs, between the list's and the exit
    btnExcel->setMinimumHeight(0);
    btnExcel->setToolTip(QStringLiteral("Exportar..."));
    btnImprime->setToolTip(QStringLiteral("Imprimir..."));
    // The base creates its buttons before this window creates its own, so without these two calls
    // Tab would not follow the row from left to right.
    setTabOrder(btnBusca, btnExcel);
    setTabOrder(btnExcel, btnImprime);
    g->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this), 0, 0);
    g->addWidget(cmbLojas, 1, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("CNPJ do fornecedor:"), this), 0, 1);
    g->addWidget(edtCNPJ, 1, 1);
    g->addWidget(btnConsulta, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Data inicial:"), this), 0, 3);
    g->addWidget(dteInicio, 1, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Data final:"), this), 0, 4);
    g->addWidget(dteFinal, 1, 4);
    g->addWidget(janelas::rotulo(QStringLiteral("Quantidade de vias:"), this), 0, 5);
    g->addWidget(edtQuantVias, 1, 5);
    g->addWidget(btnTudo, 1, 6);
    // Column 7 holds no widget and takes the spare width, which keeps the filters packed to the
    // left.
    g->setColumnStretch(7, 1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    // The member hides the class of the same name, so the type needs the leading ::.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    TFuncGerais::DesenhaGrid(*StringGrid);
    l->addWidget(StringGrid, 1);
    lbl17 = new QLabel(this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lbl17, 1);
    for (QPushButton *b : {btnBusca, btnExcel, btnImprime, btnFecha})
        botoes->addWidget(b);
    l->addLayout(botoes);
    inicializaGrid();

    // Runs before the connections below, so a widget changed in there does not trigger this
    // window's slots.
    FormCreate();
    // activated is emitted for a user's choice only, so the setCurrentIndex calls in FormShow and
    // desabilita do not run cmbLojasChange.
    connect(cmbLojas, &QComboBox::activated, this, &TfrmImpTroca::cmbLojasChange);
    connect(dteInicio, &QDateEdit::dateChanged, this, &TfrmImpTroca::dteInicioChange);
    connect(dteFinal, &QDateEdit::dateChanged, this, &TfrmImpTroca::dteFinalChange);
    connect(btnConsulta, &QPushButton::clicked, this, &TfrmImpTroca::btnConsultaClick);
    connect(btnTudo, &QPushButton::clicked, this, &TfrmImpTroca::btnTudoClick);
    connect(btnBusca, &QPushButton::clicked, this, &TfrmImpTroca::btnBuscaClick);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmImpTroca::btnImprimeClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmImpTroca::btnExcelClick);
    connect(btnFecha, &QPushButton::clicked, this, &TfrmImpTroca::btnFechaClick);
    // Only where a supplier is required does a click on a listed row copy that row's CNPJ/CPF into
    // the filter.
    if (porFornecedor)
        connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmImpTroca::StringGridClick);
    // The object name is the class-like name without its first letter: "TfrmImpTrocaFornec"
    // becomes "frmImpTrocaFornec".
    setObjectName(nome.mid(1));
    setWindowTitle(porFornecedor ? QStringLiteral("Imprime Trocas Por Fornecedor - RTR011")
                                 : QStringLiteral("Imprime Trocas de Fornecedores Por Período - RTR011 b"));
}

void TfrmImpTroca::closeEvent(QCloseEvent *event)
{
    // Qt looks at this attribute after the close event has been handled, so setting it this late
    // still frees the window once the close is accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}

void TfrmImpTroca::FormShow()
{
    desabilita();
    cmbLojas->clear();
    // The all-stores entry is offered to users who have every store: 3 of 3 gets it, 2 of 3 does
    // not. The second test keeps 0 of 0 from passing when no stores are loaded.
    if (sessao().qtLojasUsuario >= sessao().qtLojas && sessao().qtLojas > 0)
        cmbLojas->addItem(QStringLiteral("00-Multilojas"));
    // Starts at 1 because the first store sits there, which is also where variaveis looks for it.
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cmbLojas->addItem(sessao().lojasRede[i]);
    // QComboBox selects the first item added to an empty list by itself. Going back to -1 forces a
    // deliberate choice and lets confere notice that none was made.
    cmbLojas->setCurrentIndex(-1);
}

// Puts the filters back to their starting state without disabling a widget. Besides FormShow,
// imprime and exportaXLS call it once a report is done, so the store has to be chosen again before
// the next one.
void TfrmImpTroca::desabilita()
{
    edtCNPJ->clear();
    cmbLojas->setCurrentIndex(-1);
    pLoja.clear();
    edtQuantVias->setText(QStringLiteral("1"));
    lbl17->setText(QStringLiteral("-------------------"));
    // Without the blockers, moving the start to today while the final date still lies in the past
    // would make periodo show its warning in the middle of the reset.
    const QSignalBlocker a(dteInicio), b(dteFinal);
    dteInicio->setDate(relogio::hoje());
    dteFinal->setDate(relogio::hoje());
    inicializaGrid();
}

// The column positions are relied on elsewhere: StringGridClick reads the CNPJ/CPF from column 1
// and resultadoTabelaGrid formats columns 1 and 8. Reordering the titles means changing those and
// the order of the query's rows too.
void TfrmImpTroca::inicializaGrid()
{
    StringGrid->setColCount(10);
    TFuncGerais::LimpaGrid(*StringGrid, 6);
    janelas::montaTitulos(StringGrid, {{"Id.", 30},
                                       {"CNPJ", 130},
                                       {"Nome fantasia", 190},
                                       {"Id.produto", 60},
                                       {"Descrição", 190},
                                       {"Desc.troca", 100},
                                       {"Quantidade", 70},
                                       {"Qt.que foi trocada", 100},
                                       {"Data do cadastro", 90},
                                       {"Hora do cadastro", 90}});
}

void TfrmImpTroca::cmbLojasChange()
{
    // The first two characters are the store's number, so "00-Multilojas" gives "00".
    pLoja = cmbLojas->currentText().left(2);
    // A user with every store needs no check; for the others checaLoja gets the combo and the
    // number just read.
    if (sessao().qtLojasUsuario >= sessao().qtLojas)
        return;
    avarias::checaLoja(this, cmbLojas, pLoja);
}

// Keeps the start from passing the end, whichever of the two was edited, by pulling the start
// back: with 10/05 to 03/05 both become 03/05. Equal dates are accepted as a period of one day.
void TfrmImpTroca::periodo()
{
    if (dteFinal->date() < dteInicio->date())
    {
        Mensagem(QStringLiteral("A data inicial não pode ser maior que a data final."));
        // Keeps the correction from emitting dateChanged and entering this method a second time.
        const QSignalBlocker b(dteInicio);
        dteInicio->setDate(dteFinal->date());
    }
}

void TfrmImpTroca::dteInicioChange()
{
    periodo();
}

void TfrmImpTroca::dteFinalChange()
{
    periodo();
}

void TfrmImpTroca::btnConsultaClick()
{
    // A look-up that ends without a supplier falls back to a default-constructed record, so its
    // key replaces whatever the field held before.
    edtCNPJ->setText(consulta::abre<TfrmConsFornec>(this, m_faces).value_or(FornecedorConsultado{}).cnpjCpf);
}

// A blank supplier is what abre reads as no supplier filter. The listing or report still has to be
// started with its own button.
void TfrmImpTroca::btnTudoClick()
{
    edtCNPJ->clear();
}

void TfrmImpTroca::btnFechaClick()
{
    close();
}

void TfrmImpTroca::StringGridClick()
{
    const int row = StringGrid->Row();
    // Row 0 holds the titles. A blank row below the list is accepted and clears the field.
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    // The grid shows the masked number, so the punctuation is removed to leave the digits.
    edtCNPJ->setText(StringGrid->Cells(1, row).remove(u'/').remove(u'.').remove(u'-'));
}

bool TfrmImpTroca::confere()
{
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione a loja na lista ao lado."));
        return false;
    }
    // Read again from the combo, since desabilita empties pLoja and the filter has to match what
    // is selected now.
    pLoja = cmbLojas->currentText().left(2);
    if (m_porFornecedor && edtCNPJ->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe um CNPJ/CPF."));
        return false;
    }
    Data_Inicial = dteInicio->date().toString(QStringLiteral("dd/MM/yyyy"));
    Data_Final = dteFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
    return true;
}

// Supplier typed with punctuation or as digits alike: the stored key is digits only.
bool TfrmImpTroca::abre()
{
    // Where the supplier is optional, a blank field must become an absent filter and not an empty
    // key, which would be compared with the stored ones.
    const bool filtraFornecedor = m_porFornecedor || !edtCNPJ->text().trimmed().isEmpty();
    // Store "00" likewise becomes an absent filter, while "03" becomes the number 3.
    const avarias::FiltroTrocas filtro{
        filtraFornecedor ? std::optional<QString>(TFuncGerais::So_NumerosT(edtCNPJ->text())) : std::nullopt,
        TFuncGerais::Dat_Car(dteInicio->date()), TFuncGerais::Dat_Car(dteFinal->date()),
        pLoja != u"00" ? std::optional<int>(pLoja.toInt()) : std::nullopt};
    // The message and the closing are handled here, so a caller that gets false has only to
    // return.
    if (!avarias::abreTrocas(relatorios(), filtro))
    {
        Mensagem(SemRegistrosRel, TituloSemRegistrosRel);
        fecha();
        return false;
    }
    return true;
}

// Also passed to passoBanco as the follow-up of a step, so it may run again after abre or the step
// itself has closed the query; both calls have to tolerate that.
void TfrmImpTroca::fecha()
{
    fechaConsultaRelatorio(relatorios());
    relatorios().Desconecta();
}

// Inside the body the parameter hides the method of the same name, so what is passed on is the
// caller's function. A step signals failure by throwing db::DbError, as imprime and exportaXLS do
// for errors that do not come from the database.
bool TfrmImpTroca::passo(const QString &local, bool registra, const std::function<void()> &passo)
{
    // the report module closed after; the central connection stays
    return janelas::passoBanco(
        this, {.local = local, .depois = [this] { fecha(); }, .registra = registra, .desconecta = false}, passo);
}

// Copies the rows to text inside the database step, then formats and places them outside it. The
// grid is emptied first, so a failed or fruitless search does not leave the previous result on
// screen.
bool TfrmImpTroca::resultadoTabelaGrid()
{
    inicializaGrid();
    // Separates a step that ran but found nothing from one that failed; both end in false.
    bool aberta = false;
    QList<QStringList> linhas;
    if (!passo(QStringLiteral("Lista Trocas Fornecedor"), true,
               [&]
               {
                   aberta = abre();
                   if (aberta)
                       linhas = avarias::linhasTrocas(relatorios());
               }) ||
        !aberta)
        return false;
    for (QStringList &l : linhas)
    {
        // Length alone decides: 14 characters get the CNPJ mask, and everything else, an empty key
        // included, goes through the CPF one.
        l[1] = l[1].size() == 14 ? TFuncGerais::mascaraCNPJ(l[1]) : TFuncGerais::mascaraCPF(l[1]);
        l[8] = TFuncGerais::RetornaStringData(l[8]);
    }
    avarias::poeLinhas(StringGrid, linhas, 6);
    lbl17->setText(QStringLiteral("Registros listados: ") + QString::number(linhas.size()));
    fecha();
    return true;
}

// Must run after the template is loaded and before prepare, which needs the dataset and the
// variables in place. With no store at index 1, value(1) gives an empty name instead of failing on
// the index.
void TfrmImpTroca::variaveis(report::Report &rel)
{
    rel.addDataset(&relatorios().frxDBDataset1);
    // the chain's first store: "NN-name | ..." gives "name"
    rel.setVariable(QStringLiteral("LojaAtual"),
                    sessao().lojasRede.value(1).mid(3).section(QStringLiteral(" |"), 0, 0));
    versao(rel);
    rel.setVariable(QStringLiteral("DataIni"), dteInicio->date());
    rel.setVariable(QStringLiteral("DataFim"), dteFinal->date());
}

void TfrmImpTroca::imprime()
{
    passo(QStringLiteral("Imprime Trocas Fornecedor"), true,
          [&]
          {
              bool ok = false;
              const int vias = edtQuantVias->text().trimmed().toInt(&ok);
              // Blank or non-numeric text is turned into a DbError, so bad input takes the same
              // path as a database failure. It is tested before abre, so no query is opened for
              // it.
              if (!ok)
                  throw db::DbError(QStringLiteral("22P02"), QStringLiteral("Quantidade de vias inválida"));
              if (!abre())
                  return;
              report::Report &rel = relatorios().frxReport11;
              // If the template does not load, printing is skipped but the reset and the closing
              // below still happen.
              if (relatorios().CarregaRelatorio(ModeloRel, windowTitle(), false, this))
              {
                  variaveis(rel);
                  rel.printOptions.showDialog = true;
                  rel.printOptions.copies = vias;
                  // Throwing here leaves the filters as they were, because desabilita is not
                  // reached, and the user can try again.
                  if (!rel.prepare())
                      throw db::DbError(QStringLiteral("XX000"), rel.errorString());
                  rel.print(this);
              }
              // Has to come after variaveis, which reads the date fields that this sets back to
              // today.
              desabilita();
              fecha();
          });
}

void TfrmImpTroca::exportaXLS()
{
    // The second argument makes the log depend on the window: a failed export is logged only where
    // the supplier is required, while a failed listing or print is logged in both.
    passo(QStringLiteral("Exporta Trocas Fornecedor"), m_porFornecedor,
          [&]
          {
              if (!abre())
                  return;
              report::Report &rel = relatorios().frxReport11;
              if (relatorios().CarregaRelatorio(ModeloPlanilhaRel, windowTitle(), false, this))
              {
                  variaveis(rel);
                  if (!rel.prepare())
                      throw db::DbError(QStringLiteral("XX000"), rel.errorString());
                  // spreadsheets are ODS here; the file is chosen in the dialog and never overwritten without consent
                  if (rel.exportAsk(report::ExportFormat::Ods, this))
                      ui::showMessage(QStringLiteral("Planilha Calc(Open Office) exportada com sucesso!"), QString(),
                                      ui::MsgKind::Plain, this);
              }
              desabilita();
              fecha();
          });
}

void TfrmImpTroca::btnBuscaClick()
{
    if (confere())
        resultadoTabelaGrid();
}

void TfrmImpTroca::btnImprimeClick()
{
    if (confere())
        imprime();
}

void TfrmImpTroca::btnExcelClick()
{
    if (confere())
        exportaXLS();
}
