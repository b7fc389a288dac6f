#include "pos/relatorios/frm_FechamentoOpe.h"

#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "core/usuarios/UsuariosComum.h"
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
    const qsizetype fim = entrada.indexOf(QLatin1String(" | "));
    return (fim < 0 ? entrada.mid(3) : entrada.mid(3, fim - 3)).trimmed();
}
QDate dataDe(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}
} // namespace

TfrmFechamentoBase::TfrmFechamentoBase(const QString &titulo, const QString &nome, QWidget *parent)
    : TFormBase(parent), janelas::BaseRelatorio(this, {.periodo = janelas::Periodo::Digitado,
                                                       .planilha = false,
                                                       .limite = false,
                                                       .imprime = QStringLiteral("Imprime Relatório")}),
      m_nome(nome)
{
    setWindowTitle(titulo);
    chk1 = new QCheckBox(QStringLiteral("Escolhe a Loja ?"), this);
    cmbLojas->setMinimumWidth(260);
    cmbLojas->setEnabled(false);

    m_campos = new QGridLayout;
    m_campos->addWidget(lblInicio, 0, 0);
    m_campos->addWidget(edt_Inicial, 0, 1);
    m_campos->addWidget(lblFinal, 0, 2);
    m_campos->addWidget(edt_Final, 0, 3);
    m_campos->addWidget(new QLabel(QStringLiteral("Data do Movimento e Não do Fechamento"), this), 1, 0, 1, 4);
    m_campos->addWidget(chk1, 2, 0, 1, 2);
    m_campos->addWidget(cmbLojas, 3, 0, 1, 4);
    m_campos->addWidget(
        new QLabel(QStringLiteral("Se escolhe Loja Estiver Desmarcado, Todas as Lojas Serão Impressas."), this), 4, 0,
        1, 4);
    m_campos->setColumnStretch(4, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprime);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(m_campos);
    raiz->addStretch();
    raiz->addLayout(botoes);
    resize(520, 300);

    connect(chk1, &QCheckBox::toggled, this, [this] { EscolheLoja(); });
    connect(btnImprime, &QPushButton::clicked, this, [this] { Btc1Click(); });
}

void TfrmFechamentoBase::ligaDatas()
{
    FormCreate();
    for (QLineEdit *e : {edt_Inicial, edt_Final})
        OnKeyPress(e,
                   [this, e](QObject *, QChar &k)
                   {
                       if (k == QChar(13))
                           edt_InicialKeyPress(e);
                   });
    OnExit(edt_Inicial, &TFormBase::Datas);
}

void TfrmFechamentoBase::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    FormShow();
}

void TfrmFechamentoBase::closeEvent(QCloseEvent *event)
{
    relatorios().Desconecta();
    usuarios::desconecta(dados());
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}

void TfrmFechamentoBase::FormShow()
{
    // every store of the chain: the reports check no store right
    cmbLojas->clear();
    for (qsizetype i = 1; i < sessao().lojasRede.size(); ++i)
        cmbLojas->addItem(sessao().lojasRede[i].left(2) + u'-' + nomeDaEntrada(sessao().lojasRede[i]));
    if (cmbLojas->count() == 1)
    {
        cmbLojas->setCurrentIndex(0);
        edt_Inicial->setFocus();
    }
    else
    {
        cmbLojas->setCurrentIndex(-1);
        chk1->setFocus();
    }
}

void TfrmFechamentoBase::EscolheLoja()
{
    cmbLojas->setEnabled(chk1->isChecked());
    if (chk1->isChecked())
        cmbLojas->setFocus();
    else
    {
        cmbLojas->setCurrentIndex(-1);
        btnImprime->setFocus();
    }
}

void TfrmFechamentoBase::edt_InicialKeyPress(QLineEdit *campo)
{
    const QString texto = campo->text().trimmed();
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
    if (d.size() == 6)
        d = d.left(4) + QStringLiteral("20") + d.mid(4);
    const QDate data = dataDe(d.mid(0, 2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 4));
    if (!data.isValid() || d.size() != 8)
    {
        Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
        campo->clear();
        return;
    }
    campo->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
}

bool TfrmFechamentoBase::periodo(bool final, QString *d1, QString *d2)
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

bool TfrmFechamentoBase::temMovimento(Relatorio r, const QString &d1, const QString &d2)
{
    if (!janelas::conecta(this))
    {
        Mensagem(janelas::ProblemaConexao, janelas::TituloConexaoBanco);
        return false;
    }
    bool tem = false;
    janelas::passoBanco(this, janelas::semConexaoMantida(QStringLiteral("Busca SQL DataModulo1, ") + m_nome),
                        [&] { tem = fechamento::temMovimento(dados().FDConnection1, r, d1, d2, p_Loja); });
    return tem;
}

void TfrmFechamentoBase::imprime(Relatorio r, const QString &d1, const QString &d2, const QString &modelo,
                                 const QString &tituloModelo, const QString &cliente)
{
    if (!temMovimento(r, d1, d2))
    {
        Mensagem(QStringLiteral("Não Encontrei Movimento na Data"), QStringLiteral("Acesso ao Banco NFe"));
        return;
    }
    if (!Confirma(QStringLiteral("Confirma Impressão ?")))
        return;
    if (!abreImpressao({.local = QStringLiteral("Busca SQL DataModule1R, ") + m_nome},
                       [&] { fechamento::abre(consultaRelatorio(), r, d1, d2, p_Loja); }))
        return;
    if (relatorios().CarregaRelatorio(modelo, tituloModelo, true, this))
    {
        report::Report &rel = relatorios().frxReport11;
        rel.setVariable(QStringLiteral("Loja"), primeiraLoja());
        rel.setVariable(QStringLiteral("Cliente"), cliente);
        versao(rel);
        previa(rel);
    }
    fechaConsulta();
    close();
}

void TfrmFechamentoBase::avisa(const QString &texto)
{
    Mensagem(texto);
}

TfrmFechamentoOpeSintetico::TfrmFechamentoOpeSintetico(QWidget *parent)
    : TfrmFechamentoBase(QStringLiteral("Relatório Fechamento Operadores - RFO001"),
                         QStringLiteral("FechamentoOpeSintetico"), parent)
{
    setObjectName(QStringLiteral("frmFechamentoOpeSintetico"));
    edt_Final->hide();
    lblFinal->hide();
    opRd_Data = new QGroupBox(this);
    rdAnalitico = new QRadioButton(QStringLiteral("0 Relatório Analítico"), opRd_Data);
    rdSintetico = new QRadioButton(QStringLiteral("1 Relatório Sintético"), opRd_Data);
    rdAnalitico->setChecked(true);
    auto *v = new QVBoxLayout(opRd_Data);
    v->addWidget(rdAnalitico);
    v->addWidget(rdSintetico);
    m_campos->addWidget(opRd_Data, 5, 0, 1, 4);
    resize(520, 380);
    ligaDatas();
}

TfrmFechamentoOpeSintetico::~TfrmFechamentoOpeSintetico() = default;

void TfrmFechamentoOpeSintetico::Btc1Click()
{
    edt_Final->setText(edt_Inicial->text());
    QString d1, d2;
    if (!periodo(false, &d1, &d2))
        return;
    const bool sintetico = rdSintetico->isChecked();
    imprime(sintetico ? Relatorio::Sintetico : Relatorio::Analitico, d1, d2,
            sintetico ? QStringLiteral("Rel_FechamentoOperador2_3.fr3")
                      : QStringLiteral("Rel_FechamentoOperador_2.fr3"),
            QString(), primeiraLoja());
}

TfrmFechamentoModalidade::TfrmFechamentoModalidade(QWidget *parent)
    : TfrmFechamentoBase(QStringLiteral("Relatório Fechamento p/ Modalidade de Pagamento - FEM001"),
                         QStringLiteral("FechamentoModalidade"), parent)
{
    setObjectName(QStringLiteral("frmFechamentoModalidade"));
    ligaDatas();
}

TfrmFechamentoModalidade::~TfrmFechamentoModalidade() = default;

void TfrmFechamentoModalidade::Btc1Click()
{
    QString d1, d2;
    if (!periodo(true, &d1, &d2))
        return;
    imprime(Relatorio::Modalidade, d1, d2, QStringLiteral("Rel_FechamentoModalidade.fr3"),
            QStringLiteral("Impressão da Nota 3"),
            QStringLiteral(" De ") + edt_Inicial->text() + QStringLiteral(" a ") + edt_Final->text());
}
