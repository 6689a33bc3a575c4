// Tests of the parser message: the keys it answers from its parser while it is posted.
#include "JavaParser.h"
#include "JavaParserMessage.h"
#include "ParserTestSink.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The keys of every recorded message as they were while the message was posted: its kind, then
// " key=[value]" per listed key, " key=none" for a key it listed but did not answer.
std::vector<std::string> keyEntries(const RecordingSink& sink)
{
    // A key answered with an empty text is written as [], which keeps it apart from a key that was
    // listed but not answered.
    std::vector<std::string> entries;
    for (const RecordedMessage& message : sink.recorded) {
        std::string entry = message.kind;
        for (const std::string& key : message.keys)
            entry += " " + key + "=" + (message.answers(key) ? "[" + message.value(key) + "]" : "none");
        entries.push_back(entry);
    }
    return entries;
}

class ParserJavaParserMessage : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) { return dir_.write(name, text); }
    bmtest::TempDir dir_{"parsermsg_test_"};
};

TEST_F(ParserJavaParserMessage, SyntaxErrorKeys)
{
    std::string path = write("A.java", "class A {\n\n\n\n\n  void f() {\n    x = ) ;\n  }\n}\n");
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{});
    EXPECT_FALSE(parser.parse(path));
    ASSERT_EQ(keyEntries(handler).size(), 1u);
    EXPECT_EQ(keyEntries(handler)[0], "JavaParserMessage file=[" + path +
                                          "] line=[7] sourceline=[    x = ) ;] error=[t] message=[syntax error]");
}

TEST_F(ParserJavaParserMessage, LinePastTheEndHasNoSourceLine)
{
    // The file has one line, so a reported line of 5 lies past its end: sourceline is still listed
    // but not answered, and the message is posted all the same.
    std::string path = write("B.java", "class B {");
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{});
    parser._fileName = path;
    parser._reportLine = 5;
    parser._error("made up");
    parser._reportLine = 1;
    // The default settings drop this warning, so the sink ends up with the two errors.
    parser._warning("ignored while warnings are off");
    parser._error(std::string("first line"));
    ASSERT_EQ(keyEntries(handler).size(), 2u);
    EXPECT_EQ(keyEntries(handler)[0],
              "JavaParserMessage file=[" + path + "] line=[5] sourceline=none error=[t] message=[made up]");
    EXPECT_EQ(keyEntries(handler)[1],
              "JavaParserMessage file=[" + path + "] line=[1] sourceline=[class B {] error=[t] message=[first line]");
}

TEST_F(ParserJavaParserMessage, EnumerateAndOtherKeys)
{
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{});
    Message m = JavaParserMessage::create(false, &parser, "text");
    std::vector<std::string> keys;
    m->enumerate(keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"file", "line", "sourceline", "error", "message"}));
    std::string value = "unchanged";
    // Keys are matched with their case, so File is not file.
    EXPECT_FALSE(m->lookup("File", value));
    EXPECT_TRUE(m->lookup("error", value));
    // A message that is not an error still answers this key, with an empty text where an error
    // gives t.
    EXPECT_EQ(value, "");
    EXPECT_TRUE(m->lookup("line", value));
    EXPECT_EQ(value, "1");
    EXPECT_TRUE(m->lookup("file", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(m->lookup("sourceline", value));  // no file
}

}  // namespace
