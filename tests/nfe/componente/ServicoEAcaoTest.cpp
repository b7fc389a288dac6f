#include "ComponenteTestBase.h"
#include "nfe/DOVaDFeUtil.h"
#include "nfe/componente/DOVaNFeWebServices.h"

#include <functional>
#include <vector>

namespace
{
// Every address of the table refuses the connection: only the service's namespace and action are looked at.
const QString EnderecoRecusado = QStringLiteral("https://127.0.0.1:1/ws");

class ServicoEAcaoTest : public ComponenteTest
{
protected:
    // A table holding each service of the layout version in SP and BA, production, model 55.
    void escreverTabelaServicoEAcao(const QString &versao)
    {
        QString texto;
        for (const char *uf : {"SP", "BA"})
        {
            texto += QStringLiteral("[NFe_%1_P]\r\n").arg(QLatin1String(uf));
            for (const char *servico : {"NfeStatusServico", "NfeAutorizacao", "NfeRetAutorizacao", "NfeRecepcao",
                                        "NfeRetRecepcao", "NfeConsultaProtocolo", "NfeInutilizacao", "RecepcaoEvento"})
                texto += QLatin1String(servico) + u'_' + versao + u'=' + EnderecoRecusado + QStringLiteral("\r\n");
        }
        QFile f(home() + QStringLiteral("/DOVaNFeServicos.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toLatin1());
    }
};

struct CasoServicoEAcao
{
    TpcnVersaoDF versao;
    std::vector<const char *> ufs;
    const char *status[2]; // namespace and action, after the wsdl folder
    const char *envio[2];
    const char *envioZipado[2];
    const char *retorno[2];
    const char *consulta[2];
    const char *inutilizacao[2];
    const char *evento[2];
};

TEST_F(ServicoEAcaoTest, EachServiceNamesItsNamespaceAndActionByLayoutAndState)
{
    const CasoServicoEAcao casos[] = {
        // Bahia's own names belong to 3.10 only.
        {ve400,
         {"SP", "BA"},
         {"NFeStatusServico4", "NFeStatusServico4/nfeStatusServicoNF"},
         {"NFeAutorizacao4", "NFeAutorizacao4/nfeAutorizacaoLote"},
         {"NFeAutorizacao4", "NFeAutorizacao4/nfeAutorizacaoLoteZIP"},
         {"NFeRetAutorizacao4", "NFeRetAutorizacao4/nfeRetAutorizacaoLote"},
         {"NFeConsultaProtocolo4", "NFeConsultaProtocolo4/nfeConsultaNF"},
         {"NFeInutilizacao4", "NFeInutilizacao4/nfeInutilizacaoNF"},
         {"NFeRecepcaoEvento4", "NFeRecepcaoEvento4/nfeRecepcaoEvento"}},
        {ve310,
         {"SP"},
         {"NfeStatusServico2", "NfeStatusServico2"},
         {"NfeAutorizacao", "NfeAutorizacao"},
         {"NfeAutorizacao", "NfeAutorizacaoLoteZip"},
         {"NfeRetAutorizacao", "NfeRetAutorizacao"},
         {"NfeConsulta2", "NfeConsulta2"},
         {"NfeInutilizacao2", "NfeInutilizacao2"},
         {"RecepcaoEvento", "RecepcaoEvento"}},
        {ve310,
         {"BA"},
         {"NfeStatusServico", "NfeStatusServico/NfeStatusServicoNF"},
         {"NfeAutorizacao", "NfeAutorizacao"},
         {"NfeAutorizacao", "NfeAutorizacaoLoteZip"},
         {"NfeRetAutorizacao", "NfeRetAutorizacao"},
         {"NfeConsulta", "NfeConsulta"},
         {"NfeInutilizacao", "NfeInutilizacao/NfeInutilizacao"},
         {"RecepcaoEvento", "RecepcaoEvento"}},
        // 2.00 sends the batch to the old reception.
        {ve200,
         {"SP"},
         {"NfeStatusServico2", "NfeStatusServico2"},
         {"NfeRecepcao2", "NfeRecepcao2"},
         {"NfeRecepcao2", "NfeRecepcao2LoteZip"},
         {"NfeRetRecepcao2", "NfeRetRecepcao2"},
         {"NfeConsulta2", "NfeConsulta2"},
         {"NfeInutilizacao2", "NfeInutilizacao2"},
         {"RecepcaoEvento", "RecepcaoEvento"}},
    };
    const QString wsdl = Ns + QStringLiteral("/wsdl/");
    for (const CasoServicoEAcao &caso : casos)
        for (const char *uf : caso.ufs)
        {
            const QString versao = caso.versao == ve400   ? QStringLiteral("4.00")
                                   : caso.versao == ve310 ? QStringLiteral("3.10")
                                                          : QStringLiteral("2.00");
            SCOPED_TRACE((versao + u' ' + QLatin1String(uf)).toStdString());
            escreverTabelaServicoEAcao(versao);
            TDOVaNFe nfe;
            TConfiguracoesNFe &c = nfe.Configuracoes();
            c.Geral().VersaoDF = caso.versao;
            c.WebServices().SetUF(QLatin1String(uf));
            c.WebServices().Ambiente = taProducao;
            c.Arquivos().SetPathSchemas(schemasDoPrograma());
            TWebServices &ws = nfe.WebServices();

            const auto conferir = [&](const char *nome, TDFeWebService &servico, const char *const esperado[2],
                                      const std::function<void()> &preparar)
            {
                SCOPED_TRACE(nome);
                preparar();
                // The post fails (or an earlier step): the service and its action are chosen before that.
                EXPECT_ANY_THROW(servico.Executar());
                EXPECT_EQ(servico.URL(), EnderecoRecusado);
                EXPECT_EQ(servico.Servico(), wsdl + QLatin1String(esperado[0]));
                EXPECT_EQ(servico.SoapAction(), wsdl + QLatin1String(esperado[1]));
            };
            conferir("status", ws.StatusServico(), caso.status, [] {});
            conferir("envio", ws.Enviar(), caso.envio,
                     [&]
                     {
                         ws.Enviar().SetLote(QStringLiteral("1"));
                         ws.Enviar().Zipado = false;
                     });
            conferir("envio zipado", ws.Enviar(), caso.envioZipado, [&] { ws.Enviar().Zipado = true; });
            conferir("retorno", ws.Retorno(), caso.retorno,
                     [&]
                     {
                         c.WebServices().AguardarConsultaRet = 0;
                         ws.Retorno().SetRecibo(QStringLiteral("351000000000001"));
                     });
            conferir("consulta", ws.Consulta(), caso.consulta,
                     [&]
                     {
                         const int cUF = QLatin1String(uf) == u"BA" ? 29 : 35;
                         ws.Consulta().SetNFeChave(
                             DOVaDFeUtil::GerarChaveAcesso(cUF, QDateTime(QDate(2026, 12, 1), QTime(8, 0)),
                                                           QStringLiteral("11222333000181"), 1, 42, 1, 42540505, 55));
                     });
            conferir("inutilizacao", ws.Inutilizacao(), caso.inutilizacao,
                     [&]
                     {
                         TNFeInutilizacao &s = ws.Inutilizacao();
                         s.CNPJ = QStringLiteral("11222333000181");
                         s.Modelo = 55;
                         s.Serie = 1;
                         s.Ano = 26;
                         s.NumeroInicial = 10;
                         s.NumeroFinal = 12;
                         s.SetJustificativa(QStringLiteral("Numeracao pulada"));
                     });
            conferir("evento", ws.EnvEvento(), caso.evento, [] {});
        }
}
} // namespace
