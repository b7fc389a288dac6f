/*
 * Registers cheque books and lists the existing ones in a grid and in a combo box. The window
 * moves between two layouts: LayoutRepouso, where only the lists can be used, and LayoutNovo,
 * where an account is chosen and the first and last cheque numbers are typed. The account combo
 * fills the bank, branch and account fields, CalculaFolhas derives the leaf count, and
 * btnSalvarClick checks it all and passes it to a stored procedure on the server. After a
 * successful save the window returns to rest and both lists are read again.
 */
#include "finance/bancos/frm_TalaoCheque.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Movimentos.h"
#include "finance/bancos/dados/ChequesSql.h"
#include "platform/db/DbError.h"
#include "platform/db/FunctionAnswer.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString TituloTalao = QStringLiteral("Cadastro de Talões de Cheques");
const QString LocalTalao = QStringLiteral("Erro Select frm_TalaoCheque, Talão cheques");
const QString TituloCadastro = QStringLiteral("Cadastro talão de cheques");

// The field as a whole number; nullopt when it is not one (empty counts as 0).
std::optional<qint64> numero(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    // An empty field gives 0 and not nullopt, so a caller that must tell an empty field from a
    // typed 0 has to test the text as well, as btnSalvarClick does.
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}
} // namespace

TfrmTalaoCheque::TfrmTalaoCheque(QWidget *parent, const janelas::MeiosJanela &m) : TCrudPadraoGrid(parent, m)
{
    mostraSoNaPrimeira();
    // Has to come before the connections below, which use the combo box and the number fields it
    // creates.
    setupUi();
    FormCreate();
    connect(StringGrid, &QTableView::clicked, this, &TfrmTalaoCheque::StringGridClick);
    // activated comes only from a choice made by the user. Filling the combo or setting its index
    // to -1 in code does not reach cmbBancosChange, which would otherwise overwrite the account
    // fields.
    connect(cmbBancos, &QComboBox::activated, this, &TfrmTalaoCheque::cmbBancosChange);
    // Leaving either number recounts the leaves, so the count follows whichever of the two was
    // changed last.
    for (QLineEdit *e : {edtPrimeiro, edtUltimo})
        OnExit(e,
               [this](QObject *s)
               {
                   ChangeExit(s);
                   CalculaFolhas();
               });
}

TfrmTalaoCheque::~TfrmTalaoCheque() = default;

void TfrmTalaoCheque::setupUi()
{
    setObjectName(QStringLiteral("frmTalaoCheque"));
    setWindowTitle(TituloTalao);
    resize(900, 560);
    cmbBancos = new QComboBox(this);
    cmbBancos->setMinimumWidth(360);
    edtBanco = registros::campo(this, "talaocheque.banco", 4);
    edtAgencia = registros::campo(this, "talaocheque.agencia", 5);
    edtConta = registros::campo(this, "talaocheque.conta", 11);
    edtId = registros::campo(this, 10);
    edtPrimeiro = registros::campo(this, "talaocheque.primeiro", 8, true);
    edtUltimo = registros::campo(this, "talaocheque.ultimo", 8, true);
    edtQtFolhas = registros::campo(this, 10);
    // These are not typed: the account comes from cmbBancos or from a clicked grid row, the count
    // from CalculaFolhas and the code from the grid.
    for (QLineEdit *e : {edtBanco, edtAgencia, edtConta, edtId, edtQtFolhas})
        e->setReadOnly(true);
    for (QLineEdit *e : {edtBanco, edtAgencia, edtConta, edtId, edtPrimeiro, edtUltimo, edtQtFolhas})
        e->setFixedWidth(120);
    cmbTaloes = new QComboBox(this);
    cmbTaloes->setMinimumWidth(360);
    lblTotal = new QLabel(this);

    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Contas bancárias:"), this), 0, 0);
    g->addWidget(cmbBancos, 0, 1, 1, 3);
    const std::pair<const char *, QLineEdit *> esquerda[] = {
        {"Banco:", edtBanco}, {"Agência:", edtAgencia}, {"Conta:", edtConta}, {"Código:", edtId}};
    const std::pair<const char *, QLineEdit *> direita[] = {
        {"Primeiro número:", edtPrimeiro}, {"Último número:", edtUltimo}, {"Quantidade de fôlhas:", edtQtFolhas}};
    for (int l = 0; l < 4; ++l)
    {
        g->addWidget(janelas::rotulo(QString::fromUtf8(esquerda[l].first), this), l + 1, 0);
        g->addWidget(esquerda[l].second, l + 1, 1);
        if (l < 3)
        {
            g->addWidget(janelas::rotulo(QString::fromUtf8(direita[l].first), this), l + 1, 2);
            g->addWidget(direita[l].second, l + 1, 3);
        }
    }
    g->addWidget(janelas::rotulo(QStringLiteral("Talão - intervalo:"), this), 5, 0);
    g->addWidget(cmbTaloes, 5, 1, 1, 3);
    g->setColumnStretch(4, 1);
    layoutPrincipal()->insertLayout(1, g);
    layoutPrincipal()->addWidget(lblTotal);
    StringGrid->setColCount(8);
    StringGrid->setRowCount(2);
    // The column order is shared with CarregaTaloes, which writes the rows, and with
    // StringGridClick, which reads them by position. A column moved here must be moved in both.
    janelas::montaTitulos(StringGrid, {{"Id.", 50},
                                       {"Banco", 200},
                                       {"Código", 60},
                                       {"Agência", 70},
                                       {"Conta", 110},
                                       {"Primeiro cheque", 110},
                                       {"Último cheque", 110},
                                       {"Qtd.fôlhas", 80}});
}

// The grid is loaded before the combo, and each load writes lblTotal, so the total left on the
// screen is the one written for the combo.
void TfrmTalaoCheque::FormShow()
{
    Repouso();
    LayoutRepouso();
    CarregaTaloes(false);
    CarregaTaloes(true);
    CarregaContas();
    // The window is being shown at this point, so a user without access has it closed from the
    // event loop, after this method has returned.
    if (!meios().acessos.AcessoPerfil(QStringLiteral("frmTalaoCheque"), TituloTalao))
        QTimer::singleShot(0, this, &QWidget::close);
}

// One read serves two targets: true fills the combo of books, false fills the grid. The list is
// collected inside the step and shown after it, so without a connection the target is simply
// emptied and the total reads 0. The result is the one passoBanco gives.
bool TfrmTalaoCheque::CarregaTaloes(bool lista)
{
    QList<extrato::Talao> taloes;
    const bool ok = janelas::passoBanco(this, {.local = LocalTalao},
                                        [&]
                                        {
                                            if (janelas::conecta(this))
                                                taloes = extrato::ChequesSql(meios().banco.conexao()).taloes();
                                        });
    if (lista)
    {
        cmbTaloes->clear();
        for (const extrato::Talao &t : taloes)
            cmbTaloes->addItem(t.id + QStringLiteral(" - ") + t.primeiro + QStringLiteral(" - ") + t.ultimo +
                               QStringLiteral(" - ") + t.nomeBanco + QStringLiteral(" - ") + t.banco +
                               QStringLiteral(".") + t.agencia + QStringLiteral(".") + t.conta);
        // Adding items to an empty combo selects the first one; -1 takes that selection away, so
        // no book appears chosen.
        cmbTaloes->setCurrentIndex(-1);
        lblTotal->setText(QStringLiteral("Total de talões de cheques cadastrados: ") + QString::number(taloes.size()));
        return ok;
    }
    // Going down to the heading row first drops the rows of the previous load. At least two rows
    // are then kept, so the grid has one blank line under the headings: no books give 2 rows,
    // three books give 4.
    StringGrid->setRowCount(1);
    StringGrid->setRowCount(qMax(2, int(taloes.size()) + 1));
    for (int r = 0; r < taloes.size(); ++r)
    {
        const extrato::Talao &t = taloes[r];
        StringGrid->setRows(r + 1, {t.id, t.nomeBanco, t.banco, t.agencia, t.conta, t.primeiro, t.ultimo, t.folhas});
    }
    lblTotal->setText(QStringLiteral("Total de talões cadastrados: ") + QString::number(taloes.size()));
    return ok;
}

bool TfrmTalaoCheque::CarregaContas()
{
    return extrato::preencheContas(this, cmbBancos, LocalTalao);
}

// Expects nothing of the previous state: it disables the entry fields, empties the account, puts
// the three numbers back to "0" and gives the grid and the book combo back to the user. Used on
// opening, on undo and after saving.
void TfrmTalaoCheque::LayoutRepouso()
{
    for (QLineEdit *e : {edtId, edtBanco, edtAgencia, edtConta, edtPrimeiro, edtUltimo, edtQtFolhas})
        e->setEnabled(false);
    for (QLineEdit *e : {edtId, edtBanco, edtAgencia, edtConta})
        e->clear();
    for (QLineEdit *e : {edtPrimeiro, edtUltimo, edtQtFolhas})
        e->setText(QStringLiteral("0"));
    StringGrid->setEnabled(true);
    cmbTaloes->setEnabled(true);
    cmbTaloes->setCurrentIndex(-1);
    cmbBancos->setEnabled(false);
    cmbBancos->setCurrentIndex(-1);
    btnEditar->setEnabled(false);
    btnDeletar->setEnabled(false);
}

// The reverse of LayoutRepouso: the account combo and the two numbers open up, while the grid and
// the book combo are locked so that a click there cannot overwrite the entry.
void TfrmTalaoCheque::LayoutNovo()
{
    for (QLineEdit *e : {edtId, edtBanco, edtAgencia, edtConta, edtQtFolhas})
        e->setEnabled(false);
    for (QLineEdit *e : {edtPrimeiro, edtUltimo})
    {
        e->setEnabled(true);
        e->setText(QStringLiteral("0"));
    }
    for (QLineEdit *e : {edtId, edtBanco, edtAgencia, edtConta, edtQtFolhas})
        e->clear();
    cmbBancos->setEnabled(true);
    cmbBancos->setFocus();
    StringGrid->setEnabled(false);
    cmbTaloes->setEnabled(false);
    cmbTaloes->setCurrentIndex(-1);
    btnEditar->setEnabled(false);
    btnDeletar->setEnabled(false);
}

void TfrmTalaoCheque::StringGridClick()
{
    const int r = StringGrid->Row();
    // Row 0 is the heading line and a negative row means none is current; neither is a book.
    if (r < 1)
        return;
    edtId->setText(StringGrid->Cells(0, r));
    // Column 1, the bank's name, has no field on this window and is skipped, so the bank's code
    // comes from column 2.
    edtBanco->setText(StringGrid->Cells(2, r));
    edtAgencia->setText(StringGrid->Cells(3, r));
    edtConta->setText(StringGrid->Cells(4, r));
    edtPrimeiro->setText(StringGrid->Cells(5, r));
    edtUltimo->setText(StringGrid->Cells(6, r));
    edtQtFolhas->setText(StringGrid->Cells(7, r));
}

// Splits an item laid out as bank.branch.account - name. "0001.00012.345.6 - X" gives 0001, 00012
// and 345.6.
void TfrmTalaoCheque::cmbBancosChange()
{
    const QString t = cmbBancos->currentText();
    edtBanco->setText(t.section(u'.', 0, 0));
    edtAgencia->setText(t.section(u'.', 1, 1));
    // Takes everything after the second dot and only then cuts at the first " - ", so a dot inside
    // the account number is kept.
    edtConta->setText(t.section(u'.', 2).section(QStringLiteral(" - "), 0, 0));
}

// Both ends count: 101 to 120 gives 20 leaves, and equal numbers give 1. Text that is not a number
// is taken as 0 here; btnSalvarClick is the one that refuses it.
bool TfrmTalaoCheque::CalculaFolhas()
{
    const qint64 primeiro = numero(edtPrimeiro).value_or(0);
    const qint64 ultimo = numero(edtUltimo).value_or(0);
    // A last number of 0 means it has not been typed yet, so leaving the first field raises no
    // message. Until then the count can be negative: 101 and 0 give -100.
    if (ultimo != 0 && ultimo < primeiro)
    {
        Mensagem(QStringLiteral("O primeiro número tem que ser menor que o segundo."),
                 QStringLiteral("Talão de cheques."));
        edtQtFolhas->setText(QStringLiteral("0"));
        activateWindow();
        return false;
    }
    edtQtFolhas->setText(QString::number(ultimo - primeiro + 1));
    return true;
}

void TfrmTalaoCheque::btnNovoClick()
{
    // The base class goes first, so that LayoutNovo has the last word on which fields and buttons
    // are enabled.
    TCrudPadraoGrid::btnNovoClick();
    LayoutNovo();
}

void TfrmTalaoCheque::btnDesfazClick()
{
    Repouso();
    LayoutRepouso();
    // Hidden after Repouso and LayoutRepouso, so nothing those two do to the buttons brings them
    // back.
    btnDeletar->setVisible(false);
    lbl13->setVisible(false);
}

// Writes only when a new book is being entered; in another state it just goes back to rest and
// reloads the grid. A refusal or a failed write returns early and leaves the typed values on the
// screen, so the user can correct them and save again.
void TfrmTalaoCheque::btnSalvarClick()
{
    if (pBotao != janelas::Estado::Inclui)
    {
        Repouso();
        LayoutRepouso();
        CarregaTaloes(false);
        return;
    }
    // Counts again, as a number may have changed without its field being left. The result is not
    // needed: numbers in the wrong order leave the count at "0", which is refused below.
    CalculaFolhas();
    const auto recusa = [this](const QString &texto) { Mensagem(texto, TituloCadastro); };
    if (edtBanco->text().isEmpty() || edtAgencia->text().isEmpty() || edtConta->text().isEmpty())
        return recusa(QStringLiteral("Informe o banco, agência e conta corrente do talão."));
    // an emptied or unreadable number counts as not given
    const std::optional<qint64> primeiro = numero(edtPrimeiro);
    const std::optional<qint64> ultimo = numero(edtUltimo);
    // The empty test stands beside the nullopt one because numero turns an empty field into 0.
    // Past this point both optionals hold a value, which the step below relies on when it
    // dereferences them.
    if (edtPrimeiro->text().trimmed().isEmpty() || edtUltimo->text().trimmed().isEmpty() || !primeiro || !ultimo ||
        edtPrimeiro->text() == u"0" || edtUltimo->text() == u"0" || edtQtFolhas->text() == u"0")
        return recusa(QStringLiteral("Informe o primeiro e o último número de cheques no talão."));
    if (edtQtFolhas->text().toLongLong() < 0)
        return recusa(QStringLiteral("Quantidade de fôlhas não pode ser negativa."));
    if (edtQtFolhas->text().trimmed().isEmpty())
        edtQtFolhas->setText(QStringLiteral("0"));
    QString resposta;
    // A step whose lambda returns early has not failed, so this flag tells a missing connection
    // apart from a call that was made.
    bool conectou = true;
    // a refusal of the server is no success either
    const janelas::Falha falha{.local = {},
                               .texto = QStringLiteral("Não foi possível gravar %1"),
                               .titulo = QStringLiteral("Erro de gravação no Banco"),
                               .registra = false,
                               .desconecta = false};
    const bool rodou = janelas::passoBanco(
        this, falha,
        [&]
        {
            if (!janelas::conecta(this))
            {
                conectou = false;
                return;
            }
            db::DbStoredProc sp(&meios().banco.conexao());
            sp.setStoredProcName(QStringLiteral("ins_Talao_Cheque_001"));
            // The widths 4, 5, 11 and 8 are the same limits the fields were given in setupUi. The
            // cheque numbers are rebuilt from their parsed value before padding, so "0012" and
            // "12" both go out as 00000012.
            sp.ParamByName(QStringLiteral("bancoP")).setAsString(TFuncGerais::ZeroEsquerda(edtBanco->text(), 4));
            sp.ParamByName(QStringLiteral("agenciaP")).setAsString(TFuncGerais::ZeroEsquerda(edtAgencia->text(), 5));
            sp.ParamByName(QStringLiteral("contaP")).setAsString(TFuncGerais::ZeroEsquerda(edtConta->text(), 11));
            sp.ParamByName(QStringLiteral("primeiroP"))
                .setAsString(TFuncGerais::ZeroEsquerda(QString::number(*primeiro), 8));
            sp.ParamByName(QStringLiteral("ultimoP"))
                .setAsString(TFuncGerais::ZeroEsquerda(QString::number(*ultimo), 8));
            sp.ParamByName(QStringLiteral("quant_folhasP")).setAsInteger(edtQtFolhas->text().toLongLong());
            sp.ExecProc();
            // Copied out of the step because sp lives only inside it, while the answer is judged
            // and shown afterwards.
            resposta = sp.retorno();
        });
    if (!rodou || !conectou)
        return;
    // The call can run without an error and still be refused by the server; its own text is then
    // shown and the entry stays open.
    if (!db::answerOf(resposta))
    {
        Mensagem(QStringLiteral("Não foi possível gravar ") + resposta.trimmed(),
                 QStringLiteral("Erro de gravação no Banco"));
        return;
    }
    Mensagem(QStringLiteral("Registro gravado com sucesso.  >>  ") + resposta, TituloCadastro);
    Repouso();
    LayoutRepouso();
    // Here the combo is loaded before the grid, so lblTotal ends with the grid's wording, and the
    // new book appears in both lists.
    CarregaTaloes(true);
    CarregaTaloes(false);
    liberaConsultaCompartilhada(meios().banco);
}
