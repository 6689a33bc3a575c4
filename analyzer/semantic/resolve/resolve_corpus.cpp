// resolve_corpus: parses and resolves a set of Java files with parser warnings on and reports the
// resolver's warnings (each one, or counted by kind), the line count, and the time spent parsing and
// resolving. Used by the corpus test, which pins the warning count, and to measure throughput. --dump
// writes every resolved tree (types and bindings shown) to a file after the run; --bindings writes, for
// the files named, every call, allocation, field reference and type name with the declaration it is bound to
// (one line each, BindingList.h), for the comparison with javac's bindings (tests/bindings); --no-reuse has
// every resolver resolve again the class bodies earlier resolvers resolved, so that the two can be compared.
//   resolve_corpus [-classpath PATH] [--summary] [--expect N] [--dump FILE] [--bindings FILE] [--no-reuse]
//                  file... | @listfile
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BindingList.h"
#include "HeapSetup.h"
#include "ImportDictionary.h"
#include "JavaMessageStrategy.h"
#include "JavaParseEngine.h"
#include "LargeStack.h"
#include "MessageStrategy.h"
#include "ResolveVisitor.h"
#include "TreeDump.h"

namespace {

using Clock = std::chrono::steady_clock;

// The resolution pass, timed: adds the time spent resolving each unit to seconds.
class TimedResolver : public TreeResolver {
public:
    void resolve(ResolverServices& engine, ImportDictionary& imports, const std::string& file, NodeList* top) override
    {
        Clock::time_point start = Clock::now();
        resolveCompilationUnit(engine, imports, file, top);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }

    double seconds = 0;
};

// Keeps every message as "file:line: text" with its kind.
class Collector : public MessageStrategy {
public:
    void post(Message m) override
    {
        std::string file, line, text;
        m->lookup("file", file);
        m->lookup("line", line);
        m->lookup("message", text);
        all.push_back({m->name(), file + ":" + line + ": " + text, text});
    }
    struct Entry {
        std::string kind, located, text;
    };
    std::vector<Entry> all;
};

// The kind of a warning: its text up to the first quote or name-like part, enough to group them.
std::string category(const std::string& text)
{
    size_t quote = text.find('"');
    std::string head = quote == std::string::npos ? text : text.substr(0, quote);
    return head.size() > 60 ? head.substr(0, 60) : head;
}

// The run itself, on a thread with the analyser's large stack: resolving a class's header resolves its super
// class's first, so a long chain of classes declared bottom first nests as deep as the chain.
int resolveCorpus(int argc, char** argv)
{
    std::vector<std::string> files;
    std::string classPath;
    bool summary = false;
    std::string dumpFile;
    std::string bindingsFile;
    long expect = -1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-classpath" && i + 1 < argc) {
            classPath = argv[++i];
        } else if (arg == "--dump" && i + 1 < argc) {
            dumpFile = argv[++i];
        } else if (arg == "--bindings" && i + 1 < argc) {
            bindingsFile = argv[++i];
        } else if (arg == "--no-reuse") {
            ResolveVisitor::setBodyReuse(false);
        } else if (arg == "--summary") {
            summary = true;
        } else if (arg == "--expect" && i + 1 < argc) {
            expect = std::strtol(argv[++i], nullptr, 10);
        } else if (!arg.empty() && arg[0] == '@') {
            std::ifstream list(arg.substr(1));
            for (std::string line; std::getline(list, line);)
                if (!line.empty())
                    files.push_back(line);
        } else {
            files.push_back(arg);
        }
    }
    TimedResolver resolution;
    Collector collector;
    JavaMessageStrategy channel(&collector);
    long lines = 0;
    bool parsed = false;
    Clock::time_point start = Clock::now();
    {
        JavaParseEngine engine(channel, resolution, false);
        engine.parserWarnings(true);
        engine.appendClassPath(classPath);
        for (const std::string& file : files)
            engine.addFile(file);
        parsed = engine.parse();
        lines = engine.getNumberLinesParsed();
        if (!dumpFile.empty()) {
            std::ofstream out(dumpFile);
            for (int i = 0; i < engine.getNumberOfFiles(); ++i) {
                out << "== " << engine.getFilename(i) << "\n";
                if (JavaParseTree* tree = engine.getParseTree(i); tree != nullptr && tree->top != nullptr)
                    out << dumpTree(tree->top, true);
            }
        }
        if (!bindingsFile.empty()) {
            // Only the files named: sources met on the class path are listed where they are named.
            auto normal = [](const std::string& path) {
                return std::filesystem::absolute(path).lexically_normal().string();
            };
            std::set<std::string> named;
            for (const std::string& file : files)
                named.insert(normal(file));
            std::ofstream out(bindingsFile);
            for (int i = 0; i < engine.getNumberOfFiles(); ++i)
                if (JavaParseTree* tree = engine.getParseTree(i);
                    named.count(normal(engine.getFilename(i))) != 0 && tree != nullptr && tree->top != nullptr)
                    listBindings(out, engine.getFilename(i), tree->top);
        }
    }
    double total = std::chrono::duration<double>(Clock::now() - start).count();
    long resolverWarnings = 0;
    std::map<std::string, long> kinds;
    for (const Collector::Entry& entry : collector.all) {
        if (entry.kind == "JavaResolverMessage") {
            ++resolverWarnings;
            ++kinds[category(entry.text)];
        }
        if (!summary)
            std::cout << entry.kind << " " << entry.located << "\n";
    }
    for (const auto& [kind, count] : kinds)
        std::cout << count << "\t" << kind << "\n";
    std::fprintf(stdout, "files %zu, lines %ld, parse ok %s, resolver warnings %ld, other messages %ld\n", files.size(),
                 lines, parsed ? "yes" : "no", resolverWarnings,
                 static_cast<long>(collector.all.size()) - resolverWarnings);
    std::fprintf(stdout, "class bodies resolved %ld\n", ResolveVisitor::bodiesResolved());
    std::fprintf(stdout, "total %.3f s (%.0f lines/s), resolve %.3f s (%.0f lines/s)\n", total,
                 total > 0 ? lines / total : 0.0, resolution.seconds,
                 resolution.seconds > 0 ? lines / resolution.seconds : 0.0);
    if (!parsed)
        return 1;
    if (expect >= 0 && resolverWarnings != expect) {
        std::fprintf(stdout, "expected %ld resolver warnings\n", expect);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    configureHeap();
    return runWithLargeStack([argc, argv] { return resolveCorpus(argc, argv); });
}
