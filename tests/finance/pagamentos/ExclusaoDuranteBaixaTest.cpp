#include "Pagamentos.h"
#include "support/Corrida.h"

#include <gtest/gtest.h>

namespace
{
// A received note of Forn1 with one authorised installment of 100,00, paid (single or batch) on one connection while
// the note is deleted on another.
class ExclusaoDuranteBaixa : public testsupport::Pagamentos
{
protected:
    void SetUp() override
    {
        Pagamentos::SetUp();
        exec("INSERT INTO nota (id_nf, loja, cnpj, nota, serie) VALUES ('nf-corrida', '01', '" + Forn1 +
             "', '000000010', '001')");
        id = titulo(Forn1, "000000010", "001", 1, "261220", "100", "AU261210");
    }

    QString pagamento(bool lote) const
    {
        if (!lote)
            return "SELECT ins_pagto_001('" + Forn1 +
                   "', '000000010', '001', '001', '0001', '01234', '00000012345', '77', '261215', '100.00', "
                   "'02.01.01', '', '0010', '0', '01', '100.00')";
        return "SELECT ins_pagtodiv_001('0001', '01234', '00000012345', '77', '261215', '100.00', ' ', '0010', '0', '" +
               Forn1 + "|000000010|001|001|100.00|02.01.01|" + id + "|01|100.00')";
    }
    QString exclusao() const { return "SELECT del_nota_where_001('" + Forn1 + "', '10', '1')"; }

    // Runs `primeira` in a transaction left open on the data module's connection, `segunda` on a connection of its
    // own, and commits the first only once the second waits on its locks. Answers both answers.
    std::pair<QString, QString> corrida(const QString &primeira, const QString &segunda)
    {
        EXPECT_TRUE(dm.Conecta());
        QString r1, r2;
        EXPECT_TRUE(testsupport::corrida(
            dm.FDConnection1, database->params(), [&] { r1 = testsupport::valorDe(dm.FDConnection1, primeira); },
            [&](db::DbConnection &c) { r2 = testsupport::valorDe(c, segunda); }))
            << "the second connection never waited on the first";
        return {r1, r2};
    }

    QString id;
};

// The payment holds its title when the deletion comes: the deletion waits, sees the title paid and deletes nothing.
TEST_F(ExclusaoDuranteBaixa, ADeletionWaitsForThePaymentAndIsRefused)
{
    for (const bool lote : {false, true})
    {
        SCOPED_TRACE(lote ? "batch" : "single");
        const auto [paga, exclui] = corrida(pagamento(lote), exclusao());
        EXPECT_EQ(paga, "OK");
        EXPECT_EQ(exclui, "A parcela 001 foi Paga. Não Podemos excluir antes do Estorno");
        EXPECT_EQ(scalar("SELECT count(*) FROM nota WHERE id_nf = 'nf-corrida'"), "1");
        EXPECT_EQ(colunas(id, "datpag, vlpago::numeric(18,2)"), "261215|100.00");
        EXPECT_EQ(extrato().size(), 1);
        // the next round starts from the open title
        exec("DELETE FROM bco_extrato; DELETE FROM parcelas_baixa; UPDATE parcelas SET datpag = ' ', vlpago = 0, "
             "bco = ' ', ag = ' ', cc = ' ', doc = 'AU261210' WHERE id_parc = " + id);
    }
}

// The deletion holds the note's installments when the payment comes: the payment waits, finds no title and writes
// nothing.
TEST_F(ExclusaoDuranteBaixa, APaymentWaitsForTheDeletionAndIsRefused)
{
    for (const bool lote : {false, true})
    {
        SCOPED_TRACE(lote ? "batch" : "single");
        const QString chave = Forn1 + "000000010001001";
        const auto [exclui, paga] = corrida(exclusao(), pagamento(lote));
        EXPECT_EQ(exclui, "Ok - nf-corrida");
        EXPECT_EQ(paga, "Título não Cadastrado: " + chave + (lote ? " (id " + id + ")" : QString()));
        EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM nota) || ' ' || (SELECT count(*) FROM parcelas) || ' ' || "
                         "(SELECT count(*) FROM bco_extrato) || ' ' || (SELECT count(*) FROM parcelas_baixa)"),
                  "0 0 0 0");
        exec("INSERT INTO nota (id_nf, loja, cnpj, nota, serie) VALUES ('nf-corrida', '01', '" + Forn1 +
             "', '000000010', '001')");
        id = titulo(Forn1, "000000010", "001", 1, "261220", "100", "AU261210");
    }
}
} // namespace
