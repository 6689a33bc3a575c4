// Tests of what a type inherits, as the hierarchy names index answers it for the parser: the names of its
// source super types (their constructors' too), unions of parents that share their parts, and the
// hierarchies only a walk can answer.
#include "HierarchyNames.h"

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "SemcoreTestSupport.h"

namespace {

class HierarchyNamesTest : public SemcoreTest {
protected:
    static FieldDecl* field(const std::string& name) { return makeField(name.c_str(), IntType::theInt); }
    static bool mayInherit(UserType* type, const std::string& name)
    {
        HierarchyNames::Inherited inherited = HierarchyNames::inherited(type);
        return !inherited.hasSources() || inherited.mayOffer(id(name.c_str()), true);
    }
};

// The orders in which the rungs of a ladder are first asked about: top down, bottom up, and shuffled.
std::vector<std::vector<int>> askingOrders(int rungs)
{
    std::vector<int> forward(static_cast<size_t>(rungs));
    for (int i = 0; i < rungs; ++i)
        forward[static_cast<size_t>(i)] = i;
    std::vector<int> reverse(forward.rbegin(), forward.rend());
    std::vector<std::vector<int>> orders{forward, reverse};
    for (unsigned seed : {7u, 1234u}) {
        std::vector<int> shuffled = forward;
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(seed));
        orders.push_back(shuffled);
    }
    return orders;
}

// A ladder of diamonds: A<i> and B<i> each extend A<i-1> and B<i-1> and declare a<i>, b<i>. Whatever order the
// rungs are first asked in, each rung inherits exactly the names above it, and the names kept grow with the
// ladder's height, not its square: the two sides of a rung share one union of their parents' names.
TEST_F(HierarchyNamesTest, LadderOfDiamondsSharesEachRungsUnion)
{
    const int rungs = 1500;
    for (const std::vector<int>& order : askingOrders(rungs)) {
        std::vector<LocalInterface*> as, bs;
        for (int i = 0; i < rungs; ++i) {
            const std::string n = std::to_string(i);
            as.push_back(makeInterface(("A" + n).c_str()));
            bs.push_back(makeInterface(("B" + n).c_str()));
            addMembers(as.back(), {field("a" + n)});
            addMembers(bs.back(), {field("b" + n)});
            if (i > 0) {
                setInterfaces(as.back(), {as[static_cast<size_t>(i - 1)], bs[static_cast<size_t>(i - 1)]});
                setInterfaces(bs.back(), {as[static_cast<size_t>(i - 1)], bs[static_cast<size_t>(i - 1)]});
            }
        }
        size_t heldBefore = HierarchyNames::namesHeld();
        for (int i : order) {
            if (i == 0)
                continue;  // no source super type: a walk asks no more than an answer would
            const size_t at = static_cast<size_t>(i);
            EXPECT_FALSE(mayInherit(as[at], "a" + std::to_string(i))) << i;
            EXPECT_FALSE(mayInherit(as[at], "b" + std::to_string(i))) << i;
            EXPECT_TRUE(mayInherit(bs[at], "a" + std::to_string(i - 1))) << i;
            EXPECT_TRUE(mayInherit(bs[at], "a0")) << i;
            EXPECT_TRUE(mayInherit(as[at], "B0")) << i;  // a constructor's name: a walk meets it
            EXPECT_TRUE(HierarchyNames::inherited(as[at]).sharesNames(HierarchyNames::inherited(bs[at]))) << i;
        }
        // Copied per rung, the names would be about 2 * rungs^2.
        EXPECT_LT(HierarchyNames::namesHeld() - std::min(heldBefore, HierarchyNames::namesHeld()),
                  static_cast<size_t>(100 * rungs));
    }
}

// Hierarchies where only a walk tells what a type inherits, and regular ones beside them: a name nothing
// declares may be inherited exactly where the hierarchy is irregular.
TEST_F(HierarchyNamesTest, OnlyAWalkAnswersIrregularHierarchies)
{
    struct Row {
        const char* name;
        std::function<UserType*()> build;  // the type asked about
        bool irregular;
    };
    const std::vector<Row> rows = {
        {"class chain", [] { return makeClass("Low", makeClass("High")); }, false},
        {"interface extending interfaces",
         [] {
             LocalInterface* low = makeInterface("J");
             setInterfaces(low, {makeInterface("K"), makeInterface("L")});
             return low;
         },
         false},
        {"cycle of classes",
         [] {
             LocalClass* a = makeClass("Ca");
             LocalClass* b = makeClass("Cb", a);
             a->setSuper(b);
             return makeClass("Below", a);
         },
         true},
        {"class named as an interface",
         [] {
             LocalClass* low = makeClass("Impl");
             setInterfaces(low, {makeClass("NotAnInterface")});
             return low;
         },
         true},
        {"interface extending a class",
         [] {
             LocalInterface* low = makeInterface("Jc");
             setInterfaces(low, {makeClass("Cls")});
             return low;
         },
         true},
    };
    for (const Row& row : rows) {
        UserType* type = row.build();
        HierarchyNames::Inherited inherited = HierarchyNames::inherited(type);
        EXPECT_EQ(inherited.irregular(), row.irregular) << row.name;
        EXPECT_EQ(mayInherit(type, "nothingDeclaresThis"), row.irregular) << row.name;
    }
}

// What the types of a nest inherit together, as the parser asks it for a name declared around them: one
// handle made level by level, each level's union kept, and a member added above is seen once kept names drop.
TEST_F(HierarchyNamesTest, TypesAroundInheritTogether)
{
    std::vector<LocalClass*> tops, nest;
    for (int k = 0; k < 10; ++k) {
        tops.push_back(makeClass(("G" + std::to_string(k)).c_str()));
        addMembers(tops.back(), {field("g" + std::to_string(k))});
        nest.push_back(makeClass(("A" + std::to_string(k)).c_str(), tops.back()));
    }
    auto around = [&] {
        HierarchyNames::Inherited together;
        for (LocalClass* type : nest)
            together = HierarchyNames::inheritedWith(together, type);
        return together;
    };
    HierarchyNames::Inherited together = around();
    EXPECT_FALSE(together.irregular());
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(together.mayOffer(id(("g" + std::to_string(k)).c_str()), true)) << k;
    EXPECT_FALSE(together.mayOffer(id("T"), true));

    uint64_t drops = HierarchyNames::drops();
    tops[4]->setFields(new NodeList(field("T"), nullptr));
    EXPECT_NE(HierarchyNames::drops(), drops);
    EXPECT_TRUE(around().mayOffer(id("T"), true));
    EXPECT_FALSE(around().mayOffer(id("g4"), true));

    // A type not read from source among them: only a walk tells.
    HierarchyNames::Inherited withUnknown = HierarchyNames::inheritedWith(around(), nullptr);
    EXPECT_TRUE(withUnknown.mayOffer(id("nothingDeclaresThis"), false));
}

// Where a walk of the members a class has must look next, far down a chain C0 (top) .. C11: the nearest class that
// declares a member of the name (of any kind), names an interface, or ends the chain; nothing before it can offer
// the name. A member added to a class in between (its list set anew, as a class body's end sets it) is seen at once.
TEST_F(HierarchyNamesTest, WalkStopIsTheNearestClassThatCouldOfferTheName)
{
    std::vector<LocalClass*> chain;
    for (int i = 0; i < 12; ++i)
        chain.push_back(makeClass(("C" + std::to_string(i)).c_str(), i > 0 ? chain.back() : nullptr));
    addMembers(chain[0], {field("x")});
    addMembers(chain[3], {makeMethod(chain[3], "m", nullptr)});
    setInterfaces(chain[5], {makeInterface("I")});
    addMembers(chain[9], {makeClass("T")});
    struct Row {
        int from;
        const char* name;
        int stop;
    };
    const std::vector<Row> rows = {
        {11, "x", 5}, {11, "m", 5}, {11, "T", 9}, {11, "nothingDeclaresThis", 5}, {8, "T", 5},
        {4, "x", 0},  {4, "m", 3},  {3, "m", 3},  {4, "nothingDeclaresThis", 0},  {0, "x", 0},
        {11, "C7", 7} /* a constructor */};
    addMembers(chain[7], {new ImplicitConstructorDecl(chain[7])});
    for (const Row& row : rows)
        EXPECT_EQ(HierarchyNames::walkStop(chain[static_cast<size_t>(row.from)], id(row.name)),
                  chain[static_cast<size_t>(row.stop)])
            << row.from << " " << row.name;
    EXPECT_EQ(HierarchyNames::nearestDeclarer(chain[11], id("x"), false), chain[0]);
    EXPECT_EQ(HierarchyNames::nearestDeclarer(chain[11], id("T"), true), chain[9]);
    EXPECT_EQ(HierarchyNames::nearestDeclarer(chain[11], id("m"), false), nullptr);

    chain[8]->setFields(new NodeList(field("x"), nullptr));
    EXPECT_EQ(HierarchyNames::walkStop(chain[11], id("x")), chain[8]);
    EXPECT_EQ(HierarchyNames::nearestDeclarer(chain[11], id("x"), false), chain[8]);
    EXPECT_EQ(HierarchyNames::walkStop(chain[4], id("x")), chain[0]);
    chain[5]->setImplements(nullptr);
    EXPECT_EQ(HierarchyNames::walkStop(chain[7], id("m")), chain[3]);

    // A cycle of super classes: only a walk tells.
    LocalClass* a = makeClass("Ca");
    LocalClass* b = makeClass("Cb", a);
    a->setSuper(b);
    LocalClass* below = makeClass("Below", a);
    addMembers(a, {field("x")});
    EXPECT_EQ(HierarchyNames::walkStop(below, id("x")), below);
}

}  // namespace
