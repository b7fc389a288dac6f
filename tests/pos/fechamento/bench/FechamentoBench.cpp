// The operator closing's two heavy steps: "Fecha o Caixa" writing 10,000 card receivables, and the NFC-e file check
// over a day folder of 5,000 files. Built with the tests, run by hand against the test server (the VELQUOR_TEST_*
// variables of scripts/test.sh):
//   QT_QPA_PLATFORM=offscreen build/tests/pos/fechamento/bench_fechamento [runs]

#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/ui/ScriptedDialogs.h"
#include "pos/fechamento/ConfereArquivos.h"
#include "pos/fechamento/frm_FechamentoOp2.h"
#include "platform/db/DbQuery.h"
#include "support/Bench.h"
#include "support/DataModuloDb.h"
#include "support/TestFiles.h"
#include "support/Mostra.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
constexpr int Parcelas = 10000;
const int Xmls = bench::tamanho(5000, 500);

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    ui::ScriptedDialogs dialogs;
    testdb::FreshDatabase banco;
    TDataModulo1 dm;
    if (!conectaBench(dm, banco.params()))
        return 2;
    QWidget raiz;
    dm.sessao().nomeUsuario = QStringLiteral("BENCH");
    dm.FDConnection1.execScript(QStringLiteral(
        "INSERT INTO cartoes (id_cartao, desc_cart, taxa, vencimento, dia_semana, banco, agencia, conta, cod_receita, "
        "id_loja_fk, cartao) VALUES (3, 'VISA CREDITO', 2.5, 30, '', '341', '0100', '77777', '01.02.01', 1, 'VISA');"
        // the terminal and the operators of the closings, registered as a closing needs
        "INSERT INTO pdv_loja (id_loja, numpdv) VALUES (1, 1);"
        "INSERT INTO usu_pdv (id_usu_pdv, nome, id_lj) SELECT g, 'MARIA', 0 FROM generate_series(100, 100 + %1) g")
                                    .arg(runs));

    std::vector<double> salvar;
    for (int i = 0; i < runs; ++i)
    {
        CaixaDoOperador caixa{.idLoja = QStringLiteral("01"),
                              .idOperador = 100 + i,
                              .operador = QStringLiteral("MARIA"),
                              .data = QStringLiteral("10/12/26"),
                              .pdv = QStringLiteral("001"),
                              .total = QStringLiteral("10.000,00"),
                              .dinheiro = QStringLiteral("0,00"),
                              .sobra = QStringLiteral("0,00"),
                              .resumo = {{QStringLiteral("003"), QStringLiteral("VISA"), QStringLiteral("10.000,00")}}};
        for (int n = 0; n < Parcelas; ++n)
            caixa.pagamentos.append({QString::number(n).rightJustified(9, u'0'), QStringLiteral("VISA"), Money(1)});
        TfrmFechamentoOp2 w(caixa, &raiz, janelas::meiosDe(dm, nullptr));
        testsupport::mostra(w);
        dialogs.answerYes();
        QElapsedTimer t;
        t.start();
        w.btnProssegueClick();
        salvar.push_back(double(t.nsecsElapsed()) / 1e9);
        if (!w.bMovFechado)
        {
            std::fprintf(stderr, "closing failed: %s\n", qPrintable(dialogs.messages().join(QStringLiteral(" / "))));
            return 4;
        }
    }
    int falhas = 0;
    {
        // every receivable of every closing stored once, at its amount
        db::DbQuery q(&dm.FDConnection1);
        q.Open(QStringLiteral("SELECT count(*), coalesce(sum(valor), 0) FROM parcelas WHERE tipo = 'R' AND id_cartao = 3"));
        if (q.Fields(0).AsInteger() != qint64(Parcelas) * runs || q.Fields(1).AsCurrency() != Money(Parcelas * runs))
        {
            std::printf("FAIL: %lld receivables stored worth %s, not %d worth %d\n",
                        static_cast<long long>(q.Fields(0).AsInteger()),
                        qPrintable(q.Fields(1).AsCurrency().toString()), Parcelas * runs, Parcelas * runs);
            ++falhas;
        }
    }
    std::printf("closing with %d receivables: median %.2f s, best %.2f s (%d runs)\n", Parcelas, mediana(salvar),
                *std::min_element(salvar.begin(), salvar.end()), runs);

    std::vector<double> ler;
    for (int i = 0; i < runs; ++i)
    {
        QTemporaryDir pasta;
        // half of the notes left twice (contingency and authorised): the check deletes 1,250 files
        for (int n = 0; n < Xmls; ++n)
        {
            const int nota = n < Xmls / 2 ? n : n - Xmls / 4;
            const QString st = n < Xmls / 2 ? QStringLiteral("OK") : QStringLiteral("CT");
            const QString corpo = QStringLiteral("3326121122233300018165001") +
                                  QString::number(nota).rightJustified(9, u'0') + QStringLiteral("142540505");
            const QString chave = corpo + QString::number(fiscal::digitoModulo11(corpo));
            testfiles::writeBytes(pasta.filePath(chave + QStringLiteral("-001-") + st + QStringLiteral(".Xml")),
                                  "<?xml version=\"1.0\"?><nfeProc><NFe><infNFe><total><ICMSTot><vNF>12.50</vNF>"
                                  "</ICMSTot></total></infNFe></NFe></nfeProc>");
        }
        fechamento::ConfereDia c;
        QElapsedTimer t;
        t.start();
        c.Le_XMLs(pasta.path(), QStringLiteral("001"));
        ler.push_back(double(t.nsecsElapsed()) / 1e9);
        // a quarter of the files superseded and deleted; each note counted once at its value
        const int notas = Xmls * 3 / 4;
        const qsizetype ficaram = QDir(pasta.path()).entryList(QDir::Files).size();
        if (c.pXML_Cp_Qt != notas || c.pXML_Cp_tot != Money::fromRaw(125000LL * notas) || ficaram != notas)
        {
            std::printf("FAIL: %d notes worth %s counted and %lld files left, not %d worth %d x 12,50\n",
                        c.pXML_Cp_Qt, qPrintable(c.pXML_Cp_tot.toString()), static_cast<long long>(ficaram), notas,
                        notas);
            ++falhas;
        }
    }
    std::printf("NFC-e check of %d files: median %.2f s, best %.2f s (%d runs)\n", Xmls, mediana(ler),
                *std::min_element(ler.begin(), ler.end()), runs);
    return falhas == 0 ? 0 : 1;
}
