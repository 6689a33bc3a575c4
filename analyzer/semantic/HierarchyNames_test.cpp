// Tests of what a type may inherit, as the walks of its super types answer it for the parser: the names of its
// source super types (their constructors' too), ladders of diamonds walked each type once, and the hierarchies
// only a walk of the members can answer.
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
        return HierarchyNames::mayInherit(type, id(name.c_str()), true, true);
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
// rungs are first asked in, each rung inherits exactly the names above it (a walk meets each type once, not
// once per path: the paths are 2^i).
TEST_F(HierarchyNamesTest, LadderOfDiamondsIsWalkedOnceAType)
{
    const int rungs = 300;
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
        for (int i : order) {
            if (i == 0)
                continue;  // no source super type: a walk asks no more than an answer would
            const size_t at = static_cast<size_t>(i);
            EXPECT_FALSE(mayInherit(as[at], "a" + std::to_string(i))) << i;
            EXPECT_FALSE(mayInherit(as[at], "b" + std::to_string(i))) << i;
            EXPECT_TRUE(mayInherit(bs[at], "a" + std::to_string(i - 1))) << i;
            EXPECT_TRUE(mayInherit(bs[at], "a0")) << i;
            EXPECT_TRUE(mayInherit(as[at], "B0")) << i;  // a constructor's name: a walk meets it
            EXPECT_FALSE(HierarchyNames::mayInherit(as[at], id("B0"), true, false)) << i;  // but does not inherit it
        }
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
        EXPECT_EQ(mayInherit(type, "nothingDeclaresThis"), row.irregular) << row.name;
    }
}

// What each type of a nest inherits, as the parser asks it level by level for a name declared around them:
// a member added above is seen at once, and a name no level inherits is answered without a walk of the members.
TEST_F(HierarchyNamesTest, EachTypeAroundAnswersWhatItInherits)
{
    std::vector<LocalClass*> tops, nest;
    for (int k = 0; k < 10; ++k) {
        tops.push_back(makeClass(("G" + std::to_string(k)).c_str()));
        addMembers(tops.back(), {field("g" + std::to_string(k))});
        nest.push_back(makeClass(("A" + std::to_string(k)).c_str(), tops.back()));
    }
    auto anyInherits = [&](const char* name) {
        for (LocalClass* type : nest)
            if (mayInherit(type, name))
                return true;
        return false;
    };
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(mayInherit(nest[static_cast<size_t>(k)], "g" + std::to_string(k))) << k;
    EXPECT_FALSE(mayInherit(nest[3], "g4"));
    EXPECT_FALSE(anyInherits("T"));

    tops[4]->setFields(new NodeList(field("T"), nullptr));
    EXPECT_TRUE(anyInherits("T"));
    EXPECT_TRUE(mayInherit(nest[4], "T"));
    EXPECT_FALSE(anyInherits("g4"));

    // A type not read from source: only a walk tells.
    EXPECT_TRUE(HierarchyNames::mayInherit(nullptr, id("nothingDeclaresThis"), false, false));
}

// The first class around a use that could offer a name, kept for the class asked: a nest A0 (outermost) .. A19 whose
// levels extend G0 and G1 in turn. Asked again, the answer costs no look at the classes around; a member added to a
// class around or to a super class of one is seen at once; a walk from a class meets the answer kept for the class
// around it and stops there.
TEST_F(HierarchyNamesTest, FirstClassAroundThatOffersANameIsKeptForTheClassAsked)
{
    LocalClass* g0 = makeClass("G0");
    LocalClass* g1 = makeClass("G1");
    addMembers(g0, {field("g0")});
    addMembers(g1, {field("g1")});
    std::vector<LocalClass*> nest;
    for (int i = 0; i < 20; ++i) {
        nest.push_back(makeClass(("A" + std::to_string(i)).c_str(), i % 2 == 0 ? g0 : g1));
        if (i > 0)
            nest.back()->setContainer(nest[static_cast<size_t>(i - 1)]);
    }
    nest[0]->setFields(new NodeList(field("x"), nullptr));
    int looks = 0;
    auto around = [&](LocalClass* from, const char* name) {
        return HierarchyNames::firstAround(
            from, id(name), HierarchyNames::Around::Offers,
            [](void* counted, UserType* type, const Identifier* asked) {
                ++*static_cast<int*>(counted);
                return HierarchyNames::mayOffer(type, asked);
            },
            &looks);
    };
    EXPECT_EQ(around(nest[19], "x"), nest[0]);
    EXPECT_EQ(looks, 20);
    looks = 0;
    EXPECT_EQ(around(nest[19], "x"), nest[0]);
    EXPECT_EQ(looks, 0);
    EXPECT_EQ(around(nest[19], "g0"), nest[18]);
    EXPECT_EQ(around(nest[19], "nothingDeclaresThis"), nullptr);

    nest[10]->setFields(new NodeList(field("x"), nullptr));
    EXPECT_EQ(around(nest[19], "x"), nest[10]);
    EXPECT_EQ(around(nest[9], "x"), nest[0]);
    g1->setFields(new NodeList(field("g1"), new NodeList(field("x"), nullptr)));
    EXPECT_EQ(around(nest[19], "x"), nest[19]);
    EXPECT_EQ(around(nest[18], "x"), nest[17]);

    // From a class inside the one asked last, the walk stops at that class's kept answer.
    LocalClass* inner = makeClass("In");
    inner->setContainer(nest[18]);
    looks = 0;
    EXPECT_EQ(around(inner, "x"), nest[17]);
    EXPECT_EQ(looks, 1);
}

// Where a walk of the members a class has must look next, far down a chain C0 (top) .. C11: the nearest class that
// declares a member of the name (of any kind), names an interface that offers it, or ends the chain; nothing
// before it can offer the name. A member added to a class in between (its list set anew, as a class body's end
// sets it) or to an interface a class names is seen at once.
TEST_F(HierarchyNamesTest, WalkStopIsTheNearestClassThatCouldOfferTheName)
{
    std::vector<LocalClass*> chain;
    for (int i = 0; i < 12; ++i)
        chain.push_back(makeClass(("C" + std::to_string(i)).c_str(), i > 0 ? chain.back() : nullptr));
    addMembers(chain[0], {field("x")});
    addMembers(chain[3], {makeMethod(chain[3], "m", nullptr)});
    LocalInterface* i = makeInterface("I");
    LocalInterface* j = makeInterface("J");
    addMembers(j, {field("k")});
    setInterfaces(i, {j});
    addMembers(i, {field("i")});
    setInterfaces(chain[5], {i});
    addMembers(chain[9], {makeClass("T")});
    struct Row {
        int from;
        const char* name;
        int stop;
    };
    const std::vector<Row> rows = {{11, "x", 0},
                                   {11, "m", 3},
                                   {11, "T", 9},
                                   {11, "nothingDeclaresThis", 0},
                                   {8, "T", 0},
                                   {11, "i", 5},
                                   {11, "k", 5},
                                   {4, "x", 0},
                                   {4, "m", 3},
                                   {3, "m", 3},
                                   {4, "nothingDeclaresThis", 0},
                                   {0, "x", 0},
                                   {11, "C7", 7} /* a constructor */};
    addMembers(chain[7], {new ImplicitConstructorDecl(chain[7])});
    for (const Row& row : rows)
        EXPECT_EQ(HierarchyNames::walkStop(chain[static_cast<size_t>(row.from)], id(row.name)),
                  chain[static_cast<size_t>(row.stop)])
            << row.from << " " << row.name;
    using Declared = HierarchyNames::Declared;
    EXPECT_EQ(HierarchyNames::nearestDeclarer(chain[11], id("x"), Declared::Field), chain[0]);
    EXPECT_EQ(HierarchyNames::nearestDeclarer(chain[11], id("T"), Declared::MemberType), chain[9]);
    EXPECT_EQ(HierarchyNames::nearestDeclarer(chain[11], id("m"), Declared::Field), nullptr);
    EXPECT_EQ(HierarchyNames::nearestDeclarer(chain[11], id("m"), Declared::Other), chain[3]);
    uint32_t depth = 0;
    EXPECT_TRUE(HierarchyNames::chainDepth(chain[11], depth));
    EXPECT_EQ(depth, 11u);

    chain[8]->setFields(new NodeList(field("x"), nullptr));
    EXPECT_EQ(HierarchyNames::walkStop(chain[11], id("x")), chain[8]);
    EXPECT_EQ(HierarchyNames::nearestDeclarer(chain[11], id("x"), HierarchyNames::Declared::Field), chain[8]);
    EXPECT_EQ(HierarchyNames::walkStop(chain[4], id("x")), chain[0]);
    addMembers(j, {field("late")});
    AbstractInterface::membersChanged(j);
    EXPECT_EQ(HierarchyNames::walkStop(chain[11], id("late")), chain[5]);
    chain[5]->setImplements(nullptr);
    EXPECT_EQ(HierarchyNames::walkStop(chain[7], id("m")), chain[3]);
    EXPECT_EQ(HierarchyNames::walkStop(chain[11], id("i")), chain[0]);

    // A cycle of super classes: only a walk tells.
    LocalClass* a = makeClass("Ca");
    LocalClass* b = makeClass("Cb", a);
    a->setSuper(b);
    LocalClass* below = makeClass("Below", a);
    addMembers(a, {field("x")});
    EXPECT_EQ(HierarchyNames::walkStop(below, id("x")), below);
}

// Whether a type may lie above another: never no where it does, whatever order the types are first asked about;
// no for an interface below the first rung of a ladder, with a line of interfaces below it, from every rung once
// the types below it are known; yes again once a rung names the line's last interface.
TEST_F(HierarchyNamesTest, MayReachNeverSaysNoWhereATypeLiesAbove)
{
    const int rungs = 120, line = 100;
    for (const std::vector<int>& order : askingOrders(rungs)) {
        std::vector<LocalInterface*> as, bs, ys;
        for (int i = 0; i < rungs; ++i) {
            const std::string n = std::to_string(i);
            as.push_back(makeInterface(("A" + n).c_str()));
            bs.push_back(makeInterface(("B" + n).c_str()));
            if (i > 0) {
                setInterfaces(as.back(), {as[static_cast<size_t>(i - 1)], bs[static_cast<size_t>(i - 1)]});
                setInterfaces(bs.back(), {as[static_cast<size_t>(i - 1)], bs[static_cast<size_t>(i - 1)]});
            }
        }
        LocalInterface* z = makeInterface("Z");
        setInterfaces(z, {as[0]});
        for (int i = 0; i < line; ++i) {
            ys.push_back(makeInterface(("Y" + std::to_string(i)).c_str()));
            setInterfaces(ys.back(), {i == 0 ? z : ys[static_cast<size_t>(i - 1)]});
        }
        LocalClass* v = makeClass("V");
        setInterfaces(v, {ys.back()});
        EXPECT_TRUE(HierarchyNames::mayReach(v, z));
        for (int i : order) {
            const size_t at = static_cast<size_t>(i);
            EXPECT_TRUE(HierarchyNames::mayReach(as[at], as[0])) << i;
            if (i > 0) {
                EXPECT_TRUE(HierarchyNames::mayReach(as[at], bs[at - 1])) << i;
                EXPECT_TRUE(HierarchyNames::mayReach(bs[at], as[at / 2])) << i;
            }
            EXPECT_FALSE(HierarchyNames::mayReach(as[0], as[at]) && i > 0) << i;
        }
        for (int i = 1; i < rungs; ++i) {
            const size_t at = static_cast<size_t>(i);
            EXPECT_FALSE(HierarchyNames::mayReach(as[at], bs[at])) << i;
            EXPECT_FALSE(HierarchyNames::mayReach(as[at], z)) << i;
            EXPECT_FALSE(HierarchyNames::mayReach(bs[at], ys[line / 2])) << i;
        }
        const size_t named = static_cast<size_t>(rungs / 2);
        setInterfaces(as[named], {as[named - 1], bs[named - 1], ys.back()});
        for (int i = 1; i < rungs; ++i) {
            const size_t at = static_cast<size_t>(i);
            EXPECT_EQ(HierarchyNames::mayReach(as[at], z) || at < named, true) << i;
            if (at > named) {
                EXPECT_TRUE(HierarchyNames::mayReach(bs[at], ys[line / 2])) << i;
            }
        }
    }
}

}  // namespace
