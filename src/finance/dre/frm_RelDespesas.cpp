#include "finance/dre/frm_RelDespesas.h"

#include "core/Data_Module1R.h"
#include "core/FormRegistry.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBancoMostra.h"
#include "finance/dre/dados/ListagensSql.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr int LimitePadrao = 50000;
} // namespace

const TfrmRelDespesas::Listagem TfrmRelDespesas::Despesas = {
    .registro = QStringLiteral("TfrmRelDespesas"),
    .nome = QStringLiteral("frmRelDespesas"),
    .titulo = QStringLiteral("Despesas / Listagem"),
    .prepara = finance::dre::listagemDespesas,
    .modelo = QStringLiteral("Despesas_Cadastro.fr3"),
    .relatorio = QStringLiteral("RT029"),
    .descricao = QStringLiteral("Despesas / Listagem – RelDespesasListagem.fr3"),
    .local = QStringLiteral("Erro Select RT029 \"Despesas / Listagem\" – RelDespesasListagem.fr3"),
};
const TfrmRelDespesas::Listagem TfrmRelDespesas::Receitas = {
    .registro = QStringLiteral("TfrmRelReceitas"),
    .nome = QStringLiteral("frmRelReceitas"),
    .titulo = QStringLiteral("Receitas / Listagem"),
    .prepara = finance::dre::listagemReceitas,
    .modelo = QStringLiteral("Receitas_Cadastro.fr3"),
    .relatorio = QStringLiteral("RT030"),
    .descricao = QStringLiteral("Receitas / Listagem – RelReceitasListagem.fr3"),
    .local = QStringLiteral("Erro Select RT030 \"Receitas / Listagem\" – RelReceitasListagem.fr3"),
};

TfrmRelDespesas::TfrmRelDespesas(QWidget *parent, const janelas::MeiosRelatorio &m, const Listagem &listagem)
    : janelas::JanelaRelatorio<QWidget>(parent, m, {.periodo = janelas::Periodo::Nenhum}), m_listagem(listagem)
{
    forms::nomeia(this, listagem.registro);
    setupUi();
    connect(cmbLojas, &QComboBox::activated, this, &TfrmRelDespesas::cmbLojasChange);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelDespesas::btnImprimeClick);
}

TfrmRelDespesas::~TfrmRelDespesas() = default;

void TfrmRelDespesas::setupUi()
{
    setObjectName(m_listagem.nome);
    setWindowTitle(m_listagem.titulo);
    cmbLojas->setMinimumWidth(280);
    edtQuantLinhas->clear(); // "0" once shown
    btnExcel->setToolTip(QStringLiteral("Exportar..."));
    btnImprime->setToolTip(QStringLiteral("Imprimir..."));
    // plain buttons, the spreadsheet one first in the tab order as on the row
    for (QPushButton *b : {btnImprime, btnExcel})
        b->setMinimumHeight(0);
    setTabOrder(edtQuantLinhas, btnExcel);
    setTabOrder(btnExcel, btnImprime);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Loja:"), this), 0, 0);
    g->addWidget(cmbLojas, 0, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(lblQuantLinhas, 1, 0);
    g->addWidget(edtQuantLinhas, 1, 1);
    g->addWidget(lblZero, 1, 2);
    g->setColumnStretch(3, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(linhaBotoes());
}

void TfrmRelDespesas::Mensagem(const QString &texto)
{
    ui::showMessage(texto, QString(), ui::MsgKind::Plain, this);
}

void TfrmRelDespesas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_mostrada)
        FormShow();
}

void TfrmRelDespesas::FormShow()
{
    m_mostrada = true;
    btnExcel->setEnabled(false);
    {
        const QSignalBlocker calado(cmbLojas);
        iniciaFiltro(true);
        cmbLojas->setCurrentIndex(0);
    }
    pLoja = QStringLiteral("00");
    cmbLojas->setEnabled(false);
    edtQuantLinhas->setText(QStringLiteral("0"));
    edtQuantLinhas->setReadOnly(true);
}

void TfrmRelDespesas::cmbLojasChange()
{
    pLoja = cmbLojas->currentText().left(2);
    if (meios().acessos.ChecaUsuLoja(pLoja))
        return;
    Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja);
    {
        const QSignalBlocker calado(cmbLojas);
        cmbLojas->setCurrentIndex(-1);
    }
    if (cmbLojas->isVisible())
        cmbLojas->showPopup();
}

void TfrmRelDespesas::btnImprimeClick()
{
    if (!lojaEscolhida())
        return;
    const auto mostra = [this](const QString &texto, const QString &) { Mensagem(texto); };
    if (!janelas::conectaRelatorios(relatorios(), mostra, janelas::ErroConexao, QString()))
        return;
    const int limite = edtQuantLinhas->text().toInt();
    db::DbQuery &q = consultaRelatorio();
    const janelas::Falha falha{.local = m_listagem.local, .depois = [this] { relatorios().Desconecta(); }};
    if (!janelas::passoBanco(meios(), mostra, falha,
                             [&]
                             {
                                 m_listagem.prepara(q, limite > 0 ? limite : LimitePadrao);
                                 q.Open();
                             }))
        return;
    if (q.Eof())
        Mensagem(QStringLiteral("Não existem registros para esta pesquisa."));
    else
    {
        report::Report &rel = relatorios().frxReport11;
        if (!rel.loadFromFile(caminhoModelo(m_listagem.modelo, false)))
            Mensagem(QStringLiteral("ATENÇÃO: Relatório %1 Não Encontrado. Avise ao Suporte.\n%2")
                         .arg(m_listagem.relatorio, m_listagem.descricao));
        else
        {
            rel.printOptions.showDialog = false;
            rel.setVariable(QStringLiteral("LojaAtual"), nomeLoja());
            versao(rel);
            rel.showPreview(this);
            rel.printOptions.showDialog = true;
        }
    }
    fechaConsulta();
}

void TfrmRelDespesas::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

void TfrmRelDespesas::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}
