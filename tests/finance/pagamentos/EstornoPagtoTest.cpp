#include "Pagamentos.h"
#include "finance/pagamentos/frm_ConsPagtoEfet.h"
#include "finance/pagamentos/frm_EstornoPagto.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace
{

class EstornoPagto : public testsupport::Pagamentos
{
protected:
    std::unique_ptr<TfrmEstornoPagto> abre()
    {
        auto w = std::make_unique<TfrmEstornoPagto>(raiz(), meios());
        w->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 0)); };
        testsupport::mostra(*w);
        return w;
    }
    // The look-up answered: store, December, the search, and a double click on the title's row (none for "").
    void escolhe(const QString &loja, const QString &id)
    {
        dialogs.answerModal(
            [loja, id](QDialog *d)
            {
                auto *c = static_cast<TfrmConsPagtoEfet *>(d);
                busca(c, loja);
                for (int r = 1; r < c->StringGrid->RowCount() && !id.isEmpty(); ++r)
                    if (c->StringGrid->Cells(9, r) == id)
                        c->StringGridDblClick(r);
                return 0;
            });
    }
    QString paga(const QString &cnpj, const QString &nota, const QString &loja)
    {
        return chama("ins_pagto_001", {cnpj, nota, "001", "001", "0001", "01234", "00000012345", "00000077", "261216",
                                       "110.50", "02.01.02", "", "0010", "0", loja, "100.00"});
    }
};

TEST_F(EstornoPagto, EstornoDevolveOTituloComoEraELancaOCredito)
{
    const QString id = titulo(Forn1, "000000010", "001", 1, "261220", "100", "AU261201");
    const QString antes = linha(id);
    ASSERT_EQ(paga(Forn1, "000000010", "01"), "OK");
    ASSERT_NE(linha(id), antes);

    auto w = abre();
    escolhe("01", id);
    w->btcConsTitulosClick();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(w->titulo.edtLoja->text(), "01");
    EXPECT_EQ(w->titulo.edtNomeBanco->text(), "BANCO DO BRASIL");
    EXPECT_EQ(w->titulo.edtNomeAgencia->text(), "CENTRO");
    EXPECT_EQ(w->titulo.edtValorPago->text(), "110,50");
    EXPECT_EQ(w->titulo.edtDespesa->text(), "02.01.02");
    // set whole, past the 40 typed: the bank line's column keeps it
    EXPECT_EQ(w->titulo.edtObs->text(), "Estorno Título id " + id + " Baixado 16/12/2026 Doc.00000077");
    w->titulo.cmbLanctos->setCurrentIndex(0);
    dialogs.answerYes(); // "Deseja Realmente Estornar o Pagamento ?"
    w->btcEstornaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação Bem Sucedida"}));
    EXPECT_EQ(dialogs.lastTitle(), "Estorna Contas");
    EXPECT_TRUE(w->titulo.edtCnpj->text().isEmpty());

    EXPECT_EQ(linha(id), antes);
    EXPECT_EQ(extrato(), QStringList({"D|P|110.50|00000077|261216|0010|02.01.02|" + Forn1 + "000000010001001|1",
                                      "C|R|110.50|00000077|261218|0010|02.01.02|" + Forn1 + "000000010001001|1"}));
    EXPECT_EQ(chama("ins_estorno_001", {id, "1", "261218", "", "0010", "0", "110.50"}),
              "Título não está Pago: " + Forn1 + "000000010001001");
    EXPECT_EQ(extrato().size(), 2);
}

// The call failing in the database: the notice and its own text under "Acesso ao Banco de Dados", the failure
// logged, the title still paid.
TEST_F(EstornoPagto, ChamadaComErroNoBancoMostraOTextoDoBanco)
{
    const QString id = titulo(Forn1, "000000010", "001", 1, "261220", "100", "AU261201");
    ASSERT_EQ(paga(Forn1, "000000010", "01"), "OK");
    const QString pago = linha(id);
    auto w = abre();
    escolhe("01", id);
    w->btcConsTitulosClick();
    w->titulo.cmbLanctos->setCurrentIndex(0);
    exec("ALTER FUNCTION ins_estorno_001(text, text, text, text, text, text, text) RENAME TO ins_estorno_fora; "
         "DELETE FROM erros");
    dialogs.clear();
    dialogs.answerYes();
    w->btcEstornaClick();
    const auto m = dialogs.shown();
    ASSERT_GE(m.size(), 3);
    EXPECT_EQ(m[1].title + " | " + m[1].text, "Acesso ao Banco de Dados | Erro de Conexão c/ Servidor/Internet");
    EXPECT_EQ(m[2].title, "Acesso ao Banco de Dados");
    EXPECT_TRUE(m[2].text.contains("ins_estorno_001")) << m[2].text.toStdString();
    EXPECT_EQ(scalar("SELECT chamada FROM erros"), "Erro Select, EstornoPagto");
    EXPECT_EQ(linha(id), pago);
}

// Another workstation reversed the payment and paid the title again, at another amount, after the window read it:
// the reversal, confirmed on the amount shown, is refused and nothing is stored.
TEST_F(EstornoPagto, PagamentoRefeitoDepoisDaLeituraNadaGrava)
{
    const QString id = titulo(Forn1, "000000010", "001", 1, "261220", "100", "AU261201");
    ASSERT_EQ(paga(Forn1, "000000010", "01"), "OK");
    auto w = abre();
    escolhe("01", id);
    w->btcConsTitulosClick();
    EXPECT_EQ(w->titulo.edtValorPago->text(), "110,50");
    w->titulo.cmbLanctos->setCurrentIndex(0);
    exec("UPDATE parcelas SET vlpago = 120 WHERE id_parc = " + id);
    const QString pago = linha(id);
    dialogs.answerYes(); // "Deseja Realmente Estornar o Pagamento ?"
    w->btcEstornaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"O Título 10/1 foi alterado em outra estação (valor pago 110,50 passou "
                                               "a 120,00). Nada foi gravado; consulte novamente.",
                                               "Problemas na Gravação, tente mais tarde, por favor"}));
    EXPECT_EQ(linha(id), pago);
    EXPECT_EQ(extrato().size(), 1);
}

TEST_F(EstornoPagto, TituloDeLoteEstornadoSozinho)
{
    const QString a = titulo(Forn1, "000000010", "001", 1, "261210", "100", "AU261201");
    const QString b = titulo(Forn2, "000000020", "001", 2, "261220", "50", "AU261201");
    ASSERT_EQ(chama("ins_pagtodiv_001", {"0001", "01234", "00000012345", "00000099", "261215", "150.00", " ", "0010",
                                         "0",
                                         Forn1 + "|000000010|001|001|100.00|02.01.01|" + a + "|01|100.00|" + Forn2 +
                                             "|000000020|001|001|50.00|02.01.02|" + b + "|02|50.00"}),
              "OK");
    EXPECT_EQ(chama("ins_estorno_001", {b, "00000099", "261218", "ESTORNO", "0010", "0", "50.00"}), "OK");
    EXPECT_EQ(colunas(b, "doc, datpag, vlpago, desp_rec, origem_receita"), "AU261201| |0.0000| |A");
    EXPECT_EQ(colunas(a, "datpag, vlpago::numeric(18,2)"), "261215|100.00");
    EXPECT_EQ(extrato().last(), "C|R|50.00|00000099|261218|0010|02.01.02|" + Forn2 + "000000020001001|2");
}

TEST_F(EstornoPagto, ConsultaFechadaSemEscolhaNaoDevolveNada)
{
    const QString id = titulo(Forn1, "000000010", "001", 1, "261220", "100", "AU261201");
    ASSERT_EQ(paga(Forn1, "000000010", "01"), "OK");
    auto w = abre();
    escolhe("01", "");
    w->btcConsTitulosClick();
    EXPECT_TRUE(w->titulo.edtLoja->text().isEmpty());
    EXPECT_TRUE(w->edtIdParc->text().isEmpty());
    w->titulo.cmbLanctos->setCurrentIndex(0);
    dialogs.answerYes();
    w->btcEstornaClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Informe o Valor Pago"}));
    EXPECT_EQ(dialogs.lastTitle(), "Validações");
    EXPECT_EQ(colunas(id, "vlpago::numeric(18,2)"), "110.50");
}

TEST_F(EstornoPagto, LojaSemPermissaoEsvaziaOTitulo)
{
    const QString id = titulo(Forn2, "000000020", "001", 2, "261220", "100", "AU261201");
    ASSERT_EQ(paga(Forn2, "000000020", "02"), "OK");
    // a user of store 01 who may still list every store's paid titles is refused store 02's title
    entra("quilpo", "ADMINISTRADOR", "8416", {"01"});
    auto w = abre();
    dialogs.answerModal(
        [id](QDialog *d)
        {
            auto *c = static_cast<TfrmConsPagtoEfet *>(d);
            testsupport::mostra(*c);
            c->pLoja = "02";
            c->cmbLojas->setCurrentIndex(item(c->cmbLojas, "02"));
            c->edtDataIni->setText("011226");
            c->edtDataFim->setText("311226");
            c->Btc1Click();
            c->StringGridDblClick(1);
            return 0;
        });
    w->btcConsTitulosClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Usuário sem Permissão para Acessar a Loja 02"}));
    EXPECT_TRUE(w->titulo.edtCnpj->text().isEmpty());
    EXPECT_TRUE(w->titulo.edtValorPago->text().isEmpty());
    EXPECT_EQ(w->edtIdParc->text(), id);
}
} // namespace
