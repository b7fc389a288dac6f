#pragma once

#include "platform/ui/StringGrid.h"
#include "support/Cadastros.h"
#include "support/Logado.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

// Store 01 with three terminals and the fixture day folder 261210 copied to a temporary share; store 02 without
// terminals. The products of the coupon files have their barcodes.
class RecepcaoLoja : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        testsupport::Logado::SetUp();
        ASSERT_TRUE(tmp.isValid());
        gravacao = tmp.filePath(QStringLiteral("gravacao"));
        copia(qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/recepcao/gravacao"), gravacao);
        exec("UPDATE lojas SET cnpj = '11222333000181', fantasia = 'CENTRO', regime = '3', uf = 'RJ', "
             "leitura = '" +
             tmp.path() + "/leitura/', gravacao = '" + gravacao +
             "/' WHERE id_loja = 1;"
             "INSERT INTO lojas (id_loja, cnpj, razao_soc, fantasia, uf, regime, gravacao) VALUES "
             "(2, '44555667000126', 'NORTE ME', 'NORTE', 'RJ', '1', '" +
             tmp.path() +
             "/vazia');"
             "INSERT INTO pdv_loja (id_loja, numpdv, datasolicita, horasolicita) VALUES "
             "(1, 1, '2026-12-09', '22:10:00'), (1, 2, NULL, NULL), (1, 3, '2026-12-01', '08:00:00');" +
             testsupport::produtos({1, 2, 3}) +
             "INSERT INTO ean (ean, id_prod, qtd_emb) VALUES ('07891000000014', 1, 6), ('02000000123455', 2, 1), "
             "('07891000000038', 3, 1);"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, custunit, custmed, qtest) VALUES "
             "('1-1', 1, 1, 8, 7.5, 100), ('2-1', 2, 1, 6, 6, 20), "
             "('3-1', 3, 1, 20, 20, 5);");
        entra({QStringLiteral("quilpo"),
               QStringLiteral("ADMINISTRADOR"),
               QStringLiteral("8416"),
               {QStringLiteral("01"), QStringLiteral("02")},
               1});
    }

    static void copia(const QString &de, const QString &para)
    {
        QDir().mkpath(para);
        QDirIterator it(de, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString origem = it.next();
            const QString destino = para + u'/' + QDir(de).relativeFilePath(origem);
            QDir().mkpath(QFileInfo(destino).path());
            QFile::copy(origem, destino);
        }
    }
    QString dia(const QString &nome) const { return gravacao + QStringLiteral("/261210/") + nome; }

    // Every table the reception writes, row by row, so two states can be compared.
    QString tabelas()
    {
        QString out;
        for (const char *t :
             {"vendas", "cupons", "finalizadoraspdv", "cartaoanalitico", "cli_fidelizado", "cartaotaxas"})
            out += QString::fromLatin1(t) + u'=' +
                   scalar(QStringLiteral("SELECT count(*) || ':' || coalesce(md5(string_agg(t::text, ';' ORDER BY "
                                         "t::text)), '') FROM %1 t")
                              .arg(QLatin1String(t))) +
                   u'\n';
        return out;
    }
    QString linhas(const QString &sql) { return scalar(sql); }
    static QStringList fila(const StringGrid *g, int row)
    {
        QStringList out;
        for (int c = 0; c < g->ColCount(); ++c)
            out << g->Cells(c, row);
        return out;
    }

    QTemporaryDir tmp;
    QString gravacao;
};
