#pragma once

#include "core/VarGlobais.h"
#include "support/Logado.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>

// The fixed clock of every load suite.
inline const QDateTime Agora(QDate(2026, 12, 14), QTime(10, 0, 0));

// A small store on a fixed clock: store 01 (real profit) and 02 (Simples), three terminals of 01, a temporary
// folder standing in for the store's shares, and a handful of products that exercise the record's rules.
class CargaLoja : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        testsupport::Logado::SetUp();
        ASSERT_TRUE(tmp.isValid());
        for (const char *d : {"leitura", "gravacao", "tira", "bal", "bal2", "leitura2", "gravacao2"})
            QDir(tmp.path()).mkdir(QString::fromLatin1(d));
        leitura = tmp.filePath(QStringLiteral("leitura"));
        gravacao = tmp.filePath(QStringLiteral("gravacao"));
        DataModuloDbTest::configuracao().pisPresumido = Money::fromRaw(6500);
        DataModuloDbTest::configuracao().cofPresumido = Money(3);
        DataModuloDbTest::configuracao().pisReal = Money::fromRaw(16500);
        DataModuloDbTest::configuracao().cofReal = Money::fromRaw(76000);
        exec("UPDATE lojas SET cnpj = '11222333000181', fantasia = 'CENTRO', regime = '3', uf = 'RJ', leitura = '" +
             leitura + "/', gravacao = '" + gravacao + "' WHERE id_loja = 1;"
             "INSERT INTO lojas (id_loja, cnpj, razao_soc, fantasia, uf, regime, leitura, gravacao) VALUES (2, "
             "'44555667000126', 'NORTE ME', 'NORTE', 'RJ', '1', '" + tmp.filePath("leitura2") + "', '" +
             tmp.filePath("gravacao2") + "');"
             "INSERT INTO pdv_loja (id_loja, numpdv, ultcomunica, datacarga, horacarga) VALUES "
             "(1, 1, '2026-12-10 08:00:00', '2026-12-10', '08:00:00'), (1, 2, '2026-12-11 09:00:00', "
             "'2026-12-11', '09:00:00'), (1, 3, NULL, NULL, NULL), (2, 1, NULL, NULL, NULL);"
             "INSERT INTO perfil_fiscal (id_perfil_fiscal, icms, cst, redbc, fecp) VALUES (1, 18, '00', 0, 2), "
             "(2, 0, '60', 0, 0), (3, 12, '20', 35, 0), (4, 18, '00', 33.333, 0);"
             "INSERT INTO ibs_cbs (id_ibs_cbs, cst_ibs_cbs, class_ibs_cbs, pcbs, pred_cbs, pibs_mun, pred_ibs_mun, "
             "pibs_suf, pred_ibs_suf) VALUES (1, '000', '000001', 0.9, 0, 0, 0, 0.1, 0);"
             "INSERT INTO ibpt (ncm, impnac, impest, impimp) VALUES ('10063021', 13.45, 20.5, 15.2), "
             "('04069090', 8, 18, 9);"
             "INSERT INTO categorias (id_categoria, descricao) VALUES ('01.02.03.04', 'QUEIJOS FINOS'), "
             "('01.02.03', 'FRIOS');"
             // id descricao espec tipo cfop perfil cst_piscofins ncm origem
             "INSERT INTO produtos (id_produto, descricao, espec_produto, tipo_produto, cfop, perfil_fiscal, "
             "cst_piscofins, ncm, origem, id_cbsibs, confirma_preco, permite_desconto, solicita_vendedor, "
             "tipo_comissao, comissao, fab_mercadoria, multiplicacao, mensagem, cest, benef_fiscal, registro_ms, "
             "med_controlado, validade_dias, categoria) VALUES "
             "(1, 'ARROZ TIPO 1 5KG', 0, 0, '540', 1, 0, '10063021', 0, 1, 0, 1, 0, 0, 0, 0, 0, 'LEVE 6', "
             "'1700100', NULL, NULL, 0, NULL, '01.01.01.01'),"
             "(2, 'QUEIJO MINAS FRESCAL', 1, 0, '540', 2, 3, '04069090', 1, 1, 1, 0, 1, 1, 2.5, 1, 1, NULL, NULL, "
             "NULL, NULL, 0, '5', '01.02.03.04'),"
             "(3, 'CESTA PAO E MASSA', 0, 3, '5102', 3, 8, '10063021', 0, 1, 0, 1, 1, 0, 0, 0, 2, NULL, NULL, "
             "NULL, NULL, 0, NULL, NULL),"
             "(4, 'DIPIRONA 500MG', 2, 2, '5102', 1, 9, '10063021', 2, 1, 0, 1, 0, 0, 0, 0, 0, NULL, NULL, NULL, "
             "'1234567890', 1, '30', '01.02.03.05'),"
             "(5, NULL, 0, 0, '5102', 1, 0, '10063021', 0, 1, 0, 1, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, "
             "NULL, NULL),"
             "(6, 'INATIVO NA LOJA', 0, 0, '5102', 1, 0, '10063021', 0, 1, 0, 1, 0, 0, 0, 0, 0, NULL, NULL, NULL, "
             "NULL, 0, NULL, NULL);"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, ativo) VALUES ('1-1', 1, 1, 2.50, 1), "
             "('2-1', 2, 1, 10, NULL), ('3-1', 3, 1, 1234.5, 1), ('4-1', 4, 1, 7.99, 1), ('5-1', 5, 1, 1, 1), "
             "('6-1', 6, 1, 1, 2), ('1-2', 1, 2, 2.50, 1), ('2-2', 2, 2, 10, 1);"
             "INSERT INTO ean (ean, id_prod, qtd_emb, multi_div, per_desc, qtd_atac, desc_atac, tip_preco) VALUES "
             "('07891000000014', 1, 6, 0, 0, 12, 5, 0), ('02000000123455', 2, 3, 1, 10, 0, 0, 0), "
             "('07891000000038', 3, 1, 0, 0, 0, 0, 0), ('07891000000045', 4, 0, 1, 0, 0, 0, 0), "
             "('07891000000052', 5, 1, 0, 0, 0, 0, 0), ('07891000000069', 6, 1, 0, 0, 0, 0, 0), "
             "('07891000000076', 1, 1, 0, 0, 0, 0, 2);"
             "INSERT INTO grupoofertas (id_oferta, desc_grup, data_ini, data_fim, tipo, loja) VALUES "
             "(1, 'FIDELIDADE', '261201', '261231', 6, '00');"
             "INSERT INTO itensoferta (id_grupooferta_fk, id_produto, data_ini, data_fim, venda_promo, loja) VALUES "
             "(1, 1, '261201', '261220', 2.00, '01'), (1, 4, '261201', '261231', 0, '00');");
        configuracao(gravacao, QStringLiteral("Config_Tarvela-001.Ini"), QStringLiteral("11.222.333/0001-81"));
    }

    static void configuracao(const QString &pasta, const QString &nome, const QString &cnpj)
    {
        testfiles::writeBytes(pasta + u'/' + nome,
                              "[EMITENTE]\r\nEmit_Cnpj=" + cnpj.toLatin1() + "\r\n[TEF]\r\nTemTEF=1\r\n");
    }

    // Every file under the temporary folder with its bytes.
    QMap<QString, QByteArray> arquivos() const
    {
        QMap<QString, QByteArray> out;
        QDirIterator it(tmp.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString p = it.next();
            out.insert(QDir(tmp.path()).relativeFilePath(p), testfiles::readBytes(p));
        }
        return out;
    }
    QByteArray le(const QString &relativo) const { return testfiles::readBytes(tmp.filePath(relativo)); }
    static QByteArray golden(const QString &nome)
    {
        return testfiles::readBytes(qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/carga/") + nome);
    }
    QStringList vistos() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.title + ": " + s.text;
        return out;
    }

    QTemporaryDir tmp;
    QString leitura;
    QString gravacao;
};
