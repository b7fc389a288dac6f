#include "core/janelas/Controles.h"
#include "core/janelas/FormPadrao.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace
{
// A base window with two date fields and an edit after them, shown and active so focus moves for real.
class JanelaDatas : public TFormBase
{
public:
    JanelaDatas()
    {
        auto *layout = new QVBoxLayout(this);
        inicio = novoSeletorData(this);
        fim = novoSeletorData(this);
        depois = new QLineEdit(this);
        layout->addWidget(inicio);
        layout->addWidget(fim);
        layout->addWidget(depois);
        FormCreate();
    }
    TSeletorData *inicio;
    TSeletorData *fim;
    QLineEdit *depois;
};

const QDate kDiaSeletor(2026, 2, 14);

enum class Entra
{
    Clique,     // a click into the field from another one
    Tudo,       // Ctrl+A inside the field
};

enum class Sai
{
    Enter,
    Tab
};

struct CasoData
{
    Entra entra;
    const char *digitado;
    Sai sai;
    const char *texto;     // the field afterwards
    bool invalida;         // "Data Inválida" shown
};

class SeletorData : public ::testing::TestWithParam<CasoData>
{
};

TEST_P(SeletorData, TypedTextIsReadWhole)
{
    const CasoData &c = GetParam();
    ui::ScriptedDialogs dialogs;
    JanelaDatas w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.inicio->setDate(kDiaSeletor);
    w.fim->setFocus();
    if (c.entra == Entra::Clique)
    {
        QTest::mouseClick(w.inicio, Qt::LeftButton, {}, QPoint(w.inicio->width() - 60, w.inicio->height() / 2));
        ASSERT_TRUE(w.inicio->hasFocus());
        EXPECT_EQ(w.inicio->selectedText(), QStringLiteral("14"));
    }
    else
    {
        w.inicio->setFocus();
        QTest::keyClick(w.inicio, Qt::Key_A, Qt::ControlModifier);
    }
    QTest::keyClicks(w.inicio, QString::fromLatin1(c.digitado));
    QTest::keyClick(w.inicio, c.sai == Sai::Enter ? Qt::Key_Return : Qt::Key_Tab);

    EXPECT_EQ(w.inicio->text(), QString::fromLatin1(c.texto));
    if (c.invalida)
    {
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Data Inválida")});
        EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Entrada de Dados"));
        EXPECT_FALSE(w.inicio->date().isValid());
        // the date is typed again
        EXPECT_TRUE(w.inicio->hasFocus());
    }
    else
    {
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(w.inicio->date(), QDate::fromString(QString::fromLatin1(c.texto), QStringLiteral("dd/MM/yyyy")));
        EXPECT_TRUE(w.fim->hasFocus());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SeletorData,
    ::testing::Values(CasoData{Entra::Clique, "15", Sai::Enter, "15/02/2026", false},
                      CasoData{Entra::Clique, "28", Sai::Tab, "28/02/2026", false},
                      CasoData{Entra::Clique, "31", Sai::Enter, "", true},
                      CasoData{Entra::Tudo, "15032026", Sai::Enter, "15/03/2026", false},
                      CasoData{Entra::Tudo, "15/03/2026", Sai::Tab, "15/03/2026", false},
                      CasoData{Entra::Tudo, "150326", Sai::Enter, "15/03/2026", false},
                      CasoData{Entra::Tudo, "29022028", Sai::Enter, "29/02/2028", false},
                      CasoData{Entra::Tudo, "31/02/2026", Sai::Enter, "", true},
                      CasoData{Entra::Tudo, "29022027", Sai::Tab, "", true},
                      CasoData{Entra::Tudo, "3112", Sai::Enter, "", true},
                      CasoData{Entra::Tudo, "12/3/2026", Sai::Enter, "", true}));

TEST(SeletorDataCalendario, ADayClickedInTheCalendarIsTheDate)
{
    ui::ScriptedDialogs dialogs;
    JanelaDatas w;
    w.inicio->setDate(kDiaSeletor);
    int terminadas = 0;
    QObject::connect(w.inicio, &QLineEdit::editingFinished, [&] { ++terminadas; });
    w.inicio->showCalendar();
    QCalendarWidget *cal = w.inicio->calendarWidget();
    ASSERT_TRUE(cal->isVisible());
    EXPECT_EQ(cal->selectedDate(), kDiaSeletor);
    emit cal->clicked(QDate(2026, 2, 20));
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(w.inicio->text(), QStringLiteral("20/02/2026"));
    EXPECT_EQ(terminadas, 1);
    // Leaving an empty field says nothing: there was no date to read.
    w.inicio->clear();
    EXPECT_FALSE(w.inicio->Valida());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
} // namespace
