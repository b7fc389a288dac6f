// A month of store 01 through the EFD-Contribuições window, from the run's start to the file on disk: 50,000 notes
// and 1,000,000 item lines, 40,000 received notes of 24 items in the database and 10,000 issued NFC-e files of 4
// items. Built with the tests, run by hand (Release build):
//   bench_sped_pis [notes-in-db] [items-per-note] [nfce-files] [runs]
// The month is loaded once; each run prints the time of each stage (the window's status lines) and the whole run,
// then beside it the two floors: psql taking the month's notes statement whole, to /dev/null, and the server's COPY
// of the same statement, on the same rows in the same minute (the COPY floor the mean of the one just before the run
// and the one just after). Last lines: the medians and the process's peak memory;
// exit 1 when the ratio to the COPY passes 1.3 or the peak 400 MB (the file checked first: at least a C170 per
// received item, register 9999 last).

// clang-format off
#include <QPushButton> // before the window headers: their run guard uses it
// clang-format on
#include "MesBench.h"
#include "sped/geracao/pis/frm_GeraSpedPis.h"

#include <QApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::corre<TfrmGeraSpedPis>(argc, argv, "SpedPisCofins_Março-2025_12345678000195.Txt", true);
}
