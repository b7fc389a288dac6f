/*
 * Prepares the data, the folder and the report module that tests of the ABC reports share, and
 * reads back what a report shows. A derived fixture calls this SetUp() first and then adds its own
 * rows, or its sales through vendas(). capturaPreview() just queues the reading, so it must be
 * called before the action that opens the preview; the rows and the PDF text are there once that
 * action returns. The program's folder is passed through an environment variable, which TearDown()
 * takes back.
 */
#pragma once

#include "core/Data_Module1R.h"
#include "core/JanelasTestBase.h"
#include "core/VarGlobais.h"
#include "support/Logado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace testsupport
{
// Two stores, four categories and their products, the shipped templates in a program folder of the test's own and
// the report module on the test database. Logged in as "ana", linked to both stores.
class Abc : public Logado
{
protected:
    // The last value is the id of the user that SetUp() inserts, so the two must change together.
    Usuario usuarioLogado() const override
    {
        return {QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("8416"),
                {QStringLiteral("01"), QStringLiteral("02")}, 11};
    }

    void SetUp() override
    {
        // Logado's own step is passed over: the login is made by entra() below, once the user and
        // the second store exist.
        DataModuloDbTest::SetUp();
        // Store 1 is already in the database and is just renamed. Product 5 points to a category
        // that has no row, and generate_series adds the products 101 to 112, 'ITEM 1' to 'ITEM
        // 12', all in LIMPEZA.
        exec("UPDATE lojas SET fantasia = 'MATRIZ CENTRO' WHERE id_loja = 1;"
             "INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (2, 'FILIAL NORTE', 'FILIAL NORTE');"
             "INSERT INTO usuarios (id_usuario, nome_usuario, login_usuario) VALUES (11, 'Ana', 'ana');"
             "INSERT INTO categorias (id_categoria, descricao) VALUES ('01.00.00.00', 'MERCEARIA'), "
             "('01.01.01.01', 'ARROZ E FEIJAO'), ('01.01.01.02', 'OLEOS'), ('02.01.01.01', 'LIMPEZA');"
             "INSERT INTO produtos (id_produto, descricao, categoria, tipo_produto) VALUES "
             "(1, 'ARROZ 5KG', '01.01.01.01', 0), (2, 'FEIJAO 1KG', '01.01.01.01', 2), (3, 'OLEO SOJA', '01.01.01.02', 3), "
             "(4, 'SABAO', '02.01.01.01', 1), (5, 'SEM CATEGORIA', '01.09.09.09', 7);"
             "INSERT INTO produtos (id_produto, descricao, categoria, tipo_produto) SELECT 100 + g, 'ITEM ' || g, "
             "'02.01.01.01', 0 FROM generate_series(1, 12) g;");
        entra(usuarioLogado());
        configuracao().versao = QStringLiteral("01.001.259");
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        // QFile::copy creates no directories, so the folder has to exist before the templates are
        // copied. A copy that fails ends SetUp() there, and the test body does not run.
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        for (const char *nome : {"ABCValor-3.fr3", "ABCQuantidade-2.fr3", "ABCSecao_3.fr3", "ABCSecaoSint.fr3",
                                 "Rel_AbcClientes.fr3", "Rel_AbcProdCli.fr3", "Rel_AbcCliProd.fr3"})
            ASSERT_TRUE(QFile::copy(origem() + QLatin1String(nome), modelo(QLatin1String(nome))));
        // The module gets the test database's parameters before it is handed over for use.
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        // The session and the environment outlast the fixture while the temporary folder does not,
        // so neither may keep pointing to it for the next test.
        sessao().pastaVersao.clear();
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }

    // Sales of one day "yymmdd": (store, product, value); the quantity sold equals the value.
    void vendas(const QString &dia, const QList<std::tuple<int, int, double>> &linhas)
    {
        // Each arg() fills every place of the lowest marker left, so the last call sets all three
        // %4 at once: {1, 3, 12.5} gives store 1, product 3 and 12.5 as both quantities and the
        // value.
        for (const auto &[loja, prod, valor] : linhas)
            exec(QStringLiteral("INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend) "
                                "VALUES (%1, '%2', '001', %3, %4, %4, %4)")
                     .arg(loja)
                     .arg(dia)
                     .arg(prod)
                     .arg(valor));
    }

    // Reached from VELQUOR_FIXTURES, which must be set for the templates to be found.
    static QString origem()
    {
        return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/../../resources/Relatorios/");
    }
    QString modelo(const QString &nome) const { return pasta.path() + QStringLiteral("/Relatorios/") + nome; }

    // While the preview is up: the rows of the report module's query (fields joined by "|", numbers with two
    // decimals) and the pages' text, from a PDF kept in VELQUOR_KEEP_PDF when set.
    void capturaPreview(report::Report &rel, const QStringList &campos, QStringList &linhas, QString &texto)
    {
        // The fields are copied into the lambda but linhas and texto are held by reference, so
        // both must still exist when the preview comes up.
        dialogs.answerModal(
            [this, &rel, campos, &linhas, &texto](QDialog *)
            {
                db::DbQuery &q = relatorios.Qry1;
                for (q.First(); !q.Eof(); q.Next())
                {
                    QStringList l;
                    for (const QString &c : campos)
                    {
                        const db::DbField f = q.FieldByName(c);
                        const QString s = f.AsString();
                        bool numero = false;
                        const double v = s.toDouble(&numero);
                        // A text is rounded just when it is a number with a point: "26.5" becomes
                        // "26.50", while "00098765000106" keeps its zeros and an id such as "1"
                        // stays whole. An empty field stays empty.
                        l << (numero && s.contains(u'.') ? QString::number(v, 'f', 2) : s);
                    }
                    linhas << l.join(u'|');
                }
                const QString pdf = pasta.path() + QStringLiteral("/saida.pdf");
                // The same file name serves each capture, so a second print in one test must be
                // able to replace the first.
                EXPECT_TRUE(rel.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
                // The copy takes the template's name, so Rel_AbcClientes.fr3 gives
                // Rel_AbcClientes.pdf. QFile::copy does not replace an existing file: empty the
                // folder to get new ones.
                if (!qEnvironmentVariableIsEmpty("VELQUOR_KEEP_PDF"))
                    QFile::copy(pdf, qEnvironmentVariable("VELQUOR_KEEP_PDF") + u'/' +
                                         QFileInfo(rel.fileName()).completeBaseName() + QStringLiteral(".pdf"));
                texto = textoDoPdf(pdf);
                return int(QDialog::Accepted);
            });
    }

    // Declared before the report module and so destroyed after it: the folder is still there while
    // the module is taken down.
    QTemporaryDir pasta;
    TDataModule1R relatorios;
};
} // namespace testsupport
