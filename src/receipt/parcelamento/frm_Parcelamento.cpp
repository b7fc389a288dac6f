/*
 * Collects a note's installments in a three-column grid and checks them against the note's total
 * before the dialog is accepted. recebeNota fills the header, and FormShow then prepares the entry
 * of the first line, so the note has to be handed over before the dialog shows. Btn_IncluiClick
 * validates one line and adds it, while the count, the sum and the condition wait for
 * TestaFechamento, run by Btn_GravaClick. The grid holds the lines that Linhas returns, and
 * pParcela is the number the next typed line gets.
 */
#include "receipt/parcelamento/frm_Parcelamento.h"

#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "receipt/dados/GravaNota.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using janelas::rotulo;

namespace
{
// This text is both the combo's first entry and what cbCondicaoKeyPress compares with, so the two
// have to stay the same constant.
const QString AVista = QStringLiteral("0-Pagamento a Vista");
const QString FormatoTotal = QStringLiteral("###,###,###0.00");
const QString FormatoSoma = QStringLiteral("###,###,##0.00");
// Blank rows offered under the title row; the grid starts with 12 rows in all and grows when more
// are needed.
constexpr int LinhasLivres = 11;

// A shown or typed number as money; 0 when it does not read.
Money dinheiro(const QString &texto)
{
    // The decimal comma becomes a point for the parser: "1234,50" is read as 1234.50. Callers
    // cannot tell unreadable text from a real zero.
    return Money::fromString(TFuncGerais::So_Numerosv(texto).replace(u',', u'.')).value_or(Money());
}

// Money as the question shows it: decimal comma, no grouping, no trailing zeros.
QString dinheiroSimples(Money valor)
{
    return receipt::valorTripa(valor).replace(u'.', u',');
}

// A displayed date as "yymmdd"; "000000" when it is no date.
QString invertidaParcela(const QString &data)
{
    // In this form dates compare correctly as text: 05/03/2025 gives "250305", which sorts before
    // "250401". The "000000" of an unreadable date sorts before real dates, so such a date does
    // not block a later comparison.
    return TFuncGerais::Dat_Car(br::parseDate(data.trimmed()).value_or(QDate()));
}

QString doisDigitos(int n)
{
    // Pads without cutting: 3 gives "03", 100 stays "100".
    return QString::number(n).rightJustified(2, u'0');
}

bool ehLinha(const QString &vencimento)
{
    // A row counts as filled by its due date alone. Linhas and the date check in Btn_IncluiClick
    // share this test and so agree on which rows exist.
    return vencimento.trimmed().size() > 5;
}
} // namespace

TfrmParcelamento::TfrmParcelamento(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    // Creates the widgets the connections below refer to, so it has to come first.
    setupUi();
    FormCreate();
    OnKeyPress(edt_Vencimento, &TfrmParcelamento::edt_VencimentoKeyPress);
    OnKeyPress(edt_Parcelas, &TfrmParcelamento::edt_ParcelasKeyPress);
    OnKeyPress(cbCondicao, &TfrmParcelamento::cbCondicaoKeyPress);
    OnKeyPress(edt_Valor, &TFormBase::SoNumerosDecimais);
    connect(Btn_Inclui, &QPushButton::clicked, this, &TfrmParcelamento::Btn_IncluiClick);
    connect(Btn_Grava, &QPushButton::clicked, this, &TfrmParcelamento::Btn_GravaClick);
    connect(ColorButton1, &QPushButton::clicked, this, &TfrmParcelamento::ColorButton1Click);
    connect(ColorButton2, &QPushButton::clicked, this, &TfrmParcelamento::ColorButton2Click);
    StringGrid->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                              { TFuncGerais::DesenhaGrid(*StringGrid, col, row, rect, p); });
}

// Delegates to the other constructor, so the widgets already exist when recebeNota writes to them.
TfrmParcelamento::TfrmParcelamento(const Nota &n, QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmParcelamento(parent, m)
{
    recebeNota(n);
}

TfrmParcelamento::~TfrmParcelamento() = default;

void TfrmParcelamento::setupUi()
{
    setObjectName(QStringLiteral("frmParcelamento"));
    setWindowTitle(QStringLiteral("Parcelamento de Títulos"));
    // no system buttons: the dialog is left through its own buttons
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(640, 560);

    // A max of 0 leaves the field without a length limit.
    const auto campo = [this](int max, bool habilitado = true)
    {
        auto *e = new QLineEdit(this);
        if (max > 0)
            setMaxLength(e, max);
        e->setEnabled(habilitado);
        return e;
    };
    edt_Loja = campo(0, false);
    edt_CnpjFab = campo(14, false);
    edt_RazaoFab = campo(0, false);
    edt_Nota = campo(9, false);
    setNumbersOnly(edt_Nota);
    edt_Serie = campo(3, false);
    setNumbersOnly(edt_Serie);
    cmb_Pg = new QComboBox(this);
    // The index carries the meaning: 0 is a cash payment and 1 is installments, as FormShow sets
    // and tests it.
    cmb_Pg->addItems({AVista, QStringLiteral("1-Parcelado")});
    cmb_Pg->setEnabled(false);
    lblTipo = new QLabel(QStringLiteral("P-Pagamento"), this);
    edt_Parcelas = campo(2, false);
    setNumbersOnly(edt_Parcelas);
    edt_TotalNota = campo(0, false);
    edt_TotalNota->setAlignment(Qt::AlignRight);
    cbCondicao = new QComboBox(this);
    // Condicao returns the position in this list, so the order has to follow the digit that starts
    // each text.
    cbCondicao->addItems({QStringLiteral("0 Boleto Pendente"), QStringLiteral("1 Veio Boleto"),
                          QStringLiteral("2 Carteira"), QStringLiteral("3 Prorrogação"),
                          QStringLiteral("4 Vale Interno"), QStringLiteral("5 Dup.c/Desconto"),
                          QStringLiteral("6 Cartão "), QStringLiteral("7 Dup.Vinculada "),
                          QStringLiteral("8 Dup.c/Encargos"), QStringLiteral("9 Débito")});
    // A combo selects its first entry when filled. Undoing that forces a deliberate choice,
    // because TestaFechamento refuses an index below 0.
    cbCondicao->setCurrentIndex(-1);
    edtPrazos = campo(0, false);
    edt_Emissao = campo(TamanhoData);
    edt_Recebimento = campo(TamanhoData);
    for (QLineEdit *e : {edt_Emissao, edt_Recebimento})
        e->setMaximumWidth(90);
    for (QLineEdit *e : {edt_Serie, edt_Parcelas})
        e->setMaximumWidth(50);
    edt_Parcela = campo(2, false);
    setNumbersOnly(edt_Parcela);
    edt_Parcela->setMaximumWidth(70);
    edt_Vencimento = campo(TamanhoData);
    edt_Valor = campo(12);
    edt_Valor->setAlignment(Qt::AlignRight);
    Btn_Inclui = new TColorButton(QStringLiteral("Inclui na Grade"), this);
    // The member StringGrid hides the class of the same name, so the type needs the leading "::".
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(3);
    StringGrid->setRowCount(LinhasLivres + 1);
    StringGrid->setFixedCols(1);
    janelas::montaTitulos(StringGrid, {{"   Parcela", 80}, {"     Vencimento", 140}, {"    Valor Parcela", 140}});
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edt_Digitado = campo(0, false);
    edt_DescBoleto = campo(0, false);
    for (QLineEdit *e : {edt_Digitado, edt_DescBoleto})
        e->setAlignment(Qt::AlignRight);
    ColorButton1 = new TColorButton(QStringLiteral("Limpa Lançamentos"), this);
    Btn_Grava = new TColorButton(QStringLiteral("Grava Parcelas e Retona"), this);
    ColorButton2 = new TColorButton(QStringLiteral("Abandona Procedimento"), this);

    auto *cabecalho = new QGridLayout;
    cabecalho->addWidget(rotulo(QStringLiteral("Loja"), this), 0, 0);
    cabecalho->addWidget(edt_Loja, 0, 1, 1, 3);
    cabecalho->addWidget(edt_Emissao, 0, 4);
    cabecalho->addWidget(edt_Recebimento, 0, 5);
    cabecalho->addWidget(rotulo(QStringLiteral("Cnpj Fornecedor"), this), 1, 0);
    cabecalho->addWidget(edt_CnpjFab, 1, 1);
    cabecalho->addWidget(rotulo(QStringLiteral("Razão Social"), this), 1, 2);
    cabecalho->addWidget(edt_RazaoFab, 1, 3, 1, 3);
    cabecalho->addWidget(rotulo(QStringLiteral("Número Nota"), this), 2, 0);
    cabecalho->addWidget(edt_Nota, 2, 1);
    cabecalho->addWidget(rotulo(QStringLiteral("Série"), this), 2, 2);
    cabecalho->addWidget(edt_Serie, 2, 3);
    cabecalho->addWidget(rotulo(QStringLiteral("Pagto."), this), 3, 0);
    cabecalho->addWidget(cmb_Pg, 3, 1);
    cabecalho->addWidget(lblTipo, 3, 2);
    cabecalho->addWidget(rotulo(QStringLiteral("Qtd.Parcelas"), this), 4, 0);
    cabecalho->addWidget(edt_Parcelas, 4, 1);
    cabecalho->addWidget(rotulo(QStringLiteral("Total"), this), 4, 2);
    cabecalho->addWidget(edt_TotalNota, 4, 3);
    cabecalho->addWidget(rotulo(QStringLiteral("Condição"), this), 5, 0);
    cabecalho->addWidget(cbCondicao, 5, 1);
    cabecalho->addWidget(rotulo(QStringLiteral("Prazos"), this), 5, 2);
    cabecalho->addWidget(edtPrazos, 5, 3, 1, 3);
    cabecalho->setColumnStretch(3, 1);

    auto *lancamento = new QGridLayout;
    lancamento->addWidget(rotulo(QStringLiteral("N.Parcela"), this), 0, 0);
    lancamento->addWidget(rotulo(QStringLiteral("Vencimento"), this), 0, 1);
    lancamento->addWidget(rotulo(QStringLiteral("Valor"), this), 0, 2);
    lancamento->addWidget(edt_Parcela, 1, 0);
    lancamento->addWidget(edt_Vencimento, 1, 1);
    lancamento->addWidget(edt_Valor, 1, 2);
    lancamento->addWidget(Btn_Inclui, 1, 3);
    lancamento->setColumnStretch(4, 1);

    auto *somas = new QGridLayout;
    somas->addWidget(rotulo(QStringLiteral("Valor Digitado"), this), 0, 0);
    somas->addWidget(edt_Digitado, 0, 1);
    somas->addWidget(rotulo(QStringLiteral("Desconto Boleto"), this), 1, 0);
    somas->addWidget(edt_DescBoleto, 1, 1);
    somas->setRowStretch(2, 1);

    auto *meio = new QHBoxLayout;
    meio->addWidget(StringGrid, 1);
    meio->addLayout(somas);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(ColorButton1);
    botoes->addStretch();
    botoes->addWidget(Btn_Grava);
    botoes->addWidget(ColorButton2);

    auto *v = new QVBoxLayout(this);
    v->addLayout(cabecalho);
    v->addLayout(lancamento);
    v->addLayout(meio, 1);
    v->addLayout(botoes);
}

QList<TfrmParcelamento::Linha> TfrmParcelamento::Linhas() const
{
    QList<Linha> out;
    // Starts after the title row; blank rows between filled ones are skipped and do not end the
    // search.
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (ehLinha(StringGrid->Cells(1, r)))
            out.append({StringGrid->Cells(0, r), StringGrid->Cells(1, r), StringGrid->Cells(2, r)});
    return out;
}

int TfrmParcelamento::Condicao() const
{
    return cbCondicao->currentIndex();
}

void TfrmParcelamento::recebeNota(const Nota &n)
{
    edt_Loja->setText(n.loja);
    edt_CnpjFab->setText(n.cnpj);
    edt_RazaoFab->setText(n.razao);
    edt_Nota->setText(n.nota);
    edt_Serie->setText(n.serie);
    edt_TotalNota->setText(n.total);
    edt_Recebimento->setText(n.recebimento);
    edt_Emissao->setText(n.emissao);
    // An entry above 1 has no match in this two-item combo. That does not matter once the dialog
    // shows, because FormShow sets the index again from Public_bParcelas.
    cmb_Pg->setCurrentIndex(n.pagamento);
    edt_Parcelas->setText(QStringLiteral("1"));
    Public_bParcelas = n.pagamento != 0;
    edt_Parcelas->setEnabled(Public_bParcelas);
}

void TfrmParcelamento::recebeNota(const Nota &n, const ParcelasDaNota &xml)
{
    // Has to come first: it sets the flag and the count from the payment kind, and the lines below
    // override them.
    recebeNota(n);
    Public_bParcelas = true;
    edt_Parcelas->setEnabled(true);
    edtPrazos->setText(xml.prazos);
    // Without installments in the XML the grid stays as it was and the announced count remains 1,
    // open to editing.
    if (xml.parcelas.isEmpty())
        return;
    ::StringGrid &g = *StringGrid;
    g.setColCount(3);
    // The grid only grows here: 3 installments keep the 12 rows, 15 make it 16 with the title row.
    g.setRowCount(qMax(g.RowCount(), int(xml.parcelas.size()) + 1));
    // Blanks all the item rows first, so a shorter list leaves no lines of an earlier one behind
    // it.
    for (int r = 1; r < g.RowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            g.setCells(c, r, QString());
    for (int i = 0; i < xml.parcelas.size(); ++i)
    {
        const Linha &p = xml.parcelas[i];
        g.setCells(0, i + 1, p.parcela);
        g.setCells(1, i + 1, p.vencimento);
        g.setCells(2, i + 1, p.valor);
    }
    if (xml.parcelas.size() >= 2)
    {
        // The count has to match the lines placed, or TestaFechamento would refuse them: three
        // installments announce "03". A single one keeps the "1" set by recebeNota.
        edt_Parcelas->setText(TFuncGerais::ZeroEsquerda(QString::number(xml.parcelas.size()), 2));
        cmb_Pg->setCurrentIndex(1);
    }
}

void TfrmParcelamento::FormShow()
{
    pParcela = 1;
    StringGrid->setColCount(3);
    // lines the caller placed stay, however many
    StringGrid->setRowCount(qMax(LinhasLivres + 1, StringGrid->RowCount()));
    janelas::montaTitulos(StringGrid, {{"   Parcela", 80}, {"     Vencimento", 140}, {"    Valor Parcela", 140}});
    edt_Parcela->setText(QStringLiteral("01"));
    // The flag decides, not the index the combo had. It is set before the test below, which
    // proposes the whole total as the value of a cash note.
    cmb_Pg->setCurrentIndex(Public_bParcelas ? 1 : 0);
    edt_Parcela->setEnabled(false);
    edt_Valor->setEnabled(true);
    // a cash note is one installment of the whole total
    if (cmb_Pg->currentIndex() == 0)
        edt_Valor->setText(edt_TotalNota->text());
    cbCondicao->setFocus();
}

void TfrmParcelamento::cbCondicaoKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    // A cash note skips the count field and has its count put back to 1, the number of lines
    // TestaFechamento will then expect.
    if (cmb_Pg->currentText() == AVista)
    {
        edt_Parcelas->setText(QStringLiteral("1"));
        edt_Vencimento->setFocus();
    }
    else
        edt_Parcelas->setFocus();
}

void TfrmParcelamento::edt_ParcelasKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        edt_Vencimento->setFocus();
}

void TfrmParcelamento::edt_VencimentoKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    const QString texto = edt_Vencimento->text().trimmed();
    const auto invalida = [this]
    {
        Mensagem(QStringLiteral("Data Inválida"));
        edt_Vencimento->clear();
    };
    // An empty field passes this test but is refused further down, where eight digits are
    // required.
    if (!texto.isEmpty() && texto.size() < 6)
        return invalida();
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    // Six digits are taken as day, month and a two-digit year of this century: "050325" becomes
    // "05032025", and then "05/03/2025". Separators were dropped above, so "05/03/25" gives the
    // same date.
    if (digitos.size() == 6)
        digitos.insert(4, QStringLiteral("20"));
    const QString montada = digitos.mid(0, 2) + u'/' + digitos.mid(2, 2) + u'/' + digitos.mid(4, 4);
    // Other digit counts are refused before parsing: "5/3/2025" leaves six digits and is read as
    // 53/20/2025, which is no date, while "05/3/2025" leaves seven.
    const std::optional<QDate> data = digitos.size() == 8 ? br::parseDate(montada) : std::nullopt;
    if (!data)
        return invalida();
    // Btn_IncluiClick parses this field again by itself, so a date it can read is accepted there
    // even if Enter was not pressed.
    edt_Vencimento->setText(br::formatDate(*data));
}

void TfrmParcelamento::Btn_IncluiClick()
{
    edt_Parcela->setText(doisDigitos(pParcela));
    const Money total = dinheiro(edt_TotalNota->text());
    const Money valor = dinheiro(edt_Valor->text());
    // Both amounts are rewritten before the checks, so a refused entry still shows how it was
    // read.
    edt_TotalNota->setText(br::formatFloat(FormatoTotal, total));
    edt_Valor->setText(br::formatFloat(FormatoTotal, valor));
    if (valor <= Money())
    {
        Mensagem(QStringLiteral("Informe o Valor da Parcela"));
        edt_Valor->setFocus();
        return;
    }
    // Compares this one value with the total, not the sum: with a total of 100,00 two lines of
    // 60,00 both pass here, and TestaFechamento refuses them on saving.
    if (valor > total)
    {
        Mensagem(QStringLiteral("Valor da Parcela Superior ao Total"));
        edt_Valor->setFocus();
        return;
    }
    // a date typed but never formatted (or no date at all) does not become a line
    const QString textoVencimento = edt_Vencimento->text().trimmed();
    const std::optional<QDate> dataVencimento = br::parseDate(textoVencimento);
    if (textoVencimento.size() < 6 || !dataVencimento)
    {
        Mensagem(QStringLiteral("Digite Corretamente a Data de Vencimento"));
        edt_Vencimento->setFocus();
        return;
    }
    const QString vencimento = TFuncGerais::Dat_Car(*dataVencimento);
    // A due date in the past is allowed once confirmed, unlike one before the note's issue, which
    // is refused below.
    if (vencimento < TFuncGerais::Dat_Car(relogio::hoje()))
    {
        Mensagem(QStringLiteral("Vencimento Anterior a Data Atual"));
        if (!Confirma(QStringLiteral("Confirma a Informação ?")))
        {
            edt_Vencimento->setFocus();
            return;
        }
    }
    // A text of up to six characters is compared as it stands. An empty issue date therefore stops
    // nothing, since no text sorts before an empty one.
    const QString emissao =
        edt_Emissao->text().trimmed().size() > 6 ? invertidaParcela(edt_Emissao->text()) : edt_Emissao->text();
    if (vencimento < emissao)
    {
        Mensagem(QStringLiteral("Vencimento Anterior a Data de Emissão da Nota ?"));
        edt_Vencimento->setFocus();
        return;
    }
    if (edt_Recebimento->text().trimmed().size() < 6)
    {
        Mensagem(QStringLiteral("Informe a Data do Recebimento da Nota"));
        close();
        return;
    }
    // One pass checks the order of the dates and adds up the lines, starting from the new value.
    // The shown sum is written after the loop, so a refused date leaves it unchanged.
    Money digitado = valor;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        if (!ehLinha(StringGrid->Cells(1, r)))
            continue;
        // The new date is held against each filled row, so it may not precede the latest of them.
        // Equal dates are accepted.
        if (vencimento < invertidaParcela(StringGrid->Cells(1, r)))
        {
            Mensagem(QStringLiteral("Vencimento Atual não pode Ser Menor que Anterior"));
            edt_Vencimento->setFocus();
            return;
        }
        digitado += dinheiro(StringGrid->Cells(2, r));
    }
    edt_Digitado->setText(br::formatFloat(FormatoSoma, digitado));

    int alvo = -1;
    // The first row whose number is blank or zero takes the line. With rows 1 to 11 taken, the
    // twelfth installment finds none, the grid grows from 12 to 13 rows and row 12 is used.
    for (int r = 1; r < StringGrid->RowCount() && alvo < 0; ++r)
        if (So_Numeros(StringGrid->Cells(0, r)).toLongLong() == 0)
            alvo = r;
    if (alvo < 0)
    {
        StringGrid->setRowCount(StringGrid->RowCount() + 1);
        alvo = StringGrid->RowCount() - 1;
    }
    StringGrid->setRows(alvo, {edt_Parcela->text(), edt_Vencimento->text(), TFuncGerais::So_Numerosv(edt_Valor->text())});
    edt_Vencimento->clear();
    edt_Valor->clear();
    // From here on pParcela is the next number, so the announced lines are all in once the count
    // is below it: with 3 announced, the third line makes it 4 and the focus moves to the save
    // button.
    ++pParcela;
    edt_Parcela->setText(doisDigitos(pParcela));
    // an empty count reads as 0
    if (edt_Parcelas->text().trimmed().toInt() < pParcela)
        Btn_Grava->setFocus();
    else
        edt_Vencimento->setFocus();
}

bool TfrmParcelamento::TestaFechamento()
{
    int quantas = 0;
    Money soma;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        // Rows count here by a value above zero, not by their due date as in Linhas.
        const Money v = dinheiro(StringGrid->Cells(2, r));
        if (v > Money())
        {
            ++quantas;
            soma += v;
        }
    }
    // An empty count is taken as 0, so a grid with lines is then refused as having too many.
    const int anunciadas = So_Numeros(edt_Parcelas->text()).toInt();
    if (quantas < anunciadas)
    {
        Mensagem(QStringLiteral("Você digitou números de Parcelas menor que o Informado"));
        return false;
    }
    if (quantas > anunciadas)
    {
        Mensagem(QStringLiteral("Você digitou números de Parcelas maior que o Informado"));
        Mensagem(QStringLiteral("Limpe os Lançamentos e Redigite"));
        return false;
    }
    // A total of 100,00 with lines adding up to 95,00 leaves 5,00, which passes only if the user
    // accepts it as a discount on the boleto. A sum above the total has no such way out.
    const Money diferenca = dinheiro(edt_TotalNota->text().trimmed()) - soma;
    if (diferenca < Money())
    {
        Mensagem(QStringLiteral("Você digitou Valores Superiores ao da Nota"));
        edt_Vencimento->setFocus();
        return false;
    }
    if (diferenca > Money())
    {
        // Shown before the question, so the amount stays in the field even if the user declines.
        edt_DescBoleto->setText(br::formatFloat(FormatoSoma, diferenca));
        Mensagem(QStringLiteral("Você digitou Valores Inferiores ao da Nota"));
        if (!Confirma(QStringLiteral("Considera o Valor de ") + dinheiroSimples(diferenca) +
                      QStringLiteral(" como Desc.no Boleto ?")))
        {
            edt_Vencimento->setFocus();
            return false;
        }
    }
    if (cbCondicao->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha a Condição"));
        cbCondicao->setFocus();
        return false;
    }
    return true;
}

void TfrmParcelamento::Btn_GravaClick()
{
    if (!Confirma(QStringLiteral("Podemos Gravar ?")))
        return;
    // accept() is reached only through this check. After a refusal the dialog stays open with its
    // lines in place, for the user to clear or complete.
    if (TestaFechamento())
    {
        accept();
        return;
    }
    Mensagem(QStringLiteral("CUIDADO: Limpe os Lançamentos e Redigite"));
    edt_Vencimento->setFocus();
}

void TfrmParcelamento::limpaLancamentos()
{
    TFuncGerais::LimpaGrid(*StringGrid, StringGrid->RowCount());
    // The counter goes back together with the grid; otherwise the next line typed into the empty
    // grid would continue the old numbering.
    pParcela = 1;
    edt_Digitado->clear();
    edt_DescBoleto->clear();
    edt_Parcela->setText(QStringLiteral("01"));
}

void TfrmParcelamento::ColorButton1Click()
{
    if (!Confirma(QStringLiteral("Limpa os Lançamentos na Grade?")))
        return;
    // The header, the announced count and the condition are kept; only the typed lines and their
    // sums go.
    limpaLancamentos();
    edt_Vencimento->setFocus();
}

void TfrmParcelamento::ColorButton2Click()
{
    // Clears before rejecting, so the abandoned lines are not left in the grid that Linhas reads.
    limpaLancamentos();
    reject();
}

void TfrmParcelamento::FormClose()
{
}

void TfrmParcelamento::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
