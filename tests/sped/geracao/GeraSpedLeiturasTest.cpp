#include "GeraSped.h"
#include "platform/db/DbQuery.h"
#include "sped/geracao/comum/frm_OcorrenciasSped.h"

#include "sped/txt/SpedPasta.h"

#include <functional>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using sped::geracao::TfrmGeraSpedBase;
using Lido = sped::execucao::GeracaoSped::Lido;

namespace
{
using testsupport::GeraSped;

class GeraSpedLeituras : public GeraSped
{
protected:
    // The store read first: the other reads leave out the store's own notes by its CNPJ.
    template <class W> std::unique_ptr<W> comLoja()
    {
        auto w = abre<W>();
        escolhe(*w);
        EXPECT_EQ(w->geracaoAtual().leituraLoja(), Lido::Ok);
        return w;
    }
};

TEST_F(GeraSpedLeituras, PeriodFollowsMonthAndYear)
{
    struct Caso
    {
        int mes, ano;
        const char *ini, *fim, *versao;
    };
    const Caso casos[] = {
        {1, 3, "01/02/2024", "29/02/2024", "Versão 006"},
        {1, 4, "01/02/2025", "28/02/2025", "Versão 006"},
        {1, -1, "01/02/", "31/02/", ""}, // month before the year
        {-1, 4, "01/00/2025", "31/00/2025", "Versão 006"},
    };
    for (const Caso &c : casos)
    {
        auto w = abre<TfrmGeraSpedPis>();
        w->cb_Loja->setCurrentIndex(0);
        w->cbMeses->setCurrentIndex(c.mes);
        w->cbAno->setCurrentIndex(c.ano);
        EXPECT_EQ(w->edtIni->text(), c.ini);
        EXPECT_EQ(w->edtFim->text(), c.fim);
        EXPECT_EQ(w->edtVersao->text(), c.versao);
    }
    auto f = abre<TfrmGeraSpedFiscal>();
    escolhe(*f, 1, 5);
    EXPECT_EQ(f->edtFim->text(), "28/02/2026");
    EXPECT_EQ(f->edtVersao->text(), "020");
    EXPECT_EQ(f->AnoToVersao(), efd::StrToCodVer("020"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(GeraSpedLeituras, RefusedStoreKeepsThePeriod)
{
    auto w = abre<TfrmGeraSpedPis>();
    escolhe(*w);
    sessao().lojasUsuario.clear();
    w->cbMeses->setCurrentIndex(5);
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 01"});
    EXPECT_EQ(w->edtIni->text(), "01/03/2025");
}

TEST_F(GeraSpedLeituras, ParticipantsOfTheMonth)
{
    auto w = comLoja<TfrmGeraSpedPis>();
    EXPECT_EQ(w->run.p_Cnpj, "12.345.678/0001-95");
    EXPECT_EQ(w->geracaoAtual().leituraParticipantes(), Lido::Ok);
    const auto &p = w->run.cds.linhas();
    ASSERT_EQ(p.size(), 2); // the store's own note is no participant
    EXPECT_EQ(p[0].cod_part, "00012345678909");
    EXPECT_EQ(p[0].cnpj, "");
    EXPECT_EQ(p[0].cpf, "12345678909");
    EXPECT_EQ(p[0].ie, "110042490114");
    EXPECT_EQ(p[1].cnpj, "11222333000181");
    EXPECT_EQ(p[1].ie, ""); // ISENTO
    EXPECT_EQ(p[1].cod_mun, "3550308");
    EXPECT_TRUE(w->run.pMatriz_NaoCli.isEmpty());
    w->cbMeses->setCurrentIndex(3);
    EXPECT_EQ(w->geracaoAtual().leituraParticipantes(), Lido::SemMovimento);
    EXPECT_EQ(w->geracaoAtual().leituraProdutos(), Lido::SemMovimento);
    EXPECT_EQ(w->geracaoAtual().leituraNaoCadastrados(), Lido::Nada);
}

// A participant's CNPJ or CPF comes from its key only when the check digits are right; any other key gives
// neither (never the last 11 digits of a wrong CNPJ as a CPF).
TEST(Participante, DocumentoPelaChave)
{
    struct Caso
    {
        const char *chave;
        bool cpf, valido;
        const char *cnpjEsperado, *cpfEsperado;
    };
    const Caso casos[] = {
        {"11222333000181", false, true, "11222333000181", ""}, {"11222333000181", true, true, "11222333000181", ""},
        {"00012345678909", true, true, "", "12345678909"},     {"00012345678909", false, true, "", "12345678909"},
        {"12345678909", false, true, "", "12345678909"},       {"11222333000100", false, false, "", ""},
        {"11222333000100", true, false, "", ""},               {"00012345678900", true, false, "", ""},
        {"12345678900", true, false, "", ""},                  {"", false, false, "", ""},
    };
    for (const Caso &c : casos)
    {
        sped::geracao::Participante p;
        p.cpf = QStringLiteral("lixo");
        EXPECT_EQ(sped::geracao::documentoDoParticipante(p, c.chave, c.cpf), c.valido) << c.chave;
        EXPECT_EQ(p.cnpj + u'/' + p.cpf, QString::fromLatin1(c.cnpjEsperado) + u'/' + c.cpfEsperado) << c.chave;
    }
}

TEST_F(GeraSpedLeituras, ProductsOfTheMonth)
{
    auto w = comLoja<TfrmGeraSpedFiscal>();
    EXPECT_EQ(w->geracaoAtual().leituraNaoCadastrados(), Lido::Nada);
    EXPECT_EQ(w->geracaoAtual().leituraProdutos(), Lido::Ok);
    const auto &p = w->run.cds1.linhas();
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].cod_item, "00000000001001");
    EXPECT_EQ(p[0].cod_barra, "7891234567895"); // the GTIN-13 as registered
    EXPECT_EQ(p[0].tipo_item, "00");
    EXPECT_EQ(p[0].cstpis, "01");
    EXPECT_EQ(p[0].aliq_icms, "18");
    EXPECT_EQ(p[0].unid_inv, "UN");
    EXPECT_EQ(p[1].cod_barra, "");               // wrong check digit: no GTIN, never the internal code
    EXPECT_EQ(p[1].tipo_item, "00");             // classification 12
    EXPECT_EQ(p[1].cstpis, "07");                // class 10
    EXPECT_EQ(p[1].unid_inv, "KG");
    EXPECT_EQ(p[2].cod_barra, "");               // no barcode
    EXPECT_EQ(p[2].tipo_item, "01");
    EXPECT_EQ(p[2].fecp, Money(2));
    EXPECT_EQ(w->geracaoAtual().leituraConta(), Lido::Nada);
    EXPECT_EQ(w->run.pnRegs, 5);
}

TEST_F(GeraSpedLeituras, AccountsCollectedForBlockZero)
{
    exec("UPDATE contas_500 SET cc_merc = '1.1.3.01', pp_merc = '1.01.03', nvmerc = '4', cc_luz = '3.2.1', "
         "nvluz = '3'");
    auto w = comLoja<TfrmGeraSpedPis>();
    EXPECT_EQ(w->geracaoAtual().leituraContas(), Lido::Ok);
    ASSERT_EQ(w->run.Reg_0500.size(), 2);
    EXPECT_EQ(w->run.I500, 2);
    EXPECT_EQ(w->run.Reg_0500[1].NOME_CTA, "Energia Eletrica");
    EXPECT_EQ(w->run.Reg_0500[1].NIVEL, "3");
    EXPECT_EQ(w->run.Reg_0500[0].COD_CTA_REF, "1.01.03");
    EXPECT_EQ(w->run.luz.cc, "3.2.1");
}

// The frozen stock position: the option picks the cost column; quantities cut to three decimals, values to cents.
TEST_F(GeraSpedLeituras, InventoryReadsTheChosenCost)
{
    exec("INSERT INTO produtos (id_produto, descricao, classificacao, cst_piscofins, perfil_fiscal) VALUES "
         "(2001, 'SO NO ESTOQUE', 4, 2, 7);"
         "INSERT INTO prod_estatico (id_estatico, id_loja, dat_fim, qtest, custunit, custmed, custfisc) VALUES "
         "('0000002001' || '01250331', 1, '250331', 12.3456, 2.50, 3.00, 4.00), "
         "('0000001001' || '01250331', 1, '250331', 1, 1.10, 1.20, 1.30), "
         "('0000001002' || '01250331', 1, '250331', 0, 1, 1, 1), "
         "('0000009999' || '01250331', 1, '250331', 5, 1, 1, 1)");
    const struct
    {
        int opcao;
        Money unitario, total;
    } casos[] = {{1, Money::fromRaw(25000), Money::fromRaw(308600)},
                 {2, Money(3), Money::fromRaw(370300)},
                 {3, Money(4), Money::fromRaw(493800)}};
    for (const auto &c : casos)
    {
        auto w = comLoja<TfrmGeraSpedFiscal>();
        ASSERT_EQ(w->geracaoAtual().leituraProdutos(), Lido::Ok);
        w->cb_GeraInv->setCurrentIndex(c.opcao);
        w->edt_DatInv->setText("31/03/2025");
        EXPECT_EQ(w->geracaoAtual().leituraContaInventario(), Lido::Ok);
        EXPECT_EQ(w->run.pnRegsInv, 4);
        EXPECT_EQ(w->geracaoAtual().leituraContas(), Lido::Ok);
        ASSERT_EQ(w->geracaoAtual().leituraInventario(), Lido::Ok);
        const auto &r = w->run.Reg_0200;
        ASSERT_EQ(r.size(), 2); // zero stock and a product outside the catalog left out
        EXPECT_EQ(r[1].COD_ITEM, "00000000002001");
        EXPECT_EQ(r[1].h_QTD, Money::fromRaw(123450));
        EXPECT_EQ(r[1].h_VL_UNIT, c.unitario);
        EXPECT_EQ(r[1].h_VL_ITEM, c.total);
        EXPECT_EQ(r[1].h_VL_ITEM_IR, c.total);
        EXPECT_EQ(r[1].TIPO_ITEM, "04");
        // the stock-only product joins the products once; 1001 was there already
        const auto &p = w->run.cds1.linhas();
        ASSERT_EQ(p.size(), 4);
        EXPECT_EQ(p[3].cod_item, "00000000002001");
        EXPECT_EQ(p[3].cod_barra, "");
        EXPECT_EQ(p[3].cstpis, "03");
    }
}

TEST_F(GeraSpedLeituras, InventoryStops)
{
    auto w = abre<TfrmGeraSpedFiscal>();
    escolhe(*w);
    w->cb_GeraInv->setCurrentIndex(2);
    EXPECT_TRUE(w->edt_DatInv->isEnabled());
    EXPECT_TRUE(w->cb_MotInv->isEnabled());
    w->edt_DatInv->setText("3103");
    dialogs.answerYes();
    w->Btc3Click();
    w->edt_DatInv->setText("310325"); // typed without Enter: no date
    dialogs.answerYes();
    w->Btc3Click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Informe a Data do Estoque Estático a ser Utilizada",
                                               "Não Achei Estoque Estático nessa Data"}));
    EXPECT_EQ(dialogs.lastTitle(), "NFCe");
    EXPECT_TRUE(w->Btc3->isEnabled());
    QChar enter(13);
    w->edt_DatInvKeyPress(w->edt_DatInv, enter);
    EXPECT_EQ(w->edt_DatInv->text(), "31/03/2025");
}

TEST_F(GeraSpedLeituras, FiscalStoreDataStopCaption)
{
    exec("UPDATE lojas SET cep = '0100'");
    auto w = abre<TfrmGeraSpedFiscal>();
    escolhe(*w);
    w->Btc3Click(); // told before the run is confirmed
    EXPECT_EQ(dialogs.messages(), (QStringList{"Código de CEP Inválido", "Procedimento Abortado"}));
    EXPECT_EQ(dialogs.lastTitle(), "Contador");
    EXPECT_TRUE(w->cbMeses->isEnabled());
    EXPECT_TRUE(w->Btc3->isEnabled());
}

// A connection lost while products are checked stops the run: nothing passes as "all products known".
TEST_F(GeraSpedLeituras, DroppedConnectionInCatalogCheckStopsTheRun)
{
    auto w = abre<TfrmGeraSpedPis>();
    escolhe(*w);
    w->antesDaLeitura = [this](sped::execucao::Leitura leitura)
    {
        if (leitura != sped::execucao::Leitura::NaoCadastrados)
            return;
        db::DbQuery q(&dm.FDConnection1);
        q.Open("SELECT pg_backend_pid()");
        const QString pid = q.Fields(0).AsString();
        q.Close();
        db::DbConnection outra;
        outra.setParams(dm.FDConnection1.params());
        outra.open();
        outra.execScript(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
    };
    dialogs.answerYes();
    w->Btc3Click();
    const QStringList t = textos();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[1], "Sem Conexão com Banco de Dados / Conexão com Banco");
    EXPECT_TRUE(t[2].endsWith(" / Banco"));
    EXPECT_EQ(w->lblStatus->text(), "Conferindo o Registro 0200");
    EXPECT_TRUE(w->Btc3->isEnabled()); // may run again once the connection is back
    EXPECT_FALSE(w->emExecucao());
}

// The window refuses to close while its run is under way.
TEST_F(GeraSpedLeituras, ClosingDuringTheRunIsRefused)
{
    auto w = abre<TfrmGeraSpedPis>();
    escolhe(*w);
    bool fechou = true;
    w->antesDaLeitura = [&](sped::execucao::Leitura leitura)
    {
        if (leitura == sped::execucao::Leitura::Parametros)
            fechou = w->close();
    };
    dialogs.answerYes();
    w->Btc3Click();
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogs.messages().contains("Aguarde o Fim do Processamento"));
}

// Items of one document sorted by their group key; equal keys keep their reading order, high bounds the sort.
TEST(SortReg, SortsByKeyKeepingTheOrderOfEqualKeys)
{
    using sped::geracao::TReg_C170;
    auto itens = [](std::initializer_list<std::pair<const char *, const char *>> l)
    {
        QList<TReg_C170> out;
        for (const auto &[chave, item] : l)
        {
            TReg_C170 r;
            r.chave190 = chave;
            r.NUM_ITEM = item;
            out << r;
        }
        return out;
    };
    auto ordem = [](const QList<TReg_C170> &l)
    {
        QStringList out;
        for (const auto &r : l)
            out << r.NUM_ITEM;
        return out.join(u' ');
    };
    auto l = itens({{"0605102", "001"}, {"0005102", "002"}, {"0605102", "003"}, {"0005102", "004"}, {"a", "005"}});
    sped::geracao::SortReg(l, 4);
    EXPECT_EQ(ordem(l), "002 004 001 003 005");
    l = itens({{"b", "001"}, {"a", "002"}, {"0", "003"}});
    sped::geracao::SortReg(l, 1);
    EXPECT_EQ(ordem(l), "002 001 003");
    sped::geracao::SortReg(l, 0);
    EXPECT_EQ(ordem(l), "002 001 003");
}

class GeraSpedArquivo : public testsupport::GeraSped
{
};

// A month without notes runs to the end: the file is written and only "Encerra Programa" is left.
TEST_F(GeraSpedArquivo, FinishedRunWritesTheFileAndStoppedRunKeepsTheOldOne)
{
    const QString pasta = sped::pastaSped();
    QDir().mkpath(pasta);
    const QString abril = pasta + "SpedPisCofins_Abril-2025_12345678000195.Txt";
    const QString marco = pasta + "SpedPisCofins_Março-2025_12345678000195.Txt";
    QFile::remove(abril);
    {
        QFile f(marco);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    auto w = abre<TfrmGeraSpedPis>();
    escolhe(*w, 3, 4);
    dialogs.answerYes();
    QStringList achados;
    const QString salvo = pasta + "ocorrencias.txt";
    dialogs.answerFile(salvo);
    dialogs.answerModal(
        [&achados](QDialog *d)
        {
            auto *o = static_cast<sped::geracao::TfrmOcorrenciasSped *>(d);
            for (int i = 0; i < o->lista->count(); ++i)
                achados << o->lista->item(i)->text();
            o->btnSalvar->click();
            o->btnFechar->click();
            return d->result();
        });
    w->Btc3Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Fim de Processamento"});
    // the accountant has no e-mail: the file is written and the run lists it, naming where it is filled
    const QString email = "Dados do Contador: o e-mail do contador está vazio (registro 0100, campo EMAIL, "
                          "obrigatório). Informe-o no programa Dados do Contador.";
    EXPECT_EQ(achados, QStringList{email});
    EXPECT_EQ(dialogs.shown().at(2).title, "Ocorrências da Geração do Sped");
    EXPECT_EQ(dialogs.shown().at(3).title, "Salvar Ocorrências");
    QFile lista(salvo);
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(lista.readAll()), email + "\n");
    lista.close();
    QFile::remove(salvo);
    EXPECT_TRUE(w->memoTXT->toPlainText().endsWith("_______________...Imposto Pis a Recolher 0,00\n"
                                                   "_______________...Imposto Cofins a Recolher 0,00"));
    EXPECT_TRUE(QFile::exists(abril));
    EXPECT_TRUE(w->btnTxt->isEnabled());
    EXPECT_FALSE(w->Btc3->isEnabled());

    // March has notes: the run stops before the file and the previous one stays
    dialogs.clear();
    auto m = abre<TfrmGeraSpedPis>();
    escolhe(*m);
    dialogs.answerYes();
    m->Btc3Click();
    EXPECT_EQ(dialogs.messages().last(), "Problemas na Leitura/Geração Registro C100 C170, não podemos continuar");
    QFile f(marco);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "anterior");
    f.close();
    QFile::remove(abril);
    QFile::remove(marco);
}

// A read holds one batch of rows at a time and fetches the next when the last row of a batch is passed: every row
// comes once and in order, whether the rows fill their last batch exactly or leave one row over.
TEST_F(GeraSpedLeituras, ReadGoesAcrossBatches)
{
    using sped::geracao::LeituraSped;
    if (!dm.FDConnection1.connected())
        dm.FDConnection1.open();
    for (const int total : {LeituraSped::LinhasPorBusca * 2, LeituraSped::LinhasPorBusca * 2 + 1})
    {
        LeituraSped q(dm.FDConnection1);
        q.abre(QStringLiteral("SELECT g FROM generate_series(1, :n) g ORDER BY g"), {{QStringLiteral("n"), total}});
        int lidas = 0;
        bool emOrdem = true;
        for (; !q.eof(); q.proxima())
            emOrdem = emOrdem && q.inteiro(QStringLiteral("g")) == ++lidas;
        EXPECT_TRUE(emOrdem) << total;
        EXPECT_EQ(lidas, total);
        q.termina();
    }
}

// The columns the run reads on most rows come decoded by the fetching thread from the batches after the first: every
// value reads as the query gives it (fixed-width text without its blanks, a NULL text empty, amounts to four
// decimals, a NULL amount refused), whether a batch came decoded or not and for a column read now and then.
TEST_F(GeraSpedLeituras, DecodedBatchesReadAsTheQuery)
{
    using sped::geracao::LeituraInvalida;
    using sped::geracao::LeituraSped;
    if (!dm.FDConnection1.connected())
        dm.FDConnection1.open();
    const QString sql = QStringLiteral(
        "SELECT g, ('N' || g)::char(6) AS nome, CASE WHEN g % 5 = 0 THEN NULL ELSE 'T' || g END AS t, "
        "CASE WHEN g % 7 = 0 THEN NULL ELSE g * 1.25 END::numeric(12, 2) AS v, g % 2 = 0 AS par, "
        "(g * 10)::text AS raro, (g / 4)::text::char(4) AS grupo FROM generate_series(1, 40) g ORDER BY g");
    // what the query gives, row by row: "nome" "t" "par" "grupo" (the same on four rows in turn) "v" and, every
    // ninth row, "raro"
    QStringList esperadas, lidas;
    db::DbQuery inteira(&dm.FDConnection1);
    inteira.Open(sql);
    for (int g = 1; !inteira.Eof(); inteira.Next(), ++g)
    {
        const auto v = inteira.money(3);
        esperadas << inteira.text(1) + u'|' + inteira.text(2) + u'|' + inteira.text(4) + u'|' + inteira.text(6) + u'|' +
                         (v ? v->toString() : QStringLiteral("recusado")) +
                         (g % 9 == 0 ? u'|' + inteira.text(5) : QString());
    }
    inteira.Close();
    LeituraSped q(dm.FDConnection1);
    q.setLinhasPorViagem(3);
    q.abre(sql, {});
    for (int g = 1; !q.eof(); q.proxima(), ++g)
    {
        QString v;
        try
        {
            v = q.dinheiro("v").toString();
        }
        catch (const LeituraInvalida &)
        {
            v = QStringLiteral("recusado");
        }
        lidas << q.texto("nome") + u'|' + q.texto("t") + u'|' + q.texto("par") + u'|' + q.texto("grupo") + u'|' + v +
                     (g % 9 == 0 ? u'|' + q.texto("raro") : QString());
    }
    q.termina();
    EXPECT_EQ(lidas, esperadas);
    EXPECT_EQ(esperadas.size(), 40);
    EXPECT_EQ(esperadas.value(0), QStringLiteral("N1|T1|False|0|1.2500"));
    EXPECT_TRUE(esperadas.value(34).startsWith(u"N35||")) << qPrintable(esperadas.value(34)); // "t" NULL: empty
    EXPECT_TRUE(esperadas.value(6).endsWith(u"|recusado")) << qPrintable(esperadas.value(6)); // "v" NULL: refused
}

// The batches after the first are fetched while the rows before are read: a connection lost under way fails the
// read at the batch it could not fetch, after the rows before it came in order, and never hangs; the read ends and
// the next one opens a new session.
TEST_F(GeraSpedLeituras, ConnectionLostWhileBatchesAreFetchedFailsTheRead)
{
    using sped::geracao::LeituraSped;
    if (!dm.FDConnection1.connected())
        dm.FDConnection1.open();
    db::DbQuery pid(&dm.FDConnection1);
    pid.Open("SELECT pg_backend_pid()");
    const QString sessao = pid.Fields(0).AsString();
    pid.Close();
    const int total = LeituraSped::LinhasPorBusca * 6;
    LeituraSped q(dm.FDConnection1);
    q.abre(QStringLiteral("SELECT g FROM generate_series(1, :n) g ORDER BY g"), {{QStringLiteral("n"), total}});
    db::DbConnection outra;
    outra.setParams(dm.FDConnection1.params());
    outra.open();
    outra.execScript(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(sessao));
    int lidas = 0;
    bool emOrdem = true;
    bool falhou = false;
    try
    {
        for (; !q.eof(); q.proxima())
            emOrdem = emOrdem && q.inteiro(QStringLiteral("g")) == ++lidas;
    }
    catch (const db::DbError &e)
    {
        falhou = e.isConnectionError();
    }
    EXPECT_TRUE(falhou);
    EXPECT_TRUE(emOrdem);
    EXPECT_GE(lidas, LeituraSped::LinhasPorBusca);
    EXPECT_LT(lidas, total);
    q.termina();
    q.abre(QStringLiteral("SELECT 7 AS g"), {});
    EXPECT_EQ(q.inteiro(QStringLiteral("g")), 7);
    q.termina();
}

// A statement opened ahead (its own session, the run's snapshot) reads as the run's own read would: every row once
// and in order across the blocks it comes in, each value as the query gives it (escaped characters, empty and
// blank texts, booleans, amounts the server writes in another form), and none written after the run's first read,
// though that row was committed before the rows were read.
TEST_F(GeraSpedLeituras, ReadOpenedAheadSeesTheRunsSnapshot)
{
    using sped::geracao::LeituraSped;
    if (!dm.FDConnection1.connected())
        dm.FDConnection1.open();
    const int total = LeituraSped::LinhasPorBusca * 2 + 1;
    exec(QStringLiteral("CREATE TABLE leitura_adiante (g int PRIMARY KEY); INSERT INTO leitura_adiante SELECT g FROM "
                        "generate_series(1, %1) g")
             .arg(total));
    const QString sql = QStringLiteral(
        "SELECT g, ('N' || g)::char(6) AS nome, CASE WHEN g % 5 = 0 THEN NULL ELSE 'T' || g END AS t, "
        "(g * 1.25)::numeric(12, 2) AS v, g % 2 = 0 AS par, CASE g % 4 WHEN 0 THEN '' WHEN 1 THEN E'a\\tb\\\\c\\nd' "
        "WHEN 2 THEN NULL ELSE 'x' END AS esc, CASE WHEN g % 3 = 0 THEN ''::char(3) ELSE 'ab'::char(3) END AS branco, "
        "(g * 1.25e-5)::float8 AS f FROM leitura_adiante WHERE g <= :n ORDER BY g");
    const LeituraSped::Binds binds{{QStringLiteral("n"), total + 10}};
    QStringList esperadas, lidas;
    {
        db::DbQuery inteira(&dm.FDConnection1);
        inteira.setSql(sql);
        inteira.ParamByName(QStringLiteral("n")).setValue(total + 10);
        inteira.Open();
        auto nulo = [](const QString &t) { return t.isNull() ? QStringLiteral("<nulo>") : t; };
        for (; !inteira.Eof(); inteira.Next())
            esperadas << inteira.text(0) + u'|' + inteira.text(1) + u'|' + nulo(inteira.text(2)) + u'|' +
                             inteira.money(3)->toString() + u'|' + inteira.text(4) + u'|' + nulo(inteira.text(5)) +
                             u'|' + nulo(inteira.text(6)) + u'|' + inteira.money(7)->toString() + u'|' +
                             QString::number(inteira.integer(0) + inteira.integer(4));
    }
    LeituraSped q(dm.FDConnection1);
    q.abreInteira(QStringLiteral("SELECT count(*) AS n FROM leitura_adiante"), {}); // the run's first read
    EXPECT_EQ(q.inteiro(QStringLiteral("n")), total);
    q.fecha();
    q.antecipa(sql, binds);
    q.abreInteira(QStringLiteral("SELECT 7 AS sete"), {}); // the run's other reads go on meanwhile
    EXPECT_EQ(q.inteiro(QStringLiteral("sete")), 7);
    q.fecha();
    exec(QStringLiteral("INSERT INTO leitura_adiante VALUES (%1)").arg(total + 1));
    q.abre(sql, binds);
    auto nulo = [](const QString &t) { return t.isNull() ? QStringLiteral("<nulo>") : t; };
    // the same values read by the fields' positions, looked up once
    const int pg = q.posicao("g"), pnome = q.posicao("nome"), pt = q.posicao("t"), pv = q.posicao("v"),
              ppar = q.posicao("par"), pesc = q.posicao("esc"), pbranco = q.posicao("branco"), pf = q.posicao("f");
    QStringList porPosicao;
    for (; !q.eof(); q.proxima())
    {
        lidas << q.texto("g") + u'|' + q.texto("nome") + u'|' + nulo(q.texto("t")) + u'|' +
                     q.dinheiro("v").toString() + u'|' + q.texto("par") + u'|' + nulo(q.texto("esc")) + u'|' +
                     nulo(q.texto("branco")) + u'|' + q.dinheiro("f").toString() + u'|' +
                     QString::number(q.inteiro(QStringLiteral("g")) + q.inteiro(QStringLiteral("par")));
        porPosicao << q.textoEm(pg) + u'|' + q.textoEm(pnome) + u'|' + nulo(q.textoEm(pt)) + u'|' +
                          q.dinheiroEm(pv).toString() + u'|' + q.textoEm(ppar) + u'|' + nulo(q.textoEm(pesc)) + u'|' +
                          nulo(q.textoEm(pbranco)) + u'|' + q.dinheiroEm(pf).toString() + u'|' +
                          QString::number(q.inteiro(QStringLiteral("g")) + q.inteiro(QStringLiteral("par")));
        EXPECT_EQ(q.nuloEm(pt), q.nulo("t"));
    }
    q.termina();
    EXPECT_EQ(lidas.size(), total);
    EXPECT_EQ(lidas, esperadas);
    EXPECT_EQ(porPosicao, esperadas);
    EXPECT_EQ(lidas.value(4), QStringLiteral("5|N5|<nulo>|6.2500|False|a\tb\\c\nd|ab|0.0001|5"));
    EXPECT_EQ(lidas.value(5), QStringLiteral("6|N6|T6|7.5000|True|<nulo>||0.0001|7"));
    exec(QStringLiteral("DROP TABLE leitura_adiante"));
}

// Every form of a value reads the same through COPY (the statement opened ahead), through the cursor (decoded on the
// fetching thread or not) and from the query: text, NULL, integer and amount, or the amount's refusal.
TEST_F(GeraSpedLeituras, EveryFormOfAValueReadsAsTheQuery)
{
    using sped::geracao::LeituraInvalida;
    using sped::geracao::LeituraSped;
    if (!dm.FDConnection1.connected())
        dm.FDConnection1.open();
    const QStringList formas = {
        QStringLiteral("g * 1.25"),                          // numeric, the common form
        QStringLiteral("(g * 1.23456789)::numeric(14, 8)"),   // more decimals than an amount keeps
        QStringLiteral("-g::numeric"),
        QStringLiteral("(g * 1.25e-5)::float8"),              // exponent form
        QStringLiteral("1e30::float8"),                       // beyond an amount's range
        QStringLiteral("'NaN'::float8"),
        QStringLiteral("' ' || g || ' '"),                    // integer between blanks
        QStringLiteral("'+' || g"),
        QStringLiteral("(g + 0.5)::text"),                    // a fractional text read as integer
        QStringLiteral("g % 2 = 0"),                          // boolean
        QStringLiteral("NULL::bool"),
        QStringLiteral("''"),                                 // empty, not NULL
        QStringLiteral("NULL::text"),
        QStringLiteral("''::char(3)"),                        // blanks only
        QStringLiteral("('a' || g)::char(5)"),
        QStringLiteral("'ção ' || g"),
        QStringLiteral("'x' || (g / 3)"),                     // the same on rows in turn
        QStringLiteral("((g / 3) * 1.5)::numeric(8, 1)"),
    };
    QString sql = QStringLiteral("SELECT g");
    for (int i = 0; i < formas.size(); ++i)
        sql += QStringLiteral(", %1 AS c%2").arg(formas[i]).arg(i);
    sql += QStringLiteral(" FROM generate_series(1, :n) g ORDER BY g");
    const int total = 7;
    auto valor = [](auto &&texto, bool nulo, qint64 inteiro, auto &&dinheiro)
    {
        QString v;
        try
        {
            v = dinheiro();
        }
        catch (const LeituraInvalida &)
        {
            v = QStringLiteral("sem valor");
        }
        catch (const db::DbError &e)
        {
            v = e.message();
        }
        const QString t = texto;
        return (t.isNull() ? QStringLiteral("<nulo>") : t) + u'|' + (nulo ? u'N' : u'-') + u'|' +
               QString::number(inteiro) + u'|' + v;
    };
    QStringList esperadas;
    {
        db::DbQuery inteira(&dm.FDConnection1);
        inteira.setSql(sql);
        inteira.ParamByName(QStringLiteral("n")).setValue(total);
        inteira.Open();
        for (; !inteira.Eof(); inteira.Next())
            for (int c = 1; c <= formas.size(); ++c)
                esperadas << valor(inteira.text(c), inteira.isNull(c), inteira.integer(c), [&]
                                   {
                                       const auto m = inteira.money(c);
                                       if (!m)
                                           throw LeituraInvalida("");
                                       return m->toString();
                                   });
    }
    ASSERT_EQ(esperadas.size(), total * formas.size());
    EXPECT_EQ(esperadas.value(3 * formas.size() + 4).section(u'|', 3),
              QStringLiteral("Valor fora da faixa de valores monetários no campo c4: 1e+30"));
    for (const bool adiante : {true, false})
    {
        SCOPED_TRACE(adiante ? "COPY" : "cursor");
        const LeituraSped::Binds binds{{QStringLiteral("n"), total}};
        LeituraSped q(dm.FDConnection1);
        q.setLinhasPorViagem(2);
        if (adiante)
            q.antecipa(sql, binds);
        q.abre(sql, binds);
        QStringList lidas;
        for (; !q.eof(); q.proxima())
            for (int c = 0; c < formas.size(); ++c)
            {
                const QString campo = QStringLiteral("c%1").arg(c);
                lidas << valor(q.texto(campo), q.nulo(campo), q.inteiro(campo),
                               [&] { return q.dinheiro(campo).toString(); });
            }
        q.termina();
        EXPECT_EQ(lidas, esperadas);
    }
}

// An amount without a value fails the read, by name or by position, naming the field.
TEST_F(GeraSpedLeituras, AmountWithoutValueFailsNamingTheField)
{
    using sped::geracao::LeituraInvalida;
    using sped::geracao::LeituraSped;
    LeituraSped q(dm.FDConnection1);
    q.abreInteira(QStringLiteral("SELECT 1.5::numeric AS pago, NULL::numeric AS vl_frete"), {});
    const int pago = q.posicao("pago"), frete = q.posicao("vl_frete");
    EXPECT_EQ(q.dinheiroEm(pago).toString(), QStringLiteral("1.5000"));
    for (const auto &le : std::vector<std::function<void()>>{[&] { q.dinheiro("vl_frete"); },
                                                             [&] { q.dinheiroEm(frete); }})
    {
        try
        {
            le();
            ADD_FAILURE() << "a read without a value passed";
        }
        catch (const LeituraInvalida &e)
        {
            EXPECT_STREQ(e.what(), "O campo vl_frete está sem valor");
        }
    }
    q.termina();
}

// A month read ahead takes as long as the run reads it: past one statement's time limit (here 1 s) the read goes on
// to its last row, the server held back while the rows ahead wait.
TEST_F(GeraSpedLeituras, ReadOpenedAheadOutlastsTheStatementLimit)
{
    using sped::geracao::LeituraSped;
    if (!dm.FDConnection1.connected())
        dm.FDConnection1.open();
    const int total = 60000; // more than the rows held ahead, so the copy is still running while the run waits
    exec(QStringLiteral("CREATE TABLE leitura_longa (g int PRIMARY KEY); INSERT INTO leitura_longa SELECT g FROM "
                        "generate_series(1, %1) g")
             .arg(total));
    const QString sql = QStringLiteral("SELECT g FROM leitura_longa WHERE g <= :n ORDER BY g");
    const LeituraSped::Binds binds{{QStringLiteral("n"), total}};
    dm.FDConnection1.setStatementTimeout(1);
    int lidas = 0;
    qint64 soma = 0;
    {
        LeituraSped q(dm.FDConnection1);
        q.antecipa(sql, binds);
        q.abre(sql, binds);
        for (; !q.eof(); q.proxima())
        {
            if (lidas == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            ++lidas;
            soma += q.texto("g").toLongLong();
        }
        q.termina();
    }
    dm.FDConnection1.setStatementTimeout(300);
    EXPECT_EQ(lidas, total);
    EXPECT_EQ(soma, qint64(total) * (total + 1) / 2);
    exec(QStringLiteral("DROP TABLE leitura_longa"));
}

// A statement opened ahead and never read (the run stopped before its notes) is cancelled on the server when the
// run's transaction ends: the end does not wait for it, and no session of it stays behind.
TEST_F(GeraSpedLeituras, ReadOpenedAheadAndLeftIsCancelled)
{
    using sped::geracao::LeituraSped;
    if (!dm.FDConnection1.connected())
        dm.FDConnection1.open();
    LeituraSped q(dm.FDConnection1);
    q.abreInteira(QStringLiteral("SELECT 1 AS um"), {});
    q.fecha();
    q.antecipa(QStringLiteral("SELECT pg_sleep(60) AS espera, 'leitura adiante' AS marca"), {});
    // seen from a session of its own: the run's transaction keeps its first view of the server's activity
    db::DbConnection outra;
    outra.setParams(dm.FDConnection1.params());
    outra.open();
    db::DbQuery ativas(&outra);
    auto emCurso = [&]
    {
        ativas.Open(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE query LIKE '%leitura adiante%' AND "
                                   "query NOT LIKE '%pg_stat_activity%'"));
        return ativas.integer(0);
    };
    QElapsedTimer relogio;
    relogio.start();
    while (emCurso() == 0 && relogio.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_EQ(emCurso(), 1);
    relogio.restart();
    q.termina();
    EXPECT_LT(relogio.elapsed(), 10000);
    relogio.restart();
    while (emCurso() != 0 && relogio.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_EQ(emCurso(), 0);
}
} // namespace
