/*
 * Prints the summary of received notes for one store and a typed period, ordered by receipt or by
 * supplier and optionally limited to bonus notes. The window only gathers choices; Btc1Click turns
 * them into a FiltroResumo, opens the shared report query with it, then loads the template and
 * shows the preview while that query is still open. The query and the report belong to the shared
 * data module and outlive the click, so each path after a successful open closes the query.
 * FormShow fills the store list that the click later depends on.
 */
#include "receipt/relatorios/frm_RelEntResumido.h"

#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbQuery.h"
#include "receipt/relatorios/Espelho.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace receipt::relatorios;

TfrmRelEntResumido::TfrmRelEntResumido(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.periodo = janelas::Periodo::Digitado,
                                                   .planilha = false,
                                                   .limite = false,
                                                   .imprime = QStringLiteral("Imprime Relatório")})
{
    setupUi();
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelEntResumido::Btc1Click);
    FormCreate();
    OnKeyPress(edt_Inicial, &TfrmRelEntResumido::edt_InicialKeyPress);
    OnKeyPress(edt_Final, &TfrmRelEntResumido::edt_InicialKeyPress);
}

TfrmRelEntResumido::~TfrmRelEntResumido() = default;

void TfrmRelEntResumido::setupUi()
{
    setWindowTitle(QStringLiteral("Relatório de Entradas de Mercadorias p/Recebimento - MVE003"));
    cmbLojas->setMinimumWidth(280);
    for (QLineEdit *e : {edt_Inicial, edt_Final})
        e->setPlaceholderText(QStringLiteral("ddmmaa"));
    RdOrdem = new TRadioGroup(QStringLiteral("Ordenação"),
                              {QStringLiteral("0 Ordenado p/Recebimento"), QStringLiteral("1 Ordenado p/Fornecedor")},
                              this);
    RdOrdem->setItemIndex(0);
    ckBonif = new QCheckBox(QStringLiteral("Somente Bonificações"), this);
    btnImprime->setMinimumHeight(34);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(4);
    g->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), 0, 0, 1, 3);
    g->addWidget(cmbLojas, 1, 0, 1, 3);
    g->addWidget(lblInicio, 2, 0);
    g->addWidget(lblFinal, 2, 1);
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
    layout->addWidget(btnImprime);
    resize(460, 330);
}

// A list with a single store gets it selected at once, so the check in Btc1Click passes without a
// choice by the user.
void TfrmRelEntResumido::FormShow()
{
    preencheLojas(cmbLojas, meios().sessao);
    if (cmbLojas->count() == 1)
        cmbLojas->setCurrentIndex(0);
}

// Serves both date fields, which is why it works on Sender and not on a named field. Only Enter
// (character 13) rewrites the text; other keys go through untouched.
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
    // Qt gives index -1 while no store is selected; without this stop an empty store code would go
    // on to the filter.
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Informe a Loja"), QStringLiteral("Loja"));
        cmbLojas->setFocus();
        return;
    }
    // The store code is the first two characters of the list text: an entry starting with "01"
    // gives "01". The code must therefore stay at the front of the texts that fill the list.
    pLoja = cmbLojas->currentText().left(2);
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
    // Only item 1 of the group orders by supplier; item 0, preselected in setupUi, leaves the
    // order by receipt.
    f.porFornecedor = RdOrdem->ItemIndex() == 1;

    TDataModule1R &dmr = relatorios();
    db::DbQuery &q = consultaRelatorio();
    if (!abreImpressao({.local = QStringLiteral("Erro DataModulo1R, Select frmRelEntResumido"), .noRelatorio = true},
                       [&]
                       {
                           // The query is shared, so a result left open by an earlier print is
                           // closed before the new statement is prepared. The filter and the fetch
                           // block are both set before Open.
                           q.Close();
                           preparaResumo(q, f);
                           q.setFetchBlock(80000);
                           q.Open();
                       }))
        return;
    if (!dmr.CarregaRelatorio(QStringLiteral("Rel_EntResumido2.fr3"), QStringLiteral("Impressão Rel.Estoque p/Seção"),
                              true, this))
    {
        // The query is already open at this point and is not local, so leaving without this close
        // would keep it open after the click.
        q.Close();
        return;
    }
    // The variables are set after the template is loaded and before prepare, which builds the
    // pages. Loja and Cliente receive the same store text.
    report::Report &rel = dmr.frxReport11;
    const QString loja = lojaDoCabecalho(sessao().lojasRede);
    rel.setVariable(QStringLiteral("Loja"), loja);
    rel.setVariable(QStringLiteral("Cliente"), loja);
    rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versaoIni);
    if (rel.prepare())
        rel.showPreview(this);
    else
        Mensagem(rel.errorString(), QStringLiteral("Impressão Rel.Estoque p/Seção"));
    // Reached whether prepare worked or failed; the rows stay available until the preview call has
    // returned.
    q.Close();
}

void TfrmRelEntResumido::avisa(const QString &texto)
{
    Mensagem(texto);
}
