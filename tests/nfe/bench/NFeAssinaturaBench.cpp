// Signs and validates a lot of notes of 988 items each (next to the layout's maximum of 990) through the component,
// as the issuing windows do: generation, the certificate check with the note's totals, the enveloped signature and
// the schema validation. Beside each round, its floor: the command-line tools on the same notes, each signed by
// xmlsec1 from its signature emptied to a template and the lot validated by xmllint against the same schema, as
// whole processes. Built with the tests, run by hand (Release build):
//   build-rel/tests/nfe/bench_nfe_assinatura [runs] [notes]
// It exits 1 when the median of the program's rounds passes the median of the tools' (ceiling 1.0).

#include "nfe/componente/DOVaNFe.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/NFeConferenciaTotais.h"
#include "support/Bench.h"
#include "support/Piso.h"
#include "support/TestCertificados.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// The reference sale's four items repeated `vezes` times, with every total, the billing and the payment `vezes`
// times the sale's own, so the note adds up as signing demands; its number moved by `outra` so each note of the
// lot has a key of its own.
void amplia(TNFe &n, int vezes, int outra)
{
    const int base = n.Det.Count(), itens = base * vezes;
    for (int i = base; i < itens; ++i)
    {
        n.Det.New() = n.Det[i % base];
        n.Det[i].Prod.nItem = i + 1;
    }
    TICMSTot &t = n.Total.ICMSTot;
    for (Money *v : {&t.vBC,
                     &t.vICMS,
                     &t.vICMSDeson,
                     &t.vFCPUFDest,
                     &t.vICMSUFDest,
                     &t.vICMSUFRemet,
                     &t.vFCP,
                     &t.vBCST,
                     &t.vST,
                     &t.vFCPST,
                     &t.vFCPSTRet,
                     &t.vProd,
                     &t.vFrete,
                     &t.vSeg,
                     &t.vDesc,
                     &t.vII,
                     &t.vIPI,
                     &t.vIPIDevol,
                     &t.vPIS,
                     &t.vCOFINS,
                     &t.vOutro,
                     &t.vNF,
                     &t.vTotTrib,
                     &t.vICMSMono,
                     &t.vICMSMonoReten,
                     &t.vICMSMonoRet,
                     &t.qBCMono,
                     &t.qBCMonoReten,
                     &t.qBCMonoRet,
                     &n.Cobr.Fat.vOrig,
                     &n.Cobr.Fat.vDesc,
                     &n.Cobr.Fat.vLiq})
        *v = *v * vezes;
    for (int i = 0; i < n.Cobr.Dup.Count(); ++i)
        n.Cobr.Dup[i].vDup = n.Cobr.Dup[i].vDup * vezes;
    for (int i = 0; i < n.pag.Count(); ++i)
        n.pag[i].vPag = n.pag[i].vPag * vezes;
    n.Ide.nNF += outra;
}

// A program of the floor, run to its end; false, with its error on stderr, when it fails.
bool roda(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    {
        std::fprintf(stderr, "%s: %s%s\n", qPrintable(programa), p.readAllStandardOutput().constData(),
                     p.readAllStandardError().constData());
        return false;
    }
    return true;
}

QString conteudo(const QString &xml, const char *elemento)
{
    const QString nome = QString::fromLatin1(elemento);
    const qsizetype de = xml.indexOf(u'<' + nome + u'>'), ate = xml.indexOf(QStringLiteral("</") + nome + u'>');
    return de < 0 || ate < de ? QString() : xml.mid(de + nome.size() + 2, ate - de - nome.size() - 2);
}

// The floor: the command-line tools on the same notes, each signed by xmlsec1 from its signature emptied to a
// template (the test certificate's key and its own certificate, taken from its PKCS#12 once), the lot validated by
// one xmllint against the note's schema. Each round's seconds, the processes' starts included.
class Ferramentas
{
public:
    // False when a tool is missing (the small run then goes without the floor) or a note cannot be written.
    bool prepara(const QStringList &assinados, const testsefaz::Certificados &cert)
    {
        m_xmlsec = QStandardPaths::findExecutable(QStringLiteral("xmlsec1"));
        m_xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (m_xmlsec.isEmpty() || m_xmllint.isEmpty() || openssl.isEmpty() || !m_pasta.isValid())
            return false;
        m_chave = m_pasta.filePath(QStringLiteral("chave.pem")) + u',' + m_pasta.filePath(QStringLiteral("cert.pem"));
        const QStringList pfx{QStringLiteral("pkcs12"),
                              QStringLiteral("-in"),
                              cert.clientePfx,
                              QStringLiteral("-passin"),
                              QStringLiteral("pass:") + QString::fromUtf8(cert.senha),
                              QStringLiteral("-nodes")};
        if (!roda(openssl, pfx + QStringList{QStringLiteral("-nocerts"), QStringLiteral("-out"),
                                             m_pasta.filePath(QStringLiteral("chave.pem"))}) ||
            !roda(openssl, pfx + QStringList{QStringLiteral("-clcerts"), QStringLiteral("-nokeys"),
                                             QStringLiteral("-out"), m_pasta.filePath(QStringLiteral("cert.pem"))}))
            return false;
        static const QRegularExpression valores(
            QStringLiteral("<(DigestValue|SignatureValue|X509Certificate)>[^<]*</"));
        for (qsizetype i = 0; i < assinados.size(); ++i)
        {
            QString modelo = assinados[i];
            modelo.replace(valores, QStringLiteral("<\\1></"));
            QFile f(m_pasta.filePath(QStringLiteral("modelo-%1.xml").arg(i)));
            if (!f.open(QIODevice::WriteOnly) || f.write(modelo.toUtf8()) < 0)
                return false;
            m_modelos << f.fileName();
            m_assinados << m_pasta.filePath(QStringLiteral("assinado-%1.xml").arg(i));
        }
        return true;
    }
    // Negative when a tool failed.
    double rodada() const
    {
        QElapsedTimer t;
        t.start();
        for (qsizetype i = 0; i < m_modelos.size(); ++i)
            if (!roda(m_xmlsec, {QStringLiteral("--sign"), QStringLiteral("--privkey-pem"), m_chave,
                                 QStringLiteral("--id-attr:Id"), QStringLiteral("infNFe"), QStringLiteral("--output"),
                                 m_assinados[i], m_modelos[i]}))
                return -1;
        if (!roda(m_xmllint, QStringList{QStringLiteral("--noout"), QStringLiteral("--schema"),
                                         QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas/nfe_v4.00.xsd")} +
                                 m_assinados))
            return -1;
        return double(t.nsecsElapsed()) / 1e9;
    }
    // The signature value xmlsec1 gave note `i`, without the line breaks it puts in its base64.
    QString assinatura(qsizetype i) const
    {
        QFile f(m_assinados[i]);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return conteudo(QString::fromUtf8(f.readAll()), "SignatureValue").remove(u'\n').remove(u'\r');
    }

private:
    QTemporaryDir m_pasta;
    QString m_xmlsec, m_xmllint, m_chave;
    QStringList m_modelos, m_assinados;
};
} // namespace

int main(int argc, char **argv)
{
    const int runs = bench::rodadas(argc, argv, 10);
    // a lot of two in the small run, so the lot's path is checked there too
    const int lote = bench::curto() ? 2 : argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    QTemporaryDir home;
    qputenv("VELQUOR_HOME", home.path().toUtf8());
    const auto &cert = testsefaz::certificados();

    TDOVaNFe nfe;
    TConfiguracoesNFe &c = nfe.Configuracoes();
    c.Certificados().SetArquivoPFX(cert.clientePfx);
    c.Certificados().SetSenha(cert.senha);
    c.Arquivos().SetPathSchemas(QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas"));
    c.Arquivos().Salvar = false;
    c.WebServices().Ambiente = taProducao;
    c.WebServices().TimeZoneConf = {tzPCN, QString()};

    // The reference sale, its four items repeated 247 times (988 items, next to the layout's 990), once per note
    // of the lot.
    const int vezes = bench::tamanho(247, 25);
    for (int k = 0; k < lote; ++k)
    {
        if (!nfe.NotasFiscais().LoadFromFile(QStringLiteral(VELQUOR_FIXTURE_DIR "/nfe/nfe-normal-400.xml")))
            return 2;
        TNFe &n = nfe.NotasFiscais()[k].NFe();
        n.Emit.CNPJCPF = cert.cnpj;
        amplia(n, vezes, k);
    }
    TNotasFiscais &notas = nfe.NotasFiscais();
    const int itens = notas[0].NFe().Det.Count();

    std::vector<double> tempos, pisos;
    qsizetype tamanho = 0;
    Ferramentas ferramentas;
    bool comPiso = false;
    for (int r = 0; r < runs; ++r)
    {
        QElapsedTimer t;
        t.start();
        notas.Assinar();
        notas.Validar();
        tempos.push_back(double(t.nsecsElapsed()) / 1e9);
        if (r == 0)
        {
            QStringList assinados;
            for (int k = 0; k < lote; ++k)
                assinados << notas[k].XMLAssinado();
            comPiso = ferramentas.prepara(assinados, cert);
            if (!comPiso && !bench::curto())
            {
                std::fprintf(stderr, "the floor's tools (xmlsec1, xmllint, openssl) are missing or failed\n");
                return 7;
            }
        }
        if (comPiso)
        {
            pisos.push_back(ferramentas.rodada());
            if (pisos.back() < 0)
                return 7;
        }
    }
    std::vector<QString> chaves;
    for (int k = 0; k < lote; ++k)
    {
        NotaFiscal &nota = notas[k];
        tamanho += nota.XMLAssinado().size();
        chaves.push_back(nota.NumID());
        if (!nota.VerificarAssinatura())
            return 3;
        // the signed text read again from its bytes, as a note from elsewhere is: valid by the schema as well
        try
        {
            nota.Validar();
        }
        catch (const std::exception &e)
        {
            std::fprintf(stderr, "the signed text does not validate: %s\n", e.what());
            return 5;
        }
        // the tools sign the same bytes with the same key: the same signature value
        if (comPiso && ferramentas.assinatura(k) != conteudo(nota.XMLAssinado(), "SignatureValue"))
        {
            std::fprintf(stderr, "note %d: xmlsec1 gives another signature value\n", k + 1);
            return 8;
        }
        // signed again as text (a hook on the text before signing takes that path): the same bytes
        const QString emLugar = nota.XMLAssinado();
        nfe.SSL().AntesDeAssinar = [](QString &) {};
        nota.Assinar();
        nfe.SSL().AntesDeAssinar = nullptr;
        if (nota.XMLAssinado() != emLugar)
        {
            std::fprintf(stderr, "the note signed in place and the note signed as text differ\n");
            return 6;
        }
        std::printf("note %d: MD5 %s, the same signed as text%s\n", k + 1,
                    QCryptographicHash::hash(emLugar.toUtf8(), QCryptographicHash::Md5).toHex().constData(),
                    comPiso ? " and by xmlsec1" : "");
        const QString divergencia = NFeConferenciaTotais::Divergencia(nota.XMLAssinado());
        if (!divergencia.isEmpty())
        {
            std::fprintf(stderr, "%s\n", qPrintable(divergencia));
            return 4;
        }
    }
    std::sort(chaves.begin(), chaves.end());
    if (std::adjacent_find(chaves.begin(), chaves.end()) != chaves.end())
    {
        std::fprintf(stderr, "two notes of the lot have the same key\n");
        return 9;
    }
    const double mediana = piso::mediana(tempos);
    std::sort(tempos.begin(), tempos.end());
    std::printf("sign + validate, a lot of %d notes of %d items (%lld characters), %d runs: best %.3f s, median "
                "%.3f s, worst %.3f s\n",
                lote, itens, (long long)tamanho, runs, tempos.front(), mediana, tempos.back());
    if (!comPiso)
    {
        std::printf("floor: xmlsec1 + xmllint not found, not taken\n");
        return 0;
    }
    const double piso = piso::mediana(pisos);
    std::sort(pisos.begin(), pisos.end());
    std::printf("floor, xmlsec1 + xmllint on the same notes, %d rounds: best %.3f s, median %.3f s, worst %.3f s; "
                "ratio %.2f (ceiling 1.0)\n",
                int(pisos.size()), pisos.front(), piso, pisos.back(), mediana / piso);
    return bench::acimaDoTeto(mediana > piso) ? 1 : 0;
}
