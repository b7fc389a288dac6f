#include "finance/dre/frm_DreImpressao.h"

#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Movimentos.h"
#include "finance/dre/LayoutsDre.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString TituloDataImpressao = QStringLiteral("Seleção p/ Data");
const QString LocalImpressao = QStringLiteral("Erro frm_DreImpressao, Dre_Trab");
const QString SqlProva = QStringLiteral("SELECT id_trab FROM dre_trab WHERE id_trab LIKE :chave LIMIT 1");
const QString SqlCalcula =
    QStringLiteral("SELECT sel_dre_001(:prefixop, :prefixol, :idljp, :dinip, :dfimp, :iddrep) AS retorno");
const QString SqlLinhasTrab = QStringLiteral("SELECT id_trab, chave, desc1, oper, tipo, valor FROM dre_trab "
                                             "WHERE id_trab LIKE :chave AND oper IN ('T', 'S') "
                                             "ORDER BY chave COLLATE \"C\", id_trab");
const QString SqlApaga = QStringLiteral("DELETE FROM dre_trab WHERE id_trab LIKE :chave");
} // namespace

TfrmDreImpressao::TfrmDreImpressao(QWidget *parent)
    : TFormBase(parent), geraChave([] { return TFuncGerais::GeraChaveAleatoria(8); })
{
    setupUi();
    FormCreate();
    for (QLineEdit *e : {edtDataIni, edtDataFim})
        OnExit(e, [this](QObject *s) { Datas(s); });
    connect(BtcImprime, &QPushButton::clicked, this, &TfrmDreImpressao::BtcImprimeClick);
}

TfrmDreImpressao::~TfrmDreImpressao() = default;

void TfrmDreImpressao::setupUi()
{
    setObjectName(QStringLiteral("frmDreImpressao"));
    setWindowTitle(QStringLiteral("Impressão DRE"));
    cmbLojas = new QComboBox(this);
    cmbLojas->setObjectName(QStringLiteral("cmbLojas"));
    cmbLojas->setMinimumWidth(300);
    cmbDRE = new QComboBox(this);
    cmbDRE->setObjectName(QStringLiteral("cmbDRE"));
    cmbDRE->setMinimumWidth(380);
    edtDataIni = new QLineEdit(this);
    edtDataIni->setObjectName(QStringLiteral("edtDataIni"));
    edtDataFim = new QLineEdit(this);
    edtDataFim->setObjectName(QStringLiteral("edtDataFim"));
    for (QLineEdit *e : {edtDataIni, edtDataFim})
    {
        setMaxLength(e, 10);
        e->setFixedWidth(100);
    }
    BtcImprime = new QPushButton(QStringLiteral("Imprime DRE"), this);
    BtcImprime->setObjectName(QStringLiteral("BtcImprime"));
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this), 0, 0);
    g->addWidget(cmbLojas, 0, 1, Qt::AlignLeft);
    g->addWidget(janelas::rotulo(QStringLiteral("DRE"), this), 1, 0);
    g->addWidget(cmbDRE, 1, 1, Qt::AlignLeft);
    auto *datas = new QHBoxLayout;
    datas->addWidget(edtDataIni);
    datas->addSpacing(16);
    datas->addWidget(janelas::rotulo(QStringLiteral("Data Final:"), this));
    datas->addWidget(edtDataFim);
    datas->addStretch();
    g->addWidget(janelas::rotulo(QStringLiteral("Data Inicial:"), this), 2, 0);
    g->addLayout(datas, 2, 1);
    g->setColumnStretch(1, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BtcImprime);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(b);
}

void TfrmDreImpressao::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!m_mostrada)
        FormShow();
}

void TfrmDreImpressao::FormShow()
{
    m_mostrada = true;
    pId_DRE = 0;
    extrato::preencheLojas(cmbLojas, pLoja);
    dre::preencheLista(this, cmbDRE, LocalImpressao);
}

void TfrmDreImpressao::BtcImprimeClick()
{
    if (cmbDRE->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione a DRE, por favor"), dre::TituloDre);
        return;
    }
    if (!Confirma(QStringLiteral("Confirma ?")))
        return;
    p_idLoja = extrato::numeroLoja(cmbLojas->currentText());
    pId_DRE = TFuncGerais::So_NumerosT(TFuncGerais::Le_Campo(2, cmbDRE->currentText())).toInt();
    const QString ini = TFuncGerais::Verifica_FormataData(edtDataIni->text());
    const QString fim = TFuncGerais::Verifica_FormataData(edtDataFim->text());
    if (ini.isEmpty() || fim.isEmpty())
    {
        Mensagem(QStringLiteral("As duas Datas Deverão ser Informadas"), TituloDataImpressao);
        return;
    }
    edtDataIni->setText(ini);
    edtDataFim->setText(fim);
    p_dini = TFuncGerais::StrToDataInv(ini);
    p_dfim = TFuncGerais::StrToDataInv(fim);
    if (p_dini > p_dfim)
    {
        Mensagem(QStringLiteral("Data Final deve ser Maior ou Igual a Inicial"), TituloDataImpressao);
        return;
    }
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecie a Loja"), QStringLiteral("Seleção de Loja"));
        return;
    }
    if (!sorteiaChave())
        return;
    const bool impresso = calcula() && imprime();
    apagaTrabalho();
    if (impresso)
        close();
}

bool TfrmDreImpressao::sorteiaChave()
{
    for (int tentativa = 0; tentativa < 2; ++tentativa)
    {
        p_prefixopl = geraChave();
        p_prefixop = p_prefixopl + u'%';
        bool livre = false;
        const bool ok = janelas::passoBanco(this, {.local = LocalImpressao},
                                            [&]
                                            {
                                                DataModulo1->Conecta();
                                                db::DbQuery q(&DataModulo1->FDConnection1);
                                                q.setSql(SqlProva);
                                                q.ParamByName(QStringLiteral("chave")).setAsString(p_prefixop);
                                                q.Open();
                                                livre = q.Eof();
                                            });
        if (!ok)
            return false;
        if (livre)
            return true;
    }
    Mensagem(QStringLiteral("Problemas na Geração da Chave Aleatória. Tente Novamente, por favor"), dre::TituloDre);
    p_prefixopl.clear();
    p_prefixop.clear();
    return false;
}

bool TfrmDreImpressao::calcula()
{
    QString retorno;
    try
    {
        DataModulo1->Conecta();
        db::DbQuery q(&DataModulo1->FDConnection1);
        q.setSql(SqlCalcula);
        q.ParamByName(QStringLiteral("prefixop")).setAsString(p_prefixop);
        q.ParamByName(QStringLiteral("prefixol")).setAsString(p_prefixopl);
        q.ParamByName(QStringLiteral("idljp")).setAsInteger(p_idLoja);
        q.ParamByName(QStringLiteral("dinip")).setAsString(p_dini);
        q.ParamByName(QStringLiteral("dfimp")).setAsString(p_dfim);
        q.ParamByName(QStringLiteral("iddrep")).setAsInteger(pId_DRE);
        q.Open();
        retorno = q.Eof() ? QString() : q.Fields(0).AsString();
    }
    catch (const db::DbError &e)
    {
        Mensagem(QStringLiteral("Problemas na Geração da DRE.Tente Novamente, por favor ou Avise a Manutenção"),
                 dre::TituloDre);
        DataModulo1->GravaErro(LocalImpressao, janelas::textoErro(e));
        return false;
    }
    // a computation that did not end prints nothing: half-computed figures would read as the result
    if (retorno != u"OK")
    {
        Mensagem(retorno, QStringLiteral("Gravação DRE"));
        return false;
    }
    return true;
}

bool TfrmDreImpressao::imprime()
{
    if (!DataModule1R || !DataModule1R->Conecta())
    {
        Mensagem(QStringLiteral("Sem Conexão c/Banco de Dados. Tente Novamente, por favor."), dre::TituloDre);
        return false;
    }
    try
    {
        DataModule1R->Qry1.Close();
        DataModule1R->Qry1.setSql(SqlLinhasTrab);
        DataModule1R->Qry1.ParamByName(QStringLiteral("chave")).setAsString(p_prefixop);
        DataModule1R->Qry1.Open();
    }
    catch (const db::DbError &e)
    {
        Mensagem(QStringLiteral("Sem Conexão c/Banco de Dados no Relatório. Tente Novamente, por favor."),
                 dre::TituloDre);
        DataModulo1->GravaErro(QStringLiteral("Erro DataModulo1R, Select frmDreImpressao"), janelas::textoErro(e));
        return false;
    }
    report::Report &rel = DataModule1R->frxReport11;
    if (!rel.loadFromFile(TDataModule1R::templatePath(QStringLiteral("DRE.fr3"))))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"),
                 QStringLiteral("Impressão Rel.Despesas"));
        DataModule1R->Qry1.Close();
        return true;
    }
    const QString primeira = vetLojasT.value(1);
    const QString entrada = cmbDRE->currentText();
    rel.setVariable(QStringLiteral("Loja"), primeira.mid(3, primeira.indexOf(u'|') - 3).trimmed());
    rel.setVariable(QStringLiteral("Cliente"), edtDataIni->text() + QStringLiteral(" a ") + edtDataFim->text());
    rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + Public_VERSAOINI);
    rel.setVariable(QStringLiteral("Fornec"),
                    TFuncGerais::Le_Campo(2, entrada) + u' ' + TFuncGerais::Le_Campo(1, entrada));
    rel.setVariable(QStringLiteral("TotDesp"), 0);
    rel.showPreview(this);
    DataModule1R->Qry1.Close();
    return true;
}

void TfrmDreImpressao::apagaTrabalho()
{
    if (p_prefixopl.isEmpty())
        return;
    try
    {
        DataModulo1->Conecta();
        db::DbQuery q(&DataModulo1->FDConnection1);
        q.setSql(SqlApaga);
        q.ParamByName(QStringLiteral("chave")).setAsString(p_prefixop);
        q.ExecSQL();
    }
    catch (const db::DbError &e)
    {
        Mensagem(QStringLiteral("Sem Conexão, ") + janelas::textoErro(e), QStringLiteral("Conexão com Banco"));
    }
}

void TfrmDreImpressao::FormClose()
{
    liberaConsultaCompartilhada();
}

void TfrmDreImpressao::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
