/*
 * Loads products and customers with generated texts and checks that no text can shift a field in
 * the files for terminals, price checkers, scales and customers. gera fills the database and keeps
 * the same texts in produtos and clientes; envia then sets one price-checker type and one scale
 * type and runs the load. The test cuts each file at its columns and compares the text fields with
 * what gerados::modelo gives. Entry 0 of both lists has the text BASE and serves as the reference
 * for record lengths and, for products, for the fields that must not change.
 */
#include "CargaFixture.h"
#include "platform/sys/CodePage.h"
#include "pos/carga/CargaPdv.h"
#include "pos/carga/RegistroProduto.h"
#include "support/TextosGerados.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace carga;

namespace
{
// A barcode of 14 digits with its check digit.
QString ean14Gerado(const QString &treze)
{
    // The weights 3 and 1 alternate from the rightmost digit. For 0200000000001 the sum is 1 x 3 +
    // 2 x 1 = 5, so the check digit is 5. The outer % 10 turns a 10 into 0 when the sum is a
    // multiple of ten.
    int soma = 0;
    for (int i = 0; i < 13; ++i)
        soma += (treze[12 - i].unicode() - u'0') * (i % 2 == 0 ? 3 : 1);
    return treze + QChar(u'0' + (10 - soma % 10) % 10);
}

QStringList linhasGeradas(const QByteArray &arquivo)
{
    QStringList out = codepage::decode(arquivo, CodePage::Windows1252).split(QStringLiteral("\r\n"));
    // The line end after the last record leaves one empty piece. Only that one is dropped, so an
    // empty record inside the file still shows up.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

class CargaGerada : public CargaLoja
{
protected:
    struct Produto
    {
        QString ean, descricao, mensagem;
    };
    struct Cliente
    {
        QString cnpj, razao, endereco, numero, cidade, bairro, obs;
    };

    // `n` weighed twins of one base product, each with a generated description and terminal message; generated
    // customers beside them.
    void gera(int n)
    {
        // The fixed seed brings the same texts back on each run. One more or one fewer call on g
        // changes the texts that follow it.
        gerados::Gerador g(169);
        exec("CREATE TEMP TABLE gemeo AS SELECT * FROM produtos WHERE id_produto = 2;"
             "UPDATE gemeo SET descricao = 'BASE', mensagem = 'BASE', espec_produto = 1");
        // Counts from 0 to n, so there are n + 1 products: the reference and n generated ones.
        for (int i = 0; i <= n; ++i)
        {
            Produto p{ean14Gerado(QStringLiteral("0200000%1").arg(i, 6, 10, QChar(u'0'))), QStringLiteral("BASE"),
                      QStringLiteral("BASE")};
            if (i > 0)
            {
                // Product 1 has a fixed text with a plain semicolon and the full-width bar and
                // semicolon, so separators are tested whatever the generator gives. The others may
                // have up to 50 characters, more than the 40 of the record, so that cutting is
                // tested as well.
                p.descricao = gerados::guardavel(i == 1 ? QStringLiteral("CAFE ｜ LEITE ; PAO；X")
                                                        : g.texto(std::min(g.tamanho(40), 50)));
                p.mensagem = gerados::guardavel(g.texto(std::min(g.tamanho(40), 40)));
            }
            // The $g$ quotes let a text hold apostrophes and backslashes as they are; a text with
            // $g$ in it would end the literal early. All places are filled in one arg call, so a
            // percent sign in a generated text is not replaced again.
            exec(QStringLiteral("UPDATE gemeo SET id_produto = %1, descricao = $g$%2$g$, mensagem = $g$%3$g$;"
                                "INSERT INTO produtos SELECT * FROM gemeo;"
                                "INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, ativo) VALUES ('%1-1', %1, "
                                "1, 12.34, 1);"
                                "INSERT INTO ean (ean, id_prod, qtd_emb, multi_div, per_desc, qtd_atac, desc_atac, "
                                "tip_preco) VALUES ('%4', %1, 1, 0, 0, 0, 0, 0)")
                     .arg(QString::number(100 + i), p.descricao, p.mensagem, p.ean));
            produtos << p;
        }
        for (int i = 0; i <= n / 2; ++i)
        {
            const auto texto = [&](int largura, int coluna) {
                return i == 0 ? QStringLiteral("BASE")
                              : gerados::guardavel(g.texto(std::min(g.tamanho(largura), coluna)));
            };
            // Braces evaluate their values from left to right, so the calls on the generator keep
            // a fixed order. The struct has cidade before bairro and the insert the reverse, which
            // is why the arg call below swaps them.
            Cliente c{QStringLiteral("%1").arg(10000000000 + i),
                      texto(35, 45),
                      texto(30, 45),
                      texto(5, 5),
                      texto(20, 35),
                      texto(20, 35),
                      texto(65, 180)};
            exec(
                QStringLiteral("INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, endereco, numero, bairro, "
                               "cidade, cep, ddd, celular, limite, consumido, observacoes, tipo_id, tip_icms) VALUES "
                               "('%1', '123', $g$%2$g$, $g$%3$g$, $g$%4$g$, $g$%5$g$, $g$%6$g$, '20040030', '21', "
                               "'987654321', 10, 0, $g$%7$g$, '1', '1')")
                    .arg(c.cnpj, c.razao, c.endereco, c.numero, c.bairro, c.cidade, c.obs));
            clientes << c;
        }
    }

    bool envia(int tipoTiraTeima, int tipoBalanca)
    {
        // Each round replaces the types and folders of the one before. Clearing tab_proc also
        // removes the lock row, so every load starts without one.
        exec(QStringLiteral("DELETE FROM tab_auxiliar; DELETE FROM tab_proc;"
                            "INSERT INTO tab_auxiliar (tip_reg, ntipo, loc_tipo, loc2_tipo, tip_sec, loja_fk) VALUES "
                            "('tir', %1, '%2', '', 0, 1), ('bal', %3, '%4', 'PADARIA', 0, 1)")
                 .arg(tipoTiraTeima)
                 .arg(tmp.filePath("tira"))
                 .arg(tipoBalanca)
                 .arg(tmp.filePath("bal")));
        // clientes keeps its default here, and the check of the customers' file depends on that
        // default sending them.
        CargaPdv c(meios());
        c.agora = [] { return Agora; };
        auto loja = c.leLoja(QStringLiteral("01"));
        auto terminais = c.leTerminais(QStringLiteral("01"));
        const bool ok = loja && terminais && c.envia(*loja, *terminais);
        for (const QString &e : c.erros())
            ADD_FAILURE() << "logged: " << e.toStdString();
        return ok;
    }

    // The lines of a file that belong to the generated products, by barcode (without its leading zero).
    static QMap<QString, QString> porCodigo(const QStringList &ls, int inicio, int tamanho)
    {
        // If a code is repeated, the last line wins. A code that is not there gives an empty
        // string later, which the length checks report.
        QMap<QString, QString> out;
        for (const QString &l : ls)
            out.insert(l.mid(inicio, tamanho), l);
        return out;
    }

    QList<Produto> produtos;
    QList<Cliente> clientes;
};

// Generated texts in every text field of the terminal, scale, price-checker and customer files, through the load
// as the window sends it: every record keeps its length and its field count, and every text field holds the model
// (converted, the file's separator a blank, cut to its width) at its column.
TEST_F(CargaGerada, CadaArquivoGuardaSeuLeiaute)
{
    gera(40);
    int verificados = 0;
    // Covers price-checker types 1 to 3 and scale types 1 to 4. Type 3 comes twice because there
    // is one more scale type.
    for (const auto &[tira, balanca] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}, std::pair{3, 4}})
    {
        SCOPED_TRACE(QStringLiteral("tira-teima %1, balança %2").arg(tira).arg(balanca).toStdString());
        ASSERT_TRUE(envia(tira, balanca));

        // the terminals' product record
        QMap<QString, QString> prod;
        for (const QString &l : linhasGeradas(le("leitura/Tarvela_Prod.Txt")))
        {
            EXPECT_EQ(l.size(), TamanhoRegistro) << l.toStdString();
            prod.insert(l.left(14), l);
        }
        const QString base = prod.value(produtos[0].ean);
        ASSERT_EQ(base.size(), TamanhoRegistro);
        int comDescricao = 0;
        for (const Produto &p : produtos)
        {
            // a description of nothing the file holds leaves the product out, as one without description
            if (gerados::modelo(p.descricao, {}, 0).isEmpty())
            {
                EXPECT_FALSE(prod.contains(p.ean));
                continue;
            }
            ++comDescricao;
            const QString r = prod.value(p.ean);
            ASSERT_EQ(r.size(), TamanhoRegistro) << p.descricao.toStdString();
            EXPECT_EQ(r.mid(14, 40), gerados::modelo(p.descricao, {}, 40).leftJustified(40, u' '));
            EXPECT_EQ(r.mid(167, 40), gerados::modelo(p.mensagem, {}, 40).leftJustified(40, u' '));
            // Everything but the barcode (0 to 13), the description (14 to 53) and the message
            // (167 to 206) must equal the reference, which holds because the twins differ in
            // nothing else.
            EXPECT_EQ(r.mid(54, 113) + r.mid(207), base.mid(54, 113) + base.mid(207)) << p.descricao.toStdString();
            ++verificados;
        }

        // the price checker's file of the type
        const QStringList t = linhasGeradas(le("tira/Produtos.Txt"));
        for (const Produto &p : produtos)
        {
            if (gerados::modelo(p.descricao, {}, 0).isEmpty())
                continue;
            // The price checker's code is the barcode without its first digit, 13 characters long.
            const QString codigo = p.ean.mid(1);
            if (tira == 1)
            {
                // Type 1 writes three lines for a product: code, description without filling, and
                // price.
                const qsizetype i = t.indexOf(codigo);
                ASSERT_GE(i, 0);
                ASSERT_LT(i + 2, t.size());
                EXPECT_EQ(t[i + 1], gerados::modelo(p.descricao, {}, 20));
                EXPECT_EQ(t[i + 2], QStringLiteral("12,34"));
            }
            else if (tira == 2)
            {
                const QString l = porCodigo(t, 0, 13).value(codigo);
                const QStringList campos = l.split(u';');
                // A semicolon left in the description would give a fourth field. The model
                // therefore turns it into a blank, and the price has no decimal comma in this
                // type.
                ASSERT_EQ(campos.size(), 3) << l.toStdString();
                EXPECT_EQ(campos[1], gerados::modelo(p.descricao, u";", 24));
                EXPECT_EQ(campos[2], QStringLiteral("1234"));
            }
            else
            {
                const QString l = porCodigo(t, 0, 13).value(codigo);
                ASSERT_EQ(l.size(), 45) << l.toStdString();
                EXPECT_EQ(l.mid(13, 20), gerados::modelo(p.descricao, {}, 20).leftJustified(20, u' '));
            }
        }
        if (tira == 1)
        {
            EXPECT_EQ(t.size(), 3 * (comDescricao + 4)); // the fixture's four products too
        }

        // the scale's items by the scale's code (the barcode's digits 9 to 14)
        const QString arquivo = balanca == 4 ? "bal/ITENSMGV.TXT" : balanca == 3 ? "bal/TxItens.Txt" : "bal/CadTxt.TXT";
        const QStringList b = linhasGeradas(le(arquivo));
        // Where the code starts, how wide the description is and where it starts depend on the
        // scale type. Type 3, for example, has the code at 5 and 25 characters of description at
        // 20.
        const int inicio = balanca <= 2 ? 0 : balanca == 3 ? 5 : 3;
        const int largura = balanca == 1 ? 12 : balanca == 2 ? 22 : 25;
        const int coluna = balanca <= 2 ? 7 : balanca == 3 ? 20 : 18;
        const QMap<QString, QString> itens = porCodigo(b, inicio, 6);
        const qsizetype tamanho = itens.value(produtos[0].ean.mid(8, 6)).size();
        ASSERT_GT(tamanho, 0) << arquivo.toStdString();
        // No product is skipped here, unlike above: one whose description converts to nothing must
        // still have its item, with the field blank.
        for (const Produto &p : produtos)
        {
            const QString l = itens.value(p.ean.mid(8, 6));
            ASSERT_EQ(l.size(), tamanho) << arquivo.toStdString() << " " << p.descricao.toStdString();
            EXPECT_EQ(l.mid(coluna, largura), gerados::modelo(p.descricao, {}, largura).leftJustified(largura, u' '));
        }
        // Takes in the items of the fixture's own products too, which the loop above does not look
        // up.
        for (const QString &l : b)
            EXPECT_EQ(l.size(), tamanho);

        // the customers' file
        QMap<QString, QString> cli;
        for (const QString &l : linhasGeradas(le("leitura/ArqCli.Txt")))
            cli.insert(l.left(15), l);
        // The key is 15 characters: a zero and then the 11-digit number filled to 14 with zeros.
        const qsizetype tamCli = cli.value(u'0' + clientes[0].cnpj.rightJustified(14, u'0')).size();
        ASSERT_GT(tamCli, 0);
        for (const Cliente &c : clientes)
        {
            const QString l = cli.value(u'0' + c.cnpj.rightJustified(14, u'0'));
            ASSERT_EQ(l.size(), tamCli) << c.razao.toStdString();
            const auto campo = [](const QString &texto, int largura)
            { return gerados::modelo(texto, {}, largura).leftJustified(largura, u' '); };
            // Width 0 leaves the text uncut. The note is converted whole and then divided, as its
            // first 40 characters and the next 25 go to different fields.
            const QString obs = gerados::modelo(c.obs, {}, 0);
            EXPECT_EQ(l.mid(25, 35), campo(c.razao, 35));
            // The address is cut to 30 before the comma and the number are added, so a long one
            // cannot push the number out. With 30 + 1 + 5 = 36 characters, the last one of the
            // number is still lost to the width of 35.
            EXPECT_EQ(l.mid(60, 35), campo(gerados::modelo(c.endereco, {}, 30) + u',' + c.numero, 35));
            EXPECT_EQ(l.mid(95, 20), campo(c.cidade, 20));
            EXPECT_EQ(l.mid(115, 20), campo(c.bairro, 20));
            EXPECT_EQ(l.mid(196, 40), campo(obs.left(40), 40));
            // 123 is the inscricao given in the insert. With its dash and 25 characters of the
            // note it takes 29 of the 40 columns at most.
            EXPECT_EQ(l.mid(236, 40), campo(QStringLiteral("123-") + obs.mid(40, 25), 40));
        }
    }
    // The last figure adds up the four rounds, so with 41 products it can reach 164. It is lower
    // when a description converts to nothing.
    std::printf("seed 169: %d generated products and %lld customers, %d terminal records checked\n",
                int(produtos.size()), qlonglong(clientes.size()), verificados);
}
} // namespace
