/*
 * Lists the recent route orders and starts the actions on the selected one: new, change, delete,
 * block, print, return and reports. Transfere copies the current grid row into read-only fields,
 * and the actions take their values from those fields rather than from the grid. The fields show
 * the state at the last read, so bloqueado() and conferido() are only a first check; the Escrita
 * answer of a write decides. Most actions end with Carrega, which reads the list again. The
 * PedidosSql object is made on first use and dropped by a callback given to the list.
 */
#include "sales/pedidos/frm_PedidosVendaGrid.h"

#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/Interfaces.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "sales/comum/JanelasVendas.h"
#include "sales/pedidos/frm_ImprimePedDespacho.h"
#include "sales/pedidos/frm_PedidosVendaAlt.h"
#include "sales/pedidos/frm_PedidosVendaRet.h"
#include "sales/pedidos/frm_RelPedVend.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTime>
#include <QTimer>
#include <QToolButton>

using namespace janelas;

namespace
{
const QString Classe = QStringLiteral("TfrmPedidosVendaGrid");

// Turns a database number into Money. The cell has a decimal point and moneyOf is given a comma,
// so "1234.50" goes in as "1234,50".
Money valorDaCelula(const QString &celula)
{
    QString v = celula;
    v.replace(u'.', u',');
    return TFuncGerais::moneyOf(v);
}
} // namespace

TfrmPedidosVendaGrid::TfrmPedidosVendaGrid(QWidget *parent, const janelas::Meios &m)
    : TCrudPadraoGrid(parent, m), m_faces(m)
{
    // 10 blank rows past the orders; its own entry checked before the read, a refusal closing it once shown; each
    // read puts the first order into the fields
    janelas::ListaCrud::Forma forma = vendas::lista(
        *this,
        [this]
        {
            QList<QStringList> linhas = sql().grade();
            // Columns 7, 9 and 11 are the document, settlement and print dates, which the query
            // returns inverted. They are turned here, before the rows reach the grid, so the
            // fields get them in display form too.
            for (QStringList &l : linhas)
                for (int c : {7, 9, 11})
                    l[c] = TFuncGerais::DataInvToStr(l[c]);
            return linhas;
        },
        [this] { m_dados.reset(); });
    forma.linhas = 10;
    forma.confereAntes = true;
    forma.fechaDepois = true;
    forma.acesso = [this] { return meios().acessos.AcessoPerfil(Classe, windowTitle()); };
    forma.aposAcesso = {};
    forma.recarregada = [this] { vendas::primeiraLinha(*this); };
    defineLista(std::move(forma));
    // setupUi creates the buttons connected below, so it has to run before the connects;
    // FormCreate follows once widgets and connections are in place.
    setupUi();
    connect(btnImprime, &QToolButton::clicked, this, [this] { btnImprimeClick(); });
    connect(btnAtualiza, &QToolButton::clicked, this, [this] { Carrega(); });
    connect(btnBloqueia, &QToolButton::clicked, this, [this] { btnBloqueiaClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(btnEntSai, &QToolButton::clicked, this, [this] { btnEntSaiClick(); });
    FormCreate();
}

TfrmPedidosVendaGrid::~TfrmPedidosVendaGrid() = default;

void TfrmPedidosVendaGrid::setupUi()
{
    setObjectName(QStringLiteral("frmPedidosVendaGrid"));
    setWindowTitle(QStringLiteral(" Manutenção de Pedidos de Vendas"));
    resize(1100, 640);
    btnSalvar->setVisible(false);
    // The boxes are for display only: they take neither typing nor focus, so their text comes from
    // the grid through Transfere.
    const auto caixa = [this] {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    // The list holds the addresses of the member pointers, so each member receives its own box.
    // This must happen before the layout code below uses them.
    for (QLineEdit **e : {&edtIdPedido, &edtIdRota, &edtDescRota, &edtCpfVend, &edtNomeVend, &edtCpfConf,
                          &edtNomeConf, &edtDataDoc, &edtHoraDoc, &edtDataConf, &edtHoraConf, &edtDataImp,
                          &edtHoraImp, &edtVeiculo, &edtCpfAjudante, &edtCpfConfRetorno, &edtValorVale,
                          &edtTotalVenda, &edtPrestacaoContas})
        *e = caixa();
    // These two stay out of sight but still carry the helper and the return checker from the row
    // to the change and return windows.
    edtCpfAjudante->setVisible(false);
    edtCpfConfRetorno->setVisible(false);
    btnImprime = botao(QStringLiteral("btnImprime"), QStringLiteral("Imprime"), {}, this);
    btnAtualiza = botao(QStringLiteral("btnAtualiza"), QStringLiteral("Atualiza"), {}, this);
    btnBloqueia = botao(QStringLiteral("btnBloqueia"), QStringLiteral("Bloqueia"), {}, this);
    SpeedButton1 = botao(QStringLiteral("SpeedButton1"), QStringLiteral("Retorno"), {}, this);
    btnEntSai = botao(QStringLiteral("btnEntSai"), QStringLiteral("Relatórios"), {}, this);
    auto *acoes = new QHBoxLayout;
    for (QToolButton *b : {btnImprime, btnAtualiza, btnBloqueia, SpeedButton1, btnEntSai})
        acoes->addWidget(b);
    acoes->addStretch();
    layoutPrincipal()->insertLayout(1, acoes);

    auto *g = new QGridLayout;
    // Puts a caption in column c and its field in column c + 1. The vehicle, placed at column 0
    // with span 5, has its caption in column 0 and its field across columns 1 to 5.
    const auto poe = [&](const char *texto, QWidget *w, int r, int c, int span = 1) {
        g->addWidget(rotulo(QString::fromUtf8(texto), this), r, c);
        g->addWidget(w, r, c + 1, 1, span);
    };
    poe("Id Pedido", edtIdPedido, 0, 0);
    poe("Id Rota", edtIdRota, 0, 2);
    g->addWidget(edtDescRota, 0, 4, 1, 2);
    poe("Vendedor", edtCpfVend, 1, 0);
    g->addWidget(edtNomeVend, 1, 2, 1, 4);
    poe("Conferente", edtCpfConf, 2, 0);
    g->addWidget(edtNomeConf, 2, 2, 1, 4);
    poe("Data Documento", edtDataDoc, 3, 0);
    poe("Hora Documento", edtHoraDoc, 3, 2);
    poe("Conferido ?", edtPrestacaoContas, 3, 4);
    poe("Data Conferência", edtDataConf, 4, 0);
    poe("Hora Conferência", edtHoraConf, 4, 2);
    poe("Valor do Vale", edtValorVale, 4, 4);
    poe("Data Impressão", edtDataImp, 5, 0);
    poe("Hora Impressão", edtHoraImp, 5, 2);
    poe("Total Preço Venda", edtTotalVenda, 5, 4);
    poe("Veículo", edtVeiculo, 6, 0, 5);
    // Columns 1, 3 and 5 share the spare width.
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    layoutPrincipal()->insertLayout(2, g);

    // The 19 columns follow the order of grade(). The last four have width 0 but are still needed:
    // Transfere reads sale total, helper, vehicle and return checker from them by number.
    StringGrid->setColCount(19);
    StringGrid->verticalHeader()->setDefaultSectionSize(22);
    montaTitulos(StringGrid, {{" Id", 80}, {" Id Rota", 80}, {" Descrição", 240}, {"Cpf Vend", 90},
                              {" Nome_Razão Soc.", 220}, {"Cpf Conf", 90}, {" Nome Conferente", 200},
                              {" Data Doc", 80}, {" Hora Doc", 80}, {" Data Conf.", 80}, {" Hora Conf", 80},
                              {" Data Imp", 80}, {" Hora Imp", 80}, {" Pres.Contas", 80}, {" Vl. Vale", 80},
                              {"Vl. Venda", 0}, {"Cpf Ajud", 0}, {"Veic", 0}, {"Cpf Conf Ret", 0}});
    TFuncGerais::LimpaGrid(*StringGrid, 10);
    TFuncGerais::DesenhaGrid(*StringGrid);
}

pedidos::PedidosSql &TfrmPedidosVendaGrid::sql()
{
    // Built on first use with the connection of that moment. After the list's callback resets
    // m_dados, the next call builds a new one.
    if (!m_dados)
        m_dados = std::make_unique<pedidos::PedidosSql>(meios().banco.conexao());
    return *m_dados;
}

bool TfrmPedidosVendaGrid::Carrega()
{
    return lista().recarrega();
}

// Copies the row in Public_Chave into the fields. The later actions depend on it, so a new field
// needs its column number added here.
void TfrmPedidosVendaGrid::Transfere()
{
    const int row = Public_Chave;
    // Row 0 holds the titles. For a row outside the data the fields keep their previous values.
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    // The numbers are grid columns. Columns 13 to 15 are missing from the list because settlement,
    // voucher and sale total need converting and are set separately below.
    const QList<std::pair<QLineEdit *, int>> campos{
        {edtIdPedido, 0}, {edtIdRota, 1},    {edtDescRota, 2},  {edtCpfVend, 3},     {edtNomeVend, 4},
        {edtCpfConf, 5},  {edtNomeConf, 6},  {edtDataDoc, 7},   {edtHoraDoc, 8},     {edtDataConf, 9},
        {edtHoraConf, 10}, {edtDataImp, 11}, {edtHoraImp, 12},  {edtVeiculo, 17},    {edtCpfAjudante, 16},
        {edtCpfConfRetorno, 18}};
    for (const auto &[e, c] : campos)
        e->setText(StringGrid->Cells(c, row));
    const QString formato = QStringLiteral("###,###,##0.00");
    edtValorVale->setText(br::formatFloat(formato, valorDaCelula(StringGrid->Cells(14, row))));
    edtTotalVenda->setText(br::formatFloat(formato, valorDaCelula(StringGrid->Cells(15, row))));
    // Only the value 1 means settled. An empty cell converts to 0 and so reads as pending, as on
    // the blank rows.
    edtPrestacaoContas->setText(TFuncGerais::So_NumerosT(StringGrid->Cells(13, row)).toInt() == 1
                                    ? QStringLiteral("Prestou Contas")
                                    : QStringLiteral("Pendente"));
}

// An order counts as blocked once its print date is filled in, meaning at least six characters; an
// empty date leaves it open. The answer is as old as the last read of the grid.
bool TfrmPedidosVendaGrid::bloqueado() const
{
    return edtDataImp->text().size() >= 6;
}

// The same test on the settlement date, used to decide how the return window opens.
bool TfrmPedidosVendaGrid::conferido() const
{
    return edtDataConf->text().size() >= 6;
}

// Explains a refused delete or block and reloads, so that the grid shows the change made elsewhere
// that caused the refusal. Answers other than Bloqueado are reported as a record not found.
void TfrmPedidosVendaGrid::recusada(pedidos::Escrita e)
{
    if (e == pedidos::Escrita::Bloqueado)
        Mensagem(pedidos::DocumentoBloqueado);
    else
        Mensagem(RegistroNaoEncontrado);
    Carrega();
}

void TfrmPedidosVendaGrid::btnNovoClick()
{
    // The right to the entry window is checked here first, and a refusal closes this grid as well.
    if (!meios().acessos.AcessoPerfil(QStringLiteral("TfrmPedidosVendaInc"), {}))
    {
        // The close is queued for the event loop, so the click handler returns before the window
        // goes away.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    QString pendente;
    // The entry window is opened by its class name, so this file does not depend on its header.
    abrePorClasse(*this, m_faces, QStringLiteral("TfrmPedidosVendaInc"), pendente, false,
                  janelas::comTabela(QStringLiteral("PedidosVenda")));
}

void TfrmPedidosVendaGrid::btnEditarClick()
{
    if (edtIdPedido->text().isEmpty())
        return;
    if (bloqueado())
    {
        Mensagem(pedidos::DocumentoBloqueado);
        return;
    }
    MudaEstado(janelas::Estado::Altera);
    // The change window gets its starting values from the fields. The total was formatted for
    // display in Transfere, so moneyOf turns that text back into an amount.
    TfrmPedidosVendaAlt w({.pedido = TFuncGerais::So_NumerosT(edtIdPedido->text()),
                           .veiculo = edtVeiculo->text(),
                           .conferente = edtCpfConf->text(),
                           .vendedor = edtCpfVend->text(),
                           .idRota = edtIdRota->text(),
                           .ajudante = edtCpfAjudante->text(),
                           .valorTotal = TFuncGerais::moneyOf(edtTotalVenda->text())},
                          this, m_faces);
    // execModal returns when the window has closed, which lets it live on the stack. Then
    // btnDesfazClick ends the Altera state and Carrega picks up the new total and people.
    ui::execModal(&w);
    btnDesfazClick();
    Carrega();
}

void TfrmPedidosVendaGrid::btnDeletarClick()
{
    if (edtIdPedido->text().isEmpty())
        return;
    if (bloqueado())
    {
        Mensagem(pedidos::DocumentoBloqueado);
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Realmente Excluir ?")))
        return;
    // The connection is sought only after the user confirmed, so declining costs no database
    // access.
    if (!vendas::conecta(this))
        return;
    pedidos::Escrita e;
    // The key is read from the field when the step runs. If the order was blocked after the last
    // read, exclui refuses it and the branch below reports that instead of "Excluído".
    if (!passoBanco(this,
                    {.local = QStringLiteral("Pedidos_Venda"),
                     .depois =
                         [this]
                     {
                         Repouso();
                         Transfere();
                     }},
                    [&] { e = sql().exclui(TFuncGerais::So_NumerosT(edtIdPedido->text()).toLongLong()); }))
        return;
    if (e != pedidos::Escrita::Feita)
    {
        recusada(e);
        return;
    }
    Mensagem(QStringLiteral("Excluído"));
    Carrega();
}

void TfrmPedidosVendaGrid::btnBloqueiaClick()
{
    if (edtIdPedido->text().isEmpty())
        return;
    if (bloqueado())
    {
        Mensagem(pedidos::DocumentoBloqueado);
        return;
    }
    if (!Confirma(QStringLiteral("Confirma o Blqueio do Pedido ?")) || !vendas::conecta(this))
        return;
    pedidos::Escrita e;
    if (!passoBanco(this, {.local = QStringLiteral("Pedidos_Venda")},
                    [&]
                    {
                        // This sets the same print date and time as the dispatch dialog does after
                        // showing its manifest. An order blocked here therefore counts as printed
                        // even if no manifest was made.
                        e = sql().bloqueia(TFuncGerais::So_NumerosT(edtIdPedido->text()).toLongLong(),
                                           TFuncGerais::Dat_Car(relogio::hoje()),
                                           relogio::hora().toString(QStringLiteral("HH:mm:ss")));
                    }))
        return;
    if (e != pedidos::Escrita::Feita)
    {
        recusada(e);
        return;
    }
    Mensagem(QStringLiteral("Pedido Bloqueado"));
    Carrega();
}

void TfrmPedidosVendaGrid::btnImprimeClick()
{
    // The window goes back to rest before the selection is checked. Unlike the other actions, an
    // empty selection is answered with a message here.
    Repouso();
    if (edtIdPedido->text().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um Pedido p/Impressão"));
        return;
    }
    // bloqueado tells the dialog not to offer blocking again; an already blocked order can still
    // be printed.
    TfrmImprimePedDespacho m({.pedido = TFuncGerais::So_NumerosT(edtIdPedido->text()),
                              .rota = edtDescRota->text(),
                              .vendedor = edtNomeVend->text(),
                              .tipo = 1,
                              .bloqueado = bloqueado()},
                             this, m_faces);
    ui::execModal(&m);
    // The dialog may have blocked the order, so its print date has to be read again.
    Carrega();
}

void TfrmPedidosVendaGrid::SpeedButton1Click()
{
    if (edtIdPedido->text().isEmpty())
        return;
    // A settled order still opens the return window. The message only informs, and the conferido
    // flag passes the state on. The value is kept in a variable so that message and flag agree.
    const bool jaConferido = conferido();
    if (jaConferido)
        Mensagem(QStringLiteral("Documento já Conferido. Impressão Definitiva já foi Selecionada"));
    // The checker passed here is the one of the return, from hidden column 18, not the checker of
    // the dispatch in column 5 that the change window gets.
    TfrmPedidosVendaRet w({.pedido = TFuncGerais::So_NumerosT(edtIdPedido->text()),
                           .veiculo = edtVeiculo->text(),
                           .conferente = TFuncGerais::LimpaCnpjCpf(edtCpfConfRetorno->text()),
                           .vendedor = edtCpfVend->text(),
                           .idRota = edtIdRota->text(),
                           .ajudante = edtCpfAjudante->text(),
                           .valorTotal = TFuncGerais::moneyOf(edtTotalVenda->text()),
                           .conferido = jaConferido},
                          this, m_faces);
    ui::execModal(&w);
    btnDesfazClick();
    Carrega();
}

void TfrmPedidosVendaGrid::btnEntSaiClick()
{
    // The reports need no selected order, and the list is not read again afterwards.
    TfrmRelPedVend r(this, m_faces);
    ui::execModal(&r);
}

// Goes back to rest and fills the fields from the current row again. The change and return actions
// call it too, before they reload the list.
void TfrmPedidosVendaGrid::btnDesfazClick()
{
    Repouso();
    Transfere();
}
