// Signs and validates a note of 990 items (the layout's maximum) through the component, as the issuing windows do:
// generation, the certificate check, the enveloped signature and the schema validation. Built with the tests, run
// by hand:
//   build/tests/nfe/bench_nfe_assinatura [runs]

#include "nfe/componente/DOVaNFe.h"
#include "nfe/model/pcnNFe.h"
#include "support/TestCertificados.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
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

    // The reference sale, its four items repeated to 990.
    if (!nfe.NotasFiscais().LoadFromFile(QStringLiteral(VELQUOR_FIXTURE_DIR "/nfe/nfe-normal-400.xml")))
        return 2;
    NotaFiscal &nota = nfe.NotasFiscais()[0];
    TNFe &n = nota.NFe();
    n.Emit.CNPJCPF = cert.cnpj;
    for (int i = n.Det.Count(); i < 990; ++i)
    {
        n.Det.New() = n.Det[i % 4];
        n.Det[i].Prod.nItem = i + 1;
    }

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
    std::sort(tempos.begin(), tempos.end());
    std::printf("sign + validate, 990 items (%lld characters), %d runs: best %.3f s, median %.3f s, worst %.3f s\n",
                (long long)tamanho, runs, tempos.front(), tempos[tempos.size() / 2], tempos.back());
    return 0;
}
