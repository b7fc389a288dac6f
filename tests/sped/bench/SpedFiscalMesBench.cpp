// A month of store 01 through the EFD ICMS/IPI window, from the run's start to the file on disk: 50,000 notes and
// 1,000,000 item lines, 40,000 received notes of 24 items in the database and 10,000 issued NFC-e files of 4 items.
// Built with the tests, run by hand (Release build):
//   bench_sped_fiscal [notes-in-db] [items-per-note] [nfce-files] [runs]
// It prints the time of each stage (the window's status lines) and the whole run, and beside each run its floor:
// psql taking the month's notes statement whole, the rows to /dev/null (bench::piso). It exits 1 when the median
// ratio passes 1.3 or the process's peak memory passes 400 MB.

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
    const int rodadas = argc > 4 ? std::max(1, std::atoi(argv[4])) : 1;
    testdb::FreshDatabase database;
    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
    {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    QWidget raiz;
    janelas::anexa(&raiz, {&dm, nullptr});
    QTemporaryDir xmls;
    if (!bench::carregaMes(dm, xmls.path(), notas, itens, arquivos))
        return 1;
    const QString arquivo = sped::pastaSped() + QStringLiteral("SpedFiscal_Março-2025_12345678000195.Txt");
    std::vector<double> execucoes, pisos, razoes;
    for (int r = 0; r < rodadas; ++r)
    {
        ui::ScriptedDialogs dialogs;
        double segundos = 0, piso = 0;
        qint64 tamanho = 0;
        {
            TfrmGeraSpedFiscal w(&raiz);
            segundos = double(bench::mede(w, dialogs)) / 1000;
            tamanho = QFileInfo(arquivo).size();
            piso = bench::piso(database.name(), w.consultaNotas());
        }
        QFile::remove(arquivo);
        if (tamanho <= 0 || piso <= 0)
        {
            std::fprintf(stderr, "no file (%lld bytes) or no floor\n", tamanho);
            return 1;
        }
        execucoes.push_back(segundos);
        pisos.push_back(piso);
        razoes.push_back(segundos / piso);
        std::printf("file %lld bytes; floor %.2f s, run %.2f s, ratio %.2f, peak %ld MB\n", tamanho, piso, segundos,
                    segundos / piso, bench::picoMb());
        std::fflush(stdout);
    }
    const double piso = bench::mediana(pisos), execucao = bench::mediana(execucoes);
    const long pico = bench::picoMb();
    const double razao = bench::mediana(razoes);
    std::printf("median of %d: floor %.2f s, run %.2f s, ratio %.2f, peak %ld MB (ceilings: ratio 1.3, 400 MB)\n",
                rodadas, piso, execucao, razao, pico);
    return razao > 1.3 || pico > 400 ? 1 : 0;
}
