#include "platform/ui/StringGrid.h"
#include "registries/fiscal/frm_ConsCbsIbs.h"
#include "registries/fiscal/frm_PerfilCbsIbs.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
const char *const Colunas = "cst_ibs_cbs || '|' || class_ibs_cbs || '|' || pcbs || '|' || pred_cbs || '|' || "
                            "pefet_cbs || '|' || pis || '|' || pibs_mun || '|' || pibs_suf || '|' || descr || '|' || "
                            "cst_is || '|' || class_is";

class PerfilCbsIbs : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO ibs_cbs (cst_ibs_cbs, class_ibs_cbs, pcbs, pred_cbs, pefet_cbs, cst_is, class_is, pis, "
             "pibs_mun, descr) VALUES ('200', '000001', 0.9, 60, 0.36, '', '', 0, 0.1, 'REDUZIDA'), "
             "('000', '000001', 0.9, 0, 0.9, '', '', 0, 0.1, 'INTEGRAL')");
        w = std::make_unique<TfrmPerfilCbsIbs>(raiz(), meios());
        testsupport::mostra(*w);
    }
    void TearDown() override
    {
        w.reset();
        Logado::TearDown();
    }
    void novo(const QString &cst, const QString &classe, const QString &cbs)
    {
        w->btnNovoClick();
        w->edtCst->setText(cst);
        w->edtClass->setText(classe);
        w->edtPerCbs->setText(cbs);
        w->MemoDesc->setPlainText("NOVO");
    }
    std::unique_ptr<TfrmPerfilCbsIbs> w;
};

TEST_F(PerfilCbsIbs, ShowListsByCstAndTakesTheFirstRow)
{
    EXPECT_EQ(w->StringGrid->RowCount(), 10);
    EXPECT_EQ(w->StringGrid->Rows(1).mid(1, 6), QStringList({"000", "000001", "0.9000", "0.0000", "0.9000", "0.0000"}));
    EXPECT_EQ(w->StringGrid->Cells(13, 2), "REDUZIDA");
    EXPECT_EQ(w->StringGrid->Cells(0, 0), " Id");
    EXPECT_EQ(w->edtCst->text(), "000");
    EXPECT_EQ(w->MemoDesc->toPlainText(), "INTEGRAL");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_FALSE(w->edtPerCbs->isEnabled());
}

TEST_F(PerfilCbsIbs, InsertZeroFillsCstAndClassificationAndRefusesADuplicatePair)
{
    novo("1", "12", "0,9");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(scalar(QString("SELECT ") + Colunas + " FROM ibs_cbs WHERE descr = 'NOVO'"),
              "001|000012|0.9000|0.0000|0.0000|0.0000|0.0000|0.0000|NOVO||");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(w->StringGrid->Cells(1, 1), "000");
    EXPECT_EQ(w->StringGrid->Cells(1, 2), "001");

    novo("200", "1", "5");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Cst / Classificação já Cadastrado"});
    EXPECT_EQ(w->pBotao, "INC");
    EXPECT_EQ(scalar("SELECT count(*) FROM ibs_cbs"), "3");
}

TEST_F(PerfilCbsIbs, AlterationChangesTheRatesOnlyAndNoLog)
{
    w->StringGrid->setCurrentIndex(w->StringGrid->model()->index(1, 0));
    w->StringGridClick();
    w->btnEditarClick();
    EXPECT_FALSE(w->edtCst->isEnabled());
    EXPECT_TRUE(w->edtPerCbs->isEnabled());
    w->edtRedCbs->setText("40");
    w->edtPerIs->setText("");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(scalar(QString("SELECT ") + Colunas + " FROM ibs_cbs WHERE cst_ibs_cbs = '200'"),
              "200|000001|0.9000|40.0000|0.3600|0.0000|0.1000|0.0000|REDUZIDA||");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
    EXPECT_EQ(w->pBotao, "NUL");
}

TEST_F(PerfilCbsIbs, AFailedUniquenessTestOrWriteKeepsTheEntry)
{
    exec("ALTER TABLE ibs_cbs RENAME TO ibs_cbs_fora");
    novo("410", "999", "1");
    dialogs.answerYes();
    w->btnSalvarClick();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().at(0), "Erro de Conexão c/ Servidor/Internet");
    EXPECT_NE(dialogs.messages().at(1), "Cst / Classificação já Cadastrado");
    EXPECT_EQ(w->pBotao, "INC");
    EXPECT_EQ(w->edtCst->text(), "410");
    EXPECT_EQ(scalar("SELECT count(*) FROM erros WHERE chamada = 'Erro, PerfilCbsIbs'"), "1");

    exec("ALTER TABLE ibs_cbs_fora RENAME TO ibs_cbs; ALTER TABLE ibs_cbs ADD CHECK (pcbs < 1)");
    dialogs.clear();
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages().value(0), "Erro de Conexão c/ Servidor/Internet");
    EXPECT_EQ(w->pBotao, "INC");
    EXPECT_EQ(w->edtPerCbs->text(), "1");

    w->edtPerCbs->setText("0,5");
    dialogs.clear();
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(scalar("SELECT pcbs FROM ibs_cbs WHERE cst_ibs_cbs = '410'"), "0.5000");
}

TEST_F(PerfilCbsIbs, DeletionConfirmedRemovesTheRow)
{
    dialogs.answerNo();
    w->btnDeletarClick();
    EXPECT_EQ(scalar("SELECT count(*) FROM ibs_cbs"), "2");
    w->StringGrid->setCurrentIndex(w->StringGrid->model()->index(1, 0));
    w->StringGridClick();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.shown().front().text, "Confirma Exclusão ?");
    EXPECT_EQ(scalar("SELECT string_agg(cst_ibs_cbs, ',') FROM ibs_cbs"), "000");
    EXPECT_EQ(w->StringGrid->Cells(1, 1), "000");
    EXPECT_EQ(w->StringGrid->Cells(0, 2), "");
}

TEST_F(PerfilCbsIbs, LookUpGivesTheFirstRowOrTheClickedOne)
{
    TfrmConsCbsIbs c(raiz(), meios());
    testsupport::mostra(c);
    EXPECT_FALSE(c.edtId->isEnabled());
    EXPECT_EQ(c.edtCst->text() + "|" + c.edtClass->text() + "|" + c.edtPerCbs->text(), "000|000001|0.9000");
    c.StringGrid->setCurrentIndex(c.StringGrid->model()->index(1, 0));
    c.StringGridClick();
    EXPECT_EQ(c.edtCst->text() + "|" + c.edtRedCbs->text() + "|" + c.edtIbsMun->text(), "200|60.0000|0.1000");

    exec("DELETE FROM ibs_cbs");
    TfrmConsCbsIbs vazio(raiz(), meios());
    testsupport::mostra(vazio);
    EXPECT_EQ(vazio.edtId->text() + vazio.edtCst->text(), "");
}
} // namespace
