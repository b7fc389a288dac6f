#pragma once

#include "core/FormRegistry.h"

#include <QApplication>
#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport
{
// A window the menu opened, hidden and opened again through `abre` (the menu): the same window is raised, and it is
// the only open window carrying its registered name.
inline void confereReaberta(QWidget *janela, const QString &nome, const std::function<QWidget *(const QString &)> &abre)
{
    janela->hide();
    EXPECT_EQ(abre(nome), janela);
    EXPECT_EQ(forms::findOpenWindow(nome), janela);
    int abertas = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        abertas += forms::nomeDe(w) == nome;
    EXPECT_EQ(abertas, 1);
}
} // namespace testsupport
