#include "Avarias.h"

#include "platform/ui/StringGrid.h"
#include "stock/Registro.h"
#include "stock/avarias/frm_AvariasTrocas.h"
#include "stock/avarias/frm_AvariasTrocasBaixas.h"
#include "stock/avarias/frm_AvariasTrocasFornec.h"
#include "support/EntradaNaFila.h"
#include "support/EstadosCampos.h"
#include "support/Limitado.h"
#include "support/LogRecusado.h"
#include "support/Reaberta.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
class AvariasJanelas : public testsupport::Avarias
{
protected:
    void TearDown() override
    {
        delete r.data();
        delete f.data();
        delete b.data();
        testsupport::Avarias::TearDown();
    }
    QString log()
    {
        return scalar("SELECT string_agg(tabela || '|' || campo || '|' || de_para || '|' || operacao || '|' || codigo, "
                      "';' ORDER BY id_log) FROM log_alteracoes");
    }
    // A new registration typed in the window up to Gravar: store, supplier by Enter, product by Enter, reason.
    void preenche(const QString &loja, const QString &produto, const QString &quantidade)
    {
        f->btnNovoClick();
        f->cmbLojas->setCurrentIndex(item(f->cmbLojas, loja));
        f->edtCNPJForn->setText("11.222.333/0001-81");
        QChar enter(13);
        f->edtCNPJFornKeyPress(f->edtCNPJForn, enter);
        f->edtIdProd->setText(produto);
        f->edtIdProdKeyPress(f->edtIdProd, enter);
        f->cmbAvarias->setCurrentIndex(2);
        f->cmbAvariasChange();
        f->edtQuantidade->setText(quantidade);
    }
    QPointer<TfrmAvariasTrocas> r;
    QPointer<TfrmAvariasTrocasFornec> f;
    QPointer<TfrmAvariasTrocasBaixas> b;
};

class AvariasPeloMenu : public testsupport::ComLimitado<AvariasJanelas>
{
};

// The reasons and the write-offs, opened from the menu by a limited user: each field per button.
TEST_F(AvariasPeloMenu, TheFieldsFollowTheButtons)
{
    stock::registraJanelas();
    registro(Forn, 1001, "10", 1, "240501");
    entraLimitado({QStringLiteral("01"), QStringLiteral("02")},
                  {QStringLiteral("TfrmAvariasTrocas"), QStringLiteral("frmAvariasTrocas"),
                   QStringLiteral("TfrmAvariasTrocasBaixas"), QStringLiteral("frmAvariasTrocasBaixas")});
    QStringList passos;
    r = abrePeloMenu<TfrmAvariasTrocas>(QStringLiteral("TfrmAvariasTrocas"));
    ASSERT_TRUE(r);
    const QList<QWidget *> motivo = {r->edtId, r->edtDescricao, r->StringGrid};
    passos << testsupport::estadosCampos(motivo);
    r->btnNovoClick();
    passos << testsupport::estadosCampos(motivo);
    r->btnDesfazClick();
    passos << testsupport::estadosCampos(motivo);
    r->StringGrid->setRow(2);
    r->StringGridClick();
    r->btnEditarClick();
    passos << testsupport::estadosCampos(motivo);
    r->btnDesfazClick();
    passos << testsupport::estadosCampos(motivo);

    b = abrePeloMenu<TfrmAvariasTrocasBaixas>(QStringLiteral("TfrmAvariasTrocasBaixas"));
    ASSERT_TRUE(b);
    const QList<QWidget *> baixa = {b->cmbLojas,      b->edtId,       b->edtIdAT,    b->edtCNPJForn, b->edtFornecedor,
                                    b->edtIdProd,     b->edtProduto,  b->edtQuantidade, b->edtBaixa, b->edtTrocado,
                                    b->edtRestante,   b->edtData,     b->edtHora,    b->edtUsuario,  b->StringGrid};
    passos << testsupport::estadosCampos(baixa);
    b->StringGrid->setRow(1);
    b->StringGridClick();
    passos << testsupport::estadosCampos(baixa);
    b->btnNovoClick();
    passos << testsupport::estadosCampos(baixa);
    b->btnDesfazClick();
    passos << testsupport::estadosCampos(baixa);
    EXPECT_EQ(passos,
              (QStringList{
                  // the reasons: id, description; the grid (rest, New, Undo, Alter, Undo)
                  "-[] -[] E",
                  "-[] E[] -",
                  "-[] -[] E",
                  "-[2] E[TROCA - VENCIDO] -",
                  "-[] -[] E",
                  // the write-offs: store, id, exchange, supplier and name, product and name, quantity, write-off,
                  // exchanged, left, date, time, user; the grid (rest, a row chosen, New, Undo)
                  "-[-1] -[] -[] -[] -[] -[] -[] -[0,00] -[0,00] -[0,00] -[0,00] -[] -[] -[] E",
                  "-[0] -[1] -[1] -[11.222.333/0001-81] -[FORNECEDOR UM LTDA] -[1001] -[ARROZ 5KG] -[10] -[0,00] -[0] -[10] -[01/05/2024] -[10:00:00] -[Ana] E",
                  "-[0] -[1] -[1] -[11.222.333/0001-81] -[FORNECEDOR UM LTDA] -[1001] -[ARROZ 5KG] -[10] E[0,00] -[0] -[10] -[01/05/2024] -[10:00:00] -[Ana] -",
                  "-[-1] -[] -[] -[] -[] -[] -[] -[0,00] -[0,00] -[0,00] -[0,00] -[] -[] -[] E",
              }));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
}

// Each window of the area, opened from the menu by a limited user at the screen's size: a second opening raises the
// first; a reason saved in the one the menu opened is listed.
TEST_F(AvariasPeloMenu, EachOpensOnceAndTheReasonsSave)
{
    stock::registraJanelas();
    const QStringList janelas{QStringLiteral("TfrmAvariasTrocas"), QStringLiteral("TfrmAvariasTrocasFornec"),
                              QStringLiteral("TfrmAvariasTrocasBaixas")};
    QStringList entradas;
    for (const QString &j : janelas)
        entradas << j << j.mid(1);
    entraLimitado({QStringLiteral("01"), QStringLiteral("02")}, entradas);
    for (const QString &j : janelas)
    {
        SCOPED_TRACE(j.toStdString());
        QWidget *w = abrePeloMenu(j);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), j.mid(1));
        w->resize(1366, 768);
        testsupport::fotografa(w, j);
        testsupport::confereReaberta(w, j, [this](const QString &nome) { return abrePeloMenu(nome); });
    }
    r = forms::aberta<TfrmAvariasTrocas>(QStringLiteral("TfrmAvariasTrocas"));
    ASSERT_TRUE(r);
    r->btnNovoClick();
    r->edtDescricao->setText(QStringLiteral("QUEBRA"));
    r->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso"});
    EXPECT_EQ(r->StringGrid->Cells(1, 3), QStringLiteral("QUEBRA"));
    EXPECT_EQ(r->lbl17->text(), "Total de registros cadastrados: 3");
}

TEST_F(AvariasJanelas, ReasonsAreIncludedAlteredAndDeletedWithTheirLog)
{
    r = new TfrmAvariasTrocas(raiz(), meios());
    r->show();
    EXPECT_EQ(r->lbl17->text(), "Total de registros cadastrados: 2");
    r->btnNovoClick();
    r->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe uma descrição da avaria/troca."});
    r->edtDescricao->setText("  "); // blanks only are accepted
    r->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro gravado com sucesso");
    EXPECT_EQ(r->StringGrid->Cells(0, 3), "3");

    r->StringGrid->setRow(1);
    r->StringGridClick();
    r->btnEditarClick();
    ASSERT_EQ(r->pBotao, "ALT");
    r->edtDescricao->setText("AVARIA NO TRANSPORTE");
    r->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro alterado com sucesso");
    EXPECT_EQ(log(), "AvariasTrocas|desc_troca|De: AVARIA p/ AVARIA NO TRANSPORTE|A|1");

    exec("DELETE FROM log_alteracoes");
    r->StringGrid->setRow(1);
    r->StringGridClick();
    dialogs.clear();
    dialogs.answerYes();
    r->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro excluido com sucesso."});
    EXPECT_EQ(log(), "AvariasTrocas|Exclusão|Id 1 Descrição: AVARIA NO TRANSPORTE|E|1");
    EXPECT_EQ(scalar("SELECT string_agg(id_troca::text, ',' ORDER BY id_troca) FROM avariastrocas"), "2,3");
    EXPECT_EQ(r->pBotao, "NUL");
}

// A change-log row the database refuses takes the alteration or the deletion back, and says so.
using AvariasLog = testsupport::ComLogRecusado<AvariasJanelas>;

TEST_F(AvariasLog, AChangeLogRefusedKeepsTheReasons)
{
    recusaLog();
    r = new TfrmAvariasTrocas(raiz(), meios());
    r->show();
    const auto motivos = [&]
    { return scalar("SELECT string_agg(id_troca || desc_troca, ',' ORDER BY id_troca) FROM avariastrocas"); };
    const QString antes = motivos();
    confere({{"alteração",
              [&]
              {
                  r->StringGrid->setRow(1);
                  r->StringGridClick();
                  r->btnEditarClick();
                  r->edtDescricao->setText("AVARIA NO TRANSPORTE");
                  r->btnSalvarClick();
                  EXPECT_EQ(r->pBotao, "ALT");
                  r->btnDesfazClick();
              },
              testsupport::NaoAlterado},
             {"exclusão", [&] { excluiLinha(*r, 1); }, testsupport::NaoExcluido}},
            "ERP Velquor", [&] { EXPECT_EQ(motivos(), antes); });
}

TEST_F(AvariasJanelas, AReasonTheDatabaseRefusesIsToldWithItsTextNeitherLoggedNorDisconnected)
{
    r = new TfrmAvariasTrocas(raiz(), meios());
    r->show();
    r->btnNovoClick();
    r->edtDescricao->setText("QUEBRA");
    exec("ALTER TABLE avariastrocas RENAME TO avariastrocas_fora");
    dialogs.clear();
    r->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não foi possível gravar relation \"avariastrocas\" does not exist"});
    EXPECT_EQ(dialogs.lastTitle(), "Erro de gravação no Banco");
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
    EXPECT_TRUE(dm.FDConnection1.connected());
}

TEST_F(AvariasJanelas, RegistrationChecksRunInOrder)
{
    f = new TfrmAvariasTrocasFornec(raiz(), meios());
    f->show();
    struct Caso
    {
        const char *loja, *produto, *quantidade, *custo, *mensagem;
    } casos[] = {
        {"", "", "0,00", "0,000", "Usuário sem Permissão para Acessar a Loja "},
        {"01", "", "0,00", "0,000", "Informe o Fornecedor, Produto e a descricção de Avaria/troca."},
        {"01", "1001", "0,00", "10,000", "Informe uma quantidade válida."},
        {"01", "1001", "2,00", "0,000", "Informe o custo do produto."},
    };
    for (const Caso &c : casos)
    {
        dialogs.clear();
        preenche(c.loja, c.produto, c.quantidade);
        if (!*c.loja)
            f->cmbLojas->setCurrentIndex(-1);
        f->edtCusto->setText(c.custo);
        dialogs.clear();
        f->btnSalvarClick();
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.mensagem)) << c.mensagem;
        f->btnDesfazClick();
    }
    // a no to the question writes nothing
    preenche("01", "1001", "2,00");
    dialogs.answerNo();
    f->btnSalvarClick();
    EXPECT_EQ(scalar("SELECT count(*) FROM avariastrocasfornec"), "0");
    EXPECT_EQ(f->edtQuantidade->text(), "2,00");
    EXPECT_EQ(f->pBotao, "INC");
}

// What the user does while a write-off saves waits for its end: a second click on Gravar writes no second
// write-off, a close takes the window away only after the write-off is written and listed.
TEST_F(AvariasPeloMenu, InputDuringAWriteOffWaitsForItsEnd)
{
    stock::registraJanelas();
    registro(Forn, 1001, "10", 1, "240501");
    entraLimitado({QStringLiteral("01"), QStringLiteral("02")},
                  {QStringLiteral("TfrmAvariasTrocasBaixas"), QStringLiteral("frmAvariasTrocasBaixas")});
    const struct
    {
        const char *acao;
        void (*durante)(TfrmAvariasTrocasBaixas &);
        bool fica;
    } casos[] = {
        {"second click", [](TfrmAvariasTrocasBaixas &j) { testsupport::cliqueNaFila(j.btnSalvar); }, true},
        {"close", [](TfrmAvariasTrocasBaixas &j) { testsupport::fechaNaFila(&j); }, false},
    };
    int gravadas = 0;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.acao);
        b = abrePeloMenu<TfrmAvariasTrocasBaixas>(QStringLiteral("TfrmAvariasTrocasBaixas"));
        ASSERT_TRUE(b);
        b->StringGrid->setRow(1);
        b->StringGridClick();
        b->btnNovo->click();
        b->edtBaixa->setText("2,00");
        dialogs.clear();
        c.durante(*b);
        b->btnSalvar->click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso"});
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->pBotao, "NUL");
        // the user's input reaches the window now that the step is over
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso"});
        EXPECT_EQ(bool(b), c.fica);
        EXPECT_EQ(scalar("SELECT string_agg(baixas::text, ';' ORDER BY id_avariastrocasbaixas) FROM avariastrocasbaixas"),
                  QString::fromLatin1(++gravadas == 1 ? "2.0000" : "2.0000;2.0000"));
        EXPECT_EQ(scalar("SELECT qt_foi_trocado FROM avariastrocasfornec WHERE id_avariastrocasfornec = 1"),
                  QString::fromLatin1(gravadas == 1 ? "2.0000" : "4.0000"));
    }
}

TEST_F(AvariasJanelas, ARegistrationLowersTheChosenStoresStockAtItsCost)
{
    f = new TfrmAvariasTrocasFornec(raiz(), meios());
    f->show();
    preenche("02", "1001", "1.234,50");
    EXPECT_EQ(f->edtFornecedor->text(), "FORNECEDOR UM LTDA");
    EXPECT_EQ(f->edtCusto->text(), "12,500"); // the chosen store's cost, not the current store's
    EXPECT_EQ(f->edtIdAvaria->text(), "2");
    EXPECT_EQ(f->edtAvariaTroca->text(), "VENCIDO");
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerNo();
    f->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_EQ(scalar("SELECT id_fornecclientes_fk || '|' || id_avarias_troca_fk || '|' || id_produto_fk || '|' || "
                     "quantidade || '|' || custo || '|' || id_usuario_fk || '|' || qt_foi_trocado || '|' || id_loja "
                     "FROM avariastrocasfornec"),
              "11222333000181|2|1001|1234.5000|12.5000|11|0.0000|2");
    EXPECT_EQ(scalar("SELECT string_agg(id_loja || ':' || qtest, ',' ORDER BY id_loja) FROM prodext "
                     "WHERE id_prod = 1001"),
              "1:50.0000,2:1765.5000");
    EXPECT_EQ(f->StringGrid->Rows(1).mid(1, 8),
              (QStringList{"11.222.333/0001-81", "FORNECEDOR UM LTDA", "1001", "ARROZ 5KG", "2", "TROCA - VENCIDO",
                           "1234.5", "12.5"}));
    EXPECT_EQ(f->lbl17->text(), "Total de registros cadastrados: 1");
    EXPECT_EQ(f->pBotao, "NUL");

    // a product without a row in the chosen store writes neither row
    preenche("02", "1002", "1,00");
    EXPECT_EQ(dialogs.lastMessage(), "Produto não Encontrado");
    f->edtIdProd->setText("1002");
    f->edtProduto->setText("FEIJAO 1KG");
    f->edtCusto->setText("6,000");
    dialogs.clear();
    dialogs.answerYes();
    f->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Produto não cadastrado na loja 02. Nada foi gravado."});
    EXPECT_EQ(scalar("SELECT count(*) FROM avariastrocasfornec"), "1");
    EXPECT_EQ(f->pBotao, "INC");

    dialogs.clear();
    f->btnDeletarClick();
    f->btnEditarClick();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Ação não Permitida, Baixe por Estorno", "Esta operação não é permitida neste processo."}));
    EXPECT_EQ(f->pBotao, "NUL");
}

// A registration or a stock decrease the database refuses: each its own text and log, neither stored, the window
// still in its inclusion.
TEST_F(AvariasJanelas, ARefusedRegistrationOrStockDecreaseSaysItsOwnText)
{
    const struct
    {
        const char *tabela, *evento, *texto, *local;
    } casos[] = {
        {"avariastrocasfornec", "INSERT", "Não foi possível gravar recusado", "Insert TrocasForn 1001"},
        {"prodext", "UPDATE", "Erro Grav.Produtos recusado", "Atualização Qt.Prod.1001"},
    };
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$");
    f = new TfrmAvariasTrocasFornec(raiz(), meios());
    f->show();
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.tabela);
        exec(QString("CREATE TRIGGER recusa BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION recusa(); DELETE FROM erros")
                 .arg(c.evento, c.tabela));
        preenche("01", "1001", "2,00");
        dialogs.clear();
        dialogs.answerYes();
        f->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(dialogs.shown().last().title, "Erro de gravação no Banco");
        EXPECT_EQ(scalar("SELECT string_agg(chamada || ' / ' || erro, ';') FROM erros"),
                  QString::fromUtf8(c.local) + " / recusado");
        EXPECT_EQ(scalar("SELECT count(*) || ' ' || (SELECT qtest FROM prodext WHERE id_prodext = '000000100101') "
                         "FROM avariastrocasfornec"),
                  "0 50.0000");
        EXPECT_EQ(f->pBotao, "INC");
        exec(QString("DROP TRIGGER recusa ON %1").arg(c.tabela));
        f->btnDesfazClick();
    }
}

TEST_F(AvariasJanelas, MoreProductsOfTheSameSupplierAndEnterInTheCostSaves)
{
    f = new TfrmAvariasTrocasFornec(raiz(), meios());
    f->show();
    preenche("01", "1001", "2,00");
    dialogs.answerYes();
    dialogs.answerYes();
    f->btnSalvarClick();
    EXPECT_EQ(f->pBotao, "INC");
    EXPECT_EQ(f->edtFornecedor->text(), "FORNECEDOR UM LTDA");
    EXPECT_EQ(f->cmbLojas->currentText().left(2), "01");
    EXPECT_EQ(f->edtIdProd->text(), "");
    f->edtIdProd->setText("1002");
    QChar enter(13);
    f->edtIdProdKeyPress(f->edtIdProd, enter);
    f->cmbAvarias->setCurrentIndex(1);
    f->cmbAvariasChange();
    f->edtQuantidade->setText("3,00");
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerNo();
    enter = QChar(13);
    f->SoNumerosDecimais3b(f->edtCusto, enter);
    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_EQ(scalar("SELECT string_agg(id_produto_fk || ':' || id_avarias_troca_fk || ':' || custo || ':' || id_loja, "
                     "',' ORDER BY id_avariastrocasfornec) FROM avariastrocasfornec"),
              "1001:2:10.0000:1,1002:1:6.0000:1");
    EXPECT_EQ(scalar("SELECT string_agg(id_prodext || ':' || qtest, ',' ORDER BY id_prodext) FROM prodext"),
              "000000100101:48.0000,000000100102:3000.0000,000000100201:17.0000");
    EXPECT_EQ(f->lbl17->text(), "Total de registros cadastrados: 2");
    EXPECT_EQ(f->pBotao, "NUL");
}

TEST_F(AvariasJanelas, WriteOffsInPartsLeaveTheListWhenComplete)
{
    registro(Forn, 1001, "10", 1, "240501");
    registro(Forn, 1002, "4", 2, "240502", "4"); // written off in full
    b = new TfrmAvariasTrocasBaixas(raiz(), meios());
    b->show();
    EXPECT_EQ(b->lbl17->text(), "Registros de fornecedores que possuem trocas. 1 registros.");
    EXPECT_EQ(b->StringGrid->Rows(1).mid(0, 7),
              (QStringList{"1", "11.222.333/0001-81", "FORNECEDOR UM LTDA", "1001", "ARROZ 5KG", "1", "AVARIA"}));

    dialogs.clear();
    b->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja "});

    b->StringGrid->setRow(1);
    b->StringGridClick();
    EXPECT_EQ(b->edtRestante->text(), "10");
    EXPECT_EQ(b->edtTrocado->text(), "0");
    EXPECT_EQ(b->Label9->text(), "Registros de baixas referentes ao fornecedor em ordem cronológica. 0 registros.");
    EXPECT_EQ(b->cmbLojas->currentText().left(2), "01");
    struct Caso
    {
        const char *baixa, *mensagem;
    } casos[] = {
        {"0,00", "Informe uma quantidade válida."},
        {"10,50", "Baixa maior que a quantidade restante: 10"},
        {"2,50", "Registro gravado com sucesso"},
    };
    for (const Caso &c : casos)
    {
        b->StringGrid->setRow(1);
        b->StringGridClick();
        b->btnNovoClick();
        b->edtBaixa->setText(c.baixa);
        dialogs.clear();
        b->btnSalvarClick();
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(b->pBotao, "NUL");
    b->StringGrid->setRow(1);
    b->StringGridClick();
    EXPECT_EQ(b->StringGridBaixa->Rows(1).mid(0, 4), (QStringList{"1", "10", "2,5", "7,5"}));
    EXPECT_EQ(b->edtRestante->text(), "7,5");
    b->btnNovoClick();
    b->edtBaixa->setText("7,50");
    b->btnSalvarClick();
    EXPECT_EQ(scalar("SELECT qt_foi_trocado FROM avariastrocasfornec WHERE id_avariastrocasfornec = 1"), "10.0000");
    EXPECT_EQ(b->lbl17->text(), "Registros de fornecedores que possuem trocas. 0 registros.");
    EXPECT_EQ(scalar("SELECT string_agg(quant_inicial || '|' || baixas || '|' || id_usuario_fk, ';' ORDER BY id_avariastrocasbaixas) "
                     "FROM avariastrocasbaixas"),
              "10.0000|2.5000|11;10.0000|7.5000|11");
}

TEST_F(AvariasJanelas, WriteOffFunctionRefusesAndRaisesInOneStep)
{
    registro(Forn, 1001, "5", 1, "240501", "1");
    struct Caso
    {
        const char *baixa, *registro, *resposta;
    } casos[] = {
        {"0", "1", "Informe uma quantidade válida."},
        {"-1", "1", "Informe uma quantidade válida."},
        {"abc", "1", "Informe uma quantidade válida."},
        {"4.0001", "1", "Baixa maior que a quantidade restante: 4"},
        {"1", "9", "Registro de avaria/troca não encontrado."},
        {"4", "1", "Ok"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(scalar(QStringLiteral("SELECT ins_avariastrocasbaixa_001('999', '%1', '240601', '11:00:00', '11', "
                                        "'%2', 1)")
                             .arg(QLatin1String(c.baixa), QLatin1String(c.registro))),
                  QString::fromUtf8(c.resposta));
    EXPECT_EQ(scalar("SELECT quant_inicial || '|' || baixas || '|' || data_cad FROM avariastrocasbaixas"),
              "5.0000|4.0000|240601");
    EXPECT_EQ(scalar("SELECT qt_foi_trocado FROM avariastrocasfornec"), "5.0000");
}
} // namespace
