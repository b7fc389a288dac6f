#include "MenuTestBase.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace
{
class BuscaMenu : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // a registry of these rows only, beside the reserved one
        exec(QStringLiteral("DELETE FROM componentes WHERE numero_ordem <> '000.00'"));
        exec(QStringLiteral(
            "INSERT INTO componentes (numero_ordem, nome_componente, classe_componente, caption_componente) VALUES "
            "('006.00', 'frmCategorias', 'TfrmCategorias', 'Cadastro de Categorias'),"
            "('018.00', 'frmLojas', 'TfrmLojas', 'Cadastro de Lojas'),"
            "('013.00', 'frmNomeProdutos', 'TfrmNomeProdutos', 'Cadastro Nome de Produtos'),"
            "('120.00', 'frmProdutos', 'TfrmProdutos', 'Produtos 100% da loja'),"
            "('121.00', 'frmProdutosAlt', 'TfrmProdutosAlt', 'Produtos 1000 itens'),"
            "('122.00', 'frmBuscaMenu', 'TfrmBuscaMenu', 'Busca de menu_rotinas'),"
            "('123.00', 'frmBuscaCEP', 'TfrmBuscaCEP', 'Busca CEP'),"
            "('124.00', 'frmAntiga', 'TfrmAntiga', 'Rotina antiga - fora da lista'),"
            "('900.01', 'btnCategorias', 'TSpeedButton', 'Botão Categorias')"));
    }

    // Types the text and presses Enter (or "Busca"); `passo` runs on the shown list.
    void busca(const QString &texto, const std::function<void(TfrmBuscaMenu *)> &passo, bool enter = true)
    {
        dialogs.answerModal(
            [&](QDialog *d)
            {
                d->show();
                EXPECT_EQ(d->parentWidget(), menu.get());
                passo(static_cast<TfrmBuscaMenu *>(d));
                d->reject();
                return int(QDialog::Rejected);
            });
        menu->edtBuscaMenu->setText(texto);
        if (enter)
            QTest::keyClick(menu->edtBuscaMenu, Qt::Key_Return);
        else
            menu->btnBuscaMenuClick();
        EXPECT_EQ(menu->edtBuscaMenu->text(), QString());
        EXPECT_EQ(forms::aberta<TfrmBuscaMenu>(), nullptr);
    }

    static QStringList itens(TfrmBuscaMenu *l)
    {
        QStringList out;
        for (int i = 0; i < l->lstBuscaMenu->count(); ++i)
            out.append(l->lstBuscaMenu->item(i)->text());
        return out;
    }

    static void escolhe(TfrmBuscaMenu *l, const QString &classe)
    {
        QListWidgetItem *achado = nullptr;
        for (int i = 0; i < l->lstBuscaMenu->count(); ++i)
            if (TfrmBuscaMenu::classeDoItem(l->lstBuscaMenu->item(i)) == classe)
            {
                ASSERT_EQ(achado, nullptr) << classe.toStdString();
                achado = l->lstBuscaMenu->item(i);
            }
        ASSERT_NE(achado, nullptr) << classe.toStdString();
        l->lstBuscaMenu->setCurrentItem(achado);
        QTest::keyClick(l->lstBuscaMenu, Qt::Key_Return);
    }
    // The main menu's tiles that open a window and answer the text, as the list adds them after the registry's, and
    // the menus' window rows after them.
    static QStringList quadros(std::initializer_list<const char *> legendas)
    {
        QStringList out;
        for (const char *l : legendas)
            out << QString::fromUtf8(l);
        return out;
    }
};

TEST_F(BuscaMenu, ListsCaptionsThatHoldTheText)
{
    busca(QStringLiteral("  categ "),
          [](TfrmBuscaMenu *l)
          {
              // registered buttons and the reserved row are never listed
              // the tile "Categorias" opens the same window: listed once; then the menus' other rows
              EXPECT_EQ(itens(l), QStringList({QStringLiteral("Cadastro de Categorias")}) +
                                      quadros({"Atualiza Cadastro com Dados Inventariados/Categoria",
                                               "Relatório de Categorias-RTR016",
                                               "Relatório de Entradas / Saídas p/Categoria-MOV012",
                                               "Relatório de Alteração de Preços p/Categoria-RPR003",
                                               "Padroniza Categorias"}));
              EXPECT_EQ(l->lstBuscaMenu->currentRow(), 0);
              EXPECT_TRUE(l->lstBuscaMenu->currentItem()->isSelected());
          });
    busca(QStringLiteral("CADASTRO"),
          [](TfrmBuscaMenu *l)
          {
              EXPECT_EQ(itens(l), QStringList({QStringLiteral("Cadastro de Categorias"),
                                               QStringLiteral("Cadastro de Lojas"),
                                               QStringLiteral("Cadastro Nome de Produtos")}) +
                                      quadros({"Cadastro de produtos", "Cadastro de Orçamentos",
                                               "Cadastro Compradores", "Cadastro Usuários PDV"}) +
                                      quadros({"Cadastro de destinos", "Cadastro de Trocas por Fornecedor",
                                               "Cadastro de avarias e trocas",
                                               "Cadastro de LayOuts de Arquivos de Coletores",
                                               "Cadastro de LayOuts de Arquivo de Coletores Delimitados",
                                               "Gera Cadastro de Produtos p/Coletores",
                                               "Atualiza Cadastro com Dados Inventariados",
                                               "Atualiza Cadastro com Dados Inventariados/Categoria",
                                               "Cadastro de Despesas", "Cadastro fornecedores/clientes",
                                               "Cadastro de Receitas", "Cadastro de Códigos de Lançamento Extrato",
                                               "Cadastro de Cartões/Operadoras", "Cadastro de Bancos/Agência/Conta",
                                               "Cadastro Nome de Marcas", "Cadastro Nome de Pesos/Medidas",
                                               "Cadastro de Grupamentos Especiais", "Cadastro de Cheques",
                                               "Cadastro de Usuários",
                                               "Cadastro de Itens de Desmembramento de Entrada - Reclassificação",
                                               "Relatório Cadastro de Produtos-PRD011",
                                               "Relatório do Cadastro Receitas-REC000",
                                               "Relatório do Cadastro Despesas-DSP000",
                                               "Cadastro Permissões de Acesso PDV",
                                               "Cadastro de Finalizadoras Pagto (Cuidado)"}));
          });
    // no words: every row of the registry, then every tile that opens a window
    busca(
        QString(),
        [](TfrmBuscaMenu *l)
        {
            EXPECT_GT(l->lstBuscaMenu->count(), 8);
            EXPECT_TRUE(itens(l).contains(QStringLiteral("Sped ICMS")));
        },
        false);
}

TEST_F(BuscaMenu, TypedWildcardsMatchLiterally)
{
    busca(QStringLiteral("100%"), [](TfrmBuscaMenu *l)
          { EXPECT_EQ(itens(l), QStringList{QStringLiteral("Produtos 100% da loja")}); });
    busca(QStringLiteral("u_r"), [](TfrmBuscaMenu *l)
          { EXPECT_EQ(itens(l), QStringList{QStringLiteral("Busca de menu_rotinas")}); });
    menu->edtBuscaMenu->setText(QStringLiteral("o_a"));
    menu->edtBuscaMenuKeyPress();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Não foi encontrado nada referente a [%o_a%] no sistema")});
    EXPECT_EQ(forms::aberta<TfrmBuscaMenu>(), nullptr);
}

TEST_F(BuscaMenu, WithoutDatabase)
{
    dm.FDConnection1.close();
    dm.Public_Db = QStringLiteral("velquor_nao_existe");
    dm.Parametriza();
    menu->edtBuscaMenu->setText(QStringLiteral("categ"));
    menu->btnBuscaMenuClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Sem Conexão com Banco de Dados, verifique a Conexão de rede / Internet")});
}

TEST_F(BuscaMenu, OpensAfterAnAllowedCheckAndClosesTheList)
{
    registra(QStringLiteral("TfrmCategorias"));
    perfil({QStringLiteral("TfrmCategorias")});
    busca(QStringLiteral("categ"),
          [&](TfrmBuscaMenu *l)
          {
              escolhe(l, QStringLiteral("TfrmCategorias"));
              EXPECT_FALSE(l->isVisible());
          });
    JanelaNomeada *w = aberta(QStringLiteral("TfrmCategorias"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), menu.get()); // outlives the list
    EXPECT_EQ(menu->tabelaAberta, QStringLiteral("Categorias"));

    // picked again while open: shown again
    w->hide();
    busca(QStringLiteral("categ"), [&](TfrmBuscaMenu *l) { escolhe(l, QStringLiteral("TfrmCategorias")); });
    EXPECT_EQ(criadas.value(QStringLiteral("TfrmCategorias")), 1);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(BuscaMenu, RefusalsAndMessagesKeepTheListOpen)
{
    registra(QStringLiteral("TfrmCategorias"));
    perfil({QStringLiteral("TfrmProdutos"), QStringLiteral("TfrmBuscaMenu")});
    menu->tabelaAberta = QStringLiteral("antes");
    busca(QStringLiteral("o"),
          [&](TfrmBuscaMenu *l)
          {
              escolhe(l, QStringLiteral("TfrmCategorias"));
              EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Usuário / Perfil sem Acesso ao Programa"));
              EXPECT_EQ(l->tabela, QStringLiteral("antes"));
              EXPECT_TRUE(l->isVisible());

              escolhe(l, QStringLiteral("TfrmProdutos"));
              EXPECT_EQ(dialogs.lastMessage(),
                        QStringLiteral("O acesso a esta rotina é através da \"grade de produtos\"."));
              EXPECT_EQ(l->tabela, QStringLiteral("Produtos"));
              EXPECT_TRUE(l->isVisible());

              escolhe(l, QStringLiteral("TfrmBuscaMenu"));
              EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Esta rotia já está sendo acessada."));
              EXPECT_EQ(l->tabela, QString());
              EXPECT_TRUE(l->isVisible());

              // a message entry refused by the profile leaves the table alone
              l->tabela = QStringLiteral("antes");
              escolhe(l, QStringLiteral("TfrmProdutosAlt"));
              EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Usuário / Perfil sem Acesso ao Programa"));
              EXPECT_EQ(l->tabela, QStringLiteral("antes"));
              EXPECT_TRUE(l->isVisible());
          });
    EXPECT_EQ(criadas.value(QStringLiteral("TfrmCategorias")), 0);
}

TEST_F(BuscaMenu, StoresRegistryForTheAdministratorOnly)
{
    registra(QStringLiteral("TfrmLojas"));
    busca(QStringLiteral("lojas"),
          [&](TfrmBuscaMenu *l)
          {
              escolhe(l, QStringLiteral("TfrmLojas"));
              EXPECT_EQ(dialogs.lastMessage(),
                        QStringLiteral("O usuário atual não possui acesso ao cadastro de lojas."));
              EXPECT_EQ(l->tabela, QStringLiteral("Lojas"));
              EXPECT_TRUE(l->isVisible());
          });
    EXPECT_EQ(criadas.value(QStringLiteral("TfrmLojas")), 0);
}

TEST_F(BuscaMenu, AdministratorLoginComesFromItsSetting)
{
    registra(QStringLiteral("TfrmLojas"));
    exec(QStringLiteral("UPDATE parametros_sistema SET valor = 'maria' WHERE chave = 'login_administrador'"));
    sessao().login = QStringLiteral("quilpo");
    busca(QStringLiteral("lojas"), [&](TfrmBuscaMenu *l) { escolhe(l, QStringLiteral("TfrmLojas")); });
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("O usuário atual não possui acesso ao cadastro de lojas."));
    sessao().login = QStringLiteral("maria");
    busca(QStringLiteral("lojas"), [&](TfrmBuscaMenu *l) { escolhe(l, QStringLiteral("TfrmLojas")); });
    EXPECT_EQ(criadas.value(QStringLiteral("TfrmLojas")), 1);
}

TEST_F(BuscaMenu, OtherEntries)
{
    registra(QStringLiteral("TfrmBuscaCEP"));
    busca(QStringLiteral("rotina"),
          [&](TfrmBuscaMenu *l)
          {
              // not in the fixed list: the list closes and nothing is said
              escolhe(l, QStringLiteral("TfrmAntiga"));
              EXPECT_FALSE(l->isVisible());
          });
    busca(QStringLiteral("cep"),
          [&](TfrmBuscaMenu *l)
          {
              l->lstBuscaMenu->clearSelection();
              l->lstBuscaMenuDblClick();
              EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Selecione um item da lista."));
              escolhe(l, QStringLiteral("TfrmBuscaCEP"));
          });
    JanelaNomeada *cep = aberta(QStringLiteral("TfrmBuscaCEP"));
    ASSERT_NE(cep, nullptr);
    EXPECT_TRUE(cep->avulsa);
    EXPECT_EQ(dialogs.messages().size(), 1);

    // a listed class that is not registered yet
    busca(QStringLiteral("nome de"),
          [&](TfrmBuscaMenu *l)
          {
              escolhe(l, QStringLiteral("TfrmNomeProdutos"));
              EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Classe / Form não Registrado !"));
              EXPECT_EQ(l->tabela, QStringLiteral("NomeProdutos"));
          });
}

// Every word typed stands in the caption, in any order, letter case and accents aside.
TEST(BuscaMenuEntrada, WordsMatchAsTheUserMeansThem)
{
    const struct
    {
        const char *texto, *legenda;
        bool casa;
    } casos[] = {
        {"Sped", "Sped ICMS", true},
        {"sped", "Contas Sped Pis/Cofins", true},
        {"icms sped", "Sped ICMS", true},
        {"  SPED   icms ", "Sped ICMS", true},
        {"agua luz", "Água/Luz/Aluguéis/Serviços etc", true},
        {"ÁGUA", "agua mineral", true},
        {"orcamento", "Cadastro de Orçamentos", true},
        {"sped pis", "Sped ICMS", false},
        {"", "Sped ICMS", true},
        {"100%", "Produtos 100% da loja", true},
        {"u_r", "Busca de menu_rotinas", true},
        {"o_a", "Busca de menu_rotinas", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(menu::casaBusca(QString::fromUtf8(c.texto), QString::fromUtf8(c.legenda)), c.casa)
            << c.texto << " / " << c.legenda;
}
} // namespace
