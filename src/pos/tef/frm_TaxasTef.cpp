/*
 * Lets the user edit the days to payment and the fee of each card in a grid and saves them all in
 * one call. FormShow loads the rates into a disabled grid, Btc1Click opens it for typing, and
 * StringGrid1KeyPress then does the cell editing itself, key by key. Btc3Click asks for
 * confirmation, packs the grid through MontaTripa and sends the text to the database function. Row
 * 0 holds the titles, so cards start at row 1 in every loop.
 */
#include "pos/tef/frm_TaxasTef.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/FunctionAnswer.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/tef/dados/TefSql.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr int ColDias = 1;
constexpr int ColTaxa = 2;
} // namespace

TfrmTaxasTef::TfrmTaxasTef(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmTaxasTef"));
    setWindowTitle(QStringLiteral(" Informa Taxas e Prazos Cartões TEF "));
    resize(600, 420);
    StringGrid1 = new StringGrid(this);
    StringGrid1->setColCount(3);
    // the card name column is fixed: the cursor keeps to the fees and days
    StringGrid1->setFixedCols(1);
    StringGrid1->verticalHeader()->setDefaultSectionSize(23);
    pos::desenhaGrade(StringGrid1);
    Btc1 = new QPushButton(QStringLiteral("Altera Taxas / Prazos"), this);
    Btc3 = new QPushButton(QStringLiteral("Grava no Banco"), this);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(StringGrid1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(Btc1);
    botoes->addWidget(Btc3);
    raiz->addLayout(botoes);
    // Must follow the creation of the grid and its column count, since it clears the grid and
    // writes the three titles.
    montaGrade(8);

    connect(Btc1, &QPushButton::clicked, this, &TfrmTaxasTef::Btc1Click);
    connect(Btc3, &QPushButton::clicked, this, &TfrmTaxasTef::Btc3Click);
    FormCreate();
    OnKeyPress(StringGrid1, &TfrmTaxasTef::StringGrid1KeyPress);
}

TfrmTaxasTef::~TfrmTaxasTef() = default;

// One row is added for the titles and room for at least eight cards is kept: 3 cards ask for 9
// rows, 12 cards for 13.
void TfrmTaxasTef::montaGrade(int linhas)
{
    TFuncGerais::LimpaGrid(*StringGrid1, qMax(8, linhas) + 1);
    janelas::montaTitulos(StringGrid1, {{" Cartão Tef", 280}, {" Dias Pagto", 130}, {" Taxa %", 130}});
}

void TfrmTaxasTef::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

// Resets the editing state and empties the grid before connecting, so a failed connection or read
// leaves no rates of an earlier showing on screen.
void TfrmTaxasTef::FormShow()
{
    nCartoes = 0;
    m_substitui = true;
    m_editou = false;
    montaGrade(8);
    StringGrid1->setEnabled(false);
    Btc3->setEnabled(true);
    if (!janelas::conecta(this))
        return;
    // Chooses the message by the kind of error: a lost connection gets the shared semLeitura
    // answer, a failed statement its own text about the rates.
    const auto falha = [](const db::DbError &e) -> janelas::Falha
    {
        if (e.isConnectionError())
            return janelas::semLeitura();
        return {.local = {},
                .texto = QStringLiteral("Erro de Leitura 2 Taxas Cheque a Internet/Firewall, por Favor"),
                .titulo = QStringLiteral("Erro Lendo Tabela"),
                .registra = false,
                .desconecta = false};
    };
    QList<tef::Taxa> taxas;
    if (!janelas::passoBancoPorErro(this, falha, [&] { taxas = tef::taxas(meios().banco.conexao()); }))
        return;
    montaGrade(int(taxas.size()));
    for (const tef::Taxa &t : taxas)
    {
        ++nCartoes;
        StringGrid1->setRows(nCartoes, {t.cartao, t.dias, br::formatFloat(QStringLiteral("0.00"), t.taxa)});
    }
    StringGrid1->setRow(1);
    StringGrid1->setCol(ColDias);
}

void TfrmTaxasTef::FormClose()
{
    pos::fechaJanela(this, meios().banco);
}

// With no card loaded there is nothing to edit and the grid stays disabled. It also enables the
// save button again, which a successful save turns off.
void TfrmTaxasTef::Btc1Click()
{
    if (nCartoes < 1)
        return;
    StringGrid1->setEnabled(true);
    Btc3->setEnabled(true);
    StringGrid1->setFocus();
}

void TfrmTaxasTef::StringGrid1KeyPress(QObject *, QChar &Key)
{
    const QChar k = Key;
    // Clearing the key keeps the grid from handling it as well; from here on the cell changes only
    // through setCells.
    Key = QChar();
    const int col = StringGrid1->Col();
    const int row = StringGrid1->Row();
    if (row < 1)
        return;
    QString cell = StringGrid1->Cells(col, row);
    if (k == QChar(13))
    {
        // Enter goes from the days to the fee, then to the days of the next row. On the last row
        // it stays on the fee, but the next key still replaces the cell.
        if (col == ColDias)
            StringGrid1->setCol(ColTaxa);
        else if (row + 1 < StringGrid1->RowCount())
        {
            StringGrid1->setRow(row + 1);
            StringGrid1->setCol(ColDias);
        }
        m_substitui = true;
        return;
    }
    const bool digito = k.isDigit() && k.unicode() < 128;
    const bool apaga = k == QChar(8);
    // A dot counts as a comma, and only the fee column takes decimals.
    const bool virgula = (k == u',' || k == u'.') && col == ColTaxa;
    if (!(digito || apaga || virgula) || (col != ColDias && col != ColTaxa))
    {
        // Until a first edit is made, a refused key moves the cursor one row down; after that it
        // does nothing.
        if (!m_editou && row + 1 < StringGrid1->RowCount())
            StringGrid1->setRow(row + 1);
        return;
    }
    // The first key typed in a cell starts it afresh: over 2,50 a 3 gives 3, not 2,503. A
    // backspace as first key therefore empties the whole cell.
    if (m_substitui)
        cell.clear();
    if (virgula)
    {
        if (cell.contains(u','))
            return;
        cell += u',';
    }
    else if (apaga)
        cell.chop(1);
    else
    {
        // two decimals at most
        const qsizetype v = cell.indexOf(u',');
        // In 3,19 the comma is at index 1 and the size is 4, so 4 - 1 - 1 = 2 decimals are there
        // and another digit is refused.
        if (v >= 0 && cell.size() - v - 1 >= 2)
            return;
        cell += k;
    }
    m_substitui = false;
    m_editou = true;
    StringGrid1->setCells(col, row, cell);
}

QString TfrmTaxasTef::MontaTripa() const
{
    QStringList cartoes;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
    {
        const QString nome = StringGrid1->Cells(0, r);
        // Skips the filler rows that montaGrade keeps below the cards.
        if (nome.size() <= 1)
            continue;
        const QString dias = TFuncGerais::So_NumerosT(StringGrid1->Cells(ColDias, r));
        // The grid shows a decimal comma but the packed text carries a dot, so 2,50 goes out as
        // 2.50.
        const QString taxa = TFormBase::So_Numerosv(StringGrid1->Cells(ColTaxa, r)).replace(u',', u'.');
        cartoes << TFuncGerais::campoTripa(nome) + u'|' + dias + u'|' + taxa;
    }
    return cartoes.join(u'|');
}

void TfrmTaxasTef::Btc3Click()
{
    if (!Confirma(QStringLiteral("Podemos Gravar no Banco de Dados ?")))
        return;
    const QString tripa = MontaTripa();
    // An empty grid packs to an empty text, so nothing is sent to the database.
    if (tripa.size() <= 5)
        return;
    if (!janelas::conecta(this))
        return;
    QString resposta;
    if (!janelas::passoBanco(this,
                             {.local = {},
                              .texto = QStringLiteral("Problema de Conexão com Banco de Dados"),
                              .titulo = QStringLiteral("Conexão com Banco"),
                              .tituloDetalhe = QStringLiteral("Atualização Taxas Tef"),
                              .registra = false,
                              .desconecta = false},
                             [&] { resposta = tef::gravaTaxas(meios().banco.conexao(), tripa); }))
        return;
    const db::FunctionAnswer answer = db::answerOf(resposta);
    // A refusal by the function arrives as a normal answer, not as an exception; its text is shown
    // and the save button stays enabled for another try.
    if (!answer)
    {
        Mensagem(answer.text, QStringLiteral("Atualização Taxas Tef"));
        return;
    }
    Mensagem(QStringLiteral("Banco de Dados Atualizado"), QStringLiteral("Taxas TEF"));
    Btc3->setEnabled(false);
}
