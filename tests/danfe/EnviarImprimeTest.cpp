// The send operation prints the authorised note through the real DANFE component, over the SEFAZ stand-in.

#include "nfe/componente/ComponenteTestBase.h"
#include "nfe/DOVaDFeUtil.h"
#include "nfe/componente/DOVaNFeWebServices.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/model/pcnNFe.h"
#include "platform/report/Report.h"
#include "support/SefazStandIn.h"
#include "support/TestCertificados.h"

#include <QProcess>

using testsefaz::RespostaSefaz;
using testsefaz::SefazStandIn;

namespace
{
// Builds a reply with two levels of status: the batch is fixed at 104, processed, while cStat and
// xMotivo decide the fate of the single note inside it. The placeholders take the key, digest,
// status and message, which is not the order of the parameters. The one arg call fills them in a
// single pass, so a percent sign in a value is left alone.
RespostaSefaz retornoSincrono(const QString &chave, const QString &cStat, const QString &xMotivo,
                              const QString &digVal)
{
    RespostaSefaz r;
    r.tipo = RespostaSefaz::Corpo;
    r.corpo = QStringLiteral(
                  "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>1</tpAmb>"
                  "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
                  "<cUF>35</cUF><dhRecbto>2026-12-14T10:00:00-03:00</dhRecbto><protNFe versao=\"4.00\"><infProt>"
                  "<tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>%1</chNFe>"
                  "<dhRecbto>2026-12-14T10:00:00-03:00</dhRecbto><nProt>135260000012345</nProt>"
                  "<digVal>%2</digVal><cStat>%3</cStat><xMotivo>%4</xMotivo></infProt></protNFe></retEnviNFe>")
                  .arg(chave, digVal, cStat, xMotivo);
    return r;
}

// m_danfe keeps a pointer to m_nfe and is declared after it, so it is destroyed first.
class EnviarImprime : public ComponenteTest
{
protected:
    void SetUp() override
    {
        ComponenteTest::SetUp();
        m_sefaz = std::make_unique<SefazStandIn>();
        m_sefaz->escreverTabela(home() + QStringLiteral("/DOVaNFeServicos.ini"));
        TConfiguracoesNFe &c = m_nfe.Configuracoes();
        c.Arquivos().SetPathSalvar(home() + QStringLiteral("/salvar"));
        c.Arquivos().SetPathSchemas(schemasDoPrograma());
        c.WebServices().TimeZoneConf = {tzPCN, QString()};
        // Production, the same environment as the tpAmb 1 in the scripted reply.
        c.WebServices().Ambiente = taProducao;
        const auto &cert = testsefaz::certificados();
        c.Certificados().SetArquivoPFX(cert.clientePfx);
        c.Certificados().SetSenha(cert.senha);
        m_nfe.SSL().CaBundle = cert.caPem;
        m_danfe.SetDOVaNFe(&m_nfe);
        m_danfe.SetFastFile(QStringLiteral(VELQUOR_RESOURCES_DIR "/Relatorios/DANFeRetrato.fr3"));
        m_danfe.MostraPreview = false;
        // Printing goes to this file instead of a device, so its presence shows whether a print
        // took place.
        m_danfe.FDOVaNFeFRClass().Report().printOptions.outputFileName = impresso();
    }
    QString impresso() const { return home() + QStringLiteral("/impressora.pdf"); }
    NotaFiscal &notaAssinada()
    {
        m_nfe.NotasFiscais().LoadFromFile(fixtureNFe(QStringLiteral("nfe-normal-400.xml")));
        NotaFiscal &nota = m_nfe.NotasFiscais()[0];
        // The emitter must match the test certificate, and the change has to come before signing
        // because the signature covers this field. The tests read the key and the digest after
        // this method returns, when both belong to the signed note.
        nota.NFe().Emit.CNPJCPF = testsefaz::certificados().cnpj;
        nota.NomeArq.clear();
        nota.Assinar();
        return nota;
    }

    std::unique_ptr<SefazStandIn> m_sefaz;
    TDOVaNFe m_nfe;
    TDOVaNFeDANFEFR m_danfe;
};

TEST_F(EnviarImprime, AuthorisedNoteIsPrinted)
{
    NotaFiscal &nota = notaAssinada();
    // The reply is scripted before the send and echoes the key and digest of the note just signed.
    m_sefaz->roteirizar(retornoSincrono(nota.NumID(), QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"),
                                        nota.NFe().signature.DigestValue));
    ASSERT_TRUE(m_nfe.Enviar(1, true, true, false));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {impresso(), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Folding line ends into blanks lets a phrase be found even where the PDF breaks it over
    // lines.
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    EXPECT_TRUE(texto.contains(DOVaDFeUtil::FormatarChaveAcesso(nota.NumID()))) << texto.toStdString();
    // Number and time exist only in the reply, so finding them proves the protocol was stored in
    // the note before it was printed. The hour stays 10:00, as sent with the -03:00 offset.
    EXPECT_TRUE(texto.contains(QStringLiteral("135260000012345 14/12/2026 10:00:00"))) << texto.toStdString();
}

TEST_F(EnviarImprime, RejectedNoteIsNotPrinted)
{
    NotaFiscal &nota = notaAssinada();
    // The batch itself is still 104 here; the refusal sits in the protocol of the note.
    m_sefaz->roteirizar(retornoSincrono(nota.NumID(), QStringLiteral("539"),
                                        QStringLiteral("Rejeicao: Duplicidade de NF-e"),
                                        nota.NFe().signature.DigestValue));
    ::mensagemDe([&] { m_nfe.Enviar(1, true, true, false); });
    // The message of an error raised by the send is dropped: what counts is the state of the note
    // and the absence of the print.
    EXPECT_FALSE(nota.Confirmada());
    EXPECT_FALSE(QFile::exists(impresso()));
}
} // namespace
