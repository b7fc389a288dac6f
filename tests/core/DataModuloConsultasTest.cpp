/*
 * Runs small queries through the data module's look-up and update functions and checks the texts,
 * lists and result values that come back. Many of these functions take SQL plus a tag; the tag
 * picks how the rows are turned into an answer and which session or configuration field changes on
 * the way. ResultadoBanco carries answer, rows and error text together, so a caller can tell "no
 * row" from "failed". The failure tests also read the erros table to see under which name a call
 * was logged.
 */
#include "support/DataModuloDb.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/Relogio.h"

#include <gtest/gtest.h>

namespace
{
using ConsultasTest = DataModuloDbTest;

TEST_F(ConsultasTest, BuscaBancoAnswersByTag)
{
    // The statements return literals, so an answer depends on the tag's formatting and not on
    // stored data. Under "Oferta" the bar inside 'a|x' becomes a blank, because the bar separates
    // the fields of the answer. A tag that is not known answers like a query without rows, even
    // though a row came back.
    struct Case
    {
        const char *sql;
        const char *tag;
        const char *answer;
    } cases[] = {
        {"SELECT 1 WHERE false", "Prod", "Não Encontrado"},
        {"SELECT 'a', 'b'", "Prod", "|a|b|"},
        {"SELECT 'a|x', 'b'", "Oferta", "|a x|b|"},
        {"SELECT 'x'", "Veic", "Np"},
        {"SELECT 'x'", "Ven", "Np"},
        {"SELECT 'a', 'b', 'c'", "Ped_RecFor", "a b Nf N. c"},
        {"SELECT 'a', 'b', 'c'", "Loja_Cnpj2", "|a|b|c|"},
        {"SELECT 'a', 'b', 'c', 'd'", "Alt_Prod", "|a|b|c|d|"},
        {"SELECT '05.001'", "Depto_Secoes", "05.001"},
        {"SELECT 'a', 'b', 'c'", "eCommerce", "a"},
        {"SELECT '/mnt/versao/' AS pasta_versao", "PastaAtu", "/mnt/versao/"},
        {"SELECT 'x'", "NaoExiste", "Não Encontrado"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dm.BuscaBanco(QString::fromUtf8(c.sql), QString::fromLatin1(c.tag)), QString::fromUtf8(c.answer))
            << c.sql << " " << c.tag;

    // the parameter row exists, yet the answer stays "Não Encontrado": only the switch changes
    exec(QStringLiteral("UPDATE conf_gerais SET par1 = 'NSX'"));
    EXPECT_EQ(dm.BuscaBanco(QStringLiteral("SELECT par1 FROM conf_gerais"), QStringLiteral("Parametros")),
              QStringLiteral("Não Encontrado"));
    // The effect of this tag is found in the session and not in the answer: with par1 = 'NSX' the
    // switch becomes "N".
    EXPECT_EQ(sessao().autorizaPagto, QStringLiteral("N"));

    // The value travels as a bound parameter, so its quotes stay plain text: the whole string is
    // compared with 'b', which is false, and no row comes back.
    EXPECT_EQ(dm.BuscaBanco(QStringLiteral("SELECT 'x' WHERE :a = 'b'"), QStringLiteral("Prod"),
                            {{QStringLiteral("a"), QStringLiteral("b' OR '1'='1")}}),
              QStringLiteral("Não Encontrado"));
}

TEST_F(ConsultasTest, BuscaBancoRevFisTakesTheChosenIntegration)
{
    // The update has no WHERE, so each row names the id of the 'Fiscal Mais' row as the chosen
    // one. The tag answers that row's id_integrador and stores the same text in the configuration.
    exec(QStringLiteral("UPDATE integracaofiscal SET id_reservado3 = (SELECT id FROM integracaofiscal "
                        "WHERE id_integrador = 'Fiscal Mais')"));
    EXPECT_EQ(dm.BuscaBanco(QStringLiteral("SELECT id, id_integrador, id_reservado3 FROM integracaofiscal ORDER BY id"),
                            QStringLiteral("RevFis")),
              QStringLiteral("Fiscal Mais"));
    EXPECT_EQ(configuracao().revisaoFiscal, QStringLiteral("Fiscal Mais"));
    // With 0 in each row no integration is chosen, and the answer is an empty text and not "Não
    // Encontrado".
    exec(QStringLiteral("UPDATE integracaofiscal SET id_reservado3 = 0"));
    EXPECT_EQ(dm.BuscaBanco(QStringLiteral("SELECT id, id_integrador, id_reservado3 FROM integracaofiscal"),
                            QStringLiteral("RevFis")),
              QString());
}

TEST_F(ConsultasTest, FailuresAnswerTheErrorTextAndAreLogged)
{
    // BuscaBanco returns one text for everything, so a caller recognises a failure by this prefix.
    // RetornaEan below keeps the error apart from the answer.
    const QString a = dm.BuscaBanco(QStringLiteral("SELECT * FROM nao_existe"), QStringLiteral("Prod"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("ERRO Acesso ao Banco "))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("nao_existe")));
    const ResultadoBanco ean = dm.RetornaEan(QStringLiteral("SELECT x FROM nada"));
    EXPECT_FALSE(ean);
    EXPECT_TRUE(ean.erro.contains(QStringLiteral("nada"))) << ean.erro.toStdString();
    // a failed partner read is no partner
    exec(QStringLiteral("ALTER TABLE fornecclientes RENAME TO fornecclientes_fora"));
    // With the table renamed the read itself fails, yet the caller gets the same empty result as
    // for an unknown number. Only the row in erros tells the two apart.
    EXPECT_FALSE(dm.ChecaCnpjBanco(QStringLiteral("12345678000195")));
    exec(QStringLiteral("ALTER TABLE fornecclientes_fora RENAME TO fornecclientes"));
    // Three failed calls leave three rows, listed in the order in which they happened.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(chamada, ',' ORDER BY id_erro) FROM erros")),
              QStringLiteral("BuscaBanco em DataModulo1,Busca Ean,Checa Cnpj em DataModulo1"));
}

TEST_F(ConsultasTest, AcessoSqlSingleRowAndListTags)
{
    // List tags run all rows into one text without marking where a row ends: two rows of two
    // columns give |7|ANA|9|BIA|, so the reader has to know the number of columns.
    EXPECT_EQ(dm.Acesso_Sql(QStringLiteral("SELECT numpdv FROM (VALUES ('001'), ('002'), ('003')) t(numpdv)"),
                            QStringLiteral("Pdv")),
              QStringLiteral("|001|002|003|"));
    EXPECT_EQ(dm.Acesso_Sql(QStringLiteral("SELECT 7 AS id_usu_pdv, 'ANA' AS nome UNION ALL SELECT 9, 'BIA'"),
                            QStringLiteral("Operador2")),
              QStringLiteral("|7|ANA|9|BIA|"));
    EXPECT_EQ(dm.Acesso_Sql(QStringLiteral("SELECT '1' AS acesso"), QStringLiteral("Aces")), QStringLiteral("1"));
    // In this text form an empty result and a failed statement both answer "EOF"; acessoSql keeps
    // them apart.
    EXPECT_EQ(dm.Acesso_Sql(QStringLiteral("SELECT 1 WHERE false"), QStringLiteral("Aces")), QStringLiteral("EOF"));
    EXPECT_EQ(dm.Acesso_Sql(QStringLiteral("SELECT * FROM nao_existe"), QStringLiteral("Aces")), QStringLiteral("EOF"));
    // A NULL serie_atual is answered as "000", so the field is never empty for the reader of this
    // answer.
    EXPECT_EQ(dm.Acesso_Sql(QStringLiteral("SELECT '123' AS cnpj, 'LOJA' AS razao_soc, NULL AS serie_atual"),
                            QStringLiteral("LojaSerie")),
              QStringLiteral("|123|LOJA|000|"));
    // Besides answering, this tag stores the profile in the session, which changes what
    // AcessoPerfil decides afterwards.
    EXPECT_EQ(dm.Acesso_Sql(QStringLiteral("SELECT '8416' AS id_perfil_fk"), QStringLiteral("Perf")),
              QStringLiteral("|8416|"));
    EXPECT_EQ(sessao().idPerfil, QStringLiteral("8416"));
    // The row goes to linhas, description first, while resposta holds nothing but the opening bar.
    // A caller that looks only at the answer text would miss the data.
    const ResultadoBanco deptos =
        dm.acessoSql(QStringLiteral("SELECT 'Bebidas' AS desc_depto, '05' AS id_depto"), QStringLiteral("Deptos"));
    EXPECT_EQ(deptos.resposta, QStringLiteral("|"));
    EXPECT_EQ(deptos.linhas, QStringList({QStringLiteral("Bebidas | 05 |")}));
}

TEST_F(ConsultasTest, AcessoSqlReadingFailureAnswersErrAndLogs)
{
    // The statement itself succeeds. The tag then asks for the column pasta_versao, which this row
    // lacks, so the failure arises while reading and answers "ERR" instead of "EOF".
    const ResultadoBanco lido = dm.acessoSql(QStringLiteral("SELECT 1 AS x"), QStringLiteral("Ver"));
    EXPECT_EQ(lido.resposta, QStringLiteral("ERR"));
    EXPECT_EQ(lido.erro, QStringLiteral("Campo 'pasta_versao' não encontrado."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT chamada FROM erros")), QStringLiteral("Acesso_Sql"));
}

TEST_F(ConsultasTest, AcessoSqlGivesItsOwnFailureAsAValue)
{
    // The answer text is the same as for an empty result. The difference lies in the result's
    // truth value and in erro, which holds the database's own message.
    const ResultadoBanco falhou = dm.acessoSql(QStringLiteral("SELECT * FROM nao_existe"), QStringLiteral("Aces"));
    EXPECT_FALSE(falhou);
    EXPECT_EQ(falhou.resposta, QStringLiteral("EOF"));
    EXPECT_EQ(falhou.erro, QStringLiteral("relation \"nao_existe\" does not exist"));
    // no row is no failure, and carries no earlier one
    const ResultadoBanco vazio = dm.acessoSql(QStringLiteral("SELECT 1 WHERE false"), QStringLiteral("Aces"));
    EXPECT_TRUE(vazio);
    EXPECT_EQ(vazio.resposta, QStringLiteral("EOF"));
    EXPECT_EQ(vazio.erro, QString());
    const ResultadoBanco lido = dm.acessoSql(QStringLiteral("SELECT '1' AS acesso"), QStringLiteral("Aces"));
    EXPECT_TRUE(lido);
    EXPECT_EQ(lido.resposta, QStringLiteral("1"));
    // PostgreSQL converts the literal 'abc' to the numeric column's type while it analyses the
    // statement, so this fails even on an empty table. A failed update answers "ERR", where the
    // failed read above answered "EOF".
    const ResultadoBanco gravado =
        dm.acessoSql(QStringLiteral("UPDATE fornecclientes SET consumido = 'abc'"), QStringLiteral("AtualizaSaldo"));
    EXPECT_FALSE(gravado);
    EXPECT_EQ(gravado.resposta, QStringLiteral("ERR"));
    EXPECT_FALSE(gravado.erro.isEmpty());
}

TEST_F(ConsultasTest, AtualizaSaldoReportsAFailedUpdate)
{
    EXPECT_EQ(dm.Acesso_Sql(QStringLiteral("UPDATE fornecclientes SET consumido = :v WHERE id_cnpj = :c"),
                            QStringLiteral("AtualizaSaldo"),
                            {{QStringLiteral("v"), QStringLiteral("12.50")}, {QStringLiteral("c"), QStringLiteral("1")}}),
              QStringLiteral("OK"));
    const ResultadoBanco gravado =
        dm.acessoSql(QStringLiteral("UPDATE fornecclientes SET consumido = 'abc'"), QStringLiteral("AtualizaSaldo"));
    EXPECT_EQ(gravado.resposta, QStringLiteral("ERR"));
    EXPECT_EQ(gravado.erro, QStringLiteral("invalid input syntax for type numeric: \"abc\""));
}

TEST_F(ConsultasTest, CupomRowsBecomeEighteenFieldEntries)
{
    // Both columns hold fixed-width text, so the position of each piece matters: the tag cuts key
    // and record at set offsets and builds one entry per row.
    exec(QStringLiteral("CREATE TABLE cup (id_pk text, reg text)"));
    // leftJustified fills up to a total width, so each call sets the offset of the piece appended
    // next: filling to 15 puts the time at offset 15, to 79 the "N" at 79 and to 82 the number at
    // 82.
    auto pad = [](QString s, int n) { return s.leftJustified(n, u' '); };
    // The key reads as 01, 261214, 003, 000012345, 00 and a four-digit sequence. Fields 1, 3 and
    // 10 of the entry are cut from it.
    const QString head = QStringLiteral("01261214003000012345000000");           // sequence 0000
    const QString item = QStringLiteral("0126121400300001234500") + QStringLiteral("0001") + QStringLiteral("V");
    // The sequence orders the rows under ORDER BY id_pk and differs by kind of row: 0000 for the
    // opening one, 0001 for the item and 9998 for the payment.
    const QString tend = QStringLiteral("0126121400300001234500") + QStringLiteral("9998");
    QString headReg = pad(QString(), 15) + QStringLiteral("10:20:30");
    headReg = pad(headReg, 79) + QStringLiteral("N");
    headReg = pad(headReg, 82) + QStringLiteral("0000012345");
    // Offsets from 0: the code takes 0 to 13, the description 14 to 53, then come ten blanks, the
    // quantity from 64 and another ten digits from 74.
    const QString itemReg = QStringLiteral("07891234567895") + pad(QStringLiteral("ARROZ 5KG"), 40)
                            + pad(QString(), 10) + QStringLiteral("0000002000") + QStringLiteral("0000002490");
    // The name is filled to 17 characters after a three-digit code, so the amount starts at offset
    // 20.
    const QString tendReg = QStringLiteral("001") + pad(QStringLiteral("DINHEIRO"), 17) + QStringLiteral("0000002490");
    db::DbQuery q(&dm.FDConnection1);
    q.setSql(QStringLiteral("INSERT INTO cup VALUES (:k, :r)"));
    for (const auto &[k, r] : {std::pair{head, headReg}, std::pair{item, itemReg}, std::pair{tend, tendReg}})
    {
        q.ParamByName(QStringLiteral("k")).setAsString(k);
        q.ParamByName(QStringLiteral("r")).setAsString(r);
        q.ExecSQL();
    }
    const ResultadoBanco cupons =
        dm.acessoSql(QStringLiteral("SELECT id_pk, reg FROM cup ORDER BY id_pk"), QStringLiteral("Cupom"));
    // resposta is the key of the last row read; the entries themselves are in linhas.
    EXPECT_EQ(cupons.resposta, tend);
    const QStringList &registros = cupons.linhas;
    ASSERT_EQ(registros.size(), 3);
    // Le_Campo counts from 1, the first field being the one after the opening bar.
    auto field = [](const QString &entry, int n) { return TFuncGerais::Le_Campo(n, entry); };
    EXPECT_EQ(field(registros[0], 1), QStringLiteral("261214"));
    EXPECT_EQ(field(registros[0], 2), QStringLiteral("10:20:30"));
    EXPECT_EQ(field(registros[0], 3), QStringLiteral("003"));
    EXPECT_EQ(field(registros[0], 4), QStringLiteral("0000012345"));
    EXPECT_EQ(field(registros[0], 9), QStringLiteral("N"));
    EXPECT_EQ(field(registros[0], 10), QStringLiteral("000012345"));
    EXPECT_EQ(field(registros[1], 8), QStringLiteral("0001"));
    EXPECT_EQ(field(registros[1], 9), QString());  // an item clears the cancellation flag
    EXPECT_EQ(field(registros[1], 11), QStringLiteral("07891234567895"));
    EXPECT_EQ(field(registros[1], 12).trimmed(), QStringLiteral("ARROZ 5KG"));
    EXPECT_EQ(field(registros[1], 13), QStringLiteral("0000002000"));
    EXPECT_EQ(field(registros[1], 17), QStringLiteral("V"));
    EXPECT_EQ(field(registros[2], 15).trimmed(), QStringLiteral("DINHEIRO"));
    EXPECT_EQ(field(registros[2], 16), QStringLiteral("0000002490"));
    // The item's "V" is not carried into the payment entry, unlike its code in field 11. Values
    // kept from one row to the next are therefore cleared field by field, not all together.
    EXPECT_EQ(field(registros[2], 17), QString());
    EXPECT_EQ(field(registros[2], 11), QStringLiteral("07891234567895"));  // carried from the item
    // Eighteen fields, each closed by a bar, plus the opening bar make nineteen.
    EXPECT_EQ(registros[0].count(u'|'), 19);
}

TEST_F(ConsultasTest, DeleteRefusedByAReferenceNamesTheTable)
{
    exec(QStringLiteral("CREATE TABLE pai (id int PRIMARY KEY); CREATE TABLE filho (id int REFERENCES pai);"
                        "INSERT INTO pai VALUES (1); INSERT INTO filho VALUES (1);"));
    // QueryExecSQL takes no arguments: it runs whatever the shared Qry1 holds, so the text and its
    // parameters have to be set right before the call.
    dm.Qry1.setSql(QStringLiteral("DELETE FROM pai WHERE id = :id"));
    dm.Qry1.ParamByName(QStringLiteral("id")).setAsInteger(1);
    const ResultadoBanco recusada = dm.QueryExecSQL();
    EXPECT_FALSE(recusada);
    // The foreign key stops the delete, and the message names the table that still holds the
    // reference instead of passing on the database's text.
    EXPECT_EQ(recusada.erro, QStringLiteral("Não podemos Excluir porque está gravado na Tabela  \"filho\"."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT chamada FROM erros")), QStringLiteral("ExecSQL 0 DataModulo1"));
    // A statement that works right after a refused one must not bring the earlier error along.
    dm.Qry1.setSql(QStringLiteral("SELECT 1"));
    const ResultadoBanco feita = dm.QueryExecSQL();
    EXPECT_TRUE(feita);
    EXPECT_EQ(feita.erro, QString());
}

TEST_F(ConsultasTest, FixedLookUps)
{
    exec(QStringLiteral("INSERT INTO fornecclientes (id_cnpj, razaosocial, tipo_id) VALUES ('12345678000195', 'ACME', '0');"
                        "INSERT INTO ean (ean, id_prod) VALUES ('07891234567895', 10);"));
    const auto acme = dm.ChecaCnpjBanco(QStringLiteral("12345678000195"));
    ASSERT_TRUE(acme);
    EXPECT_EQ(QStringList({acme->cnpj, acme->razao, acme->tipo}),
              QStringList({QStringLiteral("12345678000195"), QStringLiteral("ACME"), QStringLiteral("0")}));
    // The text is compared as a value, quotes included, so it matches no partner.
    EXPECT_FALSE(dm.ChecaCnpjBanco(QStringLiteral("1' OR '1'='1")));
    EXPECT_EQ(dm.ChecaEanBanco(QStringLiteral("07891234567895")), QStringLiteral("EAN Já Existente"));
    EXPECT_EQ(dm.ChecaEanBanco(QStringLiteral("07890000000000")), QStringLiteral("EAN Não Encontrado"));
    const ResultadoBanco achado = dm.RetornaEan(QStringLiteral("SELECT ean, id_prod FROM ean WHERE ean = :e"),
                                                {{QStringLiteral("e"), QStringLiteral("07891234567895")}});
    EXPECT_TRUE(achado.achou());
    // The answer is id_prod, not the ean that was searched for; achou() tells a hit from an empty
    // result.
    EXPECT_EQ(achado.resposta, QStringLiteral("10"));
    EXPECT_FALSE(dm.RetornaEan(QStringLiteral("SELECT ean, id_prod FROM ean WHERE false")).achou());
}

TEST_F(ConsultasTest, ProductNamesAndBrandsLoad)
{
    // The rows go in with FEIJAO first, so the expected list shows that the load sorts. Ordering
    // by name and by id give the same result with this data.
    exec(QStringLiteral("INSERT INTO nomeprodutos (id_nomeproduto, nomeproduto) VALUES (2, 'FEIJAO'), (1, 'ARROZ');"
                        "INSERT INTO marcas (id_marca, nomemarca) VALUES (5, 'TIO JOAO');"));
    dm.BuscaProdMarcas();
    EXPECT_EQ(sessao().nomesProduto, QStringList({QStringLiteral("ARROZ-1"), QStringLiteral("FEIJAO-2")}));
    EXPECT_EQ(sessao().marcas, QStringList({QStringLiteral("TIO JOAO-5")}));

    // Without a connection the user gets a message and the load gives up before it empties the
    // lists, so windows that use them still have the earlier entries.
    dm.FDConnection1.close();
    dm.BuscaProdMarcas();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta"));
    EXPECT_EQ(sessao().nomesProduto.size(), 2);  // the lists keep their content
}

TEST_F(ConsultasTest, BlqueiaPedidoStampsTheOrder)
{
    // Holds the date still while this object lives, so data_imp is predictable: 31 December 2026
    // is stored as 261231.
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    exec(QStringLiteral("INSERT INTO pedidos_vendas (id_pedido) VALUES (42)"));
    // The id is taken out of a caption: "Ped. 42" has to reach the order with id_pedido 42.
    EXPECT_TRUE(dm.BlqueiaPedido(QStringLiteral("Ped. 42")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT data_imp FROM pedidos_vendas WHERE id_pedido = 42")),
              QStringLiteral("261231"));
    // The test fixes a date but states no time, so only the length of the stored hour is checked.
    EXPECT_EQ(scalar(QStringLiteral("SELECT length(hora_imp) FROM pedidos_vendas WHERE id_pedido = 42")),
              QStringLiteral("8"));
}

TEST_F(ConsultasTest, CompositeWalkSumsCostAndWeights)
{
    // A = 3 x C (nested composite) + 2 x B; C = 2 x D. A loses 10 % of weight, C gains 50 %.
    exec(QStringLiteral(
        "INSERT INTO produtos (id_produto, nivel, peso_liq, tipo_perda, perda_ganho) VALUES "
        "(1, '1', 0.5, 0, 0), (2, '1', 1.0, 0, 0), (100, '3', 0, 0, 10), (200, '2', 0, 1, 50), (300, '2', 0, 0, 0);"
        "INSERT INTO prodext (id_prodext, id_prod, id_loja, custunit) VALUES "
        "('000000000101', 1, 1, 2.00), ('000000000201', 2, 1, 1.50);"
        "INSERT INTO composto (id_prodbase, id_proditem, qtde) VALUES (100, 200, 3), (100, 1, 2), (200, 2, 2), (300, 1, 1);"));
    // In the rows above A is product 100, C is 200, B is 1 and D is 2. Product 300 holds one B,
    // and 999 does not exist.
    SomaComposto soma;
    auto walk = [&](const char *code)
    {
        // Fresh totals for each walk, so nothing of an earlier one is counted again.
        soma = SomaComposto{};
        return dm.SomaPesoComposto(QString::fromLatin1(code), QStringLiteral("01"), Money(1), soma);
    };
    ASSERT_TRUE(walk("100"));
    EXPECT_EQ(soma.custo.toString(), QStringLiteral("13.0000"));  // 3*2*1.50 + 2*2.00
    EXPECT_EQ(soma.pesoCad.toString(), QStringLiteral("7.0000")); // 6*1.0 + 2*0.5
    // A's loss reaches only its direct simple item B, where 2 becomes 1.8. What comes through C
    // has C's gain alone, 6 becoming 9. Cutting the whole sum by 10 % would give 9.0 instead of
    // 9.9.
    EXPECT_EQ(soma.peso.toString(), QStringLiteral("9.9000"));    // 9*1.0 (C +50%) + 1.8*0.5 (A -10%)

    // a composite of a single item is walked too
    ASSERT_TRUE(walk("300"));
    EXPECT_EQ(soma.custo.toString(), QStringLiteral("2.0000"));
    EXPECT_FALSE(walk("999"));
}
}
