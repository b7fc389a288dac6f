// A month of store 01 through the EFD-Contribuições window, from the run's start to the file on disk: 50,000 notes
// and 1,000,000 item lines, 40,000 received notes of 24 items in the database and 10,000 issued NFC-e files of 4
// items. Built with the tests, run by hand (Release build):
//   bench_sped_pis [notes-in-db] [items-per-note] [nfce-files] [runs]
// The month is loaded once; each run prints the time of each stage (the window's status lines) and the whole run,
// then beside it the floor: psql taking the month's notes statement whole, to /dev/null, on the same rows in the
// same minute. Last line: the medians and the process's peak memory; exit 1 when the ratio passes 1.3 or the peak
// 400 MB.

// clang-format off
#include <QPushButton> // before the window headers: their run guard uses it
// clang-format on
#include "MesBench.h"
#include "sped/geracao/pis/frm_GeraSpedPis.h"
#include "sped/txt/SpedPasta.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace
{
constexpr double RazaoMaxima = 1.3;
constexpr long PicoMaximoMb = 400;

} // namespace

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
    const QString arquivo = sped::pastaSped() + QStringLiteral("SpedPisCofins_Março-2025_12345678000195.Txt");
    std::vector<double> tempos, pisos, razoes;
    for (int r = 0; r < rodadas; ++r)
    {
        QString notas;
        QElapsedTimer relogio;
        qint64 tamanho = 0;
        {
            ui::ScriptedDialogs dialogs;
            TfrmGeraSpedPis w(&raiz);
            relogio.start();
            bench::mede(w, dialogs);
            tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
            notas = w.consultaNotas();
        }
        tamanho = QFileInfo(arquivo).size();
        QFile::remove(arquivo);
        if (tamanho <= 0)
        {
            std::fprintf(stderr, "no file\n");
            return 1;
        }
        const double piso = bench::piso(database.name(), notas);
        if (piso <= 0)
            return 1;
        pisos.push_back(piso);
        razoes.push_back(tempos.back() / piso);
        std::printf("file %lld bytes; floor %.1f s, run %.1f s, ratio %.2f, peak %ld MB\n", tamanho, piso,
                    tempos.back(), razoes.back(), bench::picoMb());
        std::fflush(stdout);
    }
    const double razao = bench::mediana(razoes);
    const long pico = bench::picoMb();
    std::printf("median of %d: floor %.1f s, run %.1f s, ratio %.2f, peak %ld MB (ceilings: ratio %.1f, %ld MB)\n",
                rodadas, bench::mediana(pisos), bench::mediana(tempos), razao, pico, RazaoMaxima, PicoMaximoMb);
    return razao > RazaoMaxima || pico > PicoMaximoMb ? 1 : 0;
}
