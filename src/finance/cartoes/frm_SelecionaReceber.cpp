/*
 * Lists the card receivables of one bank account with their net amounts and settles the marked
 * ones into that account. The account labels feed both the query and the settlement, and the date
 * mode chosen before listing decides the period filter and later the date of each settlement. Once
 * rows are listed, listou sums them by card type, enables the settle button and locks the date
 * mode. Btc2Click then rebuilds each title from the grid's text, so the cell order in celulas is a
 * contract with the column numbers used there.
 */
#include "finance/cartoes/frm_SelecionaReceber.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/cartoes/Taxa.h"
#include "finance/cartoes/dados/CartoesSql.h"
#include "finance/cartoes/frm_SelecionaCartoes.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace
{
// Positions in the row built by celulas: net amount, gross amount and card type. They must follow
// any change in colunasCartoes.
constexpr int ColLiquido = 7;
constexpr int ColValorSelecao = 10;
constexpr int ColTipo = 17;

// celulas pads many cells with blanks for display, so they are trimmed before being compared or
// converted.
QString semBrancos(const StringGrid &g, int col, int row)
{
    return g.Cells(col, row).trimmed();
}
} // namespace

// The two appended headings take positions 17 (card type) and 18 (inverted date), right after the
// seventeen shared columns.
TfrmSelecionaReceber::TfrmSelecionaReceber(QWidget *parent, const janelas::MeiosJanela &m)
    : finance::pagamentos::TfrmSelecaoTitulos(
          parent, m,
          Modelo{
              QStringLiteral("frmSelecionaReceber"),
              QStringLiteral("Seleciona Cartões para Recebimento"),
              TfrmSelecionaCartoes::colunasCartoes() +
                  QList<std::pair<QString, int>>{{QStringLiteral(" Tp.Cartão"), 70}, {QStringLiteral(" Dat.Inv"), 65}},
              8,
              {},
              true})
{
    mostraSoNaPrimeira();
    lblBanco = new QLabel(this);
    lblNomeBanco = new QLabel(this);
    lblAgencia = new QLabel(this);
    lblNomeAgencia = new QLabel(this);
    lblConta = new QLabel(this);
    rgTipoConsulta = new QComboBox(this);
    // The order of the entries matters: selecao and Btc2Click test for index 1 as the event date
    // and treat anything else as the due date.
    rgTipoConsulta->addItems(
        {QStringLiteral("0-Seleciona Cartões p/Vencimento"), QStringLiteral("1-Seleciona Cartões p/Data do Evento")});
    lblProgresso = new QLabel(this);
    lblProgresso->setVisible(false);
    Btc2 = janelas::botao(QStringLiteral("Btc2"), QStringLiteral("Baixa Títulos Marcados"), {}, this);
    // Stays disabled until listou has run, so nothing can be settled before a listing.
    Btc2->setEnabled(false);
    btcMarca = janelas::botao(QStringLiteral("btcMarca"), QStringLiteral("Marca Todos"), {}, this);
    btcDesmarca = janelas::botao(QStringLiteral("btcDesmarca"), QStringLiteral("Desmarca Todos"), {}, this);
    auto *conta = new QHBoxLayout;
    for (QWidget *w :
         std::initializer_list<QWidget *>{janelas::rotulo(QStringLiteral("Banco"), this), lblBanco, lblNomeBanco,
                                          janelas::rotulo(QStringLiteral("Agência"), this), lblAgencia, lblNomeAgencia,
                                          janelas::rotulo(QStringLiteral("Conta"), this), lblConta})
        conta->addWidget(w);
    conta->addStretch(1);
    conta->addWidget(rgTipoConsulta);
    m_botoes->addWidget(lblProgresso);
    m_botoes->addWidget(btcMarca);
    m_botoes->addWidget(btcDesmarca);
    m_botoes->addWidget(Btc2);
    auto *somas = new QGridLayout;
    // Each caption is paired with the address of the member it belongs to, so the loop below both
    // creates the field and stores it. Until then these pointers hold no usable value.
    const std::array<std::pair<const char *, QLineEdit **>, 8> campos = {{{"Pix", &edtPix},
                                                                          {"Débito", &edtDebito},
                                                                          {"Crédito", &edtCredito},
                                                                          {"Tkt/Ref", &edtTkt},
                                                                          {"Dinheiro", &edtDinheiro},
                                                                          {"Outros", &edtOutros},
                                                                          {"Títulos", &edtTitulos},
                                                                          {"Taxas", &edtTaxas}}};
    for (int i = 0; i < int(campos.size()); ++i)
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(110);
        *campos[i].second = e;
        somas->addWidget(janelas::rotulo(QString::fromUtf8(campos[i].first), this), 0, i);
        somas->addWidget(e, 1, i);
    }
    somas->setColumnStretch(int(campos.size()), 1);
    // The account row goes above what the base window laid out, and the totals go below it.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
    {
        v->insertLayout(0, conta);
        v->addLayout(somas);
    }
    connect(btcMarca, &QToolButton::clicked, this, [this] { marcaTodos(true); });
    connect(btcDesmarca, &QToolButton::clicked, this, [this] { marcaTodos(false); });
    connect(Btc2, &QToolButton::clicked, this, [this] { Btc2Click(); });
}

// The delegated constructor has to finish first, because it creates the labels filled here. The
// store is only remembered as an index; FormShow applies it.
TfrmSelecionaReceber::TfrmSelecionaReceber(const Conciliacao &c, QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmSelecionaReceber(parent, m)
{
    m_lojaConciliacao = c.lojaIndice;
    lblBanco->setText(c.banco);
    lblNomeBanco->setText(c.nomeBanco);
    lblAgencia->setText(c.agencia);
    lblNomeAgencia->setText(c.nomeAgencia);
    lblConta->setText(c.conta);
    edtDataIni->setText(c.inicio);
    edtDataFim->setText(c.fim);
}

TfrmSelecionaReceber::~TfrmSelecionaReceber() = default;

void TfrmSelecionaReceber::FormShow()
{
    finance::pagamentos::TfrmSelecaoTitulos::FormShow();
    for (QLineEdit *e : {edtPix, edtDebito, edtCredito, edtTkt, edtDinheiro, edtOutros, edtTitulos, edtTaxas})
        e->setText(finance::pagamentos::valorGrade(Money()));
    // An index of -1, the default in Conciliacao, or one beyond the list leaves the store as the
    // base window set it. The check has to come after the base FormShow, as it depends on the
    // entries then in cmbLojas.
    if (m_lojaConciliacao && *m_lojaConciliacao >= 0 && *m_lojaConciliacao < cmbLojas->count())
    {
        // With its signals blocked, the combo does not run its change handlers, so pLoja has to be
        // set by hand below, from the first two characters of the entry.
        const QSignalBlocker calado(cmbLojas);
        cmbLojas->setCurrentIndex(*m_lojaConciliacao);
        pLoja = cmbLojas->currentText().left(2);
        Btc1->setFocus();
    }
}

// The labels double as query parameters: the account shown is the account searched, and Btc2Click
// settles into the same texts.
finance::pagamentos::Selecao TfrmSelecionaReceber::selecao() const
{
    return {.lista = finance::pagamentos::Lista::CartoesDaConta,
            .periodo = rgTipoConsulta->currentIndex() == 1 ? finance::pagamentos::Periodo::Evento
                                                           : finance::pagamentos::Periodo::Vencimento,
            .banco = lblBanco->text().trimmed(),
            .agencia = lblAgencia->text().trimmed(),
            .conta = lblConta->text().trimmed()};
}

QStringList TfrmSelecionaReceber::celulas(const finance::pagamentos::TituloLido &t) const
{
    const auto m = [&t](int i) { return i < t.mais.size() ? t.mais[i] : QString(); };
    // A missing or unreadable rate counts as zero.
    const Money taxa = Money::fromString(m(2)).value_or(Money());
    // For a title of 100.00 with a fee of 2.50, the net is 97.50. Column 7 carries the net and
    // column 10 the gross, and listou gets the fee back by subtracting them.
    const Money liquido = t.valor - finance::cartoes::taxaCartao(t.valor, taxa);
    const QString digitos = TFuncGerais::So_NumerosT(m(3));
    // A title without a card type is filed under 6, the "Títulos" total. Otherwise the digits pass
    // through a number, which drops leading zeros: "03" becomes "3".
    const QString tipo = m(3).trimmed().isEmpty() ? QStringLiteral("6") : QString::number(digitos.toInt());
    return {finance::pagamentos::celulaLoja(t),
            m(0).isEmpty() ? QStringLiteral(" ") : finance::pagamentos::comBrancos(m(0)),
            finance::pagamentos::comBrancos(t.bco),
            finance::pagamentos::comBrancos(t.ag),
            finance::pagamentos::comBrancos(t.cc),
            finance::pagamentos::comBrancos(QString::number(m(1).toInt())),
            finance::pagamentos::comBrancos(TFuncGerais::RetornaStringData(t.vencto)),
            finance::pagamentos::comBrancos(finance::pagamentos::valorGrade(liquido)),
            QString(),
            finance::pagamentos::despesaFormatada(t.despRec),
            finance::pagamentos::comBrancos(finance::pagamentos::valorGrade(t.valor)),
            finance::pagamentos::comBrancos(QString::number(t.idParc)),
            finance::pagamentos::comBrancos(t.cnpj),
            finance::pagamentos::comBrancos(t.nota),
            finance::pagamentos::comBrancos(t.serie),
            finance::pagamentos::comBrancos(t.parcela),
            finance::pagamentos::comBrancos(taxa > Money() ? br::formatFloat(QStringLiteral("0.####"), taxa)
                                                           : QStringLiteral("0")),
            finance::pagamentos::comBrancos(tipo),
            finance::pagamentos::comBrancos(m(4))};
}

// Sums all listed rows, whether marked or not, so the totals describe the listing and not the
// selection.
void TfrmSelecionaReceber::listou()
{
    std::array<Money, 7> porTipo{};
    Money taxas;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        // A row without a net amount holds no title, such as the blank row of an empty grid.
        if (semBrancos(*StringGrid, ColLiquido, r).isEmpty())
            continue;
        const Money valor = TFuncGerais::moneyOf(semBrancos(*StringGrid, ColValorSelecao, r));
        const Money liquido = TFuncGerais::moneyOf(semBrancos(*StringGrid, ColLiquido, r));
        // The type indexes both porTipo and caixas, so it is forced into 0 to 6: a type 9 is added
        // to "Títulos", while a cell that is not a number converts to 0 and is added to "Pix".
        const int k = qBound(0, semBrancos(*StringGrid, ColTipo, r).toInt(), 6);
        porTipo[size_t(k)] += liquido;
        taxas += valor - liquido;
    }
    // The order is the card type's numbering: 0 Pix, 1 debit, 2 credit, 3 Tkt/Ref, 4 cash, 5
    // others, 6 titles.
    const std::array<QLineEdit *, 7> caixas = {edtPix,      edtDebito, edtCredito, edtTkt,
                                               edtDinheiro, edtOutros, edtTitulos};
    for (size_t i = 0; i < caixas.size(); ++i)
        caixas[i]->setText(finance::pagamentos::valorGrade(porTipo[i]));
    edtTaxas->setText(finance::pagamentos::valorGrade(taxas));
    Btc2->setEnabled(true);
    // Btc2Click reads the date mode again to choose each title's date; if it could change after
    // the listing, the settlement dates would no longer match the period searched.
    rgTipoConsulta->setEnabled(false);
}

bool TfrmSelecionaReceber::Btc2Click()
{
    if (!Confirma(QStringLiteral("Confirma Seleção dos Títulos ?")))
        return false;
    const QList<int> linhas = marcadas();
    lblProgresso->setText(QStringLiteral("Registros Atualizados: 0"));
    lblProgresso->setVisible(true);
    const bool evento = rgTipoConsulta->currentIndex() == 1;
    // the reconciled account, for titles with and without an operator alike
    const QString banco = lblBanco->text().trimmed();
    const QString agencia = lblAgencia->text().trimmed();
    const QString conta = lblConta->text().trimmed();
    QList<finance::cartoes::TituloBaixa> titulos;
    // Everything is copied from the grid before the database is touched, so the step below works
    // on a complete list.
    for (int k = 0; k < linhas.size(); ++k)
    {
        const int r = linhas[k];
        const auto c = [this, r](int col) { return semBrancos(*StringGrid, col, r); };
        const QString cartao = c(1);
        finance::cartoes::TituloBaixa t;
        t.idParc = c(11).toInt();
        // Up to three characters of column 14 and the position among the marked rows: series "1"
        // on the second marked row gives "1-2". The counter keeps the documents of one batch
        // distinct.
        t.doc = c(14).left(3) + u'-' + QString::number(k + 1);
        // Both branches give an inverted date: column 18 already holds the event date in that
        // form, while the due date in column 6 is display text and needs converting.
        t.data = evento ? c(18) : TFuncGerais::StrToDataInv(c(6));
        t.liquido = TFuncGerais::moneyOf(c(ColLiquido));
        t.valor = TFuncGerais::moneyOf(c(ColValorSelecao));
        t.despRec = c(9);
        t.cnpj = c(12);
        t.nota = c(13);
        t.serie = c(14);
        // The name is compared in upper case, so "Dinheiro" matches too; other operators send an
        // empty code.
        t.codlan = cartao.toUpper() == u"DINHEIRO" ? QStringLiteral("CROP") : QString();
        // The text is cut at 65 characters. The fixed words take 22, so with two ten-character
        // dates an operator name longer than 23 starts to cost the end of the movement date.
        t.obs = (QStringLiteral("Baixa ") + cartao + QStringLiteral(", Vencto ") + c(6) + QStringLiteral(", Mov. ") +
                 TFuncGerais::DataInvToStr(c(18)))
                    .left(65);
        // The store cell has to begin with its two-digit number; text that is not a number would
        // give store 0.
        t.idLoja = c(0).left(2).toInt();
        titulos << t;
    }
    const QString erroAtualizacao = QStringLiteral("Erro Atualização. Acesso ao Banco de Dados");
    const auto escondeProgresso = [this] { lblProgresso->setVisible(false); };
    // Starts as true so that an empty selection, which skips the connection and the update, still
    // closes the window and returns true.
    bool baixou = true;
    // One failure description serves both the connection and the database step, and it carries the
    // call that hides the progress label.
    const janelas::Falha falha{.local = {},
                               .texto = erroAtualizacao,
                               .titulo = QString(),
                               .depois = escondeProgresso,
                               .tituloDetalhe = QString(),
                               .registra = false,
                               .desconecta = false};
    if (!titulos.isEmpty() && !janelas::conecta(this, [&falha](const db::DbError &) { return falha; }))
        return false;
    const bool rodou = janelas::passoBanco(
        this, falha,
        [&]
        {
            if (titulos.isEmpty())
                return;
            const auto progresso = [this](int feitos)
            {
                lblProgresso->setText(QStringLiteral("Registros Atualizados: ") + QString::number(feitos));
                // Lets the label repaint during the update while holding back clicks and keys, so
                // the user cannot start a second settlement or close the window halfway.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            };
            baixou = finance::cartoes::CartoesSql(meios().banco.conexao())
                         .baixa({banco, agencia, conta}, titulos, progresso);
        });
    // A database error ends here without a message of its own; the text and the clean-up were
    // handed over in falha.
    if (!rodou)
        return false;
    // The update ran without a database error but was refused. falha plays no part in this case,
    // so the messages and the hiding of the label are done here, and the window stays open.
    if (!baixou)
    {
        Mensagem(erroAtualizacao);
        Mensagem(QStringLiteral("Título já Baixado ou Alterado por outra Estação; nenhum título foi baixado."));
        escondeProgresso();
        return false;
    }
    close();
    return true;
}
