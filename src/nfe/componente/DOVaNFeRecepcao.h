#pragma once

#include "nfe/componente/DOVaNFeWebServiceBase.h"

#include <QDateTime>
#include <QString>
#include <memory>

// The batch's authorisation: sends the signed notes, synchronously or for a receipt.
class TNFeRecepcao : public TNFeWebService
{
public:
    TNFeRecepcao(TDOVaNFe &owner, TNotasFiscais &notas);
    void Clear() override;

    QString Lote() const { return FLote.trimmed(); }
    void SetLote(const QString &v) { FLote = v; }
    QString Recibo() const { return FRecibo.trimmed(); }
    bool Sincrono = false;
    bool Zipado = false;

    QString versao;
    TDOVaTipoAmbiente TpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    QDateTime dhRecbto;
    int TMed = 0;
    QString Protocolo;

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() const override;
    QString GerarPrefixoArquivo() override;

private:
    bool leituraAssincrona() const;
    TCamposRetorno Campos() { return {versao, TpAmb, verAplic, cStat, xMotivo, cUF}; }

    QString FLote;
    QString FRecibo;
    TNotasFiscais &FNotasFiscais;
    TpcnVersaoDF FVersaoDF = ve400;
    std::unique_ptr<TRetConsSitNFe> FNFeRetornoSincrono;
    std::unique_ptr<TretEnvDFe> FNFeRetorno;
};
