// Throughput of the lexer alone and of the lexer with the parse driver over the real-world corpus. The
// corpus folder is the first argument that is not a benchmark flag, else $BM_CORPUS, else
// /var/tmp/brightmoss-corpus (scripts/corpus fetches it). Run it from a release build.
#include "JavaMessageStrategy.h"
#include "JavaParser.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Measures lexing and parsing speed over Java files held in memory. The program first loads the
// corpus into a shared list of strings, then runs two benchmarks that wrap each string in a stream
// without copying it and feed it to a new parser. Loading must come before the benchmarks run,
// because they read that list and derive their throughput from its total size.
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
    // The error_code overloads keep a failing walk from throwing: it ends there, and the files
    // read so far stay in the corpus.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".java")
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        corpus().emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // False for a folder without Java files lets main try the next candidate.
    return !corpus().empty();
}

void lexOnly(benchmark::State& state)
{
    NullStrategy sink;
    JavaMessageStrategy handler(&sink);
    int64_t tokens = 0;
    for (auto _ : state) {
        for (const std::string& file : corpus()) {
            // The parser is built inside the timed loop, so its construction for each file counts
            // in the result.
            JavaParser parser(handler, JavaParserSettings{});
            MemoryBuffer buffer(file.data(), file.size());
            std::istream in(&buffer);
            JavaLexer& lexer = parser.getLexer();
            lexer.yyrestart(&in);
            // The scanner returns 0 at the end of its input, which ends the loop for this file.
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

BENCHMARK(lexOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(lexAndParse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Takes the benchmark flags it knows out of argv, so that argv[1] below can be the folder.
    benchmark::Initialize(&argc, argv);
    std::string folder;
    if (argc > 1)
        folder = argv[1];
    else if (const char* env = std::getenv("BM_CORPUS"))
        folder = env;
    else
        folder = "/var/tmp/brightmoss-corpus";
    // The src subfolder is tried first; the folder itself is walked when that yields no file.
    if (!loadCorpus(folder + "/src") && !loadCorpus(folder)) {
        std::cerr << "parser_benchmark: no .java files under " << folder << " (run scripts/corpus)\n";
        return 2;
    }
    std::cerr << "corpus: " << corpus().size() << " files, " << corpusBytes() << " bytes\n";
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
