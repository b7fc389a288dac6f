/*
 * Gives the report tests a known database, a logged-in user and a private program folder, plus
 * helpers that read what a report prints. SetUp loads the rows, logs in, copies the templates and
 * connects the report module, in that order. The helpers for rows and PDF text queue a handler for
 * the next modal dialog, so a test calls them before the click that opens the preview. Expected
 * values in several tests are sums over the rows loaded here, so a changed row has to be followed
 * into those tests.
 */
#pragma once

#include "core/Data_Module1R.h"
#include "core/JanelasTestBase.h"
#include "core/VarGlobais.h"
#include "support/Logado.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testsupport
{
// Two stores and their notes: a purchase and a return of supplier 1 at store 01, a bonus note of supplier 2 at
// store 02, an issued note and a sale NF-e of store 01, and sales of both stores. Logged in as user 11 "Ana",
// linked to both stores; the shipped templates in a program folder of the test's own.
class Relatorios : public Logado
{
protected:
    // Also the first 14 characters of the note keys below, followed by the nine-digit number and
    // the three-digit series.
    static inline const QString Forn1 = QStringLiteral("11222333000181");
    static inline const QString Forn2 = QStringLiteral("44555668000170");

    Usuario usuarioLogado() const override
    {
        // Id 11 is the user row inserted in SetUp and the id_usu that nota() writes, which is how
        // the mirrors come to print "por Ana".
        return {QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("8416"),
                {QStringLiteral("01"), QStringLiteral("02")}, 11};
    }

    void SetUp() override
    {
        // Starts at the database fixture rather than at Logado, because the login further down
        // comes after the user and the second store have been inserted.
        DataModuloDbTest::SetUp();
        // Stores, suppliers, categories and products go in before the notes and sales that refer
        // to them.
        exec("UPDATE lojas SET fantasia = 'MATRIZ CENTRO' WHERE id_loja = 1;"
             "INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (2, 'FILIAL NORTE', 'FILIAL NORTE');"
             "INSERT INTO usuarios (id_usuario, nome_usuario, login_usuario) VALUES (11, 'Ana', 'ana');"
             "INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('11222333000181', 'FORNECEDOR UM LTDA'), "
             "('44555668000170', 'DISTRIBUIDORA DOIS');"
             "INSERT INTO categorias (id_categoria, descricao) VALUES ('01.01.01.01', 'ARROZ E FEIJAO'), "
             "('01.01.01.02', 'OLEOS'), ('02.01.01.01', 'LIMPEZA');"
             "INSERT INTO produtos (id_produto, descricao, categoria, venda_padrao) VALUES "
             "(1001, 'ARROZ 5KG', '01.01.01.01', 8.9), (1002, 'FEIJAO 1KG', '01.01.01.01', 6.5), "
             "(1003, 'OLEO SOJA', '01.01.01.02', 7.25), (1004, 'SABAO', '02.01.01.01', 3);"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, venda) VALUES ('000000100101', 1001, 1, 9.99), "
             "('000000100102', 1001, 2, 9.49), ('000000100202', 1002, 2, 6.9);");
        // note key, store, supplier, number, nature, tpnf, tipo_nf, emission, receipt, typing
        nota(Forn1 + "000000123001", "01", Forn1, "000000123", "COMPRA PARA REVENDA", "0", "E", "240508", "240509",
             "240510", "150");
        // Ten units at cost 3,339 and sale price 8,5. itemNota reads the note back from the table,
        // so nota() must have run for the same key.
        itemNota(Forn1 + "000000123001", "001", 1001, "5102", "10", "3.339", "8.5");
        itemNota(Forn1 + "000000123001", "002", 1002, "5102", "4", "5", "7");
        nota(Forn1 + "000000124001", "01", Forn1, "000000124", "DEVOLUCAO", "0", "E", "240520", "240520", "240520",
             "10");
        itemNota(Forn1 + "000000124001", "001", 1001, "5202", "1", "3", "8.5");
        nota(Forn2 + "000000777002", "02", Forn2, "000000777", "Bonificacao Recebida", "0", "E", "240530", "240601",
             "240601", "0");
        itemNota(Forn2 + "000000777002", "001", 1001, "5910", "5", "3.5", "8.5");
        itemNota(Forn2 + "000000777002", "002", 1001, "5910", "2", "3.5", "8.5");
        // Outgoing notes carry tpnf 1. This one has type S and the next type V, so tests can tell
        // whether a report takes in one and leaves out the other.
        nota("99888777000100000000055001", "01", "99888777000100", "000000055", "VENDA", "1", "S", "240515",
             "240515", "240515", "20");
        itemNota("99888777000100000000055001", "001", 1001, "5102", "2", "0", "10");
        nota("99888777000100000000056001", "01", "99888777000100", "000000056", "VENDA NFE", "1", "V", "240516",
             "240516", "240516", "30");
        itemNota("99888777000100000000056001", "001", 1001, "5102", "3", "0", "10");
        // Note 000000123 has two instalments, which shows whether a report picks the first or
        // repeats the note. Note 000000777 has none, so its instalment fields come out empty.
        exec("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, condicao) VALUES "
             "('P', '11222333000181', '000000123', '001', '001', '240610', 75, 6), "
             "('P', '11222333000181', '000000123', '001', '002', '240710', 75, 1), "
             "('P', '11222333000181', '000000124', '001', '001', '240620', 10, 12);"
             "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, dat_atu) VALUES "
             "(1, '240502', '001', 1001, 4, 4, 40, '240503'), (2, '240502', '001', 1001, 1, 1, 10, '240503'), "
             "(1, '240601', '001', 1001, 2, 2, 19.98, '240602'), (1, '240505', '001', 1003, 3, 3, 21.75, '240506'), "
             "(1, '240505', '001', 1004, 9, 9, 27, '240506')");
        entra(usuarioLogado());
        configuracao().versao = QStringLiteral("01.001.259");
        configuracao().versaoIni = QStringLiteral("01.001.259");

        // The program looks for its templates under this folder. Working on copies lets a test
        // delete one without touching the shipped file.
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        for (const char *nome :
             {"Rel_NFe_Entrada_3.fr3", "Rel_EntSai2.fr3", "Rel_EntSaiCat.fr3", "Rel_EntResumido2.fr3"})
            ASSERT_TRUE(QFile::copy(origem() + QLatin1String(nome), modelo(QLatin1String(nome))));
        // The report module has a connection of its own, which must point at the test database
        // before a window prints through it.
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        // The variable belongs to the whole process, so it is cleared before the folder it names
        // goes away with the fixture.
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }

    void nota(const QString &id, const QString &loja, const QString &cnpj, const QString &numero, const QString &natop,
              const QString &tpnf, const QString &tipoNf, const QString &emissao, const QString &receb,
              const QString &dtdg, const QString &total)
    {
        // The series is the last three characters of the key: 11222333000181000000123001 gives
        // 001. The values are filled in two steps because QString::arg takes at most nine strings
        // at once; the second call then fills %10 to %12.
        exec(QStringLiteral("INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, modelo, emissao, recebimento, "
                            "dtdg, hora_dg, id_usu, vltotal, natop, tipo_nf) VALUES ('%1', '%2', '%3', '%4', '%5', "
                            "'%6', '55', '%7', '%8', '%9', '10:00:00', 11, %10, '%11', '%12')")
                 .arg(id, tpnf, loja, cnpj, numero, id.right(3), emissao, receb, dtdg)
                 .arg(total, natop, tipoNf));
    }
    // An item of `qtd` packages of one unit each.
    void itemNota(const QString &idNf, const QString &seq, int prod, const QString &cfop, const QString &qtd,
              const QString &custo, const QString &venda)
    {
        // Store, supplier, number, dates and type are copied from the note, so item and note
        // cannot disagree. With a quantity of 10 the item's total is 100, whatever the cost, and
        // the cost goes into both custunit and custimpo. If no note has the key, the SELECT is
        // empty and no item is inserted.
        exec(QStringLiteral("INSERT INTO nota_items (id_nfi, tpnf, loja, cnpj, nota, serie, sequencia, cfop, "
                            "recebimento, dtdg, qtd_entrada, qcom, id_prod, custunit, custimpo, custant, venda2, vprod, "
                            "tipo_nf, origem, picms, redbc, ncm, cst) SELECT id_nf || '%2', tpnf, loja, cnpj, nota, "
                            "serie, '%2', '%3', recebimento, dtdg, %4, %4, %5, %6, %6, 3, %7, %4 * 10, tipo_nf, '0', 12, "
                            "0, '10063021', '00' FROM nota WHERE id_nf = '%1'")
                 .arg(idNf, seq, cfop, qtd)
                 .arg(prod)
                 .arg(custo, venda));
    }

    static QString origem()
    {
        // Ends in a slash, as the file name is appended to it directly.
        return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/../../resources/Relatorios/");
    }
    QString modelo(const QString &nome) const { return pasta.path() + QStringLiteral("/Relatorios/") + nome; }

    // The rows of the report module's query while the preview is up, fields joined by "|".
    void linhasDoRelatorio(const QStringList &campos, QStringList &saida)
    {
        // This just queues the handler; the rows are collected when the preview opens. `campos` is
        // copied, but `saida` is held by reference and must still exist at that moment.
        dialogs.answerModal(
            [this, campos, &saida](QDialog *)
            {
                db::DbQuery &q = relatorios.Qry1;
                // Reads from the first row to the end whatever row the report left current. A
                // field without a value adds an empty piece, as in "000000800|01|DISTRIBUIDORA
                // DOIS|||".
                for (q.First(); !q.Eof(); q.Next())
                {
                    QStringList l;
                    for (const QString &c : campos)
                        l << q.FieldByName(c).AsString();
                    saida << l.join(u'|');
                }
                return int(QDialog::Accepted);
            });
    }
    // The preview writes the pages to a PDF beside the test's program folder and keeps their text.
    void previewParaPdf(report::Report &rel, QString &texto)
    {
        dialogs.answerModal(
            [this, &rel, &texto](QDialog *)
            {
                const QString pdf = pasta.path() + QStringLiteral("/saida.pdf");
                // Successive previews in one test write to the same file, hence the overwrite.
                EXPECT_TRUE(rel.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
                // With VELQUOR_KEEP_PDF naming a folder, a copy stays there under the template's
                // base name. QFile::copy does not replace an existing file, so an older copy
                // remains.
                if (!qEnvironmentVariableIsEmpty("VELQUOR_KEEP_PDF"))
                    QFile::copy(pdf, qEnvironmentVariable("VELQUOR_KEEP_PDF") + u'/' +
                                         QFileInfo(rel.fileName()).completeBaseName() + QStringLiteral(".pdf"));
                texto = textoDoPdf(pdf);
                return int(QDialog::Accepted);
            });
    }
    static QStringList linhasDe(const QString &texto)
    {
        // Blanks inside a line shrink to one, so comparisons depend on the words and their order
        // and not on column spacing.
        QStringList out;
        for (const QString &l : texto.split(u'\n'))
            if (!l.simplified().isEmpty())
                out << l.simplified();
        return out;
    }
    // The pages' lines, the moment of printing in the heading as "<agora>".
    static QStringList paginas(const QString &texto)
    {
        // Matches today's date followed by a time, with or without " às". Dates of the notes, such
        // as 08/05/2024 in the mirror, have no time after them and stay as printed.
        const QRegularExpression agora(
            QRegularExpression::escape(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))) +
            QStringLiteral("( às)? [0-9]{2}:[0-9]{2}:[0-9]{2}"));
        QStringList l = linhasDe(texto);
        for (QString &linha : l)
            linha.replace(agora, QStringLiteral("<agora>"));
        return l;
    }

    // Declared before the report module, so the module is destroyed first and the folder is
    // removed after it.
    QTemporaryDir pasta;
    TDataModule1R relatorios;
};
} // namespace testsupport
