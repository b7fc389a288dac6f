// A month of store 01 through the EFD ICMS/IPI window, from the run's start to the file on disk: 50,000 notes and
// 1,000,000 item lines, 40,000 received notes of 24 items in the database and 10,000 issued NFC-e files of 4 items.
// Built with the tests, run by hand (Release build):  bench_sped_fiscal [notes-in-db] [items-per-note] [nfce-files]
// It prints the time of each stage (the window's status lines) and the whole run.

#include "MesBench.h"
#include "sped/geracao/fiscal/frm_GeraSpedFiscal.h"
#include "sped/txt/SpedPasta.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int notas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40000;
    const int itens = argc > 2 ? std::max(1, std::atoi(argv[2])) : 24;
    const int arquivos = argc > 3 ? std::max(0, std::atoi(argv[3])) : 10000;
    testdb::FreshDatabase database;
    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
    {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    QTemporaryDir xmls;
    if (!bench::carregaMes(dm, xmls.path(), notas, itens, arquivos))
        return 1;
    ui::ScriptedDialogs dialogs;
    TfrmGeraSpedFiscal w;
    bench::mede(w, dialogs);
    const QString arquivo = sped::pastaSped() + QStringLiteral("SpedFiscal_Março-2025_12345678000195.Txt");
    const qint64 tamanho = QFileInfo(arquivo).size();
    std::printf("file %lld bytes\n", tamanho);
    QFile::remove(arquivo);
    return tamanho > 0 ? 0 : 1;
}
