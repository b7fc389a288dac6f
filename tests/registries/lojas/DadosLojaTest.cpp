#include "registries/lojas/frm_DadosLoja.h"
#include "support/FalhasBanco.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
class DadosLoja : public testsupport::Logado
{
protected:
    // A user of store 01 only, in a chain of two stores.
    Usuario usuarioLogado() const override
    {
        return {QStringLiteral("maria"), QStringLiteral("MARIA"), QStringLiteral("8416"), {QStringLiteral("01")}};
    }
    void SetUp() override
    {
        DataModuloDbTest::SetUp();
        exec("UPDATE lojas SET cnpj = '11222333000181', inscricao = '110042490114', cep = '01001000', regime = '2', "
             "leitura = '/mnt/Loja01/Carga/', gravacao = '/mnt/Loja01/Mov/' WHERE id_loja = 1");
        exec("INSERT INTO lojas (cnpj, razao_soc, fantasia, regime) VALUES ('52998224725', 'LOJA DOIS', 'DOIS', '4')");
        entra(usuarioLogado());
        testsupport::mostra(w);
        dialogs.clear();
    }
    TfrmDadosLoja w{raiz(), meios()};
};

TEST_F(DadosLoja, ShowsTheChosenStore)
{
    ASSERT_EQ(w.cmbLojas->count(), 2);
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
    w.cmbLojas->setCurrentIndex(0);
    EXPECT_EQ(w.edtId->text(), "1");
    EXPECT_EQ(w.edtCNPJ->text(), "11.222.333/0001-81");
    EXPECT_EQ(w.edtCEP->text(), "01001-000");
    EXPECT_EQ(w.edtRegime->text(), "2 - Lucro presumido");
    EXPECT_EQ(w.edtLeitura->text(), "/mnt/Loja01/Carga/");
    EXPECT_FALSE(w.edtLeitura->isEnabled());
    EXPECT_FALSE(w.btnSalvar->isEnabled());
}

TEST_F(DadosLoja, AStoreWithoutRightEmptiesTheDataButNotTheFolders)
{
    w.cmbLojas->setCurrentIndex(0);
    w.cmbLojas->setCurrentIndex(1);
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 02"});
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
    EXPECT_TRUE(w.edtId->text().isEmpty());
    EXPECT_TRUE(w.edtRazSoc->text().isEmpty());
    EXPECT_EQ(w.edtGravacao->text(), "/mnt/Loja01/Mov/");
    // edit mode survives, but a save without a store writes nothing
    dialogs.clear();
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe a Loja"});
    w.btnEditarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe a Loja");
    EXPECT_EQ(scalar("SELECT gravacao FROM lojas WHERE id_loja = 1"), "/mnt/Loja01/Mov/");
}

TEST_F(DadosLoja, FoldersAreSavedAsTypedQuoteAndCaseKept)
{
    w.cmbLojas->setCurrentIndex(0);
    dialogs.answerYes();
    w.btnEditarClick();
    ASSERT_TRUE(w.btnSalvar->isEnabled());
    EXPECT_TRUE(w.edtLeitura->isEnabled());
    w.edtLeitura->setText(" /mnt/Loja d'Água/Carga/ ");
    w.edtGravacao->setText("/mnt/Loja01/movimento/");
    dialogs.answerYes();
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Dados Gravados"});
    EXPECT_EQ(dialogs.shown()[0].text, "Deseja Alterar Local de Leitura / Gravação ?");
    EXPECT_EQ(dialogs.shown()[0].title, "Confirma");
    EXPECT_EQ(scalar("SELECT leitura || '|' || gravacao FROM lojas WHERE id_loja = 1"),
              "/mnt/Loja d'Água/Carga/|/mnt/Loja01/movimento/");
    EXPECT_FALSE(w.btnSalvar->isEnabled());
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

TEST_F(DadosLoja, DecliningTheSaveLeavesEditModeWithoutWriting)
{
    w.cmbLojas->setCurrentIndex(0);
    dialogs.answerYes();
    w.btnEditarClick();
    w.edtLeitura->setText("/outro/");
    dialogs.answerNo();
    w.btnSalvarClick();
    EXPECT_FALSE(w.edtLeitura->isEnabled());
    EXPECT_TRUE(w.btnEditar->isEnabled());
    EXPECT_EQ(scalar("SELECT leitura FROM lojas WHERE id_loja = 1"), "/mnt/Loja01/Carga/");
}

using DadosLojaFalhas = testsupport::ComFalhas<DadosLoja>;

// A store not read: the plain notice, logged, disconnected. A save that fails: its notice and the database's text,
// nothing logged, the folders kept.
TEST_F(DadosLojaFalhas, AFailedReadOrSaveSaysSoInPlainNotices)
{
    confere({{"read", "lojas", [this] { w.cmbLojas->setCurrentIndex(0); },
              {"Velquor | Erro de Conexão c/ Servidor/Internet\nAcesso ao Banco de Dados"}, "Erro Select frm_Lojas, Lojas"}});
    EXPECT_FALSE(dm.FDConnection1.connected());
    EXPECT_TRUE(w.edtId->text().isEmpty());

    w.cmbLojas->setCurrentIndex(-1);
    w.cmbLojas->setCurrentIndex(0);
    dialogs.answerYes();
    w.btnEditarClick();
    w.edtLeitura->setText("/outro/");
    exec("DELETE FROM erros");
    dialogs.clear();
    semTabela("lojas",
              [this]
              {
                  dialogs.answerYes();
                  w.btnSalvarClick();
              });
    const QStringList textos = this->textos();
    ASSERT_EQ(textos.size(), 3);
    EXPECT_EQ(textos[0], "Confirma | Podemos Gravar ?");
    EXPECT_EQ(textos[1], "Velquor | Problemas na Gravação,Tente Novamente por Gentileza");
    EXPECT_TRUE(textos[2].contains("lojas")) << textos[2].toStdString();
    EXPECT_EQ(erros(), "");
    EXPECT_FALSE(dm.FDConnection1.connected());
    EXPECT_TRUE(w.edtLeitura->isEnabled());
}
} // namespace
