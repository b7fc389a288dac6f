#include "invoicing/gestao/eventos/frm_NFeConsulta.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/PassoBanco.h"
#include "nfe/componente/DOVaNFeWebServices.h"
#include "nfe/model/pcnProcDFe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

TfrmNFeConsulta::TfrmNFeConsulta(QWidget *parent, const janelas::Meios &m) : TEventoNFeBase(parent, m)
{
    setObjectName(QStringLiteral("frmNFeConsulta"));
    setWindowTitle(QStringLiteral("Consulta NFe na Base da SEFAZ"));
    montaCampos(false, QStringLiteral("Consulta Status"));
    lbl_MensagemNFe->setText(QStringLiteral("Consulta NFe na Base de Dados da SEFAZ"));
    connect(Btc1, &QPushButton::clicked, this, &TfrmNFeConsulta::Btc1Click);
    resize(720, 420);
}

TfrmNFeConsulta::~TfrmNFeConsulta() = default;

void TfrmNFeConsulta::Btc1Click()
{
    Limpa();
    aguarde(true);
    // a query changes nothing: no store right is asked
    if (!Prepara(false, false))
        return;
    const auto nota = AchaNota();
    if (!nota)
    {
        aguarde(false);
        return;
    }
    edt_Status->setText(nota->status);
    edt_Protocolo->setText(nota->protocolo);
    const QString mensagem = Consultar(edt_Chave->text());
    ExibeStatus(QString());
    Mensagem(mensagem, QString());
    ApagarSoap();
    aguarde(false);
}

QString TfrmNFeConsulta::Consultar(const QString &chave)
{
    DOVaNFe1.NotasFiscais().Clear();
    TNFeConsulta &consulta = DOVaNFe1.WebServices().Consulta();
    QString mensagem;
    bool erro = false;
    // the reason is the answer the caller shows; the failure is kept for support
    const auto falha = [&](const QString &texto)
    {
        erro = true;
        mensagem = texto.contains(QStringLiteral("Rejeicao")) ? Digesto(texto) : texto;
        return janelas::soRegistro(QStringLiteral("Consulta NFe Sefaz, NFeConsulta"));
    };
    janelas::passoFalivel(this, falha,
                          [&]
                          {
                              consulta.SetNFeChave(chave);
                              if (!consulta.Executar())
                                  throw std::runtime_error(consulta.Msg().toStdString());
                          });
    // The protocol's own status and number as the reply was read; none leaves the fields empty.
    const TProcDFe &prot = consulta.protNFe();
    edt_Status->setText(prot.cStat > 0 ? QString::number(prot.cStat) : QString());
    edt_Protocolo->setText(prot.nProt);
    if (!erro)
    {
        edt_Motivo->setText(consulta.XMotivo);
        mensagem = consulta.XMotivo;
    }
    return mensagem;
}
