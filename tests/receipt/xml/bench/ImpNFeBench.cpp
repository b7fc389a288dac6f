// A supplier note of 300 items loaded by its key, checked, matched (150 items by barcode, 150 by the supplier's
// code) and handed to the conference window. Built with the tests, run by hand against the test server (the
// VELQUOR_TEST_* variables of scripts/test.sh), offscreen:
//   QT_QPA_PLATFORM=offscreen build/tests/receipt/xml/bench_imp_nfe [runs]

#include "core/Data_Module1R.h"
#include "core/VarGlobais.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/ui/StringGrid.h"
#include "receipt/xml/frm_ImpNFe.h"
#include "receipt/xml/frm_NotaXMLEntra.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
const QString Chave = QStringLiteral("35261212345678000195550010000004561301948275");

QString nota300()
{
    QFile f(QStringLiteral(VELQUOR_FIXTURES_DIR) + QStringLiteral("/recebimento/nfe-entrada.xml"));
    f.open(QIODevice::ReadOnly);
    QString x = QString::fromUtf8(f.readAll());
    QString dets;
    for (int i = 1; i <= 300; ++i)
    {
        const QString corpo = QStringLiteral("789%1").arg(i, 9, 10, QLatin1Char('0'));
        const QString ean = i % 2 ? corpo + QString::number(fiscal::digitoGtin(corpo)) : QStringLiteral("SEM GTIN");
        dets += QStringLiteral("<det nItem=\"%1\"><prod><cProd>F-%1</cProd><cEAN>%2</cEAN><xProd>ITEM %1</xProd>"
                               "<NCM>10063021</NCM><CFOP>5102</CFOP><uCom>CX</uCom><qCom>1.0000</qCom>"
                               "<vUnCom>120.0000000000</vUnCom><vProd>120.00</vProd><cEANTrib>%2</cEANTrib>"
                               "<uTrib>UN</uTrib><qTrib>1.0000</qTrib><vUnTrib>120.0000000000</vUnTrib>"
                               "<indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST>"
                               "<modBC>3</modBC><vBC>120.00</vBC><pICMS>18.00</pICMS><vICMS>21.60</vICMS></ICMS00>"
                               "</ICMS><PIS><PISAliq><CST>01</CST><vBC>0</vBC><pPIS>0</pPIS><vPIS>0</vPIS></PISAliq>"
                               "</PIS><COFINS><COFINSAliq><CST>01</CST><vBC>0</vBC><pCOFINS>0</pCOFINS><vCOFINS>0"
                               "</vCOFINS></COFINSAliq></COFINS></imposto></det>")
                    .arg(i)
                    .arg(ean);
    }
    const qsizetype ini = x.indexOf(QLatin1String("<det "));
    x.replace(ini, x.indexOf(QLatin1String("</det>")) + 6 - ini, dets);
    return x;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 5);
    testdb::FreshDatabase database;
    ui::ScriptedDialogs dialogs;
    TDataModulo1 dm;
    TDataModule1R relatorios; // the conference window is handed one; this run prints nothing
    if (!conectaBench(dm, database.params()))
        return 2;
    QWidget root; // the windows' owner
    QTemporaryDir home;
    qputenv("VELQUOR_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("XML"));
    {
        QFile f(home.path() + QStringLiteral("/XML/") + Chave + QStringLiteral(".xml"));
        f.open(QIODevice::WriteOnly);
        f.write(nota300().toUtf8());
    }
    dm.FDConnection1.execScript(QStringLiteral(
        "UPDATE lojas SET cnpj = '11222333000181' WHERE id_loja = 1;"
        "INSERT INTO fornecclientes (id_cnpj, razaosocial, estado) VALUES ('12345678000195', 'FORNECEDOR', 'SP');"
        "INSERT INTO categorias (id_categoria, descricao, custoper) VALUES ('01', 'MERCEARIA', 1);"
        "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms) "
        "VALUES (7, 'TRIBUTADO', 18, '00', 0, 0, 1);"
        "INSERT INTO produtos (id_produto, descricao, categoria, perfil_fiscal, ncm, cfop, cst_piscofins, qtdcaixa) "
        "SELECT 10000 + g, 'PRODUTO ' || g, '01', 7, '10063021', '5102', 0, 12 FROM generate_series(1, 300) g;"
        "INSERT INTO prodext (id_prodext, id_prod, id_loja, ativo, venda, custunit) "
        "SELECT lpad((10000 + g)::text, 10, '0') || '01', 10000 + g, 1, 0, 15, 10 FROM generate_series(1, 300) g;"
        "INSERT INTO ean (ean, id_prod) SELECT '0' || " VELQUOR_GTIN_SQL("('789' || lpad(g::text, 9, '0'))") ", 10000 + g "
        "FROM generate_series(1, 300, 2) g;"
        "INSERT INTO fornec_codigos (id_prod, cnpj, cod_fornec) SELECT 10000 + g, '12345678000195', 'F-' || g "
        "FROM generate_series(2, 300, 2) g;"));
    dm.sessao().idPerfil = QStringLiteral("8416");
    dm.sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP | Regime: 3")};
    dm.sessao().lojasUsuario = {QStringLiteral("01-LOJA 01")};
    dm.sessao().qtLojas = 1;

    std::vector<qint64> tempos;
    int linhas = 0;
    for (int i = 0; i < runs; ++i)
    {
        qint64 ate = 0;
        QElapsedTimer t;
        dialogs.answerYes();
        dialogs.answerModal(
            [&](QDialog *d)
            {
                ate = t.elapsed();
                if (auto *c = qobject_cast<TfrmNotaXMLEntra *>(d))
                    linhas = c->StringGrid->RowCount() - 1;
                return int(QDialog::Accepted);
            });
        auto *w = new TfrmImpNFe(&root, janelas::meiosDe(dm, &relatorios));
        w->show();
        w->edtChaveNFe->setText(Chave);
        t.start();
        w->img2Click();
        tempos.push_back(ate ? ate : t.elapsed());
        delete w;
    }
    std::sort(tempos.begin(), tempos.end());
    const qint64 mediana = tempos[tempos.size() / 2];
    std::printf("load to conference, %d items linked: median %lld ms, worst %lld ms (ceiling 2000 ms, %d runs)\n",
                linhas, static_cast<long long>(mediana), static_cast<long long>(tempos.back()), runs);
    return linhas == 300 && !bench::acimaDoTeto(mediana > 2000) ? 0 : 1;
}
