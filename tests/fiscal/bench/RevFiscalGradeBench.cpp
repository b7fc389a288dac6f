// The whole-catalog revision window from "Consulta" to the filled grid: a 30,000-record file (served by the local
// HTTPS stand-in) against 30,000 products, matched by barcode, with the CBS/IBS profile pass. Built with the
// tests, run by hand against the test server (the VELQUOR_TEST_* variables of scripts/test.sh), offscreen:
//   QT_QPA_PLATFORM=offscreen build/tests/fiscal/bench_fiscal_revisao_grade [runs]

#include "fiscal/revisao/frm_RevFiscalTotal.h"
#include "platform/dfessl/HttpsGet.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/ui/StringGrid.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"
#include "support/HttpsStandIn.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <zip.h>

namespace
{
const int Registros = bench::tamanho(30000, 500);

QByteArray arquivo()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<produtos>\n";
    for (int i = 1; i <= Registros; ++i)
    {
        const QByteArray corpo = QByteArray::number(789000000000LL + i);
        const QByteArray ean = corpo + QByteArray::number(fiscal::digitoGtin(QString::fromLatin1(corpo)));
        const QByteArray pcbs = i % 2 ? "0.9" : "26.5";
        xml += "  <item>\n    <produtoCliente><codigoInterno>" + QByteArray::number(i) +
               "</codigoInterno></produtoCliente>\n    <produto><codigoEan>" + ean +
               "</codigoEan><descricaoProduto>Produto Ação " + QByteArray::number(i) +
               "</descricaoProduto></produto>\n    <detalhes><ncm>2106.90.10</ncm></detalhes>\n"
               "    <saida><cest>1700100</cest><icmsCstSaida>000</icmsCstSaida><cfopOut>5102</cfopOut>"
               "<icmsSaidaCheia>18</icmsSaidaCheia><fcpSaida>2</fcpSaida><baseReduzida>0</baseReduzida>"
               "<cBenefout></cBenefout></saida>\n"
               "    <icmsAtacado><aliq>12</aliq></icmsAtacado>\n"
               "    <entrada><mvaInterno>35</mvaInterno><icms>18</icms><fecp>2</fecp></entrada>\n"
               "    <federal><piscofinsCstSaida>01</piscofinsCstSaida><piscofinsNatRec></piscofinsNatRec></federal>\n"
               "    <IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><CBS><pCBS>" + pcbs +
               "</pCBS><pRedAliq_CBS>0</pRedAliq_CBS><pAliqEfet_CBS>" + pcbs + "</pAliqEfet_CBS></CBS>"
               "<IS><CSTIS></CSTIS><cClassTribIS></cClassTribIS><pIS>0</pIS></IS>"
               "<IBSMun><pIBSMun>0</pIBSMun></IBSMun><IBSUF><pIBSUF>0.1</pIBSUF></IBSUF></IBSCBS>\n  </item>\n";
    }
    return xml + "</produtos>\n";
}

QByteArray zipado(const QString &pasta, const QByteArray &xml)
{
    const QString caminho = pasta + QStringLiteral("/servico.zip");
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return {};
    zip_source_t *src = zip_source_buffer(za, xml.constData(), zip_uint64_t(xml.size()), 0);
    if (zip_file_add(za, "PRODUTOS_2026.xml", src, 0) < 0 || zip_close(za) != 0)
        return {};
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    testdb::FreshDatabase database;
    ui::ScriptedDialogs dialogs;
    TDataModulo1 dm;
    if (!conectaBench(dm, database.params()))
        return 2;
    QWidget raiz;
    QTemporaryDir pasta;
    qputenv("VELQUOR_HOME", pasta.path().toUtf8());
    testsefaz::HttpsStandIn servico;
    https::defineCaPadrao(testsefaz::certificados().caPem);
    const QByteArray zip = zipado(pasta.path(), arquivo());
    if (zip.isEmpty())
        return 2;
    servico.responde(QStringLiteral("/PRODUTOS_2026.zip"), {.corpo = zip});
    dm.FDConnection1.execScript(
        QStringLiteral("UPDATE integracaofiscal SET id_reservado1 = '") + servico.base() +
        QStringLiteral("/PRODUTOS_2026.zip' WHERE id_integrador = 'FGF';"
                       "INSERT INTO perfil_fiscal (desc_perfil, icms, cst, redbc, fecp) "
                       "SELECT 'PERFIL ' || g, g % 25, '00', 0, 2 FROM generate_series(1, 200) g;"
                       "INSERT INTO ibs_cbs (cst_ibs_cbs, class_ibs_cbs, pcbs, pred_cbs, pefet_cbs, pis, pibs_mun) "
                       "VALUES ('000', '000001', 0.9, 0, 0.9, 0, 0);"
                       "INSERT INTO produtos (id_produto, descricao, classificacao, ncm, perfil_fiscal, cst_piscofins,"
                       " fim_fidelizado, id_cbsibs) SELECT g, 'PRODUTO ' || g, 1, '21069010', 1 + g % 200, g % 10,"
                       " ' ', 0 FROM generate_series(1, %1) g;"
                       "INSERT INTO ean (ean, id_prod) SELECT '0' || " VELQUOR_GTIN_SQL("(789000000000 + g)::text") ", g "
                       "FROM generate_series(1, %1) g")
                           .arg(Registros));

    std::vector<qint64> tempos;
    int preenchidas = 0;
    for (int i = 0; i < runs; ++i)
    {
        auto *w = new TfrmRevFiscalTotal(&raiz, janelas::meiosDe(dm, nullptr));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        w->rbEan->setChecked(true);
        dialogs.clear();
        QElapsedTimer t;
        t.start();
        w->btnBenefClick();
        tempos.push_back(t.elapsed());
        preenchidas = 0;
        for (int r = 1; r < w->Grid->RowCount(); ++r)
            preenchidas += w->Grid->Cells(43, r) == u"1" ? 1 : 0;
        if (!dialogs.messages().isEmpty() || !w->btnAtualiza->isEnabled() || preenchidas != Registros)
        {
            std::fprintf(stderr, "run failed: %s (%d rows linked)\n",
                         qPrintable(dialogs.messages().join(QStringLiteral(" / "))), preenchidas);
            return 2;
        }
        delete w;
        dm.Conecta();
    }
    std::sort(tempos.begin(), tempos.end());
    const qint64 mediana = tempos[tempos.size() / 2];
    std::printf("30,000 records against 30,000 products to the filled grid: median %.2f s, best %.2f s, worst %.2f s "
                "(ceiling 10 s, %d runs, file %.1f MB zipped)\n",
                mediana / 1000.0, tempos.front() / 1000.0, tempos.back() / 1000.0, runs, zip.size() / 1048576.0);
    https::defineCaPadrao({});
    return bench::acimaDoTeto(mediana > 10000) ? 1 : 0;
}
