#include "reports/base/RelatorioBase.h"

#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cmath>

TRelatorioBase::TRelatorioBase(QWidget *parent, const QString &titulo) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    cmbLojas = new QComboBox(this);
    cmbLojas->setObjectName(QStringLiteral("cmbLojas"));
    cmbLojas->setMinimumWidth(300);
    lblInicio = janelas::rotulo(QStringLiteral("Data inicial:"), this);
    lblFinal = janelas::rotulo(QStringLiteral("Data final:"), this);
    dtpInicio = novoSeletorData(this);
    dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
    dtpFinal = novoSeletorData(this);
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    lblQuantLinhas = janelas::rotulo(QStringLiteral("Quantidade de linhas de retorno:"), this);
    lblZero = janelas::rotulo(QStringLiteral("Zero retorna todos os registros."), this);
    edtQuantLinhas = new QLineEdit(QStringLiteral("0"), this);
    edtQuantLinhas->setObjectName(QStringLiteral("edtQuantLinhas"));
    edtQuantLinhas->setFixedWidth(80);
    edtQuantLinhas->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtQuantLinhas));
    btnImprime = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprime->setObjectName(QStringLiteral("btnImprime"));
    btnImprime->setMinimumHeight(32);
    btnImprime->setCursor(Qt::PointingHandCursor);
    btnExcel = new QPushButton(QStringLiteral("Planilha"), this);
    btnExcel->setObjectName(QStringLiteral("btnExcel"));
    btnExcel->setMinimumHeight(32);

    connect(cmbLojas, &QComboBox::activated, this, [this] { cmbLojasChange(); });
    connect(dtpFinal, &TSeletorData::dateChanged, this, [this] { dtpFinalChange(); });
    connect(btnImprime, &QPushButton::clicked, this, [this] { btnImprimeClick(); });
    frxReport1.addDataset(&frxUserDataSet1);
    // the template may ask the elements as the report's names or as the user dataset's fields
    frxUserDataSet1.onGetValue = [this](const QString &n) { return frxUserDataSet1GetValue(n).value_or(QVariant()); };
    frxReport1.onGetValue = [this](const QString &n) { return frxUserDataSet1GetValue(n); };
}

void TRelatorioBase::montaJanela(QGridLayout *extra)
{
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this), 0, 0);
    g->addWidget(cmbLojas, 0, 1, 1, 3);
    g->addWidget(lblInicio, 1, 0);
    g->addWidget(dtpInicio, 1, 1);
    g->addWidget(lblFinal, 1, 2);
    g->addWidget(dtpFinal, 1, 3);
    g->setColumnStretch(4, 1);
    auto *limite = new QHBoxLayout;
    limite->addWidget(lblQuantLinhas);
    limite->addWidget(edtQuantLinhas);
    limite->addWidget(lblZero);
    limite->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnExcel);
    botoes->addWidget(btnImprime);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(g);
    if (extra)
        layout->addLayout(extra);
    layout->addLayout(limite);
    layout->addStretch();
    layout->addLayout(botoes);
}

void TRelatorioBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TRelatorioBase::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TRelatorioBase::Mensagem(const QString &texto)
{
    ui::showMessage(texto, QString(), ui::MsgKind::Plain, this);
}

void TRelatorioBase::FormShow()
{
    btnExcel->setEnabled(false);
    cmbLojas->clear();
    cmbLojas->addItem(QStringLiteral("00-Todas as lojas"));
    for (qsizetype i = 1; i < vetLojasT.size(); ++i)
        cmbLojas->addItem(vetLojasT[i]);
    cmbLojas->setCurrentIndex(-1);
    const QDate hoje = relogio::hoje();
    Data_Inicial = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    Data_Final = Data_Inicial;
    dtpInicio->setDate(hoje);
    dtpFinal->setDate(hoje);
}

void TRelatorioBase::cmbLojasChange()
{
    pLoja = cmbLojas->currentText().left(2);
    if (pLoja.isEmpty() || (DataModulo1 && DataModulo1->ChecaUsuLoja(pLoja)))
        return;
    Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja);
    cmbLojas->setCurrentIndex(-1);
    pLoja.clear();
    cmbLojas->showPopup();
}

bool TRelatorioBase::dtpFinalChange()
{
    Data_Inicial = dtpInicio->date().toString(QStringLiteral("dd/MM/yyyy"));
    Data_Final = dtpFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
    if (!dtpInicio->date().isValid() || !dtpFinal->date().isValid() || dtpFinal->date() >= dtpInicio->date())
        return true;
    Mensagem(QStringLiteral("A data inicial não pode ser maior que a data final."));
    dtpFinal->setDate(relogio::hoje());
    return false;
}

bool TRelatorioBase::lojaEscolhida()
{
    if (cmbLojas->currentIndex() >= 0)
        return true;
    Mensagem(QStringLiteral("Selecione uma loja."));
    return false;
}

bool TRelatorioBase::checaLojaEPeriodo()
{
    if (!lojaEscolhida())
        return false;
    // the entry may have been set without the change handler: the right is checked again
    pLoja = cmbLojas->currentText().left(2);
    if (!DataModulo1 || !DataModulo1->ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja);
        return false;
    }
    // an initial date moved past the final one is refused here too, not only when the final date changes
    return dtpFinalChange();
}

int TRelatorioBase::codigoLoja() const
{
    return cmbLojas->currentText().left(2).toInt();
}

std::optional<int> TRelatorioBase::limite() const
{
    const int n = TFuncGerais::So_NumerosT(edtQuantLinhas->text()).left(9).toInt();
    if (n <= 0)
        return std::nullopt;
    return n;
}

QString TRelatorioBase::dia(const TSeletorData *d) const
{
    return TFuncGerais::Dat_Car(d->date());
}

QString TRelatorioBase::primeiraLoja()
{
    if (vetLojasT.size() < 2)
        return QString();
    const QString &e = vetLojasT[1];
    const qsizetype barra = e.indexOf(u'|');
    return (barra < 0 ? e.mid(3) : e.mid(3, barra - 3)).trimmed();
}

QString TRelatorioBase::lojaAtual(FormaLoja forma) const
{
    switch (forma)
    {
    case FormaLoja::Escolhida:
        return TFuncGerais::parteTexto(cmbLojas->currentText(), relatorios::Separador);
    case FormaLoja::PrimeiraOuTodas:
        return codigoLoja() == 0 ? QStringLiteral("Todas as lojas") : primeiraLoja();
    case FormaLoja::Primeira:
        break;
    }
    return primeiraLoja();
}

std::optional<QVariant> TRelatorioBase::frxUserDataSet1GetValue(const QString &VarName) const
{
    if (!VarName.startsWith(QStringLiteral("element"), Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const int n = QStringView(VarName).mid(7).toInt(&ok);
    const int rec = frxUserDataSet1.RecNo();
    if (!ok || n < primeiroElemento || rec < 0 || rec >= listaRegistros.size())
        return std::nullopt;
    // by position in the row, so the template may ask in any order and more than once
    const QString &linha = listaRegistros[rec];
    // the copy kept holds the row's buffer: the same buffer is the same row
    if (linha.constData() != m_linhaCortada.constData() || linha.size() != m_linhaCortada.size())
    {
        m_linhaCortada = linha;
        m_camposCortados = linha.split(relatorios::Separador);
    }
    const QStringList &campos = m_camposCortados;
    const int i = n - primeiroElemento;
    if (i >= campos.size())
        return std::nullopt;
    QString campo = campos[i];
    if (!elementosNumericos.contains(n))
        return campo;
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    bool numero = false;
    const double v = brasil.toDouble(campo.trimmed().replace(u'.', u','), &numero);
    if (!numero)
        return campo;
    return brasil.toString(std::round(v * 100.0) / 100.0, 'f', 2);
}

void TRelatorioBase::imprime(const Impressao &p)
{
    TDataModule1R &dmr = *DataModule1R;
    const QString caminho = TDataModule1R::templatePath(p.modelo);
    if (p.atualiza && !QFileInfo::exists(caminho))
        TFuncGerais::ChecaRelatorio(caminho, p.modelo, Public_Leitura_Versao);
    report::Report &rel = p.relatorioProprio ? frxReport1 : dmr.frxReport11;
    try
    {
        if (!(p.central ? DataModulo1->Conecta() : dmr.Conecta()))
            throw db::DbError(QStringLiteral("08000"), QStringLiteral("Sem Conexão com Banco de Dados"));
        db::DbQuery &q = p.central ? DataModulo1->Qry1 : dmr.Qry1;
        q.Close();
        p.prepara(q);
        q.Open();
        if (q.Eof())
        {
            Mensagem(QStringLiteral("Não existem registros para esta pesquisa."));
            encerraConsulta(p.central);
            return;
        }
        if (p.linhas == Linhas::Lista)
        {
            listaRegistros.clear();
            for (q.First(); !q.Eof(); q.Next())
                listaRegistros << p.linha(q);
            q.First();
            frxUserDataSet1.setRecordCount(int(listaRegistros.size()));
            frxUserDataSet1.First();
            if (!p.relatorioProprio)
            {
                dmr.frxReport11.addDataset(&frxUserDataSet1);
                dmr.frxReport11.onGetValue = [this](const QString &n) { return frxUserDataSet1GetValue(n); };
                m_usaCompartilhado = true;
            }
        }
        else if (p.relatorioProprio)
            frxReport1.addDataset(&dmr.frxDBDataset1);
        if (!rel.loadFromFile(caminho))
        {
            Mensagem(p.faltaModelo.isEmpty() ? relatorios::FaltaModelo : p.faltaModelo);
            encerraConsulta(p.central);
            return;
        }
        if (p.opcoesAposCarga)
        {
            rel.printOptions.showDialog = true;
            rel.printOptions.copies = 1;
        }
        rel.setVariable(QStringLiteral("LojaAtual"), lojaAtual(p.loja));
        rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + Public_Versao);
        rel.setVariable(QStringLiteral("DataIni"), dtpInicio->date());
        rel.setVariable(QStringLiteral("DataFim"), dtpFinal->date());
        if (p.variaveis)
            p.variaveis(rel);
        if (!rel.prepare())
            throw std::runtime_error(rel.errorString().toStdString());
        rel.showPreview(this);
    }
    catch (const std::exception &e)
    {
        const auto *erroBanco = dynamic_cast<const db::DbError *>(&e);
        Mensagem(p.textoErro.isEmpty() ? janelas::ErroConexao : p.textoErro);
        if (DataModulo1)
        {
            DataModulo1->GravaErro(p.tagErro, erroBanco ? janelas::textoErro(*erroBanco) : QString::fromUtf8(e.what()));
            DataModulo1->Desconecta();
        }
        return;
    }
    encerraConsulta(p.central);
}

void TRelatorioBase::encerraConsulta(bool central)
{
    if (central)
    {
        DataModulo1->Qry1.Close();
        DataModulo1->Desconecta();
        return;
    }
    DataModule1R->Qry1.Close();
    DataModule1R->Desconecta();
}

TRelatorioBase::~TRelatorioBase()
{
    // the shared report never calls back into a closed window
    if (m_usaCompartilhado && DataModule1R)
        DataModule1R->frxReport11.onGetValue = nullptr;
}

void TRelatorioBase::FormClose()
{
    liberaConsultaCompartilhada();
}
