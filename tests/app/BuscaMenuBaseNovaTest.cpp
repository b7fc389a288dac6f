#include "MenuTestBase.h"
#include "app/Startup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "pos/carga/frm_CargaPdvMono.h"
#include "receipt/xml/frm_ImpNFe.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// The program's windows on a database as a new store gets it: the main menu shown application-modal, as the login
// shows it, and every window registered as at start-up. The program folder is a temporary one.
class BuscaMenuBaseNova : public MenuTest
{
protected:
    Usuario usuarioLogado() const override
    {
        return {QStringLiteral("maria"), QStringLiteral("MARIA"), QStringLiteral("8416"), {QStringLiteral("01")}, 11};
    }
    void SetUp() override
    {
        MenuTest::SetUp();
        m_home = qgetenv("VELQUOR_HOME");
        qputenv("VELQUOR_HOME", home.path().toUtf8());
        startup::registraJanelas();
        menu->setWindowModality(Qt::ApplicationModal);
        menu->show();
    }
    void TearDown() override
    {
        menu->hide();
        for (const QString &classe : forms::registeredClasses())
            forms::unregisterClass(classe);
        if (m_home.isNull())
            qunsetenv("VELQUOR_HOME");
        else
            qputenv("VELQUOR_HOME", m_home);
        MenuTest::TearDown();
    }

    // Types the text into the main menu's search field, presses Enter, checks the list and picks the entry of
    // that class with Enter; answers the window it opened, owned by the main menu so it takes input.
    QWidget *abrePelaBusca(const QString &texto, const QStringList &lista, const QString &classe)
    {
        dialogs.answerModal(
            [&](QDialog *d)
            {
                d->show();
                auto *l = static_cast<TfrmBuscaMenu *>(d)->lstBuscaMenu;
                QStringList itens;
                for (int i = 0; i < l->count(); ++i)
                    itens << l->item(i)->text();
                EXPECT_EQ(itens, lista);
                QList<QListWidgetItem *> achados;
                for (int i = 0; i < l->count(); ++i)
                    if (TfrmBuscaMenu::classeDoItem(l->item(i)) == classe)
                        achados << l->item(i);
                if (achados.size() == 1)
                {
                    l->setCurrentItem(achados.first());
                    QTest::keyClick(l, Qt::Key_Return);
                }
                return int(QDialog::Rejected);
            });
        QTest::keyClicks(menu->edtBuscaMenu, texto);
        QTest::keyClick(menu->edtBuscaMenu, Qt::Key_Return);
        QWidget *w = forms::findOpenWindow(classe);
        if (w)
        {
            EXPECT_EQ(w->parentWidget(), menu.get());
            EXPECT_TRUE(w->isVisible());
        }
        return w;
    }

    // The captions the search lists for the typed text; the list is closed without picking.
    QStringList achados(const QString &texto)
    {
        QStringList itens;
        dialogs.answerModal(
            [&itens](QDialog *d)
            {
                auto *l = static_cast<TfrmBuscaMenu *>(d)->lstBuscaMenu;
                for (int i = 0; i < l->count(); ++i)
                    itens << l->item(i)->text();
                return int(QDialog::Rejected);
            });
        // typed at once: the test keyboard has no accented keys
        menu->edtBuscaMenu->setText(texto);
        QTest::keyClick(menu->edtBuscaMenu, Qt::Key_Return);
        return itens;
    }

    // Captions of the menu rows that open each class, in the order of the groups.
    static QHash<QString, QString> legendasDosMenus()
    {
        QHash<QString, QString> out;
        for (int g = 1; g <= 17; ++g)
        {
            const QStringList grupo =
                TFormMenuPrincipal::MontaVetor(QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0')));
            for (const QString &linha : grupo)
            {
                const QStringList campos = linha.split(u'|');
                if (campos.size() > 4 && campos[2] == u"P" && !out.contains(campos[4]))
                    out.insert(campos[4], campos[3]);
            }
        }
        return out;
    }

    // Every text shown, messages and questions, in order.
    QStringList textos() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.text;
        return out;
    }

    QTemporaryDir home;

private:
    QByteArray m_home;
};

TEST_F(BuscaMenuBaseNova, TheRegistryHoldsEveryScreenTheSearchOpens)
{
    const QHash<QString, QString> menus = legendasDosMenus();
    const QStringList linhas = scalar(QStringLiteral("SELECT string_agg(numero_ordem || '|' || nome_componente || '|' "
                                                     "|| classe_componente || '|' || caption_componente, ';' "
                                                     "ORDER BY numero_ordem) FROM componentes "
                                                     "WHERE numero_ordem <> '000.00'"))
                                   .split(u';');
    QSet<QString> abertas;
    for (const QString &linha : linhas)
    {
        SCOPED_TRACE(linha.toStdString());
        const QStringList c = linha.split(u'|');
        ASSERT_EQ(c.size(), 4);
        EXPECT_TRUE(c[0].endsWith(QLatin1String(".00"))); // a window's number
        EXPECT_EQ(c[1], c[2].mid(1));
        const QString janela = TfrmBuscaMenu::janelaDaEntrada(c[2]);
        ASSERT_TRUE(forms::findClass(janela));
        EXPECT_FALSE(abertas.contains(janela));
        abertas.insert(janela);
        if (menus.contains(c[2]))
        {
            EXPECT_EQ(c[3], menus.value(c[2]));
            continue;
        }
        // a screen no menu row opens is captioned with its window's title
        QPointer<QWidget> w = forms::findClass(janela)->create(menu.get(), meios());
        EXPECT_EQ(c[3], w->windowTitle().trimmed());
        delete w.data();
        useServer(dm, database->params());
    }
    for (const QString &classe : TfrmBuscaMenu::classesDasEntradas())
    {
        const QString janela = TfrmBuscaMenu::janelaDaEntrada(classe);
        EXPECT_TRUE(janela.isEmpty() || abertas.contains(janela)) << classe.toStdString();
    }
}

// From the first day the search finds the menus' windows by any word of their captions, in any case and with or
// without accents, and opens them.
TEST_F(BuscaMenuBaseNova, EveryMenuWindowIsFoundFromTheFirstDay)
{
    struct Caso
    {
        QString texto;
        QStringList legendas;
    };
    const Caso casos[] = {
        {QStringLiteral("perfil"),
         {QStringLiteral("Perfil Fiscal"), QStringLiteral("Perfil Fiscal IBS CBS"), QStringLiteral("Perfil de Usuários"),
          QStringLiteral("Perfil de Usuários, define Acesso a Programas")}},
        {QStringLiteral("preço"), {QStringLiteral("Alteração de Preços p/Nota de Entrada p/Loja"),
                                   QStringLiteral("Relatório de Preços Alterados")}},
        {QStringLiteral("PRECOS loja"), {QStringLiteral("Alteração de Preços p/Nota de Entrada p/Loja")}},
        {QStringLiteral("sefaz"), {QStringLiteral("Verifica Status da SEFAZ")}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.texto.toStdString());
        const QStringList lista = achados(c.texto);
        for (const QString &l : c.legendas)
            EXPECT_TRUE(lista.contains(l)) << lista.join(u'/').toStdString();
        QStringList unicos = lista;
        EXPECT_EQ(unicos.removeDuplicates(), 0);
    }
    // one that nobody opened before: picked, it opens
    const QStringList lista = achados(QStringLiteral("precos p/nota de entrada p/loja"));
    QWidget *w = abrePelaBusca(QStringLiteral("precos p/nota de entrada p/loja"), lista, QStringLiteral("TfrmAltPrecosLj"));
    ASSERT_NE(w, nullptr);
    descarta(w);
}

TEST_F(BuscaMenuBaseNova, TheXmlImportFoundByTheSearchReadsTheNoteFromTheFolderItShows)
{
    // the words in any order: the barcode import names them too
    auto *w = dynamic_cast<TfrmImpNFe *>(abrePelaBusca(QStringLiteral("nfe via xml"),
                                                       {QStringLiteral("Inclusão de Código de Barras via "
                                                                       "Importação de XML NFe"),
                                                        QStringLiteral("Entrada NFe via XML")},
                                                       QStringLiteral("TfrmImpNFe")));
    ASSERT_NE(w, nullptr);
    const QString prefixo = QStringLiteral("Busca Padrão em: ");
    ASSERT_TRUE(w->lblBuscaPadrao->text().startsWith(prefixo));
    const QString pasta = w->lblBuscaPadrao->text().mid(prefixo.size());
    EXPECT_EQ(pasta, home.path() + QStringLiteral("/XML/"));

    const QString chave = QStringLiteral("35261212345678000195550010000004561301948275");
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(testfiles::writeBytes(pasta + chave + QStringLiteral(".xml"),
                                      testfiles::readBytes(qEnvironmentVariable("VELQUOR_FIXTURES") +
                                                           QStringLiteral("/recebimento/nfe-entrada.xml"))));
    dialogs.clear();
    dialogs.answerNo();
    QTest::keyClicks(w->edtChaveNFe, chave);
    QTest::keyClick(w->edtChaveNFe, Qt::Key_Return);
    EXPECT_EQ(w->Public_ArquivoXML1, pasta + chave + QStringLiteral(".xml"));
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("CUIDADO: Fornecedor não Cadastrado"),
                                     QStringLiteral("Efetua Cadastramento Automático ?"),
                                     QStringLiteral("Cadastre então o Fornecedor, por gentileza")}));
    descarta(w);
}

TEST_F(BuscaMenuBaseNova, TheTerminalLoadNamesTheConfigurationFileItReads)
{
    QTemporaryDir loja;
    QDir(loja.path()).mkdir(QStringLiteral("leitura"));
    QDir(loja.path()).mkdir(QStringLiteral("gravacao"));
    const QString gravacao = loja.filePath(QStringLiteral("gravacao"));
    exec(QStringLiteral("UPDATE lojas SET cnpj = '11222333000181', leitura = '%1/', gravacao = '%2' "
                        "WHERE id_loja = 1; INSERT INTO pdv_loja (id_loja, numpdv) VALUES (1, 7)")
             .arg(loja.filePath(QStringLiteral("leitura")), gravacao));

    auto *w = dynamic_cast<TfrmCargaPdvMono *>(
        abrePelaBusca(QStringLiteral("carga de plu"), {QStringLiteral("Carga de PLU p/ PDVs")},
                      QStringLiteral("TfrmCargaPdvMono")));
    ASSERT_NE(w, nullptr);
    w->cb_Lojas->setCurrentIndex(item(w->cb_Lojas, QStringLiteral("01")));
    dialogs.clear();
    dialogs.answerYes();
    QTest::mouseClick(w->Btc1, Qt::LeftButton);
    EXPECT_EQ(
        textos(),
        (QStringList{QStringLiteral("Confirma Carga ?"),
                     QStringLiteral("Não foi Possível Ler Nenhuma Tabela de Configuração dos PDVs"),
                     QStringLiteral("Provavelmente é uma nova Instalação. Copie um Config_Tarvela-007.Ini para ") +
                         gravacao + QStringLiteral("/ p/ Prosseguir"),
                     QStringLiteral("Não esqueça de Configurar Tira-Teima e Balanças para Evitar travamento do "
                                    "Carga")}));

    // the file the message names is the one the load reads
    testfiles::writeBytes(gravacao + QStringLiteral("/Config_Tarvela-007.Ini"),
                          "[EMITENTE]\r\nEmit_Cnpj=11.222.333/0001-81\r\n");
    dialogs.clear();
    dialogs.answerYes();
    QTest::mouseClick(w->Btc1, Qt::LeftButton);
    EXPECT_FALSE(textos().contains(QStringLiteral("Não foi Possível Ler Nenhuma Tabela de Configuração dos PDVs")));
    descarta(w);
}
} // namespace
