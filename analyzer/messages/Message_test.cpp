// Tests of the message and format handles and of the general format nodes.
#include "Message.h"
#include "MessageFormatNodes.h"
#include "MessagesTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks how message and format handles share and free their bodies, then what the format nodes
// render. The handle tests read reference counts and the static live counters of the test bodies,
// with inner scopes ending handles at known points. The message tests compare with a count taken
// at their start, whereas the format tests expect the counter to return to exactly zero, so a
// counted format that leaked from an earlier test would make them fail too. The node tests
// evaluate layouts against a message with fixed keys.
TEST(MessagesMessageHandles, CopiesShareTheBodyAndTheLastOneFreesIt)
{
    int before = TestMessage::liveCount();
    {
        Message first = TestMessage::make({{"a", "1"}});
        EXPECT_EQ(first.refCount(), 1);
        {
            Message second = first;
            EXPECT_EQ(first.refCount(), 2);
            EXPECT_EQ(second.get(), first.get());
        }
        EXPECT_EQ(first.refCount(), 1);
        EXPECT_EQ(TestMessage::liveCount(), before + 1);
    }
    EXPECT_EQ(TestMessage::liveCount(), before);
}

TEST(MessagesMessageHandles, AssignmentAddsBeforeReleasingSoSelfAssignmentIsHarmless)
{
    int before = TestMessage::liveCount();
    Message m = TestMessage::make({});
    // The alias names the same handle, making the next line a self-assignment. Releasing first
    // would take the count from 1 to 0 and free the body that is about to be kept.
    Message& alias = m;
    m = alias;
    EXPECT_EQ(m.refCount(), 1);
    EXPECT_EQ(TestMessage::liveCount(), before + 1);

    Message other = TestMessage::make({});
    m = other;  // the first body goes
    // Two bodies were made and the first lost its only handle, which leaves one above the starting
    // count.
    EXPECT_EQ(TestMessage::liveCount(), before + 1);
    EXPECT_EQ(other.refCount(), 2);

    MessageFormat f(new CountedFormat("x"));
    MessageFormat& fAlias = f;
    f = fAlias;
    EXPECT_EQ(f.refCount(), 1);
    MessageFormat nullFormat;
    // Assigning a null handle drops the only reference to the node and so frees it.
    f = nullFormat;
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(CountedFormat::liveCount(), 0);
}

TEST(MessagesMessageHandles, TreesAreFreedFromTheRootDown)
{
    {
        std::vector<MessageFormat> children{MessageFormat(new CountedFormat("a")),
                                            MessageFormat(new CountedFormat("b"))};
        MessageFormat list = MessageFormatList::create(children);
        MessageFormat cond = MessageFormatCond::create("k", list, MessageFormat(new CountedFormat("c")));
        children.clear();  // the list holds its own references
        // "a" and "b" live on through the list and "c" through the condition, which makes three.
        EXPECT_EQ(CountedFormat::liveCount(), 3);
        // The key is answered with an empty text, which still selects the first branch, the list.
        EXPECT_EQ(cond.evaluate(TestMessage::make({{"k", ""}})), "ab");
    }
    // Locals go in reverse order: cond frees "c" and drops its reference to the list, then the
    // list handle drops the last one, and "a" and "b" go with it.
    EXPECT_EQ(CountedFormat::liveCount(), 0);
}

TEST(MessagesFormatNodes, RenderTable)
{
    Message m = TestMessage::make({{"file", "a/B.java"}, {"line", "12"}, {"empty", ""}});
    std::vector<MessageFormat> none;
    // The null child adds nothing, so "x" and "12" join to "x12".
    std::vector<MessageFormat> withNull{MessageFormatConstant::create("x"), MessageFormat(),
                                        MessageFormatLookup::create("line")};
    // The message has no "error" key, so the condition at the end yields "warning".
    std::vector<MessageFormat> layout{MessageFormatLookup::create("file"), MessageFormatConstant::create(":"),
                                      MessageFormatLookup::create("line"), MessageFormatConstant::create(": "),
                                      MessageFormatCond::create("error", MessageFormatConstant::create("error"),
                                                                MessageFormatConstant::create("warning"))};
    struct Row {
        const char* what;
        MessageFormat format;
        const char* expected;
    } rows[] = {
        {"constant", MessageFormatConstant::create("text"), "text"},
        {"lookup answered", MessageFormatLookup::create("line"), "12"},
        {"lookup answered empty", MessageFormatLookup::create("empty"), ""},
        {"lookup unanswered", MessageFormatLookup::create("class"), "<UNKNOWN:class>"},
        {"cond answered",
         MessageFormatCond::create("line", MessageFormatConstant::create("yes"), MessageFormatConstant::create("no")),
         "yes"},
        {"cond answered empty",
         MessageFormatCond::create("empty", MessageFormatConstant::create("yes"), MessageFormatConstant::create("no")),
         "yes"},
        {"cond unanswered",
         MessageFormatCond::create("nope", MessageFormatConstant::create("yes"), MessageFormatConstant::create("no")),
         "no"},
        {"cond null first branch",
         MessageFormatCond::create("line", MessageFormat(), MessageFormatConstant::create("no")), ""},
        {"cond null second branch",
         MessageFormatCond::create("nope", MessageFormatConstant::create("yes"), MessageFormat()), ""},
        {"null handle", MessageFormat(), ""},
        {"empty list", MessageFormatList::create(none), ""},
        {"list with a null child", MessageFormatList::create(withNull), "x12"},
        {"layout", MessageFormatList::create(layout), "a/B.java:12: warning"},
        {"constructed directly", MessageFormat(new MessageFormatLookup("file")), "a/B.java"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.format.evaluate(m), row.expected) << row.what;
}

TEST(MessagesFormatNodes, ListCopiesTheCallersVector)
{
    std::vector<MessageFormat> parts{MessageFormatConstant::create("a")};
    MessageFormat list = MessageFormatList::create(parts);
    parts.push_back(MessageFormatConstant::create("b"));
    // Neither growing the vector nor replacing its element reaches the list, whose own reference
    // keeps the node "a" alive.
    parts[0] = MessageFormatConstant::create("z");
    EXPECT_EQ(list.evaluate(TestMessage::make({})), "a");
}

}  // namespace
