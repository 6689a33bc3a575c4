// The resolution pass reached through its seam alone: units kept in memory answer what the resolver asks
// of a parse engine (the units, the warnings switch, the channel, the name "length"), and this program
// links no parser, so a call the resolver made on the engine itself would not link.
#include "ResolveVisitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ImportDictionary.h"
#include "JavaParseTree.h"
#include "MessagesTestSupport.h"
#include "ResolverServices.h"
#include "SemcoreTestSupport.h"

namespace {

// Parsed units kept in memory, without a class path; resolved in order, as the parse engine resolves them.
class MemoryUnits : public ResolverServices {
public:
    explicit MemoryUnits(bool warnings) : warnings_(warnings) { }

    JavaMessageStrategy& getErrorHandler() override { return sink; }
    bool parserWarnings() const override { return warnings_; }
    GlobalDictionary* getGlobalDict() override { return nullptr; }
    UserType* getObjectType() override { return nullptr; }
    const Identifier* StringId() const override { return Identifier::create("String", false); }
    const Identifier* lengthId() const override { return Identifier::create("length", false); }
    int getNumberOfFiles() const override { return static_cast<int>(units_.size()); }
    std::string getFilename(int i) const override { return units_.at(static_cast<size_t>(i)).first; }
    JavaParseTree* getParseTree(int i) const override { return units_.at(static_cast<size_t>(i)).second.get(); }

    // Lists a unit of the top-level nodes, with imports of its own.
    void add(const std::string& file, std::initializer_list<Node*> nodes)
    {
        NodeList* top = nullptr;
        for (auto node = std::rbegin(nodes); node != std::rend(nodes); ++node)
            top = new NodeList(*node, top);
        units_.emplace_back(file, std::make_unique<JavaParseTree>(top, new ImportDictionary(dictionaries_), nullptr));
    }
    void resolveAll()
    {
        CompilationUnitResolver pass;
        for (auto& [file, tree] : units_)
            EXPECT_TRUE(tree->resolve(file, *this, pass)) << file;
    }

    RecordingSink sink;

private:
    bool warnings_;
    TestEngine dictionaries_;  // what the import dictionaries ask of an engine
    std::vector<std::pair<std::string, std::unique_ptr<JavaParseTree>>> units_;
};

class ResolverServicesTest : public SemcoreTest {
protected:
    static LocalClass* sourceClass(const char* name, const char* file)
    {
        return new LocalClass(nullptr, id(name), file, 1);
    }
};

TEST_F(ResolverServicesTest, TypeNamesBindToClassesOfOtherUnits)
{
    MemoryUnits units(true);
    LocalClass* a = sourceClass("A", "A.java");
    FieldDecl* field = new FieldDecl(id("b"), new UnresolvedUserType(id("B")), "A.java", 2);
    addMembers(a, {field});
    LocalClass* b = sourceClass("B", "B.java");
    units.add("A.java", {a});
    units.add("B.java", {b});
    units.resolveAll();
    EXPECT_EQ(field->getType(), b);
    EXPECT_TRUE(units.sink.texts.empty());
}

TEST_F(ResolverServicesTest, ArrayLengthIsTheBuiltinField)
{
    MemoryUnits units(true);
    LocalClass* c = sourceClass("C", "C.java");
    VarDecl* array = new VarDecl(id("a"), new ArrayType(nullptr, IntType::theInt), "C.java", 3);
    auto* length = new ComponentRef(array, new UnresolvedFieldDecl(id("length")));
    StmtList* body = new StmtList(new DeclStmt(new NodeList(array, nullptr), "C.java", 3),
                                  new StmtList(new CompoundStmt(length, "C.java", 4), nullptr));
    addMembers(c, {new NamedFunctionDecl(c, id("m"), VoidType::theVoid, nullptr, new BlockStmt(body, "C.java", 2),
                                         nullptr, "C.java", 2)});
    units.add("C.java", {c});
    units.resolveAll();
    ASSERT_NE(length->getOp2(), nullptr);
    EXPECT_EQ(length->getOp2()->getCode(), NodeCode::BuiltinFieldDecl);
    EXPECT_EQ(length->getType(), IntType::theInt);
    EXPECT_TRUE(units.sink.texts.empty());
}

// Warnings go to the services' channel, located at the declaration, and only while their switch is on;
// the tree is resolved alike.
TEST_F(ResolverServicesTest, WarningsFollowTheServicesSwitch)
{
    struct Case {
        bool warnings;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, {"2: Unable to resolve class or interface \"Missing\"", "2: Bad type for declaration"}},
        {false, {}},
    };
    for (const Case& row : cases) {
        MemoryUnits units(row.warnings);
        LocalClass* c = sourceClass("C", "C.java");
        FieldDecl* field = new FieldDecl(id("f"), new UnresolvedUserType(id("Missing")), "C.java", 2);
        addMembers(c, {field});
        units.add("C.java", {c});
        units.resolveAll();
        EXPECT_EQ(units.sink.linesAndTexts(), row.expected) << "warnings " << row.warnings;
        EXPECT_EQ(field->getType(), nullptr) << "warnings " << row.warnings;
    }
}

}  // namespace
