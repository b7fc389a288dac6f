/*
 * Supplies what is specific to card receivables to the shared title-selection window: the
 * headings, the list to query and the conversion of a title into grid cells. Headings and cells
 * are matched by position alone, so a column added or moved in one list has to move in the other.
 * The confirm button writes nothing and only closes the window; the marks stay in the grid.
 */
#include "finance/cartoes/frm_SelecionaCartoes.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/BrFormat.h"

#include <QHBoxLayout>
#include <QToolButton>

// Seventeen columns, positions 0 to 16. TfrmSelecionaReceber appends two more, which therefore
// land at 17 and 18, and it reads cells by fixed numbers, so inserting a column here shifts its
// settlement data.
QList<std::pair<QString, int>> TfrmSelecionaCartoes::colunasCartoes()
{
    return {{QStringLiteral(" Loja"), 140},
            {QStringLiteral(" Cartão"), 160},
            {QStringLiteral(" Banco"), 55},
            {QStringLiteral(" Agência"), 65},
            {QStringLiteral(" Conta"), 105},
            {QStringLiteral(" Id Cart"), 60},
            {QStringLiteral(" Vencimento"), 90},
            {QStringLiteral("   Valor Rec."), 95},
            {QStringLiteral(" Seleciona"), 75},
            {QStringLiteral(" Receita"), 75},
            {QStringLiteral(" Valor Tit."), 95},
            {QStringLiteral(" Id Pc"), 55},
            {QStringLiteral(" Cnpj"), 120},
            {QStringLiteral(" Nota"), 90},
            {QStringLiteral(" Serie"), 45},
            {QStringLiteral(" Parcela"), 60},
            {QStringLiteral(" Taxa"), 55}};
}

// The 8 is the position of " Seleciona" in colunasCartoes, the cell that celulas leaves empty.
TfrmSelecionaCartoes::TfrmSelecionaCartoes(QWidget *parent, const janelas::MeiosJanela &m)
    : finance::pagamentos::TfrmSelecaoTitulos(
          parent, m,
          Modelo{QStringLiteral("frmSelecionaCartoes"), QStringLiteral("Seleciona Cartões para Recebimento"),
                 colunasCartoes(), 8,
                 QStringLiteral("Pressione ESPAÇO ou ENTER para Selecionar ou Desmarcar, "
                                "somente títulos Pendentes serão Exibidos"),
                 true})
{
    Btc2 = janelas::botao(QStringLiteral("Btc2"), QStringLiteral("Seleciona Títulos Marcados"), {}, this);
    btcMarca = janelas::botao(QStringLiteral("btcMarca"), QStringLiteral("Marca Todos"), {}, this);
    btcDesmarca = janelas::botao(QStringLiteral("btcDesmarca"), QStringLiteral("Desmarca Todos"), {}, this);
    m_botoes->addWidget(btcMarca);
    m_botoes->addWidget(btcDesmarca);
    m_botoes->addWidget(Btc2);
    connect(btcMarca, &QToolButton::clicked, this, [this] { marcaTodos(true); });
    connect(btcDesmarca, &QToolButton::clicked, this, [this] { marcaTodos(false); });
    connect(Btc2, &QToolButton::clicked, this, &TfrmSelecionaCartoes::Btc2Click);
}

TfrmSelecionaCartoes::~TfrmSelecionaCartoes() = default;

finance::pagamentos::Selecao TfrmSelecionaCartoes::selecao() const
{
    return {.lista = finance::pagamentos::Lista::Cartoes};
}

QStringList TfrmSelecionaCartoes::celulas(const finance::pagamentos::TituloLido &t) const
{
    // Extra fields are read by index; a title with fewer of them yields empty text instead of an
    // access past the end.
    const auto m = [&t](int i) { return i < t.mais.size() ? t.mais[i] : QString(); };
    // The same gross text fills columns 7 and 10: no fee is deducted in this window, unlike in
    // TfrmSelecionaReceber.
    const QString valor = finance::pagamentos::comBrancos(finance::pagamentos::valorGrade(t.valor));
    // Order follows colunasCartoes. A missing operator id shows as 0, because toInt of empty text
    // is 0, and a rate that cannot be parsed is formatted as zero.
    return {finance::pagamentos::celulaLoja(t),
            finance::pagamentos::comBrancos(m(0)),
            finance::pagamentos::comBrancos(m(1)),
            finance::pagamentos::comBrancos(m(2)),
            finance::pagamentos::comBrancos(m(3)),
            finance::pagamentos::comBrancos(QString::number(m(4).toInt())),
            finance::pagamentos::comBrancos(TFuncGerais::RetornaStringData(t.vencto)),
            valor,
            QString(),
            finance::pagamentos::despesaFormatada(t.despRec),
            valor,
            QString::number(t.idParc),
            t.cnpj,
            t.nota,
            t.serie,
            t.parcela,
            br::formatFloat(QStringLiteral("0.####"), Money::fromString(m(5)).value_or(Money()))};
}

// A refusal leaves the window open.
void TfrmSelecionaCartoes::Btc2Click()
{
    if (Confirma(QStringLiteral("Confirma Seleção dos Títulos ?")))
        close();
}
