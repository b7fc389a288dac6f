#include "ComponenteTestBase.h"
#include "nfe/DOVaException.h"
#include "support/SefazStandIn.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QRandomGenerator>

namespace
{
class TabelaServicos : public ComponenteTest
{
protected:
    // A component on the shipped table with the shipped schemas.
    void preparar(TDOVaNFe &nfe, const QString &uf, TDOVaTipoAmbiente ambiente)
    {
        nfe.Configuracoes().Arquivos().SetPathSchemas(schemasDoPrograma());
        nfe.Configuracoes().WebServices().SetUF(uf);
        nfe.Configuracoes().WebServices().Ambiente = ambiente;
    }
    // A component on a table given as text, with the shipped schemas.
    void tabela(TDOVaNFe &nfe, const QString &texto)
    {
        nfe.Configuracoes().Arquivos().SetPathSchemas(schemasDoPrograma());
        nfe.Configuracoes().WebServices().Params = texto.split(QLatin1Char('\n'));
    }
    static QString valor(TDOVaNFe &nfe, const QString &secao, const QString &chave)
    {
        nfe.LerParamsIni();
        return nfe.TabelaServicos().Valor(secao, chave);
    }
};

TEST_F(TabelaServicos, OsCincoExemplos)
{
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");
    double versao = 0;
    QString url, wsdl, acao;
    {
        TDOVaNFe nfe;
        preparar(nfe, QStringLiteral("SP"), taHomologacao);
        nfe.LerServicoDeParams(LayNfeAutorizacao, versao, url, wsdl, acao);
        EXPECT_EQ(url, valor(nfe, QStringLiteral("NFe_SP_H"), QStringLiteral("NfeAutorizacao_4.00")));
        EXPECT_EQ(url, QStringLiteral("https://homologacao.nfe.fazenda.sp.gov.br/ws/nfeautorizacao4.asmx"));
        EXPECT_EQ(versao, 4.0);
        EXPECT_EQ(nfe.LerVersaoDeParams(LayNfeAutorizacao), QStringLiteral("4.00"));
    }
    {
        TDOVaNFe nfe;
        preparar(nfe, QStringLiteral("SC"), taProducao);
        nfe.LerServicoDeParams(LayNfeConsulta, versao, url, wsdl, acao);
        EXPECT_EQ(url, valor(nfe, QStringLiteral("NFe_SVRS_P"), QStringLiteral("NfeConsultaProtocolo_4.00")));
        EXPECT_FALSE(url.isEmpty());
    }
    {
        TDOVaNFe nfe;
        preparar(nfe, QStringLiteral("BA"), taProducao);
        nfe.LerServicoDeParams(LayNfeAutorizacao, versao, url, wsdl, acao);
        EXPECT_EQ(url, valor(nfe, QStringLiteral("NFe_BA_P"), QStringLiteral("NfeAutorizacao_4.00")));
        EXPECT_EQ(acao, ns + QStringLiteral("NFeAutorizacao4/nfeAutorizacaoLote"));
        nfe.Configuracoes().Geral().FormaEmissao = teSVCAN;
        nfe.LerServicoDeParams(LayNfeAutorizacao, versao, url, wsdl, acao);
        EXPECT_EQ(url, valor(nfe, QStringLiteral("NFe_SVC-AN_P"), QStringLiteral("NfeAutorizacao_4.00")));
        EXPECT_FALSE(url.isEmpty());
        EXPECT_EQ(acao, QString());
    }
    {
        TDOVaNFe nfe;
        preparar(nfe, QStringLiteral("MG"), taProducao);
        EXPECT_EQ(mensagemDe(
                      [&]
                      {
                          nfe.LerURLDeParams(QStringLiteral("NFCe"), QStringLiteral("MG"), taProducao,
                                             QStringLiteral("URL-ConsultaNFCe"), 1.00);
                      }),
                  QStringLiteral("URL para o serviço \"URL-ConsultaNFCe\" não encontrada na sessão \"NFCe_MG_P\" "
                                 "no arquivo \"DOVaNFeServicos\""));
    }
}

TEST_F(TabelaServicos, TabelaEmbutidaAtendeTodoEstadoModeloEAmbiente)
{
    const TLayOut servicos[] = {LayNfeAutorizacao, LayNfeRetAutorizacao, LayNfeInutilizacao,
                                LayNfeConsulta,    LayNfeStatusServico,  LayNFeEvento};
    TDOVaNFe nfe;
    preparar(nfe, QStringLiteral("SP"), taProducao);
    int resolvidos = 0;
    for (TpcnModeloDF modelo : {moNFe, moNFCe})
        for (TDOVaTipoAmbiente ambiente : {taProducao, taHomologacao})
            for (const char *uf : pcnConversao::DFeUF)
                for (TLayOut layout : servicos)
                {
                    nfe.Configuracoes().Geral().SetModeloDF(modelo);
                    nfe.Configuracoes().WebServices().SetUF(QString::fromLatin1(uf));
                    nfe.Configuracoes().WebServices().Ambiente = ambiente;
                    double versao = 0;
                    QString url, wsdl, acao;
                    nfe.LerServicoDeParams(layout, versao, url, wsdl, acao);
                    EXPECT_TRUE(url.startsWith(QLatin1String("https://")))
                        << uf << " " << int(modelo) << " " << int(layout) << " " << url.toStdString();
                    // The event message's own schema is at 1.00.
                    EXPECT_EQ(versao, layout == LayNFeEvento ? 1.0 : 4.0) << uf;
                    ++resolvidos;
                }
    EXPECT_EQ(resolvidos, 2 * 2 * 27 * 6);
}

TEST_F(TabelaServicos, VersoesUsarECaixa)
{
    TDOVaNFe nfe;
    tabela(nfe, QStringLiteral("; comentario\n"
                               "[NFe_XX_P]\n"
                               "ServicoX_3.10=https://a/310\n"
                               "ServicoX_2.00=https://a/200\n"
                               "ServicoY_4.00=https://a/y400\n"
                               "NfeConsultaCadastro_2.0=https://a/cad\n"
                               "ServicoZ_4.00=https://a/minusculo\n"
                               "SERVICOZ_4.00=https://a/maiusculo\n"
                               "[NFe_YY_P]\n"
                               "ServicoY_4.00=https://y/400\n"
                               "Usar=NFe_XX_P\n"
                               "[NFe_ZZ_P]\n"
                               "Usar=NFe_WW_P\n"
                               "[NFe_WW_P]\n"
                               "Usar=NFe_YY_P\n"
                               "[NFe_C1_P]\n"
                               "Usar=NFe_C2_P\n"
                               "[NFe_C2_P]\n"
                               "Usar=NFe_C1_P\n"
                               "[NFe_NU_P]\n"
                               "Usar=NFe_NAOHA_P\n"));
    const auto ler = [&](const QString &uf, const QString &servico, double &versao)
    { return nfe.LerServicoDeParams(QStringLiteral("NFe"), uf, taProducao, servico, versao); };
    double v = 4.00;
    EXPECT_EQ(ler(QStringLiteral("XX"), QStringLiteral("ServicoX"), v), QStringLiteral("https://a/310"));
    EXPECT_EQ(v, 3.10);
    v = 3.50;
    EXPECT_EQ(ler(QStringLiteral("XX"), QStringLiteral("ServicoX"), v), QStringLiteral("https://a/310"));
    v = 2.00;
    EXPECT_EQ(ler(QStringLiteral("XX"), QStringLiteral("ServicoX"), v), QStringLiteral("https://a/200"));
    // Listed only at 4.00, asked at 3.10: the "Usar" section answers, or the missing-address message.
    v = 3.10;
    EXPECT_EQ(ler(QStringLiteral("YY"), QStringLiteral("ServicoX"), v), QStringLiteral("https://a/310"));
    v = 3.10;
    EXPECT_EQ(mensagemDe([&] { ler(QStringLiteral("XX"), QStringLiteral("ServicoY"), v); }),
              QStringLiteral("URL para o serviço \"ServicoY\" não encontrada na sessão \"NFe_XX_P\" no arquivo "
                             "\"DOVaNFeServicos\""));
    // "_2.0" is found by a request for 2.00 through the scan; keys differing in case are one key, the later wins.
    v = 2.00;
    EXPECT_EQ(ler(QStringLiteral("XX"), QStringLiteral("NfeConsultaCadastro"), v), QStringLiteral("https://a/cad"));
    v = 4.00;
    EXPECT_EQ(ler(QStringLiteral("XX"), QStringLiteral("ServicoZ"), v), QStringLiteral("https://a/maiusculo"));
    // Two "Usar" steps are followed; a loop and a missing section are reported.
    v = 4.00;
    EXPECT_EQ(ler(QStringLiteral("ZZ"), QStringLiteral("ServicoY"), v), QStringLiteral("https://y/400"));
    v = 4.00;
    EXPECT_EQ(mensagemDe([&] { ler(QStringLiteral("C1"), QStringLiteral("ServicoY"), v); }),
              QStringLiteral("Redirecionamento circular detectado: Sessão \"NFe_C1_P\" no arquivo "
                             "\"DOVaNFeServicos\""));
    EXPECT_EQ(mensagemDe([&] { ler(QStringLiteral("NU"), QStringLiteral("ServicoY"), v); }),
              QStringLiteral("Sessão \"NFe_NAOHA_P\", não encontrada no arquivo \"DOVaNFeServicos\""));
    EXPECT_EQ(
        mensagemDe(
            [&]
            { nfe.LerServicoDeParams(QString(), QStringLiteral("SP"), taProducao, QStringLiteral("ServicoX"), v); }),
        QStringLiteral("ModeloDFe não pode ser vazio"));
    EXPECT_EQ(mensagemDe([&] { ler(QString(), QStringLiteral("ServicoX"), v); }),
              QStringLiteral("UF não pode ser vazia"));
    // The table was read once: emptying its text does not reload it.
    nfe.Configuracoes().WebServices().Params.clear();
    v = 4.00;
    EXPECT_EQ(ler(QStringLiteral("ZZ"), QStringLiteral("ServicoY"), v), QStringLiteral("https://y/400"));
}

TEST_F(TabelaServicos, ArquivoAoLadoDoProgramaSubstituiATabela)
{
    testsefaz::SefazStandIn sefaz;
    sefaz.escreverTabela(home() + QStringLiteral("/DOVaNFeServicos.ini"));
    TDOVaNFe nfe;
    preparar(nfe, QStringLiteral("SP"), taHomologacao);
    double versao = 0;
    QString url, wsdl, acao;
    nfe.LerServicoDeParams(LayNfeStatusServico, versao, url, wsdl, acao);
    EXPECT_EQ(url, sefaz.url(QStringLiteral("NFeStatusServico4")));
    nfe.Configuracoes().WebServices().SetUF(QStringLiteral("MG"));
    EXPECT_EQ(mensagemDe([&] { nfe.LerServicoDeParams(LayNfeStatusServico, versao, url, wsdl, acao); }),
              QStringLiteral("Sessão \"NFe_MG_P\", não encontrada no arquivo \"DOVaNFeServicos\"")
                  .replace(QLatin1String("_P"), QLatin1String("_H")));

    // The address found is posted to with the component's certificate.
    nfe.Configuracoes().WebServices().SetUF(QStringLiteral("SC"));
    nfe.LerServicoDeParams(LayNfeStatusServico, versao, url, wsdl, acao);
    nfe.Configuracoes().Certificados().SetArquivoPFX(testsefaz::certificados().clientePfx);
    nfe.Configuracoes().Certificados().SetSenha(testsefaz::certificados().senha);
    nfe.SSL().CaBundle = testsefaz::certificados().caPem;
    QString envelope = QStringLiteral("<Envelope><nfeDadosMsg><consStatServ versao=\"4.00\"><tpAmb>2</tpAmb>"
                                      "<cUF>42</cUF></consStatServ></nfeDadosMsg></Envelope>");
    const QString resposta = nfe.SSL().Enviar(envelope, url, QString());
    EXPECT_TRUE(resposta.contains(QLatin1String("<cStat>107</cStat>"))) << resposta.toStdString();
    EXPECT_TRUE(resposta.contains(QLatin1String("<cUF>42</cUF>")));
}

TEST_F(TabelaServicos, ArquivoVazioAoLadoDoProgramaValeComoAusente)
{
    testfiles::writeBytes(home() + QStringLiteral("/DOVaNFeServicos.ini"), QByteArray());
    TDOVaNFe nfe;
    preparar(nfe, QStringLiteral("SP"), taProducao);
    double versao = 0;
    QString url, wsdl, acao;
    nfe.LerServicoDeParams(LayNfeStatusServico, versao, url, wsdl, acao);
    EXPECT_EQ(url, QStringLiteral("https://nfe.fazenda.sp.gov.br/ws/nfestatusservico4.asmx"));
}

TEST_F(TabelaServicos, BuscaDeSchema)
{
    QTemporaryDir pasta;
    for (const char *nome : {"nfe_v4.00.xsd", "retEnviNFe_v3.10.xsd", "retEnviNFe_v4.00.xsd", "leiame.txt"})
        testfiles::writeBytes(pasta.path() + QLatin1Char('/') + QLatin1String(nome), "<x/>");
    TDOVaNFe nfe;
    nfe.Configuracoes().Arquivos().SetPathSchemas(pasta.path());
    double v = 4.00;
    EXPECT_EQ(nfe.AchaArquivoSchema(QStringLiteral("Nfe"), v), pasta.path() + QStringLiteral("/nfe_v4.00.xsd"));
    EXPECT_EQ(v, 4.00);
    v = 4.10;
    EXPECT_EQ(nfe.AchaArquivoSchema(QStringLiteral("Nfe"), v), QString());
    EXPECT_EQ(v, 0.0);
    v = 3.50;
    EXPECT_EQ(nfe.AchaArquivoSchema(QStringLiteral("retEnviNFe"), v),
              pasta.path() + QStringLiteral("/retEnviNFe_v3.10.xsd"));
    EXPECT_EQ(v, 3.10);
    EXPECT_EQ(nfe.GerarNomeArqSchema(LayNfeRetAutorizacao, 4.00),
              pasta.path() + QStringLiteral("/retEnviNFe_v4.00.xsd"));

    QTemporaryDir vazia;
    TDOVaNFe outra;
    outra.Configuracoes().Arquivos().SetPathSchemas(vazia.path());
    EXPECT_EQ(mensagemDe([&] { outra.AchaArquivoSchema(QStringLiteral("Nfe"), v); }),
              QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") + vazia.path() + QLatin1Char('/'));
    // Every service with a schema name stops there.
    outra.Configuracoes().WebServices().Params =
        QStringList{QStringLiteral("[NFe_SP_H]"), QStringLiteral("NfeStatusServico_4.00=https://x")};
    QString url, wsdl, acao;
    EXPECT_EQ(mensagemDe([&] { outra.LerServicoDeParams(LayNfeStatusServico, v, url, wsdl, acao); }),
              QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") + vazia.path() + QLatin1Char('/'));
}

TEST_F(TabelaServicos, LeituraDoIni)
{
    QByteArray bytes = "lixo antes\r\n[ Secao ]\r\n  Chave  =  valor com espa\xe7o  \r\n;Chave=comentario\r\n"
                       "SemIgual\r\nchave=depois\r\n[secao]\r\nOutra=1\r\n";
    TDOVaIniServicos ini;
    ini.Carregar(TDOVaIniServicos::Linhas(bytes));
    EXPECT_EQ(ini.Secoes(), QStringList{QStringLiteral("Secao")});
    EXPECT_EQ(ini.Chaves(QStringLiteral("SECAO")),
              (QStringList{QStringLiteral("Chave"), QStringLiteral("SemIgual"), QStringLiteral("Outra")}));
    EXPECT_EQ(ini.Valor(QStringLiteral("secao"), QStringLiteral("CHAVE")), QStringLiteral("depois"));
    EXPECT_TRUE(ini.ChaveExiste(QStringLiteral("Secao"), QStringLiteral("semigual")));

    // The table comes from outside the program: mutations read soundly, never crash.
    QByteArray base = testfiles::readBytes(QStringLiteral(VELQUOR_RESOURCES_DIR "/DOVaNFeServicos.ini"));
    ASSERT_FALSE(base.isEmpty());
    QRandomGenerator rng(103);
    const char trocas[] = "[]=;\r\n \xe7\x00";
    for (int i = 0; i < 2000; ++i)
    {
        QByteArray m = base.mid(int(rng.bounded(base.size())), 4000);
        for (int k = 0; k < 6; ++k)
            m[int(rng.bounded(m.size()))] = trocas[rng.bounded(int(sizeof trocas) - 1)];
        TDOVaIniServicos mutado;
        mutado.Carregar(TDOVaIniServicos::Linhas(m));
        for (const QString &s : mutado.Secoes())
            for (const QString &c : mutado.Chaves(s))
                mutado.Valor(s, c);
    }
}
} // namespace
