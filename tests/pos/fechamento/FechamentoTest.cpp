/*
 * Follows one operator's day from the terminal's files to the closing in the database. The day is
 * first compared across its four records, then totalled by the query window, which hands a
 * CaixaDoOperador to the closing; from there payments can be moved between cards before the
 * closing and its receivables are saved. The modal windows open inside a click, so their answers
 * are queued before it. The tests share the coupons of SetUp, and their expected sums all derive
 * from those. The last tests cover failing reads, a user with few rights and damaged files.
 */
#include "FechamentoFixture.h"
#include "../recepcao/Mutacao.h"
#include "platform/db/DbConnection.h"
#include "pos/fechamento/ConfereArquivos.h"
#include "pos/fechamento/Fechamento.h"
#include "pos/fechamento/ResumoPDV.h"
#include "pos/fechamento/frm_FechamentoOp.h"
#include "pos/fechamento/frm_FechamentoOp2.h"
#include "pos/fechamento/frm_FechamentoOp3.h"
#include "pos/Registro.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <functional>
#include <random>

namespace
{
class Fechamento : public FechamentoLoja
{
protected:
    void SetUp() override
    {
        FechamentoLoja::SetUp();
        // Four coupons, told by three text files and by the XMLs: 21 of 65,00 in cash and VISA
        // with change, 22 of 30,00 with status CT, 23 of 10,00 by JOAO and 24 of 15,00, cancelled.
        // They add up to 120,00 gross and 105,00 net. A value changed here has to change in all
        // four records, and in the sums the tests expect.
        grava("Cupons_261210_001.Log",
              {cabecalho(21, "65,00"), pagto("001", "Dinheiro", "50,00"), pagto("003", "VISA", "20,00"),
               troco(21, "5,00", "MARIA"), cabecalho(22, "30,00", false, "CT"), pagto("004", "VISA ELECTRON", "30,00"),
               troco(22, "0,00", "MARIA"), cabecalho(23, "10,00"), pagto("001", "Dinheiro", "10,00"),
               troco(23, "0,00", "JOAO"), cabecalho(24, "15,00", true), pagto("003", "VISA", "15,00"),
               troco(24, "0,00", "MARIA")});
        // The order counts. JOAO's sale at 11:00 parts MARIA's lines into two shifts, and coupon
        // 24 has its sale before its cancellation. One test also removes coupon 24's sale by its
        // position, index 10, so a line added above it would make that test drop another line.
        grava("Flash-261210-001.Log",
              {flash("F", "08:00:00", "C", "100,00", "MARIA", "001", "Fundo de Troco"),
               flash("P", "10:16:00", "C", "50,00", "MARIA", "001", "Dinheiro"),
               flash("P", "10:16:00", "C", "20,00", "MARIA", "003", "VISA"),
               flash("T", "10:16:00", "D", "5,00", "MARIA", "000", "Troco"),
               flash("V", "10:16:30", "N", "65,00", "MARIA", "", "", 21),
               flash("P", "10:20:00", "C", "30,00", "MARIA", "004", "VISA ELECTRON"),
               flash("V", "10:20:30", "N", "30,00", "MARIA", "", "", 22),
               flash("P", "11:00:00", "C", "10,00", "JOAO", "001", "Dinheiro"),
               flash("V", "11:00:30", "N", "10,00", "JOAO", "", "", 23),
               flash("P", "12:00:00", "C", "15,00", "MARIA", "003", "VISA"),
               flash("V", "12:00:30", "N", "15,00", "MARIA", "", "", 24),
               flash("C", "12:05:00", "D", "15,00", "MARIA", "003", "VISA", 24)});
        // The 09 lines add up to 120,00 and the 67 line takes coupon 24's 15,00 back. Coupon 22
        // has a 14 line of 0,00 as well, which must not make it count twice.
        grava("Log-261210-001.Log", {log("09", "65,00", 21, "OK"), log("14", "0,00", 22, "  "),
                                     log("09", "30,00", 22, "CT"), log("09", "10,00", 23, "OK"),
                                     log("09", "15,00", 24, "OK"), log("67", "15,00", 24, "  ")});
        // Coupon 21 is there in two states, so one file has to give way, or its 65,00 would be
        // counted twice.
        gravaXml(chave(21) + "-001-CT.Xml", "65.00");
        gravaXml(chave(21) + "-001-OK.Xml", "65.00");
        gravaXml(chave(22) + "-001-CT.Xml", "30.00");
        gravaXml(chave(23) + "-001-OK.Xml", "10.00");
        gravaXml(chave(24) + "-001-OK.Xml", "15.00");
        for (const char *forma : {"CT-CAN-CT", "CT-CAN-OK", "OK-CAN-CT", "OK-CAN-OK"})
            gravaXml(chave(24) + "-001-" + forma + ".Xml", "15.00");
        // Three files that must add nothing to terminal 001's sales: an ER one of 99,00, a
        // cancellation with no sale beside it, and one of terminal 002.
        gravaXml(chave(25) + "-001-ER.Xml", "99.00");
        gravaXml(chave(26) + "-001-OK-CAN-OK.Xml", "7.00");
        gravaXml(chave(21) + "-002-CT.Xml", "65.00");
        // the reception's own NFC-e names of terminal 001 carry no status and take no part
        exec("INSERT INTO cartoes (id_cartao, desc_cart, taxa, vencimento, dia_semana, banco, agencia, conta, "
             "cod_receita, id_loja_fk, cartao) VALUES "
             "(1, 'DINHEIRO', 0, 0, '1-Respeita prazo em DIAS', '001', '1234', '55555', '01.01.01', 1, 'DINHEIRO'), "
             "(3, 'VISA CREDITO', 2.5, 30, '2-Prazo em dias na primeira SEGUNDA', '341', '0100', '77777', "
             "'01.02.01', 1, 'VISA'), "
             "(4, 'VISA ELECTRON', 1.5, 1, '', '341', '0100', '77777', '01.02.02', 1, 'VISA ELECTRON'), "
             "(13, 'AVISA LOJA 2', 3, 30, '', '237', '0200', '88888', '01.02.01', 2, 'VISA')");
    }

    // One object takes both steps: the first gives the figures of the text files, the second those
    // of the XMLs. The run also deletes the files that a more final one replaces, so calling this
    // changes the day folder.
    fechamento::ConfereDia confere()
    {
        fechamento::ConfereDia c;
        c.ConfereArquivos(gravacao + "/", "261210", "001");
        c.Le_XMLs(gravacao + "/261210", "001");
        return c;
    }

    // The query window on store 01, 10/12/26, terminal 001, the operator chosen.
    std::unique_ptr<TfrmFechamentoOp> consulta(const QString &operador = "MARIA", const QString &dinheiro = "50,00")
    {
        // The steps depend on each other: edt_PdvKeyPress turns 1 into 001, and carregaOperadores
        // has to fill cbOperador before a name can be found in it. An unlisted name gives index
        // -1, which leaves no operator chosen; the refusal test relies on that.
        auto w = std::make_unique<TfrmFechamentoOp>(raiz(), meios());
        testsupport::mostra(*w);
        w->cb_Lojas->setCurrentIndex(item(w->cb_Lojas, "01"));
        w->edt_Data->setText("10/12/26");
        w->edt_Pdv->setText("1");
        w->edt_PdvKeyPress();
        w->carregaOperadores();
        w->cbOperador->setCurrentIndex(w->cbOperador->findText(operador, Qt::MatchStartsWith));
        w->edtTotalDinheiro->setText(dinheiro);
        return w;
    }
    static QStringList linha(const StringGrid *g, int r)
    {
        QStringList out;
        // Cells takes the column before the row, so Cells(2, 3) further down is the value column
        // of row 3.
        for (int c = 0; c < g->ColCount(); ++c)
            out << g->Cells(c, r);
        return out;
    }
};

TEST_F(Fechamento, ConfereOsQuatroRegistrosDoDia)
{
    const auto c = confere();
    struct Caso
    {
        const char *fonte;
        int qt;
        Money tot;
    };
    for (const Caso &k : {Caso{"Log", c.pLg_Cp_Qt, c.pLg_Cp_Tot}, Caso{"Flash", c.pFl_Cp_Qt, c.pFl_Cp_Tot},
                          Caso{"Cupons", c.pCp_Cp_Qt, c.pCp_Cp_tot}, Caso{"XML", c.pXML_Cp_Qt, c.pXML_Cp_tot}})
    {
        // The cancelled coupon counts in all four records, hence 4 and not 3.
        EXPECT_EQ(k.qt, 4) << k.fonte;
        // The XML total is gross, with the cancelled value kept apart, while the other three are
        // already net: 120 against 105. QLatin1String makes this a comparison of text; two char
        // pointers would be compared by address.
        EXPECT_EQ(k.tot, Money(k.fonte == QLatin1String("XML") ? 120 : 105)) << k.fonte;
    }
    // Coupon 24's four cancellation files count once and coupon 26's once. Only 24's 15,00 enters
    // the value; with 26's 7,00 as well, the net would be 98,00 instead of 105,00.
    EXPECT_EQ(c.pXML_Cp_CAN, 2);
    EXPECT_EQ(c.pXML_Vl_CAN, Money(15));
    EXPECT_EQ(c.liquidoNfce(), Money(105));
    // of one note the authorised file stays; of one cancellation the most final form
    EXPECT_FALSE(existe(chave(21) + "-001-CT.Xml"));
    EXPECT_TRUE(existe(chave(21) + "-001-OK.Xml"));
    EXPECT_TRUE(existe(chave(22) + "-001-CT.Xml"));
    for (const char *forma : {"CT-CAN-CT", "CT-CAN-OK", "OK-CAN-CT"})
        EXPECT_FALSE(existe(chave(24) + "-001-" + forma + ".Xml")) << forma;
    EXPECT_TRUE(existe(chave(24) + "-001-OK-CAN-OK.Xml"));
    EXPECT_TRUE(existe(chave(25) + "-001-ER.Xml"));
    EXPECT_TRUE(existe(chave(21) + "-002-CT.Xml"));
    // a second run finds the same
    const auto d = confere();
    EXPECT_EQ(d.pXML_Cp_Qt, 4);
    EXPECT_EQ(d.liquidoNfce(), Money(105));
}

TEST_F(Fechamento, ResumoPorPdvMostraAsQuatroLinhas)
{
    TResumo_PDV w(raiz(), meios());
    testsupport::mostra(w);
    w.cb_Lojas->setCurrentIndex(item(w.cb_Lojas, "01"));
    w.Color_AcessoClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe a Data, por Gentileza");
    w.edtData->setText("10/12/26");
    w.Color_AcessoClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe Nº do PDV, por Gentileza");
    w.edtPDV->setText("001");
    dialogs.clear();
    for (int vez = 0; vez < 2; ++vez)
    {
        // The second pass runs on a folder the first has already pruned and must show the same:
        // fields are replaced, not added to, so 105,00 does not become 210,00. The space at the
        // end belongs to the text shown.
        w.Color_AcessoClick();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
        for (QLineEdit *e : {w.edtVendasLog, w.edtVendasCupons, w.edtVendasFlash, w.edtVlLiqNFCe})
            EXPECT_EQ(e->text(), "105,00 ");
        for (QLineEdit *e : {w.edtQtCupLog, w.edtQtCupCupons, w.edtQtCupFlash, w.edtQtCupNFCe})
            EXPECT_EQ(e->text(), "4 ");
    }
    // only cancellations: no negative NFC-e value
    for (const QString &n : QDir(gravacao + "/261210").entryList({"*-001-OK.Xml", "*-001-CT.Xml"}))
        QFile::remove(gravacao + "/261210/" + n);
    // The two patterns took the sales and left the names with -CAN-. With no sale to set against
    // coupon 24's 15,00, the value has to stop at 0,00.
    w.Color_AcessoClick();
    EXPECT_EQ(w.edtVlLiqNFCe->text(), "0,00 ");
    EXPECT_EQ(w.edtQtCupNFCe->text(), "0 ");
    w.edtData->setText("11/12/26");
    w.Color_AcessoClick();
    EXPECT_EQ(dialogs.lastMessage(), "Não Encontrei Movimento na Data");
    EXPECT_EQ(dialogs.lastTitle(), "Movimentação da Data");
}

TEST_F(Fechamento, ConsultaTotalizaAsFinalizadorasDoOperador)
{
    auto w = consulta();
    w->Btc1Click();
    ASSERT_TRUE(w->btnProssegue->isEnabled()) << dialogs.messages().join('\n').toStdString();
    // Change is taken from the cash: 50,00 - 5,00 = 45,00. JOAO's 10,00 and the cancelled VISA of
    // 15,00 stay out, which gives 45,00 + 20,00 + 30,00 = 95,00.
    EXPECT_EQ(linha(w->StringGrid1, 1), (QStringList{"001", "DINHEIRO", "45,00"}));
    EXPECT_EQ(linha(w->StringGrid1, 2), (QStringList{"003", "VISA", "20,00"}));
    EXPECT_EQ(linha(w->StringGrid1, 3), (QStringList{"004", "VISA ELECTRON", "30,00"}));
    EXPECT_EQ(w->edt_Tot->text(), "95,00");
    // the cancelled coupon's payment is listed with 0
    ASSERT_EQ(w->Reg_FinAn.size(), 7);
    // The seven entries are three of coupon 21, two of coupon 22 and two of coupon 24, with the
    // change as an entry of its own even at zero. Index 5 is therefore the VISA of coupon 24.
    EXPECT_EQ(w->Reg_FinAn[5].NOTA, "000000024");
    EXPECT_EQ(w->Reg_FinAn[5].FINALIZADORA, "VISA");
    EXPECT_EQ(w->Reg_FinAn[5].VL_FIN, Money());
    // the two shifts of MARIA around JOAO's sale
    const StringGrid *g = w->StringFlash;
    EXPECT_EQ(linha(g, 1).mid(0, 4), (QStringList{"Fundo Cx", "08:00:00", "001Fundo de Troco", "Crédito"}));
    // The first total row is looked up by its text, because the number of rows above it depends on
    // the Flash lines; the rows after it are counted from there. The bound on r ends the search if
    // the row is missing.
    int r = 1;
    while (r < g->RowCount() && g->Cells(0, r) != "Total")
        ++r;
    // The first shift in cash: 100,00 of opening float + 50,00 - 5,00 of change = 145,00. The next
    // row has the other tenders, 20,00 + 30,00, and the one after it coupons 21 and 22.
    EXPECT_EQ(linha(g, r), (QStringList{"Total", "Saldo", "Total Operador Dinheiro", "Crédito",
                                        QString("145,00").rightJustified(14)}));
    EXPECT_EQ(linha(g, r + 1)[4], QString("50,00").rightJustified(14));
    EXPECT_EQ(linha(g, r + 2), (QStringList{"Total", "Cupons", "Total Cupons", "", QString("2").rightJustified(14)}));
    // JOAO's 10,00 in cash came in between, so MARIA's second shift starts from 145,00 + 10,00 =
    // 155,00.
    EXPECT_EQ(linha(g, r + 3), (QStringList{"Tt", "Saldo Ant", "Saldo Anterior em Dinheiro", "Crédito",
                                            QString("155,00").rightJustified(14)}));
    EXPECT_EQ(linha(g, r + 5).mid(0, 4), (QStringList{"Can.Outros", "12:05:00", "000000024 - VISA", "Débito"}));
    EXPECT_EQ(linha(g, r + 9)[2], "Total Cupons Cancelados");
    EXPECT_FALSE(w->Btc1->isEnabled());
}

// "Prossegue" hands the closing the operator's day; the counted cash it shows comes back, and a day left open
// keeps the button.
TEST_F(Fechamento, ProssegueEntregaODiaAoFechamentoERecebeODinheiro)
{
    auto w = consulta();
    w->Btc1Click();
    ASSERT_TRUE(w->btnProssegue->isEnabled()) << dialogs.messages().join('\n').toStdString();
    QStringList recebido;
    // The closing opens as a modal window inside the click below, so the answer is queued first.
    // Its fields are copied out here, while the window surely exists, and checked after the click.
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *f = qobject_cast<TfrmFechamentoOp2 *>(d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return 0;
            recebido = QStringList{f->pIddaLoja,         QString::number(f->pIdOperador), f->edtLoja->text(),
                                   f->edtOperador->text(), f->edt_Data->text(),         f->edt_Pdv->text(),
                                   f->edt_Tot->text(),     f->edtTotalDinheiro->text(), f->edtSobra->text(),
                                   QString::number(f->Reg_FinAn2.size())};
            f->edtTotalDinheiro->setText("60,00");
            return 0;
        });
    w->btnProssegueClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    // If the closing never opened, the list is empty and the indexes below would run past its end;
    // the test stops here instead.
    ASSERT_EQ(recebido.size(), 10);
    // The 5,00 is the surplus, 50,00 counted less the 45,00 of cash due. The 7 counts the single
    // payments, not the three tenders of the summary.
    EXPECT_EQ(recebido.mid(4), (QStringList{"10/12/26", "001", "95,00", "50,00", "5,00", "7"}));
    EXPECT_TRUE(recebido[2].startsWith("01")) << recebido[2].toStdString();
    EXPECT_TRUE(recebido[3].startsWith("MARIA")) << recebido[3].toStdString();
    EXPECT_EQ(w->edtTotalDinheiro->text(), "60,00");
    EXPECT_TRUE(w->btnProssegue->isEnabled());
}

TEST_F(Fechamento, ConsultaRecusaAntesDeLerOsArquivos)
{
    exec("INSERT INTO ope_fecha (id_ope, nome_ope, id_lj, pdv, data_mov, data_fecha, usu_fecha) VALUES "
         "(7, 'MARIA', 1, '001', '261210', '261211', 'ADMINISTRADOR')");
    auto w = consulta();
    w->Btc1Click();
    EXPECT_EQ(dialogs.lastMessage(), "Movimento já Encerrado em 11/12/26 p/ADMINISTRADOR");
    // Reading the XMLs would have deleted this file in favour of the -OK one, so finding it shows
    // that the refusal came first.
    EXPECT_TRUE(existe(chave(21) + "-001-CT.Xml")); // the day files were not touched

    auto semOperador = consulta("NINGUEM");
    dialogs.clear();
    semOperador->Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe o Operador"});
}

TEST_F(Fechamento, FlashCurtoArqENulos)
{
    // short of both the log and the XMLs stops; short of one only does not
    struct Caso
    {
        QStringList log;
        bool para;
    };
    // The lines of SetUp are read back, so that each variant differs from them in one place.
    // SkipEmptyParts drops the empty piece after the last line end, which grava puts back.
    const QStringList flashOriginal = [&]
    {
        QFile f(dia("Flash-261210-001.Log"));
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }();
    QStringList semVenda = flashOriginal;
    semVenda.removeAt(10); // coupon 24's sale
    for (const Caso &k : {Caso{{log("09", "65,00", 21, "OK"), log("09", "30,00", 22, "CT"), log("09", "10,00", 23, "OK"),
                                log("09", "15,00", 24, "OK")},
                               true},
                          Caso{{log("09", "65,00", 21, "OK")}, false}})
    {
        // The Flash now has three sales. Against four in the log and four in the XMLs it is short
        // of both and the query stops; against one in the log it is ahead, and the XMLs alone do
        // not stop it. Each case writes both files anew and opens a new window, since a good read
        // disables Btc1.
        grava("Flash-261210-001.Log", semVenda);
        grava("Log-261210-001.Log", k.log);
        dialogs.clear();
        auto w = consulta();
        w->Btc1Click();
        EXPECT_EQ(dialogs.messages().contains("Necessário Checar Tabelas. Chame o Programa Resumo por PDV"), k.para);
    }
    // only the ".Arq" copy: copied to ".Log" and read
    grava("Flash-261210-001.Log", flashOriginal);
    QFile::rename(dia("Flash-261210-001.Log"), dia("Flash-261210-001.Arq"));
    dialogs.clear();
    auto w = consulta();
    w->Btc1Click();
    EXPECT_TRUE(w->btnProssegue->isEnabled()) << dialogs.messages().join('\n').toStdString();
    EXPECT_TRUE(existe("Flash-261210-001.Log"));
    // A .tmp left behind would mean a copy that never got its final name.
    EXPECT_FALSE(existe("Flash-261210-001.Log.tmp"));
    // a NUL line: told once with its number and logged; its values count zero
    QStringList nulo = flashOriginal;
    nulo[2] = nulo[2].left(40) + QChar(0) + nulo[2].mid(41);
    grava("Flash-261210-001.Log", nulo);
    dialogs.clear();
    auto z = consulta();
    z->Btc1Click();
    // The whole list is compared, so a notice repeated by another reading of the same file would
    // fail here.
    EXPECT_EQ(dialogs.messages(), QStringList{"CUIDADO: Arquivo contendo Nulos. Avise ao Suporte. Linha 3"});
    EXPECT_EQ(scalar("SELECT erro FROM erros WHERE chamada = 'Erro Lendo Flash,Fechamendo'"), "Linha 3");
}

class FechamentoCaixa : public Fechamento
{
protected:
    // The closing by tender as the query hands it over, shown.
    std::unique_ptr<TfrmFechamentoOp2> fechamento(const QString &data = "10/12/26")
    {
        // MARIA's figures as the query totals them from the day of SetUp, except for the counted
        // cash: 40,00 against 45,00 due gives the -5,00. Summary and payments tell the same money,
        // DINHEIRO's 45,00 being coupon 21's 50,00 less its change.
        const CaixaDoOperador caixa{
            .idLoja = "01",
            .idOperador = 7,
            .loja = "01-CENTRO",
            .operador = "MARIA",
            .data = data,
            .pdv = "001",
            .total = "95,00",
            .dinheiro = "40,00",
            .sobra = "-5,00",
            .resumo = {{"001", "DINHEIRO", "45,00"}, {"003", "VISA", "20,00"}, {"004", "VISA ELECTRON", "30,00"}},
            .pagamentos = {{"000000021", "DINHEIRO", Money(50)}, {"000000021", "VISA", Money(20)},
                           {"000000021", "Troco", Money(5)},     {"000000022", "VISA ELECTRON", Money(30)},
                           {"000000022", "Troco", Money()},      {"000000024", "VISA", Money()},
                           {"000000024", "Troco", Money()}}};
        auto w = std::make_unique<TfrmFechamentoOp2>(caixa, raiz(), meios());
        // A fixed clock lets the tests expect the closing's date 261211 and time 18:30:00
        // literally. The day being closed is separate and comes from the parameter.
        w->agora = [] { return QDateTime(QDate(2026, 12, 11), QTime(18, 30, 0)); };
        testsupport::mostra(*w);
        return w;
    }
};

TEST_F(FechamentoCaixa, FechaOCaixaGravaFechamentoEParcelas)
{
    auto w = fechamento("15/01/26");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
    // the closing store's VISA is preferred to the other store's, which sorts first
    EXPECT_EQ(w->GeraTripa(), "000001|DINHEIRO|45.00|1|001|1234|55555|01.01.01|0|260115|0.00|"
                              "000003|VISA|20.00|2|341|0100|77777|01.02.01|30|260214|2.50|"
                              "000004|VISA ELECTRON|30.00||341|0100|77777|01.02.02|1|260116|1.50");
    dialogs.answerYes();
    w->btnProssegueClick();
    EXPECT_EQ(dialogs.lastMessage(), "Movimento Financeiro Registrado com Sucesso");
    EXPECT_EQ(dialogs.lastTitle(), "Fechamento Financeiro por Caixa");
    EXPECT_TRUE(w->bMovFechado);
    // The closing keeps the summary's total, the cash counted and the difference between counted
    // and due. In SQL, || gives null as soon as one part is null, so a column left null fails the
    // comparison too.
    EXPECT_EQ(scalar("SELECT id_ope || '|' || nome_ope || '|' || id_lj || '|' || pdv || '|' || data_mov || '|' || "
                     "data_fecha || '|' || hora_fecha || '|' || usu_fecha || '|' || valor || '|' || valordinheiro "
                     "|| '|' || dif FROM ope_fecha"),
              "7|MARIA|1|001|260115|261211|18:30:00|ADMINISTRADOR|95.0000|40.0000|-5.0000");
    EXPECT_EQ(scalar("SELECT string_agg(desc_cartao || '=' || vl_fin, ';' ORDER BY desc_cartao) FROM "
                     "ope_fecha_filho"),
              "DINHEIRO=45.0000;VISA=20.0000;VISA ELECTRON=30.0000");
    // one receivable per card payment, VISA ELECTRON's payment not a second VISA one
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, cc, "
                     "doc, datpag, vlpago, desp_rec, dat_alt, hora_alt, usuario, id_loja, origem_receita, id_cartao, "
                     "chave_cartao), E'\\n' ORDER BY id_parc) FROM parcelas"),
              "R|00000000000000|012612110|000|003|260214|20.0000|341|0100|77777| |2,50|0.0000|01.02.01|260115|"
              "18:30:00|ADMINISTRADOR|1|C|3|01261211000003\n"
              "R|00000000000000|012612110|000|004|260116|30.0000|341|0100|77777| |1,50|0.0000|01.02.02|260115|"
              "18:30:00|ADMINISTRADOR|1|C|4|01261211000004\n"
              "R|00000000000000|012612110|000|003|260214|0.0000|341|0100|77777| |2,50|0.0000|01.02.01|260115|"
              "18:30:00|ADMINISTRADOR|1|C|3|01261211000003");
}

// An operator's name longer than the closing keeps: the user reads the server's refusal naming the field, and
// nothing of the closing is kept.
TEST_F(FechamentoCaixa, NomeDeOperadorMaiorQueOCampoRecusadoEmPortugues)
{
    // The limit is read from the catalogue, so the expected message follows the column's width as
    // long as that stays below the 40 letters typed.
    const QString largura = scalar("SELECT character_maximum_length FROM information_schema.columns "
                                   "WHERE table_name = 'ope_fecha' AND column_name = 'nome_ope'");
    auto w = fechamento("15/01/26");
    w->edtOperador->setText(QString(40, u'M'));
    dialogs.clear();
    dialogs.answerYes();
    w->btnProssegueClick();
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("O campo Nome do Operador aceita no máximo %1 caracteres (informados 40).").arg(largura));
    EXPECT_EQ(dialogs.lastTitle(), "Fechamento Financeiro");
    EXPECT_FALSE(w->bMovFechado);
    // The two counts are added, so a row left in either table is enough to fail.
    EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM ope_fecha) + (SELECT count(*) FROM parcelas)"), "0");
}

// An operator's name is typed up to 30 characters: the closing keeps it whole.
TEST_F(FechamentoCaixa, NomeDeOperadorDeTrintaCaracteresFecha)
{
    auto w = fechamento("15/01/26");
    // Exactly 30 characters, so a limit of 29 anywhere on the way would cut or refuse the name.
    w->edtOperador->setText("MARIA APARECIDA DOS SANTOS SIL");
    dialogs.answerYes();
    w->btnProssegueClick();
    EXPECT_EQ(dialogs.lastMessage(), "Movimento Financeiro Registrado com Sucesso");
    EXPECT_EQ(scalar("SELECT nome_ope FROM ope_fecha"), "MARIA APARECIDA DOS SANTOS SIL");
}

TEST_F(FechamentoCaixa, FinalizadoraSemCartaoBloqueiaAteSerTransferida)
{
    // With one letter less in the card's relation, the tender VISA ELECTRON finds no card, and the
    // card VISA is not taken for it although the name begins the same. Its 30,00 is then the
    // amount missing.
    exec("UPDATE cartoes SET cartao = 'VISA ELETRON' WHERE id_cartao = 4");
    auto w = fechamento();
    EXPECT_EQ(dialogs.messages(), (QStringList{"ATENÇÃO: Não apropriamos o Valor da Finalizadora VISA ELECTRON",
                                               "Relacione com um Cartão ou Reaproprie p/um Cartão Válido"}));
    EXPECT_EQ(w->edtFalta->text(), "30,00");
    dialogs.clear();
    // No answer is queued for this click: the refusal has to come before any question to the user.
    w->btnProssegueClick();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"CUIDADO: Existe Finalizadora de Pagamento não Cadastrada em Cartões",
                           "Cadastre Cartões c/Relacionamento Igual ao Resumo de Pagamentos p/ Poder Fechar o Caixa"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM ope_fecha"), "0");

    // the whole payment moved to the card: the summary row falls to zero, the new row finds the card
    w->StringGrid1->setRow(3);
    // The double-click below opens two windows, one from inside the other: the tender's payments,
    // then the move. Both answers are queued beforehand, the outer window's first.
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *c = static_cast<TfrmFechamentoOp3 *>(d);
            EXPECT_EQ(c->lblFinalizadora->text(), "VISA ELECTRON");
            EXPECT_EQ(linha(c->StringGrid, 1), (QStringList{"000000022", "VISA ELECTRON", "30,00", "OK"}));
            c->StringGrid->setRow(1);
            c->StringGridDblClick();
            return 0;
        });
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *m = static_cast<TfrmFechamentoOp5 *>(d);
            EXPECT_EQ(m->edtOrigem->text(), "VISA ELECTRON");
            EXPECT_EQ(m->edtTotalSelecionado->text(), "30,00");
            // Three tries in the same window: no destination, 1,00 more than the payment has, and
            // the exact amount. A refusal has to leave the window usable for the next try. The
            // first one queues no Yes, as it is refused without a question.
            m->Btc2Click();
            EXPECT_EQ(dialogs.lastMessage(), "Escolha uma Finalizadora Destino");
            // destinos runs parallel to the items of cb_Finaliza, so an index found in one selects
            // in the other.
            m->cb_Finaliza->setCurrentIndex(int(m->destinos.indexOf("VISA ELETRON")));
            m->edtValorTransferir->setText("31,00");
            dialogs.answerYes();
            m->Btc2Click();
            EXPECT_EQ(dialogs.lastMessage(), "Valor de Transferência Incorreto");
            m->edtValorTransferir->setText("30,00");
            dialogs.answerYes();
            m->Btc2Click();
            return 1;
        });
    w->StringGrid1DblClick();
    // The emptied row stays in its place, so the row numbers still hold after a move. The
    // destination had no row in the summary and gets one at the end.
    EXPECT_EQ(linha(w->StringGrid1, 3).mid(1, 2), (QStringList{"VISA ELECTRON", "0,00"}));
    EXPECT_EQ(linha(w->StringGrid1, 4).mid(1, 3), (QStringList{"VISA ELETRON", "30,00", ""}));
    EXPECT_EQ(w->edtFalta->text(), "0,00");
    dialogs.clear();
    dialogs.answerYes();
    w->btnProssegueClick();
    EXPECT_EQ(dialogs.lastMessage(), "Movimento Financeiro Registrado com Sucesso");
    // A move appends the payment under its new tender, so card 4's receivable comes last, after
    // coupon 24's 0.0000. The tender that was emptied leaves no receivable behind.
    EXPECT_EQ(scalar("SELECT string_agg(id_cartao || '=' || valor, ';' ORDER BY id_parc) FROM parcelas"),
              "3=20.0000;3=0.0000;4=30.0000");
}

TEST_F(FechamentoCaixa, MovimentoParcialEAbandonado)
{
    auto w = fechamento();
    // the move dialog abandoned: nothing changes and the payments dialog still closes
    const auto abre = [&](int linhaResumo, const std::function<void(TfrmFechamentoOp5 *)> &move)
    {
        // Queues both windows for one move. Row 1 of the payments is the tender's first coupon;
        // for row 2 of the summary that is coupon 21's VISA of 20,00. What is done in the move
        // window varies by call, so it comes in as a function.
        w->StringGrid1->setRow(linhaResumo);
        dialogs.answerModal(
            [](QDialog *d)
            {
                auto *c = static_cast<TfrmFechamentoOp3 *>(d);
                c->StringGrid->setRow(1);
                c->StringGridDblClick();
                return 0;
            });
        dialogs.answerModal(
            [&](QDialog *d)
            {
                move(static_cast<TfrmFechamentoOp5 *>(d));
                return 0;
            });
        w->StringGrid1DblClick();
    };
    abre(2, [](TfrmFechamentoOp5 *m) { m->btnAbandonaClick(); });
    EXPECT_EQ(w->StringGrid1->Cells(2, 2), "20,00");
    EXPECT_EQ(w->Reg_FinAn2.size(), 7);
    // 5,00 of the VISA payment to VISA ELECTRON: the rest stays on VISA, a second row for the same coupon
    abre(2,
         [&](TfrmFechamentoOp5 *m)
         {
             // lastIndexOf, because the same relation can stand twice in destinos: store 02's VISA
             // comes first there, store 01's own after it.
             m->cb_Finaliza->setCurrentIndex(int(m->destinos.lastIndexOf("VISA ELECTRON")));
             EXPECT_EQ(m->edtValorDestino->text(), "30,00");
             m->edtValorTransferir->setText("5,00");
             dialogs.answerYes();
             m->Btc2Click();
             EXPECT_EQ(m->nIndiceOrigem, int(m->destinos.lastIndexOf("VISA"))); // the store's card, not store 02's
         });
    EXPECT_EQ(w->StringGrid1->Cells(2, 2), "15,00");
    EXPECT_EQ(w->StringGrid1->Cells(2, 3), "35,00");
    ASSERT_EQ(w->Reg_FinAn2.size(), 8);
    // Coupon 21's 20,00 is now two entries, 15,00 left in place at index 1 and 5,00 added at index
    // 7, so the sum of the payments has not changed.
    EXPECT_EQ(w->Reg_FinAn2[1].VL_FIN, Money(15));
    EXPECT_EQ(w->Reg_FinAn2[7].NOTA, "000000021");
    EXPECT_EQ(w->Reg_FinAn2[7].FINALIZADORA, "VISA ELECTRON");
    EXPECT_EQ(w->Reg_FinAn2[7].VL_FIN, Money(5));
    dialogs.answerYes();
    w->btnProssegueClick();
    EXPECT_EQ(dialogs.lastMessage(), "Movimento Financeiro Registrado com Sucesso");
    // each card's receivables add up to its amount in the closing
    EXPECT_EQ(scalar("SELECT string_agg(f.desc_cartao || '=' || f.vl_fin || '/' || coalesce((SELECT sum(p.valor) FROM "
                     "parcelas p JOIN cartoes c ON c.id_cartao = p.id_cartao WHERE c.cartao = f.desc_cartao), 0), ';' "
                     "ORDER BY f.desc_cartao) FROM ope_fecha_filho f"),
              "DINHEIRO=45.0000/0;VISA=15.0000/15.0000;VISA ELECTRON=35.0000/35.0000");
}

TEST_F(FechamentoCaixa, DuasEstacoesUmFechamento)
{
    // The window opens while the day is still free, so the other closing can be found only by a
    // check made at the moment of saving.
    auto w = fechamento();
    // another workstation closed the same operator and date meanwhile
    exec("SELECT ins_fechaop_001('01', '261210', '001', 95, 7, 'MARIA', '261211', '18:00:00', 'OUTRO', 40, -5, "
         "'000003|VISA|20.00|1| | | | |30|270109|2.50')");
    dialogs.answerYes();
    w->btnProssegueClick();
    EXPECT_EQ(dialogs.lastMessage(), "Movimento já Encerrado em 11/12/26 p/OUTRO");
    EXPECT_FALSE(w->bMovFechado);
    EXPECT_EQ(scalar("SELECT count(*) FROM ope_fecha"), "1");
    // The other closing was entered by calling the function directly, which adds no receivables.
    // The zero therefore shows that this window left none of its own.
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas"), "0");
    // a malformed text is refused
    EXPECT_EQ(scalar("SELECT ins_fechaop_001('01', '261210', '001', 95, 8, 'JOAO', '261211', '18:00:00', 'X', 0, 0, "
                     "'000003|VISA')"),
              "Texto das finalizadoras: 2 campos, que não é múltiplo de 11");
}

TEST_F(FechamentoCaixa, LoteQueFalhaNaoDeixaFechamento)
{
    // 3001 payments: two batches, the last one refused by the database
    auto w = fechamento();
    // These entries replace the payments handed over. Raw 99900 is 9.99, as Money counts in
    // ten-thousandths, and only the last entry has it, so the refusal comes after the first batch
    // has gone through.
    w->Reg_FinAn2.clear();
    for (int i = 0; i < 3001; ++i)
        w->Reg_FinAn2.append({nota9(1000 + i), "VISA", i == 3000 ? Money::fromRaw(99900) : Money()});
    exec("CREATE FUNCTION recusa_parcela() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.valor = 9.99 THEN "
         "RAISE EXCEPTION 'parcela recusada'; END IF; RETURN NEW; END $$; CREATE TRIGGER recusa BEFORE INSERT ON "
         "parcelas FOR EACH ROW EXECUTE FUNCTION recusa_parcela();");
    dialogs.answerYes();
    w->btnProssegueClick();
    // mid(0, 1) gives an empty list when no message came, where an index would run past the end.
    EXPECT_EQ(dialogs.messages().mid(0, 1), QStringList{"Erro Atualização. Acesso ao Banco de Dados"});
    EXPECT_TRUE(dialogs.lastMessage().contains("parcela recusada")) << dialogs.lastMessage().toStdString();
    EXPECT_FALSE(w->bMovFechado);
    // The closing and the first batch were already written when the last batch failed. Both have
    // to go, since a closing without its receivables would bar the operator's day from being
    // closed again.
    EXPECT_EQ(scalar("SELECT count(*) FROM ope_fecha"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas"), "0");
    exec("DROP TRIGGER recusa ON parcelas");
    dialogs.clear();
    // The same window tries again once the cause is gone: the failure must have left no open
    // transaction and no state that blocks a second try.
    dialogs.answerYes();
    w->btnProssegueClick();
    EXPECT_EQ(dialogs.lastMessage(), "Movimento Financeiro Registrado com Sucesso");
    EXPECT_EQ(w->lblRegistros->text(), "Registros Atualizados: 3001");
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas"), "3001");
}

// A read of the store, of the operators or of a closing that fails: the window says it could not reach the
// database, then the database's own words under "Err"; nothing is logged and the connection stays. No operator of
// the store is said the same way, with no words.
class FechamentoFalhas : public testsupport::ComFalhas<Fechamento>
{
};

TEST_F(FechamentoFalhas, LeiturasQueFalhamDizemQueNaoAcessaramOBanco)
{
    // Both windows are filled while the database still answers, so that only the step under test
    // meets the missing table.
    TResumo_PDV resumo(raiz(), meios());
    testsupport::mostra(resumo);
    resumo.cb_Lojas->setCurrentIndex(item(resumo.cb_Lojas, "01"));
    resumo.edtData->setText("10/12/26");
    resumo.edtPDV->setText("001");
    auto w = consulta();
    struct Caso
    {
        const char *nome, *tabela;
        std::function<void()> passo;
        QString primeira;
    };
    const Caso casos[] = {
        {"resumo", "lojas", [&] { resumo.Color_AcessoClick(); }, "Loja | Não foi Possível Acessar o Banco de Dados"},
        {"fechado", "ope_fecha", [&] { w->Btc1Click(); }, "Loja | Não foi Possível Acessar o Banco de Dados"},
        {"operadores", "usu_pdv", [&] { w->carregaOperadores(); },
         "ERP Velquor | Não foi Possível Acessar o Banco de Dados Operadores"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Emptied before each case, so that what erros() tells afterwards comes from this step
        // alone.
        exec("DELETE FROM erros");
        dialogs.clear();
        semTabela(c.tabela, c.passo);
        const QStringList t = textos();
        // The two texts are indexed below, so any other number ends the test here and prints what
        // was said.
        ASSERT_EQ(t.size(), 2) << t.join('\n').toStdString();
        EXPECT_EQ(t[0], c.primeira);
        EXPECT_TRUE(t[1].startsWith("Err | ") && t[1].contains(c.tabela)) << t[1].toStdString();
        EXPECT_EQ(erros(), "");
        EXPECT_TRUE(dm.FDConnection1.connected());
    }
    // The failed reads must leave no figure on the screen and no way on to the closing.
    EXPECT_EQ(resumo.edtVendasLog->text(), "");
    EXPECT_FALSE(w->btnProssegue->isEnabled());

    exec("DELETE FROM usu_pdv");
    dialogs.clear();
    // The list was full from the earlier load, and the count of 0 below shows that the old names
    // do not stay. Nothing follows Err because the read itself succeeded and found no operator.
    w->carregaOperadores();
    EXPECT_EQ(textos(), (QStringList{"ERP Velquor | Não foi Possível Acessar o Banco de Dados Operadores", "Err | "}));
    EXPECT_EQ(w->cbOperador->count(), 0);
}

// A user of store 01 whose profile holds only the closing opens it from the main menu, hands the closing the
// operator's day and moves a card payment: the move shows the payment, the selection and every destination.
class FechamentoLimitado : public testsupport::ComLimitado<Fechamento>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        // The menu opens a window by its registered name, so this has to run before a test calls
        // abrePeloMenu.
        pos::registraJanelas();
    }
    // The next modal window shown, its grid's row `linha` double-clicked, as the user goes on from it.
    template <class W> void segueDaLinha(int linha, ::StringGrid *W::*grade, void (W::*clique)())
    {
        // The parameters are captured by value: the answer runs later, inside the click that opens
        // the window, when this function has long returned.
        dialogs.answerModal(
            [=](QDialog *d)
            {
                auto *w = static_cast<W *>(d);
                w->show();
                (w->*grade)->setRow(linha);
                (w->*clique)();
                return 0;
            });
    }
};

TEST_F(FechamentoLimitado, AMovedPaymentShowsWhatTheClosingHandsIt)
{
    entraLimitado({"01"}, {"TfrmFechamentoOp", "frmFechamentoOp"});
    auto *w = abrePeloMenu<TfrmFechamentoOp>("TfrmFechamentoOp");
    ASSERT_NE(w, nullptr);
    w->cb_Lojas->setCurrentIndex(item(w->cb_Lojas, "01"));
    w->edt_Data->setText("10/12/26");
    w->edt_Pdv->setText("1");
    w->edt_PdvKeyPress();
    w->carregaOperadores();
    w->cbOperador->setCurrentIndex(w->cbOperador->findText("MARIA", Qt::MatchStartsWith));
    w->edtTotalDinheiro->setText("50,00");
    w->Btc1Click();
    ASSERT_TRUE(w->btnProssegue->isEnabled()) << dialogs.messages().join('\n').toStdString();
    QStringList visto;
    // Two passes, because a closing left open can be handed over again. The move is abandoned in
    // the first, so the second has to show the very same texts.
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        visto.clear();
        dialogs.clear();
        // Three windows open one inside the other: the closing, the payments and the move. Row 2
        // of the summary is VISA, and row 1 of its payments is coupon 21's 20,00.
        segueDaLinha(2, &TfrmFechamentoOp2::StringGrid1, &TfrmFechamentoOp2::StringGrid1DblClick);
        segueDaLinha(1, &TfrmFechamentoOp3::StringGrid, &TfrmFechamentoOp3::StringGridDblClick);
        dialogs.answerModal(
            [&](QDialog *d)
            {
                auto *m = static_cast<TfrmFechamentoOp5 *>(d);
                m->show();
                testsupport::fotografa(m, "TfrmFechamentoOp5");
                visto << m->edtOrigem->text() << m->edtTotalSelecionado->text() << m->edtValorOrigem->text()
                      << m->edtValorTransferir->text() << m->edtValorDestino->text()
                      << QString::number(m->cb_Finaliza->currentIndex());
                for (int i = 0; i < m->cb_Finaliza->count(); ++i)
                    visto << m->cb_Finaliza->itemText(i);
                visto << m->destinos.join(',');
                EXPECT_EQ(m->edtOrigem->nextInFocusChain(), m->edtTotalSelecionado);
                m->btnAbandonaClick();
                return 0;
            });
        w->btnProssegueClick();
        EXPECT_TRUE(dialogs.allAnswersUsed());
        // The payment's 20,00 is shown as selected, as the tender's amount and as the amount
        // proposed for the move. No destination is chosen yet, hence the empty amount and the -1.
        // The first VISA, with 0,00, is the card of store 02.
        EXPECT_EQ(visto, (QStringList{"VISA", "20,00", "20,00", "20,00", "", "-1", "VISA | 0,00", "DINHEIRO | 45,00",
                                      "VISA | 20,00", "VISA ELECTRON | 30,00", "VISA,DINHEIRO,VISA,VISA ELECTRON"}));
    }
}

// Terminal files and NFC-e names mutated: the readers end soundly.
TEST_F(Fechamento, ArquivosMutadosNaoDerrubamOsLeitores)
{
    // With a fixed seed, a round that fails fails again in the same way on the next run.
    std::mt19937 rng(99);
    const QString pasta = gravacao + "/261210";
    QHash<QString, QByteArray> originais;
    for (const char *n : {"Cupons_261210_001.Log", "Flash-261210-001.Log", "Log-261210-001.Log"})
    {
        QFile f(dia(n));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        originais.insert(n, f.readAll());
    }
    const QByteArray xml = "<?xml version=\"1.0\"?><nfeProc><NFe><total><vNF>65.00</vNF></total></NFe></nfeProc>";
    for (int i = 0; i < 2000; ++i)
    {
        // Each round starts from the original bytes and not from the last round's, so the damage
        // does not pile up until nothing resembles a day file.
        for (auto it = originais.begin(); it != originais.end(); ++it)
        {
            QFile f(dia(it.key()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The length is given because the set begins with a NUL, where a constructor without
            // it would stop and find nothing. The rest are line ends, separators and the letters
            // of the status texts.
            f.write(muta(rng, it.value(), QByteArray("\0\r\n|;-CANOKT9", 14)));
        }
        QFile x(dia(chave(40) + "-001-OK.Xml"));
        ASSERT_TRUE(x.open(QIODevice::WriteOnly | QIODevice::Truncate));
        x.write(muta(rng, xml, "<>/\"&."));
        // x lives until the end of the round, so it is closed by hand: Le_XMLs opens the file
        // right after and has to find all its bytes. The day files close at the end of their own
        // loop.
        x.close();
        fechamento::ConfereDia c;
        c.ConfereArquivos(gravacao, "261210", "001");
        c.Le_XMLs(pasta, "001");
        // Whatever the damage did to sales and cancellations, the net value may not fall below
        // zero.
        EXPECT_GE(c.liquidoNfce(), Money());
        const QStringList cupons = QString::fromLatin1(originais.value("Cupons_261210_001.Log")).split("\r\n");
        QList<fechamento::TReg_Fin> fin;
        QList<fechamento::TReg_FinAn> an;
        QFile cf(dia("Cupons_261210_001.Log"));
        cf.open(QIODevice::ReadOnly);
        // Nothing is expected of the lists filled here, nor of jogaGrade below: coming back at all
        // is the test. The split keeps empty lines, so the readers meet those as well.
        fechamento::leFinalizadoras(QString::fromLatin1(cf.readAll()).split("\r\n"), fechamento::operador25("MARIA"),
                                    fin, an);
        QFile ff(dia("Flash-261210-001.Log"));
        ff.open(QIODevice::ReadOnly);
        fechamento::jogaGrade(QString::fromLatin1(ff.readAll()).split("\r\n"), fechamento::operador25("MARIA"));
    }
}
} // namespace
