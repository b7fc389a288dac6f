#pragma once

#include "nfe/componente/DOVaNFeWebServiceBase.h"

#include <QDateTime>
#include <QString>

// The authority's service status.
class TNFeStatusServico : public TNFeWebService
{
public:
    explicit TNFeStatusServico(TDOVaNFe &owner);
    void Clear() override;

    QString versao;
    TDOVaTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    int TMed = 0;
    QDateTime dhRetorno;
    QString xObs;

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() const override;
    QString GerarMsgErro(const std::exception &E) const override;

private:
    TCamposRetorno Campos() { return {versao, tpAmb, verAplic, cStat, xMotivo, cUF}; }
};
