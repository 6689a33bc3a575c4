// Tests of JavaMessage, JavaMetricMessage and the file-name format nodes.
#include "JavaMessage.h"
#include "JavaMetricMessage.h"
#include "MessagesTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <strstream>

namespace {

// Checks how message bodies answer keyed lookups and how two file-name formats turn a message into
// text. Lookups on a finished message go through this helper, which presets the value to
// "untouched", so a refused key can be told from one answered with an empty text. Messages come
// from the factories or from a body made with new, and in both cases the handle owns the body and
// frees it with the last copy. The format test builds its trees once and evaluates them against a
// new message for each table row.
std::string answer(const Message& m, const char* key, bool* answered = nullptr)
{
    std::string value = "untouched";
    bool found = m->lookup(key, value);
    if (answered)
        *answered = found;
    return value;
}

// A derived kind as the parser and the rules write them: its own keys first, then the base's.
class LocatedMessage : public JavaMessage {
public:
    LocatedMessage(bool isError, std::string text, std::string file)
        : JavaMessage(isError, std::move(text)), file_(std::move(file))
    { }
    // The derived key is tested first and the rest go to the base, so a kind that skips the final
    // call would stop answering "message" and "error".
    bool lookup(std::string key, std::string& value) const override
    {
        if (key == "file") {
            value = file_;
            return true;
        }
        return JavaMessage::lookup(key, value);
    }
    // The order of the two steps is the order in the result: the test below expects "file" ahead
    // of the base's "error" and "message".
    void enumerate(std::vector<std::string>& keys) const override
    {
        keys.push_back("file");
        JavaMessage::enumerate(keys);
    }

private:
    std::string file_;
};

TEST(MessagesJavaMessage, AnswersMessageAndErrorOnly)
{
    // The error column holds the expected text of the key, not whether it is answered: a warning
    // answers "error" with an empty text, an error with "t".
    struct Row {
        Message m;
        const char* text;
        const char* error;
    } rows[] = {
        {JavaMessage::warning("careful"), "careful", ""},
        {JavaMessage::error("broken"), "broken", "t"},
        {JavaMessage::create(true, "c"), "c", "t"},
        {JavaMessage::create(false, ""), "", ""},
    };
    // Rows are taken by reference because copying one would copy its Message and raise the count
    // to 2, failing the refCount check.
    for (const Row& row : rows) {
        bool answered = false;
        EXPECT_EQ(answer(row.m, "message", &answered), row.text);
        EXPECT_TRUE(answered);
        EXPECT_EQ(answer(row.m, "error", &answered), row.error);
        EXPECT_TRUE(answered);
        // A refused key must return false and also leave the caller's string as it was, so both
        // are checked.
        EXPECT_EQ(answer(row.m, "file", &answered), "untouched");
        EXPECT_FALSE(answered);
        EXPECT_EQ(row.m->name(), "JavaMessage");
        EXPECT_EQ(row.m.refCount(), 1);
    }
    // The list starts non-empty to show that enumerate appends after what is there instead of
    // clearing it.
    std::vector<std::string> keys{"already"};
    JavaMessage::warning("w")->enumerate(keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"already", "error", "message"}));
}

TEST(MessagesJavaMessage, DerivedKindsStillAnswerTheBaseKeys)
{
    // The handle adopts the count of 1 the body starts with, so the test needs no delete.
    Message m(new LocatedMessage(true, "text", "a/B.java"));
    EXPECT_EQ(answer(m, "file"), "a/B.java");
    EXPECT_EQ(answer(m, "message"), "text");
    EXPECT_EQ(answer(m, "error"), "t");
    std::vector<std::string> keys;
    m->enumerate(keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"file", "error", "message"}));
}

TEST(MessagesJavaMessage, FromStringStreamsHoldsExactlyTheWrittenText)
{
    std::ostringstream text;
    text << "line " << 42 << " bad";
    Message fromOstream = JavaMessage::error(text);
    EXPECT_EQ(answer(fromOstream, "message"), "line 42 bad");
    EXPECT_EQ(answer(fromOstream, "error"), "t");

    // No std::ends is written, so the strstream's buffer has no terminating null; the length 5
    // counts just the characters of "old 7".
    std::strstream old;
    old << "old " << 7;
    Message fromStrstream = JavaMessage::create(false, old);
    std::string value = answer(fromStrstream, "message");
    EXPECT_EQ(value, "old 7");
    EXPECT_EQ(value.size(), 5u);
    EXPECT_EQ(answer(fromStrstream, "error"), "");

    // A stream whose writes fail still gives exactly what it holds, also when that is nothing.
    std::strstream failed;
    failed << "kept";
    // The bad bit is set after "kept" has reached the buffer, so the text is there although the
    // stream now reports failure.
    failed.setstate(std::ios::badbit);
    EXPECT_EQ(answer(JavaMessage::warning(failed), "message"), "kept");
    // Nothing was ever written here, so the stream may not have a buffer at all; the message text
    // must still come out empty.
    std::strstream failedEmpty;
    failedEmpty.setstate(std::ios::badbit);
    EXPECT_EQ(answer(JavaMessage::warning(failedEmpty), "message"), "");

    std::ostringstream w;
    w << "warned";
    EXPECT_EQ(answer(JavaMessage::warning(w), "error"), "");
}

TEST(MessagesJavaMetricMessage, AnswersThirteenCountersInDecimal)
{
    // The first eleven values all differ, so two of them exchanged on the way from parameter to
    // key would show up; -1 shows that the sign is kept.
    Message m = JavaMetricMessage::warning(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1, 3);
    const char* keys[] = {"numClasses",      "numFinalClasses",  "numInterfaces",         "numMethods",
                          "numFinalMethods", "numStaticMethods", "numStaticFinalMethods", "numFields",
                          "numFinals",       "numStaticVar",     "numStaticFinalVar",     "numLinesParsed",
                          "numFiles"};
    const char* values[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "-1", "3"};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(answer(m, keys[i]), values[i]) << keys[i];
    // Starts as true so that the false expected below can only come from the lookup.
    bool answered = true;
    EXPECT_EQ(answer(m, "error", &answered), "untouched");
    EXPECT_FALSE(answered);
    answer(m, "message", &answered);
    EXPECT_FALSE(answered);
    std::vector<std::string> listed;
    m->enumerate(listed);
    ASSERT_EQ(listed.size(), 13u);
    EXPECT_EQ(listed.front(), "numClasses");
    EXPECT_EQ(listed.back(), "numFiles");
    EXPECT_EQ(m->name(), "JavaMetricMessage");

    // These are the two ends of the int32_t range, which must pass through the narrowing
    // unchanged. The lower one is written as a subtraction because 2147483648 does not fit a
    // 32-bit long.
    Message direct(new JavaMetricMessage(2147483647L, -2147483647L - 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(answer(direct, "numClasses"), "2147483647");
    EXPECT_EQ(answer(direct, "numFinalClasses"), "-2147483648");
}

TEST(MessagesFileNameFormats, BaseAndFullNameTable)
{
    MessageFormat base = BasenameFormat::create();
    MessageFormat full = FullnameFormat::create();
    // A slash at the very start does not split the name when it is the only one: "/x" stays "/x",
    // while "/src/A.java" gives "A.java". A trailing slash leaves an empty base name.
    struct Row {
        const char* file;  // null: the message has no "file"
        const char* base;
        const char* full;
    } rows[] = {
        {"a/b/C.java", "C.java", "a/b/C.java"},
        {"C.java", "C.java", "C.java"},
        {"/x", "/x", "/x"},
        {"/src/A.java", "A.java", "/src/A.java"},
        {"dir/", "", "dir/"},
        {"", "", ""},
        {nullptr, "", ""},
    };
    for (const Row& row : rows) {
        // For the null row the map stays empty, so the message is built without a "file" value;
        // both formats are expected to give an empty text for it, the same as for an empty file
        // name.
        std::map<std::string, std::string> values;
        if (row.file)
            values["file"] = row.file;
        Message m = TestMessage::make(values);
        EXPECT_EQ(base.evaluate(m), row.base) << (row.file ? row.file : "(none)");
        EXPECT_EQ(full.evaluate(m), row.full) << (row.file ? row.file : "(none)");
    }
}

}  // namespace
