#pragma once

#include "core/Data_Module1R.h"
#include "core/VarGlobais.h"
#include "platform/report/Report.h"
#include "support/Logado.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Three stores (the user holds 01 and 02), fourth-level categories under an upper level, products with three
// barcodes, one and none, their store rows with stock and counts; the shipped templates in a program folder of
// the test's own.
class ProducaoFixture : public testsupport::Logado
{
protected:
    Usuario usuarioLogado() const override
    {
        Usuario u = Logado::usuarioLogado();
        u.lojas = {QStringLiteral("01"), QStringLiteral("02")};
        return u;
    }
    void SetUp() override
    {
        Logado::SetUp();
        exec(QStringLiteral(R"SQL(
UPDATE lojas SET fantasia = 'MATRIZ', cnpj = '11222333000181' WHERE id_loja = 1;
INSERT INTO lojas (id_loja, cnpj, fantasia) VALUES (2, '44555667000126', 'FILIAL'), (3, '', 'OUTRA');
INSERT INTO categorias (id_categoria, descricao) VALUES ('01.00.00.00', 'MERCEARIA'),
    ('01.02.03.01', 'ARROZ'), ('01.02.03.04', 'FEIJAO'), ('01.02.03.05', 'SAL');
INSERT INTO produtos (id_produto, descricao, categoria, controla_estoq) VALUES
    (123, 'ARROZ TIPO 1 5KG PACOTE', '01.02.03.01', '1'), (456, 'FEIJAO', '01.02.03.04', '1'),
    (789, 'SAL', '01.02.03.05', '1'), (900, 'SEM CATEGORIA', '09.09.09.09', '1');
INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, fl_inv, qtd_inv, situacao, dataimp, horaimp) VALUES
    ('000000012301', 123, 1, 7, '1', 5, '1', '261201', '08:00:00'),
    ('000000045601', 456, 1, 1234, '1', 3, '2', '261202', '09:00:00'),
    ('000000078901', 789, 1, 2, '1', 1, '3', '261203', '10:00:00'),
    ('000000090001', 900, 1, 2, '1', 1, '9', '261203', '10:00:00'),
    ('000000012302', 123, 2, 4, ' ', 0, NULL, NULL, NULL),
    ('000000012303', 123, 3, 4, '1', 2, '1', '261201', '08:00:00');
INSERT INTO ean (ean, id_prod) VALUES ('07891234567895', 123), ('07891234567901', 123), ('00000078912342', 123),
    ('07890000004565', 456);
)SQL"));
        entra(usuarioLogado());
        dialogs.clear();
        configuracao().versao = QStringLiteral("01.001.259");
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        for (const QString &nome : QDir(origem()).entryList({QStringLiteral("Rel*Balanco*.fr3"),
                                                            QStringLiteral("RelProdInv*.fr3"),
                                                            QStringLiteral("Rel_Producao.fr3")}))
            ASSERT_TRUE(QFile::copy(origem() + nome, modelo(nome)));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }

    static QString origem()
    {
        return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/../../resources/Relatorios/");
    }
    QString modelo(const QString &nome) const { return pasta.path() + QStringLiteral("/Relatorios/") + nome; }

    // The rows of the report module's query while the preview is up, fields joined by "|".
    void noPreview(const QStringList &campos, QStringList &saida)
    {
        dialogs.answerModal([this, campos, &saida](QDialog *) {
            db::DbQuery &q = relatorios.Qry1;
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

    QTemporaryDir pasta;
    TDataModule1R relatorios;
};
