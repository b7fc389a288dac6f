// A database read of the product look-up and of the advanced search that fails: what the user is told, in order,
// and the error log, as the windows always told them.

#include "catalog/padroniza/frm_BuscaAvancada.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "support/FalhasBanco.h"
#include "support/Logado.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
using FalhasBanco = testsupport::ComFalhas<testsupport::Logado>;

TEST_F(FalhasBanco, CadaJanelaDizOQueSempreDisse)
{
    exec("INSERT INTO produtos (id_produto, descricao) VALUES (1, 'ARROZ TIPO 1')");
    TfrmBuscaAvancada busca(raiz(), meios());
    busca.defineTabela(QStringLiteral("Produtos"));
    busca.show();
    busca.cmbCampoSelect(item(busca.cmbCampo, QStringLiteral("descricao - ")));
    busca.cmbOperadorSelect(0);
    busca.edtArgumento->setText(QStringLiteral("arroz"));
    busca.confirmaValor();
    TfrmConsProd cons(raiz(), meios());
    cons.show();
    confereLinhas({
        {"busca avançada",
         "produtos",
         [&] { busca.btnConsultaClick(); },
         {QStringLiteral("Busca avançada de registros | relation \"produtos\" does not exist")},
         QStringLiteral("btnConsultaClick, BuscaAvancada / relation \"produtos\" does not exist")},
        {"consulta de produtos",
         "produtos",
         [&]
         {
             cons.edt_Desc->setText(QStringLiteral("ARROZ"));
             cons.btnBuscaClick();
         },
         {QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados")},
         QStringLiteral("Consulta, ConsProd / relation \"produtos\" does not exist")},
    });
    EXPECT_EQ(busca.edtItens->text(), QStringLiteral("0"));
}

// The columns of the table cannot be read when the search opens: told in the database's words, nothing logged.
TEST_F(FalhasBanco, ColunasIlegiveisAoAbrir)
{
    exec("DELETE FROM erros");
    TfrmBuscaAvancada w(raiz(), meios());
    w.defineTabela(QStringLiteral("Produtos"));
    // The window's session ends and none may open beside the test's own: the read fails however soon the end is
    // noticed (a session seen gone is reopened before the statement is sent).
    const QString base = scalar(QStringLiteral("SELECT quote_ident(current_database())"));
    exec(QStringLiteral("ALTER DATABASE %1 CONNECTION LIMIT 1").arg(base));
    exec("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND "
         "datname = current_database()");
    w.show();
    exec(QStringLiteral("ALTER DATABASE %1 CONNECTION LIMIT -1").arg(base));
    const QStringList t = textos();
    ASSERT_EQ(t.size(), 1);
    EXPECT_TRUE(t[0].startsWith("Erro de Consulta ao Banco | Não foi possível Consultar ")) << t[0].toStdString();
    EXPECT_EQ(erros(), QString());
    EXPECT_EQ(w.cmbCampo->count(), 0);
}
} // namespace
