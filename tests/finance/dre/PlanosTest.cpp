/*
 * Drives the TfrmDespesas window, in its expense and revenue variants, against a PostgreSQL
 * database and checks the tree, the fields, the messages, the rows and the change log. The fixture
 * seeds six categories and opens an expense window before each test; tests that go through the
 * menu delete that window first. A test calls the button handlers or clicks the buttons, then
 * compares the recorded dialogs, the tables read through scalar and the state in pBotao: NUL at
 * rest, INC while adding, ALT while altering, EXC after a refused deletion. Recorded dialogs pile
 * up, so they are cleared between steps.
 */
#include "core/FormRegistry.h"
#include "finance/Registro.h"
#include "finance/dre/frm_Despesas.h"
#include "support/EstadosCampos.h"
#include "support/Limitado.h"
#include "support/LogRecusado.h"
#include "support/Mostra.h"
#include "support/Snapshots.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace
{
// Holds the open window in w and the helpers that pick a node and print the tree. The counts
// expected by the tests start from the six rows seeded here, so another seed row shifts them.
class Planos : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        dm.failureDelayMs = 0;
        // Two of the six rows are irregular: 0202 has no dots and 02.01.05 has no 02.01.00 above
        // it. The rows go in before the window is built, because the tests expect them in the tree
        // as soon as it is shown.
        exec("INSERT INTO despesas (id_despesa, desc_desp, prov_debito) VALUES "
             "('01.00.00', 'PESSOAL', ''), ('01.01.00', 'SALARIOS', ''), ('01.01.01', 'FOLHA', '3.1.1'), "
             "('02.00.00', 'ADMINISTRATIVAS', ''), ('0202', 'SEM PONTOS', ''), ('02.01.05', 'ANTES DO SUB', '')");
        w = new TfrmDespesas(raiz(), meios(), TfrmDespesas::despesas());
        testsupport::mostra(*w);
        // Drops whatever opening the window recorded, so a test compares only the messages of its
        // own steps.
        dialogs.clear();
    }
    void TearDown() override
    {
        // The pointer turns null by itself when a test has already deleted the window, and
        // deleting null does nothing. The window goes before the base fixture takes down what it
        // was built on.
        delete w.data();
        Logado::TearDown();
    }
    // Matches by prefix, because a node's text is the code followed by the description. The loop
    // does not stop at a match, so with a short prefix the last matching node ends up current;
    // without a match the selection stays as it was.
    void seleciona(TfrmDespesas *j, const QString &codigo)
    {
        for (QTreeWidgetItemIterator it(j->tvCategoria); *it; ++it)
            if ((*it)->text(0).startsWith(codigo))
                j->tvCategoria->setCurrentItem(*it);
    }
    // Node texts, children indented by two blanks per level.
    static QStringList arvore(const QTreeWidget *t)
    {
        // The iterator walks the tree depth first, so a parent comes right before its children. It
        // takes a non-const tree, hence the cast; nothing is changed through it.
        QStringList l;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(t)); *it; ++it)
        {
            // The level is the number of ancestors: 01.01.01 has two, so its line starts with four
            // blanks.
            int nivel = 0;
            for (auto *p = (*it)->parent(); p; p = p->parent())
                ++nivel;
            l << QString(2 * nivel, u' ') + (*it)->text(0);
        }
        return l;
    }
    QPointer<TfrmDespesas> w;
};

TEST_F(Planos, LoadsTheTreeAndCountsEveryRow)
{
    // 02.01.05 has no parent of its own and hangs under 01.01.00, the last second-level node
    // before it in code order. 0202 gets no node at all, yet the label below still counts it,
    // giving 6 against five nodes.
    EXPECT_EQ(arvore(w->tvCategoria), (QStringList{"01.00.00 - PESSOAL", "  01.01.00 - SALARIOS",
                                                   "    01.01.01 - FOLHA", "    02.01.05 - ANTES DO SUB",
                                                   "02.00.00 - ADMINISTRATIVAS"}));
    EXPECT_EQ(w->lbl3->text(), "Total de componentes cadastrados: 6");
    // Loading makes the first node current, so the fields are already filled without a selection.
    EXPECT_EQ(w->edtCategoria->displayText(), "01.00.00");
    EXPECT_EQ(w->edtDescCategoria->text(), "PESSOAL");
    seleciona(w, "01.01.01");
    EXPECT_EQ(w->Edit1->text(), "3.1.1");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_FALSE(w->edtCategoria->isEnabled());
}

// Runs a list of codes through New, Save and Undo in one window. The order matters: 03.01.00 is
// refused while 03.00.00 is missing and accepted once the case before it has saved that parent.
TEST_F(Planos, SavesOnlyCompleteCodesUnderAnExistingLevel)
{
    const QString informe = "Informe corretamente o id(Completo) e a descrição da despesa";
    struct Caso
    {
        QString codigo;
        QString mensagem;
        QString titulo;
        QString estado;
    };
    // A code that is short, has blanks inside or starts with 00 gets the text about the complete
    // id. A complete code without its upper level gets the other one: 01.02.04 lacks 01.02.00, and
    // 01.00.05 is refused although 01.00.00 exists. These refusals stay in INC, while a duplicate
    // goes back to NUL like a successful save.
    const Caso casos[] = {
        {"01.00.05", "Categoria sem Instância Superior", "Validação Despesas", "INC"},
        {"00.10.00", informe, "Validação Despesas", "INC"},
        {"01.02", informe, "Validação Despesas", "INC"},
        {"01.  .05", informe, "Validação Despesas", "INC"},
        {"03.01.00", "Categoria sem Instância Superior", "Validação Despesas", "INC"},
        {"01.02.04", "Categoria sem Instância Superior", "Validação Despesas", "INC"},
        {"01.01.01", "Este id de Despesas já existe no sistema", "Validação Despesas", "NUL"},
        {"03.00.00", "Registro gravado com sucesso", "Acesso ao Banco", "NUL"},
        {"03.01.00", "Registro gravado com sucesso", "Acesso ao Banco", "NUL"},
    };
    for (const Caso &c : casos)
    {
        w->btnNovoClick();
        EXPECT_TRUE(w->edtCategoria->isEnabled());
        w->edtCategoria->setText(c.codigo);
        w->edtDescCategoria->setText("NOVA");
        w->Edit4->setText("9.9");
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem}) << c.codigo.toStdString();
        EXPECT_EQ(dialogs.lastTitle(), c.titulo) << c.codigo.toStdString();
        EXPECT_EQ(w->pBotao, c.estado) << c.codigo.toStdString();
        // Brings a refused case back from INC to rest, so that the next New starts from the same
        // state.
        w->btnDesfazClick();
        dialogs.clear();
    }
    // Edit4 ends up in efet_credito. A null column would make the whole concatenation null and
    // drop the row from the list, so this also proves that the three columns are filled.
    EXPECT_EQ(scalar("SELECT string_agg(id_despesa || ' ' || desc_desp || ' ' || efet_credito, ',' ORDER BY "
                     "id_despesa) FROM despesas WHERE id_despesa LIKE '03%'"),
              "03.00.00 NOVA 9.9,03.01.00 NOVA 9.9");
    EXPECT_EQ(scalar("SELECT desc_desp FROM despesas WHERE id_despesa = '01.01.01'"), "FOLHA");
    // Six seeded rows plus the two saved under 03. The log stays empty because an inclusion writes
    // no change-log row.
    EXPECT_EQ(w->lbl3->text(), "Total de componentes cadastrados: 8");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

TEST_F(Planos, AlterationLogsEachChangedColumn)
{
    // The window is altered in two of its fields, the description and Edit2, while prov_debito
    // keeps 3.1.1. That is why two log rows are expected and none for prov_debito.
    seleciona(w, "01.01.01");
    w->btnEditarClick();
    EXPECT_FALSE(w->edtCategoria->isEnabled());
    EXPECT_FALSE(w->tvCategoria->isEnabled());
    w->edtDescCategoria->setText("FOLHA MENSAL");
    w->Edit2->setText("2.1.1");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
    EXPECT_EQ(dialogs.lastTitle(), "Acesso Despesa");
    EXPECT_EQ(scalar("SELECT desc_desp || '|' || prov_debito || '|' || prov_credito FROM despesas "
                     "WHERE id_despesa = '01.01.01'"),
              "FOLHA MENSAL|3.1.1|2.1.1");
    // Sorting by campo fixes the order of the two rows. Both carry the new description in
    // complemento, even the one that records prov_credito.
    EXPECT_EQ(scalar("SELECT string_agg(tabela || '|' || campo || '|' || operacao || '|' || codigo || '|' || "
                     "complemento, ';' ORDER BY campo) FROM log_alteracoes"),
              "Despesas|desc_desp|A|01.01.01| Cód.Despesa: 01.01.01  Descrição: FOLHA MENSAL;"
              "Despesas|prov_credito|A|01.01.01| Cód.Despesa: 01.01.01  Descrição: FOLHA MENSAL");
    EXPECT_EQ(w->pBotao, "NUL");

    // after Alter and Undo, New enables the code again
    w->btnEditarClick();
    w->btnDesfazClick();
    w->btnNovoClick();
    EXPECT_TRUE(w->edtCategoria->isEnabled());
}

TEST_F(Planos, DeletesLeavesAndRefusesParents)
{
    // 01.01.00 still has nodes below it, so the deletion is refused with two messages in a row,
    // even with yes as the answer.
    seleciona(w, "01.01.00");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Existem subitens para este item selecionado", "Exclua os Sub Itens primeiramente"}));
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão de Despesas");
    EXPECT_EQ(w->pBotao, "NUL");
    dialogs.clear();

    seleciona(w, "01.01.01");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro excluido com sucesso"});
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão Despesa");
    EXPECT_EQ(scalar("SELECT count(*) FROM despesas WHERE id_despesa = '01.01.01'"), "0");
    // A deletion leaves a single row with operation E, and its text is in de_para, whereas an
    // alteration is read from complemento.
    EXPECT_EQ(scalar("SELECT string_agg(tabela || '|' || operacao || '|' || codigo || '|' || de_para, ';') "
                     "FROM log_alteracoes"),
              "Despesas|E|01.01.01| Cód.Despesa 01.01.01  Descrição FOLHA");
    dialogs.clear();

    // declining leaves everything
    seleciona(w, "02.01.05");
    dialogs.answerNo();
    w->btnDeletarClick();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Six seeded rows less the leaf deleted above.
    EXPECT_EQ(scalar("SELECT count(*) FROM despesas"), "5");
    EXPECT_EQ(w->pBotao, "NUL");
}

// A change-log row the database refuses takes the alteration or the deletion back, and says so, not that the
// server is out of reach; the window stays in its state to try again or undo.
using PlanosLog = testsupport::ComLogRecusado<Planos>;

TEST_F(PlanosLog, AChangeLogRefusedKeepsTheCategoryAsItWas)
{
    recusaLog();
    // Joins code and description of all rows into one text, so a single comparison shows whether
    // anything was altered or deleted.
    const auto categorias = [&]
    { return scalar("SELECT string_agg(id_despesa || desc_desp, ';' ORDER BY id_despesa) FROM despesas"); };
    const QString antes = categorias();
    QString estado;
    // Each entry has a name, the action and the expected text. The last function compares the
    // table with its earlier content and undoes, which takes the window out of the state the
    // refusal left it in.
    confere({{"alteração",
              [&]
              {
                  seleciona(w, "01.01.01");
                  w->btnEditarClick();
                  w->edtDescCategoria->setText("FOLHA MENSAL");
                  w->btnSalvarClick();
                  estado += janelas::codigo(w->pBotao);
              },
              testsupport::NaoAlterado},
             {"exclusão",
              [&]
              {
                  seleciona(w, "01.01.01");
                  dialogs.answerYes();
                  w->btnDeletarClick();
                  estado += janelas::codigo(w->pBotao);
              },
              testsupport::NaoExcluido}},
            "Acesso ao Banco de Dados",
            [&]
            {
                EXPECT_EQ(categorias(), antes);
                w->btnDesfazClick();
            });
    // The actions append the state right after the refusal: ALT from the alteration, then EXC from
    // the deletion. The joined text also proves that each ran once and in this order.
    EXPECT_EQ(estado, "ALTEXC");
}

TEST_F(Planos, RevenueChartHasItsOwnTextsAndAcceptsAnyCodeWhenEmpty)
{
    // A second window next to the one in w. The QPointer does not own it, so the test deletes it
    // at the end.
    QPointer<TfrmDespesas> r = new TfrmDespesas(raiz(), meios(), TfrmDespesas::receitas());
    testsupport::mostra(*r);
    EXPECT_EQ(r->lbl3->text(), "Total de componentes cadastrados: 0");
    EXPECT_EQ(r->edtCategoria->displayText(), "  .  .  ");
    EXPECT_EQ(TFormBase::maxLength(r->Edit1), 20);
    dialogs.clear();
    r->btnNovoClick();
    r->edtCategoria->setText("05.03");
    r->edtDescCategoria->setText("JUROS");
    r->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe corretamente o id(Completo) e a descrição da receita"});
    EXPECT_EQ(dialogs.lastTitle(), "Validação Receitas");
    dialogs.clear();
    // The refusal left the window adding with JUROS still in its field, so correcting the code and
    // saving again is enough. The table is empty, and 05.03.02 is accepted although neither
    // 05.00.00 nor 05.03.00 exists.
    r->edtCategoria->setText("05.03.02");
    r->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso"});
    EXPECT_EQ(scalar("SELECT desc_rece FROM receitas WHERE id_receita = '05.03.02'"), "JUROS");
    dialogs.clear();
    r->btnNovoClick();
    r->edtCategoria->setText("05.03.02");
    r->edtDescCategoria->setText("OUTRA");
    r->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Este id de Receita já existe no sistema"});
    delete r.data();
}

// Adds the login with limited entries to the fixture; each test names the entries it grants.
class PlanosLimitado : public testsupport::ComLimitado<Planos>
{
};

// From the main menu on the window's own entry: the revenue chart opens; the expense chart checks its own name too.
TEST_F(PlanosLimitado, TheRevenueChartNeedsItsEntryAloneTheExpenseChartItsOwnNameToo)
{
    finance::registraJanelas();
    struct Caso
    {
        QString classe;
        QStringList entradas;
        QStringList mensagens;
    };
    // An empty message list also means that the window must be visible, so one field decides both
    // checks below. The last case shows that the expense entries do not open the revenue chart.
    const QList<Caso> casos = {
        {"TfrmReceitas", {"TfrmReceitas"}, {}},
        {"TfrmDespesas", {"TfrmDespesas"}, {"Usuário / Perfil sem Acesso ao Programa"}},
        {"TfrmDespesas", {"TfrmDespesas", "frmDespesas"}, {}},
        {"TfrmReceitas", {"TfrmDespesas", "frmDespesas"}, {"Usuário / Perfil sem Acesso ao Programa"}},
    };
    delete w.data();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.entradas.join(u',').toStdString());
        entraLimitado({"01"}, c.entradas);
        dialogs.clear();
        QPointer<QWidget> janela = abrePeloMenu(c.classe);
        // Lets pending events run first, so a window that is closing or being deleted has settled
        // before its visibility is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        EXPECT_EQ(!janela.isNull() && janela->isVisible(), c.mensagens.isEmpty());
        delete janela.data();
    }
}
// As the menu opens the two charts: the fields locked and the tree open at rest; New opens and empties every field
// and locks the tree, Alter opens all but the code, Undo locks them again; a second opening starts at rest.
TEST_F(PlanosLimitado, EachButtonOpensTheChartsFieldsAsBefore)
{
    finance::registraJanelas();
    exec("INSERT INTO receitas (id_receita, desc_rece) VALUES ('01.00.00', 'VENDAS')");
    delete w.data();
    // One letter per control in the order listed, E for enabled and a dash for disabled. The tree
    // is last, so at rest the text is six dashes and an E.
    const auto estado = [](const TfrmDespesas &j)
    {
        return testsupport::ativos(
            {j.edtCategoria, j.edtDescCategoria, j.Edit1, j.Edit2, j.Edit3, j.Edit4, j.tvCategoria});
    };
    const auto textos = [](const TfrmDespesas &j)
    {
        return QStringList{j.edtCategoria->text(), j.edtDescCategoria->text(), j.Edit1->text(),
                           j.Edit2->text(), j.Edit3->text(), j.Edit4->text()};
    };
    const QString repouso = QStringLiteral("------E");
    for (const QString &classe : {QStringLiteral("TfrmDespesas"), QStringLiteral("TfrmReceitas")})
    {
        const bool receitas = classe == u"TfrmReceitas";
        entraLimitado({"01"}, {classe, receitas ? QStringLiteral("frmReceitas") : QStringLiteral("frmDespesas")});
        for (int vez = 0; vez < 2; ++vez)
        {
            SCOPED_TRACE((classe + QString::number(vez)).toStdString());
            QPointer<TfrmDespesas> j = qobject_cast<TfrmDespesas *>(abrePeloMenu(classe));
            ASSERT_FALSE(j.isNull());
            j->resize(1366, 768);
            EXPECT_EQ(estado(*j), repouso);
            seleciona(j, receitas ? "01.00.00" : "01.01.01");
            EXPECT_EQ(textos(*j), receitas ? (QStringList{"01.00.00", "VENDAS", "", "", "", ""})
                                           : (QStringList{"01.01.01", "FOLHA", "3.1.1", "", "", ""}));
            // click does nothing on a disabled button, so unlike a direct call to the handler this
            // also needs the button to be enabled.
            j->btnNovo->click();
            EXPECT_EQ(j->pBotao, "INC");
            EXPECT_EQ(estado(*j), QStringLiteral("EEEEEE-"));
            // text leaves out the blanks of the input mask and keeps its dots, so an empty code
            // reads as two dots, while displayText would show the blanks too.
            EXPECT_EQ(textos(*j), (QStringList{"..", "", "", "", "", ""}));
            j->btnDesfaz->click();
            EXPECT_EQ(estado(*j), repouso);
            // New emptied the fields, so the node is chosen again before Alter.
            seleciona(j, receitas ? "01.00.00" : "01.01.01");
            j->btnEditar->click();
            EXPECT_EQ(j->pBotao, "ALT");
            EXPECT_EQ(estado(*j), QStringLiteral("-EEEEE-"));
            j->btnDesfaz->click();
            EXPECT_EQ(j->pBotao, "NUL");
            EXPECT_EQ(estado(*j), repouso);
            // Closing may already delete the window; the QPointer is then null and the delete
            // below has no effect. The second round opens the chart anew.
            j->close();
            QCoreApplication::processEvents();
            delete j.data();
        }
    }
}

// Both charts open at once from the menu, each a window of its own under its own name; opening one again raises it.
TEST_F(PlanosLimitado, BothChartsOpenAtOnceAndEachIsRaisedAgain)
{
    finance::registraJanelas();
    delete w.data();
    entraLimitado({"01"}, {"TfrmDespesas", "frmDespesas", "TfrmReceitas"});
    dialogs.clear();
    QWidget *receitas = abrePeloMenu(QStringLiteral("TfrmReceitas"));
    QWidget *despesas = abrePeloMenu(QStringLiteral("TfrmDespesas"));
    ASSERT_NE(receitas, nullptr);
    ASSERT_NE(despesas, nullptr);
    EXPECT_NE(receitas, despesas);
    EXPECT_EQ(receitas->windowTitle(), "Cadastro de receitas");
    EXPECT_EQ(despesas->windowTitle(), "Cadastro de despesas");
    EXPECT_EQ(forms::nomeDe(receitas), "TfrmReceitas");
    EXPECT_EQ(forms::nomeDe(despesas), "TfrmDespesas");
    for (QWidget *j : {receitas, despesas})
    {
        j->resize(1366, 768);
        testsupport::fotografa(j, forms::nomeDe(j) + QStringLiteral("-menu"));
    }
    // Comparing pointers proves that the menu returned the window already open and did not build
    // another.
    EXPECT_EQ(abrePeloMenu(QStringLiteral("TfrmReceitas")), receitas);
    EXPECT_EQ(abrePeloMenu(QStringLiteral("TfrmDespesas")), despesas);
    EXPECT_EQ(dialogs.messages(), QStringList());
}

TEST_F(Planos, ACodeSavedMeanwhileByAnotherWorkstationGetsTheDuplicateText)
{
    // the other workstation's row lands between the window's check and its insert
    exec("CREATE FUNCTION corrida() RETURNS trigger AS $$ BEGIN IF NEW.desc_desp = 'CORRIDA' THEN "
         "INSERT INTO despesas (id_despesa, desc_desp) VALUES (NEW.id_despesa, 'OUTRA ESTACAO'); END IF; "
         "RETURN NEW; END $$ LANGUAGE plpgsql;"
         "CREATE TRIGGER corrida BEFORE INSERT ON despesas FOR EACH ROW EXECUTE FUNCTION corrida()");
    w->btnNovoClick();
    w->edtCategoria->setText("04.00.00");
    w->edtDescCategoria->setText("CORRIDA");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Este id de Despesas já existe no sistema"});
    EXPECT_EQ(dialogs.lastTitle(), "Validação Despesas");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(scalar("SELECT count(*) FROM despesas WHERE desc_desp = 'CORRIDA'"), "0");
}
} // namespace
