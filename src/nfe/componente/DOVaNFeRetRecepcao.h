#pragma once

#include "nfe/componente/DOVaNFeWebServiceBase.h"

#include <QString>
#include <memory>

// The receipt's query: polls a batch sent for a receipt and brings each note's protocol back.
class TNFeRetRecepcao : public TNFeWebService
{
public:
    TNFeRetRecepcao(TDOVaNFe &owner, TNotasFiscais &notas);
    void Clear() override;
    bool Executar() override;

    QString Recibo() const { return FRecibo.trimmed(); }
    void SetRecibo(const QString &v) { FRecibo = v; }
    QString Protocolo;
    QString ChaveNFe;
    QString versao;
    TDOVaTipoAmbiente TpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    TRetConsReciDFe &NFeRetorno() const { return *FNFeRetorno; }

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() const override;
    QString GerarPrefixoArquivo() override;
    void FinalizarServico() override;

private:
    bool TratarRespostaFinal();
    TCamposRetorno Campos() { return {versao, TpAmb, verAplic, cStat, xMotivo, cUF}; }

    QString FRecibo;
    TNotasFiscais &FNotasFiscais;
    TpcnVersaoDF FVersaoDF = ve400;
    std::unique_ptr<TRetConsReciDFe> FNFeRetorno;
};
