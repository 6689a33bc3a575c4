// The enforcer registry and the host vocabulary: which enforcer components reach, word look-up by binary
// search and property look-up ignoring case.
#include "RuleEnforcer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ToyHost.h"

using toyhost::ToyEnforcer;

namespace {

// Checks the registry through construction, touching and destruction of enforcers, then word and
// property look-ups and typed accessors on a toy host. The registry test compares a copied vector,
// newest or last touched enforcer first. It depends on the list being empty beforehand, so every
// enforcer here lives inside its test's scope.
std::vector<RuleEnforcer*> registry()
{
    return {RuleEnforcer::getEnforcers()->begin(), RuleEnforcer::getEnforcers()->end()};
}

TEST(RuleEnforcerTest, TheFirstRegisteredEnforcerServesEveryRule)
{
    ASSERT_EQ(RuleEnforcer::getTheEnforcer(), nullptr);
    {
        ToyEnforcer unregistered(false);
        EXPECT_EQ(RuleEnforcer::getTheEnforcer(), nullptr);
        EXPECT_TRUE(registry().empty());
        // On the heap so that it can be destroyed while second, built later, is still alive.
        auto first = std::make_unique<ToyEnforcer>();
        ToyEnforcer second;
        EXPECT_EQ(RuleEnforcer::getTheEnforcer(), first.get());
        EXPECT_EQ(registry(), (std::vector<RuleEnforcer*>{&second, first.get()}));

        RuleEnforcer::touchEnforcer(first.get());
        EXPECT_EQ(registry(), (std::vector<RuleEnforcer*>{first.get(), &second}));
        // It is already in front, so this call takes the early return and the order stays.
        RuleEnforcer::touchEnforcer(first.get());
        EXPECT_EQ(registry(), (std::vector<RuleEnforcer*>{first.get(), &second}));

        first.reset();
        EXPECT_EQ(RuleEnforcer::getTheEnforcer(), nullptr);
        EXPECT_EQ(registry(), std::vector<RuleEnforcer*>{&second});
        // Becomes theEnforcer although second is older and still listed, because the pointer was
        // null when it was constructed.
        ToyEnforcer third;
        EXPECT_EQ(RuleEnforcer::getTheEnforcer(), &third);
    }
    EXPECT_EQ(RuleEnforcer::getTheEnforcer(), nullptr);
    EXPECT_TRUE(registry().empty());
}

TEST(RuleEnforcerTest, WordsAreFoundByBinarySearch)
{
    ToyEnforcer host;
    for (int i = 0; i < toyhost::wordCount(); i++) {
        const NodeLookup* row = host.lookup(toyhost::words()[i].word);
        EXPECT_EQ(row, &toyhost::words()[i]);
    }
    for (const char* missing : {"", "a", "Class", "classes", "zzzz", "method "})
        EXPECT_EQ(host.lookup(missing), nullptr) << missing;

    ToyEnforcer empty(false, false);
    EXPECT_EQ(empty.lookup("class"), nullptr);

    // Upper case sorts before lower case in strcmp. The search for class passes Class at row 0,
    // falls short of method at row 1 and ends with nothing.
    static const NodeLookup upper[] = {{"Class", 0, nullptr, nullptr}, {"method", 1, nullptr, nullptr}};
    empty.setLookupTable(upper, 2);
    EXPECT_EQ(empty.lookup("class"), nullptr);
    EXPECT_EQ(empty.lookup("method"), &upper[1]);

    static const NodeLookup twice[] = {
        {"a", 0, nullptr, nullptr}, {"b", 1, nullptr, nullptr}, {"b", 2, nullptr, nullptr}};
    empty.setLookupTable(twice, 3);
    // Either duplicate may be hit, so only the word is compared; with three rows the first probe,
    // at row 1, already matches.
    ASSERT_NE(empty.lookup("b"), nullptr);
    EXPECT_EQ(std::strcmp(empty.lookup("b")->word, "b"), 0);
}

TEST(RuleEnforcerTest, PropertiesAreFoundPerKindIgnoringCase)
{
    ToyEnforcer host;
    Property* name = host.lookupProperty(toyhost::MethodKind, "NaMe");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->name, "name");
    EXPECT_EQ(name, host.lookupProperty(toyhost::ClassKind, "name"));
    EXPECT_EQ(host.lookupProperty(toyhost::ExpressionKind, "name"), nullptr);
    // One name, two types: size is a number for fields and text for statements.
    EXPECT_EQ(host.lookupProperty(toyhost::FieldKind, "size")->kind, NumberKind);
    EXPECT_EQ(host.lookupProperty(toyhost::StatementKind, "size")->kind, TextKind);
    EXPECT_EQ(host.lookupProperty(-1, "name"), nullptr);
    // KindCount is one past the last kind and so the first index refused.
    EXPECT_EQ(host.lookupProperty(toyhost::KindCount, "name"), nullptr);
    ToyEnforcer bare(false, false);
    EXPECT_EQ(bare.lookupProperty(0, "name"), nullptr);
}

TEST(RuleEnforcerTest, AccessorsAreHandedOutInTheirKindsSignatureOnly)
{
    ToyEnforcer host;
    Property* abstract = host.lookupProperty(toyhost::MethodKind, "abstract");
    EXPECT_NE(abstract->booleanAccessor(), nullptr);
    EXPECT_EQ(abstract->textAccessor(), nullptr);
    EXPECT_EQ(abstract->numberAccessor(), nullptr);
    toyhost::ToyNode node{.kind = toyhost::MethodKind, .name = "run", .isAbstract = true, .lines = 12};
    EXPECT_TRUE(abstract->booleanAccessor()(&node));
    EXPECT_STREQ(host.lookupProperty(toyhost::MethodKind, "name")->textAccessor()(&node), "run");
    // Starts false, so the true below has to come from the accessor.
    bool valid = false;
    EXPECT_EQ(host.lookupProperty(toyhost::MethodKind, "lines")->numberAccessor()(&node, valid), 12);
    EXPECT_TRUE(valid);
    EXPECT_EQ(host.getNodeID(&node), toyhost::MethodKind);
}

}  // namespace
