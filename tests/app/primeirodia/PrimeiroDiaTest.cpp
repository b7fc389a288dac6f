// A new store's first day as a newcomer walks it: the database as scripts/run.sh makes it, the administrator's
// printed login, the README's first steps in their order, every row typed into its window under the modal main
// menu, each window closed by its title bar, then the store's day.

#include "../MenuTestBase.h"
#include "app/MenuPrincipal.h"
#include "app/Startup.h"
#include "app/frm_MenuDinamico.h"
#include "core/janelas/ColorButton.h"
#include "core/Data_Module1R.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Tela_Login.h"
#include "core/VarGlobais.h"
#include "catalog/codigos/frm_CodigoBarras.h"
#include "catalog/grade/frm_ProdutosGrade.h"
#include "catalog/inclusao/frm_ProdutosInclusaoMono.h"
#include "catalog/visao/frm_Produtos.h"
#include "core/usuarios/frm_PerfilAcessos.h"
#include "core/usuarios/frm_PerfilUsuario.h"
#include "core/usuarios/frm_Usuarios.h"
#include "finance/bancos/frm_BcoCodLanctos.h"
#include "finance/dre/frm_Despesas.h"
#include "finance/pagamentos/frm_AutorizaPagto.h"
#include "finance/pagamentos/frm_BaixaContasInd.h"
#include "finance/pagamentos/frm_ConsPagto.h"
#include "finance/pagamentos/frm_ConsPagtoEfet.h"
#include "finance/pagamentos/frm_EstornoPagto.h"
#include "pos/carga/frm_CargaPdvMono.h"
#include "pos/recepcao/frm_RecePDV_Mono.h"
#include "pos/terminais/frm_PDVLoja.h"
#include "pricing/dados/Precos.h"
#include "pricing/precos/frm_AltPrecosProd.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "receipt/xml/frm_ImpNFe.h"
#include "receipt/xml/frm_NotaXMLEntra.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "invoicing/gestao/config/frm_ConfCertificados.h"
#include "invoicing/gestao/config/frm_ConfEmissor.h"
#include "invoicing/gestao/eventos/frm_NFeCancelamento.h"
#include "invoicing/gestao/eventos/frm_NFeCarta.h"
#include "invoicing/gestao/eventos/frm_TestaStatus.h"
#include "platform/report/Report.h"
#include "invoicing/gestao/series/frm_FixaNFe.h"
#include "invoicing/issuing/frm_ParcelamentoR.h"
#include "invoicing/issuing/vendas/frm_NFeVendas.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversaoNFe.h"
#include "support/SefazStandIn.h"
#include "invoicing/gestao/parametros/frm_ParamNFCeFuso.h"
#include "sped/geracao/cadastros/frm_DadosContador.h"
#include "sped/geracao/fiscal/frm_GeraSpedFiscal.h"
#include "sped/txt/SpedPasta.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "registries/bancos/frm_Bancos.h"
#include "registries/categorias/frm_Categorias.h"
#include "registries/enderecos/frm_ConsMun.h"
#include "registries/fiscal/frm_NCM.h"
#include "registries/fiscal/frm_PerfilCbsIbs.h"
#include "registries/fiscal/frm_PerfilFiscal.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "registries/lojas/frm_Lojas.h"
#include "registries/nomes/frm_Nomes.h"
#include "support/ConfereNFe.h"
#include "support/Grade.h"
#include "support/Logado.h"
#include "support/Moldura.h"
#include "support/TestCertificados.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>

namespace
{
// Shared by usuarios(), which types it as the password and its confirmation, and by the last login
// of the test. Both sides read the one constant, so the manager logs in with what was saved for
// her.
const QString SenhaDaGerente = QStringLiteral("loja2026");

// One fixture carries the whole walk: a single database and a single temporary folder live through
// three logins. The step methods each open a window through peloQuadro() or peloGrupo(), type into
// it, compare the messages with ditos() and then read the rows back by SQL. Later steps build on
// the rows and files of earlier ones, for instance parceiros() types the expense code that
// financeiro() saved, so a step can't be run alone or moved without checking what it reads.
class PrimeiroDia : public testsupport::Logado
{
protected:
    // the day is in December
    const relogio::Fixo fixo{QDateTime(QDate(2026, 12, 15), QTime(9, 0))};

    // Builds the surroundings the program expects before any window opens: its folder, its
    // configuration file, the window registry and the report connection. A failed ASSERT here
    // makes the test body be skipped, while TearDown() still runs.
    void SetUp() override
    {
        // Comes first because the lines below use the database and the data module that the base
        // fixture brings up.
        Logado::SetUp();
        // The value from outside the test is kept to be put back at the end. qgetenv gives a null
        // array for a variable that isn't set, which TearDown() tells apart from one set to an
        // empty value.
        m_home = qgetenv("VELQUOR_HOME");
        qputenv("VELQUOR_HOME", home.path().toUtf8());
        // The folder is given with its trailing slash, the form in which recebeNota() sees it
        // again in the label of the import folder, home plus "/XML/".
        configuracao().dirExe = home.path() + u'/';
        ASSERT_TRUE(dm.GravaIniFile(home.path())); // as run.sh writes it beside the program
        configuracao().versaoIni = QStringLiteral("01.001.259");
        // The three folders are used by later steps: the supplier's XML is dropped in XML, the
        // product file is read from leitura, and the terminal's logs are written under gravacao.
        // loja() types the last two into the store's own record, so the names must stay the same
        // in both places.
        for (const char *pasta : {"XML", "leitura", "gravacao"})
            QDir(home.path()).mkpath(QLatin1String(pasta));
        // a terminal's own file, copied into the store's write folder as the README says
        testfiles::writeBytes(home.filePath(QStringLiteral("gravacao/Config_Tarvela-001.Ini")),
                              "[EMITENTE]\r\nEmit_Cnpj=" + cnpjLoja().toLatin1() + "\r\n");
        // Windows are looked up by class name, so the registration has to be in place before the
        // first click on the menu; without it neither peloQuadro() nor peloGrupo() would have a
        // window to find.
        startup::registraJanelas();
        // the report module the program connects as it does the data module
        relatorios.FDConnection1.setParams(database->params());
        // The module is connected with the parameters of the test database first and handed over
        // after that, so reports read the same rows the windows write.
        usaRelatorios(relatorios);
    }
    // Undoes SetUp() from the outside in: the local server, the registered windows, the
    // configuration and the environment, and the base fixture last. What is changed here lives
    // outside the fixture object, so anything left behind would reach the next test of the same
    // process.
    void TearDown() override
    {
        sefaz.reset();
        // The registry belongs to the process and not to the fixture, so the classes entered by
        // registraJanelas() are taken out one by one.
        for (const QString &classe : forms::registeredClasses())
            forms::unregisterClass(classe);
        configuracao().versaoIni.clear();
        configuracao().dirExe.clear();
        // A null value means the variable wasn't set before the test, so it is removed. Writing it
        // back with qputenv would leave it defined and empty, which is a different state.
        if (m_home.isNull())
            qunsetenv("VELQUOR_HOME");
        else
            qputenv("VELQUOR_HOME", m_home);
        Logado::TearDown();
    }

    static QString cnpjLoja() { return testsefaz::certificados().cnpj; }
    // The administrator's login as scripts/run.sh prints it; its password is the one the database was made with.
    QString administrador()
    {
        // The login is read from the database at the moment of use, so the test follows whatever
        // name the database was created with and holds no copy of it.
        return scalar(QStringLiteral("SELECT valor FROM parametros_sistema WHERE chave = 'login_administrador'"));
    }

    // Logs in through the login window and runs the steps under the main menu, shown application-modal as the
    // login shows it.
    void entra(const QString &login, const QString &senha, const std::function<void()> &passos)
    {
        // The login window is created for each call and dies at the end of it, so the second and
        // third calls start with no state of the earlier session in the window. Data that a login
        // reads, such as the list of stores, is read anew.
        auto tela = std::make_unique<TTelaLogin>(raiz(), meios());
        // The two hooks are replaced so that the login depends on no host answering and a refusal
        // can't end the test process. The first reports any address as reachable, the second does
        // nothing.
        tela->Ping = [](const QString &) { return true; };
        tela->EncerraAplicacao = [] {};
        // Set by the handler below once it has really received the main menu. Without it, a login
        // that was refused would run no step at all and the test could end without noticing.
        bool aberto = false;
        // The handler is queued before the password is typed, because the menu is opened while the
        // Enter key is still being handled. All the steps therefore run nested inside the digita()
        // call further down.
        dialogs.answerModal(
            [&](QDialog *d)
            {
                // The member is filled here for peloQuadro(), peloGrupo() and aberta(), which find
                // the tiles and check the owner of a window through it.
                menu = qobject_cast<TFormMenuPrincipal *>(d);
                EXPECT_NE(menu, nullptr);
                if (!menu)
                    return 0;
                aberto = true;
                // The modality is set before show(), since Qt applies a change of modality to a
                // window that is already visible only after it is hidden and shown again. It
                // matters here: a window not owned by a modal menu gets no input, and this is what
                // the steps want to find out.
                d->setWindowModality(Qt::ApplicationModal);
                d->show();
                naTela(d);
                // Drops what the login recorded, so the first ditos() of a step returns the
                // messages of that step alone.
                dialogs.clear();
                passos();
                // The menu is hidden before the handler returns, which gives control back to the
                // login window that opened it.
                menu->hide();
                return 0;
            });
        tela->show();
        naTela(tela.get());
        digitaCampo(tela->edtUsuario, login);
        // The Enter at the end of the password submits the login. When this line returns, the menu
        // has been opened, the steps have run and the menu has been hidden.
        digita(tela->edtSenha, senha + u'\r');
        // On failure the text of the messages shown is printed, which tells a refused password
        // from a menu that did not open.
        EXPECT_TRUE(aberto) << textos().join(u'\n').toStdString();
        // The pointer is cleared before the pending deletions are delivered, so it never points to
        // a destroyed menu. Sending the deferred deletions explicitly is needed because they
        // otherwise wait for the event loop, and the next login would begin with the old windows
        // still alive.
        menu = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window's frame whole on the desktop's screen.
    static void naTela(QWidget *w) { EXPECT_TRUE(moldura::naTela(w)); }

    // The window of that class opened by a click on the menu's tile.
    QWidget *peloQuadro(const char *quadro, const char *classe)
    {
        // Tiles are found by object name, so renaming a panel of the main menu breaks the steps
        // that name it. A missing tile is reported here and then again by aberta(), which returns
        // null; the callers stop on that with ASSERT_TRUE.
        auto *q = menu->findChild<QWidget *>(QLatin1String(quadro));
        EXPECT_NE(q, nullptr) << quadro;
        if (q)
            QTest::mouseClick(q, Qt::LeftButton);
        return aberta(classe, menu);
    }
    // The window of that class opened from a group tile: a double click on its row of the group's tree.
    QWidget *peloGrupo(const char *quadro, const QString &legenda, const char *classe)
    {
        // The answer must be queued before the tile is clicked: the click opens the group's tree
        // modally and does not return until this handler has finished.
        dialogs.answerModal(
            [&](QDialog *d)
            {
                d->setWindowModality(Qt::ApplicationModal);
                d->show();
                naTela(d);
                auto *arvore = qobject_cast<TfrmMenuDinamico *>(d);
                EXPECT_NE(arvore, nullptr);
                if (!arvore)
                    return int(QDialog::Rejected);
                QTreeWidget *tv = arvore->tvCategoria;
                // The caption has to match exactly and be found once at whatever depth of the
                // tree. Two rows with one caption would make the choice ambiguous, so this counts
                // as a failure even though the first one is then used.
                const auto itens = tv->findItems(legenda, Qt::MatchExactly | Qt::MatchRecursive);
                EXPECT_EQ(itens.size(), 1) << legenda.toStdString();
                if (!itens.isEmpty())
                {
                    // A row under a collapsed parent has no rectangle on the screen, so its
                    // ancestors are opened from the nearest one up to the root. The scrolling that
                    // follows brings the row into the viewport; only then do the coordinates of
                    // the click fall on it.
                    for (QTreeWidgetItem *p = itens.first()->parent(); p; p = p->parent())
                        p->setExpanded(true);
                    tv->scrollToItem(itens.first());
                    const QPoint ponto = tv->visualItemRect(itens.first()).center();
                    // A user's double click begins with a normal click, which makes the row
                    // current. Both events are sent to the viewport, because item rectangles are
                    // given in viewport coordinates.
                    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, ponto);
                    QTest::mouseDClick(tv->viewport(), Qt::LeftButton, {}, ponto);
                }
                // The result is Rejected in both cases; the window wanted has already been asked
                // for by the double click, and aberta() looks for it after the tree is gone.
                return int(QDialog::Rejected);
            });
        auto *q = menu->findChild<QWidget *>(QLatin1String(quadro));
        EXPECT_NE(q, nullptr) << quadro;
        if (q)
            QTest::mouseClick(q, Qt::LeftButton);
        return aberta(classe, menu);
    }
    // The open window of that class, owned by `dono` or the menu, visible, enabled and on the screen.
    QWidget *aberta(const char *classe, QWidget *dono)
    {
        // Looked up in the registry by class name and not through the object tree, so that a
        // window with the wrong owner is still found and reported as such. The messages shown so
        // far are added to the failure, since a refusal of access explains a missing window better
        // than a null pointer.
        QWidget *w = forms::findOpenWindow(QLatin1String(classe));
        EXPECT_NE(w, nullptr) << classe << "\n" << textos().join(u'\n').toStdString();
        if (w)
        {
            // Walks up the chain of parents until it meets the expected owner or the menu. The
            // owner may be several levels up, and the menu is accepted as well when `dono` is
            // another window. The point of the check is the modal menu: Qt lets input through to
            // its descendants and blocks unrelated windows.
            bool dele = false;
            for (QWidget *p = w->parentWidget(); p && !dele; p = p->parentWidget())
                dele = p == dono || p == menu;
            EXPECT_TRUE(dele) << classe;
            EXPECT_TRUE(w->isVisible() && w->isEnabled()) << classe;
            naTela(w);
        }
        // The window is returned even when a check above failed, so the step goes on and gives
        // further detail; null comes back just when no window of the class is open.
        return w;
    }

    // The tab that holds the control, clicked when another is shown.
    static void mostraAba(QWidget *controle)
    {
        // Climbs from the control to its window. In Qt a page is the child of the tab widget's
        // inner stack, whose parent is the tab widget, hence the two parentWidget() calls.
        // indexOf(p) separates a real page from other descendants, and a page already shown is not
        // clicked. The climb goes on after a match, so tabs inside tabs are handled too.
        for (QWidget *p = controle; p && p->parentWidget(); p = p->parentWidget())
            if (auto *abas = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget());
                abas && abas->indexOf(p) >= 0 && abas->currentWidget() != p)
                QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {},
                                  abas->tabBar()->tabRect(abas->indexOf(p)).center());
    }
    // Types into the field through its window, as the keyboard does: a window the modal menu blocks never gets
    // the keys. The field's tab is chosen first; a line edit is clicked at its start.
    static void digita(QWidget *campo, const QString &texto)
    {
        // ASSERT leaves just this helper, not the step that called it. The fatal failure is
        // remembered by the test, though, and keeps the following steps from starting.
        ASSERT_TRUE(campo->isEnabled()) << campo->objectName().toStdString();
        mostraAba(campo);
        // Events go to the native window and not to the widget, so Qt's own rules on focus and
        // modality decide who receives them. The handle exists once the window has been shown.
        QWindow *janela = campo->window()->windowHandle();
        // A line edit is clicked four pixels from its left edge at half its height, which puts the
        // cursor at the start, as an input mask needs for the first digit to land in the first
        // place. Other widgets, such as the grid in alteraPreco() or a memo, just get the focus,
        // because a click could change the current cell.
        if (qobject_cast<QLineEdit *>(campo))
            QTest::mouseClick(janela, Qt::LeftButton, {},
                              campo->mapTo(campo->window(), QPoint(4, campo->height() / 2)));
        else
            campo->setFocus();
        for (const QChar c : texto)
        {
            // A carriage return in the text stands for the Enter key, which is how callers confirm
            // a field: "2\r" types 2 and leaves the field through Enter. The other characters are
            // sent as Latin-1, so a text outside that set can't be typed with this helper.
            if (c == u'\r')
                QTest::keyClick(janela, Qt::Key_Return);
            else
                QTest::keyClick(janela, c.toLatin1());
        }
    }
    // A field emptied (selected and erased with the keys) and typed into; it shows what was typed.
    static void digitaCampo(QLineEdit *campo, const QString &texto, const QString &mostrado = {})
    {
        // An empty text sends no key: the call is made for its other effects, which are to check
        // that the field is enabled, show its tab and click into it.
        digita(campo, QString());
        QWindow *janela = campo->window()->windowHandle();
        // End followed by Shift+Home selects from the last character back to the first, and Delete
        // removes the selection. The order lets the field be emptied whatever it held and wherever
        // the cursor was.
        QTest::keyClick(janela, Qt::Key_End);
        QTest::keyClick(janela, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(janela, Qt::Key_Delete);
        for (const QChar c : texto)
            QTest::keyClick(janela, c.toLatin1());
        // A null `mostrado` means that the field must show exactly what was typed. A caller whose
        // field reformats the text passes the expected form; a string that is empty but not null
        // asks for an empty field. Fields that change the text with a mask are typed with digita()
        // in the steps, which does not compare.
        EXPECT_EQ(campo->text(), mostrado.isNull() ? texto : mostrado) << campo->objectName().toStdString();
    }
    // A button clicked with the mouse through its window.
    static void clica(QWidget *b)
    {
        // A hidden or disabled button would simply ignore the click, and the failure would appear
        // much later as a missing message. Checking it first names the button that was not ready.
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b->window()->windowHandle(), Qt::LeftButton, {}, b->mapTo(b->window(), b->rect().center()));
    }
    // The item of a combo that begins with (or else holds) the text, picked in its open list with the mouse.
    static void escolhe(QComboBox *c, const QString &inicio)
    {
        // Two passes over the items: a beginning that matches wins over a match in the middle,
        // wherever the two stand in the list. With "UN", for example, an item starting with UN is
        // taken even if an earlier one merely contains those letters. Each pass stops at its first
        // hit, because the loop condition requires i to be still -1.
        int i = -1;
        for (int k = 0; k < c->count() && i < 0; ++k)
            if (c->itemText(k).startsWith(inicio))
                i = k;
        for (int k = 0; k < c->count() && i < 0; ++k)
            if (c->itemText(k).contains(inicio))
                i = k;
        ASSERT_GE(i, 0) << c->objectName().toStdString() << ": " << inicio.toStdString();
        ASSERT_TRUE(c->isEnabled()) << c->objectName().toStdString();
        mostraAba(c);
        // The click opens the list as the user's would, and the wait of up to two seconds covers
        // the time the popup takes to appear. Going on earlier would send the arrow keys to a list
        // not yet shown.
        QTest::mouseClick(c->window()->windowHandle(), Qt::LeftButton, {}, c->mapTo(c->window(), c->rect().center()));
        QAbstractItemView *v = c->view();
        ASSERT_TRUE(QTest::qWaitFor([v] { return v->isVisible(); }, 2000)) << c->objectName().toStdString();
        // walked to with the arrows and taken with Enter (the list ignores a click right after it opens)
        for (int passos = 0; passos <= c->count() && v->currentIndex().row() != i; ++passos)
            QTest::keyClick(v, v->currentIndex().row() < i ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(v, Qt::Key_Return);
        EXPECT_FALSE(v->isVisible());
        EXPECT_EQ(c->currentIndex(), i) << c->objectName().toStdString();
    }
    // A row of a grid clicked in its first cell that shows the text.
    static int linha(::StringGrid *g, int col, const QString &texto)
    {
        // Returns the index of the first row whose trimmed cell equals the text; the clicking is
        // left to the caller. The search starts at 1 because row 0 is the heading, and -1 means
        // not found, which is why callers insist on a result greater than 0.
        for (int r = 1; r < g->RowCount(); ++r)
            if (g->Cells(col, r).trimmed() == texto)
                return r;
        return -1;
    }
    // Closes the window as the user does with its title bar's button; the house's question, if any, answered by
    // the caller beforehand. The window is gone after.
    static void fecha(QWidget *w)
    {
        ASSERT_NE(w, nullptr);
        // The guarded pointer is what makes the last check possible: a window that deletes itself
        // on closing turns it into null, while one that merely hides is still there to be asked
        // whether it is visible. Both outcomes are accepted.
        QPointer<QWidget> janela(w);
        // Closing the native window takes the same way as the title bar, through the close event,
        // so a window may still refuse or ask. An answer for that question must have been queued
        // by the caller.
        janela->windowHandle()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(janela.isNull() || !janela->isVisible());
    }
    // Every message and question shown since the last call, in order.
    QStringList textos()
    {
        // Files chosen and modal dialogs are recorded in the same list and left out here. The call
        // reads without clearing, so it can be used inside a failure text; ditos() is the one that
        // starts a new count.
        QStringList out;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message || s.what == ui::ScriptedDialogs::Shown::Question)
                out << s.text;
        return out;
    }
    // Ends a round of dialogue: it returns the messages and questions recorded since the last
    // clear, checks that no queued answer is left over, and empties the record. A leftover answer
    // means that a question or dialog the step counted on never came. Comparing the returned list
    // in full also catches a message that nobody expected.
    QStringList ditos()
    {
        const QStringList t = textos();
        EXPECT_TRUE(dialogs.allAnswersUsed()) << t.join(u'\n').toStdString();
        dialogs.clear();
        return t;
    }

    // A simple registry's new row: New, the fields typed, Save; the save's messages answered.
    template <class W>
    QStringList novoRegistro(W *w, const std::function<void()> &preenche, int confirmacoes = 0)
    {
        // What opening the window may have shown is dropped, so the list returned covers one
        // record from New to Save. The template takes any window with the members btnNovo and
        // btnSalvar, which is how one helper serves the simple registries.
        dialogs.clear();
        clica(w->btnNovo);
        preenche();
        // The confirmations are queued after the fields are filled, so a question raised while
        // typing can't use up an answer meant for Save. A window that asks "Podemos Gravar ?" is
        // called with 1, one that saves without asking with 0.
        for (int i = 0; i < confirmacoes; ++i)
            dialogs.answerYes();
        clica(w->btnSalvar);
        return ditos();
    }

public:
    // The administrator's first steps, in the README's order.
    void loja();
    // Needs the store saved by loja(), since the user is linked to it.
    void usuarios();
    // Comes before parceiros(), whose partners carry the expense code saved here, and before
    // pagaEEstorna(), which types the bank account and picks the statement code.
    void financeiro();
    void tabelasFiscais();
    void tabelasProdutos();
    void parceiros();
    // Picks from the lists filled by tabelasProdutos(), tabelasFiscais() and parceiros(), so it
    // comes after all three.
    void incluiProduto();
    void nfe();
    void terminais();
    void dadosSped();
    // The day.
    void recebeNota();
    // Comes after recebeNota() in the day, and sets the price that the sale, the product file and
    // the terminal's coupon are checked against.
    void alteraPreco();
    void pagaEEstorna();
    void fazCarga();
    void vendaNFe();
    void spedDoMes();
    void visaoProduto();
    void recepcao();
    void acessosDaGerente();
    void novaLoja();
    void notaProdutor();
    void diaDaGerente();
    void segundasAberturas();
    // Works on note number 2, which vendaNFe() sends.
    void cartaECancelamento();

protected:
    // Writes the terminal's logs to disk and opens no window; recepcao() calls it just before the
    // files are read.
    void diaDoTerminal();
    // Created in nfe() and kept until TearDown(), across the change of login, because the address
    // table written into the home folder leads to this running instance.
    std::unique_ptr<testsefaz::SefazStandIn> sefaz;
    // The program's folder for the test. QTemporaryDir deletes it with its contents when the
    // fixture is destroyed, after TearDown() has run.
    QTemporaryDir home;
    TDataModule1R relatorios;
    // Not owned here. It is valid while entra() runs its steps and null the rest of the time, so
    // the helpers that use it can't be called outside a login.
    TFormMenuPrincipal *menu = nullptr;

private:
    // The value of VELQUOR_HOME before the test; null when it had none.
    QByteArray m_home;
};

// 1. Store 01 gets its documents, address, regime and the terminals' folders.
void PrimeiroDia::loja()
{
    // The cast is made on the class of the window and not on its registered name, so a
    // registration that built the wrong window would end the step at the next line.
    auto *w = qobject_cast<TfrmLojas *>(peloGrupo("Panel16", QStringLiteral("Lojas"), "TfrmLojas"));
    ASSERT_TRUE(w);
    dialogs.clear();
    // The store already exists in a new database, so it is looked up in the grid and edited, where
    // novaLoja() presses New. The expected message differs with it: altered here, saved with a new
    // number there.
    const int r = linha(w->stgLoja, 0, QStringLiteral("1"));
    ASSERT_GT(r, 0);
    testsupport::clica(*w->stgLoja, 1, r);
    clica(w->btnEditar);
    // Typed with digita(), which does not compare the text shown afterwards; the value is checked
    // in the saved row at the end instead.
    digita(w->edtCNPJ, cnpjLoja());
    digitaCampo(w->edtInscricao, QStringLiteral("110042490114"));
    digitaCampo(w->edtRazSoc, QStringLiteral("MERCADO MODELO LTDA"));
    digitaCampo(w->edtFantasia, QStringLiteral("CENTRO"));
    digitaCampo(w->edtEndereco, QStringLiteral("RUA DAS FLORES"));
    digitaCampo(w->edtNumero, QStringLiteral("100"));
    digitaCampo(w->edtBairro, QStringLiteral("CENTRO"));
    digitaCampo(w->edtCidade, QStringLiteral("SAO PAULO"));
    escolhe(w->cmbUF, QStringLiteral("SP"));
    digitaCampo(w->edtCEP, QStringLiteral("01001000"));
    digitaCampo(w->edtFone, QStringLiteral("1133334444"));
    digitaCampo(w->edtCodigoUF, QStringLiteral("35"));
    digitaCampo(w->edtCodMun, QStringLiteral("50308"));
    digitaCampo(w->edtNumFun, QStringLiteral("12"));
    escolhe(w->cmbRegime, QStringLiteral("3 - Lucro Real"));
    // These are the folders made in SetUp(). The first is where fazCarga() finds the product file,
    // the second is where the terminal's logs are laid for recepcao().
    digitaCampo(w->edtLocalLei, home.path() + QStringLiteral("/leitura/"));
    digitaCampo(w->edtLocalGrav, home.path() + QStringLiteral("/gravacao/"));
    clica(w->btnSalvar);
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Registro alterado com sucesso")});
    // No condition is needed in the query because there is a single store at this point. The
    // regime is stored as its number alone, 3 for the item "3 - Lucro Real".
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', cnpj, inscricao, fantasia, regime, cod_mun) FROM lojas")),
              cnpjLoja() + QStringLiteral("|110042490114|CENTRO|3|50308"));
    fecha(w);
}

// 2. The manager's profile and her user, linked to store 01.
void PrimeiroDia::usuarios()
{
    // The profile is saved before the user, as the user's window offers it in a list. Being the
    // first one it gets the number 1, which is why the item is looked for as "1 - GERENTE" below.
    auto *p = qobject_cast<TfrmPerfilUsuario *>(
        peloGrupo("Panel16", QStringLiteral("Perfil de Usuários"), "TfrmPerfilUsuario"));
    ASSERT_TRUE(p);
    EXPECT_EQ(novoRegistro(p, [&] { digitaCampo(p->edtDesc, QStringLiteral("GERENTE DE LOJA")); }, 1),
              (QStringList{QStringLiteral("Podemos Gravar ?"), QStringLiteral("Incluído com Sucesso")}));
    fecha(p);

    auto *w = qobject_cast<TfrmUsuarios *>(
        peloGrupo("Panel16", QStringLiteral("Cadastro de Usuários"), "TfrmUsuarios"));
    ASSERT_TRUE(w);
    // An empty list is the expected outcome: this window saves without any message, so the proof
    // that the user exists is the query that follows.
    EXPECT_EQ(novoRegistro(w,
                           [&]
                           {
                               digitaCampo(w->edtNomeUsuario, QStringLiteral("ANA GERENTE"));
                               digitaCampo(w->edtLoginUsuario, QStringLiteral("ana"));
                               digitaCampo(w->edtSenha, SenhaDaGerente);
                               digitaCampo(w->edtConfirmaSenha, SenhaDaGerente);
                               escolhe(w->cbPerfil, QStringLiteral("1 - GERENTE"));
                               escolhe(w->cbbLojas, QStringLiteral("1 - "));
                           }),
              QStringList{});
    // The joins make the query fail if any link is missing: a user without a profile or without a
    // store gives no row, and the text compared would be empty.
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', u.nome_usuario, p.desc_perfil, l.id_lojas_fk) FROM usuarios "
                                    "u JOIN perfilusuarios p ON p.id_perfil = u.id_perfil_fk JOIN usu_lojas l ON "
                                    "l.id_usuarios_fk = u.id_usuario WHERE u.login_usuario = 'ana'")),
              QStringLiteral("ANA GERENTE|GERENTE DE LOJA|1"));
    fecha(w);
}

// 3. The expense chart (a partner is saved with its code), the bank account and the statement code of payments.
void PrimeiroDia::financeiro()
{
    auto *d = qobject_cast<TfrmDespesas *>(
        peloGrupo("Panel49", QStringLiteral("Cadastro de Despesas"), "TfrmDespesas"));
    ASSERT_TRUE(d);
    // The codes are built of pairs of digits, one for each level: 010000 is the group, 010200 a
    // child of it and 010203 the account itself. They are entered from the top down, so a parent
    // is always there before its child.
    const std::pair<const char *, const char *> despesas[] = {
        {"010000", "DESPESAS OPERACIONAIS"}, {"010200", "COMPRAS"}, {"010203", "MERCADORIAS PARA REVENDA"}};
    for (const auto &[codigo, descricao] : despesas)
        EXPECT_EQ(novoRegistro(d,
                               [&]
                               {
                                   digita(d->edtCategoria, QLatin1String(codigo));
                                   digitaCampo(d->edtDescCategoria, QLatin1String(descricao));
                               }),
                  QStringList{QStringLiteral("Registro gravado com sucesso")})
            << codigo;
    fecha(d);

    auto *b = qobject_cast<TfrmBancos *>(
        peloGrupo("Panel49", QStringLiteral("Cadastro de Bancos/Agência/Conta"), "TfrmBancos"));
    ASSERT_TRUE(b);
    // Bank and branch are confirmed with Enter, which makes the window look them up. Neither
    // exists yet, so two notices come before the message of the save, and the list below fixes
    // their order: bank, then branch, then the record.
    EXPECT_EQ(novoRegistro(b,
                           [&]
                           {
                               digita(b->edtBanco, QStringLiteral("0001\r"));
                               digitaCampo(b->edtNomeBanco, QStringLiteral("BANCO DO BRASIL"));
                               digita(b->edtAgencia, QStringLiteral("01234\r"));
                               digitaCampo(b->edtNomeAgencia, QStringLiteral("CENTRO"));
                               // The zeros in front are part of the number: the same eleven
                               // characters are typed in pagaEEstorna() and looked for in the tree
                               // by segundasAberturas().
                               digita(b->edtConta, QStringLiteral("00000012345"));
                               escolhe(b->cmbTipo, QStringLiteral("0-Normal"));
                           }),
              (QStringList{QStringLiteral("Banco não Cadastrado"), QStringLiteral("Banco/Agência não Cadastrados"),
                           QStringLiteral("Registro gravado com sucesso")}));
    fecha(b);

    auto *h = qobject_cast<TfrmBcoCodLanctos *>(peloGrupo(
        "Panel49", QStringLiteral("Cadastro de Códigos de Lançamento Extrato"), "TfrmBcoCodLanctos"));
    ASSERT_TRUE(h);
    // The code PGTO is the one pagaEEstorna() picks for both the payment and its reversal. The
    // final 1 answers the question this window asks before saving.
    EXPECT_EQ(novoRegistro(
                  h,
                  [&]
                  {
                      digitaCampo(h->edt_IdLancto, QStringLiteral("PGTO"));
                      digitaCampo(h->edt_DescLancto, QStringLiteral("PAGAMENTO A FORNECEDOR"));
                  },
                  1),
              (QStringList{QStringLiteral("Podemos Gravar ?"), QStringLiteral("Incluído com Sucesso")}));
    fecha(h);
}

// 4. The ICMS and CBS/IBS profiles and the NCM of rice.
void PrimeiroDia::tabelasFiscais()
{
    auto *f = qobject_cast<TfrmPerfilFiscal *>(
        peloGrupo("Panel34", QStringLiteral("Perfil Fiscal"), "TfrmPerfilFiscal"));
    ASSERT_TRUE(f);
    EXPECT_EQ(novoRegistro(f,
                           [&]
                           {
                               digitaCampo(f->edtDescricaoPerfil, QStringLiteral("TRIBUTADO 18"));
                               escolhe(f->cmbCST, QStringLiteral("00 - "));
                               // The rate typed as 18 is read back as 18.0000, the column keeping
                               // four decimals. The description is what incluiProduto() later
                               // looks for in the list of fiscal profiles.
                               digitaCampo(f->edtICMS, QStringLiteral("18"));
                               digitaCampo(f->edtExportacao, QStringLiteral("T18"));
                           }),
              QStringList{QStringLiteral("Registro gravado com sucesso")});
    fecha(f);

    auto *c = qobject_cast<TfrmPerfilCbsIbs *>(
        peloGrupo("Panel34", QStringLiteral("Perfil Fiscal IBS CBS"), "TfrmPerfilCbsIbs"));
    ASSERT_TRUE(c);
    // Here the question is the sole text expected: this window confirms before saving and says
    // nothing after it. The rate goes in with a decimal comma, 0,9, and is read back from the
    // database as 0.9000.
    EXPECT_EQ(novoRegistro(c,
                           [&]
                           {
                               digitaCampo(c->edtCst, QStringLiteral("000"));
                               digitaCampo(c->edtClass, QStringLiteral("000001"));
                               digitaCampo(c->edtPerCbs, QStringLiteral("0,9"));
                           },
                           1),
              QStringList{QStringLiteral("Podemos Gravar ?")});
    fecha(c);

    auto *n = qobject_cast<TfrmNCM *>(peloGrupo("Panel16", QStringLiteral("Tabela de NCM"), "TfrmNCM"));
    ASSERT_TRUE(n);
    EXPECT_EQ(novoRegistro(n,
                           [&]
                           {
                               // The same eight digits are typed into the product in
                               // incluiProduto(), so the code has to be on file before that step.
                               digita(n->mskNCM, QStringLiteral("10063021"));
                               digitaCampo(n->edtDescNcm, QStringLiteral("ARROZ SEMIBRANQUEADO"));
                           }),
              QStringList{QStringLiteral("Registro gravado com sucesso")});
    fecha(n);
    // Three sub-queries without conditions on the first two tables: each must return a single row,
    // so the check also says that just one profile of each kind was saved.
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', (SELECT desc_perfil || ' ' || icms || ' ' || cst FROM "
                                    "perfil_fiscal), (SELECT cst_ibs_cbs || ' ' || class_ibs_cbs || ' ' || pcbs FROM "
                                    "ibs_cbs), (SELECT descncm FROM ncm WHERE id_ncm = '10063021'))")),
              QStringLiteral("TRIBUTADO 18 18.0000 00|000 000001 0.9000|ARROZ SEMIBRANQUEADO"));
}

// 5. The category tree down to rice, and three names, brands and units each, so every pick is a pick.
void PrimeiroDia::tabelasProdutos()
{
    auto *c = qobject_cast<TfrmCategorias *>(peloQuadro("Panel15", "TfrmCategorias"));
    ASSERT_TRUE(c);
    // Four levels of two digits each, entered from the top down: 01000000, 01020000, 01020300 and
    // 01020304. The markup is 30 on the two upper levels and 35 on the two lower ones.
    const std::tuple<const char *, const char *, const char *> categorias[] = {
        {"01000000", "MERCEARIA", "30"},
        {"01020000", "CEREAIS", "30"},
        {"01020300", "ARROZ E FEIJAO", "35"},
        {"01020304", "ARROZ", "35"}};
    for (const auto &[codigo, descricao, markup] : categorias)
        EXPECT_EQ(novoRegistro(c,
                               [&]
                               {
                                   digita(c->edtCategoria, QLatin1String(codigo));
                                   digitaCampo(c->edtDescCategoria, QLatin1String(descricao));
                                   digitaCampo(c->edtMarkup, QLatin1String(markup));
                               }),
                  QStringList{QStringLiteral("Registro gravado com sucesso")})
            << codigo;
    fecha(c);

    // Names and brands share one window class and are filled the same way, so one function serves
    // both; it also closes the window. The units have a second field and keep a loop of their own.
    const auto nomes = [this](QWidget *janela, QLineEdit *campo, QStringList valores, const QString &gravado)
    {
        auto *w = static_cast<TfrmNomes *>(janela);
        for (const QString &v : valores)
            EXPECT_EQ(novoRegistro(w, [&] { digitaCampo(campo, v); }), QStringList{gravado}) << v.toStdString();
        fecha(w);
    };
    // The registered name is TfrmNomeProdutos while the object is a TfrmNomes: several registered
    // windows are built on this class. The same holds for the brands and units below.
    auto *n = qobject_cast<TfrmNomes *>(
        peloGrupo("Panel16", QStringLiteral("Cadastro Nome de Produtos"), "TfrmNomeProdutos"));
    ASSERT_TRUE(n);
    nomes(n, n->edtChave, {QStringLiteral("ARROZ"), QStringLiteral("FEIJAO"), QStringLiteral("ACUCAR")},
          QStringLiteral("Registro gravado com sucesso"));
    auto *m = qobject_cast<TfrmNomes *>(
        peloGrupo("Panel16", QStringLiteral("Cadastro Nome de Marcas"), "TfrmMarcas"));
    ASSERT_TRUE(m);
    nomes(m, m->edtChave, {QStringLiteral("CAMIL"), QStringLiteral("TIO JOAO"), QStringLiteral("UNIAO")},
          QStringLiteral("Registro gravado com sucesso"));
    auto *u = qobject_cast<TfrmNomes *>(
        peloGrupo("Panel16", QStringLiteral("Cadastro Nome de Pesos/Medidas"), "TfrmUnidades"));
    ASSERT_TRUE(u);
    // Each unit has a short form and a description, and the product window shows both, as in
    // "QUILO-KG-".
    for (const auto &[sigla, descricao] : {std::pair{"KG", "QUILO"}, {"UN", "UNIDADE"}, {"LT", "LITRO"}})
        EXPECT_EQ(novoRegistro(u,
                               [&]
                               {
                                   digitaCampo(u->edtChave, QLatin1String(sigla));
                                   digitaCampo(u->edtDescricao, QLatin1String(descricao));
                               }),
                  QStringList{QStringLiteral("Registro gravado com sucesso")})
            << sigla;
    fecha(u);
    // The codes are joined in order, so one comparison covers the stored form and the completeness
    // of the tree; for names, brands and units the count of three is enough.
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', (SELECT string_agg(id_categoria, ',' ORDER BY 1) FROM "
                                    "categorias), (SELECT count(*) FROM nomeprodutos), (SELECT count(*) FROM marcas), "
                                    "(SELECT count(*) FROM unidades))")),
              QStringLiteral("01.00.00.00,01.02.00.00,01.02.03.00,01.02.03.04|3|3|3"));
}

// 6. Two suppliers by their CNPJ and a customer by her CPF, each with the address an NF-e carries; the
// municipality typed in its look-up.
void PrimeiroDia::parceiros()
{
    // The window stays open for all three partners, each record starting with New. The guarded
    // pointer is there because a window may delete itself while a step is using it.
    QPointer<TfrmFornecCli> w = qobject_cast<TfrmFornecCli *>(peloQuadro("Panel18", "TfrmFornecCli"));
    ASSERT_TRUE(w);
    // The flag chooses between the two kinds of document and decides whether the fields of a
    // taxpayer, the ICMS indicator and the state registration, are filled.
    struct Parceiro
    {
        bool cpf;
        QString numero, nome, inscricao, municipio;
    };
    const Parceiro todos[] = {
        {false, QStringLiteral("12345678000195"), QStringLiteral("DISTRIBUIDORA EXEMPLO"),
         QStringLiteral("110042490114"), QStringLiteral("CAMPINAS")},
        {false, QStringLiteral("61474585000176"), QStringLiteral("CEREALISTA NORTE"), QStringLiteral("110042490126"),
         QStringLiteral("SANTOS")},
        {true, QStringLiteral("52998224725"), QStringLiteral("MARIA DA SILVA"), QString(), QStringLiteral("SAO PAULO")},
    };
    for (const Parceiro &p : todos)
    {
        SCOPED_TRACE(p.nome.toStdString());
        dialogs.clear();
        clica(w->btnNovo);
        // The kind is chosen before the number is typed, because it decides which document the
        // number field takes, eleven digits for a CPF and fourteen for a CNPJ.
        escolhe(w->cmbCnpjCpf, p.cpf ? QStringLiteral(" Informa CPF") : QStringLiteral(" Informa CNPJ"));
        digita(w->edtCnpjCpf, p.numero);
        // Checks the layout and not the data: the number as displayed, with its punctuation and
        // one pixel more, must fit in the room the field leaves for text, or its first or last
        // digits would be cut off.
        EXPECT_LE(w->edtCnpjCpf->fontMetrics().horizontalAdvance(w->edtCnpjCpf->displayText()) + 1,
                  espacoLinha(w->edtCnpjCpf));
        digitaCampo(w->edtRazaoSocial, p.nome);
        if (!p.cpf)
        {
            escolhe(w->ComboBox1, QStringLiteral(" 1 = Contribuinte ICMS"));
            digitaCampo(w->edtInscricao, p.inscricao);
        }
        digitaCampo(w->edtEndereco, QStringLiteral("RUA DAS INDUSTRIAS"));
        digitaCampo(w->edtNumero, QStringLiteral("1500"));
        digitaCampo(w->edtBairro, QStringLiteral("CENTRO"));
        digitaCampo(w->edtCep, QStringLiteral("01310100"));
        escolhe(w->cmbUF, QStringLiteral("SP"));
        // The account "MERCADORIAS PARA REVENDA" from financeiro(). A partner is saved with such a
        // code, so the expense chart must be in place by now.
        digita(w->edtDespesa, QStringLiteral("010203"));
        // Queued for the click on btnMunicipios below. The municipality is typed in capitals and
        // without accents, and the row saved holds the official name and code: SAO PAULO gives São
        // Paulo and 50308.
        dialogs.answerModal(
            [&p](QDialog *d)
            {
                d->setWindowModality(Qt::ApplicationModal);
                d->show();
                naTela(d);
                auto *m = qobject_cast<TfrmConsMun *>(d);
                EXPECT_NE(m, nullptr);
                if (m)
                    digita(m->edtMunicipio, p.municipio);
                return 0;
            });
        clica(w->btnMunicipios);
        clica(w->btnSalvar);
        EXPECT_EQ(ditos(), QStringList{QStringLiteral("Registro gravado com sucesso.")});
    }
    // Ordered by the document as text, which is why the CPF 52998224725, the smallest number of
    // the three, stands between the two CNPJ. The code and the spelling of the city come from the
    // look-up and not from what was typed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(concat_ws('|', id_cnpj, razaosocial, estado, cod_mun, cidade, "
                                    "cep, numero), ';' ORDER BY id_cnpj) FROM fornecclientes")),
              QStringLiteral("12345678000195|DISTRIBUIDORA EXEMPLO|SP|09502|Campinas|01310100|1500;"
                             "52998224725|MARIA DA SILVA|SP|50308|São Paulo|01310100|1500;"
                             "61474585000176|CEREALISTA NORTE|SP|48500|Santos|01310100|1500"));
    fecha(w);
}

// 7. Rice sold by the kilogram, its barcode typed in the barcode editor, its category and supplier picked in
// their look-ups.
void PrimeiroDia::incluiProduto()
{
    // The grid stays open underneath, since the product window is opened from it and is expected
    // to have it as owner. It is looked at again at the end.
    QPointer<TfrmProdutosGrade> grade = qobject_cast<TfrmProdutosGrade *>(peloQuadro("Panel17", "TfrmProdutosGrade"));
    ASSERT_TRUE(grade);
    dialogs.clear();
    clica(grade->btnNovo);
    QPointer<TfrmProdutosInclusaoMono> w =
        qobject_cast<TfrmProdutosInclusaoMono *>(aberta("TfrmProdutosInclusaoMono", grade));
    ASSERT_TRUE(w);
    // The endings with a dash are part of the items' text. They make the match precise:
    // "QUILO-KG-" can't be taken for another unit whose name merely begins the same way.
    escolhe(w->Cb_IdentProd, QStringLiteral("ARROZ-"));
    escolhe(w->Cb_Marca, QStringLiteral("TIO JOAO-"));
    escolhe(w->Cb_IdentUnidade, QStringLiteral("QUILO-KG-"));
    digitaCampo(w->edt_QtdUnidade, QStringLiteral("5"));
    // Builds the description from the name, brand, quantity and unit chosen above: ARROZ, TIO
    // JOAO, 5 and KG give the ARROZ TIO JOAO 5 KG found in the database at the end.
    clica(w->btn_GeraDescricao);
    // the category clicked in its tree, its markup taken
    dialogs.answerModal(
        [](QDialog *d)
        {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            naTela(d);
            // The dialog is used without a null check, so a wrong dialog at this point would stop
            // the test abruptly instead of failing a comparison.
            QTreeWidget *tv = qobject_cast<TfrmConsCategorias *>(d)->tvCategoria;
            // The row is found by its code at the start of the caption, because the description
            // follows it in the same text.
            const auto itens = tv->findItems(QStringLiteral("01.02.03.04"), Qt::MatchStartsWith | Qt::MatchRecursive);
            EXPECT_EQ(itens.size(), 1);
            if (!itens.isEmpty())
            {
                tv->scrollToItem(itens.first());
                QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(itens.first()).center());
            }
            // The click selects the category and closing the tree hands it over; the product
            // window shows the code right after.
            fecha(d);
            return 0;
        });
    // Queued in advance: the question follows the choice of the category while the click on the
    // button is still being handled.
    dialogs.answerYes(); // "Utiliza o Markup da Categoria ?"
    clica(w->btc_ConsCategoria);
    EXPECT_EQ(w->edt_Categoria->text(), QStringLiteral("01.02.03.04"));
    // the supplier picked among the partners the look-up lists
    dialogs.answerModal(
        [](QDialog *d)
        {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            naTela(d);
            // None of the three partners' names begins with A but each contains one, so the three
            // rows expected below show that the search looks inside the name.
            digita(d->findChild<QLineEdit *>(QStringLiteral("edtRazaoSocial")), QStringLiteral("A\r"));
            ::StringGrid *g = d->findChild<::StringGrid *>();
            EXPECT_TRUE(g);
            if (!g)
                return 0;
            // Rows with an empty first cell are not counted, because a grid can keep blank rows
            // that RowCount() includes.
            int linhas = 0;
            for (int r = 1; r < g->RowCount(); ++r)
                linhas += !g->Cells(0, r).trimmed().isEmpty();
            EXPECT_GE(linhas, 3);
            // The grid shows the document with punctuation, so the digits alone are compared. A
            // double click takes the row and closes the look-up, which the check after the loop
            // confirms.
            for (int r = 1; r < g->RowCount(); ++r)
                if (TFuncGerais::So_NumerosT(g->Cells(0, r)) == u"12345678000195")
                    testsupport::duploClique(*g, 1, r);
            EXPECT_FALSE(d->isVisible());
            return 0;
        });
    clica(w->btc_ConsFab);
    EXPECT_EQ(TFuncGerais::So_NumerosT(w->edt_CnpjFab->text()), QStringLiteral("12345678000195"));
    // The number of the CBS/IBS profile saved in tabelasFiscais(), the first and sole one, typed
    // here instead of being picked.
    digitaCampo(w->edtIdCbs, QStringLiteral("1"));
    digitaCampo(w->edt_Peso_Liq, QStringLiteral("5"));
    escolhe(w->cmb_CstPisCof, QStringLiteral("01-"));
    escolhe(w->cb_Unidade, QStringLiteral("UN"));
    digitaCampo(w->edt_Fator, QStringLiteral("1"));
    digitaCampo(w->edt_NCM, QStringLiteral("10063021"));
    escolhe(w->cmb_Origem, QStringLiteral("0 - Nacional"));
    escolhe(w->cmb_PerfilFiscal, QStringLiteral("TRIBUTADO 18"));
    digitaCampo(w->edt_Cfop, QStringLiteral("5102"));
    // The starting price, 15,90. alteraPreco() replaces it by 17,90, so the two values show in
    // later checks which of them was used.
    digitaCampo(w->edt_PrecoPadrao, QStringLiteral("15,90"));
    // the barcode typed in its editor, saved and the editor closed
    dialogs.answerModal(
        [this](QDialog *d)
        {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            naTela(d);
            auto *e = qobject_cast<TfrmCodigoBarras *>(d);
            EXPECT_NE(e, nullptr);
            if (!e)
                return 0;
            clica(e->btnNovo);
            // The barcode is typed with its fourteen digits, the leading zero included, and
            // confirmed with Enter. The same fourteen characters head the line of the product file
            // and the item line of the terminal's coupon.
            digita(e->edt_Ean, QStringLiteral("07891000100103\r"));
            digitaCampo(e->edt_Quantidade, QStringLiteral("1"));
            clica(e->btnSalvar);
            fecha(e);
            return 0;
        });
    clica(w->btc_IncluiEan);
    // The editor hands the code back to the product window's grid before the product itself is
    // saved; row 1 is the first below the heading.
    EXPECT_EQ(w->Grid_Ean->Cells(0, 1), QStringLiteral("07891000100103"));
    dialogs.answerYes(); // "Confirma Gravação ?"
    clica(w->btnSalvar);
    // The list follows the order of events through the whole inclusion, from the question about
    // the markup onwards. The notice on eCommerce is expected because the product was not marked
    // for it.
    EXPECT_EQ(ditos(),
              (QStringList{QStringLiteral("Utiliza o Markup da Categoria ?"), QStringLiteral("Confirma Gravação ?"),
                           QStringLiteral("Produto não Está Marcado para Exportação no eCommerce."),
                           QStringLiteral("Produto incluído com Sucesso")}));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT concat_ws('|', p.id_produto, p.descricao, e.ean, x.venda) FROM produtos p "
                              "JOIN ean e ON e.id_prod = p.id_produto JOIN prodext x ON x.id_prod = p.id_produto")),
        QStringLiteral("1|ARROZ TIO JOAO 5 KG|07891000100103|15.9000"));
    // The window may have closed itself after the save, so it is closed here just if it still
    // exists.
    if (w)
        fecha(w);
    // the grid lists the product once its inclusion closed, without "Limpa Pesquisa"
    QCoreApplication::processEvents();
    // Checked again after the events have run, because the product window was a child of the grid
    // and its closing must not have taken the grid with it.
    ASSERT_TRUE(grade);
    QAbstractItemModel *m = grade->JvDBGrid1->model();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->index(0, TfrmProdutosGrade::ColIdProduto).data().toString().trimmed(), QStringLiteral("1"));
    fecha(grade);
}

// The supplier's note in the import folder, read by its key: the item found by its barcode, the three
// installments kept, the note saved; stock and cost follow.
void PrimeiroDia::recebeNota()
{
    // The 44-digit access key of the note. It names the XML file and is what gets typed in the
    // window, so the file must be saved under exactly this name for the import to find it.
    const QString chave = QStringLiteral("35261212345678000195550010000004561301948275");
    QPointer<TfrmImpNFe> w = qobject_cast<TfrmImpNFe *>(peloQuadro("Panel7", "TfrmImpNFe"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lblBuscaPadrao->text(), QStringLiteral("Busca Padrão em: ") + home.path() + QStringLiteral("/XML/"));
    QString xml = QString::fromUtf8(testfiles::readBytes(qEnvironmentVariable("VELQUOR_FIXTURES") +
                                                         QStringLiteral("/recebimento/nfe-entrada.xml")));
    // The block of installments is cut out from its opening tag to the end of its closing one:
    // indexOf gives where "</cobr>" starts, and its 7 characters are added to include it in the
    // part replaced.
    const qsizetype ini = xml.indexOf(QLatin1String("<cobr>")), fim = xml.indexOf(QLatin1String("</cobr>")) + 7;
    // The three installments add up to the total of the invoice: 40,00 + 40,00 + 35,00 = 115,00.
    // Their due dates all lie in the month that pagaEEstorna() searches.
    xml.replace(ini, fim - ini,
                QStringLiteral("<cobr><fat><nFat>456</nFat><vOrig>115.00</vOrig><vDesc>0.00</vDesc><vLiq>115.00</vLiq>"
                               "</fat><dup><nDup>001</nDup><dVenc>2026-12-20</dVenc><vDup>40.00</vDup></dup>"
                               "<dup><nDup>002</nDup><dVenc>2026-12-25</dVenc><vDup>40.00</vDup></dup>"
                               "<dup><nDup>003</nDup><dVenc>2026-12-30</dVenc><vDup>35.00</vDup></dup></cobr>"));
    // The receiver in the fixture is replaced by this store's document, as the note has to be
    // addressed to the store that imports it.
    xml.replace(QStringLiteral("<CNPJ>11222333000181</CNPJ>"), QStringLiteral("<CNPJ>") + cnpjLoja() + "</CNPJ>");
    // signed again as the supplier signs it: one the authority would take, as the fixtures are
    xml = testsupport::assinadaDeNovo(xml);
    // Signing has to follow the last change of the text, since the digest covers the content. The
    // empty list says that the checker finds no reason to refuse the altered note, so a later
    // failure lies in the import and not in the test data.
    EXPECT_EQ(testsupport::recusasNFe(xml), QStringList());
    ASSERT_TRUE(
        testfiles::writeBytes(home.filePath(QStringLiteral("XML/") + chave + QStringLiteral(".xml")), xml.toUtf8()));

    // mkpath succeeds when the folder is already there, as it is after nfe(). The template is what
    // the printed mirror of the note is laid out with.
    QDir(home.path()).mkpath(QStringLiteral("Relatorios"));
    QFile::copy(QStringLiteral(VELQUOR_RESOURCES_DIR "/Relatorios/Rel_NFe_Entrada_2.fr3"),
                home.filePath(QStringLiteral("Relatorios/Rel_NFe_Entrada_2.fr3")));
    dialogs.clear();
    dialogs.answerYes(); // "Prossegue com a Importação ?"
    // From here the answers are nested as the windows are: the import opens the note's screen, and
    // that screen opens the installments and later the preview. Each inner handler is queued
    // inside the outer one just before the click that needs it.
    dialogs.answerModal(
        [this](QDialog *d)
        {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            naTela(d);
            auto *c = qobject_cast<TfrmNotaXMLEntra *>(d);
            EXPECT_NE(c, nullptr);
            if (!c)
                return int(QDialog::Rejected);
            dialogs.answerModal(
                [](QDialog *p)
                {
                    p->setWindowModality(Qt::ApplicationModal);
                    p->show();
                    naTela(p);
                    auto *parcelas = qobject_cast<TfrmParcelamento *>(p);
                    EXPECT_NE(parcelas, nullptr);
                    if (parcelas)
                    {
                        // Row 3 is the third installment as read from the XML, with its due date
                        // and value; it shows that the installments were kept as the note gave
                        // them.
                        EXPECT_EQ(parcelas->StringGrid->Rows(3).join(u'|'), QStringLiteral("03|30/12/2026|35"));
                        escolhe(parcelas->cbCondicao, QStringLiteral("0 Boleto Pendente"));
                        clica(parcelas->Btn_Grava);
                    }
                    return int(QDialog::Accepted);
                });
            digita(c->edt_Recebimento, QStringLiteral("15122026\r"));
            // Goes with the click on Btc1, which brings up the installments and one question. The
            // two answers queued after it belong to Btc2: one to save the note, one to print the
            // mirror.
            dialogs.answerYes(); // "Podemos Gravar ?"
            clica(c->Btc1);
            dialogs.answerYes(); // the note
            dialogs.answerYes(); // its mirror, previewed within the screen
            dialogs.answerModal(
                [](QDialog *p)
                {
                    p->setWindowModality(Qt::ApplicationModal);
                    p->show();
                    naTela(p);
                    EXPECT_EQ(p->windowTitle(), QStringLiteral("Visualização do Relatório"));
                    return int(QDialog::Accepted);
                });
            clica(c->Btc2);
            return int(QDialog::Accepted);
        });
    // Enter after the key starts the import, and the whole exchange above takes place before this
    // line returns.
    digita(w->edtChaveNFe, chave + u'\r');
    EXPECT_EQ(ditos(), (QStringList{QStringLiteral("Prossegue com a Importação ?"), QStringLiteral("Podemos Gravar ?"),
                                    QStringLiteral("Podemos Gravar a Nota ?"), QStringLiteral("Gravação bem Sucedida"),
                                    QStringLiteral("Deseja Imprimir Espelho da Nota ?")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(concat_ws('|', parcela, vencto, valor, tipo), ';' "
                                    "ORDER BY parcela) FROM parcelas")),
              QStringLiteral("001|261220|40.0000|P;002|261225|40.0000|P;003|261230|35.0000|P"));
    // Ten units came in and the total of 115,00 spread over them gives the unit cost: 115 / 10 =
    // 11,50.
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', qtest, custunit) FROM prodext WHERE id_prod = 1")),
              QStringLiteral("10.0000|11.5000"));
    EXPECT_TRUE(w.isNull()); // the import window closes itself after the note is saved
}

// The price of the new product, typed in its store's row.
void PrimeiroDia::alteraPreco()
{
    QPointer<TfrmAltPrecosProd> w = qobject_cast<TfrmAltPrecosProd *>(
        peloGrupo("Panel6", QStringLiteral("Alteração de Preços por Produto"), "TfrmAltPrecosProd"));
    ASSERT_TRUE(w);
    dialogs.clear();
    // Enter after the product's number loads its row into the grid, so there is something to click
    // in the next line.
    digita(w->edt_IdProd, QStringLiteral("1\r"));
    // The click makes the price cell of the first data row the current one; the text sent to the
    // grid afterwards goes into that cell, and Enter closes the editing.
    testsupport::clica(*w->StringGrid, precos::ColVenda, 1);
    digita(w->StringGrid, QStringLiteral("17,90\r"));
    EXPECT_EQ(w->StringGrid->Cells(precos::ColVenda, 1), QStringLiteral("17,90"));
    dialogs.answerYes();
    clica(w->Btc2);
    EXPECT_EQ(ditos(), (QStringList{QStringLiteral("Podemos Gravar os Preços ?"),
                                    QStringLiteral("Preços Alterados de 1 Produtos")}));
    // Read from the table and not from the grid, in the stored form with a point and four
    // decimals. The product is still the only one, so no condition is needed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT venda FROM prodext")), QStringLiteral("17.9000"));
    fecha(w);
}

// The note's three titles authorised, the second one paid (picked in the list by a double click on its row), then
// the payment reversed.
void PrimeiroDia::pagaEEstorna()
{
    // One search for three windows: authorisation, payment look-up and reversal look-up all derive
    // from the same base, which holds the store, the period and the search button. The period runs
    // from the first to the last day of the month and takes in the three due dates.
    const auto busca = [](finance::pagamentos::TfrmSelecaoTitulos *p)
    {
        escolhe(p->cmbLojas, QStringLiteral("01"));
        digitaCampo(p->edtDataIni, QStringLiteral("011226"));
        digitaCampo(p->edtDataFim, QStringLiteral("311226"));
        clica(p->Btc1);
    };
    QPointer<TfrmAutorizaPagto> autoriza = qobject_cast<TfrmAutorizaPagto *>(peloQuadro("Panel9", "TfrmAutorizaPagto"));
    ASSERT_TRUE(autoriza);
    dialogs.clear();
    busca(autoriza);
    // Marks the titles the search listed, so the authorisation covers all three installments and
    // the payment list below can show them.
    clica(autoriza->btcMarca);
    dialogs.answerYes();
    clica(autoriza->Btc2);
    EXPECT_EQ(ditos(), (QStringList{QStringLiteral("Podemos Autorizar o Pagamento dos Títulos Selecionados ?"),
                                    QStringLiteral("Pagamentos Autorizados")}));
    EXPECT_TRUE(autoriza.isNull()); // done, the window closes itself

    QPointer<TfrmBaixaContasInd> w = qobject_cast<TfrmBaixaContasInd *>(
        peloGrupo("Panel49", QStringLiteral("Baixa Contas a Pagar Individualmente"), "TfrmBaixaContasInd"));
    ASSERT_TRUE(w);
    // The handler borrows `busca` by reference, which is fine as long as the click that uses it
    // comes within this method, as it does.
    dialogs.answerModal(
        [&busca](QDialog *d)
        {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            naTela(d);
            auto *p = qobject_cast<TfrmConsPagto *>(d);
            EXPECT_NE(p, nullptr);
            if (!p)
                return 0;
            busca(p);
            // The installment numbers of rows 1 to 3 are joined into one text, so a missing,
            // additional or misplaced title shows up in a single comparison.
            EXPECT_EQ(p->StringGrid->Cells(5, 1).trimmed() + p->StringGrid->Cells(5, 2).trimmed() +
                          p->StringGrid->Cells(5, 3).trimmed(),
                      QStringLiteral("001002003"));
            // Row 2 is the second installment. The double click takes it and closes the list, and
            // the fields of the payment window are compared with it right after.
            testsupport::duploClique(*p->StringGrid, 3, 2);
            EXPECT_FALSE(p->isVisible());
            return 0;
        });
    clica(w->titulo.btcConsTitulos);
    EXPECT_EQ(QStringList({w->titulo.edtNota->text(), w->titulo.edtParcela->text(), w->titulo.edtValor->text()}),
              QStringList({QStringLiteral("000000456"), QStringLiteral("002"), QStringLiteral("40,00")}));
    // The account as saved in financeiro(), with its zeros; the window needs it to know where the
    // payment leaves from.
    digitaCampo(w->titulo.edtBanco, QStringLiteral("0001"));
    digitaCampo(w->titulo.edtAgencia, QStringLiteral("01234"));
    digitaCampo(w->titulo.edtConta, QStringLiteral("00000012345"));
    digitaCampo(w->titulo.edtDoc, QStringLiteral("00000077"));
    escolhe(w->titulo.cmbLanctos, QStringLiteral("PGTO"));
    dialogs.answerYes();
    clica(w->btcBaixa);
    EXPECT_EQ(ditos(),
              (QStringList{QStringLiteral("Podemos Baixar o Título ?"), QStringLiteral("Gravação Bem Sucedida")}));
    // The second installment alone carries a payment date and value; the blanks and zeros of the
    // other two are the form of an unpaid title.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(concat_ws('|', parcela, datpag, vlpago), ';' ORDER BY parcela) "
                                    "FROM parcelas")),
              QStringLiteral("001| |0.0000;002|261215|40.0000;003| |0.0000"));
    fecha(w);

    // the payment was a mistake: reversed, and the reversal window closes as any other
    QPointer<TfrmEstornoPagto> e = qobject_cast<TfrmEstornoPagto *>(
        peloGrupo("Panel49", QStringLiteral("Estorna Contas a Pagar"), "TfrmEstornoPagto"));
    ASSERT_TRUE(e);
    dialogs.answerModal(
        [&busca](QDialog *d)
        {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            naTela(d);
            auto *c = qobject_cast<TfrmConsPagtoEfet *>(d);
            EXPECT_NE(c, nullptr);
            if (!c)
                return 0;
            busca(c);
            // Row 1 this time: the list of the reversal holds payments made, and only one title
            // has been paid.
            testsupport::duploClique(*c->StringGrid, 3, 1);
            return 0;
        });
    clica(e->titulo.btcConsTitulos);
    EXPECT_EQ(e->titulo.edtValorPago->text(), QStringLiteral("40,00"));
    escolhe(e->titulo.cmbLanctos, QStringLiteral("PGTO"));
    dialogs.answerYes(); // "Deseja Realmente Estornar o Pagamento ?"
    clica(e->btcEstorna);
    EXPECT_EQ(ditos(), (QStringList{QStringLiteral("Deseja Realmente Estornar o Pagamento ?"),
                                    QStringLiteral("Gravação Bem Sucedida")}));
    // After the reversal the second installment looks just like the other two again, with a blank
    // date and a value of zero.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(concat_ws('|', parcela, datpag, vlpago), ';' ORDER BY parcela) "
                                    "FROM parcelas")),
              QStringLiteral("001| |0.0000;002| |0.0000;003| |0.0000"));
    fecha(e);
}

// The product file for the store's terminal, with the day's price.
void PrimeiroDia::fazCarga()
{
    // Follows alteraPreco(), so the file is expected to carry the new price and not the one typed
    // on inclusion.
    QPointer<TfrmCargaPdvMono> w = qobject_cast<TfrmCargaPdvMono *>(peloQuadro("Panel22", "TfrmCargaPdvMono"));
    ASSERT_TRUE(w);
    escolhe(w->cb_Lojas, QStringLiteral("01"));
    dialogs.clear();
    dialogs.answerYes();
    clica(w->Btc1);
    // The middle message is a notice that this set-up brings about, and the procedure still runs
    // to its end. Leaving it out of the list would make the comparison fail.
    EXPECT_EQ(ditos(),
              (QStringList{QStringLiteral("Confirma Carga ?"), QStringLiteral("Não pude Acessar a Tabela Tira Teimas"),
                           QStringLiteral("Procedimento Finalizado")}));
    // Read from the reading folder that loja() typed into the store's record, so the check also
    // covers the use of that field.
    const QString arquivo =
        QString::fromLatin1(testfiles::readBytes(home.filePath(QStringLiteral("leitura/Tarvela_Prod.Txt"))));
    // The line has fixed columns: the barcode, the description padded with blanks, the unit and
    // the price twice in ten digits of cents. 17,90 becomes 0000001790, and written twice it gives
    // the twenty digits at the end.
    EXPECT_TRUE(arquivo.startsWith(QStringLiteral("07891000100103ARROZ TIO JOAO 5 KG                     UN "
                                                  "00000017900000001790")))
        << arquivo.toStdString();
    fecha(w);
}

// 9. The store's terminal number.
void PrimeiroDia::terminais()
{
    auto *w = qobject_cast<TfrmPDVLoja *>(
        peloGrupo("Panel19", QStringLiteral("Configura PDVs por Loja"), "TfrmPDVLoja"));
    ASSERT_TRUE(w);
    // One terminal for one store; segundasAberturas() counts on this when it expects two rows in
    // the grid, the heading and this one.
    EXPECT_EQ(novoRegistro(w,
                           [&]
                           {
                               escolhe(w->cmbLojas, QStringLiteral("01"));
                               digitaCampo(w->edtPDV, QStringLiteral("1"));
                           }),
              QStringList{QStringLiteral("Registro gravado com sucesso")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', id_loja, numpdv) FROM pdv_loja")), QStringLiteral("1|1"));
    fecha(w);
}

// 10. The accountant's data the month's run asks for, and where it finds the terminals' NFC-e.
void PrimeiroDia::dadosSped()
{
    QPointer<TfrmDadosContador> c = qobject_cast<TfrmDadosContador *>(
        peloGrupo("Panel34", QStringLiteral("Dados do Contador"), "TfrmDadosContador"));
    ASSERT_TRUE(c);
    dialogs.clear();
    escolhe(c->cmbCnpjCpf, QStringLiteral(" Informa CPF"));
    // The CPF is typed after its kind is chosen, for the same reason as in parceiros(): the choice
    // decides what the number field takes.
    digita(c->edtCnpjCpf, QStringLiteral("52998224725"));
    digitaCampo(c->edtRazaoSocial, QStringLiteral("JOSE CONTADOR"));
    digitaCampo(c->edtCRC, QStringLiteral("1SP123456"));
    digitaCampo(c->edtEndereco, QStringLiteral("RUA A"));
    digitaCampo(c->edtNumero, QStringLiteral("10"));
    digitaCampo(c->edtBairro, QStringLiteral("CENTRO"));
    digitaCampo(c->edtEstado, QStringLiteral("SP"));
    digitaCampo(c->edtCep, QStringLiteral("01001000"));
    digitaCampo(c->edtTelefones, QStringLiteral("1133334444"));
    digitaCampo(c->edtEmail, QStringLiteral("contador@escritorio.com.br"));
    dialogs.answerModal(
        [](QDialog *d)
        {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            naTela(d);
            auto *m = qobject_cast<TfrmConsMun *>(d);
            EXPECT_NE(m, nullptr);
            if (m)
                digita(m->edtMunicipio, QStringLiteral("SAO PAULO"));
            return 0;
        });
    clica(c->btnMunicipios);
    clica(c->btnSalvar);
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Gravado com Sucesso")});
    // This window closes itself after a successful save, whereas the one opened next is expected
    // to stay; the pointers are guarded so that either can be checked.
    EXPECT_TRUE(c.isNull()); // saved, the window closes itself

    QPointer<TfrmParamNFCeFuso> p = qobject_cast<TfrmParamNFCeFuso *>(peloGrupo(
        "Panel34", QStringLiteral("Parametriza Local de Leitura NFCe e Pasta"), "TfrmParamNFCeFuso"));
    ASSERT_TRUE(p);
    clica(p->btnEditar);
    // The options are picked by their id in the button group, so a change of these ids in the
    // window changes what is chosen here.
    clica(p->rgTipoBusca->button(1));
    clica(p->rgTipoPasta->button(2));
    digitaCampo(p->edtPrefSuf, QStringLiteral("xml"));
    // The store's writing folder again, given without a final slash where loja() typed one. The
    // terminal's files are placed below it.
    digitaCampo(p->edtPasta, home.path() + QStringLiteral("/gravacao"));
    clica(p->btnSalvar);
    EXPECT_EQ(ditos(), (QStringList{QStringLiteral("Informe o prefixo/sufixo."),
                                    QStringLiteral("Registro de configuração atualizado com sucesso.")}));
    EXPECT_FALSE(p.isNull()) << "the NFC-e parameters' window closed itself";
    if (p)
        fecha(p);
}

// After the month: the store's EFD ICMS/IPI from the tile, with the received note in it.
void PrimeiroDia::spedDoMes()
{
    // the month's name as the month list spells it
    const QString arquivo =
        sped::pastaSped() + QStringLiteral("SpedFiscal_Desembro-2026_") + cnpjLoja() + QStringLiteral(".Txt");
    // Runs after the purchase and the sale but before cartaECancelamento() and notaProdutor(). The
    // first would turn the sale into a cancelled document and the second would add a third note to
    // the same month, and either would upset the records expected here.
    auto *w = qobject_cast<TfrmGeraSpedFiscal *>(peloQuadro("Panel35", "TfrmGeraSpedFiscal"));
    ASSERT_TRUE(w);
    dialogs.clear();
    escolhe(w->cb_Loja, QStringLiteral("01"));
    // The item is chosen by the spelling the list uses, and the file's name is formed with the
    // same spelling, so the two texts have to change together.
    escolhe(w->cbMeses, QStringLiteral("Desembro"));
    escolhe(w->cbAno, QStringLiteral("2026"));
    dialogs.answerYes();
    clica(w->Btc3);
    const QStringList t = ditos();
    // Just the first two messages are compared; further ones may follow them and are printed if
    // the comparison fails.
    EXPECT_EQ(t.mid(0, 2), (QStringList{QStringLiteral("Confirma Geração do Sped Fiscal ?"),
                                        QStringLiteral("Fim de Processamento")}))
        << t.join(u'\n').toStdString();
    // The file ends its lines with CR and LF. Empty parts are skipped, so the break after the last
    // line doesn't count as a record.
    const QStringList linhas =
        QString::fromLatin1(testfiles::readBytes(arquivo)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(linhas.isEmpty()) << arquivo.toStdString();
    EXPECT_TRUE(linhas.first().startsWith(QStringLiteral("|0000|"))) << linhas.first().toStdString();
    // The C100 records are the documents of the period, one for each note. Exactly two are
    // expected, the sale by NF-e and the supplier's note, in this order.
    QStringList c100;
    for (const QString &l : linhas)
        if (l.startsWith(QStringLiteral("|C100|")))
            c100 << l;
    // the sale to the customer of the same state and the supplier's note
    ASSERT_EQ(c100.size(), 2) << linhas.join(u'\n').toStdString();
    // The third field tells the direction, 1 for a sale going out and 0 for a purchase coming in,
    // followed by who issued it: 0 the store itself, 1 the other party.
    EXPECT_TRUE(c100[0].startsWith(QStringLiteral("|C100|1|0|52998224725|55|00|001|000000002|"))) << c100[0].toStdString();
    EXPECT_TRUE(c100[1].startsWith(QStringLiteral("|C100|0|1|12345678000195|55|00|001|000000456|"
                                                   "35261212345678000195550010000004561301948275|")))
        << c100[1].toStdString();
    // The summary of the sale by tax situation: two bags at 17,90 make 35,80, and 18% of that is
    // 6,444, written as 6,44.
    EXPECT_TRUE(linhas.contains(QStringLiteral("|C190|000|5102|18,00|35,80|35,80|6,44|0,00|0,00|0,00|0,00||")))
        << linhas.join(u'\n').toStdString();
    fecha(w);
}

// 8. NF-e: the store's certificate, the homologation environment with its folders, the series and number.
void PrimeiroDia::nfe()
{
    // beside the program, as the README says: the stand-in's endpoint table (scripts/sefaz-teste.sh writes the
    // same), the shipped sample approximate-tax table copied as SP's, the DANFE templates; the stand-in's CA in the
    // configuration
    sefaz = std::make_unique<testsefaz::SefazStandIn>();
    // The table of addresses is written before any window reads it, and leads the program's calls
    // to the local server.
    sefaz->escreverTabela(home.filePath(QStringLiteral("DOVaNFeServicos.ini")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELQUOR_RESOURCES_DIR "/Impostometro-Exemplo.Csv"),
                            home.filePath(QStringLiteral("Impostometro-SP.Csv"))));
    QDir(home.path()).mkpath(QStringLiteral("Relatorios"));
    // The DANFE template is used by vendaNFe() and the events' one by cartaECancelamento(), both
    // of which print to a file in the home folder.
    for (const char *modelo : {"DANFeRetrato.fr3", "EVENTOS.fr3", "INUTILIZACAO.fr3"})
        QFile::copy(QStringLiteral(VELQUOR_RESOURCES_DIR "/Relatorios/") + QLatin1String(modelo),
                    home.filePath(QStringLiteral("Relatorios/") + QLatin1String(modelo)));
    // Opened for appending, so that the settings already in the file are kept and a new section is
    // added at its end. It is closed before the windows open, which makes sure the text has
    // reached the disk when they read it.
    QFile ini(home.filePath(QStringLiteral("Config_Velquor.Ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("\r\n[NFe]\r\nCaBundle=" + testsefaz::certificados().caPem.toLocal8Bit() + "\r\n");
    ini.close();
    // the stand-in's certificate as it prints it, under its own password
    const QString pfx = testsefaz::certificados().clientePfx;

    auto *c = qobject_cast<TfrmConfCertificados *>(
        peloGrupo("Panel34", QStringLiteral("Seleciona Certificado p/Loja"), "TfrmConfCertificados"));
    ASSERT_TRUE(c);
    dialogs.clear();
    const int r = linha(c->StringGrid1, 0, QStringLiteral("01"));
    ASSERT_GT(r, 0);
    // The store's row must be clicked before Edit, as the window edits the store selected in the
    // grid.
    testsupport::clica(*c->StringGrid1, 1, r);
    clica(c->btnEditar);
    // The password is typed before the file is chosen, because the certificate can't be opened
    // without it.
    digitaCampo(c->edtSenha, QString::fromLatin1(testsefaz::certificados().senha));
    // Answers the file dialog that the next click opens; no real dialog appears.
    dialogs.answerFile(pfx);
    clica(c->btnCaminhoCert);
    dialogs.answerModal(
        [](QDialog *d)
        {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            naTela(d);
            return int(QDialog::Accepted);
        });
    clica(c->btn1);
    // The document is read from the certificate itself. It equals the store's, which loja() typed
    // from the same source.
    EXPECT_EQ(c->edtCnpjCert->text(), cnpjLoja());
    clica(c->btnSalvar);
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Configurações Gravadas c/Sucesso")});
    fecha(c);

    QPointer<TfrmConfEmissor> e = qobject_cast<TfrmConfEmissor *>(
        peloGrupo("Panel34", QStringLiteral("Parametriza Emissão de NFe"), "TfrmConfEmissor"));
    ASSERT_TRUE(e);
    clica(e->rgTipoAmb->button(1)); // homologation
    digitaCampo(e->edtPathSchemas, QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas"));
    // The choice of the folder is queued for the button two lines down, and the folder is created
    // in between so that the path exists when it is taken.
    dialogs.answerFile(home.filePath(QStringLiteral("Docs")));
    QDir(home.path()).mkpath(QStringLiteral("Docs"));
    clica(e->findChild<QToolButton *>(QStringLiteral("edtPathNFeBtn")));
    clica(e->Btc2);
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Configurações Gravadas c/Sucesso")});
    if (e)
        fecha(e);

    QPointer<TfrmFixaNFe> f = qobject_cast<TfrmFixaNFe *>(
        peloGrupo("Panel34", QStringLiteral("Fixa NFe, Série e Número"), "TfrmFixaNFe"));
    ASSERT_TRUE(f);
    // One store exists at this stage. novaLoja() comes back to this same list and expects two.
    ASSERT_EQ(f->lstLoja->count(), 1);
    // the store as "Lojas" left it in this session, not as the login read it
    EXPECT_EQ(f->lstLoja->item(0)->text(), QStringLiteral("01-CENTRO"));
    QTest::mouseClick(f->lstLoja->viewport(), Qt::LeftButton, {},
                      f->lstLoja->visualItemRect(f->lstLoja->item(0)).center());
    digitaCampo(f->edtSerie, QStringLiteral("1"));
    // The number is fixed at 1, so the first NF-e issued afterwards gets 2. This is the number
    // that vendaNFe(), spedDoMes() and cartaECancelamento() look for.
    digitaCampo(f->edtNota, QStringLiteral("1"));
    dialogs.answerYes();
    clica(f->Btc1);
    EXPECT_EQ(ditos(), (QStringList{QStringLiteral("Deseja Atualizar o Emissor da Loja com Esses Dados ?"),
                                    QStringLiteral("Dados Atualizados")}));
    if (f)
        fecha(f);

    // the connection checked as the README says, with the store's row clicked
    QPointer<TfrmTestaStatus> t = qobject_cast<TfrmTestaStatus *>(
        peloGrupo("Panel50", QStringLiteral("Verifica Status da SEFAZ"), "TfrmTestaStatus"));
    ASSERT_TRUE(t);
    // Opening the window must bring no message; the call also clears the record for the click on
    // the status button.
    EXPECT_EQ(ditos(), QStringList{});
    const int rs = linha(t->StringGrid1, 0, QStringLiteral("01"));
    ASSERT_GT(rs, 0);
    testsupport::clica(*t->StringGrid1, 1, rs);
    clica(t->Btc1);
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Servico em Operacao")});
    // Looks at the request as the server received it, which proves that the message shown is an
    // answer to a real call and not a text of the window's own.
    EXPECT_TRUE(sefaz->pedidos().last().caminho.endsWith(QStringLiteral("NFeStatusServico4")));
    if (t)
        fecha(t);
}

// The lists kept across openings, as other windows saved them: the bank account, the categories, the terminal.
void PrimeiroDia::segundasAberturas()
{
    auto *b = qobject_cast<TfrmBancos *>(
        peloGrupo("Panel49", QStringLiteral("Cadastro de Bancos/Agência/Conta"), "TfrmBancos"));
    ASSERT_TRUE(b);
    // Runs at the start of the second login. The tree is expected to list the bank and the account
    // saved in the first one, so a list filled once and never renewed would be found out here.
    EXPECT_FALSE(b->tvCategoria->findItems(QStringLiteral("BANCO DO BRASIL"), Qt::MatchContains | Qt::MatchRecursive)
                     .isEmpty());
    EXPECT_FALSE(b->tvCategoria->findItems(QStringLiteral("00000012345"), Qt::MatchContains | Qt::MatchRecursive)
                     .isEmpty());
    EXPECT_EQ(ditos(), QStringList{});
    fecha(b);

    auto *c = qobject_cast<TfrmCategorias *>(peloQuadro("Panel15", "TfrmCategorias"));
    ASSERT_TRUE(c);
    for (const char *categoria : {"MERCEARIA", "CEREAIS", "ARROZ E FEIJAO"})
        EXPECT_FALSE(c->arvore.tvCategoria
                         ->findItems(QLatin1String(categoria), Qt::MatchContains | Qt::MatchRecursive)
                         .isEmpty())
            << categoria;
    EXPECT_EQ(ditos(), QStringList{});
    fecha(c);

    auto *p = qobject_cast<TfrmPDVLoja *>(
        peloGrupo("Panel19", QStringLiteral("Configura PDVs por Loja"), "TfrmPDVLoja"));
    ASSERT_TRUE(p);
    // Two rows are the heading and the single terminal saved in terminais().
    ASSERT_EQ(p->StringGrid->RowCount(), 2);
    EXPECT_EQ(ditos(), QStringList{});
    fecha(p);
}

// The sale's correction letter, then its cancellation, sent to the authority from the NF-e menu.
void PrimeiroDia::cartaECancelamento()
{
    // Fills the fields that the letter and the cancellation have in common through their base
    // class. Enter in the number and series fields pads them with zeros: 2 becomes 000000002 and 1
    // becomes 001.
    const auto nota = [this](TEventoNFeBase *w, const QString &texto)
    {
        escolhe(w->cb_Loja, QStringLiteral("01"));
        digita(w->edt_Nota, QStringLiteral("2\r"));
        EXPECT_EQ(w->edt_Nota->text(), QStringLiteral("000000002"));
        digita(w->edt_Serie, QStringLiteral("1\r"));
        EXPECT_EQ(w->edt_Serie->text(), QStringLiteral("001"));
        digita(w->mm_Texto, texto);
        // The print goes to a file without a preview, as no handler is queued for a preview window
        // in this step.
        w->DOVaNFeDANFEFR1.MostraPreview = false;
        w->DOVaNFeDANFEFR1.FDOVaNFeFRClass().Report().printOptions.outputFileName =
            home.filePath(QStringLiteral("evento.pdf"));
    };
    QPointer<TfrmNFeCarta> c = qobject_cast<TfrmNFeCarta *>(
        peloGrupo("Panel50", QStringLiteral("Carta de Correção NFe"), "TfrmNFeCarta"));
    ASSERT_TRUE(c);
    dialogs.clear();
    // The letter is sent first, while the note is still authorised; the cancellation afterwards
    // ends its life.
    nota(c, QStringLiteral("Quantidade correta duas unidades"));
    clica(c->Btc1);
    EXPECT_EQ(ditos(), (QStringList{QStringLiteral("Pressione ENTER p/ Visualizar Impressão"),
                                    QStringLiteral("OK Carta de Correção Aprovada"),
                                    QStringLiteral("Pressione ENTER p/Encerrar")}));
    // Status 135 is the authority's code for an event registered and linked to its NF-e, so the
    // row records the answer and not just the sending.
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', nota, sequencia, status) FROM carta_correcao")),
              QStringLiteral("000000002|02|135"));
    if (c)
        fecha(c);

    QPointer<TfrmNFeCancelamento> k = qobject_cast<TfrmNFeCancelamento *>(
        peloGrupo("Panel50", QStringLiteral("Cancelamento de NFe Emitida"), "TfrmNFeCancelamento"));
    ASSERT_TRUE(k);
    dialogs.clear();
    nota(k, QStringLiteral("Venda lancada em duplicidade"));
    dialogs.answerYes();
    clica(k->Btc1);
    EXPECT_EQ(ditos(), (QStringList{QStringLiteral("Confirma a Exclusão da Nota na SEFAZ ?"),
                                    QStringLiteral("Nota Excluída com Sucesso"),
                                    QStringLiteral("Pressione ENTER p/Encerrar")}));
    // The row of the sale is kept and its message marked at the beginning with [CAN]; a cancelled
    // note is not removed from the table.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT mensagem FROM nfe_lojas WHERE num_nfe = 2"))
                    .startsWith(QStringLiteral("[CAN]")));
    if (k)
        fecha(k);
}

// The customer buys two bags by an NF-e sent to the authority and authorised.
void PrimeiroDia::vendaNFe()
{
    QPointer<TfrmNFeVendas> j = qobject_cast<TfrmNFeVendas *>(peloQuadro("Panel52", "TfrmNFeVendas"));
    ASSERT_TRUE(j);
    dialogs.clear();
    escolhe(j->cb_Loja, QStringLiteral("01"));
    // The customer is named by the CPF saved in parceiros(), and Enter looks her up.
    digita(j->edt_CnpjFab, QStringLiteral("52998224725\r"));
    clica(j->Btc1);
    digita(j->edt_IdProd, QStringLiteral("1\r"));
    // the units its barcode packs, not typed
    EXPECT_EQ(j->edt_QtdEmb->text(), QStringLiteral("1"));
    digita(j->edt_Qtde, QStringLiteral("2\r"));
    // A lone Enter accepts what the window has already filled in for the price and for the tax
    // rate, and moves on as the user would.
    digita(j->edt_CustUnit, QStringLiteral("\r"));
    digita(j->edt_PerIcms, QStringLiteral("\r"));
    dialogs.answerYes();
    clica(j->Btc5);
    // Two units at the price of 17,90 set by alteraPreco() make 35,80. With the price of the
    // inclusion it would be 31,80.
    EXPECT_EQ(j->edt_TotalNota->text(), QStringLiteral("35,80"));
    // paid in 30 days: the installment typed in its dialog
    escolhe(j->cb_Pg, QStringLiteral("1-Recebimento Parcelado"));
    // Queued for the click on Btc4. The single installment has the full value of the note, 35,80,
    // and is included in the list before the dialog's save is confirmed.
    dialogs.answerModal(
        [this](QDialog *d)
        {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            naTela(d);
            auto *p = qobject_cast<TfrmParcelamentoR *>(d);
            EXPECT_NE(p, nullptr);
            if (!p)
                return int(QDialog::Rejected);
            digitaCampo(p->edt_Parcelas, QStringLiteral("1"));
            digita(p->edt_Vencimento, QStringLiteral("140127\r"));
            digitaCampo(p->edt_Valor, QStringLiteral("35,80"));
            clica(p->Btn_Inclui);
            dialogs.answerYes();
            clica(p->Btn_Grava);
            // Returns the result the dialog set when its own button closed it, so the sale's
            // window learns the true outcome.
            return p->result();
        });
    clica(j->Btc4);
    // the authority answers the signed note it receives
    auto anterior = j->DOVaNFe1.OnStatusChange;
    // A plain pointer is captured for the callback. The callback is stored in a member of the same
    // window, so it doesn't outlive what it points to.
    TfrmNFeVendas *janela = j;
    // The answer can't be prepared in advance, because it must repeat the key and the digest of
    // the note, and both exist only after the note has been generated and signed. The change of
    // status to reception is the moment when they are known and the request has not been answered
    // yet.
    j->DOVaNFe1.OnStatusChange = [this, janela, anterior]
    {
        // The handler the window installed is called first, so its own reactions to the status go
        // on as without the test.
        if (anterior)
            anterior();
        // The other statuses pass through here too and are ignored, as is a reception with no note
        // loaded, from which the key could not be read.
        if (janela->DOVaNFe1.Status() != stNFeRecepcao || janela->DOVaNFe1.NotasFiscais().Count() == 0)
            return;
        testsefaz::RespostaSefaz r;
        r.tipo = testsefaz::RespostaSefaz::Corpo;
        // Two results are in the answer: 104 says that the batch was processed, 100 that the note
        // in it was authorised. The number in nProt is the one compared with the database below.
        r.corpo = QStringLiteral(
                      "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                      "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
                      "<cUF>35</cUF><dhRecbto>2026-12-15T10:00:00-03:00</dhRecbto><protNFe versao=\"4.00\"><infProt>"
                      "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>%1</chNFe><dhRecbto>"
                      "2026-12-15T10:00:00-03:00</dhRecbto><nProt>135260000012345</nProt><digVal>%2</digVal>"
                      "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
                      "</retEnviNFe>")
                      .arg(janela->DOVaNFe1.NotasFiscais()[0].NumID(),
                           janela->DOVaNFe1.NotasFiscais()[0].NFe().signature.DigestValue);
        sefaz->roteirizar(r);
    };
    j->DOVaNFeDANFEFR1.MostraPreview = false;
    j->DOVaNFeDANFEFR1.FDOVaNFeFRClass().Report().printOptions.outputFileName = home.filePath(QStringLiteral("danfe.pdf"));
    dialogs.answerModal([](QDialog *) { return int(QDialog::Accepted); });
    dialogs.answerYes(); // "Podemos Gerar e Transmitir a NFe ?"
    clica(j->Btc_EnviaReceita);
    // The texts of a transmission are not compared one by one; the question must be among them,
    // and the saved row with its authorisation number proves the rest.
    const QStringList t = ditos();
    EXPECT_TRUE(t.contains(QStringLiteral("Podemos Gerar e Transmitir a NFe ?"))) << t.join(u'\n').toStdString();
    // The condition leaves out number 1, the one fixed in nfe(), so just the new note remains:
    // number 2, the customer's CPF and the number from the scripted answer.
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', num_nfe, cnpj_dest, prot_aut) FROM nfe_lojas WHERE "
                                    "num_nfe > 1")),
              QStringLiteral("2|52998224725|135260000012345"));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("danfe.pdf"))));
    if (j)
        fecha(j);
}

// The product grid lists the new product; its row clicked and "Visualizar" shows the product view.
void PrimeiroDia::visaoProduto()
{
    QPointer<TfrmProdutosGrade> g = qobject_cast<TfrmProdutosGrade *>(peloQuadro("Panel17", "TfrmProdutosGrade"));
    ASSERT_TRUE(g);
    dialogs.clear();
    QAbstractItemModel *m = g->JvDBGrid1->model();
    int r = -1;
    // The row is searched by the product's number instead of taking the first one, so the step
    // does not depend on the grid's order.
    for (int i = 0; i < m->rowCount() && r < 0; ++i)
        if (m->index(i, TfrmProdutosGrade::ColIdProduto).data().toString().trimmed() == u"1")
            r = i;
    ASSERT_GE(r, 0) << m->rowCount();
    const QModelIndex celula = m->index(r, TfrmProdutosGrade::ColDescricao);
    // The cell is scrolled into view before its rectangle is asked for, as the click needs
    // coordinates inside the viewport. The description shown afterwards tells that the click
    // reached the right row.
    g->JvDBGrid1->scrollTo(celula);
    QTest::mouseClick(g->JvDBGrid1->viewport(), Qt::LeftButton, {}, g->JvDBGrid1->visualRect(celula).center());
    EXPECT_EQ(g->edt_Descricao->text(), QStringLiteral("ARROZ TIO JOAO 5 KG"));
    clica(g->btnVisualiza);
    // The registered class is TfrmProdutosMono and the object is used through TfrmProdutos. It was
    // opened from the grid, so the grid is given as the owner to look for.
    QPointer<TfrmProdutos> v = qobject_cast<TfrmProdutos *>(aberta("TfrmProdutosMono", g));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->PublicId, QStringLiteral("1"));
    EXPECT_EQ(ditos(), QStringList{});
    // The view is closed before the grid that owns it; the other way round, the grid would take it
    // along.
    fecha(v);
    fecha(g);
}

// The terminal's files of the day as terminal 001 writes them in the store's write folder: one cash sale of two
// bags at the day's price, its cash events and its closing.
void PrimeiroDia::diaDoTerminal()
{
    // The same day as the fixture's fixed clock. It is written in two forms, six digits for the
    // folder and file names and with slashes inside the records.
    const QDate dia(2026, 12, 15);
    const QString yymmdd = dia.toString(QStringLiteral("yyMMdd")), br = dia.toString(QStringLiteral("dd/MM/yyyy"));
    const QString pasta = home.filePath(QStringLiteral("gravacao/") + yymmdd);
    QDir().mkpath(pasta);
    // The two helpers make fixed-width columns, padding with blanks and, because of the last
    // argument, also cutting a text that is too long. A column therefore can't push the ones after
    // it out of place.
    const auto esq = [](const QString &t, int n) { return t.leftJustified(n, u' ', true); };
    const auto dir = [](const QString &t, int n) { return t.rightJustified(n, u' ', true); };
    // the NFC-e key of the coupon with its check digit
    QString chave = QStringLiteral("35") + dia.toString(QStringLiteral("yyMM")) + cnpjLoja() +
                    QStringLiteral("65001000000001142540505");
    // The check digit by modulo 11: from the last digit to the first, the weights run from 2 to 9
    // and start again at 2. The remainder is taken from 11, and remainders 0 and 1 give 0; a
    // remainder of 4, for instance, gives 7. The 43 digits so far come from 2 for the state, 4 for
    // year and month, 14 of the CNPJ and 23 of the literal, and the check digit is the 44th.
    int soma = 0, peso = 2;
    for (qsizetype i = chave.size() - 1; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1)
        soma += chave[i].digitValue() * peso;
    chave += QString::number(soma % 11 < 2 ? 0 : 11 - soma % 11);
    const QString numero = QStringLiteral("000000001"), hora = QStringLiteral("10:15:00");
    // The coupon's records have 103 characters each. The item line reaches this without padding:
    // 19 + 40 + 10 + 10 + 10 + 14 = 103. The header has 92 and is filled with blanks. The value
    // agrees with the item, 2 x 17,90 = 35,80.
    const QStringList cupons = {
        esq(QStringLiteral("0000H") + numero + yymmdd + hora + hora + chave + QStringLiteral("-nf-ATV35,80"), 103),
        QStringLiteral("0001V07891000100103") + esq(QStringLiteral("ARROZ TIO JOAO 5 KG"), 40) +
            dir(QStringLiteral("17,90"), 10) + dir(QStringLiteral("2"), 10) + dir(QStringLiteral("35,80"), 10) +
            QStringLiteral("000 18,0510201"),
        esq(QStringLiteral("9997LValor Total Pago") + dir(QStringLiteral("35,80"), 14), 103),
        esq(QStringLiteral("9998F001") + esq(QStringLiteral("Dinheiro"), 17) + dir(QStringLiteral("35,80"), 10), 103),
        esq(QStringLiteral("9999TTroco") + dir(QStringLiteral("0,00"), 25) + numero +
                QStringLiteral(" Op.MARIA                 Sp.JOSE"),
            103)};
    // The cash movements: the change fund of 100,00 at the opening and the payment in cash, which
    // names the coupon by its number and carries the same total, 35,80.
    const QStringList flash = {
        QStringLiteral("F") + br + QStringLiteral("07:00:00C") + dir(QStringLiteral("100,00"), 10) + u' ' +
            esq(QStringLiteral("MARIA"), 25) + esq(QStringLiteral("JOSE"), 25) + QStringLiteral("001") +
            esq(QStringLiteral("Fundo de Troco"), 17),
        QStringLiteral("P") + br + hora + QStringLiteral("C") + dir(QStringLiteral("35,80"), 10) + u' ' +
            esq(QStringLiteral("MARIA"), 25) + esq(QStringLiteral("JOSE"), 25) + QStringLiteral("001") +
            esq(QStringLiteral("Dinheiro"), 17) + QStringLiteral("Venda Cupom: ") + numero};
    // Lines are joined with CR and LF, one more pair closes the file, and the text is written in
    // Latin-1 with one byte for each character, so the fixed columns hold in bytes as well.
    const auto grava = [&](const QString &nome, const QStringList &linhas)
    { testfiles::writeBytes(pasta + u'/' + nome, (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()); };
    // The coupon file separates its name with underscores and the two others with hyphens; the
    // terminal's number 001 closes all three names.
    grava(QStringLiteral("Cupons_") + yymmdd + QStringLiteral("_001.Log"), cupons);
    grava(QStringLiteral("Flash-") + yymmdd + QStringLiteral("-001.Log"), flash);
    grava(QStringLiteral("Z-") + yymmdd + QStringLiteral("-001.Log"),
          {QStringLiteral("REDUCAO Z - CAIXA 001"), QStringLiteral("MOVIMENTO ") + br});
}

// The day's sales received from the terminal's files: the sale in the store's sales, the stock down by it.
void PrimeiroDia::recepcao()
{
    // The files have to be there before the window is asked to receive the day.
    diaDoTerminal();
    // The balance is read now and not written as a constant, because the note received and the
    // sale by NF-e have already moved it.
    const QString estoque = scalar(QStringLiteral("SELECT qtest FROM prodext WHERE id_prod = 1"));
    auto *w = qobject_cast<TfrmRecePDV_Mono *>(peloQuadro("Panel56", "TfrmRecePDV_Mono"));
    ASSERT_TRUE(w);
    dialogs.clear();
    escolhe(w->cb_Lojas, QStringLiteral("01"));
    digitaCampo(w->edt_Inicial, QStringLiteral("15/12/2026"));
    dialogs.answerYes();
    clica(w->Btc1);
    const QStringList t = ditos();
    // Only the last message is compared, since the reception may report other things on its way.
    // value() gives an empty text for an empty list, so that case fails the comparison and doesn't
    // stop the test.
    EXPECT_EQ(t.value(t.size() - 1), QStringLiteral("Movimento Recebido com Sucesso")) << t.join(u'\n').toStdString();
    // The coupon arrives as one sale with series 001, the terminal's number, product 1, two units
    // and 35,80.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(concat_ws(' ', serie, id_prod, qtd_vend, val_vend), '; ') "
                                    "FROM vendas")),
              QStringLiteral("001 1 2.0000 35.8000"));
    // The comparison is with the balance read before the reception, so the figure in prodext is
    // expected to be the same after it; the sale itself is seen in the table of sales.
    EXPECT_EQ(scalar(QStringLiteral("SELECT qtest FROM prodext WHERE id_prod = 1")), estoque);
    fecha(w);
}

// After the walk-through: the manager's profile gets the product grid, which the access window now lists.
void PrimeiroDia::acessosDaGerente()
{
    auto *w = qobject_cast<TfrmPerfilAcessos *>(peloGrupo(
        "Panel16", QStringLiteral("Perfil de Usuários, define Acesso a Programas"), "TfrmPerfilAcessos"));
    ASSERT_TRUE(w);
    dialogs.clear();
    escolhe(w->cbPerfil, QStringLiteral("GERENTE DE LOJA"));
    clica(w->btnEditar);
    // The product grid appears under two program names, with and without the leading T, and both
    // are given. diaDaGerente() then opens the grid with this profile.
    for (const char *programa : {"TfrmProdutosGrade", "frmProdutosGrade"})
    {
        const int r = linha(w->StringGrid, TfrmPerfilAcessos::ColPrograma, QLatin1String(programa));
        ASSERT_GT(r, 0) << programa;
        // A click on the mark column switches the permission of that row; nothing is stored until
        // Save is confirmed.
        testsupport::clica(*w->StringGrid, TfrmPerfilAcessos::ColMarca, r);
    }
    dialogs.answerYes();
    clica(w->btnSalvar);
    EXPECT_EQ(ditos(), (QStringList{QStringLiteral("Podemos Gravar ?"), QStringLiteral("Procedimento Efetuado")}));
    // The expected text has the capital T before the small f, as an ordering by character code
    // gives. The condition on the access column leaves out programs that are listed but not
    // granted.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(i.programa, ',' ORDER BY i.programa) FROM perfilitens i JOIN "
                                    "perfilusuarios p ON p.id_perfil = i.id_perfil_fk WHERE p.desc_perfil = "
                                    "'GERENTE DE LOJA' AND i.acesso = '1'")),
              QStringLiteral("TfrmProdutosGrade,frmProdutosGrade"));
    fecha(w);
}

// A second store saved in "Lojas": the windows that list the stores show it in the same session, the series and
// number fix among them.
void PrimeiroDia::novaLoja()
{
    // Comes late in the day on purpose of order: with a second store the import window has to be
    // told which one receives, which notaProdutor() does, while the steps before rely on there
    // being one.
    auto *w = qobject_cast<TfrmLojas *>(peloGrupo("Panel16", QStringLiteral("Lojas"), "TfrmLojas"));
    ASSERT_TRUE(w);
    dialogs.clear();
    clica(w->btnNovo);
    digita(w->edtCNPJ, QStringLiteral("11444777000161"));
    digitaCampo(w->edtInscricao, QStringLiteral("123456785004"));
    digitaCampo(w->edtRazSoc, QStringLiteral("MERCADO MODELO LTDA"));
    digitaCampo(w->edtFantasia, QStringLiteral("BAIRRO"));
    digitaCampo(w->edtEndereco, QStringLiteral("RUA DOS LIRIOS"));
    digitaCampo(w->edtNumero, QStringLiteral("20"));
    digitaCampo(w->edtBairro, QStringLiteral("VILA NOVA"));
    digitaCampo(w->edtCidade, QStringLiteral("SAO PAULO"));
    escolhe(w->cmbUF, QStringLiteral("SP"));
    digitaCampo(w->edtCEP, QStringLiteral("01002000"));
    digitaCampo(w->edtFone, QStringLiteral("1133335555"));
    digitaCampo(w->edtCodigoUF, QStringLiteral("35"));
    digitaCampo(w->edtCodMun, QStringLiteral("50308"));
    digitaCampo(w->edtNumFun, QStringLiteral("5"));
    escolhe(w->cmbRegime, QStringLiteral("3 - Lucro Real"));
    digitaCampo(w->edtLocalLei, home.path() + QStringLiteral("/leitura2/"));
    digitaCampo(w->edtLocalGrav, home.path() + QStringLiteral("/gravacao2/"));
    clica(w->btnSalvar);
    // The message carries the number given to the store, 02, on its second line; this is the code
    // under which the list below shows it.
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Registro gravado com sucesso\nOk - 02")});
    fecha(w);

    QPointer<TfrmFixaNFe> f = qobject_cast<TfrmFixaNFe *>(
        peloGrupo("Panel34", QStringLiteral("Fixa NFe, Série e Número"), "TfrmFixaNFe"));
    ASSERT_TRUE(f);
    // The lists of stores are compared in full and in order, so the step notices a store that is
    // missing as well as one listed twice.
    QStringList lojas;
    for (int i = 0; i < f->lstLoja->count(); ++i)
        lojas << f->lstLoja->item(i)->text();
    EXPECT_EQ(lojas, (QStringList{QStringLiteral("01-CENTRO"), QStringLiteral("02-BAIRRO")}));
    if (f)
        fecha(f);
}

// A note of a supplier registered by her CPF (a rural producer): read by its key, whose issuer field holds the CPF
// zero-padded to 14, saved under the registry's key of the person.
void PrimeiroDia::notaProdutor()
{
    // The issuer's field of the key has 14 places: the 11 digits of the CPF with three zeros in
    // front. The number of the note, 457, and the last digit also differ from the key of the first
    // note.
    const QString chave = QStringLiteral("35261200052998224725550010000004571301952840");
    QPointer<TfrmImpNFe> w = qobject_cast<TfrmImpNFe *>(peloQuadro("Panel7", "TfrmImpNFe"));
    ASSERT_TRUE(w);
    // two stores since the last step: the receiving one is chosen
    escolhe(w->cmb_Loja, QStringLiteral("01"));
    QString xml = QString::fromUtf8(testfiles::readBytes(qEnvironmentVariable("VELQUOR_FIXTURES") +
                                                         QStringLiteral("/recebimento/nfe-entrada.xml")));
    const qsizetype ini = xml.indexOf(QLatin1String("<cobr>")), fim = xml.indexOf(QLatin1String("</cobr>")) + 7;
    xml.replace(ini, fim - ini,
                QStringLiteral("<cobr><fat><nFat>457</nFat><vOrig>115.00</vOrig><vDesc>0.00</vDesc><vLiq>115.00</vLiq>"
                               "</fat><dup><nDup>001</nDup><dVenc>2026-12-30</dVenc><vDup>115.00</vDup></dup></cobr>"));
    // The tags are included in the texts replaced, which keeps the digits inside the access key
    // untouched; the key is exchanged as a whole two lines further on.
    xml.replace(QStringLiteral("<CNPJ>11222333000181</CNPJ>"), QStringLiteral("<CNPJ>") + cnpjLoja() + "</CNPJ>");
    xml.replace(QStringLiteral("<CNPJ>12345678000195</CNPJ>"), QStringLiteral("<CPF>52998224725</CPF>"));
    xml.replace(QStringLiteral("35261212345678000195550010000004561301948275"), chave);
    // The fields that the key is made of are changed along with it: the random code, the note's
    // number and the check digit, which is taken as the last character of the new key. If one were
    // forgotten, the note and its key would contradict each other.
    xml.replace(QStringLiteral("<cNF>30194827</cNF>"), QStringLiteral("<cNF>30195284</cNF>"));
    xml.replace(QStringLiteral("<nNF>456</nNF>"), QStringLiteral("<nNF>457</nNF>"));
    xml.replace(QStringLiteral("<cDV>5</cDV>"), QStringLiteral("<cDV>") + chave.right(1) + QStringLiteral("</cDV>"));
    // signed again as the producer signs it: one the authority would take, as the fixtures are
    xml = testsupport::assinadaDeNovo(xml);
    // As in recebeNota(), the new signature comes after the last replacement and the check after
    // the signature.
    EXPECT_EQ(testsupport::recusasNFe(xml), QStringList());
    ASSERT_TRUE(
        testfiles::writeBytes(home.filePath(QStringLiteral("XML/") + chave + QStringLiteral(".xml")), xml.toUtf8()));

    // The balance before this note, so that the ten units can be seen as a difference without
    // knowing what earlier steps left.
    const double estoque = scalar(QStringLiteral("SELECT qtest FROM prodext WHERE id_prod = 1")).toDouble();
    dialogs.clear();
    dialogs.answerYes(); // "Prossegue com a Importação ?"
    dialogs.answerModal(
        [this](QDialog *d)
        {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            naTela(d);
            auto *c = qobject_cast<TfrmNotaXMLEntra *>(d);
            EXPECT_NE(c, nullptr);
            if (!c)
                return int(QDialog::Rejected);
            dialogs.answerModal(
                [](QDialog *p)
                {
                    p->setWindowModality(Qt::ApplicationModal);
                    p->show();
                    naTela(p);
                    auto *parcelas = qobject_cast<TfrmParcelamento *>(p);
                    EXPECT_NE(parcelas, nullptr);
                    if (parcelas)
                    {
                        escolhe(parcelas->cbCondicao, QStringLiteral("0 Boleto Pendente"));
                        clica(parcelas->Btn_Grava);
                    }
                    return int(QDialog::Accepted);
                });
            digita(c->edt_Recebimento, QStringLiteral("16122026\r"));
            dialogs.answerYes(); // "Podemos Gravar ?"
            clica(c->Btc1);
            dialogs.answerYes(); // the note
            // The mirror is declined this time, so no preview is queued. Answering yes here would
            // open a dialog that has no handler waiting.
            dialogs.answerNo();  // its mirror
            clica(c->Btc2);
            return int(QDialog::Accepted);
        });
    digita(w->edtChaveNFe, chave + u'\r');
    EXPECT_EQ(ditos(), (QStringList{QStringLiteral("Prossegue com a Importação ?"), QStringLiteral("Podemos Gravar ?"),
                                    QStringLiteral("Podemos Gravar a Nota ?"), QStringLiteral("Gravação bem Sucedida"),
                                    QStringLiteral("Deseja Imprimir Espelho da Nota ?")}));
    // The join asks for the note and its installment under the same document and number, both with
    // the CPF in its 11 digits and not in the padded form of the key.
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', n.cnpj, n.nota, p.parcela, p.valor) FROM nota n JOIN parcelas p "
                                    "ON p.cnpj = n.cnpj AND p.nota = n.nota WHERE n.cnpj = '52998224725'")),
              QStringLiteral("52998224725|000000457|001|115.0000"));
    // the note's ten units in
    EXPECT_EQ(scalar(QStringLiteral("SELECT qtest FROM prodext WHERE id_prod = 1")).toDouble(), estoque + 10);
    EXPECT_TRUE(w.isNull());
}

// The manager, with her own login: the product grid opens and lists the day's product, twice; a window her
// profile lacks is refused.
void PrimeiroDia::diaDaGerente()
{
    // The second round repeats the opening in the same session, so a window that works just the
    // first time, or leaves something behind on closing, is noticed.
    for (int vez = 1; vez <= 2; ++vez)
    {
        SCOPED_TRACE(vez);
        QPointer<TfrmProdutosGrade> g = qobject_cast<TfrmProdutosGrade *>(peloQuadro("Panel17", "TfrmProdutosGrade"));
        ASSERT_TRUE(g);
        EXPECT_EQ(ditos(), QStringList{});
        fecha(g);
    }
    // The tile is clicked directly and not through peloQuadro(), which would report a failure when
    // no window opens, and here that is the wanted result.
    auto *q = menu->findChild<QWidget *>(QStringLiteral("Panel7"));
    ASSERT_TRUE(q);
    QTest::mouseClick(q, Qt::LeftButton);
    // Her profile was given the product grid alone, so the import answers with the refusal, and
    // the registry confirms that no window was opened behind the message.
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Usuário / Perfil sem Acesso ao Programa")});
    EXPECT_EQ(forms::findOpenWindow(QStringLiteral("TfrmImpNFe")), nullptr);
}

// A single test in three logins, since the rows and files of the first steps are the material of
// the later ones. The order of the two lists below is part of the test.
TEST_F(PrimeiroDia, ANewStoresFirstDayThroughTheWindows)
{
    // the README's first steps, with the administrator's printed login
    entra(administrador(), testdb::adminPassword(),
          [this]
          {
              // Steps are called through pointers to members, one after another on this object. An
              // ASSERT that fails leaves just its own step, so the question before each call is
              // what keeps the later steps from running on missing data.
              for (void (PrimeiroDia::*passo)() :
                   {&PrimeiroDia::loja, &PrimeiroDia::usuarios, &PrimeiroDia::financeiro,
                    &PrimeiroDia::tabelasFiscais, &PrimeiroDia::tabelasProdutos, &PrimeiroDia::parceiros,
                    &PrimeiroDia::incluiProduto, &PrimeiroDia::nfe, &PrimeiroDia::terminais,
                    &PrimeiroDia::dadosSped})
                  if (!HasFatalFailure())
                      (this->*passo)();
          });
    // The check is repeated outside, because the handler's end doesn't stop the test: without it
    // the second login would go on with an incomplete store.
    ASSERT_FALSE(HasFatalFailure());
    // the day, logged in again: the login reads the stores as the first steps left them
    entra(administrador(), testdb::adminPassword(),
          [this]
          {
              // The price change precedes the sale, the product file and the terminal's coupon,
              // which all expect 17,90. The fiscal file comes before the cancellation, the second
              // store before the producer's note, and the manager's permissions are granted before
              // her own login.
              for (void (PrimeiroDia::*passo)() :
                   {&PrimeiroDia::segundasAberturas, &PrimeiroDia::recebeNota, &PrimeiroDia::alteraPreco,
                    &PrimeiroDia::visaoProduto,
                    &PrimeiroDia::pagaEEstorna,
                    &PrimeiroDia::vendaNFe, &PrimeiroDia::fazCarga, &PrimeiroDia::recepcao,
                    &PrimeiroDia::spedDoMes, &PrimeiroDia::cartaECancelamento,
                    &PrimeiroDia::acessosDaGerente, &PrimeiroDia::novaLoja, &PrimeiroDia::notaProdutor})
                  if (!HasFatalFailure())
                      (this->*passo)();
          });
    ASSERT_FALSE(HasFatalFailure());
    // the manager, limited to what her profile was given
    entra(QStringLiteral("ana"), SenhaDaGerente, [this] { diaDaGerente(); });
    EXPECT_TRUE(dialogs.allAnswersUsed());
}
} // namespace
