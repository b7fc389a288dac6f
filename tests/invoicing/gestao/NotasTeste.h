#pragma once

#include "GestaoTeste.h"
#include "core/Data_Module1R.h"
#include "core/VarGlobais.h"
#include "platform/report/Report.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Stored notes of three stores, the report module on the test database and the shipped templates in a program
// folder of the test's own.
class NotasTeste : public GestaoTeste
{
protected:
    void SetUp() override
    {
        GestaoTeste::SetUp();
        exec(QStringLiteral(R"SQL(
UPDATE lojas SET fantasia = 'MATRIZ' WHERE id_loja = 1;
INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'Centro Sul'), (3, 'CENTRO'), (4, 'BAIRRO');
INSERT INTO fornecclientes (id_cnpj, razaosocial, endereco) VALUES
    ('11222333000181', 'FORNECEDOR UM', 'RUA A, 1'), ('44555667000126', 'O''BRIEN 100% LTDA', 'RUA B');
INSERT INTO produtos (id_produto, descricao) VALUES (10, 'ARROZ 5KG'), (11, 'FEIJAO 1KG');
)SQL"));
        dialogs.clear();
        configuracao().versao = QStringLiteral("01.001.259");
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        for (const QString &nome : {QStringLiteral("Rel_NFe_Entrada.fr3")})
            EXPECT_TRUE(QFile::copy(origem() + nome, pasta.path() + QStringLiteral("/Relatorios/") + nome));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        GestaoTeste::TearDown();
    }
    static QString origem()
    {
        return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/../../resources/Relatorios/");
    }

    struct Nota
    {
        QString cnpj = QStringLiteral("11222333000181");
        QString nota;
        QString serie = QStringLiteral("001");
        QString loja = QStringLiteral("01");
        QString dtdg = QStringLiteral("240301");
        QString emissao = QStringLiteral("240301");
        QString vltotal = QStringLiteral("10");
        QString tpnf = QStringLiteral("0");
        QString tipo_nf = QStringLiteral("e");
        QString crt = QStringLiteral("3");
    };
    // The note and `itens` items of product 10 (2 boxes of 6: 12 units, freight 1,5 each).
    void grava(const Nota &n, int itens = 0, const QString &xped = QString())
    {
        // the note key keeps the issuer in 14 characters, a person's CPF padded
        const QString id = n.cnpj.rightJustified(14, u'0') + n.nota + n.serie;
        exec(QStringLiteral("INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, modelo, emissao, dtdg, vltotal, vlprod, "
                            "frete, tipo_nf, crt, natop, id_usu) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '55', '%7', "
                            "'%8', %9, %9, 100000, '%10', '%11', 'COMPRA', 1)")
                 .arg(id, n.tpnf, n.loja, n.cnpj, n.nota, n.serie, n.emissao, n.dtdg, n.vltotal, n.tipo_nf, n.crt));
        for (int i = 1; i <= itens; ++i)
            exec(QStringLiteral("INSERT INTO nota_items (id_nfi, cnpj, nota, serie, sequencia, id_prod, qcom, qtrib, "
                                "qtd_entrada, vprod, vfrete, cst, cfop, ncm, xped) VALUES ('%1%2', '%3', '%4', '%5', '%2', 10, "
                                "2, 12, 12, 1234.5, 100000, '00', '1102', '10063021', '%6')")
                     .arg(id, QString::number(i).rightJustified(3, u'0'), n.cnpj, n.nota, n.serie,
                          i == itens ? xped : QString()));
    }
    static QString textoDoPdf(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    // The preview of the next report printed to a PDF in the test folder.
    QString imprimePdf(const QString &nome)
    {
        const QString pdf = pasta.filePath(nome);
        dialogs.answerModal([this, pdf](QDialog *) {
            relatorios.frxReport11.printOptions.outputFileName = pdf;
            relatorios.frxReport11.printOptions.showDialog = false;
            relatorios.frxReport11.print(nullptr);
            return int(QDialog::Accepted);
        });
        return pdf;
    }

    QTemporaryDir pasta;
    TDataModule1R relatorios;
};
