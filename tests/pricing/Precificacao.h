#pragma once

#include "core/VarGlobais.h"
#include "platform/sys/Relogio.h"
#include "support/Logado.h"

#include <QWidget>

namespace testsupport
{
// The logged-in fixture of the price editors: a chain of four stores (the all-stores list with state and regime as
// the login fills it), a family of three products, their store rows and online-shop rows, a fiscal profile and a
// category of the fourth level.
class Precificacao : public Logado
{
protected:
    // prices are stamped today; offers typed from today run into the next year
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    void SetUp() override
    {
        Logado::SetUp();
        exec(R"SQL(
INSERT INTO lojas (id_loja, fantasia, uf, regime) VALUES
    (1, 'CENTRO', 'SP', '3'), (2, 'NORTE', 'SP', '1'), (3, 'SUL', 'RJ', '2'), (4, 'OESTE', 'MG', '3')
    ON CONFLICT (id_loja) DO UPDATE SET fantasia = excluded.fantasia, uf = excluded.uf, regime = excluded.regime;
INSERT INTO categorias (id_categoria, descricao, markup, custoper) VALUES
    ('01.02.03.04', 'CEREAIS', 30, 10), ('01.02.03.00', 'MERCEARIA', 20, 5);
INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms) VALUES
    (1, 'TRIBUTADO 18', 18, '00', 0, 0, 1);
INSERT INTO produtos (id_produto, descricao, markup, venda_padrao, familia, grupo_familia, categoria, perfil_fiscal,
                      cfop, cst_piscofins) VALUES
    (100, 'ARROZ 5KG', 40, 9, 'F1', '1', '01.02.03.04', 1, '5102', 0),
    (101, 'ARROZ 1KG', NULL, 3, 'F1', '1', '01.02.03.04', 1, '5102', 0),
    (102, 'ARROZ INTEGRAL', 15, 4, 'F1', '0', '01.02.03.04', 1, '5102', 0);
INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, custunit, custimpo, dat_preco, dat_exc) VALUES
    ('000000010001', 100, 1, 10, 7.5, 8, '260101', '010101'),
    ('000000010002', 100, 2, 10, 7.5, 8, '260101', ' '),
    ('000000010003', 100, 3, 11, 7.5, 8, '260101', ' '),
    ('000000010101', 101, 1, 5, 3, 3.5, '260101', ' '),
    ('000000010102', 101, 2, 5, 3, 3.5, '260101', ' '),
    ('000000010201', 102, 1, 6, 4, 4.5, '260101', ' ');
INSERT INTO ecommerce (id_prod_fk, dat_preco) VALUES (100, '260101'), (101, '260101');
)SQL");
        // the chain's stores as the login lists them: code, name, state and regime
        sessao().lojasRede = {QString(), QStringLiteral("01-CENTRO | SP Regime: 3"),
                              QStringLiteral("02-NORTE | SP Regime: 1"), QStringLiteral("03-SUL | RJ Regime: 2"),
                              QStringLiteral("04-OESTE | MG Regime: 3")};
        sessao().qtLojas = 4;
        sessao().idUsuario = 7;
        configuracao().pisPresumido = Money::fromRaw(6500);
        configuracao().cofPresumido = Money(3);
        configuracao().pisReal = Money::fromRaw(16500);
        configuracao().cofReal = Money::fromRaw(76000);
    }
    void TearDown() override
    {
        Logado::TearDown();
    }

    // With VELQUOR_SNAPSHOTS set, the window as a picture in that folder.
    static void foto(QWidget &w, const char *nome)
    {
        if (const QString pasta = qEnvironmentVariable("VELQUOR_SNAPSHOTS"); !pasta.isEmpty())
        {
            w.show();
            w.grab().save(pasta + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png"));
        }
    }
    static QString hoje() { return relogio::hoje().toString(QStringLiteral("yyMMdd")); }
};
} // namespace testsupport
