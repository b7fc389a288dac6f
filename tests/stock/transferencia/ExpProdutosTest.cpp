/*
 * Runs the product export window against a test database and compares the two text files it writes
 * with stored fixtures. The shared fixture class pins the clock and fills the tables, and the
 * dates in the rows are chosen relative to that clock, so they decide what the export picks up.
 * The window tests follow one path: open the window, type a folder, call the button's handler
 * directly, then look at the scripted dialogs and at the folder. The last test needs no window and
 * calls the code tables themselves.
 */
#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/Relogio.h"
#include "stock/transferencia/dados/ExpProdutos.h"
#include "stock/transferencia/frm_ExpProdutos.h"
#include "support/FalhasBanco.h"
#include "support/Logado.h"
#include "support/TextosGerados.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Every test starts from the same three products and the same day. Changing a row or a date here
// changes the expected fixture files and the line count used by the generated-text test.
class ExpProdutos : public testsupport::Logado
{
protected:
    // the 30-day cut-off (11/12/26) lies between a price of 40 days ago and SAL's start, written as this month's
    // four digits
    const relogio::Fixo fixo{QDate(2027, 1, 10)};

    // The base SetUp comes first, since the inserts need the database it prepares.
    void SetUp() override
    {
        Logado::SetUp();
        // Dates are stored as yymmdd text, so they sort as text: velho, 261201, is 40 days before
        // 270110 and falls below the cut-off 261211, while SAL's four-digit 2701 still sorts above
        // it.
        hoje = QStringLiteral("270110");
        const QString velho = QStringLiteral("261201");
        // The products cover different cases: 1234567 has nearly every column filled and three
        // barcodes, SAL has many nulls and no barcode, and VELHO has an old start date but a price
        // dated today in store 2 and an old one in store 1.
        exec("INSERT INTO nomeprodutos (id_nomeproduto, nomeproduto) VALUES (1, 'CAFÉ');"
             "INSERT INTO marcas (id_marca, nomemarca) VALUES (2, 'PILÃO');"
             "INSERT INTO unidades (id_unidade, siglaunidade) VALUES (3, 'PCT');"
             "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, cst) VALUES (30, 'ST', '60'), "
             "(12, 'ISENTO', '40');"
             "INSERT INTO produtos (id_produto, descricao, unidade, qtdcaixa, espec_produto, validade_dias, "
             "perfil_fiscal, categoria, markup, cnpj_fab, tipo_produto, ini_fidel, imp_gondola, controla_estoq, "
             "sazonal, sazo_ini, sazo_fim, nat_rec, icms_fora, peso_liq, ncm, origem, cfop, cst_piscofins, cst_ipi, "
             "ipi, mod_bc, red_icms, icms, mod_bcst, mva, red_st, icms_st, cest, fab_mercadoria, id_nomeproduto, "
             "id_marca, id_unidade) VALUES "
             "(1234567, 'CAFÉ PILÃO 500G', 'PC', 12.5, 1, '5', 30, '01.02.03.04', 30.125, '12345670000129', 4, '" +
             hoje + "', '1', '1', '0', '', '', '101', 12, 0.5, '09012100', 0, '5405', 2, 6, 0, 3, 0, 18, 4, "
                    "35.55555, 0, 18, '1234567', 0, '1', '2', '3'), "
             "(42, 'SAL', 'KG', null, 2, null, 12, null, null, '', 1, '" +
             hoje.left(4) + "', '0', '0', '1', '0101', '0131', '', null, null, '2501', 1, '5102', 3, null, 7.5, "
                            "null, 10, 7, null, null, null, null, '', 1, null, null, null), "
             "(7, 'VELHO', 'UN', 1, 0, '030', 0, '0102', 0, '', 0, '" +
             velho + "', '0', '0', '0', '', '', '', 0, 0, '', 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, '', '', '');"
                     "INSERT INTO ean (ean, id_prod) VALUES ('07891000000113', 1234567), ('07891000000120', 1234567), "
                     "('00000000000035', 1234567), ('07891000000045', 7);"
                     "INSERT INTO prodext (id_prodext, ativo, id_prod, id_loja, minimo, venda, custunit, alt_data, "
                     "dat_cad, dat_preco, qtest, usu_alt, alt_hora, cgcu, ult_venda, compraloja, abc, perecivel, "
                     "custimpo) VALUES "
                     "('123456701', 0, 1234567, 1, 2, 10.5, 7.25, '" + hoje + "', '2501', '" + hoje +
             "', 100, 'ANA', '10:00:00', '12345670000129', null, 1, 'A', 0, 8.1234), "
             "('000000702', 0, 7, 2, null, 3, 1, '', '', '" + hoje + "', -2.5, '', '', '', '', 0, '', 1, null), "
             "('000000701', 0, 7, 1, null, 3, 1, '', '', '" + velho + "', 1, '', '', '', '', 0, '', 1, null);");
    }
    // The fixture's file with today's date in place of DD/MM/YY, as the export writes it.
    QByteArray esperado(const QString &nome) const
    {
        QFile f(qEnvironmentVariable("VELQUOR_FIXTURES") + "/stock/" + nome);
        // A non-fatal check, because the fatal ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
        QByteArray b = f.readAll();
        // Turns yymmdd into dd/mm/yy by position: 270110 gives 10, 01 and 27, hence 10/01/27.
        const QString d = hoje.mid(4, 2) + "/" + hoje.mid(2, 2) + "/" + hoje.left(2);
        return b.replace("DD/MM/YY", d.toLatin1());
    }
    // A file that cannot be opened reads as empty, just like an empty one, so tests about a file's
    // absence ask QFile::exists instead.
    static QByteArray le(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString hoje;
    QTemporaryDir pasta;
};

TEST_F(ExpProdutos, BothFilesAsTheFixtures)
{
    // The window deletes itself after exporting; a QPointer turns null at that moment, where a
    // plain pointer would dangle.
    QPointer<TfrmExpProdutos> w = new TfrmExpProdutos(raiz(), meios());
    w->show();
    // The blanks around the path must be ignored by the export, as the files are then looked for
    // in the folder without them.
    w->edtPasta->setText(" " + pasta.path() + " ");
    w->btc_GeraClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"ProdExt.Txt foi Gerado. Press ENTER p/Encerrar"});
    EXPECT_EQ(le(pasta.path() + "/Produtos.Txt"), esperado("Produtos.Txt"));
    EXPECT_EQ(le(pasta.path() + "/ProdExt.Txt"), esperado("ProdExt.Txt"));
    // No event loop runs in the test, so the deferred deletion has to be delivered by hand before
    // the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());  // the window closes after the export
    // Qry1 belongs to the data module and outlives the window, so the block size the export leaves
    // on it matters to later users.
    EXPECT_EQ(dm.Qry1.fetchBlock(), 2000);
}

TEST_F(ExpProdutos, NoChangedProductWritesNoFileAndLeavesTheOldOne)
{
    // Start dates move back to 2020 and every store row goes, which leaves nothing recent in
    // either table.
    exec("UPDATE produtos SET ini_fidel = '200101'; DELETE FROM prodext");
    QFile antigo(pasta.path() + "/Produtos.Txt");
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    // Closing flushes the bytes to disk, so the comparison below sees them whether or not the
    // export touches the file.
    antigo.close();
    QPointer<TfrmExpProdutos> w = new TfrmExpProdutos(raiz(), meios());
    w->show();
    w->Rd_Dias->setItemIndex(2);
    w->edtPasta->setText(pasta.path());
    w->btc_GeraClick();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(le(pasta.path() + "/Produtos.Txt"), "antigo");
    EXPECT_FALSE(QFile::exists(pasta.path() + "/ProdExt.Txt"));
    delete w.data();
}

TEST_F(ExpProdutos, AMissingOrEmptyFolderIsRefusedAndEverythingStaysEnabled)
{
    // Two kinds of bad folder: a path that does not exist and no path at all. The second gives a
    // message with two blanks in a row, since the empty path is joined between them.
    for (const QString &p : {pasta.path() + "/nada", QString()})
    {
        // The messages pile up across passes, so without this the second pass would also see the
        // first one's.
        dialogs.clear();
        TfrmExpProdutos *w = new TfrmExpProdutos(raiz(), meios());
        w->show();
        w->edtPasta->setText(p);
        w->btc_GeraClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Pasta " + p + " Não Existe"});
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->edtPasta->isEnabled());
        delete w;
    }
}

// The server out of reach: each file says the module's notice, then that there is no connection; nothing is
// logged or written, and the window still closes.
TEST_F(ExpProdutos, WithoutTheServerEachFileSaysSoAndNothingIsWritten)
{
    QPointer<TfrmExpProdutos> w = new TfrmExpProdutos(raiz(), meios());
    w->show();
    w->edtPasta->setText(pasta.path());
    // The connection goes only after the window is open, and the dialogs are cleared next, so the
    // boxes counted are the export's own.
    testsupport::semServidor(dm.FDConnection1);
    dialogs.clear();
    w->btc_GeraClick();
    QStringList textos;
    for (const auto &m : dialogs.shown())
        textos << m.title + " | " + m.text;
    const QStringList umArquivo{"Velquor | Parâmetros de conexão com o Banco de Dados incorretos.",
                                "Conexão com Banco | Sem Conexão com Banco de Dados"};
    // The pair is expected twice, four boxes in all: the failure of the first file does not stop
    // the attempt at the second.
    EXPECT_EQ(textos, umArquivo + umArquivo);
    EXPECT_FALSE(QFile::exists(pasta.path() + "/Produtos.Txt"));
    EXPECT_FALSE(QFile::exists(pasta.path() + "/ProdExt.Txt"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
}

// Generated descriptions, base names and brands through the export as the window runs it: every line keeps its
// count of "|" fields and each text field is the model (converted, a "|" typed or folded a blank).
TEST_F(ExpProdutos, TextosGeradosGuardamOsCamposDoArquivo)
{
    gerados::Gerador g(169);
    struct Gerado
    {
        QString descricao, nome, marca;
    };
    QMap<QString, Gerado> feitos;
    for (int i = 1; i <= 80; ++i)
    {
        const auto texto = [&](int largura)
        {
            // up to the column's size
            return gerados::guardavel(i == 1 ? QStringLiteral("CAFE ｜ LEITE|PAO\r\nX")
                                             : g.texto(std::min(g.tamanho(largura), largura)));
        };
        // Ids run from 500001 to 500080, clear of SetUp's 7, 42 and 1234567. Six digits plus up to
        // 39 characters keep names and brands within 45.
        const QString id = QString::number(500000 + i);
        // base names and brands are unique: the id before the text
        const Gerado d{texto(50), id + texto(39), id + texto(39)};
        // Dollar quoting lets apostrophes and backslashes through unescaped, and the single arg
        // call with several strings fills all the markers in one pass, so a percent sign and digit
        // inside a generated text is not taken for a marker. Today's start date gets each product
        // exported.
        exec(QStringLiteral("INSERT INTO nomeprodutos (id_nomeproduto, nomeproduto) VALUES (%1, $g$%2$g$);"
                            "INSERT INTO marcas (id_marca, nomemarca) VALUES (%1, $g$%3$g$);"
                            "INSERT INTO produtos (id_produto, descricao, ini_fidel, id_nomeproduto, id_marca) "
                            "VALUES (%1, $g$%4$g$, '%5', '%1', '%1')")
                 .arg(id, d.nome, d.marca, d.descricao, hoje));
        feitos.insert(id, d);
    }
    QPointer<TfrmExpProdutos> w = new TfrmExpProdutos(raiz(), meios());
    w->show();
    w->edtPasta->setText(pasta.path());
    w->btc_GeraClick();
    const QStringList linhas = codepage::decode(le(pasta.path() + "/Produtos.Txt"), CodePage::Windows1252)
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // SetUp's products account for four lines, so 80 generated ones make 84. The check is fatal
    // because the first line is read straight after.
    ASSERT_EQ(linhas.size(), feitos.size() + 4);
    const qsizetype campos = linhas[0].split(u'|').size();
    int vistos = 0;
    for (const QString &l : linhas)
    {
        const QStringList c = l.split(u'|');
        // A bar left inside a text would add a field and shift those after it, so the count is
        // checked before any field is read by position.
        ASSERT_EQ(c.size(), campos) << l.toStdString();
        // Field 1 holds the product id; SetUp's own lines are not in the map and are passed over.
        if (!feitos.contains(c[1]))
            continue;
        const Gerado &d = feitos[c[1]];
        EXPECT_EQ(c[2], gerados::modelo(d.descricao, u"|", 0));
        EXPECT_EQ(c[3], c[2]);
        // Name and brand are counted from the end of the line, the fourth and third fields from
        // last.
        EXPECT_EQ(c[campos - 4], gerados::modelo(d.nome, u"|", 0));
        EXPECT_EQ(c[campos - 3], gerados::modelo(d.marca, u"|", 0));
        ++vistos;
    }
    // Needed because the loop skips unknown ids silently; a generated product with a garbled id
    // would otherwise go unnoticed.
    EXPECT_EQ(vistos, feitos.size());
    delete w.data();
}

// Passes each number through all three tables, since the same value may be known to one and not to
// another: 10 gives J in the first and an empty string in the other two. Numbers outside a table,
// -1 included, must give an empty string and not fail.
TEST_F(ExpProdutos, FixedTablesAndCodesOutsideThem)
{
    struct Caso
    {
        qint64 n;
        const char *pdv, *pis, *ipi;
    };
    const Caso casos[]{{0, "1", "01", "50"},  {2, "4", "03", "52"}, {3, "5", "04", "53"}, {7, "E", "09", ""},
                       {12, "", "", ""},      {16, "6", "", ""},    {25, "", "", ""},     {26, "10", "", ""},
                       {30, "10", "", ""},    {-1, "", "", ""},     {10, "J", "", ""},    {11, "", "", ""}};
    for (const Caso &c : casos)
    {
        EXPECT_EQ(expprodutos::codigoPdv(c.n), c.pdv) << c.n;
        EXPECT_EQ(expprodutos::cstPisCofins(c.n), c.pis) << c.n;
        EXPECT_EQ(expprodutos::cstIpi(c.n), c.ipi) << c.n;
    }
}
} // namespace
