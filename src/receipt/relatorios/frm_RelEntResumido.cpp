#include "receipt/relatorios/frm_RelEntResumido.h"

#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "receipt/relatorios/Espelho.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace receipt::relatorios;

TfrmRelEntResumido *frmRelEntResumido = nullptr;

TfrmRelEntResumido::TfrmRelEntResumido(QWidget *parent) : TFormBase(parent)
{
    frmRelEntResumido = this;
    setupUi();
    connect(Btc1, &QPushButton::clicked, this, &TfrmRelEntResumido::Btc1Click);
    FormCreate();
    OnKeyPress(edt_Inicial, &TfrmRelEntResumido::edt_InicialKeyPress);
    OnKeyPress(edt_Final, &TfrmRelEntResumido::edt_InicialKeyPress);
}

TfrmRelEntResumido::~TfrmRelEntResumido()
{
    if (frmRelEntResumido == this)
        frmRelEntResumido = nullptr;
}

void TfrmRelEntResumido::setupUi()
{
    setWindowTitle(QStringLiteral("Relatório de Entradas de Mercadorias p/Recebimento - MVE003"));
    cb_Loja = new QComboBox(this);
    cb_Loja->setMinimumWidth(280);
    edt_Inicial = novoCampoData(this);
    edt_Final = novoCampoData(this);
    RdOrdem = new TRadioGroup(QStringLiteral("Ordenação"),
                              {QStringLiteral("0 Ordenado p/Recebimento"), QStringLiteral("1 Ordenado p/Fornecedor")},
                              this);
    RdOrdem->setItemIndex(0);
    ckBonif = new QCheckBox(QStringLiteral("Somente Bonificações"), this);
    Btc1 = new QPushButton(QStringLiteral("Imprime Relatório"), this);
    Btc1->setMinimumHeight(34);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(4);
    g->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), 0, 0, 1, 3);
    g->addWidget(cb_Loja, 1, 0, 1, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Data Inicial"), this), 2, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Data Final"), this), 2, 1);
    g->addWidget(edt_Inicial, 3, 0);
    g->addWidget(edt_Final, 3, 1);
    g->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(10);
    layout->addLayout(g);
    layout->addWidget(RdOrdem);
    layout->addWidget(ckBonif);
    layout->addStretch();
    layout->addWidget(Btc1);
    resize(460, 330);
}

void TfrmRelEntResumido::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    FormShow();
}

void TfrmRelEntResumido::FormShow()
{
    preencheLojas(cb_Loja);
    if (cb_Loja->count() == 1)
        cb_Loja->setCurrentIndex(0);
    if (DataModulo1)
        DataModulo1->Qry1.setFetchBlock(200000);
}

void TfrmRelEntResumido::edt_InicialKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    auto *e = qobject_cast<QLineEdit *>(Sender);
    if (e)
        e->setText(TFuncGerais::Verifica_FormataData(e->text()));
}

void TfrmRelEntResumido::Btc1Click()
{
    if (cb_Loja->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Informe a Loja"), QStringLiteral("Loja"));
        cb_Loja->setFocus();
        return;
    }
    pLoja = cb_Loja->currentText().left(2);
    if (!checaLoja(this, pLoja))
        return;
    // six digits left without Enter are read as Enter reads them (ddmmyy); no date gives an empty bound
    const auto limite = [](const QLineEdit *e)
    {
        const auto d = dataDigitada(e->text());
        return d ? TFuncGerais::Dat_Car(*d) : QString();
    };
    FiltroResumo f;
    f.ini = limite(edt_Inicial);
    f.fim = limite(edt_Final);
    f.loja = pLoja;
    f.somenteBonif = ckBonif->isChecked();
    f.porFornecedor = RdOrdem->ItemIndex() == 1;

    TDataModule1R &dmr = *DataModule1R;
    if (!dmr.Conecta())
    {
        Mensagem(QStringLiteral("Sem Conexão c/Banco de Dados. Tente Novamente, por favor."),
                 QStringLiteral("Impressão da Nota"));
        return;
    }
    try
    {
        dmr.Qry1.Close();
        preparaResumo(dmr.Qry1, f);
        dmr.Qry1.setFetchBlock(80000);
        dmr.Qry1.Open();
    }
    catch (const db::DbError &e)
    {
        Mensagem(QStringLiteral("Sem Conexão c/Banco de Dados no Relatório. Tente Novamente, por favor."));
        DataModulo1->GravaErro(QStringLiteral("Erro DataModulo1R, Select frmRelEntResumido"), janelas::textoErro(e));
        return;
    }
    if (!dmr.CarregaRelatorio(QStringLiteral("Rel_EntResumido2.fr3"), QStringLiteral("Impressão Rel.Estoque p/Seção"),
                              true, this))
    {
        dmr.Qry1.Close();
        return;
    }
    report::Report &rel = dmr.frxReport11;
    const QString loja = lojaDoCabecalho();
    rel.setVariable(QStringLiteral("Loja"), loja);
    rel.setVariable(QStringLiteral("Cliente"), loja);
    rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + Public_VERSAOINI);
    if (rel.prepare())
        rel.showPreview(this);
    else
        Mensagem(rel.errorString(), QStringLiteral("Impressão Rel.Estoque p/Seção"));
    dmr.Qry1.Close();
}
