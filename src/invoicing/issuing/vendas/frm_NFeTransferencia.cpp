#include "invoicing/issuing/vendas/frm_NFeTransferencia.h"

#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
const QString TituloEmissaoNFeTransferencia = QStringLiteral("Emissão NFe");
const QString TituloTransferencia = QStringLiteral("Emissão de NFe Transferência");
} // namespace

TfrmNFeTransferencia::TfrmNFeTransferencia(QWidget *parent, const janelas::Meios &m) : TEmissaoSaida(parent, m)
{
    setObjectName(QStringLiteral("frmNFeTransferencia"));
    setWindowTitle(QStringLiteral("NFe Transferênica Entre Lojas"));
    lbl_Loja->setText(QStringLiteral("Loja Origem"));
    cb_LojaDest = new QComboBox(this);
    cb_LojaDest->setObjectName(QStringLiteral("cb_LojaDest"));
    m_cab->addWidget(janelas::rotulo(QStringLiteral("Loja Destino"), this), 4, 0, 1, 3);
    m_cab->addWidget(cb_LojaDest, 5, 0, 1, 3);
    btnConsulta->hide();
    edt_CnpjFab->setEnabled(false);
    cb_Pg->addItem(QStringLiteral("2-Sem Gerar Recebimento"));
    cb_Pg->setCurrentIndex(2);
    for (QLineEdit *e : {edt_Frete1, edt_Encargos1, edt_Seguro1, edt_Desconto1})
        e->setEnabled(false);
    cb_CstPisCof->setCurrentIndex(8);
    Btc_Transp->setText(QStringLiteral("Informa Transportadora"));
    connect(cb_LojaDest, &QComboBox::activated, this, &TfrmNFeTransferencia::cb_LojaDestChange);
    connect(cb_LojaDest, &QComboBox::currentIndexChanged, this, &TfrmNFeTransferencia::cb_LojaDestChange);
}

TfrmNFeTransferencia::~TfrmNFeTransferencia() = default;

TEmissaoSaida::Perfil TfrmNFeTransferencia::perfil() const
{
    return {QStringLiteral("T"), QStringLiteral("Transferência Entre Lojas"), QStringLiteral("Transferencia Entre Lojas"),
            QStringLiteral("NFe de Transferencia"), QStringLiteral("< NFe de Transferências de Mercadorias >"), 10, 82};
}

void TfrmNFeTransferencia::aoAbrir()
{
    const QSignalBlocker bloqueio(cb_LojaDest);
    cb_LojaDest->clear();
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cb_LojaDest->addItem(sessao().lojasRede.at(i));
    cb_LojaDest->setCurrentIndex(-1);
}

void TfrmNFeTransferencia::cb_LojaDestChange()
{
    if (cb_LojaDest->currentIndex() >= 0)
        pLojaDest = cb_LojaDest->currentText().left(2);
}

bool TfrmNFeTransferencia::regimeAceito()
{
    if (Public_Regime_Loja != u"1")
        return true;
    Mensagem(QStringLiteral("ATENÇÃO: Loja no Simples"), TituloEmissaoNFeTransferencia);
    return false;
}

bool TfrmNFeTransferencia::prossegue()
{
    // Without an origin the store code "00" would reach the look-ups.
    if (cb_Loja->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma Loja por Gentileza"), QStringLiteral("Seleção de Loja p/Emissão"));
        cb_Loja->setFocus();
        return false;
    }
    tomaLoja();
    if (!regimeAceito())
        return false;
    if (cb_Loja->currentIndex() == cb_LojaDest->currentIndex())
    {
        Mensagem(QStringLiteral("Loja Origem não pode ser Igual a Loja Destino"), TituloEmissaoNFeTransferencia);
        return false;
    }
    if (cb_LojaDest->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Defina a Loja Destino"), TituloEmissaoNFeTransferencia);
        return false;
    }
    pLojaDest = cb_LojaDest->currentText().left(2);
    if (!leLoja(pLoja))
        return false;
    const QString origem = Public_CnpjLojaDestino;
    if (!leLoja(pLojaDest))
        return false;
    edt_CnpjFab->setText(Public_CnpjLojaDestino);
    DesativaAguarde();
    if (origem.left(8) != Public_CnpjLojaDestino.left(8))
    {
        Mensagem(QStringLiteral("Cuidado: Não são Lojas do Mesmo Grupo"), TituloTransferencia);
        return false;
    }
    AtivaAguarde();
    if (!Validacoes())
    {
        Mensagem(QStringLiteral("Cadastre sua Loja em Fornecedores/Clientes para Emissão desse tipo de Nota"),
                 TituloTransferencia);
        DesativaAguarde();
        return false;
    }
    DesativaAguarde();
    for (QLineEdit *e : {edt_Frete1, edt_Encargos1, edt_Seguro1, edt_Desconto1, edt_CnpjFab})
        e->setEnabled(false);
    Habilita2();
    return true;
}

void TfrmNFeTransferencia::Habilita2()
{
    for (QLineEdit *e : {edt_IdProd, edt_Origem, edt_Cst, edt_Cfop, edt_QtdEmb, edt_Qtde, edt_CustUnit})
        e->setEnabled(true);
}

void TfrmNFeTransferencia::Btc4Click()
{
    if (enviando())
        return;
    if (cb_Pg->currentIndex() == 2)
    {
        Mensagem(QStringLiteral("Você Selecionou Modalidade sem Recebimento"), QStringLiteral("Informações sobre Recebimento"));
        return;
    }
    pCNPJDestinatario = edt_CnpjFab->text();
    TEmissaoSaida::Btc4Click();
}

bool TfrmNFeTransferencia::conferePagamento()
{
    return confereSemRecebimento();
}
