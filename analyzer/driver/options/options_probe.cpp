// Test program: reads the options of a fresh process and prints what the reader delivered, so that tests can
// check the search order and the once-per-process state from outside.
//   options_probe raw [setup...] -- [args...]    every delivered option, file notice, argument handed over
//                                                 as kept, and the argument rest
//   options_probe state [args...]                the analyser's option state after reading
//   options_probe fillwild text                  the expansion of text
// Setup words of raw: alias=NAME, component=NAME:0|1, option=NAME:FLAG, inhibit.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FillWild.h"
#include "JavaTesselOptionReader.h"
#include "OvrcState.h"
#include "VelmoriaHome.h"
#include "VistrelOptionReader.h"
#include "VistrelOptions.h"

namespace {

// Runs one mode in a fresh process and prints the outcome as lines that start with a fixed word,
// which a test can match. raw() applies its setup words to the process-wide library state and then
// reads through PrintingReader, while state() registers the analyser's keys, reads into an
// OvrcState and prints its fields. Setup and registration have to come before the read, which
// relies on them. Both build their own null-terminated argument vector and print it again after
// the reader has changed it.
class PrintingReader : public _VistrelOptionReader {
public:
    PrintingReader() : _VistrelOptionReader("BrightmossJava") { }
    void process(std::string tool, std::string name, const std::vector<std::string>& values) override
    {
        // The library's three empty texts arrive here as two empty strings and an empty list, so
        // an option without a tool is not mistaken for a file notice.
        if (tool.empty() && name.empty() && values.empty()) {
            std::printf("FILE %s\n", _Vistrel_get_option_filename());
            return;
        }
        std::printf("OPT %s|%s", tool.c_str(), name.c_str());
        for (const std::string& value : values)
            std::printf("|%s", value.c_str());
        std::printf("\n");
    }
};

void print_args(int argc, char** argv)
{
    std::printf("ARGC %d\n", argc);
    for (int i = 0; i < argc; ++i)
        std::printf("ARG %s\n", argv[i]);
    // Reads one element past the last argument, so the caller's vector must hold a terminator
    // there. It shows whether the null still follows the remaining arguments.
    std::printf("ARGV_END %s\n", argv[argc] ? "not-null" : "null");
}

int raw(int argc, char** argv)
{
    // Skips the program name and the mode word.
    int i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        std::string word = argv[i];
        // The last colon separates name and number. For "component=a:1" it is at index 11, so the
        // name is substr(10, 1), "a", and atoi() reads the 1 behind it. Without a colon, component
        // and option words match no branch and are ignored.
        size_t colon = word.rfind(':');
        if (word.rfind("alias=", 0) == 0) {
            set_tool_alias(word.substr(6).c_str());
        } else if (word.rfind("component=", 0) == 0 && colon != std::string::npos) {
            set_tool_component(word.substr(10, colon - 10).c_str(), std::atoi(word.c_str() + colon + 1));
        } else if (word.rfind("option=", 0) == 0 && colon != std::string::npos) {
            global_option(word.substr(7, colon - 7).c_str(), std::atoi(word.c_str() + colon + 1));
        } else if (word == "inhibit") {
            inhibit_option_errors();
        }
    }
    // The rest, with a program name in front, is the argument vector the reader compacts.
    std::vector<char*> args;
    args.push_back(argv[0]);
    // Steps over the "--". When there is none, i already equals argc and no arguments are added.
    for (++i; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    // The terminator is not counted.
    int count = static_cast<int>(args.size()) - 1;
    // Replaces the default "gcc" before the read, because the acronym names the per-architecture
    // directory.
    vistrel_globals().acronym = "javac";
    PrintingReader reader;
    reader.read(count, args.data(), [](const char* argument) { std::printf("KEPT %s\n", argument); });
    print_args(count, args.data());
    // Printed after the read, since compiler options met on the way may have changed the acronym.
    std::printf("ACRONYM %s\nARCH %s\n", vistrel_globals().acronym.c_str(), architecture);
    for (const VistrelTool& tool : vistrel_globals().tools)
        std::printf("TOOL %s|%s|%d|%d\n", tool.name.c_str(), tool.version.c_str(), tool.major, tool.minor);
    return 0;
}

void print_port(int port) { std::printf("PORT %d\n", port); }

const char* yes(bool value) { return value ? "true" : "false"; }

// A std::set iterates in sorted order, so the output does not depend on the order in which the
// options were read.
void print_set(const char* label, const std::set<std::string>& values)
{
    for (const std::string& value : values)
        std::printf("%s %s\n", label, value.c_str());
}

int state(int argc, char** argv)
{
    OvrcState s;
    // Comes first so that the library knows the analyser's option names when the read meets them.
    JavaTesselOptionReader::registerOptionKeys();
    // Starting at argv + 1 leaves the mode word in slot 0, where the program name then replaces
    // it: "probe state x" becomes "probe x".
    std::vector<char*> args(argv + 1, argv + argc);
    args[0] = argv[0];
    args.push_back(nullptr);
    int count = static_cast<int>(args.size()) - 1;
    read_analyzer_options(s, count, args.data(), print_port);
    print_args(count, args.data());
    std::printf("analyzeonly %s\nreportfile %s\nreportbanner %s\nreportoverwrite %s\n", yes(s.analyzeonly),
                s.reportfile.c_str(), yes(s.reportbanner), yes(s.reportoverwrite));
    std::printf("usingide %s\nverbosity %d\ncompilerflags %s\npatchlevel %s\n", s.usingide.c_str(), s.verbosity,
                s.compilerflags.c_str(), s.patchlevel.c_str());
    for (int i = 0; i < s.suppressList.size(); ++i) {
        const SuppRule& rule = s.suppressList.getSuppRule(i);
        std::printf("RULE %s|%s|%s|%s|%s\n", rule.unsuppress() ? "unsuppress" : "suppress", rule.item().c_str(),
                    rule.file().c_str(), rule.klass().c_str(), rule.type().c_str());
    }
    print_set("SUPPRESSFILE", s.suppressFiles);
    print_set("SUPPRESSPACKAGE", s.suppressPackages);
    // Only lists that hold something get a line, each headed by its key.
    for (int i = 0; i < RegExpList::COUNT; ++i) {
        if (s.regExpList[i].empty())
            continue;
        std::printf("REGEXP %s", RegExpList::keyOf(i));
        for (const std::string& word : s.regExpList[i])
            std::printf("|%s", word.c_str());
        std::printf("\n");
    }
    for (const std::string& file : s.ruleFiles())
        std::printf("RULEFILE %s\n", file.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    // Stays 2 for an unknown mode, and also for fillwild without a text, which falls through to
    // the usage message.
    int status = 2;
    if (mode == "raw")
        status = raw(argc, argv);
    else if (mode == "state")
        status = state(argc, argv);
    else if (mode == "fillwild" && argc > 2) {
        std::printf("%s\n", fillwild(std::string(argv[2])).c_str());
        status = 0;
    } else {
        std::fprintf(stderr, "usage: options_probe raw|state|fillwild ...\n");
    }
    std::fflush(stdout);
    return status;
}
