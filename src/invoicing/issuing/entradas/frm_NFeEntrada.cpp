#include "invoicing/issuing/entradas/frm_NFeEntrada.h"

#include "core/FuncoesGerais.h"
#include "invoicing/issuing/ContasItem.h"
#include "invoicing/issuing/entradas/ChaveReferenciada.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/parcelamento/frm_Parcelamento.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TfrmNFeEntrada::TfrmNFeEntrada(QWidget *parent, const janelas::Meios &m) : TEmissaoSaida(parent, m)
{
    setObjectName(QStringLiteral("frmNFeEntrada"));
    setWindowTitle(QStringLiteral("NFe Entrada/Desagregação/Produtor Rural/Uso e Consumo"));
    edt_Referenciada = campoChaveReferenciada();
    edt_Referenciada->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,44}")), edt_Referenciada));
    edt_CnpjFab->setEnabled(false);
    btnConsulta->setEnabled(false);
    cb_Pg->clear();
    cb_Pg->addItems({QStringLiteral("0-Pagamento a Vista"), QStringLiteral("1-Parcelado")});
    cb_Pg->setCurrentIndex(0);
    Btc_Transp->setText(QStringLiteral("Dados da Transportadora"));
}

TfrmNFeEntrada::~TfrmNFeEntrada() = default;

TEmissaoSaida::Perfil TfrmNFeEntrada::perfil() const
{
    Perfil p{QStringLiteral("E"), QStringLiteral("NFe Entrada"), QStringLiteral("NFe Entrada"),
             QStringLiteral("NFe de Entrada, Desagregação, Prod.Rural ou Uso e Consumo"),
             QStringLiteral("< NFe de Entrada, Prod.Rural, Uso Consumo >"), 10, 82};
    p.tpnf = QStringLiteral("0");
    return p;
}

void TfrmNFeEntrada::aoAbrir()
{
    pMatriz_Parc.clear();
    estado.Parc2.clear();
    for (QWidget *w : std::initializer_list<QWidget *>{edt_CstIPI, edt_BaseIPI, edt_pIPI, edt_VlIPI, cb_CstPisCof})
        w->setEnabled(false);
}

QWidget *TfrmNFeEntrada::focoUmaLoja() const
{
    return edt_Referenciada;
}

void TfrmNFeEntrada::mostraCrt()
{
    pCRT = Public_Regime_Loja.toInt() - 1;
    cb_Regime->setCurrentIndex(pCRT);
}

void TfrmNFeEntrada::desabilitaEncargos()
{
    for (QLineEdit *e : {edt_Frete1, edt_Encargos1, edt_Seguro1, edt_Desconto1})
        e->setEnabled(false);
}

bool TfrmNFeEntrada::Validacoes()
{
    return Testa_Cnpj2(edt_CnpjFab->text());
}

// Step D.
bool TfrmNFeEntrada::prossegue()
{
    if (!nfe::issuing::confereChaveReferenciada(*this, edt_Referenciada))
        return false;
    tomaLoja();
    pLojaDest = pLoja;
    mostraCrt();
    // A store row that cannot be read leaves no CNPJ of an earlier read: the recipient check refuses it.
    Public_CnpjLojaDestino.clear();
    leLoja(pLojaDest);
    DesativaAguarde();
    edt_CnpjFab->setText(Public_CnpjLojaDestino);
    return liberaItens();
}

bool TfrmNFeEntrada::liberaItens()
{
    if (!validaDestinatario())
    {
        Mensagem(QStringLiteral("Cadastre sua Loja em Fornecedores/Clientes para Emissão desse tipo de Nota"),
                 QStringLiteral("Emissão NFe Perda"));
        return false;
    }
    Habilita2();
    desabilitaEncargos();
    return true;
}

void TfrmNFeEntrada::Habilita2()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             edt_IdProd, edt_Origem, edt_Cst,      edt_Cfop,     edt_QtdEmb, edt_Qtde,   edt_CustUnit, edt_Ncm,
             edt_Cest,   edt_Bicms,  edt_PerIcms,  edt_RedBc,    edt_FecpIcms, edt_ModBcSt, edt_VlBcSt, edt_PerSt,
             edt_RedSt,  edt_Mva,    edt_PerFecpSt, cb_CstPisCof, edt_CstIPI, edt_BaseIPI, edt_pIPI})
        w->setEnabled(true);
}

// Step F.
bool TfrmNFeEntrada::confereCfop()
{
    if (!edt_Cfop->text().trimmed().startsWith(u'2'))
        return true;
    Mensagem(QStringLiteral("ATENÇÃO: Primeiro Dígito do CFOP está como 2"), QStringLiteral("CFOP do Produto"));
    edt_Cfop->setFocus();
    return false;
}

void TfrmNFeEntrada::aposGravar()
{
    const QString cst = edt_CstIPI->text().trimmed();
    if (cst != u"50" && cst != u"99")
        for (QLineEdit *e : {edt_BaseIPI, edt_pIPI, edt_VlIPI})
            e->setText(QStringLiteral("0"));
}

// Step H: each press replaces the installments typed before.
void TfrmNFeEntrada::Btc4Click()
{
    if (enviando())
        return;
    AtivaAguarde();
    pMatriz_Parc.clear();
    estado.Parc2.clear();
    TfrmParcelamento dialogo({.loja = cb_Loja->currentText(),
                              .cnpj = edt_CnpjFab->text(),
                              .razao = edt_RazaoFab->text(),
                              .nota = edt_Nota->text(),
                              .serie = edt_Serie->text(),
                              .pagamento = qMax(0, cb_Pg->currentIndex()),
                              .total = edt_TotalNota->text(),
                              .recebimento = edt_Emissao->text(),
                              .emissao = edt_Emissao->text()},
                             this, m_faces);
    ui::execModal(&dialogo);
    for (const TfrmParcelamento::Linha &l : dialogo.Linhas())
        pMatriz_Parc.push_back({l.parcela.trimmed(),
                                TFuncGerais::Dat_Car(br::parseDate(l.vencimento.trimmed()).value_or(QDate())),
                                l.valor.trimmed()});
    // The payables take the condition chosen in the dialog, which requires one to close.
    Public_Condicao = dialogo.Condicao() < 0 ? 1 : dialogo.Condicao();
    estado.Parc2 = pMatriz_Parc;
    DesativaAguarde();
}

bool TfrmNFeEntrada::tomaChave()
{
    if (!nfe::issuing::confereChaveReferenciada(*this, edt_Referenciada))
        return false;
    edt_NFeReferenciada->setText(edt_Referenciada->text());
    m_refNfe = edt_Referenciada->text();
    return true;
}

// Step I: the installments may differ from the total; none only after the user confirms.
bool TfrmNFeEntrada::conferePagamento()
{
    Public_Recebimento = 0;
    if (!tomaChave())
        return false;
    Money soma;
    for (const auto &parcela : pMatriz_Parc)
        soma += TFuncGerais::moneyOf(parcela[2]);
    if (soma.isZero() && !Confirma(QStringLiteral("ATENÇÃO: Você não Informou Dados Financeiros. Confirma ?")))
    {
        Btc4->setFocus();
        return false;
    }
    estado.Parc2 = pMatriz_Parc;
    CalculaImpostos(*Grid_Item);
    return Confirma(QStringLiteral("Podemos Gerar e Transmitir a NFe ?"));
}

bool TfrmNFeEntrada::antesDeEnviar()
{
    lbl_MensagemNFe->setText(QStringLiteral("< Enviando XML NFe p/ Sefaz >"));
    if (ConfiguraDanfe(DOVaNFeDANFEFR1))
        return true;
    Mensagem(QStringLiteral("Problemas ao Configurar o DANFE, avise ao Suporte, por gentileza"),
             QStringLiteral("Configuração Danfe"));
    lbl_MensagemNFe->setText(QStringLiteral("< Problemas de Configuração do DANFE >"));
    return false;
}
