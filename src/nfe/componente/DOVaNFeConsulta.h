#pragma once

#include "nfe/componente/DOVaNFeWebServiceBase.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

// The protocol query of an access key: the note's protocol, its cancellation and events.
class TNFeConsulta : public TNFeWebService
{
public:
    TNFeConsulta(TDOVaNFe &owner, TNotasFiscais &notas);
    void Clear() override;

    QString NFeChave() const { return FNFeChave; }
    // Only a valid access key is taken (digits only); anything else raises "Chave "..." inválida.".
    void SetNFeChave(const QString &AValue);
    bool ExtrairEventos = false;

    QString Protocolo;
    QDateTime DhRecbto;
    QString XMotivo;
    QString versao;
    TDOVaTipoAmbiente TpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString RetNFeDFe;
    TProcDFe &protNFe() const { return *FprotNFe; }
    TRetCancNFe retCancNFe;
    QList<TEventoDaConsulta> procEventoNFe;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() const override;
    QString GerarUFSoap() override;
    QString GerarPrefixoArquivo() override;

private:
    void AtualizarNota(NotaFiscal &nota, const TRetConsSitNFe &ret, const QString &eventos);
    void SalvarEventos(QString eventos, const QString &versaoEvento);
    TCamposRetorno Campos() { return {versao, TpAmb, verAplic, cStat, XMotivo, cUF}; }

    QString FNFeChave;
    TNotasFiscais &FNotasFiscais;
    std::unique_ptr<TProcDFe> FprotNFe;
};
