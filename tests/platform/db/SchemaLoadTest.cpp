/*
 * Checks that the erros table of the test database has exactly five columns in a fixed order, read
 * from information_schema.columns as one string.
 */
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace
{
class SchemaLoadTest : public testdb::SharedDbTest
{
};

TEST_F(SchemaLoadTest, TemplateHoldsTheErrorLog)
{
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) "
                                    "FROM information_schema.columns WHERE table_schema='public' AND table_name='erros'")),
              QStringLiteral("data_erro,id_usuario,hora_erro,chamada,erro"));
}
}
