#include "invoicing/issuing/vendas/EmissaoSaida.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/issuing/ContasItem.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

// The closing of the note: the installments and payment checked, the window locked, the note sent and printed again.

using contas::num;

namespace
{
const QString TituloFinanceiro = QStringLiteral("Dados Financeiros da NFe");
} // namespace

// Step H.
void TEmissaoSaida::Btc4Click()
{
    if (m_enviando)
        return;
    Public_BaseNF_Pg = qMax(0, cb_Pg->currentIndex());
    TBaseNFe::Btc4Click();
}

bool TEmissaoSaida::confereParcelas(Falta menor, bool segundaMensagem, QWidget *focoNenhuma)
{
    const Money total = num(edt_TotalNota);
    if (estado.Parc2.empty())
    {
        Mensagem(QStringLiteral("ATENÇÃO: Informe os Dados Financeiros"), TituloFinanceiro);
        focoNenhuma->setFocus();
        return false;
    }
    Money soma;
    for (const auto &parcela : estado.Parc2)
        soma += TFuncGerais::moneyOf(parcela[2]);
    if (soma.isZero())
    {
        Mensagem(QStringLiteral("ATENÇÃO: Informe os Dados Financeiros"), TituloFinanceiro);
        Btc1->setFocus();
        return false;
    }
    const QString acerto = QStringLiteral("Acerte os Dados Financeiros da Nota, por favor");
    if (total > soma)
    {
        Mensagem(QStringLiteral("ATENÇÃO: Valor Informado Menor que Total da Nota: R$ ") +
                     br::formatFloat(QStringLiteral("###,###,##0.00"), total - soma),
                 TituloFinanceiro);
        if (segundaMensagem)
            Mensagem(acerto, TituloFinanceiro);
        (menor == Falta::MenorSimples ? static_cast<QWidget *>(Btc1) : Btc4)->setFocus();
        return false;
    }
    if (total < soma)
    {
        Mensagem(QStringLiteral("ATENÇÃO: Valor Informado Maior que Total da Nota: R$ ") +
                     br::formatFloat(QStringLiteral("###,###,##0.00"), soma - total),
                 TituloFinanceiro);
        if (segundaMensagem)
            Mensagem(acerto, TituloFinanceiro);
        Btc4->setFocus();
        return false;
    }
    return true;
}

bool TEmissaoSaida::confereSemRecebimento()
{
    Public_Recebimento = 0;
    if (cb_Pg->currentIndex() == 2)
    {
        estado.Parc2.clear();
    }
    else if (!confereParcelas(Falta::MenorSimples, false, Btc1))
        return false;
    return Confirma(QStringLiteral("Podemos Gerar e Transmitir a NFe ?"));
}

bool TEmissaoSaida::conferePagamento()
{
    Public_Recebimento = cb_Pg->currentIndex() == 0 ? 0 : 1;
    if (!confereParcelas(Falta::MenorComAcerto, true, Btc4))
        return false;
    return Confirma(QStringLiteral("Podemos Gerar e Transmitir a NFe ?"));
}

void TEmissaoSaida::travaJanela(bool trava)
{
    if (trava)
    {
        m_travados.clear();
        for (QWidget *w : findChildren<QWidget *>())
            if ((qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                 w == Grid_Item) &&
                w->isEnabled())
            {
                m_travados << w;
                w->setEnabled(false);
            }
        return;
    }
    for (const QPointer<QWidget> &w : std::as_const(m_travados))
        if (w)
            w->setEnabled(true);
    m_travados.clear();
}

// Step I.
void TEmissaoSaida::Btc_EnviaReceitaClick()
{
    if (m_enviando)
        return;
    SomaGrade(*Grid_Item);
    SomaGrade2(*Grid_Item);
    SomaGrade(*Grid_Item);
    if (!conferePagamento())
        return;
    const Perfil p = perfil();
    estadoDaJanela(p.natopEnvio);

    m_enviando = true;
    travaJanela(true);
    const auto passo = [this](const QString &texto)
    {
        lbl_MensagemNFe->setText(texto);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const auto falha = [&](const QString &mensagem, const QString &titulo, const QString &status = {})
    {
        lbl_MensagemNFe->setText(status.isEmpty() ? p.status : status);
        if (!mensagem.isEmpty())
            Mensagem(mensagem, titulo);
        DesativaAguarde();
        travaJanela(false);
        m_enviando = false;
    };
    const auto mostraNumero = [this]
    {
        edt_Nota->setText(TFuncGerais::ZeroEsquerda(QString::number(pnNota), 9));
        edt_Serie->setText(TFuncGerais::ZeroEsquerda(QString::number(pnSerie), 3));
    };

    AtivaAguarde();
    passo(QStringLiteral("< Buscando Certificado Digital da Loja >"));
    DOVaNFe1.NotasFiscais().Clear();
    const QString semCertificado = QStringLiteral("Não foi Possível Ler Certificado, Tente em Instantes");
    const QString tituloCertificado = QStringLiteral("Lendo Dados de Certificado");
    if (!BuscaCertificados(pLoja))
        return falha(semCertificado, tituloCertificado);
    passo(QStringLiteral("< Lendo Configurações p/ NFCe >"));
    if (!LeConfiguracoes(DOVaNFe1))
        return falha(semCertificado, tituloCertificado);
    passo(QStringLiteral("< Buscando Numeração NFe Loja >"));
    estado.NumeroNFe = PegaNumeroNFe(pLoja, estado.CNPJ_Loja, edt_CnpjFab->text());
    // A number below 1 is a failed numbering too: its reason was shown by the numbering.
    if (estado.NumeroNFe < 1)
        return falha(semNumero(), QStringLiteral("Lendo Dados do Número da NFe / Loja"));
    mostraNumero();
    passo(QStringLiteral("< Configura XML NFe >"));
    if (!ConfiguraDestinatario(DOVaNFe1, *Grid_Item))
        return falha(QStringLiteral("Não foi Possível Configurar Destinatário, Confira o Cadastro do Cliente"),
                     tituloCertificado);
    if (mostraNumeroDeNovo())
        mostraNumero();
    passo(QStringLiteral("< Gerando o XML NFe >"));
    if (!GerarNFe(DOVaNFe1))
        return falha({}, {});
    if (!antesDeEnviar())
        return falha({}, {}, lbl_MensagemNFe->text());
    passo(QStringLiteral("< Enviando XML NFe p/ Sefaz >"));
    if (!EnviarNFe(DOVaNFe1, *Grid_Item))
        return falha(QStringLiteral("Problemas ao Enviar a NFe"), QStringLiteral("Enviando XML NFe"));
    passo(QStringLiteral("< NFe Processsada, enviada p/Receita >"));
    aposAutorizada();
    DesativaAguarde();
    travaJanela(false);
    m_enviando = false;
    close();
}

void TEmissaoSaida::imprimeDeNovo()
{
    if (!ConfiguraDanfe(DOVaNFeDANFEFR1))
        Mensagem(QStringLiteral("Problemas ao Configurar o DANFE, avise ao Suporte, por gentileza"),
                 QStringLiteral("Configuração Danfe"));
    janelas::passoFalivel(this,
                          janelas::soAviso(QStringLiteral("%1"), QStringLiteral("Problemas naImpressão do Danfe ")),
                          [this] { DOVaNFe1.NotasFiscais().Imprimir(); });
}
