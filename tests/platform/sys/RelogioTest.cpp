/*
 * Checks that a guard object fixes the clock for its scope, in local and UTC form, and that the
 * earlier clock returns when it ends.
 */
#include "platform/sys/Relogio.h"

#include <gtest/gtest.h>

namespace
{
TEST(Relogio, FixedClockAnswersItsInstantInEveryFormAndNestedGuardsRestore)
{
    const QDateTime virada(QDate(2024, 12, 31), QTime(23, 59, 59));
    {
        relogio::Fixo fixo(virada);
        EXPECT_EQ(relogio::agora(), virada);
        EXPECT_EQ(relogio::hoje(), QDate(2024, 12, 31));
        EXPECT_EQ(relogio::hora(), QTime(23, 59, 59));
        EXPECT_EQ(relogio::agoraUtc(), virada.toUTC());
        EXPECT_EQ(relogio::agoraUtc().timeSpec(), Qt::UTC);
        {
            // A guard given only a date stands at noon.
            relogio::Fixo bissexto(QDate(2024, 2, 29));
            EXPECT_EQ(relogio::agora(), QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
        }
        EXPECT_EQ(relogio::agora(), virada);
    }
    // Back on the real clock.
    EXPECT_LE(std::abs(relogio::agora().secsTo(QDateTime::currentDateTime())), 5);
    // Two separate clock readings can differ, hence the five seconds allowed.
    EXPECT_LE(std::abs(relogio::agoraUtc().secsTo(QDateTime::currentDateTimeUtc())), 5);
}
} // namespace
