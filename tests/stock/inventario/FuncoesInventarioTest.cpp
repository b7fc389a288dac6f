#include "InventarioFixture.h"

#include "platform/db/DbError.h"
#include "stock/inventario/dados/InventarioSql.h"

using inventario::InventarioSql;

namespace
{
class FuncoesInventario : public InventarioFixture
{
protected:
    // The database's message of a refused call, "" when it ran.
    QString recusa(const std::function<void(InventarioSql &)> &f)
    {
        try
        {
            InventarioSql dados(conn);
            f(dados);
            return {};
        }
        catch (const db::DbError &e)
        {
            return e.message();
        }
    }
};

TEST_F(FuncoesInventario, CountListsAreRefusedWholeOnAnUnknownKeyOrAnUnreadableQuantity)
{
    const auto grava = [](const QString &tripa) {
        return [tripa](InventarioSql &d) { d.gravaContagem("1", "2", "240315", "10:00:00", tripa); };
    };
    EXPECT_EQ(recusa(grava("000000012301|2|000000099901|1")), "Produto da loja não cadastrado: 000000099901");
    EXPECT_EQ(recusa(grava("000000012301|2|000000045601|1.2.3")), "Quantidade ilegível \"1.2.3\" no par 2");
    EXPECT_EQ(recusa(grava("000000012301|2|000000045601")), "Lista de contagens incompleta: 3 campos");
    EXPECT_EQ(conta("1", "123"), " |0.000||");
    // the two-argument form leaves the fixed-width upload's type and date as they were
    EXPECT_EQ(recusa(grava("000000012301|2")), "");
    EXPECT_EQ(recusa([](InventarioSql &d) { d.gravaContagem("1", "000000012301|-0.5|000000012301|1"); }), "");
    EXPECT_EQ(conta("1", "123"), "1|2.500|2|240315");
}

TEST_F(FuncoesInventario, TheRelationTableMustBeTheImportsOwn)
{
    InventarioSql d(conn);
    EXPECT_EQ(inventario::nomeTabelaTemp("0a1B2c3D4e5F"), "Tmp_0a1B2c3D4e5F04");
    EXPECT_EQ(inventario::nomeTabelaTemp("x; drop"), "Tmp_04");
    d.criaTemp("Tmp_04");
    d.gravaTemp("Tmp_04", "07891234567895|07899999999999|07891234567895");
    EXPECT_EQ(scalar("SELECT string_agg(eant || '=' || trim(idt) || ' ' || trim(desct), ',') FROM tmp_04"),
              "07891234567895=123 ARROZ,07891234567895=123 ARROZ");
    EXPECT_EQ(recusa([](InventarioSql &x) { x.gravaTemp("Tmp_04", QStringList(501, "07891234567895").join('|')); }),
              "Lista de códigos de barras com 501 itens, máximo 500");
    // a name of another form never reaches the statement text nor the server function
    EXPECT_EQ(recusa([](InventarioSql &x) { x.gravaTemp("prodext", "1"); }),
              "Nome de tabela temporária inválido: prodext");
    EXPECT_EQ(recusa([this](InventarioSql &) { exec("SELECT ins_inventario_001('prodext', '07891234567895')"); }),
              "Nome de tabela temporária inválido: prodext");
}
} // namespace
