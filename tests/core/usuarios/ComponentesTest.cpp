#include "JanelaDbTest.h"
#include "core/FormRegistry.h"
#include "core/usuarios/frm_Componentes.h"
#include "core/usuarios/frm_PerfilAcessos.h"
#include "support/Mostra.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
class Componentes : public JanelaDbTest
{
protected:
    void SetUp() override
    {
        JanelaDbTest::SetUp();
        // a registry of these rows only, beside the reserved one
        exec("DELETE FROM componentes WHERE numero_ordem <> '000.00'");
        exec("INSERT INTO componentes (numero_ordem, nome_componente, classe_componente, caption_componente) VALUES "
             "('001.00', 'frmUsuarios', 'TfrmUsuarios', 'Cadastro de usuários'), "
             "('001.01', 'btnLojas', 'TSpeedButton', 'frmUsuarios'), "
             "('002.00', 'frmAltSenha', 'TfrmAltSenha', 'Alteração da senha')");
        // owned by no window, as the tree lists the application's own windows
        w = std::make_unique<TfrmComponentes>(nullptr, meios());
        testsupport::mostra(*w);
    }
    void TearDown() override
    {
        w.reset();
        JanelaDbTest::TearDown();
    }
    void novo(const QString &ordem, const QString &nome, const QString &classe, const QString &caption)
    {
        w->btnNovoClick();
        if (!ordem.isNull())
            QTest::keyClicks(w->edtNumOrdem, ordem);
        w->edtNomeComponente->setText(nome);
        w->edtFormClasse->setText(classe);
        w->edtDescComponente->setText(caption);
        w->btnSalvarClick();
    }
    QStringList nos(const QTreeWidget *tree)
    {
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
        {
            out << tree->topLevelItem(i)->text(0);
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                out << QStringLiteral("  ") + tree->topLevelItem(i)->child(j)->text(0);
        }
        return out;
    }
    std::unique_ptr<TfrmComponentes> w;
};

TEST_F(Componentes, RightTreeHoldsTheRegistryWithButtonsUnderTheirWindow)
{
    EXPECT_EQ(nos(w->tvCategoria), QStringList({"001.00 - frmUsuarios - TfrmUsuarios - Cadastro de usuários",
                                                "  001.01 - btnLojas - TSpeedButton - frmUsuarios",
                                                "002.00 - frmAltSenha - TfrmAltSenha - Alteração da senha"}));
    EXPECT_EQ(w->lblTotalCadastrados->text(), "Total de componentes cadastrados: 4");
    EXPECT_EQ(w->edtProxComp->text(), "003");

    // in class order the next number follows the last row read
    w->rbOrdemAlfabetica->setChecked(true);
    w->btnOrdemClick();
    EXPECT_EQ(w->edtProxComp->text(), "002");
    w->btnDesfazClick();
    EXPECT_TRUE(w->rbOrdemCodigo->isChecked());
    w->btnOrdemClick();

    w->tvCategoria->setCurrentItem(w->tvCategoria->topLevelItem(0)->child(0));
    w->tvCategoriaClick();
    EXPECT_EQ(w->edtNumOrdem->text(), "001.01");
    EXPECT_EQ(w->edtNomeComponente->text(), "btnLojas");
    EXPECT_EQ(w->edtFormClasse->text(), "TSpeedButton");
    EXPECT_EQ(w->edtDescComponente->text(), "frmUsuarios");
}

TEST_F(Componentes, LeftTreeListsTheOpenWindowsAndTheirButtons)
{
    // a window of the application's own, owned by no window
    TfrmPerfilAcessos direitos(nullptr, meios());
    // one class serving several windows: listed under the name the window carries
    QDialog nomeada;
    forms::nomeia(&nomeada, QStringLiteral("TfrmRelDigBalanco"));
    nomeada.setWindowTitle(QStringLiteral("Balanço"));
    testsupport::mostra(*w);
    const QStringList arvore = nos(w->tvComponentes);
    const qsizetype i = arvore.indexOf("TfrmPerfilAcessos - frmPerfilAcessos - Define Acesso a Programas p/ Perfil de "
                                       "Usuários");
    ASSERT_GE(i, 0) << arvore.join('\n').toStdString();
    EXPECT_TRUE(arvore.contains("  TSpeedButton - btnSalvar - frmPerfilAcessos"));
    EXPECT_TRUE(arvore.contains("TfrmRelDigBalanco - frmRelDigBalanco - Balanço"));
    EXPECT_TRUE(arvore.contains("TfrmComponentes - frmComponentes - Cadastro de componentes do sistema (Controle de "
                                "acessos)"));
    EXPECT_EQ(w->lblTotalForms->text(), "Total de componentes (Form) na aplicação " + QString::number(arvore.size()));
    EXPECT_TRUE(TfrmComponentes::possuiForm("TTelaLogin"));
    EXPECT_FALSE(TfrmComponentes::possuiForm("TfrmUsuarios"));

    // a node picked while including fills class, name and caption
    w->btnNovoClick();
    for (int n = 0; n < w->tvComponentes->topLevelItemCount(); ++n)
        if (w->tvComponentes->topLevelItem(n)->text(0) == arvore[i])
            w->tvComponentes->setCurrentItem(w->tvComponentes->topLevelItem(n));
    w->tvComponentesClick();
    EXPECT_EQ(w->edtFormClasse->text(), "TfrmPerfilAcessos");
    EXPECT_EQ(w->edtNomeComponente->text(), "frmPerfilAcessos");
    EXPECT_EQ(w->edtDescComponente->text(), "Define Acesso a Programas p/ Perfil de Usuários");
}

TEST_F(Componentes, InclusionChecksInOrder)
{
    const struct
    {
        const char *ordem, *nome, *classe, *caption, *mensagem;
    } casos[] = {
        // the untouched mask is no number
        {nullptr, "frmX", "TfrmX", "Janela X",
         "Preencha o número de ordem no formato \"999.99\" informando um "
         "número\nde ordem que ainda não existe conforme a tabela a direita."},
        {"003.00", "frmX", "TfrmX", "",
         "Informe um número de ordem válido e selecione na lista o componente desejado."},
        {"12", "frmX", "TfrmX", "Janela X",
         "Preencha o número de ordem no formato \"999.99\" informando um "
         "número\nde ordem que ainda não existe conforme a tabela a direita."},
        {"002.00", "frmX", "TfrmX", "Janela X", "002.00 <- Este número de ordem existe na tabela."},
        {"003.00", "frmAltSenha", "TfrmAltSenha", "Alteração da senha", "Este componente já existe no sistema"},
        {"004.01", "btnNovo", "TSpeedButton", "frmX",
         "Não existe um número de ordem Pai compatível com o número de ordem do componente filho."},
        {"002.01", "btnNovo", "TSpeedButton", "frmUsuarios", "O componente pertence a outro FORM pai."},
    };
    for (const auto &c : casos)
    {
        dialogs.clear();
        novo(c.ordem ? QString::fromLatin1(c.ordem) : QString(), c.nome, c.classe, QString::fromUtf8(c.caption));
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)}) << c.nome;
        EXPECT_EQ(w->pBotao, "INC");
        w->btnDesfazClick();
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM componentes"), "4");
}

// The order look-up that fails: its text under its own title, nothing logged, the window back at rest.
TEST_F(Componentes, AFailedOrderLookUpIsShownAndTheWindowRests)
{
    exec("DELETE FROM erros");
    w->btnNovoClick();
    QTest::keyClicks(w->edtNumOrdem, "004.00");
    w->edtNomeComponente->setText("frmX");
    w->edtFormClasse->setText("TfrmX");
    w->edtDescComponente->setText("Janela X");
    dialogs.clear();
    semTabela("componentes", [&] { w->btnSalvarClick(); });
    QStringList t;
    for (const auto &m : dialogs.shown())
        t << m.title + " | " + m.text;
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t[0], "Erro de consulta ao Banco | Não foi possível consultar relation \"componentes\" does not exist");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(scalar("SELECT count(*) FROM componentes"), "4");
}

TEST_F(Componentes, WindowsAndTheirButtonsAreRegistered)
{
    novo("003.00", " frmPerfilAcessos ", "TfrmPerfilAcessos", "Define Acesso a Programas p/ Perfil de Usuários");
    EXPECT_EQ(dialogs.lastMessage(), "Registro gravado com sucesso");
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro de componentes.");
    novo("003.01", "btnSalvar", "TSpeedButton", "frmPerfilAcessos");
    EXPECT_EQ(dialogs.lastMessage(), "Registro gravado com sucesso");
    EXPECT_EQ(scalar("SELECT string_agg(numero_ordem || '|' || nome_componente || '|' || classe_componente || '|' || "
                     "caption_componente, ';' ORDER BY numero_ordem) FROM componentes WHERE numero_ordem >= '003'"),
              "003.00|frmPerfilAcessos|TfrmPerfilAcessos|Define Acesso a Programas p/ Perfil de Usuários;"
              "003.01|btnSalvar|TSpeedButton|frmPerfilAcessos");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(w->edtProxComp->text(), "004");
    EXPECT_EQ(w->tvCategoria->topLevelItem(2)->childCount(), 1);
}

TEST_F(Componentes, OnlyAWindowRowsCaptionCanBeChanged)
{
    w->btnEditarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione um componente na lista abaixo.");
    EXPECT_EQ(w->pBotao, "NUL");

    w->tvCategoria->setCurrentItem(w->tvCategoria->topLevelItem(0)->child(0));
    w->tvCategoriaClick();
    w->btnEditarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione um componente do primeiro nível. (.00).");

    w->tvCategoria->setCurrentItem(w->tvCategoria->topLevelItem(1));
    w->tvCategoriaClick();
    w->btnEditarClick();
    EXPECT_TRUE(dialogs.lastMessage().startsWith("ATENÇÃO. Esta rotina grava a alteração nos \"captions\""));
    EXPECT_EQ(dialogs.lastMessage().split('\n').size(), 4);
    ASSERT_EQ(w->pBotao, "ALT");
    EXPECT_TRUE(w->edtDescComponente->isEnabled());
    EXPECT_FALSE(w->edtNumOrdem->isEnabled());
    w->edtDescComponente->setText("Trocar a senha");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro alterado com sucesso.");
    EXPECT_EQ(scalar("SELECT caption_componente FROM componentes WHERE numero_ordem = '002.00'"), "Trocar a senha");
}

TEST_F(Componentes, SearchAndCollapse)
{
    w->edtNomeComp->setText(" tfrmaltsenha ");
    w->btnConsultaClick();
    EXPECT_EQ(w->edtNumOrdem->text(), "002.00");
    EXPECT_EQ(w->edtDescComponente->text(), "Alteração da senha");
    EXPECT_EQ(w->edtNomeComp->text(), "TfrmAltSenha");

    w->edtNomeComp->setText("TSpeedButton");
    w->btnConsultaClick();
    EXPECT_EQ(dialogs.lastMessage(), "Componente não encontrado.");
    EXPECT_EQ(w->numeroOrdem(), "   .  ");
    EXPECT_TRUE(w->edtNomeComp->text().isEmpty());

    EXPECT_TRUE(w->tvCategoria->topLevelItem(0)->isExpanded());
    w->btnExpandeClick();
    EXPECT_FALSE(w->tvCategoria->topLevelItem(0)->isExpanded());
    EXPECT_EQ(w->btnExpande->text(), "Expande");
    w->btnExpandeClick();
    EXPECT_TRUE(w->tvCategoria->topLevelItem(0)->isExpanded());
    EXPECT_EQ(w->btnExpande->text(), "Recolhe");
}

TEST_F(Componentes, DeleteRemovesNothing)
{
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.shown().last().text, "Deseja Excluir o Registro :");
    EXPECT_EQ(scalar("SELECT count(*) FROM componentes"), "4");
    EXPECT_EQ(w->pBotao, "NUL");
}
} // namespace
