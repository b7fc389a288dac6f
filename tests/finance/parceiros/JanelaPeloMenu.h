#pragma once

#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "support/Logado.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport
{
// The logged-in fixture whose windows are opened by class name under an application-modal main menu; every window
// a test leaves open is closed at its end.
class JanelaPeloMenu : public Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        menu.setWindowModality(Qt::ApplicationModal);
        menu.show();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &menu && w->isVisible())
                w->close();
        menu.hide();
        Logado::TearDown();
    }
    // The window as the menu opens it.
    template <class W> W *abre(const QString &classe)
    {
        TFuncGerais::CriaForm(classe, false, &menu, meios());
        auto *w = qobject_cast<W *>(forms::findOpenWindow(classe));
        EXPECT_NE(w, nullptr) << classe.toStdString();
        return w;
    }

    QWidget menu;
};
} // namespace testsupport
