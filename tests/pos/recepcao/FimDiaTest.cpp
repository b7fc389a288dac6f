#include "RecepcaoFixture.h"
#include "pos/recepcao/ConsLogFim.h"
#include "pos/recepcao/RecepcaoPdv.h"
#include "pos/recepcao/frm_FimDia.h"
#include "support/FalhasBanco.h"
#include "support/Snapshots.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
const QDateTime Recebido(QDate(2026, 12, 11), QTime(9, 0, 0));

class FimDiaLoja : public RecepcaoLoja
{
protected:
    void SetUp() override
    {
        RecepcaoLoja::SetUp();
        recepcao::RecepcaoPdv r(meios());
        r.agora = [] { return Recebido; };
        std::optional<recepcao::Loja> loja;
        QList<recepcao::Terminal> t;
        ASSERT_EQ(r.recebe("01", "261210", "10/12/2026", false, loja, t), recepcao::RecepcaoPdv::Resultado::Concluido);
        dialogs.clear();
    }
    // Runs the window's click for store 01 and a date at the given time.
    void encerra(TfrmFimDia &w, const QString &data, QTime hora)
    {
        w.agora = [hora] { return QDateTime(QDate(2026, 12, 11), hora); };
        w.cb_Lojas->setCurrentIndex(item(w.cb_Lojas, "01"));
        w.edt_Inicial->setText(data);
        dialogs.answerYes();
        w.Btc1Click();
    }
    QString estado()
    {
        return linhas("SELECT (SELECT string_agg(DISTINCT dat_atu, ',') FROM vendas WHERE id_loja = 1) || ' ' || "
                      "(SELECT count(*) FROM prod_estatico) || ' ' || (SELECT count(*) FROM logfimdia) || ' ' || "
                      "coalesce((SELECT data_ini FROM tab_proc WHERE cod_proc = '01Fim_Dia'), '-')");
    }
    QString log()
    {
        return linhas("SELECT string_agg(concat_ws(' ', id_loja, id_usu, dat_fim, hora_fim, dat_proc, hora_proc, "
                      "vezes), '; ' ORDER BY dat_fim) FROM logfimdia");
    }
};

TEST_F(FimDiaLoja, ClosesTheDateAndCountsTheRuns)
{
    // another store's open earlier day does not hold this store's end of day
    exec("INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, val_vend) VALUES (2, '261209', '001', 1, 1, "
         "1)");
    TfrmFimDia w(raiz(), meios());
    w.show();
    encerra(w, "10/12/2026", QTime(10, 0, 0));
    EXPECT_EQ(dialogs.messages(), QStringList({"Movimento Finalilzado com Sucesso"}));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(fila(w.StringGrid1, 1), QStringList({"   001", "   10/12/2026", "   09:00:00", "Z Efetuado", "58,00"}));
    EXPECT_EQ(fila(w.StringGrid1, 2), QStringList({"   002", "   10/12/2026", "   09:00:00", "NÃO", "0,00"}));
    EXPECT_EQ(w.edtUltimoFimDia->text(), " - ");
    EXPECT_EQ(w.edtLidos->text(), "4,00");
    EXPECT_EQ(w.lblRotina->text(), "Fim de Dia");
    EXPECT_FALSE(w.Btc1->isEnabled());
    EXPECT_TRUE(w.Btc3->isEnabled());
    w.grab().save(testsupport::snapshotPath(QStringLiteral("i66-FimDia.png")));
    EXPECT_EQ(estado(), "261211 3 1 000000");
    EXPECT_EQ(log(), "1 1 261210 10:00:00 261211 10:00:00 1");
    EXPECT_EQ(linhas("SELECT string_agg(concat_ws(' ', id_estatico, id_loja, dat_fim, qtest, custunit, custmed, "
                     "dat_encerra), '; ' ORDER BY id_estatico) FROM prod_estatico"),
              "000000000101261210 1 261210 76.0000 8.0000 7.5000 261211; "
              "000000000201261210 1 261210 18.5000 6.0000 6.0000 261211; "
              "000000000301261210 1 261210 4.0000 20.0000 20.0000 261211");

    // the same date again: both functions run again and the log counts two runs
    TfrmFimDia w2(raiz(), meios());
    w2.show();
    dialogs.clear();
    encerra(w2, "10/12/2026", QTime(11, 30, 0));
    EXPECT_EQ(dialogs.messages(), QStringList({"Movimento Finalilzado com Sucesso"}));
    EXPECT_EQ(w2.edtUltimoFimDia->text(), "10/12/26 - 10:00:00");
    EXPECT_EQ(log(), "1 1 261210 10:00:00 261211 11:30:00 2");
    EXPECT_EQ(estado(), "261211 3 1 000000");
}

// The end of day takes the units of the date's sales out of the store's stock, once: closing again lowers
// nothing more, and a date received again is settled to its sales as they now stand, by its next close or by
// the next date's.
TEST_F(FimDiaLoja, TheStockGoesDownByTheDatesSalesOnce)
{
    const auto recebe = [this](const QString &data, const QString &texto)
    {
        recepcao::RecepcaoPdv r(meios());
        r.agora = [] { return Recebido; };
        std::optional<recepcao::Loja> loja;
        QList<recepcao::Terminal> t;
        ASSERT_EQ(r.recebe("01", data, texto, false, loja, t), recepcao::RecepcaoPdv::Resultado::Concluido);
    };
    const QString cupons = dia(QStringLiteral("Cupons_261210_001.Log"));
    const QByteArray original = testfiles::readBytes(cupons);
    const struct
    {
        const char *nome;
        std::function<void()> antes;
        const char *data;
        QString estoque; // qtest of products 1, 2 and 3 afterwards
    } passos[] = {
        {"closed", [] {}, "10/12/2026", "1:76 2:18.5 3:4"},
        {"closed again", [] {}, "10/12/2026", "1:76 2:18.5 3:4"},
        {"received again without the basket's coupon, then closed",
         [&]
         {
             QList<QByteArray> linhas = original.split('\n');
             linhas.remove(11, 40); // coupon 13: one basket
             testfiles::writeBytes(cupons, linhas.join('\n'));
             recebe("261210", "10/12/2026");
         },
         "10/12/2026", "1:76 2:18.5 3:5"},
        {"received again with it, and the next date closed",
         [&]
         {
             testfiles::writeBytes(cupons, original);
             recebe("261210", "10/12/2026");
             exec("SELECT ins_vendas_001('1', '001', '261211', '07891000000014|1|12.5')");
         },
         "11/12/2026", "1:70 2:18.5 3:4"},
    };
    for (const auto &p : passos)
    {
        p.antes();
        TfrmFimDia w(raiz(), meios());
        w.show();
        dialogs.clear();
        encerra(w, QString::fromLatin1(p.data), QTime(10, 0, 0));
        EXPECT_EQ(dialogs.messages(), QStringList({"Movimento Finalilzado com Sucesso"})) << p.nome;
        EXPECT_EQ(linhas("SELECT string_agg(id_prod || ':' || trim_scale(qtest), ' ' ORDER BY id_prod) FROM prodext"),
                  p.estoque)
            << p.nome;
        // the date's stock position is the stock after its sales
        EXPECT_EQ(
            linhas("SELECT string_agg(trim_scale(s.qtest)::text, ' ' ORDER BY s.id_estatico) FROM prod_estatico s "
                   "WHERE s.dat_fim = (SELECT max(dat_fim) FROM prod_estatico)"),
            linhas("SELECT string_agg(trim_scale(qtest)::text, ' ' ORDER BY id_prod) FROM prodext"))
            << p.nome;
    }
}

TEST_F(FimDiaLoja, Refusals)
{
    const struct
    {
        const char *nome;
        const char *antes;
        const char *data;
        QStringList mensagens;
        const char *depois;
    } casos[] = {
        {"never received",
         "DELETE FROM tab_proc",
         "10/12/2026",
         {"Não Foi Possível Iniciar Procedimento", "Tente Novamente em 10 segundos"},
         "INSERT INTO tab_proc (cod_proc, hora_ini, data_ini) VALUES ('01Recebe_PDV', '09:00:00', '000000')"},
        {"reception running",
         "UPDATE tab_proc SET data_ini = '261211', hora_ini = '09:55:00', nome_usu = 'ANA'",
         "10/12/2026",
         {"CUIDADO: Procedimento sendo efetuado por ANA Início em 09:55:00",
          "Para Evitar Conflito, aguarde o término da Repecção, por gentileza"},
         "UPDATE tab_proc SET data_ini = '000000'"},
        {"configuration of another store",
         "UPDATE lojas SET cnpj = '99888777000100' WHERE id_loja = 1",
         "10/12/2026",
         {"Cnpj Loja Difere Cnpj Banco 11222333000181 e 99888777000100"},
         "UPDATE lojas SET cnpj = '11222333000181' WHERE id_loja = 1"},
        {"count before opening",
         "INSERT INTO logfimdia (id_loja, id_usu, dat_fim, hora_fim, dat_proc, hora_proc, vezes) VALUES "
         "(1, 1, '261209', '23:00:00', '261209', '23:00:00', 1);"
         "UPDATE prodext SET fl_inv = '1', situacao = '1', dataimp = '261209' WHERE id_prodext = '1-1'",
         "10/12/2026",
         {"ATENÇÃO: Contagem Realizada antes do Expediente", "Existe 1 Itens inventariados antes do Fim de Dia",
          "Verifique os Itens através de Relatório. Processo Cancelado"},
         "UPDATE prodext SET situacao = '2', dataimp = '261208' WHERE id_prodext = '1-1'"},
        {"count after the last end of day",
         "",
         "10/12/2026",
         {"ATENÇÃO: Contagem Realizada depois do último Fim de Dia",
          "Existe 1 Itens inventariados depois do Fim de Dia",
          "Verifique os Itens através de Relatório. Processo Cancelado"},
         "UPDATE prodext SET fl_inv = NULL WHERE id_prodext = '1-1'"},
        {"later end of day",
         "INSERT INTO logfimdia (id_loja, id_usu, dat_fim, hora_fim, dat_proc, hora_proc, vezes) VALUES "
         "(1, 1, '261211', '07:00:00', '261212', '07:30:00', 1)",
         "10/12/2026",
         {"CUIDADO: Existe Fim de dia Posterior 11/12/26 Feito em 12/12/26 as 07:30:00"},
         "DELETE FROM logfimdia WHERE dat_fim = '261211'"},
        {"earlier date of the store pending",
         "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, val_vend) VALUES (1, '261208', '001', 1, 1, "
         "1)",
         "10/12/2026",
         {"CUIDADO: Existe Fim de dia Anterior em 08/12/26 Pendente de Atualização"},
         "DELETE FROM vendas WHERE dat_vend = '261208'"},
        {"no sales on the date", "", "09/12/2026", {"Não Achei Movimento de Vendas na Data"}, ""},
        {"stock snapshot fails",
         "ALTER TABLE prod_estatico RENAME TO prod_estatico_x",
         "10/12/2026",
         {"Problema de Geração Arquivo Estático, Refaça o processo, por gentileza"},
         "ALTER TABLE prod_estatico_x RENAME TO prod_estatico"},
        {"log row fails",
         "ALTER TABLE logfimdia ADD CONSTRAINT sem_log CHECK (vezes > 5) NOT VALID",
         "10/12/2026",
         {"Não Foi Possível Criar o Log de Fim de Dia"},
         "ALTER TABLE logfimdia DROP CONSTRAINT sem_log"},
    };
    for (const auto &c : casos)
    {
        if (*c.antes)
            exec(QString::fromUtf8(c.antes));
        TfrmFimDia w(raiz(), meios());
        w.show();
        dialogs.clear();
        encerra(w, QString::fromLatin1(c.data), QTime(10, 0, 0));
        EXPECT_EQ(dialogs.messages(), c.mensagens) << c.nome;
        if (*c.depois)
            exec(QString::fromUtf8(c.depois));
        // nothing posted, no snapshot, and the lock (when taken) released again
        EXPECT_EQ(linhas("SELECT count(*) FROM vendas WHERE dat_atu <> ' '"), "0") << c.nome;
        EXPECT_EQ(linhas("SELECT count(*) FROM prod_estatico"), "0") << c.nome;
        EXPECT_EQ(linhas("SELECT sum(qtest) FROM prodext"), "125.0000") << c.nome;
        EXPECT_NE(linhas("SELECT coalesce(data_ini, '-') FROM tab_proc WHERE cod_proc = '01Fim_Dia'"), "261211")
            << c.nome;
    }
    // with every obstacle gone the date closes
    TfrmFimDia w(raiz(), meios());
    w.show();
    dialogs.clear();
    encerra(w, "10/12/2026", QTime(10, 0, 0));
    EXPECT_EQ(dialogs.messages(), QStringList({"Movimento Finalilzado com Sucesso"}));

    TfrmFimDia v(raiz(), meios());
    v.show();
    dialogs.clear();
    v.cb_Lojas->setCurrentIndex(-1);
    v.Btc1Click();
    EXPECT_EQ(dialogs.lastTitle() + ": " + dialogs.lastMessage(), "Validação Loja: Selecione a Loja");
}

TEST_F(FimDiaLoja, LogEnquiry)
{
    exec("INSERT INTO logfimdia (id_loja, id_usu, dat_fim, hora_fim, dat_proc, hora_proc, vezes) VALUES "
         "(1, 1, '261208', '22:00:00', '261209', '07:00:00', 3), (1, 999, '261209', '22:10:00', '261209', "
         "'22:10:00', 1), (2, 1, '261209', '21:00:00', '261209', '21:00:00', 1), (1, 1, '260901', '21:00:00', "
         "'260901', '21:00:00', 1)");
    TConsLogFim c("01", raiz(), meios());
    c.hoje = [] { return QDate(2026, 12, 11); };
    c.show();
    EXPECT_EQ(c.edtDataIni->text() + " " + c.edtDataFim->text(), "10/10/26 11/12/26");
    EXPECT_EQ(fila(c.StringGrid, 1), QStringList({"09/12/26", "22:10:00", "09/12/26", "22:10:00", "1", ""}));
    EXPECT_EQ(fila(c.StringGrid, 2), QStringList({"08/12/26", "22:00:00", "09/12/26", "07:00:00", "3",
                                                  linhas("SELECT nome_usuario FROM usuarios WHERE id_usuario = 1")}));
    EXPECT_EQ(fila(c.StringGrid, 3), QStringList(6, QString()));
    EXPECT_EQ(c.StringGrid->RowCount(), 15);
    c.grab().save(testsupport::snapshotPath(QStringLiteral("i66-ConsLogFim.png")));

    dialogs.clear();
    c.edtDataIni->setText("12/12/26");
    c.btcConsultaClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe Corretamente as Datas");
    TConsLogFim semLoja(QString(), raiz(), meios());
    semLoja.edtDataIni->setText("01/09/26");
    semLoja.edtDataFim->setText("11/12/26");
    semLoja.btcConsultaClick();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione a Loja");
}

// The log unreadable: the database's own text in an untitled box, nothing logged, the grid left empty.
class FimDiaFalhas : public testsupport::ComFalhas<FimDiaLoja>
{
};

TEST_F(FimDiaFalhas, LogEnquiryTellsTheDatabaseText)
{
    confere({{"end-of-day log",
              "logfimdia",
              [&]
              {
                  TConsLogFim c("01", raiz(), meios());
                  c.hoje = [] { return QDate(2026, 12, 11); };
                  testsupport::mostra(c);
                  EXPECT_EQ(fila(c.StringGrid, 1), QStringList(6, QString()));
              },
              {"ERP Velquor | relation \"logfimdia\" does not exist"},
              ""}});
}
} // namespace
