#include "reports/base/RelatorioBase.h"

#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Contexto.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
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
#include <optional>

TRelatorioBase::TRelatorioBase(QWidget *parent, const QString &titulo)
    : QWidget(parent, Qt::Window), janelas::BaseRelatorio(this)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    edtQuantLinhas->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtQuantLinhas));
    btnImprime->setCursor(Qt::PointingHandCursor);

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
    QGridLayout *g = gradeLojaEPeriodo();
    g->setHorizontalSpacing(10);
    auto *limite = new QHBoxLayout;
    limite->addWidget(lblQuantLinhas);
    limite->addWidget(edtQuantLinhas);
    limite->addWidget(lblZero);
    limite->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(g);
    if (extra)
        layout->addLayout(extra);
    layout->addLayout(limite);
    layout->addStretch();
    layout->addLayout(linhaBotoes());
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
    iniciaFiltro(true);
    Data_Inicial = dtpInicio->date().toString(QStringLiteral("dd/MM/yyyy"));
    Data_Final = Data_Inicial;
}

void TRelatorioBase::cmbLojasChange()
{
    pLoja = cmbLojas->currentText().left(2);
    if (!confereLoja())
        pLoja.clear();
}

bool TRelatorioBase::dtpFinalChange()
{
    Data_Inicial = dtpInicio->date().toString(QStringLiteral("dd/MM/yyyy"));
    Data_Final = dtpFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
    return periodoValido();
}

bool TRelatorioBase::checaLojaEPeriodo()
{
    if (!lojaEscolhida())
        return false;
    // the entry may have been set without the change handler: the right is checked again
    pLoja = cmbLojas->currentText().left(2);
    if (!janelas::dadosDe(this).ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja);
        return false;
    }
    // an initial date moved past the final one is refused here too, not only when the final date changes
    return dtpFinalChange();
}

QString TRelatorioBase::lojaAtual(FormaLoja forma) const
{
    switch (forma)
    {
    case FormaLoja::Escolhida:
        return nomeLoja();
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
    TDataModulo1 &dm = janelas::dadosDe(this);
    TDataModule1R &dmr = janelas::relatoriosDe(this);
    const QString caminho = caminhoModelo(p.modelo, p.atualiza);
    report::Report &rel = p.relatorioProprio ? frxReport1 : dmr.frxReport11;
    // a row list read on the central module needs no query that outlives the print
    std::optional<db::DbQuery> central;
    // a report the engine cannot prepare fails as the print's statement does
    const janelas::Falha falha{.local = p.tagErro, .texto = p.textoErro.isEmpty() ? janelas::ErroConexao : p.textoErro};
    const bool feito = passoBanco(falha,
                                  [&]
                                  {
                                      if (p.central)
                                      {
                                          janelas::conectaNoPasso(dm);
                                          central.emplace(&dm.FDConnection1);
                                      }
                                      else
                                          janelas::conectaNoPasso(dmr);
                                      db::DbQuery &q = p.central ? *central : consultaRelatorio();
                                      q.Close();
                                      p.prepara(q);
                                      q.Open();
                                      if (q.Eof())
                                      {
                                          Mensagem(QStringLiteral("Não existem registros para esta pesquisa."));
                                          return;
                                      }
                                      if (p.linhas == Linhas::Lista)
                                          listaDeLinhas(q, p, dmr);
                                      else if (p.relatorioProprio)
                                          frxReport1.addDataset(&dmr.frxDBDataset1);
                                      if (!rel.loadFromFile(caminho))
                                      {
                                          Mensagem(p.faltaModelo.isEmpty() ? relatorios::FaltaModelo : p.faltaModelo);
                                          return;
                                      }
                                      variaveis(rel, p);
                                      if (!rel.prepare())
                                          throw db::DbError(QString(), rel.errorString());
                                      rel.showPreview(this);
                                  });
    if (feito)
        encerraConsulta(p.central);
}

void TRelatorioBase::fixaTodasAsLojas()
{
    cmbLojas->setCurrentIndex(0);
    pLoja = QStringLiteral("00");
    cmbLojas->setEnabled(false);
}

void TRelatorioBase::agrupaPor(int campo)
{
    m_campoGrupo = campo;
    primeiroElemento = 0;
    frxReport1.onBeforePrint = [this](report::ReportComponent &c)
    {
        if (c.name().compare(QStringLiteral("Line1"), Qt::CaseInsensitive) == 0)
            c.setVisible(primeiraDoGrupo());
    };
}

bool TRelatorioBase::primeiraDoGrupo() const
{
    const int rec = frxUserDataSet1.RecNo();
    if (!m_campoGrupo || rec < 0 || rec >= listaRegistros.size())
        return false;
    return !listaRegistros[rec].split(relatorios::Separador).value(*m_campoGrupo).isEmpty();
}

void TRelatorioBase::listaDeLinhas(db::DbQuery &q, const Impressao &p, TDataModule1R &dmr)
{
    listaRegistros.clear();
    for (q.First(); !q.Eof(); q.Next())
        listaRegistros << p.linha(q);
    q.First();
    frxUserDataSet1.setRecordCount(int(listaRegistros.size()));
    frxUserDataSet1.First();
    if (p.relatorioProprio)
        return;
    dmr.frxReport11.addDataset(&frxUserDataSet1);
    dmr.frxReport11.onGetValue = [this](const QString &n) { return frxUserDataSet1GetValue(n); };
    m_compartilhado = &dmr;
}

void TRelatorioBase::variaveis(report::Report &rel, const Impressao &p) const
{
    if (p.opcoesAposCarga)
    {
        rel.printOptions.showDialog = true;
        rel.printOptions.copies = 1;
    }
    rel.setVariable(QStringLiteral("LojaAtual"), lojaAtual(p.loja));
    versao(rel);
    rel.setVariable(QStringLiteral("DataIni"), dtpInicio->date());
    rel.setVariable(QStringLiteral("DataFim"), dtpFinal->date());
    if (p.variaveis)
        p.variaveis(rel);
}

void TRelatorioBase::encerraConsulta(bool central)
{
    if (central)
    {
        janelas::dadosDe(this).Desconecta();
        return;
    }
    fechaConsulta();
}

TRelatorioBase::~TRelatorioBase()
{
    // the shared report never calls back into a closed window
    if (m_compartilhado)
        m_compartilhado->frxReport11.onGetValue = nullptr;
}

void TRelatorioBase::FormClose()
{
    liberaConsultaCompartilhada(janelas::dadosDe(this));
}
