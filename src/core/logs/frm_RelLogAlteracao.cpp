#include "core/logs/frm_RelLogAlteracao.h"

#include "core/AvisoSimples.h"
#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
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
#include <QSignalBlocker>
#include <QVBoxLayout>

TfrmRelLogAlteracao *frmRelLogAlteracao = nullptr;

const QString TfrmRelLogAlteracao::Titulo = QStringLiteral("Relatório de Log de Alteração de Cadastros p/ Período");

namespace
{
const QString Modelo = QStringLiteral("LogAlteracoes.fr3");
const QString TodasLojas = QStringLiteral("00-Todas as lojas");
const int MaximoLinhas = 50000;

// Oldest first; rows of one second in the order they were written.
const char *const SqlLog = "SELECT id_log, dat_alt, hora, tabela, usuario, de_para, campo, operacao, codigo, "
                           "complemento FROM log_alteracoes WHERE dat_alt BETWEEN :ini AND :fim "
                           "ORDER BY dat_alt, hora, id_log LIMIT :limite";
const char *const Campos[] = {"id_log",  "dat_alt", "hora",     "tabela", "usuario",
                              "de_para", "campo",   "operacao", "codigo", "complemento"};

// "yymmdd" as dd/mm/yyyy; a value that is no date is printed as stored.
QString dataDoLog(const QString &inv)
{
    const QDate d = QDate::fromString(QStringLiteral("20") + inv.trimmed(), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : inv;
}
} // namespace

TfrmRelLogAlteracao::TfrmRelLogAlteracao(QWidget *parent) : QDialog(parent)
{
    frmRelLogAlteracao = this;
    setupUi();
    frxReport1.addDataset(&frxUserDataSet1);
    frxReport1.onGetValue = [this](const QString &name) { return frxReport1GetValue(name); };
    connect(dtpFinal, &QLineEdit::editingFinished, this, &TfrmRelLogAlteracao::dtpFinalChange);
    connect(edtQuantLinhas, &QLineEdit::returnPressed, this, &TfrmRelLogAlteracao::edtQuantLinhasKeyPress);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelLogAlteracao::btnImprimeClick);
}

TfrmRelLogAlteracao::~TfrmRelLogAlteracao()
{
    if (frmRelLogAlteracao == this)
        frmRelLogAlteracao = nullptr;
}

void TfrmRelLogAlteracao::setupUi()
{
    setWindowTitle(QStringLiteral("Relatório de Log de Alteração de Cadastros p/ Período - RTR018"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(560, 250);

    cmbLojas = new QComboBox(this);
    cmbLojas->setMinimumWidth(320);
    edtQuantLinhas = new QLineEdit(QStringLiteral("0"), this);
    edtQuantLinhas->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    edtQuantLinhas->setFixedWidth(90);
    dtpInicio = novoSeletorData(this);
    dtpFinal = novoSeletorData(this);
    btnImprime = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprime->setToolTip(QStringLiteral("Imprimir..."));
    btnExcel = new QPushButton(QStringLiteral("Planilha"), this);
    btnExcel->setToolTip(QStringLiteral("Exportar..."));
    btnExcel->setEnabled(false);
    auto *nota = new QLabel(QStringLiteral("Zero retorna todos os registros."), this);
    QFont pequena = nota->font();
    pequena.setItalic(true);
    nota->setFont(pequena);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("Loja:"), this), 0, 0);
    grid->addWidget(cmbLojas, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Quantidade de linhas de retorno:"), this), 1, 0);
    grid->addWidget(edtQuantLinhas, 1, 1);
    grid->addWidget(nota, 1, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Data inicial:"), this), 2, 0);
    grid->addWidget(dtpInicio, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data final:"), this), 3, 0);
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
    FormShow();
}

void TfrmRelLogAlteracao::FormShow()
{
    btnExcel->setEnabled(false);
    cmbLojas->clear();
    cmbLojas->addItem(TodasLojas);
    for (qsizetype i = 1; i < vetLojasT.size(); ++i)
        cmbLojas->addItem(vetLojasT[i]);
    const QSignalBlocker b1(dtpInicio);
    const QSignalBlocker b2(dtpFinal);
    dtpInicio->setDate(relogio::hoje());
    dtpFinal->setDate(relogio::hoje());
    Data_Inicial = dtpInicio->date().toString(QStringLiteral("dd/MM/yyyy"));
    Data_Final = Data_Inicial;
    // The log has no store: every print names all stores.
    cmbLojas->setCurrentIndex(0);
    cmbLojas->setEnabled(false);
}

void TfrmRelLogAlteracao::dtpFinalChange()
{
    if (dtpFinal->date() >= dtpInicio->date())
        return;
    aviso::mensagem(QStringLiteral("A data inicial não pode ser maior que a data final."), this);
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
        aviso::mensagem(QStringLiteral("Selecione uma loja."), this);
        return;
    }
    const qint64 linhas = edtQuantLinhas->text().trimmed().toLongLong();
    TDataModulo1 &dm = *DataModulo1;
    try
    {
        if (!dm.FDConnection1.connected())
            dm.FDConnection1.open();
        dm.Qry1.Close();
        dm.Qry1.setSql(QString::fromLatin1(SqlLog));
        dm.Qry1.ParamByName(QStringLiteral("ini")).setAsString(TFuncGerais::Dat_Car(dtpInicio->date()));
        dm.Qry1.ParamByName(QStringLiteral("fim")).setAsString(TFuncGerais::Dat_Car(dtpFinal->date()));
        dm.Qry1.ParamByName(QStringLiteral("limite")).setAsInteger(linhas > 0 ? linhas : MaximoLinhas);
        dm.Qry1.Open();
        if (dm.Qry1.IsEmpty())
        {
            aviso::mensagem(QStringLiteral("Não existem registros para esta pesquisa."), this);
            dm.Qry1.Close();
            dm.Desconecta();
            return;
        }
        listaRegistros.clear();
        for (dm.Qry1.First(); !dm.Qry1.Eof(); dm.Qry1.Next())
        {
            QStringList valores;
            for (const char *campo : Campos)
                valores << dm.Qry1.FieldByName(QString::fromLatin1(campo)).AsString();
            listaRegistros.append(valores);
        }
        dm.Qry1.Close();
        frxUserDataSet1.setRecordCount(int(listaRegistros.size()));
        frxReport1.printOptions.showDialog = false;
        frxReport1.printOptions.copies = 1;

        if (!frxReport1.loadFromFile(TDataModule1R::templatePath(Modelo)))
            aviso::mensagem(QStringLiteral("ATENÇÃO: Relatório RT018 Não Encontrado. Avise ao Suporte.\n") + Titulo +
                                QStringLiteral(" – ") + Modelo,
                            this);
        else
        {
            frxReport1.setVariable(QStringLiteral("LojaAtual"),
                                   cmbLojas->currentText().section(QStringLiteral(" | "), 0, 0));
            frxReport1.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + Public_Versao);
            frxReport1.setVariable(QStringLiteral("DataIni"), dtpInicio->date());
            frxReport1.setVariable(QStringLiteral("DataFim"), dtpFinal->date());
            if (frxReport1.prepare())
                frxReport1.showPreview(this);
            else
                aviso::mensagem(frxReport1.errorString(), this);
        }
        dm.Desconecta();
    }
    catch (const std::exception &e)
    {
        aviso::mensagem(QStringLiteral("Erro de Conexão c/ Servidor/Internet"), this);
        dm.GravaErro(QStringLiteral("Erro Select RT018 \"") + Titulo + QStringLiteral("\" – ") + Modelo,
                     QString::fromUtf8(e.what()));
        dm.Desconecta();
    }
}

std::optional<QVariant> TfrmRelLogAlteracao::frxReport1GetValue(const QString &VarName)
{
    static const QRegularExpression elemento(QStringLiteral("^element([0-9]{1,2})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = elemento.match(VarName);
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (n < 1 || n > 10)
        return std::nullopt;
    const int rec = frxUserDataSet1.RecNo();
    registro = rec >= 0 && rec < listaRegistros.size() ? listaRegistros[rec] : QStringList();
    QString valor = registro.value(n - 1);
    if (n == 2)
        valor = dataDoLog(valor);
    else if (n == 8 && valor == u"A")
        valor = QStringLiteral("Alteração");
    else if (n == 8 && valor == u"E")
        valor = QStringLiteral("Exclusão");
    return QVariant(valor);
}

void TfrmRelLogAlteracao::closeEvent(QCloseEvent *event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TfrmRelLogAlteracao::FormClose()
{
    liberaConsultaCompartilhada();
}
