#include "Pagamentos.h"
#include "core/VarGlobais.h"
#include "finance/pagamentos/frm_BaixaContasMult.h"
#include "finance/pagamentos/frm_SelecionaPagto.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace
{
const QDateTime AgoraBaixaMult(QDate(2026, 12, 15), QTime(10, 30));

class BaixaContasMult : public testsupport::Pagamentos
{
protected:
    QString a, b;
    void SetUp() override
    {
        Pagamentos::SetUp();
        a = titulo(Forn1, "000000010", "001", 1, "261210", "100", "AU261201");
        b = titulo(Forn2, "000000020", "002", 2, "261220", "200.25", "AU261201");
        exec("UPDATE parcelas SET desp_rec = '02.01.01' WHERE id_parc = " + a);
    }
    void TearDown() override
    {
        sessao().autorizaPagto = QStringLiteral(" ");
        Pagamentos::TearDown();
    }

    std::unique_ptr<TfrmBaixaContasMult> abre()
    {
        auto w = std::make_unique<TfrmBaixaContasMult>(raiz(), meios());
        w->agora = [] { return AgoraBaixaMult; };
        testsupport::mostra(*w);
        return w;
    }
    // The picker answered: all stores, December, every listed row marked.
    void escolheTodos()
    {
        dialogs.answerModal(
            [](QDialog *d)
            {
                auto *p = static_cast<TfrmSelecionaPagto *>(d);
                busca(p, "00");
                p->marcaTodos(true);
                return 0;
            });
    }
    std::unique_ptr<TfrmBaixaContasMult> loteDeDois()
    {
        auto w = abre();
        escolheTodos();
        w->btcSelecionaClick();
        w->edtBanco->setText("0001");
        w->edtAgencia->setText("01234");
        w->edtConta->setText("00000012345");
        w->edtDoc->setText("00000099");
        w->cmbLanctos->setCurrentIndex(0);
        w->edtDespesa->setText("02.01.02");
        dialogs.answerYes(); // "Confirma a Gravação ?"
        w->btcSubstituiClick();
        dialogs.clear();
        return w;
    }
    static QStringList coluna(const ::StringGrid &g, int col)
    {
        QStringList l;
        for (int r = 1; r < g.RowCount() && g.Cells(1, r).trimmed().size() > 2; ++r)
            l << g.Cells(col, r).trimmed();
        return l;
    }
};

TEST_F(BaixaContasMult, LoteDeDoisUmDebitoDoTotal)
{
    auto w = loteDeDois();
    EXPECT_EQ(coluna(*w->StringGrid, 10), QStringList({b, a})); // latest due date first
    EXPECT_EQ(coluna(*w->StringGrid, 8), QStringList({"02.01.02", "02.01.01"}));
    EXPECT_EQ(w->edtTotal->text(), "300,25");
    EXPECT_EQ(w->edtDevido->text(), "300,25");
    EXPECT_EQ(w->edtDataPagto->text(), "15/12/2026");
    const QString tripa = w->GeraTripa();
    EXPECT_EQ(tripa, Forn2 + "|000000020|001|002|200.25|02.01.02|" + b + "|02|200.25|" + Forn1 +
                         "|000000010|001|001|100.00|02.01.01|" + a + "|01|100.00");
    EXPECT_EQ(tripa.split(u'|').size(), 18);

    dialogs.answerYes(); // "Podemos Baixar o Título ?"
    w->btcBaixaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação Bem Sucedida"}));
    EXPECT_EQ(dialogs.lastTitle(), "Baixa Contas");
    EXPECT_EQ(colunas(a, "bco, doc, datpag, vlpago::numeric(18,2), desp_rec"),
              "0001|00000099|261215|100.00|02.01.01");
    EXPECT_EQ(colunas(b, "bco, doc, datpag, vlpago::numeric(18,2), desp_rec"),
              "0001|00000099|261215|200.25|02.01.02");
    EXPECT_EQ(extrato(), QStringList({"D|P|300.25|00000099|261215|0010|02.01.02|00000000000000000000000000000|2"}));
}

TEST_F(BaixaContasMult, SomaQueNaoConfereNaoGravaNada)
{
    const QString tripa = Forn1 + "|000000010|001|001|100.00|02.01.01|" + a + "|01|100.00|" + Forn2 +
                          "|000000020|001|002|200.25|02.01.02|" + b + "|02|200.25";
    EXPECT_EQ(chama("ins_pagtodiv_001",
                    {"0001", "01234", "00000012345", "00000099", "261215", "300.00", " ", "0010", "0", tripa}),
              "A Soma dos Títulos (300,25) difere do Total Pago (300,00)");
    EXPECT_EQ(colunas(a, "datpag, vlpago"), " |0.0000");
    EXPECT_EQ(colunas(b, "datpag, vlpago"), " |0.0000");
    EXPECT_TRUE(extrato().isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas_baixa"), "0");
}

TEST_F(BaixaContasMult, SeletorComAChaveEmNListaOsNaoAutorizados)
{
    const QString c = titulo(Forn1, "000000030", "001", 1, "261215", "50");
    escolheTodos();
    auto w = abre();
    w->btcSelecionaClick();
    EXPECT_EQ(coluna(*w->StringGrid, 10), QStringList({b, a}));

    sessao().autorizaPagto = QStringLiteral("N");
    auto w2 = abre();
    escolheTodos();
    w2->btcSelecionaClick();
    EXPECT_EQ(coluna(*w2->StringGrid, 10), QStringList({b, c, a}));
    escolheTodos(); // the same titles again are listed once
    w2->btcSelecionaClick();
    EXPECT_EQ(coluna(*w2->StringGrid, 10).size(), 3);
}

TEST_F(BaixaContasMult, ValidaMostraAUltimaChecagemQueFalha)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TfrmBaixaContasMult &)> muda;
        QString texto;
    };
    const QList<Caso> casos = {
        {"documento zero", [](TfrmBaixaContasMult &w) { w.edtDoc->setText("00000000"); },
         "Defina o Número do Documento"},
        {"sem código e sem documento",
         [](TfrmBaixaContasMult &w)
         {
             w.cmbLanctos->setCurrentIndex(-1);
             w.edtDoc->clear();
         },
         "Defina o Número do Documento"},
        {"título sem valor", [](TfrmBaixaContasMult &w) { w.StringGrid->setCells(7, 1, "0,00"); },
         "ATENÇÃO: Existe Título sem Valor de Baixa, acerte, por favor"},
        {"título sem despesa", [](TfrmBaixaContasMult &w) { w.StringGrid->setCells(8, 2, ""); },
         "ATENÇÃO: Existe Título sem Despesa Corretamente Definida. Acerte, por favor"},
        {"conta", [](TfrmBaixaContasMult &w) { w.edtConta->setText("999"); }, "Banco/Agência/Conta não Cadastrados"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto w = loteDeDois();
        c.muda(*w);
        dialogs.answerYes();
        w->btcBaixaClick();
        EXPECT_EQ(dialogs.messages(), QStringList({c.texto}));
        EXPECT_EQ(dialogs.lastTitle(), "Validações");
        dialogs.clear();
    }
    EXPECT_TRUE(extrato().isEmpty());
}

TEST_F(BaixaContasMult, ValorMenorPerguntaEEnviaOValorBaixado)
{
    auto w = loteDeDois();
    w->StringGrid->setRow(1);
    w->StringGrid->setCol(2); // a fixed column: the cursor goes to the amount to pay
    EXPECT_EQ(w->StringGrid->Col(), 7);
    for (QChar k : QStringLiteral("150.5,.09x\r"))
        w->StringGridKeyPress(k);
    EXPECT_EQ(w->StringGrid->Cells(7, 1), "150,50");
    EXPECT_EQ(w->StringGrid->Row(), 2);
    EXPECT_EQ(w->edtTotal->text(), "250,50");
    dialogs.answerYes();
    dialogs.answerYes(); // "Valor a ser Pago é Menor que o Devido. Confirma ?"
    w->btcBaixaClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação Bem Sucedida"}));
    EXPECT_EQ(colunas(b, "vlpago::numeric(18,2)"), "150.50");
}

TEST_F(BaixaContasMult, DespesaSoPorConsultaESubstituicaoProcuraADespesa)
{
    auto w = loteDeDois();
    w->StringGrid->setRow(1);
    w->StringGrid->setCol(8);
    w->StringGridKeyPress(u'1');
    EXPECT_EQ(dialogs.messages(), QStringList({"Campo só Alterável através de Consulta, pressione F2"}));
    EXPECT_EQ(dialogs.lastTitle(), "Despesa");
    dialogs.clear();
    w->StringGrid->setCells(8, 1, "");
    w->edtDespesa->setText("09.09.09");
    w->btcSubstituiClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Despesa não Cadastrada"}));
    EXPECT_TRUE(w->StringGrid->Cells(8, 1).isEmpty());
}

// Another workstation's installments alteration raised a title after the window read it: the payment, confirmed
// on the old value, is refused and nothing is stored.
TEST_F(BaixaContasMult, TituloAlteradoDepoisDaLeituraNadaGrava)
{
    auto w = loteDeDois();
    exec("UPDATE parcelas SET valor = 250 WHERE id_parc = " + b);
    dialogs.answerYes(); // "Podemos Baixar o Título ?"
    w->btcBaixaClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList({"O Título 20/2 foi alterado em outra estação (valor 200,25 passou a "
                                               "250,00). Nada foi gravado; consulte novamente.",
                                               "Problemas na Gravação, tente mais tarde, por favor"}));
    EXPECT_EQ(colunas(a, "datpag, vlpago"), " |0.0000");
    EXPECT_EQ(colunas(b, "datpag, vlpago, valor"), " |0.0000|250.0000");
    EXPECT_TRUE(extrato().isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas_baixa"), "0");
}
} // namespace
