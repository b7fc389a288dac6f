#pragma once

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "purchasing/digitacao/frm_DigitaPedido.h"
#include "receipt/VarRecebimento.h"
#include "support/Logado.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Two stores in the state of SP; products 123 (12 a box, both stores) and 456 (no box size, store 1) in the
// product line 1 of buyer 1 (password "segredo"); supplier 11222333000181 in SP on Lucro Presumido; 123 sold 30
// units in store 1 over the last days. The order templates in a program folder of their own.
class PedidosFixture : public testsupport::Logado
{
protected:
    // the sales statistics run up to yesterday and reach back over the year's end
    const relogio::Fixo fixo{QDate(2027, 1, 2)};

    void SetUp() override
    {
        Logado::SetUp();
        exec(QStringLiteral(R"SQL(
UPDATE lojas SET fantasia = 'MATRIZ' WHERE id_loja = 1;
INSERT INTO lojas (id_loja, cnpj, fantasia) VALUES (2, '', 'LOJA DOIS');
INSERT INTO produtos (id_produto, descricao, unidade, qtdcaixa, ativo) VALUES
    (123, 'ARROZ 5KG', 'UN', 12, 0), (456, 'FEIJAO 1KG', 'PC', 0, 0);
INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, ult_compra, ult_venda, venda, custunit) VALUES
    ('000000012301', 123, 1, 30, '250301', '250310', 9.9, 5.5),
    ('000000012302', 123, 2, 0, '', '', 9.9, 5.5),
    ('000000045601', 456, 1, 3, '', '', 7, 4);
INSERT INTO grlinhas (id_grlinha, descricao) VALUES (1, 'MERCEARIA');
INSERT INTO grlinhaitens (id_grlinha_fk, id_produto_fk) VALUES (1, 123), (1, 456);
INSERT INTO compradores (id_comprador, nome, cod_usuario, senha, limite_compra) VALUES
    (1, 'JOAO', 'joao', md5('segredo'), 50);
INSERT INTO linha_compradores (id_grlinha_fk, id_comprador_fk) VALUES (1, 1);
INSERT INTO fornecclientes (id_cnpj, razaosocial, endereco, numero, complemento, estado, tipo_id, crt) VALUES
    ('11222333000181', 'FORNECEDOR SA', 'RUA A', '10', 'SALA 2', 'SP', '0', 1),
    ('00012345678909', 'JOSE DA SILVA', 'RUA B', '5', '', 'MG', '1', 0);
INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend) VALUES
    (1, '261230', '001', 123, 30);
)SQL"));
        entra(usuarioLogado());
        for (QString &l : sessao().lojasRede)
            l.replace(QStringLiteral(" | x y"), QStringLiteral(" | SP x"));
        dialogs.clear();
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        const QString origem = qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/../../resources/Relatorios/");
        for (const char *m : {"Rel_Pedidos.fr3", "Rel_Pedidos_Lojas.fr3"})
            ASSERT_TRUE(QFile::copy(origem + QLatin1String(m), pasta.path() + QStringLiteral("/Relatorios/") + QLatin1String(m)));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }

    // A stored order through the server function: lines "store:product:boxes:units:cost" of supplier 1.
    QString guarda(const QStringList &linhas, const QString &loja = QStringLiteral("00"), int entrega = 0)
    {
        QStringList tripa;
        for (const QString &l : linhas)
        {
            const QStringList f = l.split(u':');
            tripa << QStringLiteral("0|11222333000181|%1|%2|250315|991231| |0| |10:00:00| |12|6.5|0.5|%3|%4|%5|0|0| |0|0|0|2| |0|0|0| | "
                                    "| | |0|0|0")
                         .arg(f[0], f[1], f[2], f[3], f[4]);
        }
        return scalar(QStringLiteral("SELECT ins_pedidos_001('1', '11222333000181', '1', '2', '30', '60', '', '', '', "
                                     "'', '', '991231', '', '8', '%1', '20', '0', '30', '0', '250315', '10:00:00', "
                                     "'0', '2', 'PRIMEIRA', ' ', '%2', %3, ' ', '%4', 0, ' ', ' ', 1, '12.50')")
                          .arg(entrega)
                          .arg(tripa.join(u'|'))
                          .arg(linhas.size())
                          .arg(loja));
    }
    QString linhasGuardadas(const QString &pedido)
    {
        return scalar(QStringLiteral("SELECT coalesce(string_agg(id_loja || ':' || id_prod || ':' || comp_cx::numeric(9,2) "
                                     "|| ':' || comp_unid::numeric(9,2) || ':' || vl_unit::numeric(9,2), ' ' "
                                     "ORDER BY id_prod, id_loja), '') FROM pedidos_itens WHERE id_pedido_fk = ") +
                      pedido);
    }
    static QString linha(const StringGrid *g, int r, std::initializer_list<int> cols)
    {
        QStringList l;
        for (int c : cols)
            l << g->Cells(c, r);
        return l.join(u'|');
    }
    QStringList titulos() const
    {
        QStringList t;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message)
                t << s.text + QStringLiteral(" (") + s.title + u')';
        return t;
    }
    // The preview answered by writing the report to a PDF; the rows it printed as "store:product".
    void preview(const QString &pdf, QStringList *linhas = nullptr)
    {
        dialogs.answerModal(
            [this, pdf, linhas](QDialog *)
            {
                db::DbQuery &q = relatorios.Qry1;
                if (linhas)
                    for (q.First(); !q.Eof(); q.Next())
                        *linhas << q.FieldByName(QStringLiteral("id_loja")).AsString() + u':' +
                                       q.FieldByName(QStringLiteral("id_prod")).AsString();
                EXPECT_TRUE(relatorios.frxReport11.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
                return 0;
            });
    }

    QTemporaryDir pasta;
    TDataModule1R relatorios;
};
