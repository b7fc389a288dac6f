/*
 * Edits the installments of one payable note in a grid and writes them back in a single call. The
 * note's key has to be in the header fields before the window shows, because FormShow resets the
 * edit state and Carrega reads the stored rows by that key. A click or key copies a row to the
 * entry fields, while a double click or Novo unlocks them and Btn_IncluiClick puts the checked
 * result back in the grid. Those changes stay in memory until Btn_GravaClick compares the sum with
 * the note's total and sends the remaining rows with the snapshot in pLidas. Closing the window
 * drops the connection.
 */
#include "finance/titulos/frm_ParcelasAlt.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/titulos/Titulos.h"
#include "finance/titulos/dados/TitulosSql.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using janelas::rotulo;

namespace
{
const QString Formato = QStringLiteral("###,###,##0.00");
// Column positions in the grid. The titles in setupUi and the row built in Carrega list their
// cells in this same order, so moving a column means changing all three places.
constexpr int cParcela = 0, cVencto = 1, cValor = 2, cCondicao = 3, cPago = 4, cId = 5;
// Smallest number of installment rows on screen. Row 0 holds the titles, so the places that size
// the grid use this plus one, which is 12 rows.
constexpr int LinhasParcelasAlt = 11;

// Turns typed or displayed money into a number by making the decimal comma a point, so "350,00" is
// read as 350.00. Empty or unreadable text gives zero instead of an error, and callers rely on
// that to treat blank cells as nothing.
Money dinheiroParcela(const QString &texto)
{
    return Money::fromString(TFuncGerais::So_Numerosv(texto).replace(u',', u'.')).value_or(Money());
}

// Value as the save sends it, with two decimals. It goes through dinheiroParcela, so a cell that
// cannot be read is sent as zero.
QString valorTexto(const QString &celula)
{
    return dinheiroParcela(celula).toString(2);
}
} // namespace

TfrmParcelasAlt::TfrmParcelasAlt(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    // Creates the widgets, so it has to run before the handlers below are attached to them.
    setupUi();
    FormCreate();
    OnKeyPress(edt_Vencimento, &TfrmParcelasAlt::edt_VencimentoKeyPress);
    OnKeyPress(edt_Valor, &TFormBase::SoNumerosDecimais);
    OnExit(edt_Parcela, &TFormBase::RotZer);
    connect(StringGrid, &QAbstractItemView::clicked, this, [this] { StringGridClick(); });
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, [this] { StringGridDblClick(); });
    // Key releases in the grid reach this form only through the filter; without it, moving by
    // keyboard would leave the entry fields on the previous row.
    StringGrid->installEventFilter(this);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmParcelasAlt::btnNovoClick);
    connect(Btn_Inclui, &QPushButton::clicked, this, &TfrmParcelasAlt::Btn_IncluiClick);
    connect(Btn_Grava, &QPushButton::clicked, this, &TfrmParcelasAlt::Btn_GravaClick);
    connect(ColorButton2, &QPushButton::clicked, this, &TfrmParcelasAlt::ColorButton2Click);
    StringGrid->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                              { TFuncGerais::DesenhaGrid(*StringGrid, col, row, rect, p); });
}

TfrmParcelasAlt::~TfrmParcelasAlt() = default;

// Builds the window with its fields disabled. The header ones stay that way because they identify
// the note, and the entry ones are opened by habilitaEntrada when an installment is added or
// altered.
void TfrmParcelasAlt::setupUi()
{
    setObjectName(QStringLiteral("frmParcelasAlt"));
    setWindowTitle(QStringLiteral("Consulta Altera Parcelas a Pagar"));
    resize(760, 600);

    // A max of 0 leaves the field without a length limit of its own.
    const auto campo = [this](int max, bool habilitado)
    {
        auto *e = new QLineEdit(this);
        if (max > 0)
            setMaxLength(e, max);
        e->setEnabled(habilitado);
        return e;
    };
    edtLoja = campo(0, false);
    edt_CnpjFab = campo(14, false);
    edt_RazaoFab = campo(0, false);
    edt_Nota = campo(9, false);
    edt_Serie = campo(3, false);
    edt_TotalNota = campo(12, false);
    // named, so that a caller holding only the registered class can fill the document
    for (auto [e, nome] : {std::pair{edtLoja, "edtLoja"},
                           {edt_CnpjFab, "edt_CnpjFab"},
                           {edt_RazaoFab, "edt_RazaoFab"},
                           {edt_Nota, "edt_Nota"},
                           {edt_Serie, "edt_Serie"},
                           {edt_TotalNota, "edt_TotalNota"}})
        e->setObjectName(QLatin1String(nome));
    edt_TotalNota->setAlignment(Qt::AlignRight);
    lblAjuda = new QLabel(QStringLiteral("Para  Alterar uma parcela, duplo Click sobre ela. Se não confirmarmos "
                                         "Alterar podemos Confirmar Exclusão !"),
                          this);
    lblAjuda->setWordWrap(true);

    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(6);
    StringGrid->setFixedCols(1);
    StringGrid->setRowCount(LinhasParcelasAlt + 1);
    janelas::montaTitulos(StringGrid, {{"Parcela", 60},
                                       {" Vencimento", 90},
                                       {" Valor Parcela", 100},
                                       {" Condição", 250},
                                       {" Vl.Pago", 90},
                                       {"Id", 80}});

    edt_Parcela = campo(3, false);
    setNumbersOnly(edt_Parcela);
    // the document's key and the installment number are written back whole
    setSavedColumn(edt_CnpjFab, QStringLiteral("parcelas.cnpj"), 14);
    setSavedColumn(edt_Nota, QStringLiteral("parcelas.nota"), 9);
    setSavedColumn(edt_Serie, QStringLiteral("parcelas.serie"), 3);
    setSavedColumn(edt_Parcela, QStringLiteral("parcelas.parcela"), 3);
    edt_Vencimento = campo(6, false);
    edt_Valor = campo(12, false);
    edt_Valor->setAlignment(Qt::AlignRight);
    cbCondicao = new QComboBox(this);
    // MoveCol selects an item by the leading digit of the grid's text and the save sends that
    // first character, so each label has to begin with its own index, counting from zero.
    cbCondicao->addItems(finance::titulos::rotulosCondicao());
    cbCondicao->setCurrentIndex(-1);
    cbCondicao->setEnabled(false);
    edtId = campo(0, false);
    // Hidden carrier of the installment's id: MoveCol fills it from the row and Btn_IncluiClick
    // writes it back, so an altered row keeps its link to the stored one.
    edtId->hide();
    edt_Parcelas = campo(0, false);
    edt_Digitado = campo(0, false);
    edt_Digitado->setAlignment(Qt::AlignRight);
    for (QLineEdit *e : {edt_Parcela, edt_Serie, edt_Parcelas})
        e->setMaximumWidth(60);
    edt_Vencimento->setMaximumWidth(100);
    btnNovo = new TColorButton(QStringLiteral("Novo"), this);
    Btn_Inclui = new TColorButton(QStringLiteral("Inclui na Grade"), this);
    Btn_Grava = new TColorButton(QStringLiteral("Grava Parcelas e Retona"), this);
    Btn_Grava->setToolTip(QStringLiteral("Regrava os Itens na Grade"));
    ColorButton2 = new TColorButton(QStringLiteral("Abandona Procedimento"), this);

    auto *cabecalho = new QGridLayout;
    cabecalho->addWidget(rotulo(QStringLiteral("Loja"), this), 0, 0);
    cabecalho->addWidget(edtLoja, 0, 1, 1, 3);
    cabecalho->addWidget(rotulo(QStringLiteral("Cnpj Fornecedor"), this), 1, 0);
    cabecalho->addWidget(edt_CnpjFab, 1, 1);
    cabecalho->addWidget(rotulo(QStringLiteral("Razão Social"), this), 1, 2);
    cabecalho->addWidget(edt_RazaoFab, 1, 3);
    cabecalho->addWidget(rotulo(QStringLiteral("Número Nota"), this), 2, 0);
    cabecalho->addWidget(edt_Nota, 2, 1);
    cabecalho->addWidget(rotulo(QStringLiteral("Série"), this), 2, 2);
    cabecalho->addWidget(edt_Serie, 2, 3);
    cabecalho->addWidget(rotulo(QStringLiteral("Total Nota"), this), 3, 0);
    cabecalho->addWidget(edt_TotalNota, 3, 1);
    cabecalho->setColumnStretch(3, 1);

    auto *entrada = new QGridLayout;
    entrada->addWidget(rotulo(QStringLiteral("Parcela"), this), 0, 0);
    entrada->addWidget(rotulo(QStringLiteral("Vencimento"), this), 0, 1);
    entrada->addWidget(rotulo(QStringLiteral("Valor"), this), 0, 2);
    entrada->addWidget(rotulo(QStringLiteral("Condição"), this), 0, 3);
    entrada->addWidget(edt_Parcela, 1, 0);
    entrada->addWidget(edt_Vencimento, 1, 1);
    entrada->addWidget(edt_Valor, 1, 2);
    entrada->addWidget(cbCondicao, 1, 3);
    entrada->addWidget(btnNovo, 1, 4);
    entrada->addWidget(Btn_Inclui, 1, 5);
    entrada->setColumnStretch(3, 1);

    auto *somas = new QHBoxLayout;
    somas->addWidget(rotulo(QStringLiteral("Parcelas"), this));
    somas->addWidget(edt_Parcelas);
    somas->addStretch();
    somas->addWidget(rotulo(QStringLiteral("Total Digitado"), this));
    somas->addWidget(edt_Digitado);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Btn_Grava);
    botoes->addWidget(ColorButton2);

    auto *v = new QVBoxLayout(this);
    v->addLayout(cabecalho);
    v->addWidget(lblAjuda);
    v->addWidget(StringGrid, 1);
    v->addLayout(somas);
    v->addLayout(entrada);
    v->addLayout(botoes);
}

// Save, abandon and the window's own close button all pass through here, which makes it the one
// place that releases the connection.
void TfrmParcelasAlt::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

bool TfrmParcelasAlt::eventFilter(QObject *watched, QEvent *event)
{
    // a key typed in the grid (after the grid moved its current row) brings that row into the entry fields
    if (watched == StringGrid && event->type() == QEvent::KeyRelease)
        StringGridKeyPress();
    // The event is only observed, not consumed, so the grid still handles the key itself.
    return TFormBase::eventFilter(watched, event);
}

void TfrmParcelasAlt::StringGridKeyPress()
{
    MoveCol();
}

void TfrmParcelasAlt::FormClose()
{
    meios().banco.Desconecta();
}

// The installment number alone decides whether a row is in use. "000" counts as used, while a row
// with a value but no number is left out of the typed sum and of the save.
bool TfrmParcelasAlt::linhaOcupada(int row) const
{
    return !StringGrid->Cells(cParcela, row).trimmed().isEmpty();
}

// Starts at row 1 to skip the titles. During an alteration the sum still holds the row's old
// value, which Btn_IncluiClick takes off through pValorParc.
Money TfrmParcelasAlt::somaDigitada() const
{
    Money soma;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (linhaOcupada(r))
            soma += dinheiroParcela(StringGrid->Cells(cValor, r));
    return soma;
}

void TfrmParcelasAlt::habilitaEntrada(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{edt_Parcela, edt_Vencimento, edt_Valor, cbCondicao})
        w->setEnabled(on);
}

// Has to be called before the window is shown, since Carrega searches by the CNPJ, number and
// series set here. The store is kept twice: the text for display and the code in pLoja for saving.
void TfrmParcelasAlt::defineNota(const receipt::NotaParcelada &nota)
{
    edtLoja->setText(nota.lojaMostrada);
    pLoja = nota.loja;
    edt_CnpjFab->setText(nota.cnpj);
    edt_RazaoFab->setText(nota.razao);
    edt_Nota->setText(nota.nota);
    edt_Serie->setText(nota.serie);
    edt_TotalNota->setText(nota.total);
}

// Drops any edit pending from an earlier showing. A pIndice of -1 means that no grid row is being
// altered.
void TfrmParcelasAlt::FormShow()
{
    pValorParc = Money();
    pOperacao = janelas::Estado::Nenhum;
    pIndice = -1;
    TFuncGerais::LimpaGrid(*StringGrid, LinhasParcelasAlt + 1);
    Carrega();
}

// Fills the grid from the database. If the connection or the read fails it returns early, leaving
// the grid as FormShow cleared it; a note without installments only brings a message and the
// window stays open.
void TfrmParcelasAlt::Carrega()
{
    QList<finance::titulos::Parcela> parcelas;
    if (!janelas::conecta(this))
        return;
    const janelas::Falha falha{.local = {},
                               .texto = QStringLiteral("Falha Leitura Carrega Parcelas"),
                               .titulo = QString(),
                               .tituloDetalhe = QString(),
                               .registra = false,
                               .desconecta = false};
    if (!janelas::passoBanco(this, falha,
                             [&]
                             {
                                 parcelas = finance::titulos::TitulosSql(meios().banco.conexao())
                                                .parcelas(edt_CnpjFab->text(), edt_Nota->text(), edt_Serie->text());
                             }))
        return;
    // Snapshot of the rows as stored. Later grid edits do not touch it, and the save hands it over
    // beside the new list.
    pLidas = finance::titulos::parcelasLidas(parcelas);
    // Fallback for a caller that filled the fields without giving the store code: it comes from
    // the first installment, padded to two digits, so store 7 becomes "07".
    if (pLoja.isEmpty() && !parcelas.isEmpty())
        pLoja = QString::number(parcelas.first().idLoja).rightJustified(2, u'0');
    // Grows past the minimum only when needed: 15 installments take 16 rows with the titles, while
    // 3 keep the usual 12.
    StringGrid->setRowCount(qMax(LinhasParcelasAlt + 1, int(parcelas.size()) + 1));
    int r = 1;
    for (const finance::titulos::Parcela &p : parcelas)
    {
        StringGrid->setRows(r++, {p.parcela, TFuncGerais::DataInvToStr(p.vencto), br::formatFloat(Formato, p.valor),
                                  finance::titulos::condicaoGrade(p.condicao), br::formatFloat(Formato, p.vlpago),
                                  QString::number(p.id)});
    }
    edt_Parcelas->setText(QString::number(parcelas.size()).rightJustified(3, u'0'));
    edt_Digitado->setText(br::formatFloat(Formato, somaDigitada()));
    if (parcelas.isEmpty())
        Mensagem(QStringLiteral("Não existe Parcelas para Essa Nota"));
}

// Copies the current row to the entry fields without unlocking them. It also keeps the row's
// present value in pValorParc, so that replacing it is not counted twice against the note's total.
void TfrmParcelasAlt::MoveCol()
{
    const int r = StringGrid->Row();
    // Row 0 is the titles and a negative row means no selection, so neither has anything to copy.
    if (r < 1)
        return;
    edtId->setText(StringGrid->Cells(cId, r));
    pValorParc = dinheiroParcela(StringGrid->Cells(cValor, r));
    edt_Parcela->setText(StringGrid->Cells(cParcela, r));
    edt_Vencimento->setText(StringGrid->Cells(cVencto, r));
    edt_Valor->setText(StringGrid->Cells(cValor, r));
    const QString cond = StringGrid->Cells(cCondicao, r).trimmed();
    // A condition text whose first digit is 2 selects item 2, and an empty cell leaves the combo
    // without a choice.
    cbCondicao->setCurrentIndex(cond.isEmpty() ? -1 : TFuncGerais::So_NumerosT(cond).left(1).toInt());
}

void TfrmParcelasAlt::StringGridClick()
{
    MoveCol();
}

// Asks two questions in turn: refusing to alter leads to the offer to delete. An installment with
// a paid amount is barred from both, and the notice comes after the user says yes.
void TfrmParcelasAlt::StringGridDblClick()
{
    const int r = StringGrid->Row();
    if (r < 1 || !linhaOcupada(r))
        return;
    const QString MsgPago = QStringLiteral("Existe Pagamento da Parcela. Para alterar é preciso estornar primeiro.");
    // A row added in this window has had no paid amount written to it; an empty cell reads as zero
    // and so counts as unpaid.
    const bool paga = !dinheiroParcela(StringGrid->Cells(cPago, r)).isZero();
    if (Confirma(QStringLiteral("Deseja Alterar a Parcela ?")))
    {
        if (paga)
            return Mensagem(MsgPago);
        // Fixes the target row, so Btn_IncluiClick overwrites this one instead of looking for a
        // free row.
        pIndice = r;
        pOperacao = janelas::Estado::Altera;
        habilitaEntrada(true);
        MoveCol();
        edt_Vencimento->setFocus();
        return;
    }
    if (!Confirma(QStringLiteral("Quer Excluir a Parcela ?")))
        return;
    if (paga)
        return Mensagem(MsgPago);
    // Removes the row from the grid only. The stored installment is affected when the save sends
    // the list without it.
    TFuncGerais::GridDeleteLinha(r, *StringGrid);
    edt_Digitado->setText(br::formatFloat(Formato, somaDigitada()));
}

// Starts a new installment. Number "000" gets past the duplicate test and is replaced by the
// renumbering, id "0" marks a row with no stored counterpart, and pValorParc is zero because no
// old value is being replaced.
void TfrmParcelasAlt::btnNovoClick()
{
    pValorParc = Money();
    pIndice = -1;
    pOperacao = janelas::Estado::Inclui;
    habilitaEntrada(true);
    edt_Parcela->setText(QStringLiteral("000"));
    edtId->setText(QStringLiteral("0"));
    edt_Vencimento->setFocus();
}

// Acts only on Enter (character 13). An empty result from the validation means a bad date, which
// is erased; a good one is rewritten in its formatted form.
void TfrmParcelasAlt::edt_VencimentoKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    const QString data = TFuncGerais::Valida_FormataData(edt_Vencimento->text().trimmed());
    if (data.isEmpty())
    {
        Mensagem(QStringLiteral("Data Incorreta"));
        edt_Vencimento->clear();
        return;
    }
    edt_Vencimento->setText(data);
}

// Checks the entry fields and moves them to the grid, for both a new and an altered installment.
// Each refusal happens before the first cell is written, so a rejected entry leaves the rows
// untouched.
void TfrmParcelasAlt::Btn_IncluiClick()
{
    const Money total = dinheiroParcela(edt_TotalNota->text());
    const Money valor = dinheiroParcela(edt_Valor->text());
    edt_Valor->setText(br::formatFloat(finance::titulos::FormatoValor, valor));
    const auto recusa = [this](const QString &texto, QWidget *campo)
    {
        Mensagem(texto);
        campo->setFocus();
    };
    // Also catches blank or unreadable text, which dinheiroParcela turns into zero.
    if (valor <= Money())
        return recusa(QStringLiteral("Informe o Valor da Parcela"), edt_Valor);
    if (valor > total)
        return recusa(QStringLiteral("Valor da Parcela Superior ao Total"), edt_Valor);
    // Fewer than six characters cannot be a full date, so they are treated as invalid without
    // calling the validation.
    const QString data = edt_Vencimento->text().trimmed().size() < 6
                             ? QString()
                             : TFuncGerais::Valida_FormataData(edt_Vencimento->text().trimmed());
    if (data.isEmpty())
        return recusa(QStringLiteral("Digite Corretamente a Data de Vencimento"), edt_Vencimento);
    edt_Vencimento->setText(data);
    // The comparison is between texts, so it relies on both helpers giving the date in the same
    // form with the year first. A past due date is only a warning that the user may accept.
    if (TFuncGerais::StrToDataInv(data) < TFuncGerais::Dat_Car(agora().date()))
    {
        Mensagem(QStringLiteral("Vencimento Anterior a Data Atual"));
        if (!Confirma(QStringLiteral("Confirma a Informação ?")))
            return edt_Vencimento->setFocus();
    }
    if (cbCondicao->currentIndex() < 0)
        return recusa(QStringLiteral("Selecione a Condição"), cbCondicao);
    const Money soma = somaDigitada();
    edt_Digitado->setText(br::formatFloat(Formato, soma));
    // The old value of an altered row is taken off because soma still includes it. With a total of
    // 1000 fully typed, changing 300 to 250 gives 250 + 1000 - 300 = 950 and passes; changing it
    // to 350 gives 1050 and is refused.
    if (total < valor + soma - pValorParc)
        return recusa(QStringLiteral("Valor da Parcela + Valores Digitados Superam Total da Nota"), edt_Valor);
    // Drops leading zeros so that "1", "01" and "001" compare as equal. Zero or blank becomes an
    // empty text, meaning that no number was chosen.
    const QString numero = TFuncGerais::So_NumerosT(edt_Parcela->text()).toLongLong() > 0
                               ? QString::number(TFuncGerais::So_NumerosT(edt_Parcela->text()).toLongLong())
                               : QString();
    // An alteration skips this test, since it would find its own row and refuse itself.
    if (pOperacao != janelas::Estado::Altera && !numero.isEmpty())
        for (int r = 1; r < StringGrid->RowCount(); ++r)
            if (linhaOcupada(r) &&
                QString::number(TFuncGerais::So_NumerosT(StringGrid->Cells(cParcela, r)).toLongLong()) == numero)
                return recusa(QStringLiteral("Número de Parcela já Existente. Cadastre outra ou Altere a Existente"),
                              edt_Parcela);

    int alvo = pIndice;
    // With no row fixed, the entry takes the first one whose number is blank or zero.
    if (alvo < 1)
    {
        alvo = -1;
        for (int r = 1; r < StringGrid->RowCount() && alvo < 0; ++r)
            if (TFuncGerais::So_NumerosT(StringGrid->Cells(cParcela, r)).toLongLong() == 0)
                alvo = r;
        if (alvo < 0)
        {
            // The grid is full, so it grows by one: with 12 rows, indexes 0 to 11, the new
            // installment goes to row 12.
            alvo = StringGrid->RowCount();
            StringGrid->setRowCount(alvo + 1);
        }
    }
    StringGrid->setCells(cParcela, alvo, edt_Parcela->text());
    StringGrid->setCells(cVencto, alvo, edt_Vencimento->text());
    StringGrid->setCells(cValor, alvo, TFuncGerais::So_Numerosv(edt_Valor->text()));
    StringGrid->setCells(cCondicao, alvo, cbCondicao->currentText());
    StringGrid->setCells(cId, alvo, edtId->text());
    edt_Digitado->setText(br::formatFloat(Formato, somaDigitada()));
    // The edit ends before the sort below, which can move rows; a pIndice kept beyond it might
    // point to another installment.
    pOperacao = janelas::Estado::Nenhum;
    pValorParc = Money();
    pIndice = -1;

    // Rows are put in order of the due date column and then numbered by position, so the one in
    // row 3 becomes "003" whatever was typed. The typed number therefore serves only the duplicate
    // test.
    TFuncGerais::SortStringGrid(*StringGrid, cVencto, true);
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (linhaOcupada(r))
            StringGrid->setCells(cParcela, r, QString::number(r).rightJustified(3, u'0'));

    for (QLineEdit *e : {edt_Parcela, edt_Vencimento, edt_Valor})
        e->clear();
    cbCondicao->setCurrentIndex(-1);
    habilitaEntrada(false);
}

// Compares the grid's sum with the note's total. For a total of 1000, a sum of 1100 is refused,
// 1000 passes at once, and 950 passes only if the user accepts the missing 50 as a discount.
bool TfrmParcelasAlt::TestaFechamento()
{
    Money soma;
    int acima = 0;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const Money v = dinheiroParcela(StringGrid->Cells(cValor, r));
        soma += v;
        // Only values above zero enter the installment count shown.
        acima += v > Money() ? 1 : 0;
    }
    edt_Parcelas->setText(QString::number(acima));
    const Money diferenca = dinheiroParcela(edt_TotalNota->text()) - soma;
    if (diferenca < Money())
    {
        Mensagem(QStringLiteral("Você digitou Valores Superiores ao da Nota"));
        return false;
    }
    if (diferenca.isZero())
        return true;
    // From here the field shows the missing amount, no longer the typed sum.
    edt_Digitado->setText(br::formatFloat(Formato, diferenca));
    Mensagem(QStringLiteral("Você digitou Valores Inferiores ao da Nota"));
    return Confirma(QStringLiteral("Considera o Valor de ") + br::formatFloat(Formato, diferenca) +
                    QStringLiteral(" como Desc.no Boleto ?"));
}

// Sends the whole grid as the note's new installments. The size check, the question and the
// closing of the sum come before the connection, so a refusal in any of them leaves the window
// open for correction.
void TfrmParcelasAlt::Btn_GravaClick()
{
    if (!confereTamanhos())
        return;
    if (!Confirma(QStringLiteral("Podemos Gravar ?")))
        return;
    if (!TestaFechamento())
    {
        Mensagem(QStringLiteral("CUIDADO: Limpe os Lançamentos e Redigite"));
        edt_Vencimento->setFocus();
        return;
    }
    // Read once, so the rows of one save carry the same change date and time.
    const QDateTime momento = agora();
    QList<finance::titulos::ParcelaTexto> lista;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        if (!linhaOcupada(r))
            continue;
        finance::titulos::ParcelaTexto p;
        p.cnpj = edt_CnpjFab->text();
        p.nota = edt_Nota->text();
        p.serie = edt_Serie->text();
        // Padded to three digits: "7" is sent as "007".
        p.parcela = TFuncGerais::So_NumerosT(StringGrid->Cells(cParcela, r)).rightJustified(3, u'0');
        const QString vencto = TFuncGerais::StrToDataInv(StringGrid->Cells(cVencto, r).trimmed());
        // A row without a due date sends a single space in place of an empty text.
        p.vencto = vencto.isEmpty() ? QStringLiteral(" ") : vencto;
        p.valor = valorTexto(StringGrid->Cells(cValor, r));
        p.despRec = QStringLiteral(" ");
        p.datAlt = TFuncGerais::Dat_Car(momento.date());
        p.horaAlt = momento.time().toString(QStringLiteral("hh:mm:ss"));
        p.usuario = sessao().nomeUsuario;
        p.idLoja = pLoja;
        // Only the first character of the condition's label is saved; the rest is for display.
        p.condicao = StringGrid->Cells(cCondicao, r).trimmed().left(1);
        // A blank id cell becomes 0, the same mark that btnNovoClick gives to a new installment.
        const qint64 id = TFuncGerais::So_NumerosT(StringGrid->Cells(cId, r)).toLongLong();
        p.idParc = QString::number(id);
        lista << p;
    }
    pTripPar = finance::titulos::texto20(lista);
    // Built as a function because the notice includes the error's own message, known only when the
    // connection fails. It also closes the window, so the edits in the grid are not kept.
    const auto semConexao = [this](const db::DbError &e)
    {
        // after the module's own notice, libpq's reason as it came
        return janelas::Falha{.local = {},
                              .texto = janelas::SemConexao + e.message(),
                              .titulo = {},
                              .depois = [this] { close(); },
                              .registra = false,
                              .desconecta = false};
    };
    if (!janelas::conecta(this, semConexao))
        return;
    db::FunctionAnswer resposta;
    const janelas::Falha falhaGrava{.local = {},
                                    .texto = janelas::SemConexao + QStringLiteral("%1"),
                                    .titulo = QString(),
                                    .depois = [this] { close(); },
                                    .registra = false,
                                    .desconecta = false};
    if (!janelas::passoBanco(this, falhaGrava,
                             [&]
                             {
                                 // The note's key, the new list and the rows as Carrega read them
                                 // go in one call.
                                 resposta = finance::titulos::TitulosSql(meios().banco.conexao())
                                                .altParcelas(edt_CnpjFab->text(), edt_Nota->text(), edt_Serie->text(),
                                                             pTripPar, pLidas);
                             }))
        return;
    // only the function's "OK" is a save; any other answer is its refusal, nothing changed
    if (resposta)
        Mensagem(QStringLiteral("Gravado com Sucesso"));
    else
        Mensagem(resposta.text);
    // Closes after a refusal as well as after a success; the next showing reads the stored
    // installments again.
    close();
}

// Leaves without asking. The changes were only in the grid, so there is nothing to undo in the
// database.
void TfrmParcelasAlt::ColorButton2Click()
{
    close();
}
