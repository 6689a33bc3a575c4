// Tests of the symbol table: the lookup order (scopes, super class and interfaces, imports, the unit's
// classes, the class path), private super-class members, stacks, scopes and the transfers.
#include "SymbolTable.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "GlobalDictionary.h"
#include "HierarchyNames.h"
#include "ImportDictionary.h"
#include "SemcoreTestSupport.h"

namespace {

// A global dictionary filled in memory: marked loaded, so loadGlobals scans nothing.
class MemoryGlobalDictionary : public GlobalDictionary {
public:
    explicit MemoryGlobalDictionary(EngineServices& engine) : GlobalDictionary(engine) { setLoaded(true); }
};

class SemcoreSymbolTable : public SemcoreTest {
protected:
    void SetUp() override
    {
        SemcoreTest::SetUp();
        unsetenv("CLASSPATH");
        global = new MemoryGlobalDictionary(engine);
        engine.global = global;
        table = new SymbolTable(engine);
    }
    void TearDown() override
    {
        delete table;
        delete global;
        SemcoreTest::TearDown();
    }

    // The node a FindFirst lookup of name ends with (null when none).
    Node* first(const char* name)
    {
        FindFirst client;
        table->lookup(id(name), client);
        EXPECT_EQ(client.node() != nullptr, client.done()) << name;
        return client.node();
    }

    TestEngine engine;
    MemoryGlobalDictionary* global = nullptr;
    SymbolTable* table = nullptr;
};

TEST_F(SemcoreSymbolTable, InnerScopeHidesEverythingOutside)
{
    LocalClass* globalClass = makeClass("x");
    global->intern(globalClass);
    LocalClass* unitClass = makeClass("x");
    table->insertUserClass(unitClass);
    LocalClass* imported = makeClass("x");
    table->importClass(imported);
    FieldDecl* outer = makeField("x", IntType::theInt);
    table->insertSymbol(outer);
    table->pushScope();
    FieldDecl* inner = makeField("x", LongType::theLong);
    table->insertSymbol(inner);

    EXPECT_EQ(inner, first("x"));
    EXPECT_TRUE(table->popScope());
    EXPECT_EQ(outer, first("x"));
    EXPECT_TRUE(table->popScope());  // the outermost scope: now the imports decide
    EXPECT_EQ(imported, first("x"));
    EXPECT_FALSE(table->popScope());
    EXPECT_FALSE(table->insertSymbol(makeField("y", IntType::theInt)));
}

TEST_F(SemcoreSymbolTable, LaterDeclarationOfOneScopeComesFirst)
{
    FieldDecl* a = makeField("v", IntType::theInt);
    FieldDecl* b = makeField("v", IntType::theInt);
    EXPECT_TRUE(table->insertSymbol(a));
    EXPECT_TRUE(table->insertSymbol(b));
    EXPECT_EQ(b, first("v"));
    Recorder all;
    table->lookup(id("v"), all);
    ASSERT_GE(all.seen.size(), 2u);
    EXPECT_EQ(b, all.seen[0]);
    EXPECT_EQ(a, all.seen[1]);
    EXPECT_FALSE(table->insertSymbol(new ParmDecl(nullptr, IntType::theInt, "T.java", 1)));
}

// Declarations come innermost scope first and newest first within a scope, among enough other names to
// share every bucket; closing a scope takes exactly its declarations away.
TEST_F(SemcoreSymbolTable, ScopesOfferDeclarationsInnermostAndNewestFirst)
{
    FieldDecl* a1 = makeField("a", IntType::theInt);
    FieldDecl* a2 = makeField("a", IntType::theInt);
    table->insertSymbol(a1);
    table->insertSymbol(makeField("b", IntType::theInt));
    table->insertSymbol(a2);
    table->pushScope();
    FieldDecl* a3 = makeField("a", IntType::theInt);
    FieldDecl* c = makeField("c", IntType::theInt);
    table->insertSymbol(a3);
    table->insertSymbol(c);
    table->pushScope();
    FieldDecl* a4 = makeField("a", IntType::theInt);
    table->insertSymbol(a4);
    for (int i = 0; i < 200; ++i)
        table->insertSymbol(makeField(("n" + std::to_string(i)).c_str(), IntType::theInt));
    auto offered = [&](const char* name, int stopAfter) {
        Recorder client(stopAfter);
        table->lookup(id(name), client);
        return client.seen;
    };
    EXPECT_EQ((std::vector<Node*>{a4, a3, a2, a1}), offered("a", -1));
    EXPECT_EQ((std::vector<Node*>{a4, a3}), offered("a", 2));
    EXPECT_NE(nullptr, first("n199"));
    EXPECT_TRUE(table->popScope());
    EXPECT_EQ((std::vector<Node*>{a3, a2, a1}), offered("a", -1));
    EXPECT_EQ(nullptr, first("n0"));
    EXPECT_EQ(c, first("c"));
    table->pushScope();
    FieldDecl* a5 = makeField("a", IntType::theInt);
    table->insertSymbol(a5);
    EXPECT_EQ((std::vector<Node*>{a5, a3, a2, a1}), offered("a", -1));

    // A client already done is offered nothing unless the innermost scope declares the name.
    Recorder stopper(1);
    table->lookup(id("a"), stopper);
    ASSERT_TRUE(stopper.done());
    table->lookup(id("c"), stopper);
    EXPECT_EQ((std::vector<Node*>{a5}), stopper.seen);
    FieldDecl* c2 = makeField("c", IntType::theInt);
    table->insertSymbol(c2);
    table->lookup(id("c"), stopper);
    EXPECT_EQ((std::vector<Node*>{a5, c2}), stopper.seen);
}

TEST_F(SemcoreSymbolTable, LaterStepsRunOnlyWhenEarlierOnesFail)
{
    LocalClass* unitClass = makeClass("Shared");
    LocalClass* globalClass = makeClass("Shared");
    LocalClass* onlyGlobal = makeClass("OnlyGlobal");
    // As the parser enters a top-level class: a declaration of the outermost scope, and one of the unit's classes.
    table->insertSymbol(unitClass);
    table->insertUserClass(unitClass);
    global->intern(globalClass);
    global->intern(onlyGlobal);
    EXPECT_EQ(unitClass, first("Shared"));
    EXPECT_EQ(onlyGlobal, first("OnlyGlobal"));
    EXPECT_EQ(nullptr, first("Nowhere"));

    // A client that never stops sees every step in order.
    Recorder all;
    table->lookup(id("Shared"), all);
    ASSERT_EQ(2u, all.seen.size());
    EXPECT_EQ(unitClass, all.seen[0]);
    EXPECT_EQ(globalClass, all.seen[1]);
    table->insertUserClass(nullptr);  // ignored
}

// A class declared in a body (a member class, a member class's member class) is in scope only until that
// body ends, although the dictionary of the unit's classes keeps it: Item.Node.C is not in scope in Item.
TEST_F(SemcoreSymbolTable, ClassOfAClosedBodyIsNotInScope)
{
    LocalClass* item = makeClass("Item");
    LocalClass* node = makeClass("Node");
    LocalClass* member = makeClass("C");
    LocalClass* topLevel = makeClass("C");
    global->intern(topLevel);
    table->insertSymbol(item);
    table->insertUserClass(item);
    table->pushClass(item);
    table->pushScope();  // Item's body
    table->insertSymbol(node);
    table->insertUserClass(node);
    table->pushClass(node);
    table->pushScope();  // Node's body
    table->insertSymbol(member);
    table->insertUserClass(member);
    EXPECT_EQ(member, first("C"));
    EXPECT_TRUE(table->popScope());
    EXPECT_TRUE(table->popClass());
    // Back in Item's body: Node is in scope, its member class C is not; C is the class path's.
    EXPECT_EQ(node, first("Node"));
    EXPECT_EQ(topLevel, first("C"));
    EXPECT_TRUE(table->popScope());
    EXPECT_TRUE(table->popClass());
    EXPECT_EQ(item, first("Item"));
    EXPECT_EQ(nullptr, first("Node"));
}

// A name that member types hide (hideTypeNames, by the serial of each declaring type) is left to the
// resolver exactly while the body of one of those types is open, also after a nested one of them closes.
// Each row opens the next type (its serial is its place in the order) or closes the innermost one, then
// looks up the top-level Z and Y and the class path's W: true where the lookup finds the node.
TEST_F(SemcoreSymbolTable, HiddenNamesAreLeftToTheResolverWhileADeclaringTypeIsOpen)
{
    LocalClass* topZ = makeClass("Z");
    LocalClass* topY = makeClass("Y");
    LocalClass* pathW = makeClass("W");
    global->intern(pathW);
    table->insertSymbol(topZ);
    table->insertSymbol(topY);
    table->hideTypeNames({{id("Z"), 0}, {id("Z"), 1}, {id("W"), 1}, {id("Y"), 2}, {id("Y"), 4}});

    enum Step { Class, Interface, Close, None };
    struct Row {
        Step step;
        bool z, y, w;
    } rows[] = {
        {None, true, true, true},         // no type open
        {Class, false, true, true},       // serial 0 hides Z
        {Interface, false, true, false},  // serial 1 hides Z and W
        {Close, false, true, true},       // serial 0 still hides Z
        {Class, false, false, true},      // serial 2 hides Y
        {Close, false, true, true},      {Close, true, true, true},
        {Class, true, true, true},       // serial 3 hides nothing
        {Interface, true, false, true},  // serial 4 hides Y
        {Close, true, true, true},       {Close, true, true, true},
    };
    int serial = 0;
    for (const Row& row : rows) {
        if (row.step == Class || row.step == Interface) {
            std::string name = "T" + std::to_string(serial++);
            if (row.step == Class)
                table->pushClass(makeClass(name.c_str()));
            else
                table->pushInterface(makeInterface(name.c_str()));
            table->pushScope();
        } else if (row.step == Close) {
            EXPECT_TRUE(table->popScope());
            EXPECT_TRUE(table->getCurrentType() == table->getCurrentClass() ? table->popClass()
                                                                            : table->popInterface());
        }
        int at = static_cast<int>(&row - rows);
        EXPECT_EQ(row.z ? topZ : nullptr, first("Z")) << at;
        EXPECT_EQ(row.y ? topY : nullptr, first("Y")) << at;
        EXPECT_EQ(row.w ? pathW : nullptr, first("W")) << at;
    }
    EXPECT_TRUE(table->leftToResolver(id("Z")));
    EXPECT_TRUE(table->leftToResolver(id("W")));
}

// typeDeclaredAround counts a type found beyond the scopes only by a lookup since the current type was
// pushed: each row opens a type, closes the innermost or does neither, looks a name up (none for null), and
// asks about the class path's W and V.
TEST_F(SemcoreSymbolTable, TypeFoundBeyondTheScopesCountsSinceTheCurrentTypeBegan)
{
    global->intern(makeClass("W"));
    global->intern(makeClass("V"));
    enum Step { Open, Close, None };
    struct Row {
        Step step;
        const char* looked;
        bool w, v;
    } rows[] = {
        {None, "W", false, false},  // outside every type nothing is recorded
        {Open, nullptr, false, false},  {None, "W", true, false},      {Open, nullptr, false, false},
        {None, "V", false, true},       {None, "W", true, true},  // found again within the inner type
        {Close, nullptr, true, true},   {Open, nullptr, false, false}, {Close, nullptr, true, true},
        {Close, nullptr, false, false},
    };
    int opened = 0;
    for (const Row& row : rows) {
        if (row.step == Open) {
            std::string name = "T" + std::to_string(opened++);
            table->pushClass(makeClass(name.c_str()));
            table->pushScope();
        } else if (row.step == Close) {
            EXPECT_TRUE(table->popScope());
            EXPECT_TRUE(table->popClass());
        }
        if (row.looked) {
            EXPECT_NE(nullptr, first(row.looked));
        }
        int at = static_cast<int>(&row - rows);
        EXPECT_EQ(row.w, table->typeDeclaredAround(id("W"))) << at;
        EXPECT_EQ(row.v, table->typeDeclaredAround(id("V"))) << at;
    }
}

TEST_F(SemcoreSymbolTable, PrivateSuperClassMemberHidesNothing)
{
    LocalClass* base = makeClass("Base");
    FieldDecl* secret = makeField("secret", IntType::theInt);
    secret->setModifier(JavaModifiers::PRIVATE);
    NamedFunctionDecl* hidden = makeMethod(base, "hidden", nullptr);
    hidden->setModifier(JavaModifiers(JavaModifiers::PRIVATE | JavaModifiers::STATIC));
    LocalClass* privateMember = makeClass("Nested");
    privateMember->setModifier(JavaModifiers::PRIVATE);
    FieldDecl* open = makeField("open", IntType::theInt);
    addMembers(base, {secret, hidden, privateMember, open});
    LocalClass* derived = makeClass("Derived", base);
    table->pushClass(derived);

    LocalClass* importedSecret = makeClass("secret");
    table->importClass(importedSecret);
    global->intern(makeClass("hidden"));
    LocalClass* topNested = makeClass("Nested");
    global->intern(topNested);
    table->importClass(makeClass("open"));

    // A private field or member class of the super class is not inherited: as javac finds names, it hides
    // nothing, and the import or the class path answers.
    EXPECT_EQ(importedSecret, first("secret"));
    EXPECT_EQ(topNested, first("Nested"));
    // A private method is taken back: the name is left to the resolver.
    EXPECT_EQ(nullptr, first("hidden"));
    FindFirst client;
    table->lookup(id("hidden"), client);
    EXPECT_FALSE(client.done());
    // Default and public access: the super class answers before any import.
    EXPECT_EQ(open, first("open"));
    EXPECT_TRUE(table->popClass());
    EXPECT_EQ(importedSecret, first("secret"));
}

TEST_F(SemcoreSymbolTable, InterfacesAreSearchedOnlyWhenTheSuperClassDoesNotAnswer)
{
    LocalInterface* itf = makeInterface("I");
    FieldDecl* constant = makeField("K", IntType::theInt);
    addMembers(itf, {constant});

    LocalClass* noSuper = makeClass("NoSuper");
    setInterfaces(noSuper, {itf});
    table->pushClass(noSuper);
    EXPECT_EQ(constant, first("K"));
    table->popClass();

    LocalClass* base = makeClass("Base");
    FieldDecl* baseK = makeField("K", IntType::theInt);
    addMembers(base, {baseK});
    LocalClass* derived = makeClass("Derived", base);
    setInterfaces(derived, {itf});
    table->pushClass(derived);
    Recorder all;
    table->lookup(id("K"), all);
    EXPECT_EQ(baseK, first("K"));
    // A super class that does not answer passes on to the interfaces.
    LocalClass* silent = makeClass("Silent");
    derived->setSuper(silent);
    EXPECT_EQ(constant, first("K"));
}

TEST_F(SemcoreSymbolTable, ImportedNameThatIsAlsoATopLevelPackage)
{
    PackageDecl* package = new PackageDecl(nullptr, id("util"), FileUnknown, -1);
    global->intern(package);
    LocalClass* imported = makeClass("util");
    table->importClass(imported);
    // A FindFirst ends with the package.
    EXPECT_EQ(package, first("util"));
    // A FindType refuses the package and keeps the imported class, not done.
    FindType type;
    table->lookup(id("util"), type);
    EXPECT_EQ(imported, type.node());
    EXPECT_FALSE(type.done());
}

TEST_F(SemcoreSymbolTable, StacksOfClassesInterfacesAndFunctions)
{
    EXPECT_EQ(nullptr, table->getCurrentClass());
    EXPECT_EQ(nullptr, table->getCurrentInterface());
    EXPECT_EQ(nullptr, table->getCurrentFunction());
    EXPECT_FALSE(table->popClass());
    EXPECT_FALSE(table->popInterface());
    EXPECT_FALSE(table->popFunction());
    LocalClass* outer = makeClass("Outer");
    LocalClass* inner = makeClass("Inner");
    table->pushClass(outer);
    table->pushClass(inner);
    EXPECT_EQ(inner, table->getCurrentClass());
    EXPECT_TRUE(table->popClass());
    EXPECT_EQ(outer, table->getCurrentClass());
    LocalInterface* itf = makeInterface("I");
    table->pushInterface(itf);
    EXPECT_EQ(itf, table->getCurrentInterface());
    NamedFunctionDecl* f = makeMethod(outer, "f", nullptr);
    table->pushFunction(f);
    EXPECT_EQ(f, table->getCurrentFunction());
    EXPECT_TRUE(table->popFunction());
    EXPECT_EQ(nullptr, table->getCurrentFunction());
    // Links still on the stacks are freed with the table.
}

TEST_F(SemcoreSymbolTable, TransfersHandTheDictionariesOver)
{
    LocalClass* cls = makeClass("Mine");
    table->insertUserClass(cls);
    ImportDictionary* imports = table->transferImports();
    ASSERT_NE(nullptr, imports);
    EXPECT_EQ(nullptr, table->getImports());
    EXPECT_EQ(nullptr, table->transferImports());
    LoadableDictionary* classes = table->transferUserClasses();
    ASSERT_NE(nullptr, classes);
    EXPECT_FALSE(classes->ownsNodes());  // the unit's classes live in the node arena
    FindFirst found;
    classes->lookup(id("Mine"), found);
    EXPECT_EQ(cls, found.node());

    // After the transfer imports have no effect, and lookups go straight on to the class path.
    table->importClass(makeClass("Late"));
    table->importPackage(new PackageDecl(nullptr, id("late"), FileUnknown, -1));
    table->importAll(nullptr);
    FindFirst late;
    imports->lookup(id("Late"), late);
    EXPECT_EQ(nullptr, late.node());
    LocalClass* globalClass = makeClass("Mine");
    global->intern(globalClass);
    EXPECT_EQ(globalClass, first("Mine"));
    delete imports;
    delete classes;
}

TEST_F(SemcoreSymbolTable, ImportAllOfAPackageMakesItsClassesVisible)
{
    class Filled : public LoadableDictionary {
    public:
        Filled(EngineServices& engine, Node* content)
            : LoadableDictionary(engine, Identifier::create("io"), Fileunit("/r/java/io"), 256), content_(content)
        { }
        void load() override
        {
            intern(content_);
            setLoaded(true);
        }

    private:
        Node* content_;
    };
    LocalClass* file = makeClass("File");
    PackageDecl* io = new PackageDecl(nullptr, id("io"), FileUnknown, -1);
    io->addPackageDict(new Filled(engine, file));
    table->importAll(io);
    EXPECT_EQ(file, first("File"));
    ASSERT_EQ(1, table->getImports()->getNumImportPaths());
    EXPECT_EQ("/r/java/io", table->getImports()->getImportPath(0));
    table->importPackage(io);
    EXPECT_EQ(io, first("io"));
    delete io;
}

// A chain of 200 classes, each declaring a field of its own, and a class below it whose body looks 100 names
// declared around it up three times each, then the chain's top field: the names declared around are found (no
// class of the chain declares them), the field too, and each class of the chain is recorded once for all
// the lookups, and each lookup jumps up the chain in a few steps.
TEST_F(SemcoreSymbolTable, NameNoSuperTypeBearsIsOneLookBelowAChain)
{
    LocalClass* above = nullptr;
    FieldDecl* topField = nullptr;
    for (int i = 0; i < 200; ++i) {
        std::string name = "C" + std::to_string(i);
        LocalClass* cls = makeClass(name.c_str(), above);
        FieldDecl* field = makeField(("c" + std::to_string(i)).c_str(), IntType::theInt);
        addMembers(cls, {field});
        if (i == 0)
            topField = field;
        above = cls;
    }
    std::vector<LocalClass*> around;
    for (int j = 0; j < 100; ++j) {
        around.push_back(makeClass(("T" + std::to_string(j)).c_str()));
        table->insertSymbol(around.back());
    }
    table->pushClass(makeClass("U", above));
    table->pushScope();
    for (int round = 0; round < 3; ++round)
        for (int j = 0; j < 100; ++j)
            EXPECT_EQ(around[static_cast<size_t>(j)], first(("T" + std::to_string(j)).c_str())) << j;
    EXPECT_EQ(topField, first("c0"));
}

// class A { class B extends A { } } with A's members (a field x and a member class T) set when its body ends,
// then class C extends B and class D extends E, E declaring a member class T, in a nest: what B inherits,
// asked while A's body was open (A had no members yet), does not stand once it has ended, and what the
// types around a use inherit is asked again for each type that opens in their place.
TEST_F(SemcoreSymbolTable, AnswersThatReadAnOpenBodyEndWithIt)
{
    LocalClass* topT = makeClass("T");
    table->insertSymbol(topT);
    LocalClass* a = makeClass("A");
    table->pushClass(a);
    table->pushScope();
    LocalClass* b = makeClass("B", a);
    table->pushClass(b);
    table->pushScope();
    EXPECT_EQ(nullptr, first("x"));
    EXPECT_EQ(topT, first("T"));
    EXPECT_TRUE(table->popScope());
    EXPECT_TRUE(table->popClass());
    FieldDecl* x = makeField("x", IntType::theInt);
    LocalClass* memberT = makeClass("T");
    addMembers(a, {x, memberT});
    EXPECT_TRUE(table->popScope());
    EXPECT_TRUE(table->popClass());

    LocalClass* c = makeClass("C", b);
    table->pushClass(c);
    table->pushScope();
    EXPECT_EQ(x, first("x"));
    EXPECT_EQ(memberT, first("T"));
    EXPECT_TRUE(table->popScope());
    EXPECT_TRUE(table->popClass());

    // A nest of ten classes O0..O9, so that what the types around a use inherit is asked for all of them at
    // once, and in O9 a class P, then in its place a class D extends E, twice.
    LocalClass* e = makeClass("E");
    LocalClass* eT = makeClass("T");
    addMembers(e, {eT});
    for (int i = 0; i < 10; ++i) {
        table->pushClass(makeClass(("O" + std::to_string(i)).c_str()));
        table->pushScope();
    }
    for (int round = 0; round < 2; ++round) {
        table->pushClass(makeClass("P"));
        table->pushScope();
        EXPECT_EQ(topT, first("T")) << round;
        EXPECT_TRUE(table->popScope());
        EXPECT_TRUE(table->popClass());
        table->pushClass(makeClass("D", e));
        table->pushScope();
        EXPECT_EQ(eT, first("T")) << round;
        EXPECT_TRUE(table->popScope());
        EXPECT_TRUE(table->popClass());
    }
}

}  // namespace
