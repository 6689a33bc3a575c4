// Tests of the message centre's registry of sinks and sessions.
#include "JavaMessage.h"
#include "MessageCenter.h"
#include "MessagesTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The registry is process-wide; each test starts from empty tables.
class MessagesMessageCenterTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    // The sinks are mostly locals of the test body and are already gone at this point. That is
    // fine because clear() only drops their pointers and never calls through them.
    void TearDown() override { clear(); }
    static void clear()
    {
        // Each delete shortens the table, since the session's destructor removes its own entry;
        // that is what ends the loop. It also means that every listed session must have been
        // created with new.
        while (!MessageCenter::sessions().empty())
            delete MessageCenter::sessions().back();
        MessageCenter::strategies().clear();
        MessageCenter::strategyNames().clear();
    }
    static std::string dump()
    {
        std::ostringstream out;
        MessageCenter::dump(out);
        return out.str();
    }
};

TEST_F(MessagesMessageCenterTest, ConnectingTwiceKeepsOneSinkAndOneSession)
{
    RecordingSink sink;
    MessageCenterSession* first = MessageCenter::connect("parser", &sink);
    MessageCenterSession* second = MessageCenter::connect("parser", &sink);
    EXPECT_EQ(first, second);
    EXPECT_EQ(MessageCenter::strategies().size(), 1u);
    EXPECT_EQ(MessageCenter::sessions().size(), 1u);
    // The sink was connected without a name, so its line holds only the indentation and nothing
    // follows the session's colon.
    EXPECT_EQ(dump(), "Strategies\n    \nSessions\n    parser : \n");
    first->post(JavaMessage::warning("through the session"));
    EXPECT_EQ(sink.texts, std::vector<std::string>{"through the session"});
}

TEST_F(MessagesMessageCenterTest, RepointingNamingAndLookingUp)
{
    RecordingSink a;
    RecordingSink b;
    MessageCenterSession* session = MessageCenter::connect("rules", &a);
    // Same session name with another sink: the session moves to b, but a stays in the table, hence
    // two strategies below.
    MessageCenter::connect("rules", &b);
    EXPECT_EQ(session->strategy(), &b);
    EXPECT_EQ(MessageCenter::strategies().size(), 2u);

    MessageCenter::attachStrategy(&a, "alpha");
    MessageCenter::attachStrategy(&a, "");  // keeps the name
    EXPECT_EQ(getStrategyName(&a), "alpha");
    EXPECT_EQ(MessageCenter::lookupStrategy("alpha"), &a);
    EXPECT_EQ(MessageCenter::lookupStrategy("beta"), nullptr);
    RecordingSink stranger;
    EXPECT_EQ(getStrategyName(&stranger), "<Unknown>");

    // No sink is called "beta", so the result is null, and the next check shows that no session
    // was left behind.
    EXPECT_EQ(MessageCenter::connect("other", std::string("beta")), nullptr);
    EXPECT_EQ(MessageCenter::lookupSession("other"), nullptr);
    // Connecting by name finds a through its registered name and moves the existing session back
    // to it.
    MessageCenterSession* byName = MessageCenter::connect("rules", std::string("alpha"));
    EXPECT_EQ(byName, session);
    EXPECT_EQ(session->strategy(), &a);
    EXPECT_EQ(MessageCenter::sessions().size(), 1u);
}

TEST_F(MessagesMessageCenterTest, DumpShowsMissingSinksAndDestroyedSessionsLeave)
{
    RecordingSink sink;
    MessageCenter::attachStrategy(&sink, "stderr");
    MessageCenterSession* bare = MessageCenter::connect("bare", &sink);
    // From here on the session must not be posted to, as post() calls through the sink pointer;
    // dump only prints it.
    bare->strategy(nullptr);
    MessageCenter::connect("named", std::string("stderr"));
    EXPECT_EQ(dump(), "Strategies\n    stderr\nSessions\n    bare : <No strategy!>\n    named : stderr\n");

    delete bare;
    EXPECT_EQ(MessageCenter::lookupSession("bare"), nullptr);
    EXPECT_NE(MessageCenter::lookupSession("named"), nullptr);
    EXPECT_EQ(MessageCenter::strategies().size(), 1u);  // the sink stays registered

    // Built directly instead of through connect, so it is not listed. This matters for a local
    // object, which clear() would otherwise try to delete.
    MessageCenterSession unregistered("loose", &sink);
    EXPECT_EQ(MessageCenter::sessions().size(), 1u);
}

TEST_F(MessagesMessageCenterTest, DefaultStrategyWritesToStandardError)
{
    MessageCenterSession* session = MessageStrategy::newDefaultStrategy("default");
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(MessageCenter::lookupSession("default"), session);
    // Capturing starts right before the post, so the comparison covers the output of that one
    // message.
    testing::internal::CaptureStderr();
    session->post(JavaMessage::warning("no layout"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "No message format!\n");
    // The sink has to be fetched while the session still exists. Its pointer stays in the strategy
    // table after the delete, until TearDown empties the table without using it.
    MessageStrategy* sink = session->strategy();
    delete session;
    delete sink;
}

}  // namespace
