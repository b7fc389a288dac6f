/*
 * Prints the changes logged in a chosen period. The print button reads the rows into
 * listaRegistros, gives the dataset their number and previews the report, which asks back for each
 * value by name. The dataset holds only a count and a position, while the values come from the
 * list through the onGetValue callback, so list and count must agree and stay unchanged while the
 * report is being built. Showing the window resets the filter first, and closing it releases the
 * shared query.
 */
#include "core/logs/frm_RelLogAlteracao.h"

#include "core/AvisoSimples.h"
#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/logs/dados/LogAlteracoesSql.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

const QString TfrmRelLogAlteracao::Titulo = QStringLiteral("Relatório de Log de Alteração de Cadastros p/ Período");

namespace
{
const QString Modelo = QStringLiteral("LogAlteracoes.fr3");
// Row limit used when no positive quantity is typed. It does not cap a typed one: 60000 is passed
// on as 60000.
const int MaximoLinhas = 50000;

// "yymmdd" as dd/mm/yyyy; a value that is no date is printed as stored.
QString dataDoLog(const QString &inv)
{
    // The century is always 20: "240315" becomes "20240315" and prints as 15/03/2024, and a year
    // of 99 would read as 2099. Trimming serves the parse only; a value that fails it is returned
    // with its spaces.
    const QDate d = QDate::fromString(QStringLiteral("20") + inv.trimmed(), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : inv;
}
} // namespace

TfrmRelLogAlteracao::TfrmRelLogAlteracao(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QDialog>(parent, m)
{
    setupUi();
    frxReport1.addDataset(&frxUserDataSet1);
    // The callback captures this; the report is a member of the window, so it cannot outlive what
    // it calls.
    frxReport1.onGetValue = [this](const QString &name) { return frxReport1GetValue(name); };
    // editingFinished comes on Enter or on leaving the field, so a half-typed date is not compared
    // at each keystroke.
    connect(dtpFinal, &QLineEdit::editingFinished, this, &TfrmRelLogAlteracao::dtpFinalChange);
    connect(edtQuantLinhas, &QLineEdit::returnPressed, this, &TfrmRelLogAlteracao::edtQuantLinhasKeyPress);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelLogAlteracao::btnImprimeClick);
}

TfrmRelLogAlteracao::~TfrmRelLogAlteracao() = default;

void TfrmRelLogAlteracao::setupUi()
{
    setWindowTitle(QStringLiteral("Relatório de Log de Alteração de Cadastros p/ Período - RTR018"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(560, 250);

    cmbLojas->setMinimumWidth(320);
    // Digits only, so no sign can be typed; the empty text is accepted too and means the default
    // limit.
    edtQuantLinhas->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    edtQuantLinhas->setFixedWidth(90);
    btnImprime->setToolTip(QStringLiteral("Imprimir..."));
    btnExcel->setToolTip(QStringLiteral("Exportar..."));
    btnExcel->setEnabled(false);
    // plain buttons, and the tab order of the grid below
    for (QPushButton *b : {btnImprime, btnExcel})
        b->setMinimumHeight(0);
    setTabOrder(cmbLojas, edtQuantLinhas);
    setTabOrder(edtQuantLinhas, dtpInicio);
    setTabOrder(dtpInicio, dtpFinal);
    setTabOrder(dtpFinal, btnImprime);
    QFont pequena = lblZero->font();
    pequena.setItalic(true);
    lblZero->setFont(pequena);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("Loja:"), this), 0, 0);
    grid->addWidget(cmbLojas, 0, 1, 1, 3);
    grid->addWidget(lblQuantLinhas, 1, 0);
    grid->addWidget(edtQuantLinhas, 1, 1);
    grid->addWidget(lblZero, 1, 2, 1, 2);
    grid->addWidget(lblInicio, 2, 0);
    grid->addWidget(dtpInicio, 2, 1);
    grid->addWidget(lblFinal, 3, 0);
    grid->addWidget(dtpFinal, 3, 1);
    grid->setColumnStretch(3, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprime);
    botoes->addWidget(btnExcel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(botoes);
}

void TfrmRelLogAlteracao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // as the windows on TFormBase: not when the desktop gives the window back from being minimised
    if (!event->spontaneous())
        FormShow();
}

void TfrmRelLogAlteracao::FormShow()
{
    btnExcel->setEnabled(false);
    {
        // Keeps both date fields silent while iniciaFiltro fills them. The blockers end with this
        // inner block, so later edits are signalled again.
        const QSignalBlocker b1(dtpInicio);
        const QSignalBlocker b2(dtpFinal);
        iniciaFiltro(true);
    }
    // Both strings take the first date as it stands on showing. Later edits do not reach them; the
    // query and the report variables read the date fields themselves.
    Data_Inicial = dtpInicio->date().toString(QStringLiteral("dd/MM/yyyy"));
    Data_Final = Data_Inicial;
    // The log has no store: every print names all stores.
    cmbLojas->setCurrentIndex(0);
    cmbLojas->setEnabled(false);
}

void TfrmRelLogAlteracao::dtpFinalChange()
{
    // Equal dates pass, giving a period of one day.
    if (dtpFinal->date() >= dtpInicio->date())
        return;
    avisa(QStringLiteral("A data inicial não pode ser maior que a data final."));
    dtpFinal->setDate(relogio::hoje());
}

void TfrmRelLogAlteracao::edtQuantLinhasKeyPress()
{
    btnImprime->setFocus();
}

void TfrmRelLogAlteracao::btnImprimeClick()
{
    if (cmbLojas->currentIndex() < 0 || cmbLojas->currentText().trimmed().isEmpty())
    {
        avisa(QStringLiteral("Selecione uma loja."));
        return;
    }
    // Empty text, zero and a number too large for 64 bits all convert to 0, which selects
    // MaximoLinhas below; "200" asks for 200 rows.
    const qint64 linhas = edtQuantLinhas->text().trimmed().toLongLong();
    janelas::Banco &banco = meios().banco;
    const bool lido =
        passoBanco({.local = QStringLiteral("Erro Select RT018 \"") + Titulo + QStringLiteral("\" – ") + Modelo},
                   [&]
                   {
                       // The connection has to be opened before it is fetched for the query. The
                       // list is replaced only once the read has returned, so a read that throws
                       // leaves the previous rows in place.
                       banco.abre();
                       db::DbConnection &conexao = banco.conexao();
                       listaRegistros = logs::alteracoesDoPeriodo(conexao, dia(dtpInicio), dia(dtpFinal),
                                                                  linhas > 0 ? linhas : MaximoLinhas);
                   });
    if (!lido)
        return;
    if (listaRegistros.isEmpty())
    {
        aviso::mensagem(QStringLiteral("Não existem registros para esta pesquisa."), this);
        banco.Desconecta();
        return;
    }
    // The dataset knows nothing of the list, so the count must be given before the preview walks
    // the records. With three rows it steps through positions 0 to 2, the same indexes
    // frxReport1GetValue uses.
    frxUserDataSet1.setRecordCount(int(listaRegistros.size()));
    frxReport1.printOptions.showDialog = false;
    frxReport1.printOptions.copies = 1;

    if (!frxReport1.loadFromFile(TDataModule1R::templatePath(Modelo)))
        aviso::mensagem(QStringLiteral("ATENÇÃO: Relatório RT018 Não Encontrado. Avise ao Suporte.\n") + Titulo +
                            QStringLiteral(" – ") + Modelo,
                        this);
    else
    {
        frxReport1.setVariable(QStringLiteral("LojaAtual"), nomeLoja());
        versao(frxReport1);
        // The period goes in as date values, not as text.
        frxReport1.setVariable(QStringLiteral("DataIni"), dtpInicio->date());
        frxReport1.setVariable(QStringLiteral("DataFim"), dtpFinal->date());
        previa(frxReport1);
    }
    // Reached after the preview and after a template that would not load; the branch for an empty
    // result disconnects on its own.
    banco.Desconecta();
}

// Answers element1 to element10 in any letter case and returns nullopt for other names, leaving
// them to the report. The pattern lets one or two digits through, so element0 and element12 match
// it and are turned away by the range check.
std::optional<QVariant> TfrmRelLogAlteracao::frxReport1GetValue(const QString &VarName)
{
    static const QRegularExpression elemento(QStringLiteral("^element([0-9]{1,2})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = elemento.match(VarName);
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (n < 1 || n > 10)
        return std::nullopt;
    const int rec = frxUserDataSet1.RecNo();
    // A position outside the list gives an empty record, whose value() is an empty string, so the
    // field prints blank instead of reading past the end.
    registro = rec >= 0 && rec < listaRegistros.size() ? listaRegistros[rec] : QStringList();
    // Names count from 1 and the list from 0: element8 reads index 7, the operation.
    QString valor = registro.value(n - 1);
    // Only two columns are reworded: the date, and the operation codes A and E. Another code, such
    // as I, prints as stored.
    if (n == 2)
        valor = dataDoLog(valor);
    else if (n == 8 && valor == u"A")
        valor = QStringLiteral("Alteração");
    else if (n == 8 && valor == u"E")
        valor = QStringLiteral("Exclusão");
    return QVariant(valor);
}

void TfrmRelLogAlteracao::avisa(const QString &texto)
{
    aviso::mensagem(texto, this);
}

void TfrmRelLogAlteracao::closeEvent(QCloseEvent *event)
{
    // Runs before the base handler, while the window and its database means are still in place.
    FormClose();
    QDialog::closeEvent(event);
}

void TfrmRelLogAlteracao::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}
