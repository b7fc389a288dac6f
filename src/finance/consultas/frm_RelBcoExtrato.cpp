/*
 * Prints one bank account's statement for a period, starting from the balance left by the earlier
 * movements. ContaBancaria supplies and checks the account's edits, while the base window brings
 * the date pickers and the print button. A print checks the period and the account, raises the
 * block size of two queries, sums the earlier credits and debits, opens the movements, fills the
 * report and then closes what it opened. pCredito and pDebito carry the sums from somaSaldo to the
 * report. Once the block sizes are raised, an exit has to put them back.
 */
#include "finance/consultas/frm_RelBcoExtrato.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/consultas/Consultas.h"
#include "finance/consultas/dados/ConsultasSql.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
constexpr int BlocoImpressao = 200000;
constexpr int BlocoPadrao = 2000;
const QString TituloExtrato = QStringLiteral("Extrato");
const QString LocalRelExtrato = QStringLiteral("Erro Select frmRelBcoExtrato, Bancos/Bco_Extrato");

// The balance and the movements both take their account from here, so the two queries are given
// the same three texts.
finance::consultas::ContaExtrato contaDe(const QLineEdit *banco, const QLineEdit *agencia, const QLineEdit *conta)
{
    return {banco->text(), agencia->text(), conta->text()};
}
} // namespace

TfrmRelBcoExtrato::TfrmRelBcoExtrato(QWidget *parent, const janelas::MeiosTodosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m,
                                          {.lojas = false, .planilha = false, .limite = false, .alturaImprime = 0})
{
    mostraSoNaPrimeira();
    // Has to exist before setupUi, which copies the account's edit pointers out of it and places
    // them in the layout.
    m_conta = std::make_unique<extrato::ContaBancaria>(this, m, LocalRelExtrato);
    // a statement writes nothing: a refused code stays for the user to mend
    m_conta->limpaRecusado = false;
    setupUi();
    FormCreate();
    m_conta->liga();
    connect(btnConsBanco, &QToolButton::clicked, this, &TfrmRelBcoExtrato::btnConsBancoClick);
    // A change of the final date is checked at once; a change of the start date waits for the
    // ValData call at the start of the print.
    connect(dtpFinal, &TSeletorData::dateChanged, this, [this] { ValData(); });
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelBcoExtrato::btnImprimeClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here because the header only declares ContaBancaria, and unique_ptr needs the complete
// type to delete it.
TfrmRelBcoExtrato::~TfrmRelBcoExtrato() = default;

void TfrmRelBcoExtrato::setupUi()
{
    setObjectName(QStringLiteral("frmRelBcoExtrato"));
    setWindowTitle(QStringLiteral("Extrato Bancário"));
    edtBanco = m_conta->edtBanco;
    edtAgencia = m_conta->edtAgencia;
    edtConta = m_conta->edtConta;
    edtNomeBanco = m_conta->edtNomeBanco;
    edtNomeAgencia = m_conta->edtNomeAgencia;
    btnConsBanco = janelas::botao(QStringLiteral("btnConsBanco"), QStringLiteral("Consulta"), QString(), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    // the account first, then the period and the buttons
    setTabOrder(btnConsBanco, dtpInicio);
    setTabOrder(dtpInicio, dtpFinal);
    setTabOrder(dtpFinal, btnImprime);
    setTabOrder(btnImprime, btnFechar);

    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Banco"), this), 0, 0);
    g->addWidget(edtBanco, 0, 1);
    g->addWidget(edtNomeBanco, 0, 2, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Agência"), this), 1, 0);
    g->addWidget(edtAgencia, 1, 1);
    g->addWidget(edtNomeAgencia, 1, 2, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Conta"), this), 2, 0);
    g->addWidget(edtConta, 2, 1);
    g->addWidget(btnConsBanco, 2, 2, Qt::AlignLeft);
    g->addWidget(lblInicio, 3, 0);
    g->addWidget(dtpInicio, 3, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(lblFinal, 4, 0);
    g->addWidget(dtpFinal, 4, 1, 1, 2, Qt::AlignLeft);
    g->setColumnStretch(3, 1);
    auto *b = new QHBoxLayout;
    b->addWidget(janelas::rotulo(QStringLiteral("< F2 Consulta Banco, Agência ou Conta Corrente >"), this), 1);
    b->addWidget(btnImprime);
    b->addWidget(btnFechar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch(1);
    v->addLayout(b);
    resize(620, 260);
}

void TfrmRelBcoExtrato::FormShow()
{
    // Without the blocker, setting the final date would emit dateChanged and run ValData while the
    // window is still being filled.
    const QSignalBlocker calado(dtpFinal);
    dtpInicio->setDate(relogio::hoje());
    dtpFinal->setDate(relogio::hoje());
}

// Enter runs the account step that belongs to the edit that sent the key; other keys go through
// the digits filter. An Enter from a different sender does nothing.
void TfrmRelBcoExtrato::edtBancoKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
    {
        SoNumeros(Sender, Key);
        return;
    }
    if (Sender == edtBanco)
        m_conta->enterBanco();
    else if (Sender == edtAgencia)
        m_conta->enterAgencia();
    else if (Sender == edtConta)
        m_conta->enterConta();
}

void TfrmRelBcoExtrato::btnConsBancoClick()
{
    m_conta->consulta();
}

// Accepts a final date equal to or after the start date. With a start of 10 March and an end of 5
// March it warns, sets the end to today and returns false, so the print stops and the user sees
// the changed date before trying again.
bool TfrmRelBcoExtrato::ValData()
{
    if (dtpFinal->date() >= dtpInicio->date())
        return true;
    Mensagem(QStringLiteral("A data inicial não pode ser maior que a data final"), QStringLiteral("Valida Data"));
    // The correction would otherwise emit dateChanged and call this method again from within
    // itself.
    const QSignalBlocker calado(dtpFinal);
    dtpFinal->setDate(relogio::hoje());
    return false;
}

// Sums what was credited and debited before ini into pCredito and pDebito, and returns false when
// the step fails. The two are kept apart here; the print subtracts them.
bool TfrmRelBcoExtrato::somaSaldo(const QString &ini)
{
    // both kinds start at zero on each print: a kind without movements stays zero
    pCredito = Money();
    pDebito = Money();
    return janelas::passoBanco(this, {.local = LocalRelExtrato},
                               [&]
                               {
                                   // A refused connection is turned into a DbError, so it leaves
                                   // through the same failure path as a statement that fails.
                                   if (!janelas::conecta(this))
                                       throw db::DbError(QStringLiteral("08000"), janelas::ErroConexao);
                                   const auto saldo = finance::consultas::saldoAnterior(
                                       meios().banco.conexao(), contaDe(edtBanco, edtAgencia, edtConta), ini);
                                   pCredito = saldo.credito;
                                   pDebito = saldo.debito;
                                   meios().banco.Desconecta();
                               });
}

// Works through the checks, the confirmation, the opening balance, the movements and the preview,
// in that order. The block sizes are raised after the last question to the user, so the returns
// before that point have nothing to restore.
void TfrmRelBcoExtrato::btnImprimeClick()
{
    if (!ValData())
        return;
    const QString cabecalho = edtBanco->text() + u' ' + edtNomeBanco->text() + u' ' + edtAgencia->text() + u' ' +
                              edtNomeAgencia->text() + u' ' + edtConta->text();
    const QString ini = TFuncGerais::Dat_Car(dtpInicio->date());
    const QString fim = TFuncGerais::Dat_Car(dtpFinal->date());
    if (edtBanco->text().trimmed().isEmpty() || edtAgencia->text().trimmed().isEmpty() ||
        edtConta->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Banco, Agência e Conta"), TituloExtrato);
        edtBanco->setFocus();
        return;
    }
    if (m_conta->confere() != true)
        Mensagem(QStringLiteral("Banco/Agência/Conta não Cadastrados"), QStringLiteral("Banco, Agência, Conta"));
    if (!Confirma(QStringLiteral("Deseja Imprimir ?")))
        return;
    blocoConsultaCompartilhada(meios().banco, BlocoImpressao);
    blocoConsultaRelatorio(relatorios(), BlocoImpressao);
    // Shared by the exits below: a failed balance, a failed opening, a missing connection and the
    // normal end. A new return added after this point has to call it too, or both queries keep the
    // print's block size.
    const auto volta = [this]
    {
        blocoConsultaCompartilhada(meios().banco, BlocoPadrao);
        blocoConsultaRelatorio(relatorios(), BlocoPadrao);
    };
    if (!somaSaldo(ini))
    {
        Mensagem(QStringLiteral("Problema no Cálculo do Saldo, tente novamente"), TituloExtrato);
        volta();
        return;
    }
    // When abreImpressao gives false the method returns with no clean-up of its own, so the
    // disconnecting and the restoring travel inside this step as callbacks. volta is captured by
    // value, which keeps it valid inside depois.
    const janelas::PassoImpressao passo{.local = QStringLiteral("Erro DataModulo1R, Select frmRelBcoExtrato"),
                                        .titulo = TituloExtrato,
                                        .noRelatorio = true,
                                        .depois =
                                            [this, volta]
                                        {
                                            relatorios().Desconecta();
                                            volta();
                                        },
                                        .tituloConexao = TituloExtrato,
                                        .semConexao = volta};
    if (!abreImpressao(
            passo, [&]
            { finance::consultas::abreMovimentos(relatorios(), contaDe(edtBanco, edtAgencia, edtConta), ini, fim); }))
        return;
    report::Report &rel = relatorios().frxReport11;
    // A missing template shows a message but does not return, because the query is already open
    // and the closing lines below must still run.
    if (!rel.loadFromFile(TDataModule1R::templatePath(QStringLiteral("Extrato.fr3"))))
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"), TituloExtrato);
    else
    {
        const QString loja = finance::consultas::lojaAtual(sessao().lojasRede);
        rel.setVariable(QStringLiteral("Loja"), loja);
        rel.setVariable(QStringLiteral("Cliente"), loja);
        rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
        rel.setVariable(QStringLiteral("Fornec"), cabecalho);
        // The opening balance is credits less debits: 1500.00 credited and 400.00 debited before
        // the start date give 1100.00. It goes negative when the debits are larger.
        rel.setVariable(QStringLiteral("TotDesp"), QVariant::fromValue(pCredito - pDebito));
        if (rel.prepare())
            rel.showPreview(this);
        else
            Mensagem(rel.errorString(), TituloExtrato);
    }
    // The query is closed before its connection is dropped, and this comes after the preview call
    // because the report draws on that data.
    fechaConsultaRelatorio(relatorios());
    relatorios().Desconecta();
    volta();
}

void TfrmRelBcoExtrato::avisa(const QString &texto)
{
    Mensagem(texto, TituloExtrato);
}

void TfrmRelBcoExtrato::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

// Releases the shared query before the base class handles the closing.
void TfrmRelBcoExtrato::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
