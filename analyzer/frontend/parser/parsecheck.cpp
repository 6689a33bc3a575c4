// parsecheck: runs the lexer and the parse driver over Java files and reports each rejected file with the
// first error posted for it, then a one-line summary with the throughput. Exit status 1 when any file is
// rejected. Usage: parsecheck [--javadoc] FILE... | parsecheck [--javadoc] @LISTFILE (one path per line);
// --javadoc delivers doc comments to the grammar as the analyser does when its doc-comment setting is on.
#include "JavaMessageStrategy.h"
#include "JavaParser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Keeps the first error posted while one file is parsed.
class FirstErrorSink : public MessageStrategy {
public:
    void post(Message m) override
    {
        std::string error;
        if (seen || !m->lookup("error", error) || error.empty())
            return;
        seen = true;
        m->lookup("line", line);
        m->lookup("message", text);
    }
    void reset()
    {
        seen = false;
        // Filled, not assigned from the literal: GCC 12 at -O2 takes that inlined copy for an overlapping
        // one and warns (-Wrestrict), wrongly.
        line.assign(1, '0');
        text.clear();
    }
    bool seen = false;
    std::string line = "0";
    std::string text;
};

// Reads an in-memory file without copying it.
class MemoryBuffer : public std::streambuf {
public:
    MemoryBuffer(const char* data, size_t size)
    {
        char* start = const_cast<char*>(data);
        setg(start, start, start + size);
    }
};

bool readFile(const std::string& path, std::string& contents)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    contents.resize(static_cast<size_t>(size));
    in.seekg(0, std::ios::beg);
    in.read(contents.data(), size);
    return in.gcount() == size;
}

std::vector<std::string> collectPaths(int argc, char** argv, JavaParserSettings& settings)
{
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--javadoc") {
            settings.doJavaDoc = true;
        } else if (argument.size() > 1 && argument[0] == '@') {
            std::ifstream list(argument.substr(1));
            if (!list) {
                std::cerr << "parsecheck: cannot read " << argument.substr(1) << "\n";
                std::exit(2);
            }
            for (std::string line; std::getline(list, line);)
                if (!line.empty())
                    paths.push_back(line);
        } else {
            paths.push_back(argument);
        }
    }
    return paths;
}

}  // namespace

int main(int argc, char** argv)
{
    JavaParserSettings settings;
    std::vector<std::string> paths = collectPaths(argc, argv, settings);
    if (paths.empty()) {
        std::cerr << "usage: parsecheck [--javadoc] FILE... | parsecheck [--javadoc] @LISTFILE\n";
        return 2;
    }
    FirstErrorSink sink;
    JavaMessageStrategy handler(&sink);
    long long lines = 0;
    long long bytes = 0;
    int accepted = 0;
    int rejected = 0;
    std::chrono::steady_clock::duration parsing{};
    std::string contents;
    for (const std::string& path : paths) {
        sink.reset();
        if (!readFile(path, contents)) {
            std::cout << "REJECT " << path << ":0: Unable to open: " << path << "\n";
            ++rejected;
            continue;
        }
        bytes += static_cast<long long>(contents.size());
        lines += std::count(contents.begin(), contents.end(), '\n');
        MemoryBuffer buffer(contents.data(), contents.size());
        std::istream in(&buffer);
        auto start = std::chrono::steady_clock::now();
        bool ok;
        {
            JavaParser parser(handler, settings);
            parser._fileName = path;
            ok = parser.parse(in);
        }
        parsing += std::chrono::steady_clock::now() - start;
        if (ok) {
            ++accepted;
        } else {
            ++rejected;
            std::cout << "REJECT " << path << ":" << sink.line << ": "
                      << (sink.seen ? sink.text : std::string("parse abandoned")) << "\n";
        }
    }
    double seconds = std::chrono::duration<double>(parsing).count();
    double megabytesPerSecond = seconds > 0 ? static_cast<double>(bytes) / 1e6 / seconds : 0.0;
    std::printf("parsed %zu files, %lld lines, %lld bytes: %d accepted, %d rejected in %.3f s (%.1f MB/s)\n",
                paths.size(), lines, bytes, accepted, rejected, seconds, megabytesPerSecond);
    return rejected == 0 ? 0 : 1;
}
