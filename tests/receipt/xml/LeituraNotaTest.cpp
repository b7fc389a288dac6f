#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "nfe/model/pcnNFe.h"
#include "receipt/xml/LeituraNota.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <random>

using namespace receipt::xml;

namespace
{
QString fixture()
{
    QFile f(qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/recebimento/nfe-entrada.xml"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

Money m(const char *texto)
{
    return Money::fromString(QString::fromLatin1(texto)).value();
}

// One item whose prod and ICMS groups say everything the grid shows.
const char *const ItemCompleto =
    "<det nItem=\"1\"><prod><cProd>  ABC-1  </cProd><cEAN>SEM GTIN</cEAN><xProd>OLEO 900ML</xProd><NCM>15079011</NCM>"
    "<CEST>1700300</CEST><cBenef>SP000001</cBenef><EXTIPI>01</EXTIPI><CFOP>5405</CFOP><uCom>CX</uCom>"
    "<qCom>2.5000</qCom><vUnCom>1.2345600000</vUnCom><vProd>100.00</vProd><cEANTrib>789100010019</cEANTrib>"
    "<uTrib>UN</uTrib><qTrib>2.0000</qTrib><vUnTrib>1.2345600000</vUnTrib><vFrete>3.00</vFrete><vSeg>1.00</vSeg>"
    "<vDesc>4.00</vDesc><vOutro>2.00</vOutro><indTot>1</indTot><xPed>PED9</xPed><nItemPed>7</nItemPed></prod>"
    "<imposto><ICMS><ICMS10><orig>1</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS>"
    "<vICMS>18.00</vICMS><vBCFCP>100.00</vBCFCP><pFCP>2.00</pFCP><vFCP>2.00</vFCP><modBCST>4</modBCST>"
    "<pMVAST>40.00</pMVAST><vBCST>140.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST>"
    "<vBCFCPST>140.00</vBCFCPST><pFCPST>2.00</pFCPST><vFCPST>0.80</vFCPST></ICMS10></ICMS>"
    "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.00</pIPI><vIPI>5.00</vIPI></IPITrib></IPI>"
    "<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>"
    "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSAliq>"
    "</COFINS></imposto></det>";

class LeituraNota : public ::testing::Test
{
protected:
    TNotasFiscais &carrega(const QString &xml)
    {
        m_nfe.NotasFiscais().Clear();
        m_nfe.NotasFiscais().LoadFromString(xml);
        return m_nfe.NotasFiscais();
    }
    static QString comItem(const QString &det, const QList<std::pair<QString, QString>> &troca = {})
    {
        QString x = fixture();
        const qsizetype ini = x.indexOf(QLatin1String("<det "));
        x.replace(ini, x.indexOf(QLatin1String("</det>")) + 6 - ini, det);
        for (const auto &[de, para] : troca)
            x.replace(de, para);
        return x;
    }
    TDOVaNFe m_nfe;
};

TEST_F(LeituraNota, AnItemFillsTheGridColumnsFromItsGroups)
{
    const TNotasFiscais &n = carrega(comItem(QString::fromLatin1(ItemCompleto)));
    ASSERT_EQ(n.Count(), 1);
    const ItensXml itens = leItens(n[0].NFe());
    ASSERT_TRUE(itens.erro.isEmpty());
    ASSERT_EQ(itens.linhas.size(), 1);
    const QStringList &l = itens.linhas[0];
    ASSERT_EQ(l.size(), 87);
    // 100 + 2 + 3 + 1 - 4 + IPI 5 + ST 7.2 + FCP ST 0.8 = 115, over qTrib 2
    const QStringList esperado = {
        "ABC-1", "00789100010019", "OLEO 900ML", "2", "57,5", "0,00", "1,2346", "2", "115", "0,00", "CX", "2,5",
        "OLEO 900ML", "15079011", " ", "10", " ", "18", " ", "100", "0", "18", "0", "2", "3", "4", "18", "0", "40",
        "140", "0,8", "01", " ", "5405", " ", "0,00", "0,00", "0", "1700300", "01", " ", "100", "1,65", "1,65",
        "100", "7,6", "7,6", "01", "UN", "3", "1", "4", "2", "1", "7", "1", "", "0", "0", "0", "0", "0", "", "50",
        "100", "5", "0", "5", "PED9", "", "", "", "0", "0", "0", "SEM GTIN", "0", "0", "1,2346", "2", "2", "7,2", "",
        "SP000001", "", "", ""};
    for (int c = 0; c < 87; ++c)
        EXPECT_EQ(l[c], esperado[c]) << "column " << c;
}

TEST_F(LeituraNota, TheHeaderGivesTheCodesTotalsAndInstallments)
{
    const TNotasFiscais &n = carrega(fixture());
    const CabecalhoXml c = leCabecalho(n[0].NFe());
    EXPECT_EQ((QStringList{c.docEmitente, c.docDestino, c.serie, c.nota, c.modelo, c.chave, c.emissao, c.totalTexto,
                           c.tpNF, c.crt, c.idDest, c.tpEmis, c.finNFe, c.indFinal, c.indPres, c.tpImp, c.indIEDest,
                           c.indPag, c.cUF, c.modFrete, c.cep, c.cMun}),
              (QStringList{"12345678000195", "11222333000181", "001", "000000456", "55",
                           "35261212345678000195550010000004561301948275", "10/12/2026", "115,00", "1", "3", "1", "1",
                           "1", "0", "9", "1", "1", "1", "35", "0", "1310100", "3509502"}));
    ASSERT_EQ(c.parcelas.size(), 2);
    EXPECT_EQ((QStringList{c.parcelas[0].sequencia, c.parcelas[0].vencimento, c.parcelas[0].valor}),
              (QStringList{"01", "270109", "57,5"}));
    // a note without any payment entry leaves the indicator empty
    QString semPag = fixture();
    semPag.remove(semPag.indexOf(QLatin1String("<pag>")), semPag.indexOf(QLatin1String("</pag>")) + 6 -
                                                               semPag.indexOf(QLatin1String("<pag>")));
    EXPECT_EQ(leCabecalho(carrega(semPag)[0].NFe()).indPag, QString());
}

TEST_F(LeituraNota, ItemsAreReadUntilOneHasNoTaxableQuantity)
{
    QString x = comItem(QString::fromLatin1(ItemCompleto));
    x.replace(QLatin1String("<qTrib>2.0000</qTrib>"), QLatin1String("<qTrib>0.0000</qTrib>"));
    const ItensXml itens = leItens(carrega(x)[0].NFe());
    EXPECT_EQ(itens.erro, QStringLiteral("Item 1 (OLEO 900ML) sem Quantidade Tributável (qTrib), Importação Cancelada"));
}

TEST(LeituraNotaValores, SupplierCodeDecimalTextAndPackaging)
{
    EXPECT_EQ(codigoFornecedor(QStringLiteral("ABCDEFGHIJKLMNOPQRST")), QStringLiteral("BCDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(codigoFornecedor(QStringLiteral("ABCDEFGHIJKLMNOPQR")), QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    EXPECT_EQ(codigoFornecedor(QStringLiteral(" ABCDEFGHIJKLMNOPQRS ")), QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    EXPECT_EQ(textoDecimal(m("12.5")), QStringLiteral("12,5"));
    EXPECT_EQ(textoDecimal(m("3")), QStringLiteral("3"));
    EXPECT_EQ(textoDecimal(m("-0.25")), QStringLiteral("-0,25"));
    EXPECT_EQ(textoDecimal(Money()), QStringLiteral("0"));
    EXPECT_EQ(valorDecimal(QStringLiteral("1.234,5")), m("1234.5"));

    struct Caso
    {
        const char *custoAnt, *caixa, *total, *custoNf, *qtd, *qCom;
        std::optional<std::pair<const char *, const char *>> esperado;
    };
    const QList<Caso> casos = {
        {"10", "12", "120", "120", "1", "1", std::make_pair("12", "10")},
        {"10", "12", "192", "192", "1", "1", std::make_pair("12", "16")},  // upper bound inclusive
        {"10", "12", "60", "60", "1", "1", std::make_pair("12", "5")},     // lower bound inclusive
        {"10", "12", "193", "193", "1", "1", std::nullopt},
        {"10", "12", "120", "120", "1", "12", std::nullopt},               // qCom is the box
        {"0", "12", "120", "120", "1", "1", std::nullopt},                 // no previous cost
        {"10", "0", "120", "120", "1", "1", std::nullopt},                 // no box
        {"10", "12", "11", "11", "1", "1", std::nullopt},                  // within bounds
        {"10", "12", "120", "120", "0", "1", std::nullopt},                // nothing to divide by
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.total);
        const auto e = corrigeEmbalagem(m(c.custoAnt), m(c.caixa), m(c.total), m(c.custoNf), m(c.qtd), m(c.qCom));
        ASSERT_EQ(e.has_value(), c.esperado.has_value());
        if (e)
        {
            EXPECT_EQ(e->quantidade, m(c.esperado->first));
            EXPECT_EQ(e->custo, m(c.esperado->second));
        }
    }
}

// Judged per item: an item linked twice and one not linked must not pass for two linked ones.
TEST(LeituraNotaValores, OnlyItemsLinkedExactlyOnceCount)
{
    EXPECT_EQ(itensLigadosUmaVez(3, {1, 2, 3}), (QList<int>{1, 2, 3}));
    EXPECT_EQ(itensLigadosUmaVez(2, {1, 1}), QList<int>{});
    EXPECT_EQ(itensLigadosUmaVez(3, {1, 1, 3}), QList<int>{3});
    EXPECT_EQ(itensLigadosUmaVez(2, {2, 7}), QList<int>{2});
    EXPECT_EQ(itensLigadosUmaVez(0, {}), QList<int>{});
}

// Mutated notes (fixed seed): each is refused with an error or read whole into the header and the grid rows.
TEST_F(LeituraNota, MutatedNotesAreRefusedOrReadWhole)
{
    const QByteArray original = comItem(QString::fromLatin1(ItemCompleto)).toUtf8();
    std::mt19937 gerador(4401);
    const auto sorteio = [&](int n) { return int(gerador() % unsigned(std::max(1, n))); };
    const QByteArray pedacos[] = {"<", ">", "/", "&amp;", "&#0;", "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>",
                                  "&e;", "99999999999999999999", "-1", "1e308", "\xC3", "\x00", "<det nItem=\"2\">",
                                  "</prod>", "<rastro>", "NaN"};
    int lidas = 0, recusadas = 0;
    for (int i = 0; i < 3000; ++i)
    {
        QElapsedTimer tempo;
        tempo.start();
        QByteArray x = original;
        const int mudancas = 1 + sorteio(4);
        for (int k = 0; k < mudancas; ++k)
        {
            const int pos = sorteio(int(x.size()));
            switch (sorteio(5))
            {
            case 0: x[pos] = char(sorteio(256)); break;
            case 1: x.remove(pos, 1 + sorteio(40)); break;
            case 2: x.insert(pos, pedacos[sorteio(int(std::size(pedacos)))]); break;
            case 3: x.insert(pos, x.mid(sorteio(int(x.size())), sorteio(200))); break;
            default: x.truncate(pos); break;
            }
        }
        try
        {
            TNotasFiscais &n = carrega(QString::fromUtf8(x));
            if (n.Count() == 0)
            {
                ++recusadas;
                continue;
            }
            const CabecalhoXml c = leCabecalho(n[0].NFe());
            const ItensXml itens = leItens(n[0].NFe());
            for (const QStringList &l : itens.linhas)
                ASSERT_EQ(l.size(), 87);
            EXPECT_EQ(c.serie.size() >= 3, true);
            ++lidas;
        }
        catch (const std::exception &)
        {
            ++recusadas;
        }
        // only a hang is bounded here: the reader's speed is the benchmarks' business
        EXPECT_LT(tempo.elapsed(), 30000) << "case " << i;
    }
    EXPECT_EQ(lidas + recusadas, 3000);
    EXPECT_GT(lidas, 0);
    EXPECT_GT(recusadas, 0);
}
} // namespace
