#include "../Precificacao.h"

#include <gtest/gtest.h>

namespace
{
class FuncoesOfertas : public testsupport::Precificacao
{
protected:
    QString grupos() { return scalar("SELECT coalesce(string_agg(concat_ws(' ', desc_grup, data_ini, data_fim, tipo, loja, "
                                     "id_usu_inc), '; ' ORDER BY id_oferta), '-') FROM grupoofertas"); }
    QString itens() { return scalar("SELECT coalesce(string_agg(concat_ws(' ', id_grupooferta_fk, id_produto, data_ini, data_fim, "
                                    "venda_promo, venda_retorno, loja, '[' || ini_real || fim_real || ']'), '; ' "
                                    "ORDER BY id_itensoferta), '-') FROM itensoferta"); }
    QString precos() { return scalar("SELECT string_agg(concat_ws(' ', id_prod, id_loja, venda, dat_preco, dat_exc, usu_alt), "
                                     "'; ' ORDER BY id_prod, id_loja) FROM prodext"); }
    QString promocoes() { return scalar("SELECT coalesce(string_agg(concat_ws(' ', inicio, fim, qt_comp, qt_leva, per_desc, "
                                        "desc_promo, id_usucad, ativo, id_lj), '; ' ORDER BY id_promox), '-') FROM paguexlevey"); }
    QString itensPromocao() { return scalar("SELECT coalesce(string_agg(concat_ws(' ', id_promo_fk, ean, id_prod, tipo, inicio, "
                                            "fim, id_lj), '; ' ORDER BY id_promo_it), '-') FROM pagueleveitens"); }
};

TEST_F(FuncoesOfertas, NewOfferStoresGroupAndPendingItems)
{
    EXPECT_EQ(scalar("SELECT ins_ofertas_001('FEIRA DE VERAO', '270105', '270110', '4', '00', '7', "
                     "'100|1234.56|1300|101|4.99|5.49')"),
              "Ok 1");
    EXPECT_EQ(grupos(), "FEIRA DE VERAO 270105 270110 4 00 7");
    EXPECT_EQ(itens(), "1 100 270105 270110 1234.5600 1300.0000 00 [  ]; 1 101 270105 270110 4.9900 5.4900 00 [  ]");
    // an offer without items may be saved
    EXPECT_EQ(scalar("SELECT ins_ofertas_001('VAZIA', '270105', '270105', '0', '02', '7', '')"), "Ok 2");
}

TEST_F(FuncoesOfertas, BadInputWritesNothingAndAnswersTheReason)
{
    struct Caso
    {
        const char *chamada;
        const char *resposta;
    };
    const Caso casos[] = {
        {"ins_ofertas_001('X', '270105', '270110', '0', '01', '7', '100|4.99')",
         "Oferta: lista de itens incompleta (2 campos)."},
        {"ins_ofertas_001('X', '270105', '270110', '0', '01', '7', '100|4,99|5')",
         "Oferta: preço de promoção inválido para o produto 100: 4,99"},
        {"ins_ofertas_001('X', '270105', '270110', '0', '01', '7', '100|4.99|0')",
         "Oferta: preço de retorno inválido para o produto 100: 0"},
        {"ins_ofertas_001('X', '270105', '270110', '0', '01', '7', 'abc|4.99|5')",
         "Oferta: produto inválido no item 1: abc"},
        {"ins_ofertas_001('X', '271305', '270110', '0', '01', '7', '')", "Oferta: data inválida (271305 a 270110)."},
        {"ins_ofertas_001('X', '270110', '270105', '0', '01', '7', '')", "Oferta: data final menor que a inicial."},
        {"ins_ofertas_001('X', '270105', '270110', '7', '01', '7', '')", "Oferta: tipo inválido: 7"},
        {"ins_ofertas_001('X', '270105', '270110', '0', '1', '7', '')", "Oferta: loja inválida: 1"},
        {"ins_ofertas_001(' ', '270105', '270110', '0', '01', '7', '')",
         "Oferta: descrição vazia ou com mais de 40 caracteres."},
        {"ins_ofertas_002('X', '270105', '270110', '0', '01', '7', '99', '100|4.99|5')",
         "Oferta Nº 99 não encontrada."},
        {"del_ofertas_001('99')", "Item de Oferta 99 não encontrado."},
        {"del_ofertas_001('1 OR 1=1')", "Item de Oferta 1 OR 1=1 não encontrado."},
    };
    for (const Caso &c : casos)
    {
        EXPECT_EQ(scalar(QStringLiteral("SELECT ") + QString::fromUtf8(c.chamada)), QString::fromUtf8(c.resposta))
            << c.chamada;
        EXPECT_EQ(grupos(), "-") << c.chamada;
        EXPECT_EQ(itens(), "-") << c.chamada;
    }
}

TEST_F(FuncoesOfertas, MaintenanceAddsAndDeletesItems)
{
    ASSERT_EQ(scalar("SELECT ins_ofertas_001('ENCARTE', '270105', '270110', '0', '01', '7', '100|8.99|10')"), "Ok 1");
    EXPECT_EQ(scalar("SELECT ins_ofertas_002('ENCARTE', '270105', '270110', '0', '01', '7', '1', "
                     "'101|4.5|5|102|5.5|6')"),
              "Ok");
    EXPECT_EQ(itens(), "1 100 270105 270110 8.9900 10.0000 01 [  ]; 1 101 270105 270110 4.5000 5.0000 01 [  ]; "
                       "1 102 270105 270110 5.5000 6.0000 01 [  ]");
    const QString antes = precos();
    EXPECT_EQ(scalar("SELECT del_ofertas_001('2')"), "Ok");
    EXPECT_EQ(itens(), "1 100 270105 270110 8.9900 10.0000 01 [  ]; 1 102 270105 270110 5.5000 6.0000 01 [  ]");
    EXPECT_EQ(precos(), antes); // a pending item changes no price
}

TEST_F(FuncoesOfertas, DeletingAnAppliedItemRestoresItsReturnPrice)
{
    // item 1: store 01, applied; item 2: every store, applied; item 3: applied and already reverted
    exec("INSERT INTO grupoofertas (id_oferta, desc_grup, tipo, loja) VALUES (5, 'A', 0, '01'), (6, 'B', 0, '00');"
         "INSERT INTO itensoferta (id_itensoferta, id_grupooferta_fk, id_produto, venda_promo, venda_retorno, loja, "
         "ini_real, fim_real) VALUES (1, 5, 101, 4, 5.25, '01', '270101', ' '), (2, 6, 100, 8, 9.75, '00', '270101', ' '),"
         "(3, 5, 102, 5, 7, '01', '270101', '270102');"
         "UPDATE prodext SET venda = 4 WHERE id_prod = 101; UPDATE prodext SET venda = 8 WHERE id_prod = 100;");
    EXPECT_EQ(scalar("SELECT del_ofertas_001('1')"), "Ok");
    EXPECT_EQ(scalar("SELECT del_ofertas_001('3')"), "Ok");
    // the function stamps the server's own date
    const QString h = scalar("SELECT to_char(current_date, 'YYMMDD')");
    EXPECT_EQ(precos(), QStringLiteral("100 1 8.0000 260101 010101; 100 2 8.0000 260101  ; 100 3 8.0000 260101  ; "
                                       "101 1 5.2500 %1   Oferta Nº 5; 101 2 4.0000 260101  ; 102 1 6.0000 260101  ")
                            .arg(h));
    EXPECT_EQ(scalar("SELECT del_ofertas_001('2')"), "Ok");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_loja, venda, dat_preco, dat_exc, usu_alt), '; ' ORDER BY id_loja) "
                     "FROM prodext WHERE id_prod = 100"),
              QStringLiteral("1 9.7500 %1   Oferta Nº 6; 2 9.7500 %1   Oferta Nº 6; 3 9.7500 %1   Oferta Nº 6").arg(h));
    EXPECT_EQ(itens(), "-");
}

TEST_F(FuncoesOfertas, PromotionStoredWholeAndItemsAdded)
{
    EXPECT_EQ(scalar("SELECT ins_PagueLeve_001('270105', '270110', '3', '1', '100', 'LEVE 3 PAGUE 2', '7', 'x', "
                     "'270101', '10:00:00', '05', '100|07891000100103|P|101|07891000100110|O')"),
              "Ok 1");
    EXPECT_EQ(promocoes(), "270105 270110 3.0000 1.0000 100.0000 LEVE 3 PAGUE 2 7 x 5");
    EXPECT_EQ(itensPromocao(), "1 07891000100103 100 P 270105 270110 5; 1 07891000100110 101 O 270105 270110 5");
    EXPECT_EQ(scalar("SELECT ins_PagueLeve_002('1', '07891000100127', '102', 'A', '270101', '10:05:00', '270105', "
                     "'270110', '05')"),
              "Ok 3");
    EXPECT_EQ(scalar("SELECT ins_PagueLeve_002('9', '07891000100127', '102', 'A', '270101', '10:05:00', '270105', "
                     "'270110', '05')"),
              "Promoção Nº 9 não encontrada.");
    // quantities, discount, description, store and item list after the period
    const char *recusados[][2] = {
        {"'1', '1', '101', 'X', '7', 'x', '270101', '10:00:00', '00', '100|07891000100103|P'",
         "Promoção: desconto inválido: 101"},
        {"'0', '1', '50', 'X', '7', 'x', '270101', '10:00:00', '00', '100|07891000100103|P'",
         "Promoção: quantidades inválidas (0 e 1)."},
        {"'2', '1', '50', 'X', '7', 'x', '270101', '10:00:00', '00', '100|07891000100103'",
         "Promoção: lista de itens incompleta (2 campos)."},
        {"'2', '1', '50', 'X', '7', 'x', '270101', '10:00:00', '00', '100|7891000100103|P'",
         "Promoção: código de barras inválido: 7891000100103"},
        {"'2', '1', '50', 'X', '7', 'x', '270101', '10:00:00', '00', '100|07891000100103|Q'",
         "Promoção: tipo de item inválido: Q"},
        {"'2', '1', '50', 'X', '7', 'x', '270101', '10:00:00', '100', '100|07891000100103|P'",
         "Promoção: loja inválida: 100"},
    };
    for (const auto &r : recusados)
    {
        const QString sql = QStringLiteral("SELECT ins_PagueLeve_001('270105', '270110', %1)").arg(QString::fromUtf8(r[0]));
        EXPECT_EQ(scalar(sql), QString::fromUtf8(r[1])) << r[0];
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM paguexlevey"), "1");
    EXPECT_EQ(scalar("SELECT count(*) FROM pagueleveitens"), "3");
}
} // namespace
