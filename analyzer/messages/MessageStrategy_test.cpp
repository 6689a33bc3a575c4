// Tests of the output sinks.
#include "MessageFormatNodes.h"
#include "MessageStrategy.h"
#include "MessagesTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Drives the sinks with small test messages and compares the text written or the messages that
// reach recording sinks. FixedFilter gives a fixed verdict and counts how often it was asked,
// which separates a refused message from one that was never tested. lineLayout supplies a layout
// that appends "!" to the message text, so output made by the sink's layout is told apart from
// other output.
class FixedFilter : public FilterStrategy {
public:
    FixedFilter(MessageStrategy* target, bool admit) : FilterStrategy(target), admit_(admit) { }
    bool _accept(Message) override
    {
        ++asked;
        return admit_;
    }
    int asked = 0;

private:
    bool admit_;
};

MessageFormat lineLayout()
{
    std::vector<MessageFormat> parts{MessageFormatLookup::create("message"), MessageFormatConstant::create("!")};
    return MessageFormatList::create(parts);
}

TEST(MessagesStreamStrategy, WritesEachRenderedMessageWithOneNewline)
{
    std::ostringstream out;
    {
        StreamStrategy sink(out);
        sink.post(TestMessage::make({{"message", "first"}}));  // no layout yet
        sink.format(lineLayout());
        // getFormat returns a handle of its own, so the layout stays referenced while the sink
        // replaces its handle.
        sink.format(sink.getFormat());  // giving it its own layout again is harmless
        sink.post(TestMessage::make({{"message", "second"}}));
        // The message's own layout wins over the sink's, hence "own" and not "third!".
        sink.post(Message(new TestMessage({{"message", "third"}}, MessageFormatConstant::create("own"))));
    }
    // The sink is destroyed by now, and the stream must still accept text.
    out << "still usable";
    EXPECT_EQ(out.str(), "No message format!\nsecond!\nown\nstill usable");
}

TEST(MessagesFilterStrategy, AdmitsOrDropsAndCanBeRepointed)
{
    RecordingSink first;
    RecordingSink second;
    FixedFilter refusing(&first, false);
    refusing.post(TestMessage::make({{"message", "x"}}));
    EXPECT_EQ(refusing.asked, 1);
    EXPECT_TRUE(first.texts.empty());

    {
        FixedFilter admitting(&first, true);
        admitting.post(TestMessage::make({{"message", "a"}}));
        EXPECT_EQ(admitting.strategy(&second), &first);
        admitting.post(TestMessage::make({{"message", "b"}}));
    }
    EXPECT_EQ(first.texts, std::vector<std::string>{"a"});
    EXPECT_EQ(second.texts, std::vector<std::string>{"b"});
}

TEST(MessagesTeeStrategy, PostsToBothInOrderEvenTheSameSinkTwice)
{
    RecordingSink a;
    RecordingSink b;
    TeeStrategy tee(&a, &b);
    tee.post(TestMessage::make({{"message", "m"}}));
    EXPECT_EQ(a.texts.size(), 1u);
    EXPECT_EQ(b.texts.size(), 1u);

    RecordingSink same;
    TeeStrategy twice(&same, &same);
    twice.post(TestMessage::make({{"message", "m"}}));
    EXPECT_EQ(same.texts.size(), 2u);

    NullStrategy null;
    Message kept = TestMessage::make({});
    null.post(kept);
    // post takes the message by value, so the count rises during the call and falls back to 1.
    EXPECT_EQ(kept.refCount(), 1);  // no sink keeps a message
}

TEST(MessagesDebugStrategy, ListsEveryKeyAndMarksUnansweredOnes)
{
    std::ostringstream out;
    DebugStrategy debug(out);
    // "ghost" is listed without a value, so its lookup fails, while "line" is answered with an
    // empty one.
    debug.post(
        Message(new TestMessage({{"file", "F.java"}, {"line", ""}}, MessageFormat(), {"file", "line", "ghost"})));
    EXPECT_EQ(out.str(), "TestMessage\n  file --> F.java\n  line --> \n  ghost --> Failed!\n");
}

}  // namespace
