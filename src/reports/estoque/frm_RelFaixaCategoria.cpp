#include "reports/estoque/frm_RelFaixaCategoria.h"

#include "core/ColorButton.h"
#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/janelas/RelatorioImpressao.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "reports/estoque/Comum.h"
#include "reports/estoque/dados/EstoqueSql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString Nota = QStringLiteral("Pressione o Botão de Consulta p/Selecionar um Setor");
} // namespace

TRelFaixaCategoria::TRelFaixaCategoria(QWidget *parent, const QString &titulo, janelas::PartesRelatorio imprime)
    : TFormBase(parent), janelas::BaseRelatorio(this, (imprime.periodo = janelas::Periodo::Nenhum,
                                                       imprime.planilha = false, imprime.limite = false, imprime))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    btnImprime->setAutoDefault(false);
    const auto par = [this](QLineEdit *&codigo, QLineEdit *&descricao, QToolButton *&botao, const char *nome)
    {
        codigo = new QLineEdit(this);
        codigo->setMaxLength(11);
        codigo->setFixedWidth(100);
        codigo->setEnabled(false);
        descricao = new QLineEdit(this);
        descricao->setEnabled(false);
        botao = new QToolButton(this);
        botao->setText(QStringLiteral("..."));
        botao->setObjectName(QLatin1String(nome));
    };
    par(edt_Categoria, edt_DescCategoria, btn1, "btn1");
    par(edt_Categoria2, edt_DescCategoria2, btn2, "btn2");
    edt_Categoria->setObjectName(QStringLiteral("edt_Categoria"));
    edt_Categoria2->setObjectName(QStringLiteral("edt_Categoria2"));
    connect(btn1, &QToolButton::clicked, this, &TRelFaixaCategoria::btn1Click);
    connect(btn2, &QToolButton::clicked, this, &TRelFaixaCategoria::btn2Click);
    // the categories before the print
    setTabOrder(btn2, btnImprime);
}

int TRelFaixaCategoria::montaCategorias(QGridLayout *g, int linha)
{
    g->addWidget(janelas::rotulo(QStringLiteral("Categoria Inicial"), this), linha, 0, 1, 3);
    g->addWidget(btn1, linha + 1, 0);
    g->addWidget(edt_Categoria, linha + 1, 1);
    g->addWidget(edt_DescCategoria, linha + 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Categoria Final"), this), linha + 2, 0, 1, 3);
    g->addWidget(btn2, linha + 3, 0);
    g->addWidget(edt_Categoria2, linha + 3, 1);
    g->addWidget(edt_DescCategoria2, linha + 3, 2);
    g->addWidget(janelas::rotulo(Nota, this), linha + 4, 0, 1, 3);
    g->setColumnStretch(2, 1);
    return linha + 5;
}

void TRelFaixaCategoria::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TRelFaixaCategoria::btn1Click()
{
    BotaoConsulta(QStringLiteral("1"));
}

void TRelFaixaCategoria::btn2Click()
{
    BotaoConsulta(QStringLiteral("2"));
}

void TRelFaixaCategoria::BotaoConsulta(const QString &lChamada)
{
    const auto c = consulta::abre<TfrmConsCategorias>(this).value_or(CategoriaConsultada{});
    const bool primeira = lChamada == u"1";
    (primeira ? edt_Categoria : edt_Categoria2)->setText(c.categoria);
    (primeira ? edt_DescCategoria : edt_DescCategoria2)->setText(c.descricao);
}

bool TRelFaixaCategoria::checaLojaECategorias()
{
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Informe a Loja"), QStringLiteral("Loja"));
        cmbLojas->setFocus();
        return false;
    }
    // the look-up closed without a choice leaves its blank mask: no category
    if (estoque::categoriaVazia(edt_Categoria->text()) || estoque::categoriaVazia(edt_Categoria2->text()))
    {
        Mensagem(QStringLiteral("Informe a Categoria"), QStringLiteral("Categoria"));
        edt_Categoria->setFocus();
        return false;
    }
    if (edt_Categoria->text() > edt_Categoria2->text())
    {
        Mensagem(QStringLiteral("Categoria Final deve ser Superior a Inicial"), QStringLiteral("Categoria"));
        edt_Categoria->setFocus();
        return false;
    }
    m_loja = cmbLojas->currentText().left(2);
    return true;
}

bool TRelFaixaCategoria::imprimeModulo(const std::function<void(TDataModule1R &)> &abre, const QString &tagErro,
                                       const QString &modelo, bool atualiza, const QString &tituloFalta)
{
    TDataModule1R &dmr = relatorios();
    if (!abreImpressao({.local = tagErro, .noRelatorio = true}, [&] { abre(dmr); }))
        return false;
    report::Report &rel = dmr.frxReport11;
    if (!rel.loadFromFile(caminhoModelo(modelo, atualiza)))
    {
        Mensagem(relatorios::FaltaModelo, tituloFalta);
        return true;
    }
    const QString loja = primeiraLoja();
    rel.setVariable(QStringLiteral("Loja"), loja);
    rel.setVariable(QStringLiteral("Cliente"), loja);
    versao(rel);
    previa(rel);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------

TfrmRelEstoqueSecao::TfrmRelEstoqueSecao(QWidget *parent)
    : TRelFaixaCategoria(parent, QStringLiteral("Relatório de Estoque p/ Seção - EST010"))
{
    setObjectName(QStringLiteral("frmRelEstoqueSecao"));
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), 0, 0, 1, 3);
    g->addWidget(cmbLojas, 1, 0, 1, 3);
    montaCategorias(g, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addLayout(g);
    layout->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprime);
    layout->addLayout(botoes);
    resize(560, 300);
    FormCreate();
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelEstoqueSecao::btnImprimeClick);
}

TfrmRelEstoqueSecao::~TfrmRelEstoqueSecao() = default;

void TfrmRelEstoqueSecao::FormShow()
{
    iniciaFiltro(true);
}

bool TfrmRelEstoqueSecao::contaRegistros(const estoque::sql::FaixaCategorias &faixa)
{
    TDataModulo1 &dm = dados();
    // disconnected after, whatever the count gave
    const bool contou = janelas::passoBanco(
        this, {.local = QStringLiteral("Erro Select frmRelEstoqueSecao, Contagem EST010"), .desconecta = false},
        [&]
        {
            janelas::conectaNoPasso(dm);
            pRecnos = estoque::sql::contaEstoqueFaixa(dm.FDConnection1, faixa);
        });
    fechaConsultaCompartilhada(dm);
    dm.Desconecta();
    return contou;
}

void TfrmRelEstoqueSecao::btnImprimeClick()
{
    if (!checaLojaECategorias())
        return;
    const estoque::sql::FaixaCategorias faixa{edt_Categoria->text(), edt_Categoria2->text(),
                                              codigoLoja() == u"00" ? QString() : codigoLoja()};
    if (!contaRegistros(faixa))
        return;
    Mensagem(QStringLiteral("Serão Impressos ") + QString::number(pRecnos) + QStringLiteral(" Registros"),
             QStringLiteral("Impressão"));
    imprimeModulo([&](TDataModule1R &relatorio) { estoque::sql::abreEstoqueFaixa(relatorio, faixa); },
                  QStringLiteral("Erro DataModulo1R, Select frmRelEstoqueSecao"), QStringLiteral("Rel_EtoqueSecao.fr3"),
                  false, QStringLiteral("Impressão Rel.Estoque p/Seção"));
}

// ---------------------------------------------------------------------------------------------------------------

TfrmRelCmvEstatico::TfrmRelCmvEstatico(QWidget *parent)
    : TRelFaixaCategoria(parent, QStringLiteral("Relatório de Vendas (CMV) - Estático por Setor - MVE002"),
                         {.imprime = QStringLiteral("Imprime Relatório"), .alturaImprime = 34, .imprimeCor = true})
{
    setObjectName(QStringLiteral("frmRelCmvEstatico"));
    edt_Inicial = estoque::campoData(this, "edt_Inicial");
    edt_Final = estoque::campoData(this, "edt_Final");
    setTabOrder(edt_Final, btnImprime);
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), 0, 0, 1, 3);
    g->addWidget(cmbLojas, 1, 0, 1, 3);
    auto *datas = new QGridLayout;
    datas->addWidget(janelas::rotulo(QStringLiteral("Data Inicial"), this), 0, 0);
    datas->addWidget(janelas::rotulo(QStringLiteral("Data Final"), this), 0, 1);
    datas->addWidget(edt_Inicial, 1, 0);
    datas->addWidget(edt_Final, 1, 1);
    datas->setColumnStretch(2, 1);
    g->addLayout(datas, 2, 0, 1, 3);
    montaCategorias(g, 3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addLayout(g);
    layout->addStretch();
    layout->addWidget(btnImprime);
    resize(560, 360);
    FormCreate();
    OnKeyPress(edt_Inicial, &TfrmRelCmvEstatico::edt_InicialKeyPress);
    OnKeyPress(edt_Final, &TfrmRelCmvEstatico::edt_InicialKeyPress);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelCmvEstatico::Btc1Click);
}

TfrmRelCmvEstatico::~TfrmRelCmvEstatico() = default;

void TfrmRelCmvEstatico::FormShow()
{
    // the central module's shared query reads its long results in big blocks from here on
    blocoConsultaCompartilhada(dados(), 200000);
    iniciaFiltro(false);
    if (cmbLojas->count() == 1)
        cmbLojas->setCurrentIndex(0);
}

void TfrmRelCmvEstatico::edt_InicialKeyPress(QObject *Sender, QChar &Key)
{
    auto *e = qobject_cast<QLineEdit *>(Sender);
    if (Key == QChar(13) && e)
        e->setText(TFuncGerais::Verifica_FormataData(e->text()));
}

void TfrmRelCmvEstatico::Btc1Click()
{
    if (!checaLojaECategorias())
        return;
    // typed or formatted, a date is read day first; an empty one stays empty
    QString dias[2];
    QLineEdit *campos[2] = {edt_Inicial, edt_Final};
    for (int i = 0; i < 2; ++i)
    {
        const QString t = campos[i]->text().trimmed();
        if (t.isEmpty())
            continue;
        const auto d = leDataCampo(t);
        if (!d)
        {
            Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
            campos[i]->setFocus();
            return;
        }
        dias[i] = TFuncGerais::Dat_Car(*d);
    }
    const estoque::sql::FaixaCategorias faixa{edt_Categoria->text(), edt_Categoria2->text(), codigoLoja()};
    imprimeModulo([&](TDataModule1R &relatorio) { estoque::sql::abreCmvFaixa(relatorio, faixa, dias[0], dias[1]); },
                  QStringLiteral("Erro DataModulo1R, Select frmRelCmvEstatico"),
                  QStringLiteral("Rel_CmvEstatico-2.fr3"), true, QString());
}
