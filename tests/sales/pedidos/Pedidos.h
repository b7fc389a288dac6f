#pragma once

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/Relogio.h"
#include "support/Logado.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The logged-in fixture with the route-sales registers filled, products 123 and 456 on store 1 (456 sold in
// fractions; 123 also on store 2 at another price), 789 on store 2 only, and the order templates in a program
// folder of its own with the report module on the test database.
class Pedidos : public testsupport::Logado
{
protected:
    // orders are dated today and the report opens on today; yesterday is the year before
    const relogio::Fixo fixo{QDate(2027, 1, 1)};

    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'LOJA 02');"
             "INSERT INTO vendedor (cnpj_cpf, nome_razao, classificacao) VALUES ('11111111200', 'VENDEDOR UM', 0), "
             "('22222222303', 'VENDEDOR DOIS', 0), ('33333333414', 'AJUDANTE UM', 1), "
             "('44444444525', 'AJUDANTE DOIS', 1), ('55555555636', 'CONFERENTE UM', 2), "
             "('66666666747', 'CONFERENTE DOIS', 2);"
             "INSERT INTO rotas (id_rota, descricao, area) VALUES (1, 'CENTRO', 'ZONA CENTRAL'), (2, 'NORTE', 'ZN');"
             "INSERT INTO vendedores_rotas (cpf_cnpj_vend, id_rota_pk) VALUES ('11111111200', 1), ('22222222303', 2);"
             "INSERT INTO vendedores_ajudantes (cpf_cnpj_vend, cpf_cnpj_ajudante_pk) VALUES "
             "('11111111200', '33333333414'), ('11111111200', '44444444525');"
             "INSERT INTO veiculos (marca, modelo, cor, placa) VALUES ('FIAT', 'STRADA', 'BRANCA', 'KXA1B23');"
             "INSERT INTO produtos (id_produto, descricao, venda_fidel, peso_liq, espec_produto, qtdcaixa) VALUES "
             "(123, 'ARROZ 5KG', 1, 5, 0, 6), (456, 'QUEIJO KG', 1, 1, 1, 1), (789, 'FEIJAO', 1, 1, 0, 1);"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, qtest) VALUES "
             "('000000012302', 123, 2, 9.99, 1), ('000000012301', 123, 1, 4.50, 100), "
             "('000000045601', 456, 1, 10, 20), ('000000078902', 789, 2, 3, 7);");
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir("Relatorios");
        const QString origem = qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/";
        for (const char *m : {"PedRomaneioVendas.fr3", "PedRomaneioRet.fr3", "RelRomaneioA4.fr3"})
            ASSERT_TRUE(QFile::copy(origem + m, pasta.path() + "/Relatorios/" + m));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }

    // An order through the creation function; answers its number.
    QString cria(const QString &tripa, const QString &vendedor = "11111111200", const QString &rota = "1")
    {
        const QString r = scalar("SELECT ins_pedvenda_001('" + rota + "','0','270101','10:00:00','" + vendedor +
                                 "','55555555636','CONFERENTE UM','33333333414','AJUDANTE UM','0','1',"
                                 "'KXA1B23 FIAT STRADA BRANCA','" + tripa + "')");
        EXPECT_TRUE(r.startsWith("Ok ")) << qPrintable(r);
        return r.mid(3);
    }
    QString estoque() { return scalar("SELECT string_agg(id_prod || ':' || qtest::numeric(18,3), ',' ORDER BY id_prodext) FROM prodext"); }
    QString itens()
    {
        return scalar("SELECT string_agg(id_pedido_fk || '/' || id_produto || '/' || valor_unit::numeric(18,2) || '/' "
                      "|| qtd_retirada::numeric(18,3) || '/' || qtd_vendida::numeric(18,1), ',' ORDER BY id_ped_vendas) "
                      "FROM pedidos_venda_itens");
    }
    static void escolhe(QComboBox *c, const QString &inicio)
    {
        c->setCurrentIndex(item(c, inicio));
    }

    QTemporaryDir pasta;
    TDataModule1R relatorios;
};
