#include "finance/recebimentos/frm_BaixaRecebMult.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Historicos.h"
#include "finance/pagamentos/SelecaoTitulos.h"
#include "finance/recebimentos/dados/RecebSql.h"
#include "finance/recebimentos/frm_SelecionaReceb.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

TfrmBaixaRecebMult::TfrmBaixaRecebMult(QWidget *parent, const janelas::Meios &m)
    : finance::recebimentos::TfrmBaixaReceb(parent, m, QStringLiteral("frmBaixaRecebMult"),
                                            QStringLiteral("Baixa Títulos Diversos"),
                                            QStringLiteral("Erro Select, BaixaRecebMult"))
{
    edtObs = registros::campo(this, "bco_extrato.obs", 40);
    edtObs->setAccessibleName(QStringLiteral("Observação"));
    edtObs->hide();
    connect(btcConsulta, &QToolButton::clicked, this, &TfrmBaixaRecebMult::btcConsultaClick);
    connect(btcBaixa, &QToolButton::clicked, this, &TfrmBaixaRecebMult::btcBaixaClick);
}

TfrmBaixaRecebMult::~TfrmBaixaRecebMult() = default;

void TfrmBaixaRecebMult::btcConsultaClick()
{
    selecionaTitulos<TfrmSelecionaReceb>();
}

void TfrmBaixaRecebMult::btcBaixaClick()
{
    if (!confereTamanhos())
        return;
    if (!Confirma(QStringLiteral("Podemos Baixar o Título ?")) || !Valida())
        return;
    edtObs->setText(QStringLiteral(" "));
    const QStringList args = {edtBanco->text(),
                              edtAgencia->text(),
                              edtConta->text(),
                              edtDoc->text(),
                              TFuncGerais::StrToDataInv(edtDataPagto->text()),
                              finance::pagamentos::valorServidor(edtTotal->text()),
                              edtObs->text(),
                              extrato::codigoLancto(cmbLanctos),
                              QString::number(sessao().idUsuario),
                              GeraTripa()};
    db::FunctionAnswer resposta;
    const bool rodou = janelas::passoBanco(
        this,
        {.local = m_forma.local,
         .texto = QStringLiteral("%1"),
         .titulo = QStringLiteral("Gravação Baixa Títulos"),
         .depois = [this] { Mensagem(QStringLiteral("Erro de Conexão c/Servidor"), janelas::TituloAcessoBanco); }},
        [&]
        {
            if (janelas::conecta(this))
                resposta = finance::recebimentos::RecebSql(meios().banco.conexao()).recebeLote(args);
        });
    concluiBaixa(rodou, resposta);
}
