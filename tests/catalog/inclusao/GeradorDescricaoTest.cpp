/*
 * Exercises the description generator and the code look-up with plain strings, with no window or
 * database. A table of inputs runs through geraDescricao, which returns a Descricao holding either
 * the finished text, cleaned quantity, label and family key, or a stop with its message, title and
 * the field to focus. Further tests pin down the captions of the stops, the limit of 50
 * characters, the words for the units and the matching of a code against "NAME-code" entries. The
 * tests share no state, so their order is free.
 */
#include "catalog/inclusao/ChaveFamilia.h"
#include "catalog/inclusao/GeradorDescricao.h"

#include <gtest/gtest.h>

using namespace inclusao;

namespace
{
// One row of the table. A row expecting a stop leaves descricao, qtd and rotulo empty and puts the
// expected message in chave, so that column has two meanings, chosen by d.ok().
struct Caso
{
    const char *nome, *marca, *unidade, *quantidade, *complemento;
    // description (between brackets to show the blanks), cleaned quantity, label, family key or the stop's message
    const char *descricao, *qtd, *rotulo, *chave;
};

TEST(GeradorDescricao, DescriptionLabelAndFamilyKey)
{
    // The key is three codes padded to seven digits plus the quantity with two decimals: 12, 3, 5
    // and "5" give 0000012, 0000003, 0000005 and 5,00. The key groups thousands (1.234,50) while
    // the description does not (1234,5). A quantity typed "0,00" vanishes from the description
    // together with its blank, yet "0" is printed; both end the key in 0,00.
    const Caso casos[] = {
        {"ARROZ-12", "TIO JOAO-3", "QUILO-KG-0000005", "5", "", "[ARROZ TIO JOAO 5 KG ]", "5", "em quilos",
         "0000012000000300000055,00"},
        // 2 and 2,00 are one family
        {"ARROZ-12", "TIO JOAO-3", "QUILO-KG-0000005", "2,00", "", "[ARROZ TIO JOAO 2 KG ]", "2,00", "em quilos",
         "0000012000000300000052,00"},
        {"ARROZ-12", "TIO JOAO-3", "QUILO-KG-0000005", "2", "", "[ARROZ TIO JOAO 2 KG ]", "2", "em quilos",
         "0000012000000300000052,00"},
        {"ARROZ-12", "TIO JOAO-3", "QUILO-KG-0000005", "1.5", "", "[ARROZ TIO JOAO 1,5 KG ]", "1,5", "em quilos",
         "0000012000000300000051,50"},
        {"ARROZ-12", "TIO JOAO-3", "QUILO-KG-0000005", "0,00", "INTEGRAL", "[ARROZ TIO JOAO KG INTEGRAL]", "0,00",
         "em quilos", "0000012000000300000050,00"},
        {"ARROZ-12", "TIO JOAO-3", "QUILO-KG-0000005", " ", "", "", "", "", "Descreva a Quantidade, por Favor"},
        {"ARROZ-12", "TIO JOAO-3", "QUILO-KG-0000005", "0", "", "[ARROZ TIO JOAO 0 KG ]", "0", "em quilos",
         "0000012000000300000050,00"},
        {"ARROZ-12", "TIO JOAO-3", "QUILO-KG-0000005", "1234,5", "", "[ARROZ TIO JOAO 1234,5 KG ]", "1234,5",
         "em quilos", "0000012000000300000051.234,50"},
        {"AGUA-7", "CRYSTAL-9", "CAIXA-CX-0000002", "12", "", "[AGUA CRYSTAL 12 CX ]", "12", "em CX",
         "00000070000009000000212,00"},
        // a name with a "-" is cut at its first one: the rest is the code
        {"GUARANA-ZERO-40", "ANTARCTICA-1", "LITRO-L-0000008", "2", "", "[GUARANA ANTARCTICA 2 L ]", "2", "em litros",
         "ZERO-40000000100000082,00"},
        {"", "TIO JOAO-3", "QUILO-KG-0000005", "5", "", "", "", "", "Identifique o Produto, por Favor"},
        {"ARROZ-12", "", "QUILO-KG-0000005", "5", "", "", "", "", "Identifique a Marca, por Favor"},
        {"ARROZ-12", "TIO JOAO-3", "", "5", "", "", "", "", "Identifique a Unidade, por Favor"},
    };
    for (const Caso &c : casos)
    {
        // Names the failing row by its product and quantity, since the assertions in the loop are
        // shared by all the rows.
        SCOPED_TRACE(std::string(c.nome) + " " + c.quantidade);
        const Descricao d = geraDescricao(QString::fromUtf8(c.nome), QString::fromUtf8(c.marca),
                                          QString::fromUtf8(c.unidade), QString::fromUtf8(c.quantidade),
                                          QString::fromUtf8(c.complemento));
        // On a stop the message is compared and the row ends there; its empty description columns
        // are placeholders, not expectations.
        if (!d.ok())
        {
            EXPECT_EQ(d.mensagem, QString::fromUtf8(c.chave));
            continue;
        }
        // The brackets make a trailing blank visible in a failure: without a complement the text
        // still ends in the blank that would precede it.
        EXPECT_EQ(u'[' + d.texto + u']', QString::fromUtf8(c.descricao));
        EXPECT_EQ(d.quantidade, QString::fromUtf8(c.qtd));
        EXPECT_EQ(d.rotulo, QString::fromUtf8(c.rotulo));
        EXPECT_EQ(d.chave, QString::fromUtf8(c.chave));
    }
}

TEST(GeradorDescricao, StopsCarryTheirCaptions)
{
    // Each call leaves out one identification and fills the others, so the title returned can come
    // from that gap alone.
    EXPECT_EQ(geraDescricao({}, "M-1", "U-UN-1", "1", {}).titulo, "Identificação do Produto");
    EXPECT_EQ(geraDescricao("N-1", {}, "U-UN-1", "1", {}).titulo, "Identificação da Marca");
    const Descricao u = geraDescricao("N-1", "M-1", {}, "1", {});
    // foco tells the caller which field to go to, separately from the texts it shows.
    EXPECT_EQ(u.foco, Descricao::Unidade);
    EXPECT_EQ(u.titulo, "Identificação da Unidade");
}

TEST(GeradorDescricao, FiftyCharactersPassFiftyOneAreRefused)
{
    // "A B 1 UN " is 9 characters: a complement of 41 gives 50, of 42 gives 51
    const Descricao cinquenta = geraDescricao("A-1", "B-2", "UNIDADE-UN-0000001", "1", QString(41, u'X'));
    // The limit is inclusive: 9 + 41 = 50 characters still pass.
    EXPECT_TRUE(cinquenta.ok());
    EXPECT_EQ(cinquenta.texto.size(), 50);
    const Descricao longa = geraDescricao("A-1", "B-2", "UNIDADE-UN-0000001", "1", QString(42, u'X'));
    EXPECT_EQ(longa.foco, Descricao::Complemento);
    EXPECT_EQ(longa.mensagem, "Tamanho Máximo Descrição é 50 Caracteres");
    EXPECT_EQ(longa.titulo, "Abrevie a Descrição Complementar");
    EXPECT_EQ(longa.texto.size(), 51); // stays in the field, is never sent
    // An empty key keeps a refused description from being taken for a member of some family.
    EXPECT_TRUE(longa.chave.isEmpty());
}

TEST(GeradorDescricao, UnitWords)
{
    // The last pair is the fallback: an abbreviation without a word of its own comes back
    // unchanged, which is how the label "em CX" arises in the first test.
    const char *pares[][2] = {{"KG", "quilos"}, {"UN", "unidades"}, {"FD", "fardos"}, {"M", "metros"},
                              {"L", "litros"}, {"KW", "quilowatts/hora"}, {"M3", "metros cúbicos"},
                              {"TM", "tamanho"}, {"GR", "gramas"}, {"T", "toneladas"}, {"CM", "centrímetros"},
                              {"ML", "mililitros"}, {"DL", "decilitros"}, {"@", "arrobas"}, {"CX", "CX"}};
    for (const auto &p : pares)
        EXPECT_EQ(palavraUnidade(QString::fromUtf8(p[0])), QString::fromUtf8(p[1]));
}

TEST(ChaveFamilia, ACodeMatchesWholeNeverByContainment)
{
    // FEIJAO-112 stands first on purpose: a search by containment would stop at it when asked for
    // "12". ARROZ-12 and MILHO-0000012 carry the same number, and the first of them wins.
    const QStringList nomes = {"FEIJAO-112", "ARROZ-12", "MILHO-0000012"};
    EXPECT_EQ(posicaoPorCodigo(nomes, "12"), 1);
    // Leading zeros do not count on either side, so "0000012" finds the entry written "12".
    EXPECT_EQ(posicaoPorCodigo(nomes, "0000012"), 1);
    EXPECT_EQ(posicaoPorCodigo(nomes, "112"), 0);
    EXPECT_EQ(posicaoPorCodigo(nomes, "2"), -1);
    // An empty code is no match and gives -1, as an unknown one does.
    EXPECT_EQ(posicaoPorCodigo(nomes, ""), -1);
    // With two dashes in the entry the code is the last part, 0000005, and not the "KG-0000005"
    // after the first dash.
    EXPECT_EQ(posicaoPorCodigo({"QUILO-KG-0000005"}, "5"), 0);
}
} // namespace
