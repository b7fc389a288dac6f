#include "Cartoes.h"
#include "finance/cartoes/frm_FechaFin.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace
{
const QDateTime AgoraFechaFin(QDate(2024, 3, 20), QTime(10, 30, 40));

class FechaFin : public testsupport::Cartoes
{
protected:
    std::unique_ptr<TfrmFechaFin> abre()
    {
        auto w = std::make_unique<TfrmFechaFin>(raiz(), meios());
        w->agora = [] { return AgoraFechaFin; };
        testsupport::mostra(*w);
        return w;
    }
    // Store 01, 15/03/2024 typed without Enter, terminal 1: loaded.
    std::unique_ptr<TfrmFechaFin> carrega(bool esperado = true)
    {
        auto w = abre();
        w->cmbLojas->setCurrentIndex(item(w->cmbLojas, "01"));
        w->cmbLojasChange();
        w->edtData->setText("150324");
        w->edtCaixa->setText("1");
        EXPECT_EQ(w->Btc1Click(), esperado);
        return w;
    }
    static int linhaDe(const TfrmFechaFin &w, const QString &desc)
    {
        for (int r = 1; r < w.StringGrid->RowCount(); ++r)
            if (w.StringGrid->Cells(4, r) == desc)
                return r;
        return -1;
    }
    static void valor(TfrmFechaFin &w, const QString &desc, const QString &v)
    {
        w.StringGrid->setCells(5, linhaDe(w, desc), v);
    }
};

TEST_F(FechaFin, CarregaPreencheOsValoresPorTefDinheiroENomeDaFinalizadora)
{
    auto w = carrega();
    EXPECT_EQ(dialogs.messages(), QStringList({"Cartões não Relacionados: , ELO"}));
    EXPECT_EQ(dialogs.lastTitle(), "Cartões TEF Não Relacionados");
    EXPECT_EQ(w->edtData->text(), "15/03/2024");
    EXPECT_EQ(w->edtCaixa->text(), "001");
    EXPECT_EQ(w->StringGrid->Cells(2, 1), "DINHEIRO");
    EXPECT_EQ(w->StringGrid->Cells(3, 2), "320,50");
    EXPECT_EQ(w->StringGrid->Cells(5, linhaDe(*w, "ALELO")), "80,00");      // tender "alelo", case ignored
    EXPECT_EQ(w->StringGrid->Cells(5, linhaDe(*w, "DINHEIRO")), "500,00");  // tender of the same name
    EXPECT_EQ(w->StringGrid->Cells(5, linhaDe(*w, "VISA CREDITO")), "320,50"); // TEF link "VISA", terminal 001 only
    EXPECT_EQ(w->edtFinan->text(), "900,50");
    EXPECT_EQ(w->edtLiquida->text(), "900,50");
    EXPECT_EQ(w->edtSobra->text(), "0,00");
    EXPECT_EQ(w->edtFalta->text(), "0,00");
    EXPECT_FALSE(w->Btc1->isEnabled());
    EXPECT_TRUE(w->ColorButton1->isEnabled());
    // the lock is held only while loading
    EXPECT_EQ(scalar("SELECT data_ini || '|' || nome_usu FROM tab_proc WHERE cod_proc = '01FechaFin'"),
              "000000|ADMINISTRADOR");
    const QStringList tripa = w->GeraTripa().split(u'|');
    ASSERT_EQ(tripa.size(), 33);
    EXPECT_EQ(tripa.mid(22), QStringList({visa.rightJustified(6, u'0'), "VISA CREDITO", "320.50", "3", "0001",
                                          "01234", "00000012345", "01.02.01", "30", "240414", "2.5000"}));
    dialogs.clear();

    auto vazio = abre();
    vazio->cmbLojas->setCurrentIndex(item(vazio->cmbLojas, "01"));
    vazio->cmbLojasChange();
    vazio->edtData->setText("17/03/2024");
    vazio->edtCaixa->setText("001");
    EXPECT_FALSE(vazio->Btc1Click());
    EXPECT_EQ(dialogs.messages(), QStringList({"Não achei Movimento na Data/Caixa"}));
}

TEST_F(FechaFin, SobraEFaltaPerguntamComOValorAtual)
{
    exec("INSERT INTO finalizadoraspdv VALUES ('01240315001004', 'CHEQUE', 1, 1000.01)");
    struct Caso
    {
        const char *visa;
        bool enter;
        int sims; // questions answered yes before the last one, answered no
        QStringList textos;
    };
    const QList<Caso> casos = {
        {"1320,51", true, 0, {"Deseja fechar o Movimento ?"}},
        {"300,5", false, 0, {"Deseja fechar mesmo com a Falta de R$ 1.020,01 ?"}}, // typed, no Enter
        {"1330,51", true, 0, {"Deseja fechar mesmo com a Sobra de R$ 10,00 ?"}},
        {"320,51", true, 0, {"Deseja fechar mesmo com a Falta de R$ 1.000,00 ?"}},
        {"320,50", true, 1,
         {"Deseja fechar mesmo com a Falta de R$ 1.000,01 ?", "Cuidado, os dados foram digitados corretamente ?",
          "Deseja fechar o caixa, Realmente ?"}},
    };
    auto w = carrega();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.visa);
        dialogs.clear();
        w->StringGrid->setRow(linhaDe(*w, "VISA CREDITO"));
        w->StringGrid->setCol(5);
        for (QChar k : QString::fromUtf8(c.visa))
            w->StringGridKeyPress(k);
        if (c.enter)
            w->StringGridKeyPress(QChar(13));
        for (int i = 0; i < c.sims; ++i)
            dialogs.answerYes();
        dialogs.answerNo();
        EXPECT_FALSE(w->ColorButton1Click());
        QStringList textos;
        for (const auto &s : dialogs.shown())
            textos << s.text;
        EXPECT_EQ(textos, c.textos);
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM fechafim_itens"), "0");
}

TEST_F(FechaFin, GravaItensTitulosEMovimentoEUmaSegundaVezRecusa)
{
    exec("DELETE FROM par_sobrafalta; INSERT INTO par_sobrafalta (id_par, banco, agencia, conta, nomebco, nomeage, receita, despesa) VALUES "
         "('8', '0001', '01234', '00000012345', 'BANCO DO BRASIL', 'CENTRO', '01.02.02', '02.09.01')");
    auto w = carrega();
    EXPECT_EQ(w->lblBanco->text(), "Banco 0001 BANCO DO BRASIL");
    valor(*w, "VISA CREDITO", "330,50");
    dialogs.clear();
    dialogs.answerYes(); // the over of 10,00
    EXPECT_TRUE(w->ColorButton1Click());
    EXPECT_EQ(dialogs.messages(), QStringList({"Movimento Financeiro Registrado com Sucesso"}));
    EXPECT_EQ(dialogs.lastTitle(), "Fechamento Financeiro por Caixa");
    EXPECT_TRUE(w->Btc1->isEnabled());
    EXPECT_EQ(scalar("SELECT id_itens FROM fechafim_itens WHERE id_cartao = " + visa),
              "01240315" + visa.rightJustified(6, u'0') + "001");
    EXPECT_EQ(linhas("fechafim_itens", "id_cartao, valor::numeric(18,2), vencto", "id_cartao"),
              QStringList({visa + "|330.50|240416", dinheiro + "|500.00|240315", alelo + "|80.00|240316"}));
    // rule 3 (Tuesday): 15/03 + 30 days is Sunday 14/04, paid on Tuesday 16/04
    EXPECT_EQ(linhas("parcelas", "tipo, origem_receita, id_cartao, cnpj, nota, serie, parcela, vencto, "
                                 "valor::numeric(18,2), vlpago::numeric(18,2), '[' || datpag || ']', desp_rec, id_loja",
                     "id_cartao"),
              QStringList({"R|C|" + visa + "|" + visa.rightJustified(14, u'0') +
                               "|012403150|001|001|240416|330.50|0.00|[ ]|01.02.01|1",
                           "R|C|" + dinheiro + "|" + dinheiro.rightJustified(14, u'0') +
                               "|012403150|001|001|240315|500.00|0.00|[ ]|01.02.01|1",
                           "R|C|" + alelo + "|" + alelo.rightJustified(14, u'0') +
                               "|012403150|001|001|240316|80.00|0.00|[ ]|01.02.01|1"}));
    EXPECT_EQ(linhas("bco_extrato", "banco, conta, tp, tipo, valor::numeric(18,2), datamov, desprec, idloja",
                     "id_extrato"),
              QStringList({"0001|00000012345|C|R|10.00|240315|01.02.02|1"}));
    dialogs.clear();

    carrega(false);
    EXPECT_EQ(dialogs.messages(), QStringList({"Movimento desse Caixa já encontra-se encerrado"}));
    // two saves of the same day: the second is refused by the server too
    const QString tripa = w->GeraTripa();
    EXPECT_EQ(chama("ins_fechafim_001", "'01', '240315', '001', 0, 0, 0, 0, '0', 'ANA', '10:00:00', '', '', '', '', "
                                        "'', '" + visa + "|VISA CREDITO|1.00|1|0001|01234|00000012345|01.02.01|0|240315|0'"),
              "Movimento desse Caixa já encontra-se encerrado");
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas"), "3");
}

// The day's function out of reach when saving: the notice, then the server's reason under the window's title;
// nothing logged, the connection kept, the day still loaded.
TEST_F(FechaFin, FuncaoForaDaONoticiaEARazaoDoServidor)
{
    auto w = carrega();
    dialogs.clear();
    exec("DELETE FROM erros");
    dialogs.answerYes(); // "Deseja fechar o Movimento ?"
    semTabela("FUNCTION ins_fechafim_001", [&] { EXPECT_FALSE(w->ColorButton1Click()); });
    QStringList textos;
    for (const auto &s : dialogs.shown())
        textos << s.title + " | " + s.text;
    ASSERT_EQ(textos.size(), 3);
    EXPECT_EQ(textos.mid(0, 2), QStringList({"Confirmação | Deseja fechar o Movimento ?",
                                             "Conexão com Banco | Sem Conexão com Banco de Dados"}));
    EXPECT_TRUE(textos[2].startsWith("Fechamento Financeiro | function ins_fechafim_001(")) << textos[2].toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
    EXPECT_TRUE(dm.FDConnection1.connected());
    EXPECT_FALSE(w->Btc1->isEnabled());
    EXPECT_EQ(scalar("SELECT count(*) FROM fechafim_itens"), "0");
}

TEST_F(FechaFin, BloqueioDoDiaValeVinteECincoMinutos)
{
    struct Caso
    {
        const char *data;
        const char *hora;
        bool carrega;
        QStringList textos;
    };
    const QString aviso = "CUIDADO: Procedimento sendo efetuado por MARIA Início em ";
    const QList<Caso> casos = {
        {"240320", "10:05:59", false, {aviso + "10:05:59"}},
        {"240320", "10:04:00", true, {aviso + "10:04:00", "Cartões não Relacionados: , ELO"}},
        {"240319", "10:29:00", true, {"Cartões não Relacionados: , ELO"}},
        {"000000", "10:29:00", true, {"Cartões não Relacionados: , ELO"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.hora);
        exec(QStringLiteral("DELETE FROM tab_proc; INSERT INTO tab_proc VALUES ('01FechaFin', 'x', '%1', '%2', 7, "
                            "'MARIA')")
                 .arg(c.hora, c.data));
        dialogs.clear();
        carrega(c.carrega);
        EXPECT_EQ(dialogs.messages(), c.textos);
        EXPECT_EQ(scalar("SELECT data_ini FROM tab_proc"), c.carrega ? "000000" : c.data);
        if (!c.carrega)
        {
            EXPECT_EQ(dialogs.lastTitle(), "Recepção de Vendas");
        }
    }
}

TEST_F(FechaFin, VencimentoPelaRegra)
{
    struct Caso
    {
        const char *venda;
        int dias, regra;
        const char *vencto;
    };
    const QList<Caso> casos = {
        {"2024-03-15", 30, 1, "2024-04-14"}, {"2024-03-15", 30, 2, "2024-04-15"},
        {"2024-03-15", 30, 6, "2024-04-19"}, {"2024-03-15", 31, 2, "2024-04-15"},
        {"2024-03-15", 10, 7, "2024-04-10"}, {"2024-03-05", 10, 7, "2024-03-10"},
        {"2024-01-31", 31, 7, "2024-02-29"}, {"2024-03-10", 10, 7, "2024-04-10"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(scalar(QStringLiteral("SELECT fechafim_vencimento('%1', %2, %3)").arg(c.venda).arg(c.dias).arg(c.regra)),
                  c.vencto)
            << c.venda << " " << c.dias << " " << c.regra;
}
} // namespace
