/*
 * Lets the user review cheque sheets and change the value, date, status and note of one at a time.
 * CarregaCheques lists the sheets, a grid click copies one into the fields, btnEditarClick decides
 * whether it may still be changed, and btnSalvarClick writes it together with a change log entry.
 * Sheets are neither created nor deleted here: both buttons stay disabled, and btnTalaoClick opens
 * the cheque book window instead, reloading the list afterwards.
 */
#include "finance/bancos/frm_Cheques.h"

#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Movimentos.h"
#include "finance/bancos/dados/ChequesSql.h"
#include "finance/bancos/frm_TalaoCheque.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
const QString TituloControleCheques = QStringLiteral("Controle e Baixa de Cheques");
const QString LocalCheques = QStringLiteral("Erro Select frm_Cheques, Cheque");
const QString TituloCheques = QStringLiteral("Cheques.");
// The first letter is the code kept in the grid and sent to the database; the rest is for display.
// Order matters too, since btnEditarClick uses entry 0 as blank and entry 2 as cancelled.
const QStringList Status = {QStringLiteral("B - Branco"), QStringLiteral("U - Utilizado"),
                            QStringLiteral("C - Cancelado")};
const QDate DataVazia(1958, 2, 24); // shown for a leaf never written

// The empty test is needed because all_of is true for an empty range, which would let a missing id
// through.
bool soDigitos(const QString &t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}
} // namespace

TfrmCheques::TfrmCheques(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m)
    : TCrudPadraoGrid(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    connect(StringGrid, &QTableView::clicked, this, &TfrmCheques::StringGridClick);
    connect(btnTalao, &QToolButton::clicked, this, &TfrmCheques::btnTalaoClick);
    OnKeyPress(edtValor, &TFormBase::SoNumerosDecimais);
}

TfrmCheques::~TfrmCheques() = default;

void TfrmCheques::setupUi()
{
    setObjectName(QStringLiteral("frmCheques"));
    setWindowTitle(TituloControleCheques);
    resize(1000, 600);
    edtId = registros::campo(this, 20);
    edtBanco = registros::campo(this, 4);
    edtAgencia = registros::campo(this, 5);
    edtConta = registros::campo(this, 11);
    edtNumero = registros::campo(this, 8);
    // These identify the sheet and are shown only; the save uses just the id from among them.
    for (QLineEdit *e : {edtId, edtBanco, edtAgencia, edtConta, edtNumero})
    {
        e->setReadOnly(true);
        e->setFixedWidth(120);
    }
    edtValor = registros::campo(this, 14);
    edtValor->setFixedWidth(120);
    edtValor->setAlignment(Qt::AlignRight);
    dtp1 = new QDateEdit(this);
    dtp1->setCalendarPopup(true);
    dtp1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtp1->setFixedWidth(120);
    cmbStatus = new QComboBox(this);
    cmbStatus->addItems(Status);
    cmbStatus->setFixedWidth(160);
    edtObservacao = registros::campo(this, "cheques.observa", 50);
    cmbBancos = new QComboBox(this);
    cmbBancos->setMinimumWidth(360);
    lblTotal = new QLabel(this);
    btnTalao = janelas::botao(QStringLiteral("btnTalao"), QStringLiteral("Talão"), QString(), this);
    // a sheet comes from its book: only its value, date, status and note are altered here
    defineCampos({{.widget = edtId, .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtBanco, .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtAgencia, .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtConta, .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtNumero, .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtValor, .vazio = QStringLiteral("0"), .limpaEmRepouso = true},
                  {.widget = edtObservacao, .limpaEmRepouso = true},
                  {.widget = cmbStatus, .limpaEmRepouso = true},
                  {.widget = cmbBancos, .automatico = true, .limpaEmRepouso = true},
                  {.widget = dtp1}});

    auto *g = new QGridLayout;
    const std::pair<const char *, QWidget *> esquerda[] = {{"Código:", edtId},
                                                           {"Banco:", edtBanco},
                                                           {"Agência:", edtAgencia},
                                                           {"Conta:", edtConta},
                                                           {"Número do cheque:", edtNumero}};
    const std::pair<const char *, QWidget *> direita[] = {{"Valor do cheque:", edtValor},
                                                          {"Data do cheque:", dtp1},
                                                          {"Status:", cmbStatus},
                                                          {"Observação:", edtObservacao},
                                                          {"Contas bancárias:", cmbBancos}};
    for (int l = 0; l < 5; ++l)
    {
        g->addWidget(janelas::rotulo(QString::fromUtf8(esquerda[l].first), this), l, 0);
        g->addWidget(esquerda[l].second, l, 1);
        g->addWidget(janelas::rotulo(QString::fromUtf8(direita[l].first), this), l, 2);
        // The note and the account list, in rows 3 and 4, get no alignment and so stretch across
        // the column; the other widgets stay at the left.
        g->addWidget(direita[l].second, l, 3, l == 3 || l == 4 ? Qt::Alignment() : Qt::AlignLeft);
    }
    g->addWidget(btnTalao, 0, 4);
    g->setColumnStretch(3, 1);
    layoutPrincipal()->insertLayout(1, g);
    layoutPrincipal()->addWidget(lblTotal);
    StringGrid->setColCount(10);
    StringGrid->setRowCount(2);
    janelas::montaTitulos(StringGrid, {{"Id.", 60},
                                       {"Banco", 50},
                                       {"Agência", 60},
                                       {"Conta", 100},
                                       {"Valor", 90},
                                       {"Data", 60},
                                       {"Status", 50},
                                       {"Observação", 260},
                                       {"Número cheque", 100},
                                       {"Id. do talão", 80}});
}

// Loads the sheets and the accounts before checking the profile. A refused user's window is closed
// by a zero timer, once this handler has returned.
void TfrmCheques::FormShow()
{
    Repouso();
    CarregaCheques();
    CarregaContas();
    if (!meios().acessos.AcessoPerfil(QStringLiteral("frmCheques"), TituloControleCheques))
        QTimer::singleShot(0, this, &QWidget::close);
}

bool TfrmCheques::CarregaCheques()
{
    QList<QStringList> folhas;
    const bool ok = janelas::passoBanco(this, {.local = LocalCheques},
                                        [&]
                                        {
                                            if (janelas::conecta(this))
                                                folhas = extrato::ChequesSql(meios().banco.conexao()).folhas();
                                        });
    // Shrinking to the title row first discards the old data rows. The grid then gets one row per
    // sheet below the titles but never fewer than two: no sheets give 2 rows, three sheets give 4.
    StringGrid->setRowCount(1);
    StringGrid->setRowCount(qMax(2, int(folhas.size()) + 1));
    // Rows are written as they come from folhas(), so the column order of that query fixes the
    // column numbers read in StringGridClick.
    for (int r = 0; r < folhas.size(); ++r)
        StringGrid->setRows(r + 1, folhas[r]);
    lblTotal->setText(QStringLiteral("Total de fôlhas de cheques cadastradas: ") + QString::number(folhas.size()));
    if (ok)
        meios().banco.Desconecta();
    return ok;
}

bool TfrmCheques::CarregaContas()
{
    return extrato::preencheContas(this, cmbBancos, LocalCheques);
}

// Sets the rest state on top of what the base class does: the grid can be clicked and the book
// button is available, while new and delete stay off. The base call comes first so that these
// settings have the last word.
void TfrmCheques::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    dtp1->setDate(relogio::hoje());
    StringGrid->setEnabled(true);
    btnNovo->setEnabled(false);
    btnDeletar->setEnabled(false);
    btnTalao->setVisible(true);
    btnTalao->setEnabled(true);
}

void TfrmCheques::Habilita()
{
    TCrudPadraoGrid::Habilita();
    // An edit starts with today's date, not with the one StringGridClick read from the row, and
    // the save writes whatever the field then shows.
    dtp1->setDate(relogio::hoje());
    // The grid is locked during an edit; a click would otherwise load another sheet over the
    // fields being changed.
    StringGrid->setEnabled(false);
    btnNovo->setEnabled(false);
    btnDeletar->setEnabled(false);
    btnTalao->setEnabled(false);
    btnTalao->setVisible(false);
    edtValor->setFocus();
}

// Copies the clicked sheet into the fields; row 0 is the title row. Note that the cheque number is
// in column 8, after the note in column 7.
void TfrmCheques::StringGridClick()
{
    const int r = StringGrid->Row();
    if (r < 1)
        return;
    edtId->setText(StringGrid->Cells(0, r));
    edtBanco->setText(StringGrid->Cells(1, r));
    edtAgencia->setText(StringGrid->Cells(2, r));
    edtConta->setText(StringGrid->Cells(3, r));
    edtValor->setText(StringGrid->Cells(4, r));
    edtNumero->setText(StringGrid->Cells(8, r));
    edtObservacao->setText(StringGrid->Cells(7, r));
    const std::optional<QDate> lida = br::parseDate(StringGrid->Cells(5, r));
    // A cell that does not parse as a date shows 24/02/1958, as the date widget always needs a
    // valid date.
    dtp1->setDate(lida && lida->isValid() ? *lida : DataVazia);
    const bool vazia =
        StringGrid->Cells(1, r).isEmpty() && StringGrid->Cells(2, r).isEmpty() && StringGrid->Cells(3, r).isEmpty();
    // No selection is the starting point. It remains for a row without bank, branch and account,
    // or with an unknown status letter, and btnSalvarClick then insists on a choice.
    int indice = -1;
    if (!vazia)
        for (int i = 0; i < Status.size(); ++i)
            if (Status[i].left(1) == StringGrid->Cells(6, r))
                indice = i;
    cmbStatus->setCurrentIndex(indice);
}

void TfrmCheques::voltaRepouso()
{
    Repouso();
    liberaConsultaCompartilhada(meios().banco);
}

// Enters edit mode first and goes back to rest, with a message, if the sheet may not be changed.
void TfrmCheques::btnEditarClick()
{
    TCrudPadraoGrid::btnEditarClick();
    Habilita();
    QString recusa;
    // A sheet with a value and a status other than blank counts as settled: 150,00 with U is
    // refused, 150,00 with B is not, and 0 with U can still be edited. Text that is not a number
    // is treated as non-zero. Cancelled sheets are caught last, so a cancelled one with a value
    // gets the settled message.
    if (edtId->text().trimmed().isEmpty())
        recusa = QStringLiteral("Favor selecionar um cheque na lita abaixo.");
    else if (!br::parseMoney(edtValor->text().trimmed()).value_or(Money(1)).isZero() &&
             cmbStatus->currentText() != Status[0])
        recusa = QStringLiteral("Este cheque foi liquidado.");
    else if (cmbStatus->currentText() == Status[2])
        recusa = QStringLiteral("Este cheque foi cancelado.");
    if (recusa.isEmpty())
        return;
    Mensagem(recusa, TituloCheques);
    voltaRepouso();
}

// Saves only while altering; in another state it just returns to rest. A refused field leaves edit
// mode on, so the user can correct it and save again.
void TfrmCheques::btnSalvarClick()
{
    if (pBotao != janelas::Estado::Altera)
    {
        voltaRepouso();
        return;
    }
    const QString id = edtId->text().trimmed();
    if (!soDigitos(id))
    {
        Mensagem(QStringLiteral("Favor selecionar um cheque na lita abaixo."), TituloCheques);
        return;
    }
    const std::optional<Money> valor = br::parseMoney(edtValor->text().trimmed());
    // Zero is a valid value; only a negative or unreadable one is refused.
    if (!valor || *valor < Money())
    {
        Mensagem(QStringLiteral("Valor do cheque inválido: informe um número, p.ex. 150,00"), TituloCheques);
        edtValor->setFocus();
        return;
    }
    if (cmbStatus->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione o Status do cheque."), TituloCheques);
        return;
    }
    ResultadoLog resultado;
    // Tells a refused connection apart from a completed update. Without it resultado would still
    // hold its default state and could be taken for success.
    bool conectou = false;
    const bool rodou = janelas::passoBanco(
        this, janelas::semConexaoMantida(QStringLiteral("Erro Update frm_Cheques, Cheque")),
        [&]
        {
            if (!janelas::conecta(this))
                return;
            conectou = true;
            // The status is sent as its code alone: the text before the separator, so U -
            // Utilizado becomes U.
            resultado =
                extrato::ChequesSql(meios().banco.conexao())
                    .alteraFolha(m_faces.alteracoes, id, *valor, TFuncGerais::Dat_Car(dtp1->date()),
                                 cmbStatus->currentText().section(QStringLiteral(" - "), 0, 0), edtObservacao->text());
        });
    if (!rodou || !conectou)
        return;
    // Tested ahead of the general failure so that an update matching no record gets its own
    // message.
    if (resultado.nada())
    {
        Mensagem(janelas::RegistroNaoEncontrado, TituloCheques);
        return;
    }
    if (!resultado)
    {
        // the change log failed and took the change back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), QStringLiteral("Conexão com Banco"));
        return;
    }
    Mensagem(QStringLiteral("Registro alterado com sucesso"), QStringLiteral("Cadastro talão de cheques"));
    // The list is read again so that the grid shows the stored values, and the shared query is
    // released last.
    Repouso();
    CarregaCheques();
    liberaConsultaCompartilhada(meios().banco);
}

void TfrmCheques::btnDesfazClick()
{
    voltaRepouso();
    // Hidden after voltaRepouso, so they end up hidden whatever the return to rest does to them.
    btnDeletar->setVisible(false);
    lbl13->setVisible(false);
}

// Reuses the book window if one is already open, otherwise creates it, and runs it modally.
void TfrmCheques::btnTalaoClick()
{
    QPointer<TfrmTalaoCheque> talao = forms::aberta<TfrmTalaoCheque>();
    if (!talao)
        talao = new TfrmTalaoCheque(this, meios());
    ui::execModal(talao);
    // The window may have been destroyed while it ran. QPointer is then null, which prevents a
    // second deletion.
    if (talao)
        delete talao.data();
    CarregaCheques();
    // This form may have been closed in the meantime, so it is brought to the front only if still
    // visible.
    if (isVisible())
    {
        raise();
        activateWindow();
    }
}

void TfrmCheques::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

// Releases the shared query before the base class handles the close.
void TfrmCheques::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}
