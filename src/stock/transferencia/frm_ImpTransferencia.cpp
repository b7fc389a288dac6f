/*
 * Lists stock transfers by store and period and prints or exports them through a report template.
 * A search fills the grid, the destination list and edtId; the options then settle which rows
 * prepara opens on the report module before it loads the template and readies the report.
 * terminaSaida closes the query and resets the window. Opened for a saved transfer, the window has
 * inicializa false, skips the search, shows that one transfer and closes after its output. marcou,
 * Um_Todos and Destino_Produto hold the chosen options and are kept in step with the controls by
 * hand.
 */
#include "stock/transferencia/frm_ImpTransferencia.h"

#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "stock/transferencia/dados/TransferenciasSql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace janelas;
using transferencia::listagem::Escolha;

namespace
{
const QString TituloBusca = QStringLiteral("Impressão transferências");
const QString SemLoja = QStringLiteral("Selecione a loja na lista ao lado.");
const QString TituloModelo = QStringLiteral("Impressão de transferência");
const QString LocalBusca = QStringLiteral("Erro Select frm_ImpTransferencia, Transf_Header");
const QString LocalCabecalho = QStringLiteral("Erro Select frm_ImpTransferencia, Transf_Header, Lojas");
const QString LocalLinhas = QStringLiteral("Erro Select frm_ImpTransferencia, Transferência");
const QString LocalLinhasTodas =
    QStringLiteral("Erro Select frm_ImpTransferencia, Transf_Header, Lojas, Transferencias e Produtos");
const QString Contagem = QStringLiteral("Total de transferências cadastradas: ");
} // namespace

TfrmImpTransferencia::TfrmImpTransferencia(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m,
                                          {.limite = false, .imprime = QStringLiteral("Imprime"), .alturaImprime = 0})
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    exibe = true;
    // activated comes only from the user's choice, so a setCurrentIndex in the code runs neither
    // the permission check nor a change of pLoja.
    connect(cmbLojas, &QComboBox::activated, this, &TfrmImpTransferencia::cmbLojasChange);
    connect(btnBusca, &QPushButton::clicked, this, &TfrmImpTransferencia::btnBuscaClick);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmImpTransferencia::btnImprimeClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmImpTransferencia::btnExcelClick);
    connect(btnFecha, &QPushButton::clicked, this, &QDialog::close);
    connect(stgTransferencia, &::StringGrid::celulaClicada, this, [this](int, int row) { stgTransferenciaClick(row); });
    for (QRadioButton *b : rgTodos->findChildren<QRadioButton *>())
        connect(b, &QRadioButton::clicked, this, &TfrmImpTransferencia::rgTodosClick);
    for (QRadioButton *b : rgDestProd->findChildren<QRadioButton *>())
        connect(b, &QRadioButton::clicked, this, &TfrmImpTransferencia::rgDestProdClick);
    connect(chk1, &QCheckBox::clicked, this, &TfrmImpTransferencia::chk1Click);
    connect(dtpInicio, &TSeletorData::dateChanged, this, &TfrmImpTransferencia::dtpInicioChange);
    connect(dtpFinal, &TSeletorData::dateChanged, this, &TfrmImpTransferencia::dtpFinalChange);
    OnEnter(dtpInicio, [this](QObject *) { dtpClick(); });
    OnEnter(dtpFinal, [this](QObject *) { dtpClick(); });
}

TfrmImpTransferencia::TfrmImpTransferencia(const Gravada &gravada, QWidget *parent, const janelas::MeiosRelatorio &m)
    : TfrmImpTransferencia(parent, m)
{
    // Read by FormShow, which takes the saved transfer's path when inicializa is false.
    inicializa = false;
    codigoTrans = gravada.codigo;
    pLoja = gravada.loja;
    quantVias = gravada.vias;
}

TfrmImpTransferencia::~TfrmImpTransferencia() = default;

void TfrmImpTransferencia::setupUi()
{
    setObjectName(QStringLiteral("frmImpTransferencia"));
    setWindowTitle(QStringLiteral("Impressão de transferências - RTR027"));
    resize(860, 560);
    auto *principal = new QVBoxLayout(this);

    btnBusca = new QPushButton(QStringLiteral("Busca"), this);
    btnFecha = new QPushButton(QStringLiteral("Sair"), this);
    // the base's controls as this window draws them, its buttons in the row's order
    cmbLojas->setMinimumWidth(0);
    btnExcel->setText(QStringLiteral("Exporta"));
    btnExcel->setMinimumHeight(0);
    setTabOrder(dtpFinal, btnBusca);
    setTabOrder(btnBusca, btnExcel);
    setTabOrder(btnExcel, btnImprime);
    auto *topo = new QGridLayout;
    topo->addWidget(rotulo(QStringLiteral("Loja:"), this), 0, 0);
    topo->addWidget(cmbLojas, 1, 0);
    topo->addWidget(lblInicio, 0, 1);
    topo->addWidget(dtpInicio, 1, 1);
    topo->addWidget(lblFinal, 0, 2);
    topo->addWidget(dtpFinal, 1, 2);
    topo->addWidget(btnBusca, 1, 3);
    topo->addWidget(btnExcel, 1, 4);
    topo->addWidget(btnImprime, 1, 5);
    topo->addWidget(btnFecha, 1, 6);
    topo->setColumnStretch(0, 3);
    principal->addLayout(topo);

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto *painel = new QGridLayout(Panel1);
    rgTodos = new TRadioGroup({}, {QStringLiteral("Imprime um registro"), QStringLiteral("Imprime todos")}, Panel1);
    rgDestProd =
        new TRadioGroup({}, {QStringLiteral("Ordem de destinos"), QStringLiteral("Ordem de produtos")}, Panel1);
    chk1 = new QCheckBox(QStringLiteral("Imprime por destino"), Panel1);
    cmbDestinos = new QComboBox(Panel1);
    edtId = new QLineEdit(Panel1);
    edtId->setReadOnly(true);
    edtQuantVias = new QLineEdit(QStringLiteral("1"), Panel1);
    painel->addWidget(rgTodos, 0, 0, 3, 1);
    painel->addWidget(rgDestProd, 0, 1, 3, 1);
    painel->addWidget(chk1, 0, 2);
    painel->addWidget(cmbDestinos, 1, 2, 1, 2);
    painel->addWidget(rotulo(QStringLiteral("Id da transferência:"), Panel1), 0, 4);
    painel->addWidget(edtId, 1, 4);
    painel->addWidget(rotulo(QStringLiteral("Quantidade de vias:"), Panel1), 0, 5);
    painel->addWidget(edtQuantVias, 1, 5);
    painel->setColumnStretch(2, 2);
    principal->addWidget(Panel1);

    stgTransferencia = new ::StringGrid(this);
    principal->addWidget(stgTransferencia, 1);
    lbl26 = new QLabel(QStringLiteral("----------------"), this);
    principal->addWidget(lbl26);
    TFuncGerais::DesenhaGrid(*stgTransferencia);
    inicializaGrid();
}

// Six columns, as many as both header statements return and as the 6 passed to acrescentaLinhas;
// row 0 holds the titles.
void TfrmImpTransferencia::inicializaGrid()
{
    stgTransferencia->setRowCount(1);
    stgTransferencia->setColCount(6);
    stgTransferencia->setRowCount(6);
    montaTitulos(stgTransferencia, {{"     Id", 50},
                                    {"                  Origem", 160},
                                    {"                  Destino", 160},
                                    {"Usuário que transferiu", 140},
                                    {"Data transferência", 120},
                                    {"Hora transferência", 120}});
}

// Gives the store name for the template's "Loja" variable, taken from entry 1 of lojasRede and not
// from the chosen store. The first three characters, code and dash, are dropped.
QString TfrmImpTransferencia::lojaDoCabecalho() const
{
    if (sessao().lojasRede.size() < 2)
        return {};
    const QString e = sessao().lojasRede[1];
    const int barra = e.indexOf(u'|');
    // The character just before the bar is left out too: "01-Centro |x" has its bar at 10, so 6
    // characters from position 3 give "Centro". A bar too near the start gives length 0 and an
    // empty name; without a bar the whole rest is taken.
    return barra < 0 ? e.mid(3) : e.mid(3, qMax(0, barra - 1 - 3));
}

void TfrmImpTransferencia::FormShow()
{
    if (inicializa && exibe)
        Mensagem(QStringLiteral("Selecione a loja, o período e clique em \"BUSCA\"."), TituloBusca);
    cmbLojas->clear();
    // The all-stores entry appears only when the user's store list is as long as the store count;
    // its "00" later leaves the store filter out of the listing.
    if (sessao().lojasUsuario.size() == sessao().qtLojas)
        cmbLojas->addItem(QStringLiteral("00-Multilojas"));
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cmbLojas->addItem(sessao().lojasRede[i]);
    cmbLojas->setCurrentIndex(-1);
    if (inicializa)
    {
        inicializaGrid();
        relatorios().Desconecta();
        habilita();
    }
    else
    {
        desabilita();
        edtQuantVias->setText(QString::number(quantVias));
        resultadoTabelaGrid(codigoTrans);
        // pLoja came with the saved transfer and is compared with the text before the first dash,
        // so "03" finds "03-Centro". This only shows the store; cmbLojasChange does not run.
        for (int i = 0; i < cmbLojas->count(); ++i)
            if (cmbLojas->itemText(i).section(u'-', 0, 0) == pLoja)
                cmbLojas->setCurrentIndex(i);
        cmbLojas->setEnabled(false);
    }
    // With marcou false, these make imprime choose UmPorDestino, so a saved transfer is printed
    // without a preview.
    Um_Todos = QStringLiteral("Um");
    Destino_Produto = QStringLiteral("Destino");
    marcou = false;
}

void TfrmImpTransferencia::cmbLojasChange()
{
    pLoja = cmbLojas->currentText().left(2);
    // A user whose list matches the store count is not checked store by store. A refusal clears
    // both the selection and pLoja, so no later query runs with the refused store.
    if (sessao().lojasUsuario.size() != sessao().qtLojas && !meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja,
                 QStringLiteral("Seleção de Loja"));
        cmbLojas->setCurrentIndex(-1);
        pLoja.clear();
        if (isVisible())
            cmbLojas->showPopup();
    }
}

// Panel1 must be enabled as well: Qt keeps the children of a disabled widget disabled, whatever is
// set here.
void TfrmImpTransferencia::opcoes(bool ligadas)
{
    rgTodos->setEnabled(ligadas);
    rgDestProd->setEnabled(ligadas);
}

// Puts the window back to its state before a search, on showing and after an output. btnBusca and
// edtQuantVias, which desabilita turns off, are not turned on again; the window opened for a saved
// transfer closes after its output.
void TfrmImpTransferencia::habilita()
{
    dtpInicio->setEnabled(true);
    dtpFinal->setEnabled(true);
    dtpInicio->setDate(relogio::hoje());
    dtpFinal->setDate(relogio::hoje());
    cmbLojas->setEnabled(true);
    cmbLojas->setCurrentIndex(-1);
    Panel1->setEnabled(false);
    opcoes(false);
    rgTodos->setItemIndex(0);
    rgDestProd->setItemIndex(0);
    // Set along with the indexes, since the output methods read these texts and not the radio
    // groups.
    Um_Todos = QStringLiteral("Um");
    Destino_Produto = QStringLiteral("Destino");
    chk1->setEnabled(false);
    chk1->setChecked(false);
    marcou = false;
    cmbDestinos->setEnabled(false);
    cmbDestinos->setCurrentIndex(-1);
    lbl26->setText(QStringLiteral("----------------"));
    inicializaGrid();
    exibe = true;
    edtId->clear();
}

// Used for a saved transfer: search and options are locked, leaving print, export and close.
// FormShow locks the store list itself, after choosing its entry.
void TfrmImpTransferencia::desabilita()
{
    for (QWidget *w : std::initializer_list<QWidget *>{dtpInicio, dtpFinal, rgTodos, rgDestProd, edtQuantVias,
                                                       btnBusca, cmbDestinos, chk1, Panel1})
        w->setEnabled(false);
    btnExcel->setEnabled(true);
    btnImprime->setEnabled(true);
    cmbDestinos->setCurrentIndex(-1);
    dtpInicio->setDate(relogio::hoje());
    dtpFinal->setDate(relogio::hoje());
}

void TfrmImpTransferencia::dtpInicioChange()
{
    if (dtpFinal->date().isValid() && dtpInicio->date() > dtpFinal->date())
    {
        Mensagem(QStringLiteral("A data inicial não pode ser maior que a data final."));
        // If this raises dateChanged again, both dates are equal and the test above ends it. With
        // the end at 10 March, choosing 15 March falls back to 10 March.
        dtpInicio->setDate(dtpFinal->date());
    }
}

void TfrmImpTransferencia::dtpFinalChange()
{
    if (dtpInicio->date().isValid() && dtpFinal->date() < dtpInicio->date())
    {
        Mensagem(QStringLiteral("A data inicial não pode ser maior que a data final."));
        // The end date gives way here, so in both handlers the date just changed is the one
        // corrected.
        dtpFinal->setDate(dtpInicio->date());
    }
}

// Entering a date field means the period may change, so the options tied to the last result are
// dropped and locked. marcou is cleared by hand because setChecked does not raise clicked.
void TfrmImpTransferencia::dtpClick()
{
    cmbDestinos->setCurrentIndex(-1);
    cmbDestinos->setEnabled(false);
    chk1->setChecked(false);
    chk1->setEnabled(false);
    marcou = false;
    opcoes(false);
}

void TfrmImpTransferencia::btnBuscaClick()
{
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(SemLoja, TituloBusca);
        return;
    }
    busca();
}

void TfrmImpTransferencia::busca()
{
    cmbDestinos->clear();
    inicializaGrid();
    if (!conectaRelatorios(this, relatorios(), ErroConexao, TituloAcessoBanco))
        return;
    int n = 0;
    const bool ok = janelas::passoBanco(this, {.local = LocalBusca},
                                        [&]
                                        {
                                            db::DbQuery &q = transferencia::listagem::abreCabecalhos(
                                                relatorios(), dia(dtpInicio), dia(dtpFinal), pLoja);
                                            n = acrescentaLinhas(stgTransferencia, q, 6);
                                            // acrescentaLinhas has already gone through the rows,
                                            // so this second pass starts again from the first.
                                            for (q.First(); !q.Eof(); q.Next())
                                            {
                                                const QString destino = q.Fields(2).AsString();
                                                // Keeps each destination once, by its exact text;
                                                // imprime later passes that text to be matched
                                                // against desc_dest.
                                                if (cmbDestinos->findText(destino) < 0)
                                                    cmbDestinos->addItem(destino);
                                                // Overwritten on each row, so the last listed
                                                // transfer stays selected until a click changes it.
                                                edtId->setText(q.Fields(0).AsString());
                                            }
                                            q.Close();
                                        });
    // Done before the result is looked at, so success and failure both drop the connection.
    relatorios().Desconecta();
    if (!ok)
        return;
    // Adding the first item to an empty combo box selects it; this undoes that, so a destination
    // has to be chosen on purpose.
    cmbDestinos->setCurrentIndex(-1);
    if (n == 0)
    {
        Mensagem(QStringLiteral("Não existe movimento para esta loja e período."),
                 QStringLiteral("Impressão de transferências"));
        exibe = false;
        return;
    }
    lbl26->setText(Contagem + QString::number(n));
    if (!exibe)
    {
        exibe = true;
        return;
    }
    Mensagem(QStringLiteral("Selecione a forma de impressão"), QStringLiteral("Impressão transferência"));
    exibe = false;
    opcoes(true);
    chk1->setEnabled(true);
    cmbDestinos->setEnabled(false);
    Panel1->setEnabled(true);
}

// Shows the one saved transfer and puts its id in edtId, without which semTransferencia would
// refuse the output. An empty code searches for id 0, and a query that fails to open leaves the
// count at 0.
void TfrmImpTransferencia::resultadoTabelaGrid(const QString &codigo)
{
    inicializaGrid();
    if (!conectaRelatorios(this, relatorios(), ErroConexao, TituloAcessoBanco))
        return;
    int n = 0;
    janelas::passoBanco(this, {.local = LocalCabecalho},
                        [&]
                        {
                            db::DbQuery &q = transferencia::listagem::abreCabecalho(
                                relatorios(), (codigo.isEmpty() ? QStringLiteral("0") : codigo).toLongLong());
                            n = acrescentaLinhas(stgTransferencia, q, 6);
                            if (n > 0)
                            {
                                q.First();
                                edtId->setText(q.Fields(0).AsString());
                            }
                            q.Close();
                        });
    lbl26->setText(Contagem + QString::number(n));
    relatorios().Desconecta();
}

void TfrmImpTransferencia::stgTransferenciaClick(int row)
{
    // Row 0 holds the titles. A blank row gives a blank id, which semTransferencia later refuses.
    if (row >= 1)
        edtId->setText(stgTransferencia->Cells(0, row));
}

void TfrmImpTransferencia::rgTodosClick()
{
    if (rgTodos->ItemIndex() == 0)
    {
        Um_Todos = QStringLiteral("Um");
        // Choosing a single transfer drops the id held so far, so the user has to click a row of
        // the grid again.
        edtId->clear();
    }
    else
        Um_Todos = QStringLiteral("Todos");
}

void TfrmImpTransferencia::rgDestProdClick()
{
    // Only index 1 means products; any other value falls back to destinations.
    Destino_Produto = rgDestProd->ItemIndex() == 1 ? QStringLiteral("Produto") : QStringLiteral("Destino");
}

// marcou, not the box, decides which way the click goes, and setChecked makes the box agree.
// Turning it on opens the destination list; turning it off returns both radio groups to their
// first entry and locks them.
void TfrmImpTransferencia::chk1Click()
{
    cmbDestinos->setCurrentIndex(-1);
    if (!marcou)
    {
        marcou = true;
        chk1->setChecked(true);
        cmbDestinos->setEnabled(true);
        opcoes(true);
        if (isVisible())
            cmbDestinos->showPopup();
    }
    else
    {
        marcou = false;
        chk1->setChecked(false);
        cmbDestinos->setEnabled(false);
        opcoes(false);
        rgTodos->setItemIndex(0);
        rgDestProd->setItemIndex(0);
        Um_Todos = QStringLiteral("Um");
        Destino_Produto = QStringLiteral("Destino");
    }
}

bool TfrmImpTransferencia::carregaModelo(const QString &nome)
{
    report::Report &rel = relatorios().frxReport11;
    if (!rel.loadFromFile(caminhoModelo(nome, false)))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"), TituloModelo);
        return false;
    }
    rel.setVariable(QStringLiteral("Loja"), lojaDoCabecalho());
    versao(rel);
    return true;
}

// Ends an output, whether it went through or stopped at the template. It must come after printing,
// preview or export, since the report takes its rows from the module's query.
void TfrmImpTransferencia::terminaSaida()
{
    habilita();
    fechaConsulta();
    if (!inicializa)
    {
        // Set before closing, so that FormShow would take the search path if the window were shown
        // again.
        inicializa = true;
        close();
    }
}

bool TfrmImpTransferencia::comLoja()
{
    if (cmbLojas->currentIndex() >= 0)
        return true;
    Mensagem(SemLoja, TituloBusca);
    return false;
}

// True means stop: a single transfer is wanted and no id is selected. Output of all transfers
// needs no id.
bool TfrmImpTransferencia::semTransferencia(bool um)
{
    if (!um || !edtId->text().trimmed().isEmpty())
        return false;
    Mensagem(QStringLiteral("Selecione uma transferência na lista abaixo."), QStringLiteral("Transferências"));
    return true;
}

// The answer tells the caller what is left to undo. Parado means no rows are open; SemModelo means
// the rows are open but no report is ready, so terminaSaida still has to run; Pronto means both
// are ready.
TfrmImpTransferencia::Preparo TfrmImpTransferencia::prepara(Escolha e, const QString &local, const QString &destino,
                                                            const QString &modelo)
{
    if (!conectaRelatorios(this, relatorios(), ErroConexao, TituloAcessoBanco))
        return Preparo::Parado;
    if (!janelas::passoBanco(this, {.local = local},
                             [&]
                             {
                                 // All values are passed and linhas binds those its choice needs;
                                 // a blank id becomes 0 and counts only for the single-transfer
                                 // choices.
                                 transferencia::listagem::abreLinhas(relatorios(), e, pLoja, dia(dtpInicio),
                                                                     dia(dtpFinal), edtId->text().toLongLong(),
                                                                     destino);
                             }))
    {
        // Only the failure disconnects here: after success the report still needs the open query.
        relatorios().Desconecta();
        return Preparo::Parado;
    }
    if (!carregaModelo(modelo))
        return Preparo::SemModelo;
    if (!relatorios().frxReport11.prepare())
    {
        Mensagem(relatorios().frxReport11.errorString(), TituloModelo);
        return Preparo::SemModelo;
    }
    return Preparo::Pronto;
}

void TfrmImpTransferencia::btnImprimeClick()
{
    if (!comLoja())
        return;
    imprime();
    chk1->setChecked(false);
    marcou = false;
    opcoes(false);
}

void TfrmImpTransferencia::imprime()
{
    const bool um = Um_Todos == u"Um";
    const bool porProduto = Destino_Produto == u"Produto";
    // The destination mode needs no transfer id but does need a chosen destination, and stops
    // without a message when there is none.
    if (marcou && cmbDestinos->currentIndex() < 0)
        return;
    if (!marcou && semTransferencia(um))
        return;
    Escolha e = marcou ? Escolha::PorDestino
                       : um ? (porProduto ? Escolha::UmPorProduto : Escolha::UmPorDestino)
                            : (porProduto ? Escolha::TodosPorProduto : Escolha::TodosPorDestino);
    // These two are printed without a dialog; the others open a preview.
    const bool direta = e == Escolha::PorDestino || e == Escolha::UmPorDestino;
    const Preparo p = prepara(e, direta ? LocalLinhas : LocalLinhasTodas, cmbDestinos->currentText(),
                              QStringLiteral("Transferencia.fr3"));
    // No rows are open, so there is nothing to close; SemModelo goes on to terminaSaida without
    // printing.
    if (p == Preparo::Parado)
        return;
    report::Report &rel = relatorios().frxReport11;
    if (p == Preparo::Pronto && direta)
    {
        rel.printOptions = {};
        rel.printOptions.showDialog = false;
        // A count of 0 or less still prints one copy.
        rel.printOptions.copies = qMax(1, quantVias);
        rel.printOptions.outputFileName = saidaPdf;
        if (!rel.print(this))
            Mensagem(rel.errorString(), TituloModelo);
    }
    else if (p == Preparo::Pronto)
        rel.showPreview(this);
    terminaSaida();
}

void TfrmImpTransferencia::btnExcelClick()
{
    if (comLoja())
        exportaXLS();
}

// The export follows the two radio groups alone; marcou and the destination list play no part in
// its choice.
void TfrmImpTransferencia::exportaXLS()
{
    const bool um = Um_Todos == u"Um";
    const bool porProduto = Destino_Produto == u"Produto";
    if (semTransferencia(um))
        return;
    // Ordering by destination and transfer id is left out for a single transfer, whose rows share
    // both values.
    const Escolha e = um ? (porProduto ? Escolha::UmPorProduto : Escolha::UmPorDestinoSemOrdem)
                         : (porProduto ? Escolha::TodosPorProduto : Escolha::TodosPorDestino);
    const Preparo p = prepara(e, e == Escolha::UmPorDestinoSemOrdem ? LocalBusca : LocalLinhasTodas, {},
                              QStringLiteral("TransferenciaXLS.fr3"));
    if (p == Preparo::Parado)
        return;
    // The message needs exportAsk to answer true, but terminaSaida below resets the window either
    // way.
    if (p == Preparo::Pronto && relatorios().frxReport11.exportAsk(report::ExportFormat::Ods, this))
        Mensagem(QStringLiteral("Planilha Calc(Open Office) exportada com sucesso!"));
    terminaSaida();
}
