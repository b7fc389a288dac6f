// Every server function that writes a text refuses one longer than its column with the Portuguese message naming
// the field, whether it answers its refusals or raises them, and writes nothing.
#include "platform/db/DbQuery.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using db::DbError;
using db::DbQuery;

namespace
{
// Checks length limits through a table of calls, each carrying one text too long for its column.
// For each row the test reads the column's width from the live schema, counts the rows, runs the
// call, compares the answer with the expected sentence and counts again. Since the width is read
// at run time, a case survives a changed column for as long as its text stays longer than the new
// width. Two further tests call the server's length and error-text helpers directly and check the
// SQLSTATE that the caller sees.
struct TextoLongo
{
    // Only a label for failure output, never executed. It need not be a real function name: the
    // "grupespecial_itens" case calls ins_grupespecial_002, and the two ins_produto_001 cases
    // differ by a suffix.
    const char *funcao;
    // Every other argument has to get past the function's checks up to the point under test,
    // because the answer is compared in full and must name this one field. In the ins_tef_001 case
    // the first transaction has a nine-character coupon and the second one of ten, so the refusal
    // has to point at position 2 and the first transaction must not be stored either.
    const char *chamada;  // the call, with the over-long text
    // Matched as a plain string against information_schema, so it must be spelt as the catalogue
    // stores it, in lower case. It is the table where the text would land, which need not be the
    // function's main one: the eCommerce case of ins_produto_001 names ecommerce, not produtos.
    const char *tabela;   // the column that would hold it
    // Together with tabela it selects the width put into the message, so a wrong pair makes the
    // comparison fail even when the function refuses correctly.
    const char *coluna;
    // The "informados" number is a literal and must change together with the text in chamada:
    // repeat('O', 66) goes with "informados 66". In the eCommerce case a line break follows the
    // 221 letters and is not part of the expected count. Functions that take lists put the
    // position before the sentence, as in "Linha 1 da DRE: ".
    const char *esperado; // %1: the column's length as the live schema declares it
    // Must yield a single value. Where a call would fill several tables their counts are added, so
    // that a parent row left behind without its children still shows: 3 groups and 5 items give 8
    // before the call and must give 8 after it.
    const char *gravados; // rows the call would have written
};

// 25 of them: ope_fecha.nome_ope may grow, so the operator's name is longer than any width it may take.
const TextoLongo Casos[] = {
    {"ins_fechaop_001",
     "SELECT ins_fechaop_001('01', '261216', '001', 10, 7, repeat('N', 31), '261217', '10:00:00', 'quilpo', 10, 0, "
     "'')",
     "ope_fecha", "nome_ope", "O campo Nome do Operador aceita no máximo %1 caracteres (informados 31).",
     "SELECT count(*) FROM ope_fecha"},
    {"ins_produto_001 (eCommerce)",
     "SELECT ins_produto_001(descricaop => 'PRODUTO', idnomeprodutop => '0000001', idmarcap => '0000001', "
     "idunidadep => '0000001', qtdunidadep => '1', familiap => NULL, grupofamiliap => '0', impgondolap => '0', "
     "controlaestoqp => '1', sazonalp => '0', sazoinip => '', sazofimp => '', categoriap => '01', cnpjfabp => '', "
     "inifidelp => '', fimfidelizadop => '', vendafidelp => '0', vendapadraop => '1', tipoprodutop => '0', "
     "especprodutop => '0', confirmaprecop => '0', desmembrakitp => '0', validadediasp => '0', "
     "medcontroladop => '0', registromsp => '', solicitavendedorp => '0', tipocomissaop => '0', comissaop => '0', "
     "multiplicacaop => '0', permitedescontop => '0', minimop => '0', temporeposicaop => '0', mensagemp => '', "
     "fabmercadoriap => '0', classificacaop => '0', ncmp => '', cestp => '', origemp => '0', perfilfiscalp => '0', "
     "beneffiscalp => '', cfopp => '', icmforap => '0', modbcp => '0', modbcstp => '0', icmsp => '0', "
     "redicmsp => '0', icmsstp => '0', redstp => '0', mvap => '0', mvaforap => '0', ipip => '0', fecpp => '0', "
     "exportaecomp => '1', tipoexportacaop => '0', tipocargap => '0', inipromoecomp => '', fimpromoecomp => '', "
     "vendapromoecomp => '0', nivelp => '', gondolap => '', cstpiscofinsp => '0', cstipip => '0', natrecp => '', "
     "cst3090p => '', unidadep => '', qtdcaixap => '0', pesobrutop => '0', alturap => '0', largurap => '0', "
     "comprimentop => '0', pesoliqp => '0', perdaganhop => '0', tipoperdap => '2', tempoprodp => '00:00:00', "
     "markupp => '0', eansp => '', fornec_codigosp => '', compostop => '', prodextp => '0|1' || repeat('|', 60), "
     "ecommercep => '0|0|PRODUTO|010101|foto.jpg|' || repeat('D', 221) || E'\\n|261217|261217')",
     "ecommerce", "desc_det", "O campo Descrição Detalhada do eCommerce aceita no máximo %1 caracteres (informados 221).",
     "SELECT (SELECT count(*) FROM produtos) + (SELECT count(*) FROM prodext) + (SELECT count(*) FROM ecommerce)"},
    {"ins_produto_001 (descrição)",
     "SELECT ins_produto_001(descricaop => repeat('P', 51), idnomeprodutop => '', idmarcap => '', idunidadep => '', "
     "qtdunidadep => '', familiap => '', grupofamiliap => '', impgondolap => '', controlaestoqp => '', "
     "sazonalp => '', sazoinip => '', sazofimp => '', categoriap => '', cnpjfabp => '', inifidelp => '', "
     "fimfidelizadop => '', vendafidelp => '', vendapadraop => '', tipoprodutop => '', especprodutop => '', "
     "confirmaprecop => '', desmembrakitp => '', validadediasp => '', medcontroladop => '', registromsp => '', "
     "solicitavendedorp => '', tipocomissaop => '', comissaop => '', multiplicacaop => '', permitedescontop => '', "
     "minimop => '', temporeposicaop => '', mensagemp => '', fabmercadoriap => '', classificacaop => '', "
     "ncmp => '', cestp => '', origemp => '', perfilfiscalp => '', beneffiscalp => '', cfopp => '', icmforap => '', "
     "modbcp => '', modbcstp => '', icmsp => '', redicmsp => '', icmsstp => '', redstp => '', mvap => '', "
     "mvaforap => '', ipip => '', fecpp => '', exportaecomp => '', tipoexportacaop => '', tipocargap => '', "
     "inipromoecomp => '', fimpromoecomp => '', vendapromoecomp => '', nivelp => '', gondolap => '', "
     "cstpiscofinsp => '', cstipip => '', natrecp => '', cst3090p => '', unidadep => '', qtdcaixap => '', "
     "pesobrutop => '', alturap => '', largurap => '', comprimentop => '', pesoliqp => '', perdaganhop => '', "
     "tipoperdap => '', tempoprodp => '', markupp => '', eansp => '', fornec_codigosp => '', compostop => '', "
     "prodextp => '0|1' || repeat('|', 60))",
     "produtos", "descricao", "O campo Descrição aceita no máximo %1 caracteres (informados 51).",
     "SELECT count(*) FROM produtos"},
    {"ins_tef_001",
     "SELECT ins_tef_001('261217', '01', '001|VISA|1|A|000000001|50.00|001|MASTER|2|B|' || repeat('9', 10) || "
     "'|30.00')",
     "cartaoanalitico", "nota",
     "TEF: transação na posição 2: O campo Cupom do Cartão aceita no máximo %1 caracteres (informados 10).",
     "SELECT count(*) FROM cartaoanalitico"},
    {"ins_bcoentracp_001",
     "SELECT ins_bcoentracp_001('0001', '00001', '00000000001', '261217', 'DOC', 10, '01.01.01', '01', "
     "repeat('O', 66), 1, '0002', '00001', '00000000001', '01.01.01', '01', 'x')",
     "bco_extrato", "obs", "O campo Observação aceita no máximo %1 caracteres (informados 66).",
     "SELECT count(*) FROM bco_extrato"},
    {"ins_bcosaidacp_001",
     "SELECT ins_bcosaidacp_001('0001', '00001', '00000000001', '261217', 'DOC', 10, '01.01.01', '01', 'x', 1, "
     "'0002', '00001', '00000000001', '01.01.01', '01', repeat('O', 70))",
     "bco_extrato", "obs", "O campo Observação aceita no máximo %1 caracteres (informados 70).",
     "SELECT count(*) FROM bco_extrato"},
    {"ins_pagto_001",
     "SELECT ins_pagto_001('00000000000191', '000000001', '001', '001', '0001', '00001', '00000000001', 'DOC', "
     "'261217', '10.00', '01.01.01', repeat('O', 66), '01', '1', '1', '10.00')",
     "bco_extrato", "obs", "O campo Observação aceita no máximo %1 caracteres (informados 66).",
     "SELECT (SELECT count(*) FROM bco_extrato) + (SELECT count(*) FROM parcelas_baixa)"},
    {"ins_pagtodiv_001",
     "SELECT ins_pagtodiv_001('0001', '00001', '00000000001', 'DOC', '261217', '10.00', repeat('O', 66), '01', "
     "'1', '')",
     "bco_extrato", "obs", "O campo Observação aceita no máximo %1 caracteres (informados 66).",
     "SELECT count(*) FROM bco_extrato"},
    {"ins_estorno_001",
     "SELECT ins_estorno_001('1', 'DOC', '261217', repeat('O', 66), '01', '1', '10.00')", "bco_extrato", "obs",
     "O campo Observação aceita no máximo %1 caracteres (informados 66).", "SELECT count(*) FROM bco_extrato"},
    {"ins_estorno_002",
     "SELECT ins_estorno_002('1', 'DOC', '261217', repeat('O', 66), '01', '1', '10.00')", "bco_extrato", "obs",
     "O campo Observação aceita no máximo %1 caracteres (informados 66).", "SELECT count(*) FROM bco_extrato"},
    {"ins_recebdiv_001",
     "SELECT ins_recebdiv_001('0001', '00001', '00000000001', 'DOC', '261217', '0', repeat('O', 66), '01', '1', '')",
     "bco_extrato", "obs", "O campo Observação aceita no máximo %1 caracteres (informados 66).",
     "SELECT count(*) FROM bco_extrato"},
    {"ins_rececli_001",
     "SELECT ins_rececli_001('0001', '00001', '00000000001', 'DOC', '261217', '0', repeat('O', 66), '01', '1', "
     "'0,00', '0,00', '000000001', '001', '001', '01', '')",
     "bco_extrato", "obs", "O campo Observação aceita no máximo %1 caracteres (informados 66).",
     "SELECT (SELECT count(*) FROM bco_extrato) + (SELECT count(*) FROM parcelas)"},
    {"ins_notacontas_001",
     "SELECT ins_notacontas_001('00000000000191000000001001', '01', '00000000000191', '000000001', '001', "
     "'261217', '261217', '261217', '10:00:00', '1', '10.00', repeat('O', 81), '')",
     "notacontas", "observacao", "O campo Observação aceita no máximo %1 caracteres (informados 81).",
     "SELECT (SELECT count(*) FROM notacontas) + (SELECT count(*) FROM parcelas)"},
    {"ins_grupespecial_002",
     "SELECT ins_grupespecial_002(repeat('G', 21), '261217', 'quilpo', '1|PRODUTO|261217|quilpo')", "grespec",
     "descgr", "O campo Descrição do Grupo aceita no máximo %1 caracteres (informados 21).",
     "SELECT (SELECT count(*) FROM grespec) + (SELECT count(*) FROM grespecitens)"},
    {"grupespecial_itens",
     "SELECT ins_grupespecial_002('GRUPO', '261217', 'quilpo', '1|' || repeat('P', 51) || '|261217|quilpo')",
     "grespecitens", "descproduto", "O campo Descrição do Produto aceita no máximo %1 caracteres (informados 51).",
     "SELECT (SELECT count(*) FROM grespec) + (SELECT count(*) FROM grespecitens)"},
    {"ins_gruplinhaproduto_001", "SELECT ins_gruplinhaproduto_001(repeat('L', 21), '1')", "grlinhas", "descricao",
     "O campo Descrição da Linha aceita no máximo %1 caracteres (informados 21).",
     "SELECT (SELECT count(*) FROM grlinhas) + (SELECT count(*) FROM grlinhaitens)"},
    {"ins_loja_usuario_001",
     "SELECT ins_loja_usuario_001('11222333000181', '', repeat('R', 46), 'FANTASIA', '', '', '', '', '', 'SP', '', "
     "'', '35', '', 0, 0, 0, '1', '', '', '', '', '', '', '', '', (SELECT min(id_usuario) FROM usuarios))",
     "lojas", "razao_soc", "O campo Razão Social aceita no máximo %1 caracteres (informados 46).",
     "SELECT (SELECT count(*) FROM lojas) + (SELECT count(*) FROM usu_lojas)"},
    {"ins_usuario_loja_001",
     "SELECT ins_usuario_loja_001(repeat('U', 46), 'novo', md5('senha1'), 'quilpo', current_date, 'quilpo', "
     "current_date, '8416', 1, '')",
     "usuarios", "nome_usuario", "O campo Nome do Usuário aceita no máximo %1 caracteres (informados 46).",
     "SELECT (SELECT count(*) FROM usuarios) + (SELECT count(*) FROM usu_lojas)"},
    {"ins_pedidos_001",
     "SELECT ins_pedidos_001('1', '00000000000191', '0', '1', '0', '0', '0', '0', '0', '0', '0', '', '', '0', '0', "
     "'0', '0', '0', '0', '261217', '10:00:00', '1', '1', repeat('O', 121), '', repeat('|', 34), 1, '', '01', 1, "
     "'10:00:00', '261217', 0, '0')",
     "pedidos", "obs1", "O campo Observação 1 aceita no máximo %1 caracteres (informados 121).",
     "SELECT (SELECT count(*) FROM pedidos) + (SELECT count(*) FROM pedidos_itens)"},
    {"ins_pedidos_002",
     "SELECT ins_pedidos_002('0', '1', '0', '0', '0', '0', '0', '0', '0', '', '0', '0', '0', '0', '0', '0', '261217', "
     "'10:00:00', '1', '', repeat('O', 125), '', 1, 0, '0')",
     "pedidos", "obs2", "O campo Observação 2 aceita no máximo %1 caracteres (informados 125).",
     "SELECT count(*) FROM pedidos_itens"},
    {"ins_pedvenda_001",
     "SELECT ins_pedvenda_001('1', '0', '261217', '10:00:00', '', '', repeat('C', 46), '', '', '0', '1', 'CARRO', "
     "'1|1|1')",
     "pedidos_vendas", "nome_conf", "O campo Nome do Conferente aceita no máximo %1 caracteres (informados 46).",
     "SELECT count(*) FROM pedidos_vendas"},
    {"ins_producao_001",
     "SELECT retorno FROM ins_producao_001(1, 'PRODUTO', '00:10:00', 'G', '261217', '10:00:00', 1, 1, 1, 1, 1, "
     "repeat('O', 181), 1, 1, '')",
     "ordem_prod", "obs", "O campo Observação aceita no máximo %1 caracteres (informados 181).",
     "SELECT count(*) FROM ordem_prod"},
    {"ins_dre_001", "SELECT ins_dre_001(0, 'DRE', 'T1|' || repeat('D', 61) || '| |T| ')", "dre_filho", "desc1",
     "Linha 1 da DRE: O campo Descrição aceita no máximo %1 caracteres (informados 61).",
     "SELECT (SELECT count(*) FROM dre_pai) + (SELECT count(*) FROM dre_filho)"},
    {"ins_concilia_001",
     "SELECT ins_concilia_001('0001', '00001', '00000000001', '1', "
     "rpad('000100000000001ABC', 35, '.') || '|261217|10.00|DOC|0|' || repeat('M', 36), '')",
     "extrato_ofx", "cp_memo", "O campo Histórico do Extrato aceita no máximo %1 caracteres (informados 36).",
     "SELECT count(*) FROM extrato_ofx"},
    {"ins_componentes_where_001", "SELECT ins_componentes_where_001('frmX', '1234567', 'TfrmX', 'X')",
     "componentes", "numero_ordem", "O campo Número de Ordem aceita no máximo %1 caracteres (informados 7).",
     "SELECT count(*) FROM componentes"},
    {"ins_nota_001",
     "SELECT ins_nota_001('00000000000191000000001001', '0', '01', '00000000000191', '000000001', '001', '55', "
     "'261217', '261217', '261217', '10:00:00', '1', '10', '10', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', "
     "'0', '0', '0', '0', '', 'M', '0', '1', '1', '0', '1', '1', 'E', '1', '1', '1', '1', '', '', '35', '', "
     "repeat('9', 21), '55', '', '', 'COMPRA', '', '', '', '')",
     "nota", "ie_emit", "O campo Inscrição Estadual do Emitente aceita no máximo %1 caracteres (informados 21).",
     "SELECT count(*) FROM nota"},
};

// Adds to the shared database fixture one helper that turns both styles of refusal into a plain
// string, so the table needs no column saying which style a function uses.
class TamanhoFuncoesTest : public testdb::SharedDbTest
{
protected:
    // The function's answer, or what it raised: either way what the caller shows.
    static QString resposta(const QString &sql)
    {
        try
        {
            // A function that answers its refusals ends here, its statement having succeeded. A
            // call that wrongly accepts the text also returns here, and its ordinary answer then
            // fails the comparison with the expected sentence.
            return scalar(sql);
        }
        catch (const DbError &e)
        {
            // The message is compared whole, so a raised refusal must carry the Portuguese
            // sentence with nothing added around it. Exceptions of other types are not caught and
            // fail the test.
            return e.message();
        }
    }
};

TEST_F(TamanhoFuncoesTest, EveryFunctionRefusesATextLongerThanItsColumnNamingTheFieldAndWritesNothing)
{
    for (const TextoLongo &c : Casos)
    {
        // All cases share the same assertion lines, so without this trace a failure would not tell
        // which call caused it. It lasts for one pass of the loop.
        SCOPED_TRACE(c.funcao);
        // PostgreSQL reports a null length here for types without a declared limit, such as text,
        // so a case only makes sense for a column with a bounded type.
        const QString largura = scalar(
            QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                           "WHERE table_schema = 'public' AND table_name = '%1' AND column_name = '%2'")
                .arg(QLatin1String(c.tabela), QLatin1String(c.coluna)));
        // Stops before an empty width is put into the expected sentence, which would hide a
        // misspelt table or column behind a confusing mismatch. ASSERT leaves the whole test, so
        // the cases after this one do not run, whereas a failed EXPECT below lets the loop go on.
        ASSERT_FALSE(largura.isEmpty());
        // Has to be read before the call. The comparison is with this count rather than with zero
        // because the tables may already hold rows: one case takes its user id from usuarios.
        const QString antes = scalar(QString::fromUtf8(c.gravados));
        // With a width of 20 for grlinhas.descricao, the ins_gruplinhaproduto_001 case expects "O
        // campo Descrição da Linha aceita no máximo 20 caracteres (informados 21)."
        EXPECT_EQ(resposta(QString::fromUtf8(c.chamada)), QString::fromUtf8(c.esperado).arg(largura));
        // Matters most for functions that answer with text: their statement succeeds, so rows
        // inserted before the refusal would stay. A raised error already undoes its own statement.
        EXPECT_EQ(scalar(QString::fromUtf8(c.gravados)), antes);
    }
}

// Pins both sides of the limit on grlinhas.descricao: 21 characters are refused and 20 pass, so
// the width itself is allowed. Unlike the table of cases, these numbers are fixed and must follow
// any change to that column.
TEST_F(TamanhoFuncoesTest, RaisedRefusalCarriesItsOwnStateAndATextThatFitsPasses)
{
    try
    {
        scalar(QStringLiteral("SELECT confere_tamanho('grlinhas', jsonb_build_object('descricao', repeat('x', 21)))"));
        // Reached only when the call returns normally. Without it the catch block would be skipped
        // and the test would pass without having checked anything.
        ADD_FAILURE() << "no refusal";
    }
    catch (const DbError &e)
    {
        // The state separates a deliberate refusal from 22001, which the database itself reports
        // for a text that is too long.
        EXPECT_EQ(e.sqlState(), "VQ001");
    }
    // texto_tamanho answers null when there is nothing to refuse, where confere_tamanho raises.
    // The numeric id_grlinha shows that a value that is not text can sit in the same object
    // without causing a refusal.
    EXPECT_EQ(scalar(QStringLiteral("SELECT texto_tamanho('grlinhas', jsonb_build_object('descricao', repeat('x', 20), "
                                    "'id_grlinha', 7)) IS NULL")),
              "True");
}

// An error no function foresaw: what a function answering its failures as text answers, and what any statement
// shows, is Portuguese with the limit, never the database's English text.
TEST_F(TamanhoFuncoesTest, AnUnforeseenTextTooLongReadsPortuguese)
{
    // The 25 in the answer can only come from the English message passed in, so the limit is
    // carried over from that text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT texto_erro('22001', 'value too long for type character varying(25)')")),
              "Texto maior que o campo permite (máximo de 25 caracteres).");
    // A message raised by a function under the general state P0001 is already meant for the user
    // and must come back unchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT texto_erro('P0001', 'Loja inválida')")), "Loja inválida");
    // A temporary table belongs to its session, so the insert below must use the same connection.
    // IF NOT EXISTS lets the test run again on a session that already has the table.
    conn().execScript(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tamanho_curto (c varchar(2))"));
    try
    {
        // Three letters for a varchar(2). PostgreSQL refuses surplus characters unless they are
        // all spaces, which it would cut silently, so the text must not end in blanks. No server
        // function takes part, so the translation has to happen on the error's way to DbError.
        conn().execScript(QStringLiteral("INSERT INTO tamanho_curto VALUES ('yyy')"));
        ADD_FAILURE() << "no error";
    }
    catch (const DbError &e)
    {
        // Only the wording is translated. The original state is kept, so callers can still branch
        // on it.
        EXPECT_EQ(e.sqlState(), "22001");
        // The limit shown is the declared width, 2, not the 3 characters that were sent.
        EXPECT_EQ(e.message(), "Texto maior que o campo permite (máximo de 2 caracteres).");
    }
}
} // namespace
