/*
 * Matches an operator's tender totals to registered cards, lets the user move payments between
 * tenders, and records the closing with its receivables. StringGrid1 holds the tenders and
 * StringGrid the cards; a card is referred to by its grid row throughout. FormShow loads the cards
 * and BuscaFin copies the tender values onto them, in that order, and BuscaFin runs again after a
 * move. Closing is refused while an unmatched amount remains; after that GeraTripa and
 * LotesParcelas turn the grids and Reg_FinAn2 into the data for fechamento::sql::fecha.
 */
#include "pos/fechamento/frm_FechamentoOp2.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/fechamento/dados/FechamentoSql.h"
#include "pos/fechamento/frm_FechamentoOp3.h"
#include "pos/fontes/FontesPdv.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Columns of the card grid. The numbers must agree with the titles set in the constructor and with
// the row built in carregaCartoes; columns 9 to 12 are display only, so they have no name here.
enum Col
{
    Destino,
    ValorDestino,
    IdCartao,
    Taxa,
    DiaSemana,
    Banco,
    Agencia,
    Conta,
    Receita,
    Vencimento = 13,
    IdLoja = 14,
    Relacionado = 15
};

// Upper limit of receivables in one JSON batch: 7000 of them travel as 3000, 3000 and 1000, with
// the progress label updated after each batch.
constexpr int Lote = 3000;

// The first character of each text is the code that regraDe returns, so the texts must keep their
// leading digit.
const char *const Regras[] = {"1-Respeita prazo em DIAS",           "2-Prazo em dias na primeira SEGUNDA",
                              "3-Prazo em dias na primeira TERÇA",  "4-Prazo em dias na primeira QUARTA",
                              "5-Prazo em dias na primeira QUINTA", "6-Prazo em dias na primeira SEXTA",
                              "7-Dia especificado em Vencimento"};

// A text field of the packed text: its separator never travels inside a field.
QString limpo(const QString &s)
{
    return QString(s).replace(u'|', u' ');
}

// Turns a card's weekday text into a rule code by looking for it inside the rule texts, ignoring
// case; the first hit wins. "terça" gives "3" and "3" gives "3". An unmatched single character
// such as "8" is passed on as it is, and longer unmatched text falls back to "1".
QString regraDe(const QString &dia)
{
    const QString d = dia.toUpper();
    // An empty text is contained in every string and would match rule 1, so it skips the search
    // and is returned empty.
    if (!d.isEmpty())
        for (const char *r : Regras)
            if (QString::fromUtf8(r).toUpper().contains(d))
                return QString(QChar::fromLatin1(r[0]));
    return dia.size() <= 1 ? dia : QStringLiteral("1");
}

// Text that leaves no digits counts as "0", which makes the due date the movement day itself.
QString dias(const QString &vencimento)
{
    const QString d = TFuncGerais::So_NumerosT(vencimento);
    return d.isEmpty() ? QStringLiteral("0") : d;
}
} // namespace

// Builds the widgets and connections without data. The other constructor delegates to this one, so
// the fields exist by the time it fills them.
TfrmFechamentoOp2::TfrmFechamentoOp2(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmFechamentoOp2"));
    setWindowTitle(QStringLiteral(" Fechamento de Caixa por Operador"));
    // The fields made here are results or data from the previous window; the cash amount is
    // created separately because the user may correct it.
    const auto saida = [this]
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    edtLoja = saida(), edtOperador = saida(), edt_Data = saida(), edt_Pdv = saida(), edt_Tot = saida();
    edtSobra = saida(), edtFalta = saida();
    for (QLineEdit *e : {edt_Tot, edtSobra, edtFalta})
        e->setAlignment(Qt::AlignRight);
    edtTotalDinheiro = new QLineEdit(this);
    edtTotalDinheiro->setAlignment(Qt::AlignRight);

    // The leading "::" is needed because the member named StringGrid hides the class of the same
    // name inside this window.
    StringGrid1 = new ::StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(4);
    StringGrid1->setRowCount(8);
    janelas::montaTitulos(StringGrid1, {{" Tipo", 50}, {" Desc_Tipo", 200}, {" Valor", 110}, {" *", 30}});
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    // The grid asks for the style while painting, so the "*" in column 3 is read afresh each time.
    // BuscaFin sets the marks and then requests a repaint to make them show.
    StringGrid1->gridModel()->cellStyle = [this](int col, int row, int role) -> QVariant
    {
        if (row < 1)
            return {};
        if (role == Qt::BackgroundRole)
            return row % 2 ? QColor(220, 238, 239) : QColor(200, 228, 230);
        const bool marcado = StringGrid1->Cells(3, row) == u"*";
        if (role == Qt::FontRole && col == 2 && marcado)
        {
            QFont f;
            f.setBold(true);
            return f;
        }
        if (role == Qt::ForegroundRole && col == 2 && marcado)
            return QColor(198, 0, 0); // colour value 198: red
        if (role == Qt::TextAlignmentRole && col == 2)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    };

    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(16);
    StringGrid->setRowCount(15);
    janelas::montaTitulos(StringGrid, {{" Finalizadora Destino", 170},
                                       {" Valor Fin.Destino", 120},
                                       {" Id Cartão", 70},
                                       {" Taxa%", 60},
                                       {" Dia Semana", 160},
                                       {" Banco", 60},
                                       {" Agência", 70},
                                       {" Conta", 90},
                                       {" Cód.Receita", 90},
                                       {" Cc.Cr.Prov.", 90},
                                       {" Cc.Db.Prov.", 90},
                                       {" Cc.Cr.Efet.", 90},
                                       {" Cc.Db.Efet.", 90},
                                       {" Vencimento", 80},
                                       {" Id Lj", 50},
                                       {" Cartão Relacionado", 150}});
    StringGrid->verticalHeader()->setDefaultSectionSize(22);
    pos::desenhaGrade(StringGrid);

    lblRegistros = new QLabel(this);
    lblRegistros->hide();
    btnProssegue = new QPushButton(QStringLiteral("Fecha o Caixa"), this);
    Btc3 = new QPushButton(QStringLiteral("Retorna"), this);

    auto *cab = new QGridLayout;
    cab->addWidget(new QLabel(QStringLiteral("Loja"), this), 0, 0);
    cab->addWidget(edtLoja, 0, 1);
    cab->addWidget(new QLabel(QStringLiteral("Operador"), this), 0, 2);
    cab->addWidget(edtOperador, 0, 3);
    cab->addWidget(new QLabel(QStringLiteral("Data"), this), 1, 0);
    cab->addWidget(edt_Data, 1, 1);
    cab->addWidget(new QLabel(QStringLiteral("PDV"), this), 1, 2);
    cab->addWidget(edt_Pdv, 1, 3);
    cab->addWidget(new QLabel(QStringLiteral("Valor Apurado em Dinheiro"), this), 2, 0);
    cab->addWidget(edtTotalDinheiro, 2, 1);
    cab->setColumnStretch(1, 1);
    cab->setColumnStretch(3, 1);

    auto *resumo = new QVBoxLayout;
    for (const char *t : {"Para Consultar, Alterar, Confirmar ou Transferir valores",
                          "de uma Finalizadora  p/ Outra, pressione Duplo Click sobre", "o Item na Grade Abaixo"})
        resumo->addWidget(new QLabel(QString::fromUtf8(t), this));
    resumo->addWidget(StringGrid1, 1);
    auto *lido = new QHBoxLayout;
    lido->addWidget(new QLabel(QStringLiteral("Finalização PDVs"), this));
    lido->addStretch();
    lido->addWidget(new QLabel(QStringLiteral("Total Lido"), this));
    lido->addWidget(edt_Tot);
    resumo->addLayout(lido);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Sobra/Falta"), this));
    rodape->addWidget(edtSobra);
    rodape->addWidget(new QLabel(QStringLiteral("A Apropriar:"), this));
    rodape->addWidget(edtFalta);
    rodape->addWidget(lblRegistros);
    rodape->addStretch();
    rodape->addWidget(btnProssegue);
    rodape->addWidget(Btc3);

    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(cab);
    raiz->addLayout(resumo, 1);
    raiz->addWidget(StringGrid, 1);
    raiz->addLayout(rodape);
    resize(900, 690);

    FormCreate();
    OnKeyPress(edtTotalDinheiro, &TFormBase::SoNumerosDecimais);
    connect(edtTotalDinheiro, &QLineEdit::returnPressed, this, [this] { edtTotalDinheiroEnter(); });
    connect(StringGrid1, &QAbstractItemView::doubleClicked, this, [this] { StringGrid1DblClick(); });
    connect(btnProssegue, &QPushButton::clicked, this, [this] { btnProssegueClick(); });
    connect(Btc3, &QPushButton::clicked, this, [this] { reject(); });
}

// Takes over the figures of the previous window but loads no cards; that waits for FormShow.
TfrmFechamentoOp2::TfrmFechamentoOp2(const CaixaDoOperador &caixa, QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmFechamentoOp2(parent, m)
{
    pIddaLoja = caixa.idLoja;
    pIdOperador = caixa.idOperador;
    edtLoja->setText(caixa.loja);
    edtOperador->setText(caixa.operador);
    edt_Data->setText(caixa.data);
    edt_Pdv->setText(caixa.pdv);
    edt_Tot->setText(caixa.total);
    edtTotalDinheiro->setText(caixa.dinheiro);
    for (const QStringList &r : caixa.resumo)
        acrescentaResumo(r.value(0), r.value(1), r.value(2));
    // This is the window's own copy. Moves made here change it and leave the previous window's
    // list as it was.
    Reg_FinAn2 = caixa.pagamentos;
    edtSobra->setText(caixa.sobra);
}

// The cash text is returned even when the window was left without closing, so a correction is not
// lost.
CaixaFechado TfrmFechamentoOp2::resultado() const
{
    return {edtTotalDinheiro->text(), bMovFechado};
}

// m_resumo counts the tender rows in use. Row 0 holds the titles, so the new row's index equals
// the raised count and the grid needs one row more than that: the third tender goes to row 3 of at
// least 4 rows.
void TfrmFechamentoOp2::acrescentaResumo(const QString &tipo, const QString &desc, const QString &valor)
{
    ++m_resumo;
    fontes::garante(StringGrid1, m_resumo + 1);
    StringGrid1->setRows(m_resumo, {tipo, desc, valor, QString()});
}

QString TfrmFechamentoOp2::dataMov() const
{
    return fontes::dataInvertida(edt_Data->text());
}

// Needs the cards in the grid before BuscaFin can match anything, so a failed load ends here.
void TfrmFechamentoOp2::FormShow()
{
    if (!carregaCartoes())
        return;
    pTotal = TFuncGerais::moneyOf(edt_Tot->text());
    // True makes BuscaFin warn about each unmatched tender; later runs pass false and are silent.
    BuscaFin(true);
    StringGrid1->setRow(1);
    StringGrid1->setCol(1);
    pLinha = pColuna = 1;
}

// Returns false after telling the user, either for want of a connection or for a failed read. The
// grid is cleared first, so a failure leaves no old cards in it.
bool TfrmFechamentoOp2::carregaCartoes()
{
    fontes::limpa(StringGrid, 15);
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this);
        return false;
    }
    QList<fechamento::sql::Cartao> cartoes;
    const QString titulo = QStringLiteral("Erro Lendo Tabela");
    const janelas::Falha falha{
        .local = {},
        .texto = QStringLiteral("%1"),
        .titulo = titulo,
        .depois = [this, titulo]
        { Mensagem(QStringLiteral("Erro de Leitura 2 Cartoes Cheque a Internet/Firewall, por Favor"), titulo); },
        .registra = false,
        .desconecta = false};
    if (!janelas::passoBanco(this, falha, [&] { cartoes = fechamento::sql::cartoes(meios().banco.conexao()); }))
        return false;
    QList<QStringList> linhas;
    for (const fechamento::sql::Cartao &k : cartoes)
    {
        const auto c = [&](const char *n) { return k.coluna(n); };
        const QString cartao = c("cartao");
        // A related name shorter than three characters is too short to show as destination, so the
        // card's description takes its place. The last column keeps the raw related name, because
        // BuscaFin matches on that one.
        linhas << QStringList{cartao.size() < 3 ? c("desc_cart") : cartao,
                              QString(),
                              c("id_cartao"),
                              fontes::mascara(k.taxa),
                              c("dia_semana"),
                              c("banco"),
                              c("agencia"),
                              c("conta"),
                              c("cod_receita"),
                              c("cc_credpr"),
                              c("cc_debipr"),
                              c("cc_credef"),
                              c("cc_debief"),
                              c("vencimento"),
                              c("id_loja_fk"),
                              cartao};
    }
    fontes::enche(StringGrid, 1, linhas);
    return true;
}

// Returns the grid row of the card whose given column equals the text, ignoring case and outer
// blanks, or -1. A card of the current store beats an earlier card of another store: with matches
// in row 3 (store 1) and row 7 (store 5), store 5 gets row 7 and store 9 gets row 3.
int TfrmFechamentoOp2::cartaoDe(const QString &desc, int coluna) const
{
    const QString d = desc.trimmed().toUpper();
    int primeiro = -1;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        // Rows without a card id are blank filler and must not match an empty description.
        if (StringGrid->Cells(IdCartao, r).isEmpty() || StringGrid->Cells(coluna, r).trimmed().toUpper() != d)
            continue;
        if (StringGrid->Cells(IdLoja, r).toInt() == pIddaLoja.toInt())
            return r;
        if (primeiro < 0)
            primeiro = r;
    }
    return primeiro;
}

// Recomputes the unmatched amount from scratch. A matched tender's value replaces the one on its
// card rather than being added to it, so repeated runs do not accumulate.
void TfrmFechamentoOp2::BuscaFin(bool bMensagem)
{
    pNaoApropriado = Money();
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
    {
        const QString desc = StringGrid1->Cells(1, r).trimmed();
        // Descriptions under two characters are treated as blank rows.
        if (desc.size() < 2)
            continue;
        const int cartao = cartaoDe(desc, Relacionado);
        // Row 0 is the title row and -1 means no match, so a real card is above zero.
        if (cartao > 0)
        {
            StringGrid->setCells(ValorDestino, cartao, StringGrid1->Cells(2, r));
            StringGrid1->setCells(3, r, QString());
            continue;
        }
        if (bMensagem)
        {
            Mensagem(QStringLiteral("ATENÇÃO: Não apropriamos o Valor da Finalizadora ") + desc);
            Mensagem(QStringLiteral("Relacione com um Cartão ou Reaproprie p/um Cartão Válido"));
        }
        // Two unmatched tenders of 80.00 and 20.00 leave 100.00 to allocate, which blocks the
        // closing. A tender emptied by moves keeps its mark but adds nothing, so it no longer
        // blocks.
        pNaoApropriado += TFuncGerais::moneyOf(StringGrid1->Cells(2, r));
        StringGrid1->setCells(3, r, QStringLiteral("*"));
    }
    pFalta = pNaoApropriado;
    edtFalta->setText(br::formatFloat(QStringLiteral("###,###,###,##0.00"), pFalta));
    StringGrid1->viewport()->update();
}

// Surplus is counted cash minus the first DINHEIRO row: 200.00 counted against 210.00 gives
// -10.00. Without such a row the whole counted amount is surplus.
void TfrmFechamentoOp2::Recalc()
{
    Money dinheiro;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (StringGrid1->Cells(1, r).trimmed().toUpper() == u"DINHEIRO")
        {
            dinheiro = TFuncGerais::moneyOf(StringGrid1->Cells(2, r));
            break;
        }
    pSobra = TFuncGerais::moneyOf(edtTotalDinheiro->text()) - dinheiro;
    edtSobra->setText(fontes::mascara(pSobra));
}

void TfrmFechamentoOp2::edtTotalDinheiroEnter()
{
    // An emptied field becomes zero, then the text is rewritten in the money mask before the
    // difference is worked out.
    if (edtTotalDinheiro->text().trimmed().isEmpty())
        edtTotalDinheiro->setText(QStringLiteral("0"));
    edtTotalDinheiro->setText(fontes::mascara(TFuncGerais::moneyOf(edtTotalDinheiro->text())));
    Recalc();
    btnProssegue->setFocus();
}

// Adds the value to the tender row of that name, or appends a row with a blank type when there is
// none. The search stops at m_resumo, so filler rows are not considered.
void TfrmFechamentoOp2::BuscaModalidade(const QString &cFin, Money value)
{
    const QString d = cFin.trimmed().toUpper();
    for (int r = 1; r <= m_resumo; ++r)
        if (StringGrid1->Cells(1, r).trimmed().toUpper() == d)
        {
            StringGrid1->setCells(2, r, fontes::mascara(TFuncGerais::moneyOf(StringGrid1->Cells(2, r)) + value));
            return;
        }
    acrescentaResumo(QString(), cFin.trimmed(), fontes::mascara(value));
}

// Moves value from the chosen tender to another one through a modal window. Nothing in the grids
// changes until that window reports a completed transfer.
void TfrmFechamentoOp2::StringGrid1DblClick()
{
    const int linha = StringGrid1->Row();
    // Refuses the title row, filler rows and tenders with nothing left to move.
    if (linha < 1 || linha > m_resumo || TFuncGerais::moneyOf(StringGrid1->Cells(2, linha)).isZero())
    {
        Mensagem(QStringLiteral("Selecione uma Linha Válida"));
        return;
    }
    QList<TReg_FinAn3> destinos;
    // INDICE carries the card's grid row, which is how the new values find their way back after
    // the transfer. Names under two characters are left out.
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (StringGrid->Cells(Destino, r).trimmed().size() >= 2)
            destinos.append(
                {r, StringGrid->Cells(Destino, r).trimmed(), TFuncGerais::moneyOf(StringGrid->Cells(ValorDestino, r))});
    // a move changes the destinations' values, never their rows
    const auto preferido = [this, destinos](const QString &fin)
    {
        // cartaoDe gives a grid row, but the caller needs a position in destinos, and the two
        // differ because the list starts at 0 and may skip rows. No matching card gives -1.
        const int r = cartaoDe(fin, Destino);
        for (int i = 0; i < destinos.size(); ++i)
            if (destinos[i].INDICE == r)
                return i;
        return -1;
    };
    TfrmFechamentoOp3 confirma({.finalizadora = StringGrid1->Cells(1, linha).trimmed().toUpper(),
                                .destinos = destinos,
                                .analitica = Reg_FinAn2,
                                .preferido = preferido},
                               this, meios());
    ui::execModal(&confirma);
    const std::optional<PagamentoTransferido> movido = confirma.transferido();
    if (!movido)
        return;
    const Money m = movido->valor;
    // Moving 50.00 out of a tender of 120.00 leaves 70.00 here, and BuscaModalidade adds the 50.00
    // to the destination, so the sum of the tenders stays the same.
    StringGrid1->setCells(2, linha,
                          br::formatFloat(QStringLiteral("###,###,###,##0.00"),
                                          TFuncGerais::moneyOf(StringGrid1->Cells(2, linha)) - m));
    BuscaModalidade(movido->destino, m);
    for (const auto &d : movido->destinos)
        StringGrid->setCells(ValorDestino, d.INDICE, fontes::mascara(d.VL_FIN));
    // The payment list has to follow the move, since LotesParcelas derives the receivables from it
    // and not from the tender grid.
    Reg_FinAn2 = movido->analitica;
    // Runs last because it reads the tender values changed above; it refreshes the marks and the
    // amount still to allocate.
    BuscaFin(false);
}

// Packs the cards that received a value into one "|"-separated text, eleven fields per card in a
// fixed order and with no separator between cards beyond the usual bar. A reader has to count in
// elevens, so adding or dropping a field shifts everything after it.
QString TfrmFechamentoOp2::GeraTripa() const
{
    // The movement date has a two-digit year, and the "20" prefix places it in this century for
    // the due-date arithmetic.
    const QDate mov = QDate::fromString(QStringLiteral("20") + dataMov(), QStringLiteral("yyyyMMdd"));
    QStringList campos;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const Money valor = TFuncGerais::moneyOf(StringGrid->Cells(ValorDestino, r));
        if (StringGrid->Cells(IdCartao, r).isEmpty() || valor <= Money())
            continue;
        const QString d = dias(StringGrid->Cells(Vencimento, r));
        // The id is padded to six digits, so 42 becomes "000042". The due date further down is the
        // movement date plus the card's days, and the text fields pass through limpo because a
        // stray bar would shift the fields that follow.
        campos << StringGrid->Cells(IdCartao, r).rightJustified(6, u'0')
               << limpo(StringGrid->Cells(Destino, r).toUpper()) << valor.toString(2)
               << limpo(regraDe(StringGrid->Cells(DiaSemana, r))) << limpo(StringGrid->Cells(Banco, r))
               << limpo(StringGrid->Cells(Agencia, r)) << limpo(StringGrid->Cells(Conta, r))
               << limpo(StringGrid->Cells(Receita, r)) << d
               << mov.addDays(d.toLongLong()).toString(QStringLiteral("yyMMdd"))
               << TFuncGerais::moneyOf(StringGrid->Cells(Taxa, r)).toString(2);
    }
    return campos.join(u'|');
}

// Validates, confirms, prepares the data and then writes it. The window closes only on success; a
// refusal or an error leaves it open with its contents intact.
void TfrmFechamentoOp2::btnProssegueClick()
{
    // The cash may have been edited without pressing Enter, and the difference is sent from the
    // edtSobra field, so it is brought up to date first.
    Recalc();
    pFalta = TFuncGerais::moneyOf(edtFalta->text());
    if (!pNaoApropriado.isZero() || !pFalta.isZero())
    {
        Mensagem(QStringLiteral("CUIDADO: Existe Finalizadora de Pagamento não Cadastrada em Cartões"));
        Mensagem(QStringLiteral("Cadastre Cartões c/Relacionamento Igual ao Resumo de Pagamentos p/ Poder Fechar o "
                                "Caixa"));
        return;
    }
    if (!Confirma(QStringLiteral("Confirma o Fechamento de Caixa ?")))
        return;
    const QString tripa = GeraTripa();
    // The clock is read once, so the closing and its receivables carry the same date and time.
    const QDateTime momento = agora();
    const QString hoje = momento.date().toString(QStringLiteral("yyMMdd"));
    const QString hora = momento.time().toString(QStringLiteral("hh:mm:ss"));
    const QString titulo = QStringLiteral("Fechamento Financeiro");

    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this);
        return;
    }
    // the closing and its receivables are one transaction: a failure anywhere leaves nothing written
    bool parcelas = false;
    // A refusal by the database function is an ordinary return, not an exception, so
    // passoBancoPorErro reports success and this flag is needed to tell it apart.
    bool recusado = false;
    // Picks the message by phase: before `parcelas` is set the failure belongs to the closing
    // function, afterwards to the receivables or the commit.
    const auto falha = [&](const db::DbError &) -> janelas::Falha
    {
        lblRegistros->hide();
        if (parcelas)
            return {.local = {},
                    .texto = QStringLiteral("Erro Atualização. Acesso ao Banco de Dados"),
                    .titulo = titulo,
                    .tituloDetalhe = titulo,
                    .registra = false,
                    .desconecta = false};
        return {.local = QStringLiteral("ins_fechaop_001, Fechamento Financeiro"),
                .texto = janelas::SemConexao,
                .titulo = janelas::TituloConexao,
                .tituloDetalhe = titulo,
                .desconecta = false};
    };
    // Built before the database step, so the transaction does not stay open while the rows are put
    // together.
    const QList<QJsonArray> lotes = LotesParcelas(hoje, hora);
    const bool gravou = janelas::passoBancoPorErro(
        this, falha,
        [&]
        {
            const fechamento::sql::Binds b{
                {QStringLiteral("xid_loja"), pIddaLoja},
                {QStringLiteral("xdat_vend"), dataMov()},
                {QStringLiteral("xpdv"), edt_Pdv->text()},
                {QStringLiteral("xvalor"), TFuncGerais::moneyOf(edt_Tot->text()).toString()},
                {QStringLiteral("xid_op"), pIdOperador},
                {QStringLiteral("xnome_op"), edtOperador->text().trimmed()},
                {QStringLiteral("xdata_fecha"), hoje},
                {QStringLiteral("xhora_fecha"), hora},
                {QStringLiteral("xusu_fecha"), sessao().nomeUsuario},
                {QStringLiteral("xvalordinheiro"), TFuncGerais::moneyOf(edtTotalDinheiro->text()).toString()},
                {QStringLiteral("xdif"), TFuncGerais::moneyOf(edtSobra->text()).toString()},
                {QStringLiteral("tripa_itens"), tripa}};
            const db::FunctionAnswer resposta = fechamento::sql::fecha(
                meios().banco.conexao(), b, lotes,
                [&](qsizetype gravadas)
                {
                    // The first call comes with 0, once the closing is accepted, so an error in
                    // the very first batch is already reported as one of the receivables.
                    parcelas = true;
                    lblRegistros->setText(QStringLiteral("Registros Atualizados: ") + QString::number(gravadas));
                    // The writing keeps the event loop busy, so later counts need repaint(), which
                    // draws at once instead of waiting for it.
                    if (gravadas == 0)
                        lblRegistros->show();
                    else
                        lblRegistros->repaint();
                });
            if (!resposta)
            {
                Mensagem(resposta.text, titulo);
                recusado = true;
            }
        });
    if (!gravou || recusado)
        return;
    Mensagem(QStringLiteral("Movimento Financeiro Registrado com Sucesso"),
             QStringLiteral("Fechamento Financeiro por Caixa"));
    // resultado() hands this to the previous window, which then disables its own button.
    bMovFechado = true;
    accept();
}

// Turns the single payments into receivable rows, one per payment that qualifies, and cuts them
// into batches. No qualifying payment gives an empty list, and the closing is then written alone.
QList<QJsonArray> TfrmFechamentoOp2::LotesParcelas(const QString &hoje, const QString &hora)
{
    struct Parcela
    {
        int cartao; // card grid row
        Money valor;
    };
    QList<Parcela> parcelas;
    for (const auto &a : Reg_FinAn2)
    {
        const int r = cartaoDe(a.FINALIZADORA, Destino);
        // A payment is skipped when no card has its tender as destination name or when that card
        // holds no value.
        if (r < 0 || TFuncGerais::moneyOf(StringGrid->Cells(ValorDestino, r)) <= Money())
            continue;
        const QString destino = StringGrid->Cells(Destino, r).toUpper();
        // The test is for containment, so any destination with TROCO or DINHEIRO in its name
        // yields no receivable.
        if (destino.contains(QLatin1String("TROCO")) || destino.contains(QLatin1String("DINHEIRO")))
            continue;
        parcelas.append({r, a.VL_FIN});
    }
    const QDate mov = QDate::fromString(QStringLiteral("20") + dataMov(), QStringLiteral("yyyyMMdd"));
    QList<QJsonArray> lotes;
    for (qsizetype inicio = 0; inicio < parcelas.size(); inicio += Lote)
    {
        // The last batch takes what is left: with 7000 payments and inicio at 6000, n is 1000.
        const int n = int(std::min<qsizetype>(Lote, parcelas.size() - inicio));
        QJsonArray linhas;
        for (int i = 0; i < n; ++i)
        {
            const Parcela &p = parcelas[inicio + i];
            // The six digits are spread over three columns: 123456 gives "1" at the end of nota,
            // "234" as serie and "056" as parcela. Without the padding a short id would be cut in
            // the wrong places.
            const QString id = StringGrid->Cells(IdCartao, p.cartao).rightJustified(6, u'0');
            const QString vencto = mov.addDays(dias(StringGrid->Cells(Vencimento, p.cartao)).toLongLong())
                                       .toString(QStringLiteral("yyMMdd"));
            // The keys must match the recordset columns of the insert in FechamentoSql.cpp. nota
            // and chave_cartao use the closing day, while dat_alt holds the movement day. datpag
            // carries the card's rate with a decimal comma, so 2.5 is stored as "2,50".
            linhas.append(QJsonObject{
                {QStringLiteral("nota"), pIddaLoja + hoje + id.left(1)},
                {QStringLiteral("serie"), id.mid(1, 3)},
                {QStringLiteral("parcela"), QStringLiteral("0") + id.mid(4, 2)},
                {QStringLiteral("vencto"), vencto},
                {QStringLiteral("valor"), p.valor.toString()},
                {QStringLiteral("bco"), StringGrid->Cells(Banco, p.cartao)},
                {QStringLiteral("ag"), StringGrid->Cells(Agencia, p.cartao)},
                {QStringLiteral("cc"), StringGrid->Cells(Conta, p.cartao)},
                {QStringLiteral("datpag"),
                 TFuncGerais::moneyOf(StringGrid->Cells(Taxa, p.cartao)).toString(2).replace(u'.', u',')},
                {QStringLiteral("desp_rec"), StringGrid->Cells(Receita, p.cartao)},
                {QStringLiteral("dat_alt"), dataMov()},
                {QStringLiteral("hora_alt"), hora},
                {QStringLiteral("usuario"), sessao().nomeUsuario},
                {QStringLiteral("id_loja"), pIddaLoja.toInt()},
                {QStringLiteral("id_cartao"), id.toInt()},
                {QStringLiteral("chave_cartao"), pIddaLoja + hoje + id}});
        }
        lotes.append(linhas);
    }
    return lotes;
}
