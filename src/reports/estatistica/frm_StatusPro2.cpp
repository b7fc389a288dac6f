/*
 * Changes the status of product rows in every store at once, from a typed base date and a chosen
 * action. The button's handler carries the whole flow: check the two inputs, connect, count the
 * rows, ask for confirmation, then change and log. Both database steps share one failure
 * description and the `alterado` flag, so the order of the steps matters.
 */
#include "reports/estatistica/frm_StatusPro2.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/PassoBanco.h"
#include "core/janelas/Relatorio.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "reports/estatistica/dados/EstatisticaSql.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// By the code each action sets, as the status window reads it: 0 active, 1 deactivated, 2 excluded (no sale).
struct Acao
{
    const char *item;
    const char *log;
};
// The position is the status code: it becomes the radio button's id, comes back through
// checkedId() and goes to the SQL as the action. Reordering the entries would change what a choice
// does.
const Acao Acoes[] = {
    {"0 Ativar Produtos", "Alterados para 0-Ativo em "},
    {"1 Ocultar Produtos", "Alterados para 1-Desativado em "},
    {"2 Exclui (Não permite Vendas)", "Alterados para 2-Excluído em "},
};
} // namespace

TfrmStatusPro2::TfrmStatusPro2(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("TfrmStatusPro2"));
    setWindowTitle(QStringLiteral("Ativa / Desativo produtos baseado em Datas de Venda e Compra"));
    // Closing destroys the window, so a pointer to it is not valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    edtDataIni = new QLineEdit(this);
    edtDataIni->setFixedWidth(110);
    setNumbersOnly(edtDataIni);
    setMaxLength(edtDataIni, 6);
    Rg = new QGroupBox(QStringLiteral(" Ação"), this);
    RgItens = new QButtonGroup(this);
    auto *itens = new QVBoxLayout(Rg);
    for (int i = 0; i < 3; ++i)
    {
        auto *b = new QRadioButton(QString::fromUtf8(Acoes[i].item), Rg);
        // No button is checked here, so checkedId() gives -1 until the user picks one.
        RgItens->addButton(b, i);
        itens->addWidget(b);
    }
    btcAlterar = new TColorButton(QStringLiteral("Alterar Status"), this);
    btcAlterar->setMinimumSize(140, 32);
    lblExplica = new QLabel(QStringLiteral("Produtos que não são Comprados nem Vendidos desde a Data Especificada"), this);
    lblExplica->setWordWrap(true);
    auto *g = new QGridLayout(this);
    g->addWidget(lblExplica, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Data Base"), this), 1, 0);
    g->addWidget(edtDataIni, 1, 1, Qt::AlignLeft);
    g->addWidget(Rg, 2, 0, 1, 2);
    g->addWidget(btcAlterar, 3, 1, Qt::AlignRight);
    resize(430, 260);
    connect(btcAlterar, &QPushButton::clicked, this, [this] { btcAlterarClick(); });
    FormCreate();
    // Enter formats the date in place. The button's handler formats it again, because a click can
    // come without Enter.
    OnKeyPress(edtDataIni, [this](QObject *, QChar &key) {
        if (key == QChar(13))
            edtDataIniKeyPress();
    });
}

TfrmStatusPro2::~TfrmStatusPro2() = default;

void TfrmStatusPro2::showEvent(QShowEvent *event)
{
    // The assignment inside the condition limits the profile check to the first show; later show
    // events stop at `m_mostrado`. A refused window is closed through a zero timer, which lets
    // this show event finish first.
    TFormBase::showEvent(event);
    // the grouped menu asks no profile
    if (!m_mostrado && (m_mostrado = true) && (!meios().acessos.AcessoPerfil(objectName(), windowTitle())))
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmStatusPro2::edtDataIniKeyPress() { edtDataIni->setText(TFuncGerais::Verifica_FormataData(edtDataIni->text())); }

void TfrmStatusPro2::btcAlterarClick()
{
    edtDataIniKeyPress();
    // The length is tested after formatting, so fewer than six characters counts as no date.
    if (edtDataIni->text().size() <= 5)
    {
        Mensagem(QStringLiteral("Informe a Data Base"));
        edtDataIni->setFocus();
        return;
    }
    const int acao = RgItens->checkedId();
    if (acao < 0)
    {
        Mensagem(QStringLiteral("Informe o Status"));
        Rg->setFocus();
        return;
    }
    // The day is read once, so the count, the change and the log text agree even if midnight
    // passes while the confirmation is open.
    const QDate hojeData = relogio::hoje();
    const QString hoje = TFuncGerais::Dat_Car(hojeData);
    const QString base = TFuncGerais::StrToDataInv(edtDataIni->text());
    // both steps say the same two things; a failed log after the change is written to the error log too
    bool alterado = false;
    // `alterado` is captured by reference and read when a failure is described: false while
    // counting, possibly true once the change has started. The message is copied into `depois`,
    // which therefore does not depend on the exception's lifetime.
    const auto falha = [this, &alterado](const db::DbError &e) -> janelas::Falha
    {
        return {.local = QStringLiteral("Erro Gravação Status Pro2 "),
                .texto = janelas::SemConexaoBanco,
                .titulo = {},
                .depois = [this, erro = e.message()] { Mensagem(QStringLiteral("Err ") + erro); },
                .registra = alterado,
                .desconecta = false};
    };
    if (!janelas::conectaOuAvisa(this, janelas::SemConexaoBanco))
        return;
    int linhas = 0;
    // Counting comes first because the confirmation shows the number; a failure here ends the
    // handler with nothing changed.
    if (!janelas::passoBancoPorErro(
            this, falha, [&] { linhas = estatistica::contaPorDatas(meios().banco.conexao(), acao, base, hoje); }))
        return;
    // every store at once: said before it is done
    if (!Confirma(QStringLiteral("Serão alterados %1 registros de produtos em todas as lojas para \"%2\". Confirma?")
                      .arg(linhas)
                      .arg(QString::fromUtf8(Acoes[acao].item))))
        return;
    // Built after the confirmation, so the time is that of the go-ahead. Action 1 gives the text
    // "Alterados para 1-Desativado em " followed by the day.
    const estatistica::LogPorDatas log{hoje, relogio::hora().toString(QStringLiteral("hh:mm:ss")), sessao().nomeUsuario,
                                       QString::fromUtf8(Acoes[acao].log) +
                                           hojeData.toString(QStringLiteral("dd/MM/yyyy")),
                                       QStringLiteral("Alteração em Massa data Base ") + edtDataIni->text()};
    if (!janelas::passoBancoPorErro(
            this, falha, [&] { estatistica::alteraPorDatas(meios().banco.conexao(), acao, base, log, alterado); }))
        return;
    Mensagem(QStringLiteral("Alterações Efetuadas com Sucesso"));
    // The date is emptied for the next run, while the chosen action stays checked.
    edtDataIni->clear();
    edtDataIni->setFocus();
}
