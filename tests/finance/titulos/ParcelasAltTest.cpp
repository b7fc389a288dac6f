#include "Titulos.h"
#include "finance/titulos/frm_ParcelasAlt.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{

class ParcelasAlt : public testsupport::Titulos
{
protected:
    std::unique_ptr<TfrmParcelasAlt> abre(const QString &total = QStringLiteral("400,00"))
    {
        auto w = std::make_unique<TfrmParcelasAlt>(raiz(), meios());
        w->agora = agora;
        w->edtLoja->setText("01-LOJA 01");
        w->edt_CnpjFab->setText(Cnpj);
        w->edt_RazaoFab->setText("ENERGIA PAULISTA SA");
        w->edt_Nota->setText(Numero);
        w->edt_Serie->setText(Serie);
        w->edt_TotalNota->setText(total);
        testsupport::mostra(*w);
        return w;
    }

    static void novo(TfrmParcelasAlt &w, const QString &vencimento, const QString &valor, int condicao = 2)
    {
        w.btnNovoClick();
        w.edt_Vencimento->setText(vencimento);
        w.edt_Valor->setText(valor);
        w.cbCondicao->setCurrentIndex(condicao);
        w.Btn_IncluiClick();
    }

    void duplo(TfrmParcelasAlt &w, int linha, bool altera)
    {
        w.StringGrid->setRow(linha);
        if (altera)
            dialogs.answerYes(); // "Deseja Alterar a Parcela ?"
        else
        {
            dialogs.answerNo();
            dialogs.answerYes(); // "Quer Excluir a Parcela ?"
        }
        w.StringGridDblClick();
    }

    QStringList grade(const TfrmParcelasAlt &w)
    {
        QStringList out;
        for (int r = 1; r < w.StringGrid->RowCount(); ++r)
            if (!w.StringGrid->Cells(0, r).isEmpty())
                out << w.StringGrid->Rows(r).mid(0, 5).join(u'|');
        return out;
    }
};

TEST_F(ParcelasAlt, DozeParcelasCarregadasInteiras)
{
    for (int i = 1; i <= 12; ++i)
        parcela(QString::number(i).rightJustified(3, u'0'), QStringLiteral("27%1").arg(i, 2, 10, QChar(u'0')) + "10",
                "25", "0", i == 12 ? 9 : 1);
    auto w = abre("300,00");
    EXPECT_EQ(w->StringGrid->RowCount(), 13);
    EXPECT_EQ(grade(*w).size(), 12);
    EXPECT_EQ(grade(*w).first(), "001|10/01/27|25,00|1-Veio Boleto|0,00");
    EXPECT_EQ(grade(*w).last(), "012|10/12/27|25,00|9-Bonificação|0,00");
    EXPECT_EQ(w->edt_Parcelas->text(), "012");
    EXPECT_EQ(w->pLoja, "01");
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // a stored condition 9 shows the selector's "9 Débito"; a new row when every row is taken goes at the end
    w->StringGrid->setRow(12);
    w->StringGridClick();
    EXPECT_EQ(w->cbCondicao->currentText(), "9 Débito");
    EXPECT_EQ(w->edtId->text(), scalar("SELECT id_parc FROM parcelas WHERE parcela = '012'"));
    w->edt_TotalNota->setText("310,00");
    novo(*w, "311227", "10,00");
    EXPECT_EQ(w->StringGrid->RowCount(), 14);
    EXPECT_EQ(grade(*w).last(), "013|31/12/2027|10,00|2 Carteira|");
}

TEST_F(ParcelasAlt, SemParcelasAvisa)
{
    auto w = abre();
    EXPECT_EQ(dialogs.messages(), QStringList({"Não existe Parcelas para Essa Nota"}));
    EXPECT_TRUE(grade(*w).isEmpty());
}

TEST_F(ParcelasAlt, Alteracoes)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TfrmParcelasAlt &)> passos;
        std::function<void()> respostas; // questions of the save after "Podemos Gravar ?"
        QStringList mensagens;
        QStringList gravadas;  // parcela|vencto|valor|vlpago|condicao|which stored row (A, B, C or new)
        QString desconto = {}; // the difference the save offers as a discount
    };
    const QStringList intactas = {"001|270110|100.00|0.00|1|A", "002|270210|100.00|100.00|1|B",
                                  "003|270310|100.00|0.00|1|C"};
    const QList<Caso> casos = {
        {"nova anterior renumera; a paga guarda o pagamento",
         [&](TfrmParcelasAlt &w) { novo(w, "050127", "100,00"); },
         {},
         {"Gravado com Sucesso"},
         {"001|270105|100.00|0.00|2|new", "002|270110|100.00|0.00|1|A", "003|270210|100.00|100.00|1|B",
          "004|270310|100.00|0.00|1|C"}},
        {"removida é apagada; diferença aceita como desconto",
         [&](TfrmParcelasAlt &w) { duplo(w, 3, false); },
         [&] { dialogs.answerYes(); },
         {"Você digitou Valores Inferiores ao da Nota", "Gravado com Sucesso"},
         {"001|270110|100.00|0.00|1|A", "002|270210|100.00|100.00|1|B"},
         "200,00"},
        {"desconto recusado não grava",
         [&](TfrmParcelasAlt &w) { duplo(w, 3, false); },
         [&] { dialogs.answerNo(); },
         {"Você digitou Valores Inferiores ao da Nota", "CUIDADO: Limpe os Lançamentos e Redigite"},
         intactas,
         "200,00"},
        {"alterada muda vencimento, valor e condição",
         [&](TfrmParcelasAlt &w)
         {
             duplo(w, 1, true);
             w.edt_Vencimento->setText("200127");
             w.edt_Valor->setText("200,00");
             w.cbCondicao->setCurrentIndex(9);
             w.Btn_IncluiClick();
         },
         {},
         {"Gravado com Sucesso"},
         {"001|270120|200.00|0.00|9|A", "002|270210|100.00|100.00|1|B", "003|270310|100.00|0.00|1|C"}},
        {"acima do total recusada",
         [&](TfrmParcelasAlt &w)
         {
             duplo(w, 1, true);
             w.edt_Valor->setText("250,00");
             w.Btn_IncluiClick();
         },
         [&] { dialogs.answerYes(); },
         {"Valor da Parcela + Valores Digitados Superam Total da Nota", "Você digitou Valores Inferiores ao da Nota",
          "Gravado com Sucesso"},
         {"001|270110|100.00|0.00|1|A", "002|270210|100.00|100.00|1|B", "003|270310|100.00|0.00|1|C"},
         "100,00"},
        {"paga não se altera nem se remove",
         [&](TfrmParcelasAlt &w)
         {
             duplo(w, 2, true);
             duplo(w, 2, false);
         },
         [&] { dialogs.answerYes(); },
         {"Existe Pagamento da Parcela. Para alterar é preciso estornar primeiro.",
          "Existe Pagamento da Parcela. Para alterar é preciso estornar primeiro.",
          "Você digitou Valores Inferiores ao da Nota", "Gravado com Sucesso"},
         intactas,
         "100,00"},
        {"vencimento passado só confirmado",
         [&](TfrmParcelasAlt &w)
         {
             dialogs.answerNo(); // "Confirma a Informação ?"
             novo(w, "101226", "100,00");
             dialogs.answerYes();
             w.Btn_IncluiClick();
         },
         {},
         {"Vencimento Anterior a Data Atual", "Vencimento Anterior a Data Atual", "Gravado com Sucesso"},
         {"001|261210|100.00|0.00|2|new", "002|270110|100.00|0.00|1|A", "003|270210|100.00|100.00|1|B",
          "004|270310|100.00|0.00|1|C"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM parcelas");
        const QString a = parcela("001", "270110", "100"), b = parcela("002", "270210", "100", "100"),
                      cc = parcela("003", "270310", "100");
        auto w = abre();
        c.passos(*w);
        dialogs.answerYes(); // "Podemos Gravar ?"
        if (c.respostas)
            c.respostas();
        w->Btn_GravaClick();
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(linhas("parcela, vencto, valor::numeric(18,2), vlpago::numeric(18,2), condicao, "
                         "CASE id_parc WHEN " +
                         a + " THEN 'A' WHEN " + b + " THEN 'B' WHEN " + cc + " THEN 'C' ELSE 'new' END"),
                  c.gravadas);
        QStringList perguntas;
        for (const auto &d : dialogs.shown())
            if (d.what == ui::ScriptedDialogs::Shown::Question)
                perguntas << d.text;
        EXPECT_EQ(perguntas.last(), c.desconto.isEmpty()
                                        ? QString("Podemos Gravar ?")
                                        : "Considera o Valor de " + c.desconto + " como Desc.no Boleto ?");
        dialogs.clear();
    }
}

TEST_F(ParcelasAlt, RecusaDoServidorNaoEhSucesso)
{
    parcela("001", "270110", "200");
    parcela("002", "270210", "200");
    auto w = abre();
    duplo(*w, 2, true);
    w->edt_Vencimento->setText("150227");
    w->Btn_IncluiClick();
    // paid on another workstation meanwhile
    exec("UPDATE parcelas SET vlpago = 200, datpag = '261215' WHERE parcela = '002'");
    dialogs.answerYes();
    w->Btn_GravaClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Existe Pagamento da Parcela 002. Para alterar é preciso estornar primeiro."}));
    EXPECT_EQ(linhas("parcela, vencto"), QStringList({"001|270110", "002|270210"}));
}

// Another workstation changed the installments after this window read them: the save is refused, that
// workstation's change kept.
TEST_F(ParcelasAlt, OutraEstacaoMudouAsParcelas)
{
    const struct
    {
        const char *nome, *outra;
        QStringList gravadas;
    } casos[] = {
        {"parcela incluída",
         "INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, vlpago, id_loja, "
         "condicao) SELECT tipo, cnpj, nota, serie, '004', '270410', 50, 0, id_loja, 1 FROM parcelas "
         "WHERE parcela = '001'",
         {"001|270110|100.00", "002|270210|100.00", "003|270310|100.00", "004|270410|50.00"}},
        {"valor alterado",
         "UPDATE parcelas SET valor = 150 WHERE parcela = '003'",
         {"001|270110|100.00", "002|270210|100.00", "003|270310|150.00"}},
        {"vencimento alterado",
         "UPDATE parcelas SET vencto = '270320' WHERE parcela = '003'",
         {"001|270110|100.00", "002|270210|100.00", "003|270320|100.00"}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM parcelas");
        parcela("001", "270110", "100");
        parcela("002", "270210", "100");
        parcela("003", "270310", "100");
        auto w = abre();
        exec(c.outra);
        novo(*w, "050127", "100,00");
        dialogs.answerYes(); // "Podemos Gravar ?"
        w->Btn_GravaClick();
        EXPECT_EQ(dialogs.messages(), QStringList({"As parcelas deste documento foram alteradas em outra estação. "
                                                   "Nada foi gravado; consulte novamente."}));
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(linhas("parcela, vencto, valor::numeric(18,2)"), c.gravadas);
        dialogs.clear();
    }
}

TEST_F(ParcelasAlt, EntradaRecusada)
{
    parcela("001", "270110", "100");
    struct Caso
    {
        const char *nome;
        QString numero, vencimento, valor;
        int condicao;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {"valor zero", "000", "100127", "0", 1, "Informe o Valor da Parcela"},
        {"acima do total", "000", "100127", "500,00", 1, "Valor da Parcela Superior ao Total"},
        {"data", "000", "3113", "10,00", 1, "Digite Corretamente a Data de Vencimento"},
        {"data inválida", "000", "310227", "10,00", 1, "Digite Corretamente a Data de Vencimento"},
        {"sem condição", "000", "100127", "10,00", -1, "Selecione a Condição"},
        {"número existente", "001", "100127", "10,00", 1,
         "Número de Parcela já Existente. Cadastre outra ou Altere a Existente"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto w = abre();
        w->btnNovoClick();
        w->edt_Parcela->setText(c.numero);
        w->edt_Vencimento->setText(c.vencimento);
        w->edt_Valor->setText(c.valor);
        w->cbCondicao->setCurrentIndex(c.condicao);
        w->Btn_IncluiClick();
        EXPECT_EQ(dialogs.messages(), QStringList({c.mensagem}));
        EXPECT_EQ(grade(*w), QStringList({"001|10/01/27|100,00|1-Veio Boleto|0,00"}));
        dialogs.clear();
    }
}
} // namespace
