#include "core/FormRegistry.h"
#include "platform/ui/StringGrid.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/devolucoes/frm_Destinos.h"
#include "registries/devolucoes/frm_MotivoDevolucao.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
// The expense look-up as the suppliers' folder builds it: the chosen category in edtCategoria/edtDescCategoria,
// handed back as the look-up's row.
class ConsDespTeste : public QDialog, public consulta::Devolve<ContaConsultada>
{
public:
    explicit ConsDespTeste(QWidget *parent) : QDialog(parent)
    {
        c = new QLineEdit(QStringLiteral("02.01.03"), this);
        c->setObjectName(QStringLiteral("edtCategoria"));
        d = new QLineEdit(QStringLiteral("FRETES"), this);
        d->setObjectName(QStringLiteral("edtDescCategoria"));
    }
    std::optional<ContaConsultada> escolhida() const override
    {
        return ContaConsultada{c->text(), d->text(), {}, {}, {}, {}};
    }

private:
    QLineEdit *c;
    QLineEdit *d;
};

class Devolucoes : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        testsupport::Logado::SetUp();
        forms::registerClass(QStringLiteral("TfrmConsDesp"), [](QWidget *o, const janelas::Meios &) { return new ConsDespTeste(o); });
    }
    void TearDown() override
    {
        delete m.data();
        delete d.data();
        forms::unregisterClass(QStringLiteral("TfrmConsDesp"));
        testsupport::Logado::TearDown();
    }
    template <class W> void clica(W *w, int linha)
    {
        w->lista().grade()->setRow(linha);
        w->lista().clica();
    }
    QString log()
    {
        return scalar("SELECT string_agg(tabela || '|' || campo || '|' || de_para || '|' || operacao || '|' || codigo "
                      "|| '|' || coalesce(complemento, ''), ';' ORDER BY id_log) FROM log_alteracoes");
    }
    QPointer<TfrmMotivoDevolucao> m;
    QPointer<TfrmDestinos> d;
};

TEST_F(Devolucoes, ReturnReasonsAreIncludedAlteredAndDeletedWithTheirLog)
{
    m = new TfrmMotivoDevolucao(raiz(), meios());
    m->show();
    m->btnNovoClick();
    m->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe a descrição da devolução."});
    m->edtDescricao->setText("AVARIA");
    m->edtCC->setText("   ");
    m->edtCD->setText("3.1.1");
    m->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro gravado com sucesso");
    EXPECT_EQ(scalar("SELECT id_ddm || '|' || desc_ddm || '|' || cc_cred || '|' || cc_deb FROM devolucoes"),
              "1|AVARIA||3.1.1");
    EXPECT_EQ(m->lista().total()->text(), "Total de registros: 1");
    EXPECT_EQ(m->lista().grade()->Cells(1, 1), "AVARIA");
    EXPECT_EQ(log(), "");

    clica(m.data(), 1);
    m->btnEditarClick();
    ASSERT_EQ(m->pBotao, "ALT");
    m->edtDescricao->setText("  ");
    dialogs.clear();
    m->btnSalvarClick(); // an alteration may not blank the description
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe a descrição da devolução."});
    EXPECT_EQ(m->pBotao, "ALT");
    m->edtDescricao->setText("AVARIA NO TRANSPORTE");
    m->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro alterado com sucesso.");
    EXPECT_EQ(log(), "Devolucoes|desc_ddm|De: AVARIA p/ AVARIA NO TRANSPORTE|A|1|Id: 1 Desc: AVARIA NO TRANSPORTE");

    exec("DELETE FROM log_alteracoes");
    clica(m.data(), 1);
    dialogs.clear();
    dialogs.answerYes();
    m->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro excluido com sucesso"});
    EXPECT_EQ(log(), "Devolucoes|Exclusão|Id 1 Desc: AVARIA NO TRANSPORTE|E|1|");
    EXPECT_EQ(scalar("SELECT count(*) FROM devolucoes"), "0");
}

TEST_F(Devolucoes, AReasonDeletedMeanwhileIsReported)
{
    exec("INSERT INTO devolucoes (desc_ddm, cc_cred, cc_deb) VALUES ('VENCIDO', '', '')");
    m = new TfrmMotivoDevolucao(raiz(), meios());
    m->show();
    clica(m.data(), 1);
    exec("DELETE FROM devolucoes");
    dialogs.answerYes();
    m->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Este registro de devolução não existe no sistema"});
    EXPECT_EQ(log(), "");
    EXPECT_EQ(m->pBotao, "NUL");
}

// Each window keeps its own record's before-image: a reason and a destination in alteration at once, saved in
// either order, each logs its own table, column and values.
TEST_F(Devolucoes, TwoWindowsInAlterationAtOnceEachLogTheirOwnRecord)
{
    for (const bool motivoPrimeiro : {true, false})
    {
        SCOPED_TRACE(motivoPrimeiro ? "motivo primeiro" : "destino primeiro");
        exec("DELETE FROM log_alteracoes; DELETE FROM devolucoes; DELETE FROM destinos; "
             "INSERT INTO devolucoes (id_ddm, desc_ddm) VALUES (1, 'AVARIA'); "
             "INSERT INTO destinos (id_dest, desc_dest, despesa) VALUES (1, 'LIXO', '09.09.09')");
        m = new TfrmMotivoDevolucao(raiz(), meios());
        m->show();
        d = new TfrmDestinos(raiz(), meios());
        d->show();
        clica(m.data(), 1);
        m->btnEditarClick();
        clica(d.data(), 1);
        d->btnEditarClick();
        ASSERT_EQ(m->pBotao, "ALT");
        ASSERT_EQ(d->pBotao, "ALT");
        m->edtDescricao->setText("AVARIA NO TRANSPORTE");
        d->edtDescricao->setText("DESCARTE");
        if (motivoPrimeiro)
            m->btnSalvarClick();
        d->btnSalvarClick();
        if (!motivoPrimeiro)
            m->btnSalvarClick();
        EXPECT_EQ(scalar("SELECT string_agg(tabela || '|' || campo || '|' || de_para || '|' || codigo, ';' "
                         "ORDER BY tabela) FROM log_alteracoes"),
                  "Destinos|desc_dest|De: LIXO p/ DESCARTE|1;Devolucoes|desc_ddm|De: AVARIA p/ AVARIA NO TRANSPORTE|1");
        delete m.data();
        delete d.data();
    }
}

TEST_F(Devolucoes, DestinationsWithTheExpenseLookUp)
{
    exec("INSERT INTO despesas (id_despesa, desc_desp) VALUES ('02.01.03', 'FRETES'); "
         "INSERT INTO destinos (desc_dest, despesa) VALUES ('DOACAO', '09.09.09')");
    d = new TfrmDestinos(raiz(), meios());
    d->show();
    // a destination whose expense left the chart is still listed
    EXPECT_EQ(d->lista().grade()->Rows(1), (QStringList{"1", "DOACAO", "09.09.09", ""}));
    EXPECT_EQ(d->lista().total()->text(), "Total de destinos cadastrados: 1");

    d->btnNovoClick();
    d->edtDescricao->setText("PERDA");
    d->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe uma descrição do destino e o código da despesa."});
    dialogs.answerModal([](QDialog *) { return 0; });
    d->btnBuscaDespClick();
    EXPECT_EQ(d->edtDespesa->text() + "|" + d->edtDescDesp->text(), "02.01.03|FRETES");
    d->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro gravado com sucesso");
    EXPECT_EQ(d->lista().grade()->Rows(2), (QStringList{"2", "PERDA", "02.01.03", "FRETES"}));

    clica(d.data(), 1);
    d->btnEditarClick();
    d->edtDescricao->setText("DOACAO ONG");
    dialogs.answerModal([](QDialog *) { return 0; });
    d->btnBuscaDespClick();
    d->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro alterado com sucesso");
    EXPECT_EQ(log(), "Destinos|desc_dest|De: DOACAO p/ DOACAO ONG|A|1|Id: 1 Desc: DOACAO ONG;"
                     "Destinos|despesa|De: 09.09.09 p/ 02.01.03|A|1|Id: 1 Desc: DOACAO ONG");

    exec("DELETE FROM log_alteracoes");
    clica(d.data(), 2);
    dialogs.answerNo();
    d->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Exclusão de registro cancelada.");
    clica(d.data(), 2);
    dialogs.answerYes();
    d->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro de destino excluido com sucesso.");
    EXPECT_EQ(log(), "Destinos|Exclusão|Id 2 Descrição: PERDA Desp.02.01.03|E|2|");
    EXPECT_FALSE(d->btnEditar->isEnabled());
}

// A change-log row the database refuses takes the alteration or the deletion back in both windows, and says so.
using DevolucoesLog = testsupport::ComLogRecusado<Devolucoes>;

TEST_F(DevolucoesLog, AChangeLogRefusedKeepsReasonsAndDestinationsAsTheyWere)
{
    exec("INSERT INTO devolucoes (desc_ddm, cc_cred, cc_deb) VALUES ('VENCIDO', '', ''); "
         "INSERT INTO destinos (desc_dest, despesa) VALUES ('DOACAO', '09.09.09')");
    recusaLog();
    m = new TfrmMotivoDevolucao(raiz(), meios());
    m->show();
    d = new TfrmDestinos(raiz(), meios());
    d->show();
    const auto tabelas = [&]
    {
        return scalar("SELECT (SELECT string_agg(desc_ddm, ',') FROM devolucoes) || '|' || "
                      "(SELECT string_agg(desc_dest, ',') FROM destinos)");
    };
    const auto altera = [&](auto *w)
    {
        clica(w, 1);
        w->btnEditarClick();
        w->edtDescricao->setText("OUTRA");
        w->btnSalvarClick();
    };
    const auto exclui = [&](auto *w)
    {
        clica(w, 1);
        dialogs.answerYes();
        w->btnDeletarClick();
    };
    confere({{"motivo alterado", [&] { altera(m.data()); }, testsupport::NaoAlterado, "Validação devolução"},
             {"motivo excluído", [&] { exclui(m.data()); }, testsupport::NaoExcluido, "Exclusão devolução"},
             {"destino alterado", [&] { altera(d.data()); }, testsupport::NaoAlterado},
             {"destino excluído", [&] { exclui(d.data()); }, testsupport::NaoExcluido}},
            "Cadastro destinos",
            [&]
            {
                EXPECT_EQ(tabelas(), "VENCIDO|DOACAO");
                m->btnDesfazClick();
                d->btnDesfazClick();
            });
}
} // namespace
