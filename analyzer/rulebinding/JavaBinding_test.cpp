// The binding's pieces that need no parsed source: the file-name property, the superclass and
// interface enumerations (order, and an end on cyclic declarations), the violation message's keys, an
// accessor handed a node of another class, and rule files that once crashed the analyser at load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbstractInterface.h"
#include "ConstantNode.h"
#include "DeclNode.h"
#include "Identifier.h"
#include "JavaClientCreator.h"
#include "JavaClients.h"
#include "JavaMessageStrategy.h"
#include "JavaRuleEnforcer.h"
#include "NodeList.h"
#include "SearchEnumeration.h"
#include "SuppressList.h"
#include "MessageStrategy.h"
#include "TessRule.h"

namespace {

LocalClass* newClass(const char* name) { return new LocalClass(nullptr, Identifier::create(name), "T.java", 1); }
LocalInterface* newInterface(const char* name)
{
    return new LocalInterface(nullptr, Identifier::create(name), "T.java", 1);
}

std::vector<std::string> names(Enumeration* elements)
{
    std::vector<std::string> found;
    for (int guard = 0; elements->hasMoreElements() && guard < 100; ++guard)
        found.push_back(JavaClients::getName(elements->nextElement()));
    delete elements;
    return found;
}

TEST(JavaBinding, FileNameProperty)
{
    JavaRuleEnforcer enforcer(true, true);
    ASSERT_EQ(theJavaEnforcer(), &enforcer);
    NullStrategy sink;
    JavaMessageStrategy channel(&sink);
    SuppressList suppressions;
    const struct {
        const char* file;
        const char* property;
    } rows[] = {
        {"a/b/Foo.java", "Foo"}, {"Foo.java", "Foo.java"}, {"dir\\Bar.java", "Bar"},
        {"src/Foo.jav", "Fo"},   {"src/A.b", "A.b"},       {"", ""},
    };
    for (const auto& row : rows) {
        enforcer.check(row.file, channel, suppressions, false, nullptr);
        EXPECT_STREQ(JavaClients::getFilename(nullptr), row.property) << row.file;
        EXPECT_EQ(enforcer.getFile(), row.file);
    }
}

TEST(JavaBinding, AncestorsAndInterfacesInOrder)
{
    LocalClass* object = newClass("Object");
    LocalClass* base = newClass("Base");
    LocalClass* derived = newClass("Derived");
    base->setSuper(object);
    derived->setSuper(base);
    LocalInterface* i0 = newInterface("I0");
    LocalInterface* i1 = newInterface("I1");
    LocalInterface* i2 = newInterface("I2");
    i1->setImplements(new UserTypeList(i0, nullptr));
    derived->setImplements(new UserTypeList(i1, new UserTypeList(i2, nullptr)));

    EXPECT_EQ(names(JavaClients::getClassAncestors(derived)), (std::vector<std::string>{"Base", "Object"}));
    EXPECT_EQ(names(JavaClients::getClassAncestors(base)), (std::vector<std::string>{"Object"}));
    EXPECT_EQ(names(JavaClients::getInterfaceAncestors(derived)), (std::vector<std::string>{"I1", "I0", "I2"}));
    EXPECT_EQ(names(JavaClients::getInterfaceAncestors(object)), (std::vector<std::string>{}));
    EXPECT_EQ(names(new AncestorEnumeration(nullptr)), (std::vector<std::string>{}));

    // Declarations that go round in circles end.
    LocalClass* a = newClass("A");
    LocalClass* b = newClass("B");
    a->setSuper(b);
    b->setSuper(a);
    EXPECT_EQ(names(JavaClients::getClassAncestors(a)), (std::vector<std::string>{"B", "A"}));
    LocalInterface* j = newInterface("J");
    LocalInterface* k = newInterface("K");
    j->setImplements(new UserTypeList(k, nullptr));
    k->setImplements(new UserTypeList(j, nullptr));
    a->setImplements(new UserTypeList(j, nullptr));
    EXPECT_EQ(names(JavaClients::getInterfaceAncestors(a)), (std::vector<std::string>{"J", "K", "J"}));
}

TEST(JavaBinding, JavadocPercentageAndConstantTexts)
{
    // Two members and, last, the implicit constructor, which is not counted: 2 comments over 3 is 66.
    LocalClass* type = newClass("Documented");
    type->setFields(
        new NodeList(BooleanConstant::theTrue, new NodeList(BooleanConstant::theFalse,
                                                            new NodeList(new ImplicitConstructorDecl(type), nullptr))));
    type->increaseNumberOfJavadoc();
    type->increaseNumberOfJavadoc();
    bool valid = false;
    EXPECT_EQ(JavaClients::percentOfJavadoc(type, valid), 66);
    EXPECT_TRUE(valid);
    EXPECT_EQ(JavaClients::percentOfJavadoc(newClass("Bare"), valid), 0);

    const struct {
        const wchar_t* source;
        const char* representation;
    } rows[] = {{L"\"abc\"", "abc"}, {L"\"\"", ""}, {L"\"", "\""}, {L"\"a\\n\"", "a\\n"}, {L"\"\u00e9\"", ""}};
    for (const auto& row : rows) {
        StringConstant constant(row.source);
        EXPECT_STREQ(JavaClients::getConstantRepresentation(&constant), row.representation);
    }
}

// The Javadoc tag name is a property of tag-list cells; any other node has none.
TEST(JavaBinding, TagNameOfANodeOfAnotherClass)
{
    LocalClass* type = newClass("Tagless");
    EXPECT_EQ(JavaClients::getJavadocTagName(type), nullptr);
    EXPECT_STREQ(JavaClients::getJavadocTagName(nullptr), "");
}

// Rule files that once ended the analyser with a fatal signal while it loaded them: an output component in
// a condition slot is refused; a text test as the output of a rule for two node words, whose property only
// one of them has, is kept and reads each kind through that kind's own property.
TEST(JavaBinding, HostileRuleFilesLoadWithoutHarm)
{
    JavaRuleEnforcer enforcer(true, true);
    const std::string findings = std::string(BM_SOURCE_DIR) + "/rules/engine/testing/findings/";
    EXPECT_FALSE(enforcer.load((findings + "rule-output-as-condition.rule").c_str()));
    EXPECT_TRUE(enforcer.load((findings + "rule-output-other-kind-accessor.rule").c_str()));
}

TEST(JavaBinding, ViolationMessageKeys)
{
    JavaRuleEnforcer enforcer(true, true);
    NullStrategy sink;
    JavaMessageStrategy channel(&sink);
    SuppressList suppressions;
    enforcer.check("src/Foo.java", channel, suppressions, false, nullptr);
    JavaTessRule bare;
    Message message = RuleTesselMessage::create(&enforcer, &bare, "text");
    struct Row {
        const char* key;
        bool known;
        const char* value;
    } rows[] = {
        {"file", true, "src/Foo.java"},
        {"line", false, "unknown"},
        {"class", true, ""},
        {"item", false, ""},
        {"error description", false, ""},
        {"severity", false, ""},
        {"ruleset", true, "RuleTessel"},
        {"message", true, "text"},
        {"error", true, "t"},
        {"error body", false, "untouched"},
    };
    for (const Row& row : rows) {
        std::string value = "untouched";
        EXPECT_EQ(message->lookup(row.key, value), row.known) << row.key;
        EXPECT_EQ(value, row.value) << row.key;
    }
    std::vector<std::string> keys;
    message->enumerate(keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"file", "line", "class", "item", "error description", "error body",
                                              "ruleset", "severity", "error", "message"}));
    EXPECT_EQ(message->name(), "RuleTesselMessage");
}

}  // namespace
