/*
 * Checks the date helpers of TFuncGerais, which convert between QDate, a six-digit inverted text
 * (year, month, day) and displayed day/month/year text. Most tests run tables of inputs and also
 * compare what a ScriptedDialogs object recorded, because whether a bad date raises a message is
 * part of each helper's contract. The recorder has to exist before the helper is called, and its
 * list grows for as long as it lives.
 */
#include "core/FuncoesGerais.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace
{
using F = TFuncGerais;

const QString Invalida = QStringLiteral("Data Inválida");

TEST(FuncoesGeraisDatas, DatCarGivesTheInvertedDate)
{
    // The year keeps only its last two digits and leads: 31 January 2025 becomes 25, 01, 31.
    EXPECT_EQ(F::Dat_Car(QDate(2025, 1, 31)), QStringLiteral("250131"));
    EXPECT_EQ(F::Dat_Car(QDate(2009, 12, 5)), QStringLiteral("091205"));
    // DataZero() and an invalid QDate stay distinguishable as text: the first gives 991230, the
    // second 000000.
    EXPECT_EQ(F::Dat_Car(F::DataZero()), QStringLiteral("991230"));
    EXPECT_EQ(F::Dat_Car(QDate()), QStringLiteral("000000"));
}

TEST(FuncoesGeraisDatas, CarDatReadsInvertedAndDisplayedDates)
{
    ui::ScriptedDialogs dialogs;
    struct Case
    {
        const char *text;
        QDate expected;
    };
    // Blank or too short text counts as no date and gives DataZero() silently; surrounding blanks
    // are dropped first.
    const Case cases[] = {
        {"250131", QDate(2025, 1, 31)},
        {"31/01/2025", QDate(2025, 1, 31)},
        {"31/01/25", QDate(2025, 1, 31)},
        {" 250131 ", QDate(2025, 1, 31)},
        {"", F::DataZero()},
        {"2501", F::DataZero()},
        {"     ", F::DataZero()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(F::Car_Dat(QString::fromLatin1(c.text)), c.expected) << c.text;
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(FuncoesGeraisDatas, CarDatNeverTurnsAnInvalidDateIntoToday)
{
    // Month 13, 29 February in a non-leap year, day 32 and plain letters are all long enough to be
    // read as a date, so they fail with a message instead of giving DataZero().
    for (const char *text : {"251331", "250229", "32/01/2025", "abcdefg"})
    {
        // A new recorder for each text lets the check below demand exactly one message.
        ui::ScriptedDialogs dialogs;
        const QDate d = F::Car_Dat(QString::fromLatin1(text));
        EXPECT_FALSE(d.isValid()) << text;
        // ASSERT rather than EXPECT, because shown()[0] below needs a recorded entry.
        ASSERT_EQ(dialogs.messages(), QStringList{Invalida}) << text;
        EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Data"));
        EXPECT_EQ(dialogs.shown()[0].kind, ui::MsgKind::Information);
        // Stored back it reads as no date.
        EXPECT_EQ(F::Dat_Car(d), QStringLiteral("000000"));
    }
}

TEST(FuncoesGeraisDatas, InvertedAndDisplayedTextsConvertBothWays)
{
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(F::DataInvToStr(QStringLiteral("250131")), QStringLiteral("31/01/25"));
    // Text that is too short converts to an empty string without a message, in both directions.
    EXPECT_EQ(F::DataInvToStr(QStringLiteral("2501")), QString());
    EXPECT_EQ(F::StrToDataInv(QStringLiteral("31/01/25")), QStringLiteral("250131"));
    EXPECT_EQ(F::StrToDataInv(QStringLiteral("31/01/2025")), QStringLiteral("250131"));
    EXPECT_EQ(F::StrToDataInv(QStringLiteral(" 31/01/2025 ")), QStringLiteral("250131"));
    EXPECT_EQ(F::StrToDataInv(QStringLiteral("3101")), QString());
    EXPECT_EQ(F::RetornaStringData(QStringLiteral("250131")), QStringLiteral("31/01/2025"));
    EXPECT_EQ(F::RetornaStringData(QStringLiteral("25013")), QString());
    // Has to come before the failing call below, since the same recorder would then hold its
    // message.
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // An unreadable stored date shows empty, after the message.
    EXPECT_EQ(F::RetornaStringData(QStringLiteral("251331")), QString());
    EXPECT_EQ(dialogs.messages(), QStringList{Invalida});
}

TEST(FuncoesGeraisDatas, VerificaFormataDataNormalisesTypedDates)
{
    struct Case
    {
        const char *typed;
        const char *expected;
        bool message;
    };
    // Blank input passes silently, but incomplete or impossible input gives a message and an empty
    // result. Six digits gain a full year: 310125 becomes 31/01/2025.
    const Case cases[] = {
        {"", "", false},
        {"   ", "", false},
        {"3101", "", true},
        {"abc", "", true},
        {"310125", "31/01/2025", false},
        {"31/01/25", "31/01/2025", false},
        {"31/01/2025", "31/01/2025", false},
        {"31012025", "31/01/2025", false},
        {"3101202599", "31/01/2025", false}, // digits after the eighth are ignored
        {"310225", "", true},
        {"290224", "29/02/2024", false},
    };
    for (const auto &c : cases)
    {
        ui::ScriptedDialogs dialogs;
        EXPECT_EQ(F::Verifica_FormataData(QString::fromLatin1(c.typed)), QString::fromLatin1(c.expected)) << c.typed;
        EXPECT_EQ(dialogs.messages(), c.message ? QStringList{Invalida} : QStringList()) << c.typed;
        if (c.message)
        {
            // The same text is shown as a Plain message here, while Car_Dat shows it as
            // Information.
            EXPECT_EQ(dialogs.shown()[0].kind, ui::MsgKind::Plain);
        }
    }
}

TEST(FuncoesGeraisDatas, ValidaDataReadsSixOrEightDigitsWithoutSeparators)
{
    ui::ScriptedDialogs dialogs;
    struct Case
    {
        const char *typed;
        bool valid;
        const char *formatted;
    };
    // The formatted year keeps the length typed: 310125 gives 31/01/25 and 15122026 gives
    // 15/12/2026. Verifica_FormataData would expand the first to 2025.
    const Case cases[] = {
        {"15122026", true, "15/12/2026"},
        {"29022025", false, ""}, // not the 29/02/20 of its first six digits
        {"29022024", true, "29/02/2024"},
        {"310225", false, ""},
        {"310125", true, "31/01/25"},
        {"31/01/2025", true, "31/01/2025"},
        {"31/02/2025", false, ""},
        {"3101", false, ""},
        {"", false, ""},
    };
    for (const auto &c : cases)
    {
        EXPECT_EQ(F::Valida_Data(QString::fromLatin1(c.typed)), c.valid) << c.typed;
        EXPECT_EQ(F::Valida_FormataData(QString::fromLatin1(c.typed)), QString::fromLatin1(c.formatted)) << c.typed;
    }
    // Both validators report only through their return values, even for impossible dates.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(FuncoesGeraisDatas, RetornaMesesFillsTheTwelveMonths)
{
    QComboBox combo;
    // The old entry must disappear: a count of 13 would mean that the list was appended to, not
    // replaced.
    combo.addItem(QStringLiteral("antigo"));
    F::RetornaMeses(combo);
    ASSERT_EQ(combo.count(), 12);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Janeiro"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("Março"));
    EXPECT_EQ(combo.itemText(11), QStringLiteral("Desembro"));
}
} // namespace
