#include "core/Lembretes.h"

#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace
{
// Monday 16 June 2025 (weekday 2 counting from Sunday).
const QDate kDiaLembretes(2025, 6, 16);

class LembretesDoDia : public testdb::SharedDbTest
{
protected:
    static void SetUpTestSuite()
    {
        SharedDbTest::SetUpTestSuite();
        conn().execScript(QStringLiteral(
            "INSERT INTO usuarios (id_usuario, nome_usuario, login_usuario) VALUES (11, 'Ana', 'ana'), (12, 'Bia', "
            "'bia');"
            "INSERT INTO lembretes (id_lembrete, dt_evento, repeticao, visibilitade, id_usu, descricao, id_semana) "
            "VALUES "
            "(1, '250616', 0, 0, 11, 'no dia, do autor', 2),"
            "(2, '250610', 0, 1, 11, 'outro dia', 3),"
            "(3, '250609', 1, 1, 11, 'semanal desde a segunda anterior', 2),"
            "(4, '250623', 1, 1, 11, 'semanal a partir da proxima segunda', 2),"
            "(5, '250610', 1, 1, 11, 'semanal de terca', 3),"
            "(6, '270616', 3, 1, 11, 'anual de um ano futuro', 2),"
            "(7, '240617', 3, 1, 11, 'anual de outro dia', 2),"
            "(8, '250516', 2, 1, 11, 'mensal do dia 16', 6),"
            "(9, '250716', 2, 1, 11, 'mensal que ainda vai comecar', 4),"
            "(10, '250515', 2, 1, 11, 'mensal do dia 15', 5),"
            "(11, '250616', 0, 1, 12, 'de Bia para todos', 2),"
            "(12, '250616', 0, 0, 12, 'so de Bia', 2),"
            "(13, '250616', 2, 1, 99, 'autor excluido', 2);"));
    }

    static QList<int> ids(int idUsuario)
    {
        db::DbQuery q(&conn());
        q.setSql(lembretes::sqlDoDia());
        for (const auto &[name, value] : lembretes::parametrosDoDia(kDiaLembretes))
            q.ParamByName(name).setValue(value);
        q.Open();
        QList<int> out;
        for (const lembretes::Lembrete &l : lembretes::leVisiveis(q, idUsuario))
            out.append(l.id_lembrete);
        return out;
    }
};

TEST_F(LembretesDoDia, DueAndVisiblePerUser)
{
    // the author sees his own reminders of visibility 0; everybody sees those of visibility 1
    EXPECT_EQ(ids(11), (QList<int>{1, 3, 6, 8, 11, 13}));
    EXPECT_EQ(ids(12), (QList<int>{3, 6, 8, 11, 12, 13}));
    EXPECT_EQ(ids(7), (QList<int>{3, 6, 8, 11, 13}));
}

TEST_F(LembretesDoDia, RowsCarryTheAuthorName)
{
    db::DbQuery q(&conn());
    q.setSql(lembretes::sqlDoDia());
    for (const auto &[name, value] : lembretes::parametrosDoDia(kDiaLembretes))
        q.ParamByName(name).setValue(value);
    q.Open();
    const auto rows = lembretes::leVisiveis(q, 11);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.first().nome_usuario, QStringLiteral("Ana"));
    EXPECT_EQ(rows.first().dt_evento, QStringLiteral("250616"));
    EXPECT_EQ(rows.last().id_lembrete, 13);
    EXPECT_EQ(rows.last().nome_usuario, QString()); // the author no longer exists
    EXPECT_EQ(rows.last().repeticao, 2);
}

TEST(Lembretes, DayValues)
{
    const auto p = lembretes::parametrosDoDia(QDate(2024, 12, 1)); // a Sunday
    ASSERT_EQ(p.size(), 4);
    EXPECT_EQ(p[0].second.toString(), QStringLiteral("241201"));
    EXPECT_EQ(p[1].second.toInt(), 1);
    EXPECT_EQ(p[2].second.toString(), QStringLiteral("01"));
    EXPECT_EQ(p[3].second.toString(), QStringLiteral("1201"));
    EXPECT_EQ(lembretes::parametrosDoDia(QDate(2024, 11, 30))[1].second.toInt(), 7); // Saturday
    EXPECT_TRUE(lembretes::visivel(1, 5, 9));
    EXPECT_TRUE(lembretes::visivel(0, 9, 9));
    EXPECT_FALSE(lembretes::visivel(0, 5, 9));
}
} // namespace
