// Tests of KeptChoices: choices found by their argument types, the bound held by giving way to the choice
// used least recently, and a key's choice replaced in place.
#include "KeptChoices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Distinct addresses stand for argument types.
const char Types[8] = {};
const void* type(int i) { return &Types[i]; }

using Choices = KeptChoices<int>;

TEST(KeptChoices, FindsByTheWholeSequenceOfTypes)
{
    Choices choices(16);
    choices.keep({type(0), type(1)}, 1);
    choices.keep({type(1), type(0)}, 2);
    choices.keep({type(0)}, 3);
    choices.keep({type(0), nullptr}, 4);
    choices.keep({}, 5);
    struct Row {
        Choices::Key key;
        int expected;  // 0: nothing kept
    };
    const Row rows[] = {
        {{type(0), type(1)}, 1},
        {{type(1), type(0)}, 2},
        {{type(0)}, 3},
        {{type(0), nullptr}, 4},
        {{}, 5},
        {{type(0), type(1), type(2)}, 0},
        {{type(1)}, 0},
        {{nullptr, type(0)}, 0},
    };
    for (const Row& row : rows) {
        const int* found = choices.find(row.key);
        if (row.expected == 0) {
            EXPECT_EQ(found, nullptr) << row.key.size();
        } else {
            ASSERT_NE(found, nullptr) << row.key.size();
            EXPECT_EQ(*found, row.expected);
        }
    }
    EXPECT_EQ(choices.size(), 5u);
}

TEST(KeptChoices, KeepingAgainReplacesTheChoice)
{
    Choices choices(2);
    choices.keep({type(0)}, 1);
    choices.keep({type(0)}, 7);
    EXPECT_EQ(choices.size(), 1u);
    ASSERT_NE(choices.find({type(0)}), nullptr);
    EXPECT_EQ(*choices.find({type(0)}), 7);
}

// Each row keeps its keys in order, looks some up (making them the most recently used), keeps more, and
// expects which keys are then kept: the bound is never passed, and what gives way is the key used longest
// ago, whether it was kept or found.
TEST(KeptChoices, TheLeastRecentlyUsedGivesWayAtTheBound)
{
    struct Row {
        const char* name;
        size_t bound;
        std::string steps;  // k<i>: keep type i; f<i>: find type i
        std::string kept;   // the types kept at the end, one digit each
    };
    const Row rows[] = {
        {"within the bound", 4, "k0k1k2k3", "0123"},
        {"the oldest gives way", 3, "k0k1k2k3", "123"},
        {"a found one stays", 3, "k0k1k2f0k3", "023"},
        {"a kept-again one stays", 3, "k0k1k2k0k3", "023"},
        {"a missed find changes nothing", 3, "k0k1k2f5k3", "123"},
        {"many past the bound", 2, "k0k1k2k3k4k5k6", "56"},
        {"a bound of one", 1, "k0k1f1k2", "2"},
        {"a bound of zero keeps one", 0, "k0k1", "1"},
    };
    for (const Row& row : rows) {
        Choices choices(row.bound);
        for (size_t i = 0; i + 1 < row.steps.size(); i += 2) {
            int index = row.steps[i + 1] - '0';
            if (row.steps[i] == 'k')
                choices.keep({type(index)}, index + 100);
            else
                choices.find({type(index)});
            EXPECT_LE(choices.size(), choices.bound()) << row.name;
        }
        std::string kept;
        for (int index = 0; index < 8; ++index) {
            const int* found = choices.find({type(index)});
            if (found != nullptr) {
                kept += static_cast<char>('0' + index);
                EXPECT_EQ(*found, index + 100) << row.name;
            }
        }
        EXPECT_EQ(kept, row.kept) << row.name;
        EXPECT_EQ(choices.size(), row.kept.size()) << row.name;
    }
}

TEST(KeptChoices, MovedChoicesStayFound)
{
    Choices choices(2);
    choices.keep({type(0)}, 1);
    choices.keep({type(1)}, 2);
    Choices moved = std::move(choices);
    moved.keep({type(2)}, 3);
    EXPECT_EQ(moved.find({type(0)}), nullptr);
    ASSERT_NE(moved.find({type(1)}), nullptr);
    ASSERT_NE(moved.find({type(2)}), nullptr);
    moved.clear();
    EXPECT_EQ(moved.size(), 0u);
    EXPECT_EQ(moved.find({type(1)}), nullptr);
}

}  // namespace
