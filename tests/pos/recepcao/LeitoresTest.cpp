#include "Mutacao.h"
#include "pos/recepcao/ArquivoCupons.h"
#include "pos/recepcao/RecepcaoPdv.h"
#include "pos/recepcao/XmlNfce.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace recepcao;

namespace
{
QString dia()
{
    return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/recepcao/gravacao/261210/");
}

QString linha(const QString &inicio)
{
    return inicio.leftJustified(103, u' ');
}

// A header, an item and a closing line of one coupon, each padded to 103 characters.
QString cabecalho(const QString &cupom, const QString &situacao, const QString &total)
{
    return linha(QStringLiteral("0000H") + cupom + QStringLiteral("26121010:15:0010:16:30") +
                 QStringLiteral("33261211222333000181650010000000121425405053") + QStringLiteral("-nf") + situacao +
                 total);
}
QString item(const QString &seq, QChar tipo, const QString &valor)
{
    return linha(seq + tipo + QStringLiteral("07891000000014") + QStringLiteral("ARROZ").leftJustified(40) +
                 QStringLiteral("12,50").rightJustified(10) + QStringLiteral("1,000").rightJustified(10) +
                 valor.rightJustified(10) + QStringLiteral("000 18,0510201"));
}

TEST(EntradaData, TypedDates)
{
    const struct
    {
        const char *digitado;
        const char *data; // empty: refused
    } casos[] = {{"101226", "10/12/2026"},
                 {"10/12/2026", "10/12/2026"},
                 {" 10122026 ", "10/12/2026"},
                 {"10/12", ""},
                 {"311126", ""},
                 {"abcdefg", ""},
                 {"", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(recepcao::dataDigitada(QString::fromLatin1(c.digitado)).value_or(QString()),
                  QString::fromLatin1(c.data))
            << c.digitado;
}

TEST(LeituraCupons, FixtureTerminalCountsAndRows)
{
    const auto linhas = leLinhas(dia() + QStringLiteral("Cupons_261210_001.Log"));
    ASSERT_TRUE(linhas);
    const LeituraCupons c = leCupons(*linhas, QStringLiteral("01"), QStringLiteral("261210"), QStringLiteral("001"));
    ASSERT_TRUE(c.completo) << c.erro.toStdString();
    EXPECT_EQ(c.cupons, 2);
    EXPECT_EQ(c.total, Money::fromString(QStringLiteral("74.5")).value());
    EXPECT_EQ(c.cancelados, Money(25));
    EXPECT_EQ(c.descontos, Money::fromString(QStringLiteral("1.5")).value());
    EXPECT_EQ(c.vendas, QStringList({"07891000000014|2|25", "02000000123455|1.5|15", "02000000123455|0|-1.5",
                                     "07891000000038|1|36", "07891000000014|1|12.5"}));
    // what is sent: one row per barcode, in first-seen order, a discount netted into its barcode
    EXPECT_EQ(c.somadas,
              QStringList({"07891000000014|3|37.5", "02000000123455|1.5|13.5", "07891000000038|1|36"}));
    EXPECT_EQ(c.linhas.size(), linhas->size());
    EXPECT_EQ(cnpjDoCupom(*linhas), "11222333000181");
    // the 36 tender lines of the second coupon: "0" to "9", then "A" to "Z"
    QString sequencia;
    for (const QString &l : c.linhas)
        if (l.startsWith(QLatin1String("012612100010000000131A9998F")))
            sequencia += l.at(27);
    EXPECT_EQ(sequencia, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_TRUE(c.linhas.contains("012612100010000000121A0000H|000000012261210" // header of the first coupon
                                  "10:15:0010:16:3033261211222333000181650010000000121425405053-nf-ATV38,50"));
    EXPECT_TRUE(c.linhas.contains("012612100010000000141C0001V|07891000000014ARROZ TIPO 1 5KG" + QString(24, u' ') +
                                  "     12,50     1,000     12,50000 18,0510201"));
}

TEST(LeituraCupons, LineLengthsAndKeys)
{
    const struct
    {
        const char *nome;
        QStringList linhas;
        bool completo;
        const char *erro;
    } casos[] = {
        {"96 characters",
         {cabecalho("000000001", "-ATV", "1,00"), item("0001", u'V', "1,00").left(96)},
         false,
         "ATENÇÃO: Cupom com Problema. Avise a Manutenção. Procedimento Abortado"},
        {"97 characters", {cabecalho("000000001", "-ATV", "1,00"), item("0001", u'V', "1,00").left(97)}, true, ""},
        {"ERR stops", {cabecalho("000000001", "-ATV", "1,00"), QStringLiteral("ERR")}, false, ""},
        {"37 tender lines",
         []
         {
             QStringList l{cabecalho("000000001", "-ATV", "37,00")};
             for (int i = 0; i < 37; ++i)
                 l << linha(QStringLiteral("9998F001Dinheiro              1,00"));
             return l;
         }(),
         false, "ATENÇÃO: Cupom com Problema.012612100010000000011A9998F"},
        {"totals beyond the money range", QStringList(100000, cabecalho("000000001", "-ATV", "9999999999")), false,
         "ATENÇÃO: Cupom com Problema. Avise a Manutenção. Procedimento Abortado"},
        {"one barcode's sales beyond the money range",
         QStringList{cabecalho("000000001", "-ATV", "1,00")} + QStringList(100000, item("0001", u'V', "9999999999")),
         false, "ATENÇÃO: Cupom com Problema. Avise a Manutenção. Procedimento Abortado"},
    };
    for (const auto &c : casos)
    {
        const LeituraCupons r = leCupons(c.linhas, "01", "261210", "001");
        EXPECT_EQ(r.completo, c.completo) << c.nome;
        EXPECT_EQ(r.erro, QString::fromUtf8(c.erro)) << c.nome;
    }
}

// The terminal's money fields read without a copy: the same values as the general reading.
TEST(LeituraCupons, MoneyFields)
{
    for (const char *campo : {"      5,00", "5", " 1,000", "12,50000", "1.234,50", "-3,00", "", "   ", ",5", "5,",
                              "9999999999", "99999999999999", "1,2,3", "\xC2\xA0" "5,00", "5,00\t", "0,0001", "0,00005",
                              "12,5a", "\xD9\xA3,5"})
    {
        const QString t = QString::fromUtf8(campo);
        EXPECT_EQ(valorDoCampo(QStringView(t)), valorDoCampo(t)) << campo;
    }
}

TEST(LeituraCupons, DiscountsCancellationsAndHeaderOnly)
{
    // a discount right after a cancelled item is ignored; after a sale it lowers the product
    const LeituraCupons r =
        leCupons({cabecalho("000000001", "-ATV", "9,00"), item("0001", u'V', "10,00"), item("0002", u'D', "1,00"),
                  item("0003", u'C', "12,50"), item("0004", u'D', "0,50"), cabecalho("000000002", "-CAN", "3,00")},
                 "01", "261210", "001");
    EXPECT_EQ(r.vendas, QStringList({"07891000000014|1|10", "07891000000014|0|-1"}));
    EXPECT_EQ(r.descontos, Money(1));
    EXPECT_EQ(r.cancelados, Money::fromString("15.5").value());
    EXPECT_EQ(r.cupons, 1);
    EXPECT_EQ(r.total, Money(9));
    const LeituraCupons so = leCupons({cabecalho("000000003", "-ATV", "4,00")}, "01", "261210", "001");
    EXPECT_TRUE(so.vendas.isEmpty());
    EXPECT_EQ(so.cupons, 1);
    EXPECT_EQ(so.total, Money(4));
}

TEST(LeituraArquivo, ByteOrderMarkAndCodePageAndSizeCap)
{
    QTemporaryDir tmp;
    const QString a = tmp.filePath("a.Log");
    const QString b = tmp.filePath("b.Log");
    testfiles::writeBytes(a, "\xEF\xBB\xBF"
                             "CAF\xC3\x89\r\nP\xC3\x83O");
    testfiles::writeBytes(b, "CAF\xC9\nP\xC3O\r");
    EXPECT_EQ(leLinhas(a).value(), QStringList({"CAFÉ", "PÃO"}));
    EXPECT_EQ(leLinhas(b).value(), QStringList({"CAFÉ", "PÃO"}));
    // the code page's own characters and the bytes it leaves undefined (read as the same code point)
    const QString c = tmp.filePath("c.Log");
    testfiles::writeBytes(c, "\x80\x81\x8D\x9F\xFF");
    EXPECT_EQ(leLinhas(c).value(), QStringList({QString::fromUtf8("€\u0081\u008DŸÿ")}));
    QString erro;
    EXPECT_FALSE(leLinhas(b, &erro, 4));
    EXPECT_EQ(erro, "Arquivo maior que o limite: " + b);
    EXPECT_FALSE(leLinhas(tmp.filePath("nenhum.Log")));
}

TEST(LeituraFlash, TenderRules)
{
    const auto linhas = leLinhas(dia() + QStringLiteral("Flash-261210-001.Log"));
    ASSERT_TRUE(linhas);
    const auto lista = leFlash(*linhas);
    ASSERT_TRUE(lista);
    EXPECT_EQ(tripaFinalizadoras(*lista, "01", "261210", "001"),
              "01261210001001|Dinheiro|2|49.5|01261210001003|CARTAO CREDITO|2|0|"
              "01261210001004|CARTAO DEBITO|1|8.5");
    EXPECT_FALSE(leFlash({QStringLiteral("ERR leitura")}));
}

TEST(LeituraNfce, RecipientAndCards)
{
    const auto n = leNfceArquivo(dia() + "33261211222333000181650010000000121425405053-001-nf.xml");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->documento, "12345678909");
    ASSERT_EQ(n->cartoes.size(), 2);
    EXPECT_EQ(n->cartoes[0].rede + "/" + n->cartoes[0].nsu + "/" + n->cartoes[0].autorizacao + "/" +
                  n->cartoes[0].valor,
              "CIELO/123456/A1B2C3/10,00");
    EXPECT_EQ(n->cartoes[1].rede + "/" + n->cartoes[1].nsu + "/" + n->cartoes[1].autorizacao + "/" +
                  n->cartoes[1].valor,
              "REDE/654321/XYZ789/8,50");

    // a fragment on purpose, no note the authority would take: the reader takes the recipient and the card text
    // of whatever NF-e it is given
    const QByteArray cnpj = "<NFe><infNFe><dest><CNPJ>12345678000195</CNPJ></dest><infAdic><infCpl>"
                            "Rede:GETNET|NSU:|Cod.Autor:|Valor :5,00</infCpl></infAdic></infNFe></NFe>";
    const auto c = leNfce(cnpj);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->documento, "12345678000195");
    ASSERT_EQ(c->cartoes.size(), 1);
    EXPECT_EQ(c->cartoes[0].nsu + "/" + c->cartoes[0].autorizacao + "/" + c->cartoes[0].valor, " / /5,00");

    QString erro;
    EXPECT_FALSE(leNfce("<!DOCTYPE x [<!ENTITY e \"a\">]><x>&e;</x>", &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(leNfce("<NFe><dest>", &erro));
}

// Mutated terminal files: a clear error or a sound read, never a crash or a hang.
QByteArray muta(std::mt19937 &rng, const QByteArray &b)
{
    static const QByteArray especiais("|\r\n\0<>&,-HFVDC\xEF\xC3", 16);
    return ::muta(rng, b, especiais);
}

TEST(LeitoresMutados, CouponAndCashEventFiles)
{
    QTemporaryDir tmp;
    const QString caminho = tmp.filePath("mutado.Log");
    const QByteArray cupons = testfiles::readBytes(dia() + "Cupons_261210_001.Log");
    const QByteArray flash = testfiles::readBytes(dia() + "Flash-261210-001.Log");
    ASSERT_FALSE(cupons.isEmpty());
    std::mt19937 rng(66);
    for (int i = 0; i < 2000; ++i)
    {
        const QByteArray mutado = muta(rng, i % 2 ? cupons : flash);
        // a few through the file, the rest from memory
        std::optional<QStringList> linhas = linhasDe(mutado);
        if (i % 100 == 0)
        {
            ASSERT_TRUE(testfiles::writeBytes(caminho, mutado));
            linhas = leLinhas(caminho);
            ASSERT_TRUE(linhas);
            ASSERT_EQ(*linhas, linhasDe(mutado));
        }
        // read a few bytes at a time, as a long file is: the same lines, the same CNPJ
        if (i % 10 == 5)
        {
            const QByteArray arquivo = i % 20 == 5 ? mutado : "\xEF\xBB\xBF" + mutado;
            ASSERT_TRUE(testfiles::writeBytes(caminho, arquivo));
            LeitorLinhas leitor(1 + qsizetype(rng() % 7));
            ASSERT_TRUE(leitor.abre(caminho));
            QStringList lidas;
            for (QString l; leitor.proxima(l);)
                lidas << l;
            ASSERT_TRUE(leitor.erro().isEmpty());
            ASSERT_EQ(lidas, linhasDe(arquivo)) << i;
            // strict, both readers give the same lines or the same refusal
            LeitorLinhas estrito(1 + qsizetype(rng() % 7));
            estrito.estrito = true;
            ASSERT_TRUE(estrito.abre(caminho));
            QStringList aceitas;
            for (QString l; estrito.proxima(l);)
                aceitas << l;
            QString recusa;
            const auto inteiro = linhasDe(arquivo, caminho, &recusa);
            ASSERT_EQ(estrito.erro(), recusa) << i;
            ASSERT_EQ(estrito.recusou(), !inteiro) << i;
            if (inteiro)
                ASSERT_EQ(aceitas, *inteiro) << i;
            else
                ASSERT_TRUE(recusa.startsWith(QStringLiteral("mutado.Log: a linha "))) << recusa.toStdString();
        }
        const LeituraCupons c = leCupons(*linhas, "01", "261210", "001");
        if (c.completo)
            for (const QString &l : c.linhas)
            {
                const qsizetype barra = l.indexOf(u'|');
                ASSERT_TRUE(barra >= 8 && barra <= 28) << l.toStdString();
                ASSERT_LE(l.size() - barra - 1, 98);
                ASSERT_EQ(l.count(u'|'), 1);
            }
        else
            ASSERT_TRUE(c.erro.isEmpty() || c.erro.startsWith(QStringLiteral("ATENÇÃO: Cupom com Problema.")));
        for (const QString &v : c.vendas)
            ASSERT_EQ(v.count(u'|'), 2) << v.toStdString();
        if (const auto f = leFlash(*linhas); f && !f->isEmpty())
        {
            ASSERT_EQ(tripaFinalizadoras(*f, "01", "261210", "001").count(u'|') + 1, 4 * f->size());
        }
        (void)cnpjDoCupom(*linhas);
    }
}

TEST(LeitoresMutados, NfceXml)
{
    const QByteArray xml = testfiles::readBytes(dia() + "33261211222333000181650010000000121425405053-001-nf.xml");
    ASSERT_FALSE(xml.isEmpty());
    std::mt19937 rng(67);
    int lidos = 0;
    for (int i = 0; i < 2000; ++i)
    {
        QString erro;
        const auto n = leNfce(muta(rng, xml), &erro);
        if (!n)
        {
            ASSERT_FALSE(erro.isEmpty());
            continue;
        }
        ++lidos;
        for (const Cartao &c : n->cartoes)
        {
            ASSERT_FALSE(c.rede.isEmpty());
            ASSERT_FALSE(c.valor.isEmpty());
            for (const QString &s : {c.rede, c.nsu, c.autorizacao, c.valor})
                ASSERT_FALSE(s.contains(u'|'));
        }
    }
    EXPECT_GT(lidos, 0);
}
} // namespace
