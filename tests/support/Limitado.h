#pragma once

#include "core/Data_Modulo1.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "support/Logado.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace testsupport
{
// A limited user on a suite's logged-in fixture: linked to some of the chain's stores, on a profile granted only
// the named entries, working from the main menu as the login shows it (application-modal). The menu stands under
// raiz(), so the windows it opens take the fixture's modules (the report module once usaRelatorios gave it); a
// suite attaches nothing to it. Windows opened with abrePeloMenu() are closed in TearDown.
template <class Base = Logado> class ComLimitado : public Base
{
protected:
    static inline const QString PerfilLimitado = QStringLiteral("77");

    void TearDown() override
    {
        for (const QPointer<QWidget> &w : m_abertas)
            delete w.data();
        m_menu.hide();
        Base::TearDown();
    }

    // The profile's earlier grants are dropped. The chain's stores must exist before: the user's list is read
    // from them.
    void entraLimitado(const QStringList &lojas, const QStringList &entradas)
    {
        this->exec(QStringLiteral("DELETE FROM perfilitens WHERE id_perfil_fk = %1").arg(PerfilLimitado));
        for (const QString &e : entradas)
            this->exec(QStringLiteral("INSERT INTO perfilitens (id_perfil_fk, nivel, programa, acesso) "
                                      "VALUES (%1, 1, '%2', '1')")
                           .arg(PerfilLimitado, e));
        this->entra(QStringLiteral("limitado"), QStringLiteral("USUARIO LIMITADO"), PerfilLimitado, lojas);
    }

    // As a panel of the main menu opens a window: the profile check under the class name, then the window owned
    // by the menu and shown. Null when the check refuses or the window closed itself.
    QWidget *abrePeloMenu(const QString &classe)
    {
        if (!m_menu.isVisible())
        {
            // under the fixture's root, as the menu is under the entry window: its windows take the modules
            if (!m_menu.parent())
                m_menu.setParent(this->raiz(), Qt::Dialog);
            m_menu.setWindowModality(Qt::ApplicationModal);
            m_menu.show();
        }
        if (!this->dm.AcessoPerfil(classe, QString()))
            return nullptr;
        TFuncGerais::CriaForm(classe, false, &m_menu, this->meios());
        QApplication::processEvents();
        QPointer<QWidget> janela = forms::findOpenWindow(classe);
        m_abertas << janela;
        return janela && janela->isVisible() ? janela.data() : nullptr;
    }
    template <class T> T *abrePeloMenu(const QString &classe) { return dynamic_cast<T *>(abrePeloMenu(classe)); }

    QDialog m_menu;

private:
    QList<QPointer<QWidget>> m_abertas;
};

using Limitado = ComLimitado<>;
} // namespace testsupport
