#include "registries/fiscal/frm_PerfilFiscal.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
class PerfilFiscal : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        w = std::make_unique<TfrmPerfilFiscal>(raiz(), meios());
        testsupport::mostra(*w);
    }
    void TearDown() override
    {
        w.reset();
        Logado::TearDown();
    }
    void novo(const QString &descricao, const QString &cst, const QString &icms, const QString &reducao,
              int credito = 0)
    {
        w->btnNovoClick();
        w->edtDescricaoPerfil->setText(descricao);
        w->cmbCST->setCurrentIndex(item(w->cmbCST, cst + " - "));
        w->edtICMS->setText(icms);
        w->edtReducICMS->setText(reducao);
        w->edtFECP->setText("2,00");
        w->setCredito(credito);
    }
    QStringList itens() const
    {
        QStringList l;
        for (int i = 0; i < w->cmbDescPerfil->count(); ++i)
            l << w->cmbDescPerfil->itemText(i);
        return l;
    }
    std::unique_ptr<TfrmPerfilFiscal> w;
};

TEST_F(PerfilFiscal, SaveAppliesTheRulesOfEachCst)
{
    struct Caso
    {
        const char *cst, *icms, *reducao, *mensagem, *titulo, *gravado;
    };
    // gravado: icms|redbc|cred_icms as stored; empty when nothing is written
    const Caso casos[] = {
        {"00", "", "5", "Informe o % ICMS para Cst 00", "ICMS Cst 00", ""},
        {"00", "18,00", "5", "Registro gravado com sucesso", "Perfil fiscal", "18.0000|0.0000|1"},
        {"20", "18", "", "Informe o % Redução para Cst 20", "ICMS Cst 20", ""},
        {"20", "", "33,33", "Informe o % ICMS para Cst 20", "ICMS Cst 20", ""},
        {"20", "12", "33,33", "Registro gravado com sucesso", "Perfil fiscal", "12.0000|33.3300|0"},
        {"40", "18", "10", "Registro gravado com sucesso", "Perfil fiscal", "0.0000|10.0000|0"},
        {"60", "7", "", "Registro gravado com sucesso", "Perfil fiscal", "0.0000|0.0000|0"},
        {"10", "", "", "Registro gravado com sucesso", "Perfil fiscal", "0.0000|0.0000|0"},
        {"EX", "4", "", "Registro gravado com sucesso", "Perfil fiscal", "4.0000|0.0000|0"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.cst) + " " + c.mensagem);
        exec("DELETE FROM perfil_fiscal");
        dialogs.clear();
        novo("PERFIL " + QString(c.cst), c.cst, c.icms, c.reducao);
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem});
        EXPECT_EQ(dialogs.lastTitle(), c.titulo);
        EXPECT_EQ(scalar("SELECT icms || '|' || redbc || '|' || cred_icms FROM perfil_fiscal"), c.gravado);
        EXPECT_EQ(w->pBotao, QString(c.gravado).isEmpty() ? "INC" : "NUL");
        w->btnDesfazClick();
    }
    EXPECT_EQ(scalar("SELECT desc_perfil || '|' || cst || '|' || fecp || '|' || exporta || '|' || mod_bc FROM "
                     "perfil_fiscal"),
              "PERFIL EX|EX|2.0000||3");
}

TEST_F(PerfilFiscal, ChooserIsSortedAsTextAndShowsTheProfileReadOnly)
{
    exec("INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms, exporta, "
         "mod_bc) VALUES (2, 'TRIBUTADO 18', 18, '00', 0, 2, 1, '', 3), (10, 'REDUZIDO', 12, '20', 33.33, 0, 0, "
         "'X', 1)");
    w->CarregaPerfis();
    EXPECT_EQ(itens(), QStringList({"10 - REDUZIDO", "2 - TRIBUTADO 18"}));
    w->cmbDescPerfil->setCurrentIndex(0);
    w->cmbDescPerfilChange();
    EXPECT_EQ(w->edtId->text(), "10");
    EXPECT_EQ(w->cmbCST->currentText(), "20 - Tributada c/Redução de Base");
    EXPECT_EQ(w->edtICMS->text(), "12,00");
    EXPECT_EQ(w->edtReducICMS->text(), "33,33");
    EXPECT_EQ(w->edtFECP->text(), "0,00");
    EXPECT_EQ(w->credito(), 0);
    EXPECT_EQ(w->cmbICMSNormal->currentText(), "1 - Pauta(Valor)");
    EXPECT_EQ(w->edtExportacao->text(), "X");
    EXPECT_FALSE(w->edtDescricaoPerfil->isEnabled());
    EXPECT_FALSE(w->btnEditar->isEnabled());
    EXPECT_TRUE(w->btnNovo->isEnabled());
}

TEST_F(PerfilFiscal, DeletionLogsOnlyWhatTheFunctionDeleted)
{
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe o código do perfil fiscal."});

    exec("INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst) VALUES (12, 'EM USO', 18, '00'), "
         "(13, 'LIVRE', 7, '00');"
         "INSERT INTO produtos (descricao, perfil_fiscal) VALUES ('ARROZ', 12)");
    struct Caso
    {
        const char *id, *resposta;
    };
    const Caso casos[] = {
        {"12", "Perfil fiscal em uso no cadastro de produtos."},
        {"99", "Perfil fiscal não encontrado."},
        {"1,3", "Registro de perfil excluido com sucesso.\nOk"},
    };
    for (const Caso &c : casos)
    {
        dialogs.clear();
        w->edtId->setText(c.id);
        w->edtDescricaoPerfil->setText("LIVRE");
        dialogs.answerYes();
        w->btnDeletarClick();
        EXPECT_EQ(dialogs.lastMessage(), c.resposta);
        EXPECT_EQ(dialogs.lastTitle(), "Perfil fiscal");
        EXPECT_EQ(w->edtId->text(), "");
    }
    EXPECT_EQ(scalar("SELECT string_agg(id_perfil_fiscal::text, ',') FROM perfil_fiscal"), "12");
    EXPECT_EQ(scalar("SELECT string_agg(tabela || '|' || operacao || '|' || de_para || '|' || codigo, ';') FROM "
                     "log_alteracoes"),
              "Perfil_Fiscal|E| Cód.Perfil_Fiscal 13  Descrição LIVRE|13");

    dialogs.clear();
    w->edtId->setText("12");
    dialogs.answerNo();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Exclusão de registro cancelada.");
}

// A change-log row the database refuses takes the deletion back, and says so.
using PerfilFiscalLog = testsupport::ComLogRecusado<PerfilFiscal>;

TEST_F(PerfilFiscalLog, AChangeLogRefusedKeepsTheProfile)
{
    exec("INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst) VALUES (13, 'LIVRE', 7, '00')");
    recusaLog();
    confere({{"exclusão",
              [&]
              {
                  w->edtId->setText("13");
                  w->edtDescricaoPerfil->setText("LIVRE");
                  dialogs.answerYes();
                  w->btnDeletarClick();
              },
              testsupport::NaoExcluido}},
            "Perfil fiscal");
    EXPECT_EQ(scalar("SELECT string_agg(id_perfil_fiscal::text, ',') FROM perfil_fiscal"), "13");
}
} // namespace
