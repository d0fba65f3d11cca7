// MadeWhenNeeded: each item made once, on first need or as the next one; finished right after.
#include "pages/made_when_needed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Items are ints; the log records each make and finish in order.
struct Row
{
    std::vector<std::string> log;
    std::array<int, 3> values{10, 11, 12};
    MadeWhenNeeded<int, 3> items;

    Row()
        : items({[this] { return Make(0); }, [this] { return Make(1); }, [this] { return Make(2); }},
                [this](std::size_t index, int* item)
                { log.push_back("finish " + std::to_string(index) + "=" + std::to_string(*item)); })
    {
    }
    int* Make(std::size_t index)
    {
        log.push_back("make " + std::to_string(index));
        return &values[index];
    }
};
} // namespace

TEST(MadeWhenNeeded, EnsureMakesOnceAndFinishesRightAfter)
{
    Row row;
    EXPECT_EQ(row.items[1], nullptr);
    EXPECT_EQ(row.items.Ensure(1), &row.values[1]);
    EXPECT_EQ(row.items.Ensure(1), &row.values[1]);
    EXPECT_EQ(row.items[1], &row.values[1]);
    EXPECT_EQ(row.items[0], nullptr);
    EXPECT_EQ(row.log, (std::vector<std::string>{"make 1", "finish 1=11"}));
}

// The idle-time build: one item per call in index order, skipping what a show made already; an item
// made is asked for its own next one before the items after it.
TEST(MadeWhenNeeded, BuildNextMakesOneAtATimeInOrderWithEachItemsOwnFirst)
{
    Row row;
    row.items.Ensure(1);
    int innerLeft = 2; // item 0 has two of its own to make, the others none
    std::vector<std::string> inner;
    const auto innerNext = [&](int* item)
    {
        if (*item != 10 || innerLeft == 0)
            return false;
        inner.push_back("inner of 0, " + std::to_string(row.log.size()) + " logged");
        --innerLeft;
        return true;
    };
    int calls = 0;
    while (row.items.BuildNext(innerNext))
        ++calls;
    EXPECT_EQ(calls, 4); // item 0, its two, item 2
    EXPECT_EQ(row.log, (std::vector<std::string>{"make 1", "finish 1=11", "make 0", "finish 0=10", "make 2",
                                                 "finish 2=12"}));
    EXPECT_EQ(inner, (std::vector<std::string>{"inner of 0, 4 logged", "inner of 0, 4 logged"}));
    EXPECT_FALSE(row.items.BuildNext(innerNext));
    EXPECT_FALSE(row.items.BuildNext());
}
