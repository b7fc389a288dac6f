/*
 * Takes two typed dates, checks whether errors were logged between them and, if so, opens a
 * preview of the printed report. The print button follows one straight path: read the period,
 * confirm, probe for rows, open the report query, load the template, fill its variables, prepare
 * and show. The probe goes through the window's database means, while the report's rows come from
 * the report data module, whose query is closed on both exits that follow its opening. Stopping
 * before the prepare stage leaves the window open for another attempt; once that stage is reached,
 * the window closes whether or not it succeeded.
 */
#include "core/logs/frm_RelErros.h"

#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "core/logs/dados/LogsSql.h"
#include "platform/db/DbError.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRelErros::TfrmRelErros(QWidget *parent, const janelas::Com<janelas::Leituras, TDataModule1R> &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m,
                                          {.lojas = false,
                                           .periodo = janelas::Periodo::Digitado,
                                           .planilha = false,
                                           .limite = false,
                                           .imprime = QStringLiteral("Imprime Relatório"),
                                           .alturaImprime = 34}),
      m_faces(m)
{
    setupUi();
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelErros::Btc1Click);
    FormCreate();
    // Both dates share one handler, which learns from Sender which field was typed in.
    OnKeyPress(edt_Inicial, &TfrmRelErros::edt_InicialKeyPress);
    OnKeyPress(edt_Final, &TfrmRelErros::edt_InicialKeyPress);
}

TfrmRelErros::~TfrmRelErros() = default;

void TfrmRelErros::setupUi()
{
    setWindowTitle(QStringLiteral(" Relatórios de Erros por Data de Ocorrência - RLE001"));
    // Closing also deletes the window, so close() stands as the last statement of Btc1Click.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(440, 190);

    for (QLineEdit *e : {edt_Inicial, edt_Final})
        e->setPlaceholderText(QStringLiteral("ddmmaa"));
    // the dates first, as typed; the button is moved behind the first date, not the last: Qt 6.4 ignores putting
    // the chain's head after its last field
    setTabOrder(edt_Inicial, btnImprime);
    // This call slips the last date in between, leaving the chain as first date, last date,
    // button. With the two calls swapped, the button would land between the dates.
    setTabOrder(edt_Inicial, edt_Final);

    auto *campos = new QFormLayout;
    campos->setHorizontalSpacing(12);
    campos->setVerticalSpacing(10);
    campos->addRow(lblInicio, edt_Inicial);
    campos->addRow(lblFinal, edt_Final);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addLayout(campos);
    layout->addStretch();
    layout->addWidget(btnImprime);
}

void TfrmRelErros::edt_InicialKeyPress(QObject *Sender, QChar &Key)
{
    // 13 is the carriage return sent by Enter; other keys pass through untouched.
    if (Key != QChar(13))
        return;
    auto *e = qobject_cast<QLineEdit *>(Sender);
    if (!e)
        return;
    Datas(e);
    setColour(e, QColor(220, 238, 239));
}

// Takes the text before " |" and drops everything up to the first hyphen: "01-Centro | x" gives
// "01-Centro", then "Centro". Without a hyphen indexOf gives -1, so mid starts at 0 and keeps the
// whole name; later hyphens stay in it. Blank entries are skipped, and a list with nothing else
// gives an empty string.
QString TfrmRelErros::PrimeiraLoja() const
{
    for (const QString &entrada : std::as_const(sessao().lojasRede))
    {
        if (entrada.trimmed().isEmpty())
            continue;
        QString nome = entrada.section(QStringLiteral(" |"), 0, 0);
        return nome.mid(nome.indexOf(u'-') + 1).trimmed();
    }
    return {};
}

void TfrmRelErros::Btc1Click()
{
    // A field left without Enter is read as the Enter key would read it (ddmmyy), never as yymmdd.
    const auto periodo = periodoDigitado();
    if (!periodo)
    {
        Mensagem(QStringLiteral("Informe as Datas Corretamente"), QStringLiteral("Checagem de Datas"));
        edt_Inicial->setFocus();
        return;
    }
    // The probe and the report query receive these same two bounds, so the period checked is the
    // period printed.
    const QString invIni = TFuncGerais::Dat_Car(periodo->first);
    const QString invFim = TFuncGerais::Dat_Car(periodo->second);
    if (!Confirma(QStringLiteral("Deseja imprimir relatório de erros do sistema ?")))
        return;

    // falhaLeitura holds this by reference and reads it at the moment of failure: still false
    // means the connection step failed, true means the read did.
    bool conectado = false;
    bool ha = false;
    // each stage in its own words; the log keeps the window's text, the connection is kept
    const auto falhaLeitura = [&conectado](const db::DbError &) -> janelas::Falha
    {
        return {.local = conectado ? janelas::SemConexao : QStringLiteral("Data Modulo1 Conecta() RelErros"),
                .texto = conectado ? janelas::SemConexao : janelas::ProblemaConexao,
                .titulo = conectado ? janelas::TituloConexao : janelas::TituloConexaoBanco,
                .desconecta = false,
                .textoRegistro = QStringLiteral("Conexão com Banco, SELECT RelErros")};
    };
    // Both refusals are turned into exceptions so that falhaLeitura alone words them. The return
    // of haErrosNoPeriodo tells only whether the read worked; the answer itself arrives in ha, so
    // an empty period is not a failure.
    if (!janelas::passoBancoPorErro(this, falhaLeitura,
                                    [&]
                                    {
                                        if (!janelas::conecta(this))
                                            throw janelas::erroSemConexao();
                                        // Must stay between the two steps: set earlier, a refused
                                        // connection would be reported with the words for a lost
                                        // one.
                                        conectado = true;
                                        if (!logs::haErrosNoPeriodo(meios().banco, m_faces.leituras, invIni, invFim,
                                                                    ha))
                                            throw janelas::erroSemConexao();
                                    }))
        return;
    const bool vazio = !ha;
    if (vazio)
    {
        Mensagem(QStringLiteral("Não Encontramos Registros no Intervalo"), QStringLiteral("Conexão com Banco"));
        return;
    }

    TDataModule1R &dmr = relatorios();
    const janelas::PassoImpressao passo{.local = janelas::LocalSemConexaoR,
                                        .titulo = QStringLiteral("Impressão RelErros"),
                                        .tituloConexao = QString(),
                                        .semConexao = [this]
                                        { janelas::falhou(this, janelas::soRegistro(janelas::LocalSemConexaoR), {}); }};
    if (!abreImpressao(passo, [&] { logs::abreErrosDoPeriodo(dmr, invIni, invFim); }))
        return;
    // Loaded from Relatorios only: this report does not refresh its template from the update folder.
    if (!dmr.CarregaRelatorio(QStringLiteral("Rel_Erros.fr3"), QString(), false, this))
    {
        // The report query is already open here, so it has to be closed before leaving.
        fechaConsultaRelatorio(dmr);
        return;
    }
    report::Report &rel = dmr.frxReport11;
    const QString loja = PrimeiraLoja();
    rel.setVariable(QStringLiteral("Loja"), loja);
    rel.setVariable(QStringLiteral("Cliente"), loja);
    rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versaoIni);
    // The preview needs a prepared report; when preparing fails, the report's own error text is
    // shown instead.
    if (rel.prepare())
        rel.showPreview(this);
    else
        Mensagem(rel.errorString(), QStringLiteral("Impressão RelErros"));
    fechaConsultaRelatorio(dmr);
    close();
}

void TfrmRelErros::closeEvent(QCloseEvent *event)
{
    // Also reached through the close() that ends a print, so the shared query is released however
    // the window is closed.
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmRelErros::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}
