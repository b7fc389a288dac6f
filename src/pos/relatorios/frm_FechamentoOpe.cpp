/*
 * Prints the reports on operator closings from one window class, whose Janela value selects the
 * variant, its texts and its extra controls. Btc1Click starts a print: periodo() checks the dates
 * and store, then imprime() looks for rows, asks for confirmation, opens the query and previews
 * the template. The dates travel as arguments, but the store travels in p_Loja, so periodo() must
 * run before temMovimento() or the report query. An empty p_Loja stands for all stores.
 */
#include "pos/relatorios/frm_FechamentoOpe.h"

#include "core/Data_Module1R.h"
#include "core/FormRegistry.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fechamento = pos::relatorios::fechamento;

namespace
{
const QString DatasIncorretas = QStringLiteral("Informe as Datas Corretamente");

// Name part of an entry of the chain's store list ("NN-name | ...").
QString nomeDaEntrada(const QString &entrada)
{
    // The first three characters are the "NN-" prefix. In "07-Centro | x" the bar is found at 9,
    // so mid(3, 6) gives "Centro"; without a bar the whole rest is the name.
    const qsizetype fim = entrada.indexOf(QLatin1String(" | "));
    return (fim < 0 ? entrada.mid(3) : entrada.mid(3, fim - 3)).trimmed();
}
// Text that is empty or not in this exact form gives an invalid QDate, which the callers must test
// with isValid().
QDate dataDe(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// What each report is known by: its registered name, title, object name and error-log tag.
struct Identidade
{
    const char *nome;
    const char *titulo;
    const char *objeto;
    const char *tag;
};
Identidade identidade(fechamento::Janela j)
{
    if (j == fechamento::Janela::Operadores)
        return {"TfrmFechamentoOpeSintetico", "Relatório Fechamento Operadores - RFO001", "frmFechamentoOpeSintetico",
                "FechamentoOpeSintetico"};
    return {"TfrmFechamentoModalidade", "Relatório Fechamento p/ Modalidade de Pagamento - FEM001",
            "frmFechamentoModalidade", "FechamentoModalidade"};
}
} // namespace

TfrmFechamento::TfrmFechamento(QWidget *parent, const janelas::MeiosRelatorio &m, Janela janela)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.periodo = janelas::Periodo::Digitado,
                                                   .planilha = false,
                                                   .limite = false,
                                                   .imprime = QStringLiteral("Imprime Relatório")}),
      m_janela(janela), m_nome(QString::fromLatin1(identidade(janela).tag))
{
    const Identidade id = identidade(janela);
    forms::nomeia(this, QString::fromLatin1(id.nome));
    // The title holds accented letters and is decoded as UTF-8; the other texts of Identidade are
    // plain ASCII, for which fromLatin1 is enough.
    setWindowTitle(QString::fromUtf8(id.titulo));
    chk1 = new QCheckBox(QStringLiteral("Escolhe a Loja ?"), this);
    cmbLojas->setMinimumWidth(260);
    // The list opens only through EscolheLoja(), when the box is ticked.
    cmbLojas->setEnabled(false);

    auto *campos = new QGridLayout;
    campos->addWidget(lblInicio, 0, 0);
    campos->addWidget(edt_Inicial, 0, 1);
    campos->addWidget(lblFinal, 0, 2);
    campos->addWidget(edt_Final, 0, 3);
    campos->addWidget(new QLabel(QStringLiteral("Data do Movimento e Não do Fechamento"), this), 1, 0, 1, 4);
    campos->addWidget(chk1, 2, 0, 1, 2);
    campos->addWidget(cmbLojas, 3, 0, 1, 4);
    campos->addWidget(
        new QLabel(QStringLiteral("Se escolhe Loja Estiver Desmarcado, Todas as Lojas Serão Impressas."), this), 4, 0,
        1, 4);
    campos->setColumnStretch(4, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprime);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(campos);
    raiz->addStretch();
    raiz->addLayout(botoes);
    resize(520, 300);

    connect(chk1, &QCheckBox::toggled, this, [this] { EscolheLoja(); });
    connect(btnImprime, &QPushButton::clicked, this, [this] { Btc1Click(); });
    setObjectName(QString::fromLatin1(id.objeto));
    // one business date: the final date follows the first
    if (janela == Janela::Operadores)
    {
        // The final date is hidden but still in use: Btc1Click copies the first date into it and
        // periodo() reads both.
        edt_Final->hide();
        lblFinal->hide();
        opRd_Data = new QGroupBox(this);
        rdAnalitico = new QRadioButton(QStringLiteral("0 Relatório Analítico"), opRd_Data);
        rdSintetico = new QRadioButton(QStringLiteral("1 Relatório Sintético"), opRd_Data);
        rdAnalitico->setChecked(true);
        auto *v = new QVBoxLayout(opRd_Data);
        v->addWidget(rdAnalitico);
        v->addWidget(rdSintetico);
        campos->addWidget(opRd_Data, 5, 0, 1, 4);
        resize(520, 380);
    }
    // the window's own handlers, bound after its controls exist
    FormCreate();
    // The edit is captured by value, so each handler keeps its own field after the loop has ended.
    for (QLineEdit *e : {edt_Inicial, edt_Final})
        OnKeyPress(e,
                   [this, e](QObject *, QChar &k)
                   {
                       if (k == QChar(13))
                           edt_InicialKeyPress(e);
                   });
    OnExit(edt_Inicial, &TFormBase::Datas);
}

TfrmFechamento::~TfrmFechamento() = default;

void TfrmFechamento::closeEvent(QCloseEvent *event)
{
    relatorios().Desconecta();
    meios().banco.Desconecta();
    // Qt looks at this attribute after the handler returns and deletes the window later from the
    // event loop, so imprime() can still return after calling close(). The window must not be used
    // again once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}

void TfrmFechamento::FormShow()
{
    // every store of the chain: the reports check no store right
    cmbLojas->clear();
    // The loop starts at 1, so entry 0 of the list is not offered. Each item must begin with the
    // two-character store code, because periodo() takes it back with left(2).
    for (qsizetype i = 1; i < sessao().lojasRede.size(); ++i)
        cmbLojas->addItem(sessao().lojasRede[i].left(2) + u'-' + nomeDaEntrada(sessao().lojasRede[i]));
    if (cmbLojas->count() == 1)
    {
        // A single store is chosen in advance, but this alone does not limit the report: periodo()
        // reads the list only when chk1 is ticked.
        cmbLojas->setCurrentIndex(0);
        edt_Inicial->setFocus();
    }
    else
    {
        cmbLojas->setCurrentIndex(-1);
        chk1->setFocus();
    }
}

void TfrmFechamento::EscolheLoja()
{
    cmbLojas->setEnabled(chk1->isChecked());
    if (chk1->isChecked())
        cmbLojas->setFocus();
    else
    {
        // Unticking drops the choice, so ticking again needs a new one before periodo() accepts
        // it.
        cmbLojas->setCurrentIndex(-1);
        btnImprime->setFocus();
    }
}

void TfrmFechamento::edt_InicialKeyPress(QLineEdit *campo)
{
    const QString texto = campo->text().trimmed();
    // One to five characters are refused at once, while an empty edit passes without a message
    // here and is refused by periodo() when printing.
    if (!texto.isEmpty() && texto.size() <= 5)
    {
        Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
        campo->clear();
        return;
    }
    if (texto.isEmpty())
        return;
    QString d = So_Numeros(texto);
    setColour(campo, QColor(0xDC, 0xEE, 0xEF));
    // A six-digit entry gets the century 20: "050324" becomes "05032024" and then 05/03/2024.
    // "050399" therefore means 2099.
    if (d.size() == 6)
        d = d.left(4) + QStringLiteral("20") + d.mid(4);
    const QDate data = dataDe(d.mid(0, 2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 4));
    // The length is tested as well because mid() ignores what follows the eighth digit, so
    // "0503202499" would otherwise pass as 05/03/2024.
    if (!data.isValid() || d.size() != 8)
    {
        Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
        campo->clear();
        return;
    }
    campo->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
}

// `final` asks for the end date not to precede the start. Btc1Click passes false for the
// single-date report, where both edits hold the same text. The output dates are meaningful to the
// caller only when the result is true.
bool TfrmFechamento::periodo(bool final, QString *d1, QString *d2)
{
    const QDate ini = dataDe(edt_Inicial->text());
    const QDate fim = dataDe(edt_Final->text());
    // typed digits not yet turned into a date are refused too, not read as some other day
    if (edt_Inicial->text().trimmed().size() <= 5 || edt_Final->text().trimmed().size() < 6 || !ini.isValid() ||
        !fim.isValid() || (final && fim < ini))
    {
        Mensagem(DatasIncorretas, QStringLiteral("Checagem de Datas"));
        edt_Inicial->setFocus();
        return false;
    }
    *d1 = ini.toString(QStringLiteral("yyMMdd"));
    *d2 = fim.toString(QStringLiteral("yyMMdd"));
    // Emptied on each run, so a store chosen for an earlier print does not restrict one made with
    // the box unticked.
    p_Loja.clear();
    if (chk1->isChecked())
    {
        if (cmbLojas->currentIndex() < 0)
        {
            // a ticked box without a store would report every store
            Mensagem(QStringLiteral("Selecione a Loja"), QStringLiteral("Loja"));
            cmbLojas->setFocus();
            return false;
        }
        p_Loja = cmbLojas->currentText().left(2);
    }
    return true;
}

bool TfrmFechamento::temMovimento(Relatorio r, const QString &d1, const QString &d2)
{
    if (!janelas::conecta(this))
    {
        Mensagem(janelas::ProblemaConexao, janelas::TituloConexaoBanco);
        return false;
    }
    // The flag stays false if the query fails, so imprime() stops in that case just as it does
    // when there are no rows.
    bool tem = false;
    janelas::passoBanco(this, janelas::semConexaoMantida(QStringLiteral("Busca SQL DataModulo1, ") + m_nome),
                        [&] { tem = fechamento::temMovimento(meios().banco.conexao(), r, d1, d2, p_Loja); });
    return tem;
}

void TfrmFechamento::imprime(Relatorio r, const QString &d1, const QString &d2, const QString &modelo,
                             const QString &tituloModelo, const QString &cliente)
{
    if (!temMovimento(r, d1, d2))
    {
        Mensagem(QStringLiteral("Não Encontrei Movimento na Data"), QStringLiteral("Acesso ao Banco NFe"));
        return;
    }
    // Asked after the search for rows, so nobody confirms a report that has nothing to print.
    if (!Confirma(QStringLiteral("Confirma Impressão ?")))
        return;
    // If the query cannot be opened, the window stays open with its fields as they were, and
    // another attempt is possible.
    if (!abreImpressao({.local = QStringLiteral("Busca SQL DataModule1R, ") + m_nome},
                       [&] { fechamento::abre(consultaRelatorio(), r, d1, d2, p_Loja); }))
        return;
    if (relatorios().CarregaRelatorio(modelo, tituloModelo, true, this))
    {
        // The variables belong to the template just loaded and must be set before previa() shows
        // it.
        report::Report &rel = relatorios().frxReport11;
        rel.setVariable(QStringLiteral("Loja"), primeiraLoja());
        rel.setVariable(QStringLiteral("Cliente"), cliente);
        versao(rel);
        previa(rel);
    }
    // The query is closed before the window, because closeEvent() disconnects the report module it
    // runs on.
    fechaConsulta();
    close();
}

void TfrmFechamento::avisa(const QString &texto)
{
    Mensagem(texto);
}

void TfrmFechamento::Btc1Click()
{
    const bool operadores = m_janela == Janela::Operadores;
    // With the first date copied, periodo() and the queries work on a period of one day and need
    // no special case.
    if (operadores)
        edt_Final->setText(edt_Inicial->text());
    QString d1, d2;
    if (!periodo(!operadores, &d1, &d2))
        return;
    if (operadores)
    {
        // The radio buttons exist only in this variant and are null in the other, so they may be
        // read only inside this branch.
        const bool sintetico = rdSintetico->isChecked();
        imprime(sintetico ? Relatorio::Sintetico : Relatorio::Analitico, d1, d2,
                sintetico ? QStringLiteral("Rel_FechamentoOperador2_3.fr3")
                          : QStringLiteral("Rel_FechamentoOperador_2.fr3"),
                QString(), primeiraLoja());
        return;
    }
    // The "Cliente" variable carries the period here, such as " De 01/03/2024 a 31/03/2024",
    // whereas the operator report passes the first store in it.
    imprime(Relatorio::Modalidade, d1, d2, QStringLiteral("Rel_FechamentoModalidade.fr3"),
            QStringLiteral("Impressão da Nota 3"),
            QStringLiteral(" De ") + edt_Inicial->text() + QStringLiteral(" a ") + edt_Final->text());
}
