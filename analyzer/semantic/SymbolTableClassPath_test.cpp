// The symbol table over a real class-path root on disk: java.lang visible by simple name, on-demand
// imports of a package, the unit's classes before the class path, and an import that names a package.
#include "SymbolTable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GlobalDictionary.h"
#include "ImportDictionary.h"
#include "SemcoreTestSupport.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

class SemcoreSymbolTableClassPath : public SemcoreTest {
protected:
    void SetUp() override
    {
        SemcoreTest::SetUp();
        unsetenv("CLASSPATH");
        root = folder.path();
        // Class files are not opened while a class path is scanned: their names are enough here.
        for (const char* path : {"java/lang/Object.class", "java/lang/String.class", "java/util/List.class",
                                 "java/util/Map.class", "Top.class", "java/util/Readme.txt"}) {
            fs::create_directories((root / path).parent_path());
            std::ofstream(root / path) << "not read";
        }
        global = new GlobalDictionary(engine);
        global->setClassPath({root.string()});
        engine.global = global;
        table = new SymbolTable(engine);  // loads the top level of the class path
    }
    void TearDown() override
    {
        delete table;
        delete global;
        SemcoreTest::TearDown();
    }

    Node* first(const char* name)
    {
        FindFirst client;
        table->lookup(id(name), client);
        return client.node();
    }

    bmtest::TempDir folder{"semcore"};
    fs::path root;
    TestEngine engine;
    GlobalDictionary* global = nullptr;
    SymbolTable* table = nullptr;
};

TEST_F(SemcoreSymbolTableClassPath, JavaLangAndTopLevelNamesComeFromTheClassPath)
{
    Node* string = first("String");
    ASSERT_NE(nullptr, string);
    EXPECT_EQ(NodeCode::RemoteUserType, string->getCode());
    Node* top = first("Top");
    ASSERT_NE(nullptr, top);
    EXPECT_EQ(NodeCode::RemoteUserType, top->getCode());
    Node* java = first("java");
    ASSERT_NE(nullptr, java);
    EXPECT_EQ(NodeCode::PackageDecl, java->getCode());
    // java.util is not imported: List is unknown by simple name.
    EXPECT_EQ(nullptr, first("List"));
    EXPECT_EQ(nullptr, first("Readme"));
}

TEST_F(SemcoreSymbolTableClassPath, OnDemandImportMakesAPackagesClassesVisible)
{
    PackageDecl* util = global->lookupPackage("java.util");
    ASSERT_NE(nullptr, util);
    table->importAll(util);
    Node* list = first("List");
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(id("List"), list->getId());
    EXPECT_NE(nullptr, first("Map"));
    ASSERT_EQ(1, table->getImports()->getNumImportPaths());
    EXPECT_EQ((root / "java" / "util").string(), table->getImports()->getImportPath(0));
}

TEST_F(SemcoreSymbolTableClassPath, UnitClassesComeBeforeTheClassPath)
{
    LocalClass* own = makeClass("String");
    // As the parser enters a top-level class: a declaration of the outermost scope, and one of the unit's classes.
    table->insertSymbol(own);
    table->insertUserClass(own);
    EXPECT_EQ(own, first("String"));
    // An inner scope still comes first.
    table->pushScope();
    FieldDecl* local = makeField("String", IntType::theInt);
    table->insertSymbol(local);
    EXPECT_EQ(local, first("String"));
}

TEST_F(SemcoreSymbolTableClassPath, ImportedClassNamedLikeATopLevelPackage)
{
    LocalClass* imported = makeClass("java");
    table->importClass(imported);
    Node* found = first("java");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(NodeCode::PackageDecl, found->getCode());
    FindType type;
    table->lookup(id("java"), type);
    EXPECT_EQ(imported, type.node());
}

}  // namespace
