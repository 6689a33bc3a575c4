// Tests of the statement rules (for and if bodies, switch statements, stream closing) beyond their annotated
// fixtures (which the registry's fixture test runs): the rules' Japanese message texts, report order, names
// beyond ASCII, and walks over trees with missing parts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "JavaMessageStrategy.h"
#include "ParseTreeComponent.h"
#include "ResolveTestSupport.h"
#include "Rule03Visitor.h"
#include "Rule16Visitor.h"
#include "Rule31Visitor.h"
#include "Rule53Visitor.h"
#include "Rule54Visitor.h"
#include "Rule60Visitor.h"
#include "Rule63Visitor.h"
#include "Rule78Visitor.h"
#include "Rule97Visitor.h"
#include "RuleTestSupport.h"
#include "RunSwitches.h"
#include "SuppressList.h"
#include "SyntaxTree.h"

namespace {

// Feeds small Java sources to one rule at a time and compares the reports, written as line number
// and text, with the expected strings. Sources run through runRuleOnSources, except in the last
// test, which builds a tree by hand, sets up the message channel itself and walks the same tree
// with each rule of allRules. Expected line numbers count from the first line of the embedded
// source, so adding or removing a newline there shifts them. Message texts are compared byte for
// byte, so a change to a rule's wording must be repeated here.
struct NamedMaker {
    const char* name;
    RuleMaker make;
};

// The table is built on the first call and then shared by reference. The names do more than label
// failures: the test on incomplete trees picks its expected reports by them, and a rule added here
// is expected to report nothing on that tree unless it gets a branch of its own there.
const std::vector<NamedMaker>& allRules()
{
    static const std::vector<NamedMaker> rules = {
        {"rule03", makerOf<Rule03Visitor>()}, {"rule16", makerOf<Rule16Visitor>()},
        {"rule31", makerOf<Rule31Visitor>()}, {"rule53", makerOf<Rule53Visitor>()},
        {"rule54", makerOf<Rule54Visitor>()}, {"rule60", makerOf<Rule60Visitor>()},
        {"rule63", makerOf<Rule63Visitor>()}, {"rule78", makerOf<Rule78Visitor>()},
        {"rule97", makerOf<Rule97Visitor>()},
    };
    return rules;
}

std::vector<std::string> inOrder(const std::vector<RuleViolation>& violations)
{
    std::vector<std::string> out;
    for (const RuleViolation& v : violations)
        out.push_back(std::to_string(v.line) + ": " + v.text);
    return out;
}

// Each rule's Japanese message texts, reported by the same code as the English ones.
TEST(StatementRules, JapaneseMessages)
{
    struct Row {
        RuleMaker make;
        const char* source;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {makerOf<Rule03Visitor>(),
         "class J {\n int f(int x) {\n  switch (x) {\n  case 1:\n   x++;\n  case 2:\n   return x;\n  }\n  return 0;\n }\n}\n",
         {"6: \"break\" \x82\xdc\x82\xbd\x82\xcd \"return\"\x82\xcc\x8eg\x97p\x95\xfb\x96@\x82\xaa\x95s\x90\xb3"}},
        {makerOf<Rule16Visitor>(),
         "class J {\n void f(int x) {\n  switch (x) {\n  case 1:\n   x++;\n  }\n }\n}\n",
         {"3: \"default:\" \x82\xaa\x8bL\x8fq\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xc8\x82\xa2"}},
        {makerOf<Rule31Visitor>(),
         "import java.io.*;\nclass J {\n void f() throws IOException {\n  InputStream in = new FileInputStream(\"a\");\n"
         "  in.close();\n }\n}\n",
         {"5: \x83N\x83\x8d\x81[\x83Y\x83X\x83g\x83\x8a\x81[\x83\x80\x82\xcc\x92\x86\x82\xcc try \x83X\x83"
          "e\x81[\x83g"
          "\x83\x81\x83\x93\x83g\x82\xcc\x8d\xc5\x8c\xe3\x82\xcc\x95\x94\x95\xaa"}},
        {makerOf<Rule53Visitor>(),
         "class J {\n void f(int n) {\n  for (int i = 0; i < 2; i++)\n   n++;\n }\n}\n",
         {"3: \x83v\x83\x89\x83"
          "C\x83x\x81[\x83g\x82\xc8\x83u\x83\x8d\x83"
          "b\x83N: \"for ( ... ) { statement(s) }\""}},
        {makerOf<Rule54Visitor>(),
         "class J {\n void f(boolean a, int n) {\n  if (a)\n   if (n > 0) n++; else n--;\n }\n}\n",
         {"3: Possible confusion: which \"if\" does the \"else\" belong to?"}},
        {makerOf<Rule60Visitor>(),
         "class J {\n void f() {\n  for (int i = 0; i < 2; i++);\n }\n}\n",
         {"3: \"for\"\x95\xb6\x82\xcc\x83{\x83"
          "f\x83"
          "B\x82\xaa\x8b\xf3\x94\x92\""}},
        {makerOf<Rule63Visitor>(),
         "class J {\n void f(boolean a, int n) {\n  if (a)\n   ;\n  if (a)\n   n++;\n  else\n   ;\n }\n}\n",
         {"4: \"if\" \x95\xb6\x82\xcc\x83{\x83"
          "f\x83"
          "B\x82\xaa\x8b\xf3\x94\x92",
          "8: \"if else\" \x95\xb6\x82\xcc\x83{\x83"
          "f\x83"
          "B\x82\xaa\x8b\xf3\x94\x92"}},
        {makerOf<Rule78Visitor>(),
         "class J {\n void f(int x) {\n  switch (x) {\n  case 0:\n  case1:\n   x++;\n  done:\n   x--;\n  }\n }\n}\n",
         {"5: \x8e\x9f\x82\xcc\x82\xe6\x82\xa4\x82\xc9\x8bL\x8fq\x82\xb5\x82\xc4\x82\xb5\x82\xc8\x82\xad\x82\xc4\x82\xcd"
          "\x82\xa2\x82\xaf\x82\xc8\x82\xa2 'case 1' ?",
          "7: Textlabel 'done' \"switch\" \x95\xb6\x82\xcc\x92\x86\x82\xc5\x8eg\x97p\x82\xb5\x82\xc4\x82\xcd\x82\xc8\x82\xe7"
          "\x82\xc8\x82\xa2"}},
        {makerOf<Rule97Visitor>(),
         "import java.io.*;\nclass J {\n void f() throws IOException {\n  InputStream in = new FileInputStream(\"a\");\n"
         "  in.read();\n }\n}\n",
         {"4: InputStream \x82\xcd\x83u\x83\x8d\x83"
          "b\x83N\x82\xcc\x8d\xc5\x8c\xe3\x82\xc5\x82\xe0\x83N\x83\x8d\x81[\x83Y"
          "\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xc8\x82\xa2\x89\xc2\x94\\\x90\xab\x82\xaa\x82\xa0\x82\xe9"}},
    };
    // Has to stay alive until the loop ends, since the rules choose their language with
    // inJapanese() at the moment they report.
    JapaneseTexts japanese;
    for (const Row& row : rows) {
        // EXPECT_EQ does not stop the loop, so the trace shows which source a failure belongs to.
        SCOPED_TRACE(row.source);
        EXPECT_EQ(lineAndText(runRuleOnSources({{"J.java", row.source}}, row.make)), row.expected);
    }
}

// The class a violation names: the enclosing named class (anonymous classes are passed over). The item,
// severity and description every report carries are checked for every rule by the registry test.
TEST(StatementRules, ViolationsNameTheEnclosingClass)
{
    const char* source = "class Outer {\n"
                         " static class Inner {\n"
                         "  void f() { for (int i = 0; i < 2; i++); }\n"
                         " }\n"
                         " Runnable r = new Runnable() {\n"
                         "  public void run() { for (int i = 0; i < 2; i++); }\n"
                         " };\n"
                         "}\n";
    std::vector<RuleViolation> found = runRuleOnSources({{"Outer.java", source}}, makerOf<Rule60Visitor>());
    // An assertion that ends the test, because the lines below index both elements.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].className, "Inner");
    EXPECT_EQ(found[1].line, 6);
    EXPECT_EQ(found[1].className, "Outer");
}

// Reports come in walk order: nested statements before the enclosing one, and unclosed streams in
// declaration order after the reports of nested blocks.
TEST(StatementRules, ReportOrder)
{
    struct Row {
        RuleMaker make;
        const char* source;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {makerOf<Rule16Visitor>(),
         "class O {\n void f(int x) {\n  switch (x) {\n  case 1:\n   switch (x) {\n   case 2:\n    x++;\n   }\n  }\n }\n}\n",
         {"5: Missing \"default:\" label", "3: Missing \"default:\" label"}},
        {makerOf<Rule63Visitor>(),
         "class O {\n void f(boolean a, boolean b) {\n  if (a)\n   if (b)\n    ;\n   else\n    ;\n  else\n   ;\n }\n}\n",
         {"4: \"if else\" statement with empty body", "9: \"if else\" statement with empty body"}},
        {makerOf<Rule97Visitor>(),
         "import java.io.*;\nclass O {\n int n;\n void f() throws IOException {\n"
         "  OutputStream out = new FileOutputStream(\"b\");\n  InputStream in = new FileInputStream(\"a\");\n"
         "  {\n   InputStream inner = new FileInputStream(\"c\");\n   n = 1;\n  }\n  n = 2;\n }\n}\n",
         {"8: InputStream probably not closed at end of block", "5: OutputStream probably not closed at end of block",
          "6: InputStream probably not closed at end of block"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        // Goes through inOrder so that the sequence itself is tested, not just the set of reports.
        EXPECT_EQ(inOrder(runRuleOnSources({{"O.java", row.source}}, row.make)), row.expected);
    }
}

// Names holding a character above 127 (here a Latin-1 letter) keep their bytes: a label is shown with its
// name, and stream variables are told apart by identity whatever their names.
TEST(StatementRules, NamesBeyondAscii)
{
    // The label has four characters and does not start with "case", so checkLabel takes the branch
    // without a suggestion.
    const char* labels = "class L {\n void f(int x) {\n  switch (x) {\n  case 0:\n  caf\xe9:\n   x++;\n  }\n }\n}\n";
    EXPECT_EQ(lineAndText(runRuleOnSources({{"L.java", labels}}, makerOf<Rule78Visitor>())),
              std::vector<std::string>{"5: Don't use Textlabel 'caf\xe9' inside \"switch\" statement"});
    // The names are split after \xe9 because a and b are hex digits and would otherwise become
    // part of the escape. The only close() call in this source is on a Handle, which is not a
    // stream, so a report would mean that the handle had been taken for the stream.
    const char* streams = "import java.io.*;\n"
                          "class S {\n"
                          " static class Handle { void close() {} }\n"
                          " void f() throws IOException {\n"
                          "  InputStream \xe9"
                          "a = new FileInputStream(\"a\");\n"
                          " }\n"
                          " void g() {\n"
                          "  Handle \xe9"
                          "b = new Handle();\n"
                          "  \xe9"
                          "b.close();\n"
                          " }\n"
                          "}\n";
    // The stream \xe9a and the handle \xe9b are two variables, whatever their names.
    EXPECT_EQ(lineAndText(runRuleOnSources({{"S.java", streams}}, makerOf<Rule31Visitor>())),
              std::vector<std::string>{});
}

// A superclass chain that leads back to itself (code a compiler rejects) ends the stream type test.
TEST(StatementRules, CyclicSuperclassesEndTheStreamTest)
{
    // The chain of the variable's type runs from A to B and back to A without meeting a stream
    // class. The close() method is declared in A so that the call can be resolved and reaches the
    // rules as a real close() call.
    const char* source = "class C {\n"
                         " void f() {\n"
                         "  A a = null;\n"
                         "  a.close();\n"
                         " }\n"
                         "}\n"
                         "class A extends B { void close() {} }\n"
                         "class B extends A { }\n";
    // A type test that missed the cycle would show up as a hang or a crash here, not as a failed
    // expectation.
    for (const RuleMaker& make : {makerOf<Rule31Visitor>(), makerOf<Rule97Visitor>()})
        EXPECT_TRUE(runRuleOnSources({{"C.java", source}}, make).empty());
}

// Trees with missing parts, as broken input or a partial resolution may leave them: no rule crashes, and
// what they can still judge is reported.
TEST(StatementRules, MissingPartsOfTheTree)
{
    // Connected before the first node is built and disconnected after the last walk. The inner
    // braces end the lives of the file name, sink and channel before the disconnect.
    ParseTreeComponent::connect();
    {
        const SourceFileName file("Broken.java");
        // Cells are linked from the back, because each one needs its successor when it is built:
        // for {a, b} the cell of b comes first, then the cell of a pointing to it. An empty list
        // gives null.
        auto statements = [](std::vector<StmtNode*> list) {
            StmtList* head = nullptr;
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                head = new StmtList(*it, head);
            return head;
        };
        auto* unnamedVariable = new VarDecl(nullptr, nullptr, file, 9);
        // A text label without an identifier, which Rule78Visitor still reports, with an empty
        // name between the quotes.
        auto* textLabel = new LabelList(new TextLabel(nullptr), nullptr);
        auto* defaultLabel = new LabelList(new DefaultLabel(), nullptr);
        BlockStmt* tree = new BlockStmt(
            statements({
                new ForStmt(nullptr, nullptr, nullptr, nullptr, file, 1),
                new IfStmt(nullptr, nullptr, nullptr, file, 2),
                new IfStmt(nullptr, new IfStmt(nullptr, nullptr, nullptr, file, 3), nullptr, file, 3),
                new SwitchStmt(nullptr, nullptr, file, 4),
                new SwitchLabelStmt(nullptr, nullptr, file, 5),
                new LabelStmt(nullptr, nullptr, file, 6),
                new SwitchStmt(nullptr,
                               new BlockStmt(statements({new SwitchLabelStmt(defaultLabel, nullptr, file, 7),
                                                         new LabelStmt(nullptr, nullptr, file, 7),
                                                         new LabelStmt(textLabel, nullptr, file, 7)}),
                                             file, 7),
                               file, 7),
                new TryBlockStmt(nullptr, statements({new CatchStmt(nullptr, nullptr, file, 8)}), nullptr, file, 8),
                new TryBlockStmt(new BlockStmt(nullptr, file, 8),
                                 statements({new CatchStmt(new ParmDecl(nullptr, nullptr, file, 8), nullptr, file, 8)}),
                                 nullptr, file, 8),
                new DeclStmt(new NodeList(unnamedVariable, nullptr), file, 9),
                new CompoundStmt(new ComponentRef(nullptr, nullptr), file, 10),
                new CompoundStmt(new ComponentRef(unnamedVariable, nullptr), file, 10),
                new BlockStmt(nullptr, file, 11),
            }),
            file, 1);
        // This switch outlives the test, so its value is kept and put back after the loop. The
        // checks in between are EXPECT macros, which do not leave the function, so a failed one
        // does not skip the restore.
        int saved = runningKovra;
        runningKovra = 0;
        // Declared before the channel, which is given its address, and therefore destroyed after
        // it.
        RecordingSink sink;
        JavaMessageStrategy channel(&sink);
        SuppressList none;
        for (const NamedMaker& rule : allRules()) {
            SCOPED_TRACE(rule.name);
            // One sink serves all the rules; without this, the reports of rule16 would be counted
            // against the rules after it.
            sink.clear();
            // The visitor is made for this one walk, while the tree is shared by all rules, so a
            // rule that altered it would disturb the ones that follow.
            tree->visit(*rule.make("Broken.java", channel, none, false));
            // Converted to std::string because comparing the plain pointer with a literal would
            // compare addresses, not characters.
            if (std::string(rule.name) == "rule78")
                EXPECT_EQ(sink.linesAndTexts(),
                          std::vector<std::string>{"7: Don't use Textlabel '' inside \"switch\" statement"});
            else if (std::string(rule.name) == "rule16")
                EXPECT_EQ(sink.linesAndTexts(), std::vector<std::string>{"4: Missing \"default:\" label"});
            else
                EXPECT_EQ(sink.linesAndTexts(), std::vector<std::string>{});
        }
        runningKovra = saved;
    }
    ParseTreeComponent::disconnect();
}

}  // namespace
