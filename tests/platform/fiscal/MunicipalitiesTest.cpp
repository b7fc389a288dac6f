/*
 * Checks the table of municipalities: the shipped one for its size, order and single loading, and
 * small tables parsed from text for the reading and lookup rules. Lookups by code or by name take
 * an optional table and use the shipped one without it. They answer a pointer, null when nothing
 * matches, so the tests assert it before reading a field.
 */
#include "platform/fiscal/Municipalities.h"

#include <QByteArray>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
TEST(Municipalities, ShippedTableSortedByCode)
{
    const fiscal::Municipios &all = fiscal::municipios();
    // Fatal on purpose: front() below has no meaning on an empty table.
    ASSERT_EQ(all.size(), 5570u);
    // The predicate looks for a pair out of order; with >= a repeated code counts as one, so the
    // codes must rise strictly.
    EXPECT_TRUE(std::adjacent_find(all.begin(), all.end(),
                                   [](const auto &a, const auto &b) { return a.codigo >= b.codigo; }) == all.end());
    EXPECT_EQ(all.front().codigo, 1100015);
    EXPECT_EQ(all.front().nome, QStringLiteral("Alta Floresta D'Oeste"));
    EXPECT_EQ(&fiscal::municipios(), &all); // read once
}

TEST(Municipalities, ByCode)
{
    struct Case
    {
        int codigo;
        const char *uf, *nome;
    };
    const Case found[] = {
        {3550308, "SP", "São Paulo"},
        {5300108, "DF", "Brasília"},
        {3304557, "RJ", "Rio de Janeiro"},
        {1100015, "RO", "Alta Floresta D'Oeste"},
    };
    for (const auto &c : found)
    {
        const fiscal::Municipio *m = fiscal::municipioPorCodigo(c.codigo);
        ASSERT_NE(m, nullptr) << c.codigo;
        EXPECT_EQ(m->uf, QString::fromLatin1(c.uf));
        EXPECT_EQ(m->nome, QString::fromUtf8(c.nome));
    }
    // 330455 is Rio de Janeiro's code without its last digit and 3304558 its neighbour, so near
    // matches must not count; 1100014 falls just before the first entry.
    for (const int missing : {0, -1, 330455, 3304558, 9999999, 1100014})
        EXPECT_EQ(fiscal::municipioPorCodigo(missing), nullptr) << missing;
}

TEST(Municipalities, ReadingATable)
{
    // A carriage return before the line end and a blank line are accepted: four lines with text or
    // without give three entries.
    const auto table =
        fiscal::lerMunicipios("3550308\tSP\tCidade de Teste\r\n\n1100015\tRO\tOutra\n3550308\tSP\tRepetida\n");
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->size(), 3u);
    EXPECT_EQ(table->at(1).nome, QStringLiteral("Outra"));
    // An unsorted table is searched in its order: the first of a repeated code wins.
    const fiscal::Municipio *m = fiscal::municipioPorCodigo(3550308, *table);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nome, QStringLiteral("Cidade de Teste"));
    EXPECT_EQ(fiscal::municipioPorCodigo(3304557, *table), nullptr);

    // One bad line refuses the whole text: no tabs, two fields, a code that is no number, four
    // fields.
    for (const char *bad : {"not a table\n", "3550308\tSP\n", "35x\tSP\tNome\n", "1\tSP\tNome\textra\n"})
        EXPECT_FALSE(fiscal::lerMunicipios(bad).has_value()) << bad;
    // Empty input is a valid table with no entries, distinct from the missing value a bad line
    // gives.
    EXPECT_TRUE(fiscal::lerMunicipios(QByteArray())->empty());
}

TEST(Municipalities, ByName)
{
    const auto table = *fiscal::lerMunicipios("1\tPB\tSanta Rita do Norte\n2\tPB\tSanta Rita\n3\tSC\tSanta Rita\n"
                                              "4\tSP\tSão  José\n");
    // Answers 0 for no match, which no entry of this table uses as its code.
    auto code = [&table](const char *nome, const char *uf)
    {
        const fiscal::Municipio *m = fiscal::municipioPorNome(QString::fromUtf8(nome), QString::fromLatin1(uf), table);
        return m ? m->codigo : 0;
    };
    EXPECT_EQ(code("Santa Rita", "PB"), 2); // an equal name before one that contains it
    EXPECT_EQ(code("santa rita", " sc "), 3);
    EXPECT_EQ(code("RITA DO", "PB"), 1);  // else the first that contains it
    EXPECT_EQ(code("sao jose", "SP"), 4); // accents and repeated blanks ignored
    EXPECT_EQ(code("Santa Rita", "RJ"), 0);
    // A blank name finds nothing; taken as a text to search for, it would be contained in each
    // name.
    EXPECT_EQ(code("  ", "PB"), 0);

    const fiscal::Municipio *m = fiscal::municipioPorNome(QStringLiteral("SAO PAULO"), QStringLiteral("SP"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->codigo, 3550308);
}
} // namespace
