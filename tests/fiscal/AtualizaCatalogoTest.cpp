#include "fiscal/revisao/AtualizaCatalogo.h"
#include "support/TestDb.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace revisao;

namespace
{
const QDate Hoje(2026, 3, 9);

// ICMS profiles as the window lists them: "|id|desc|icms|cst|redbc|fecp|cred_icms|exporta|mod_bc|".
const QStringList Perfis = {
    QStringLiteral("|9|EXPORTACAO|0.0000|EX|0.0000|0.0000|0|S|3|"),
    QStringLiteral("|3|NORMAL 18 FECP 2|18.0000|00|0.0000|2.0000|1|N|3|"),
    QStringLiteral("|8|NORMAL 18 FECP 2 B|18.0000|00|0.0000|2.0000|1|N|3|"),
    QStringLiteral("|5|SUBSTITUIDO|0.0000|60|0.0000|0.0000|0|N|3|"),
    QStringLiteral("|6|SUBST 18|18.0000|60|0.0000|0.0000|0|N|3|"),
    QStringLiteral("|7|REDUZIDO|12.0000|20|33.3300|0.0000|1|N|3|"),
};

// One grid row of 58 cells with the given columns filled.
QStringList linha(const QMap<int, QString> &celulas)
{
    QStringList l(58);
    for (auto it = celulas.begin(); it != celulas.end(); ++it)
        l[it.key()] = it.value();
    return l;
}

// A matched row of product `id` with the service's usual data; `outros` overrides columns.
QStringList casada(qint64 id, QMap<int, QString> outros = {})
{
    QMap<int, QString> c = {{0, QString::number(id)}, {1, QStringLiteral("PRODUTO %1").arg(id)},
                            {3, QStringLiteral("2106.90.90")}, {5, QStringLiteral("1234567")},
                            {7, QStringLiteral("0")}, {9, QStringLiteral("00")}, {11, QStringLiteral("5102")},
                            {13, QStringLiteral("18")}, {15, QStringLiteral("2")}, {17, QStringLiteral("0")},
                            {21, QStringLiteral("101")}, {37, QStringLiteral("01")}, {43, QStringLiteral("0")}};
    for (auto it = outros.begin(); it != outros.end(); ++it)
        c[it.key()] = it.value();
    return linha(c);
}

class AtualizaCatalogo : public testdb::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("INSERT INTO produtos (id_produto, descricao, ncm, cest, origem, cfop, perfil_fiscal, benef_fiscal, "
             "nat_rec, cst_piscofins, fim_fidelizado, mva, icms, id_cbsibs) "
             "SELECT g, 'PRODUTO ' || g, '99999999', '9999999', 2, '5405', 1, 'X', '999', 9, ' ', 1, 1, 99 "
             "FROM generate_series(1, 5) g");
    }
    // The written columns of product `id`, "|" between them.
    QString produto(qint64 id)
    {
        return scalar(QStringLiteral(
                          "SELECT concat_ws('|', ncm, '[' || cest || ']', origem, cfop, perfil_fiscal, "
                          "'[' || benef_fiscal || ']', nat_rec, cst_piscofins, fim_fidelizado, mva, mva_fora, "
                          "red_st, icms_st, fecp, icms, red_icms, id_cbsibs) FROM produtos WHERE id_produto = %1")
                          .arg(id));
    }
    QString revisados() { return scalar(QStringLiteral("SELECT count(*) FROM produtos WHERE fim_fidelizado = '260309'")); }

    ResultadoAtualizacao atualiza(std::vector<QStringList> &linhas)
    {
        return atualizaCatalogo(conn, linhas, Perfis, Hoje, [this](int n) { progresso.push_back(n); });
    }
    std::vector<int> progresso;
};

TEST_F(AtualizaCatalogo, ColunasGravadas)
{
    std::vector<QStringList> linhas = {
        casada(1, {{19, QString()}, {25, QStringLiteral("35.5")}, {27, QStringLiteral("40,25")},
                   {31, QString()}, {33, QStringLiteral("18.00")}, {35, QStringLiteral("1,5")},
                   {37, QStringLiteral("06")}, {43, QStringLiteral("7")}, {11, QStringLiteral("5.102")}}),
        casada(2, {{3, QStringLiteral("21069090")}}),
        casada(3, {{3, QStringLiteral("2203.00.00")}, {9, QStringLiteral("60")}, {15, QStringLiteral("0")},
                   {5, QStringLiteral("12.345.67")}, {11, QString()}, {19, QStringLiteral("SP123")},
                   {37, QStringLiteral("77")}, {43, QString()}, {1, QStringLiteral("CERVEJA")}}),
        casada(4, {{5, QStringLiteral("123456")}, {13, QStringLiteral("18,00")}, {15, QStringLiteral("2.0")},
                   {17, QString()}, {7, QStringLiteral("5")}}),
        casada(5, {{5, QString()}}),
        // The same product again further down: the later row wins.
        casada(5, {{5, QStringLiteral("7654321")}}),
        linha({}), // an unmatched row
    };
    const auto r = atualiza(linhas);
    ASSERT_TRUE(r.ok) << r.mensagens.join(u'\n').toStdString();
    EXPECT_FALSE(r.semPerfil);
    EXPECT_TRUE(r.mensagens.isEmpty());
    EXPECT_EQ(r.gravados, 5);
    EXPECT_EQ(progresso, std::vector<int>{5});

    const std::pair<int, const char *> esperados[] = {
        {1, "21069090|[1234567]|0|5102|3|[ ]|101|4|260309|35.5000|40.2500|0.0000|18.0000|1.5000|18.0000|0.0000|7"},
        {2, "99999999|[9999999]|2|5405|1|[X]|999|9| |1.0000|1.0000|99"},
        {3, "22030000|[1234567]|0|0|5|[SP123]|101|0|260309|0.0000|0.0000|0.0000|0.0000|0.0000|18.0000|0.0000|0"},
        {4, "21069090|[ ]|5|5102|3|[ ]|101|0|260309|0.0000|0.0000|0.0000|0.0000|0.0000|18.0000|0.0000|0"},
        {5, "21069090|[7654321]|0|5102|3|[ ]|101|0|260309|0.0000|0.0000|0.0000|0.0000|0.0000|18.0000|0.0000|0"},
    };
    for (const auto &[id, texto] : esperados)
        EXPECT_EQ(produto(id), QString::fromUtf8(texto)) << id;

    // The chosen profile goes back to column 41 of the rows written.
    const QStringList perfis = {linhas[0][41], linhas[1][41], linhas[2][41], linhas[3][41], linhas[6][41]};
    EXPECT_EQ(perfis, (QStringList{"3", "", "5", "3", ""}));
}

TEST_F(AtualizaCatalogo, SemPerfilNadaGravado)
{
    std::vector<QStringList> linhas = {casada(1), casada(2, {{13, QStringLiteral("25,5")}, {17, QString()},
                                                             {15, QStringLiteral("0")}, {1, QStringLiteral("CERVEJA")}})};
    const auto r = atualiza(linhas);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.semPerfil);
    EXPECT_EQ(r.mensagens, (QStringList{QStringLiteral("Não temos essa alíquota Cadastrada em Perfil Fiscal"),
                                        QStringLiteral("Cst 00, Icms 25.5, Fecp 0, Redução 0"),
                                        QStringLiteral("Id 2-CERVEJA"),
                                        QStringLiteral("Procedimento Abortado, acerte a Aliquota")}));
    EXPECT_TRUE(progresso.empty());
    EXPECT_EQ(revisados(), "0");
}

TEST_F(AtualizaCatalogo, LinhaIlegivelNadaGravado)
{
    const std::pair<QMap<int, QString>, const char *> casos[] = {
        {{{7, QString()}}, "Linha 2 (Id 2-PRODUTO 2): Origem \"\" inválida"},
        {{{7, QStringLiteral("AB")}}, "Linha 2 (Id 2-PRODUTO 2): Origem \"AB\" inválida"},
        {{{0, QStringLiteral("12A")}}, "Linha 2: o Id \"12A\" não é um número"},
        {{{25, QStringLiteral("1.234,5")}}, "Linha 2 (Id 2-PRODUTO 2): MVA Int. \"1.234,5\" inválido"},
    };
    for (const auto &[celulas, texto] : casos)
    {
        std::vector<QStringList> linhas = {casada(1), casada(2, celulas)};
        const auto r = atualiza(linhas);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.semPerfil);
        EXPECT_EQ(r.mensagens, (QStringList{QString::fromUtf8(texto),
                                            QStringLiteral("Procedimento Abortado, nada foi gravado")}));
    }
    EXPECT_TRUE(progresso.empty());
    EXPECT_EQ(revisados(), "0");
}

TEST_F(AtualizaCatalogo, LotesDe2000)
{
    exec("INSERT INTO produtos (id_produto, descricao, fim_fidelizado) "
         "SELECT g, 'ITEM ' || g, ' ' FROM generate_series(101, 4600) g");
    std::vector<QStringList> linhas;
    for (qint64 id = 101; id <= 4600; ++id)
        linhas.push_back(casada(id));
    const auto r = atualiza(linhas);
    ASSERT_TRUE(r.ok) << r.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(r.gravados, 4500);
    EXPECT_EQ(progresso, (std::vector<int>{2000, 4000, 4500}));
    EXPECT_EQ(revisados(), "4500");
}

TEST_F(AtualizaCatalogo, FalhaNoTerceiroLoteNadaGravado)
{
    exec("INSERT INTO produtos (id_produto, descricao, fim_fidelizado) "
         "SELECT g, 'ITEM ' || g, ' ' FROM generate_series(101, 4600) g;"
         "CREATE FUNCTION recusa_4200() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "IF NEW.id_produto = 4200 THEN RAISE EXCEPTION 'produto 4200 recusado'; END IF; RETURN NEW; END $$;"
         "CREATE TRIGGER recusa BEFORE UPDATE ON produtos FOR EACH ROW EXECUTE FUNCTION recusa_4200();");
    std::vector<QStringList> linhas;
    for (qint64 id = 101; id <= 4600; ++id)
        linhas.push_back(casada(id));
    const auto r = atualiza(linhas);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagens, (QStringList{QStringLiteral("Erro Atualização. Acesso ao Banco de Dados"),
                                        QStringLiteral("produto 4200 recusado")}));
    EXPECT_EQ(progresso, (std::vector<int>{2000, 4000}));
    EXPECT_EQ(revisados(), "0");
    EXPECT_FALSE(conn.inTransaction());
}

TEST(PerfilFiscal, BuscaDoPerfilEDoCstPis)
{
    struct Caso
    {
        const char *icms, *cst, *red, *fecp;
        int id;
    };
    const Caso casos[] = {
        {"18", "00", "0", "2", 3},          // the first equal entry wins
        {"18,0000", "00", "0.00", "2.0", 3}, // either separator
        {"12.00", "20", "33,33", "0", 7},
        {"1.012,00", "20", "33,33", "0", -1},
        {"0", "60", "0", "0", 5},
        {"0", "EX", "0", "0", -1},           // never matches
        {"18", "40", "0", "2", -1},
    };
    for (const auto &c : casos)
        EXPECT_EQ(retonaIndiceComboPerfil2(Perfis, QString::fromLatin1(c.icms), QString::fromLatin1(c.cst),
                                           QString::fromLatin1(c.red), QString::fromLatin1(c.fecp)),
                  c.id)
            << c.icms << " " << c.cst;

    const std::pair<const char *, int> cst[] = {{"01", 0}, {"06", 4}, {"49", 8}, {"99", 9}, {"77", 0}, {"", 0}};
    for (const auto &[codigo, indice] : cst)
        EXPECT_EQ(retornaIndiceCstPis(QString::fromLatin1(codigo)), indice) << codigo;
}
} // namespace
