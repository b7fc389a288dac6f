// The installments, carrier and observation dialogs as the issuing windows open them.

#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "invoicing/issuing/Base_NFe.h"
#include "invoicing/issuing/dados/EmissaoSql.h"
#include "invoicing/issuing/frm_InfObs.h"
#include "invoicing/issuing/frm_InfTransp.h"
#include "invoicing/issuing/frm_ParcelamentoR.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

void TBaseNFe::setupBotoes(QBoxLayout *raiz)
{
    auto *linha = new QHBoxLayout;
    Btc_Transp = new TColorButton(QStringLiteral("Informa Dados da Tranportadora"), this);
    Btc_Transp->setObjectName(QStringLiteral("Btc_Transp"));
    btcObs = new TColorButton(QStringLiteral("Observação"), this);
    btcObs->setObjectName(QStringLiteral("btcObs"));
    linha->addWidget(Btc_Transp);
    linha->addWidget(btcObs);
    linha->addStretch(1);
    raiz->addLayout(linha);
    connect(Btc_Transp, &QPushButton::clicked, this, &TBaseNFe::Btc_TranspClick);
    connect(btcObs, &QPushButton::clicked, this, &TBaseNFe::btcObsClick);
}

void TBaseNFe::Btc4Click()
{
    estado.Parc2.clear();
    TfrmParcelamentoR dialogo({.loja = Public_Loja,
                               .cnpj = pCNPJDestinatario,
                               .razaoSocial = PdRazao,
                               .pagamento = Public_BaseNF_Pg,
                               .total = edt_TotalNota->text()},
                              this, meios());
    ui::execModal(&dialogo);
    const StringGrid &g = *dialogo.StringGrid;
    for (int i = 1; i < g.RowCount(); ++i)
    {
        const QString vencimento = g.Cells(1, i).trimmed();
        if (vencimento.size() > 5)
            estado.Parc2.push_back({g.Cells(0, i).trimmed(),
                                    TFuncGerais::Dat_Car(br::parseDate(vencimento).value_or(QDate())),
                                    g.Cells(2, i).trimmed()});
    }
}

void TBaseNFe::Btc_TranspClick()
{
    TfrmInfTransp dialogo(this, m_faces);
    ui::execModal(&dialogo);
    edt_CnpjTransp->setText(dialogo.edt_CnpjFab->text());
    edt_RazaoTransp->setText(dialogo.edt_RazaoFab->text());
    edt_EndeTransp->setText(dialogo.edt_Endereco->text());
    edt_UfTransp->setText(dialogo.edt_Uf->text());
    edt_MunTransp->setText(dialogo.edt_Municipio->text());
    const auto inscricao = TFuncGerais::calculaDvInscricao(dialogo.edt_Inscricao->text(), edt_UfTransp->text());
    edt_InscrTransp->setText(inscricao ? TFuncGerais::So_NumerosT(*inscricao) : QStringLiteral("0"));
    edt_QtdVol->setText(dialogo.edt_QtdVol->text());
    edt_especie->setText(dialogo.edt_Especie->text());
    edt_Liq->setText(dialogo.edt_Liquido->text());
    edt_Bruto->setText(dialogo.edt_Bruto->text());
}

void TBaseNFe::btcObsClick()
{
    TfrmInfObs dialogo(pObservacao, this, meios());
    // the writer's options: the setting of accents from the emitter's row (without it, accents go, the strictest)
    dialogo.opcoes = textonfe::daConfiguracao(DOVaNFe1.Configuracoes());
    dialogo.opcoes.retirarAcentos = true;
    QHash<QString, QVariant> conf;
    if (leu([&] { emissao::leConfNFe(meios().banco, m_faces.leituras, conf); }) &&
        conf.contains(QStringLiteral("retiraacento")))
        dialogo.opcoes.retirarAcentos = conf.value(QStringLiteral("retiraacento")).toInt() != 0;
    ui::execModal(&dialogo);
    pObservacao = dialogo.observacao();
}
