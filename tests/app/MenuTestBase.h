#pragma once

#include "app/MenuPrincipal.h"
#include "app/Startup.h"
#include "app/frm_BuscaMenu.h"
#include "app/frm_MenuDinamico.h"
#include "catalog/ProdutoAberto.h"
#include "core/Data_Module1R.h"
#include "core/FormRegistry.h"
#include "core/janelas/Interfaces.h"
#include "platform/sys/Relogio.h"
#include "support/Logado.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTreeWidget>
#include <memory>

// A window that answers to a class name of the program (inherits() and the registry's look-up see it as that
// class), so the menus can open it before the real window exists.
class JanelaNomeada : public QDialog, public catalog::IProdutoAberto, public janelas::IConsultaAvulsa
{
public:
    JanelaNomeada(QByteArray classe, QWidget *owner) : QDialog(owner), m_classe(std::move(classe)) {}
    // the product an opener named, as a product window takes it
    void defineProduto(qint64, const QString &descricao) override { descricaoProduto = descricao; }
    QString descricaoProduto;
    // opened as a stand-alone query, as the CEP search takes it
    void abreAvulsa() override { avulsa = true; }
    bool avulsa = false;
    void *qt_metacast(const char *name) override
    {
        if (m_classe == name)
            return this;
        return QDialog::qt_metacast(name);
    }
    const QByteArray &classe() const { return m_classe; }

private:
    QByteArray m_classe;
};

// Closes a window shown by a test and deletes it, whether or not it deletes itself on closing.
inline void descarta(QWidget *w)
{
    QPointer<QWidget> guard(w);
    if (guard)
        guard->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete guard.data();
}

// The text room of a line edit: its contents less the frame, the text margins and the two pixels on each side that
// QLineEdit keeps.
inline int espacoLinha(const QLineEdit *e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    return r.width() - 4;
}

// Opens a group of the main menu and double-clicks the row of that caption in its tree, as the user does; the
// tree is shown application-modal, as the program shows it.
inline void abreDoGrupo(TFormMenuPrincipal &menu, ui::ScriptedDialogs &dialogs, const char *grupo,
                        const QString &legenda)
{
    dialogs.answerModal(
        [&](QDialog *d)
        {
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            auto *arvore = qobject_cast<TfrmMenuDinamico *>(d);
            EXPECT_NE(arvore, nullptr);
            if (!arvore)
                return int(QDialog::Rejected);
            const auto itens = arvore->tvCategoria->findItems(legenda, Qt::MatchExactly | Qt::MatchRecursive);
            EXPECT_EQ(itens.size(), 1) << legenda.toStdString();
            if (!itens.isEmpty())
            {
                arvore->tvCategoria->setCurrentItem(itens.first());
                arvore->tvCategoriaDblClick();
            }
            return int(QDialog::Rejected);
        });
    menu.AbreGrupo(QString::fromLatin1(grupo));
}

// The main menu on a fresh database, user 11 "maria" logged in, with the dialogs scripted.
class MenuTest : public testsupport::Logado
{
protected:
    // the reminders counted are those of today
    const relogio::Fixo fixo{QDate(2024, 2, 29)};

    Usuario usuarioLogado() const override { return {QStringLiteral("maria"), {}, QStringLiteral("8416"), {}, 11}; }
    void SetUp() override
    {
        Logado::SetUp();
        m_dirExe = configuracao().dirExe;
        configuracao().versaoIni = QStringLiteral("01.001.259");
        menu = std::make_unique<TFormMenuPrincipal>(raiz(), meios());
    }
    void TearDown() override
    {
        menu.reset();
        for (const QString &name : std::as_const(m_registered))
            forms::unregisterClass(name);
        configuracao().versaoIni.clear();
        configuracao().dirExe = m_dirExe;
        Logado::TearDown();
    }

    // Registers a window under a class name; counts the windows made.
    void registra(const QString &classe)
    {
        m_registered.append(classe);
        forms::registerClass(classe,
                             [this, classe](QWidget *owner, const janelas::Meios &)
                             {
                                 ++criadas[classe];
                                 return new JanelaNomeada(classe.toLatin1(), owner);
                             });
    }
    // The open window of that class, if any.
    static JanelaNomeada *aberta(const QString &classe)
    {
        return dynamic_cast<JanelaNomeada *>(forms::findOpenWindow(classe));
    }
    // A profile other than the all-access one, with the given programs allowed.
    void perfil(const QStringList &permitidos)
    {
        sessao().idPerfil = QStringLiteral("5");
        for (const QString &p : permitidos)
            exec(QStringLiteral(
                     "INSERT INTO perfilitens (id_perfil_fk, nivel, programa, acesso) VALUES (5, 1, '%1', '1')")
                     .arg(p));
    }

    std::unique_ptr<TFormMenuPrincipal> menu;
    QHash<QString, int> criadas;

private:
    QStringList m_registered;
    QString m_dirExe;
};

// Every window the program registers, registered as the program starts.
class TodasJanelas : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        startup::registraJanelas();
        // every window as the program opens it: handed both modules
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        for (const QString &classe : forms::registeredClasses())
            forms::unregisterClass(classe);
        MenuTest::TearDown();
    }

    TDataModule1R relatorios;
};
