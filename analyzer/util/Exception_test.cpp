// Tests of the error classes, located exceptions and the check hooks.
#include "Exception.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "Error.h"
#include "Fatal.h"
#include "Firewall.h"
#include <cassert>  // included again on purpose: the hook must survive a later <cassert>

namespace {

// Checks that CError shares instances, that exceptions give matching text through their different
// outputs, and that the check hooks return without ending the program. Reports to standard error
// are captured and compared in full.
TEST(ExceptionTest, CErrorIsSharedPerNumber)
{
    CError* first = CError::error(2);
    EXPECT_EQ(first, CError::error(2));
    EXPECT_NE(first, CError::error(13));
    EXPECT_EQ(first->message(), std::strerror(2));
}

TEST(ExceptionTest, IOExceptionJoinsOperationAndCause)
{
    IOException e("unix/PathnameBase", 42, "$Id: rev $", "getcwd", *CError::error(ENOENT));
    EXPECT_EQ(e.message(), std::string("getcwd: ") + std::strerror(ENOENT));
    std::ostringstream os;
    os << e;
    EXPECT_EQ(os.str(), "unix/PathnameBase:42: getcwd: " + std::string(std::strerror(ENOENT)) + "\n$Id: rev $\n");
    EXPECT_EQ(e.printString(), os.str());

    // notify writes the same lines as print and then adds the support-contact line.
    testing::internal::CaptureStderr();
    e.notify();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "unix/PathnameBase:42: getcwd: " + std::string(std::strerror(ENOENT)) + "\n$Id: rev $\n" +
                  support_contact_line());
}

TEST(ExceptionTest, PlainExceptionAndLongReports)
{
    Exception e("f.cpp", 7, "r");
    EXPECT_EQ(e.message(), "generic exception");
    EXPECT_EQ(e.printString(), "f.cpp:7: generic exception\nr\n");

    // big keeps a pointer to this text, not a copy, so longName has to live until the last
    // printString.
    std::string longName(5000, 'n');
    Exception big(longName.c_str(), 1, "r");
    // The cut at 4095 falls inside the 5000-character name, so the line number and message do not
    // appear in the result.
    EXPECT_EQ(big.printString().size(), 4095u);
    EXPECT_EQ(big.printString(), longName.substr(0, 4095));
}

TEST(ExceptionTest, HooksDoNothing)
{
    int* none = nullptr;
    // The parentheses around Firewall::assert below keep a function-like assert macro from
    // expanding there, because the name is not directly followed by an opening parenthesis.
    Firewall::hit(__FILE__, __LINE__, "test", "fmt %d", 1);
    (Firewall::assert)(false, __FILE__, __LINE__, "test");
    (Firewall::assert)(none, __FILE__, __LINE__, "test");
    (Firewall::assert)(static_cast<const void*>(none), __FILE__, __LINE__, "test");
    Debug::out(__FILE__, __LINE__, "test", "%s", "text");
    assert(none == nullptr);
    SUCCEED();
}

}  // namespace
