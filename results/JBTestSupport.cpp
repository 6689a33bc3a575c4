// Helpers of the results-store tests.
#include "JBTestSupport.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "JBStream.h"
#include "LibTUtil.h"
#include "TempDir.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_TestSupport.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports AddressSanitizer through __has_feature, GCC through __SANITIZE_ADDRESS__, so both
// are asked. If neither answers, BM_HAVE_LSAN stays undefined and the later #if takes it as 0.
#define BM_HAVE_LSAN 1
#endif
#endif
#if !defined(BM_HAVE_LSAN) && defined(__SANITIZE_ADDRESS__)
#define BM_HAVE_LSAN 1
#endif
#if BM_HAVE_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace jbtest {

namespace {
// A fresh folder the process keeps to its end.
std::string freshFolder(const char* stem) { return bmtest::TempDir(stem).keep(); }
}  // namespace

const std::string& startStore()
{
    // The static makes the lambda run on the first call only. The environment is set before clinit
    // runs, so start-up already sees the private HOME.
    static const std::string home = [] {
        std::string folder = freshFolder("jbhome");
        setenv("HOME", folder.c_str(), 1);
        unsetenv("KOVRA_USER_DIR");
        LibTUtil::clinit();
        return folder;
    }();
    return home;
}

std::string printed(const std::function<void(FILE*)>& body)
{
    // tmpfile has no name and goes away at fclose. The body must leave the file open, because it
    // is flushed, rewound and read here afterwards.
    FILE* f = std::tmpfile();
    body(f);
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    std::fclose(f);
    return text;
}

const std::string& oldRecords()
{
    static const std::string folder = [] {
        std::string out = freshFolder("jbold");
        std::string command = "python3 " BM_SOURCE_DIR "/tests/results/old_records.py " + out;
        // A failed script is charged to the test that asks first. Later callers get the same
        // folder without another run.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return out;
    }();
    return folder;
}

void writeObject(const std::string& path, u_Object* object)
{
    u_ObjectOutput out(path.c_str(), false);
    out.writeObject(object);
    out.close();
}

u_Object* readObject(const std::string& path, std::string* error)
{
    const char* reason = nullptr;
    u_Object* object = jbReadOneObject(path.c_str(), false, 0x22, &reason);
    // On success reason stays null and *error becomes empty, so text from an earlier read does not
    // linger.
    if (error)
        *error = reason ? reason : "";
    return object;
}

std::string fixture(const char* name) { return std::string(BM_SOURCE_DIR "/results/testdata/") + name; }

std::string reproducer(const char* name)
{
    std::string bytes = qlatest::readFile(fixture(name));
    std::string path = startStore() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        ADD_FAILURE() << "cannot write " << path;
        return path;
    }
    // The guard keeps size() - 1 from wrapping round on an empty fixture. A 10-byte fixture gives
    // 9 bytes, and one of 0 or 1 byte gives an empty file.
    if (bytes.size() > 1)
        std::fwrite(bytes.data() + 1, 1, bytes.size() - 1, f);
    std::fclose(f);
    return path;
}

bool leaksFound()
{
#if BM_HAVE_LSAN
    // The recoverable check reports leaks and returns, whereas __lsan_do_leak_check would end the
    // process before the test could fail.
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

bool isProbe() { return std::getenv("JB_FRESH_PROBE") != nullptr; }

void probeLine(const std::string& text)
{
    std::printf("probe: %s\n", text.c_str());
    std::fflush(stdout);
}

std::string inFreshProcess(const std::string& probeTest,
                           const std::vector<std::pair<std::string, std::optional<std::string>>>& environment)
{
    auto withProbe = environment;
    withProbe.emplace_back("JB_FRESH_PROBE", "1");
    qlatest::ChildResult child = qlatest::runInChild(withProbe, [&] {
        const std::string filter = "--gtest_filter=" + probeTest;
        execl("/proc/self/exe", "qlatutil_test", filter.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves without running the exit handlers copied
        // from the parent.
        _exit(127);
    });
    std::string lines;
    size_t at = 0;
    while ((at = child.out.find("probe: ", at)) != std::string::npos) {
        size_t end = child.out.find('\n', at);
        // The 7 is the length of "probe: ". For "probe: ok\n" at 0, end is 9 and substr(7, 2)
        // gives "ok". Without a closing newline, end is npos: the rest of the output is taken and
        // the next find stops the loop.
        lines += child.out.substr(at + 7, end - at - 7) + "\n";
        at = end;
    }
    return lines;
}

}  // namespace jbtest
