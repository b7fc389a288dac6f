// The stand-in authority of the tests, started by hand (scripts/sefaz-teste.sh) to try the NF-e windows without
// a real authority: on 127.0.0.1 only, with the test CA, server and client certificates kept in a folder of their
// own, the program's endpoint table pointed at it until it stops.

#include "support/SefazStandIn.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2 || qEnvironmentVariable("VELQUOR_SEFAZ_PASTA").isEmpty())
    {
        std::fputs("uso: VELQUOR_SEFAZ_PASTA=<pasta dos certificados> velquor-sefaz-teste <pasta do programa>\n", stderr);
        return 2;
    }
    const QString programa = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString tabela = programa + QStringLiteral("/DOVaNFeServicos.ini");
    const QString guardada = tabela + QStringLiteral(".antes-do-teste");

    // SIGINT and SIGTERM are waited for below, in this thread only; the server's thread inherits the mask.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    const testsefaz::Certificados &c = testsefaz::certificados();
    testsefaz::SefazStandIn sefaz;
    if (QFile::exists(tabela) && !QFile::exists(guardada) && !QFile::rename(tabela, guardada))
    {
        std::fprintf(stderr, "Não foi possível guardar %s\n", qPrintable(tabela));
        return 1;
    }
    QFile::remove(tabela);
    sefaz.escreverTabela(tabela);

    QTextStream out(stdout);
    out << "Autoridade de teste em https://127.0.0.1:" << sefaz.porta() << "/ws/ (só nesta máquina).\n"
        << "Tabela de endereços: " << tabela << " (a anterior volta ao parar).\n"
        << "Certificado A1: " << c.clientePfx << ", senha " << QString::fromLatin1(c.senha) << ", CNPJ " << c.cnpj
        << " (" << c.razaoSocial << ").\n"
        << "No Config_Velquor.Ini, seção [NFe]: CaBundle=" << c.caPem << "\n"
        << "Ctrl+C para parar.\n";
    out.flush();

    int sinal = 0;
    sigwait(&sinais, &sinal);
    QFile::remove(tabela);
    if (QFile::exists(guardada))
        QFile::rename(guardada, tabela);
    out << "Autoridade de teste parada.\n";
    return 0;
}
