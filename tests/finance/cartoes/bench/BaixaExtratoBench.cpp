// Settles 10,000 marked card receivables into the reconciled account's statement, in one transaction.

#include "core/VarGlobais.h"
#include "finance/BenchSeed.h"
#include "finance/cartoes/frm_SelecionaReceber.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"
#include "support/Bench.h"
#include "support/Mostra.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace benchfin;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    const int titulos = bench::tamanho(10000, 300);
    testdb::FreshDatabase database;
    TDataModulo1 dm;
    if (!conectaLoja01(dm, database.params()))
    {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    // the windows are opened under a root, as the program opens them under its entry window
    QWidget raiz;
    executa(dm, "INSERT INTO receitas (id_receita, desc_rece) VALUES ('01.02.01', 'VENDAS CARTAO');"
                  "INSERT INTO bancos (id_banco, cd_banco, cod_agencia, cod_conta) "
                  "VALUES ('0001012340000001234501', '0001', '01234', '00000012345');"
                  "INSERT INTO cartoes (desc_cart, taxa, vencimento, dia_semana, banco, agencia, conta, tipo, "
                  "cod_receita, id_loja_fk, cartao, tipo_cartao) VALUES ('VISA CREDITO', 2.5, 30, "
                  "'Respeita prazo em DIAS', '0001', '01234', '00000012345', '1', '01.02.01', 1, 'VISA', '2')");
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run)
    {
        executa(dm, QStringLiteral("DELETE FROM bco_extrato; DELETE FROM parcelas; "
                                     "INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, desp_rec, "
                                     "dat_alt, id_loja, origem_receita, id_cartao) SELECT 'R', lpad('1', 14, '0'), "
                                     "'01240315' || (g % 10), '001', lpad((g % 1000)::text, 3, '0'), "
                                     "'2404' || lpad((1 + g % 28)::text, 2, '0'), 10 + g % 500, '01.02.01', "
                                     "'240316', 1, 'C', (SELECT min(id_cartao) FROM cartoes) "
                                     "FROM generate_series(1, %1) g")
                          .arg(titulos));
        ui::ScriptedDialogs dialogs;
        TfrmSelecionaReceber w({.lojaIndice = 0,
                                .banco = QStringLiteral("0001"),
                                .nomeBanco = {},
                                .agencia = QStringLiteral("01234"),
                                .nomeAgencia = {},
                                .conta = QStringLiteral("00000012345"),
                                .inicio = QStringLiteral("01/04/2024"),
                                .fim = QStringLiteral("30/04/2024")},
                               &raiz, janelas::meiosDe(dm, nullptr));
        testsupport::mostra(w);
        w.Btc1Click();
        w.marcaTodos(true);
        dialogs.answerYes();
        QElapsedTimer t;
        t.start();
        const bool ok = w.Btc2Click();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        const QString n = consulta(dm, QStringLiteral("SELECT count(*) FROM bco_extrato"));
        if (!ok || n != QString::number(titulos))
        {
            std::fprintf(stderr, "settled %s of %d\n", qPrintable(n), titulos);
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("settle %d titles into the statement: median %.0f ms, best %.0f ms (%d runs)\n", titulos,
                ms[ms.size() / 2], ms.front(), runs);
    return 0;
}
