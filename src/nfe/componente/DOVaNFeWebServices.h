#pragma once

// The component's web services, one unit each over the shared frame of DOVaNFeWebServiceBase.
#include "nfe/componente/DOVaNFeConsulta.h"
#include "nfe/componente/DOVaNFeEnvEvento.h"
#include "nfe/componente/DOVaNFeInutilizacao.h"
#include "nfe/componente/DOVaNFeRecepcao.h"
#include "nfe/componente/DOVaNFeRetRecepcao.h"
#include "nfe/componente/DOVaNFeStatusServico.h"
#include "nfe/componente/DOVaNFeWebServiceBase.h"

#include <QString>
#include <memory>

// The component's services.
class TWebServices
{
public:
    explicit TWebServices(TDOVaNFe &owner);
    ~TWebServices();
    TWebServices(const TWebServices &) = delete;
    TWebServices &operator=(const TWebServices &) = delete;

    TDOVaNFe &DOVaNFe() const { return m_owner; }
    TNFeStatusServico &StatusServico() const { return *m_status; }
    TNFeRecepcao &Enviar() const { return *m_enviar; }
    TNFeRetRecepcao &Retorno() const { return *m_retorno; }
    TNFeConsulta &Consulta() const { return *m_consulta; }
    TNFeInutilizacao &Inutilizacao() const { return *m_inutilizacao; }
    TNFeEnvEvento &EnvEvento() const { return *m_envEvento; }

    // Sends the batch and, when the authority answers with a receipt, polls it; a failure raises with the
    // authority's text.
    bool Envia(const QString &ALote, bool ASincrono = false, bool AZipado = false);
    bool Envia(qint64 ALote, bool ASincrono = false, bool AZipado = false);
    // Voids a range of numbers; raises unless the authority accepts it (102).
    bool Inutiliza(const QString &ACNPJ, const QString &AJustificativa, int Ano, int Modelo, int Serie,
                   int NumeroInicial, int NumeroFinal);

private:
    TDOVaNFe &m_owner;
    std::unique_ptr<TNFeStatusServico> m_status;
    std::unique_ptr<TNFeRecepcao> m_enviar;
    std::unique_ptr<TNFeRetRecepcao> m_retorno;
    std::unique_ptr<TNFeConsulta> m_consulta;
    std::unique_ptr<TNFeInutilizacao> m_inutilizacao;
    std::unique_ptr<TNFeEnvEvento> m_envEvento;
};
