#include "finance/relatorios/frm_MovFinanEstoque.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/janelas/PassoBancoMostra.h"
#include "finance/relatorios/Periodo.h"
#include "finance/relatorios/dados/RelatoriosSql.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/report/StagingLocal.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "receipt/relatorios/Espelho.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString ModeloMovimento = QStringLiteral("Rel_MovFinEstoque-4.fr3");
const QString ModeloFimDia = QStringLiteral("RelFimDia.fr3");
const QString NaoEncontrado = QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte");

// The staged row, in the order of the figure fields below.
const QStringList ColunasMovimento = {QStringLiteral("custoini"),   QStringLiteral("entradas"),
                                      QStringLiteral("saidas"),     QStringLiteral("saldo"),
                                      QStringLiteral("saidacusto"), QStringLiteral("positivos"),
                                      QStringLiteral("negativos"),  QStringLiteral("saidamedio")};

QString figura(Money v)
{
    return br::formatFloat(QString::fromLatin1(br::MoneyFormat), v);
}
} // namespace

TfrmMovFinanEstoque::TfrmMovFinanEstoque(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.periodo = janelas::Periodo::Digitado,
                                                   .planilha = false,
                                                   .limite = false,
                                                   .imprime = QStringLiteral("Imprime Relatório")}),
      frxDBDataset1(QStringLiteral("frxDBDataset1"), ColunasMovimento)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    OnKeyPress(edt_Inicial, &TfrmMovFinanEstoque::edt_InicialKeyPress);
    OnKeyPress(edt_Final, &TfrmMovFinanEstoque::edt_InicialKeyPress);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmMovFinanEstoque::Btc1Click);
    frxReport11.addDataset(&frxDBDataset1);
}

TfrmMovFinanEstoque::~TfrmMovFinanEstoque() = default;

void TfrmMovFinanEstoque::setupUi()
{
    setObjectName(QStringLiteral("frmMovFinanEstoque"));
    setWindowTitle(QStringLiteral("Movimentação Financeira - MVE001"));
    QGridLayout *topo =
        finrel::lojaEPeriodo(this, QStringLiteral("Loja"), QStringLiteral("Posição Estática (Fim Dia)"), *this);
    auto figuraCampo = [this](const char *nome, const QString &texto = {})
    {
        auto *e = new QLineEdit(texto, this);
        e->setObjectName(QLatin1String(nome));
        // display only: read-only keeps the figures legible
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setFixedWidth(150);
        return e;
    };
    edtCustoIni = figuraCampo("edtCustoIni");
    edtEntradas = figuraCampo("edtEntradas");
    edtSaldo = figuraCampo("edtSaldo");
    edtSaidaCustoMedio = figuraCampo("edtSaidaCustoMedio", QStringLiteral("0"));
    edtSaidaCusto = figuraCampo("edtSaidaCusto", QStringLiteral("0"));
    edtSaidas = figuraCampo("edtSaidas", QStringLiteral("0"));
    edtPositivos = figuraCampo("edtPositivos");
    edtNegativos = figuraCampo("edtNegativos");
    lblAguarde = finrel::aguarde(QStringLiteral("Aguarde, por favor ..."), this);
    btnImprime->setMinimumHeight(34);

    auto *figuras = new QGridLayout;
    figuras->setHorizontalSpacing(10);
    figuras->setVerticalSpacing(6);
    const QList<QPair<QString, QLineEdit *>> linhas = {
        {QStringLiteral("Estoque Inicial Custo"), edtCustoIni},
        {QStringLiteral("Entradas"), edtEntradas},
        {QStringLiteral("Saldo"), edtSaldo},
        {QStringLiteral("Saídas Custo Médio"), edtSaidaCustoMedio},
        {QStringLiteral("Saídas Custo Unitário"), edtSaidaCusto},
        {QStringLiteral("Saídas Vendas"), edtSaidas},
        {QStringLiteral("Estoque Inicial Custo, somente positivos"), edtPositivos},
        {QStringLiteral("Estoque Inicial Custo, somente negativos"), edtNegativos},
    };
    for (int i = 0; i < linhas.size(); ++i)
    {
        figuras->addWidget(janelas::rotulo(linhas[i].first, this), i, 0);
        figuras->addWidget(linhas[i].second, i, 1);
    }
    figuras->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(10);
    layout->addLayout(topo);
    layout->addLayout(figuras);
    layout->addWidget(lblAguarde);
    layout->addStretch();
    layout->addWidget(btnImprime);
    resize(480, 440);
}

void TfrmMovFinanEstoque::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}

void TfrmMovFinanEstoque::FormShow()
{
    finrel::preencheLojas(cmbLojas, meios().sessao);
    if (cmbLojas->count() == 1)
        pLoja = cmbLojas->currentText().left(2);
    blocoConsultaCompartilhada(meios().banco, 200000);
}

void TfrmMovFinanEstoque::edt_InicialKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (auto *e = qobject_cast<QLineEdit *>(Sender))
        e->setText(TFuncGerais::Verifica_FormataData(e->text()));
}

void TfrmMovFinanEstoque::Btc1Click()
{
    // the choice is required in a chain of several stores: without one every figure would be zero
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma loja."));
        return;
    }
    // six digits left without Enter are read as Enter reads them (ddmmyy)
    const auto datas = finrel::periodo(this, edt_Inicial, edt_Final, {});
    if (!datas)
        return;
    const auto &[ini, fim] = *datas;
    pLoja = cmbLojas->currentText().left(2);
    const int loja = pLoja.toInt();
    lblAguarde->show();
    repaint();

    namespace rel = finance::relatorios;
    db::DbConnection &c = meios().banco.conexao();
    if (!le(QStringLiteral("Ini"), [&] { edtCustoIni->setText(figura(rel::estoqueDoDia(c, ini, loja).custo)); }) ||
        !le(QStringLiteral("Ent"), [&] { edtEntradas->setText(figura(rel::entradas(c, ini, fim, pLoja))); }) ||
        !le(QStringLiteral("Ven"),
            [&]
            {
                const rel::SaidasEstoque s = rel::saidas(c, ini, fim, loja);
                edtSaidas->setText(figura(s.vendas));
                edtSaidaCusto->setText(figura(s.custo));
                edtSaidaCustoMedio->setText(figura(s.medio));
            }))
        return;
    // the balance by the figures; the final date's snapshot replaces it
    edtSaldo->setText(figura(TFuncGerais::moneyOf(edtCustoIni->text()) + TFuncGerais::moneyOf(edtEntradas->text()) -
                             TFuncGerais::moneyOf(edtSaidas->text())));
    if (!le(QStringLiteral("Ini2"), [&] { edtSaldo->setText(figura(rel::estoqueDoDia(c, fim, loja).custo)); }) ||
        !le(QStringLiteral("Neg"),
            [&] { edtNegativos->setText(figura(rel::estoqueDoDia(c, ini, loja, rel::Itens::Negativos).custo)); }) ||
        !le(QStringLiteral("Pos"),
            [&] { edtPositivos->setText(figura(rel::estoqueDoDia(c, ini, loja, rel::Itens::Positivos).custo)); }))
        return;
    lblAguarde->hide();
    repaint();

    if (!imprimeMovimento(edt_Inicial->text(), edt_Final->text()))
        return;
    if (imprimeFimDia(ini, fim, edt_Inicial->text(), edt_Final->text()))
        close();
}

bool TfrmMovFinanEstoque::le(const QString &operacao, const std::function<void()> &leitura)
{
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this, {});
        lblAguarde->hide();
        return false;
    }
    return janelas::passoBanco(this,
                               {.local = QStringLiteral("ExecSql GravaEanBanco, Desagregação ") + operacao,
                                .texto = QStringLiteral("Problema na Gravação %1"),
                                .titulo = QString(),
                                .depois = [this] { lblAguarde->hide(); }},
                               leitura);
}

bool TfrmMovFinanEstoque::imprimeMovimento(const QString &dataIni, const QString &dataFim)
{
    QList<report::StagingLocal::Coluna> colunas;
    for (const QString &c : ColunasMovimento)
        colunas.append({c, QStringLiteral("VARCHAR(18)")});
    report::StagingLocal local(QStringLiteral("estoque.db"), QStringLiteral("movestoque"), colunas);
    local.setAvisoCriacao(QStringLiteral("Avise ao Suporte, Sqlite Local"));
    const auto falhou = [&local](const QString &erro)
    {
        if (erro.isEmpty())
            return false;
        for (const QString &caixa : local.caixas(erro))
            ui::showMessage(caixa);
        return true;
    };
    if (falhou(local.cria()))
        return false;
    if (!Confirma(QStringLiteral("Podemos Imprimir ?")))
        return false;
    // staged exactly as shown, thousands separators included
    const QStringList linha = {edtCustoIni->text(),  edtEntradas->text(),       edtSaidas->text(),
                               edtSaldo->text(),     edtSaidaCusto->text(),     edtPositivos->text(),
                               edtNegativos->text(), edtSaidaCustoMedio->text()};
    if (falhou(local.enche({linha})) || falhou(local.le(frxDBDataset1)))
        return false;

    const QString caminho = TDataModule1R::templatePath(ModeloMovimento);
    if (!QFileInfo::exists(caminho))
        TFuncGerais::ChecaRelatorio(caminho, ModeloMovimento, sessao().pastaVersao);
    if (!frxReport11.loadFromFile(caminho))
    {
        Mensagem(NaoEncontrado, QStringLiteral("Impressão da Nota 3"));
        return true; // the end-of-day log still prints
    }
    const QString loja = receipt::relatorios::lojaDoCabecalho(sessao().lojasRede);
    frxReport11.setFileName(ModeloMovimento);
    frxReport11.setVariable(QStringLiteral("Loja"), loja);
    frxReport11.setVariable(QStringLiteral("Cliente"), loja);
    frxReport11.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versaoIni);
    frxReport11.setVariable(QStringLiteral("DataIni"), dataIni);
    frxReport11.setVariable(QStringLiteral("DataFim"), dataFim);
    if (!frxReport11.prepare())
    {
        janelas::falhou(this,
                        {.local = QStringLiteral("Impressão Desmembramento "),
                         .texto = QStringLiteral("Problemas c/Reltório"),
                         .titulo = {},
                         .desconecta = false},
                        frxReport11.errorString());
        return false;
    }
    frxReport11.showPreview(this);
    return true;
}

bool TfrmMovFinanEstoque::imprimeFimDia(const QString &ini, const QString &fim, const QString &dataIni,
                                        const QString &dataFim)
{
    lblAguarde->show();
    repaint();
    TDataModule1R &dmr = relatorios();
    const auto para = [this, &dmr]
    {
        fechaConsultaRelatorio(relatorios());
        dmr.Desconecta();
        lblAguarde->hide();
    };
    bool vazio = false;
    const auto mostra = [](const QString &texto, const QString &) { ui::showMessage(texto); };
    const janelas::Falha falha{
        .local = QStringLiteral("Erro Select frm_Rel1, Impressão de ABC Produtos mais vendidos p/ Valor"),
        .depois = para};
    const bool rodou = janelas::passoBanco(
        meios(), mostra, falha,
        [&]
        {
            janelas::conectaNoPasso(dmr, QStringLiteral("Sem conexão com o servidor de relatórios"), QString());
            if (!finance::relatorios::abreFimDia(dmr, ini, fim, pLoja.toInt()))
            {
                vazio = true;
                return;
            }
            if (!dmr.CarregaRelatorio(ModeloFimDia, {}, true, this))
                return;
            report::Report &rel = dmr.frxReport11;
            rel.printOptions.copies = 1;
            rel.setVariable(QStringLiteral("LojaAtual"), receipt::relatorios::lojaDoCabecalho(sessao().lojasRede));
            rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
            rel.setVariable(QStringLiteral("DataIni"), dataIni);
            rel.setVariable(QStringLiteral("DataFim"), dataFim);
            if (!rel.prepare())
                throw db::DbError(QString(), rel.errorString());
            rel.showPreview(this);
        });
    if (!rodou)
        return false;
    if (vazio)
        ui::showMessage(QStringLiteral("Não existem registros para esta pesquisa."));
    para();
    return !vazio;
}

void TfrmMovFinanEstoque::avisa(const QString &texto)
{
    Mensagem(texto);
}
