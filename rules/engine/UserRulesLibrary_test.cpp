// The shared engine library: a host linked only against libuserrules and libpatmatch loads a rule and
// reports, and the library needs nothing beyond libc, the C++ runtime and libpatmatch.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "EvalHost.h"
#include "TempDir.h"

using namespace toyeval;

namespace {

// Checks the built binaries from outside by running commands and parsing what they print. The
// first test starts the small host program on rule files it has just written and compares the
// output. The second gathers the dynamic symbols defined by the libraries the loader resolves and
// looks up in them each symbol the engine library leaves undefined. Only standard output is
// captured and the exit status is dropped, so a failed command mostly shows as empty text, which
// the tests guard against with checks that something was found.
std::string run(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

// A final newline adds no empty last line, and empty text gives an empty vector.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    return all;
}

// The shared libraries a binary names (DT_NEEDED), as "libx.so.N".
std::set<std::string> needed(const std::string& binary)
{
    std::set<std::string> names;
    for (const std::string& line : lines(run("readelf -d '" + binary + "'"))) {
        // The searched text is 17 characters long, so the name starts at open + 17 and runs to the
        // closing bracket; "Shared library: [libm.so.6]" gives libm.so.6.
        size_t open = line.find("Shared library: [");
        if (open != std::string::npos)
            names.insert(line.substr(open + 17, line.find(']', open) - open - 17));
    }
    return names;
}

// A library name without its version suffix: libstdc++.so.6 -> libstdc++.so.
std::string stem(const std::string& name) { return name.substr(0, name.find(".so") + 3); }

// Compares without the version suffix, so a new major version of a runtime library does not fail
// the test, but a library outside the list does.
bool allowed(const std::string& library)
{
    static const std::set<std::string> runtime = {"libc.so", "libm.so", "libstdc++.so", "libgcc_s.so", "libpatmatch.so",
                                                  "ld-linux-x86-64.so", "libuserrules.so",
                                                  // the sanitizer runtimes of a sanitized build
                                                  "libasan.so", "libubsan.so"};
    return runtime.count(stem(library)) != 0;
}

std::string symbolName(const std::string& field) { return field.substr(0, field.find('@')); }

TEST(UserRulesLibrary, HostLinkedOnlyAgainstTheLibrariesLoadsAndReports)
{
    for (const std::string& library : needed(USERRULES_HOST))
        EXPECT_TRUE(allowed(library)) << library;
    EXPECT_TRUE(needed(USERRULES_HOST).count("libuserrules.so"));

    bmtest::TempDir folder("bm_userrules_host_");
    std::string path = folder / "host.rule";
    rulefile::RuleFields fields;
    fields.root = node({"node"}, {when("name", text("name", "^b"))}, output("found $name"));
    ASSERT_TRUE(rulefile::writeFile(path, rulefile::ruleRecord(fields)));
    // The pattern "^b" matches beta and bravo but not alpha, so there are two reports, in argument
    // order.
    EXPECT_EQ(run(std::string(USERRULES_HOST) + " " + path + " alpha beta bravo"),
              "report: found beta\nreport: found bravo\n");
    // A root with a word the host does not know must make the load fail; the same path is
    // overwritten.
    fields.root = node({"nosuchword"});
    ASSERT_TRUE(rulefile::writeFile(path, rulefile::ruleRecord(fields)));
    EXPECT_EQ(run(std::string(USERRULES_HOST) + " " + path + " alpha"), "not loaded\n");
}

TEST(UserRulesLibrary, UndefinedSymbolsComeFromTheRuntimeAndPatmatch)
{
    std::set<std::string> libraries = needed(USERRULES_LIBRARY);
    EXPECT_TRUE(libraries.count("libpatmatch.so"));
    for (const std::string& library : libraries)
        EXPECT_TRUE(allowed(library)) << library;

    // Every symbol the library's needed libraries define, found where the loader finds them.
    std::set<std::string> defined;
    for (const std::string& line : lines(run("ldd '" + std::string(USERRULES_LIBRARY) + "'"))) {
        // A line reads "libc.so.6 => /path/libc.so.6 (0x...)"; the path lies between the arrow and
        // " (". Lines without an arrow name no path to inspect.
        size_t arrow = line.find("=> ");
        if (arrow == std::string::npos)
            continue;
        std::string path = line.substr(arrow + 3, line.find(" (", arrow) - arrow - 3);
        for (const std::string& symbol : lines(run("nm -D --defined-only '" + path + "'"))) {
            std::istringstream fields(symbol);
            std::string address, type, name;
            if (fields >> address >> type >> name)
                defined.insert(symbolName(name));
        }
    }
    // Stops here if the tools gave nothing, since otherwise every symbol below would be reported
    // as missing.
    ASSERT_FALSE(defined.empty());
    int undefined = 0;
    for (const std::string& symbol : lines(run("nm -D --undefined-only '" + std::string(USERRULES_LIBRARY) + "'"))) {
        // An undefined symbol has no address, so its line has two fields where a defined one has
        // three.
        std::istringstream fields(symbol);
        std::string type, name;
        if (!(fields >> type >> name) || type != "U")
            continue;  // weak references may stay unresolved
        undefined++;
        EXPECT_TRUE(defined.count(symbolName(name))) << name;
    }
    // Zero would mean that the loop above had checked nothing.
    EXPECT_GT(undefined, 0);
}

}  // namespace
