/*
 * Exercises the register of salesmen, helpers and checkers, with its route and helper link
 * dialogs, against the database. Links chosen for a new salesman wait in the window and are stored
 * with him by the save, while those of a salesman being altered are written as soon as they are
 * chosen. Answers to dialogs are queued before the click that needs them, and clear() limits the
 * recorded messages to the action under test. Refusals are provoked with triggers, a constraint,
 * unreadable tables or a row slipped in midway, then rows, texts and pBotao are compared.
 */
#include "core/janelas/Controles.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "sales/vendedores/frm_VendLinksInc.h"
#include "sales/vendedores/frm_VendedorGrade.h"
#include "support/Logado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace
{
class Vendedores : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO rotas (id_rota, descricao, area) VALUES (1, 'ROTA CENTRO', 'CENTRO DA CIDADE'), "
             "(2, 'ROTA NORTE', 'ZONA NORTE'), (3, 'ROTA SUL', 'ZONA SUL')");
        // A classificacao of 0 marks a salesman, 1 a helper and 2 a checker, and novo() takes the
        // same number as classe. The keys carry valid check digits, so typing 52998224725 again
        // gets as far as the duplicate check.
        exec("INSERT INTO vendedor (cnpj_cpf, nome_razao, classificacao, tipo_id) VALUES "
             "('11144477735', 'AJUDANTE UM', 1, 0), ('12345678909', 'CONFERENTE UM', 2, 0), "
             "('52998224725', 'OUTRO VENDEDOR', 0, 0)");
    }
    void TearDown() override
    {
        delete janela.data();
        Logado::TearDown();
    }
    TfrmVendedorGrade *abre()
    {
        janela = new TfrmVendedorGrade(raiz(), meios());
        janela->lista().mostra();
        return janela;
    }
    // The grid row of a key, shown in the fields.
    void mostra(const QString &chave)
    {
        for (int r = 1; r < janela->StringGrid->RowCount(); ++r)
            if (janela->StringGrid->Cells(0, r) == chave)
            {
                janela->StringGrid->setRow(r);
                janela->lista().clica();
                return;
            }
        // FAIL returns from this helper alone: the test is marked as failed, but its body goes on
        // with whatever row was current before.
        FAIL() << qPrintable(chave);
    }
    // A new person typed in the fields.
    void novo(int tipo, const QString &chave, int classe, const QString &nome, bool enter = true)
    {
        // The insertion is opened first and the type set before the key, because Enter checks the
        // key by the chosen type: 0 for CPF, 1 for CNPJ. With enter false the check is left to the
        // save.
        janela->btnNovoClick();
        janela->rgTipo->setItemIndex(tipo);
        janela->rgClasse->setItemIndex(classe);
        janela->edtCpfCnpj->setText(chave);
        if (enter)
            janela->edtCpfCnpjKeyPress();
        janela->edtRazaoSocial->setText(nome);
    }
    // Adds in a link dialog the choices that begin with the given texts.
    static void escolhe(TfrmVendLinksInc *l, const QStringList &escolhas)
    {
        // Route texts end in "; " so that 1 does not also match 10 or 12. If several choices
        // match, the last one is taken; if none does, the button is still pressed with the
        // previous choice. The dialog's CbRotas holds the helpers when it is opened from the
        // helper button.
        for (const QString &e : escolhas)
        {
            for (int i = 0; i < l->CbRotas->count(); ++i)
                if (l->CbRotas->itemText(i).startsWith(e))
                    l->CbRotas->setCurrentIndex(i);
            l->btnMunicipiosClick();
        }
    }
    // The dialog answered by adding the choices that begin with the given texts.
    void adiciona(const QStringList &escolhas)
    {
        // The answer runs when the next modal dialog opens, so this call has to precede the click
        // on the button. The list is copied because this function has returned by then. The cast
        // is unchecked, so that dialog must be a link dialog.
        dialogs.answerModal([escolhas](QDialog *d) {
            escolhe(static_cast<TfrmVendLinksInc *>(d), escolhas);
            return 0;
        });
    }
    QString rotasDe(const QString &v)
    {
        return scalar("SELECT coalesce(string_agg(id_rota_pk::text, ',' ORDER BY id_rota_pk), '') FROM "
                      "vendedores_rotas WHERE cpf_cnpj_vend = '" + v + "'");
    }
    QString ajudantesDe(const QString &v)
    {
        return scalar("SELECT coalesce(string_agg(cpf_cnpj_ajudante_pk, ',' ORDER BY 1), '') FROM "
                      "vendedores_ajudantes WHERE cpf_cnpj_vend = '" + v + "'");
    }
    QString pessoas() { return scalar("SELECT string_agg(cnpj_cpf, ',' ORDER BY cnpj_cpf) FROM vendedor"); }
    QPointer<TfrmVendedorGrade> janela;
};

TEST_F(Vendedores, KeyEntry)
{
    abre();
    struct Caso
    {
        int tipo;
        const char *digitado, *campo, *mensagem;
    };
    // 191 is padded to 00000000191: the first check digit comes from 1 x 2 = 2 and 11 - 2 = 9, the
    // second from 1 x 3 + 9 x 2 = 21, which leaves 10 and gives 1. Eleven equal digits also pass
    // that arithmetic, so they need a refusal of their own. In a CNPJ a letter counts as its ASCII
    // code less 48, A being 17; the sums 459 and 424 leave 8 and 6, giving 35, so 36 fails. The
    // last key is valid but already stored.
    const Caso casos[] = {
        {0, "191", "000.000.001-91", ""},
        {0, "529.982.247-2", "", "CPF Inválido"},
        {0, "11111111111", "", "CPF Inválido"},
        {0, "00000000000", "", "CPF Inválido"},
        {1, "12.ABC.345/01DE-35", "12.ABC.345/01DE-35", ""},
        {1, "12.ABC.345/01DE-36", "", "CNPJ Inválido"},
        {0, "529.982.247-25", "", "Cnpj / Cpf já Cadastrado"},
    };
    for (const Caso &c : casos)
    {
        dialogs.clear();
        novo(c.tipo, c.digitado, 0, "NOME QUALQUER");
        EXPECT_EQ(janela->edtCpfCnpj->text(), c.campo) << c.digitado;
        EXPECT_EQ(dialogs.messages(), QString(c.mensagem).isEmpty() ? QStringList() : QStringList{c.mensagem})
            << c.digitado;
    }
}

TEST_F(Vendedores, AKeyTypedWithoutEnterIsCheckedAtSave)
{
    abre();
    // The first key fails the CPF check; the second is valid but taken. Class 2 needs no links, so
    // the save has nothing to say about routes or helpers.
    for (const char *chave : {"11111111111", "52998224725"})
    {
        novo(0, chave, 2, "CONFERENTE NOVO", false);
        dialogs.clear();
        janela->btnSalvarClick();
        EXPECT_EQ(dialogs.messages().last(),
                  QString(chave) == "11111111111" ? "CPF Inválido" : "Cnpj / Cpf já Cadastrado");
        EXPECT_EQ(janela->pBotao, "INC");
        EXPECT_EQ(janela->edtRazaoSocial->text(), "CONFERENTE NOVO");
    }
    EXPECT_EQ(pessoas(), "11144477735,12345678909,52998224725");
    // a short CPF without Enter is padded at save
    novo(0, "191", 2, "CONFERENTE NOVO", false);
    dialogs.clear();
    janela->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Gravação bem Sucedida"});
    EXPECT_EQ(scalar("SELECT nome_razao || '|' || classificacao FROM vendedor WHERE cnpj_cpf = '00000000191'"),
              "CONFERENTE NOVO|2");
    EXPECT_EQ(janela->edtCpfCnpj->text(), "00000000191"); // the saved record is shown
}

TEST_F(Vendedores, BadInputGetsItsTextAndWritesNothing)
{
    abre();
    struct Caso
    {
        const char *nome, *nascimento, *mensagem;
    };
    // A name of one word is refused, and so is a birth date of four digits. The last case has both
    // faults and must give the name's message alone, so the first failing check ends the save.
    const Caso casos[] = {
        {"JOSE", "", "Informe o Nome/Razão Social"},
        {"JOSE SILVA", "1234", "Informe Corretamente a Data de Nacimento"},
        {"JOSE", "1", "Informe o Nome/Razão Social"},
    };
    for (const Caso &c : casos)
    {
        novo(0, "191", 2, c.nome);
        janela->edtNascimento->setText(c.nascimento);
        dialogs.clear();
        janela->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem});
        EXPECT_EQ(dialogs.lastTitle(), "Validações Usuário");
        EXPECT_EQ(janela->pBotao, "INC");
    }
    EXPECT_EQ(pessoas(), "11144477735,12345678909,52998224725");
    // an invalid six-digit birth date is saved empty, a valid one inverted
    for (const char *nascimento : {"310299", "251290"})
    {
        janela->btnNovoClick();
        // Each date gets its own key, since the second save would otherwise stop at the duplicate
        // check.
        novo(0, QString(nascimento) == "310299" ? "191" : "00000000272", 2, "PESSOA NOVA");
        janela->edtNascimento->setText(nascimento);
        janela->btnSalvarClick();
    }
    // 31 February 1999 shows up as "00000000191=", which means an empty text and not NULL, as NULL
    // would have dropped the row. 25 December 1990 is stored year first, as 901225.
    EXPECT_EQ(scalar("SELECT string_agg(cnpj_cpf || '=' || nascimento, ',' ORDER BY 1) FROM vendedor "
                     "WHERE nome_razao = 'PESSOA NOVA'"),
              "00000000191=,00000000272=901225");
}

TEST_F(Vendedores, ANewSalesmanAndHisLinksAreWrittenTogether)
{
    abre();
    novo(0, "00000000191", 0, "VENDEDOR NOVO");
    adiciona({"1; ", "2; "});
    janela->btnRotasClick();
    adiciona({"11144477735"});
    janela->btnAjudantesClick();
    EXPECT_EQ(janela->CbRotas->count(), 2);
    // An item has three parts: a number, the key and the name. The number is 0 on this pending
    // link, while the stored route in AlterationWritesEachLinkAtOnce shows 1.
    EXPECT_EQ(janela->CbAjudantes->itemText(0), "0; 11144477735; AJUDANTE UM");
    EXPECT_EQ(rotasDe("00000000191"), ""); // pending until saved
    dialogs.clear();
    janela->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Gravação bem Sucedida"});
    EXPECT_EQ(rotasDe("00000000191"), "1,2");
    EXPECT_EQ(ajudantesDe("00000000191"), "11144477735");
    EXPECT_EQ(janela->edtCpfCnpj->text(), "00000000191");
    EXPECT_EQ(janela->CbRotas->count(), 2);
}

TEST_F(Vendedores, ARouteTakenMeanwhileLeavesNothing)
{
    abre();
    novo(0, "00000000191", 0, "VENDEDOR NOVO");
    adiciona({"1; ", "3; "});
    janela->btnRotasClick();
    // Route 3 was free when it was chosen and is taken here, between the dialog and the save, so
    // the save has to look up the owners again.
    exec("INSERT INTO vendedores_rotas (cpf_cnpj_vend, id_rota_pk) VALUES ('52998224725', 3)");
    dialogs.clear();
    janela->btnSalvarClick();
    // The lack of a helper is pointed out but does not end the save; the taken route does. Route 1
    // was still free, yet it is not stored either, as the person and his links stand or fall
    // together.
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Você não Informou Nenhum Ajudante, Clique no Botão + ao Lado de Ajudantes p/Informar",
                           "Rota Cadastrada em OUTRO VENDEDOR"}));
    EXPECT_EQ(pessoas(), "11144477735,12345678909,52998224725");
    EXPECT_EQ(rotasDe("00000000191"), "");
    EXPECT_EQ(janela->pBotao, "INC");
    EXPECT_EQ(janela->edtRazaoSocial->text(), "VENDEDOR NOVO");
}

// Links the database refuses name their table and its words; the salesman is not stored either.
TEST_F(Vendedores, RefusedLinksNameTheirTableAndStoreNothing)
{
    const struct
    {
        const char *tabela, *texto;
    } casos[] = {
        {"vendedores_rotas", "Erro Atualização.Tabela Vendedores_Rotas"},
        {"vendedores_ajudantes", "Erro Atualização.Tabela Vendedores_Ajudantes"},
    };
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$");
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.tabela);
        exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION recusa()")
                 .arg(QLatin1String(c.tabela)));
        abre();
        novo(0, "00000000191", 0, "VENDEDOR NOVO");
        adiciona({"1; "});
        janela->btnRotasClick();
        adiciona({"11144477735"});
        janela->btnAjudantesClick();
        dialogs.clear();
        janela->btnSalvarClick();
        // The second text carries the words raised by the trigger function. In the second round
        // vendedores_rotas has no trigger and only the helper table refuses, and still neither the
        // route nor the person may remain.
        EXPECT_EQ(dialogs.messages(), (QStringList{c.texto, "Em Inglês: recusado"}));
        EXPECT_EQ(pessoas(), "11144477735,12345678909,52998224725");
        EXPECT_EQ(rotasDe("00000000191") + ajudantesDe("00000000191"), "");
        EXPECT_EQ(janela->pBotao, "INC");
        EXPECT_EQ(janela->edtRazaoSocial->text(), "VENDEDOR NOVO");
        // Only the trigger is dropped, as the next round reuses the function. The window goes too,
        // since abre() overwrites the pointer and TearDown would reach the last window alone.
        exec(QStringLiteral("DROP TRIGGER recusa ON ") + QLatin1String(c.tabela));
        delete janela.data();
    }
}

TEST_F(Vendedores, TheDialogRefusesTakenAndRepeatedLinks)
{
    exec("INSERT INTO vendedores_rotas (cpf_cnpj_vend, id_rota_pk) VALUES ('52998224725', 2)");
    abre();
    novo(0, "00000000191", 0, "VENDEDOR NOVO");
    dialogs.clear();
    // Three choices in one opening: route 2 belongs to another salesman, the first 1 is accepted
    // and the second 1 is already in the grid. A refusal does not keep the next choice from being
    // tried.
    adiciona({"2; ", "1; ", "1; "});
    janela->btnRotasClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Rota Cadastrada em OUTRO VENDEDOR", "Rota já Existente na Grade"}));
    EXPECT_EQ(janela->CbRotas->count(), 1);
}

TEST_F(Vendedores, AlterationWritesEachLinkAtOnce)
{
    exec("INSERT INTO vendedores_rotas (cpf_cnpj_vend, id_rota_pk) VALUES ('52998224725', 1)");
    abre();
    mostra("52998224725");
    EXPECT_EQ(janela->CbRotas->itemText(0), "1; 1; ROTA CENTRO");
    janela->btnEditarClick();
    adiciona({"3; "});
    janela->btnRotasClick();
    EXPECT_EQ(rotasDe("52998224725"), "1,3");
    // Double-clicking a grid row removes that link after a confirmation, which is why a yes is
    // queued apart from the modal answer. Row 1 is route 1, linked before route 3, so 3 remains.
    dialogs.answerModal([](QDialog *d) {
        auto *l = static_cast<TfrmVendLinksInc *>(d);
        l->StringGrid->setRow(1);
        l->StringGridDblClick();
        return 0;
    });
    dialogs.answerYes();
    janela->btnRotasClick();
    EXPECT_EQ(rotasDe("52998224725"), "3");
    adiciona({"11144477735"});
    janela->btnAjudantesClick();
    EXPECT_EQ(ajudantesDe("52998224725"), "11144477735");
    janela->btnDesfazClick(); // undo keeps what was written at once
    EXPECT_EQ(rotasDe("52998224725"), "3");
    EXPECT_EQ(janela->CbRotas->count(), 1);
}

// In an alteration, an owner's check that cannot read and an insertion the database refuses each say their own
// texts, and nothing is linked.
TEST_F(Vendedores, AnImmediateLinkTellsTheCheckFromTheInsertion)
{
    const auto mostrado = [this]
    {
        QStringList t;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message)
                t << s.text + QStringLiteral(" (") + s.title + u')';
        return t;
    };
    abre();
    mostra("52998224725");
    janela->btnEditarClick();
    adiciona({"3; "});
    dialogs.clear();
    // The owner of route 3 cannot be looked up here, so the check ends the attempt with one text,
    // captioned "Conexão com Banco". Further down the check passes and the insertion itself fails,
    // which gives two texts under another caption.
    semTabela(QStringLiteral("vendedor"), [this] { janela->btnRotasClick(); });
    EXPECT_EQ(mostrado(), QStringList{"Sem Conexão com Banco de Dados (Conexão com Banco)"});
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$;"
         "CREATE TRIGGER recusa BEFORE INSERT ON vendedores_rotas FOR EACH ROW EXECUTE FUNCTION recusa()");
    // The earlier answer was used up by the first click, so the second opening needs its own.
    adiciona({"3; "});
    dialogs.clear();
    janela->btnRotasClick();
    EXPECT_EQ(mostrado(), (QStringList{"Sem Conexão c/Banco de Dados (ERP Velquor)",
                                       "Não foi possível Gravar no Banco de Dados (ERP Velquor)"}));
    EXPECT_EQ(rotasDe("52998224725"), "");
    EXPECT_EQ(janela->CbRotas->count(), 0);
}

// An altered salesman's link dialogs opened again show what the earlier opening left (written at once), and
// closing one leaves the register's list as the dialog had it.
TEST_F(Vendedores, ASecondOpeningShowsWhatTheFirstLeft)
{
    exec("INSERT INTO vendedor (cnpj_cpf, nome_razao, classificacao, tipo_id) VALUES "
         "('00000000272', 'AJUDANTE DOIS', 1, 0)");
    exec("INSERT INTO vendedores_rotas (cpf_cnpj_vend, id_rota_pk) VALUES ('52998224725', 1)");
    exec("INSERT INTO vendedores_ajudantes (cpf_cnpj_vend, cpf_cnpj_ajudante_pk) VALUES ('52998224725', "
         "'11144477735')");
    abre();
    mostra("52998224725");
    janela->btnEditarClick();
    struct Caso
    {
        QToolButton *botao;
        QComboBox *lista;
        QString outro, primeiro; // the choice added first, the one linked before
        QString nomeOutro, nomePrimeiro;
        const char *jaNaGrade;
        std::function<QString()> noBanco;
    };
    // In the route round the added key is the larger one, 3 against 1; in the helper round it is
    // the smaller, 00000000272 against 11144477735. An order by key and an order of adding can
    // thus be told apart.
    const Caso casos[] = {
        {janela->btnRotas, janela->CbRotas, "3", "1", "ROTA SUL", "ROTA CENTRO", "Rota já Existente na Grade",
         [this] { return rotasDe("52998224725"); }},
        {janela->btnAjudantes, janela->CbAjudantes, "00000000272", "11144477735", "AJUDANTE DOIS", "AJUDANTE UM",
         "Ajudante já Existente na Grade", [this] { return ajudantesDe("52998224725"); }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.jaNaGrade);
        // one opening: what its grid showed, then the first row removed and the choices added
        QStringList viu;
        const auto abreLinks = [&](bool removePrimeira, const QStringList &escolhas)
        {
            dialogs.answerModal(
                [&viu, removePrimeira, escolhas](QDialog *d)
                {
                    auto *l = static_cast<TfrmVendLinksInc *>(d);
                    viu.clear();
                    // The grid is read before anything is changed, so viu holds what this opening
                    // found, not what it leaves.
                    for (const QStringList &linha : l->linhas())
                        viu << linha[0] + u'=' + linha.value(1);
                    if (removePrimeira)
                    {
                        l->StringGrid->setRow(1);
                        l->StringGridDblClick();
                    }
                    escolhe(l, escolhas);
                    return 0;
                });
            if (removePrimeira)
                dialogs.answerYes();
            // Emptying the record of dialogs keeps the queued answers, so it can stand between
            // queuing them and the click.
            dialogs.clear();
            c.botao->click();
        };
        const auto lista = [&]
        {
            QStringList r;
            // The leading number is cut off: "1; 1; ROTA CENTRO" becomes "1; ROTA CENTRO".
            for (int i = 0; i < c.lista->count(); ++i)
                r << c.lista->itemText(i).section(QStringLiteral("; "), 1);
            return r;
        };

        abreLinks(true, {c.outro + "; "});
        EXPECT_EQ(viu, QStringList{c.primeiro + u'=' + c.nomePrimeiro});
        EXPECT_EQ(c.noBanco(), c.outro);
        EXPECT_EQ(lista(), QStringList{c.outro + "; " + c.nomeOutro});

        // The first opening left outro in the grid, so choosing it again is refused as a repeat,
        // while primeiro, removed then, can be added back.
        abreLinks(false, {c.outro + "; ", c.primeiro + "; "});
        EXPECT_EQ(viu, QStringList{c.outro + u'=' + c.nomeOutro});
        EXPECT_EQ(dialogs.messages(), QStringList{c.jaNaGrade});
        EXPECT_EQ(c.noBanco(), c.primeiro < c.outro ? c.primeiro + u',' + c.outro : c.outro + u',' + c.primeiro);

        // With nothing chosen, opening and closing must change nothing. The grid lists outro
        // before primeiro in both rounds, so it follows the order of adding: 3, then 1 for routes.
        abreLinks(false, {});
        EXPECT_EQ(viu, (QStringList{c.outro + u'=' + c.nomeOutro, c.primeiro + u'=' + c.nomePrimeiro}));
        EXPECT_EQ(lista(), (QStringList{c.outro + "; " + c.nomeOutro, c.primeiro + "; " + c.nomePrimeiro}));
        EXPECT_EQ(dialogs.messages(), QStringList());
    }
    // undo reloads both lists from what was written
    janela->btnDesfazClick();
    EXPECT_EQ(janela->CbRotas->count(), 2);
    EXPECT_EQ(janela->CbAjudantes->count(), 2);
}

TEST_F(Vendedores, OnlySalesmenHaveLinks)
{
    abre();
    for (const char *chave : {"11144477735", "12345678909"})
    {
        mostra(chave);
        janela->btnEditarClick();
        dialogs.clear();
        // No modal answer is queued, as the refusal must come instead of a dialog. The record has
        // to be in alteration for the message to appear, because at rest the button stays silent.
        janela->btnRotasClick();
        janela->btnAjudantesClick();
        EXPECT_EQ(dialogs.messages(), (QStringList{"Rotas só podem ser Vinculadas a Vendedores",
                                                   "Ajudantes só podem ser Vinculados a Vendedores"}));
        janela->btnDesfazClick();
    }
    // at rest a salesman's "+" does nothing
    mostra("52998224725");
    dialogs.clear();
    janela->btnRotasClick();
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(Vendedores, DeletionRefusals)
{
    exec("INSERT INTO vendedores_rotas (cpf_cnpj_vend, id_rota_pk) VALUES ('52998224725', 1)");
    exec("INSERT INTO vendedores_ajudantes (cpf_cnpj_vend, cpf_cnpj_ajudante_pk) VALUES ('52998224725', "
         "'11144477735')");
    const char *recusa = "Existe pedido Relacionado ao Colaborador. Exclusão não permitida";
    struct Caso
    {
        const char *pedido, *chave, *mensagem, *restam;
    };
    // An order naming the person as salesman, helper or checker blocks the deletion, but one
    // naming him in cpf_conf_retorno does not. That case must come last, because it removes
    // 12345678909, whom the earlier rows still expect among those left.
    const Caso casos[] = {
        {"cpf_vendedor", "52998224725", recusa, "11144477735,12345678909,52998224725"},
        {"cpf_ajudante", "11144477735", recusa, "11144477735,12345678909,52998224725"},
        {"cpf_conferente", "12345678909", recusa, "11144477735,12345678909,52998224725"},
        {"cpf_conf_retorno", "12345678909", "Vendedor foi Excluído", "11144477735,52998224725"},
    };
    for (const Caso &c : casos)
    {
        // The table holds one order at a time, so a refusal can only come from the column under
        // test.
        exec("DELETE FROM pedidos_vendas");
        exec(QString("INSERT INTO pedidos_vendas (%1) VALUES ('%2')").arg(c.pedido, c.chave));
        abre();
        mostra(c.chave);
        dialogs.clear();
        dialogs.answerYes();
        janela->btnDeletarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem}) << c.pedido;
        EXPECT_EQ(pessoas(), c.restam) << c.pedido;
        EXPECT_EQ(janela->pBotao, "NUL");
        delete janela.data();
    }
    // a check that cannot read refuses
    exec("ALTER TABLE pedidos_vendas RENAME TO pedidos_vendas_fora");
    abre();
    mostra("11144477735");
    dialogs.clear();
    dialogs.answerYes();
    janela->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Sem Conexão com Banco de Dados"});
    EXPECT_EQ(pessoas(), "11144477735,52998224725");
    exec("ALTER TABLE pedidos_vendas_fora RENAME TO pedidos_vendas");
    // a helper goes with the links naming him; a salesman with his own
    exec("DELETE FROM pedidos_vendas");
    // The window still shows the helper whose deletion was refused, so he is not picked again. Now
    // that the table can be read and holds no order, the same click succeeds.
    dialogs.answerYes();
    janela->btnDeletarClick();
    EXPECT_EQ(ajudantesDe("52998224725"), "");
    EXPECT_EQ(rotasDe("52998224725"), "1");
    mostra("52998224725");
    dialogs.answerYes();
    janela->btnDeletarClick();
    EXPECT_EQ(scalar("SELECT count(*) FROM vendedores_rotas"), "0");
    EXPECT_EQ(pessoas(), "");
}

// A salesman whose link deletion the database refuses stays with his links, and no deletion is announced.
TEST_F(Vendedores, ARefusedLinkDeletionKeepsTheSalesman)
{
    // A row trigger fires only when there is a row to delete, so the salesman needs a link for the
    // refusal to happen. Nothing blocks his own row, so it is the failed link deletion that must
    // keep him.
    exec("INSERT INTO vendedores_rotas (cpf_cnpj_vend, id_rota_pk) VALUES ('52998224725', 1);"
         "CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$;"
         "CREATE TRIGGER recusa BEFORE DELETE ON vendedores_rotas FOR EACH ROW EXECUTE FUNCTION recusa()");
    abre();
    mostra("52998224725");
    dialogs.clear();
    dialogs.answerYes();
    janela->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Sem Conexão c/Banco de Dados"});
    EXPECT_EQ(pessoas(), "11144477735,12345678909,52998224725");
    EXPECT_EQ(rotasDe("52998224725"), "1");
    EXPECT_EQ(janela->pBotao, "NUL");
}

TEST_F(Vendedores, ARefusedWriteKeepsTheTypedRecord)
{
    // The clock is held at 31 December 2026 for as long as fixo lives, so data_alt can be compared
    // exactly: 261231, year first.
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    exec("ALTER TABLE vendedor ADD CONSTRAINT recusa CHECK (nome_razao <> 'RECUSADO PELO BANCO')");
    abre();
    novo(0, "191", 2, "RECUSADO PELO BANCO");
    dialogs.clear();
    janela->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Sem Conexão c/Banco de Dados"});
    EXPECT_EQ(janela->pBotao, "INC");
    EXPECT_EQ(janela->edtRazaoSocial->text(), "RECUSADO PELO BANCO");
    EXPECT_EQ(janela->edtCpfCnpj->text(), "000.000.001-91");
    mostra("52998224725");
    janela->btnEditarClick();
    janela->edtRazaoSocial->setText("RECUSADO PELO BANCO");
    janela->btnSalvarClick();
    EXPECT_EQ(janela->pBotao, "ALT");
    EXPECT_EQ(scalar("SELECT nome_razao FROM vendedor WHERE cnpj_cpf = '52998224725'"), "OUTRO VENDEDOR");
    // The refused alteration is still open, so the name is corrected and saved without pressing
    // btnEditarClick again.
    janela->edtRazaoSocial->setText("OUTRO VENDEDOR ALTERADO");
    janela->btnSalvarClick();
    EXPECT_EQ(scalar("SELECT nome_razao || '|' || comissao::int || '|' || data_alt "
                     "FROM vendedor WHERE cnpj_cpf = '52998224725'"),
              "OUTRO VENDEDOR ALTERADO|0|261231");
}
} // namespace
