#pragma once

#include "core/VarGlobais.h"
#include "platform/dfessl/HttpsGet.h"
#include "support/HttpsStandIn.h"
#include "support/Logado.h"

namespace comrevisao
{
// What both services' windows say first when the service cannot be reached.
inline const QString Transporte = QStringLiteral("Erro ao Tentar acessar o Serviço, Cheque a Internet");
} // namespace comrevisao

// The logged-in fixture with both fiscal-revision services answered by one local stand-in (trusted through the
// test CA) and their settings rows pointing at it.
class ComRevisao : public testsupport::Logado
{
protected:
    static void SetUpTestSuite()
    {
        servico = new testsefaz::HttpsStandIn;
        https::defineCaPadrao(testsefaz::certificados().caPem);
    }
    static void TearDownTestSuite()
    {
        https::defineCaPadrao({});
        delete servico;
        servico = nullptr;
    }
    void SetUp() override
    {
        Logado::SetUp();
        exec("UPDATE integracaofiscal SET id_url = '" + servico->base() +
             "/fgf', id_cliente = 'cli 7', id_token = 'SEGREDO-TOKEN-123', id_reservado1 = '" + servico->base() +
             "/catalogo.zip' WHERE id = 1");
        exec("UPDATE integracaofiscal SET id_url = '" + servico->base() +
             "/fm/', id_cliente = 'cli9', id_token = 'SEGREDO-TOKEN-456', id_reservado1 = '11222333000181' "
             "WHERE id = 2");
        https::defineCaPadrao(testsefaz::certificados().caPem);
    }
    void TearDown() override
    {
        configuracao().revisaoFiscal.clear();
        Logado::TearDown();
    }
    // The requests' targets (path and query) sent since `desde`.
    static QStringList alvos(qsizetype desde = 0)
    {
        QStringList out;
        const auto p = servico->pedidos();
        for (qsizetype i = desde; i < p.size(); ++i)
            out << p.at(i).alvo;
        return out;
    }

    static inline testsefaz::HttpsStandIn *servico = nullptr;
};
