// A month of store 01 through the EFD ICMS/IPI window, from the run's start to the file on disk: 50,000 notes and
// 1,000,000 item lines, 40,000 received notes of 24 items in the database and 10,000 issued NFC-e files of 4 items.
// Built with the tests, run by hand (Release build):
//   bench_sped_fiscal [notes-in-db] [items-per-note] [nfce-files] [runs]
// It prints the time of each stage (the window's status lines) and the whole run, and beside each run its two
// floors: psql taking the month's notes statement whole, the rows to /dev/null (bench::piso), and the server's COPY
// of the same statement (bench::pisoCopia; a run's COPY floor is the mean of the COPY just before it and the one just
// after). It checks the file (a C170 per received item, register 9999 last) and exits 1 when the median ratio to the
// COPY passes 1.3 or the process's peak memory passes 400 MB.

#include "MesBench.h"
#include "sped/geracao/fiscal/frm_GeraSpedFiscal.h"

#include <QApplication>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::corre<TfrmGeraSpedFiscal>(argc, argv, "SpedFiscal_Março-2025_12345678000195.Txt", false);
}
