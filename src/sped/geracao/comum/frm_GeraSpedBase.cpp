/*
 * Builds the common part of a SPED generation window and links it both ways to the run returned by
 * geracao(). The constructor lays out the upper grid and connects the signals; the derived window
 * adds its controls and calls fechaGrade. Choosing store, month or year writes store and period
 * into execucao(), and sincroniza copies the fields into the run's parameters. The run reports
 * back through the Acompanhamento methods, which fill labels, log and fields and lock the
 * controls. While m_emExecucao is set closing is refused, and an enabled btnTxt marks a finished
 * run.
 */
#include "sped/geracao/comum/frm_GeraSpedBase.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/Dialogs.h"
#include "sped/geracao/comum/frm_OcorrenciasSped.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

namespace sped::geracao
{
namespace
{
const QString Sublinhado = QStringLiteral("_______________...");
} // namespace

// geracao() is pure virtual, so nothing here may call it yet; the handlers that do run only when a
// selector changes. A derived constructor that fills the year list must have its run ready or
// block the signals.
TfrmGeraSpedBase::TfrmGeraSpedBase(const QString &titulo, QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m), m_contexto(m)
{
    setupUi(titulo);
    connect(cb_Loja, &QComboBox::currentIndexChanged, this, [this] { cb_LojaChange(); });
    connect(cbMeses, &QComboBox::currentIndexChanged, this, [this] { ValidaData(); });
    connect(cbAno, &QComboBox::currentIndexChanged, this, [this] { ValidaData(); });
    connect(Btc3, &QPushButton::clicked, this, [this] { Btc3Click(); });
    connect(btnTxt, &QPushButton::clicked, this, [this] { btnTxtClick(); });
}

TfrmGeraSpedBase::~TfrmGeraSpedBase() = default;

void TfrmGeraSpedBase::setupUi(const QString &titulo)
{
    setWindowTitle(titulo);
    setObjectName(QStringLiteral("frmGeraSped"));
    m_grade = new QGridLayout(this);
    auto campo = [this](bool habilitado = false)
    {
        auto *e = new QLineEdit(this);
        e->setEnabled(habilitado);
        return e;
    };
    cb_Loja = new QComboBox(this);
    cbMeses = new QComboBox(this);
    cbAno = new QComboBox(this);
    edtIni = campo();
    edtFim = campo();
    edtVersao = campo();
    edtCnpj = campo();
    edtInscricao = campo();
    edtRazao = campo();
    edtCodIbge = campo();
    edtEstado = campo();
    edtRegime = campo();
    edtLocal = campo();
    lblStatus = new QLabel(QStringLiteral("Aguardando Confirmação de Dados ..."), this);
    memoTXT = new QPlainTextEdit(this);
    memoTXT->setReadOnly(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Btc3 = new QPushButton(QStringLiteral("Confirmar Sped"), this);
    btnTxt = new QPushButton(QStringLiteral("Encerra Programa"), this);
    btnTxt->setEnabled(false);
    Label1 = new QLabel(
        QStringLiteral("Utilize o programa Parametriza importação de NFCe para Sped, local de Leitura XMLs"), this);
    Label1->setWordWrap(true);

    using janelas::rotulo;
    auto *g = m_grade;
    g->addWidget(rotulo(QStringLiteral("Loja"), this), 0, 0);
    g->addWidget(cb_Loja, 0, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Mês"), this), 1, 0);
    g->addWidget(cbMeses, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Ano"), this), 1, 2);
    g->addWidget(cbAno, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Início"), this), 2, 0);
    g->addWidget(edtIni, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Fim"), this), 2, 2);
    g->addWidget(edtFim, 2, 3);
    g->addWidget(rotulo(QStringLiteral("Versão"), this), 3, 0);
    g->addWidget(edtVersao, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Cnpj"), this), 4, 0);
    g->addWidget(edtCnpj, 4, 1);
    g->addWidget(rotulo(QStringLiteral("Inscrição"), this), 4, 2);
    g->addWidget(edtInscricao, 4, 3);
    g->addWidget(rotulo(QStringLiteral("Razão Social"), this), 5, 0);
    g->addWidget(edtRazao, 5, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Cód. IBGE"), this), 6, 0);
    g->addWidget(edtCodIbge, 6, 1);
    g->addWidget(rotulo(QStringLiteral("Estado"), this), 6, 2);
    g->addWidget(edtEstado, 6, 3);
    g->addWidget(rotulo(QStringLiteral("Regime"), this), 7, 0);
    g->addWidget(edtRegime, 7, 1);
    g->addWidget(rotulo(QStringLiteral("Local XMLs"), this), 8, 0);
    g->addWidget(edtLocal, 8, 1, 1, 3);
    // First row after the common ones, 0 to 8; a derived window that adds rows must move it on
    // before fechaGrade.
    m_linhaLivre = 9;
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    setMinimumSize(720, 600);
}

// With nothing added in between, the hint lands on row 9, the status on 10, the log on 11 with the
// stretch, the bar on 12 and the buttons on 13.
void TfrmGeraSpedBase::fechaGrade()
{
    auto *g = m_grade;
    int l = m_linhaLivre;
    g->addWidget(Label1, l++, 0, 1, 4);
    g->addWidget(janelas::rotulo(QStringLiteral("Etapa Atual"), this), l, 0);
    g->addWidget(lblStatus, l++, 1, 1, 3);
    g->addWidget(memoTXT, l, 0, 1, 4);
    g->setRowStretch(l++, 1);
    g->addWidget(ProgressBar1, l++, 0, 1, 4);
    g->addWidget(Btc3, l, 1);
    g->addWidget(btnTxt, l, 3);
    FormCreate();
}

void TfrmGeraSpedBase::closeEvent(QCloseEvent *event)
{
    // The run still uses the window: it closes once the run has ended.
    if (m_emExecucao)
    {
        event->ignore();
        Mensagem(QStringLiteral("Aguarde o Fim do Processamento"), QStringLiteral("Sped"));
        return;
    }
    // Reached only with no run under way, since FormClose closes the generation and disconnects.
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmGeraSpedBase::FormShow()
{
    auto &e = execucao();
    memoTXT->clear();
    e.pnRegs = 0;
    {
        // Without the blockers, clearing and filling the lists would fire cb_LojaChange and
        // ValidaData on half-filled selectors.
        const QSignalBlocker b1(cbMeses), b2(cb_Loja), b3(cbAno);
        TFuncGerais::RetornaMeses(*cbMeses);
        cbMeses->setCurrentIndex(-1);
        cb_Loja->clear();
        // Entry 0 is skipped, so a size of 2 means exactly one store, which is then chosen for the
        // user.
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            cb_Loja->addItem(sessao().lojasRede[i]);
        cb_Loja->setCurrentIndex(-1);
        cbAno->setCurrentIndex(-1);
        if (sessao().lojasRede.size() == 2)
        {
            cb_Loja->setCurrentIndex(0);
            // Set by hand, as the blocked signal does not run cb_LojaChange.
            e.pLoja = cb_Loja->currentText().left(2);
        }
    }
    blocoConsultaCompartilhada(meios().banco, LeituraSped::LinhasPorViagem);
}

void TfrmGeraSpedBase::FormClose()
{
    soltaConsultaCompartilhada(meios().banco);
    geracao().fecha();
    meios().banco.Desconecta();
}

void TfrmGeraSpedBase::btnTxtClick()
{
    Btc3->setEnabled(false);
    btnTxt->setEnabled(false);
    close();
}

// Cuts the store's text by position: "01 Centro | SP" gives store 01, and the bar at position 10
// puts the state at 12, past the bar and a space. Without a bar the state is empty; without a
// selection both values stay.
void TfrmGeraSpedBase::cb_LojaChange()
{
    if (cb_Loja->currentIndex() < 0)
        return;
    const QString item = cb_Loja->currentText();
    execucao().pLoja = item.left(2);
    const int barra = item.indexOf(u'|');
    Public_UF_Loja = barra < 0 ? QString() : item.mid(barra + 2, 2);
}

// Derives the period from month and year. Index 1 with 2024 gives 01/02/2024 as the start, and
// DevolveDiaMes receives /02/2024 to give the day that completes the end date. Without a year the
// dates stop at the last slash and the version is blank. A refused store leaves the former period
// in place.
void TfrmGeraSpedBase::ValidaData()
{
    auto &e = execucao();
    // No store chosen yet: the run asks for it; there is no right to check.
    if (!e.pLoja.isEmpty() && !meios().acessos.ChecaUsuLoja(e.pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + e.pLoja,
                 QStringLiteral("Seleção de Loja"));
        cb_Loja->setFocus();
        return;
    }
    e.pDt_Ini.clear();
    e.pDt_Fim.clear();
    const QString mm = TFuncGerais::ZeroEsquerda(QString::number(cbMeses->currentIndex() + 1), 2);
    const QString ano = cbAno->currentIndex() < 0 ? QString() : cbAno->currentText().left(4);
    const QString dia = execucao::GeracaoSped::DevolveDiaMes(u'/' + mm + u'/' + ano);
    e.pDt_Ini = QStringLiteral("01/") + mm + u'/' + ano;
    e.pDt_Fim = dia + u'/' + mm + u'/' + ano;
    edtIni->setText(e.pDt_Ini);
    edtFim->setText(e.pDt_Fim);
    edtVersao->setText(cbAno->currentIndex() < 0 ? QString() : geracao().versaoDoAno(cbAno->currentText()));
}

void TfrmGeraSpedBase::ExibeStatus(const QString &texto)
{
    lblStatus->setText(texto);
    memoTXT->appendPlainText(Sublinhado + texto);
    // Lets the window repaint while a run holds the thread; clicks and keys are held back so that
    // nothing else starts in the middle of it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Undoes lendoMes and gravando together; Rodando calls it when the run ended with btnTxt still
// off.
void TfrmGeraSpedBase::reabre()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Btc3, btnTxt, cb_Loja, cbMeses, cbAno})
        w->setEnabled(true);
}

// The month is the list index plus one, so 0 means none chosen. Period and version are taken from
// the fields as ValidaData left them. geracaoAtual and consultaNotas call this first, so that they
// work on the current choices.
void TfrmGeraSpedBase::sincroniza()
{
    auto &p = geracao().parametros;
    p.loja = execucao().pLoja;
    p.mes = cbMeses->currentIndex() + 1;
    p.ano = cbAno->currentIndex() < 0 ? QString() : cbAno->currentText().left(4);
    p.nomeMes = cbMeses->currentText();
    p.inicio = edtIni->text();
    p.fim = edtFim->text();
    p.versao = edtVersao->text();
}

void TfrmGeraSpedBase::ligaGeracao()
{
    // The window's hook is looked up at each read, so it can be set or replaced after this call;
    // the check is needed because calling an empty std::function throws.
    geracao().antesDaLeitura = [this](execucao::Leitura leitura)
    {
        if (antesDaLeitura)
            antesDaLeitura(leitura);
    };
}

// Must run while the Rodando guard is alive: its destructor sees btnTxt enabled and leaves the
// selectors locked. A result without a file changes nothing here and leaves the reopening to the
// guard.
void TfrmGeraSpedBase::conclui(const execucao::Resultado &resultado)
{
    if (!resultado.gerado)
        return;
    btnTxt->setEnabled(true);
    btnTxt->setFocus();
}

execucao::GeracaoSped &TfrmGeraSpedBase::geracaoAtual()
{
    sincroniza();
    return geracao();
}

QString TfrmGeraSpedBase::consultaNotas()
{
    sincroniza();
    return geracao().consultaNotas().comValores();
}

void TfrmGeraSpedBase::etapa(const QString &texto)
{
    ExibeStatus(texto);
}

void TfrmGeraSpedBase::progresso(int percentual)
{
    ProgressBar1->setValue(percentual);
}

void TfrmGeraSpedBase::registra(const QString &linha)
{
    memoTXT->appendPlainText(linha);
}

void TfrmGeraSpedBase::lista(const QStringList &linhas)
{
    memoTXT->clear();
    for (const QString &l : linhas)
        memoTXT->appendPlainText(l);
}

void TfrmGeraSpedBase::aviso(const execucao::Aviso &aviso)
{
    Mensagem(aviso.texto, aviso.titulo);
}

bool TfrmGeraSpedBase::confirma(const QString &pergunta)
{
    return Confirma(pergunta);
}

void TfrmGeraSpedBase::recusado(execucao::Campo campo)
{
    // Only a refused store moves the focus; any other field leaves it where it is.
    if (campo == execucao::Campo::Loja)
        cb_Loja->setFocus();
}

void TfrmGeraSpedBase::dadosLidos()
{
    const auto &g = geracao();
    edtCodIbge->setText(g.loja.codIbge);
    edtCnpj->setText(execucao().p_Cnpj);
    edtEstado->setText(g.loja.estado);
    edtInscricao->setText(g.loja.inscricao);
    edtRazao->setText(g.loja.razao);
    edtRegime->setText(g.loja.regime);
    edtLocal->setText(g.localXml);
}

// Locks the choices so that those on screen stay the ones the run is reading; btnTxt is left to
// gravando.
void TfrmGeraSpedBase::lendoMes()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Btc3, cb_Loja, cbMeses, cbAno})
        w->setEnabled(false);
}

// Turning btnTxt off clears the mark Rodando tests at the end: a stopped run leaves the button on,
// and the next one must not pass for finished because of it.
void TfrmGeraSpedBase::gravando()
{
    btnTxt->setEnabled(false);
}

void TfrmGeraSpedBase::ocorrencias(const QStringList &lista, const QString &pasta)
{
    // One append: a month of many findings would lay the log out again for each one.
    memoTXT->appendPlainText(lista.join(u'\n'));
    // Has this window as parent but lives on the stack, so it is destroyed at the end of the call,
    // before the parent could delete it.
    TfrmOcorrenciasSped janela(lista, pasta, this);
    ui::execModal(&janela);
}

void TfrmGeraSpedBase::falha(const std::exception &e)
{
    // said as any failure no window caught, and logged as that is when untranslated
    ApplicationEvents1Exception(&e, &meios());
}
} // namespace sped::geracao
