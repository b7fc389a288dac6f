/*
 * Prints one row of money totals per day of a typed period, for either of two plans that differ in
 * statements, columns and template. The button's handler checks the dates, builds one record per
 * day with an index by date text, then runs the plan's statements in turn, each writing one field
 * of the records. Once all have succeeded, the print stage turns the records into text rows,
 * passes them through a local table and loads them into the dataset given to the report. Records
 * and index belong together and are rebuilt on each accepted click.
 */
#include "finance/relatorios/frm_RelFluxo.h"

#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/PassoBanco.h"
#include "finance/relatorios/Periodo.h"
#include "finance/relatorios/dados/RelatoriosSql.h"
#include "platform/ui/Dialogs.h"
#include "receipt/relatorios/Espelho.h"

#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
using Coluna = report::StagingLocal::Coluna;
using report::StagingLocal;

// The length becomes part of the column type: a width of 10 gives VARCHAR(10), exactly the length
// of dd/mm/yyyy. The amount columns take the default of 12.
Coluna texto(const char *nome, int tamanho = 12)
{
    return {QString::fromLatin1(nome), QStringLiteral("VARCHAR(%1)").arg(tamanho)};
}

using finance::relatorios::SomaDia;
// Both plans copy these two statements, so they must stay above them: statics of one source file
// are initialised in the order of their definition.
const TfrmRelFluxo::Consulta Vendas = {QStringLiteral("Vendas"), SomaDia::Vendas, &TReg_Fluxo::Venda};
const TfrmRelFluxo::Consulta Devolucoes = {QStringLiteral("DDM"), SomaDia::Devolucoes, &TReg_Fluxo::DevCli};

// Values go by position, so their order and number must match the eight columns of the plan Fluxo.
// Net sales are worked out here, sales of 1000 and returns of 50 giving 950; the record's VendaLiq
// is not read.
QStringList linhaFluxo(const TReg_Fluxo &r)
{
    return {r.DatReg,
            StagingLocal::texto(r.Venda),
            StagingLocal::texto(r.DevCli),
            StagingLocal::texto(r.Venda - r.DevCli),
            StagingLocal::texto(r.ComprasData),
            StagingLocal::texto(r.Mercadorias),
            StagingLocal::texto(r.OutasDesp),
            StagingLocal::texto(r.Recebimento)};
}

// Nine values for the nine columns of VendasDesp, again matched by position. Returns keep a column
// of their own and are not taken off the sales.
QStringList linhaVendasDesp(const TReg_Fluxo &r)
{
    return {r.DatReg,
            StagingLocal::texto(r.Venda),
            StagingLocal::texto(r.DevCli),
            StagingLocal::texto(r.ComprasData),
            StagingLocal::texto(r.Mercadorias),
            StagingLocal::texto(r.OutasDesp),
            StagingLocal::texto(r.DespPagas),
            StagingLocal::texto(r.TransfLj),
            StagingLocal::texto(r.VendaNFe)};
}

// Keeps the column order, so the dataset's fields line up with the staged table's.
QStringList nomes(const QList<Coluna> &colunas)
{
    QStringList n;
    for (const Coluna &c : colunas)
        n << c.nome;
    return n;
}
} // namespace

// The statements may stand in another order than the columns, because each names its target field
// by member pointer. The columns and the row function have no such link and must be changed
// together.
const TfrmRelFluxo::Plano TfrmRelFluxo::Fluxo = {
    .registro = QStringLiteral("TfrmRelFluxo"),
    .nome = QStringLiteral("frmRelFluxo"),
    .titulo = QStringLiteral("Impressão de Fluxo Financeiro - FLU001"),
    .consultas = {Vendas,
                  {QStringLiteral("Diversos"), SomaDia::ParcelasDiversas, &TReg_Fluxo::OutasDesp},
                  {QStringLiteral("Compras"), SomaDia::ParcelasCompras, &TReg_Fluxo::Mercadorias},
                  {QStringLiteral("Recebimentos"), SomaDia::Recebimentos, &TReg_Fluxo::Recebimento},
                  {QStringLiteral("ComprasRec"), SomaDia::ComprasRecebidas, &TReg_Fluxo::ComprasData},
                  Devolucoes},
    .arquivo = QStringLiteral("fluxofin.db"),
    .tabela = QStringLiteral("fluxo"),
    .modelo = QStringLiteral("Rel_Fluxo.fr3"),
    .colunas = {texto("datreg", 10), texto("venda"), texto("devcli"), texto("vendaliq"), texto("comprasdata"),
                texto("mercadorias"), texto("outrasdesp"), texto("recebimento")},
    .linha = linhaFluxo,
};

// The record's fields are slots whose content depends on the plan: ComprasData receives the
// NotasDiversas sums here, but the ComprasRecebidas sums in Fluxo.
const TfrmRelFluxo::Plano TfrmRelFluxo::VendasDesp = {
    .registro = QStringLiteral("TfrmRelVendasDesp"),
    .nome = QStringLiteral("frmRelVendasDesp"),
    .titulo = QStringLiteral("Vendas x Despesas - VDD001"),
    .consultas = {Vendas,
                  {QStringLiteral("Diversos"), SomaDia::NotasDiversas, &TReg_Fluxo::ComprasData},
                  {QStringLiteral("DiversosPg"), SomaDia::ParcelasPagas, &TReg_Fluxo::DespPagas},
                  Devolucoes,
                  {QStringLiteral("VendasNFe"), SomaDia::VendasNFe, &TReg_Fluxo::VendaNFe},
                  {QStringLiteral("TransfLj"), SomaDia::Transferencias, &TReg_Fluxo::TransfLj}},
    .arquivo = QStringLiteral("comprasxdesp.db"),
    .tabela = QStringLiteral("comprasdesp"),
    .modelo = QStringLiteral("Rel_VendasDesp.fr3"),
    .colunas = {texto("datreg", 10), texto("venda"), texto("devcli"), texto("comprasdata"), texto("mercadorias"),
                texto("outrasdesp"), texto("desppagas"), texto("transflj"), texto("vendanfe")},
    .linha = linhaVendasDesp,
};

// The dataset takes its names from the parameter, not from m_plano: members are built in the order
// the class declares them, and m_plano comes after frxDBDataset1.
TfrmRelFluxo::TfrmRelFluxo(QWidget *parent, const janelas::Com<janelas::Leituras, TDataModule1R> &m,
                           const Plano &plano)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.lojas = false,
                                                   .periodo = janelas::Periodo::Digitado,
                                                   .planilha = false,
                                                   .limite = false,
                                                   .alturaImprime = 0}),
      frxDBDataset1(QStringLiteral("frxDBDataset1"), nomes(plano.colunas)), m_plano(plano), m_faces(m)
{
    forms::nomeia(this, plano.registro);
    setupUi();
    FormCreate();
    // The click handler relies on the exit step having turned the short typed date into a whole
    // one, so dropping it would make six-digit entries fail there.
    for (QLineEdit *e : {edt_Inicial, edt_Final})
    {
        OnKeyPress(e, &TFormBase::SoNumeros);
        OnExit(e, [this](QObject *s) { Datas(s); });
    }
    connect(btnImprime, &QPushButton::clicked, this, [this] { btcIncluirClick(); });
}

TfrmRelFluxo::~TfrmRelFluxo() = default;

void TfrmRelFluxo::setupUi()
{
    setObjectName(m_plano.nome);
    setWindowTitle(m_plano.titulo);
    // the captions beside the fields, with a colon, and the fields' hint, as these prints always showed them
    lblInicio->setText(QStringLiteral("Data Inicial:"));
    lblFinal->setText(QStringLiteral("Data Final:"));
    for (QLineEdit *e : {edt_Inicial, edt_Final})
        e->setPlaceholderText(QStringLiteral("ddmmaa"));
    // the dates first, as typed; the button is moved behind the first date, not the last: Qt 6.4 ignores putting
    // the chain's head after its last field
    setTabOrder(edt_Inicial, btnImprime);
    // Run second, this slips the final date in between, giving the order initial date, final date,
    // button.
    setTabOrder(edt_Inicial, edt_Final);
    auto *g = new QGridLayout;
    g->addWidget(lblInicio, 0, 0);
    g->addWidget(edt_Inicial, 0, 1);
    g->addWidget(lblFinal, 1, 0);
    g->addWidget(edt_Final, 1, 1);
    g->setColumnStretch(2, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnImprime);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(b);
    resize(380, 120);
}

void TfrmRelFluxo::caixa(const QString &texto)
{
    ui::showMessage(texto, QString(), ui::MsgKind::Plain, this);
}

// Rebuilds the index key from yymmdd by slicing: 240315 becomes 15/03/2024. The century is fixed
// at 20, and the result must match the text format of DatReg exactly or no day is found. Fewer
// than six characters give -1 before any slicing.
int TfrmRelFluxo::AchaData(const QString &cData) const
{
    const QString d = cData.trimmed();
    if (d.size() < 6)
        return -1;
    return m_dias.value(d.mid(4, 2) + u'/' + d.mid(2, 2) + QStringLiteral("/20") + d.left(2), -1);
}

// Runs one statement for the whole period and spreads its day sums over the records, which must
// already exist. The values are collected first and stored after the read has succeeded, so a
// failed statement leaves the records as they were.
bool TfrmRelFluxo::somaNoFluxo(const Consulta &consulta, const QString &ini, const QString &fim)
{
    if (!janelas::conecta(this))
        return false;
    QList<finance::relatorios::ValorDia> valores;
    // the statement's own text, logged; the connection kept
    if (!passoBanco({.local = QStringLiteral("Erro Consulta ") + consulta.tag,
                     .texto = QStringLiteral("%1"),
                     .desconecta = false},
                    [&] {
                        valores =
                            finance::relatorios::somasPorDia(meios().banco, m_faces.leituras, consulta.soma, ini, fim);
                    }))
        return false;
    // The value is assigned, not added, so each field should be fed by one statement with one row
    // per day. Rows dated outside the period are dropped.
    for (const auto &v : std::as_const(valores))
    {
        const int i = AchaData(v.dia);
        if (i >= 0)
            Reg_Fluxo[i].*consulta.campo = v.valor;
    }
    return true;
}

void TfrmRelFluxo::btcIncluirClick()
{
    const QString tIni = edt_Inicial->text().trimmed();
    const QString tFim = edt_Final->text().trimmed();
    const auto dIni = dataDigitada(tIni);
    const auto dFim = dataDigitada(tFim);
    // The length test also stops a date that is not yet in its whole form: 150324 has six
    // characters, 15/03/2024 has ten. It works on the trimmed text.
    if (tFim.size() < 8 || tIni.size() < 8 || !dIni || !dFim)
    {
        Mensagem(QStringLiteral("As duas Datas Devem ser Informadas Corretamente"));
        edt_Inicial->setFocus();
        return;
    }
    if (*dIni > *dFim)
    {
        Mensagem(QStringLiteral("Data Inicial Menor que Final"));
        edt_Inicial->setFocus();
        return;
    }
    // The index holds positions in this list, so the two are emptied together; a second click must
    // not find days of the earlier period.
    Reg_Fluxo.clear();
    m_dias.clear();
    // Both ends count: 30/03 to 02/04 gives four records at positions 0 to 3, and equal dates give
    // one. A day for which no statement returns a row still has its record and is printed.
    for (QDate d = *dIni; d <= *dFim; d = d.addDays(1))
    {
        TReg_Fluxo r;
        r.DatReg = d.toString(finrel::FormatoDia);
        m_dias.insert(r.DatReg, int(Reg_Fluxo.size()));
        Reg_Fluxo << r;
    }
    const QString ini = TFuncGerais::Dat_Car(*dIni);
    const QString fim = TFuncGerais::Dat_Car(*dFim);
    // a failed statement stops the print: its day fields would otherwise print as zeros
    for (const Consulta &c : std::as_const(m_plano.consultas))
        if (!somaNoFluxo(c, ini, fim))
            return;
    imprime();
}

// Each step needs the one before: create the table, ask, fill it, read it back into the dataset,
// load the template, prepare, preview. A failure or a refusal at one step leaves the later ones
// undone.
void TfrmRelFluxo::imprime()
{
    StagingLocal local(m_plano.arquivo, m_plano.tabela, m_plano.colunas);
    // Shows the messages made from a staging error and tells the caller to stop; an empty error
    // text means the step worked.
    const auto para = [&](const QString &erro)
    {
        for (const QString &t : local.caixas(erro))
            caixa(t);
        return !erro.isEmpty();
    };
    if (para(local.cria()))
        return;
    // Asked after the table has been created, so a staging failure shows before the question; a
    // refusal ends here with no rows written.
    if (!Confirma(QStringLiteral("Podemos Imprimir ?")))
        return;
    QList<QStringList> linhas;
    linhas.reserve(Reg_Fluxo.size());
    for (const TReg_Fluxo &r : std::as_const(Reg_Fluxo))
        linhas << m_plano.linha(r);
    if (para(local.enche(linhas)))
        return;

    // The path is tested before loading so that the user is told which template is missing; the
    // later load check covers a file that exists but cannot be loaded.
    const QString caminho = caminhoModelo(m_plano.modelo, true);
    if (!QFileInfo::exists(caminho))
    {
        Mensagem(QStringLiteral("Relatório ") + caminho + QStringLiteral(" Não Encontrado"));
        Mensagem(QStringLiteral("Avise ao Suporte, por Favor"));
        return;
    }
    if (para(local.le(frxDBDataset1)))
        return;
    if (!frxReport11.loadFromFile(caminho))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"),
                 QStringLiteral("Impressão da Nota 3"));
        return;
    }
    // Dataset and variables go in before prepare, which builds the pages from them. Loja and
    // Cliente receive the same header text.
    frxReport11.addDataset(&frxDBDataset1);
    const QString loja = receipt::relatorios::lojaDoCabecalho(sessao().lojasRede);
    frxReport11.setVariable(QStringLiteral("Loja"), loja);
    frxReport11.setVariable(QStringLiteral("Cliente"), loja);
    frxReport11.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versaoIni);
    if (!frxReport11.prepare())
    {
        janelas::falhou(this,
                        {.local = QStringLiteral("Impressão Desmembramento "),
                         .texto = QStringLiteral("Problemas c/Relatório"),
                         .titulo = {},
                         .desconecta = false},
                        frxReport11.errorString());
        return;
    }
    frxReport11.showPreview(this);
}

void TfrmRelFluxo::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

// The close work runs first, while the window is still whole; the attribute then makes Qt delete
// the window once the close is accepted, so callers must not keep using the pointer.
void TfrmRelFluxo::closeEvent(QCloseEvent *event)
{
    FormClose();
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}
