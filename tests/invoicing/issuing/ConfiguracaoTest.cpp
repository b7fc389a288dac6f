// The store's certificate, the emitter configuration, the approximate-tax table and the DANFE templates.

#include "BaseNFeTeste.h"

#include <QFileInfo>

namespace
{
// Checks how the window gets ready to issue for a store. BuscaCertificados takes the store's row
// into the window's fields; LeConfiguracoes then carries them and the configuration row into the
// component, looking at folders and the tax table on the way. BuscaImposto reads rates from that
// table, and ConfiguraDanfe sets the print templates. The tests load the store before reading
// configuration or rates, and shape their cases by changing database rows and files under home().
class Configuracao : public BaseNFeTeste
{
};

// Tries three stores: one that exists, one allowed to the user but without a row, and one the user
// may not open. The second fails without a dialog, the third with one.
TEST_F(Configuracao, StoreAndCertificateAreLoaded)
{
    ASSERT_TRUE(janela->BuscaCertificados(QStringLiteral("01")));
    const auto &cert = testsefaz::certificados();
    EXPECT_EQ(janela->pCNPJ, cert.cnpj);
    EXPECT_EQ(janela->estado.CNPJ_Loja, cert.cnpj);
    EXPECT_EQ(janela->Public_UF_Loja, QStringLiteral("SP"));
    EXPECT_EQ(janela->pInscricao, QStringLiteral("110042490114"));
    EXPECT_EQ(janela->pSEnhaCert, SenhaLoja);
    EXPECT_EQ(janela->Public_Regime_Loja, QStringLiteral("3"));
    EXPECT_EQ(janela->lbl_Certificado->text(), QStringLiteral("Validade Certificado: 31/12/2030"));
    // isVisibleTo() asks whether the label would show once its window does, so false means the
    // label itself is hidden although its text is set.
    EXPECT_FALSE(janela->lbl_Certificado->isVisibleTo(janela.get()));

    // A store without a row.
    entra(QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("8416"), {QStringLiteral("01"), QStringLiteral("77")});
    // Store 77 is put in the user's list, so the refusal comes from the missing row and not from
    // the permission check tried further down.
    sessao().lojasUsuario << QStringLiteral("77-LOJA SEM CADASTRO");
    EXPECT_FALSE(janela->BuscaCertificados(QStringLiteral("77")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // the caller's message names the certificate; the log says the store was not found
    EXPECT_EQ(scalar(QStringLiteral("SELECT erro FROM erros WHERE chamada = 'Lê Certificados NFe'")),
              QStringLiteral("Loja não Encontrada 77"));

    // A user of another store.
    entra(QStringLiteral("caixa"), QStringLiteral("CAIXA"), QStringLiteral("1"), {QStringLiteral("02")});
    // The store is asked for as 1 and named 01 in the message, so the number is padded on the way.
    EXPECT_FALSE(janela->BuscaCertificados(QStringLiteral("1")));
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Emissão de NFe | Usuário sem Permissão para Acessar a Loja 01")}));
}

TEST_F(Configuracao, FloorsAndHomologationAreApplied)
{
    // Values that are too low are raised without a dialog: the wait from 500 to 2000, attempts
    // from 0 to 5, the interval from 0 to 3000 and the timeout from 3000 to 5000. An ambiente of 1
    // selects homologation, 0 production.
    configuracao({{QStringLiteral("aguardar"), QStringLiteral("500")},
                  {QStringLiteral("tentativas"), QStringLiteral("0")},
                  {QStringLiteral("intervalo"), QStringLiteral("0")},
                  {QStringLiteral("timeout"), QStringLiteral("3000")},
                  {QStringLiteral("ambiente"), QStringLiteral("1")}});
    ASSERT_TRUE(janela->BuscaCertificados(QStringLiteral("01")));
    ASSERT_TRUE(janela->LeConfiguracoes(janela->DOVaNFe1)) << textos().join(u'\n').toStdString();
    // Refers to the component's own settings rather than a copy, so the last check sees what the
    // second LeConfiguracoes applied.
    const TConfiguracoesNFe &c = janela->DOVaNFe1.Configuracoes();
    EXPECT_EQ(c.WebServices().AguardarConsultaRet, 2000u);
    EXPECT_EQ(c.WebServices().Tentativas(), 5);
    EXPECT_EQ(c.WebServices().IntervaloTentativas(), 3000u);
    EXPECT_EQ(c.WebServices().TimeOut(), 5000);
    EXPECT_EQ(c.WebServices().Ambiente, taHomologacao);
    EXPECT_EQ(c.WebServices().UF(), QStringLiteral("SP"));
    EXPECT_EQ(c.Certificados().ArquivoPFX(), testsefaz::certificados().clientePfx);
    EXPECT_EQ(c.Certificados().Senha(), SenhaLoja.toLatin1());
    EXPECT_EQ(janela->Public_PathSalvar, home() + QStringLiteral("/xml"));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << textos().join(u'\n').toStdString();

    configuracao({{QStringLiteral("ambiente"), QStringLiteral("0")}});
    ASSERT_TRUE(janela->LeConfiguracoes(janela->DOVaNFe1));
    EXPECT_EQ(c.WebServices().Ambiente, taProducao);
}

// Both problems are reported in one pass: after the missing schemas the reading still goes on to
// the tax table, which gives four dialogs in this order.
TEST_F(Configuracao, MissingSchemaFolderAndTableGiveTheirMessages)
{
    const QString semSchemas = home() + QStringLiteral("/nao-existe");
    // configuracao() takes values as SQL literals, so a text brings its own quotes while numbers
    // go bare.
    configuracao({{QStringLiteral("pathschemas"), u'\'' + semSchemas + u'\''}});
    QFile::remove(home() + QStringLiteral("/Impostometro-SP.Csv"));
    exec(QStringLiteral("DELETE FROM erros"));
    ASSERT_TRUE(janela->BuscaCertificados(QStringLiteral("01")));
    EXPECT_FALSE(janela->LeConfiguracoes(janela->DOVaNFe1));
    EXPECT_EQ(textos(), QStringList({
                            QStringLiteral("Dados de Parametrização da NFe | Pasta de Schemas não Encontrada ") + semSchemas,
                            QStringLiteral("Dados de Parametrização da NFe | Crie a Pasta e Coloque os Schemas da NFe na mesma"),
                            QStringLiteral("Tabela de Impostometro | ATENÇÃO: Não Encontramos a Tabela Impostometro "
                                           "Impostometro-SP.Csv\nPasta do Programa: ") +
                                home() + u'/',
                            QStringLiteral("Tabela de Impostometro | CUIDADO: Busque Orientação Junto a Manutenção "
                                           "imediatamente"),
                        }));
    // the error log names the file where it was looked for
    EXPECT_EQ(scalar(QStringLiteral("SELECT erro FROM erros WHERE chamada = 'Tabela de Impostometro'")),
              QStringLiteral("Tabela não Encontrada ") + home() + QStringLiteral("/Impostometro-SP.Csv"));
}

// The certificate's own password, with signs the plain scrambled form cannot hold, opens the certificate; a row
// stored in the older form reads as before (the other tests).
TEST_F(Configuracao, PasswordOfAnySignsOpensTheCertificate)
{
    const auto &cert = testsefaz::certificados();
    // SenhaGuardada gives the form in which the row keeps a password; BuscaCertificados has to
    // turn it back into the same signs.
    exec(QStringLiteral("UPDATE lojas SET senhacert = '%1' WHERE id_loja = 1")
             .arg(dm.SenhaGuardada(QString::fromLatin1(cert.senha))));
    ASSERT_TRUE(janela->BuscaCertificados(QStringLiteral("01")));
    EXPECT_EQ(janela->pSEnhaCert, QString::fromLatin1(cert.senha));
    ASSERT_TRUE(janela->LeConfiguracoes(janela->DOVaNFe1)) << textos().join(u'\n').toStdString();
    EXPECT_EQ(janela->DOVaNFe1.Configuracoes().Certificados().Senha(), cert.senha);
    // The CNPJ is read from the certificate itself, so it goes further than the password
    // comparison: the file has to have opened.
    EXPECT_EQ(janela->DOVaNFe1.SSL().CertCNPJ(), cert.cnpj);
}

// A new database keeps the schema folder blank: the schemas beside the program serve; where none are there, the
// message names that folder and the error log keeps the line the certificate's message hides.
TEST_F(Configuracao, BlankSchemaFolderIsTheProgramsOwn)
{
    exec(QStringLiteral("DELETE FROM erros"));
    // The value is one space, not an empty text, so it has to be trimmed before it counts as
    // blank.
    configuracao({{QStringLiteral("pathschemas"), QStringLiteral("' '")}});
    ASSERT_TRUE(janela->BuscaCertificados(QStringLiteral("01")));
    EXPECT_FALSE(janela->LeConfiguracoes(janela->DOVaNFe1));
    const QString pasta = home() + QStringLiteral("/Schemas");
    // Two dialogs instead of the four of the missing-table test, because the tax table is still in
    // place.
    EXPECT_EQ(textos(), QStringList({
                            QStringLiteral("Dados de Parametrização da NFe | Pasta de Schemas não Encontrada ") + pasta,
                            QStringLiteral("Dados de Parametrização da NFe | Crie a Pasta e Coloque os Schemas da NFe na mesma"),
                        }));
    // the log keeps the line as its 80 characters hold it, however long the folder's path
    EXPECT_EQ(scalar(QStringLiteral("SELECT chamada || ' | ' || erro FROM erros")),
              QStringLiteral("Dados de Parametrização da NFe | ") +
                  (QStringLiteral("Pasta de Schemas não Encontrada ") + pasta).left(80));

    dialogs.clear();
    // The configuration row stays the same; what changes is that the folder now exists, as a link
    // to the resource schemas. The second reading therefore has to look at the disk again.
    ASSERT_TRUE(QFile::link(QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas"), pasta));
    EXPECT_TRUE(janela->LeConfiguracoes(janela->DOVaNFe1)) << textos().join(u'\n').toStdString();
    EXPECT_EQ(janela->DOVaNFe1.Configuracoes().Arquivos().PathSchemas(), pasta + u'/');
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(Configuracao, AbsentXmlFolderIsCreated)
{
    // Several levels deep, so creating the last folder alone would not do.
    const QString pasta = home() + QStringLiteral("/a/b/xml");
    configuracao({{QStringLiteral("pathnfe"), u'\'' + pasta + u'\''}});
    ASSERT_TRUE(janela->BuscaCertificados(QStringLiteral("01")));
    EXPECT_TRUE(janela->LeConfiguracoes(janela->DOVaNFe1));
    EXPECT_TRUE(QFileInfo(pasta).isDir());
    EXPECT_EQ(janela->DOVaNFe1.Configuracoes().Arquivos().PathNFe, pasta);
}

TEST_F(Configuracao, OrdinalOutOfRangeStopsTheApplying)
{
    // 9 lies outside TSSLLib. The reading stops with false and a message naming value and type,
    // instead of applying a library that does not exist.
    configuracao({{QStringLiteral("ssllib"), QStringLiteral("9")}});
    ASSERT_TRUE(janela->BuscaCertificados(QStringLiteral("01")));
    EXPECT_FALSE(janela->LeConfiguracoes(janela->DOVaNFe1));
    EXPECT_EQ(textos(), QStringList({QStringLiteral(
                            "Parametrização Web Service Receita | Erro: Valor 9 fora da faixa de TSSLLib")}));
}

TEST_F(Configuracao, ApproximateTaxRates)
{
    ASSERT_TRUE(janela->BuscaCertificados(QStringLiteral("01")));
    struct Caso
    {
        const char *ncm;
        const char *origem;
        const char *estadual;
        const char *federal;
    };
    // Origins 0 and 3 take the national federal rate, 1 and 2 the imported one, while the state
    // rate is the same for both: 22030000 gives 10 or 12 federal and 15 state.
    const Caso casos[] = {
        {"10063021", "0", "7", "4.2"},   // national
        {"10063021", "2", "7", "5.1"},   // foreign bought here: imported rate
        {"19053100", "3", "18", "13.45"}, // comma decimals, national
        {"22030000", "0", "15", "10"},    // absent: the "00000000" line
        {"22030000", "1", "15", "12"},
        {"", "0", "0", "0"}, // empty NCM: the header both times
    };
    for (const Caso &c : casos)
    {
        Money estadual, federal;
        EXPECT_TRUE(janela->BuscaImposto(QLatin1String(c.ncm), QLatin1String(c.origem), estadual, federal));
        EXPECT_EQ(estadual, *Money::fromString(QLatin1String(c.estadual))) << c.ncm << " " << c.origem;
        EXPECT_EQ(federal, *Money::fromString(QLatin1String(c.federal))) << c.ncm << " " << c.origem;
    }

    // Neither the NCM nor "00000000": both rates 0 and still true.
    QFile f(home() + QStringLiteral("/Impostometro-SP.Csv"));
    // WriteOnly truncates the file, so the "00000000" line is gone and one NCM remains.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual\r\n10063021;;0;Arroz;4.20;5.10;7.00\r\n");
    // Closed before the lookup, since buffered bytes might not have reached the file yet.
    f.close();
    // Starting from 9 tells a rate written as 0 from an argument left alone.
    Money estadual = Money(9), federal = Money(9);
    EXPECT_TRUE(janela->BuscaImposto(QStringLiteral("22030000"), QStringLiteral("0"), estadual, federal));
    EXPECT_EQ(estadual, Money());
    EXPECT_EQ(federal, Money());

    QFile::remove(home() + QStringLiteral("/Impostometro-SP.Csv"));
    // Back to 9 for the opposite check: without the file the lookup returns false and leaves the
    // argument as it was.
    federal = Money(9);
    EXPECT_FALSE(janela->BuscaImposto(QStringLiteral("10063021"), QStringLiteral("0"), estadual, federal));
    EXPECT_EQ(federal, Money(9));
    // BuscaImposto stays silent about a missing table, whereas LeConfiguracoes shows two dialogs
    // for it.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(Configuracao, DanfeTemplates)
{
    ASSERT_TRUE(janela->ConfiguraDanfe(janela->DOVaNFeDANFEFR1));
    const QString relatorios = home() + QStringLiteral("/Relatorios/");
    EXPECT_EQ(janela->DOVaNFeDANFEFR1.FastFileEvento(), relatorios + QStringLiteral("EVENTOS.fr3"));
    EXPECT_EQ(janela->DOVaNFeDANFEFR1.CasasDecimais.qCom(), 3);
    EXPECT_EQ(janela->DOVaNFeDANFEFR1.CasasDecimais.MaskvUnCom, QStringLiteral("#,###,##0.00########"));
    EXPECT_EQ(janela->DOVaNFeDANFEFR1.MargemEsquerda, 0.0);
    EXPECT_TRUE(janela->DOVaNFeDANFEFR1.ImprimeCodigoEan);

    QFile::remove(relatorios + QStringLiteral("EVENTOS.fr3"));
    // Two templates are removed, yet the one dialog expected names EVENTOS.fr3: the check stops at
    // the first missing template.
    QFile::remove(relatorios + QStringLiteral("INUTILIZACAO.fr3"));
    EXPECT_FALSE(janela->ConfiguraDanfe(janela->DOVaNFeDANFEFR1));
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Configuração Impressão do DANFE | Não Achei o Modelo ") + relatorios +
                                     QStringLiteral("EVENTOS.fr3, avise ao Suporte")}));
}
} // namespace
