/*
 * Records one bank statement line as a movement of ours, either a credit or a debit. The two
 * windows run the same code and differ in the Lado value handed to the base. A constructor that
 * receives a line puts its texts in the fields, showing the window selects the store and resets
 * the result flag, and Grava checks, writes and closes. The caller shows the window and, once it
 * has closed, asks gravado(), which relies on the flag and id that Grava leaves behind.
 */
#include "finance/conciliacao/frm_BcoEntraExtrato.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Historicos.h"
#include "finance/bancos/Movimentos.h"
#include "platform/db/DbError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>

namespace
{
// every failed step here shows the database's own text after the notice, under this caption
const QString TituloDadosExtrato = QStringLiteral("Dados");
} // namespace

TfrmBcoEntra::Lado TfrmBcoEntraExtrato::credito()
{
    // These values are matched to Lado by position and nearly all are strings, so a swapped pair
    // would still compile. debito() has to keep the same order.
    return {QStringLiteral("frmBcoEntraExtrato"),
            QStringLiteral("Movimentação de Entrada via Extrato Bancário OFX"),
            QStringLiteral("Receita"),
            extrato::Plano::Receitas,
            QStringLiteral("Receita não Cadastrada"),
            QStringLiteral("Receitas"),
            QStringLiteral("C"),
            QStringLiteral("R"),
            TituloDadosExtrato};
}

TfrmBcoEntra::Lado TfrmBcoEntraExtrato::debito()
{
    return {QStringLiteral("frmBcoSaiExtrato"),
            QStringLiteral("Movimentação de Saída via Extrato Bancário OFX"),
            QStringLiteral("Despesa"),
            extrato::Plano::Despesas,
            QStringLiteral("Despesa não Cadastrada"),
            QStringLiteral("Despesas"),
            QStringLiteral("D"),
            QStringLiteral("P"),
            TituloDadosExtrato};
}

// credito() is evaluated before the base part of the object exists, so it has to be static.
TfrmBcoEntraExtrato::TfrmBcoEntraExtrato(QWidget *parent, const janelas::Meios &m)
    : TfrmBcoEntraExtrato(parent, m, credito())
{
}

TfrmBcoEntraExtrato::TfrmBcoEntraExtrato(QWidget *parent, const janelas::Meios &m, const Lado &lado)
    : TfrmBcoEntra(parent, m, lado)
{
    mostraSoNaPrimeira();
    // the bank line decides these; the account stays the reconciled one (no look-up replaces it)
    for (QLineEdit *e : {edtBanco, edtAgencia, edtConta, edtDoc, edtValorPago, edtDataPagto})
        e->setReadOnly(true);
    cmbLojas->setEnabled(false);
    // A debit shows this button greyed out; a credit hides it.
    btnConsulta->setVisible(lado.tp == u"D");
    btnConsulta->setEnabled(false);
    // Drops whatever connections the base made from this button to the window, so a click runs
    // Grava alone. It must come before the connect below, which it would otherwise undo as well.
    disconnect(btcBaixa, nullptr, this, nullptr);
    connect(btcBaixa, &QToolButton::clicked, this, &TfrmBcoEntraExtrato::Grava);
}

TfrmBcoEntraExtrato::TfrmBcoEntraExtrato(const LinhaDoExtrato &linha, QWidget *parent, const janelas::Meios &m)
    : TfrmBcoEntraExtrato(parent, m, credito())
{
    poeLinha(linha);
}

TfrmBcoEntraExtrato::~TfrmBcoEntraExtrato() = default;

// Read-only blocks typing, not setText, so the locked fields can be filled here. The store is just
// noted in pIndex; prepara selects it when the window is shown.
void TfrmBcoEntraExtrato::poeLinha(const LinhaDoExtrato &linha)
{
    edtBanco->setText(linha.banco);
    edtAgencia->setText(linha.agencia);
    edtConta->setText(linha.conta);
    edtNomeBanco->setText(linha.nomeBanco);
    edtNomeAgencia->setText(linha.nomeAgencia);
    pIndex = linha.loja;
    edtDoc->setText(linha.doc);
    edtValorPago->setText(linha.valor);
    edtDataPagto->setText(linha.data);
    edtObs->setText(linha.obs);
}

std::optional<ExtratoGravado> TfrmBcoEntraExtrato::gravado() const
{
    // Both are tested because prepara resets pRetorno but leaves pidextrato as it was, so an id
    // alone could come from an earlier save.
    if (!pRetorno || pidextrato.isEmpty())
        return std::nullopt;
    return ExtratoGravado{pidextrato, pHistorico};
}

TfrmBcoSaiExtrato::TfrmBcoSaiExtrato(QWidget *parent, const janelas::Meios &m)
    : TfrmBcoEntraExtrato(parent, m, debito())
{
}

TfrmBcoSaiExtrato::TfrmBcoSaiExtrato(const LinhaDoExtrato &linha, QWidget *parent, const janelas::Meios &m)
    : TfrmBcoEntraExtrato(parent, m, debito())
{
    poeLinha(linha);
}

void TfrmBcoEntraExtrato::FormShow()
{
    const QString data = edtDataPagto->text(); // the base fills today's date in
    TfrmBcoEntra::FormShow();
    edtDataPagto->setText(data);
    prepara();
}

void TfrmBcoEntraExtrato::prepara()
{
    pRetorno = false;
    TfrmBcoEntra::FormShow();
    const QSignalBlocker calado(cmbLojas);
    // An index outside the list selects nothing: with 3 stores, 2 is accepted, while 3 and -1 both
    // give -1. Signals are blocked, so pLoja is set by hand on the next line, "00" standing for no
    // store.
    cmbLojas->setCurrentIndex(pIndex >= 0 && pIndex < cmbLojas->count() ? pIndex : -1);
    pLoja = cmbLojas->currentIndex() < 0 ? QStringLiteral("00") : cmbLojas->currentText().left(2);
    btcConsHist->setFocus();
}

bool TfrmBcoEntraExtrato::ValidaExtrato()
{
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Informe a Loja"), QStringLiteral("Loja"));
        return false;
    }
    const bool receita = m_lado.plano == extrato::Plano::Receitas;
    return validaLancamento(receita ? QStringLiteral("Informe a Receita") : QStringLiteral("Informe a Despesa"),
                            m_lado.tituloCategoria);
}

void TfrmBcoEntraExtrato::Grava()
{
    if (!confereTamanhos())
        return;
    // The question comes first; the store and category are checked after a yes, and a failed check
    // leaves the window open with its data.
    if (!Confirma(QStringLiteral("Confirma Lançamento ?")) || !ValidaExtrato())
        return;
    const extrato::Movimento m = movimento();
    extrato::Lancado l;
    // If the connection fails, l keeps its empty id, so the test further down stops before
    // anything is reported as saved.
    const bool foi = janelas::passoBanco(
        this, {.local = QStringLiteral("Erro Insert ") + m_lado.nome, .tituloDetalhe = TituloDadosExtrato},
        [&]
        {
            if (janelas::conecta(this))
                l = extrato::ExtratoSql(meios().banco.conexao()).insereMovimento(m);
        });
    if (foi && !l.recusa.isEmpty())
        Mensagem(l.recusa, QStringLiteral("Banco de Dados"));
    if (!foi || l.id.isEmpty())
        return;
    pidextrato = l.id;
    // Must be read before the selection is reset below, or the caller would get no history text.
    pHistorico = extrato::entradaEscolhida(cmbLanctos).trimmed();
    Mensagem(QStringLiteral("Lançamento Gravado"), QStringLiteral("Gravação"));
    edtDoc->clear();
    cmbLanctos->setCurrentIndex(-1);
    // Set before close(), because gravado() returns nothing while this is false.
    pRetorno = true;
    close();
}
