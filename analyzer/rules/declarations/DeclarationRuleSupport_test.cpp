// Tests of the support shared by the declaration rules: the nesting cap, the walk over the ancestors
// declared in source and their fields named like a class's own (through probe rules run on parsed and
// resolved sources).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeclarationRuleSupport.h"
#include "Identifier.h"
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
// Ancestor.field@positions (the own fields' of that name), through the index kept for the walk of the file.
// A private field is the class's own, never offered to a subclass.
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
        for (const AncestorNamesakes::Namesake& namesake : ancestors.find(node, own)) {
            names += " " + wcsToString(namesake.ancestor->getTypeId()->getName()) + "." +
                     wcsToString(static_cast<FieldDecl*>(namesake.member)->getName()) + "@";
            for (std::size_t at : *namesake.positions)
                names += (names.back() == '@' ? "" : ",") + std::to_string(at);
        }
        setSourceInfo(node->getSourceInfo());
        warning(wcsToString(node->getTypeId()->getName()) + ":" + names);
    }

private:
    static std::vector<FieldDecl*> fieldsOf(LocalClass* cls)
    {
        std::vector<FieldDecl*> fields;
        for (NodeList* member = cls->getFields(); member != nullptr; member = member->getNext())
            if (member->getValue() != nullptr && member->getValue()->getCode() == NodeCode::FieldDecl)
                fields.push_back(static_cast<FieldDecl*>(member->getValue()));
        return fields;
    }

    AncestorNamesakes ancestors{[](LocalClass* cls, std::vector<AncestorNamesakes::Member>& members) {
        for (FieldDecl* field : fieldsOf(cls))
            if (!field->hasModifier(JavaModifiers::PRIVATE))
                members.push_back({field->getId(), field});
    }};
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

}  // namespace
