#include "fiscal/ComRevisao.h"
#include "fiscal/CriaZip.h"
#include "fiscal/revisao/frm_RevFiscalTotal.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "support/Snapshots.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
const QString SemDownload = QStringLiteral("Náo foi Possivel Concluir Download");
const QString CuidadoCodigo = QStringLiteral("Cuidado: Se os Codigos Internos não forem iguais haverá problema, confirma ?");

// One product record of the service's file; `ibs` empty leaves the IBSCBS group out.
std::string registro(const std::string &interno, const std::string &ean, const std::string &ncm,
                     const std::string &ibs = {})
{
    return "  <item>\n"
           "    <produtoCliente><codigoInterno>" + interno + "</codigoInterno></produtoCliente>\n"
           "    <produto><codigoEan>" + ean + "</codigoEan><descricaoProduto>Ação</descricaoProduto></produto>\n"
           "    <detalhes><ncm>" + ncm + "</ncm></detalhes>\n"
           "    <saida><cest>1700100</cest><icmsCstSaida>060</icmsCstSaida><cfopOut>5405</cfopOut>"
           "<icmsSaidaCheia>18</icmsSaidaCheia><fcpSaida>2</fcpSaida><baseReduzida>0</baseReduzida></saida>\n"
           "    <icmsAtacado><aliq>12</aliq></icmsAtacado>\n"
           "    <entrada><mvaInterno>35</mvaInterno><icms>18</icms><fecp>2</fecp></entrada>\n"
           "    <federal><piscofinsCstSaida>06</piscofinsCstSaida><piscofinsNatRec>105</piscofinsNatRec></federal>\n" +
           ibs + "  </item>\n";
}

std::string ibs(const std::string &cst, const std::string &classe, const std::string &pcbs)
{
    return "    <IBSCBS><CST>" + cst + "</CST><cClassTrib>" + classe + "</cClassTrib>\n"
           "      <CBS><pCBS>" + pcbs + "</pCBS><pRedAliq_CBS>10</pRedAliq_CBS><pAliqEfet_CBS>0.5</pAliqEfet_CBS></CBS>\n"
           "      <IS><CSTIS>001</CSTIS><cClassTribIS>000009</cClassTribIS><pIS>0</pIS></IS>\n"
           "      <IBSMun><pIBSMun>0</pIBSMun></IBSMun><IBSUF><pIBSUF>0.1</pIBSUF></IBSUF>\n"
           "    </IBSCBS>\n";
}

std::string documento(const std::string &registros)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<produtos>\n" + registros + "</produtos>\n";
}

// The window on a program folder of the test's own; the catalog: a product with three barcodes, one with a
// 14-digit stored code, one without barcode and one left out by its classification.
class RevFiscalTotal : public ComRevisao
{
protected:
    void SetUp() override
    {
        ComRevisao::SetUp();
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("prog")));
        qputenv("VELQUOR_HOME", programa().toUtf8());
        exec("UPDATE integracaofiscal SET id_reservado1 = '" + servico->base() +
             "/arq/PRODUTOS_2024.zip' WHERE id_integrador = 'FGF'");
        exec("INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp) VALUES "
             "(5, 'TRIBUTADO 18', 18, '00', 0, 2), (6, 'ST', 0, '60', 0, 0);"
             "INSERT INTO ibs_cbs (id_ibs_cbs, cst_ibs_cbs, class_ibs_cbs, pcbs, pred_cbs, pefet_cbs, cst_is, class_is,"
             " pis, pibs_mun, pred_ibs_mun, pefet_ibs_mun) VALUES "
             "(71, '200', '200003', 0.9, 60, 0.36, '000', '000001', 0, 0, 0, 0);"
             "INSERT INTO produtos (id_produto, descricao, classificacao, ncm, perfil_fiscal, cst_piscofins, "
             "fim_fidelizado, id_cbsibs) VALUES "
             "(101, 'ARROZ 5KG', 1, '10063021', 5, 4, '250314', 9), (102, 'FEIJAO 1KG', 1, '07133319', 6, 12, ' ', 0), "
             "(103, 'CAFE 500G', 0, '09012100', 5, 0, ' ', 0), (104, 'DESATIVADO', 9, '1', 5, 0, ' ', 0);"
             "INSERT INTO ean (ean, id_prod) VALUES ('07891234567895', 101), ('17891234567892', 101), "
             "('27891234567899', 101), ('07890000000017', 102), ('00000000000999', 104)");
        janela = new TfrmRevFiscalTotal(raiz(), meios());
        janela->show();
    }
    void TearDown() override
    {
        delete janela.data();
        qunsetenv("VELQUOR_HOME");
        ComRevisao::TearDown();
    }

    // The ZIP the service answers: the expected XML beside an entry that climbs out and one named as the program.
    void publica(const std::string &xml, const QString &caminho = QStringLiteral("/arq/PRODUTOS_2024.zip"))
    {
        const QString zip = pasta.filePath(QStringLiteral("servico.zip"));
        criaZip(zip, {{"PRODUTOS_2024.xml", xml}, {"../x", "fora"}, {"velquor", "programa"}});
        QFile f(zip);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        servico->responde(caminho, {.corpo = f.readAll()});
        f.close();
        f.remove();
    }
    // One run matched by barcode (porEan) or by internal code; the dialogs start empty.
    void roda(bool porEan)
    {
        dialogs.clear();
        if (porEan)
            janela->rbEan->setChecked(true);
        else
            dialogs.answerYes();
        janela->btnBenefClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString programa() const { return pasta.filePath(QStringLiteral("prog")); }
    QString baixados() const { return pasta.filePath(QStringLiteral("prog/Download")); }
    QString cel(int col, int row) const { return janela->Grid->Cells(col, row); }
    // Row of the grid whose barcode column holds the code.
    int linhaEan(const QString &ean) const
    {
        for (int r = 1; r < janela->Grid->RowCount(); ++r)
            if (cel(39, r) == ean)
                return r;
        return -1;
    }

    QTemporaryDir pasta;
    QPointer<TfrmRevFiscalTotal> janela;
};

TEST_F(RevFiscalTotal, AbreComAGradeVaziaEOsCabecalhos)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Integracao Fiscal - Revisao do Cadastro Completa"));
    ASSERT_EQ(janela->Grid->ColCount(), 58);
    EXPECT_EQ(janela->Grid->RowCount(), 18);
    const std::tuple<int, const char *, int> colunas[] = {
        {0, " Id", 45},       {1, " Descrição", 280}, {27, " Ncm Ext", 60},      {38, " Atu.Fisc.", 70},
        {39, " EAN", 95},     {43, " Novo Perfil", 60}, {51, " class_trib_is", 60}, {57, " pEfeUF", 60}};
    for (const auto &[c, titulo, largura] : colunas)
    {
        EXPECT_EQ(cel(c, 0), QString::fromUtf8(titulo)) << c;
        EXPECT_EQ(janela->Grid->columnWidth(c), largura) << c;
    }
    EXPECT_TRUE(janela->rbCodigo->isChecked());
    EXPECT_FALSE(janela->btnAtualiza->isEnabled());
    EXPECT_FALSE(janela->lblAguarde->isVisible());
    EXPECT_FALSE(janela->lblProgresso->isVisible());
    janela->resize(1366, 700);
    ASSERT_TRUE(janela->grab().save(testsupport::snapshotPath(QStringLiteral("RevFiscalTotal.png"))));
}

TEST_F(RevFiscalTotal, PorCodigoDeBarrasSoALinhaDoCodigo)
{
    publica(documento(registro("1", "17891234567892", "10063099") + registro("", "7890000000017", "07133399") +
                      registro("", "7899999999999", "11111111")));
    roda(true);
    ASSERT_TRUE(janela);
    EXPECT_EQ(dialogs.messages(), QStringList());
    // the catalog: classification below 8, one row per barcode, in description order
    EXPECT_EQ(janela->Grid->RowCount(), 18);
    EXPECT_EQ(cel(1, 1), QStringLiteral("ARROZ 5KG"));
    EXPECT_EQ(cel(1, 4), QStringLiteral("CAFE 500G"));
    EXPECT_EQ(cel(1, 5), QStringLiteral("FEIJAO 1KG"));
    EXPECT_EQ(cel(1, 6), QString());
    const int a1 = linhaEan(QStringLiteral("07891234567895")), a2 = linhaEan(QStringLiteral("17891234567892")),
              a3 = linhaEan(QStringLiteral("27891234567899")), f = linhaEan(QStringLiteral("07890000000017"));
    EXPECT_EQ(cel(3, a1), QString());
    EXPECT_EQ(cel(3, a2), QStringLiteral("10063099"));
    EXPECT_EQ(cel(3, a3), QString());
    // a 13-digit code finds the stored 14-digit one
    EXPECT_EQ(cel(3, f), QStringLiteral("07133399"));
    EXPECT_EQ(cel(7, f), QStringLiteral("0"));
    EXPECT_EQ(cel(9, f), QStringLiteral("60"));
    EXPECT_EQ(cel(11, f), QStringLiteral("5405"));
    EXPECT_EQ(cel(33, f), QStringLiteral("18"));
    EXPECT_EQ(cel(37, f), QStringLiteral("06"));
    // registry side: profile's rates, the PIS CST from the index (an index out of the list shows nothing), stamp
    EXPECT_EQ(cel(8, a1), QStringLiteral("00"));
    EXPECT_EQ(cel(12, a1), QStringLiteral("18"));
    EXPECT_EQ(cel(36, a1), QStringLiteral("06"));
    EXPECT_EQ(cel(36, f), QString());
    EXPECT_EQ(cel(38, a1), QStringLiteral("14/03/25"));
    EXPECT_EQ(cel(38, f), QString());
    // no IBSCBS group: columns 44 to 57 empty, 43 "0", 42 emptied on a matched row only
    for (int c = 44; c < 58; ++c)
        EXPECT_EQ(cel(c, a2), QString()) << c;
    EXPECT_EQ(cel(43, a2), QStringLiteral("0"));
    EXPECT_EQ(cel(42, a2), QString());
    EXPECT_EQ(cel(42, a1), QStringLiteral("9"));
    EXPECT_EQ(cel(43, a1), QString());
    EXPECT_TRUE(janela->btnAtualiza->isEnabled());
    EXPECT_FALSE(janela->btnBenef->isEnabled());
    EXPECT_FALSE(janela->lblAguarde->isVisible());
    EXPECT_EQ(janela->lblProgresso->text(), QStringLiteral("Lidos : 3"));
    EXPECT_EQ(janela->cmb_PerfilFiscal->count(), 2);
    EXPECT_EQ(janela->cmb_PerfilFiscal->itemText(0), QStringLiteral("|6|ST|0.0000|60|0.0000|0.0000||||"));
    // only the expected entry was written, and the cleaned copy
    EXPECT_EQ(QDir(programa()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(
        QDir(baixados()).entryList(QDir::Files),
        (QStringList{QStringLiteral("Catalogo.xml"), QStringLiteral("Teste2.Zip"), QStringLiteral("XmlGerado.Xml")}));
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("x"))));
    QFile gerado(QDir(baixados()).filePath(QStringLiteral("XmlGerado.Xml")));
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    const QByteArray limpo = gerado.readAll();
    EXPECT_FALSE(limpo.contains("icmsAtacado"));
    EXPECT_TRUE(limpo.contains("<descricaoProduto>Acao</descricaoProduto>"));
    janela->resize(1366, 700);
    ASSERT_TRUE(janela->grab().save(testsupport::snapshotPath(QStringLiteral("RevFiscalTotalCheia.png"))));
}

TEST_F(RevFiscalTotal, PorCodigoInternoSoAPrimeiraLinha)
{
    publica(documento(registro("000101", "", "10063099") + registro("sem codigo", "", "22222222") +
                      registro("123456789", "", "33333333") + registro("P-102", "", "07133399")));
    roda(false);
    ASSERT_TRUE(janela);
    EXPECT_EQ(dialogs.shown().first().text, CuidadoCodigo);
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("O Codigo Interno 123456789 não é Válido"),
                                               QStringLiteral("Arquivo XML da Revisão cProblemas, Avise ao Suporte")}));
    EXPECT_EQ(cel(3, 1), QStringLiteral("10063099"));
    EXPECT_EQ(cel(3, 2), QString());
    EXPECT_EQ(cel(3, 3), QString());
    EXPECT_EQ(cel(3, 5), QStringLiteral("07133399"));
    // a code without digits matches nothing, not an empty row
    for (int r = 1; r < janela->Grid->RowCount(); ++r)
        EXPECT_NE(cel(3, r), QStringLiteral("22222222")) << r;
    EXPECT_TRUE(janela->btnAtualiza->isEnabled());
}

TEST_F(RevFiscalTotal, PerfilCbsLigadoEAliquotasDoPerfil)
{
    publica(documento(registro("101", "", "10063099", ibs("200", "200003", "0.9000")) +
                      registro("102", "", "07133399", ibs("200", "200003", "26.5"))));
    roda(false);
    ASSERT_TRUE(janela);
    EXPECT_EQ(dialogs.messages(), QStringList());
    // the same rate written otherwise keeps the file's text
    EXPECT_EQ(cel(43, 1), QStringLiteral("71"));
    EXPECT_EQ(cel(46, 1), QStringLiteral("0.9000"));
    EXPECT_EQ(cel(48, 1), QStringLiteral("10"));
    EXPECT_EQ(cel(49, 1), QStringLiteral("0.5"));
    // a different rate shows the profile's rate, reduction and effective rate
    EXPECT_EQ(cel(43, 5), QStringLiteral("71"));
    EXPECT_EQ(cel(46, 5), QStringLiteral("0,9"));
    EXPECT_EQ(cel(48, 5), QStringLiteral("60"));
    EXPECT_EQ(cel(49, 5), QStringLiteral("0,36"));
    // IS rate equal (0): the file's IS codes stay; state IBS never compared
    EXPECT_EQ(cel(50, 5), QStringLiteral("001"));
    EXPECT_EQ(cel(55, 5), QStringLiteral("0.1"));
}

TEST_F(RevFiscalTotal, PerfilCbsAusenteFechaSemGravar)
{
    publica(documento(registro("101", "", "10063099", ibs("200", "200003", "0.9")) +
                      registro("102", "", "07133399", ibs("410", "410999", "0"))));
    roda(false);
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Não Achei o CST/Class.Fiscal 410 - 410999"),
                                               QStringLiteral("Produto FEIJAO 1KG"),
                                               QStringLiteral("Cadastre esse Perfil Fiscal CBS/IBS e Retorne ao Programa")}));
    EXPECT_TRUE(janela.isNull());
    EXPECT_EQ(scalar("SELECT string_agg(ncm || '/' || id_cbsibs, ',' ORDER BY id_produto) FROM produtos"),
              QStringLiteral("10063021/9,07133319/0,09012100/0,1/0"));
}

TEST_F(RevFiscalTotal, ArquivoIlegivelEArquivoAusente)
{
    publica("<produtos><item><produto></item></produtos>");
    roda(true);
    ASSERT_TRUE(janela);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Arquivo XML da Revisão Fiscal ilegível, Avise ao Suporte")});
    EXPECT_FALSE(janela->lblAguarde->isVisible());
    EXPECT_FALSE(janela->btnAtualiza->isEnabled());

    delete janela.data();
    exec("UPDATE integracaofiscal SET id_reservado1 = '" + servico->base() + "/arq/catalogo.zip' WHERE id_integrador = 'FGF'");
    servico->responde(QStringLiteral("/arq/catalogo.zip"), {.corpo = "PK"});
    janela = new TfrmRevFiscalTotal(raiz(), meios());
    janela->show();
    roda(true);
    ASSERT_TRUE(janela);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Erro na Descompactação do Arquivo Baixado"));
    EXPECT_TRUE(janela->btnBenef->isEnabled());
}

TEST_F(RevFiscalTotal, FalhasDoDownloadSemSegredoNosTextos)
{
    struct Caso
    {
        const char *endereco; // path at the stand-in, or a whole address
        bool confiavel;
        QStringList textos;
    };
    const Caso casos[] = {
        {"/arq/NAOHA_PRODUTOS.zip", true, {comrevisao::Transporte, QStringLiteral("Erro HTTP: 404"), SemDownload}},
        {"/arq/PRODUTOS_2024.zip",
         false,
         {comrevisao::Transporte, QStringLiteral("Certificado do servidor não reconhecido."), SemDownload}},
        {"/arq/MOVIDO_PRODUTOS.zip", true, {comrevisao::Transporte, QStringLiteral("Erro HTTP: 302"), SemDownload}},
        {"http://127.0.0.1:9/PRODUTOS.zip",
         true,
         {comrevisao::Transporte, QStringLiteral("Endereço do serviço recusado (só HTTPS é aceito)."), SemDownload}},
    };
    publica(documento(registro("101", "", "1")));
    servico->responde(QStringLiteral("/arq/MOVIDO_PRODUTOS.zip"), {.status = 302, .corpo = "movido"});
    for (const Caso &c : casos)
    {
        const QString endereco = QString::fromLatin1(c.endereco);
        exec("UPDATE integracaofiscal SET id_reservado1 = '" +
             (endereco.startsWith(u'/') ? servico->base() + endereco : endereco) + "' WHERE id_integrador = 'FGF'");
        https::defineCaPadrao(c.confiavel ? testsefaz::certificados().caPem : QString());
        delete janela.data();
        janela = new TfrmRevFiscalTotal(raiz(), meios());
        janela->show();
        roda(true);
        EXPECT_EQ(dialogs.messages(), c.textos) << c.endereco;
        EXPECT_TRUE(janela.isNull()) << c.endereco;
        for (const QString &t : dialogs.messages())
        {
            EXPECT_FALSE(t.contains(QLatin1String("SEGREDO"))) << t.toStdString();
            EXPECT_FALSE(t.contains(QLatin1String("cli 7"))) << t.toStdString();
            EXPECT_FALSE(t.contains(QLatin1String("127.0.0.1"))) << t.toStdString();
        }
        EXPECT_FALSE(QFile::exists(QDir(baixados()).filePath(QStringLiteral("Teste2.Zip"))));
    }
}

// A service that trickles its archive is given up at the configured whole-download time.
TEST_F(RevFiscalTotal, DownloadLentoParaNoTempoConfigurado)
{
    ASSERT_TRUE(testfiles::writeBytes(QDir(programa()).filePath(QStringLiteral("Config_Velquor.Ini")),
                                      "[RevisaoFiscal]\r\nTempoDownload=1\r\n"));
    servico->responde(QStringLiteral("/arq/PRODUTOS_2024.zip"), {.corpo = QByteArray(100, 'z'), .gotejaMs = 100});
    roda(true);
    EXPECT_EQ(dialogs.messages(),
              (QStringList{comrevisao::Transporte, QStringLiteral("O servidor não respondeu no tempo limite."),
                           SemDownload}));
    EXPECT_TRUE(janela.isNull());
}

// An address naming a file of the program folder (its configuration, the program itself) touches no such file:
// the run writes only its own fixed names in the download folder, and only an XML entry is taken from the archive.
TEST_F(RevFiscalTotal, EnderecoNaoEscolheArquivoDoPrograma)
{
    const QStringList proprios{QStringLiteral("Config_Velquor.Ini"), QStringLiteral("velquor")};
    for (const QString &nome : proprios)
        ASSERT_TRUE(testfiles::writeBytes(QDir(programa()).filePath(nome), "original"));
    for (const QString &fim : {QStringLiteral("/arq/Config_Velquor.Ini"), QStringLiteral("/arq/velquor")})
    {
        publica(documento(registro("101", "", "1")), fim); // the archive even holds an entry named "velquor"
        exec("UPDATE integracaofiscal SET id_reservado1 = '" + servico->base() + fim + "' WHERE id_integrador = 'FGF'");
        delete janela.data();
        janela = new TfrmRevFiscalTotal(raiz(), meios());
        janela->show();
        roda(true);
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("Náo Achei o Arquivo ") + baixados() + QStringLiteral("/Catalogo.xml")});
        for (const QString &nome : proprios)
            EXPECT_EQ(testfiles::readBytes(QDir(programa()).filePath(nome)), QByteArray("original"))
                << fim.toStdString();
        EXPECT_EQ(QDir(programa()).entryList(QDir::Files), (QStringList{proprios[0], proprios[1]}));
    }
}

TEST_F(RevFiscalTotal, AtualizaOsProdutosEFecha)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    publica(documento(registro("101", "", "1006.30.99", ibs("200", "200003", "0.9")) + registro("102", "", "0713")));
    roda(false);
    ASSERT_TRUE(janela);
    ASSERT_EQ(dialogs.messages(), QStringList());
    dialogs.answerYes();
    janela->btnAtualizaClick();
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Fim de Atualização"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Fim de Atualização")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
    // only the row with a long enough NCM is written: CST 60 takes the profile with zero rates
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('/', ncm, perfil_fiscal, id_cbsibs, fim_fidelizado), ',' "
                     "ORDER BY id_produto) FROM produtos WHERE id_produto IN (101, 102)"),
              QStringLiteral("10063099/6/71/261231,07133319/6/0/ "));
}

TEST_F(RevFiscalTotal, ArquivoSemOXmlEsperadoFecha)
{
    publica(documento(registro("101", "", "1")));
    exec("UPDATE integracaofiscal SET id_reservado1 = '" + servico->base() +
         "/arq/PRODUTOS_2024.zip?v=2' WHERE id_integrador = 'FGF'");
    roda(true);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Náo Achei o Arquivo ") + baixados() + QStringLiteral("/Catalogo.xml")});
    EXPECT_TRUE(janela.isNull());
    EXPECT_EQ(QDir(baixados()).entryList(QDir::Files), QStringList{QStringLiteral("Teste2.Zip")});
}

// The download to a file: replaced only by a whole answer within the size limit.
TEST_F(RevFiscalTotal, DownloadParaArquivoComLimite)
{
    servico->responde(QStringLiteral("/grande"), {.corpo = QByteArray(5000, 'z')});
    const QString destino = QDir(programa()).filePath(QStringLiteral("baixado.bin"));
    https::getArquivo({.url = servico->base() + QStringLiteral("/grande"), .limiteBytes = 5000}, destino);
    EXPECT_EQ(QFileInfo(destino).size(), 5000);
    try
    {
        https::getArquivo({.url = servico->base() + QStringLiteral("/grande"), .limiteBytes = 4999}, destino);
        ADD_FAILURE() << "sem falha";
    }
    catch (const https::FalhaTransporte &e)
    {
        EXPECT_EQ(e.texto().section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("Resposta do servidor grande demais."));
    }
    EXPECT_EQ(QFileInfo(destino).size(), 5000);
    EXPECT_EQ(QDir(programa()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("baixado.bin")});
}

TEST_F(RevFiscalTotal, SemEnderecoDeDownload)
{
    exec("UPDATE integracaofiscal SET id_reservado1 = ' ab ' WHERE id_integrador = 'FGF'");
    const qsizetype antes = servico->pedidos().size();
    roda(true);
    ASSERT_TRUE(janela);
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("CUIDADO: Arquivo de Integração p/Download nao Definido"),
                                               QStringLiteral("Comunique ao Suporte")}));
    EXPECT_TRUE(janela->btnBenef->isEnabled());
    EXPECT_EQ(servico->pedidos().size(), antes);
}
} // namespace
