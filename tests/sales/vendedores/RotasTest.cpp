#include "platform/ui/StringGrid.h"
#include "sales/rotas/frm_RotaGrade.h"
#include "support/Logado.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
class Rotas : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO rotas (id_rota, descricao, area, f1i, f1f, c1) VALUES (1, 'ROTA CENTRO', 'CENTRO DA CIDADE', "
             "0, 1000, 2.5), (2, 'ROTA NORTE', 'ZONA NORTE', 0, 0, 0)");
        exec("ALTER TABLE rotas ALTER COLUMN id_rota RESTART WITH 10");
        exec("INSERT INTO vendedor (cnpj_cpf, nome_razao, classificacao) VALUES ('52998224725', 'VENDEDOR UM', 0)");
    }
    void TearDown() override
    {
        delete janela.data();
        Logado::TearDown();
    }
    TfrmRotaGrade *abre()
    {
        janela = new TfrmRotaGrade(raiz(), meios());
        janela->lista().mostra();
        return janela;
    }
    void mostra(int linha)
    {
        janela->StringGrid->setRow(linha);
        janela->lista().clica();
    }
    QString rotas()
    {
        return scalar("SELECT string_agg(id_rota || '=' || descricao || '/' || f1i::float || '/' || f1f::float || "
                      "'/' || c1::float || '/' || coalesce(f2i, 0)::float, ',' ORDER BY id_rota) FROM rotas");
    }
    QPointer<TfrmRotaGrade> janela;
};

TEST_F(Rotas, AShortDescriptionOrAreaIsRefused)
{
    abre();
    const QString antes = rotas();
    struct Caso
    {
        const char *descricao, *area, *mensagem;
    };
    const Caso casos[] = {
        {"ROTA", "BAIRRO NOVO", "Informe a Descrição corretamente"},
        {"ROTA LESTE", "LEST", "Informe a Área Atendida, por gentileza"},
    };
    for (const Caso &c : casos)
    {
        janela->btnNovoClick();
        janela->edtDescricao->setText(c.descricao);
        janela->mmoArea->setPlainText(c.area);
        dialogs.clear();
        janela->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem});
        EXPECT_EQ(janela->pBotao, "INC");
    }
    EXPECT_EQ(rotas(), antes);
}

TEST_F(Rotas, ANewRouteKeepsTheShownBandsAndReadsAPointAsTheDecimal)
{
    abre();
    mostra(1); // ROTA CENTRO
    janela->btnNovoClick();
    EXPECT_EQ(janela->faixas[2]->text(), "2,5");
    janela->edtDescricao->setText("ROTA LESTE");
    janela->mmoArea->setPlainText("ZONA LESTE");
    janela->faixas[0]->setText("1.5");
    janela->faixas[3]->setText("");
    dialogs.clear();
    janela->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Gravação bem Sucedida"});
    EXPECT_EQ(rotas(), "1=ROTA CENTRO/0/1000/2.5/0,2=ROTA NORTE/0/0/0/0,10=ROTA LESTE/1.5/1000/2.5/0");
    EXPECT_EQ(janela->edtIdRota->text(), "10"); // the saved route is shown
    EXPECT_EQ(janela->pBotao, "NUL");

    janela->btnEditarClick();
    janela->edtDescricao->setText("ROTA LESTE II");
    janela->faixas[0]->setText("2,25");
    janela->btnSalvarClick();
    EXPECT_EQ(scalar("SELECT descricao || '/' || f1i::float FROM rotas WHERE id_rota = 10"), "ROTA LESTE II/2.25");
}

TEST_F(Rotas, ARefusedWriteKeepsTheTypedRoute)
{
    exec("ALTER TABLE rotas ADD CONSTRAINT recusa CHECK (descricao <> 'RECUSADA PELO BANCO')");
    abre();
    janela->btnNovoClick();
    janela->edtDescricao->setText("RECUSADA PELO BANCO");
    janela->mmoArea->setPlainText("ZONA OESTE");
    dialogs.clear();
    janela->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Sem Conexão c/Banco de Dados"});
    EXPECT_EQ(janela->pBotao, "INC");
    EXPECT_EQ(janela->edtDescricao->text(), "RECUSADA PELO BANCO");
}

TEST_F(Rotas, DeletionRefusals)
{
    exec("INSERT INTO vendedores_rotas (cpf_cnpj_vend, id_rota_pk) VALUES ('52998224725', 1)");
    exec("INSERT INTO pedidos_vendas (id_rota) VALUES (2)");
    abre();
    mostra(1);
    dialogs.answerYes();
    janela->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Rota do Vendedor VENDEDOR UM", "Desfaça esse Vículo p/Excluir a Rota"}));
    exec("ALTER TABLE vendedores_rotas RENAME TO vendedores_rotas_fora");
    mostra(2);
    dialogs.clear();
    dialogs.answerYes();
    janela->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Sem Conexão com Banco de Dados"});
    exec("ALTER TABLE vendedores_rotas_fora RENAME TO vendedores_rotas");
    // a deletion the database refuses says the writes' text and keeps the route
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$;"
         "CREATE TRIGGER recusa BEFORE DELETE ON rotas FOR EACH ROW EXECUTE FUNCTION recusa()");
    mostra(2);
    dialogs.clear();
    dialogs.answerYes();
    janela->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Sem Conexão c/Banco de Dados"});
    EXPECT_EQ(scalar("SELECT string_agg(id_rota::text, ',' ORDER BY id_rota) FROM rotas"), "1,2");
    EXPECT_EQ(janela->pBotao, "NUL");
    exec("DROP TRIGGER recusa ON rotas");
    // named by an order only: deleted
    mostra(2);
    dialogs.clear();
    dialogs.answerYes();
    janela->btnDeletarClick();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(scalar("SELECT string_agg(id_rota::text, ',') FROM rotas"), "1");
    EXPECT_EQ(janela->StringGrid->Cells(1, 2), "");
    EXPECT_EQ(janela->pBotao, "NUL");
}

TEST_F(Rotas, EveryRouteIsListed)
{
    exec("INSERT INTO rotas (descricao, area) SELECT 'ROTA ' || lpad(n::text, 3, '0'), 'AREA' FROM "
         "generate_series(1, 205) n");
    abre();
    EXPECT_EQ(janela->StringGrid->Cells(1, 207), "ROTA NORTE");
}
} // namespace
