/*
 * Exercises the component's settings: the defaults, what the setters accept or correct, which
 * values reach the SSL facade, and how the output folders are composed. Each test builds its own
 * component under the temporary home, writes through the configuration groups and reads back
 * through getters, nfe.SSL() or the disk. Within a test the settings accumulate, so a later check
 * relies on the earlier calls. The first folder request also fixes the order of the folder parts,
 * which is why the folder cases use separate components.
 */
#include "ComponenteTestBase.h"
#include "nfe/DOVaException.h"
#include "platform/sys/Relogio.h"
#include "support/TestCertificados.h"
#include "support/TestFiles.h"

#include <QDirIterator>

namespace
{
using testsefaz::certificados;

class Configuracoes : public ComponenteTest
{
};

// Reads a component on which no setter was called. It is built after SetUp has set VELQUOR_HOME,
// so the folder defaults can be compared with home().
TEST_F(Configuracoes, PadroesDosCincoGrupos)
{
    TDOVaNFe nfe;
    const TConfiguracoesNFe &c = nfe.Configuracoes();
    EXPECT_EQ(c.SessaoIni, QStringLiteral("NFe"));
    EXPECT_EQ(c.Geral().SSLLib(), libNone);
    EXPECT_EQ(c.Geral().FormaEmissaoCodigo(), 1);
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 55);
    EXPECT_EQ(c.Geral().VersaoDF, ve400);
    EXPECT_EQ(c.Geral().VersaoQRCode, veqr200);
    EXPECT_EQ(c.Geral().FormatoAlerta(), QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    EXPECT_EQ(c.WebServices().UF(), QStringLiteral("SP"));
    EXPECT_EQ(c.WebServices().UFCodigo(), 35);
    EXPECT_EQ(c.WebServices().Ambiente, taHomologacao);
    EXPECT_EQ(c.WebServices().AmbienteCodigo(), 2);
    EXPECT_EQ(c.WebServices().Tentativas(), 5);
    EXPECT_EQ(c.WebServices().IntervaloTentativas(), 1000u);
    EXPECT_EQ(c.WebServices().TimeOut(), 5000);
    EXPECT_EQ(c.WebServices().SSLType(), LT_TLSv1_2);
    EXPECT_EQ(c.WebServices().QuebradeLinha, QStringLiteral("|"));
    EXPECT_EQ(c.WebServices().ResourceName, QStringLiteral("DOVaNFeServicos"));
    EXPECT_TRUE(c.Certificados().VerificarValidade);
    EXPECT_TRUE(c.Arquivos().Salvar);
    EXPECT_EQ(c.RespTec().IdCSRT, 0);
    // Empty folders read as the program's folder.
    EXPECT_EQ(c.Arquivos().PathSalvar(), home() + QStringLiteral("/Docs/"));
    EXPECT_EQ(c.Arquivos().PathSchemas(), home() + QStringLiteral("/Schemas/"));
    EXPECT_EQ(c.Arquivos().IniServicos(), home() + QStringLiteral("/DOVaNFeServicos.ini"));
    // Without an owner a folder stays empty rather than becoming the root folder.
    TConfiguracoesNFe solta;
    EXPECT_EQ(solta.Arquivos().PathSalvar(), QString());
}

TEST_F(Configuracoes, BackEndsSeguemATabelaEVoltamAoCombinado)
{
    TDOVaNFe nfe;
    TGeralConfNFe &g = nfe.Configuracoes().Geral();
    // One call picks all three back-ends. SSLLib then follows them: a single different back-end
    // makes it read libCustom, and putting the old one back makes it read libOpenSSL again.
    g.SetSSLLib(libOpenSSL);
    EXPECT_EQ(g.SSLCryptLib(), cryOpenSSL);
    EXPECT_EQ(g.SSLHttpLib(), httpOpenSSL);
    EXPECT_EQ(g.SSLXmlSignLib(), xsLibXml2);
    EXPECT_EQ(nfe.SSL().SSLHttpLib, httpOpenSSL);
    g.SetSSLHttpLib(httpWinINet);
    EXPECT_EQ(g.SSLLib(), libCustom);
    g.SetSSLHttpLib(httpOpenSSL);
    EXPECT_EQ(g.SSLLib(), libOpenSSL);
    g.SetSSLLib(libCapicomDelphiSoap);
    EXPECT_EQ(g.SSLHttpLib(), httpIndy);
    g.SetSSLLib(libCustom); // leaves the back-ends as they are
    // Still the signing back-end that libCapicomDelphiSoap chose two calls earlier.
    EXPECT_EQ(g.SSLXmlSignLib(), xsMsXmlCapicom);
    // Stored ordinals: the order of the enumerations is part of the database.
    EXPECT_EQ(int(libCustom), 5);
    EXPECT_EQ(int(cryCNGCrypt), 4);
    EXPECT_EQ(int(httpIndy), 4);
    EXPECT_EQ(int(xsLibXml2), 4);
    EXPECT_EQ(int(LT_SSHv2), 7);
}

TEST_F(Configuracoes, RegrasDosSetters)
{
    TDOVaNFe nfe;
    TConfiguracoesNFe &c = nfe.Configuracoes();
    TWebServicesConf &ws = c.WebServices();
    // Zero and negative counts end as the default 5, not as an error.
    ws.SetTentativas(0);
    EXPECT_EQ(ws.Tentativas(), 5);
    ws.SetTentativas(-3);
    EXPECT_EQ(ws.Tentativas(), 5);
    // 200 is below the 1000 minimum and reads as 1000, while 2500 is kept as given.
    ws.SetIntervaloTentativas(200);
    EXPECT_EQ(ws.IntervaloTentativas(), 1000u);
    ws.SetIntervaloTentativas(2500);
    EXPECT_EQ(ws.IntervaloTentativas(), 2500u);
    // Lower case, an unknown state, an empty text and a leading space are not accepted: the state
    // stays SP and its code 35. The match is exact, with no trimming or case folding.
    for (const char *uf : {"sp", "XX", "", " RJ"})
    {
        ws.SetUF(QString::fromLatin1(uf));
        EXPECT_EQ(ws.UF(), QStringLiteral("SP")) << uf;
        EXPECT_EQ(ws.UFCodigo(), 35);
    }
    ws.SetUF(QStringLiteral("RJ"));
    EXPECT_EQ(ws.UFCodigo(), 33);

    struct CasoCsc
    {
        const char *dado, *lido;
    };
    // The identifier always reads as six digits here: "12" is padded to "000012", "abc" becomes
    // "000000", and a full "123456" is left alone.
    for (const CasoCsc &k : {CasoCsc{"12", "000012"}, CasoCsc{"abc", "000000"}, CasoCsc{"123456", "123456"}})
    {
        c.Geral().SetIdCSC(QString::fromLatin1(k.dado));
        EXPECT_EQ(c.Geral().IdCSC(), QString::fromLatin1(k.lido));
    }
    c.Geral().SetCSC(QStringLiteral("  ABC123  "));
    EXPECT_EQ(c.Geral().CSC(), QStringLiteral("ABC123"));

    // Outer and inner spaces go and the letters become upper case. The facade must hold the same
    // normalised text as the configuration.
    c.Certificados().SetNumeroSerie(QStringLiteral("  0a 1b 2c ff "));
    EXPECT_EQ(c.Certificados().NumeroSerie(), QStringLiteral("0A1B2CFF"));
    EXPECT_EQ(nfe.SSL().NumeroSerie(), QStringLiteral("0A1B2CFF"));

    // A format without any marker is replaced by the default one. A single %MSG% is enough for a
    // format to be kept.
    c.Geral().SetFormatoAlerta(QStringLiteral("sem marcas"));
    EXPECT_EQ(c.Geral().FormatoAlerta(), TGeralConf::FormatoAlertaPadrao);
    c.Geral().SetFormatoAlerta(QStringLiteral("%MSG%!"));
    EXPECT_EQ(c.Geral().FormatoAlerta(), QStringLiteral("%MSG%!"));

    // Assigned as a plain field, yet the code read next is already 6, so the code is derived from
    // the field when asked for.
    c.Geral().FormaEmissao = teSVCAN;
    EXPECT_EQ(c.Geral().FormaEmissaoCodigo(), 6);
    c.Geral().SetModeloDF(moNFCe);
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(nfe.GetNomeModeloDFe(), QStringLiteral("NFCe"));

    TArquivosConfNFe &a = c.Arquivos();
    // A day folder needs the month setting. Turning days on turns months on, and turning months
    // off turns days off.
    a.SetSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    a.SetSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());

    // Transport settings reach the facade.
    ws.SetProxyHost(QStringLiteral("proxy.loja"));
    ws.SetProxyPort(QStringLiteral("3128"));
    ws.SetTimeOut(15000);
    ws.SetSSLType(LT_TLSv1_3);
    EXPECT_EQ(nfe.SSL().ProxyHost, QStringLiteral("proxy.loja"));
    EXPECT_EQ(nfe.SSL().ProxyPort, QStringLiteral("3128"));
    EXPECT_EQ(nfe.SSL().TimeOut, 15000);
    EXPECT_EQ(nfe.SSL().SSLType, LT_TLSv1_3);
}

TEST_F(Configuracoes, SenhaChegaAoCertificadoENuncaAArquivo)
{
    const auto &cert = certificados();
    TDOVaNFe nfe;
    TCertificadosConf &c = nfe.Configuracoes().Certificados();
    c.SetArquivoPFX(cert.clientePfx);
    // A distinctive wrong password: it makes the load fail with a known message, and a hit in the
    // file scan below can hardly be chance.
    const QByteArray errada = "Errada-Senha-5521";
    c.SetSenha(errada);
    EXPECT_EQ(c.Senha(), errada);
    nfe.Configuracoes().WebServices().SetProxyPass("Proxy-Senha-8812");
    const QString msg = mensagemDe([&] { nfe.SSL().CarregarCertificado(); });
    EXPECT_EQ(msg, QStringLiteral("Erro ao carregar o certificado: senha inválida."));
    // The folders the component writes to hold nothing with the secrets.
    nfe.Configuracoes().Arquivos().SepararPorMes();
    nfe.Configuracoes().Arquivos().GetPathNFe(QDateTime::currentDateTime(), cert.cnpj);
    // Hidden files are asked for explicitly, because QDirIterator leaves them out otherwise.
    QDirIterator it(home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        // next() moves the iterator, so filePath() in the failure message names the file just
        // read.
        const QByteArray conteudo = testfiles::readBytes(it.next());
        EXPECT_FALSE(conteudo.contains(errada) || conteudo.contains("Proxy-Senha-8812")) << it.filePath().toStdString();
    }

    // A Windows back-end carried over from an old database is served by the same path when a PFX is given.
    nfe.Configuracoes().Geral().SetSSLLib(libWinCrypt);
    // The right password replaces the wrong one on the same component, so this also shows that the
    // failed load above does not stick.
    c.SetSenha(cert.senha);
    EXPECT_EQ(nfe.SSL().CertCNPJ(), cert.cnpj);
}

// One row of emitter options with the folder they must give. The rows are filled by position, so
// the order of the three flags matters.
struct CasoPasta
{
    bool separarPorCnpj, pastaMensal, emissao;
    const char *esperado; // relative to the NF-e folder; [CNPJ], [EMISSAO] and [HOJE] replaced
};

class PastaNFe : public ComponenteTest, public ::testing::WithParamInterface<CasoPasta>
{
};

TEST_P(PastaNFe, SegueAsOpcoesDoEmissor)
{
    const CasoPasta p = GetParam();
    // Today is pinned to 31/12/2026 while the note is dated 14/03/2025. The folders 202612 and
    // 202503 therefore tell which of the two dates was used.
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    TDOVaNFe nfe;
    TArquivosConfNFe &a = nfe.Configuracoes().Arquivos();
    const QString base = home() + QStringLiteral("/Fiscal/NFe");
    a.SetPathSalvar(base);
    a.PathNFe = a.PathInu = a.PathEvento = base;
    a.SepararPorCNPJ = p.separarPorCnpj;
    a.SetSepararPorMes(p.pastaMensal);
    a.EmissaoPathNFe = p.emissao;
    // Model and literal are switched off so that only the CNPJ and date parts can appear in the
    // result.
    a.SepararPorModelo = false;
    a.AdicionarLiteral = false;
    const QDateTime emissao(QDate(2025, 3, 14), QTime(10, 0));
    const QString cnpj = QStringLiteral("11.222.333/0001-81");
    // Without the emission option a null date is passed and the folder takes today's. The CNPJ
    // goes in with punctuation and must come out as 14 digits.
    const QString pasta = a.GetPathNFe(a.EmissaoPathNFe ? emissao : QDateTime(), cnpj, QString(), 55);
    QString esperado = base + QString::fromLatin1(p.esperado);
    esperado.replace(QLatin1String("[CNPJ]"), QLatin1String("11222333000181"));
    esperado.replace(QLatin1String("[EMISSAO]"), QLatin1String("202503"));
    esperado.replace(QLatin1String("[HOJE]"), QLatin1String("202612"));
    EXPECT_EQ(pasta, esperado);
    // Asking for the path also creates the folder.
    EXPECT_TRUE(QDir(pasta).exists());
}

// The first row has the monthly folder off, so the emission option alone adds nothing. The last
// row shows the CNPJ coming before the month.
INSTANTIATE_TEST_SUITE_P(Emissor, PastaNFe,
                         ::testing::Values(CasoPasta{false, false, true, ""},
                                           CasoPasta{false, true, true, "/[EMISSAO]"},
                                           CasoPasta{false, true, false, "/[HOJE]"},
                                           CasoPasta{true, false, false, "/[CNPJ]"},
                                           CasoPasta{true, true, true, "/[CNPJ]/[EMISSAO]"}));

// Only PathSalvar is set, so both the Inu and the event folders start from it. The event request
// passes an empty IE, and that level is dropped although its option is on.
TEST_F(Configuracoes, RegraDePastasComTodasAsPartes)
{
    TDOVaNFe nfe;
    TArquivosConfNFe &a = nfe.Configuracoes().Arquivos();
    const QString base = home() + QStringLiteral("/Docs");
    a.SetPathSalvar(base);
    // With the year option and days on, the date becomes nested levels, 2024/02/29, instead of a
    // single level such as 202503.
    a.SepararPorCNPJ = a.SepararPorIE = a.SepararPorModelo = a.SepararPorAno = a.AdicionarLiteral = true;
    a.SetSepararPorDia(true);
    const relogio::Fixo fixo(QDate(2024, 2, 29));
    const QString hoje = QStringLiteral("2024/02/29");
    EXPECT_EQ(a.GetPathInu(QStringLiteral("11222333000181"), QStringLiteral("110.042.490.114"), QStringLiteral("NFe")),
              base + QStringLiteral("/11222333000181/110042490114/NFe/") + hoje + QStringLiteral("/Inu"));
    EXPECT_EQ(a.OrdenacaoPath, (QList<TTagOrdenacaoPath>{opCNPJ, opIE, opModelo, opData, opLiteral}));
    // An event folder gets the event's short name.
    EXPECT_EQ(
        a.GetPathEvento(teCCe, QStringLiteral("11222333000181"), QString(), QDateTime(QDate(2025, 3, 14), QTime(9, 0))),
        base + QStringLiteral("/11222333000181/NFe/2025/03/14/Evento/CCe"));
}

TEST_F(Configuracoes, RegraDePastasCasosDeBorda)
{
    const auto &cert = certificados();
    {
        // No CNPJ given: the certificate's; with neither, no CNPJ folder.
        TDOVaNFe nfe;
        TArquivosConfNFe &a = nfe.Configuracoes().Arquivos();
        a.SepararPorCNPJ = true;
        EXPECT_EQ(a.GetPath(home() + QStringLiteral("/A"), QString()), home() + QStringLiteral("/A"));
        nfe.Configuracoes().Certificados().SetArquivoPFX(cert.clientePfx);
        nfe.Configuracoes().Certificados().SetSenha(cert.senha);
        // The same request as before the certificate was set, so the CNPJ is looked up per
        // request. Its option was already on at the first one, which keeps its place in the order.
        EXPECT_EQ(a.GetPath(home() + QStringLiteral("/A"), QString()), home() + QStringLiteral("/A/") + cert.cnpj);
    }
    {
        // A base that already ends with the literal gets no second one.
        TDOVaNFe nfe;
        TArquivosConfNFe &a = nfe.Configuracoes().Arquivos();
        a.AdicionarLiteral = true;
        // The closing slash of the base does not hide the match with the literal, and it is gone
        // from the result.
        EXPECT_EQ(a.GetPath(home() + QStringLiteral("/Inu/"), QStringLiteral("Inu")), home() + QStringLiteral("/Inu"));
    }
    {
        // The order of parts is fixed by the first request.
        TDOVaNFe nfe;
        TArquivosConfNFe &a = nfe.Configuracoes().Arquivos();
        a.SetSepararPorMes(true);
        const QDateTime dia(QDate(2025, 4, 2), QTime(8, 0));
        EXPECT_EQ(a.GetPath(home() + QStringLiteral("/B"), QString(), QStringLiteral("11222333000181"), {}, dia),
                  home() + QStringLiteral("/B/202504"));
        // Too late to count: the first request ran with the month only, so the CNPJ gets no level
        // and the folder stays /B/202504. Options must be set before the first request.
        a.SepararPorCNPJ = true;
        EXPECT_EQ(a.GetPath(home() + QStringLiteral("/B"), QString(), QStringLiteral("11222333000181"), {}, dia),
                  home() + QStringLiteral("/B/202504"));
    }
    {
        // Parts that come from outside are reduced to letters and digits: no way out of the base folder.
        TDOVaNFe nfe;
        TArquivosConfNFe &a = nfe.Configuracoes().Arquivos();
        // Dots and slashes are dropped, so "../../etc" becomes the single level "etc" and "../12"
        // becomes "12".
        a.SepararPorCNPJ = a.SepararPorIE = true;
        EXPECT_EQ(
            a.GetPath(home() + QStringLiteral("/C"), QString(), QStringLiteral("../../etc"), QStringLiteral("../12")),
            home() + QStringLiteral("/C/etc/12"));
    }
}
} // namespace
