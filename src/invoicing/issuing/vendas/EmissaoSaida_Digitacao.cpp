#include "invoicing/issuing/vendas/EmissaoSaida.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "invoicing/issuing/ContasItem.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Regime.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

// The typing of the note: the store, the recipient and its checks, the items added and taken back.

using contas::num;

namespace
{
const QString TituloEmissaoEmissaoSaida = QStringLiteral("Emissão NFe");

// The text after the marker in a store entry, up to the given length or the end.
QString aposMarca(const QString &entrada, const QString &marca, int tamanho = -1)
{
    const qsizetype i = entrada.indexOf(marca);
    return i < 0 ? QString() : entrada.mid(i + marca.size(), tamanho);
}
} // namespace

// Step B.
void TEmissaoSaida::cb_LojaChange()
{
    const QString entrada = cb_Loja->currentText();
    if (entrada.isEmpty())
        return;
    pLoja = entrada.left(2);
    Public_UF_Loja = aposMarca(entrada, QStringLiteral("| "), 2);
    pUF_Loja = Public_UF_Loja;
}

void TEmissaoSaida::tomaLoja()
{
    edt_Loja = cb_Loja->currentText();
    pUF_Loja = aposMarca(edt_Loja, QStringLiteral("| "), 2);
    Public_UF_Loja = pUF_Loja;
    estado.UF_Loja = pUF_Loja;
    Public_Regime_Loja = aposMarca(edt_Loja, QStringLiteral("Regime: "));
}

// Step C.
void TEmissaoSaida::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13) || m_enviando)
        return;
    if (!Testa_Cnpj(edt_CnpjFab->text()))
    {
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), QStringLiteral("Cnpj Fornecedor"));
        DesativaAguarde();
    }
    // The free-CFOP note takes its recipient's CNPJ only when the document is built.
    if (estado.tipo_nf != u"p" && estado.tipo_nf != u"L")
        pCNPJDestinatario = edt_CnpjFab->text();
}

void TEmissaoSaida::edt_CnpjFabKeyPressCrt(QObject *, QChar &Key)
{
    if (Key != QChar(13) || m_enviando)
        return;
    if (!Testa_Cnpj2(edt_CnpjFab->text()))
    {
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), QStringLiteral("Cnpj Fornecedor"));
        DesativaAguarde();
    }
    cb_Regime->setCurrentIndex(pCRT);
}

void TEmissaoSaida::pagamentoFixo(const QStringList &modos, int escolhido)
{
    cb_Pg->clear();
    cb_Pg->addItems(modos);
    cb_Pg->setCurrentIndex(escolhido);
    cb_Pg->setEnabled(false);
    for (QLineEdit *e : {edt_Frete1, edt_Encargos1, edt_Seguro1, edt_Desconto1})
        e->setEnabled(false);
}

void TEmissaoSaida::btnConsultaClick()
{
    TfrmConsFornec consulta(this, m_faces);
    ui::execModal(&consulta);
    edt_CnpjFab->setText(consulta.edtCnpjCpf->text());
    edt_RazaoFab->setText(consulta.edtRazaoSocial->text());
    edt_CnpjFab->setFocus();
}

bool TEmissaoSaida::Testa_Cnpj(const QString &texto)
{
    const QString cnpj = fornecedores::chaveParceiro(m_faces, texto);
    edt_CnpjFab->setText(cnpj);
    AtivaAguarde();
    QString recusa;
    const bool aceito = LeDestinatario(cnpj, recusa);
    DesativaAguarde();
    if (aceito)
        return true;
    Mensagem(recusa.isEmpty() ? QStringLiteral("Acerte o Cadastro de Fornecedores") : recusa,
             QStringLiteral("Acesso ao Banco Fornecedores"));
    return false;
}

bool TEmissaoSaida::Validacoes()
{
    if (Testa_Cnpj(edt_CnpjFab->text()))
        return true;
    edt_CnpjFab->setFocus();
    return false;
}

void TEmissaoSaida::mensagens2(const QString &primeira, const QString &segunda, const QString &titulo)
{
    Mensagem(primeira, titulo);
    Mensagem(segunda, titulo);
}

bool TEmissaoSaida::regimeAceito()
{
    if (Public_Regime_Loja != u"1")
        return true;
    mensagens2(QStringLiteral("ATENÇÃO: Essa Emissão é para Empresas do Lucro Real ou Presumido"),
               QStringLiteral("Utilize a Nota de Venda para Simples Nacional"), TituloEmissaoEmissaoSaida);
    return false;
}

// Step D.
void TEmissaoSaida::Btc1Click()
{
    if (m_enviando)
        return;
    if (!meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
        cb_Loja->setFocus();
        return;
    }
    if (!prossegue())
        return;
    cb_Loja->setEnabled(false);
    edt_IdProd->setFocus();
}

bool TEmissaoSaida::validaDestinatario()
{
    AtivaAguarde();
    const bool aceito = Validacoes();
    DesativaAguarde();
    return aceito;
}

QLineEdit *TEmissaoSaida::campoChaveReferenciada()
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("edt_Referenciada"));
    TFormBase::setMaxLength(e, 44);
    m_cab->addWidget(janelas::rotulo(QStringLiteral("NFe Referenciada"), this), 4, 0, 1, 5);
    m_cab->addWidget(e, 5, 0, 1, 5);
    OnKeyDown(e, &TBaseNFe::keydown);
    return e;
}

bool TEmissaoSaida::prossegue()
{
    tomaLoja();
    if (!regimeAceito() || !validaDestinatario())
        return false;
    for (QLineEdit *e : {edt_Frete1, edt_Encargos1, edt_Seguro1, edt_Desconto1})
        e->setEnabled(false);
    Habilita();
    return true;
}

bool TEmissaoSaida::leLoja(const QString &codigo)
{
    AtivaAguarde();
    LeLojaDestino(codigo.toInt());
    return true;
}

// Step E.
void TEmissaoSaida::edt_IdProdKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13) || m_enviando)
        return;
    AtivaAguarde();
    QString resposta;
    LeProduto(edt_IdProd->text(), pLoja, resposta, Public_Regime_Loja, pUF_Loja);
    if (resposta != u"ERR.")
        aposLeitura(resposta);
    DesativaAguarde();
    fimLeitura();
}

void TEmissaoSaida::fimLeitura()
{
    edt_CstIPI->setText(QStringLiteral("53"));
}

void TEmissaoSaida::aposLeitura(const QString &resposta)
{
    DesmembraRetorno2(resposta, QStringLiteral("Produtos"));
}

// Step F.
void TEmissaoSaida::Btc5Click()
{
    if (m_enviando || !confereItem())
        return;
    GravaGrade(*Grid_Item);
    aposGravar();
    edt_Frete->setText(edt_Frete1->text());
    edt_Desconto->setText(edt_Desconto1->text());
    edt_Encargos->setText(edt_Encargos1->text());
    edt_Seguro->setText(edt_Seguro1->text());
    SomaGrade(*Grid_Item);
    Btc_EnviaReceita->setEnabled(true);
    if (estado.tipo_nf != u"p")
        Btc4->setEnabled(true);
    edt_IdProd->setFocus();
}

bool TEmissaoSaida::consistente(std::initializer_list<Consistencia> testes)
{
    for (const Consistencia &t : testes)
        if (!num(t.taxa).isZero() && !num(t.base).isZero() && num(t.valor).isZero())
        {
            Mensagem(QString::fromUtf8(t.mensagem), QString::fromUtf8(t.titulo));
            t.foco->setFocus();
            return false;
        }
    return true;
}

bool TEmissaoSaida::confereItem()
{
    if (!regimeAceito())
        return false;
    if (!ChecaES())
    {
        (estado.tipo_nf == u"p" ? edt_IdProd : edt_Cfop)->setFocus();
        return false;
    }
    if (!confereCfop())
        return false;
    const QString cst = edt_Cst->text().trimmed();
    if (cst == u"40" || cst == u"60")
    {
        ZeraIcms();
        ZeraSt();
    }
    else if (cst == u"20" || cst == u"00")
        ZeraSt();
    CalcDesoneracao();
    if (!consistente({{edt_PerIcms, edt_Bicms, edt_VlIcms, "Informe Corretamente o ICMS", "Valor ICMS", edt_Bicms},
                      {edt_FecpIcms, edt_Bicms, edt_ValFecpIcms, "Informe Corretamente o Fecp", "Valor ICMS", edt_FecpIcms},
                      {edt_PerSt, edt_VlBcSt, edt_VlSt, "Informe Corretamente o ICMS ST", "Valor ICMS ST", edt_VlBcSt},
                      {edt_PerFecpSt, edt_VlBcSt, edt_ValFecpSt, "Informe Corretamente o Fecp ST", "Valor ICMS ST",
                       edt_PerFecpSt}}))
        return false;
    if (estado.tipo_nf == u"V")
    {
        const QString cstIpi = edt_CstIPI->text().trimmed();
        if (cstIpi != u"50" && cstIpi != u"99")
            for (QLineEdit *e : {edt_BaseIPI, edt_pIPI, edt_VlIPI})
                e->setText(QStringLiteral("0"));
    }
    return true;
}

// Step G.
void TEmissaoSaida::Grid_ItemDblClick()
{
    if (m_enviando)
        return;
    const int linha = Grid_Item->Row();
    const int id = linha > 0 ? TFuncGerais::So_NumerosT(Grid_Item->Cells(0, linha)).left(9).toInt() : 0;
    if (id <= 0)
    {
        Mensagem(QStringLiteral("Selecione um Item Válido"), QStringLiteral("Exclusão de Itens na Grade"));
        return;
    }
    if (!Confirma(perguntaExclusao()))
        return;
    TFuncGerais::GridDeleteLinha(linha, *Grid_Item);
    SomaGrade(*Grid_Item);
}
