#include "finance/relatorios/frm_MovFinanEstoque.h"

#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/relatorios/Periodo.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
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

const QString SqlEstatico = QStringLiteral(
    "SELECT round(sum(custunit * qtest), 2) AS custo, round(sum(custmed * qtest), 2) AS medio FROM prod_estatico "
    "WHERE dat_fim = :data AND id_loja = :loja");
const QString SqlEntradas = QStringLiteral(
    "SELECT round(sum(vltotal), 2) AS entradas FROM nota WHERE recebimento >= :ini AND recebimento <= :fim "
    "AND loja = :loja AND tpnf = '0'");
const QString SqlVendas = QStringLiteral(
    "SELECT round(sum(val_vend), 2) AS vendas, round(sum(custmed * qtd_unid), 2) AS medio, "
    "round(sum(custunit * qtd_unid), 2) AS custo FROM vendas WHERE dat_vend >= :ini AND dat_vend <= :fim "
    "AND id_loja = :loja");
const QString SqlFimDia = QStringLiteral(
    "SELECT id_loja, id_usu, dat_fim, dat_proc, hora_proc, nome_usuario, "
    "substr(dat_fim, 5, 2) || '/' || substr(dat_fim, 3, 2) || '/' || substr(dat_fim, 1, 2) AS dia_fim, "
    "substr(dat_proc, 5, 2) || '/' || substr(dat_proc, 3, 2) || '/' || substr(dat_proc, 1, 2) AS dia_proc "
    "FROM logfimdia "
    "LEFT JOIN usuarios ON (id_usu = id_usuario) WHERE dat_fim >= :DTI AND dat_fim <= :DTF AND id_loja = :LOJ "
    "ORDER BY dat_fim");

QString figura(Money v)
{
    return br::formatFloat(QString::fromLatin1(br::MoneyFormat), v);
}
} // namespace

TfrmMovFinanEstoque::TfrmMovFinanEstoque(QWidget *parent)
    : TFormBase(parent), janelas::BaseRelatorioDigitado(
                             this,
                             {.planilha = false, .limite = false, .imprime = QStringLiteral("Imprime Relatório")}),
      frxDBDataset1(QStringLiteral("frxDBDataset1"), ColunasMovimento)
{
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

void TfrmMovFinanEstoque::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!m_mostrada)
        FormShow();
}

void TfrmMovFinanEstoque::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada();
    TFormBase::closeEvent(event);
}

void TfrmMovFinanEstoque::FormShow()
{
    m_mostrada = true;
    finrel::preencheLojas(cmbLojas);
    if (cmbLojas->count() == 1)
        pLoja = cmbLojas->currentText().left(2);
    if (DataModulo1)
        DataModulo1->Qry1.setFetchBlock(200000);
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

    const auto passo = [this](const QString &sql, const Binds &binds, const QString &tag)
    { return BuscaSql(sql, binds, tag) == u"OK"; };
    const QString nLoja = QStringLiteral("loja");
    if (!passo(SqlEstatico, {{QStringLiteral("data"), ini}, {nLoja, loja}}, QStringLiteral("Ini")) ||
        !passo(SqlEntradas, {{QStringLiteral("ini"), ini}, {QStringLiteral("fim"), fim}, {nLoja, pLoja}},
               QStringLiteral("Ent")) ||
        !passo(SqlVendas, {{QStringLiteral("ini"), ini}, {QStringLiteral("fim"), fim}, {nLoja, loja}},
               QStringLiteral("Ven")))
        return;
    // the balance by the figures; the final date's snapshot replaces it
    edtSaldo->setText(figura(TFuncGerais::moneyOf(edtCustoIni->text()) + TFuncGerais::moneyOf(edtEntradas->text()) -
                             TFuncGerais::moneyOf(edtSaidas->text())));
    if (!passo(SqlEstatico, {{QStringLiteral("data"), fim}, {nLoja, loja}}, QStringLiteral("Ini2")) ||
        !passo(SqlEstatico + QStringLiteral(" AND qtest < 0"), {{QStringLiteral("data"), ini}, {nLoja, loja}},
               QStringLiteral("Neg")) ||
        !passo(SqlEstatico + QStringLiteral(" AND qtest > 0"), {{QStringLiteral("data"), ini}, {nLoja, loja}},
               QStringLiteral("Pos")))
        return;
    lblAguarde->hide();
    repaint();

    if (!imprimeMovimento(edt_Inicial->text(), edt_Final->text()))
        return;
    if (imprimeFimDia(ini, fim, edt_Inicial->text(), edt_Final->text()))
        close();
}

QString TfrmMovFinanEstoque::BuscaSql(const QString &lSql, const Binds &binds, const QString &lOp)
{
    if (!DataModulo1->Conecta())
    {
        Mensagem(QStringLiteral("Sem Conexão com Banco de Dados"));
        lblAguarde->hide();
        return QStringLiteral("ERR");
    }
    db::DbQuery &q = DataModulo1->Qry1;
    try
    {
        finrel::reabre(q, lSql, binds);
        const auto le = [&q](const char *campo) { return figura(q.FieldByName(QLatin1String(campo)).AsCurrency()); };
        if (lOp == u"Ini")
            edtCustoIni->setText(le("custo"));
        else if (lOp == u"Ent")
            edtEntradas->setText(le("entradas"));
        else if (lOp == u"Ven")
        {
            edtSaidas->setText(le("vendas"));
            edtSaidaCusto->setText(le("custo"));
            edtSaidaCustoMedio->setText(le("medio"));
        }
        else if (lOp == u"Ini2")
            edtSaldo->setText(le("custo"));
        else if (lOp == u"Neg")
            edtNegativos->setText(le("custo"));
        else if (lOp == u"Pos")
            edtPositivos->setText(le("custo"));
        q.Close();
        return QStringLiteral("OK");
    }
    catch (const db::DbError &e)
    {
        const QString texto = janelas::textoErro(e);
        Mensagem(QStringLiteral("Problema na Gravação ") + texto.trimmed());
        DataModulo1->GravaErro(QStringLiteral("ExecSql GravaEanBanco, Desagregação ") + lOp, texto);
        q.Close();
        DataModulo1->Desconecta();
        lblAguarde->hide();
        return QStringLiteral("ERR");
    }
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
    const QStringList linha = {edtCustoIni->text(), edtEntradas->text(),   edtSaidas->text(),
                               edtSaldo->text(),    edtSaidaCusto->text(), edtPositivos->text(),
                               edtNegativos->text(), edtSaidaCustoMedio->text()};
    if (falhou(local.enche({linha})) || falhou(local.le(frxDBDataset1)))
        return false;

    const QString caminho = TDataModule1R::templatePath(ModeloMovimento);
    if (!QFileInfo::exists(caminho))
        TFuncGerais::ChecaRelatorio(caminho, ModeloMovimento, Public_Leitura_Versao);
    if (!frxReport11.loadFromFile(caminho))
    {
        Mensagem(NaoEncontrado, QStringLiteral("Impressão da Nota 3"));
        return true; // the end-of-day log still prints
    }
    const QString loja = receipt::relatorios::lojaDoCabecalho();
    frxReport11.setFileName(ModeloMovimento);
    frxReport11.setVariable(QStringLiteral("Loja"), loja);
    frxReport11.setVariable(QStringLiteral("Cliente"), loja);
    frxReport11.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + Public_VERSAOINI);
    frxReport11.setVariable(QStringLiteral("DataIni"), dataIni);
    frxReport11.setVariable(QStringLiteral("DataFim"), dataFim);
    if (!frxReport11.prepare())
    {
        Mensagem(QStringLiteral("Problemas c/Reltório"));
        DataModulo1->GravaErro(QStringLiteral("Impressão Desmembramento "), frxReport11.errorString());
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
    TDataModule1R &dmr = *DataModule1R;
    const auto para = [this, &dmr]
    {
        dmr.Qry1.Close();
        dmr.Desconecta();
        lblAguarde->hide();
    };
    try
    {
        if (!dmr.Conecta())
            throw db::DbError(QString(), QStringLiteral("Sem conexão com o servidor de relatórios"));
        dmr.Qry1.Close();
        dmr.Qry1.setSql(SqlFimDia);
        dmr.Qry1.ParamByName(QStringLiteral("DTI")).setAsString(ini);
        dmr.Qry1.ParamByName(QStringLiteral("DTF")).setAsString(fim);
        dmr.Qry1.ParamByName(QStringLiteral("LOJ")).setValue(pLoja.toInt());
        dmr.Qry1.Open();
        if (dmr.Qry1.Eof())
        {
            ui::showMessage(QStringLiteral("Não existem registros para esta pesquisa."));
            para();
            return false;
        }
        if (dmr.CarregaRelatorio(ModeloFimDia, {}, true, this))
        {
            report::Report &rel = dmr.frxReport11;
            rel.printOptions.copies = 1;
            rel.setVariable(QStringLiteral("LojaAtual"), receipt::relatorios::lojaDoCabecalho());
            rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + Public_Versao);
            rel.setVariable(QStringLiteral("DataIni"), dataIni);
            rel.setVariable(QStringLiteral("DataFim"), dataFim);
            if (!rel.prepare())
                throw db::DbError(QString(), rel.errorString());
            rel.showPreview(this);
        }
    }
    catch (const db::DbError &e)
    {
        ui::showMessage(janelas::ErroConexao);
        DataModulo1->GravaErro(QStringLiteral("Erro Select frm_Rel1, Impressão de ABC Produtos mais vendidos p/ Valor"),
                               janelas::textoErro(e));
        DataModulo1->Desconecta();
        para();
        return false;
    }
    para();
    return true;
}

void TfrmMovFinanEstoque::avisa(const QString &texto)
{
    Mensagem(texto);
}
