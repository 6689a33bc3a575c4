// Throughput of the lexer alone, of the lexer with the parse driver (also over one very long method) and of
// the whole tree building by the parse engine (class path rt7.jar and the corpus's source roots) over the
// real-world corpus, with the memory the trees hold. The corpus folder is the first argument that is not a
// benchmark flag, else $BM_CORPUS, else /var/tmp/brightmoss-corpus (scripts/corpus fetches it). Run it from
// a release build.
#include "JavaMessageStrategy.h"
#include "JavaParseEngine.h"
#include "JavaParser.h"
#include "ParseTreeComponent.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <streambuf>
#include <string>
#include <vector>

namespace {

class MemoryBuffer : public std::streambuf {
public:
    MemoryBuffer(const char* data, size_t size)
    {
        char* start = const_cast<char*>(data);
        setg(start, start, start + size);
    }
};

std::vector<std::string>& corpus()
{
    static std::vector<std::string> files;
    return files;
}

std::vector<std::string>& corpusPaths()
{
    static std::vector<std::string> paths;
    return paths;
}

std::string& corpusFolder()
{
    static std::string folder;
    return folder;
}

int64_t corpusBytes()
{
    int64_t bytes = 0;
    for (const std::string& file : corpus())
        bytes += static_cast<int64_t>(file.size());
    return bytes;
}

bool loadCorpus(const std::string& folder)
{
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".java")
            continue;
        corpusPaths().push_back(it->path().string());
        std::ifstream in(it->path(), std::ios::binary);
        corpus().emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return !corpus().empty();
}

void lexOnly(benchmark::State& state)
{
    NullStrategy sink;
    JavaMessageStrategy handler(&sink);
    int64_t tokens = 0;
    for (auto _ : state) {
        for (const std::string& file : corpus()) {
            JavaParser parser(handler, JavaParserSettings{});
            MemoryBuffer buffer(file.data(), file.size());
            std::istream in(&buffer);
            JavaLexer& lexer = parser.getLexer();
            lexer.yyrestart(&in);
            while (lexer.yylex() > 0)
                ++tokens;
        }
    }
    benchmark::DoNotOptimize(tokens);
    state.SetBytesProcessed(state.iterations() * corpusBytes());
}

void lexAndParse(benchmark::State& state)
{
    NullStrategy sink;
    JavaMessageStrategy handler(&sink);
    int accepted = 0;
    for (auto _ : state) {
        for (const std::string& file : corpus()) {
            JavaParser parser(handler, JavaParserSettings{});
            MemoryBuffer buffer(file.data(), file.size());
            std::istream in(&buffer);
            accepted += parser.parse(in);
        }
    }
    benchmark::DoNotOptimize(accepted);
    state.SetBytesProcessed(state.iterations() * corpusBytes());
}

// The corpus's class path (rt7.jar and the source roots) as scripts/corpus names it for folder; empty when
// the script fails.
std::string corpusClassPath(const std::string& folder)
{
    std::string command = "BM_CORPUS='" + folder + "' bash '" BM_SOURCE_DIR "/scripts/corpus' --classpath 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return "";
    std::string path;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        path.append(chunk, n);
    if (::pclose(pipe) != 0)
        return "";
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
        path.pop_back();
    return path;
}

// Lexing, parsing and tree building of every corpus file by one engine, as the analyser runs it; the class
// path is read before the clock starts. Counters: lines per second, and the bytes of the node arena (nodes
// and their texts) per 100,000 source lines, all trees held at once.
void buildTrees(benchmark::State& state)
{
    std::string classPath = corpusClassPath(corpusFolder());
    if (classPath.empty()) {
        state.SkipWithError("scripts/corpus --classpath named no class path for the corpus folder");
        return;
    }
    std::string warmUp = (std::filesystem::temp_directory_path() / "parser_benchmark_WarmUp.java").string();
    std::ofstream(warmUp) << "class WarmUp { }\n";
    NullStrategy sink;
    JavaMessageStrategy handler(&sink);
    long lines = 0;
    double bytesPerLine = 0;
    bool allBuilt = true;
    for (auto _ : state) {
        state.PauseTiming();
        {
            NoResolution parseOnly;  // the parser alone is measured
            JavaParseEngine engine(handler, parseOnly, false);
            engine.appendClassPath(classPath);
            engine.addFile(warmUp);
            engine.parse();
            size_t arenaBefore = ParseTreeComponent::getByteCount();
            for (const std::string& path : corpusPaths())
                engine.addFile(path);
            state.ResumeTiming();
            allBuilt = engine.parse() && allBuilt;
            state.PauseTiming();
            lines = engine.getNumberLinesParsed();
            bytesPerLine = static_cast<double>(ParseTreeComponent::getByteCount() - arenaBefore) /
                           static_cast<double>(std::max(lines, 1L));
        }
        state.ResumeTiming();
    }
    std::filesystem::remove(warmUp);
    if (!allBuilt)
        state.SkipWithError("a corpus file did not become a tree");
    state.SetBytesProcessed(state.iterations() * corpusBytes());
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(lines) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["treeBytesPer100KLines"] = bytesPerLine * 100000;
}

// One method of n statements "x++;" (6 bytes a line): building the statement list must stay linear in
// its length, as must every list the parser grows one cell at a time.
void longMethod(benchmark::State& state)
{
    std::string text = "class S { void m(int x) {\n";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += "x++;\n";
    text += "} }\n";
    NullStrategy sink;
    JavaMessageStrategy handler(&sink);
    int64_t accepted = 0;
    for (auto _ : state) {
        JavaParser parser(handler, JavaParserSettings{});
        MemoryBuffer buffer(text.data(), text.size());
        std::istream in(&buffer);
        accepted += parser.parse(in);
    }
    if (accepted != static_cast<int64_t>(state.iterations()))
        state.SkipWithError("the long method did not parse");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(lexOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(longMethod)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(lexAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(buildTrees)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::string folder;
    if (argc > 1)
        folder = argv[1];
    else if (const char* env = std::getenv("BM_CORPUS"))
        folder = env;
    else
        folder = "/var/tmp/brightmoss-corpus";
    corpusFolder() = folder;
    if (!loadCorpus(folder + "/src") && !loadCorpus(folder)) {
        std::cerr << "parser_benchmark: no .java files under " << folder << " (run scripts/corpus)\n";
        return 2;
    }
    std::cerr << "corpus: " << corpus().size() << " files, " << corpusBytes() << " bytes\n";
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
