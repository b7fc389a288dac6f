/*
 * Records, looks up and deletes a supplier's hand-typed payable notes, and opens the window that
 * alters their installments. The form rests locked: btnIncluirClick() opens the fields for a new
 * note, while btnConsultarClick() loads a stored one and leaves them locked. Installments pass
 * through pMatriz_Parc, filled by the installment dialog or from the database and mirrored in the
 * grid; btnGravarClick() turns it into one text and sends it with the note in a single server
 * call. CNPJ, number and series joined form the note's key, so they are normalised before the key
 * is built. The reads made through le() connect first and report their own failures.
 */
#include "finance/titulos/frm_ContasDiversos.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/titulos/Titulos.h"
#include "finance/titulos/dados/TitulosSql.h"
#include "finance/titulos/frm_ConsPagDiv.h"
#include "finance/titulos/frm_ParcelasAlt.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using janelas::rotulo;

namespace
{
const QString Caption = QStringLiteral("Lançamento Contas a Pagar Diversos");
const QString TituloLeitura = QStringLiteral("Erro Lendo Tabela");
const QString TituloValidacaoNota = QStringLiteral("Validação Nota");
const QString TituloParcelas = QStringLiteral("Parcelamento Nota");
const QString TituloGravacao = QStringLiteral("Gravação da Nota");
const QString TituloDataNota = QStringLiteral("Entrada de Dados");
// The least number of installment rows the grid keeps, not counting the title row.
constexpr int LinhasNota = 11;

// Turns typed or formatted money into Money: a text without digits becomes an empty string, and a
// decimal comma becomes a point, so 1234,56 is parsed as 1234.56. Whatever cannot be parsed counts
// as zero, which the save then refuses with its <= Money() tests.
Money dinheiroNota(const QString &texto)
{
    return Money::fromString(TFuncGerais::So_NumerosT(texto).isEmpty()
                                 ? QString()
                                 : TFuncGerais::So_Numerosv(texto).replace(u',', u'.'))
        .value_or(Money());
}

// A date field as shown after Enter ("dd/mm/yyyy"); invalid when it is none.
QDate dataDe(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    // Six digits typed without Enter, such as 010224, are too short and count as no date;
    // edt_EmissaoKeyPress() is what completes them.
    if (t.size() < 8)
        return {};
    return br::parseDate(t).value_or(QDate());
}
} // namespace

TfrmContasDiversos::TfrmContasDiversos(QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    OnKeyPress(cb_Loja, &TfrmContasDiversos::cb_LojaKeyPress);
    // Picking a store with the mouse sends no key, so the same handler is called with a made-up
    // Enter. activated fires only on the user's choice, not on setCurrentIndex(), so code that
    // selects a store has to set pLoja itself.
    connect(cb_Loja, &QComboBox::activated, this,
            [this]
            {
                QChar k(13);
                cb_LojaKeyPress(cb_Loja, k);
            });
    OnKeyPress(edt_CnpjFab, &TfrmContasDiversos::edt_CnpjFabKeyPress);
    OnKeyDown(edt_CnpjFab, &TfrmContasDiversos::edt_CnpjFabKeyUp);
    OnKeyDown(edtDespesa, &TfrmContasDiversos::edtDespesaKeyUp);
    OnKeyPress(edtDespesa, &TfrmContasDiversos::edtDespesaKeyPress);
    OnKeyPress(edt_Serie, &TfrmContasDiversos::edt_SerieKeyPress);
    OnKeyPress(edt_Emissao, &TfrmContasDiversos::edt_EmissaoKeyPress);
    // Both date edits share one handler, which tells them apart by its Sender.
    OnKeyPress(edt_Recebimento, &TfrmContasDiversos::edt_EmissaoKeyPress);
    OnKeyPress(cmb_Pg, &TfrmContasDiversos::cmb_PgKeyPress);
    OnKeyPress(edt_TotalNota, &TFormBase::SoNumerosDecimais);
    OnExit(edt_Nota, &TFormBase::RotZer);
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmContasDiversos::btnConsultaClick);
    connect(btcConsDesp, &QToolButton::clicked, this, &TfrmContasDiversos::btcConsDespClick);
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmContasDiversos::btnIncluirClick);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmContasDiversos::btnConsultarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmContasDiversos::btnExcluirClick);
    connect(btnDesfazer, &QPushButton::clicked, this, &TfrmContasDiversos::btnDesfazerClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmContasDiversos::btnGravarClick);
    connect(btnAltVenc, &QPushButton::clicked, this, &TfrmContasDiversos::btnAltVencClick);
    StringGrid->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                              { TFuncGerais::DesenhaGrid(*StringGrid, col, row, rect, p); });
}

TfrmContasDiversos::~TfrmContasDiversos() = default;

void TfrmContasDiversos::setupUi()
{
    setObjectName(QStringLiteral("frmContasDiversos"));
    setWindowTitle(Caption);
    resize(860, 640);
    const auto campo = [this](int max)
    {
        auto *e = new QLineEdit(this);
        if (max > 0)
            setMaxLength(e, max);
        return e;
    };
    cb_Loja = new QComboBox(this);
    cb_Loja->setMinimumWidth(260);
    edt_CnpjFab = campo(14);
    setNumbersOnly(edt_CnpjFab);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("..."),
                                 QStringLiteral("Consulta Fornecedores (F2)"), this);
    btnConsulta->setFixedWidth(32);
    edt_RazaoFab = campo(0);
    edt_RazaoFab->setReadOnly(true);
    edt_Nota = campo(9);
    setNumbersOnly(edt_Nota);
    edt_Serie = campo(3);
    setNumbersOnly(edt_Serie);
    edt_Emissao = campo(8);
    edt_Recebimento = campo(8);
    edt_TotalNota = campo(15);
    edt_TotalNota->setAlignment(Qt::AlignRight);
    cmb_Pg = new QComboBox(this);
    cmb_Pg->addItems({QStringLiteral("0-Pagamento a Vista"), QStringLiteral("1-Parcelado")});
    // Nothing is preselected, so the payment form has to be chosen by the user.
    cmb_Pg->setCurrentIndex(-1);
    edt_Obs = campo(80);
    edtDespesa = campo(8);
    btcConsDesp = janelas::botao(QStringLiteral("btcConsDesp"), QStringLiteral("..."),
                                 QStringLiteral("Consulta Despesas (F2)"), this);
    btcConsDesp->setFixedWidth(32);
    // The lengths repeat the limits given to the edits above, 9, 3 and 80; a change to a column
    // has to be made in both places.
    setSavedColumn(edt_Nota, QStringLiteral("notacontas.nota"), 9);
    setSavedColumn(edt_Serie, QStringLiteral("notacontas.serie"), 3);
    setSavedColumn(edt_Obs, QStringLiteral("notacontas.observacao"), 80);
    edtDescDesp = campo(0);
    edtDescDesp->setReadOnly(true);
    for (QLineEdit *e : {edt_CnpjFab, edt_Nota, edt_Emissao, edt_Recebimento, edt_TotalNota})
        e->setMaximumWidth(150);
    edt_Serie->setMaximumWidth(60);
    edtDespesa->setMaximumWidth(100);

    // The member has the same name as its class and hides it here, hence the :: before the type.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(3);
    StringGrid->setFixedCols(1);
    StringGrid->setRowCount(LinhasNota + 1);
    janelas::montaTitulos(StringGrid, {{"   Parcela", 80}, {"     Vencimento", 140}, {"    Valor Parcela", 140}});

    btnIncluir = new TColorButton(QStringLiteral("Inclui Contas a Pagar Diversos"), this);
    btnConsultar = new TColorButton(QStringLiteral("Consulta Contas a Pagar Diversos"), this);
    btnExcluir = new TColorButton(QStringLiteral("Exclui Contas a Pagar Diversos"), this);
    btnDesfazer = new TColorButton(QStringLiteral("Desfazer"), this);
    btnGravar = new TColorButton(QStringLiteral("Grava Contas a Pagar"), this);
    btnAltVenc = new TColorButton(QStringLiteral("Altera Parcelas / Vencimento"), this);

    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Loja"), this), 0, 0);
    g->addWidget(cb_Loja, 0, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Fornecedor"), this), 1, 0);
    auto *forn = new QHBoxLayout;
    forn->addWidget(edt_CnpjFab);
    forn->addWidget(btnConsulta);
    forn->addWidget(edt_RazaoFab, 1);
    g->addLayout(forn, 1, 1, 1, 5);
    g->addWidget(rotulo(QStringLiteral("Nota"), this), 2, 0);
    g->addWidget(edt_Nota, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Série"), this), 2, 2);
    g->addWidget(edt_Serie, 2, 3);
    g->addWidget(rotulo(QStringLiteral("Emissão"), this), 3, 0);
    g->addWidget(edt_Emissao, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Recebimento"), this), 3, 2);
    g->addWidget(edt_Recebimento, 3, 3);
    g->addWidget(rotulo(QStringLiteral("Valor Total"), this), 4, 0);
    g->addWidget(edt_TotalNota, 4, 1);
    g->addWidget(rotulo(QStringLiteral("Pagamento"), this), 4, 2);
    g->addWidget(cmb_Pg, 4, 3);
    g->addWidget(rotulo(QStringLiteral("Despesa"), this), 5, 0);
    auto *desp = new QHBoxLayout;
    desp->addWidget(edtDespesa);
    desp->addWidget(btcConsDesp);
    desp->addWidget(edtDescDesp, 1);
    g->addLayout(desp, 5, 1, 1, 5);
    g->addWidget(rotulo(QStringLiteral("Observação"), this), 6, 0);
    g->addWidget(edt_Obs, 6, 1, 1, 5);
    g->setColumnStretch(5, 1);

    auto *lado = new QVBoxLayout;
    for (TColorButton *b : {btnIncluir, btnConsultar, btnAltVenc, btnExcluir, btnGravar, btnDesfazer})
        lado->addWidget(b);
    lado->addStretch();

    auto *meio = new QHBoxLayout;
    meio->addWidget(StringGrid, 1);
    meio->addLayout(lado);

    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(meio, 1);

    // Locks the fields and leaves only Inclui and Consulta enabled, the resting state that
    // btnDesfazerClick() also restores.
    habilitaCampos(false);
    botoes(true, true, false, false, false, false);
}

// Fills the store list at each showing: a blank entry first, then the session's stores from index
// 1 on, each cut at " | ". An entry "01 Centro | X" is listed as "01 Centro", and its first two
// characters, "01", are the code kept in pLoja.
void TfrmContasDiversos::FormShow()
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasNota + 1);
    cb_Loja->clear();
    cb_Loja->addItem(QString());
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cb_Loja->addItem(sessao().lojasRede[i].section(QStringLiteral(" | "), 0, 0));
    habilitaCampos(false);
    // A count of 2 is the blank entry plus one store. That store is selected at once, and pLoja is
    // set by hand because a selection made by code does not fire activated.
    if (sessao().qtLojas == 1 && cb_Loja->count() == 2)
    {
        cb_Loja->setCurrentIndex(1);
        pLoja = cb_Loja->currentText().left(2);
    }
}

// The two look-up buttons are locked along with the edits, since they would otherwise write into
// locked fields. The read-only name and description edits need no switching.
void TfrmContasDiversos::habilitaCampos(bool on)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{cb_Loja, edt_CnpjFab, edt_Nota, edt_Serie, edt_Emissao, edt_Recebimento,
                                          edt_TotalNota, cmb_Pg, edtDespesa, edt_Obs, btnConsulta, btcConsDesp})
        w->setEnabled(on);
}

// The flags go by position, so mind their order. Three states are in use: at rest, Inclui and
// Consulta; typing a new note, Desfazer and Grava; a stored note loaded, Exclui, Desfazer and
// Altera.
void TfrmContasDiversos::botoes(bool inclui, bool consulta, bool exclui, bool desfaz, bool grava, bool altVenc)
{
    btnIncluir->setEnabled(inclui);
    btnConsultar->setEnabled(consulta);
    btnExcluir->setEnabled(exclui);
    btnDesfazer->setEnabled(desfaz);
    btnGravar->setEnabled(grava);
    btnAltVenc->setEnabled(altVenc);
}

// Connects, then runs passo inside the guarded step. A false result means that the read did not
// complete and the user has been told, so callers just return; TestaNota() is the exception and
// answers true. What passo fills in may be used only after a true result.
bool TfrmContasDiversos::le(const QString &operacao, const std::function<void()> &passo)
{
    if (!janelas::conecta(this))
    {
        Mensagem(QStringLiteral("Erro de Conexão c/ Banco, Cheque a Internet"), TituloLeitura);
        return false;
    }
    return janelas::passoBanco(this,
                               {.local = QStringLiteral("frm_ContasDiversos ") + operacao,
                                .texto = QStringLiteral("Erro de Leitura ") + operacao +
                                         QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                                .titulo = TituloLeitura},
                               passo);
}

// The key is not looked at: any key press in the list, or the made-up Enter, takes over the
// two-character code of the current store.
void TfrmContasDiversos::cb_LojaKeyPress(QObject *, QChar &)
{
    // This window records notes for any store of the chain: it checks no store right.
    pLoja = cb_Loja->currentText().left(2);
}

// Empties the fields, the grid and pMatriz_Parc together, so that no installment of an earlier
// note can be saved with the next one. The grid loop starts at row 1 to keep the titles.
void TfrmContasDiversos::Limpa()
{
    cb_Loja->setCurrentIndex(cb_Loja->count() > 0 ? 0 : -1);
    for (QLineEdit *e : {edt_CnpjFab, edt_RazaoFab, edt_Nota, edt_Serie, edt_Emissao, edt_Recebimento, edt_TotalNota,
                         edtDespesa, edtDescDesp, edt_Obs})
        e->clear();
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            StringGrid->setCells(c, r, QString());
    pMatriz_Parc.clear();
}

void TfrmContasDiversos::btnIncluirClick()
{
    botoes(false, false, btnExcluir->isEnabled(), true, true, false);
    Limpa();
    // Has to come before setFocus(), because a disabled widget does not take the focus.
    habilitaCampos(true);
    edt_CnpjFab->setFocus();
}

// Replaces the typed CNPJ with the partner key and reads the supplier's name and default expense.
// It runs on Enter and again in the save, so the key that is stored is always one just found in
// the database.
bool TfrmContasDiversos::Testa_Cnpj()
{
    const QString cnpj = fornecedores::chaveParceiro(meios().banco, meios().erros, edt_CnpjFab->text());
    edt_CnpjFab->setText(cnpj);
    std::optional<finance::titulos::Fornecedor> f;
    if (!le(QStringLiteral("Testa_Cnpj"),
            [&] { f = finance::titulos::TitulosSql(meios().banco.conexao()).fornecedor(cnpj); }))
        return false;
    if (!f)
    {
        Mensagem(QStringLiteral("Fornecedor não Cadastrado"), QStringLiteral("Acesso ao Banco Fornecedores"));
        return false;
    }
    edt_RazaoFab->setText(f->razaoSocial);
    Public_Desp = f->despesa;
    // The supplier's default fills the box only while it holds fewer than 6 characters. A category
    // already typed, 010203 or 01.02.03, survives the second check made by the save.
    if (edtDespesa->text().size() < 6)
        edtDespesa->setText(f->despesa);
    return true;
}

void TfrmContasDiversos::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (!Testa_Cnpj())
    {
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), QStringLiteral("Cnpj Fornecedor"));
        edt_CnpjFab->setFocus();
        return;
    }
    // This is only a warning; the user can still type a category by hand.
    if (Public_Desp.trimmed().size() < 6)
        Mensagem(QStringLiteral("Fornecedor não tem Centro de Custo Relacionado, acerte o Cadastro"),
                 QStringLiteral("Centro Custo"));
}

void TfrmContasDiversos::edt_CnpjFabKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btnConsultaClick();
}

void TfrmContasDiversos::edtDespesaKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btcConsDespClick();
}

void TfrmContasDiversos::btnConsultaClick()
{
    finance::titulos::escolheFornecedor(this, meios(), edt_CnpjFab, edt_RazaoFab);
}

void TfrmContasDiversos::btcConsDespClick()
{
    const auto conta = consulta::abre<TfrmConsDesp>(this, meios()).value_or(ContaConsultada{});
    // the code without the mask's blanks, as this box always took it
    edtDespesa->setText(QString(conta.categoria).remove(u' '));
    edtDescDesp->setText(conta.descricao);
}

// Completes the code on Enter and shows its description. An unknown code is cleared, while a
// failed read leaves it in place for another try.
void TfrmContasDiversos::edtDespesaKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    QString id = edtDespesa->text().trimmed();
    // Six characters get the dots: 010203 becomes 01.02.03, whose 8 characters are the least the
    // save accepts. Other lengths are looked up as typed.
    if (id.size() == 6)
        id = id.left(2) + u'.' + id.mid(2, 2) + u'.' + id.mid(4, 2);
    edtDespesa->setText(id);
    std::optional<QString> descricao;
    if (!le(QStringLiteral("Despesas"),
            [&] { descricao = finance::titulos::TitulosSql(meios().banco.conexao()).despesa(id); }))
        return;
    if (descricao)
        edtDescDesp->setText(*descricao);
    else
    {
        Mensagem(QStringLiteral("Despesa não Cadastrada"), QStringLiteral("Despesas"));
        edtDespesa->clear();
    }
}

void TfrmContasDiversos::edt_SerieKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    TestaNota();
}

// Answers whether the save must stop. True stands for a note already stored, whose typing date is
// shown, and also for a read that failed.
bool TfrmContasDiversos::TestaNota()
{
    // The series becomes exactly three digits, as it is part of the key: 1 gives 001, and an empty
    // box gives 000.
    edt_Serie->setText(TFuncGerais::So_NumerosT(edt_Serie->text()).right(3).rightJustified(3, u'0'));
    // The same joining as n.idNf in btnGravarClick(). The number has to be padded already, or a
    // stored note would not be found: 123 and 000000123 make different keys.
    const QString chave = edt_CnpjFab->text() + edt_Nota->text() + edt_Serie->text();
    std::optional<QString> dtdg;
    // A read that failed (its message shown) proves no absence: the note counts as found, so no save goes on.
    if (!le(QStringLiteral("TestaNota"),
            [&] { dtdg = finance::titulos::TitulosSql(meios().banco.conexao()).dataNotaConta(chave); }))
        return true;
    if (!dtdg)
        return false;
    Mensagem(QStringLiteral("Nota Fiscal já Cadastrada em ") + TFuncGerais::RetornaStringData(*dtdg),
             QStringLiteral("Acesso ao Banco Notas"));
    edt_Serie->clear();
    edt_Serie->setFocus();
    return true;
}

// Checks the typed date and rewrites it in the full form that dataDe() reads. An empty box is
// accepted here and refused only by the save; the age and order checks warn but do not block.
void TfrmContasDiversos::edt_EmissaoKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    auto *e = qobject_cast<QLineEdit *>(Sender);
    if (!e)
        return;
    const QString texto = e->text().trimmed();
    const auto invalida = [this, e]
    {
        Mensagem(QStringLiteral("Data Inválida"), TituloDataNota);
        e->clear();
    };
    if (texto.isEmpty())
        return;
    if (texto.size() <= 5)
        return invalida();
    QString digitos = TFuncGerais::So_NumerosT(texto);
    // A two-digit year is taken as 20xx: 010224 becomes 01022024, read as 01/02/2024. A date that
    // is already complete has 8 digits and passes unchanged, so pressing Enter again does no harm.
    if (digitos.size() == 6)
        digitos.insert(4, QStringLiteral("20"));
    const std::optional<QDate> data =
        br::parseDate(digitos.mid(0, 2) + u'/' + digitos.mid(2, 2) + u'/' + digitos.mid(4, 4));
    // The length is tested as well because mid() cuts silently: with 9 digits the last would be
    // dropped and the rest could still parse as a date.
    if (digitos.size() != 8 || !data)
        return invalida();
    const QDate hoje = agora().date();
    // The warning starts at 32 days: a note issued on 1 March passes silently on 1 April and warns
    // on 2 April. A future date gives a negative count and no warning.
    if (e == edt_Emissao && data->daysTo(hoje) > 31)
        Mensagem(QStringLiteral("ATENÇÃO: Emissão Anterior a 30 Dias, CUIDADO"),
                 QStringLiteral("Data de Emissão Anterior a 30 Dias"));
    if (e == edt_Recebimento)
    {
        if (data->daysTo(hoje) > 31)
            Mensagem(QStringLiteral("ATENÇÃO: RECEBIMENTO Anterior a 30 Dias, CUIDADO"),
                     QStringLiteral("Data de Recebimento Anterior a 30 Dias"));
        // The order of the dates can be compared only when the issue date has been filled in;
        // otherwise this check is skipped.
        const QDate emissao = dataDe(edt_Emissao);
        if (emissao.isValid() && *data < emissao)
            Mensagem(QStringLiteral("ATENÇÃO: RECEBIMENTO Anterior a Emissão, CUIDADO"),
                     QStringLiteral("Data de Recebimento Anterior a Emissão"));
    }
    e->setText(br::formatDate(*data));
}

// Any key on the payment list opens the installment dialog with the fields typed so far. The list
// is emptied first and rebuilt from the dialog's rows, whatever way the dialog was closed, so a
// second visit replaces the plan instead of adding to it.
void TfrmContasDiversos::cmb_PgKeyPress(QObject *, QChar &)
{
    pMatriz_Parc.clear();
    TfrmParcelamento d(this, meios());
    d.recebeNota({.loja = cb_Loja->currentText(),
                  .cnpj = edt_CnpjFab->text(),
                  .razao = edt_RazaoFab->text(),
                  .nota = edt_Nota->text(),
                  .serie = edt_Serie->text(),
                  .pagamento = cmb_Pg->currentIndex(),
                  .total = edt_TotalNota->text(),
                  .recebimento = edt_Recebimento->text(),
                  .emissao = edt_Emissao->text()});
    ui::execModal(&d);
    int r = 1;
    for (const TfrmParcelamento::Linha &l : d.Linhas())
    {
        const QDate vencto = br::parseDate(l.vencimento.trimmed()).value_or(QDate());
        // The due date is kept here in Dat_Car() form, as btnGravarClick() sends it on unchanged,
        // while the grid shows the dialog's own text.
        pMatriz_Parc.append({l.parcela.trimmed(), TFuncGerais::Dat_Car(vencto), l.valor.trimmed()});
        // The grid grows one row at a time when the plan is longer than it: with 12 rows, titles
        // included, the twelfth installment makes it 13.
        if (r >= StringGrid->RowCount())
            StringGrid->setRowCount(r + 1);
        StringGrid->setRows(r++, {l.parcela, l.vencimento, l.valor});
    }
    // Blanks the rows left over from a longer plan shown before.
    for (; r < StringGrid->RowCount(); ++r)
        StringGrid->setRows(r, {QString(), QString(), QString()});
    // A negative condition from the dialog is stored as 1.
    Public_Condicao = d.Condicao() < 0 ? 1 : d.Condicao();
}

// Checks the fields first, then the supplier and the key in the database, then the installments,
// and writes only after the user confirms. Any refusal leaves the typing in place. Note and
// installments go to the server in one call, and only its "OK" clears the form.
void TfrmContasDiversos::btnGravarClick()
{
    if (!confereTamanhos())
        return;
    const auto recusa = [this](const QString &texto, const QString &titulo, QWidget *campo)
    {
        Mensagem(texto, titulo);
        campo->setFocus();
    };
    if (edtDespesa->text().trimmed().size() < 8)
        return recusa(QStringLiteral("Especifique o Centro de Custo (Despesa)"), {}, edtDespesa);
    // An empty number and one made only of zeros both convert to 0 and are refused, before the
    // padding below would make them look filled in.
    if (TFuncGerais::So_NumerosT(edt_Nota->text()).toLongLong() == 0)
        return recusa(QStringLiteral("Digite o Número da Nota"), {}, edt_Nota);
    // Pads the number to nine digits, 123 to 000000123, before TestaNota() builds the key from it.
    edt_Nota->setText(TFuncGerais::So_NumerosT(edt_Nota->text()).right(9).rightJustified(9, u'0'));
    const Money total = dinheiroNota(edt_TotalNota->text());
    if (total <= Money())
        return recusa(QStringLiteral("Digite o Valor Total da Nota"), TituloValidacaoNota, edt_TotalNota);
    const QDate recebimento = dataDe(edt_Recebimento);
    const QDate emissao = dataDe(edt_Emissao);
    if (!recebimento.isValid() || !emissao.isValid())
        return recusa(QStringLiteral("Digite Corretamente Recebimento e Emissão"), TituloValidacaoNota,
                      edt_Recebimento);
    // Has to run before TestaNota(), since it may rewrite the CNPJ that begins the key.
    if (!Testa_Cnpj())
        return edt_CnpjFab->setFocus();
    if (TestaNota())
        return edt_Nota->setFocus();
    Money soma;
    for (const EntradaParcela &p : pMatriz_Parc)
        soma += dinheiroNota(p.valor);
    // Catches both a missing plan and one whose values are all zero or unreadable.
    if (pMatriz_Parc.isEmpty() || soma <= Money())
        return recusa(QStringLiteral("É necessário informar os Dados Financeiros da Nota"), TituloParcelas, cmb_Pg);
    QList<finance::titulos::ParcelaTexto> parcelas;
    // Taken once, so the note and all its installments carry the same date and time.
    const QDateTime momento = agora();
    for (const EntradaParcela &p : pMatriz_Parc)
    {
        finance::titulos::ParcelaTexto t;
        t.cnpj = edt_CnpjFab->text();
        t.nota = edt_Nota->text();
        t.serie = edt_Serie->text();
        t.parcela = finance::titulos::numeroParcela(p.numero);
        // An empty result marks a number outside 1 to 999. Nothing has been sent yet, so leaving
        // here stores no part of the note.
        if (t.parcela.isEmpty())
            return recusa(QStringLiteral("Número de Parcela Inválido: ") + p.numero + QStringLiteral(" (de 1 a 999)"),
                          TituloParcelas, cmb_Pg);
        t.vencto = p.vencto;
        t.valor = dinheiroNota(p.valor).toString(2);
        t.despRec = edtDespesa->text();
        t.datAlt = TFuncGerais::Dat_Car(momento.date());
        t.horaAlt = momento.time().toString(QStringLiteral("hh:mm:ss"));
        t.usuario = sessao().nomeUsuario;
        t.idLoja = pLoja;
        t.condicao = QString::number(Public_Condicao);
        parcelas << t;
    }
    // A plan below the total is allowed after two notices: with a total of 100.00 and installments
    // of 95.00, the 5.00 is announced as a discount and the note can still be saved.
    if (soma < total)
    {
        Mensagem(QStringLiteral("Valor das Parcelas Inferior ao Total da Nota"), TituloParcelas);
        Mensagem(QStringLiteral("Será Considerado Desconto no Boleto"), TituloParcelas);
    }
    if (!Confirma(QStringLiteral("Podemos Gravar a Nota ?")))
        return;

    finance::titulos::NovaNotaConta n;
    n.cnpj = edt_CnpjFab->text();
    n.nota = edt_Nota->text();
    n.serie = edt_Serie->text();
    n.idNf = n.cnpj + n.nota + n.serie;
    n.loja = pLoja;
    n.emissao = TFuncGerais::Dat_Car(emissao);
    n.recebimento = TFuncGerais::Dat_Car(recebimento);
    n.dtdg = TFuncGerais::Dat_Car(momento.date());
    n.horaDg = momento.time().toString(QStringLiteral("hh:mm:ss"));
    n.idUsu = QString::number(sessao().idUsuario);
    n.vlTotal = total.toString(2);
    n.observacao = edt_Obs->text();
    n.parcelas = finance::titulos::texto19(parcelas);
    db::FunctionAnswer resposta;
    // Connected explicitly before the guarded step, so a missing connection gets its own message
    // and no call is tried.
    if (!janelas::conecta(this))
        return Mensagem(QStringLiteral("Sem Sucesso na Gravação da Nota. Tente Novamente, por favor."), TituloGravacao);
    const janelas::Falha falhaGrava{
        .local = QStringLiteral("frm_ContasDiversos Grava"),
        .texto = QStringLiteral("Erro de Gravação Nota / Itens 2 %1"),
        .titulo = QStringLiteral("Erro Gravando Tabela "),
        .depois = [this] { Mensagem(QStringLiteral("Tente Novamente, Por Favor"), QStringLiteral("Inclusão NFe")); }};
    if (!janelas::passoBanco(this, falhaGrava,
                             [&]
                             { resposta = finance::titulos::TitulosSql(meios().banco.conexao()).insNotaContas(n); }))
        return;
    // only the function's "OK" is a save; its refusal is shown and the typing stays for another try
    if (!resposta)
    {
        Mensagem(QStringLiteral("Sem Sucesso na Gravação da Nota. Tente Novamente, por favor."), TituloGravacao);
        Mensagem(resposta.text, TituloGravacao);
        return;
    }
    Mensagem(QStringLiteral("Gravação bem Sucedida"), TituloGravacao);
    btnDesfazerClick();
}

// Clears the form before the look-up opens, so nothing of an earlier note remains if none is
// chosen. The fields stay locked, since this button is enabled only at rest.
void TfrmContasDiversos::btnConsultarClick()
{
    Limpa();
    const auto n = consulta::abre<TfrmConsPagDiv>(this, meios()).value_or(NotaDiversaConsultada{});
    edt_CnpjFab->setText(n.cnpj);
    edt_RazaoFab->setText(n.razao);
    // Without a chosen note idNf is empty; the supplier stays on screen and the buttons stay at
    // rest.
    if (n.idNf.trimmed().size() <= 8)
        return;
    botoes(false, false, true, true, false, true);
    edt_Nota->setText(n.nota);
    edt_Serie->setText(n.serie);
    edt_TotalNota->setText(n.total);
    edt_Obs->setText(n.obs);
    edt_Recebimento->setText(n.recebimento);
    // The store of the loaded note is kept apart from pLoja, the store for new notes, and is
    // handed to the alteration window.
    pLoja2 = n.loja;
    // Comes last because it reads the installments by the CNPJ, number and series just put into
    // the edits.
    CarregaParcelas();
}

// Shows the stored installments of the note named in the edits. The grid is blanked before the
// read, so a failure leaves it empty instead of showing another note's rows.
void TfrmContasDiversos::CarregaParcelas()
{
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        StringGrid->setRows(r, {QString(), QString(), QString()});
    QList<finance::titulos::Parcela> lista;
    if (!le(QStringLiteral("Carrega Parcelas"),
            [&]
            {
                lista = finance::titulos::TitulosSql(meios().banco.conexao())
                            .parcelas(edt_CnpjFab->text(), edt_Nota->text(), edt_Serie->text());
            }))
        return;
    pMatriz_Parc.clear();
    // Keeps at least 11 rows under the titles: 4 installments give 12 rows, 15 give 16.
    StringGrid->setRowCount(qMax(LinhasNota + 1, int(lista.size()) + 1));
    int r = 1;
    for (const finance::titulos::Parcela &p : lista)
    {
        const QString vencto = TFuncGerais::DataInvToStr(p.vencto);
        const QString valor = br::formatFloat(finance::titulos::FormatoValor, p.valor);
        StringGrid->setRows(r++, {p.parcela, vencto, valor});
        // The date goes in here in display form, unlike in cmb_PgKeyPress(). The save does not
        // meet these entries: Grava is enabled only by btnIncluirClick(), which empties the list
        // first.
        pMatriz_Parc.append({p.parcela, vencto, valor});
        // The expense comes from the installments, and each row overwrites the one before, so the
        // last one read stays in the box.
        edtDespesa->setText(p.despRec);
        Public_Desp = p.despRec;
    }
}

// The access right is checked at every click, and a refusal closes the whole window.
void TfrmContasDiversos::btnAltVencClick()
{
    if (!meios().acessos.AcessoPerfil(QStringLiteral("TfrmContasDiversos"), Caption))
    {
        close();
        return;
    }
    const QString nota = edt_Nota->text();
    // Nine zeros are what an empty number looks like once padded, so they count as no note, like a
    // number of fewer than 3 characters.
    if (edt_RazaoFab->text().size() < 3 || nota == u"000000000" || nota.size() < 3)
    {
        btnAltVenc->setEnabled(false);
        Mensagem(QStringLiteral("Informe os Dados da Nota"));
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Visualizar ou Alterar ?")))
    {
        btnAltVenc->setEnabled(false);
        return;
    }
    {
        // The inner block destroys the alteration window before the buttons change and the
        // installments are read again.
        TfrmParcelasAlt alt(this, meios());
        alt.defineNota({cb_Loja->currentText(), pLoja2, edt_CnpjFab->text(), edt_RazaoFab->text(), edt_Nota->text(),
                        edt_Serie->text(), edt_TotalNota->text()});
        ui::execModal(&alt);
    }
    botoes(true, true, false, false, false, false);
    // Read again from the database, so the grid shows what is stored now, whether or not anything
    // was altered. The note stays on screen although the buttons are back at rest.
    CarregaParcelas();
}

// Deletes the loaded note after a confirmation, unless one of its installments has been paid.
// Declining, or a failed read of the paid state, leaves the note on screen; every other outcome
// ends in btnDesfazerClick().
void TfrmContasDiversos::btnExcluirClick()
{
    if (!Confirma(QStringLiteral("Confirma Exclusão ?")))
        return;
    const QString cnpj = edt_CnpjFab->text(), nota = edt_Nota->text(), serie = edt_Serie->text();
    bool paga = false;
    // The deletion goes on only when this read completed; after a failure, paga would still hold
    // its initial false and prove nothing.
    if (!le(QStringLiteral("Exclusão"),
            [&] { paga = finance::titulos::TitulosSql(meios().banco.conexao()).temParcelaPaga(cnpj, nota, serie); }))
        return;
    if (paga)
    {
        Mensagem(QStringLiteral("Não podemos Excluir porque alguma parcela foi Paga"));
        Mensagem(QStringLiteral("Se necesário, estorne o pagamento antes"));
        return btnDesfazerClick();
    }
    db::FunctionAnswer resposta;
    // The message is built from the error itself, because the detail title is set only when the
    // database gave a text. That is why the step takes a function here and not a ready-made Falha.
    const auto falhaExclui = [](const db::DbError &e)
    {
        janelas::Falha f{.local = QStringLiteral("frm_ContasDiversos Exclui"),
                         .texto = QStringLiteral("Exclusão mal Sucedida"),
                         .titulo = QString()};
        if (!janelas::textoErro(e).isEmpty())
            f.tituloDetalhe = QString();
        return f;
    };
    if (!janelas::passoBancoPorErro(
            this, falhaExclui,
            [&]
            {
                if (janelas::conecta(this))
                    resposta = finance::titulos::TitulosSql(meios().banco.conexao()).delContasDiv(cnpj, nota, serie);
            }))
        return btnDesfazerClick();
    if (resposta)
        Mensagem(QStringLiteral("Excluído c/Sucesso"));
    else
    {
        // The server function's refusal is not a database error, so it arrives here with its
        // reason, shown only when there is one.
        Mensagem(QStringLiteral("Exclusão mal Sucedida"));
        if (!resposta.text.isEmpty())
            Mensagem(resposta.text);
    }
    btnDesfazerClick();
}

// Discards what is on screen and returns to rest. It only touches the form, so a successful save
// and the deletion use it as their last step too.
void TfrmContasDiversos::btnDesfazerClick()
{
    Limpa();
    habilitaCampos(false);
    botoes(true, true, false, false, false, false);
}
