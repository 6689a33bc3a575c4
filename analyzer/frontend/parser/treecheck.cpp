// treecheck: parses Java files into syntax trees with the parse engine, as the analyser does, and reports
// every file that does not become a tree, every message, and the throughput and tree memory of the run.
// Not installed: the corpus test and the tree-building benchmark run it.
//   treecheck [-classpath PATH] [-warnings] [-javadoc|-nojavadoc] FILE... | @LISTFILE
// Output: "REJECT <path>" per file without a tree, "MESSAGE <line>: <text>" per message, then
// "built N trees of F files, L lines, B bytes in S s (X MB/s, Y lines/s), trees Z bytes per line (heap with
// class path H)": Z counts the node arena (nodes and their texts), H all memory the run still holds.
#include "JavaMessageStrategy.h"
#include "JavaParseEngine.h"
#include "MessageStrategy.h"
#include "ParseTreeComponent.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Writes every message as one line; counts errors.
class PrintingHandler : public JavaMessageStrategy {
public:
    PrintingHandler() : JavaMessageStrategy(&sink_) { }
    void post(Message m, bool toResults, const char* className) override
    {
        std::string text, line, error, file;
        m->lookup("message", text);
        m->lookup("error", error);
        if (!m->lookup("line", line))
            line = "-";
        m->lookup("file", file);
        std::printf("MESSAGE %s:%s: %s%s\n", file.c_str(), line.c_str(), error.empty() ? "warning: " : "",
                    text.c_str());
        JavaMessageStrategy::post(m, toResults, className);
    }

private:
    NullStrategy sink_;
};

size_t heapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> files;
    std::string classPath;
    bool warnings = false;
    bool javadoc = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-classpath" && i + 1 < argc) {
            classPath = argv[++i];
        } else if (arg == "-warnings") {
            warnings = true;
        } else if (arg == "-nojavadoc") {
            javadoc = false;
        } else if (arg == "-javadoc") {
            javadoc = true;
        } else if (!arg.empty() && arg[0] == '@') {
            std::ifstream list(arg.substr(1));
            if (!list) {
                std::fprintf(stderr, "treecheck: cannot read %s\n", arg.c_str() + 1);
                return 2;
            }
            for (std::string line; std::getline(list, line);)
                if (!line.empty())
                    files.push_back(line);
        } else {
            files.push_back(arg);
        }
    }
    long bytes = 0;
    for (const std::string& file : files) {
        struct stat info;
        if (::stat(file.c_str(), &info) == 0)
            bytes += static_cast<long>(info.st_size);
    }

    PrintingHandler handler;
    size_t heapBefore = heapInUse();
    auto start = std::chrono::steady_clock::now();
    int trees = 0;
    int units = 0;
    long lines = 0;
    size_t heapWithTrees = 0;
    size_t treeBytes = 0;
    bool parsed;
    {
        NoResolution parseOnly;  // the trees as the parser built them
        JavaParseEngine engine(handler, parseOnly, false);
        engine.parserWarnings(warnings);
        engine.doJavaDoc(javadoc);
        if (!classPath.empty())
            engine.appendClassPath(classPath);
        for (const std::string& file : files)
            engine.addFile(file);
        parsed = engine.parse();
        units = engine.getNumberOfFiles();
        for (int i = 0; i < units; ++i) {
            if (engine.getParseTree(i) != nullptr)
                ++trees;
            else
                std::printf("REJECT %s\n", engine.getFilename(i).c_str());
        }
        lines = engine.getNumberLinesParsed();
        heapWithTrees = heapInUse();
        treeBytes = ParseTreeComponent::getByteCount();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double perLine = lines > 0 ? static_cast<double>(treeBytes) / static_cast<double>(lines) : 0;
    double heapPerLine = lines > 0 ? static_cast<double>(heapWithTrees - heapBefore) / static_cast<double>(lines) : 0;
    std::printf("built %d trees of %d files, %ld lines, %ld bytes in %.3f s (%.1f MB/s, %.0f lines/s), "
                "trees %.0f bytes per line (heap with class path %.0f)\n",
                trees, units, lines, bytes, seconds, seconds > 0 ? bytes / seconds / 1e6 : 0.0,
                seconds > 0 ? lines / seconds : 0.0, perLine, heapPerLine);
    return parsed && trees == units ? 0 : 1;
}
