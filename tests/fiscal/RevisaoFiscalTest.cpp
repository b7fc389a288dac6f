#include "fiscal/revisao/RevisaoFiscal.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <random>

using namespace revisao;

namespace
{
QString campo(const Resposta &r, const QString &nome)
{
    for (const auto &[n, v] : r.campos)
        if (n == nome)
            return v;
    return QStringLiteral("<ausente>");
}
} // namespace

TEST(RevisaoFiscal, FormaDoCodigoDeBarras)
{
    const std::pair<const char *, const char *> casos[] = {
        {"7891234567895", "7891234567895"},  {"07891234567895", "7891234567895"},
        {"78912342", "0000078912342"},       {"17891234567892", "17891234567892"},
        {" 789-123 ", "0000000789123"},      {"abc", "0000000000000"},
    };
    for (const auto &[entra, sai] : casos)
        EXPECT_EQ(formaEan(QString::fromLatin1(entra)), QString::fromLatin1(sai)) << entra;
}

TEST(RevisaoFiscal, AliquotaEfetiva)
{
    const std::tuple<const char *, const char *, const char *> casos[] = {
        {"26,5", "60", "10,6"}, {"26.5", "60", "10,6"}, {"8,8", "", "8,8"},   {"0.9", "0", "0,9"},
        {"17", "33,33", "11,3339"}, {"", "", "0"},       {"1.234,5", "10", "1111,05"},
    };
    for (const auto &[aliq, red, efet] : casos)
        EXPECT_EQ(aliquotaEfetiva(QString::fromUtf8(aliq), QString::fromUtf8(red)), QString::fromUtf8(efet))
            << aliq << " " << red;
}

TEST(RevisaoFiscal, EnderecosDasDuasIntegracoes)
{
    const Configuracao fgf{Fgf, QStringLiteral("https://h/x"), QStringLiteral("a b"), QStringLiteral("t&k"), {}};
    EXPECT_EQ(enderecoConsulta(fgf, QStringLiteral("7891234567895")),
              QStringLiteral("https://h/x?idCliente=a%20b&token=t%26k&ean=7891234567895"));
    for (const char *base : {"https://h/api", "https://h/api/"})
    {
        const Configuracao fm{FiscalMais, QString::fromLatin1(base), QStringLiteral("c1"), QStringLiteral("t/1"),
                              QStringLiteral("11222333000181")};
        EXPECT_EQ(enderecoConsulta(fm, QStringLiteral("0000078912342")),
                  QStringLiteral("https://h/api/consulta-ean/c1/11222333000181/t%2F1?ean=0000078912342"
                                 "&codinterno=0000078912342&descricao=Simples%20Consulta"));
    }
    EXPECT_EQ(enderecoConsulta({QStringLiteral("Outra"), QStringLiteral("https://h")}, QStringLiteral("1")), QString());
}

TEST(RevisaoFiscal, RespostaJsonValores)
{
    struct Caso
    {
        const char *json;
        Leitura leitura;
        const char *campo;
        const char *valor;
    };
    const Caso casos[] = {
        {R"({"mensagem":"sucesso","itens_encontrados":1,"descricao":"ARROZ, TIPO 1"})", Leitura::Aceita,
         "edtDescProd", "ARROZ, TIPO 1"},
        {R"({"mensagem":"sucesso","itens_encontrados":"1","cest":null})", Leitura::Aceita, "edtCest", " "},
        {R"({"mensagem":"sucesso","itens_encontrados":1,"cest":"123"})", Leitura::Aceita, "edtCest", " "},
        {R"({"mensagem":"sucesso","itens_encontrados":1,"cest":"1700700"})", Leitura::Aceita, "edtCest", "1700700"},
        {R"({"mensagem":"sucesso","itens_encontrados":1,"dttransacao":"2025-03-07 10:11:12"})", Leitura::Aceita,
         "edtAtualizacao", "07/03/25"},
        {R"({"mensagem":"sucesso","itens_encontrados":1})", Leitura::Aceita, "edtAtualizacao", "//"},
        {R"({"mensagem":"sucesso","itens_encontrados":1,"icms_saida_origem":"2"})", Leitura::Aceita, "edtTipo",
         "Estrangeira, adquirida no mercado interno, exceto a indicada no código 7"},
        {R"({"mensagem":"sucesso","itens_encontrados":1,"icms_saida_origem":"9"})", Leitura::Aceita, "edtTipo", ""},
        {R"({"mensagem":"sucesso","itens_encontrados":1,"aliquota_cbs":0.9})", Leitura::Aceita, "edtEfetCBS", "0,9"},
        {R"({"mensagem":"sucesso","itens_encontrados":1,"ncm":"10063021","dados":{"ncm":"99"}})", Leitura::Aceita,
         "edtNcm", "10063021"},
        {R"({"dados":{"mensagem":"sucesso","itens_encontrados":2,"ncm":"1"},"ncm":"2"})", Leitura::Aceita, "edtNcm",
         "1"},
        {R"({"mensagem":"sucesso"})", Leitura::NaoEncontradoNaRevisao, "", ""},
        {R"({"mensagem":"sucesso","itens_encontrados":0})", Leitura::NaoEncontradoNaRevisao, "", ""},
        {R"({"mensagem":"erro","itens_encontrados":1})", Leitura::SemComunicacao, "", ""},
        {R"({"mensagem":"sucesso","itens_encontrados":1,)", Leitura::SemComunicacao, "", ""},
        {"", Leitura::SemComunicacao, "", ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.json);
        const Resposta r = leFiscalMais(QByteArray(c.json));
        EXPECT_EQ(r.leitura, c.leitura);
        if (*c.campo)
        {
            EXPECT_EQ(campo(r, QString::fromLatin1(c.campo)), QString::fromUtf8(c.valor));
        }
    }
}

TEST(RevisaoFiscal, RespostaXmlRecusada)
{
    const std::pair<const char *, Leitura> casos[] = {
        {"<r><i><produto><codigoEan> </codigoEan></produto></i></r>", Leitura::ProdutoNaoEncontrado},
        {"<r/>", Leitura::ProdutoNaoEncontrado},
        {"<r><i><produto><codigoEan>1</codigoEan></produto></i>", Leitura::Ilegivel},
        {"<!DOCTYPE r [<!ENTITY e \"1\">]><r><i><produto><codigoEan>&e;</codigoEan></produto></i></r>",
         Leitura::Ilegivel},
        {"", Leitura::Ilegivel},
    };
    for (const auto &[xml, leitura] : casos)
        EXPECT_EQ(leFgf(QByteArray(xml)).leitura, leitura) << xml;
}

// An element with thousands of attributes is refused before the parser's pairwise duplicate check sees it.
TEST(RevisaoFiscal, RespostaXmlComAtributosDemais)
{
    const auto resposta = [](int atributos)
    {
        QByteArray xml = "<r";
        for (int i = 0; i < atributos; ++i)
            xml += " a" + QByteArray::number(i) + "=\"1\"";
        return xml + "><i><produto><codigoEan>7891234567895</codigoEan></produto></i></r>";
    };
    EXPECT_EQ(leFgf(resposta(64)).leitura, Leitura::Aceita);
    EXPECT_EQ(leFgf(resposta(20000)).leitura, Leitura::Ilegivel);
}

// A 1 MB answer whose document type declaration held a '[' in a quoted literal walked around the attribute cap and
// froze the query window for about a minute; as one in UTF-7, whose '=' and quotes the bytes do not show. Both are
// refused before any parser sees them.
TEST(RevisaoFiscal, RespostaXmlComDoctypeRecusadaAntesDeLer)
{
    const auto resposta = [](const QByteArray &inicio, const char *atributo)
    {
        QByteArray xml = inicio + "<r";
        for (int i = 0; xml.size() < 1000 * 1000; ++i)
            xml += " a" + QByteArray::number(i) + atributo;
        return xml + "><i><produto><codigoEan>7891234567895</codigoEan></produto></i></r>";
    };
    const QByteArray casos[] = {
        resposta("<!DOCTYPE r SYSTEM \"[\">", "=\"1\""),
        resposta("<?xml version=\"1.0\" encoding=\"UTF-7\"?>", "+AD0AIg-1+ACI-"),
    };
    for (const QByteArray &xml : casos)
    {
        ASSERT_LT(xml.size(), 1024 * 1024);
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(leFgf(xml).leitura, Leitura::Ilegivel);
        EXPECT_LT(relogio.elapsed(), 1000) << xml.left(40).constData();
    }
}

// A "Fiscal Mais" answer nested a million levels deep is refused; a shallow nesting is still searched.
TEST(RevisaoFiscal, RespostaJsonProfunda)
{
    const auto aninhada = [](int niveis)
    {
        return R"({"mensagem":"sucesso","itens_encontrados":1,"x":)" + QByteArray(niveis, '[') +
               R"({"ncm":"10063021"})" + QByteArray(niveis, ']') + "}";
    };
    const Resposta rasa = leFiscalMais(aninhada(50));
    EXPECT_EQ(rasa.leitura, Leitura::Aceita);
    EXPECT_EQ(campo(rasa, QStringLiteral("edtNcm")), QStringLiteral("10063021"));
    EXPECT_EQ(leFiscalMais(aninhada(512 * 1024)).leitura, Leitura::SemComunicacao);
    EXPECT_EQ(leFiscalMais(QByteArray(1024 * 1024, '[')).leitura, Leitura::SemComunicacao);
}

TEST(RevisaoFiscal, SemAcentos)
{
    EXPECT_EQ(paraAscii(QStringLiteral("Ação Situação ÇÃ € x")), QStringLiteral("Acao Situacao CA ? x"));
}

// Mutated answers of both services: a clear reading or a refusal, never a crash or a hang.
TEST(RevisaoFiscal, RespostasMutadas)
{
    const QByteArray xml = "<retorno><item><produto><codigoEan>7891234567895</codigoEan><descricaoProduto>A"
                           "</descricaoProduto></produto><saida><cest>1700700</cest><icmsCstSaida>000</icmsCstSaida>"
                           "</saida><IBSCBS><CST>000</CST><CBS><pCBS>0.9</pCBS></CBS></IBSCBS></item></retorno>";
    const QByteArray json = R"({"mensagem":"sucesso","itens_encontrados":1,"descricao":"A","cest":"1700700",)"
                            R"("aliquota_cbs":"0.9","percentual_reducao_cbs":60,"dttransacao":"2025-01-02"})";
    const char *const pedacos[] = {"<!DOCTYPE r SYSTEM \"[\">", "<!DOCTYPE", "\"[\"", "<?", "<!--", "]]>",
                                   "<?xml version=\"1.0\" encoding=\"UTF-7\"?>", "\x01"};
    std::mt19937 gerador(109);
    for (int i = 0; i < 3000; ++i)
    {
        for (const QByteArray *base : {&xml, &json})
        {
            QByteArray m = *base;
            const int trocas = 1 + int(gerador() % 6);
            for (int t = 0; t < trocas && !m.isEmpty(); ++t)
            {
                const int pos = int(gerador() % m.size());
                switch (gerador() % 4)
                {
                case 0: m[pos] = char(gerador() % 256); break;
                case 1: m.remove(pos, 1 + int(gerador() % 8)); break;
                case 2: m.insert(pos, pedacos[gerador() % std::size(pedacos)]); break;
                default: m.insert(pos, m.mid(int(gerador() % m.size()), 1 + int(gerador() % 12))); break;
                }
            }
            const Resposta r = base == &xml ? leFgf(m) : leFiscalMais(m);
            if (r.leitura == Leitura::Aceita)
                EXPECT_FALSE(r.campos.isEmpty());
            else
                EXPECT_TRUE(r.campos.isEmpty());
        }
    }
}
