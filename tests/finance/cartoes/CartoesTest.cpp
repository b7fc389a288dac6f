/*
 * Exercises the register of card operators, TfrmCartoes, through its fields and the rows it leaves
 * in cartoes, log_alteracoes and erros. A test opens the list, chooses a row or starts a new one,
 * then saves, deletes or undoes; pBotao tells the state: INC while including, ALT while altering,
 * NUL at rest. Cadastro calls the handlers directly on a window it owns. CartoesPeloMenu opens the
 * window from the menu and clicks the real buttons, comparing which fields are open and what they
 * hold.
 */
#include "Cartoes.h"

#include "finance/cartoes/RegistroCartoes.h"
#include "finance/cartoes/frm_Cartoes.h"
#include "platform/ui/StringGrid.h"
#include "support/EstadosCampos.h"
#include "support/Limitado.h"
#include "support/Mostra.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{

class Cadastro : public testsupport::Cartoes
{
protected:
    std::unique_ptr<TfrmCartoes> abre()
    {
        auto w = std::make_unique<TfrmCartoes>(raiz(), meios());
        testsupport::mostra(*w);
        return w;
    }
    // Row 0 is the header, so the search starts at 1. The -1 for a description not found also
    // serves to prove that an operator is not listed.
    static int linhaDe(const TfrmCartoes &w, const QString &desc)
    {
        for (int r = 1; r < w.StringGrid->RowCount(); ++r)
            if (w.StringGrid->Cells(1, r) == desc)
                return r;
        return -1;
    }
    // desc must be in the list, as linhaDe's answer goes to setRow unchecked. Call it before Alter
    // or Delete, which act on the chosen operator.
    static void escolhe(TfrmCartoes &w, const QString &desc)
    {
        w.StringGrid->setRow(linhaDe(w, desc));
        w.StringGridClick();
    }
    // A new operator filled in as the user does: store 01, every required field.
    std::unique_ptr<TfrmCartoes> novo(const QString &desc)
    {
        auto w = abre();
        // New comes first because it empties the fields and would wipe anything filled in earlier.
        w->btnNovoClick();
        w->cmbLoja->setCurrentIndex(item(w->cmbLoja, "01"));
        w->cmbLojaChange();
        w->edtDesc->setText(desc);
        w->edtBanco->setText("0001");
        w->edtAgencia->setText("01234");
        w->edtConta->setText("00000012345");
        w->edtReceita->setText("01.02.01");
        // New leaves this combo without a choice, which Save refuses. cbbTipo is not set here
        // because New puts it on its first entry.
        w->cbbTipoCartao->setCurrentIndex(1);
        return w;
    }
};

TEST_F(Cadastro, ListaSoOsDeReceitaCadastradaEMostraOEscolhido)
{
    exec("UPDATE cartoes SET tipo = '4', tipo_cartao = '0' WHERE id_cartao = " + dinheiro);
    exec("UPDATE cartoes SET tipo_cartao = NULL WHERE id_cartao = " + alelo);
    operador("SEM RECEITA", "0", 0, "Respeita prazo em DIAS", " ", 1, "1");
    // operador writes a fixed revenue category, so the unknown one is set afterwards. 09.09.09 is
    // not in receitas, which keeps this fourth operator out of the list and the total.
    exec("UPDATE cartoes SET cod_receita = '09.09.09' WHERE desc_cart = 'SEM RECEITA'");
    auto w = abre();
    EXPECT_EQ(w->lblTotal->text(), "Total de cartões cadastrados: 3");
    EXPECT_EQ(w->StringGrid->Cells(1, 1), "ALELO");
    EXPECT_EQ(w->StringGrid->Cells(17, 1), "6 - Sem tipo cadastrado");
    EXPECT_EQ(w->StringGrid->Cells(15, 1), "VENDAS CARTAO");
    EXPECT_EQ(linhaDe(*w, "SEM RECEITA"), -1);
    escolhe(*w, "DINHEIRO");
    EXPECT_EQ(w->cbbTipo->currentText(), "4 - Dinheiro");
    EXPECT_EQ(w->cbbTipoCartao->currentText(), "0 - Pix");
    EXPECT_EQ(w->edtOb->text(), "OBS DINHEIRO");
    escolhe(*w, "VISA CREDITO");
    // The table holds the rule without a number; the combo shows it with "3 - " in front.
    EXPECT_EQ(w->cbbDiaSemana->currentText(), "3 - Prazo em dias na primeira TERÇA");
    EXPECT_EQ(w->cmbLoja->currentText(), "01-" + scalar("SELECT fantasia FROM lojas WHERE id_loja = 1"));
    EXPECT_EQ(w->edtTEF->text(), "VISA");

    // no tender type: Alter then Save asks for it
    escolhe(*w, "ALELO");
    // A null tender type has a text of its own in the grid but selects no entry in the combo.
    EXPECT_EQ(w->cbbTipoCartao->currentIndex(), -1);
    w->btnEditarClick();
    EXPECT_EQ(w->pBotao, "ALT");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Informe o tipo de Finalizadora"}));
    EXPECT_EQ(dialogs.lastTitle(), "Valida Cartões");
}

TEST_F(Cadastro, ChecagensNaOrdemEPrimeiraQueFalha)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TfrmCartoes &)> muda;
        QString texto;
    };
    const QList<Caso> casos = {
        {"descrição", [](TfrmCartoes &w) { w.edtDesc->setText("  "); }, "Preencha a descrição do cartão."},
        {"banco e conta",
         [](TfrmCartoes &w)
         {
             // Two fields fail here on purpose: the bank's notice alone shows that the bank is
             // checked before the account and that checking stops at the first failure.
             w.edtBanco->clear();
             w.edtConta->clear();
         },
         "Informe o Banco do cartão."},
        {"agência", [](TfrmCartoes &w) { w.edtAgencia->clear(); }, "Informe a agência do cartão."},
        {"conta", [](TfrmCartoes &w) { w.edtConta->clear(); }, "Informe a conta do cartão."},
        {"tipo", [](TfrmCartoes &w) { w.cbbTipo->setCurrentIndex(-1); }, "Informe o tipo do cartão."},
        {"finalizadora", [](TfrmCartoes &w) { w.cbbTipoCartao->setCurrentIndex(-1); },
         "Informe o tipo de Finalizadora"},
        {"receita vazia", [](TfrmCartoes &w) { w.edtReceita->clear(); }, "Informe a Receita do cartão."},
        {"receita zero", [](TfrmCartoes &w) { w.edtReceita->setText("0"); }, "Informe a Receita do cartão."},
        {"sem loja", [](TfrmCartoes &w) { w.cmbLoja->setCurrentIndex(-1); }, "Informe a loja do cartão."},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A new window for each case, or the field spoiled by one would still fail in the next.
        auto w = novo("MASTER");
        c.muda(*w);
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList({c.texto}));
        EXPECT_EQ(dialogs.lastTitle(), "Valida Cartões");
        // The inclusion stays open after a refusal, so the user can correct the field and save
        // again.
        EXPECT_EQ(w->pBotao, "INC");
        dialogs.clear();
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM cartoes"), "3");
}

TEST_F(Cadastro, InclusaoGravaOsValoresERecusaNomeRepetido)
{
    auto w = novo("MASTER");
    w->edtTaxa->setText("2,5");
    w->edtVencDias->clear(); // emptied days are 0
    w->edtTEF->clear();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Registro gravado com sucesso"}));
    EXPECT_EQ(w->pBotao, "NUL");
    // The brackets make a blank visible: an emptied TEF link is stored as one space. A null would
    // turn the whole || expression null, and concat_ws would skip it, leaving the row one field
    // short.
    EXPECT_EQ(linhas("cartoes", "taxa::numeric(6,2), vencimento, dia_semana, tipo, cod_receita, id_loja_fk, "
                                "'[' || cartao || ']', tipo_cartao",
                     "id_cartao", "desc_cart = 'MASTER'"),
              QStringList({"2.50|0|Respeita prazo em DIAS|1|01.02.01|1|[ ]|1"}));
    EXPECT_EQ(w->lblTotal->text(), "Total de cartões cadastrados: 4");
    dialogs.clear();

    auto w2 = novo("MASTER ");
    w2->edtTaxa->clear();
    w2->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Este nome de cartão já existe no sistema"}));
    // A repeated name ends the inclusion, unlike a failed check, which leaves it at INC.
    EXPECT_EQ(w2->pBotao, "NUL");
    EXPECT_EQ(scalar("SELECT count(*) FROM cartoes"), "4");
}

TEST_F(Cadastro, AlteracaoRegistraCadaCampoMudado)
{
    auto w = abre();
    escolhe(*w, "VISA CREDITO");
    w->btnEditarClick();
    w->edtTaxa->setText("3,1");
    w->edtDesc->setText("ALELO"); // an existing name is accepted on alteration
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Registro alterado com sucesso"}));
    // dia_semana was not touched, and must come back from the save without the "3 - " that the
    // combo shows before it.
    EXPECT_EQ(scalar("SELECT taxa::numeric(6,2) || '|' || desc_cart || '|' || dia_semana FROM cartoes WHERE "
                     "id_cartao = " + visa),
              "3.10|ALELO|Prazo em dias na primeira TERÇA");
    // One row per changed field and none for the others; the rates are logged with four decimals.
    EXPECT_EQ(linhas("log_alteracoes", "tabela, campo, de_para, operacao, codigo", "campo"),
              QStringList({"Cartoes|desc_cart|De: VISA CREDITO p/ ALELO|A|" + visa,
                           "Cartoes|taxa|De: 2.5000 p/ 3.1000|A|" + visa}));
}

TEST_F(Cadastro, ExclusaoRecusaOperadoraComTitulos)
{
    exec("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, id_loja, origem_receita, "
         "id_cartao) VALUES ('R', '1', '1', '001', '001', '240414', 10, 1, 'C', " + visa + ")");
    auto w = abre();
    escolhe(*w, "VISA CREDITO");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Não podemos Excluir porque está gravado na Tabela Parcelas"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM cartoes WHERE id_cartao = " + visa), "1");
    dialogs.clear();

    // ALELO has no receivables, so here the answer alone decides. After the no, the operator is
    // still there for the second try.
    escolhe(*w, "ALELO");
    dialogs.answerNo();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Registro não deletado"}));
    dialogs.clear();
    escolhe(*w, "ALELO");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Registro excluído com sucesso"}));
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão Cartões");
    EXPECT_EQ(scalar("SELECT count(*) FROM cartoes WHERE id_cartao = " + alelo), "0");
    // The log is read whole: the refused and the declined deletion left no row, the completed one
    // left one.
    EXPECT_EQ(linhas("log_alteracoes", "tabela, de_para, operacao", "id_log"),
              QStringList({"Cartoes|Id Marca: " + alelo + " Marca: ALELO|E"}));
    EXPECT_EQ(w->lblTotal->text(), "Total de cartões cadastrados: 2");
}
// The operator's statement and its log rows are kept together: either refused keeps the operator as it was, the
// statement's failure with the connection notice and its log place, the log's with its own text.
TEST_F(Cadastro, UmPassoRecusadoDeixaAOperadoraComoEstava)
{
    const struct
    {
        const char *recusa;
        bool exclui;
        const char *texto, *titulo, *registro;
    } casos[] = {
        {"CREATE TRIGGER recusa BEFORE UPDATE ON cartoes FOR EACH ROW EXECUTE FUNCTION recusa()", false,
         "Erro de Conexão c/ Servidor/Internet", "Acesso ao Banco de Dados", "Erro Select frm_Cartoes, Cartoes"},
        {"ALTER TABLE log_alteracoes ADD CONSTRAINT recusa CHECK (operacao <> 'A')", false,
         "Erro Gravação Log Alterações. Registro não alterado.", "Validação Cartões",
         "TransfDados em DataModulo1 passo 3"},
        {"CREATE TRIGGER recusa BEFORE DELETE ON cartoes FOR EACH ROW EXECUTE FUNCTION recusa()", true,
         "Erro de Conexão c/ Servidor/Internet", "Acesso ao Banco de Dados", "Erro Delete frm_Cartoes, Cartoes"},
        {"ALTER TABLE log_alteracoes ADD CONSTRAINT recusa CHECK (operacao <> 'E')", true,
         "Erro Gravação Log Alterações. Registro não excluído.", "Exclusão Cartões",
         "TransfDados em DataModulo1 INSERT"},
    };
    // Raising makes the statement on cartoes itself fail. The two constraint cases let that
    // statement pass and refuse the log row instead, so both halves of the save are tried.
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusada'; END $$");
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.recusa);
        exec("DELETE FROM erros");
        // Adding a CHECK also tests the rows already stored, so the log may hold none with the
        // refused operation. It holds none because each case must end with the log empty.
        exec(c.recusa);
        auto w = abre();
        escolhe(*w, "ALELO");
        dialogs.clear();
        if (!c.exclui)
        {
            w->btnEditarClick();
            // A real change, from 1 to 3,1: without one there would be no changed field to log.
            w->edtTaxa->setText("3,1");
            w->btnSalvarClick();
            EXPECT_EQ(w->pBotao, "ALT"); // the typed values stay for another try
        }
        else
        {
            dialogs.answerYes();
            w->btnDeletarClick();
        }
        EXPECT_EQ(dialogs.messages(), QStringList({c.texto}));
        EXPECT_EQ(dialogs.lastTitle(), c.titulo);
        // Where the log was refused, the statement on cartoes had passed by itself; the old rate,
        // or the row still being there, shows that it was not kept.
        EXPECT_EQ(scalar("SELECT desc_cart || '|' || taxa::numeric(6,2) FROM cartoes WHERE id_cartao = " + alelo),
                  "ALELO|1.00");
        EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
        EXPECT_EQ(scalar("SELECT string_agg(chamada, ',') FROM erros"), c.registro);
        // Trigger and constraint share the name recusa and must go before the next case: left in
        // place, one would refuse that case as well, and creating the trigger a second time would
        // fail. The statement's first word tells which to drop.
        exec(QString(c.recusa).startsWith("ALTER") ? "ALTER TABLE log_alteracoes DROP CONSTRAINT recusa"
                                                   : "DROP TRIGGER recusa ON cartoes");
    }
}

// As the menu opens the operators: every field locked at rest and the list open; New and Alter open all but the id
// and the day rule and lock the list, New empties them (the store kept), Undo shows the chosen row again; a second
// opening starts at rest. The looked-up names are never locked.
class CartoesPeloMenu : public testsupport::ComLimitado<testsupport::Cartoes>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        finance::registraCartoes();
    }
    // One character per control in the order listed, E for open and - for locked. The patterns in
    // the test are read by position, so a control added or moved here changes both.
    static QString ativos(const TfrmCartoes &w)
    {
        return testsupport::ativos({w.edtId,      w.edtDesc,   w.edtTaxa,    w.edtVencDias, w.cbbDiaSemana,
                                    w.cmbLoja,    w.edtBanco,  w.edtAgencia, w.edtConta,    w.btnConsulta,
                                    w.cbbTipo,    w.edtOb,     w.edtReceita, w.btnReceitas, w.edtCcCrPr,
                                    w.edtCcDePr,  w.edtCcCrEf, w.edtCcDeEf,  w.edtTEF,      w.cbbTipoCartao,
                                    w.StringGrid, w.edtBco,    w.edtAge,     w.edtRec});
    }
    // The 17 texts come first, then the indexes of the 4 combos; the list expected after New
    // follows this order.
    static QStringList textos(const TfrmCartoes &w)
    {
        QStringList t;
        for (const QLineEdit *e : {w.edtId, w.edtDesc, w.edtTaxa, w.edtVencDias, w.edtBanco, w.edtAgencia,
                                   w.edtConta, w.edtOb, w.edtReceita, w.edtCcCrPr, w.edtCcDePr, w.edtCcCrEf,
                                   w.edtCcDeEf, w.edtTEF, w.edtBco, w.edtAge, w.edtRec})
            t << e->text();
        for (const QComboBox *c : {w.cbbDiaSemana, w.cmbLoja, w.cbbTipo, w.cbbTipoCartao})
            t << QString::number(c->currentIndex());
        return t;
    }
};

TEST_F(CartoesPeloMenu, EachButtonOpensAndEmptiesTheFieldsAsBefore)
{
    entraLimitado({QStringLiteral("01"), QStringLiteral("02")},
                  {QStringLiteral("TfrmCartoes"), QStringLiteral("frmCartoes")});
    // The first 20 positions are the form's fields and lookup buttons, the last four the grid and
    // the looked-up names.
    const QString repouso = QStringLiteral("--------------------EEEE");
    // Locked are positions 1 and 5, the id and the day rule, and 21, the grid.
    const QString editando = QStringLiteral("-EEE-EEEEEEEEEEEEEEE-EEE");
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        auto *w = abrePeloMenu<TfrmCartoes>(QStringLiteral("TfrmCartoes"));
        ASSERT_NE(w, nullptr);
        w->resize(1366, 768);
        testsupport::fotografa(w, QStringLiteral("TfrmCartoes"));
        EXPECT_EQ(ativos(*w), repouso);
        // The window at rest: Undo must bring back exactly these values and Alter must leave them
        // alone.
        const QStringList primeira = textos(*w);

        // Chosen before New to show that New keeps the store: index 1 is still expected after the
        // other fields are emptied.
        w->cmbLoja->setCurrentIndex(1);
        // click() does nothing on a disabled button, so this also proves that the button is open,
        // which a direct call of btnNovoClick would not.
        w->btnNovo->click();
        EXPECT_EQ(w->pBotao, "INC");
        EXPECT_EQ(ativos(*w), editando);
        // Emptied does not mean blank everywhere: the days become 0, the bank 0000, the revenue
        // code its two dots and the TEF link one space. The combos end at day rule 0, store 1,
        // type 0 and no tender type.
        EXPECT_EQ(textos(*w), (QStringList{"", "", "", "0", "0000", "", "", "", "..", "", "", "", "", " ", "", "", "",
                                           "0", "1", "0", "-1"}));
        w->btnDesfaz->click();
        EXPECT_EQ(w->pBotao, "NUL");
        EXPECT_EQ(ativos(*w), repouso);
        EXPECT_EQ(textos(*w), primeira);

        w->btnEditar->click();
        EXPECT_EQ(w->pBotao, "ALT");
        EXPECT_EQ(ativos(*w), editando);
        EXPECT_EQ(textos(*w), primeira);
        w->btnDesfaz->click();
        EXPECT_EQ(ativos(*w), repouso);
        w->close();
        QApplication::processEvents();
    }
}
} // namespace
