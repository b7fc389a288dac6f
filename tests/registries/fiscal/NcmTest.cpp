#include "platform/ui/StringGrid.h"
#include "registries/fiscal/frm_ConsNCM.h"
#include "registries/fiscal/frm_NCM.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
class Ncm : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO ncm VALUES ('22030000', 'CERVEJAS DE MALTE'), ('04011010', 'LEITE UHT'), "
             "('22021000', 'AGUAS MINERAIS')");
        w = std::make_unique<TfrmNCM>(raiz(), meios());
        w->lista().mostra();
    }
    void TearDown() override
    {
        w.reset();
        Logado::TearDown();
    }
    void escolhe(const QString &codigo)
    {
        for (int i = 0; i < w->lstNcm->count(); ++i)
            if (w->lstNcm->item(i)->text().startsWith(codigo))
                w->lstNcm->setCurrentRow(i);
        w->lstNcmClick();
    }
    QStringList itens() const
    {
        QStringList l;
        for (int i = 0; i < w->lstNcm->count(); ++i)
            l << w->lstNcm->item(i)->text();
        return l;
    }
    void inclui(const QString &codigo, const QString &descricao)
    {
        w->btnNovoClick();
        w->mskNCM->setText(codigo);
        w->edtDescNcm->setText(descricao);
        w->btnSalvarClick();
    }
    std::unique_ptr<TfrmNCM> w;
};

TEST_F(Ncm, ShowListsTheCodesInCodeOrderAndAClickShowsTheCodeWithDots)
{
    EXPECT_EQ(itens(), QStringList({"04011010 | LEITE UHT", "22021000 | AGUAS MINERAIS", "22030000 | CERVEJAS DE MALTE"}));
    EXPECT_EQ(w->lbl3->text(), "Total de códigos de NCM cadastradas: 3");
    escolhe("2203");
    EXPECT_EQ(w->mskNCM->text(), "2203.00.00");
    EXPECT_EQ(w->edtDescNcm->text(), "CERVEJAS DE MALTE");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_FALSE(w->edtDescNcm->isEnabled());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Ncm, InsertCheckesTheDescriptionTheEightDigitsAndDuplicates)
{
    struct Caso
    {
        const char *codigo, *descricao, *mensagem, *estado;
    };
    const Caso casos[] = {
        {"85171231", "", "Informe o código de NCM e sua descrição", "INC"},
        {"8517123", "TELEFONES", "Informe o código de NCM corretamente", "INC"},
        {"22030000", "OUTRA", "Este código de NCM já existe no sistema", "NUL"},
        {"85171231", "TELEFONES", "Registro gravado com sucesso", "NUL"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.mensagem);
        dialogs.clear();
        inclui(c.codigo, c.descricao);
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem});
        EXPECT_EQ(dialogs.lastTitle(), "Validação NCM");
        EXPECT_EQ(w->pBotao, c.estado);
        w->btnDesfazClick();
    }
    EXPECT_EQ(scalar("SELECT string_agg(id_ncm || '=' || descncm, ';' ORDER BY id_ncm) FROM ncm"),
              "04011010=LEITE UHT;22021000=AGUAS MINERAIS;22030000=CERVEJAS DE MALTE;85171231=TELEFONES");
    EXPECT_EQ(w->lbl3->text(), "Total de códigos de NCM cadastradas: 4");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

TEST_F(Ncm, AlterationIsLoggedFromBeforeToAfter)
{
    w->btnEditarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione um NCM na lista ao lado");
    EXPECT_EQ(dialogs.lastTitle(), "Alteração NCM");
    EXPECT_EQ(w->pBotao, "NUL");

    escolhe("0401");
    w->btnEditarClick();
    EXPECT_EQ(w->pBotao, "ALT");
    EXPECT_FALSE(w->mskNCM->isEnabled());
    EXPECT_TRUE(w->edtDescNcm->isEnabled());
    w->edtDescNcm->setText("LEITE UHT INTEGRAL");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro alterado com sucesso");
    EXPECT_EQ(scalar("SELECT descncm FROM ncm WHERE id_ncm = '04011010'"), "LEITE UHT INTEGRAL");
    EXPECT_EQ(scalar("SELECT tabela || '|' || campo || '|' || de_para || '|' || operacao || '|' || codigo || '|' || "
                     "complemento FROM log_alteracoes"),
              "Ncm|descncm|De: LEITE UHT p/ LEITE UHT INTEGRAL|A|04011010| NCM: 0401.10.10  Descrição: LEITE UHT "
              "INTEGRAL");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_TRUE(w->mskNCM->text().remove('.').trimmed().isEmpty());
}

TEST_F(Ncm, DeletionAsksForASelectionThenConfirmsAndIsLogged)
{
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione um código de NCM na lista abaixo"});
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão NCM");

    escolhe("2202");
    dialogs.answerNo();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro não deletado");
    EXPECT_EQ(scalar("SELECT count(*) FROM ncm"), "3");

    escolhe("2202");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.shown().at(dialogs.shown().size() - 2).text, "Tem certeza que deseja excluir o registro ???");
    EXPECT_EQ(dialogs.lastMessage(), "Registro excluído com sucesso");
    EXPECT_EQ(scalar("SELECT count(*) FROM ncm WHERE id_ncm = '22021000'"), "0");
    EXPECT_EQ(scalar("SELECT tabela || '|' || campo || '|' || operacao || '|' || de_para || '|' || codigo FROM "
                     "log_alteracoes"),
              "Ncm|Exclusão|E| NCM: 2202.10.00  Descrição: AGUAS MINERAIS|22021000");
    EXPECT_EQ(itens().size(), 2);
    EXPECT_TRUE(w->edtDescNcm->text().isEmpty());
}

TEST_F(Ncm, LookUpClosedAtOnceIsEmptyAndGivesTheClickedRowOrNode)
{
    TfrmConsNCM c(raiz(), meios());
    testsupport::mostra(c);
    EXPECT_EQ(c.StringGrid->RowCount(), 4);
    EXPECT_EQ(c.StringGrid->Rows(1), QStringList({"04011010", "LEITE UHT"}));
    EXPECT_EQ(c.lbl3->text(), "Total de códigos de NCM cadastradas: 3");
    c.close();
    EXPECT_EQ(c.edt_IdNCM->text(), "");
    EXPECT_EQ(c.edt_Desc->text(), "");

    c.StringGrid->setCurrentIndex(c.StringGrid->model()->index(2, 0));
    c.StringGridClick();
    EXPECT_EQ(c.edt_IdNCM->text() + "|" + c.edt_Desc->text(), "22030000|CERVEJAS DE MALTE");

    c.edtBusca->setText("agua");
    c.btnBuscaClick();
    ASSERT_EQ(c.tvBusca->topLevelItemCount(), 1);
    EXPECT_EQ(c.tvBusca->topLevelItem(0)->text(0), "22021000 - AGUAS MINERAIS");
    c.tvBusca->setCurrentItem(c.tvBusca->topLevelItem(0));
    c.tvBuscaClick();
    EXPECT_EQ(c.edt_IdNCM->text() + "|" + c.edt_Desc->text(), "22021000|AGUAS MINERAIS");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Ncm, TreeSearchWithoutMatchSaysSoAndWildcardsAreText)
{
    TfrmConsNCM c(raiz(), meios());
    testsupport::mostra(c);
    for (const char *busca : {"VINHO", "%", "_"})
    {
        dialogs.clear();
        c.edtBusca->setText(busca);
        c.btnBuscaClick();
        EXPECT_EQ(c.tvBusca->topLevelItemCount(), 0) << busca;
        EXPECT_EQ(dialogs.messages(), QStringList{"Não existem resultados para esta busca."});
        EXPECT_EQ(dialogs.lastTitle(), "Consulta NCM");
    }
}

TEST_F(Ncm, EnterInTheDescriptionRefinesTheGridAndTakesItsFirstRow)
{
    TfrmConsNCM c(raiz(), meios());
    testsupport::mostra(c);
    c.edt_Desc->setText("ua");
    c.edt_DescEnter();
    EXPECT_EQ(c.StringGrid->RowCount(), 2);
    EXPECT_EQ(c.StringGrid->Rows(1), QStringList({"22021000", "AGUAS MINERAIS"}));
    EXPECT_EQ(c.edt_IdNCM->text(), "22021000");
}

// A change-log row the database refuses takes the alteration or the deletion back, and says so.
using NcmLog = testsupport::ComLogRecusado<Ncm>;

TEST_F(NcmLog, AChangeLogRefusedKeepsTheCodeAsItWas)
{
    recusaLog();
    const auto ncms = [&] { return scalar("SELECT string_agg(id_ncm || '=' || descncm, ';' ORDER BY id_ncm) FROM ncm"); };
    const QString antes = ncms();
    confere({{"alteração",
              [&]
              {
                  escolhe("0401");
                  w->btnEditarClick();
                  w->edtDescNcm->setText("LEITE UHT INTEGRAL");
                  w->btnSalvarClick();
              },
              testsupport::NaoAlterado},
             {"exclusão",
              [&]
              {
                  escolhe("2202");
                  dialogs.answerYes();
                  w->btnDeletarClick();
              },
              testsupport::NaoExcluido, "Exclusão NCM"}},
            "Validação NCM",
            [&]
            {
                EXPECT_EQ(ncms(), antes);
                w->btnDesfazClick();
            });
}
} // namespace
