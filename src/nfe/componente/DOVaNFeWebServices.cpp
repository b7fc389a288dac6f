#include "nfe/componente/DOVaNFeWebServices.h"

#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaException.h"
#include "nfe/componente/DOVaNFe.h"

TWebServices::TWebServices(TDOVaNFe &owner)
    : m_owner(owner), m_status(std::make_unique<TNFeStatusServico>(owner)),
      m_enviar(std::make_unique<TNFeRecepcao>(owner, owner.NotasFiscais())),
      m_retorno(std::make_unique<TNFeRetRecepcao>(owner, owner.NotasFiscais())),
      m_consulta(std::make_unique<TNFeConsulta>(owner, owner.NotasFiscais())),
      m_inutilizacao(std::make_unique<TNFeInutilizacao>(owner)),
      m_envEvento(std::make_unique<TNFeEnvEvento>(owner, owner.EventoNFe()))
{
}

TWebServices::~TWebServices() = default;

bool TWebServices::Envia(qint64 ALote, bool ASincrono, bool AZipado)
{
    return Envia(QString::number(ALote), ASincrono, AZipado);
}

bool TWebServices::Envia(const QString &ALote, bool ASincrono, bool AZipado)
{
    m_enviar->Clear();
    m_retorno->Clear();
    m_enviar->SetLote(ALote);
    m_enviar->Sincrono = ASincrono;
    m_enviar->Zipado = AZipado;
    if (!m_enviar->Executar())
        m_enviar->GerarException(m_enviar->Msg());
    if (ASincrono && !(!m_enviar->Recibo().isEmpty() && m_enviar->cStat == 103))
        return true;
    m_retorno->SetRecibo(m_enviar->Recibo());
    if (!m_retorno->Executar())
        m_retorno->GerarException(m_retorno->Msg());
    return true;
}

bool TWebServices::Inutiliza(const QString &ACNPJ, const QString &AJustificativa, int Ano, int Modelo, int Serie,
                             int NumeroInicial, int NumeroFinal)
{
    QString documento;
    for (const QChar c : ACNPJ)
        if (c.unicode() < 128 && c.isLetterOrNumber())
            documento += c.toUpper();
    if (!DOVaDFeUtil::ValidarCNPJouCPF(documento))
        throw EDOVaNFeException(QStringLiteral("CNPJ: ") + documento + QStringLiteral(", inválido."));
    TNFeInutilizacao &s = *m_inutilizacao;
    s.CNPJ = documento;
    s.Modelo = Modelo;
    s.Serie = Serie;
    s.Ano = Ano;
    s.NumeroInicial = NumeroInicial;
    s.NumeroFinal = NumeroFinal;
    s.SetJustificativa(AJustificativa);
    if (!s.Executar())
        s.GerarException(s.Msg());
    return true;
}
