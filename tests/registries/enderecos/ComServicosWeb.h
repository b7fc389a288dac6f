#pragma once

#include "platform/dfessl/HttpsGet.h"
#include "support/HttpsStandIn.h"
#include "support/Logado.h"

// The logged-in fixture with the postal-code and company-registry services answered by one local stand-in per
// suite (trusted through the test CA) and their addresses in parametros_sistema.
class ComServicosWeb : public testsupport::Logado
{
protected:
    static void SetUpTestSuite()
    {
        servico = new testsefaz::HttpsStandIn;
        servico->responde(QStringLiteral("/ws/20040020/json"),
                          {.corpo = R"({"cep":"20040-020","logradouro":"Praça Pio X","bairro":"Centro",)"
                                    R"("localidade":"Rio de Janeiro","uf":"RJ","ibge":"3304557"})"});
        // names longer than the partner's columns (street 45, district and city 35)
        servico->responde(QStringLiteral("/ws/01310100/json"),
                          {.corpo = R"({"cep":"01310-100","logradouro":"Avenida Presidente Juscelino Kubitschek de Oliveira",)"
                                    R"("bairro":"Jardim Paulistano Residencial das Palmeiras","localidade":)"
                                    R"("Sao Jose do Vale do Rio Preto das Flores","uf":"SP","ibge":"3550308"})"});
        servico->responde(QStringLiteral("/v1/cnpj/11222333000181"),
                          {.corpo = R"({"status":"OK","tipo":"MATRIZ","nome":"MERCEARIA SAO JORGE LTDA",)"
                                    R"("porte":"MICRO EMPRESA","situacao":"ATIVA","fantasia":"SAO JORGE",)"
                                    R"("logradouro":"RUA DAS FLORES","numero":"120","complemento":"LOJA 2",)"
                                    R"("bairro":"CENTRO","municipio":"SAO PAULO","uf":"sp","cep":"01.001-000",)"
                                    R"("email":"ana@exemplo.com.br","telefone":"(11) 3333-4444"})"});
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
        exec("INSERT INTO parametros_sistema (chave, valor) VALUES ('servico_cep_url', '" + servico->base() +
             "'), ('servico_cnpj_url', '" + servico->base() + "'), ('servico_domainkey', 'velquor.exemplo.com.br')");
    }

    static inline testsefaz::HttpsStandIn *servico = nullptr;
};
