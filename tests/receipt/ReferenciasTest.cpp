#include "Recebimento.h"

#include "platform/db/DbTransaction.h"
#include "registries/comum/Exclusao.h"
#include "support/Corrida.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace receipt;

namespace
{
class Referencias : public testsupport::Recebimento
{
protected:
    db::FunctionAnswer exclui(const QString &cadastro, const QString &chave)
    {
        return registros::excluiCadastro(dm.FDConnection1, cadastro, chave);
    }
};

// Each registry row refused while a record of each kind refers to it, with the text naming where; deleted when
// nothing does.
TEST_F(Referencias, ARegistryRowInUseIsNotDeleted)
{
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('55666779000170', 'OUTRO');"
         "INSERT INTO bancos (id_banco, cd_banco, cod_agencia, cod_conta) VALUES ('1', '001', '1234', '5678');"
         "INSERT INTO pdv_loja (id_pdvloja, id_loja, numpdv) VALUES (5, 1, 3);"
         "INSERT INTO usu_pdv (id_usu_pdv, nome) VALUES (7, 'MARIA'), (8, 'JOAO')");
    const QString Parceiro = "Fornecedor/Cliente não pode ser Excluído, está em uso em: ";
    const struct
    {
        const char *cadastro;
        QString chave;
        QString uso; // the referring row
        QString resposta;
    } casos[] = {
        {"fornecclientes", Cnpj, "SELECT 1", "Ok"},
        {"fornecclientes", "55666779000170",
         "INSERT INTO nota (id_nf, cnpj, loja, tipo_lanc) VALUES ('55666779000170000000001001', '55666779000170', "
         "'01', 'M')",
         Parceiro + "Notas Fiscais"},
        {"fornecclientes", "55666779000170",
         "INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela) VALUES ('P', '55666779000170', '1', '001', '1')",
         Parceiro + "Títulos a Pagar/Receber"},
        {"fornecclientes", "55666779000170",
         "INSERT INTO notacontas (id_nf, cnpj) VALUES ('55666779000170000000001001', '55666779000170')",
         Parceiro + "Notas de Contas"},
        {"fornecclientes", "55666779000170", "INSERT INTO pedidos (cnpj_forn) VALUES ('55666779000170')",
         Parceiro + "Pedidos de Compra"},
        {"fornecclientes", "55666779000170",
         "INSERT INTO fornec_codigos (cnpj, cod_fornec, id_prod) VALUES ('55666779000170', 'X1', 1001)",
         Parceiro + "Códigos de Fornecedor"},
        {"fornecclientes", "55666779000170", "UPDATE prodext SET cgcu = '55666779000170' WHERE id_prod = 1002",
         Parceiro + "Produtos (Última Compra)"},
        {"fornecclientes", "55666779000170",
         "INSERT INTO nota (id_nf, cnpj, loja, tipo_lanc) VALUES ('55666779000170000000001001', '55666779000170', "
         "'01', 'M'); INSERT INTO pedidos (cnpj_forn) VALUES ('55666779000170')",
         Parceiro + "Notas Fiscais, Pedidos de Compra"},
        // a card receivable keeps its operator in the partner column: no partner
        {"fornecclientes", "55666779000170",
         "INSERT INTO parcelas (tipo, cnpj, origem_receita) VALUES ('R', '55666779000170', 'C')", "Ok"},
        {"bancos", "1",
         "INSERT INTO parcelas (tipo, cnpj, bco, ag, cc) VALUES ('P', '" + Cnpj + "', '001', '1234', '5678')",
         "Banco/Conta não pode ser Excluído, está em uso em: Títulos a Pagar/Receber"},
        {"bancos", "1", "INSERT INTO cheques (bco, age, cc) VALUES ('001', '1234', '5678')",
         "Banco/Conta não pode ser Excluído, está em uso em: Cheques"},
        {"bancos", "1", "SELECT 1", "Ok"},
        {"pdv_loja", "5", "INSERT INTO ope_fecha (id_ope, id_lj, pdv, data_mov) VALUES (8, 1, '003', '261214')",
         "Terminal não pode ser Excluído, está em uso em: Fechamentos de Operador"},
        {"pdv_loja", "5", "INSERT INTO ope_fecha (id_ope, id_lj, pdv, data_mov) VALUES (8, 2, '003', '261214')",
         "Ok"},
        {"usu_pdv", "7", "INSERT INTO ope_fecha (id_ope, id_lj, pdv, data_mov) VALUES (7, 1, '001', '261214')",
         "Operador não pode ser Excluído, está em uso em: Fechamentos de Operador"},
        {"usu_pdv", "7", "SELECT 1", "Ok"},
        {"usu_pdv", "7", "SELECT 1", "Registro não encontrado"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.uso.toStdString());
        exec(c.uso);
        const QString antes = scalar("SELECT count(*) FROM " + QString::fromLatin1(c.cadastro));
        const db::FunctionAnswer r = exclui(QString::fromLatin1(c.cadastro), c.chave);
        EXPECT_EQ(r.text, c.resposta);
        EXPECT_EQ(scalar("SELECT count(*) FROM " + QString::fromLatin1(c.cadastro)) == antes, !r);
        exec("DELETE FROM nota; DELETE FROM parcelas; DELETE FROM notacontas; DELETE FROM pedidos; "
             "DELETE FROM fornec_codigos; DELETE FROM cheques; DELETE FROM ope_fecha; "
             "UPDATE prodext SET cgcu = ' ' WHERE id_prod = 1002");
    }
}

// Two workstations: one stores a typed note of the supplier while the other deletes the supplier. Whichever comes
// first wins; the other waits for it and is refused with its text; never a note whose supplier is gone.
TEST_F(Referencias, APartnerDeletedWhileANoteForItIsStored)
{
    const auto outro = [&](const std::function<QString(db::DbConnection &)> &passo, QString &resposta,
                           std::atomic<bool> &pronta, std::atomic<bool> &esperou)
    {
        db::DbConnection c;
        c.setParams(database->params());
        c.open();
        db::DbTransaction tx(c);
        resposta = passo(c);
        pronta = true;
        esperou = testsupport::esperaBloqueio(database->params());
        tx.commit();
    };
    {
        SCOPED_TRACE("the note first");
        QString nota;
        std::atomic<bool> pronta{false};
        std::atomic<bool> esperou{false};
        std::thread t(outro, [&](db::DbConnection &c) { return gravaNota(c, this->nota("M")).text; },
                      std::ref(nota), std::ref(pronta), std::ref(esperou));
        while (!pronta)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const db::FunctionAnswer r = exclui("fornecclientes", Cnpj);
        t.join();
        EXPECT_TRUE(esperou);
        EXPECT_EQ(nota, "Ok - " + IdNf);
        EXPECT_EQ(r.text, "Fornecedor/Cliente não pode ser Excluído, está em uso em: Notas Fiscais, Títulos a "
                          "Pagar/Receber, Produtos (Última Compra)");
        EXPECT_EQ(scalar("SELECT count(*) FROM fornecclientes WHERE id_cnpj = '" + Cnpj + "'"), "1");
    }
    exec("DELETE FROM parcelas; DELETE FROM nota_items; DELETE FROM nota; UPDATE prodext SET cgcu = ' '");
    {
        SCOPED_TRACE("the deletion first");
        QString exclusao;
        std::atomic<bool> pronta{false};
        std::atomic<bool> esperou{false};
        std::thread t(outro, [&](db::DbConnection &c) { return registros::excluiCadastro(c, "fornecclientes", Cnpj).text; },
                      std::ref(exclusao), std::ref(pronta), std::ref(esperou));
        while (!pronta)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const db::FunctionAnswer r = gravaNota(dm.FDConnection1, nota("M"));
        t.join();
        EXPECT_TRUE(esperou);
        EXPECT_EQ(exclusao, "Ok");
        EXPECT_EQ(r.text, "Fornecedor/Cliente não cadastrado: " + Cnpj);
        EXPECT_EQ(scalar("SELECT count(*) FROM nota") + "/" + scalar("SELECT count(*) FROM parcelas"), "0/0");
    }
}
} // namespace
