#include "Pagamentos.h"
#include "core/VarGlobais.h"
#include "finance/pagamentos/frm_BaixaContasInd.h"
#include "finance/pagamentos/frm_ConsPagto.h"
#include "platform/db/DbTransaction.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace
{
const QDateTime AgoraBaixaInd(QDate(2026, 12, 15), QTime(10, 30));

class BaixaContasInd : public testsupport::Pagamentos
{
protected:
    void TearDown() override
    {
        sessao().autorizaPagto = QStringLiteral(" ");
        Pagamentos::TearDown();
    }

    std::unique_ptr<TfrmBaixaContasInd> abre()
    {
        auto w = std::make_unique<TfrmBaixaContasInd>(raiz(), meios());
        w->agora = [] { return AgoraBaixaInd; };
        testsupport::mostra(*w);
        return w;
    }
    // The look-up answered: store, the period, the search and a double click on the row of the title id.
    void escolhe(const QString &loja, const QString &id)
    {
        dialogs.answerModal(
            [loja, id](QDialog *d)
            {
                auto *c = static_cast<TfrmConsPagto *>(d);
                busca(c, loja);
                for (int r = 1; r < c->StringGrid->RowCount(); ++r)
                    if (c->StringGrid->Cells(9, r) == id)
                        c->StringGridDblClick(r);
                return 0;
            });
    }
    // The account, code and document of a payment.
    static void conta(TfrmBaixaContasInd &w)
    {
        w.titulo.edtBanco->setText("0001");
        w.titulo.edtAgencia->setText("01234");
        w.titulo.edtConta->setText("00000012345");
        w.titulo.edtDoc->setText("00000077");
        w.titulo.cmbLanctos->setCurrentIndex(0);
        if (w.titulo.edtDataPagto->text().isEmpty())
            w.titulo.edtDataPagto->setText("151226");
    }
    static void digitaChave(TfrmBaixaContasInd &w, const QString &cnpj, const QString &nota, const QString &pc)
    {
        w.titulo.edtCnpj->setText(cnpj);
        w.titulo.edtNota->setText(nota);
        w.titulo.edtSerie->setText("1");
        w.titulo.edtParcela->setText(pc);
        w.edtParcelaEnter();
    }
};

TEST_F(BaixaContasInd, PagaComJurosDescontoOuValorIgual)
{
    struct Caso
    {
        QString pago;
        QStringList perguntas;
        QString vlpago;
    };
    const QList<Caso> casos = {
        {"110,50", {"Podemos Baixar o Título ?", "Valor Pago maior que Devido. Confirma Juros ?"}, "110.50"},
        {"90,00", {"Podemos Baixar o Título ?", "Valor Pago menor que Devido. Confirma Desconto ?"}, "90.00"},
        {"100,00", {"Podemos Baixar o Título ?"}, "100.00"},
    };
    int n = 0;
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.pago.toStdString());
        exec("DELETE FROM bco_extrato");
        const QString nota = QStringLiteral("00000001%1").arg(++n);
        const QString id = titulo(Forn1, nota, "001", 1, "261220", "100", "AU261210");
        auto w = abre();
        escolhe("01", id);
        w->btcConsTitulosClick();
        EXPECT_EQ(w->titulo.edtLoja->text(), "01");
        EXPECT_EQ(w->titulo.edtRazao->text(), "ENERGIA PAULISTA SA");
        EXPECT_EQ(w->titulo.edtVencimento->text(), "20/12/2026");
        EXPECT_EQ(w->titulo.edtValorPago->text(), "100,00");
        EXPECT_EQ(w->titulo.edtDataPagto->text(), "15/12/2026");
        conta(*w);
        w->titulo.edtDespesa->setText("02.01.02");
        w->titulo.edtValorPago->setText(c.pago);
        for (int i = 0; i < c.perguntas.size(); ++i)
            dialogs.answerYes();
        dialogs.clear();
        w->btcBaixaClick();
        QStringList perguntas;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Question)
                perguntas << s.text;
        EXPECT_EQ(perguntas, c.perguntas);
        EXPECT_EQ(dialogs.messages(), QStringList({"Gravação Bem Sucedida"}));
        EXPECT_EQ(dialogs.lastTitle(), "Baixa Contas");
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_TRUE(w->titulo.edtCnpj->text().isEmpty());
        EXPECT_EQ(w->titulo.edtLoja->text(), "01");
        EXPECT_EQ(colunas(id, "bco, ag, cc, doc, datpag, vlpago::numeric(18,2), desp_rec"),
                  "0001|01234|00000012345|00000077|261215|" + c.vlpago + "|02.01.02");
        EXPECT_EQ(extrato(), QStringList({"D|P|" + c.vlpago + "|00000077|261215|0010|02.01.02|" + Forn1 + nota +
                                          "001001|1"}));
        dialogs.clear();
    }
}

// Another workstation raised the title after the window showed it: the checks of the payment read it again, so the
// discount is asked on the value as it is now (a change after that read is refused by the server).
TEST_F(BaixaContasInd, TituloAlteradoDepoisDaLeituraPerguntaNoValorAtual)
{
    const QString id = titulo(Forn1, "000000010", "001", 1, "261220", "100", "AU261210");
    auto w = abre();
    escolhe("01", id);
    w->btcConsTitulosClick();
    EXPECT_EQ(w->titulo.edtValorPago->text(), "100,00");
    conta(*w);
    w->titulo.edtDespesa->setText("02.01.02");
    exec("UPDATE parcelas SET valor = 150 WHERE id_parc = " + id);
    dialogs.clear();
    dialogs.answerYes(); // "Podemos Baixar o Título ?"
    dialogs.answerNo();  // "Valor Pago menor que Devido. Confirma Desconto ?"
    w->btcBaixaClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    QStringList perguntas;
    for (const auto &d : dialogs.shown())
        if (d.what == ui::ScriptedDialogs::Shown::Question)
            perguntas << d.text;
    EXPECT_EQ(perguntas,
              QStringList({"Podemos Baixar o Título ?", "Valor Pago menor que Devido. Confirma Desconto ?"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(w->titulo.edtValor->text(), "150,00");
    EXPECT_EQ(colunas(id, "datpag, vlpago, valor"), " |0.0000|150.0000");
    EXPECT_TRUE(extrato().isEmpty());
}

TEST_F(BaixaContasInd, NaoAutorizadoRecusadoPelaJanelaEPeloServidor)
{
    const QString id = titulo(Forn1, "000000010", "001", 1, "261220", "100");
    auto w = abre();
    digitaChave(*w, Forn1, "10", "1");
    EXPECT_EQ(dialogs.messages(), QStringList({"Pagamento Não Autorizado"}));
    EXPECT_EQ(w->titulo.edtValor->text(), "100,00");
    conta(*w);
    w->titulo.edtDespesa->setText("02.01.01");
    dialogs.clear();
    dialogs.answerYes();
    w->btcBaixaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Pagamento Não Autorizado"}));
    EXPECT_EQ(dialogs.lastTitle(), "Validações");
    EXPECT_EQ(chama("ins_pagto_001", {Forn1, "000000010", "001", "001", "0001", "01234", "00000012345", "1",
                                      "261215", "100.00", "02.01.01", "", "0010", "0", "01", "100.00"}),
              "Pagamento Não Autorizado: " + Forn1 + "000000010001001");
    EXPECT_EQ(colunas(id, "datpag, vlpago"), " |0.0000");
    EXPECT_TRUE(extrato().isEmpty());
}

TEST_F(BaixaContasInd, ChaveDigitadaDeLojaSemPermissaoLimpaAJanela)
{
    titulo(Forn2, "000000020", "001", 2, "261220", "200", "AU261210");
    entra("quilpo", "ADMINISTRADOR", "8416", {"01"});
    auto w = abre();
    digitaChave(*w, Forn2, "20", "1");
    EXPECT_EQ(dialogs.messages(), QStringList({"Usuário sem Permissão para Acessar a Loja 02"}));
    EXPECT_TRUE(w->titulo.edtCnpj->text().isEmpty());
    EXPECT_TRUE(w->titulo.edtValor->text().isEmpty());
}

TEST_F(BaixaContasInd, ChaveInexistenteNumaJanelaNovaDaAsTresMensagens)
{
    auto w = abre();
    digitaChave(*w, Forn1, "999", "1");
    EXPECT_EQ(dialogs.messages(), QStringList({"Título não Cadastrado", "Pagamento Não Autorizado",
                                               "Não é um Título de Pagamento"}));
}

TEST_F(BaixaContasInd, ValidaMostraAUltimaChecagemQueFalha)
{
    titulo(Forn1, "000000010", "001", 1, "261220", "100", "AU261210");
    struct Caso
    {
        const char *nome;
        std::function<void(TfrmBaixaContasInd &)> muda;
        QString texto;
    };
    const QList<Caso> casos = {
        {"sem código", [](TfrmBaixaContasInd &w) { w.titulo.cmbLanctos->setCurrentIndex(-1); },
         "Selecione Código do Lançamento no Extrato"},
        {"sem código e despesa desconhecida",
         [](TfrmBaixaContasInd &w)
         {
             w.titulo.cmbLanctos->setCurrentIndex(-1);
             w.titulo.edtDespesa->setText("09.09.09");
         },
         "Despesa não Cadastrada"},
        {"sem banco", [](TfrmBaixaContasInd &w) { w.titulo.edtBanco->clear(); }, "Banco/Agência/Conta não Cadastrados"},
        {"valor pago zero", [](TfrmBaixaContasInd &w) { w.titulo.edtValorPago->setText("0,00"); },
         "Informe o Valor Pago"},
        {"data", [](TfrmBaixaContasInd &w) { w.titulo.edtDataPagto->clear(); }, "Defina a Data de Pagamento"},
        {"fornecedor", [](TfrmBaixaContasInd &w) { w.titulo.edtCnpj->setText("99999990000180"); },
         "Cnpj não Cadastrado"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto w = abre();
        digitaChave(*w, Forn1, "10", "1");
        conta(*w);
        w->titulo.edtDespesa->setText("02.01.01");
        c.muda(*w);
        dialogs.clear();
        EXPECT_FALSE(w->Valida());
        EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), c.texto);
        EXPECT_EQ(dialogs.lastTitle(), "Validações");
    }
    EXPECT_TRUE(extrato().isEmpty());
}

TEST_F(BaixaContasInd, ConsultaSoDevolveAutorizadoSalvoComAChaveEmN)
{
    const QString id = titulo(Forn1, "000000010", "001", 1, "261220", "100");
    auto w = abre();
    escolhe("01", id);
    w->btcConsTitulosClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Pagamento ainda Não foi Autorizado"}));
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Títulos");
    EXPECT_TRUE(w->titulo.edtCnpj->text().isEmpty());

    dialogs.clear();
    sessao().autorizaPagto = QStringLiteral("N");
    escolhe("01", id);
    w->btcConsTitulosClick();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(w->titulo.edtNota->text(), "000000010");
}

// Two workstations paying one title at once: the second waits for the first and is refused.
TEST_F(BaixaContasInd, DuasConexoesPagandoOMesmoTituloSoUmaPaga)
{
    const QString id = titulo(Forn1, "000000010", "001", 1, "261220", "100", "AU261210");
    const QStringList args = {Forn1,    "000000010", "001", "001",  "0001", "01234", "00000012345", "1",
                              "261215", "100.00",    "02.01.01", "", "0010", "0",     "01", "100.00"};
    ASSERT_TRUE(dm.Conecta());
    QString segunda;
    {
        db::DbTransaction tx(dm.FDConnection1);
        db::DbQuery q(&dm.FDConnection1);
        q.Open("SELECT ins_pagto_001('" + args.join("','") + "')");
        EXPECT_EQ(q.Fields(0).AsString(), "OK");
        q.Close();
        std::thread outra([&] { segunda = chama("ins_pagto_001", args); });
        tx.commit();
        outra.join();
    }
    EXPECT_EQ(segunda, "Título já Pago: " + Forn1 + "000000010001001");
    EXPECT_EQ(extrato().size(), 1);
    EXPECT_EQ(colunas(id, "vlpago::numeric(18,2)"), "100.00");
}
} // namespace
