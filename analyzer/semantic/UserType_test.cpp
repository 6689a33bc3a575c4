// Tests of the class and interface types and the lookup clients: member lookup order, derivation,
// implicit constructors, anonymous names, qualified and remote types, cycles in broken input.
#include "UserType.h"

#include "AbstractVisitor.h"
#include "SemcoreTestSupport.h"
#include "SupertypeIndex.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

class SemcoreTypes : public SemcoreTest {
protected:
    TestEngine engine;
};

TEST_F(SemcoreTypes, CodesAndCategories)
{
    LocalClass* cls = makeClass("C");
    AnonymousLocalClass* anon = new AnonymousLocalClass(nullptr, id("1"), "T.java", 3);
    LocalInterface* itf = makeInterface("I");
    RemoteUserType* remote = new RemoteUserType(nullptr, id("R"), id("R"));
    EcmaObjectType* ecma = new EcmaObjectType(nullptr, id("E"), id("E"));
    UnresolvedUserType* unresolved = new UnresolvedUserType(id("U"));
    ScopedType* scoped = new ScopedType(nullptr, cls);
    struct Row {
        Node* node;
        int code;
        bool named;
    } rows[] = {
        {cls, 11, true},   {anon, 11, true},       {itf, 12, true},     {remote, 15, true},
        {ecma, 130, true}, {unresolved, 20, true}, {scoped, 16, false}, {NullType::theNullType, 14, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.code, row.node->getCode());
        for (int c = 0; c < TreeMetaCodeCount; ++c) {
            bool expected = c == TypeMeta || c == UserTypeMeta || (row.named && c == NamedUserTypeMeta);
            EXPECT_EQ(expected, row.node->isA(static_cast<TreeMetaCode>(c))) << row.code << " category " << c;
        }
        EXPECT_EQ(row.node, row.node->getClass());
    }
    EXPECT_TRUE(anon->isAnonymous());
    EXPECT_FALSE(cls->isAnonymous());
    EXPECT_EQ(id("C"), cls->getId());
    EXPECT_EQ(id("C"), scoped->getId());
    EXPECT_EQ(id(""), NullType::theNullType->getTypeId());
}

// Records which visit operation a node dispatches to.
class DispatchProbe : public AbstractVisitor {
public:
#define BM_PROBE(Class, slot)                                                                                          \
    void visit##Class(Class*) override { last = slot; }
    BM_VISITOR_SLOTS(BM_PROBE)
#undef BM_PROBE
    int last = -1;
};

TEST_F(SemcoreTypes, VisitDispatchesToTheClassOperation)
{
    DispatchProbe probe;
    struct Row {
        Node* node;
        int slot;
    } rows[] = {
        {makeClass("C"), VisitorSlot::LocalClass},
        {new AnonymousLocalClass(nullptr, id("1"), "T.java", 3), VisitorSlot::LocalClass},
        {makeInterface("I"), VisitorSlot::LocalInterface},
        {new RemoteUserType(nullptr, id("R"), id("R")), VisitorSlot::RemoteUserType},
        {new EcmaObjectType(nullptr, id("E"), id("E")), VisitorSlot::EcmaObjectType},
        {new UnresolvedUserType(id("U")), VisitorSlot::UnresolvedUserType},
        {new ScopedType(nullptr, nullptr), VisitorSlot::ScopedType},
        {NullType::theNullType, VisitorSlot::NullType},
        {new PackageDecl(nullptr, id("p"), FileUnknown, -1), VisitorSlot::PackageDecl},
    };
    for (const Row& row : rows) {
        probe.last = -1;
        row.node->visit(probe);
        EXPECT_EQ(row.slot, probe.last) << row.node->getCode();
    }
    probe.last = -1;
    PackageDictList cell(nullptr, nullptr);
    cell.visit(probe);
    EXPECT_EQ(-1, probe.last);
}

TEST_F(SemcoreTypes, OwnFieldIsFoundBeforeTheSuperClassIsAsked)
{
    LocalClass* base = makeClass("Base");
    FieldDecl* baseField = makeField("f", IntType::theInt);
    addMembers(base, {baseField});
    LocalClass* derived = makeClass("Derived", base);
    FieldDecl* ownField = makeField("f", LongType::theLong);
    addMembers(derived, {ownField});

    Recorder stopAtFirst(1);
    derived->lookup(id("f"), stopAtFirst);
    ASSERT_EQ(1u, stopAtFirst.seen.size());
    EXPECT_EQ(ownField, stopAtFirst.seen[0]);
    EXPECT_EQ(ownField, FindFirst(derived, id("f")).node());
    EXPECT_EQ(ownField, FindField(derived, id("f")).node());
    // A name only the super class declares is found there.
    FieldDecl* inherited = makeField("g", IntType::theInt);
    addMembers(base, {inherited});
    EXPECT_EQ(inherited, FindFirst(derived, id("g")).node());
}

// Inherited members hide those of the enclosing class: what the class inherits comes before the container.
// Of the inherited fields the one the member table finds is offered (the super class's before an
// interface's), not each field every super type declares.
TEST_F(SemcoreTypes, ClassLookupOrderMembersSuperInterfacesContainer)
{
    LocalInterface* itf = makeInterface("I");
    LocalClass* outer = makeClass("Outer");
    LocalClass* base = makeClass("Base");
    LocalClass* cls = makeClass("C", base);
    cls->setContainer(outer);
    setInterfaces(cls, {itf});
    FieldDecl* inItf = makeField("x", IntType::theInt);
    FieldDecl* inOuter = makeField("x", IntType::theInt);
    FieldDecl* inBase = makeField("x", IntType::theInt);
    addMembers(itf, {inItf});
    addMembers(outer, {inOuter});
    addMembers(base, {inBase});

    Recorder all;
    cls->lookup(id("x"), all);
    ASSERT_EQ(2u, all.seen.size());
    EXPECT_EQ(inBase, all.seen[0]);
    EXPECT_EQ(inOuter, all.seen[1]);
    EXPECT_EQ(inBase, FindFirst(cls, id("x")).node());
    // Without the super class's field, the interface's.
    LocalClass* plain = makeClass("Plain", makeClass("Empty"));
    plain->setContainer(outer);
    setInterfaces(plain, {itf});
    Recorder interfaceFirst;
    plain->lookup(id("x"), interfaceFirst);
    ASSERT_EQ(2u, interfaceFirst.seen.size());
    EXPECT_EQ(inItf, interfaceFirst.seen[0]);
    EXPECT_EQ(inOuter, interfaceFirst.seen[1]);
}

TEST_F(SemcoreTypes, AcceptedMemberClassLetsOnlyFieldsFurtherOutReplaceIt)
{
    // The class C has a member class named x; its super class and its container declare a field x. A
    // FindFirst takes the member class, the scan goes on, then the inherited field replaces it (in an
    // expression a variable obscures a type) and the lookup ends.
    LocalClass* outer = makeClass("Outer");
    FieldDecl* outerX = makeField("x", IntType::theInt);
    addMembers(outer, {outerX});
    LocalClass* base = makeClass("Base");
    FieldDecl* baseX = makeField("x", IntType::theInt);
    addMembers(base, {baseX});
    LocalClass* cls = makeClass("C", base);
    cls->setContainer(outer);
    LocalClass* memberClass = makeClass("x");
    addMembers(cls, {memberClass});

    Recorder all;
    cls->lookup(id("x"), all);
    ASSERT_EQ(3u, all.seen.size());
    EXPECT_EQ(memberClass, all.seen[0]);
    FindFirst first(cls, id("x"));
    EXPECT_EQ(baseX, first.node());  // inherited before enclosing
    FindType type;
    cls->lookup(id("x"), type);
    EXPECT_EQ(memberClass, type.node());

    // Without container or super class the member class stays the answer.
    LocalClass* alone = makeClass("Alone");
    addMembers(alone, {memberClass});
    EXPECT_EQ(memberClass, FindFirst(alone, id("x")).node());

    // A member class of the name that a super class or the container declares is no field: the member
    // class stays, for a FindFirst and for a type lookup.
    LocalClass* hidden = makeClass("Hidden");
    LocalClass* baseClass = makeClass("x");
    addMembers(hidden, {baseClass});
    LocalClass* around = makeClass("Around");
    addMembers(around, {makeClass("x")});
    LocalClass* sub = makeClass("Sub", hidden);
    sub->setContainer(around);
    LocalClass* own = makeClass("x");
    addMembers(sub, {own});
    EXPECT_EQ(own, FindFirst(sub, id("x")).node());
    FindType subType;
    sub->lookup(id("x"), subType);
    EXPECT_EQ(own, subType.node());
}

// The members of a super class's enclosing class are not inherited: a nested class whose super class is
// another class's member class finds a name of that class only through its own enclosing classes.
TEST_F(SemcoreTypes, SuperClassEnclosingClassIsNotSearched)
{
    LocalClass* f = makeClass("F");
    FieldDecl* inF = makeField("count", IntType::theInt);
    LocalClass* driver = makeClass("Driver");
    driver->setContainer(f);
    addMembers(f, {inF, driver});
    LocalClass* e = makeClass("E", f);
    FieldDecl* inE = makeField("count", IntType::theInt);
    LocalClass* nsDriver = makeClass("NSDriver", driver);
    nsDriver->setContainer(e);
    addMembers(e, {inE, nsDriver});

    Recorder all;
    nsDriver->lookup(id("count"), all);
    ASSERT_EQ(1u, all.seen.size());  // E's own count, which hides F's; not F's through Driver
    EXPECT_EQ(inE, all.seen[0]);
    EXPECT_EQ(inE, FindFirst(nsDriver, id("count")).node());
    // Driver itself still finds F's field through its own enclosing class.
    EXPECT_EQ(inF, FindFirst(driver, id("count")).node());
}

// offerNamedMembers offers a class's own members of one name in list order until the client is done,
// through the member index for long member lists, and goes on over the live list when a client changes
// a member's name meanwhile.
TEST_F(SemcoreTypes, NamedMembersAreOfferedInListOrder)
{
    struct Row {
        int members;    // members in the list; every third one is named x
        int stopAfter;  // the client is done after this many (-1: never)
        size_t offered;
    } rows[] = {{3, -1, 1}, {6, -1, 2}, {12, -1, 4}, {12, 2, 2}, {30, 1, 1}, {30, -1, 10}};
    for (const Row& row : rows) {
        LocalClass* base = makeClass("Base");
        addMembers(base, {makeField("x", IntType::theInt)});
        LocalClass* cls = makeClass("C", base);
        std::vector<Node*> named;
        for (int i = 0; i < row.members; ++i) {
            FieldDecl* field = makeField(i % 3 == 0 ? "x" : (i % 3 == 1 ? "y" : "z"), IntType::theInt);
            addMembers(cls, {field});
            if (i % 3 == 0)
                named.push_back(field);
        }
        Recorder client(row.stopAfter);
        cls->offerNamedMembers(id("x"), client);
        ASSERT_EQ(row.offered, client.seen.size()) << row.members << " members";
        for (size_t i = 0; i < row.offered; ++i)
            EXPECT_EQ(named[i], client.seen[i]);
        Recorder none;
        cls->offerNamedMembers(id("w"), none);
        cls->offerNamedMembers(nullptr, none);
        EXPECT_TRUE(none.seen.empty());
    }

    // The first x renames a later member to x: the rest of the list is scanned as it is now.
    LocalClass* cls = makeClass("C");
    FieldDecl* first = makeField("x", IntType::theInt);
    addMembers(cls, {first});
    for (int i = 0; i < 10; ++i)
        addMembers(cls, {makeField("y", IntType::theInt)});
    FieldDecl* renamed = makeField("x", IntType::theInt);
    NodeList* last = cls->getFields();
    while (last->getNext())
        last = last->getNext();
    class Renaming : public Recorder {
    public:
        Renaming(NodeList* cell, Node* value) : cell_(cell), value_(value) { }
        bool _look(Node* candidate) override
        {
            if (seen.empty()) {
                cell_->setValue(value_);
                AbstractInterface::membersChanged();
            }
            return Recorder::_look(candidate);
        }

    private:
        NodeList* cell_;
        Node* value_;
    } renaming(last, renamed);
    cls->offerNamedMembers(id("x"), renaming);
    ASSERT_EQ(2u, renaming.seen.size());
    EXPECT_EQ(first, renaming.seen[0]);
    EXPECT_EQ(renamed, renaming.seen[1]);
}

// Through the member index of a long list of many names, each name offers its members in list order
// and only those; a name without members offers nothing.
TEST_F(SemcoreTypes, EveryNameOfALongMemberListOffersItsOwnMembers)
{
    LocalClass* cls = makeClass("Many");
    std::vector<std::vector<Node*>> byName(50);
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < byName.size(); ++i) {
            FieldDecl* field = makeField(("n" + std::to_string(i)).c_str(), IntType::theInt);
            addMembers(cls, {field});
            byName[i].push_back(field);
        }
    for (size_t i = 0; i < byName.size(); ++i) {
        Recorder all;
        cls->offerNamedMembers(id(("n" + std::to_string(i)).c_str()), all);
        EXPECT_EQ(byName[i], all.seen) << i;
        Recorder viaLookup;
        cls->lookup(id(("n" + std::to_string(i)).c_str()), viaLookup);
        ASSERT_LE(2u, viaLookup.seen.size()) << i;
        EXPECT_EQ(byName[i], std::vector<Node*>(viaLookup.seen.begin(), viaLookup.seen.begin() + 2)) << i;
    }
    Recorder none;
    cls->offerNamedMembers(id("n50"), none);
    cls->lookup(id("n50"), none);
    EXPECT_TRUE(none.seen.empty());
}

TEST_F(SemcoreTypes, LookupOfNoNameOffersNothing)
{
    LocalClass* base = makeClass("Base");
    LocalClass* cls = makeClass("C", base);
    addMembers(cls, {new InitializerDecl(cls, nullptr, "T.java", 3)});
    addMembers(base, {new InitializerDecl(base, nullptr, "T.java", 4)});
    Recorder all;
    cls->lookup(nullptr, all);
    EXPECT_TRUE(all.seen.empty());
}

TEST_F(SemcoreTypes, InterfaceLookupNeverReachesObject)
{
    LocalClass* object = makeClass("Object");
    addMembers(object, {makeMethod(object, "hashCode", nullptr)});
    LocalInterface* parent = makeInterface("Parent");
    NamedFunctionDecl* run = makeMethod(parent, "run", nullptr);
    addMembers(parent, {run});
    LocalInterface* itf = makeInterface("I");
    setInterfaces(itf, {nullptr, parent});
    EXPECT_EQ(nullptr, FindFirst(itf, id("hashCode")).node());
    EXPECT_EQ(run, FindFirstFunction(itf, id("run")).node());
    EXPECT_TRUE(itf->isInterface());
    EXPECT_EQ(nullptr, itf->getSuper());
}

TEST_F(SemcoreTypes, ImplicitConstructorAppendedOnlyWithoutDeclaredOne)
{
    LocalClass* plain = makeClass("Plain");
    FieldDecl* f = makeField("f", IntType::theInt);
    addMembers(plain, {f});
    plain->insertDefaultMethods();
    plain->insertDefaultMethods();  // an implicit one does not count as declared
    ASSERT_EQ(3, NodeList::getLength(plain->getFields()));
    EXPECT_EQ(f, plain->getFields()->getNth(0));
    Node* implicit = plain->getFields()->getNth(1);
    EXPECT_EQ(27, implicit->getCode());
    EXPECT_EQ(27, plain->getFields()->getNth(2)->getCode());
    EXPECT_EQ(plain, implicit->getClass());
    EXPECT_EQ(-1, static_cast<DeclNode*>(implicit)->getLine());
    EXPECT_EQ(FileUnknown, static_cast<DeclNode*>(implicit)->getFile());

    LocalClass* empty = makeClass("Empty");
    empty->insertDefaultMethods();
    ASSERT_EQ(1, NodeList::getLength(empty->getFields()));

    LocalClass* declared = makeClass("Declared");
    addMembers(declared, {new ExplicitConstructorDecl(declared, nullptr, nullptr, nullptr, "T.java", 5)});
    declared->insertDefaultMethods();
    EXPECT_EQ(1, NodeList::getLength(declared->getFields()));
}

TEST_F(SemcoreTypes, FindConstructorsFindsTheImplicitConstructor)
{
    LocalClass* cls = makeClass("Point");
    cls->insertDefaultMethods();
    FindConstructors constructors(cls);
    ASSERT_EQ(1, NodeList::getLength(constructors.list()));
    EXPECT_EQ(27, constructors.list()->getValue()->getCode());
    EXPECT_FALSE(constructors.done());

    LocalClass* two = makeClass("Two");
    auto* c1 = new ExplicitConstructorDecl(two, params({IntType::theInt}), nullptr, nullptr, "T.java", 2);
    auto* c2 = new ExplicitConstructorDecl(two, nullptr, nullptr, nullptr, "T.java", 3);
    addMembers(two, {c1, makeMethod(two, "Two", nullptr), c2});
    FindConstructors both(two);
    ASSERT_EQ(2, NodeList::getLength(both.list()));
    EXPECT_EQ(c2, both.list()->getNth(0));  // the last met comes first
    EXPECT_EQ(c1, both.list()->getNth(1));
}

// Counts the functions the resolver was shown.
class CountingResolver : public DispatchProbe {
public:
    void visitNamedFunctionDecl(NamedFunctionDecl*) override { ++visited; }
    int visited = 0;
};

TEST_F(SemcoreTypes, FindFunctionsLeavesOutOverriddenMethods)
{
    TypeNode* string = makeClass("String");
    LocalClass* base = makeClass("Base");
    NamedFunctionDecl* baseInt = makeMethod(base, "m", params({IntType::theInt}));
    NamedFunctionDecl* baseString = makeMethod(base, "m", params({string}));
    addMembers(base, {baseInt, baseString});
    LocalClass* derived = makeClass("Derived", base);
    NamedFunctionDecl* derivedInt = makeMethod(derived, "m", params({IntType::theInt}));
    addMembers(derived, {derivedInt, makeField("m", IntType::theInt)});

    CountingResolver resolver;
    FindFunctions functions(resolver, derived, id("m"));
    EXPECT_EQ(3, resolver.visited);
    ASSERT_EQ(2, NodeList::getLength(functions.list()));
    EXPECT_EQ(baseString, functions.list()->getNth(0));
    EXPECT_EQ(derivedInt, functions.list()->getNth(1));
    EXPECT_FALSE(functions.done());
}

TEST_F(SemcoreTypes, TypesAndArgumentsEqual)
{
    ArrayType* intArray = new ArrayType(nullptr, IntType::theInt);
    ArrayType* otherIntArray = new ArrayType(nullptr, IntType::theInt);
    ArrayType* longArray = new ArrayType(nullptr, LongType::theLong);
    ArrayType* intMatrix = new ArrayType(nullptr, intArray);
    ArrayType* otherIntMatrix = new ArrayType(nullptr, otherIntArray);
    LocalClass* a = makeClass("A");
    LocalClass* alsoA = makeClass("A");
    struct Row {
        TypeNode* left;
        TypeNode* right;
        bool equal;
    } rows[] = {
        {IntType::theInt, IntType::theInt, true},
        {IntType::theInt, LongType::theLong, false},
        {intArray, otherIntArray, true},
        {intArray, longArray, false},
        {intMatrix, otherIntMatrix, true},
        {intMatrix, intArray, false},
        {a, a, true},
        {a, alsoA, false},
        {nullptr, IntType::theInt, false},
        {nullptr, nullptr, false},
        {new ArrayType(nullptr, nullptr), new ArrayType(nullptr, nullptr), false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.equal, typesEqual(row.left, row.right));

    EXPECT_TRUE(argumentsEqual(nullptr, nullptr));
    EXPECT_TRUE(argumentsEqual(params({IntType::theInt, intArray}), params({IntType::theInt, otherIntArray})));
    EXPECT_FALSE(argumentsEqual(params({IntType::theInt}), params({IntType::theInt, IntType::theInt})));
    EXPECT_FALSE(argumentsEqual(params({IntType::theInt}), nullptr));
    EXPECT_FALSE(argumentsEqual(params({IntType::theInt}), params({LongType::theLong})));
}

TEST_F(SemcoreTypes, ClientsKeepOnlyTheirKind)
{
    LocalClass* cls = makeClass("C");
    FieldDecl* field = makeField("n", IntType::theInt);
    NamedFunctionDecl* method = makeMethod(cls, "n", nullptr);
    LocalClass* member = makeClass("n");
    LocalInterface* memberItf = makeInterface("n");
    struct Row {
        Node* candidate;
        bool type, field, function;
    } rows[] = {
        {field, false, true, false},
        {method, false, false, true},
        {member, true, true, false},
        {memberItf, true, true, false},
        {new PackageDecl(nullptr, id("n"), FileUnknown, -1), false, false, false},
        {new ParmDecl(id("n"), IntType::theInt, "T.java", 1), false, false, false},
    };
    for (const Row& row : rows) {
        FindType type;
        FindField fieldClient;
        FindFirstFunction function;
        EXPECT_EQ(row.type, type.look(row.candidate));
        EXPECT_EQ(row.field, fieldClient.look(row.candidate));
        EXPECT_EQ(row.function, function.look(row.candidate));
        EXPECT_EQ(row.type ? row.candidate : nullptr, type.node());
        type.reset();
        EXPECT_FALSE(type.done());
        EXPECT_EQ(nullptr, type.node());
    }
}

TEST_F(SemcoreTypes, AnonymousClassesAreNumberedPerClass)
{
    LocalClass* outer = makeClass("Outer");
    LocalClass* nested = makeClass("Nested");
    EXPECT_EQ(id("1"), outer->getNextAnonymous());
    EXPECT_EQ(id("2"), outer->getNextAnonymous());
    EXPECT_EQ(id("1"), nested->getNextAnonymous());
    const Identifier* third = outer->getNextAnonymous();
    EXPECT_EQ(0, std::wcscmp(L"3", third->getFullName()));
    EXPECT_TRUE(third->isAnonymous());
}

TEST_F(SemcoreTypes, DerivationWalksSuperClassesAndInterfaces)
{
    LocalInterface* itf = makeInterface("Runnable");
    LocalInterface* superItf = makeInterface("Marker");
    setInterfaces(itf, {superItf});
    LocalClass* top = makeClass("Top");
    LocalClass* middle = makeClass("Middle", top);
    setInterfaces(middle, {itf});
    LocalClass* bottom = makeClass("Bottom", middle);
    LocalClass* stranger = makeClass("Stranger");
    LocalClass* sameNameElsewhere = makeClass("Top");  // names decide, not objects
    struct Row {
        UserType* from;
        UserType* to;
        int count;
    } rows[] = {
        {bottom, bottom, 0},
        {bottom, middle, 1},
        {bottom, top, 2},
        {bottom, itf, 2},
        {bottom, superItf, 3},
        {middle, itf, 1},
        {top, bottom, -1},
        {bottom, stranger, -1},
        {bottom, sameNameElsewhere, 2},
        {new ScopedType(nullptr, bottom), top, 2},
        {bottom, new ScopedType(nullptr, middle), 1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.count, row.from->_derivesFromWithCount(row.to)) << row.count;
        EXPECT_EQ(row.count >= 0, row.from->derivesFrom(row.to));
    }
    EXPECT_FALSE(bottom->derivesFrom(nullptr));
}

TEST_F(SemcoreTypes, DerivationComparesQualifiedNames)
{
    // p.Node, q.Node and a second object for p.Node (a class met twice, as source and as class file);
    // member classes Outer.It and Other.It.
    PackageDecl* p = new PackageDecl(nullptr, id("p"), FileUnknown, -1);
    PackageDecl* q = new PackageDecl(nullptr, id("q"), FileUnknown, -1);
    PackageDecl* pAgain = new PackageDecl(nullptr, id("p"), FileUnknown, -1);
    PackageDecl* nestedP = new PackageDecl(q, id("p"), FileUnknown, -1);
    auto inPackage = [&](PackageDecl* package, const char* name, UserType* super = nullptr) {
        LocalClass* cls = new LocalClass(package, id(name), "Test.java", 1);
        cls->setSuper(super);
        return cls;
    };
    LocalClass* pNode = inPackage(p, "Node");
    LocalClass* qNode = inPackage(q, "Node");
    LocalClass* pNodeAgain = inPackage(pAgain, "Node");
    LocalClass* qpNode = inPackage(nestedP, "Node");
    LocalClass* below = inPackage(p, "Below", pNode);
    LocalClass* outer = inPackage(p, "Outer");
    LocalClass* other = inPackage(p, "Other");
    LocalClass* outerIt = inPackage(p, "It");
    outerIt->setContainer(outer);
    LocalClass* otherIt = inPackage(p, "It");
    otherIt->setContainer(other);
    LocalClass* outerItAgain = inPackage(p, "It");
    outerItAgain->setContainer(inPackage(pAgain, "Outer"));
    LocalClass* belowIt = inPackage(p, "BelowIt", outerIt);
    struct Row {
        UserType* from;
        UserType* to;
        int count;
    } rows[] = {
        {below, pNode, 1},          {below, pNodeAgain, 1}, {below, qNode, -1},
        {below, qpNode, -1},        {belowIt, outerIt, 1},  {belowIt, otherIt, -1},
        {belowIt, outerItAgain, 1}, {pNode, qNode, -1},     {pNode, pNodeAgain, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.count, row.from->_derivesFromWithCount(row.to)) << row.count;
        EXPECT_EQ(row.count >= 0, row.from->derivesFrom(row.to));
    }
}

TEST_F(SemcoreTypes, InterfacesAreWalkedBeforeTheSuperClass)
{
    // Bottom implements J (which extends K); Bottom's super class implements K directly.
    LocalInterface* k = makeInterface("K");
    LocalInterface* j = makeInterface("J");
    setInterfaces(j, {k});
    LocalClass* base = makeClass("Base");
    setInterfaces(base, {k});
    LocalClass* bottom = makeClass("Bottom", base);
    setInterfaces(bottom, {j});
    EXPECT_EQ(2, bottom->_derivesFromWithCount(k));  // through J, although the super class path also takes 2
    LocalInterface* l = makeInterface("L");
    setInterfaces(base, {l, k});
    EXPECT_EQ(2, bottom->_derivesFromWithCount(l));
}

// Hierarchies far deeper than a short walk: the answers are the walk's, also after the hierarchy changes,
// with names told apart by package, with an unbound name on the chain, and on a cycle.
TEST_F(SemcoreTypes, DeepHierarchiesAnswerAsTheWalkDoes)
{
    auto name = [](const char* prefix, int i) { return std::string(prefix) + std::to_string(i); };
    LocalInterface* root = makeInterface("Root");
    std::vector<LocalInterface*> interfaces;  // Ii extends Root, every 50th class implements one
    std::vector<LocalClass*> chain;           // C0 .. C299, each extending the one before
    for (int i = 0; i < 300; ++i) {
        chain.push_back(makeClass(name("C", i).c_str(), i == 0 ? nullptr : chain.back()));
        if (i % 50 == 25) {
            interfaces.push_back(makeInterface(name("I", i).c_str()));
            setInterfaces(interfaces.back(), {root});
            setInterfaces(chain.back(), {interfaces.back()});
        }
    }
    PackageDecl* q = new PackageDecl(nullptr, id("q"), FileUnknown, -1);
    LocalClass* sameName = makeClass("C7");
    LocalClass* otherPackage = new LocalClass(q, id("C7"), "Test.java", 1);
    LocalClass* stranger = makeClass("Stranger");
    LocalClass* bottom = chain.back();
    struct Row {
        UserType* from;
        UserType* to;
        bool derives;
    } rows[] = {
        {bottom, chain[0], true},
        {bottom, chain[150], true},
        {bottom, bottom, true},
        {chain[10], chain[150], false},
        {chain[299], chain[298], true},
        {bottom, interfaces[0], true},
        {bottom, root, true},
        {chain[20], interfaces[0], false},
        {chain[120], interfaces[1], true},
        {chain[120], interfaces[2], false},
        {bottom, sameName, true},
        {bottom, otherPackage, false},
        {bottom, stranger, false},
        {new ScopedType(nullptr, bottom), chain[3], true},
    };
    for (int round = 0; round < 2; ++round)  // the second round is answered by what the first kept
        for (const Row& row : rows)
            EXPECT_EQ(row.derives, row.from->derivesFrom(row.to)) << row.from->getId() << " " << row.to->getId();

    chain[200]->setSuper(stranger);  // a changed header counts at once
    EXPECT_FALSE(bottom->derivesFrom(chain[150]));
    EXPECT_TRUE(bottom->derivesFrom(stranger));
    EXPECT_TRUE(chain[199]->derivesFrom(chain[150]));

    UnresolvedUserType* unbound = new UnresolvedUserType(id("Elsewhere"));
    chain[250]->setSuper(unbound);  // a name still unbound matches its simple name only
    EXPECT_TRUE(bottom->derivesFrom(makeClass("Elsewhere")));
    EXPECT_FALSE(bottom->derivesFrom(stranger));

    chain[0]->setSuper(chain[199]);  // a cycle of 200 classes
    EXPECT_FALSE(chain[199]->derivesFrom(stranger));
    EXPECT_TRUE(chain[199]->derivesFrom(chain[198]));
    EXPECT_TRUE(chain[100]->derivesFrom(chain[150]));
}

// A hierarchy made from a fixed seed, deeper than a short walk: classes mostly in one chain, interfaces
// extending earlier ones, some names repeated in another package.
struct MadeHierarchy {
    std::vector<LocalClass*> classes;
    std::vector<LocalInterface*> interfaces;
    std::vector<UserType*> all;  // the classes, then the interfaces
};

// Every question from and to the types of h, answered by derivesFrom (through the supertype index where
// the hierarchy is deep) and by the walk (_derivesFromWithCount never asks the index).
void expectAnswersOfTheWalk(const MadeHierarchy& h, const char* row)
{
    for (UserType* from : h.all)
        for (UserType* to : h.all)
            EXPECT_EQ(from->_derivesFromWithCount(to) >= 0, from->derivesFrom(to))
                << row << ": " << from->getId() << " to " << to->getId();
}

// The supertype index against the walk over made hierarchies: acyclic ones, a cycle of super classes
// above the chain (the classes below it are answered by the index), a cycle of interfaces; then with
// classes made and given headers between the questions (the index keeps what it holds and answers the
// same), and after a header the index read changed.
TEST_F(SemcoreTypes, IndexAnswersAsTheWalkOnMadeHierarchies)
{
    struct Row {
        const char* name;
        int classes;
        int interfaces;
        bool superCycle;
        bool interfaceCycle;
        unsigned seed;
    } rows[] = {
        {"chain", 80, 30, false, false, 1},
        {"wide interfaces", 40, 80, false, false, 2},
        {"cycle of super classes", 80, 30, true, false, 3},
        {"cycle of interfaces", 80, 30, false, true, 4},
    };
    for (const Row& row : rows) {
        std::mt19937 random(row.seed);
        auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        PackageDecl* p = new PackageDecl(nullptr, id("p"), FileUnknown, -1);
        MadeHierarchy h;
        for (int i = 0; i < row.interfaces; ++i) {
            // Every seventh name is met again in package p.
            std::string name = "I" + std::to_string(i % 7 == 6 ? i - 1 : i);
            h.interfaces.push_back(new LocalInterface(i % 7 == 6 ? p : nullptr, id(name.c_str()), "Test.java", 1));
            UserTypeList* list = nullptr;
            for (int k = i == 0 ? 0 : 1 + below(3); k > 0; --k) {
                UserType* named = h.interfaces[static_cast<size_t>(below(i))];
                if (k == 1 && below(4) == 0)
                    named = new ScopedType(nullptr, static_cast<NamedUserType*>(named));
                list = new UserTypeList(named, list);
            }
            h.interfaces.back()->setImplements(list);
        }
        for (int i = 0; i < row.classes; ++i) {
            UserType* super = nullptr;
            if (i > 0)
                super = below(10) != 0 ? h.classes.back() : h.classes[static_cast<size_t>(below(i))];
            h.classes.push_back(makeClass(("C" + std::to_string(i)).c_str(), super));
            if (below(3) == 0)
                setInterfaces(h.classes.back(), {h.interfaces[static_cast<size_t>(below(row.interfaces))]});
        }
        if (row.superCycle)
            h.classes[0]->setSuper(h.classes[5]);
        if (row.interfaceCycle)
            setInterfaces(h.interfaces[0], {h.interfaces.back()});
        h.all.insert(h.all.end(), h.classes.begin(), h.classes.end());
        h.all.insert(h.all.end(), h.interfaces.begin(), h.interfaces.end());
        uint64_t before = SupertypeIndex::typesEntered();
        expectAnswersOfTheWalk(h, row.name);
        EXPECT_GT(SupertypeIndex::typesEntered(), before) << row.name;  // the index answered some

        // New types, given headers, between the questions: the index keeps every entry it made.
        uint64_t entered = SupertypeIndex::typesEntered();
        LocalClass* added = makeClass("Added", h.classes.back());
        setInterfaces(added, {h.interfaces[0]});
        RemoteUserType* loaded = new RemoteUserType(nullptr, id("Loaded"), id("Loaded"));
        loaded->setContainer(makeClass("Outer"));
        expectAnswersOfTheWalk(h, row.name);
        EXPECT_EQ(entered, SupertypeIndex::typesEntered()) << row.name;
        EXPECT_TRUE(added->derivesFrom(h.classes.back())) << row.name;
        EXPECT_LE(SupertypeIndex::typesEntered(), entered + 1) << row.name;

        // A header the index read changes: the answers follow it.
        h.classes[h.classes.size() / 3]->setSuper(nullptr);
        setInterfaces(h.classes[h.classes.size() * 3 / 4], {h.interfaces.back(), h.interfaces[3]});
        expectAnswersOfTheWalk(h, row.name);
    }
}

// Gives type the interfaces named in order (setInterfaces for a list made at run time).
void nameInterfaces(AbstractInterface* type, const std::vector<UserType*>& interfaces)
{
    UserTypeList* list = nullptr;
    for (auto it = interfaces.rbegin(); it != interfaces.rend(); ++it)
        list = new UserTypeList(*it, list);
    type->setImplements(list);
}

// Hierarchies whose interfaces share much: the index answers as the walk does, and holds about as many
// names as the hierarchy has types and edges, not one copy of a shared interface's names per type that
// reaches it.
//   same interfaces: a chain of classes each naming the same interfaces, some naming one more, one naming
//                    an interface that an interface named above it extends;
//   shared bases:    interfaces K extending the same few P, which extend one B of many names; a chain of
//                    classes each implementing a K of its own;
//   layers:          layers of interfaces, each extending the whole layer above, deeper than a name set's
//                    bases go before it holds all its names itself; the last class of a chain implements
//                    the bottom layer;
//   one name twice:  two interfaces of the same qualified name with different super interfaces, both
//                    extended by one interface (the names of one are not those of the other);
//   sets in turn:    a chain of classes naming two sets of interfaces in turn, or three with some classes
//                    naming part of one: a question looks in each set once, not once per class.
TEST_F(SemcoreTypes, IndexAnswersAsTheWalkOnSharedInterfaces)
{
    auto name = [](const char* prefix, int i, int j = -1) {
        return std::string(prefix) + std::to_string(i) + (j >= 0 ? "_" + std::to_string(j) : "");
    };
    struct Row {
        const char* name;
        std::function<void(MadeHierarchy&)> make;
        uint64_t maxNamesHeld;
        uint64_t maxSetsSearched;  // by the question whether the last class derives from a stranger
    } rows[] = {
        {"same interfaces",
         [&](MadeHierarchy& h) {
             LocalInterface* root = makeInterface("Root");
             for (int j = 0; j < 6; ++j) {
                 h.interfaces.push_back(makeInterface(name("I", j).c_str()));
                 setInterfaces(h.interfaces.back(), {root});
             }
             h.interfaces.push_back(root);
             LocalInterface* below = makeInterface("Below");
             setInterfaces(below, {h.interfaces[2]});
             h.interfaces.push_back(below);
             std::vector<UserType*> same(h.interfaces.begin(), h.interfaces.begin() + 6);
             for (int i = 0; i < 120; ++i) {
                 h.classes.push_back(makeClass(name("C", i).c_str(), i == 0 ? nullptr : h.classes.back()));
                 std::vector<UserType*> named = same;
                 if (i % 30 == 29) {
                     h.interfaces.push_back(makeInterface(name("Extra", i).c_str()));
                     named.insert(named.begin() + 3, h.interfaces.back());
                 }
                 if (i == 70)
                     named.push_back(below);
                 if (i >= 40)
                     std::reverse(named.begin(), named.end());
                 nameInterfaces(h.classes.back(), named);
             }
         },
         40, 12},
        {"shared bases",
         [&](MadeHierarchy& h) {
             std::vector<UserType*> many;
             for (int j = 0; j < 60; ++j) {
                 h.interfaces.push_back(makeInterface(name("G", j).c_str()));
                 many.push_back(h.interfaces.back());
             }
             LocalInterface* b = makeInterface("B");
             nameInterfaces(b, many);
             h.interfaces.push_back(b);
             std::vector<UserType*> ps;
             for (int j = 0; j < 6; ++j) {
                 h.interfaces.push_back(makeInterface(name("P", j).c_str()));
                 setInterfaces(h.interfaces.back(), {b});
                 ps.push_back(h.interfaces.back());
             }
             for (int i = 0; i < 50; ++i) {
                 LocalInterface* k = makeInterface(name("K", i).c_str());
                 nameInterfaces(k, ps);
                 h.interfaces.push_back(k);
                 h.classes.push_back(makeClass(name("C", i).c_str(), i == 0 ? nullptr : h.classes.back()));
                 setInterfaces(h.classes.back(), {k});
             }
         },
         800, 50},
        {"layers",
         [&](MadeHierarchy& h) {
             std::vector<UserType*> above;
             for (int layer = 0; layer < 36; ++layer) {
                 std::vector<UserType*> here;
                 for (int j = 0; j < 3; ++j) {
                     LocalInterface* each = makeInterface(name("L", layer, j).c_str());
                     nameInterfaces(each, above);
                     h.interfaces.push_back(each);
                     here.push_back(each);
                 }
                 above = here;
             }
             for (int i = 0; i < 40; ++i)
                 h.classes.push_back(makeClass(name("C", i).c_str(), i == 0 ? nullptr : h.classes.back()));
             nameInterfaces(h.classes.back(), above);
             h.classes.push_back(makeClass("Apart"));
             nameInterfaces(h.classes.back(), {h.interfaces[50], h.interfaces[100]});
         },
         1500, 3},
        {"one name twice",
         [&](MadeHierarchy& h) {
             LocalInterface* a = makeInterface("A");
             LocalInterface* b = makeInterface("B");
             LocalInterface* first = makeInterface("Twice");
             setInterfaces(first, {a});
             LocalInterface* second = makeInterface("Twice");
             setInterfaces(second, {b});
             LocalInterface* both = makeInterface("Both");
             setInterfaces(both, {first, second});
             LocalInterface* other = makeInterface("Other");
             setInterfaces(other, {second, first});
             h.interfaces = {a, b, first, second, both, other};
             for (int i = 0; i < 60; ++i) {
                 h.classes.push_back(makeClass(name("C", i).c_str(), i == 0 ? nullptr : h.classes.back()));
                 if (i == 10)
                     setInterfaces(h.classes.back(), {first});
                 if (i == 30)
                     setInterfaces(h.classes.back(), {second});
                 if (i == 50)
                     setInterfaces(h.classes.back(), {both, other});
             }
         },
         200, 4},
        {"two sets in turn",
         [&](MadeHierarchy& h) {
             std::vector<UserType*> sets[2];
             for (int j = 0; j < 10; ++j) {
                 h.interfaces.push_back(makeInterface(name(j < 5 ? "A" : "B", j % 5).c_str()));
                 sets[j / 5].push_back(h.interfaces.back());
             }
             for (int i = 0; i < 80; ++i) {
                 h.classes.push_back(makeClass(name("C", i).c_str(), i == 0 ? nullptr : h.classes.back()));
                 nameInterfaces(h.classes.back(), sets[i % 2]);
             }
         },
         10, 10},
        {"three sets in turn, one in part",
         [&](MadeHierarchy& h) {
             std::vector<UserType*> sets[3];
             for (int j = 0; j < 15; ++j) {
                 h.interfaces.push_back(makeInterface(name("S", j / 5, j % 5).c_str()));
                 sets[j / 5].push_back(h.interfaces.back());
             }
             for (int i = 0; i < 80; ++i) {
                 h.classes.push_back(makeClass(name("C", i).c_str(), i == 0 ? nullptr : h.classes.back()));
                 std::vector<UserType*> named = sets[i % 3];
                 if (i % 7 == 0)
                     named.resize(2);
                 nameInterfaces(h.classes.back(), named);
             }
         },
         15, 15},
    };
    for (const Row& row : rows) {
        MadeHierarchy h;
        row.make(h);
        h.all.insert(h.all.end(), h.classes.begin(), h.classes.end());
        h.all.insert(h.all.end(), h.interfaces.begin(), h.interfaces.end());
        uint64_t entered = SupertypeIndex::typesEntered();
        uint64_t held = SupertypeIndex::namesHeld();
        LocalClass* stranger = makeClass("Stranger");
        EXPECT_FALSE(h.classes.back()->derivesFrom(stranger)) << row.name;
        EXPECT_GT(SupertypeIndex::typesEntered(), entered) << row.name;  // the index answered
        EXPECT_LE(SupertypeIndex::namesHeld(), held + row.maxNamesHeld) << row.name;
        uint64_t searched = SupertypeIndex::setsSearched();
        EXPECT_FALSE(h.classes.back()->derivesFrom(stranger)) << row.name;
        EXPECT_LE(SupertypeIndex::setsSearched(), searched + row.maxSetsSearched) << row.name;
        expectAnswersOfTheWalk(h, row.name);
    }
}

// A class destroyed after the index read it is never reached through the index again, also when a new
// class takes its place in memory.
TEST_F(SemcoreTypes, IndexForgetsADestroyedType)
{
    std::vector<LocalClass*> chain{makeClass("C0")};
    for (int i = 1; i < 80; ++i)
        chain.push_back(makeClass(i == 5 ? "Named" : ("C" + std::to_string(i)).c_str(), chain.back()));
    LocalClass* first = makeClass("Named");  // the same name as chain[5], far above the last class
    EXPECT_TRUE(chain.back()->derivesFrom(first));
    delete first;
    LocalClass* second = makeClass("Other");  // the arena may hand out the same memory
    EXPECT_FALSE(chain.back()->derivesFrom(second));
    EXPECT_TRUE(chain.back()->derivesFrom(chain[5]));
}

// Below a cycle of super classes, a chain is answered by the index when the question comes from below the
// cycle first; a question from a member of the cycle is walked, before or after.
TEST_F(SemcoreTypes, ClassesBelowACycleOfSuperClasses)
{
    for (bool memberFirst : {false, true}) {
        LocalClass* a = makeClass("CycleA");
        LocalClass* b = makeClass("CycleB", a);
        a->setSuper(b);
        LocalInterface* onCycle = makeInterface("OnCycle");
        setInterfaces(b, {onCycle});
        std::vector<LocalClass*> chain{makeClass("D0", a)};
        for (int i = 1; i < 200; ++i)
            chain.push_back(makeClass(("D" + std::to_string(i)).c_str(), chain.back()));
        LocalClass* stranger = makeClass("Stranger");
        if (memberFirst) {
            EXPECT_TRUE(a->derivesFrom(onCycle));
        }
        uint64_t entered = SupertypeIndex::typesEntered();
        for (int round = 0; round < 3; ++round) {
            EXPECT_TRUE(chain.back()->derivesFrom(onCycle));
            EXPECT_TRUE(chain.back()->derivesFrom(a));
            EXPECT_TRUE(chain.back()->derivesFrom(b));
            EXPECT_FALSE(chain.back()->derivesFrom(stranger));
            EXPECT_EQ(-1, chain.back()->_derivesFromWithCount(stranger));
            EXPECT_TRUE(b->derivesFrom(a));
            EXPECT_TRUE(a->derivesFrom(onCycle));
            EXPECT_FALSE(a->derivesFrom(chain[0]));
        }
        if (!memberFirst) {
            EXPECT_EQ(entered + 203, SupertypeIndex::typesEntered());  // built once, then kept
        }
    }
}

// Questions past the index's bounds (an interface chain deeper than it goes, below a chain of classes) are
// walked once and the answer kept: it serves while the hierarchy stands, and follows any header the walk
// read that changes, also of a type it looked through by a qualified name or compared by its enclosing
// types. The changes are made far down the interface chain, where the index itself holds nothing.
TEST_F(SemcoreTypes, AnswersBeyondTheIndexFollowTheirHierarchy)
{
    struct Made {
        std::vector<LocalInterface*> interfaces;  // J0..J299, each extending the one before; J10 named Twin
        std::vector<LocalClass*> classes;         // C0..C39, C0 implementing J299
        ScopedType* scoped = nullptr;             // how J20 names J19
        LocalClass* outerA = nullptr;             // Outer in TopA: encloses J10
        LocalClass* outerB = nullptr;             // Outer in TopB: encloses the other Twin
        LocalClass* topB = nullptr;
        LocalInterface* twin = nullptr;   // Twin in outerB: not on the chain
        LocalInterface* other = nullptr;  // on no chain
    };
    auto make = [](Made& m) {
        m.outerA = makeClass("Outer");
        m.outerA->setContainer(makeClass("TopA"));
        m.outerB = makeClass("Outer");
        m.topB = makeClass("TopB");
        m.outerB->setContainer(m.topB);
        m.other = makeInterface("Other");
        for (int i = 0; i < 300; ++i) {
            m.interfaces.push_back(makeInterface(i == 10 ? "Twin" : ("J" + std::to_string(i)).c_str()));
            if (i == 20) {
                m.scoped = new ScopedType(nullptr, m.interfaces[19]);
                setInterfaces(m.interfaces.back(), {m.scoped});
            } else if (i > 0) {
                setInterfaces(m.interfaces.back(), {m.interfaces[static_cast<size_t>(i) - 1]});
            }
        }
        m.interfaces[10]->setContainer(m.outerA);
        m.twin = makeInterface("Twin");
        m.twin->setContainer(m.outerB);
        m.classes.push_back(makeClass("C0"));
        setInterfaces(m.classes[0], {m.interfaces.back()});
        for (int i = 1; i < 40; ++i)
            m.classes.push_back(makeClass(("C" + std::to_string(i)).c_str(), m.classes.back()));
    };
    struct Row {
        const char* name;
        std::function<void(Made&)> change;
        bool toJ0, toTwin, toOther;  // the answers after the change
    } rows[] = {
        {"nothing changes", [](Made&) {}, true, false, false},
        {"the chain is cut", [](Made& m) { setInterfaces(m.interfaces[5], {}); }, false, false, false},
        {"a qualified name names another type", [](Made& m) { m.scoped->setSpecificType(m.other); }, false, false,
         true},
        {"an interface on the chain names another", [](Made& m) { setInterfaces(m.interfaces[5], {m.other}); }, false,
         false, true},
        {"a class leaves the chain", [](Made& m) { m.classes[20]->setSuper(nullptr); }, false, false, false},
        {"Twin on the chain moves to the other Outer", [](Made& m) { m.interfaces[10]->setContainer(m.outerB); }, true,
         true, false},
        {"the other Twin moves to the first Outer", [](Made& m) { m.twin->setContainer(m.outerA); }, true, true, false},
        {"the first Outer moves to TopB", [](Made& m) { m.outerA->setContainer(m.topB); }, true, true, false},
    };
    for (const Row& row : rows) {
        Made m;
        make(m);
        LocalClass* bottom = m.classes.back();
        // The types the bottom's walks met, asked afterwards: answered by what those walks kept ("no" for
        // every type met by a walk that did not meet its target), which must be what the walk gives, before
        // the change and after it.
        auto expectMetAsTheWalk = [&](const std::string& when) {
            const UserType* met[] = {m.classes[0],     m.classes[20],    m.interfaces[299], m.interfaces[150],
                                     m.interfaces[21], m.interfaces[20], m.interfaces[6],   m.interfaces[4]};
            const UserType* targets[] = {m.interfaces[0], m.twin, m.other};
            for (size_t i = 0; i < std::size(met); ++i)
                for (size_t j = 0; j < std::size(targets); ++j)
                    EXPECT_EQ(met[i]->_derivesFromWithCount(targets[j]) >= 0, met[i]->derivesFrom(targets[j]))
                        << row.name << ", " << when << ": met type " << i << ", target " << j;
        };
        for (int round = 0; round < 2; ++round) {
            EXPECT_TRUE(bottom->derivesFrom(m.interfaces[0])) << row.name;
            EXPECT_FALSE(bottom->derivesFrom(m.twin)) << row.name;
            EXPECT_FALSE(bottom->derivesFrom(m.other)) << row.name;
        }
        expectMetAsTheWalk("before the change");
        row.change(m);
        expectMetAsTheWalk("after the change");
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(row.toJ0, bottom->derivesFrom(m.interfaces[0])) << row.name;
            EXPECT_EQ(row.toTwin, bottom->derivesFrom(m.twin)) << row.name;
            EXPECT_EQ(row.toOther, bottom->derivesFrom(m.other)) << row.name;
            EXPECT_EQ(row.toJ0, bottom->_derivesFromWithCount(m.interfaces[0]) >= 0) << row.name;
            EXPECT_EQ(row.toTwin, bottom->_derivesFromWithCount(m.twin) >= 0) << row.name;
        }
        expectMetAsTheWalk("asked again");
    }
    // A kept answer whose target is destroyed serves no new type made in its place.
    Made m;
    make(m);
    LocalInterface* gone = makeInterface("J7");
    gone->setContainer(m.outerB);
    EXPECT_FALSE(m.classes.back()->derivesFrom(gone));
    delete gone;
    LocalInterface* taking = makeInterface("J7");  // the memory may be gone's
    EXPECT_TRUE(m.classes.back()->derivesFrom(taking));
}

// Walks past the index that meet their target keep "no" for the types whose walks ended before and "yes"
// for those they met target from; later questions stop there. Every answer and hop count, asked after many
// such walks, must be what the first walk in a hierarchy of its own gives: with diamonds, a class reached
// only after the interfaces, and a cycle of interfaces.
TEST_F(SemcoreTypes, WalksBeyondTheIndexThatMeetTheirTargetKeepTheWalksAnswers)
{
    // Base; J0..J299, each extending the one before; D1 extends J150, D2 extends D1 and J200, K extends D2
    // and J299; C0 extends Base and implements J299 and K, C1 extends C0 and implements D1, C2..C9 extend the
    // one before; Other on no chain. With the cycle, A extends B, B extends A and J299, and C9 implements A.
    enum { Base, Jfirst, Jlast = Jfirst + 299, D1, D2, K, Cfirst, Clast = Cfirst + 9, Other, A, B, Count };
    auto make = [](bool cycle) {
        std::vector<UserType*> t(Count, nullptr);
        auto in = [&](int i) { return static_cast<LocalInterface*>(t[i]); };
        auto cl = [&](int i) { return static_cast<LocalClass*>(t[i]); };
        t[Base] = makeClass("Base");
        for (int i = 0; i < 300; ++i) {
            t[Jfirst + i] = makeInterface(("J" + std::to_string(i)).c_str());
            if (i > 0)
                setInterfaces(in(Jfirst + i), {in(Jfirst + i - 1)});
        }
        t[D1] = makeInterface("D1");
        setInterfaces(in(D1), {in(Jfirst + 150)});
        t[D2] = makeInterface("D2");
        setInterfaces(in(D2), {in(D1), in(Jfirst + 200)});
        t[K] = makeInterface("K");
        setInterfaces(in(K), {in(D2), in(Jlast)});
        t[Cfirst] = makeClass("C0", t[Base]);
        setInterfaces(cl(Cfirst), {in(Jlast), in(K)});
        for (int i = 1; i < 10; ++i)
            t[Cfirst + i] = makeClass(("C" + std::to_string(i)).c_str(), t[Cfirst + i - 1]);
        setInterfaces(cl(Cfirst + 1), {in(D1)});
        t[Other] = makeInterface("Other");
        t[A] = makeInterface("A");
        t[B] = makeInterface("B");
        if (cycle) {
            setInterfaces(in(A), {in(B)});
            setInterfaces(in(B), {in(A), in(Jlast)});
            setInterfaces(cl(Clast), {in(A)});
        }
        return t;
    };
    const int froms[] = {Clast, Cfirst + 5, Cfirst + 1, Cfirst, K, D2, D1, Jlast, Jfirst + 200, A, B};
    const int targets[] = {Base, Jfirst, Jfirst + 150, Jfirst + 299, D1, Other, A};
    for (bool cycle : {false, true}) {
        // Each question first in a hierarchy of its own: the plain walk's answer and hops.
        std::map<std::pair<int, int>, std::pair<bool, int>> first;
        for (int from : froms)
            for (int target : targets) {
                std::vector<UserType*> fresh = make(cycle);
                int hops = fresh[from]->_derivesFromWithCount(fresh[target]);
                std::vector<UserType*> again = make(cycle);
                first[{from, target}] = {again[from]->derivesFrom(again[target]), hops};
            }
        // All of them in one hierarchy, hops and answers in turn, twice over.
        std::vector<UserType*> t = make(cycle);
        for (int round = 0; round < 2; ++round)
            for (int target : targets)
                for (int from : froms) {
                    const auto& [derives, hops] = first[{from, target}];
                    EXPECT_EQ(hops, t[from]->_derivesFromWithCount(t[target]))
                        << "cycle " << cycle << ", round " << round << ", from " << from << ", target " << target;
                    EXPECT_EQ(derives, t[from]->derivesFrom(t[target]))
                        << "cycle " << cycle << ", round " << round << ", from " << from << ", target " << target;
                    EXPECT_EQ(derives, hops >= 0) << "from " << from << ", target " << target;
                }
    }
}

// An interface hierarchy deeper than the supertype index keeps is left to the walk.
TEST_F(SemcoreTypes, DeepInterfaceChainIsWalked)
{
    std::vector<LocalInterface*> interfaces{makeInterface("J0")};
    for (int i = 1; i < 400; ++i) {
        interfaces.push_back(makeInterface(("J" + std::to_string(i)).c_str()));
        setInterfaces(interfaces.back(), {interfaces[interfaces.size() - 2]});
    }
    LocalClass* cls = makeClass("Bottom");
    setInterfaces(cls, {interfaces.back()});
    EXPECT_TRUE(cls->derivesFrom(interfaces[0]));
    EXPECT_TRUE(interfaces.back()->derivesFrom(interfaces[1]));
    EXPECT_FALSE(interfaces[1]->derivesFrom(interfaces[2]));
}

// Hierarchies beyond every bound of the index and of a walk's old limit on the types it met: a chain of
// classes above an interface chain deeper than the index keeps, and an interface chain thousands deep. The
// walk answers, and right, with the hops counted one per class and per interface.
TEST_F(SemcoreTypes, HierarchiesBeyondTheIndexBoundsAreWalkedWhole)
{
    struct Row {
        int classes;
        int interfaces;
    } rows[] = {{4000, 257}, {1, 5000}, {300, 300}};
    for (const Row& row : rows) {
        std::vector<LocalInterface*> interfaces{makeInterface("J0")};
        for (int i = 1; i < row.interfaces; ++i) {
            interfaces.push_back(makeInterface(("J" + std::to_string(i)).c_str()));
            setInterfaces(interfaces.back(), {interfaces[interfaces.size() - 2]});
        }
        std::vector<LocalClass*> classes{makeClass("C0")};
        setInterfaces(classes[0], {interfaces.back()});
        for (int i = 1; i < row.classes; ++i)
            classes.push_back(makeClass(("C" + std::to_string(i)).c_str(), classes.back()));
        LocalClass* stranger = makeClass("Stranger");
        std::string title = std::to_string(row.classes) + " classes, " + std::to_string(row.interfaces) + " interfaces";
        for (int round = 0; round < 2; ++round) {
            EXPECT_TRUE(classes.back()->derivesFrom(interfaces[0])) << title;
            EXPECT_EQ(row.classes + row.interfaces - 1, classes.back()->_derivesFromWithCount(interfaces[0])) << title;
            EXPECT_TRUE(classes.back()->derivesFrom(classes[0])) << title;
            EXPECT_FALSE(classes.back()->derivesFrom(stranger)) << title;
            EXPECT_EQ(-1, classes.back()->_derivesFromWithCount(stranger)) << title;
            EXPECT_TRUE(interfaces.back()->derivesFrom(interfaces[0])) << title;
            EXPECT_FALSE(interfaces[0]->derivesFrom(interfaces[1])) << title;
        }
    }
}

TEST_F(SemcoreTypes, CyclesInBrokenInputEndTheWalks)
{
    LocalClass* a = makeClass("A");
    LocalClass* b = makeClass("B", a);
    a->setSuper(b);
    LocalInterface* i = makeInterface("I");
    LocalInterface* j = makeInterface("J");
    LocalInterface* k = makeInterface("K");
    setInterfaces(i, {j, k});
    setInterfaces(j, {i, k});
    setInterfaces(k, {i, j});
    setInterfaces(a, {i});
    LocalClass* target = makeClass("Nowhere");
    EXPECT_FALSE(a->derivesFrom(target));
    EXPECT_EQ(-1, a->_derivesFromWithCount(target));
    EXPECT_TRUE(b->derivesFrom(i));

    // Lookups through the cycles end and offer what they meet.
    FieldDecl* inK = makeField("z", IntType::theInt);
    addMembers(k, {inK});
    Recorder all;
    a->lookup(id("z"), all);
    EXPECT_FALSE(all.seen.empty());
    EXPECT_EQ(inK, all.seen[0]);
    Recorder nothing;
    a->lookup(id("absent"), nothing);
    EXPECT_TRUE(nothing.seen.empty());

    // A class that is its own container and super class.
    LocalClass* self = makeClass("Self", nullptr);
    self->setSuper(self);
    self->setContainer(self);
    FindFirst none(self, id("absent"));
    EXPECT_EQ(nullptr, none.node());
}

// The methods of a hierarchy come in the order a compiler looks (own, the super class's hierarchy, then the
// interfaces in the order named), each type once; fields of the name are not offered; past the first classes up a
// long chain the walk goes to the class that declares the name; a cycle in broken input ends the walk.
TEST_F(SemcoreTypes, MethodsOfAHierarchyComeOnceEachInTheOrderACompilerLooks)
{
    LocalInterface* i0 = makeInterface("I0");
    LocalInterface* i1 = makeInterface("I1");
    setInterfaces(i1, {i0});
    LocalClass* base = makeClass("Base");
    setInterfaces(base, {i0});
    LocalClass* cls = makeClass("C", base);
    setInterfaces(cls, {i1, i0});
    NamedFunctionDecl* inI0 = makeMethod(i0, "m", nullptr);
    NamedFunctionDecl* inI1 = makeMethod(i1, "m", nullptr);
    NamedFunctionDecl* inBase = makeMethod(base, "m", nullptr);
    NamedFunctionDecl* inC = makeMethod(cls, "m", nullptr);
    addMembers(i0, {inI0});
    addMembers(i1, {inI1});
    addMembers(base, {makeField("m", IntType::theInt), inBase});
    addMembers(cls, {inC});

    Recorder all;
    AbstractInterface::offerMethods(cls, id("m"), all, true);
    EXPECT_EQ((std::vector<Node*>{inC, inBase, inI0, inI1}), all.seen);
    Recorder inherited;
    AbstractInterface::offerMethods(cls, id("m"), inherited, false);
    EXPECT_EQ((std::vector<Node*>{inBase, inI0, inI1}), inherited.seen);
    Recorder first(1);
    AbstractInterface::offerMethods(cls, id("m"), first, false);
    EXPECT_EQ((std::vector<Node*>{inBase}), first.seen);

    // A chain of 40 classes whose top alone declares the name, and whose middle class names an interface that
    // declares it: each is offered once, the top's method (up the middle's super class) before the interface's.
    LocalClass* top = makeClass("Top");
    NamedFunctionDecl* atTop = makeMethod(top, "far", nullptr);
    addMembers(top, {atTop});
    LocalInterface* side = makeInterface("Side");
    NamedFunctionDecl* inSide = makeMethod(side, "far", nullptr);
    addMembers(side, {inSide});
    LocalClass* below = top;
    std::vector<LocalClass*> chain;
    for (int at = 0; at < 40; ++at) {
        below = makeClass(("Link" + std::to_string(at)).c_str(), below);
        chain.push_back(below);
    }
    setInterfaces(chain[20], {side});
    Recorder far;
    AbstractInterface::offerMethods(below, id("far"), far, true);
    EXPECT_EQ((std::vector<Node*>{atTop, inSide}), far.seen);

    // Broken input: super classes and interfaces that name each other.
    LocalClass* a = makeClass("A");
    LocalClass* b = makeClass("B", a);
    a->setSuper(b);
    setInterfaces(a, {i1});
    setInterfaces(i0, {i1});
    Recorder cycle;
    AbstractInterface::offerMethods(a, id("m"), cycle, true);
    EXPECT_EQ((std::vector<Node*>{inI1, inI0}), cycle.seen);
}

TEST_F(SemcoreTypes, ScopedTypeDelegatesButHasNoSuperClass)
{
    LocalClass* base = makeClass("Base");
    LocalClass* cls = makeClass("C", base);
    cls->setModifier(JavaModifiers(JavaModifiers::FINAL));
    FieldDecl* field = makeField("f", IntType::theInt);
    addMembers(cls, {field});
    PackageDecl* package = new PackageDecl(nullptr, id("a"), FileUnknown, -1);
    cls->setPackage(package);
    ScopedType* scoped = new ScopedType(package, cls);
    EXPECT_EQ(nullptr, scoped->getSuper());
    EXPECT_EQ(cls, scoped->getBaseType());
    EXPECT_EQ(cls, scoped->getType());
    EXPECT_EQ(package, scoped->getScope());
    EXPECT_EQ(package, scoped->getPackage());
    EXPECT_EQ(cls->getFields(), scoped->getFields());
    EXPECT_TRUE(scoped->hasModifier(JavaModifiers::FINAL));
    EXPECT_FALSE(scoped->isInterface());
    EXPECT_EQ(field, FindFirst(scoped, id("f")).node());
    EXPECT_TRUE(scoped->derivesFrom(base));
    delete package;

    ScopedType* empty = new ScopedType(nullptr, nullptr);
    EXPECT_EQ(nullptr, empty->getTypeId());
    EXPECT_FALSE(empty->isInterface());
    EXPECT_EQ(nullptr, FindFirst(empty, id("f")).node());
    EXPECT_FALSE(empty->derivesFrom(base));
}

TEST_F(SemcoreTypes, ModifiersAndPositions)
{
    LocalClass* cls = new LocalClass(nullptr, id("M"), "M.java", 7);
    EXPECT_FALSE(cls->hasModifier(JavaModifiers::PUBLIC));
    cls->setModifier(JavaModifiers::PUBLIC);
    cls->setModifier(JavaModifiers::FINAL);
    EXPECT_TRUE(cls->hasModifier(JavaModifiers::FINAL));
    EXPECT_EQ(0x11, cls->getModifiers().getBits());
    cls->setModifier(JavaModifiers(JavaModifiers::ABSTRACT));
    EXPECT_EQ(0x400, cls->getModifiers().getBits());
    EXPECT_EQ(7, cls->getLine());
    EXPECT_EQ("M.java", cls->getFile());
    cls->setLastLine(42);
    EXPECT_EQ(42, cls->getLastLine());
    EXPECT_EQ(42, cls->getSourceInfo().lastLine);
    cls->increaseNumberOfJavadoc();
    EXPECT_EQ(1, cls->getNumberOfJavadoc());
    FieldDecl* member = makeField("m", IntType::theInt);
    addMembers(cls, {member});
    EXPECT_TRUE(cls->isMemberField(member));
    EXPECT_FALSE(cls->isMemberField(makeField("m", IntType::theInt)));

    UnresolvedUserType* unresolved = new UnresolvedUserType(id("Later"));
    EXPECT_EQ(id("Later"), unresolved->getId());
    EXPECT_FALSE(unresolved->isInterface());
    EXPECT_EQ(nullptr, unresolved->getFields());
    EXPECT_EQ(nullptr, unresolved->getSuper());
    EXPECT_FALSE(unresolved->hasModifier(JavaModifiers::PUBLIC));
    unresolved->setModifier(JavaModifiers::STATIC);
    EXPECT_EQ(0x8, unresolved->getModifiers().getBits());
    EXPECT_EQ(nullptr, unresolved->getParent());

    EXPECT_FALSE(NullType::theNullType->isInterface());
    EXPECT_EQ(nullptr, NullType::theNullType->getSuper());
    EXPECT_FALSE(NullType::theNullType->hasModifier(JavaModifiers::PUBLIC));
}

TEST_F(SemcoreTypes, RemoteTypeWithoutClassFileData)
{
    RemoteUserType* remote = new RemoteUserType(nullptr, id("Outer$Inner"), id("Outer$Inner"));
    EXPECT_EQ("Inner", remote->getFile());
    EXPECT_EQ(-1, remote->getLine());
    EXPECT_TRUE(remote->isInterface());
    EXPECT_EQ(nullptr, remote->getSuper());
    EXPECT_EQ(nullptr, remote->getImplements());
    EXPECT_FALSE(remote->hasModifier(JavaModifiers::PUBLIC));
    EXPECT_EQ(0, remote->getModifiers().getBits());
    EXPECT_FALSE(remote->load());
    EXPECT_EQ(nullptr, FindFirst(remote, id("x")).node());
    EXPECT_EQ(id("Outer$Inner"), remote->getClassFilename());
}

TEST_F(SemcoreTypes, RemoteTypeLoadsItsClassFileOnFirstNeed)
{
    RemoteUserType* base = new RemoteUserType(nullptr, id("Base"), id("Base"));
    RemoteUserType* remote = new RemoteUserType(nullptr, id("Remote"), id("Remote"));
    auto* data = new MemoryClassFile(engine, remote);
    data->super = base;
    data->access = JavaModifiers(JavaModifiers::PUBLIC | JavaModifiers::INTERFACE);
    LocalInterface* itf = makeInterface("I");
    data->interfaces = new UserTypeList(itf, nullptr);
    FieldDecl* member = makeField("value", IntType::theInt);
    data->intern(member);
    remote->setClassFileDict(data);

    EXPECT_EQ(nullptr, remote->getFields());  // does not load
    EXPECT_EQ(0, data->loads);
    EXPECT_EQ(base, remote->getSuper());
    EXPECT_EQ(1, data->loads);
    EXPECT_TRUE(remote->isInterface());
    EXPECT_TRUE(remote->hasModifier(JavaModifiers::PUBLIC));
    EXPECT_EQ(itf, remote->getImplements()->getValue());
    EXPECT_EQ(member, FindFirst(remote, id("value")).node());
    EXPECT_EQ(1, data->loads);
    EXPECT_TRUE(remote->derivesFrom(itf));
    EXPECT_EQ(1, remote->_derivesFromWithCount(base));

    // A class file that cannot be read is tried again at every need.
    RemoteUserType* broken = new RemoteUserType(nullptr, id("Broken"), id("Broken"));
    auto* unreadable = new MemoryClassFile(engine, broken);
    unreadable->readable = false;
    broken->setClassFileDict(unreadable);
    EXPECT_FALSE(broken->isInterface());
    EXPECT_FALSE(broken->hasModifier(JavaModifiers::PUBLIC));
    EXPECT_EQ(2, unreadable->loads);

    // Replacing the class-file data destroys the old one.
    int destroyed = 0;
    broken->setClassFileDict(new MemoryClassFile(engine, broken, &destroyed));
    broken->setClassFileDict(nullptr);
    EXPECT_EQ(1, destroyed);
    remote->setClassFileDict(nullptr);
}

TEST_F(SemcoreTypes, EcmaObjectTypeKeepsItsOwnSuperAndFields)
{
    EcmaObjectType* outer = new EcmaObjectType(nullptr, id("Outer"), id("Outer"));
    EcmaObjectType* object = new EcmaObjectType(nullptr, id("Obj"), id("Obj"));
    LocalClass* base = makeClass("Base");
    object->setSuper(base);
    object->setContainer(outer);
    FieldDecl* a = makeField("a", IntType::theInt);
    FieldDecl* b = makeField("b", IntType::theInt);
    object->insertField(a);
    object->insertField(b);
    EXPECT_EQ(base, object->getSuper());
    EXPECT_EQ(outer, object->getContainer());
    EXPECT_EQ(2, NodeList::getLength(object->getOwnFields()));
    EXPECT_EQ(b, object->getOwnFields()->getNth(1));
}

}  // namespace
