/*
 * Prepares the data, the session and the template files that tests built on this fixture start
 * from. SetUp fills the database on top of what Logado creates, logs the user in, points the
 * program's home folder at a temporary one and copies the report templates there, and at the end
 * connects the report module to the same database. TearDown takes the home folder setting away
 * again before the base class cleans up. The helpers give the path of a copied template and turn a
 * grid into lines that can be compared.
 */
#pragma once

#include "core/Data_Module1R.h"
#include "core/JanelasTestBase.h"
#include "core/VarGlobais.h"
#include "support/Logado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace testsupport
{
// Two stores (01 with its CNPJ, 02 without), a category, products with one, two or no barcodes (an EAN-8 among
// them, a one-digit id, a 50-character description), their store rows with price stamps and marks, an offer, a
// received note and the price-change log. Logged in as user 11 "Ana" of both stores; the shipped templates in a
// program folder of the test's own.
class Etiquetas : public Logado
{
protected:
    static inline const QString Forn = QStringLiteral("44555668000170");
    // The note key is the supplier's 14 digits, the note number in nine and the series in three;
    // it has to match the nota row inserted below.
    static inline const QString Nota = QStringLiteral("44555668000170000000123001");
    // Must stay equal to the description of product 1003 in the script below.
    static inline const QString Longa = QStringLiteral("BISCOITO RECHEADO SABOR CHOCOLATE COM AVELA 140G X"); // 50

    // The id must be that of the usuarios row for Ana, since the price log below refers to users
    // by number.
    Usuario usuarioLogado() const override
    {
        return {QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("8416"),
                {QStringLiteral("01"), QStringLiteral("02")}, 11};
    }

    void SetUp() override
    {
        Logado::SetUp();
        // Store 1 is updated because it already exists by then, and store 2 is new. The odd rows
        // are there as edge cases: offer 41 has no items, product 1004 has a zero price in store
        // 02, product 1002 carries a date in dat_exc, and one price change dates from December
        // while the others are from January. Store row keys are the product in ten digits and the
        // store in two.
        exec(R"SQL(
UPDATE lojas SET fantasia = 'MATRIZ', cnpj = '11222333000181' WHERE id_loja = 1;
INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (2, 'FILIAL', 'FILIAL');
INSERT INTO usuarios (id_usuario, nome_usuario, login_usuario) VALUES (11, 'Ana', 'ana'), (12, 'Bia', 'bia');
INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('44555668000170', 'FORNECEDOR UM');
INSERT INTO categorias (id_categoria, descricao) VALUES ('01.01.01.01', 'CEREAIS'), ('01.01.01.02', 'BISCOITOS');
INSERT INTO produtos (id_produto, descricao, categoria, grupo_familia, classificacao) VALUES
    (1001, 'ARROZ 5KG', '01.01.01.01', '1', 0), (1002, 'FEIJAO 1KG', '01.01.01.01', '0', 0),
    (1003, 'BISCOITO RECHEADO SABOR CHOCOLATE COM AVELA 140G X', '01.01.01.02', '0', 0),
    (7, 'SAL 1KG', '01.01.01.01', '0', 0), (1004, 'PRODUTO SEM EAN', NULL, '0', 0),
    (1005, 'KIT CESTA', '01.01.01.01', '0', 1);
INSERT INTO ean (ean, id_prod) VALUES ('07891000100103', 1001), ('07891000100110', 1001),
    ('07891000100127', 1002), ('00000096385074', 1003), ('00000000001234', 7);
INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, custunit, dat_preco, dat_exc, abc) VALUES
    ('000000100101', 1001, 1, 9.9, 7.255, '260110', ' ', 'A'),
    ('000000100102', 1001, 2, 9.5, 7, '260110', ' ', NULL),
    ('000000100201', 1002, 1, 6.5, NULL, '260110', '010101', ' '),
    ('000000100301', 1003, 1, 3.75, 2, '260112', ' ', 'B'),
    ('000000000701', 7, 1, 2, 1, '260111', NULL, 'C'),
    ('000000000702', 7, 2, 2.2, 1, '260111', NULL, 'C'),
    ('000000100401', 1004, 1, 4, 3, '260105', ' ', 'C'),
    ('000000100402', 1004, 2, 0, 3, '260105', ' ', 'C'),
    ('000000100501', 1005, 1, 20, 15, '260110', ' ', 'A');
INSERT INTO grupoofertas (id_oferta, desc_grup, data_ini, data_fim, tipo, loja) VALUES
    (40, 'OFERTA VERAO', '260101', '260131', 1, '01'), (41, 'OFERTA VAZIA', '260201', '260210', 1, '01');
INSERT INTO itensoferta (id_grupooferta_fk, id_produto, data_ini, data_fim, venda_promo, venda_retorno, loja) VALUES
    (40, 1001, '260101', '260131', 8.49, 9.9, '01'), (40, 1004, '260101', '260131', 3.5, 4, '01');
INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, modelo, recebimento, dtdg, tipo_nf) VALUES
    ('44555668000170000000123001', '0', '01', '44555668000170', '000000123', '001', '55', '260110', '260110', 'E');
INSERT INTO nota_items (id_nfi, cnpj, nota, serie, sequencia, id_prod, qtd_entrada) VALUES
    ('44555668000170000000123001001', '44555668000170', '000000123', '001', '001', 1001, 10),
    ('44555668000170000000123001002', '44555668000170', '000000123', '001', '002', 7, 5),
    ('44555668000170000000123001003', '44555668000170', '000000123', '001', '003', 1004, 5);
INSERT INTO alt_precos (id_prod, id_loja, id_usuario, datpreco, hora, preco_ant, preco_atu, cust_impo) VALUES
    (1001, 1, 11, '260110', '09:00:00', 9.5, 9.9, 7.5), (1001, 2, 12, '260110', '09:05:00', 9, 9.5, 7.2),
    (1002, 1, 11, '260110', '10:00:00', 6, 6.5, 5), (7, 2, 11, '260115', '08:00:00', 2, 2.2, 1),
    (1003, 1, 11, '251201', '08:00:00', 3.5, 3.75, 2);
)SQL");
        entra(usuarioLogado());
        configuracao().versao = QStringLiteral("01.001.259");
        configuracao().versaoIni = QStringLiteral("01.001.259");
        // An environment variable belongs to the whole process, so it would reach later tests if
        // TearDown did not remove it.
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        // QFile::copy does not create folders, so this one must exist before the loop.
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        for (const QString &nome : QDir(origem()).entryList({QStringLiteral("Et*.fr3"), QStringLiteral("Rel_AltPrecos*"),
                                                            QStringLiteral("PrecoUlt*"), QStringLiteral("Rel_ProdPrecos*")}))
            ASSERT_TRUE(QFile::copy(origem() + nome, modelo(nome)));
        // The report module has a connection of its own, which must point to the test database
        // before the module is put to use.
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }

    // Starts from the VELQUOR_FIXTURES variable, which must be set for the templates to be found.
    // The path ends in a slash because file names are added to it directly.
    static QString origem()
    {
        return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/../../resources/Relatorios/");
    }
    QString modelo(const QString &nome) const { return pasta.path() + QStringLiteral("/Relatorios/") + nome; }

    // The rows of a grid from row 1 while they have a description, cells joined by "|".
    static QStringList linhas(const StringGrid &g, int colDescricao = 1)
    {
        // Row 0 holds the headings. The first empty description ends the list, even if filled rows
        // follow it.
        QStringList out;
        for (int r = 1; r < g.RowCount() && !g.Cells(colDescricao, r).isEmpty(); ++r)
            out << g.Rows(r).join(u'|');
        return out;
    }

    // The folder and its copies are deleted along with the fixture object, and GoogleTest makes a
    // new object for each test. Being declared first, it outlives the report module.
    QTemporaryDir pasta;
    TDataModule1R relatorios;
};
} // namespace testsupport
