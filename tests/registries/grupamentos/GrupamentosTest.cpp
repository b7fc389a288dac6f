#include "core/FormRegistry.h"
#include "core/VarGlobais.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "registries/grupamentos/frm_GrupamentosEspeciais.h"
#include "registries/grupamentos/frm_LinhaProdutos.h"
#include "registries/janelas/Consulta.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
// The product look-up as the catalog builds it: a modal window that hands the rows it listed over in its mode.
class ConsProdTeste : public QDialog, public consulta::ProdutosEntregues
{
public:
    explicit ConsProdTeste(QWidget *parent) : QDialog(parent) {}
    void defineModo(consulta::ModoProdutos m) override { modo = m; }
    QList<consulta::Codigo> entregues() const override { return lista; }
    consulta::ModoProdutos modo = consulta::ModoProdutos::Escolha;
    QList<consulta::Codigo> lista;
};

QList<consulta::Codigo> codigos(const QList<std::pair<QString, QString>> &produtos)
{
    QList<consulta::Codigo> l;
    for (const auto &[codigo, descricao] : produtos)
        l.append({codigo, descricao});
    return l;
}

QString cel(const QTableWidget *g, int col, int row)
{
    return grupamentos::celula(g, col, row);
}

class Grupamentos : public testsupport::Logado
{
protected:
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    void SetUp() override
    {
        testsupport::Logado::SetUp();
        forms::registerClass(QStringLiteral("TfrmConsProd"), [](QWidget *o, const janelas::Meios &) { return new ConsProdTeste(o); });
        QStringList valores;
        for (int i = 1; i <= 20; ++i)
            valores << QStringLiteral("(%1, 'PRODUTO %1')").arg(i);
        exec("INSERT INTO produtos (id_produto, descricao) VALUES " + valores.join(','));
    }
    void TearDown() override
    {
        delete g.data();
        delete l.data();
        forms::unregisterClass(QStringLiteral("TfrmConsProd"));
        testsupport::Logado::TearDown();
    }
    // The look-up in the special groupings' mode, handing the given products over.
    void consultaEspecial(const QList<std::pair<QString, QString>> &produtos)
    {
        dialogs.answerModal([produtos](QDialog *d) {
            auto *c = static_cast<ConsProdTeste *>(d);
            EXPECT_EQ(c->modo, consulta::ModoProdutos::Grupamentos);
            c->lista = codigos(produtos);
            return 0;
        });
        g->grupos.btnConsultaClick();
    }
    QList<std::pair<QString, QString>> produtos(int de, int ate)
    {
        QList<std::pair<QString, QString>> out;
        for (int i = de; i <= ate; ++i)
            out.append({QString::number(i), QStringLiteral("PRODUTO %1").arg(i)});
        return out;
    }
    void mais(grupamentos::Grupos &w, int linha)
    {
        w.stgProdutos->setCurrentCell(linha, 0);
        w.btnNovoProdClick();
    }
    TfrmGrupamentosEspeciais *abreEspecial()
    {
        g = new TfrmGrupamentosEspeciais(raiz(), meios());
        g->show();
        return g;
    }
    TfrmLinhaProdutos *abreLinha()
    {
        l = new TfrmLinhaProdutos(raiz(), meios());
        l->show();
        return l;
    }
    QString itensEspecial()
    {
        return scalar("SELECT string_agg(id_produto || '|' || descproduto, ';' ORDER BY id_grespecitem) "
                      "FROM grespecitens");
    }
    QPointer<TfrmGrupamentosEspeciais> g;
    QPointer<TfrmLinhaProdutos> l;
};

TEST_F(Grupamentos, AGroupingOfSixteenProductsIsSavedAndShown)
{
    abreEspecial();
    g->btnNovoClick();
    g->grupos.edtNomeGrupo->setText("NATAL");
    consultaEspecial(produtos(1, 16));
    for (int r = 1; r <= 16; ++r)
        mais(g->grupos, r);
    mais(g->grupos, 3);
    EXPECT_EQ(dialogs.messages(), QStringList{"Este item já foi relacionado."});
    dialogs.clear();
    g->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro de grupamento gravado com sucesso."});
    EXPECT_EQ(g->pBotao, "NUL");
    ASSERT_EQ(g->grupos.tvGruposEspeciais->topLevelItemCount(), 1);
    const QTreeWidgetItem *no = g->grupos.tvGruposEspeciais->topLevelItem(0);
    const QString id = scalar("SELECT id_grespec FROM grespec");
    EXPECT_EQ(no->text(0), id + " - NATAL");
    ASSERT_EQ(no->childCount(), 16);
    EXPECT_EQ(no->child(15)->text(0), "16 - PRODUTO 16");
    const QString hoje = QStringLiteral("261231");
    EXPECT_EQ(scalar("SELECT count(*) || '|' || min(data_inc) || '|' || max(usu_inc) FROM grespecitens"),
              "16|" + hoje + "|ADMINISTRADOR");
    EXPECT_EQ(g->grupos.edtCodigoGrupo->text(), id);
    EXPECT_EQ(g->grupos.edtCodProduto->text(), " --- ");
}

TEST_F(Grupamentos, BadInputWritesNothing)
{
    abreEspecial();
    g->grupos.btnConsultaClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Escolha primeiro o tipo de operação.\n    Botões \"Novo\" ou \"Alterar\")"});
    g->btnNovoClick();
    dialogs.clear();
    mais(g->grupos, 1);
    EXPECT_EQ(dialogs.messages(), QStringList{"Clique no botão consulta para carregar os produtos desejados."});
    dialogs.clear();
    g->grupos.edtNomeGrupo->setText("VAZIO");
    g->btnSalvarClick(); // a name without products
    consultaEspecial(produtos(1, 2));
    mais(g->grupos, 1);
    g->grupos.edtNomeGrupo->clear();
    g->btnSalvarClick(); // products without a name
    EXPECT_EQ(dialogs.messages(), QStringList(2, "Informe um nome para o agrupamento e seus componentes."));
    EXPECT_EQ(g->pBotao, "INC");
    EXPECT_EQ(scalar("SELECT count(*) FROM grespec"), "0");
}

TEST_F(Grupamentos, ABarInADescriptionShiftsNoField)
{
    exec("UPDATE produtos SET descricao = 'LEITE | 1L' WHERE id_produto = 2");
    abreEspecial();
    g->btnNovoClick();
    g->grupos.edtNomeGrupo->setText("BARRA");
    consultaEspecial({{"2", "LEITE | 1L"}, {"3", "PRODUTO 3"}});
    mais(g->grupos, 1);
    mais(g->grupos, 2);
    g->btnSalvarClick();
    const QString hoje = QStringLiteral("261231");
    EXPECT_EQ(scalar("SELECT string_agg(id_produto || ';' || descproduto || ';' || data_inc || ';' || usu_inc, ' / ' "
                     "ORDER BY id_grespecitem) FROM grespecitens"),
              "2;LEITE   1L;" + hoje + ";ADMINISTRADOR / 3;PRODUTO 3;" + hoje + ";ADMINISTRADOR");
}

TEST_F(Grupamentos, ListsThatDoNotSplitIntoWholeItemsWriteNothing)
{
    for (const char *sql : {"SELECT ins_grupespecial_002('X', '260101', 'U', '1|A|260101')",
                            "SELECT ins_grupespecial_002('X', '260101', 'U', 'A|B|C|D')",
                            "SELECT ins_gruplinhaproduto_001('X', '1||2')",
                            "SELECT ins_gruplinhaproduto_001('X', '')"})
        EXPECT_THROW(exec(sql), db::DbError) << sql;
    exec("INSERT INTO grespec (id_grespec, descgr) VALUES (7, 'G'); "
         "INSERT INTO grespecitens (id_grespec, id_produto, descproduto) VALUES (7, 1, 'P1')");
    EXPECT_THROW(exec("SELECT alt_grupespecial_001('7', '2|P2|260101')"), db::DbError);
    EXPECT_EQ(scalar("SELECT count(*) FROM grespec") + itensEspecial(), "11|P1");
}

TEST_F(Grupamentos, AlterationLeavesTheListedItemsAndLogsEachRemoval)
{
    exec("INSERT INTO grespec (id_grespec, descgr) VALUES (7, 'VERAO'); INSERT INTO grespecitens "
         "(id_grespec, id_produto, descproduto) VALUES (7, 1, 'P1'), (7, 2, 'P2'), (7, 3, 'P3')");
    abreEspecial();
    g->btnEditarClick();
    ASSERT_EQ(g->pBotao, "ALT");
    EXPECT_FALSE(g->grupos.tvGruposEspeciais->isEnabled());
    EXPECT_EQ(cel(g->grupos.stgSelecao, 0, 3), "3");
    g->grupos.stgSelecao->setCurrentCell(2, 0);
    g->grupos.btnExcluiProdClick();
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0"); // nothing before the save
    consultaEspecial(produtos(4, 4));
    mais(g->grupos, 1);
    g->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro de grupamento alterado com sucesso."});
    EXPECT_EQ(itensEspecial(), "1|P1;3|P3;4|PRODUTO 4");
    EXPECT_EQ(scalar("SELECT string_agg(tabela || '|' || de_para || '|' || codigo, ';') FROM log_alteracoes "
                     "WHERE operacao = 'E'"),
              "GrEspec|Id Grupo: 7 Descr: VERAO Item 2 P2|7");

    // Undo after "X" writes nothing; emptying the list is refused
    exec("DELETE FROM log_alteracoes");
    g->btnEditarClick();
    g->grupos.stgSelecao->setCurrentCell(1, 0);
    g->grupos.btnExcluiProdClick();
    g->btnDesfazClick();
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
    g->grupos.tvGruposEspeciais->setCurrentItem(g->grupos.tvGruposEspeciais->topLevelItem(0)->child(0)); // undo emptied the fields
    g->btnEditarClick();
    for (int i = 0; i < 3; ++i)
    {
        g->grupos.stgSelecao->setCurrentCell(1, 0);
        g->grupos.btnExcluiProdClick();
    }
    dialogs.clear();
    g->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"O registro não pode estar vazio."});
    EXPECT_EQ(itensEspecial(), "1|P1;3|P3;4|PRODUTO 4");
}

TEST_F(Grupamentos, DeletionRemovesTheGroupingWithItsItems)
{
    exec("INSERT INTO grespec (id_grespec, descgr) VALUES (7, 'VERAO'), (8, 'INVERNO'); INSERT INTO grespecitens "
         "(id_grespec, id_produto, descproduto) VALUES (7, 1, 'P1'), (7, 2, 'P2'), (8, 3, 'P3')");
    abreEspecial();
    g->grupos.tvGruposEspeciais->setCurrentItem(g->grupos.tvGruposEspeciais->topLevelItem(0)->child(1));
    dialogs.answerYes();
    g->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Este evento EXCLUIRÁ O GRUPO INTEIRO.", "Registro excluído com sucesso"}));
    EXPECT_EQ(scalar("SELECT string_agg(id_grespec::text, ',') FROM grespec"), "8");
    EXPECT_EQ(itensEspecial(), "3|P3");
    EXPECT_EQ(scalar("SELECT de_para || '|' || codigo FROM log_alteracoes"), "Id Grupo: 7 Descr: VERAO7 P2|7");
    EXPECT_EQ(g->pBotao, "NUL");
}

// A change-log row the database refuses takes the alteration or the deletion back, and says so.
using GrupamentosLog = testsupport::ComLogRecusado<Grupamentos>;

TEST_F(GrupamentosLog, AChangeLogRefusedKeepsTheGroupingAsItWas)
{
    exec("INSERT INTO grespec (id_grespec, descgr) VALUES (7, 'VERAO'); INSERT INTO grespecitens "
         "(id_grespec, id_produto, descproduto) VALUES (7, 1, 'P1'), (7, 2, 'P2')");
    recusaLog();
    abreEspecial();
    g->btnEditarClick();
    g->grupos.stgSelecao->setCurrentCell(2, 0);
    g->grupos.btnExcluiProdClick();
    dialogs.clear();
    g->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{testsupport::NaoAlterado});
    EXPECT_EQ(dialogs.lastTitle(), "Grupamentos especiais.");
    EXPECT_EQ(g->pBotao, "ALT");
    EXPECT_EQ(itensEspecial(), "1|P1;2|P2");

    g->btnDesfazClick();
    g->grupos.tvGruposEspeciais->setCurrentItem(g->grupos.tvGruposEspeciais->topLevelItem(0)->child(0));
    dialogs.clear();
    dialogs.answerYes();
    g->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Este evento EXCLUIRÁ O GRUPO INTEIRO.", testsupport::NaoExcluido}));
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão de grupo");
    EXPECT_EQ(scalar("SELECT string_agg(descgr, ',') FROM grespec"), "VERAO");
    EXPECT_EQ(itensEspecial(), "1|P1;2|P2");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

TEST_F(Grupamentos, LineLookUpAndSelectAll)
{
    abreLinha();
    l->btnNovoClick();
    l->grupos.edtNomeGrupo->setText("LIMPEZA");
    auto consulta = [this](QList<std::pair<QString, QString>> linhas) {
        dialogs.answerModal([linhas](QDialog *d) {
            auto *c = static_cast<ConsProdTeste *>(d);
            EXPECT_EQ(c->modo, consulta::ModoProdutos::Linhas);
            c->lista = codigos(linhas);
            return 0;
        });
        l->grupos.btnConsultaClick();
    };
    consulta({{"1", "PRODUTO 1"}, {"", ""}, {"2", "PRODUTO 2"}, {"3", "PRODUTO 3"}});
    EXPECT_EQ(cel(l->grupos.stgProdutos, 0, 3), "3"); // the empty hand-over row is skipped
    // a second look-up writes from row 1 on, skipping what the grid holds; later rows stay
    consulta({{"3", "PRODUTO 3"}, {"4", "PRODUTO 4"}});
    EXPECT_EQ(cel(l->grupos.stgProdutos, 0, 1) + cel(l->grupos.stgProdutos, 0, 2) + cel(l->grupos.stgProdutos, 0, 3), "423");
    l->ColorButton1Click();
    l->ColorButton1Click();
    EXPECT_EQ(cel(l->grupos.stgSelecao, 0, 3) + "|" + cel(l->grupos.stgSelecao, 0, 4), "3|");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    l->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro de grupamento de linhas gravado com sucesso."});
    EXPECT_EQ(scalar("SELECT string_agg(id_produto_fk::text, ',' ORDER BY id_grlinhaitens) FROM grlinhaitens"),
              "4,2,3");
    // a line node shows its code and leaves the product fields empty
    EXPECT_EQ(l->grupos.edtCodGrupo->text(), scalar("SELECT id_grlinha FROM grlinhas"));
    EXPECT_EQ(l->grupos.edtCodProduto->text(), "");
    EXPECT_EQ(l->grupos.tvGruposEspeciais->topLevelItem(0)->child(0)->text(0), "4 - PRODUTO 4");
}

TEST_F(Grupamentos, LineFromTheBuyersWindowTakesTheHandOverList)
{
    abreLinha();
    l->VemDeCompradores = true;
    l->btnNovoClick();
    dialogs.answerModal([](QDialog *d) {
        auto *c = static_cast<ConsProdTeste *>(d);
        EXPECT_EQ(c->modo, consulta::ModoProdutos::Compradores);
        c->lista = codigos({{"5", "PRODUTO 5"}, {"6", "PRODUTO - 6"}, {"5", "PRODUTO 5"}});
        return 0;
    });
    l->grupos.btnConsultaClick();
    EXPECT_EQ(cel(l->grupos.stgProdutos, 0, 1) + cel(l->grupos.stgProdutos, 0, 2) + "|" + cel(l->grupos.stgProdutos, 0, 3), "56|");
    EXPECT_EQ(cel(l->grupos.stgProdutos, 1, 2), "PRODUTO - 6");
    // Enter on a row works as "+"
    l->grupos.stgProdutos->setCurrentCell(2, 0);
    QTest::keyClick(l->grupos.stgProdutos, Qt::Key_Return);
    EXPECT_EQ(cel(l->grupos.stgSelecao, 0, 1), "6");
}

TEST_F(Grupamentos, DeletingALineRemovesItsBuyerLinks)
{
    exec("INSERT INTO grlinhas (id_grlinha, descricao) VALUES (3, 'BEBIDAS'), (4, 'DOCES'); "
         "INSERT INTO grlinhaitens (id_grlinha_fk, id_produto_fk) VALUES (3, 1), (3, 2), (4, 5); "
         "INSERT INTO linha_compradores (id_grlinha_fk, id_comprador_fk) VALUES (3, 10), (3, 11), (4, 10)");
    abreLinha();
    dialogs.answerYes();
    l->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Este evento EXCLUIRÁ O GRUPO DE LINHAS DE PRODUTOS INTEIRO.",
                           "CUIDADO: Os Compradores relacionados a essa Linha perderão o Vínculo",
                           "Registro excluído com sucesso"}));
    EXPECT_EQ(scalar("SELECT string_agg(id_grlinha::text, ',') FROM grlinhas") + "|" +
                  scalar("SELECT string_agg(id_produto_fk::text, ',') FROM grlinhaitens") + "|" +
                  scalar("SELECT string_agg(id_grlinha_fk || '-' || id_comprador_fk, ',') FROM linha_compradores"),
              "4|5|4-10");
    EXPECT_EQ(scalar("SELECT tabela || '|' || codigo FROM log_alteracoes"), "GrLinhas|3");
}
} // namespace
