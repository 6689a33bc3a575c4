// Tests of the support shared by the declaration rules: the nesting cap, the walk over the ancestors
// declared in source and their fields named like a class's own (through probe rules run on parsed and
// resolved sources).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "DeclarationRuleSupport.h"
#include "Identifier.h"
#include "ResolveTestSupport.h"
#include "RuleRunMemory.h"
#include "RuleTable.h"
#include "RuleTestSupport.h"
#include "SyntaxTree.h"

namespace {

// Reports, at each class met, the names of its ancestors declared in source, nearest first.
class AncestorProbe : public RuleVisitor {
public:
    using RuleVisitor::RuleVisitor;
    void visitLocalClass(LocalClass* node) override
    {
        std::string names;
        forEachSourceAncestor(
            node, [&names](LocalClass* ancestor) { names += " " + wcsToString(ancestor->getTypeId()->getName()); });
        setSourceInfo(node->getSourceInfo());
        warning(wcsToString(node->getTypeId()->getName()) + ":" + names);
    }
};

// Reports, at each class met, the fields of its ancestors declared in source named like one of its own, as
// Ancestor.field@positions (the own fields' of that name), through the index kept for the run (Rule05's part
// of the open run memory). A private field is the class's own, never offered to a subclass. Counts the
// classes it records, over all probes.
class NamesakeProbe : public RuleVisitor {
public:
    using RuleVisitor::RuleVisitor;
    void visitLocalClass(LocalClass* node) override
    {
        AncestorNamesakes::OwnIndex own;
        std::size_t position = 0;
        for (FieldDecl* field : fieldsOf(node))
            own[field->getId()].push_back(position++);
        std::string names;
        AncestorNamesakes& ancestors = RuleRunMemory::current()->part<AncestorNamesakes>(RuleId::Rule05);
        for (const AncestorNamesakes::Namesake& namesake :
             ancestors.find(node, own, record, HierarchyNames::Declared::Field)) {
            names += " " + wcsToString(namesake.ancestor->getTypeId()->getName()) + "." +
                     wcsToString(static_cast<FieldDecl*>(namesake.member)->getName()) + "@";
            for (std::size_t at : *namesake.positions)
                names += (names.back() == '@' ? "" : ",") + std::to_string(at);
        }
        setSourceInfo(node->getSourceInfo());
        warning(wcsToString(node->getTypeId()->getName()) + ":" + names);
    }

    static inline int recordings = 0;

private:
    static std::vector<FieldDecl*> fieldsOf(LocalClass* cls)
    {
        std::vector<FieldDecl*> fields;
        for (NodeList* member = cls->getFields(); member != nullptr; member = member->getNext())
            if (member->getValue() != nullptr && member->getValue()->getCode() == NodeCode::FieldDecl)
                fields.push_back(static_cast<FieldDecl*>(member->getValue()));
        return fields;
    }

    static void record(LocalClass* cls, std::vector<AncestorNamesakes::Member>& members)
    {
        ++recordings;
        for (FieldDecl* field : fieldsOf(cls))
            if (!field->hasModifier(JavaModifiers::PRIVATE))
                members.push_back({field->getId(), field});
    }
};

TEST(DeclarationRuleSupport, NestingLevelIsTakenWhileNoMoreThanTenAreOpen)
{
    const struct {
        int open;
        bool taken;
        int inside;
    } rows[] = {{0, true, 1}, {10, true, 11}, {11, false, 11}, {40, false, 40}};
    for (const auto& row : rows) {
        int counter = row.open;
        {
            NestingLevel level(counter);
            EXPECT_EQ(level.taken(), row.taken) << row.open;
            EXPECT_EQ(counter, row.inside) << row.open;
        }
        EXPECT_EQ(counter, row.open);
    }
}

// The walk goes up through classes declared in source and ends at the first superclass of another kind
// (read from a class file, qualified, unresolved) and at a class met again.
TEST(DeclarationRuleSupport, AncestorsDeclaredInSourceNearestFirst)
{
    const std::vector<std::pair<std::string, std::string>> sources = {{"Chain.java",
                                                                       "class A extends B { }\n"
                                                                       "class B extends C { }\n"
                                                                       "class C extends java.util.ArrayList { }\n"
                                                                       "class D extends Thread { }\n"
                                                                       "class E extends F { }\n"
                                                                       "class F extends E { }\n"
                                                                       "class G extends G { }\n"
                                                                       "class H extends Missing { }\n"}};
    EXPECT_EQ(
        lineAndText(runRuleOnSources(sources, makerOf<AncestorProbe>())),
        (std::vector<std::string>{"1: A: B C", "2: B: C", "3: C:", "4: D:", "5: E: F", "6: F: E", "7: G:", "8: H:"}));
}

// The fields of the ancestors named like a class's own, whichever class of a chain is met first: nearest
// ancestor first, each one's fields in its order, each with the positions of the own fields of its name.
// The ancestors are those forEachSourceAncestor finds, also in a cycle, in the middle of one or behind one.
TEST(DeclarationRuleSupport, AncestorFieldsNamedLikeOwnAsTheFullWalkFindsThem)
{
    const std::vector<std::vector<std::pair<std::string, std::string>>> groups = {
        {{"class A extends H1 { private int h; }", "A: H1.h@0 H2.h@0 HQ.h@0"},
         {"class H1 extends B { int h; }", "H1: H2.h@0 HQ.h@0"},
         {"class B extends H2 { private int h; }", "B: H2.h@0 HQ.h@0"},
         {"class H2 extends HQ { int h; }", "H2: HQ.h@0"},
         {"class HQ extends java.util.ArrayList { int h; }", "HQ:"},
         {"class E extends HF { private int h; }", "E: HF.h@0 HG.h@0"},
         {"class HF extends HG { int h; }", "HF: HG.h@0"},
         {"class HG extends E { int h; }", "HG: HF.h@0"},
         {"class K extends HF { private int h; }", "K: HF.h@0 HG.h@0"},
         {"class HS extends HS { int h; }", "HS:"},
         {"class HT extends HS { private int h; }", "HT: HS.h@0"}},
        {{"class T { int a; int b; int c; }", "T:"},
         {"class M extends T { int c; int x; int a; }", "M: T.a@2 T.c@0"},
         {"class S extends M { int a; int c; int b; int y; }", "S: M.c@1 M.a@0 T.a@0 T.b@2 T.c@1"},
         {"class U extends S { int x; int y; int z; }", "U: S.y@1 M.x@0"}},
    };
    for (const auto& lines : groups) {
        // In file order, and with the lines reversed so that each superclass is met before its subclasses.
        for (bool reversed : {false, true}) {
            std::string source;
            std::vector<std::string> rows;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const auto& [line, expected] = lines[reversed ? lines.size() - 1 - i : i];
                source += line + "\n";
                rows.push_back(std::to_string(i + 1) + ": " + expected);
            }
            SCOPED_TRACE(source);
            EXPECT_EQ(lineAndText(runRuleOnSources({{"Chain.java", source}}, makerOf<NamesakeProbe>())), rows);
        }
    }
}

// The same answers with each class in a file of its own, the files in order and reversed: the maps kept for
// the run serve the classes of every later file.
TEST(DeclarationRuleSupport, AncestorFieldsNamedLikeOwnAcrossFiles)
{
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"class T { int a; int b; int c; }", "T:"},
        {"class M extends T { int c; int x; int a; }", "M: T.a@2 T.c@0"},
        {"class S extends M { int a; int c; int b; int y; }", "S: M.c@1 M.a@0 T.a@0 T.b@2 T.c@1"},
        {"class U extends S { int x; int y; int z; }", "U: S.y@1 M.x@0"},
        {"class V extends S { int b; }", "V: S.b@0 T.b@0"}};
    for (bool reversed : {false, true}) {
        std::vector<std::pair<std::string, std::string>> sources;
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& [line, expected] = lines[reversed ? lines.size() - 1 - i : i];
            sources.push_back({"F" + std::to_string(i) + ".java", line + "\n"});
            rows.push_back("1: " + expected);
        }
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(lineAndText(runRuleOnSources(sources, makerOf<NamesakeProbe>())), rows) << reversed;
    }
}

// A chain of ten classes in one file and five files of a class below it each: the classes of the chain that
// declare a namesake (B9 and B0) are recorded once in the run, not again for each file that holds a subclass,
// and the classes between them not at all.
TEST(DeclarationRuleSupport, AncestorsRecordedOncePerRun)
{
    std::string chain = "class B0 { int v0; }\n";
    for (int i = 1; i < 10; ++i)
        chain += "class B" + std::to_string(i) + " extends B" + std::to_string(i - 1) + " { int v" + std::to_string(i) +
                 "; }\n";
    std::vector<std::pair<std::string, std::string>> sources = {{"Chain.java", chain}};
    for (int k = 0; k < 5; ++k)
        sources.push_back(
            {"L" + std::to_string(k) + ".java", "class L" + std::to_string(k) + " extends B9 { int v0; int v9; }\n"});
    NamesakeProbe::recordings = 0;
    std::vector<std::string> rows = lineAndText(runRuleOnSources(sources, makerOf<NamesakeProbe>()));
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "1: L" + std::to_string(k) + ": B9.v9@1 B0.v0@0"), 1)
            << testing::PrintToString(rows);
    EXPECT_EQ(NamesakeProbe::recordings, 2);
}

// Writes the tree of count classes (see below) and checks every class's answers in every file order.
void expectWalkUpTheChain(int count, int poolSize, int maxFields, unsigned seed)
{
    SCOPED_TRACE("pool " + std::to_string(poolSize));
    std::mt19937 random(seed);
    struct Field {
        std::string name;
        bool isPrivate;
    };
    std::vector<int> parent(count, -1);
    std::vector<std::vector<Field>> fields(count);
    std::vector<std::pair<std::string, std::string>> sources;
    for (int i = 0; i < count; ++i) {
        // Most classes extend the one before (long runs), some a class further up (branches), a few none.
        int pick = static_cast<int>(random() % 10);
        parent[i] = i == 0 || pick == 0 ? -1 : pick < 7 ? i - 1 : static_cast<int>(random() % i);
        std::string text =
            "class C" + std::to_string(i) + (parent[i] < 0 ? "" : " extends C" + std::to_string(parent[i])) + " {";
        for (int k = static_cast<int>(random() % static_cast<unsigned>(maxFields + 1)); k > 0; --k) {
            Field field{"f" + std::to_string(random() % static_cast<unsigned>(poolSize)), random() % 4 == 0};
            text += std::string(field.isPrivate ? " private" : "") + " int " + field.name + ";";
            fields[i].push_back(field);
        }
        sources.push_back({"C" + std::to_string(i) + ".java", text + " }\n"});
    }
    // What the walk up the chain finds, as NamesakeProbe reports it.
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i) {
        std::string names;
        for (int up = parent[i]; up >= 0; up = parent[up])
            for (const Field& field : fields[up]) {
                if (field.isPrivate)
                    continue;
                std::string at;
                for (std::size_t own = 0; own < fields[i].size(); ++own)
                    if (fields[i][own].name == field.name)
                        at += (at.empty() ? "" : ",") + std::to_string(own);
                if (!at.empty())
                    names += " C" + std::to_string(up) + "." + field.name + "@" + at;
            }
        expected.push_back("1: C" + std::to_string(i) + ":" + names);
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::filesystem::path> names;
    for (const auto& source : sources)
        names.push_back(source.first);
    for (const FileOrder& order : fileOrders(names)) {
        std::vector<std::pair<std::string, std::string>> ordered;
        for (const std::filesystem::path& name : order.files)
            for (const auto& source : sources)
                if (source.first == name.string())
                    ordered.push_back(source);
        EXPECT_EQ(lineAndText(runRuleOnSources(ordered, makerOf<NamesakeProbe>())), expected) << order.name;
    }
}

// A tree of classes, each in a file of its own, each class extending an earlier one (or none) and declaring
// a few fields from a pool of names: chains that branch in the middle, names declared again and again along
// a chain (a small pool), or many names a chain holds, so that the maps of the chain's names part them over
// several levels and a class adds names below paths its superclass shares (a large pool). In every file
// order, each class meets exactly what a walk up its chain finds.
TEST(DeclarationRuleSupport, AncestorFieldsInABranchingTreeInEveryFileOrder)
{
    const struct {
        int count;
        int pool;       // names a field may take
        int maxFields;  // fields a class declares at most
        unsigned seed;
    } rows[] = {{60, 5, 3, 7}, {60, 600, 24, 11}};
    for (const auto& row : rows)
        expectWalkUpTheChain(row.count, row.pool, row.maxFields, row.seed);
}

}  // namespace
