#include "Cartoes.h"
#include "finance/cartoes/frm_SelecionaReceber.h"
#include "platform/ui/StringGrid.h"
#include "support/FalhasBanco.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{

class SelecionaReceber : public testsupport::Cartoes
{
protected:
    QString t1, t2, t3;
    void SetUp() override
    {
        Cartoes::SetUp();
        t1 = titulo(visa, 1, "240416", "100.10");
        t2 = titulo("0", 1, "240420", "50"); // without operator, no account of its own
        t3 = titulo(alelo, 2, "240410", "80");
        exec("UPDATE cartoes SET banco = '0002' WHERE id_cartao = " + dinheiro); // another account
        titulo(dinheiro, 1, "240416", "500");
    }
    // Opened as the reconciliation opens it: account 0001 01234 00000012345, all stores, April 2024.
    static TfrmSelecionaReceber::Conciliacao conta()
    {
        return {.lojaIndice = 0,
                .banco = "0001",
                .nomeBanco = {},
                .agencia = "01234",
                .nomeAgencia = {},
                .conta = "00000012345",
                .inicio = "01/04/2024",
                .fim = "30/04/2024"};
    }
    void abre(TfrmSelecionaReceber &w, int consulta = 0)
    {
        w.rgTipoConsulta->setCurrentIndex(consulta);
        testsupport::mostra(w);
        w.Btc1Click();
    }
    static QStringList coluna(const ::StringGrid &g, int col)
    {
        QStringList l;
        for (int r = 1; r < g.RowCount() && !g.Cells(7, r).trimmed().isEmpty(); ++r)
            l << g.Cells(col, r).trimmed();
        return l;
    }
};

TEST_F(SelecionaReceber, ListaOsDaContaComTaxaLiquidoETotais)
{
    TfrmSelecionaReceber w(conta(), raiz(), meios());
    abre(w);
    EXPECT_EQ(w.cmbLojas->currentText(), "00-Todas as Lojas");
    EXPECT_EQ(coluna(*w.StringGrid, 11), QStringList({t2, t1, t3}));
    EXPECT_EQ(coluna(*w.StringGrid, 7), QStringList({"50,00", "97,60", "79,20"})); // 2,5 % of 100,10 is 2,50
    EXPECT_EQ(coluna(*w.StringGrid, 17), QStringList({"6", "2", "3"}));
    EXPECT_EQ(w.edtCredito->text(), "97,60");
    EXPECT_EQ(w.edtTkt->text(), "79,20");
    EXPECT_EQ(w.edtTitulos->text(), "50,00");
    EXPECT_EQ(w.edtTaxas->text(), "3,30");
    w.marca(2);
    w.marca(2);
    EXPECT_EQ(w.edtTotal->text(), "0,00");

    exec("UPDATE parcelas SET dat_alt = '240405'; UPDATE parcelas SET dat_alt = '240501' WHERE id_parc = " + t1);
    TfrmSelecionaReceber evento(conta(), raiz(), meios());
    abre(evento, 1);
    EXPECT_EQ(coluna(*evento.StringGrid, 11), QStringList({t2, t3}));
}

TEST_F(SelecionaReceber, BaixaNaContaConciliadaNumaTransacao)
{
    TfrmSelecionaReceber w(conta(), raiz(), meios());
    abre(w);
    w.marcaTodos(true);
    dialogs.answerYes();
    EXPECT_TRUE(w.Btc2Click());
    EXPECT_EQ(linhas("parcelas", "bco, ag, cc, doc, datpag, vlpago::numeric(18,2), desp_rec", "id_parc",
                     "id_parc IN (" + t1 + "," + t2 + ")"),
              QStringList({"0001|01234|00000012345|001-2|240416|97.60|01.02.01",
                           "0001|01234|00000012345|001-1|240420|50.00|01.02.01"}));
    EXPECT_EQ(linhas("bco_extrato", "banco, agencia, conta, doc, datamov, valor::numeric(18,2), tp, tipo, pc, idloja, "
                                    "obs",
                     "id_extrato"),
              QStringList({"0001|01234|00000012345|001-1|240420|50.00|C|R|001|1|Baixa , Vencto 20/04/2024, Mov. "
                           "16/03/24",
                           "0001|01234|00000012345|001-2|240416|97.60|C|R|001|1|Baixa VISA CREDITO, Vencto "
                           "16/04/2024, Mov. 16/03/24",
                           "0001|01234|00000012345|001-3|240410|79.20|C|R|001|2|Baixa ALELO, Vencto 10/04/2024, "
                           "Mov. 16/03/24"}));
}

TEST_F(SelecionaReceber, TituloBaixadoNoMeioTempoNaoGravaNada)
{
    // settled, or raised by another terminal's closing, on another workstation after the list was read
    for (const char *mudanca : {"vlpago = 80", "valor = valor + 50"})
    {
        SCOPED_TRACE(mudanca);
        TfrmSelecionaReceber w(conta(), raiz(), meios());
        abre(w);
        w.marcaTodos(true);
        exec(QStringLiteral("UPDATE parcelas SET %1 WHERE id_parc = ").arg(QLatin1String(mudanca)) + t3);
        const QString mudado = scalar("SELECT string_agg(valor || '/' || vlpago, ',' ORDER BY id_parc) FROM parcelas");
        dialogs.clear();
        dialogs.answerYes();
        EXPECT_FALSE(w.Btc2Click());
        EXPECT_EQ(dialogs.messages(),
                  QStringList({"Erro Atualização. Acesso ao Banco de Dados",
                               "Título já Baixado ou Alterado por outra Estação; nenhum título foi baixado."}));
        EXPECT_EQ(scalar("SELECT string_agg(valor || '/' || vlpago, ',' ORDER BY id_parc) FROM parcelas"), mudado);
        EXPECT_EQ(scalar("SELECT count(*) FROM bco_extrato"), "0");
        exec("UPDATE parcelas SET vlpago = 0, valor = 80 WHERE id_parc = " + t3); // as the fixture made it
    }
}

// The central connection out of reach at the save: the module's notice, then the window's and the server's reason;
// nothing logged, nothing settled, the progress hidden.
TEST_F(SelecionaReceber, SemServidorNaBaixaNadaGrava)
{
    TfrmSelecionaReceber w(conta(), raiz(), meios());
    abre(w);
    w.marcaTodos(true);
    const db::ConnectionParams certo = dm.FDConnection1.params();
    testsupport::semServidor(dm.FDConnection1);
    exec("DELETE FROM erros");
    dialogs.clear();
    dialogs.answerYes();
    EXPECT_FALSE(w.Btc2Click());
    dm.FDConnection1.setParams(certo);
    QStringList textos;
    for (const auto &s : dialogs.shown())
        textos << s.title + " | " + s.text;
    ASSERT_EQ(textos.size(), 4);
    EXPECT_EQ(textos.mid(0, 3), QStringList({"Confirmação | Confirma Seleção dos Títulos ?",
                                             "Velquor | Parâmetros de conexão com o Banco de Dados incorretos.",
                                             "ERP Velquor | Erro Atualização. Acesso ao Banco de Dados"}));
    EXPECT_TRUE(textos[3].startsWith("ERP Velquor | connection to server")) << textos[3].toStdString();
    EXPECT_FALSE(w.lblProgresso->isVisibleTo(&w));
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas WHERE vlpago <> 0"), "0");
}
} // namespace
