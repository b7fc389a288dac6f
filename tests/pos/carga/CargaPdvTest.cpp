/*
 * Tests the product load for a store's terminals, from the fixed-width text helpers up to a whole
 * send over the fixture's database and folders. The Carga fixture reads a store and its terminals,
 * hands both to CargaPdv and lets each test look at what is left behind: files in the store's
 * reading folder, dialogs, stamps in pdv_loja and the lock row in tab_proc. Tests change rows or
 * configuration files before the send, because the send reads them as it runs. Expected files hold
 * exact times, so the sends run on a fixed clock.
 */
#include "CargaFixture.h"

#include "pos/carga/ArquivosCarga.h"
#include "pos/carga/CargaPdv.h"
#include "pos/carga/LinhaFixa.h"
#include "pos/carga/RegistroProduto.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/TextoSaida.h"

#include <gtest/gtest.h>

using namespace carga;

namespace
{
class Carga : public CargaLoja
{
protected:
    CargaPdv carga()
    {
        // The clock is replaced before the object is handed out. With the real time, the marker
        // files and the pdv_loja stamps could not be compared with literal strings.
        CargaPdv c(meios());
        c.agora = [] { return Agora; };
        return c;
    }
    // The whole send of a store, as the window runs it after "Confirma Carga ?".
    bool envia(const QString &codigo, QList<Terminal> *lista = nullptr, bool clientes = false)
    {
        CargaPdv c = carga();
        c.clientes = clientes;
        const std::optional<Loja> loja = c.leLoja(codigo);
        auto terminais = c.leTerminais(codigo);
        EXPECT_TRUE(loja && terminais);
        if (!loja || !terminais)
            return false;
        // Only the marks go in, matched by position. A shorter list leaves the remaining terminals
        // as they were read.
        if (lista)
            for (int i = 0; i < terminais->size() && i < lista->size(); ++i)
                (*terminais)[i].marcado = (*lista)[i].marcado;
        const bool ok = c.envia(*loja, *terminais);
        // A logged error fails the test even when the send returns true. The tests that expect a
        // refusal rely on this too: their reason must come as a dialog and not in erros().
        for (const QString &e : c.erros())
            ADD_FAILURE() << "logged: " << e.toStdString();
        // The whole list comes back, so the caller can see what the send changed in it, such as
        // recebeu.
        if (lista)
            *lista = *terminais;
        return ok;
    }
    // Three values matter to the tests: empty when no lock row was made, "000000" after a release,
    // and a date such as "261214" while a load holds the lock.
    QString trava() { return scalar("SELECT data_ini FROM tab_proc WHERE cod_proc = '01Carga_PLU'"); }
};

TEST(LinhaFixa, DigitsNeverCutTextsCutAndFill)
{
    // digitos fills with zeros but lets a longer number through whole, so a value too big for its
    // field makes the record longer instead of silently losing digits. texto does the opposite and
    // cuts.
    EXPECT_EQ(digitos("12", 5), "00012");
    EXPECT_EQ(digitos("123456", 5), "123456");
    EXPECT_EQ(texto("ABCDEF", 4), "ABCD");
    EXPECT_EQ(texto("AB", 4), "AB  ");
    EXPECT_EQ(vezes(Money(100), 100, false), "10000");
    EXPECT_EQ(vezes(*Money::fromString("33.333"), 100, false), "3333,3");
    // With true the fraction is dropped, not rounded: 13.459 x 100 = 1345.9 gives 1345. With false
    // it stays, after a comma.
    EXPECT_EQ(vezes(*Money::fromString("13.459"), 100, true), "1345");
    EXPECT_EQ(precoBr(*Money::fromString("1234.5")), "1.234,50");
    EXPECT_EQ(precoBr(*Money::fromString("1234567.891")), "1.234.567,89");
    EXPECT_EQ(precoBr(*Money::fromString("0.5")), "0,50");
}

TEST(LinhaFixa, SalePriceConversions)
{
    struct Caso
    {
        const char *venda, *emb, *multiDiv, *perDesc, *esperado;
    };
    // multiDiv "0" multiplies by the pack quantity (2.50 x 6 = 15) and "1" divides by it. Cents
    // are cut, not rounded: 1.999 gives 1.99. The quotient loses digits before the discount, so 10
    // / 3 less 10 % gives 2.99 and not 3.00. A quantity of 0 or -2 leaves the price as it is, in
    // either mode.
    const Caso casos[] = {
        {"2.50", "6", "0", "0", "15.0000"},  {"10", "3", "1", "0", "3.3300"},   {"10", "3", "1", "10", "2.9900"},
        {"2.50", "0", "0", "0", "2.5000"},   {"2.50", "-2", "1", "0", "2.5000"}, {"1.999", "1", "0", "0", "1.9900"},
        {"100", "1", "0", "12.5", "87.5000"},
    };
    for (const Caso &c : casos)
    {
        LinhaProduto p;
        p.venda = *Money::fromString(QString::fromLatin1(c.venda));
        p.qtdEmb = *Money::fromString(QString::fromLatin1(c.emb));
        const QString multiDiv = QString::fromLatin1(c.multiDiv);
        p.multiDiv = multiDiv;
        p.perDesc = *Money::fromString(QString::fromLatin1(c.perDesc));
        EXPECT_EQ(precoVenda(p).toString(), QString::fromLatin1(c.esperado)) << c.venda << " " << c.emb;
    }
}

TEST(ArquivosCarga, LineByLineWritesTheBytesOfTheWholeFile)
{
    QTemporaryDir dir;
    // The half pair that ends one line and the half that starts the next would form U+1F35E if
    // joined. Writing line by line must keep them apart just as writing the whole list does. The
    // last entry checks that an empty line is written too.
    const QStringList linhas = {
        QStringLiteral("07891000000014ARROZ TIPO 1"),
        QStringLiteral("PÃO DE AÇÚCAR € 5,00"),
        QStringLiteral("ŁÓDŹ \U0001F35E") + QChar(0x81),
        QStringLiteral("CORTADO NO MEIO ") + QChar(0xD83C), // a lone half of a pair
        QChar(0xDF5E) + QStringLiteral(" RESTO"),
        QString(),
    };
    ASSERT_TRUE(grava(dir.path(), QStringLiteral("inteiro.txt"), linhas));
    {
        ArquivoCarga a(dir.path(), QStringLiteral("linhas.txt"));
        for (const QString &l : linhas)
            a.linha(l);
        ASSERT_TRUE(a.conclui());
    }
    EXPECT_EQ(testfiles::readBytes(dir.filePath(QStringLiteral("linhas.txt"))),
              testfiles::readBytes(dir.filePath(QStringLiteral("inteiro.txt"))));

    // never concluded: the old file stays as it was, no temporary is left
    {
        ArquivoCarga a(dir.path(), QStringLiteral("linhas.txt"));
        a.linha(QStringLiteral("NOVA"));
    }
    EXPECT_EQ(testfiles::readBytes(dir.filePath(QStringLiteral("linhas.txt"))),
              testfiles::readBytes(dir.filePath(QStringLiteral("inteiro.txt"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);

    QString erro;
    // The folder does not exist, yet linha can still be called. The failure is reported by
    // conclui, so a caller has to check its result.
    ArquivoCarga semPasta(dir.filePath(QStringLiteral("falta")), QStringLiteral("x.txt"));
    semPasta.linha(QStringLiteral("A"));
    EXPECT_FALSE(semPasta.conclui(&erro));
    EXPECT_FALSE(erro.isEmpty());
}

TEST_F(Carga, ProductFileCountFileAndMarkersOnAFixedClock)
{
    ASSERT_TRUE(envia(QStringLiteral("01")));
    // The missing price-checker table gives a message but does not stop the load, which still ends
    // as finished.
    EXPECT_EQ(vistos(), QStringList({"Leitura Tabela Tira Teima: Não pude Acessar a Tabela Tira Teimas",
                                     "ERP Velquor: Procedimento Finalizado"}));
    EXPECT_EQ(le("leitura/Tarvela_Prod.Txt"), golden("Tarvela_Prod-01.Txt"));
    // The third group is the number of product records written, here 4. The markers of the
    // terminals carry the same stamp without that count.
    EXPECT_EQ(le("leitura/Tarvela_Prod.OK"), "20261214-10:00:00-0000004-0014-0282\r\n");
    for (const char *t : {"001", "002", "003"})
        for (const char *m : {"PLU-Caixa.", "Promo-Caixa.", "PromoH-Caixa."})
            EXPECT_EQ(le(QStringLiteral("leitura/") + m + t), "20261214-10:00:00-0014-0282\r\n") << m << t;
    EXPECT_EQ(le("leitura/Header_Promo.Log"), "");
    EXPECT_EQ(le("leitura/Itens_Promo.Log"), "");
    EXPECT_EQ(scalar("SELECT string_agg(numpdv || ' ' || ultcomunica || ' ' || datacarga || ' ' || horacarga, ';' "
                     "ORDER BY numpdv) FROM pdv_loja WHERE id_loja = 1"),
              "1 2026-12-14 10:00:00 2026-12-14 10:00:00;2 2026-12-14 10:00:00 2026-12-14 10:00:00;"
              "3 2026-12-14 10:00:00 2026-12-14 10:00:00");
    EXPECT_EQ(trava(), "000000");
}

// Descriptions as a user may type or paste them: every record keeps its length and every field its column. Each
// product is the twin of product 3 but for its barcode and description, so its record is product 3's with the
// description as the file holds it.
TEST_F(Carga, QualquerDescricaoMantemCadaCampoEmSuaColuna)
{
    // sql is the complete SQL literal, quotes included, and texto is the same text as C++ holds
    // it. They are separate because product 14 needs an E'' literal for its control characters.
    struct Produto
    {
        int id;
        const char *ean;
        QString sql, texto;
    };
    const QString bolo = QStringLiteral("BOLO 🎂 CHOCOLATE 🍫");
    // 45 emoji overfill the 40 columns, so FIM must not appear. They take 90 UTF-16 units: cutting
    // to 40 units before the conversion would leave 20 emoji and a half-empty field.
    const QString emojis = QStringLiteral("🎂").repeated(45) + QStringLiteral("FIM");
    const Produto produtos[] = {
        {11, "07891000000113", QStringLiteral("'PÃO DE AÇÚCAR 1ª € 5'"), QStringLiteral("PÃO DE AÇÚCAR 1ª € 5")},
        {12, "07891000000120", u'\'' + bolo + u'\'', bolo},
        {13, "07891000000137", QStringLiteral("'CHÁ 緑茶 🍵🍵🍵 ŁÓDŹ'"), QStringLiteral("CHÁ 緑茶 🍵🍵🍵 ŁÓDŹ")},
        {14, "07891000000144", QStringLiteral("E'LINHA\\tUM\\r\\nDOIS\\u0085FIM'"),
         QStringLiteral("LINHA\tUM\r\nDOIS") + QChar(0x85) + QStringLiteral("FIM")},
        {15, "07891000000151", u'\'' + emojis + u'\'', emojis},
    };
    // a description naming no food the fiscal benefit looks for, so the twins share it
    exec("UPDATE produtos SET descricao = 'CESTA BASICA' WHERE id_produto = 3;"
         "CREATE TEMP TABLE gemeo AS SELECT * FROM produtos WHERE id_produto = 3");
    // The price and barcode columns must give the same fields as product 3's own rows, since
    // everything after the description is compared with its record. The single arg call fills all
    // places in one pass, so a percent sign in a description is not taken for a place.
    for (const Produto &p : produtos)
        exec(QStringLiteral("UPDATE gemeo SET id_produto = %1, descricao = %2; INSERT INTO produtos SELECT * FROM gemeo;"
                            "INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, ativo) VALUES ('%1-1', %1, 1, "
                            "1234.5, 1);"
                            "INSERT INTO ean (ean, id_prod, qtd_emb, multi_div, per_desc, qtd_atac, desc_atac, "
                            "tip_preco) VALUES ('%3', %1, 1, 0, 0, 0, 0, 0)")
                 .arg(QString::number(p.id), p.sql, QLatin1String(p.ean)));
    ASSERT_TRUE(envia(QStringLiteral("01")));
    QMap<QByteArray, QByteArray> porEan;
    for (const QByteArray &linha : le("leitura/Tarvela_Prod.Txt").split('\n'))
    {
        if (linha.isEmpty())
            continue;
        EXPECT_TRUE(linha.endsWith('\r'));
        // Splitting at the line feed leaves the carriage return on each line, hence the one extra
        // byte, which is taken off before the record is stored.
        EXPECT_EQ(linha.size(), TamanhoRegistro + 1) << linha.constData();
        porEan.insert(linha.left(14), linha.chopped(1));
    }
    const QByteArray gemeo = porEan.value("07891000000038");
    ASSERT_EQ(gemeo.size(), TamanhoRegistro);
    for (const Produto &p : produtos)
    {
        const QByteArray descricao =
            codepage::encode(saida::ajusta(p.texto, saida::Repertorio::Windows1252, 40), CodePage::Windows1252);
        ASSERT_EQ(descricao.size(), 40);
        // The barcode fills bytes 0 to 13 and the description 14 to 53, so the twin's part starts
        // at 54. Latin-1 maps each byte to one character, which keeps this a byte-by-byte
        // comparison.
        EXPECT_EQ(QString::fromLatin1(porEan.value(p.ean)), QString::fromLatin1(p.ean + descricao + gemeo.mid(54)))
            << p.id;
    }
    // the case measured on the terminal: the unit and the price stay where the terminal reads them
    EXPECT_EQ(porEan.value("07891000000120").mid(14, 43),
              QByteArray("BOLO ? CHOCOLATE ?").leftJustified(40, ' ') + gemeo.mid(54, 3));
    // The tab, the CR LF pair and U+0085 each become one blank. Two blanks for the pair would push
    // the rest of the text along.
    EXPECT_EQ(porEan.value("07891000000144").mid(14, 40), QByteArray("LINHA UM DOIS FIM").leftJustified(40, ' '));
    EXPECT_EQ(porEan.value("07891000000151").mid(14, 40), QByteArray(40, '?'));
}

TEST_F(Carga, SimplesStoreRecords)
{
    // The file name is in lower case here, unlike the other tests, so the search for it must not
    // depend on case.
    configuracao(tmp.filePath("gravacao2"), QStringLiteral("config_tarvela-001.ini"), QStringLiteral("44555667000126"));
    ASSERT_TRUE(envia(QStringLiteral("02")));
    EXPECT_EQ(le("leitura2/Tarvela_Prod.Txt"), golden("Tarvela_Prod-02.Txt"));
}

TEST_F(Carga, OnlyMarkedTerminalsGetMarkersAndStamps)
{
    // A default Terminal counts as marked, so only the second one is left out.
    QList<Terminal> lista(3);
    lista[1].marcado = false;
    // Files left from an earlier load must go even for a terminal that gets nothing now, or it
    // could still pick up the old marker.
    testfiles::writeBytes(leitura + "/PLU-Caixa.002", "velho");
    testfiles::writeBytes(leitura + "/plu-caixa-ret.002", "retorno");
    ASSERT_TRUE(envia(QStringLiteral("01"), &lista));
    EXPECT_FALSE(QFile::exists(leitura + "/PLU-Caixa.002"));
    EXPECT_FALSE(QFile::exists(leitura + "/plu-caixa-ret.002"));
    EXPECT_FALSE(QFile::exists(leitura + "/Promo-Caixa.002"));
    EXPECT_TRUE(QFile::exists(leitura + "/PLU-Caixa.003"));
    EXPECT_EQ(scalar("SELECT datacarga || ' ' || horacarga FROM pdv_loja WHERE id_loja = 1 AND numpdv = 2"),
              "2026-12-11 09:00:00");
    EXPECT_TRUE(lista[0].recebeu && !lista[1].recebeu && lista[2].recebeu);
}

TEST_F(Carga, AFailureMidLoadLeavesEveryPreviousFileAndReleasesTheLock)
{
    // a 100 % commission needs five digits: the record is too long and the load stops
    const QMap<QString, QByteArray> antes = [&]
    {
        EXPECT_TRUE(envia(QStringLiteral("01")));
        return arquivos();
    }();
    dialogs.clear();
    exec("UPDATE produtos SET comissao = 100 WHERE id_produto = 1");
    // On the fixed clock, unchanged promotion data could produce identical files, and a file
    // replaced before the failure would go unnoticed.
    exec("UPDATE itensoferta SET venda_promo = 1.5");
    EXPECT_FALSE(envia(QStringLiteral("01")));
    EXPECT_EQ(vistos(), QStringList({"Leitura Tabela Tira Teima: Não pude Acessar a Tabela Tira Teimas",
                                     "ERP Velquor: Erro Item 07891000000014 - ARROZ TIPO 1 5KG",
                                     "PLU: CUIDADO: Avise a Manutenção. PLU com Registro fora do Padrão"}));
    EXPECT_EQ(arquivos(), antes);
    EXPECT_EQ(trava(), "000000");
}

TEST_F(Carga, EmptyProductStepReleasesTheLock)
{
    // With no price left no product qualifies. This is found after the lock is taken, so the lock
    // has to be given back.
    exec("UPDATE prodext SET venda = 0");
    EXPECT_FALSE(envia(QStringLiteral("01")));
    EXPECT_EQ(dialogs.lastMessage(), "Nenhum Produto para Carga nessa Loja");
    EXPECT_FALSE(QFile::exists(leitura + "/Tarvela_Prod.Txt"));
    EXPECT_EQ(trava(), "000000");
}

TEST_F(Carga, BadInputIsRefusedBeforeTheLock)
{
    struct Caso
    {
        std::function<void(CargaLoja &)> prepara;
        QStringList mensagens;
    };
    const QString cfg = gravacao + "/Config_Tarvela-001.Ini";
    const Caso casos[] = {
        {[&](CargaLoja &) { exec("UPDATE lojas SET leitura = '" + tmp.filePath("nada") + "' WHERE id_loja = 1"); },
         {"Geração PLU: ATENÇÃO: Não Achei " + tmp.filePath("nada")}},
        {[&](CargaLoja &) { QFile::remove(cfg); },
         {"ERP Velquor: Não foi Possível Ler Nenhuma Tabela de Configuração dos PDVs",
          "ERP Velquor: Provavelmente é uma nova Instalação. Copie um Config_Tarvela-001.Ini para " + gravacao +
              "/ p/ Prosseguir",
          "ERP Velquor: Não esqueça de Configurar Tira-Teima e Balanças para Evitar travamento do Carga"}},
        {[&](CargaLoja &) { configuracao(gravacao, "Config_Tarvela-001.Ini", "99888777000100"); },
         {"Leitura de Tabela de Configuração PDV: Cnpj da Loja difere da Configuração Local. Cnpj Local "
          "99888777000100"}},
    };
    for (const Caso &c : casos)
    {
        c.prepara(*this);
        dialogs.clear();
        EXPECT_FALSE(envia(QStringLiteral("01")));
        EXPECT_EQ(vistos(), c.mensagens);
        EXPECT_TRUE(QDir(leitura).isEmpty());
        // Empty, not "000000": the refusal comes before a lock row is written.
        EXPECT_EQ(trava(), "");
        // Both repairs run after each case, so the next one starts with only its own defect.
        exec("UPDATE lojas SET leitura = '" + leitura + "' WHERE id_loja = 1");
        configuracao(gravacao, "Config_Tarvela-001.Ini", "11222333000181");
    }
}

TEST_F(Carga, ConfigurationOfTheFirstTerminalWithAFileDecides)
{
    QFile::remove(gravacao + "/Config_Tarvela-001.Ini");
    // Terminal 3 has the right CNPJ and its file is written first, yet the file of terminal 2
    // decides. Neither the order of creation nor a later match may rescue the load.
    configuracao(gravacao, "Config_Tarvela-003.Ini", "11222333000181");
    configuracao(gravacao, "Config_Tarvela-002.ini", "99888777000100");
    EXPECT_FALSE(envia(QStringLiteral("01")));
    EXPECT_EQ(dialogs.lastMessage(), "Cnpj da Loja difere da Configuração Local. Cnpj Local 99888777000100");
}

TEST_F(Carga, HeldLockRefusesTheLoad)
{
    // The row stands for a load already running. The refused send must leave its date alone, since
    // resetting it would release a lock that belongs to someone else.
    exec("INSERT INTO tab_proc VALUES ('01Carga_PLU', 'x', '09:55:00', '261214', 3, 'JOAO')");
    EXPECT_FALSE(envia(QStringLiteral("01")));
    EXPECT_TRUE(QDir(leitura).isEmpty());
    EXPECT_EQ(trava(), "261214");
}
} // namespace
