#pragma once

#include "support/Logado.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

// Two stores, three products (SAL has no row in store 01), their barcodes and one layout of each kind.
class InventarioFixture : public testsupport::Logado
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
INSERT INTO lojas (id_loja, cnpj, fantasia) VALUES (2, '44555667000126', 'FILIAL');
UPDATE lojas SET fantasia = 'MATRIZ' WHERE id_loja = 1;
INSERT INTO produtos (id_produto, descricao, categoria) VALUES (123, 'ARROZ', '01.01.01.01'),
    (456, 'FEIJAO', '01.02.01.01'), (789, 'SAL', '01.01.01.02');
INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, fl_inv, qtd_inv) VALUES
    ('000000012301', 123, 1, 7, ' ', 0), ('000000045601', 456, 1, 9, ' ', 0),
    ('000000012302', 123, 2, 4, ' ', 0), ('000000045602', 456, 2, 6, ' ', 0), ('000000078902', 789, 2, 1, ' ', 0);
INSERT INTO ean (ean, id_prod) VALUES ('07891234567895', 123), ('07890000004565', 456), ('07890000007894', 789);
INSERT INTO invent_layout VALUES
    ('PADRAO', 1, 13, 15, 19, 20, 22, '3. ddmmaa      dia, mês, ano', 24, 29, 31, 32),
    ('SEMDATA', 1, 13, 15, 19, 20, 22, '7. Sem Data no Layout', 0, 0, 0, 0);
INSERT INTO invent_layoutdel VALUES ('PV', 0, 1, 1, 0), ('TAB', 0, 1, 0, 1);
)SQL"));
        entra(usuarioLogado());
        dialogs.clear();
    }

    // A count file (CR LF lines) in the test's folder.
    QString arquivo(const QString &nome, const QStringList &linhas)
    {
        const QString caminho = m_dir.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QString &l : linhas)
            f.write(l.toLatin1() + "\r\n");
        return caminho;
    }

    // Every message and question shown, in order.
    QStringList textos() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message || s.what == ui::ScriptedDialogs::Shown::Question)
                out << s.text;
        return out;
    }

    QString conta(const QString &loja, const QString &produto)
    {
        return scalar(QStringLiteral("SELECT fl_inv || '|' || qtd_inv::numeric(14,3) || '|' || "
                                     "coalesce(situacao, '') || '|' || coalesce(dataimp, '') FROM prodext "
                                     "WHERE id_loja = ") + loja + QStringLiteral(" AND id_prod = ") + produto);
    }

    static QString inv(const QDate &d) { return d.toString(QStringLiteral("yyMMdd")); }

    QTemporaryDir m_dir;
};
