// Signs and validates a note of 988 items (next to the layout's maximum of 990) through the component, as the issuing
// windows do: generation, the certificate check with the note's totals, the enveloped signature and the schema
// validation. Built with the tests, run by hand:
//   build/tests/nfe/bench_nfe_assinatura [runs]

#include "nfe/componente/DOVaNFe.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/NFeConferenciaTotais.h"
#include "support/Bench.h"
#include "support/TestCertificados.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    const int runs = bench::rodadas(argc, argv, 10);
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

    // The reference sale, its four items repeated 247 times (988 items, next to the layout's 990): every total,
    // the billing and the payment are then 247 times the sale's own, so the note adds up as signing demands.
    if (!nfe.NotasFiscais().LoadFromFile(QStringLiteral(VELQUOR_FIXTURE_DIR "/nfe/nfe-normal-400.xml")))
        return 2;
    NotaFiscal &nota = nfe.NotasFiscais()[0];
    TNFe &n = nota.NFe();
    n.Emit.CNPJCPF = cert.cnpj;
    const int base = n.Det.Count(), vezes = bench::tamanho(247, 25), itens = base * vezes;
    for (int i = base; i < itens; ++i)
    {
        n.Det.New() = n.Det[i % base];
        n.Det[i].Prod.nItem = i + 1;
    }
    TICMSTot &t = n.Total.ICMSTot;
    for (Money *v : {&t.vBC,     &t.vICMS,     &t.vICMSDeson, &t.vFCPUFDest,  &t.vICMSUFDest,  &t.vICMSUFRemet,
                     &t.vFCP,    &t.vBCST,     &t.vST,        &t.vFCPST,      &t.vFCPSTRet,    &t.vProd,
                     &t.vFrete,  &t.vSeg,      &t.vDesc,      &t.vII,         &t.vIPI,         &t.vIPIDevol,
                     &t.vPIS,    &t.vCOFINS,   &t.vOutro,     &t.vNF,         &t.vTotTrib,     &t.vICMSMono,
                     &t.vICMSMonoReten, &t.vICMSMonoRet, &t.qBCMono, &t.qBCMonoReten, &t.qBCMonoRet,
                     &n.Cobr.Fat.vOrig, &n.Cobr.Fat.vDesc, &n.Cobr.Fat.vLiq})
        *v = *v * vezes;
    for (int i = 0; i < n.Cobr.Dup.Count(); ++i)
        n.Cobr.Dup[i].vDup = n.Cobr.Dup[i].vDup * vezes;
    for (int i = 0; i < n.pag.Count(); ++i)
        n.pag[i].vPag = n.pag[i].vPag * vezes;

    std::vector<double> tempos;
    qsizetype tamanho = 0;
    for (int r = 0; r < runs; ++r)
    {
        QElapsedTimer t;
        t.start();
        nota.Assinar();
        nota.Validar();
        tempos.push_back(t.nsecsElapsed() / 1e9);
        tamanho = nota.XMLAssinado().size();
    }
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
    std::printf("signed note: MD5 %s, the same signed as text\n",
                QCryptographicHash::hash(emLugar.toUtf8(), QCryptographicHash::Md5).toHex().constData());
    const QString divergencia = NFeConferenciaTotais::Divergencia(nota.XMLAssinado());
    if (!divergencia.isEmpty())
    {
        std::fprintf(stderr, "%s\n", qPrintable(divergencia));
        return 4;
    }
    std::sort(tempos.begin(), tempos.end());
    std::printf("sign + validate, %d items (%lld characters), %d runs: best %.3f s, median %.3f s, worst %.3f s\n",
                itens, (long long)tamanho, runs, tempos.front(), tempos[tempos.size() / 2], tempos.back());
    return 0;
}
