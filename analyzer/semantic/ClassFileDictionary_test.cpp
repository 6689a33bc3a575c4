// The class-file binding and the class path over javac-made class files, jar-made archives and class
// files of the running JDK: roots in order, lazy loading, members and descriptors, super classes and
// interfaces, the required packages, and the messages of unreadable or incomplete class files.
#include "ClassFileDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>

#include "ClassPathMessages.h"
#include "ClassPathTestEngine.h"
#include "ClassPathTestFixtures.h"
#include "ConstantNode.h"
#include "GlobalDictionary.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "NodeList.h"
#include "PackageDecl.h"
#include "PackageDictionary.h"
#include "PackageScanner.h"
#include "ParseTreeComponent.h"
#include "TypeNode.h"
#include "UserType.h"

namespace fs = std::filesystem;

namespace {

// Text for comparisons: "(null)" for a missing identifier and "?" for one without a narrow form,
// so a failed expectation prints something readable instead of crashing.
std::string fullName(const Identifier* id)
{
    if (!id)
        return "(null)";
    char* narrow = id->getFullASCII();
    std::string text = narrow ? narrow : "?";
    delete[] narrow;
    return text;
}

// A type as text: int, long[], int[5], java/lang/String written as String, ?Name for an unresolved one.
std::string typeName(const TypeNode* t)
{
    if (!t)
        return "(null)";
    struct Primitive {
        const TypeNode* type;
        const char* name;
    } primitives[] = {
        {IntType::theInt, "int"},          {LongType::theLong, "long"},          {ByteType::theByte, "byte"},
        {CharType::theChar, "char"},       {ShortType::theShort, "short"},       {FloatType::theFloat, "float"},
        {DoubleType::theDouble, "double"}, {BooleanType::theBoolean, "boolean"}, {VoidType::theVoid, "void"}};
    // Primitive types are single shared objects, so comparing addresses is enough.
    for (const Primitive& p : primitives)
        if (t == p.type)
            return p.name;
    if (t->getCode() == NodeCode::ArrayType) {  // outermost dimension first, as Java writes it
        std::string dims;
        // Each step down gives the next inner level, so byte[12][3] collects "[12]" and then "[3]"
        // before reaching byte. A level without a stated size gives "[]".
        while (t && t->getCode() == NodeCode::ArrayType) {
            const Node* dim = static_cast<const ArrayType*>(t)->getDim();
            dims += "[" + (dim ? std::to_string(static_cast<const IntConstant*>(dim)->getValue()) : "") + "]";
            t = t->getType();
        }
        return typeName(t) + dims;
    }
    // The question mark lets a test tell a type that was not found from a real class of the same
    // name.
    if (t->getCode() == NodeCode::UnresolvedUserType)
        return "?" + fullName(t->getId());
    return fullName(t->getId());
}

// Writes a method as "(int,String)void" and a constructor as "(int)" without a return type. The
// size test adds a comma only once something follows the opening bracket.
std::string signature(FunctionDecl* f)
{
    std::string text = "(";
    for (NodeList* p = f->getArgs(); p; p = p->getNext())
        text += (text.size() > 1 ? "," : "") + typeName(p->getValue()->getType());
    return text + ")" + (f->getCode() == NodeCode::NamedFunctionDecl ? typeName(f->getType()) : "");
}

const Identifier* id(const char* name) { return Identifier::create(name); }

}  // namespace

// Gives each test a fresh engine on freshly connected tree and identifier tables. A test calls
// load with its class-path roots first and remote afterwards, since remote asks the global
// dictionary for the class.
class ClasspathBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ParseTreeComponent::connect();
        Identifier::connect();
        engine = std::make_unique<ClassPathTestEngine>();
    }
    void TearDown() override
    {
        // The engine goes first, while the identifiers its dictionaries refer to still exist; the
        // tables are then disconnected in the reverse order of SetUp.
        engine.reset();
        Identifier::disconnect();
        ParseTreeComponent::disconnect();
    }

    GlobalDictionary& load(const std::vector<std::string>& roots) { return engine->load(roots); }

    // Returns a value, so it can only record failures and carry on; a missing class comes back as
    // null after its failure is noted. The lookup itself does not read the class file.
    RemoteUserType* remote(const char* path)
    {
        TypeNode* t = engine->getGlobalDict()->lookupPath(path);
        EXPECT_NE(t, nullptr) << path;
        EXPECT_EQ(t ? t->getCode() : -1, NodeCode::RemoteUserType) << path;
        return static_cast<RemoteUserType*>(t);
    }

    std::unique_ptr<ClassPathTestEngine> engine;
};

// The class-path roots of the fixtures: directories, stored jar, deflated jar.
class ClasspathBindingRoots : public ClasspathBinding, public ::testing::WithParamInterface<int> {
protected:
    std::vector<std::string> roots()
    {
        // Covers three cases: directories only, archives only, and an archive next to a directory.
        // The same expectations hold for each, so how a class is stored must not show in its
        // members.
        const ClassPathFixtures& f = classPathFixtures();
        switch (GetParam()) {
        case 0: return {f.classes, f.jdkClasses};
        case 1: return {f.storedJar, f.jdkJar};
        default: return {f.deflatedJar, f.jdkClasses};
        }
    }
};

// Follows one class from scanned but unread to fully bound. The order matters: the checks for an
// unread class come first, as the getSuper call below triggers the read and cannot be undone.
TEST_P(ClasspathBindingRoots, MembersSuperClassesAndInterfacesComeFromTheClassFile)
{
    load(roots());
    RemoteUserType* point = remote("p/Point");
    ASSERT_NE(point, nullptr);
    ASSERT_NE(point->getClassFileDict(), nullptr);
    EXPECT_FALSE(point->getClassFileDict()->isLoaded());  // nothing read while scanning
    EXPECT_EQ(point->getFields(), nullptr);               // and getFields does not load
    EXPECT_FALSE(point->getClassFileDict()->isLoaded());

    ASSERT_NE(point->getSuper(), nullptr);
    EXPECT_TRUE(point->getClassFileDict()->isLoaded());
    EXPECT_EQ(fullName(point->getSuper()->getId()), "Base");
    // Two steps up load two class files, because Base binds its own super class in its own load.
    EXPECT_EQ(fullName(point->getSuper()->getSuper()->getId()), "Object");
    std::vector<std::string> interfaces;
    // The list must keep the order of the class file, which load ensures by appending behind the
    // last cell.
    for (UserTypeList* i = point->getImplements(); i; i = i->getNext())
        interfaces.push_back(fullName(i->getValue()->getId()));
    EXPECT_EQ(interfaces, (std::vector<std::string>{"Shape", "Serializable"}));
    EXPECT_TRUE(point->hasModifier(JavaModifiers::FINAL));
    EXPECT_TRUE(point->hasModifier(JavaModifiers::PUBLIC));
    EXPECT_FALSE(point->isInterface());
    EXPECT_TRUE(remote("p/Shape")->isInterface());
    EXPECT_TRUE(remote("p/q/Deep")->hasModifier(JavaModifiers::ABSTRACT));

    // Expected type text and raw modifier bits for each field. The bits are compared as a whole,
    // so an extra modifier fails as surely as a missing one.
    struct Field {
        const char* name;
        std::string type;
        int modifiers;
    } fields[] = {{"ORIGIN", "int", 0x19},  {"BIG", "long", 0x19},    {"NAME", "String", 0x19},
                  {"HALF", "double", 0x19}, {"x", "int", 0x2},        {"values", "long[]", 0x4},
                  {"grid", "int[][]", 0},   {"note", "String", 0xC0}, {"SIDES", "int", 0x19},
                  {"label", "String", 0xC}};
    for (const Field& f : fields) {
        FindField finder(point, id(f.name));
        ASSERT_NE(finder.node(), nullptr) << f.name;
        ASSERT_EQ(finder.node()->getCode(), NodeCode::FieldDecl) << f.name;
        auto* field = static_cast<FieldDecl*>(finder.node());
        EXPECT_EQ(typeName(field->getType()), f.type) << f.name;
        EXPECT_EQ(field->getModifiers().getBits(), f.modifiers) << f.name;
        // The declarations come from a class file, so there is no source line to give, and not
        // even a constant field gets an initialiser.
        EXPECT_EQ(field->getLine(), -1);
        EXPECT_EQ(field->getInitializer(), nullptr);
    }
    // A field of both the class and its compiled super class: the class's own comes first.
    FindField shared(point, id("shared"));
    ASSERT_NE(shared.node(), nullptr);
    // The first search put the declaration into the dictionary's cell in place of the placeholder,
    // so the second must return the very same node.
    EXPECT_EQ(shared.node(), FindField(point, id("shared")).node());  // resolved once, for good
    // Starting from the super class leads to a different declaration, which shows that Point's
    // field hides Base's and does not replace it.
    FindField baseShared(point->getSuper(), id("shared"));
    EXPECT_NE(baseShared.node(), shared.node());

    // Constructors are found because methodName gives "<init>" the class's simple name. Sorting
    // makes the comparison independent of their order in the chain.
    FindConstructors constructors(point);
    std::vector<std::string> found;
    for (NodeList* c = constructors.list(); c; c = c->getNext()) {
        ASSERT_EQ(c->getValue()->getCode(), NodeCode::ExplicitConstructorDecl);
        found.push_back(signature(static_cast<FunctionDecl*>(c->getValue())));
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"()", "(int)"}));
    // load never interns "<clinit>", so even a search for that exact name finds nothing.
    FindFirst initialiser(point, id("<clinit>"));
    EXPECT_EQ(initialiser.node(), nullptr);

    struct Method {
        const char* name;
        std::string signature;
        int modifiers;
    } methods[] = {{"names", "()List", 0x21}, {"nat", "()void", 0x100}, {"area", "()double", 0x1}};
    // The finder resolves the placeholder, so the return type after the ')' and the owner are
    // checked along with the parameters.
    for (const Method& m : methods) {
        FindFirstFunction finder(point, id(m.name));
        ASSERT_NE(finder.node(), nullptr) << m.name;
        auto* method = static_cast<FunctionDecl*>(finder.node());
        EXPECT_EQ(signature(method), m.signature) << m.name;
        EXPECT_EQ(method->getModifiers().getBits(), m.modifiers) << m.name;
        EXPECT_EQ(method->getClass(), point);
    }
    // Every m: two of Point, and Base's two met again through the inherited chains and the super class.
    struct CollectAll : LookupClient {
        std::vector<std::string> seen;
        // Answering false says that the client is not done, which keeps the lookup going past the
        // class's own members into the inherited chains and the super class.
        bool _look(Node* n) override
        {
            seen.push_back(signature(static_cast<FunctionDecl*>(n)));
            return false;
        }
    } all;
    point->lookup(id("m"), all);
    std::vector<std::string> expected{"(String,int[],int)void", "(int)void", "(String)void", "(int)void",
                                      "(String)void",           "(int)void"};
    std::vector<std::string> seen = all.seen;
    ASSERT_GE(seen.size(), 4u);
    // Only the first two places are compared: they must be Point's own methods, which come before
    // those that are inherited.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 2),
              (std::vector<std::string>{"(String,int[],int)void", "(int)void"}));
    // front is evaluated only when the expectation fails, and then the list has at least one
    // message.
    EXPECT_TRUE(engine->messages().empty()) << engine->messages().front();
}

// The values match the cases in roots: 0 for directories, 1 for the archives, 2 for the mixed
// path.
INSTANTIATE_TEST_SUITE_P(DirectoryStoredDeflated, ClasspathBindingRoots, ::testing::Values(0, 1, 2));

TEST_F(ClasspathBinding, NestedClassesKeepTheirFullNames)
{
    const ClassPathFixtures& f = classPathFixtures();
    load({f.deflatedJar, f.jdkJar});
    RemoteUserType* inner = remote("p/Point$Inner");
    ASSERT_NE(inner, nullptr);
    // The full name keeps the outer class, while getName gives only the part after the '$';
    // lookups and messages must not mix up the two.
    EXPECT_EQ(fullName(inner->getId()), "Point$Inner");
    EXPECT_EQ(std::wstring(inner->getId()->getName()), L"Inner");
    // MethodPlaceholder::resolve compares the first parameter with the enclosing class: for
    // "(Lp/Point;)V" the name is 7 characters long, so p moves on by 9 and stands on the ')', with
    // no parameter left.
    FindConstructors constructors(inner);
    ASSERT_NE(constructors.list(), nullptr);
    // Its class file's constructor takes the enclosing Point first, (Lp/Point;)V; the source's has no
    // parameter, and that is what calls bind to.
    EXPECT_EQ(signature(static_cast<FunctionDecl*>(constructors.list()->getValue())), "()");
    RemoteUserType* deep = remote("p/q/Deep");
    FindFirstFunction method(deep, id("f"));
    ASSERT_NE(method.node(), nullptr);
    // Covers an array of classes and a nested class in one descriptor, both printed by their names
    // without the package.
    EXPECT_EQ(signature(static_cast<FunctionDecl*>(method.node())), "(Point[],Point$Nested)void");
}

// Calls decodeSignature directly with a real dictionary, which it needs for class names, and
// checks both the type and the number of characters consumed.
TEST_F(ClasspathBinding, DescriptorsDecodeIntoTypes)
{
    const ClassPathFixtures& f = classPathFixtures();
    load({f.classes, f.jdkClasses});
    auto* dict = static_cast<ClassFileDictionary*>(remote("p/Point")->getClassFileDict());
    // The consumed column is what a method descriptor relies on to find its next parameter.
    // "Ljava/lang/String;I" must stop at 18, just behind the ';', and leave the I. The lone "["
    // gives 2, one more than its length, since the missing element type is counted too.
    struct Row {
        const char* descriptor;
        std::string type;
        int consumed;
    } rows[] = {
        {"I", "int", 1},
        {"Z", "boolean", 1},
        {"V", "void", 1},
        {"[[J", "long[][]", 3},
        {"[5I", "int[5]", 3},
        {"[12[3B", "byte[12][3]", 6},
        {"Ljava/lang/String;", "String", 18},
        {"Ljava/lang/String;I", "String", 18},
        {"Lp/Point$Inner;", "Point$Inner", 15},
        {"LString;", "String", 8},  // not a path: found by its simple name
        {"Q", "int", 1},            // not a descriptor: int
        {"[", "int[]", 2},
        {"Ljava/lang/String", "String", 17},  // no ";": the rest of the text
    };
    for (const Row& row : rows) {
        // The decoder adds to position and does not set it, so each row has to start from 0.
        int position = 0;
        std::string before = row.descriptor;
        EXPECT_EQ(typeName(decodeSignature(row.descriptor, position, *dict)), row.type) << row.descriptor;
        EXPECT_EQ(position, row.consumed) << row.descriptor;
        EXPECT_EQ(before, row.descriptor);
    }
    // Broken descriptors such as "Q" and "[" must not post a message; only a class that cannot be
    // found does.
    EXPECT_TRUE(engine->messages().empty());
    // Falls through both searches in decodeClassName, so the result is an unresolved type and the
    // message gives the full path.
    EXPECT_EQ(typeName(decodeSignature("Lno/such/Type;", *dict)), "?Type");
    EXPECT_EQ(engine->messages(), std::vector<std::string>{"Unable to find type no/such/Type"});
    // A descriptor with 100000 array levels would exhaust the stack if each level were a call; the
    // decoder collects them in a vector.
    std::string deep(100000, '[');
    deep += "I";
    EXPECT_EQ(decodeSignature(deep.c_str(), *dict)->getCode(), NodeCode::ArrayType);  // no deep recursion
    // An array size too large for an int is held at the largest int and does not overflow.
    EXPECT_EQ(typeName(decodeSignature("[99999999999999I", *dict)), "int[2147483647]");
}

// Uses three roots, two of which hold package p, to pin down which root wins. The order of the
// checks matters, as some of them ask whether a package has been filled yet.
TEST_F(ClasspathBinding, PackagesAndPathsAcrossRoots)
{
    const ClassPathFixtures& f = classPathFixtures();
    GlobalDictionary& global = load({f.classes, f.deflatedJar, f.jdkClasses});
    EXPECT_EQ(global.getNumClassPaths(), 3);
    // A package spread over several roots is still one PackageDecl, with a dictionary for each
    // root behind it.
    PackageDecl* p = global.lookupPackage("p");
    ASSERT_NE(p, nullptr);
    // One package, one dictionary per root that has its directory; the later root's first.
    ASSERT_EQ(PackageDictList::getLength(p->getPackageDictList()), 2);
    EXPECT_EQ(p->getPackageDictList()->getValue()->getSource().pathText(), f.deflatedJar);
    EXPECT_EQ(p->getPackageDictList()->getValue()->getSource().entryText(), "p/");
    EXPECT_EQ(p->getPackageDictList()->getNext()->getValue()->getSource().pathText(), f.classes + "/p");
    EXPECT_EQ(global.lookupPackage("p.q")->getParentPackage(), p);
    // A path that fails below an existing package gives the last package reached, while one that
    // fails at its first part gives null. A caller therefore cannot take a result as proof that
    // the whole name exists.
    EXPECT_EQ(global.lookupPackage("p.nosuch"), p);
    EXPECT_EQ(global.lookupPackage("nosuch.x"), nullptr);
    EXPECT_EQ(global.lookupPackage(""), nullptr);
    EXPECT_EQ(global.lookupPackage("p.Point"), nullptr);  // a class is no package
    // Lazy: the package dictionaries of p.q are filled by the first lookup through p.q.
    PackageDecl* q = global.lookupPackage("p.q");
    // Must run before the lookupPath below, which fills the dictionary through p.q.
    EXPECT_FALSE(q->getPackageDictList()->getValue()->isLoaded());
    TypeNode* deep = global.lookupPath("p/q/Deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_TRUE(q->getPackageDictList()->getValue()->isLoaded());
    // One level down the order turns: the jar's p is searched first and makes p.q, so the directory's
    // p.q dictionary joins last and heads the list; the jar's Deep is offered last and kept.
    ASSERT_EQ(PackageDictList::getLength(q->getPackageDictList()), 2);
    EXPECT_EQ(q->getPackageDictList()->getValue()->getSource().pathText(), f.classes + "/p/q");
    EXPECT_EQ(static_cast<RemoteUserType*>(deep)->getClassFileDict()->getSource().pathText(), f.deflatedJar);
    // Both roots hold p/Point: FindFirst keeps the last offered, the directory root's.
    auto* point = static_cast<RemoteUserType*>(global.lookupPath("p/Point"));
    ASSERT_NE(point, nullptr);
    // Compare Deep above, taken from the jar: which root wins depends on the order in which the
    // dictionaries of a package are offered, and that order differs between p and p.q.
    EXPECT_EQ(point->getClassFileDict()->getSource().pathText(), f.classes + "/p/Point.class");
    // lookupPath answers types only, so a path that names a package gives null.
    EXPECT_EQ(global.lookupPath("p"), nullptr);
    // A path that goes on beyond a class gives int and not null, so a result of lookupPath is not
    // always a class.
    EXPECT_EQ(global.lookupPath("p/Point/X"), IntType::theInt);
    EXPECT_EQ(global.lookupPath(""), nullptr);
    EXPECT_EQ(global.lookupPath("p/Nope"), nullptr);
    EXPECT_NE(global.lookupPath("Top"), nullptr);  // a class directly in a root
    // java.lang is imported: its classes are seen by simple name.
    FindType string;
    global.lookup(id("String"), string);
    ASSERT_NE(string.node(), nullptr);
    // The short name and the full path must lead to the same node, since types are compared by
    // address.
    EXPECT_EQ(string.node(), global.lookupPath("java/lang/String"));
}

// Builds a root by hand with one proper class among files that a scanner has to pass over: a
// source, a text file, a file named only ".class" and a class that is being parsed.
TEST_F(ClasspathBinding, DirectoryScannerPassesOverSourcesAndOddNames)
{
    std::string root = makeTempDir();
    const ClassPathFixtures& f = classPathFixtures();
    fs::copy(f.jdkClasses, root, fs::copy_options::recursive);
    fs::create_directories(root + "/a");
    fs::copy_file(f.classes + "/Top.class", root + "/a/Top.class");
    fs::copy_file(f.classes + "/Top.class", root + "/a/.class");
    std::ofstream(root + "/a/Foo.java") << "package a; class Foo {}\n";
    std::ofstream(root + "/a/notes.txt") << "x\n";
    // Has to be listed before load, so that the scanner already knows of it when it meets the
    // file.
    engine->filesBeingParsed.push_back(root + "/a/Skip.class");
    fs::copy_file(f.classes + "/Top.class", root + "/a/Skip.class");
    GlobalDictionary& global = load({root});
    EXPECT_NE(global.lookupPath("a/Top"), nullptr);
    EXPECT_EQ(global.lookupPath("a/Foo"), nullptr);
    EXPECT_EQ(global.lookupPath("a/notes"), nullptr);
    EXPECT_EQ(global.lookupPath("a/Skip"), nullptr);  // being parsed itself
    // Had "/a/.class" been accepted, it would stand in the package under an empty name.
    FindFirst empty;
    global.lookupPackage("a")->lookup(id(""), empty);
    EXPECT_EQ(empty.node(), nullptr);

    // A second engine scans the same folder with class files turned off. The package is still
    // found, so folders are scanned even when their classes are left out.
    ClassPathTestEngine sourcesOnly;
    sourcesOnly.classFiles = false;
    GlobalDictionary& other = sourcesOnly.load({root});
    EXPECT_EQ(other.lookupPath("a/Top"), nullptr);  // class files are not wanted
    EXPECT_NE(other.lookupPackage("a"), nullptr);

    EXPECT_TRUE(PackageScanner::isJavaClassFile(Fileunit(root + "/a/Top.class")));
    EXPECT_FALSE(PackageScanner::isJavaClassFile(Fileunit(root + "/a/Foo.java")));
    EXPECT_FALSE(PackageScanner::isJavaClassFile(Fileunit(root + "/a/missing.class")));
    // A class file with no source beside it has nothing to be older than, so it counts as current.
    EXPECT_TRUE(PackageScanner::classFileIsCurrent(Fileunit(root + "/a/Top.class")));  // no source
}

TEST_F(ClasspathBinding, ArchiveEntriesGiveClassesAndPackages)
{
    std::string zip = makeTempDir() + "/odd.jar";
    const ClassPathFixtures& f = classPathFixtures();
    // Entries without directory records, a resource, and an entry named exactly ".class".
    std::vector<unsigned char> top = readBytes(f.classes + "/Top.class");
    // The entries are first laid out as files, so that jar stores them under the same relative
    // paths.
    std::string dir = makeTempDir();
    fs::create_directories(dir + "/a/b");
    writeBytes(dir + "/a/b/Outer$Inner.class", top);
    writeBytes(dir + "/a/b/.class", top);
    std::ofstream(dir + "/a/b/readme.txt") << "text\n";
    // Naming the files and not their folder keeps folder records out of the archive, and M leaves
    // out the manifest. The escaped dollar reaches the shell as "\$", which stops it from
    // expanding $Inner as a variable.
    ASSERT_EQ(
        runCommand("cd '" + dir + "' && jar -cfM '" + zip + "' a/b/Outer\\$Inner.class a/b/.class a/b/readme.txt"), 0);
    // Packages a and a.b must come from the entry names alone, as no folder record announces them.
    GlobalDictionary& global = load({zip, f.jdkJar});
    TypeNode* inner = global.lookupPath("a/b/Outer$Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(fullName(inner->getId()), "Outer$Inner");
    EXPECT_EQ(global.lookupPath("a/b/readme"), nullptr);
    FindFirst empty;
    global.lookupPackage("a.b")->lookup(id(""), empty);
    EXPECT_EQ(empty.node(), nullptr);
}

// Copies Point without its super class and one of its interfaces, then binds it twice, outside a
// parse and during one, because load treats a missing super class differently in the two cases.
TEST_F(ClasspathBinding, MissingSuperClassesAndInterfaces)
{
    std::string root = makeTempDir();
    const ClassPathFixtures& f = classPathFixtures();
    fs::create_directories(root + "/p");
    fs::copy_file(f.classes + "/p/Point.class", root + "/p/Point.class");
    load({root, f.jdkClasses});
    RemoteUserType* point = remote("p/Point");
    // Taken before getSuper, since that call reads the class file and posts the messages.
    int counted = classPathErrorsCounted();
    EXPECT_EQ(point->getSuper(), nullptr);
    EXPECT_EQ(classPathErrorsCounted(), counted + 2);  // the engine leaves these out of a file's errors
    EXPECT_EQ(engine->getErrorHandler().getNumErrors(), 2);
    EXPECT_EQ(engine->messages(), (std::vector<std::string>{"Cannot find super p/Base for class Point",
                                                            "Cannot find interface p/Shape for class Point"}));
    // Outside a parse no source can turn up later, so none is searched for.
    EXPECT_TRUE(engine->testedSources.empty());
    // The missing Shape is skipped and the found interface moves to the head of the list, so no
    // empty cell is left behind.
    ASSERT_NE(point->getImplements(), nullptr);  // the interface that was found stays
    EXPECT_EQ(point->getImplements()->getNext(), nullptr);

    // While parsing, the super class's source is looked for in every root instead, without a message.
    ClassPathTestEngine parsing;
    parsing.parsing = true;
    GlobalDictionary& global = parsing.load({root, f.jdkClasses});
    auto* again = static_cast<RemoteUserType*>(global.lookupPath("p/Point"));
    // This loads the class, marks the super class pending and then searches the units read so far;
    // none holds p.Base, so the answer is still null.
    EXPECT_EQ(again->getSuper(), nullptr);
    // Each root is tried once, in class-path order.
    EXPECT_EQ(parsing.testedSources, (std::vector<std::string>{root + "/p/Base.java", f.jdkClasses + "/p/Base.java"}));
    // Only the super class can stay pending; a missing interface is reported even during a parse.
    EXPECT_EQ(parsing.messages(), std::vector<std::string>{"Cannot find interface p/Shape for class Point"});
}

// Broken class files on the class path: reported, the type has no members, and no later need reads the
// file again (each read of a huge or broken file would cost as much as the first).
TEST_F(ClasspathBinding, UnreadableClassFilesAreReportedAndNotReadAgain)
{
    // Prepares three kinds of damage: a file cut short, an unknown constant tag and an attribute
    // with an unusable name.
    std::string root = makeTempDir();
    const ClassPathFixtures& f = classPathFixtures();
    fs::create_directories(root + "/x");
    std::vector<unsigned char> point = readBytes(f.classes + "/p/Point.class");
    // Dropping the last 3 bytes leaves all but the end readable, so the failure comes late in the
    // read.
    writeBytes(root + "/x/Cut.class", std::vector<unsigned char>(point.begin(), point.end() - 3));
    writeBytes(root + "/x/Tag.class", minimalClass(std::string("\x0d\x00\x01", 3), 1));
    ClassBytes badAttribute;
    // The pool count 4 stands for slots 1 to 3: the text "Bad", a class entry naming it, and an
    // integer entry. The class's single attribute takes its name from slot 3, the integer, so
    // attributeName has no text to give.
    badAttribute.u4(0xCAFEBABE).u2(0).u2(52).u2(4).utf8("Bad").u1(7).u2(1).u1(3).u4(0);
    badAttribute.u2(0x21).u2(2).u2(0).u2(0).u2(0).u2(0).u2(1).u2(3).u4(0);
    writeBytes(root + "/x/Bad.class", badAttribute.bytes);
    load({root, f.jdkClasses});
    struct Row {
        const char* path;
        std::vector<std::string> messages;
    } rows[] = {
        {"x/Cut", {"Unable to read .class file: " + root + "/x/Cut.class"}},
        {"x/Tag", {"Bad tag in .class file (13)", "Unable to read .class file: " + root + "/x/Tag.class"}},
        {"x/Bad", {"Bad attribute: type 3", "Unable to read .class file: " + root + "/x/Bad.class"}},
    };
    for (const Row& row : rows) {
        ClassPathTestEngine& e = *engine;
        // The rows share one engine, so only the messages added since this point belong to the
        // row.
        size_t before = e.messages().size();
        RemoteUserType* type = remote(row.path);
        FindFirst member(type, id("f"));
        EXPECT_EQ(member.node(), nullptr);
        EXPECT_FALSE(type->getClassFileDict()->isLoaded());
        // With no reader left after the failure, getAccessInfo gives empty modifiers.
        EXPECT_EQ(type->getModifiers().getBits(), 0);
        EXPECT_EQ(std::vector<std::string>(e.messages().begin() + static_cast<long>(before), e.messages().end()),
                  row.messages)
            << row.path;
    }
    // Readable now, with a member "f": a second read would find it.
    for (const Row& row : rows)
        writeBytes(root + "/" + row.path + ".class", minimalClass());
    // Adds no message and finds no member, although the files are good by now: the unreadable flag
    // stops load before it touches the file.
    for (const Row& row : rows) {
        size_t before = engine->messages().size();
        RemoteUserType* type = remote(row.path);
        FindFirst member(type, id("f"));
        EXPECT_EQ(member.node(), nullptr) << row.path;
        EXPECT_FALSE(type->getClassFileDict()->isLoaded()) << row.path;
        EXPECT_EQ(engine->messages().size(), before) << row.path;
    }
}

// A class whose archive entry cannot be read is extracted at its first need only: the trace of the
// reads shows one, however often the type is needed.
TEST_F(ClasspathBinding, AFailedArchiveEntryIsExtractedOnce)
{
    // Uses an archive because extracting the entry is the costly part that must not be repeated.
    const ClassPathFixtures& f = classPathFixtures();
    std::string root = makeTempDir();
    fs::create_directories(root + "/x");
    // Junk bytes of value 0xCA; read as a signed tag each is 202 - 256 = -54, the number in the
    // expected message.
    writeBytes(root + "/x/Junk.class", std::vector<unsigned char>(5000, 0xCA));
    ASSERT_EQ(runCommand("cd '" + root + "' && jar -cf junk.jar x/Junk.class"), 0);
    std::string jar = root + "/junk.jar";
    load({jar, f.jdkClasses});
    // load writes its trace only for a verbosity above 1.
    engine->verbosity = 2;
    testing::internal::CaptureStderr();
    // Each round asks for a member, which calls load again because the dictionary never becomes
    // loaded.
    for (int need = 0; need < 3; ++need) {
        RemoteUserType* type = remote("x/Junk");
        FindFirst member(type, id("f"));
        EXPECT_EQ(member.node(), nullptr);
        EXPECT_FALSE(type->getClassFileDict()->isLoaded());
    }
    // A single trace line for three needs. For an archive entry the text is the entry's name
    // followed by the archive's path in brackets.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loading x/Junk.class (" + jar + ")\n");
    EXPECT_EQ(engine->messages(), (std::vector<std::string>{"Bad tag in .class file (-54)",
                                                            "Unable to read .class file: x/Junk.class (" + jar + ")"}));
}

// Binds classes whose super chain loops, through a second class and directly. The test passes by
// ending at all, as a walk without a guard would run for ever.
TEST_F(ClasspathBinding, ClassesThatAreTheirOwnAncestorsEnd)
{
    std::string root = makeTempDir();
    const ClassPathFixtures& f = classPathFixtures();
    auto classNamed = [](const std::string& name, const std::string& super) {
        ClassBytes c;
        // The pool count 5 stands for slots 1 to 4: the class's name, its class entry, the super
        // class's name and its class entry. The header below then names slot 2 as this class and
        // slot 4 as its super class.
        c.u4(0xCAFEBABE).u2(0).u2(52).u2(5).utf8(name).u1(7).u2(1).utf8(super).u1(7).u2(3);
        c.u2(0x21).u2(2).u2(4).u2(0).u2(0).u2(0).u2(0);
        return c.bytes;
    };
    writeBytes(root + "/c/A.class", classNamed("c/A", "c/B"));
    writeBytes(root + "/c/B.class", classNamed("c/B", "c/A"));
    writeBytes(root + "/c/S.class", classNamed("c/S", "c/S"));
    load({root, f.jdkClasses});
    RemoteUserType* a = remote("c/A");
    // Loading A imports B, which loads B, whose super class is A again. A is still loading at that
    // point, so import turns back and both loads finish.
    ASSERT_NE(a->getSuper(), nullptr);
    EXPECT_EQ(fullName(a->getSuper()->getId()), "B");
    // A name that no class declares forces the walk along the whole chain, the case in which a
    // loop would show.
    FindFirst nothing(a, id("missing"));
    EXPECT_EQ(nothing.node(), nullptr);
    RemoteUserType* s = remote("c/S");
    // A class that names itself as its super class is answered as having none.
    EXPECT_EQ(s->getSuper(), nullptr);
    FindFirst none(s, id("missing"));
    EXPECT_EQ(none.node(), nullptr);
}

// Checks how class-path entries are cleaned up. No fixture files are needed, as the entries are
// only compared as text.
TEST_F(ClasspathBinding, ClassPathComesFromTheEnvironmentFirst)
{
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    ::setenv("CLASSPATH", "::/a::b/:", 1);
    // The constructor reads the variable, so it must be set before this line and may be removed
    // right after it.
    GlobalDictionary global(*engine);
    ::unsetenv("CLASSPATH");
    // Adds to the entries from the environment and does not replace them, hence three in all.
    global.setClassPath({"x/./y/../z"});
    // From "::/a::b/:" only "/a" and "b/" remain. Empty parts are dropped, the closing slash goes,
    // and a relative entry is put behind the current folder.
    ASSERT_EQ(global.getNumClassPaths(), 3);
    EXPECT_EQ(global.getClassPath(0), "/a");
    EXPECT_EQ(global.getClassPath(1), std::string(cwd) + "/b");
    // The path is tidied as well: "." disappears and "y/.." cancels out, so "x/./y/../z" becomes
    // "x/z".
    EXPECT_EQ(global.getClassPath(2), std::string(cwd) + "/x/z");
}

TEST(ClasspathBindingDeathTest, RequiredPackagesEndTheProcess)
{
    // Without java, the message also says where a class path comes from.
    const std::string missingJava =
        "Failed to find package java, check classpath: give -classpath the jars or folders that hold it, or "
        "set VELMORIA to the installation folder, whose .ovrc puts lib/rt7.jar on the class path";
    // Has a package java but no java.lang inside it, which gets past the first check and fails the
    // second.
    std::string noLang = makeTempDir();
    fs::create_directories(noLang + "/java/util");
    struct Row {
        std::vector<std::string> roots;
        std::string message;
    } rows[] = {
        {{}, missingJava},
        {{makeTempDir()}, missingJava},
        {{noLang}, "Failed to find package java.lang, check classpath"},
    };
    for (const Row& row : rows) {
        // The statement runs in a child process that ends with code 1, so it connects the tables
        // itself. The anchors demand that the message is the whole error output.
        EXPECT_EXIT(
            {
                ParseTreeComponent::connect();
                Identifier::connect();
                ClassPathTestEngine engine;
                engine.load(row.roots);
            },
            testing::ExitedWithCode(1), "^" + row.message + "\n$");
    }
}

// Reads a class of the running JDK, so the reader must cope with newer class files than those of
// the Java 7 library.
TEST_F(ClasspathBinding, ModernJdkClassFilesLoad)
{
    const ClassPathFixtures& f = classPathFixtures();
    load({f.jdkJar});
    RemoteUserType* string = remote("java/lang/String");
    std::vector<std::string> interfaces;
    // The exact list also shows that no interface was dropped, since load leaves out those it
    // cannot find.
    for (UserTypeList* i = string->getImplements(); i; i = i->getNext())
        interfaces.push_back(fullName(i->getValue()->getId()));
    EXPECT_EQ(interfaces, (std::vector<std::string>{"Serializable", "Comparable", "CharSequence"}));
    FindFirstFunction length(string, id("length"));
    ASSERT_NE(length.node(), nullptr);
    EXPECT_EQ(signature(static_cast<FunctionDecl*>(length.node())), "()int");
}

// Every class of the real Java 7 class library binds: members readable, super class and interfaces
// found within the library, no message.
TEST_F(ClasspathBinding, EveryClassOfRt7Binds)
{
    // A missing jar is a failure and not a reason to skip, so the check cannot drop out unnoticed.
    std::string jar = rt7Jar();
    ASSERT_FALSE(jar.empty()) << "the build's rt7.jar is missing (target bm_rt7_jar)";
    GlobalDictionary& global = load({jar});
    std::vector<std::string> entries;
    ASSERT_TRUE(archiveClassEntries(engine->getArchiveDict(), jar, entries));
    int classes = 0;
    for (const std::string& entry : entries) {
        // Cuts the 6 characters of ".class", so "java/lang/Object.class" becomes
        // "java/lang/Object", the form lookupPath takes.
        std::string path = entry.substr(0, entry.size() - 6);
        TypeNode* type = global.lookupPath(path.c_str());
        ASSERT_NE(type, nullptr) << path;
        auto* remoteType = static_cast<RemoteUserType*>(type);
        // Called for its effect: it makes the class file load and binds the super class and the
        // interfaces.
        remoteType->getSuper();
        EXPECT_TRUE(remoteType->getClassFileDict()->isLoaded()) << path;
        // Also called for its effect, as the lookup turns any toString it meets into a declaration
        // and so decodes its descriptor.
        FindFirst anything(remoteType, id("toString"));
        ++classes;
    }
    // The fixed count keeps the loop from passing with few or no entries, and has to change along
    // with the jar.
    EXPECT_EQ(classes, 4433);
    // load reports a super class or interface it cannot find, so an empty list means that each one
    // was found.
    EXPECT_EQ(engine->messages(), std::vector<std::string>{});
}

TEST_F(ClasspathBinding, VerbosityTracesLoadsAndInvalidEntries)
{
    const ClassPathFixtures& f = classPathFixtures();
    engine->verbosity = 2;
    std::string missing = makeTempDir() + "/nothing-here";
    // Capture starts before load because the complaint about the missing root is written while the
    // class path is scanned.
    testing::internal::CaptureStderr();
    load({missing, f.deflatedJar, f.jdkClasses});
    // Asking for a modifier is enough to read the class file, and each such read leaves one trace
    // line.
    remote("p/Shape")->isInterface();
    remote("java/lang/Object")->isInterface();
    std::string err = testing::internal::GetCapturedStderr();
    // An archive entry is shown with its archive in brackets, a plain file by its path alone. No
    // other line may appear, so the scan itself must have read no class file.
    EXPECT_EQ(err, "invalid classpath entry \"" + missing +
                       "\"\n"
                       "loading p/Shape.class (" +
                       f.deflatedJar +
                       ")\n"
                       "loading " +
                       f.jdkClasses + "/java/lang/Object.class\n");
}

// Malformed method descriptors give int-returning methods with the parameters read so far.
TEST_F(ClasspathBinding, MalformedMethodDescriptorsFallBackToInt)
{
    // The rows take the different ways out of MethodPlaceholder::resolve: "x" lacks the '(', the
    // next three end before a ')', and "()[" has a return type without an element, which decodes
    // as int[]. The last row is well formed, for comparison.
    struct Row {
        const char* descriptor;
        std::string signature;
    } rows[] = {
        {"x", "()int"},     {"(", "()int"},
        {"(I", "(int)int"}, {"(Ljava/lang/String", "(String)int"},
        {"()[", "()int[]"}, {"(JZ)V", "(long,boolean)void"},
    };
    ClassBytes c;
    int count = static_cast<int>(std::size(rows));
    // The count is one more than the last slot: 4 fixed slots and 2 for each of the 6 rows end at
    // slot 16, so 17 is written.
    c.u4(0xCAFEBABE).u2(0).u2(52).u2(static_cast<unsigned>(5 + 2 * count));
    c.utf8("m/Odd").u1(7).u2(1).utf8("java/lang/Object").u1(7).u2(3);  // slots 1 to 4
    for (int i = 0; i < count; ++i)
        c.utf8("m" + std::to_string(i)).utf8(rows[i].descriptor);  // slots 5 + 2i and 6 + 2i
    c.u2(0x21).u2(2).u2(4).u2(0).u2(0).u2(static_cast<unsigned>(count));
    // Each method points at its own pair of slots; for i = 2 these are 9 for the name "m2" and 10
    // for its descriptor.
    for (int i = 0; i < count; ++i)
        c.u2(0x1).u2(static_cast<unsigned>(5 + 2 * i)).u2(static_cast<unsigned>(6 + 2 * i)).u2(0);
    // Closes the class file with an empty attribute list; without it the file would be cut short
    // and not load at all.
    c.u2(0);
    std::string root = makeTempDir();
    writeBytes(root + "/m/Odd.class", c.bytes);
    load({root, classPathFixtures().jdkClasses});
    RemoteUserType* odd = remote("m/Odd");
    for (int i = 0; i < count; ++i) {
        // The method names carry the row number, so each row is found by itself and a wrong
        // descriptor cannot hide behind another.
        FindFirstFunction method(odd, id(("m" + std::to_string(i)).c_str()));
        ASSERT_NE(method.node(), nullptr) << rows[i].descriptor;
        EXPECT_EQ(signature(static_cast<FunctionDecl*>(method.node())), rows[i].signature) << rows[i].descriptor;
    }
    // The file as a whole is readable, so a broken descriptor changes the declaration but posts no
    // message.
    EXPECT_TRUE(engine->messages().empty());
}
