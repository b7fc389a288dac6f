#pragma once

#include "nfe/componente/DOVaNFeWebServiceBase.h"

#include <QString>
#include <QStringList>
#include <memory>

class TEventoNFe;
class TRetEventoNFe;

// Event reception: sends the component's event batch, one signature per event, and brings each event's result
// (and, for a registered event, its procEventoNFe) back into the batch.
class TNFeEnvEvento : public TNFeWebService
{
public:
    TNFeEnvEvento(TDOVaNFe &owner, TEventoNFe &evento);
    ~TNFeEnvEvento() override;
    void Clear() override;

    qint64 idLote = 0;
    int cStat = 0;
    QString xMotivo;
    TDOVaTipoAmbiente TpAmb = taHomologacao;
    TRetEventoNFe &EventoRetorno() const { return *FEventoRetorno; }

    // The event folder of the batch's first event type for that document and registration.
    QString GerarPathEvento(const QString &ACNPJ = {}, const QString &AIE = {}) const;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() const override;
    QString GerarPrefixoArquivo() override;

private:
    // The answer's result for an event of the batch, each result taken once.
    int ResultadoDoEvento(int evento, QList<bool> &usados) const;
    void SalvarEventoProcessado(int evento, int resultado);

    TEventoNFe &FEvento;
    QString FCNPJ;
    QString FIE;
    std::unique_ptr<TRetEventoNFe> FEventoRetorno;
    QStringList FEventosAssinados; // the signed evento texts of the last message, in batch order
};
