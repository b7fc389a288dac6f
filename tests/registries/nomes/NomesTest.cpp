/*
 * Drives the window of product names, brands and units through its button handlers against the
 * test database. A test inserts its rows, opens the window, picks an item with escolhe() and
 * listaClick(), sets the edits, queues the answers to the questions and then calls the save or
 * delete handler. The outcome is read back from the dialogs, the list, the tables and the change
 * log. The window's pBotao ties the steps together: "INC" while including, "ALT" while altering
 * and "NUL" at rest, and a save acts on whichever is set.
 */
#include "core/VarGlobais.h"
#include "registries/nomes/frm_Nomes.h"
#include "support/Logado.h"
#include "support/LogRecusado.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
class Nomes : public testsupport::Logado
{
protected:
    // The windows were built on raiz() and meios() of the fixture, so they go before the base is
    // torn down. A pointer whose window was never opened, or is already gone, is null, and
    // deleting null does nothing.
    void TearDown() override
    {
        delete nomes.data();
        delete marcas.data();
        delete unidades.data();
        testsupport::Logado::TearDown();
    }
    // The tests insert their rows before opening, so that the list shows them at once; a row
    // inserted later by plain SQL would need recarrega().
    TfrmNomes *abreNomes()
    {
        nomes = new TfrmNomes(raiz(), meios(), nomes::Cadastro::NomeProdutos);
        nomes->lista().mostra();
        return nomes;
    }
    TfrmNomes *abreMarcas()
    {
        marcas = new TfrmNomes(raiz(), meios(), nomes::Cadastro::Marcas);
        marcas->lista().mostra();
        return marcas;
    }
    TfrmNomes *abreUnidades()
    {
        unidades = new TfrmNomes(raiz(), meios(), nomes::Cadastro::Unidades);
        unidades->lista().mostra();
        return unidades;
    }
    // Keeps the display order, so comparing the result with a list checks the sorting as well as
    // the texts.
    static QStringList itens(const QListWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Makes the item current without calling the window's handler, so the tests call listaClick()
    // next to load the row into the edits. The assertion guards first() against an empty result,
    // but it returns from this helper alone: after a failure the test goes on with the earlier
    // choice.
    static void escolhe(QListWidget *l, const QString &texto)
    {
        const auto achados = l->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << texto.toStdString();
        l->setCurrentItem(achados.first());
    }
    // Joins a table's change-log rows in the order they were written, five fields each. A null
    // complemento would make the whole concatenation null and string_agg would skip the row, hence
    // the coalesce. With no rows the aggregate itself is null, which the tests compare with "".
    QString log(const QString &tabela)
    {
        return scalar("SELECT string_agg(campo || '|' || de_para || '|' || operacao || '|' || codigo || '|' || "
                      "coalesce(complemento, ''), ';' ORDER BY id_log) FROM log_alteracoes WHERE tabela = '" +
                      tabela + "'");
    }
    // QPointer turns null when its window is destroyed, which keeps TearDown() from deleting one
    // twice.
    QPointer<TfrmNomes> nomes;
    QPointer<TfrmNomes> marcas;
    QPointer<TfrmNomes> unidades;
};

TEST_F(Nomes, InclusionSavesHyphensAsBlanksAndRefusesCaseOnlyDuplicates)
{
    auto *w = abreNomes();
    EXPECT_EQ(w->lbl3->text(), "Total de nomes de produtos cadastrados: 0");
    w->btnNovoClick();
    EXPECT_EQ(w->pBotao, "INC");
    // The list is locked during an inclusion, so no other row can be chosen halfway through it.
    EXPECT_FALSE(w->lista().caixa()->isEnabled());
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe o nome do produto"});
    EXPECT_EQ(dialogs.lastTitle(), "Validação Nome do Produto");
    // The refusal of an empty name leaves the inclusion open, which is why the next save needs no
    // second btnNovoClick().
    EXPECT_EQ(w->pBotao, "INC");

    dialogs.clear();
    w->edtChave->setText("ARROZ-DOCE"); // pasted: the key filter never saw it
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso"});
    EXPECT_EQ(dialogs.lastTitle(), "Validação Nome de Produto");
    EXPECT_EQ(scalar("SELECT nomeproduto FROM nomeprodutos"), "ARROZ DOCE");
    // The list pads the id to four digits, so id 1 reads "0001".
    EXPECT_EQ(itens(w->lista().caixa()), QStringList{"0001 - ARROZ DOCE"});
    EXPECT_EQ(w->lbl3->text(), "Total de nomes de produtos cadastrados: 1");
    EXPECT_EQ(w->pBotao, "NUL");
    // the lists kept since login are reloaded
    EXPECT_TRUE(sessao().nomesProduto.join(u';').contains("ARROZ DOCE"))
        << sessao().nomesProduto.join(u';').toStdString();

    // The name differs from the stored one in case alone and must count as the same. Unlike the
    // empty name, this refusal ends the inclusion: pBotao is back to "NUL" afterwards.
    dialogs.clear();
    w->btnNovoClick();
    w->edtChave->setText("arroz doce");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Este nome de produto já existe no sistema"});
    EXPECT_EQ(scalar("SELECT count(*) FROM nomeprodutos"), "1");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(log("NomeProdutos"), ""); // inclusions are not logged
}

// The name index refusing a brand the check let through (pasted with a hyphen, kept with a blank) is the brand that
// exists, said as the check says it and not logged; any other failure of the insert is told and logged.
TEST_F(Nomes, ABrandRefusedByItsIndexIsSaidToExistAndOtherFailuresAreLogged)
{
    // The CHECK makes the insert fail for a reason other than a duplicate, and does so for one
    // chosen name. The row already there satisfies it, so the constraint can be added after the
    // insert.
    exec("INSERT INTO marcas (nomemarca) VALUES ('COCA COLA');"
         "ALTER TABLE marcas ADD CONSTRAINT marcas_teste_falha CHECK (nomemarca <> 'FALHA')");
    const struct
    {
        const char *nome;
        QStringList textos; // "title | text"
        QString erros;      // the error log's places
        // The value of pBotao after the save: an existing brand ends the inclusion, while a
        // database failure keeps it open so that the save can be tried again.
        const char *estado;
    } casos[] = {
        {"COCA-COLA", {"Validação Nome da Marca | Este nome de marca já existe no sistema"}, "", "NUL"},
        {"FALHA", {"Acesso ao Banco de Dados | Erro de Conexão c/ Servidor/Internet"}, "Erro Insert frm_Marcas, Marcas",
         "INC"},
    };
    auto *w = abreMarcas();
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Emptied for each case, so that the places read below belong to this save alone.
        exec("DELETE FROM erros");
        dialogs.clear();
        // A case that ends in "INC" leaves the inclusion open, and the next one goes on from
        // there. In the present order both cases press the button, since the first ends in "NUL".
        if (w->pBotao != "INC")
            w->btnNovoClick();
        w->edtChave->setText(QString::fromLatin1(c.nome)); // pasted: the key filter never saw it
        w->btnSalvarClick();
        QStringList textos;
        for (const auto &d : dialogs.shown())
            textos << d.title + " | " + d.text;
        EXPECT_EQ(textos, c.textos);
        EXPECT_EQ(scalar("SELECT coalesce(string_agg(chamada, ';' ORDER BY id_erro), '') FROM erros"), c.erros);
        EXPECT_EQ(w->pBotao, c.estado);
        // Neither case may add a row: "COCA-COLA" becomes "COCA COLA", which the index already
        // holds, and "FALHA" is stopped by the CHECK.
        EXPECT_EQ(scalar("SELECT string_agg(nomemarca, ',' ORDER BY id_marca) FROM marcas"), "COCA COLA");
    }
}

TEST_F(Nomes, TypingRefusesTheHyphenAndTurnsNamesToUpperCase)
{
    auto *w = abreMarcas();
    w->btnNovoClick();
    // keyClicks sends one key at a time, so the filter sees each of them and drops the hyphen:
    // "coca-cola" gives "COCACOLA". A text put in with setText() skips the filter and has its
    // hyphen turned into a blank on saving.
    QTest::keyClicks(w->edtChave, "coca-cola");
    EXPECT_EQ(w->edtChave->text(), "COCACOLA");

    auto *u = abreUnidades();
    u->btnNovoClick();
    // The description's filter drops the hyphen too but leaves the case as typed, unlike the
    // brand's.
    QTest::keyClicks(u->edtDescricao, "Quilo-grama");
    EXPECT_EQ(u->edtDescricao->text(), "Quilograma");
}

TEST_F(Nomes, SortButtonsRewriteTheItemsAndSortIdsAsTexts)
{
    // The ids are chosen to tell text order from number order: 10000 outgrows the four-digit
    // padding, and 7 is padded to "0007".
    exec("INSERT INTO marcas (id_marca, nomemarca) VALUES (2000, 'ZETA'), (10000, 'ALFA'), (7, 'MEIO')");
    auto *w = abreMarcas();
    // The first order is by name although the id is written first.
    EXPECT_EQ(itens(w->lista().caixa()), (QStringList{"10000 - ALFA", "0007 - MEIO", "2000 - ZETA"}));
    w->btnOrdenaNomeClick();
    EXPECT_EQ(itens(w->lista().caixa()), (QStringList{"ALFA - 10000", "MEIO - 0007", "ZETA - 2000"}));
    EXPECT_EQ(w->ordenadoPor, "nome");
    EXPECT_FALSE(w->btnOrdenaNome->isEnabled());
    // With the name in front, the click must still find the id in the item: "MEIO - 0007" gives id
    // 7, without its zeros, and the name "MEIO".
    escolhe(w->lista().caixa(), "MEIO - 0007");
    w->listaClick();
    EXPECT_EQ(w->edtId->text(), "7");
    EXPECT_EQ(w->edtChave->text(), "MEIO");

    w->btnOrdenaNumeroClick();
    // As texts, "0007" comes before "10000", and "10000" before "2000", because the first
    // differing characters decide. By number 2000 would come second.
    EXPECT_EQ(itens(w->lista().caixa()), (QStringList{"0007 - MEIO", "10000 - ALFA", "2000 - ZETA"}));
    // a reload keeps the text order, ids first
    ASSERT_TRUE(w->lista().recarrega());
    EXPECT_EQ(itens(w->lista().caixa()), (QStringList{"0007 - MEIO", "10000 - ALFA", "2000 - ZETA"}));
}

TEST_F(Nomes, AlterationIsLoggedFieldByField)
{
    // On an empty table the ids follow the insertion order, so FEIJAO is 1 and ARROZ is 2.
    exec("INSERT INTO nomeprodutos (nomeproduto) VALUES ('FEIJAO'), ('ARROZ')");
    auto *w = abreNomes();
    escolhe(w->lista().caixa(), "0001 - FEIJAO");
    w->listaClick();
    w->btnEditarClick();
    EXPECT_EQ(w->pBotao, "ALT");
    // the text of another row is refused
    w->edtChave->setText("arroz");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Esse nome de produto já existe no sistema"});
    EXPECT_EQ(scalar("SELECT nomeproduto FROM nomeprodutos WHERE id_nomeproduto = 1"), "FEIJAO");

    // After the refusal the row is chosen and opened for editing again before the next save.
    dialogs.clear();
    escolhe(w->lista().caixa(), "0001 - FEIJAO");
    w->listaClick();
    w->btnEditarClick();
    w->edtChave->setText("FEIJAO-PRETO");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
    EXPECT_EQ(scalar("SELECT nomeproduto FROM nomeprodutos WHERE id_nomeproduto = 1"), "FEIJAO PRETO");
    // De_para holds the name as stored, with the blank, while complemento repeats the text as it
    // stood in the edit, with the hyphen.
    EXPECT_EQ(log("NomeProdutos"), "nomeproduto|De: FEIJAO p/ FEIJAO PRETO|A|1| iD Produto: 1  Nome Produto: FEIJAO-PRETO");

    // an unchanged text is accepted: the row found is the row itself
    dialogs.clear();
    escolhe(w->lista().caixa(), "0002 - ARROZ");
    w->listaClick();
    w->btnEditarClick();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
}

TEST_F(Nomes, AlterationWithoutAChoiceRestsSoNoSaveFollows)
{
    auto *w = abreMarcas();
    // No listaClick() came before, so there is no row to alter and the handler must not enter
    // "ALT".
    w->btnEditarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione um nome de marca na lista abaixo."});
    EXPECT_EQ(dialogs.lastTitle(), "Alteração Marca");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_TRUE(w->lista().caixa()->isEnabled());
}

TEST_F(Nomes, AUsedBrandIsNotDeleted)
{
    // The product keeps its brand as the text '0000001' while NESTLE has the id 1, so the check
    // for use has to match the two forms.
    exec("INSERT INTO marcas (nomemarca) VALUES ('NESTLE'), ('SADIA');"
         "INSERT INTO produtos (descricao, id_marca) VALUES ('LEITE', '0000001')");
    auto *w = abreMarcas();
    escolhe(w->lista().caixa(), "0001 - NESTLE");
    w->listaClick();
    // Deleting asks twice, and the answers are taken in the order queued, so both must be in place
    // before the click.
    dialogs.answerYes(); // the base's question
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Não é possível excluir o registro pois existem registros de produtos relacionados ao mesmo"});
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão Marca de Produto");
    EXPECT_EQ(scalar("SELECT count(*) FROM marcas"), "2");

    dialogs.clear();
    escolhe(w->lista().caixa(), "0002 - SADIA");
    w->listaClick();
    dialogs.answerYes();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro excluído com sucesso"});
    EXPECT_EQ(itens(w->lista().caixa()), QStringList{"0001 - NESTLE"});
    // The deletion's row carries the operation E, the id as codigo and an empty complemento, which
    // leaves the bar at the end.
    EXPECT_EQ(log("Marcas"), "Exclusão|Id Marca: 2 Marca: SADIA|E|2|");

    dialogs.clear();
    escolhe(w->lista().caixa(), "0001 - NESTLE");
    w->listaClick();
    dialogs.answerYes();
    // NESTLE is still in use, yet a no to the second question ends with this message alone and not
    // with the one about related products.
    dialogs.answerNo();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro não deletado"});
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão Nome da Marca");
}

TEST_F(Nomes, UnitsAreKeyedByAbbreviationAndLogTheirDeletionOnce)
{
    exec("INSERT INTO unidades (siglaunidade, descunidade) VALUES ('KG', 'QUILOGRAMA'), ('UN', 'UNIDADE')");
    auto *w = abreUnidades();
    EXPECT_EQ(itens(w->lista().caixa()), (QStringList{"KG - QUILOGRAMA", "UN - UNIDADE"}));
    EXPECT_EQ(w->lbl3->text(), "Total de descrições de unidades cadastradas: 2");

    w->btnNovoClick();
    // The abbreviation decides, whatever its case: "kg" meets the stored KG even though the
    // descriptions differ.
    w->edtChave->setText("kg");
    w->edtDescricao->setText("Quilo");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Este nome de unidade já existe no sistema"});
    EXPECT_EQ(dialogs.lastTitle(), "Validação Nome de Unidade");

    dialogs.clear();
    escolhe(w->lista().caixa(), "KG - QUILOGRAMA");
    w->listaClick();
    // The item shows the abbreviation and not the id, yet the click has to bring the id, which the
    // update depends on below.
    EXPECT_EQ(w->edtId->text(), "1");
    w->btnEditarClick();
    // The abbreviation is the key of a unit, so an alteration leaves just the description open.
    EXPECT_FALSE(w->edtChave->isEnabled());
    EXPECT_TRUE(w->edtDescricao->isEnabled());
    w->edtDescricao->setText("QUILO-GRAMA");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
    // The alteration leaves a single blank, not null, in dat_exp and hora_exp; a null in either
    // would make the whole concatenation null.
    EXPECT_EQ(scalar("SELECT siglaunidade || '|' || descunidade || '|' || dat_exp || '|' || hora_exp FROM unidades "
                     "WHERE id_unidade = 1"),
              "KG|QUILO GRAMA| | ");

    // Drops what the alteration above logged, so that a second row for the deletion would show in
    // the comparison below.
    exec("DELETE FROM log_alteracoes");
    dialogs.clear();
    escolhe(w->lista().caixa(), "UN - UNIDADE");
    w->listaClick();
    dialogs.answerYes();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro excluído com sucesso"});
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão Nome de Unidade");
    EXPECT_EQ(log("Unidades"), "Exclusão|Id 2 Descrição: UNIDADE|E|2|");
    EXPECT_EQ(scalar("SELECT count(*) FROM unidades"), "1");
}

// A change-log row the database refuses takes the alteration or the deletion back, and says so.
using NomesLog = testsupport::ComLogRecusado<Nomes>;

TEST_F(NomesLog, AChangeLogRefusedKeepsTheBrandAsItWas)
{
    exec("INSERT INTO marcas (nomemarca) VALUES ('NESTLE'), ('SADIA')");
    auto *w = abreMarcas();
    // Called after the brands are inserted and the window is open, so that the refusal meets just
    // the two acts below.
    recusaLog();
    confere({{"alteração",
              [&]
              {
                  escolhe(w->lista().caixa(), "0001 - NESTLE");
                  w->listaClick();
                  w->btnEditarClick();
                  w->edtChave->setText("NESTLE BRASIL");
                  w->btnSalvarClick();
              },
              testsupport::NaoAlterado, "Validação Nome da Marca"},
             {"exclusão",
              [&]
              {
                  escolhe(w->lista().caixa(), "0002 - SADIA");
                  w->listaClick();
                  dialogs.answerYes(); // the base's question
                  dialogs.answerYes();
                  w->btnDeletarClick();
              },
              testsupport::NaoExcluido, "Exclusão Nome da Marca"}},
            {},
            [&]
            {
                // The same for both acts: the first brand keeps its old name and the second is
                // still there, so the change and its log row stand or fall together.
                EXPECT_EQ(scalar("SELECT string_agg(nomemarca, ',' ORDER BY id_marca) FROM marcas"), "NESTLE,SADIA");
                w->btnDesfazClick();
            });
}
} // namespace
