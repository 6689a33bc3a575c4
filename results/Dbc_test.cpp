// Contract-violation classification: tags of the five contract exceptions, their texts, and whether a
// precondition violation came from the tested method's own check.
#include <gtest/gtest.h>

#include "Dbc.h"
#include "JBException.h"
#include "JBTestSupport.h"

#include <memory>
#include <string>

namespace {

// Checks contract classification by building exceptions with chosen class names and stack frames
// and comparing the answers with tables of expected values. withFrames turns a list of method
// names, innermost first, into an exception; an empty list gives no trace at all instead of an
// empty one. The first two tests use exceptions made in memory, while the last writes each one to
// a file and reads it back before asking. Each test starts the results store before it builds an
// exception.
JBException* withFrames(const char* className, std::initializer_list<const char*> methods)
{
    JBStackTrace* trace = nullptr;
    if (methods.size() > 0) {
        trace = new JBStackTrace();
        for (const char* method : methods)
            trace->add(new JBSrcInfo("C.java", 1, method, nullptr, nullptr));
    }
    return new JBException(className, nullptr, trace);
}

TEST(Dbc, TagsAndTexts)
{
    jbtest::startStore();
    struct Row {
        const char* className;
        int tag;
        const char* text;
    } rows[] = {
        {"fennimart.PreException", 1, "@pre"},
        {"fennimart.PostException", 2, "@post"},
        {"fennimart.InvariantException", 3, "@invariant"},
        {"fennimart.ConcurrencyException", 4, "@concurrency"},
        {"fennimart.AssertException", 5, "@assert"},
        {"java.lang.Error", 0, "@{no_dbc}"},
    };
    for (const Row& row : rows) {
        // No trace is given, so the tag can come only from the class name.
        JBException e(row.className, nullptr, nullptr);
        EXPECT_EQ(Dbc::getTag(&e), row.tag) << row.className;
        EXPECT_STREQ(Dbc::tagString(row.tag), row.text);
        EXPECT_EQ(Dbc::isPreViolation(&e), row.tag == 1);
    }
    // 6 lies just past the highest tag and gets the same text as tag 0.
    EXPECT_STREQ(Dbc::tagString(6), "@{no_dbc}");
    EXPECT_STREQ(Dbc::DBC_ORIG, "$dbc$orig");
    EXPECT_EQ(Dbc::DBC_ORIG_LEN, 9);
}

TEST(Dbc, PreViolationOfTheTestedMethod)
{
    jbtest::startStore();
    struct Row {
        const char* className;
        std::initializer_list<const char*> frames;  // innermost first
        bool expected;
    } rows[] = {
        {"fennimart.PreException", {"p.C.m$dbc$pre", "p.C.m"}, true},
        {"fennimart.PreException", {"p.C.x$dbc$pre", "p.C.<init>", "p.C.<init>"}, true},
        {"fennimart.PreException", {"p.C.<init>$dbc$pre", "p.C.m"}, true},
        {"fennimart.PreException", {"p.C.<init>", "p.C.m"}, false},
        {"fennimart.PreException", {"p.C.m$dbc$pre"}, false},
        {"fennimart.PreException", {}, false},
        {"fennimart.PostException", {"p.C.m$dbc$pre", "p.C.m"}, false},
        {"fennimart.PreException", {"p.C.a", "p.C.m$dbc$pre", "p.C.m"}, true},
    };
    // The expected values turn on the outer end of the trace: a check with no caller frame is
    // false, a run of constructor frames outside the check is still true, and a further frame
    // inside the check does not matter.
    for (const Row& row : rows) {
        std::unique_ptr<JBException> e(withFrames(row.className, row.frames));
        EXPECT_EQ(Dbc::isPreViolationOfTestedMethod(e.get()), row.expected) << row.frames.size();
    }
}

// Frames read back from a results file may carry no method name: they end with nothing, so the test of
// the outermost frames goes on without reading a missing text.
TEST(Dbc, FramesReadWithoutMethodNames)
{
    const std::string& home = jbtest::startStore();
    struct Row {
        std::initializer_list<const char*> frames;  // innermost first; null: a frame without a method name
        bool expected;
    } rows[] = {
        {{nullptr, nullptr}, false},
        {{"p.C.m$dbc$pre", nullptr}, true},
        {{nullptr, "p.C.<init>"}, false},
        {{"p.C.m$dbc$pre", nullptr, "p.C.<init>"}, false},
        {{nullptr, "p.C.<init>", "p.C.<init>"}, false},
    };
    int n = 0;
    for (const Row& row : rows) {
        std::unique_ptr<JBException> written(withFrames("fennimart.PreException", row.frames));
        // The counter gives each row its own file, frames0 to frames4, and is already one higher
        // when it appears in the failure message below.
        std::string path = home + "/frames" + std::to_string(n++);
        jbtest::writeObject(path, written.get());
        std::string error;
        std::unique_ptr<u_Object> read(jbtest::readObject(path, &error));
        ASSERT_NE(read, nullptr) << error;
        auto* e = static_cast<JBException*>(read.get());
        ASSERT_NE(e->stackTrace, nullptr);
        // Makes sure the round trip kept a missing name as null; if it came back as an empty text,
        // the row would no longer test the null case.
        EXPECT_EQ(e->stackTrace->getSrcInfo(0)->method == nullptr, *row.frames.begin() == nullptr);
        EXPECT_EQ(Dbc::isPreViolationOfTestedMethod(e), row.expected) << n;
    }
}

}  // namespace
