#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "reports/estatistica/frm_StatusPro.h"
#include "reports/estatistica/frm_StatusPro2.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
const char *FixtureStatus = R"(
INSERT INTO lojas (id_loja, cnpj, fantasia) VALUES (2, '11222333000181', 'LOJA CENTRO'), (3, '22333444000181', 'LOJA SUL');
INSERT INTO produtos (id_produto, descricao, ativo) VALUES (7, 'ARROZ', 0), (8, 'FEIJAO', 0), (9, 'MILHO', 0);
INSERT INTO prodext (id_prodext, id_prod, id_loja, ativo, qtest, ult_compra, dat_cad) VALUES
  ('000000000701', 7, 1, 0, 0, '240101', '240101'), ('000000000702', 7, 2, 0, 0, '240101', '240101'),
  ('000000000703', 7, 3, 3, 0, '240101', '240101'),
  ('000000000801', 8, 1, 0, 5, '241231', '240101'), ('000000000802', 8, 2, 0, 0, '241231', '240101'),
  ('000000000901', 9, 1, 0, 0, '250101', '240101'), ('000000000902', 9, 2, 0, 0, '241230', '261231');
)";

class StatusPro : public testsupport::Logado
{
protected:
    // product 9 of store 2 was registered on this day
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    void SetUp() override
    {
        Logado::SetUp();
        exec(QString::fromUtf8(FixtureStatus));
        entra(usuarioLogado());
    }
    void TearDown() override
    {
        delete w.data();
        delete w2.data();
        Logado::TearDown();
    }
    void busca(const QString &loja, const QString &id)
    {
        w = new TfrmStatusPro(raiz(), meios());
        testsupport::mostra(*w);
        w->cb_Lojas->setCurrentIndex(item(w->cb_Lojas, loja));
        w->edt_IdProd->setText(id);
        w->edt_IdProdEnter();
        w->btcAlterarClick();
    }
    QString ativos(int produto)
    {
        return scalar(QStringLiteral("SELECT string_agg(id_loja || ':' || coalesce(ativo::text, '-'), ' ' ORDER BY "
                                     "id_loja) || ' P' || (SELECT ativo FROM produtos WHERE id_produto = %1) FROM "
                                     "prodext WHERE id_prod = %1")
                          .arg(produto));
    }
    QPointer<TfrmStatusPro> w;
    QPointer<TfrmStatusPro2> w2;
};

TEST_F(StatusPro, StepsFollowTheStock)
{
    struct Caso
    {
        const char *estoque;
        QStringList antes; // status shown, then the double click
        QStringList depois;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"5.0000", {"1 Desativado"}, {"0 Ativo"}, {"Item possui Estoque. Ação não permitida"}},
        {"5.0000", {"0 Ativo"}, {"1 Desativado"}, {}},
        {"-3.0000", {"0 Ativo"}, {"0 Ativo"}, {"Estoque Negativo deverá ser inventariado Antes"}},
        {"-3.0000", {"1 Desativado"}, {"1 Desativado"}, {"Estoque Negativo deverá ser inventariado Antes"}},
        {"0.0000", {"0 Ativo"}, {"1 Desativado"}, {}},
        {"0.0000", {"1 Desativado"}, {"2 Excluído"}, {}},
        {"-3.0000", {"2 Excluído"}, {"0 Ativo"}, {}},
    };
    busca("01", "8");
    for (const Caso &c : casos)
    {
        dialogs.clear();
        w->Grid->setCells(2, 1, QString::fromUtf8(c.estoque));
        w->Grid->setCells(1, 1, c.antes[0]);
        w->StringGridDblClick(1);
        EXPECT_EQ(w->Grid->Cells(1, 1), c.depois[0]) << c.estoque << " " << qPrintable(c.antes[0]);
        EXPECT_EQ(dialogs.messages(), c.mensagens) << c.estoque << " " << qPrintable(c.antes[0]);
    }
}

TEST_F(StatusPro, AllStoresExcludedWriteRowsLogAndProduct)
{
    busca("00", "7");
    ASSERT_EQ(w->Grid->Rows(1), QStringList({"1 LOJA 01", "0 Ativo", "0.0000"}));
    EXPECT_EQ(w->Grid->Rows(3), QStringList({"3 LOJA SUL", "0 Ativo", "0.0000"})); // a stored 3
    for (int r = 1; r <= 3; ++r)
    {
        w->StringGridDblClick(r);
        w->StringGridDblClick(r);
    }
    w->btcGravarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Status Atualizado"});
    EXPECT_EQ(ativos(7), "1:2 2:2 3:2 P2");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', tabela, usuario, de_para, campo, operacao, codigo, complemento), "
                     "E'\\n' ORDER BY id_log) FROM log_alteracoes"),
              "ProdExt|ADMINISTRADOR|De 0 Ativo para 2 Excluído|ativo (Status Produto)|A|7|Loja: 1 Status Produto ARROZ\n"
              "ProdExt|ADMINISTRADOR|De 0 Ativo para 2 Excluído|ativo (Status Produto)|A|7|Loja: 2 Status Produto ARROZ\n"
              "ProdExt|ADMINISTRADOR|De 3 para 2 Excluído|ativo (Status Produto)|A|7|Loja: 3 Status Produto ARROZ");
    EXPECT_EQ(w->edt_IdProd->text(), "");
}

TEST_F(StatusPro, OneStoreDecidesTheProductAndMixedStoresLeaveIt)
{
    busca("02", "7");
    w->StringGridDblClick(1);
    w->btcGravarClick();
    EXPECT_EQ(ativos(7), "1:0 2:1 3:3 P1");

    busca("00", "8");
    w->StringGridDblClick(2);
    w->btcGravarClick();
    EXPECT_EQ(ativos(8), "1:0 2:1 P0");
    EXPECT_EQ(dialogs.messages(), QStringList({"Status Atualizado", "Status Atualizado"}));
}

TEST_F(StatusPro, FailingLogLeavesEveryRowAsBefore)
{
    exec("CREATE FUNCTION recusa_log() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "IF NEW.complemento LIKE 'Loja: 2%' THEN RAISE EXCEPTION 'log recusado'; END IF; RETURN NEW; END $$; "
         "CREATE TRIGGER recusa BEFORE INSERT ON log_alteracoes FOR EACH ROW EXECUTE FUNCTION recusa_log();");
    busca("00", "7");
    for (int r = 1; r <= 3; ++r)
    {
        w->StringGridDblClick(r);
        w->StringGridDblClick(r);
    }
    w->btcGravarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"01 Erro de Conexão c/Banco", "Não foi possível Atualizar"}));
    EXPECT_EQ(ativos(7), "1:0 2:0 3:3 P0");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
    EXPECT_EQ(scalar("SELECT chamada || ' ' || erro FROM erros"), "UpDate Status Produtos Loja, StatusPro log recusado");
    EXPECT_EQ(w->Grid->Cells(1, 2), "2 Excluído"); // the grid is kept
}

TEST_F(StatusPro, SearchMessages)
{
    w = new TfrmStatusPro(raiz(), meios());
    testsupport::mostra(*w);
    EXPECT_EQ(w->cb_Lojas->count(), 4);
    EXPECT_EQ(w->cb_Lojas->currentIndex(), -1);
    w->edt_IdProdEnter();
    w->cb_Lojas->setCurrentIndex(item(w->cb_Lojas, "03"));
    w->edt_IdProd->setText(QStringLiteral("8"));
    w->edt_IdProdEnter();
    EXPECT_EQ(dialogs.messages(), QStringList({"Selecione a Loja", "Produto não Encontrado"}));
    EXPECT_EQ(w->edt_IdProd->text(), "");
}

TEST_F(StatusPro, MassHideWritesOneAndOneLogRow)
{
    w2 = new TfrmStatusPro2(raiz(), meios());
    w2->btcAlterarClick();
    w2->edtDataIni->setText(QStringLiteral("3112"));
    w2->edtDataIniKeyPress();
    w2->edtDataIni->setText(QStringLiteral("311224"));
    w2->btcAlterarClick();
    EXPECT_EQ(w2->edtDataIni->text(), "31/12/2024");
    EXPECT_EQ(dialogs.messages(), QStringList({"Informe a Data Base", "Data Inválida", "Informe o Status"}));
    dialogs.clear();
    w2->RgItens->button(1)->setChecked(true);
    dialogs.answerYes();
    w2->btcAlterarClick();
    EXPECT_EQ(dialogs.shown().value(0).text,
              "Serão alterados 5 registros de produtos em todas as lojas para \"1 Ocultar Produtos\". Confirma?");
    EXPECT_EQ(dialogs.messages(), QStringList{"Alterações Efetuadas com Sucesso"});
    EXPECT_EQ(ativos(7), "1:1 2:1 3:1 P1");
    EXPECT_EQ(ativos(8), "1:1 2:1 P1");
    EXPECT_EQ(ativos(9), "1:0 2:0 P0"); // bought after the base; registered today
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', tabela, usuario, de_para, campo, operacao, codigo, complemento), "
                     "E'\\n') FROM log_alteracoes"),
              "ProdExt|ADMINISTRADOR|Alterados para 1-Desativado em 31/12/2026"
                  "|ativo (Status Produto)|A|Diversos|Alteração em Massa data Base 31/12/2024");
    EXPECT_EQ(scalar("SELECT count(DISTINCT alt_data) || min(alt_data) FROM prodext WHERE ativo = 1"),
              "1261231");
    EXPECT_EQ(w2->edtDataIni->text(), "");
}

TEST_F(StatusPro, MassExcludeSparesStockAndTheBaseDate)
{
    w2 = new TfrmStatusPro2(raiz(), meios());
    w2->edtDataIni->setText(QStringLiteral("311224"));
    w2->RgItens->button(2)->setChecked(true);
    dialogs.answerNo();
    w2->btcAlterarClick();
    EXPECT_EQ(ativos(7), "1:0 2:0 3:3 P0");
    dialogs.answerYes();
    w2->btcAlterarClick();
    EXPECT_EQ(ativos(7), "1:2 2:2 3:2 P2");
    EXPECT_EQ(ativos(8), "1:0 2:0 P0"); // stock 5, and purchases on the base date itself
    EXPECT_EQ(scalar("SELECT de_para FROM log_alteracoes").left(29), "Alterados para 2-Excluído em ");
}

TEST_F(StatusPro, MassChangeFailingLogChangesNothing)
{
    exec("CREATE FUNCTION recusa_log() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'log recusado'; "
         "END $$; CREATE TRIGGER recusa BEFORE INSERT ON log_alteracoes FOR EACH ROW EXECUTE FUNCTION recusa_log();");
    w2 = new TfrmStatusPro2(raiz(), meios());
    w2->edtDataIni->setText(QStringLiteral("311224"));
    w2->RgItens->button(1)->setChecked(true);
    dialogs.answerYes();
    w2->btcAlterarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Sem Conexão c/Banco de Dados", "Err log recusado"}));
    EXPECT_EQ(ativos(7), "1:0 2:0 3:3 P0");
    EXPECT_EQ(scalar("SELECT chamada || erro FROM erros"), "Erro Gravação Status Pro2 log recusado");
    EXPECT_EQ(w2->edtDataIni->text(), "31/12/2024");
}
} // namespace
