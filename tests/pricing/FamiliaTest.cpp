#include "pricing/dados/PrecosSql.h"
#include "Precificacao.h"

#include <gtest/gtest.h>

namespace
{
class FamiliaPrecos : public testsupport::Precificacao
{
protected:
    QStringList membros(const QString &chave)
    {
        QStringList ids;
        for (const QStringList &l : precos::PrecosSql(conn).familia(chave))
            if (!ids.contains(l.value(0)))
                ids << l.value(0);
        return ids;
    }
};

// A family price change reaches every member, whichever writer wrote its key: the inclusion ("…2,00"), the
// quantity standardisation, or a key an older program stored ("…2").
TEST_F(FamiliaPrecos, AFamilyPriceChangeFindsEveryMemberWhateverWroteItsKey)
{
    exec(R"SQL(
INSERT INTO nomeprodutos (id_nomeproduto, nomeproduto) VALUES (12, 'FEIJAO');
INSERT INTO marcas (id_marca, nomemarca) VALUES (3, 'CAMIL');
INSERT INTO unidades (id_unidade, siglaunidade, descunidade) VALUES (1, 'KG', 'QUILO');
INSERT INTO produtos (id_produto, descricao, id_nomeproduto, id_marca, id_unidade, qtd_unidade, familia,
                      grupo_familia) VALUES
    (200, 'FEIJAO CAMIL 2 KG PRETO', '0000012', '0000003', '0000001', 2, '0000012000000300000012,00', '1'),
    (201, 'FEIJAO CAMIL 1 KG CARIOCA', '0000012', '0000003', '0000001', 1, '0000012000000300000011,00', '1');
INSERT INTO prodext (id_prodext, id_prod, id_loja, venda) VALUES ('000000020001', 200, 1, 10), ('000000020101', 201, 1, 10);
)SQL");
    ASSERT_EQ(scalar("SELECT sel_gramaprod_001('201|0000001|2')"), "Ok");
    EXPECT_EQ(scalar("SELECT familia FROM produtos WHERE id_produto = 201"), "0000012000000300000012,00");
    EXPECT_EQ(membros("0000012000000300000012,00"), (QStringList{"200", "201"}));
    // the key as an older program typed it names the same family
    EXPECT_EQ(membros("0000012000000300000012"), (QStringList{"200", "201"}));
}
} // namespace
