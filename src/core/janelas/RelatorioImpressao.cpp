#include "core/janelas/RelatorioImpressao.h"

#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cmath>

namespace janelas
{
namespace
{
// Watches a plain window for its first showing and its closing.
class VigiaJanelaSolta : public QObject
{
public:
    VigiaJanelaSolta(QWidget *janela, std::function<void()> primeira, std::function<void()> fecha)
        : QObject(janela), m_primeira(std::move(primeira)), m_fecha(std::move(fecha))
    {
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == parent())
        {
            if (evento->type() == QEvent::Show && !m_mostrada)
            {
                m_mostrada = true;
                if (m_primeira)
                    m_primeira();
            }
            else if (evento->type() == QEvent::Close && m_fecha)
                m_fecha();
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_primeira;
    std::function<void()> m_fecha;
    bool m_mostrada = false;
};
} // namespace

void janelaSolta(QWidget *janela, const QString &titulo, std::function<void()> primeira, std::function<void()> fecha)
{
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->setWindowTitle(titulo);
    new VigiaJanelaSolta(janela, std::move(primeira), std::move(fecha));
}

ImpressaoUmPasso::ImpressaoUmPasso()
{
    frxReport1.addDataset(&frxUserDataSet1);
    // the template may ask the elements as the report's names or as the user dataset's fields
    frxUserDataSet1.onGetValue = [this](const QString &n) { return frxUserDataSet1GetValue(n).value_or(QVariant()); };
    frxReport1.onGetValue = [this](const QString &n) { return frxUserDataSet1GetValue(n); };
}

ImpressaoUmPasso::~ImpressaoUmPasso()
{
    // the shared report never calls back into a closed window
    if (m_compartilhado)
        m_compartilhado->onGetValue = nullptr;
}

std::optional<QVariant> ImpressaoUmPasso::frxUserDataSet1GetValue(const QString &VarName) const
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

void ImpressaoUmPasso::agrupaPor(int campo)
{
    m_campoGrupo = campo;
    primeiroElemento = 0;
    frxReport1.onBeforePrint = [this](report::ReportComponent &c)
    {
        if (c.name().compare(QStringLiteral("Line1"), Qt::CaseInsensitive) == 0)
            c.setVisible(primeiraDoGrupo());
    };
}

bool ImpressaoUmPasso::primeiraDoGrupo() const
{
    const int rec = frxUserDataSet1.RecNo();
    if (!m_campoGrupo || rec < 0 || rec >= listaRegistros.size())
        return false;
    return !listaRegistros[rec].split(relatorios::Separador).value(*m_campoGrupo).isEmpty();
}

void ImpressaoUmPasso::listaDeLinhas(db::DbQuery &q, const Impressao &p, report::Report *compartilhado)
{
    listaRegistros.clear();
    for (q.First(); !q.Eof(); q.Next())
        listaRegistros << p.linha(q);
    q.First();
    frxUserDataSet1.setRecordCount(int(listaRegistros.size()));
    frxUserDataSet1.First();
    if (!compartilhado)
        return;
    compartilhado->addDataset(&frxUserDataSet1);
    compartilhado->onGetValue = [this](const QString &n) { return frxUserDataSet1GetValue(n); };
    m_compartilhado = compartilhado;
}

// ---- the root's one-step print ----

ImpressaoUmPasso &BaseRelatorio::impressao() const
{
    return *m_umPasso;
}

void BaseRelatorio::janelaUmPasso(const QString &titulo, std::function<void()> mostra, std::function<void()> imprime)
{
    janelaSolta(m_janela, titulo, std::move(mostra), [this] { encerraUmPasso(); });
    QObject::connect(btnImprime, &QPushButton::clicked, m_janela, std::move(imprime));
}

void BaseRelatorio::iniciaUmPasso()
{
    btnExcel->setEnabled(false);
    iniciaFiltro(true);
}

void BaseRelatorio::montaUmPasso(QGridLayout *extra)
{
    QGridLayout *g = gradeLojaEPeriodo();
    g->setHorizontalSpacing(10);
    auto *linhas = new QHBoxLayout;
    linhas->addWidget(lblQuantLinhas);
    linhas->addWidget(edtQuantLinhas);
    linhas->addWidget(lblZero);
    linhas->addStretch();
    auto *layout = new QVBoxLayout(m_janela);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(g);
    if (extra)
        layout->addLayout(extra);
    layout->addLayout(linhas);
    layout->addStretch();
    layout->addLayout(linhaBotoes());
}

void BaseRelatorio::cmbLojasChange()
{
    confereLoja();
}

bool BaseRelatorio::dtpFinalChange()
{
    return periodoValido();
}

bool BaseRelatorio::checaLojaEPeriodo()
{
    if (!lojaEscolhida())
        return false;
    // the entry may have been set without the change handler: the right is checked again
    const QString loja = cmbLojas->currentText().left(2);
    if (!m_meios.acessos.ChecaUsuLoja(loja))
    {
        avisa(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + loja);
        return false;
    }
    // an initial date moved past the final one is refused here too, not only when the final date changes
    return dtpFinalChange();
}

QString BaseRelatorio::lojaAtual(FormaLoja forma) const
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

void BaseRelatorio::imprime(const Impressao &p)
{
    Banco &banco = m_meios.banco;
    TDataModule1R &dmr = relatorios();
    ImpressaoUmPasso &umPasso = impressao();
    const QString caminho = caminhoModelo(p.modelo, p.atualiza);
    report::Report &rel = p.relatorioProprio ? umPasso.frxReport1 : dmr.frxReport11;
    // a row list read on the central module needs no query that outlives the print
    std::optional<db::DbQuery> central;
    // a report the engine cannot prepare fails as the print's statement does
    const Falha falha{.local = p.tagErro, .texto = p.textoErro.isEmpty() ? ErroConexao : p.textoErro};
    const bool feito = passoBanco(falha,
                                  [&]
                                  {
                                      if (p.central)
                                      {
                                          conectaNoPasso(banco);
                                          central.emplace(&banco.conexao());
                                      }
                                      else
                                          conectaNoPasso(dmr);
                                      db::DbQuery &q = p.central ? *central : consultaRelatorio();
                                      q.Close();
                                      p.prepara(q);
                                      q.Open();
                                      if (q.Eof())
                                      {
                                          avisa(QStringLiteral("Não existem registros para esta pesquisa."));
                                          return;
                                      }
                                      if (p.linhas == Linhas::Lista)
                                          umPasso.listaDeLinhas(q, p, p.relatorioProprio ? nullptr : &dmr.frxReport11);
                                      else if (p.relatorioProprio)
                                          umPasso.frxReport1.addDataset(&dmr.frxDBDataset1);
                                      if (!rel.loadFromFile(caminho))
                                      {
                                          avisa(p.faltaModelo.isEmpty() ? relatorios::FaltaModelo : p.faltaModelo);
                                          return;
                                      }
                                      variaveis(rel, p);
                                      if (!rel.prepare())
                                          throw db::DbError(QString(), rel.errorString());
                                      rel.showPreview(m_janela);
                                  });
    if (feito)
        encerraConsulta(p.central);
}

void BaseRelatorio::fixaTodasAsLojas()
{
    cmbLojas->setCurrentIndex(0);
    cmbLojas->setEnabled(false);
}

void BaseRelatorio::agrupaPor(int campo)
{
    impressao().agrupaPor(campo);
}

void BaseRelatorio::variaveis(report::Report &rel, const Impressao &p) const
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

void BaseRelatorio::encerraConsulta(bool central)
{
    if (central)
    {
        m_meios.banco.Desconecta();
        return;
    }
    fechaConsulta();
}

void BaseRelatorio::encerraUmPasso()
{
    liberaConsultaCompartilhada(m_meios.banco);
}

void BaseRelatorio::avisa(const QString &texto)
{
    ui::showMessage(texto, QString(), ui::MsgKind::Plain, m_janela);
}

void BaseRelatorio::ligaUmPasso()
{
    m_umPasso = std::make_unique<ImpressaoUmPasso>();
    edtQuantLinhas->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtQuantLinhas));
    btnImprime->setCursor(Qt::PointingHandCursor);
    QObject::connect(cmbLojas, &QComboBox::activated, m_janela, [this] { cmbLojasChange(); });
    QObject::connect(dtpFinal, &TSeletorData::dateChanged, m_janela, [this] { dtpFinalChange(); });
}

BaseRelatorio::~BaseRelatorio() = default;
} // namespace janelas
