// Tests of dictionaries: chain order, clients' choices, loading, import dictionaries with borrowed
// chains, package lookups and what destruction releases.
#include "Dictionary.h"

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "GlobalDictionary.h"
#include "ImportDictionary.h"
#include "PackageDecl.h"
#include "PackageDictionary.h"
#include "SemcoreTestSupport.h"

namespace {

class SemcoreDictionary : public SemcoreTest {
protected:
    TestEngine engine;
};

// A package dictionary stand-in: a loadable dictionary of 256 buckets that counts its loads and can be
// filled before or while it loads.
class MemoryPackageDictionary : public LoadableDictionary {
public:
    MemoryPackageDictionary(EngineServices& engine, const char* name, const char* path, int* destroyed = nullptr)
        : LoadableDictionary(engine, Identifier::create(name), Fileunit(path), 256), destroyed_(destroyed)
    { }
    ~MemoryPackageDictionary() override
    {
        if (destroyed_)
            ++*destroyed_;
    }
    void load() override
    {
        ++loads;
        for (Node* n : contents)
            intern(n);
        contents.clear();
        setLoaded(marksLoaded);
    }
    std::vector<Node*> contents;
    int loads = 0;
    bool marksLoaded = true;  // false: stays unloaded, as a dictionary of an empty source

private:
    int* destroyed_;
};

TEST_F(SemcoreDictionary, BucketCountIsRoundedToPowerOfTwo)
{
    struct Row {
        int asked, mask;
    } rows[] = {{0, 0}, {1, 0}, {3, 3}, {256, 255}, {1000, 1023}};
    for (const Row& row : rows)
        EXPECT_EQ(row.mask, Dictionary(nullptr, Fileunit(), row.asked).getMask()) << row.asked;
}

TEST_F(SemcoreDictionary, NewestNodeOfANameIsOfferedFirst)
{
    Dictionary dict(id("pkg"), Fileunit(), 16);
    FieldDecl* older = makeField("x", IntType::theInt);
    FieldDecl* newer = makeField("x", LongType::theLong);
    FieldDecl* other = makeField("y", IntType::theInt);
    dict.intern(older);
    dict.intern(other);
    dict.intern(newer);

    FindFirst first;
    dict.lookup(id("x"), first);
    EXPECT_TRUE(first.done());
    EXPECT_EQ(newer, first.node());

    Recorder all;
    dict.lookup(id("x"), all);
    ASSERT_EQ(2u, all.seen.size());
    EXPECT_EQ(newer, all.seen[0]);
    EXPECT_EQ(older, all.seen[1]);

    // The string form interns the name and finds the same nodes.
    FindFirst byText;
    dict.lookup(L"y", byText);
    EXPECT_EQ(other, byText.node());
    EXPECT_EQ(0, std::wcscmp(L"pkg", dict.getName()));
}

TEST_F(SemcoreDictionary, NodeWithoutIdentifierIsNotInterned)
{
    Dictionary dict(nullptr, Fileunit(), 1);
    dict.intern(new ParmDecl(nullptr, IntType::theInt, "T.java", 1));
    dict.intern(nullptr);
    EXPECT_EQ(nullptr, dict.getChain(0));
}

TEST_F(SemcoreDictionary, FindTypeSkipsFieldsAndPackages)
{
    Dictionary dict(nullptr, Fileunit(), 256);
    LocalClass* cls = makeClass("Name");
    dict.intern(cls);
    dict.intern(makeField("Name", IntType::theInt));
    dict.intern(new PackageDecl(nullptr, id("Name"), FileUnknown, -1));
    FindType type;
    dict.lookup(id("Name"), type);
    EXPECT_TRUE(type.done());
    EXPECT_EQ(cls, type.node());

    Dictionary noClass(nullptr, Fileunit(), 256);
    noClass.intern(makeField("Name", IntType::theInt));
    FindType none;
    noClass.lookup(id("Name"), none);
    EXPECT_FALSE(none.done());
    EXPECT_EQ(nullptr, none.node());
}

TEST_F(SemcoreDictionary, DebugListsBucketsInOrder)
{
    Dictionary dict(nullptr, Fileunit(), 1);
    dict.intern(makeField("a", IntType::theInt));
    dict.intern(makeField("b", IntType::theInt));
    testing::internal::CaptureStdout();
    dict.debug();
    EXPECT_EQ("0: b, a\n", testing::internal::GetCapturedStdout());
}

TEST_F(SemcoreDictionary, DestructionDestroysPackagesAndReleasesClassFileData)
{
    int classFilesDestroyed = 0, packageDictsDestroyed = 0;
    {
        Dictionary dict(nullptr, Fileunit(), 16);
        RemoteUserType* remote = new RemoteUserType(nullptr, id("R"), id("R"));
        remote->setClassFileDict(new MemoryClassFile(engine, remote, &classFilesDestroyed));
        dict.intern(remote);
        PackageDecl* package = new PackageDecl(nullptr, id("p"), FileUnknown, -1);
        package->addPackageDict(new MemoryPackageDictionary(engine, "p", "/root/p", &packageDictsDestroyed));
        dict.intern(package);
        dict.intern(makeClass("Local"));
    }
    EXPECT_EQ(1, classFilesDestroyed);
    EXPECT_EQ(1, packageDictsDestroyed);
}

TEST_F(SemcoreDictionary, LoadingMarksLoadedUnlessTheSourceIsEmpty)
{
    LoadableDictionary noSource(engine, nullptr, Fileunit(), 16);
    noSource.load();
    EXPECT_FALSE(noSource.isLoaded());

    engine.verbosity = 1;
    LoadableDictionary missing(engine, id("x"), Fileunit("/no/such/dir"), 16);
    testing::internal::CaptureStderr();
    missing.load();
    EXPECT_EQ("invalid classpath entry \"/no/such/dir\"\n", testing::internal::GetCapturedStderr());
    EXPECT_TRUE(missing.isLoaded());

    engine.verbosity = 0;
    LoadableDictionary quiet(engine, id("x"), Fileunit("/no/such/dir"), 16);
    testing::internal::CaptureStderr();
    quiet.load();
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST_F(SemcoreDictionary, ClassFilePreferenceIsCopiedFromTheEngine)
{
    engine.classFiles = false;
    LoadableDictionary dict(engine, nullptr, Fileunit(), 16);
    EXPECT_FALSE(dict.useClassFiles());
    dict.useClassFiles(true);
    EXPECT_TRUE(dict.useClassFiles());
    EXPECT_EQ(&engine.channel, &dict.getErrorHandler());
    EXPECT_EQ(nullptr, dict.getPackage());
}

TEST_F(SemcoreDictionary, PackageLookupLoadsAndVisitsEveryDictionary)
{
    PackageDecl* package = new PackageDecl(nullptr, id("lang"), FileUnknown, -1);
    auto* dirRoot = new MemoryPackageDictionary(engine, "lang", "/dir/java/lang");
    auto* jarRoot = new MemoryPackageDictionary(engine, "lang", "/rt.jar");
    LocalClass* fromDir = makeClass("String");
    LocalClass* fromJar = makeClass("String");
    dirRoot->contents.push_back(fromDir);
    jarRoot->contents.push_back(fromJar);
    package->addPackageDict(jarRoot);
    package->addPackageDict(dirRoot);  // the most recent heads the list
    EXPECT_EQ(2, PackageDictList::getLength(package->getPackageDictList()));
    EXPECT_EQ(dirRoot, package->getPackageDictList()->getNth(0));
    EXPECT_EQ(jarRoot, package->getPackageDictList()->getNth(1));
    EXPECT_EQ(nullptr, package->getPackageDictList()->getNth(2));

    Recorder all;
    package->lookup(id("String"), all);
    ASSERT_EQ(2u, all.seen.size());
    EXPECT_EQ(fromDir, all.seen[0]);
    EXPECT_EQ(fromJar, all.seen[1]);
    // A FindFirst is offered every dictionary's candidate and keeps the last.
    FindFirst first;
    package->lookup(id("String"), first);
    EXPECT_EQ(fromJar, first.node());
    EXPECT_EQ(1, dirRoot->loads);
    EXPECT_EQ(1, jarRoot->loads);

    PackageDecl* empty = new PackageDecl(package, id("empty"), FileUnknown, -1);
    FindFirst nothing;
    empty->lookup(id("String"), nothing);
    EXPECT_EQ(nullptr, nothing.node());
    EXPECT_EQ(package, empty->getParentPackage());
    EXPECT_EQ(23, package->getCode());
    EXPECT_TRUE(package->isA(PackageDeclMeta));
    EXPECT_TRUE(package->isA(DeclMeta));
    EXPECT_FALSE(package->isA(TypeMeta));
    delete package;  // destroys both dictionaries
}

// A package of many dictionaries (one per class-path folder) asks only those holding the name, in list order, as
// a walk of the list does also when its client changes the package meanwhile: a node interned before the
// dictionary being asked is not offered, one interned after it is, and a dictionary that joins the list waits
// for the next lookup.
TEST_F(SemcoreDictionary, PackageOfManyDictionariesFollowsWhatItsClientChanges)
{
    PackageDecl* package = new PackageDecl(nullptr, id("p"), FileUnknown, -1);
    std::vector<MemoryPackageDictionary*> folders(12);  // in list order
    for (size_t i = folders.size(); i-- > 0;) {
        folders[i] = new MemoryPackageDictionary(engine, "p", ("/cp" + std::to_string(i) + "/p").c_str());
        package->addPackageDict(folders[i]);
    }
    std::vector<Node*> held;
    for (size_t i : {2, 5, 9}) {
        held.push_back(makeClass("X"));
        folders[i]->contents.push_back(held.back());
    }
    LocalClass* before = makeClass("X");
    LocalClass* after = makeClass("X");
    LocalClass* joined = makeClass("X");
    class Changing : public Recorder {
    public:
        std::function<void()> change;
        bool _look(Node* candidate) override
        {
            if (change) {
                change();
                change = nullptr;
            }
            return Recorder::_look(candidate);
        }
    } changing;
    changing.change = [&] {
        folders[0]->intern(before);
        folders[10]->intern(after);
        auto* added = new MemoryPackageDictionary(engine, "p", "/cpnew/p");
        added->contents.push_back(joined);
        package->addPackageDict(added);
        Recorder inner;  // a lookup under the first one
        package->lookup(id("X"), inner);
        EXPECT_EQ(inner.seen.size(), 6u);
    };
    package->lookup(id("X"), changing);
    EXPECT_EQ(changing.seen, (std::vector<Node*>{held[0], held[1], held[2], after}));
    Recorder again;
    package->lookup(id("X"), again);
    EXPECT_EQ(again.seen, (std::vector<Node*>{joined, before, held[0], held[1], held[2], after}));
    delete package;
}

// Whether the identifier dictionary holds a name, looked for without adding it.
bool identifierMade(const wchar_t* text)
{
    const IdentifierDictionary& identifiers = Identifier::id_dictionary();
    int bucket = pearson_hash(text, nullptr) & (identifiers.getBucketCount() - 1);
    for (const Identifier* each = identifiers.chainHead(bucket); each != nullptr; each = each->getNext())
        if (std::wcscmp(each->getFullName(), text) == 0)
            return true;
    return false;
}

// A class file's member type Outer$Inner is found in whichever dictionary of the package holds it, also one
// interned after an earlier question; a name no member has is answered without making its identifier.
TEST_F(SemcoreDictionary, MemberTypeOfAClassFileIsFoundWithoutMakingNamesNoMemberHas)
{
    PackageDecl* package = new PackageDecl(nullptr, id("m"), FileUnknown, -1);
    auto* dirRoot = new MemoryPackageDictionary(engine, "m", "/dir/m");
    auto* jarRoot = new MemoryPackageDictionary(engine, "m", "/m.jar");
    RemoteUserType* outer = new RemoteUserType(package, id("Outer"), id("Outer"));
    RemoteUserType* inner = new RemoteUserType(package, id("Outer$Inner"), id("Outer$Inner"));
    RemoteUserType* other = new RemoteUserType(package, id("Other$X"), id("Other$X"));
    jarRoot->contents = {outer, inner};
    dirRoot->contents = {other};
    package->addPackageDict(jarRoot);
    package->addPackageDict(dirRoot);

    EXPECT_EQ(nullptr, package->memberType(id("Outer"), id("Nope")));
    EXPECT_FALSE(identifierMade(L"Outer$Nope"));
    EXPECT_EQ(1, dirRoot->loads);
    EXPECT_EQ(1, jarRoot->loads);
    EXPECT_EQ(inner, package->memberType(id("Outer"), id("Inner")));
    EXPECT_EQ(other, package->memberType(id("Other"), id("X")));
    EXPECT_EQ(nullptr, package->memberType(id("Other"), id("Inner")));
    EXPECT_EQ(nullptr, package->memberType(id("Inner"), id("Outer")));

    RemoteUserType* late = new RemoteUserType(package, id("Outer$Late"), id("Outer$Late"));
    dirRoot->intern(late);
    EXPECT_EQ(late, package->memberType(id("Outer"), id("Late")));
    delete package;
}

// The member names gathered for the first question grow with every later intern: each row interns a node
// (none for null) and then asks about one pair, the answer covering every node interned so far.
TEST_F(SemcoreDictionary, MemberNamesTakeEveryNodeInternedAfterAQuestion)
{
    struct Row {
        const char* interned;
        const char* outer;
        const char* member;
        bool held;
    } rows[] = {
        {nullptr, "Outer", "A", false},  {"Outer$A", "Outer", "A", true},    {nullptr, "Outer", "B", false},
        {"Outer$B", "Outer", "B", true}, {"Outer$B", "Outer", "A", true},    {"Outer$B$C", "Outer$B", "C", true},
        {nullptr, "Outer", "C", false},  {"Plain", "Plain", "Plain", false}, {"Other$A", "Other", "A", true},
        {nullptr, "Outer", "A", true},
    };
    Dictionary dict(id("q"), Fileunit(), 16);
    dict.intern(makeClass("First"));
    for (const Row& row : rows) {
        if (row.interned)
            dict.intern(makeClass(row.interned));
        EXPECT_EQ(row.held, dict.holdsMember(id(row.outer), id(row.member)))
            << (row.interned ? row.interned : "-") << ": " << row.outer << " $ " << row.member;
    }
}

// ---------------------------------------------------------------------------------------------------------

class SemcoreImportDictionary : public SemcoreDictionary { };

TEST_F(SemcoreImportDictionary, ImportAllBorrowsEveryCellLaterDictionariesFirst)
{
    PackageDecl* package = new PackageDecl(nullptr, id("util"), FileUnknown, -1);
    auto* first = new MemoryPackageDictionary(engine, "util", "/root1/java/util");
    auto* second = new MemoryPackageDictionary(engine, "util", "/root2/java/util");
    LocalClass* list1 = makeClass("List");
    LocalClass* list2 = makeClass("List");
    LocalClass* map = makeClass("Map");
    first->contents = {list1, map};
    second->contents = {list2};
    package->addPackageDict(second);
    package->addPackageDict(first);

    ImportDictionary imports(engine);
    imports.importAll(package);
    EXPECT_TRUE(first->isLoaded());
    EXPECT_TRUE(second->isLoaded());
    ASSERT_EQ(2, imports.getNumImportPaths());
    EXPECT_EQ("/root1/java/util", imports.getImportPath(0));
    EXPECT_EQ("/root2/java/util", imports.getImportPath(1));

    // The borrowed entries of the later dictionary come first in the bucket's list.
    Recorder all;
    imports.lookup(id("List"), all);
    bool mapSharesBucket = (id("Map")->getHash() & 255) == (id("List")->getHash() & 255);
    ASSERT_EQ(mapSharesBucket ? 3u : 2u, all.seen.size());
    EXPECT_EQ(list2, all.seen[0]);
    EXPECT_EQ(list1, all.seen[1]);
    FindFirst firstOnly;
    imports.lookup(id("Map"), firstOnly);
    EXPECT_EQ(map, firstOnly.node());

    // An own node comes before every borrowed one.
    LocalClass* own = makeClass("List");
    imports.importClass(own);
    FindFirst ownFirst;
    imports.lookup(id("List"), ownFirst);
    EXPECT_EQ(own, ownFirst.node());
    delete package;
}

TEST_F(SemcoreImportDictionary, BorrowedCellsAreMetOncePerCellAtOrBeforeThem)
{
    // Two classes in one package dictionary's bucket: each cell borrows to the end of the chain.
    MemoryPackageDictionary dict(engine, "p", "/r/p");
    LocalClass* a = makeClass("Same");
    LocalClass* b = makeClass("Same");
    dict.contents = {a, b};
    dict.load();  // chain: b, a
    LoadableImportDictionary imports(engine);
    EXPECT_TRUE(imports.borrowAll(dict));
    Recorder all;
    imports.lookup(id("Same"), all);
    // Entries in front: {a...}, then {b, a}.
    ASSERT_EQ(3u, all.seen.size());
    EXPECT_EQ(a, all.seen[0]);
    EXPECT_EQ(b, all.seen[1]);
    EXPECT_EQ(a, all.seen[2]);
}

TEST_F(SemcoreImportDictionary, DifferentBucketCountsImportNothing)
{
    LoadableDictionary odd(engine, id("p"), Fileunit(), 64);
    odd.intern(makeClass("X"));
    LoadableImportDictionary imports(engine);
    EXPECT_FALSE(imports.borrowAll(odd));
    FindFirst nothing;
    imports.lookup(id("X"), nothing);
    EXPECT_EQ(nullptr, nothing.node());
}

TEST_F(SemcoreImportDictionary, PackageWithoutDictionariesRecordsNothing)
{
    ImportDictionary imports(engine);
    PackageDecl* sourceOnly = new PackageDecl(nullptr, id("mine"), "A.java", 1);
    imports.importAll(sourceOnly);
    imports.importAll(nullptr);
    EXPECT_EQ(0, imports.getNumImportPaths());
    EXPECT_EQ("", imports.getImportPath(5));
}

// A name of the form prefix + number whose bucket (of 256) is that of other.
std::string nameInBucketOf(const char* prefix, const Identifier* other)
{
    for (int i = 0;; ++i) {
        std::string text = prefix + std::to_string(i);
        const Identifier* name = Identifier::create(text.c_str(), false);
        if (name != other && (name->getHash() & 255) == (other->getHash() & 255))
            return text;
    }
}

// A qualified import makes its own name visible and no other: neither the classes that share its bucket
// nor its nested classes' binary names.
TEST_F(SemcoreImportDictionary, QualifiedClassImportMakesOnlyItsNameVisible)
{
    PackageDecl* package = new PackageDecl(nullptr, id("b"), FileUnknown, -1);
    auto* dict = new MemoryPackageDictionary(engine, "b", "/r/a/b");
    RemoteUserType* target = new RemoteUserType(package, id("C"), id("C"));
    RemoteUserType* inner = new RemoteUserType(package, id("C$Inner"), id("C$Inner"));
    const Identifier* neighbourName = id(nameInBucketOf("D", id("C")).c_str());
    RemoteUserType* neighbour = new RemoteUserType(package, neighbourName, neighbourName);
    dict->contents = {neighbour, target, inner};
    package->addPackageDict(dict);

    ImportDictionary imports(engine);
    imports.importClass(new ScopedType(package, target));
    Recorder c;
    imports.lookup(id("C"), c);
    EXPECT_EQ(std::vector<Node*>{target}, c.seen);
    for (const Identifier* other : {id("C$Inner"), neighbourName}) {
        FindFirst found;
        imports.lookup(other, found);
        EXPECT_EQ(nullptr, found.node()) << other->getFullName();
    }
    // Importing the neighbour too makes it visible, and C stays so.
    imports.importClass(new ScopedType(package, neighbour));
    FindFirst d, again;
    imports.lookup(neighbourName, d);
    imports.lookup(id("C"), again);
    EXPECT_EQ(neighbour, d.node());
    EXPECT_EQ(target, again.node());

    // A qualified name whose package is unknown imports nothing.
    LoadableImportDictionary none(engine);
    none.importClass(new ScopedType(nullptr, makeClass("Lost")));
    FindFirst lost;
    none.lookup(id("Lost"), lost);
    EXPECT_EQ(nullptr, lost.node());
    delete package;
}

// A single-type import comes before every package imported whole, whichever is written first; the first
// package imported whole (a unit's own package) comes before the later ones (on-demand imports). The
// placeholders of source types that qualified names put into package dictionaries are offered to the
// parser's lookups; a binding's lookup takes them only through a single-type import.
TEST_F(SemcoreImportDictionary, SingleTypeImportsThenOwnPackageThenOnDemandImports)
{
    PackageDecl* own = new PackageDecl(nullptr, id("own"), FileUnknown, -1);
    PackageDecl* onDemand = new PackageDecl(nullptr, id("util"), FileUnknown, -1);
    PackageDecl* single = new PackageDecl(nullptr, id("single"), FileUnknown, -1);
    auto* ownDict = new MemoryPackageDictionary(engine, "own", "/r/own");
    auto* onDemandDict = new MemoryPackageDictionary(engine, "util", "/r/util");
    auto* singleDict = new MemoryPackageDictionary(engine, "single", "/r/single");
    RemoteUserType* ownList = new RemoteUserType(own, id("List"), id("List"));
    RemoteUserType* ownMap = new RemoteUserType(own, id("Map"), id("Map"));
    RemoteUserType* utilList = new RemoteUserType(onDemand, id("List"), id("List"));
    RemoteUserType* utilMap = new RemoteUserType(onDemand, id("Map"), id("Map"));
    RemoteUserType* utilSet = new RemoteUserType(onDemand, id("Set"), id("Set"));
    RemoteUserType* singleMap = new RemoteUserType(single, id("Map"), id("Map"));
    auto* ownTree = new UnresolvedUserType(id("Tree"));
    auto* utilTree = new UnresolvedUserType(id("Tree"));
    auto* utilQueue = new UnresolvedUserType(id("Queue"));
    auto* singleQueue = new UnresolvedUserType(id("Queue"));
    ownDict->contents = {ownList, ownMap, ownTree};
    onDemandDict->contents = {utilList, utilMap, utilSet, utilTree, utilQueue};
    singleDict->contents = {singleMap, singleQueue};
    own->addPackageDict(ownDict);
    onDemand->addPackageDict(onDemandDict);
    single->addPackageDict(singleDict);
    for (bool singleFirst : {true, false}) {
        SCOPED_TRACE(singleFirst ? "single-type import first" : "on-demand import first");
        ImportDictionary imports(engine);
        imports.importAll(own);
        if (singleFirst)
            imports.importClass(new ScopedType(single, singleMap));
        imports.importAll(onDemand);
        if (!singleFirst)
            imports.importClass(new ScopedType(single, singleMap));
        // A placeholder imported by name (importClass borrows it from its package dictionary).
        ASSERT_TRUE(imports.borrowNamed(*singleDict, id("Queue")));
        struct Row {
            const char* name;
            std::vector<Node*> offered;  // by lookup
            std::vector<Node*> binding;  // by lookupBinding
        };
        const Row rows[] = {
            {"Map", {singleMap, ownMap, utilMap}, {singleMap, ownMap, utilMap}},
            {"List", {ownList, utilList}, {ownList, utilList}},
            {"Set", {utilSet}, {utilSet}},
            {"Tree", {ownTree, utilTree}, {}},
            {"Queue", {singleQueue, utilQueue}, {singleQueue}},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            Recorder offered, binding;
            imports.lookup(id(row.name), offered);
            imports.lookupBinding(id(row.name), binding);
            EXPECT_EQ(row.offered, offered.seen);
            EXPECT_EQ(row.binding, binding.seen);
        }
    }
    delete own;
    delete onDemand;
    delete single;
}

// An import written again adds nothing: each node is offered once, and a package or class imported again
// counts from where it was last imported (what it offers comes before what was imported in between, as
// when its entries were borrowed anew); a directory is recorded once.
TEST_F(SemcoreImportDictionary, RepeatedImportsCountOnceFromTheLastOne)
{
    PackageDecl* own = new PackageDecl(nullptr, id("own"), FileUnknown, -1);
    PackageDecl* a = new PackageDecl(nullptr, id("a"), FileUnknown, -1);
    PackageDecl* b = new PackageDecl(nullptr, id("b"), FileUnknown, -1);
    auto* ownDict = new MemoryPackageDictionary(engine, "own", "/r/own");
    auto* aDict = new MemoryPackageDictionary(engine, "a", "/r/a");
    auto* bDict = new MemoryPackageDictionary(engine, "b", "/r/b");
    RemoteUserType* ownMap = new RemoteUserType(own, id("Map"), id("Map"));
    RemoteUserType* aList = new RemoteUserType(a, id("List"), id("List"));
    RemoteUserType* aMap = new RemoteUserType(a, id("Map"), id("Map"));
    RemoteUserType* bList = new RemoteUserType(b, id("List"), id("List"));
    ownDict->contents = {ownMap};
    aDict->contents = {aList, aMap};
    bDict->contents = {bList};
    own->addPackageDict(ownDict);
    a->addPackageDict(aDict);
    b->addPackageDict(bDict);
    auto offers = [](LoadableImportDictionary& imports, const char* name) {
        Recorder seen;
        imports.lookup(Identifier::create(name, false), seen);
        return seen.seen;
    };

    ImportDictionary imports(engine);
    imports.importAll(own);
    for (PackageDecl* package : {a, b, a, own, a, a})
        imports.importAll(package);
    EXPECT_EQ((std::vector<Node*>{aList, bList}), offers(imports, "List"));
    EXPECT_EQ((std::vector<Node*>{ownMap, aMap}), offers(imports, "Map"));
    imports.importAll(b);
    EXPECT_EQ((std::vector<Node*>{bList, aList}), offers(imports, "List"));
    EXPECT_EQ((std::vector<Node*>{ownMap, aMap}), offers(imports, "Map"));
    ASSERT_EQ(3, imports.getNumImportPaths());
    EXPECT_EQ("/r/own", imports.getImportPath(0));
    EXPECT_EQ("/r/a", imports.getImportPath(1));
    EXPECT_EQ("/r/b", imports.getImportPath(2));

    // Single-type imports: a qualified name borrowed again, and a class interned again.
    for (PackageDecl* package : {a, b, a, a})
        imports.importClass(new ScopedType(package, package == a ? aList : bList));
    EXPECT_EQ((std::vector<Node*>{aList, bList, bList, aList}), offers(imports, "List"));
    EXPECT_EQ(2u, imports.getBorrowedFor(id("List")).size());
    LocalClass* q1 = makeClass("Q");
    LocalClass* q2 = makeClass("Q");
    for (LocalClass* q : {q1, q1, q2, q1})
        imports.importClass(q);
    EXPECT_EQ((std::vector<Node*>{q1, q2}), offers(imports, "Q"));
    delete own;
    delete a;
    delete b;
}

// Borrowing for a name takes the chain that holds the name, once per dictionary, and offers that name
// only; a dictionary without the name lends nothing, also after an earlier borrowing of another name.
TEST_F(SemcoreImportDictionary, NamedBorrowingOffersOnlyTheName)
{
    LoadableDictionary dict(engine, id("p"), Fileunit(), 256);
    const char* names[] = {"Map", "Map$Entry", "MapIterator", "Ma", "Mb", "AMap", "Map$Entry$Deep", "M", "Maps"};
    for (const char* name : names)
        dict.intern(makeClass(name));
    std::string neighbourText = nameInBucketOf("N", id("Map"));
    const Identifier* neighbour = id(neighbourText.c_str());
    dict.intern(makeClass(neighbourText.c_str()));
    LoadableImportDictionary imports(engine);
    ASSERT_TRUE(imports.borrowNamed(dict, id("Map")));
    ASSERT_TRUE(imports.borrowNamed(dict, id("Zed")));
    EXPECT_EQ(std::vector<DictionaryCell*>{dict.getChain(id("Map")->getHash() & 255)},
              imports.getBorrowedFor(id("Map")));
    EXPECT_TRUE(imports.getBorrowedFor(id("Zed")).empty());
    for (int bucket = 0; bucket <= dict.getMask(); ++bucket)
        EXPECT_TRUE(imports.getBorrowed(bucket).empty());
    for (const char* name : names) {
        FindFirst found;
        imports.lookup(id(name), found);
        EXPECT_EQ(std::string(name) == "Map", found.node() != nullptr) << name;
    }
    FindFirst other;
    imports.lookup(neighbour, other);
    EXPECT_EQ(nullptr, other.node());
}

TEST_F(SemcoreImportDictionary, ImportedPackagesAreNotDestroyedByTheImportDictionary)
{
    int destroyed = 0;
    PackageDecl* package = new PackageDecl(nullptr, id("io"), FileUnknown, -1);
    package->addPackageDict(new MemoryPackageDictionary(engine, "io", "/r/io", &destroyed));
    {
        ImportDictionary imports(engine);
        imports.importPackage(package);
        FindFirst found;
        imports.lookup(id("io"), found);
        EXPECT_EQ(package, found.node());
    }
    EXPECT_EQ(0, destroyed);
    EXPECT_EQ(23, package->getCode());  // still alive
    delete package;
    EXPECT_EQ(1, destroyed);
}

TEST_F(SemcoreImportDictionary, DebugShowsOwnAndBorrowedNames)
{
    MemoryPackageDictionary dict(engine, "p", "/r/p");
    dict.contents = {makeClass("Q")};
    dict.load();
    LoadableImportDictionary imports(engine);
    imports.borrowAll(dict);
    int bucket = id("Q")->getHash() & 255;
    testing::internal::CaptureStdout();
    imports.debug();
    EXPECT_EQ(std::to_string(bucket) + ": <null> : Q\n", testing::internal::GetCapturedStdout());
    imports.importClass(makeClass("Q"));
    testing::internal::CaptureStdout();
    imports.debug();
    EXPECT_EQ(std::to_string(bucket) + ": Q : Q\n", testing::internal::GetCapturedStdout());
}

// Every name's offers from two import dictionaries.
void expectSameOffers(LoadableImportDictionary& actual, LoadableImportDictionary& expected,
                      const std::vector<std::string>& names, const char* when)
{
    for (const std::string& name : names) {
        Recorder fromActual, fromExpected;
        actual.lookup(Identifier::create(name.c_str(), false), fromActual);
        expected.lookup(Identifier::create(name.c_str(), false), fromExpected);
        EXPECT_EQ(fromExpected.seen, fromActual.seen) << when << " " << name;
    }
}

// What debug() prints.
std::string debugListing(const Dictionary& dictionary)
{
    testing::internal::CaptureStdout();
    dictionary.debug();
    return testing::internal::GetCapturedStdout();
}

// A unit's import dictionary keeps its own names in a small table and borrowed chains in a 256-bucket
// index; for every name it offers what a dictionary with 256 own buckets offers, in the same order.
TEST_F(SemcoreImportDictionary, SmallOwnTableOffersWhatAFullTableOffers)
{
    static_assert(ImportDictionary::OwnBucketCount < LoadableImportDictionary::BucketCount);
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i)
        names.push_back("N" + std::to_string(i));
    MemoryPackageDictionary first(engine, "p", "/r1/p"), second(engine, "p", "/r2/p");
    for (size_t i = 0; i < names.size(); i += 2)
        first.contents.push_back(makeClass(names[i].c_str()));
    for (size_t i = 0; i < names.size(); i += 3)
        second.contents.push_back(makeClass(names[i].c_str()));
    first.load();
    second.load();

    ImportDictionary small(engine);
    LoadableImportDictionary full(engine);
    ASSERT_EQ(ImportDictionary::OwnBucketCount - 1, small.getMask());
    ASSERT_EQ(255, full.getMask());
    // Own nodes before, between and after the borrowing, several of one name.
    auto importOwn = [&](size_t from, size_t step) {
        for (size_t i = from; i < names.size(); i += step) {
            LocalClass* own = makeClass(names[i].c_str());
            small.importClass(own);
            full.importClass(own);
        }
    };
    importOwn(0, 5);
    ASSERT_TRUE(small.borrowAll(first) && full.borrowAll(first));
    importOwn(1, 4);
    ASSERT_TRUE(small.borrowNamed(second, id("N1")) && full.borrowNamed(second, id("N1")));
    importOwn(0, 7);
    size_t offered = 0;
    for (const std::string& name : names) {
        Recorder fromSmall, fromFull;
        small.lookup(id(name.c_str()), fromSmall);
        full.lookup(id(name.c_str()), fromFull);
        offered += fromFull.seen.size();
        EXPECT_EQ(fromFull.seen, fromSmall.seen) << name;
        Recorder firstTwo(2), firstTwoFull(2);
        small.lookup(id(name.c_str()), firstTwo);
        full.lookup(id(name.c_str()), firstTwoFull);
        EXPECT_EQ(firstTwoFull.seen, firstTwo.seen) << name;
    }
    EXPECT_GT(offered, 2 * names.size());
    EXPECT_EQ(debugListing(full), debugListing(small));
}

// A package dictionary makes its buckets on first intern: unfilled, it answers lookups with nothing, is
// borrowed from without entries, and fills like any other.
TEST_F(SemcoreImportDictionary, UnfilledPackageDictionaryAnswersAndCanBeBorrowed)
{
    LoadableDictionary root(engine, nullptr, Fileunit(), 256);
    PackageDictionary dict(engine, &root, id("p"), Fileunit("/nowhere/p/"), nullptr);
    EXPECT_EQ(PackageDictionary::BucketCount - 1, dict.getMask());
    FindFirst nothing;
    dict.lookup(id("A"), nothing);
    dict.lookup(L"A", nothing);
    EXPECT_EQ(nullptr, nothing.node());
    for (int bucket = 0; bucket <= dict.getMask(); ++bucket)
        EXPECT_EQ(nullptr, dict.getChain(bucket));
    testing::internal::CaptureStdout();
    dict.debug();
    EXPECT_EQ("", testing::internal::GetCapturedStdout());

    ImportDictionary imports(engine);
    EXPECT_TRUE(imports.borrowAll(dict));
    EXPECT_TRUE(imports.borrowNamed(dict, id("A")));
    for (int bucket = 0; bucket < LoadableImportDictionary::BucketCount; ++bucket)
        EXPECT_TRUE(imports.getBorrowed(bucket).empty());
    EXPECT_TRUE(imports.getBorrowedFor(id("A")).empty());

    // Interned later, a class is found and borrowed.
    LocalClass* a = makeClass("A");
    dict.intern(a);
    FindFirst found;
    dict.lookup(id("A"), found);
    EXPECT_EQ(a, found.node());
    EXPECT_TRUE(imports.borrowNamed(dict, id("A")));
    Recorder seen;
    imports.lookup(id("A"), seen);
    EXPECT_EQ(std::vector<Node*>{a}, seen.seen);
}

// A borrowed index gives each bucket's entries newest first, however far its lists have grown.
TEST_F(SemcoreImportDictionary, BorrowedIndexListsEachBucketNewestFirstAsItGrows)
{
    std::vector<DictionaryCell> cells(3000);
    for (size_t total : {size_t(0), size_t(1), size_t(32), size_t(33), size_t(65), size_t(700), size_t(3000)}) {
        BorrowedIndex index;
        std::vector<std::vector<DictionaryCell*>> expected(BorrowedIndex::BucketCount);
        unsigned seed = 12345;
        for (size_t i = 0; i < total; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Few buckets at first, so that one list holds several buckets and some bucket several entries.
            int bucket = static_cast<int>((seed >> 16) % (i < 40 ? 40u : 256u));
            index.borrow(bucket, &cells[i]);
            expected[static_cast<size_t>(bucket)].insert(expected[static_cast<size_t>(bucket)].begin(), &cells[i]);
        }
        EXPECT_EQ(total, index.size());
        for (int bucket = 0; bucket < BorrowedIndex::BucketCount; ++bucket) {
            std::vector<DictionaryCell*> seen;
            index.forEach(bucket, [&seen](DictionaryCell* first) {
                seen.push_back(first);
                return false;
            });
            EXPECT_EQ(expected[static_cast<size_t>(bucket)], seen) << total << " bucket " << bucket;
            // A visit that answers true ends the walk there.
            size_t visits = 0;
            EXPECT_EQ(!seen.empty(), index.forEach(bucket, [&visits](DictionaryCell*) { return ++visits == 1; }));
            EXPECT_EQ(seen.empty() ? 0u : 1u, visits);
        }
    }
}

// Units that begin by importing the same unchanged package share its borrowed index, and offer what
// unshared import dictionaries offer, also after borrowing more on their own.
TEST_F(SemcoreImportDictionary, FirstImportAllOfAnUnchangedPackageIsShared)
{
    GlobalDictionary global(engine);
    engine.global = &global;
    TestEngine unshared;  // no global dictionary: nothing is shared
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("A" + std::to_string(i));
    PackageDecl* package = new PackageDecl(nullptr, id("p"), FileUnknown, -1);
    PackageDecl* other = new PackageDecl(nullptr, id("q"), FileUnknown, -1);
    auto* first = new MemoryPackageDictionary(engine, "p", "/r1/p");
    auto* second = new MemoryPackageDictionary(engine, "p", "/r2/p");
    auto* more = new MemoryPackageDictionary(engine, "q", "/r1/q");
    for (size_t i = 0; i < names.size(); ++i) {
        if (i % 2 == 0)
            first->contents.push_back(makeClass(names[i].c_str()));
        if (i % 3 == 0)
            second->contents.push_back(makeClass(names[i].c_str()));
        if (i % 5 == 0)
            more->contents.push_back(makeClass(names[i].c_str()));
    }
    package->addPackageDict(second);
    package->addPackageDict(first);
    other->addPackageDict(more);

    ImportDictionary unitA(engine), unitB(engine), plainA(unshared), plainB(unshared);
    for (ImportDictionary* unit : {&unitA, &unitB, &plainA, &plainB})
        unit->importAll(package);
    EXPECT_EQ(1, first->loads);
    EXPECT_TRUE(unitA.borrowsOnlyShared() && unitB.borrowsOnlyShared());
    ASSERT_NE(nullptr, unitA.getSharedIndex());
    EXPECT_EQ(unitA.getSharedIndex(), unitB.getSharedIndex());
    EXPECT_NE(plainA.getSharedIndex(), plainB.getSharedIndex());
    expectSameOffers(unitA, plainA, names, "shared");

    // Later borrowings of one unit come first and leave the other unit's offers alone.
    for (ImportDictionary* unit : {&unitB, &plainB}) {
        unit->importAll(other);
        unit->importClass(static_cast<UserType*>(first->getChain(id("A2")->getHash() & 255)->node));
    }
    EXPECT_FALSE(unitB.borrowsOnlyShared());
    EXPECT_TRUE(unitA.borrowsOnlyShared());
    expectSameOffers(unitB, plainB, names, "own after shared");
    expectSameOffers(unitA, plainA, names, "shared after another's own");
    EXPECT_EQ(debugListing(plainB), debugListing(unitB));

    // A class interned since is seen by the units that import the package from then on.
    LocalClass* late = makeClass("A1");
    first->intern(late);
    ImportDictionary unitC(engine), plainC(unshared);
    unitC.importAll(package);
    plainC.importAll(package);
    Recorder seen;
    unitC.lookup(id("A1"), seen);
    ASSERT_FALSE(seen.seen.empty());
    EXPECT_EQ(late, seen.seen[0]);
    EXPECT_NE(unitA.getSharedIndex(), unitC.getSharedIndex());
    expectSameOffers(unitC, plainC, names, "after an intern");
    expectSameOffers(unitA, plainA, names, "earlier unit after an intern");
    delete package;
    delete other;
}

// A dictionary that stays unloaded is loaded again by every import, so its package is never shared.
TEST_F(SemcoreImportDictionary, PackageWithAnUnloadedDictionaryIsNotShared)
{
    GlobalDictionary global(engine);
    engine.global = &global;
    PackageDecl* package = new PackageDecl(nullptr, id("p"), FileUnknown, -1);
    auto* loaded = new MemoryPackageDictionary(engine, "p", "/r1/p");
    auto* unloaded = new MemoryPackageDictionary(engine, "p", "/r2/p");
    loaded->contents.push_back(makeClass("A"));
    unloaded->marksLoaded = false;
    package->addPackageDict(unloaded);
    package->addPackageDict(loaded);
    ImportDictionary unitA(engine), unitB(engine);
    unitA.importAll(package);
    unitB.importAll(package);
    EXPECT_EQ(2, unloaded->loads);
    EXPECT_EQ(1, loaded->loads);
    ASSERT_NE(nullptr, unitA.getSharedIndex());
    EXPECT_NE(unitA.getSharedIndex(), unitB.getSharedIndex());
    FindFirst found;
    unitB.lookup(id("A"), found);
    EXPECT_NE(nullptr, found.node());
    delete package;
}

}  // namespace
