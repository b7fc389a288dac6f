#include "platform/report/PreparedReport.h"

#include <gtest/gtest.h>

namespace
{
report::ItemList numbered(int n)
{
    report::ItemList l;
    for (int i = 0; i < n; ++i)
    {
        report::PreparedItem &it = l.emplace_back();
        it.text = QString::number(i);
        it.rect = QRectF(i, 0, 1, 1);
    }
    return l;
}

bool intact(const report::ItemList &l)
{
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].text != QString::number(i) || l[i].rect.left() != double(i))
            return false;
    return true;
}
} // namespace

// Item lists of every size, the largest over a block of their own, handed out over several blocks and returned in
// any order, keep their items.
TEST(ItemMemory, ListsOfEverySizeKeepTheirItems)
{
    std::vector<report::ItemList> lists;
    for (int n : {1, 500, 40000, 3, 120000, 700})
        lists.push_back(numbered(n));
    for (int k = 0; k < 60; ++k)
        lists.push_back(numbered(2000));
    lists.erase(lists.begin() + 2);
    lists.erase(lists.begin() + 10, lists.begin() + 40);
    lists.push_back(numbered(5000));
    for (const report::ItemList &l : lists)
        EXPECT_TRUE(intact(l)) << l.size();
    lists.clear();
    EXPECT_TRUE(intact(numbered(3000)));
}
