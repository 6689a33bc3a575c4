// Tests of trace channels: selection by VERBOSE, by "v<name>" and by addActive, the line header, release
// mode, and the trace destination VL_CVERBOSE_OUTPUT (each in a child process).
#include "Verbose.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "u_Host.h"
#include "TempDir.h"
#include "u_TestSupport.h"

namespace {

using qlatest::runInChild;

// Registers channels JB, u_Host and KVP (shown in release) and prints which are active.
std::string activeChannels()
{
    std::string active;
    for (const char* name : {"JB", "u_Host", "KVP"}) {
        auto* channel = new Verbose();
        channel->init(name, true);
        if (channel->active())
            active += std::string(active.empty() ? "" : " ") + name;
    }
    return active;
}

TEST(VerboseTest, VerboseSelectsChannels)
{
    struct Row {
        std::optional<std::string> verbose;
        std::string active;
    } rows[] = {
        {std::nullopt, ""},
        {"JB:u_Host", "JB u_Host"},
        {"*", "JB u_Host KVP"},
        {"JB::u_Host", "JB"},
        {":JB", ""},
        {"J", ""},
        {"KVP", "KVP"},
    };
    for (const Row& row : rows) {
        auto result = runInChild({{"VERBOSE", row.verbose}}, [] {
            Host__clinit();
            std::printf("%s", activeChannels().c_str());
        });
        EXPECT_EQ(result.out, row.active) << row.verbose.value_or("(unset)");
    }
}

TEST(VerboseTest, ChannelVariableAndReleaseMode)
{
    auto release = runInChild({{"vKVP", "ON"}, {"KOVRA_ITX", std::nullopt}, {"VL_CVERBOSE_OUTPUT", std::nullopt}}, [] {
        Host__clinit();
        Verbose channel("KVP");
        std::printf("%d", channel.active() ? 1 : 0);
        channel.out("100%s\n", "x");
    });
    EXPECT_EQ(release.out, "0");

    auto development = runInChild({{"vKVP", "ON"}, {"KOVRA_ITX", "YES"}, {"VL_CVERBOSE_OUTPUT", std::nullopt}}, [] {
        Host__clinit();
        Verbose channel("KVP");
        channel.out("msg %d\n", 1);
        channel.print("plain\n");
        channel.setLevel(2);
        channel.out("deep\n");
    });
    EXPECT_EQ(development.out, "V-KVP:   msg 1\nplain\nV-KVP: 2   deep\n");
}

TEST(VerboseTest, AddActiveReachesOnlyRegisteredChannels)
{
    auto result = runInChild({{"VERBOSE", std::nullopt}, {"VL_CVERBOSE_OUTPUT", std::nullopt}}, [] {
        Host__clinit();
        Verbose before;
        before.init("Before", true);
        Verbose::addActive("*");
        Verbose after;
        after.init("After", true);
        Verbose named;
        named.init("Named", true);
        std::printf("%d%d ", before.active() ? 1 : 0, after.active() ? 1 : 0);
        Verbose::addActive("Named");
        Verbose later("Named");
        std::printf("%d %s %s", named.active() ? 1 : 0, Verbose::get("After")->shows(), later.shows());
    });
    EXPECT_EQ(result.out, "10 1 Verbose (After): OFF Verbose (Named): ON");
}

TEST(VerboseTest, ShowsAndLookup)
{
    qlatest::startCore();
    // Registered channels stay registered for the process: this one is never released.
    auto* channel = new Verbose("JB-shows");
    EXPECT_STREQ(channel->shows(), "Verbose (JB-shows): OFF");
    EXPECT_EQ(Verbose::get("JB-shows"), channel);
    EXPECT_EQ(Verbose::get("no such channel"), nullptr);
    channel->set(true);
    EXPECT_STREQ(channel->shows(), "Verbose (JB-shows): ON");
    EXPECT_STREQ(channel->name(), "Verbose");
    EXPECT_EQ(channel->code(), 0x26);
}

// Traces "one" and "two" on an active channel T with VL_CVERBOSE_OUTPUT set to path, in a child.
qlatest::ChildResult traceTo(const std::string& path)
{
    return runInChild({{"VL_CVERBOSE_OUTPUT", path}, {"vT", "ON"}}, [] {
        Host__clinit();
        Verbose channel;
        channel.init("T", true);
        channel.out("one\n");
        channel.out("two\n");
    });
}

TEST(VerboseTest, TraceFileAndUnwritableTraceFile)
{
    bmtest::TempDir dir;
    std::string file = dir / "trace.txt";
    auto written = traceTo(file);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(qlatest::readFile(file), "V-T:   one\nV-T:   two\n");

    // Reported once, then standard output takes the traces.
    std::string missing = dir / "no/such/folder/trace.txt";
    auto unwritable = traceTo(missing);
    EXPECT_EQ(unwritable.err, "Cannot open " + missing + "\n");
    EXPECT_EQ(unwritable.out, "V-T:   one\nV-T:   two\n");

    // A symbolic link in place of the trace file is not followed.
    std::string target = dir / "target.txt";
    std::string link = dir / "link.txt";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    auto linked = traceTo(link);
    EXPECT_EQ(linked.err, "Cannot open " + link + "\n");
    EXPECT_EQ(access(target.c_str(), F_OK), -1);
}

}  // namespace
