#pragma once

#include "nfe/componente/DOVaNFeWebServiceBase.h"

#include <QDateTime>
#include <QString>

// The voiding of a range of note numbers.
class TNFeInutilizacao : public TNFeWebService
{
public:
    explicit TNFeInutilizacao(TDOVaNFe &owner);
    void Clear() override;

    QString ID;
    QString Protocolo;
    int Modelo = 55;
    int Serie = 0;
    QString CNPJ;
    int Ano = 0;
    int NumeroInicial = 0;
    int NumeroFinal = 0;
    QString Justificativa() const { return FJustificativa; }
    // Trimmed; empty or shorter than 15 characters raises.
    void SetJustificativa(const QString &AValue);

    QString versao;
    TDOVaTipoAmbiente TpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    QString NomeArquivo;
    QString XML_ProcInutNFe;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() const override;
    QString GerarPrefixoArquivo() override;

private:
    TCamposRetorno Campos() { return {versao, TpAmb, verAplic, cStat, xMotivo, cUF}; }

    QString FJustificativa;
};
