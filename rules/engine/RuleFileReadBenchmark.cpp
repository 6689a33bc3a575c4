// Reading speed of rule files: a generated rule whose root node holds the given number of condition
// components (booleans, choices, texts with patterns, numbers with expressions, nested nodes, in turn),
// read from a file as the loader does. Reports bytes per second; equal rates across sizes show that
// reading is linear in the file's size. Run it from a release build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "DataInput.h"
#include "RuleFileWriter.h"
#include "TessRule.h"
#include "ToyHost.h"

using namespace rulefile;

namespace {

Bytes generatedRule(int components)
{
    const Bytes expr =
        expression(1, "($$ + 1) % 7 > 2",
                   binary("GT", binary("Mod", binary("Sum", variable("$$"), constant(1)), constant(7)), constant(2)));
    std::vector<QueryFields> queries;
    for (int i = 0; i < components; i++) {
        switch (i % 5) {
        case 0: queries.push_back({booleanComponent(1, {.name = "abstract"}, i % 2), "abstract"}); break;
        case 1:
            queries.push_back({choiceComponent(1, {.name = "modifiers"}, {"public", "static", "final"}), "modifiers"});
            break;
        case 2:
            queries.push_back(
                {stringComponent(
                     {.part = {.name = "name"}, .ignoreCase = true, .pattern = "^get[A-Z][a-z]*" + std::to_string(i)}),
                 "name"});
            break;
        case 3: queries.push_back({numberComponent(2, {.name = "lines"}, expr), "lines"}); break;
        default:
            queries.push_back(
                {nodeComponent({.parent = {.version = 1}, .property = "parent", .words = {"class"}}), "parent"});
            break;
        }
    }
    ParentPart parent;
    parent.logic = logicComponent(1, {}, queries, 0);
    return ruleRecord({.version = 2,
                       .pairs = {{"id", "BENCH"}},
                       .root = nodeComponent({.parent = parent, .words = {"method", "member"}})});
}

void BM_ReadRuleFile(benchmark::State& state)
{
    toyhost::ToyEnforcer host;
    const Bytes file = generatedRule(static_cast<int>(state.range(0)));
    char path[] = "/tmp/bm-rulebench-XXXXXX";
    int fd = mkstemp(path);
    ::close(fd);
    writeFile(path, file);
    for (auto _ : state) {
        DataInput in;
        in.open(path);
        TessRule rule;
        rule.readExternal(in);
        in.close();
        if (in.hasFailed())
            state.SkipWithError(in.getErrorText().c_str());
        benchmark::DoNotOptimize(rule.getRoot());
    }
    std::remove(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

}  // namespace

BENCHMARK(BM_ReadRuleFile)->Arg(2500)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
