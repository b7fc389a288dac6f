/*
 * Checks the database schema, its seed rows and its update scripts against a live PostgreSQL
 * server. Catalogue tests read information_schema and pg_catalog through the connection shared by
 * the fixture and compare names as ordered lists, and two parameterised suites take their expected
 * records and upserts from tables of constants. Tests that write rows through the shared
 * connection do so inside a transaction they roll back. Tests that change a schema or replace data
 * take a database of their own, run psql or a shell script as a child process through comServidor,
 * and read its exit code and error output. Update tests run the script twice where they must prove
 * that a second run changes nothing.
 */
#include "platform/db/DbQuery.h"
#include "platform/db/ReferenciaCadastro.h"
#include "support/Cadastros.h"
#include "support/TestDb.h"

#include <QCryptographicHash>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using db::DbQuery;

namespace
{
using Names = std::vector<std::string>;

// Splits a space-separated list into names. Empty parts are skipped, so an empty text gives an
// empty list rather than one empty name; the record of contas_500 relies on this to say that the
// table has no primary key.
Names words(const char *text)
{
    Names out;
    for (const QString &w : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back(w.toStdString());
    return out;
}

// Adds catalogue helpers to the shared-connection fixture. They return names in a fixed order as a
// vector, so one EXPECT_EQ compares order, count and spelling together and prints both lists when
// they differ.
class SchemaTest : public testdb::SharedDbTest
{
protected:
    // First column of every row of a statement with an optional :t parameter.
    static Names column(const QString &sql, const QString &t = {})
    {
        DbQuery q(&conn());
        q.setSql(sql);
        // The parameter is bound only when the statement has one, so the same helper serves
        // queries over the whole schema and queries about a single table.
        if (q.FindParam(QStringLiteral("t")))
            q.ParamByName(QStringLiteral("t")).setAsString(t);
        q.Open();
        Names out;
        for (; !q.Eof(); q.Next())
            out.push_back(q.Fields(0).AsString().toStdString());
        return out;
    }
    static Names columnsOf(const QString &table)
    {
        // ordinal_position gives the order in which the columns are stored, which is what the
        // record tests compare. A table that does not exist gives an empty list here, not an
        // error.
        return column(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                     "WHERE table_schema = 'public' AND table_name = :t ORDER BY ordinal_position"),
                      table);
    }
    static Names primaryKeyOf(const QString &table)
    {
        // Sorting by the position inside indkey returns the columns in the order of the key, which
        // may differ from their order in the table. A table without a primary key gives an empty
        // list, while a table that does not exist makes the regclass cast fail with an error.
        return column(QStringLiteral("SELECT a.attname FROM pg_index i "
                                     "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey) "
                                     "WHERE i.indrelid = ('public.' || :t)::regclass AND i.indisprimary "
                                     "ORDER BY array_position(i.indkey, a.attnum)"),
                      table);
    }
};

TEST_F(SchemaTest, EveryTableOfTheSystemExists)
{
    // The list is checked in one direction: each name here must exist, but a table that is in the
    // database and not in this list does not fail the test. A new table has to be added here to be
    // covered.
    const Names expected = words(
        "alt_precos avariastrocas avariastrocasbaixas avariastrocasfornec bancos bco_extrato bco_lanctos bco_link "
        "beneficios_icms carta_correcao cartaoanalitico cartaotaxas cartoes categorias cfop cheques cli_fidelizado "
        "componentes composto compradores conf_gerais conf_nfe configuracao_sistema contador contas_500 convenios "
        "conveniositens cupomfuncionario cupons depto_secoes despesas destinos devolucoes dre_filho dre_pai dre_trab "
        "ean ecommerce erros extrato_ofx fechafim_itens finalizadoras finalizadoraspdv fornec_codigos fornecclientes "
        "grespec grespecitens grlinhaitens grlinhas grupoofertas ibpt ibs_cbs imagens integracaofiscal invent_layout "
        "invent_layoutdel itensoferta lembretes linha_compradores log_alteracoes logfimdia lojas marcas municipios "
        "nat_receita ncm nfe_lojas nomeprodutos nota nota_items notacontas ope_fecha ope_fecha_filho orca orca_itens "
        "ordem_prod ordem_prod_itens pagueleveitens paguexlevey par_sobrafalta param_nfce parcelas parcelas_obs "
        "pdv_loja pdv_rotinas pedidos pedidos_itens pedidos_venda_itens pedidos_vendas perfil_fiscal perfilitens "
        "perfilprogramas perfilusuarios prod_estatico prod_exclu prodext produtos receitas reclassificacao rotas "
        "servicos_tab421 tab_auxiliar tab_proc talaocheque transf_header transferencias unidades usu_lojas usu_pdv "
        "usuarios veiculos vendas vendedor vendedores_ajudantes vendedores_rotas nota_cancelada");
    // BASE TABLE leaves views out, so a table turned into a view would be reported as missing.
    // That is also why convenioscons is checked apart from the list, as a view with its own
    // columns.
    const Names tables = column(QStringLiteral(
        "SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' AND table_type = 'BASE TABLE'"));
    for (const std::string &t : expected)
        EXPECT_NE(std::find(tables.begin(), tables.end(), t), tables.end()) << t;

    EXPECT_EQ(scalar(QStringLiteral("SELECT table_type FROM information_schema.tables "
                                    "WHERE table_schema = 'public' AND table_name = 'convenioscons'")),
              QStringLiteral("VIEW"));
    EXPECT_EQ(columnsOf(QStringLiteral("convenioscons")), words("id_convenio desc_conv inicio fim criado alterado"));
}

TEST_F(SchemaTest, NamesAreUnquotedLowerCase)
{
    // The query selects the offenders, so an empty list is the pass and a failure prints the names
    // at fault. PostgreSQL folds unquoted names to lower case; a column created as "IdLoja" would
    // need quotes in each statement that uses it, and idloja would not find it.
    EXPECT_EQ(column(QStringLiteral("SELECT table_name || '.' || column_name FROM information_schema.columns "
                                    "WHERE table_schema = 'public' AND (table_name <> lower(table_name) "
                                    "OR column_name <> lower(column_name) OR column_name !~ '^[a-z_][a-z0-9_]*$')")),
              Names{});
}

TEST_F(SchemaTest, MoneyAndQuantitiesKeepFourDecimals)
{
    // Precision 18 with scale 4 leaves 14 digits before the decimal point, so the largest value is
    // 99999999999999.9999. The query lists columns declared with other figures, such as
    // numeric(10,2), as table.column.
    EXPECT_EQ(column(QStringLiteral("SELECT table_name || '.' || column_name FROM information_schema.columns "
                                    "WHERE table_schema = 'public' AND data_type = 'numeric' "
                                    "AND (numeric_precision <> 18 OR numeric_scale <> 4)")),
              Names{});
}

// The expected shape of one table. Both lists are separated by spaces and are order-sensitive:
// columns follow the stored order and key follows the order of the primary key.
struct RecordCase
{
    const char *table;
    const char *columns;
    // Empty when the table has no primary key, as for contas_500.
    const char *key;
};

// googletest finds this overload by argument-dependent lookup and prints the table name in place
// of the raw bytes of the struct.
void PrintTo(const RecordCase &c, std::ostream *os)
{
    *os << c.table;
}

// SchemaTest already derives from the googletest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class OrderedRecordTest : public SchemaTest, public ::testing::WithParamInterface<RecordCase>
{
};

// The change log pairs a select of the whole record with the catalogue's columns by position.
TEST_P(OrderedRecordTest, ColumnsInRecordOrderAndKey)
{
    const RecordCase &c = GetParam();
    // Whole lists are compared, so a column that is added, dropped or moved fails, even when the
    // other columns still match. A column appended to the table must be appended to its entry in
    // records as well.
    EXPECT_EQ(columnsOf(QString::fromLatin1(c.table)), words(c.columns));
    EXPECT_EQ(primaryKeyOf(QString::fromLatin1(c.table)), words(c.key));
}

// The position of a name is part of the expectation. Sorting a list or grouping related columns
// would break the test although the same names are present.
const RecordCase records[] = {
    {"produtos",
     "id_produto descricao id_nomeproduto id_marca id_unidade familia grupo_familia imp_gondola controla_estoq "
     "sazonal sazo_ini sazo_fim categoria cnpj_fab ini_fidel fim_fidelizado venda_fidel venda_padrao tipo_produto "
     "espec_produto confirma_preco desmembra_kit validade_dias med_controlado registro_ms solicita_vendedor "
     "tipo_comissao comissao multiplicacao permite_desconto minimo tempo_reposicao mensagem fab_mercadoria "
     "classificacao ncm cest origem perfil_fiscal benef_fiscal cfop icms_fora mod_bc mod_bcst icms red_icms icms_st "
     "red_st mva mva_fora ipi fecp exporta_ecom tipo_exportacao tipo_carga ini_promo_ecom fim_promo_ecom "
     "venda_promo_ecom nivel gondola cst_piscofins cst_ipi nat_rec cst_30_90 unidade qtdcaixa pesobruto altura "
     "largura comprimento qtd_unidade peso_liq tipo_perda perda_ganho tempo_prod markup ativo u_venda u_compra "
     "id_cbsibs custoper",
     "id_produto"},
    {"prodext",
     "id_prodext ativo id_prod id_loja minimo ideal media_dia venda custunit custmed custimpo custfisc alt_data "
     "dat_cad dat_exc dat_preco qtest usu_alt flag_alt alt_hora alt_custo hora_custo usu_custo fl_inv qtd_inv cgcu "
     "notau ult_venda ult_compra compraloja vendeloja abc quebra_estimada localizacao desc_gondola comp_gond alt_gond "
     "larg_gond and_gond qtd_gond qtd_min comp_prat alt_prat larg_prat pale_base pale_alt pale_total pale_peso "
     "temp_max temp_min vida empilha_max rua predio nivel perecivel fragil lado ini_med fim_med ini_abc fim_abc "
     "serieu custmfisc custadm pst_fecp predbc_st vl_st_compra dataimp horaimp dataefe horaefe situacao",
     "id_prodext"},
    {"fornecclientes",
     "id_cnpj inscricao razaosocial fantasia contato tip_icms email endereco numero complemento bairro cidade estado "
     "cep cod_uf cod_mun fones observacoes pr1 pr2 pr3 pr4 pr5 cc_cr_efe cc_db_efe cc_cr_aqui cc_db_aqui cd_despesa "
     "tipo_id data_cad data_alt crt ddd celular clifunc limite consumido conv1 conv2 conv3 tipcli",
     "id_cnpj"},
    {"lojas",
     "id_loja cnpj inscricao razao_soc fantasia endereco numero complemen bairro cidade uf cep fone cod_uf cod_mun "
     "num_func num_check metros regime email gerente serie senhacert validade caminho leitura gravacao serie_atual cd",
     "id_loja"},
    {"nota",
     "id_nf tpnf loja cnpj nota serie modelo emissao recebimento dtdg hora_dg id_usu vltotal vlprod frete encargos "
     "desconto seguro base_icms vl_icms base_st vl_st fecpicms fecpst perfecp ipi pis cofins chave_nfe tipo_lanc "
     "indpag tpemis finfnfe procemi crt inddest tipo_nf indfinal indpres iddest tpimp dhcont refnfe cuf ref_nfp "
     "ie_emit model refcte iest natop nfreg inf_adic",
     "id_nf"},
    {"nota_items",
     "id_nfi tpnf loja cnpj nota serie sequencia cfop modelo recebimento dtdg hora_dg cean extipi ucom qcom vuncom "
     "vprod ceantrib utrib qtrib vfrete vseg vdesc voutro indtot nitemped origem cst modbc vbc picms redbc vicms "
     "vicmsdeson motdesicms modbcst pmvast predbcst picmsst vicmsst pdif vicmsdif vicmsop vbcstret vicmsstret csosn "
     "vbcipi pipi vunidipi vipi cstpis vbcpis ppis vpis cstcofins vbccofins pcofins vcofins xped cprod xprod dval "
     "dfab cstipi nlote pfecp fecpicms fecpst qtd_entrada id_prod custunit custmed custfisc custmfisc ncm cest "
     "custimpo custant venda2 vbcst pfecpst cbenef tipo_nf cst_ibs class_ibs qtd_estoque",
     "id_nfi"},
    {"parcelas",
     "id_parc tipo cnpj nota serie parcela vencto valor bco ag cc doc datpag vlpago desp_rec dat_alt hora_alt "
     "usuario id_loja origem_receita id_cartao chave_cartao condicao",
     "id_parc"},
    {"usuarios",
     "id_usuario nome_usuario login_usuario senha usu_cad dat_cad usu_alt dat_alt tipo_usuario id_perfil_fk",
     "id_usuario"},
    {"param_nfce", "tipo_busca pref_suf fuso_horario tipo_pasta pasta_busca pasta_versao id_param", "id_param"},
    {"contas_500",
     "cc_merc pp_merc cc_matpr pp_matpr cc_embal pp_embal cc_proces pp_proces cc_prodaca pp_prodaca cc_subprod "
     "pp_subprod cc_prodint pp_prodint cc_consumo pp_consumo cc_ativo pp_ativo cc_serv pp_serv cc_outrins pp_outrins "
     "cc_luz pp_luz cc_comu pp_comu cc_tele pp_tele cc_gas pp_gas cc_agua pp_agua cc_alug pp_alug cc_servi pp_servi "
     "cc_comp pp_comp nvmerc nvmatpr nvembal nvproces nvprodac nvsubpro nvprodin nvconsum nvativo nvserv nvoutro "
     "nvluz nvgas nvcomu nvtele nvagua nvalug nvservi nvcomp",
     ""},
};

// The table name becomes the suffix of the test name. googletest wants these suffixes unique and
// made of letters, digits and underscores, so a table can have one entry in records.
INSTANTIATE_TEST_SUITE_P(Records, OrderedRecordTest, ::testing::ValuesIn(records),
                         [](const auto &info) { return std::string(info.param.table); });

// Statements that rely on a unique key: each runs twice and leaves one row.
struct UpsertCase
{
    // Runs twice with the same values, so it must be able to meet its own row. The clause ON
    // CONFLICT has to name the columns of a unique key, or leave the target out.
    const char *statement;
    // Must answer 1 after both runs. Where the query has no WHERE, as for cupons or ibs_cbs, it
    // counts the whole table, so the entry also depends on that table having no rows beforehand.
    const char *count;
};

void PrintTo(const UpsertCase &c, std::ostream *os)
{
    *os << c.statement;
}

class UniqueKeyTest : public SchemaTest, public ::testing::WithParamInterface<UpsertCase>
{
};

// PostgreSQL rejects an ON CONFLICT target that matches no unique index even when no row
// conflicts, so the first run already proves that the key exists. The second run takes the
// conflict path, and the count shows that it added no row.
TEST_P(UniqueKeyTest, ConflictTargetExists)
{
    conn().startTransaction();
    try
    {
        conn().execScript(QString::fromLatin1(GetParam().statement));
        conn().execScript(QString::fromLatin1(GetParam().statement));
        EXPECT_EQ(scalar(QString::fromLatin1(GetParam().count)), QStringLiteral("1"));
    }
    catch (const std::exception &e)
    {
        // The exception is turned into a test failure here so that control still reaches the
        // rollback below. If it escaped, the shared connection would stay in an aborted
        // transaction and the following tests would fail with it.
        ADD_FAILURE() << e.what();
    }
    // Outside the try block, so the rows go away after success and after failure alike, and the
    // whole-table counts of other entries stay valid.
    conn().rollback();
}

// The entries cover the different conflict actions. For vendas the second run adds to the stored
// row, so qtd_vend goes from 1 to 1 + 1 = 2 and the count stays 1; finalizadoraspdv overwrites
// with the new values; DO NOTHING keeps the first row. The prodext entry inserts product 55 first,
// because the store row refers to it by a foreign key.
const UpsertCase upserts[] = {
    {"INSERT INTO perfilprogramas (id_prog, desc_prog) VALUES ('TfrmTeste', 'Teste') ON CONFLICT (id_prog) DO NOTHING",
     "SELECT count(*) FROM perfilprogramas WHERE id_prog = 'TfrmTeste'"},
    {"INSERT INTO perfilitens (id_perfil_fk, nivel, programa, acesso) VALUES (3, 1, 'TfrmTeste', '1') "
     "ON CONFLICT (id_perfil_fk, programa) DO UPDATE SET acesso = '1'",
     "SELECT count(*) FROM perfilitens WHERE programa = 'TfrmTeste'"},
    {"INSERT INTO cli_fidelizado (chave, cpf, ean, qtde, valtot, datvend, id_loja) "
     "VALUES ('000000123001000101', '12345678909', '07891000100103', 1, 5.5, '260301', 1) "
     "ON CONFLICT (chave) DO NOTHING",
     "SELECT count(*) FROM cli_fidelizado"},
    {"INSERT INTO cupons (id_pk, reg) VALUES ('0126030100100000012311A0000H', 'x') ON CONFLICT (id_pk) DO NOTHING",
     "SELECT count(*) FROM cupons"},
    {"INSERT INTO finalizadoraspdv (id_finaliza, desc_fin, qtde, vl_tot) VALUES ('01260301001001', 'Dinheiro', 2, 10) "
     "ON CONFLICT (id_finaliza) DO UPDATE SET qtde = excluded.qtde, vl_tot = excluded.vl_tot",
     "SELECT count(*) FROM finalizadoraspdv"},
    {"INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend) "
     "VALUES (1, '260301', '001', 55, 1, 1, 3.5) ON CONFLICT (id_loja, dat_vend, serie, id_prod) "
     "DO UPDATE SET qtd_vend = vendas.qtd_vend + excluded.qtd_vend",
     "SELECT count(*) FROM vendas WHERE id_prod = 55"},
    {"INSERT INTO produtos (id_produto, descricao) VALUES (55, 'A') ON CONFLICT DO NOTHING; "
     "INSERT INTO prodext (id_prodext, id_prod, id_loja) VALUES ('000000005501', 55, 1) "
     "ON CONFLICT (id_prod, id_loja) DO NOTHING",
     "SELECT count(*) FROM prodext WHERE id_prod = 55"},
    {"INSERT INTO logfimdia (id_loja, id_usu, dat_fim, vezes) VALUES (1, 1, '260301', 1) "
     "ON CONFLICT (id_loja, dat_fim) DO UPDATE SET vezes = logfimdia.vezes + 1",
     "SELECT count(*) FROM logfimdia"},
    {"INSERT INTO tab_auxiliar (tip_reg, ntipo, loja_fk) VALUES ('bal', 1, 1) "
     "ON CONFLICT (tip_reg, loja_fk) DO UPDATE SET ntipo = excluded.ntipo",
     "SELECT count(*) FROM tab_auxiliar"},
    {"INSERT INTO ibs_cbs (cst_ibs_cbs, class_ibs_cbs, pcbs) VALUES ('000', '000001', 0.9) "
     "ON CONFLICT (cst_ibs_cbs, class_ibs_cbs) DO UPDATE SET pcbs = excluded.pcbs",
     "SELECT count(*) FROM ibs_cbs"},
};

// No name generator is given, since the statements are not valid test names; the tests are
// numbered by their position in upserts, starting at 0.
INSTANTIATE_TEST_SUITE_P(Upserts, UniqueKeyTest, ::testing::ValuesIn(upserts));

// Single-row tables refuse a second row; a failure leaves the transaction aborted, so each runs alone.
TEST_F(SchemaTest, SingleRowTablesRefuseASecondRow)
{
    // Each insert meets a row that the seed already stored: tipreg 8 and id_par '8' are the keys
    // ParameterRowsAreSeeded looks for. contas_500 has no primary key, so its refusal has to come
    // from another rule of the table.
    for (const char *statement : {"INSERT INTO contas_500 DEFAULT VALUES", "INSERT INTO conf_nfe (tipreg) VALUES (8)",
                                  "INSERT INTO par_sobrafalta (id_par) VALUES ('8')"})
    {
        conn().startTransaction();
        EXPECT_THROW(conn().execScript(QString::fromLatin1(statement)), std::exception) << statement;
        conn().rollback();
    }
}

// The operator closing writes one card receivable per coupon payment under the same title key, and the card's
// fee text in datpag.
TEST_F(SchemaTest, TitlesMayRepeatTheirKey)
{
    conn().startTransaction();
    // id_parc is left out, so the database has to supply it. The other columns that identify the
    // title are the same on both runs.
    const QString insert = QStringLiteral(
        "INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, datpag, vlpago, id_loja, "
        "origem_receita, id_cartao) VALUES ('R', '00000000000000', '012603011', '000', '001', '260331', 10, "
        "'12,50', 0, 1, 'C', 1)");
    conn().execScript(insert);
    conn().execScript(insert);
    // Counting distinct id_parc proves two things at once: both inserts were accepted, so no
    // unique key covers the title columns, and each row received an id of its own.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT id_parc) FROM parcelas WHERE nota = '012603011'")),
              QStringLiteral("2"));
    conn().rollback();
}

TEST_F(SchemaTest, AdministratorIsSeededWithTheGivenPassword)
{
    // The stored form is the MD5 of the UTF-8 bytes written as 32 lower-case hexadecimal digits.
    // Upper-case digits in the seed would fail the comparison, as it is made on text.
    const QString md5 = QString::fromLatin1(
        QCryptographicHash::hash(testdb::adminPassword().toUtf8(), QCryptographicHash::Md5).toHex());
    DbQuery q(&conn());
    q.Open(QStringLiteral("SELECT id_usuario, senha, id_perfil_fk FROM usuarios WHERE login_usuario = 'quilpo'"));
    // An ASSERT, because the field reads below need a current row and the store query is built
    // from its id_usuario. The store query then joins lojas, so a link to a store that does not
    // exist does not count.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("senha")).AsString(), md5);
    EXPECT_EQ(q.FieldByName(QStringLiteral("id_perfil_fk")).AsInteger(), 8416);
    // the login refuses a user without a store
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM usu_lojas ul JOIN lojas l ON l.id_loja = ul.id_lojas_fk "
                                    "WHERE ul.id_usuarios_fk = ")
                     + q.FieldByName(QStringLiteral("id_usuario")).AsString()),
              QStringLiteral("1"));
}

// Runs a program against the test server as the superuser, as production runs the database scripts; answers the
// exit code and the error output.
static std::pair<int, QString> comServidor(const QString &programa, const QStringList &args)
{
    // The database name is left empty because the caller names the database in the arguments, with
    // -d for psql or as an argument of the script.
    const db::ConnectionParams p = testdb::superuserParams(QString());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // libpq reads these variables, so they reach psql when it is started directly and also when a
    // shell script starts it. The password stays off the command line. The rest of the system
    // environment is kept, because the programs are found through PATH.
    env.insert(QStringLiteral("PGHOST"), p.server);
    env.insert(QStringLiteral("PGPORT"), p.port);
    env.insert(QStringLiteral("PGUSER"), p.user);
    env.insert(QStringLiteral("PGPASSWORD"), p.password);
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(programa, args);
    // A loaded machine may take minutes over an update; a run cut short must not read as exit code 0.
    if (!run.waitForFinished(600000) || run.exitStatus() != QProcess::NormalExit)
    {
        // This branch also covers a program that could not be started and one still running after
        // 600000 ms, which is ten minutes. Waiting after the kill lets the process end before the
        // QProcess object is destroyed, and -1 can't be mistaken for success by tests that expect
        // 0.
        run.kill();
        run.waitForFinished();
        return {-1, programa + QStringLiteral(" não terminou: ") + run.errorString()};
    }
    // Only the error output is returned. psql writes server warnings there as well as errors, so a
    // run with exit code 0 can still carry text, and the tests on dangling references count those
    // warnings.
    return {run.exitCode(), QString::fromUtf8(run.readAllStandardError())};
}

// Runs psql on a database with the given arguments.
static std::pair<int, QString> psql(const QString &database, const QStringList &args)
{
    // -X keeps a personal psqlrc from changing the behaviour. Without ON_ERROR_STOP psql would
    // carry on after a failed statement in a file and still exit with 0, and the exit code checks
    // would prove nothing.
    return comServidor(QStringLiteral("psql"),
                       QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                   QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), database} +
                           args);
}

static QString sourceFile(const QString &path)
{
    // The environment variable must hold the fixtures directory, two levels below the root of the
    // source tree. If it is not set, the path starts at the root of the file system and the
    // scripts are not found.
    return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/../../") + path;
}

// psql loads the seed file with the given administrator password into a database of its own.
static std::pair<int, QString> loadCoreSeed(const QString &password)
{
    // Named rather than a temporary, so the database lives until psql has finished: the result is
    // computed before the local object is destroyed.
    const testdb::FreshDatabase target;
    return psql(target.name(), {QStringLiteral("-v"), QStringLiteral("admin_password=") + password,
                                QStringLiteral("-f"), sourceFile(QStringLiteral("db/seed/10_core.sql"))});
}

TEST_F(SchemaTest, AnAdministratorPasswordTheLoginCannotReproduceIsRefusedAtSeedTime)
{
    // The password holds letters outside ASCII. Such a letter has different bytes in different
    // encodings, ç being one byte in Windows-1252 and two in UTF-8, so a hash taken over the bytes
    // depends on the encoding.
    const auto [code, error] = loadCoreSeed(QStringLiteral("senhaçãoÑ1"));
    EXPECT_NE(code, 0);
    // The exit code alone is not enough, since a missing psql or an unreachable server also gives
    // a value other than 0. The text shows that the seed refused the password itself.
    EXPECT_TRUE(error.contains(QStringLiteral("the administrator password may hold only printable ASCII characters")))
        << error.toStdString();
}

// The role scripts/run.sh gives the program: not a superuser, yet owner of everything the program uses.
TEST_F(SchemaTest, TheProgramsRoleOwnsTheDatabaseWithoutBeingSuperuser)
{
    // Roles belong to the whole server, not to one database, so the process id keeps two test runs
    // on the same server from using the same role.
    const QString role = QStringLiteral("velquor_t%1").arg(QCoreApplication::applicationPid());
    QTemporaryDir dir;
    const QString pwfile = dir.filePath(QStringLiteral("senha"));
    {
        // The inner block closes the file, which flushes it to disk before psql reads it. The text
        // ends with a line break while the login below uses the password without one, so the
        // script has to leave the line end out.
        QFile f(pwfile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Ap1c4cao.segura\n");
    }
    // Held by pointer so that the database can be released in the middle of the test, before the
    // role that owns its contents is dropped.
    auto target = std::make_unique<testdb::FreshDatabase>();
    const QStringList args{QStringLiteral("-v"), QStringLiteral("app_user=") + role, QStringLiteral("-v"),
                           QStringLiteral("app_password_file=") + pwfile, QStringLiteral("-f"),
                           sourceFile(QStringLiteral("db/app-role.sql"))};
    // The first pass creates the role and the second finds it in place; both must exit with 0.
    for (int run = 0; run < 2; ++run)  // run.sh runs it at every start
    {
        const auto [code, error] = psql(target->name(), args);
        ASSERT_EQ(code, 0) << error.toStdString();
    }
    {
        // Same server and database as the target, but logged in as the new role, so this also
        // proves that the password read from the file was set. The block closes the connection
        // before the database is released.
        db::ConnectionParams p = target->params();
        p.user = role;
        p.password = QStringLiteral("Ap1c4cao.segura");
        db::DbConnection app;
        app.setParams(p);
        app.open();
        DbQuery q(&app);
        // Each boolean cast to text gives "false", so three rights that are absent read as
        // "falsefalsefalse". One string checks superuser, database creation and role creation
        // together.
        q.Open(QStringLiteral("SELECT rolsuper::text || rolcreatedb::text || rolcreaterole::text FROM pg_roles "
                              "WHERE rolname = current_user"));
        EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("falsefalsefalse"));
        // pg_class holds indexes, sequences and views besides tables, so the count covers them
        // too. It must be 0: a single relation left with another owner would be one that the role
        // can't alter.
        q.Open(QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE n.nspname = 'public' AND c.relowner <> current_user::regrole"));
        EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("0"));
        q.Open(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                              "WHERE n.nspname = 'public' AND p.proowner <> current_user::regrole"));
        EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("0"));
        // what the program does: statements, identity keys, server functions, temporary tables
        app.execScript(QStringLiteral("INSERT INTO erros (data_erro, id_usuario, hora_erro, chamada, erro) "
                                      "VALUES ('261214', 1, '10:00:00', 'teste', 'x');"
                                      "CREATE TEMP TABLE tmp_127001_teste (id int);"
                                      "SELECT * FROM sel_produtos_004b()"));
        // Changing server settings needs a right that ownership of a database does not give, so
        // the refusal shows that the role gained nothing beyond its own objects.
        EXPECT_THROW(app.execScript(QStringLiteral("ALTER SYSTEM SET fsync = off")), db::DbError);
    }
    // PostgreSQL refuses to drop a role while it still owns objects or a database, so the database
    // has to go first.
    target.reset();
    // only a superuser drops roles
    db::DbConnection su;
    // Connects to the postgres database, because the test's own database is gone by now and
    // dropping a role works from any database of the server.
    su.setParams(testdb::superuserParams(QStringLiteral("postgres")));
    su.open();
    su.execScript(QStringLiteral("DROP ROLE %1").arg(role));
}

// The suite connects as the program does, so a statement or server function that needs more than the program's
// role has fails here as it would in production.
TEST_F(SchemaTest, TheTestsConnectAsTheProgramsRole)
{
    EXPECT_EQ(scalar(QStringLiteral("SELECT current_user")), testdb::serverParams(QString()).user);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rolsuper::text || rolcreatedb::text || rolcreaterole::text "
                                    "FROM pg_roles WHERE rolname = current_user")),
              QStringLiteral("falsefalsefalse"));
    // The boolean is read here as a field and shows as "True", while the checks above cast to text
    // inside SQL and get the lower-case "false". Adding a cast would change the expected text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT pg_get_userbyid(datdba) = current_user FROM pg_database "
                                    "WHERE datname = current_database()")),
              QStringLiteral("True"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                    "WHERE n.nspname = 'public' AND c.relowner <> current_user::regrole")),
              QStringLiteral("0"));
    // Each statement needs a right the role must not have. They run without an explicit
    // transaction: after the first refusal an open one would reject the rest, and CREATE DATABASE
    // inside one fails for a different reason than missing rights.
    const char *const superuserOnly[] = {
        "ALTER SYSTEM SET fsync = off",
        "SELECT pg_read_file('postgresql.conf')",
        "COPY (SELECT 1) TO PROGRAM 'true'",
        "CREATE DATABASE outro",
    };
    for (const char *statement : superuserOnly)
    {
        try
        {
            conn().execScript(QString::fromLatin1(statement));
            ADD_FAILURE() << statement;
        }
        catch (const db::DbError &e)
        {
            // 42501 is PostgreSQL's code for insufficient privilege. Checking it separates a
            // refusal for lack of rights from a syntax error or a missing file, which would throw
            // as well.
            EXPECT_EQ(e.sqlState(), QStringLiteral("42501")) << statement << ": " << e.message().toStdString();
        }
    }
}

// A database made before card transactions had their key: the updates keep one row of each transaction stored
// more than once, add the key with the card, the amount and the order of alike payments, and change nothing on a
// second run.
TEST_F(SchemaTest, TheUpdateRemovesDuplicateCardTransactionsAndAddsTheirKey)
{
    const testdb::FreshDatabase target;
    db::DbConnection c;
    c.setParams(target.params());
    c.open();
    // Takes a current database back to the older state: the record of applied updates is emptied
    // so that they run again, and the key and its ordem column are removed so that repeated rows
    // can be stored. The six rows are one transaction three times, one that differs only in nsu,
    // and two alike with nulls in the card columns.
    c.execScript(QStringLiteral(
        "DELETE FROM atualizacoes_banco;"
        "ALTER TABLE cartaoanalitico DROP CONSTRAINT cartaoanalitico_chave;"
        "ALTER TABLE cartaoanalitico DROP COLUMN ordem;"
        "INSERT INTO cartaoanalitico (pdv, cartao, autorizacao, nsu, nota, valor, data_efe, data_vencto, id_lj) "
        "VALUES ('001', 'CIELO', 'A1', '1', '000000012', 10, '261210', '261210', 1),"
        "       ('001', 'CIELO', 'A1', '1', '000000012', 10, '261210', '261210', 1),"
        "       ('001', 'CIELO', 'A1', '1', '000000012', 10, '261210', '261210', 1),"
        "       ('001', 'CIELO', 'A1', '2', '000000012', 10, '261210', '261210', 1),"
        "       ('001', NULL, NULL, NULL, NULL, 1, '261210', '261210', 1),"
        "       ('001', NULL, NULL, NULL, NULL, 1, '261210', '261210', 1)"));
    // The second pass finds the updates recorded. It must succeed without adding the column or the
    // key again and without removing further rows.
    for (int run = 0; run < 2; ++run)
    {
        const auto [code, error] =
            comServidor(QStringLiteral("bash"), {sourceFile(QStringLiteral("scripts/update-db.sh")), target.name(),
                                                 QStringLiteral("--sem-funcoes")});
        ASSERT_EQ(code, 0) << error.toStdString();
    }
    DbQuery q(&c);
    // Of the six rows three remain: the three with nsu 1 become one, nsu 2 stays, and the two with
    // nulls become one. Nulls sort last in PostgreSQL, which puts the "-" at the end.
    q.Open(QStringLiteral("SELECT string_agg(coalesce(nsu, '-'), ' ' ORDER BY nsu) FROM cartaoanalitico"));
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("1 2 -"));
    // Repeats the stored row with nsu 2 and leaves ordem out. The refusal shows that the default
    // of ordem gives the same value as the stored row has, so a caller that does not set it is
    // still protected against duplicates.
    EXPECT_THROW(
        c.execScript(QStringLiteral("INSERT INTO cartaoanalitico (pdv, cartao, autorizacao, nsu, nota, valor, "
                                    "data_efe, id_lj) VALUES ('001', 'CIELO', 'A1', '2', '000000012', 10, '261210', 1)")),
        db::DbError);
    // two payments of one coupon without NSU and authorisation stay apart
    c.execScript(QStringLiteral("INSERT INTO cartaoanalitico (pdv, cartao, autorizacao, nsu, nota, valor, data_efe, "
                                "id_lj) VALUES ('001', 'VISA', ' ', ' ', '000000013', 50, '261210', 1), "
                                "('001', 'MASTER', ' ', ' ', '000000013', 30, '261210', 1)"));
    // Closes the earlier result before the same query object is opened with another statement.
    q.Close();
    q.Open(QStringLiteral("SELECT pg_get_constraintdef(oid) FROM pg_constraint WHERE conname = 'cartaoanalitico_chave'"));
    // NULLS NOT DISTINCT makes two nulls count as equal, so rows without nsu or authorisation can
    // conflict too. With the default rule such rows could repeat without limit. The text also
    // fixes the order of the columns in the key.
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("UNIQUE NULLS NOT DISTINCT (id_lj, data_efe, pdv, nota, nsu, "
                                                     "autorizacao, cartao, valor, ordem)"));
}

TEST_F(SchemaTest, ParameterRowsAreSeeded)
{
    // Each query must count exactly 1, so a missing row and a doubled row both fail. The expected
    // settings are part of the WHERE clause: a wrong value, for example tentativas = 3, makes the
    // count 0.
    const char *const checks[] = {
        "SELECT count(*) FROM conf_gerais WHERE id = 1 AND par1 <> 'N'",
        "SELECT count(*) FROM param_nfce WHERE id_param = 1",
        "SELECT count(*) FROM conf_nfe WHERE tipreg = 8 AND aguardar = 200 AND tentativas = 4 AND intervalo = 200 "
        "AND timeout = 5000 AND versaodf = 3 AND formatoalerta = 'TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.'",
        "SELECT count(*) FROM par_sobrafalta WHERE id_par = '8'",
        "SELECT count(*) FROM integracaofiscal WHERE id_integrador = 'FGF'",
        "SELECT count(*) FROM integracaofiscal WHERE id_integrador = 'Fiscal Mais'",
        "SELECT count(*) FROM contas_500",
        "SELECT count(*) FROM componentes WHERE numero_ordem = '000.00' AND classe_componente = 'Tcomponente'",
        "SELECT count(*) FROM configuracao_sistema",
    };
    for (const char *check : checks)
        EXPECT_EQ(scalar(QString::fromLatin1(check)), QStringLiteral("1")) << check;
}

// A new database can register partners and issue notes: the municipalities and CFOPs shipped with the program
// are loaded with it.
TEST_F(SchemaTest, ANewDatabaseHasTheShippedReferenceTables)
{
    // The exact number catches a file that was loaded in part or twice. The check below on a name
    // with an accent catches text loaded in the wrong encoding, which the count would not show.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM municipios")), QStringLiteral("5570"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT nome_municipio || '|' || uf FROM municipios WHERE cod_municipio = '3550308'")),
        QStringLiteral("São Paulo|SP"));
    // Pairs of code and description. The accented texts are written in UTF-8 and read with
    // fromUtf8; the codes are plain ASCII and are placed straight into the statement.
    const char *const cfops[][2] = {
        {"5102", "Venda de mercadoria adquirida ou recebida de terceiros"},
        {"6102", "Venda de mercadoria adquirida ou recebida de terceiros"},
        {"1102", "Compra para comercialização"},
        {"5405", "Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao "
                 "regime de substituição tributária, na condição de contribuinte substituído"},
        {"5929", "Lançamento efetuado em decorrência de emissão de documento fiscal relativo a operação ou "
                 "prestação também registrada em equipamento Emissor de Cupom Fiscal - ECF"},
    };
    for (const auto &c : cfops)
        EXPECT_EQ(scalar(QStringLiteral("SELECT desccfop FROM cfop WHERE id_cfop = '%1'").arg(QLatin1String(c[0]))),
                  QString::fromUtf8(c[1]));
}

// scripts/load-reference.sh replaces a table from a file, or leaves it as it was when the file does not load.
TEST_F(SchemaTest, TheReferenceCommandRefreshesATableFromAFile)
{
    // The test replaces the contents of cfop, so it works on its own database; in the shared one
    // the check of the shipped CFOPs would fail afterwards.
    const testdb::FreshDatabase alvo;
    QTemporaryDir dir;
    // Writes a file and returns its path. The QFile closes when the lambda returns, so the content
    // is on disk before the script opens it. The bytes are passed as they are, which allows
    // encodings other than UTF-8.
    const auto arquivo = [&dir](const char *nome, const QByteArray &conteudo)
    {
        QFile f(dir.filePath(QLatin1String(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    };
    // The database name comes first and the caller's arguments follow: a table=file pair or an
    // option.
    const auto carrega = [&alvo](const QStringList &args)
    {
        return comServidor(QStringLiteral("bash"),
                           QStringList{sourceFile(QStringLiteral("scripts/load-reference.sh")), alvo.name()} + args);
    };
    // Joins the table into one text sorted by code, so that content and row count are compared
    // together. It opens a new connection for each call and so reads what the script has
    // committed.
    const auto cfops = [&alvo]
    {
        db::DbConnection c;
        c.setParams(alvo.params());
        c.open();
        DbQuery q(&c);
        q.Open(QStringLiteral("SELECT string_agg(id_cfop || '=' || desccfop, ';' ORDER BY id_cfop) FROM cfop"));
        return q.Fields(0).AsString();
    };

    // Windows-1252 with CR LF, as a table saved on Windows comes
    const QString win = arquivo("cfop-win.txt", "1102\tCompra para comercializa\xe7\xe3o\r\n5102\tVenda\r\n");
    auto [codigo, erro] = carrega({QStringLiteral("cfop=") + win});
    ASSERT_EQ(codigo, 0) << erro.toStdString();
    // Byte E7 is ç in Windows-1252 and arrived as that letter. The CR was removed as well,
    // otherwise the descriptions would end in an extra character and the comparison would fail.
    EXPECT_EQ(cfops(), QStringLiteral("1102=Compra para comercialização;5102=Venda"));

    // a line without its description loads nothing
    std::tie(codigo, erro) = carrega({QStringLiteral("cfop=") + arquivo("cfop-ruim.txt", "5405\tVenda ST\n5949\n")});
    // The first line, 5405, is valid by itself, but the second has no description. The table still
    // shows the two earlier rows, so neither the good line was added nor the old contents deleted.
    EXPECT_NE(codigo, 0);
    EXPECT_TRUE(erro.contains(QStringLiteral("cfop: nada alterado"))) << erro.toStdString();
    EXPECT_EQ(cfops(), QStringLiteral("1102=Compra para comercialização;5102=Venda"));

    // only reference tables, and --if-empty never replaces loaded rows
    std::tie(codigo, erro) = carrega({QStringLiteral("usuarios=") + win});
    EXPECT_NE(codigo, 0);
    // The whole error output is compared, not just a part of it, so the refusal must be the only
    // thing the script reports for a table outside the reference set.
    EXPECT_EQ(erro.trimmed(), QStringLiteral("usuarios: não é uma tabela de referência"));
    // No table is named here. cfop holds two rows that differ from the shipped list, so the
    // unchanged text proves that a filled table was left alone.
    std::tie(codigo, erro) = carrega({QStringLiteral("--if-empty")});
    EXPECT_EQ(codigo, 0) << erro.toStdString();
    EXPECT_EQ(cfops(), QStringLiteral("1102=Compra para comercialização;5102=Venda"));
}

// A fresh database that has had none of the updates, holding the rows an older program left; the updates run on it
// as at a start, without reloading the server functions.
class BancoAntigo
{
public:
    // The order within the script matters. The updates are marked as not applied, then the
    // reference keys are taken away, and only then are the caller's rows inserted, because some of
    // them point at records that do not exist and the keys would refuse them.
    explicit BancoAntigo(const QString &linhas)
    {
        m_c.setParams(m_alvo.params());
        m_c.open();
        m_c.execScript(QStringLiteral("DELETE FROM atualizacoes_banco;\n") + testsupport::semChavesDeReferencia() +
                       linhas);
    }
    // The script works through connections of its own, so it sees only what m_c has committed. m_c
    // stays open meanwhile and must not hold a transaction, as its locks could keep the script
    // waiting.
    std::pair<int, QString> atualiza() const
    {
        return comServidor(QStringLiteral("bash"), {sourceFile(QStringLiteral("scripts/update-db.sh")), m_alvo.name(),
                                                   QStringLiteral("--sem-funcoes")});
    }
    void executa(const char *sql) { m_c.execScript(QString::fromLatin1(sql)); }
    // Answers the first field of the first row as text. Tests that check several rows join them
    // with string_agg so that they fit into one value.
    QString consulta(const char *sql)
    {
        DbQuery q(&m_c);
        q.Open(QString::fromLatin1(sql));
        return q.Fields(0).AsString();
    }

private:
    // Declared before the connection on purpose: members are destroyed in reverse order, so m_c
    // closes before the database it is connected to is released.
    const testdb::FreshDatabase m_alvo;
    db::DbConnection m_c;
};

// scripts/update-db.sh brings a database of an older program up to this one: stored family keys take their one
// form, store rows created with ativo 1 become active (a status the status window set stays), received items'
// quantities take their one meaning, the NFC-e file marker becomes a text and cost factors typed as shares of the
// base's cost become multipliers, own-note items get the column of the stock they moved and the sales of days
// closed before count as taken from the stock; each update runs once.
TEST_F(SchemaTest, TheUpdateRewritesValuesStoredByAnOlderProgram)
{
    // The first statements give the schema its older shape: nota_items without qtd_estoque and
    // pref_suf as an integer. Each table then holds rows that must change next to rows that must
    // stay, so an update that reaches too far fails as well as one that does nothing.
    BancoAntigo banco(QStringLiteral(R"SQL(
ALTER TABLE nota_items DROP COLUMN qtd_estoque;
INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_unid, dat_atu, qtd_atu) VALUES
    (1, '260301', '001', 1, 6, '260302', NULL), (1, '260302', '001', 1, 2, ' ', 9);
ALTER TABLE param_nfce ALTER COLUMN pref_suf TYPE integer USING nullif(pref_suf, '')::integer;
UPDATE param_nfce SET pref_suf = 35;
UPDATE lojas SET cnpj = '11222333000181' WHERE id_loja = 1;
INSERT INTO produtos (id_produto, descricao, familia, ativo) VALUES
    (1, 'A', '0000012000000300000012', 1), (2, 'B', '0000012000000300000010,5', NULL),
    (3, 'C', '0000012000000300000011.000', 1), (4, 'D', 'X1', NULL);
INSERT INTO prodext (id_prodext, id_prod, id_loja, ativo, alt_data) VALUES
    ('000000000101', 1, 1, 1, '260101'), ('000000000201', 2, 1, 1, '260101'), ('000000000301', 3, 1, 1, '260101'),
    ('000000000401', 4, 1, 2, '260101');
INSERT INTO log_alteracoes (dat_alt, hora, tabela, usuario, de_para, campo, operacao, codigo, complemento) VALUES
    ('260102', '10:00:00', 'ProdExt', 'X', 'De 0 Ativo para 1 Desativado', 'ativo (Status Produto)', 'A', '3',
     'Loja: 01Status Produto C');
INSERT INTO nota (id_nf, tpnf, cnpj, tipo_nf) VALUES ('12345678000195000000001001', '0', '12345678000195', 'e'),
    ('12345678000195000000002001', '0', '12345678000195', 'e'), ('11222333000181000000003001', '1', '11222333000181', 'V'),
    ('12345678000195000000004001', '0', '12345678000195', 'S');
INSERT INTO nota_items (id_nfi, tpnf, cnpj, cean, ceantrib, ucom, utrib, qcom, qtrib, qtd_entrada) VALUES
    ('12345678000195000000001001001', '0', '12345678000195', ' ', ' ', 'Cx', 'Un', 12, 1, 120),
    ('12345678000195000000002001001', '0', '12345678000195', '7891000100103', '7891000100103', 'CX', 'UN',
     120, 10, 120),
    ('11222333000181000000003001001', '1', '11222333000181', '7891000100103', '7891000100103', 'CX', 'UN', 2, 24,
     24),
    ('12345678000195000000004001001', '0', '12345678000195', ' ', ' ', 'KG', 'Un', 3, 1, 3);
INSERT INTO reclassificacao (id_base, id_item, participacao, markup, indice_custo) VALUES
    (10, 11, 60, 0, 70), (10, 12, 40, 0, 30), (20, 21, 60, 0, 1.2), (20, 22, 40, 0, 0.7);
)SQL"));
    const auto consulta = [&banco](const char *sql) { return banco.consulta(sql); };
    // The results are compared after both passes. An update applied twice would show up, for
    // example, as a cost factor divided a second time.
    for (int vez = 0; vez < 2; ++vez)
    {
        const auto [codigo, erro] = banco.atualiza();
        ASSERT_EQ(codigo, 0) << erro.toStdString();
        // A family key gains two decimals after the comma: "...12" becomes "...12,00", "...10,5"
        // becomes "...10,50" and "...11.000" becomes "...11.000,00", while "X1" does not have the
        // form and stays. Product 1 goes from ativo 1 to 0; product 3 keeps 1 because
        // log_alteracoes records that its status was set; null stays null.
        EXPECT_EQ(consulta("SELECT string_agg(id_produto || '=' || familia || ':' || coalesce(ativo::text, '-'), ' ' "
                           "ORDER BY id_produto) FROM produtos"),
                  QStringLiteral("1=0000012000000300000012,00:0 2=0000012000000300000010,50:- "
                                 "3=0000012000000300000011.000,00:1 4=X1:-"))
            << vez;
        // Store rows 1 and 2 go from 1 to 0. Row 3 keeps 1 because of the log entry for product 3
        // in store 01, and row 4 keeps 2, as only the value 1 is rewritten.
        EXPECT_EQ(consulta("SELECT string_agg(id_prod || ':' || ativo, ' ' ORDER BY id_prod) FROM prodext"),
                  QStringLiteral("1:0 2:0 3:1 4:2"));
        // Written as qcom/qtrib. The item of the issued note sorts first and stays 2/24. Of the
        // received ones, 12/1 with 120 in qtd_entrada becomes 10/120, since 120 / 12 = 10; 120/10
        // becomes 10/120; and 3/1 with 3 in qtd_entrada becomes 3/3.
        EXPECT_EQ(consulta("SELECT string_agg(trim_scale(qcom) || '/' || trim_scale(qtrib), ' ' ORDER BY id_nfi) "
                           "FROM nota_items"),
                  QStringLiteral("2/24 10/120 10/120 3/3"));
        // The catalogue is joined to param_nfce without a condition, which gives a single line
        // because the table has one row. The stored 35 has to survive the change of type.
        EXPECT_EQ(consulta("SELECT data_type || ':' || pref_suf FROM information_schema.columns, param_nfce "
                           "WHERE table_name = 'param_nfce' AND column_name = 'pref_suf'"),
                  QStringLiteral("character varying:35"));
        // In base 10 the factors were shares of the cost: 70 / 60 = 1.1667 and 30 / 40 = 0.75,
        // each divided by the item's participacao. The factors 1.2 and 0.7 of base 20 are
        // multipliers already and stay.
        EXPECT_EQ(consulta("SELECT string_agg(id_item || ':' || trim_scale(indice_custo), ' ' ORDER BY id_item) "
                           "FROM reclassificacao"),
                  QStringLiteral("11:1.1667 12:0.75 21:1.2 22:0.7"));
        // The sale with dat_atu filled gets its qtd_unid of 6 as qtd_atu. The one with a blank
        // dat_atu loses its 9 and becomes null, shown as "-". The final 1 tells that the column
        // qtd_estoque is back.
        EXPECT_EQ(consulta("SELECT string_agg(dat_vend || ':' || coalesce(trim_scale(qtd_atu)::text, '-'), ' ' "
                           "ORDER BY dat_vend) || ' ' || (SELECT count(*) FROM information_schema.columns "
                           "WHERE table_name = 'nota_items' AND column_name = 'qtd_estoque') FROM vendas"),
                  QStringLiteral("260301:6 260302:- 1"));
        // One recorded row is expected for each .sql file in db/update. The number comes from the
        // directory, so a new update file needs no change here, and a second run that recorded
        // files again would fail.
        EXPECT_EQ(consulta("SELECT count(*) FROM atualizacoes_banco"),
                  QString::number(QDir(sourceFile(QStringLiteral("db/update")))
                                      .entryList({QStringLiteral("*.sql")}, QDir::Files)
                                      .size()));
    }
}

// The older forms of the settling functions, which the reload of the functions leaves beside the new ones, go: a
// caller settles or reverses only on the value its window read.
TEST_F(SchemaTest, TheUpdateDropsTheSettlementFormsWithoutTheValueRead)
{
    // Six text arguments, used as a block. ins_pagto_001 takes it twice and three more, 6 + 6 + 3
    // = 15. The differing argument count makes these overloads beside the current functions
    // instead of replacements for them.
    const QString seis = QStringLiteral("text, text, text, text, text, text");
    BancoAntigo banco(
        QStringLiteral("CREATE FUNCTION ins_pagto_001(%1, %1, text, text, text) RETURNS text LANGUAGE sql AS "
                       "$$ SELECT 'OK' $$;"
                       "CREATE FUNCTION ins_estorno_001(%1) RETURNS text LANGUAGE sql AS $$ SELECT 'OK' $$;"
                       "CREATE FUNCTION ins_estorno_002(%1) RETURNS text LANGUAGE sql AS $$ SELECT 'OK' $$;")
            .arg(seis));
    // pronargs is the number of arguments, which is what tells the older and the current overloads
    // of one name apart.
    const char *formas = "SELECT string_agg(proname || ':' || pronargs, ' ' ORDER BY proname, pronargs) FROM pg_proc "
                         "WHERE proname IN ('ins_pagto_001', 'ins_estorno_001', 'ins_estorno_002')";
    // Checks the starting point: both forms of each function are present. Without this the test
    // could pass because the older ones had never been created.
    EXPECT_EQ(banco.consulta(formas),
              QStringLiteral("ins_estorno_001:6 ins_estorno_001:7 ins_estorno_002:6 ins_estorno_002:7 "
                             "ins_pagto_001:15 ins_pagto_001:16"));
    for (int vez = 0; vez < 2; ++vez)
    {
        const auto [codigo, erro] = banco.atualiza();
        ASSERT_EQ(codigo, 0) << erro.toStdString();
        // Only the forms with 7, 7 and 16 arguments remain. The script was told not to reload
        // functions, so it is an update that removes the older ones and leaves the current ones in
        // place.
        EXPECT_EQ(banco.consulta(formas), QStringLiteral("ins_estorno_001:7 ins_estorno_002:7 ins_pagto_001:16"))
            << vez;
    }
}

// The references a new database gets with its tables, an older one gets from the update: the same keys on both
// paths. Rows the older program left pointing at nothing are reported and kept, their key added unchecked for them;
// every other key checks all rows; what is written afterwards is checked, refused in Portuguese.
TEST_F(SchemaTest, TheUpdateAddsTheReferenceKeysANewDatabaseHas)
{
    // Each key is written as table, name and definition. The mark NOT VALID is cut out, so a key
    // added without checking the existing rows compares equal to the one a new database has.
    const char *const chaves =
        "SELECT string_agg(conrelid::regclass || ' ' || conname || ' ' || "
        "replace(pg_get_constraintdef(oid), ' NOT VALID', ''), ';' ORDER BY conname) FROM pg_constraint "
        "WHERE contype = 'f' AND connamespace = 'public'::regnamespace";
    const QString novo = scalar(QString::fromLatin1(chaves));
    // The keys are joined by semicolons, so 20 separators mean 21 keys, the same number the test
    // of the refusal texts counts. A new reference key changes both figures.
    EXPECT_EQ(std::count(novo.cbegin(), novo.cend(), u';'), 20) << novo.toStdString();
    // Product 9 of the second store row and operator 7 of the closing are not registered. The
    // first store row is valid, which lets the test see that it brings no warning.
    BancoAntigo banco(QStringLiteral(
        "INSERT INTO produtos (id_produto, descricao) VALUES (1, 'A');"
        "INSERT INTO prodext (id_prodext, id_prod, id_loja) VALUES ('000000000101', 1, 1), ('000000000901', 9, 1);"
        "INSERT INTO ope_fecha (id_ope, id_lj, pdv, data_mov) VALUES (7, 1, '001', '261218');"));
    // Confirms that no foreign key is left before the update. Aggregating no rows gives null,
    // which is read as an empty text.
    EXPECT_EQ(banco.consulta(chaves), QString());
    for (int vez = 0; vez < 2; ++vez)
    {
        const auto [codigo, erro] = banco.atualiza();
        ASSERT_EQ(codigo, 0) << erro.toStdString();
        // the store row reported by the earlier update too, then by the one that adds the keys
        EXPECT_EQ(erro.count(QStringLiteral("WARNING")), vez == 0 ? 3 : 0) << erro.toStdString();
        // The three warnings of the first run are the store row twice and the operator closing
        // once. The second run finds the updates recorded and prints none, so the texts are looked
        // for only in the first.
        if (vez == 0)
        {
            EXPECT_TRUE(erro.contains(QStringLiteral("Referência a cadastro inexistente: 1 produtos nas lojas "
                                                     "(prodext.id_prod) apontam para Produto inexistente")))
                << erro.toStdString();
            EXPECT_TRUE(erro.contains(QStringLiteral("1 fechamentos de operador (ope_fecha.id_ope) apontam para "
                                                     "Operador inexistente")))
                << erro.toStdString();
        }
        EXPECT_EQ(banco.consulta(chaves), novo);
        // Only the two keys with dangling rows stay unvalidated. The others must have been checked
        // against the rows in place, otherwise their names would appear in this list too.
        EXPECT_EQ(banco.consulta("SELECT string_agg(conname, ',' ORDER BY conname) FROM pg_constraint "
                                 "WHERE contype = 'f' AND NOT convalidated"),
                  QStringLiteral("ope_fecha_id_ope_fkey,prodext_id_prod_fkey"));
        EXPECT_EQ(banco.consulta("SELECT count(*) FROM prodext"), QStringLiteral("2"));
    }
    try
    {
        // NOT VALID skips only the rows that existed when the key was added. A new insert is
        // checked in full, so product 8 has to be refused even though product 9 is still stored.
        banco.executa("INSERT INTO prodext (id_prodext, id_prod, id_loja) VALUES ('000000000801', 8, 1)");
        ADD_FAILURE() << "a store row of a product not registered was stored";
    }
    catch (const db::DbError &e)
    {
        // 23503 is PostgreSQL's code for a foreign key violation. The message must be the
        // Portuguese text with the missing key 8 at its end, not the server's own sentence.
        EXPECT_EQ(e.sqlState(), QStringLiteral("23503"));
        EXPECT_EQ(e.message(), QStringLiteral("Produto não cadastrado: 8"));
    }
}

// Every key's refusal reads alike whether the client words it (a statement of a window) or a server function that
// answers its failures as text: the writers' "<Cadastro> não cadastrado" (the client adds the key), the deletion's
// "<Cadastro> não pode ser Excluído, está em uso em: <kind>"; never the database's own words.
TEST_F(SchemaTest, AKeyRefusalReadsAlikeOnTheClientAndTheServer)
{
    DbQuery q(&conn());
    // The keys are read from the catalogue, so a new one is tested without being listed here. Its
    // texts have to exist on the client and on the server or the loop reports it under its name.
    q.Open(QStringLiteral("SELECT conrelid::regclass::text, conname, confrelid::regclass::text FROM pg_constraint "
                          "WHERE contype = 'f' AND connamespace = 'public'::regnamespace ORDER BY conname"));
    int chaves = 0;
    for (; !q.Eof(); q.Next(), ++chaves)
    {
        const QString tabela = q.Fields(0).AsString(), chave = q.Fields(1).AsString(), cadastro = q.Fields(2).AsString();
        SCOPED_TRACE(chave.toStdString());
        // Builds the sentence PostgreSQL gives for an insert or update that points at nothing; it
        // names the referring table first. The texts are made by hand so that no rows are needed
        // to provoke each failure.
        const QString grava =
            QStringLiteral("insert or update on table \"%1\" violates foreign key constraint \"%2\"").arg(tabela, chave);
        // The sentence for a deletion names the tables the other way round: first the one that is
        // referred to, at the end the one that still holds the reference.
        const QString exclui =
            QStringLiteral("update or delete on table \"%1\" violates foreign key constraint \"%2\" on table \"%3\"")
                .arg(cadastro, chave, tabela);
        // Asks the server function for its text. It uses a query object of its own because q is
        // still being read by the loop.
        const auto servidor = [](const QString &mensagem)
        {
            DbQuery t(&conn());
            t.setSql(QStringLiteral("SELECT texto_referencia(:m)"));
            t.ParamByName(QStringLiteral("m")).setAsString(mensagem);
            t.Open();
            return t.Fields(0).AsString();
        };
        // The server function receives only the message, without the detail line, so its text
        // cannot contain the key. The client reads the detail "Key (x)=(12)" and appends ": 12",
        // which is the one difference allowed between the two.
        const QString naoCadastrado = servidor(grava);
        EXPECT_TRUE(naoCadastrado.endsWith(QStringLiteral(" não cadastrado"))) << naoCadastrado.toStdString();
        EXPECT_EQ(db::textoReferencia(grava, QStringLiteral("Key (x)=(12) is not present in table \"%1\".").arg(cadastro)),
                  naoCadastrado + QStringLiteral(": 12"));
        const QString emUso = servidor(exclui);
        EXPECT_TRUE(emUso.contains(QStringLiteral(" não pode ser Excluído, está em uso em: "))) << emUso.toStdString();
        // The text has to end with a readable kind of record. Ending with the raw table name would
        // mean that the table has no wording of its own.
        EXPECT_FALSE(emUso.endsWith(tabela)) << emUso.toStdString();
        // Here the detail also carries the key 12, but the client must leave it out and answer
        // exactly what the server does.
        EXPECT_EQ(db::textoReferencia(exclui, QStringLiteral("Key (x)=(12) is still referenced from table \"%1\".")
                                                  .arg(tabela)),
                  emUso);
    }
    // Guards against a query that returns nothing, in which case the loop would pass without
    // testing a key.
    EXPECT_EQ(chaves, 21);
}

// Received notes, their items, the store rows' last purchase, order receipts, supplier codes and manufacturers kept
// by an older program with a CPF zero-padded to 14 (or masked) take the registry's key; note keys, a store's own
// CNPJ, numbers registered nowhere and a supplier code the key already holds stay; the update runs once.
TEST_F(SchemaTest, TheUpdateGivesAPartnerKeptInAnOlderFormItsRegistryKey)
{
    // The registry holds an 11-digit number that most rows carry padded with three zeros to 14.
    // The counter-cases are the store's own number, also registered in short form, a number
    // registered nowhere, and a real 14-digit one. The four supplier codes set up clashes between
    // old and new forms of the same partner.
    BancoAntigo banco(QStringLiteral(R"SQL(
UPDATE lojas SET cnpj = '00039053344705' WHERE id_loja = 1;
INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('52998224725', 'PRODUTOR'), ('39053344705', 'LOJISTA'),
    ('12345678000195', 'DISTRIBUIDORA');
INSERT INTO nota (id_nf, tpnf, cnpj, nota, serie) VALUES
    ('00052998224725000000010001', '0', '00052998224725', '000000010', '001'),
    ('00039053344705000000011001', '1', '00039053344705', '000000011', '001'),
    ('12345678000195000000012001', '0', '12345678000195', '000000012', '001'),
    ('00011144477735000000013001', '0', '00011144477735', '000000013', '001');
INSERT INTO nota_items (id_nfi, tpnf, cnpj) VALUES ('00052998224725000000010001001', '0', '00052998224725'),
    ('00039053344705000000011001001', '1', '00039053344705');
INSERT INTO produtos (id_produto, descricao, cnpj_fab) VALUES (1, 'A', '00052998224725'), (2, 'B', ''),
    (3, 'C', '12345678000195');
INSERT INTO prodext (id_prodext, id_prod, id_loja, ativo, cgcu, notau, serieu) VALUES
    ('000000000101', 1, 1, 0, '00052998224725', '000000010', '001');
INSERT INTO pedidos_itens (id_pedido_fk, id_loja, id_prod, cnpj_rec) VALUES (1, 1, 1, '00052998224725');
INSERT INTO fornec_codigos (id_chave, id_prod, cnpj, cod_fornec) VALUES (1, 1, '00052998224725', 'A1'),
    (2, 2, '529.982.247-25', 'A1'), (3, 1, '00052998224725', 'B2'), (4, 3, '52998224725', 'B2');
)SQL"));
    const auto consulta = [&banco](const char *sql) { return banco.consulta(sql); };
    for (int vez = 0; vez < 2; ++vez)
    {
        const auto [codigo, erro] = banco.atualiza();
        ASSERT_EQ(codigo, 0) << erro.toStdString();
        // Only the note of the registered partner changes, and only in cnpj: its id_nf still
        // starts with the padded number, so whatever refers to the note by that key keeps working.
        // The store's own and the unregistered number stay as they were.
        EXPECT_EQ(consulta("SELECT string_agg(id_nf || ':' || cnpj, ' ' ORDER BY id_nf) FROM nota"),
                  QStringLiteral("00011144477735000000013001:00011144477735 "
                                 "00039053344705000000011001:00039053344705 "
                                 "00052998224725000000010001:52998224725 12345678000195000000012001:12345678000195"))
            << vez;
        EXPECT_EQ(consulta("SELECT string_agg(id_nfi || ':' || cnpj, ' ' ORDER BY id_nfi) FROM nota_items"),
                  QStringLiteral("00039053344705000000011001001:00039053344705 "
                                 "00052998224725000000010001001:52998224725"));
        // Product 1 takes the short key, the empty manufacturer of product 2 stays empty, and the
        // 14-digit number of product 3 stays because it is registered in that form.
        EXPECT_EQ(consulta("SELECT string_agg(id_produto || ':' || cnpj_fab, ' ' ORDER BY id_produto) FROM produtos"),
                  QStringLiteral("1:52998224725 2: 3:12345678000195"));
        // The inner select must give a single value, which holds because the test stores one row
        // in pedidos_itens.
        EXPECT_EQ(consulta("SELECT cgcu || '|' || (SELECT cnpj_rec FROM pedidos_itens) FROM prodext"),
                  QStringLiteral("52998224725|52998224725"));
        // Row 1 takes the registry's key. Row 2 stays masked, because the key with code A1 now
        // belongs to row 1, and row 3 stays padded, because row 4 already holds the key with B2.
        // Changing either would leave two rows with the same partner and code.
        EXPECT_EQ(consulta("SELECT string_agg(id_chave || ':' || cnpj || ':' || cod_fornec, ' ' ORDER BY id_chave) "
                           "FROM fornec_codigos"),
                  QStringLiteral("1:52998224725:A1 2:529.982.247-25:A1 3:00052998224725:B2 4:52998224725:B2"));
    }
}

// Notes and rows an older program left pointing at a partner, product or store that no longer exists are reported,
// one warning per kind with its count, and left as they are.
TEST_F(SchemaTest, TheUpdateReportsRowsPointingAtNothingAndMendsNone)
{
    // Two received notes point at an unregistered partner and are counted, while the issued note
    // is not. Of the two titles only the payable one is counted, although neither partner is
    // registered. Product 2 of the second store row does not exist either.
    BancoAntigo banco(QStringLiteral(R"SQL(
INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('12345678000195', 'DISTRIBUIDORA');
INSERT INTO nota (id_nf, tpnf, cnpj, tipo_lanc) VALUES ('12345678000195000000001001', '0', '12345678000195', 'X'),
    ('99888777000100000000002001', '0', '99888777000100', 'X'), ('99888777000100000000003001', '0', '99888777000100', 'M'),
    ('11222333000181000000004001', '1', '11222333000181', 'N');
INSERT INTO parcelas (tipo, cnpj, origem_receita) VALUES ('P', '99888777000100', 'P'), ('R', '00000000000007', 'C');
INSERT INTO produtos (id_produto, descricao) VALUES (1, 'A');
INSERT INTO prodext (id_prodext, id_prod, id_loja) VALUES ('000000000101', 1, 1), ('000000000201', 2, 1);
)SQL"));
    const auto [codigo, erro] = banco.atualiza();
    ASSERT_EQ(codigo, 0) << erro.toStdString();
    // Collects the warnings in the order they were printed. psql puts the file and line before
    // "WARNING:", so the text is cut after that mark and does not depend on the path or on line
    // numbers in the update files.
    QStringList avisos;
    for (const QString &l : erro.split(u'\n'))
        if (l.contains(QStringLiteral("Referência a cadastro inexistente")))
            avisos << l.section(QStringLiteral("WARNING:  "), 1);
    EXPECT_EQ(avisos, (QStringList{
                          "Referência a cadastro inexistente: 2 notas fiscais de entrada (nota.cnpj) apontam para "
                          "Fornecedor/Cliente inexistente",
                          "Referência a cadastro inexistente: 1 títulos a pagar/receber (parcelas.cnpj) apontam para "
                          "Fornecedor/Cliente inexistente",
                          "Referência a cadastro inexistente: 1 produtos nas lojas (prodext.id_prod) apontam para "
                          "Produto inexistente",
                          // again as the key is added, kept unchecked for it
                          "Referência a cadastro inexistente: 1 produtos nas lojas (prodext.id_prod) apontam para "
                          "Produto inexistente; mantidos, a chave vale para o que for gravado de agora em diante"}))
        << erro.toStdString();
    // Four notes, two titles and two store rows went in and the same numbers remain, so reporting
    // a row neither deletes it nor creates the missing record's dependants anew.
    EXPECT_EQ(banco.consulta("SELECT (SELECT count(*) FROM nota) || '/' || (SELECT count(*) FROM parcelas) || '/' || "
                             "(SELECT count(*) FROM prodext)"),
              QStringLiteral("4/2/2"));
}
} // namespace
