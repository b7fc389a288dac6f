#include "invoicing/issuing/vendas/frm_NFePerda.h"

#include "core/VarGlobais.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace
{
const QString Natureza = QStringLiteral("5927 - Perda, Roubo ou Deterioração");
}

TfrmNFePerda::TfrmNFePerda(QWidget *parent, const janelas::Meios &m) : TEmissaoSaida(parent, m)
{
    setObjectName(QStringLiteral("frmNFePerda"));
    setWindowTitle(QStringLiteral("Emissão NFe Perda/Roubo/Deterioração"));
    cb_Pg->clear();
    cb_Pg->addItems({QStringLiteral("0-Pagamento a Vista"), QStringLiteral("1-Pagamento Parcelado")});
    cb_Pg->setCurrentIndex(0);
    cb_Pg->setEnabled(false);
    Btc4->hide();
    Btc_Transp->hide();
    for (QLineEdit *e : {edt_Frete1, edt_Encargos1, edt_Seguro1, edt_Desconto1})
        e->setEnabled(false);
    cb_CstPisCof->setCurrentIndex(8);
}

TfrmNFePerda::~TfrmNFePerda() = default;

TEmissaoSaida::Perfil TfrmNFePerda::perfil() const
{
    return {QStringLiteral("p"), Natureza, Natureza, QStringLiteral("NFe de Perda / Roubo / Deterioração"),
            QStringLiteral("< NFe de Saída p/ Perda >"), 10, 82};
}

void TfrmNFePerda::aoAbrir()
{
    edt_Cfop->setText(QStringLiteral("5927"));
}

bool TfrmNFePerda::prossegue()
{
    tomaLoja();
    if (!leLoja(pLoja))
        return false;
    DesativaAguarde();
    edt_CnpjFab->setText(Public_CnpjLojaDestino);
    if (!Validacoes())
    {
        Mensagem(QStringLiteral("Cadastre sua Loja em Fornecedores/Clientes para Emissão desse tipo de Nota"),
                 QStringLiteral("Emissão NFe Perda"));
        return false;
    }
    DesativaAguarde();
    for (QLineEdit *e : {edt_Frete1, edt_Encargos1, edt_Seguro1, edt_Desconto1})
        e->setEnabled(false);
    Habilita();
    edt_Cfop->setEnabled(false);
    return true;
}

void TfrmNFePerda::fimLeitura()
{
    edt_Cfop->setText(QStringLiteral("5927"));
}

bool TfrmNFePerda::conferePagamento()
{
    // The note carries no installments, whatever another window left in the list.
    estado.Parc2.clear();
    Public_Recebimento = 0;
    return Confirma(QStringLiteral("Podemos Gerar e Transmitir a NFe ?"));
}
