// Benchmark of the class path over the real Java 7 class library (rt7.jar): indexing the archive,
// inflating and parsing every class file, and binding every class through the global dictionary.
// The jar is the build's (target bm_rt7_jar).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ArchiveDictionary.h"
#include "ClassFile.h"
#include "ClassPathCorpus.h"
#include "ClassPathReporter.h"
#include "ClassPathTestEngine.h"
#include "Fileunit.h"
#include "GlobalDictionary.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "PackageDecl.h"
#include "ParseTreeComponent.h"
#include "RemoteUserType.h"

namespace {

struct SilentReporter : ClassPathReporter {
    int errors = 0;
    void error(const std::string&) override { ++errors; }
};

void BM_Rt7IndexInflateParse(benchmark::State& state)
{
    std::string jar = rt7Jar();
    if (jar.empty()) {
        state.SkipWithError("the build's rt7.jar is missing (target bm_rt7_jar)");
        return;
    }
    size_t classes = 0;
    for (auto _ : state) {
        ArchiveDictionary archives;  // a fresh index every round
        std::vector<std::string> entries;
        archiveClassEntries(archives, jar, entries);
        SilentReporter reporter;
        for (const std::string& entry : entries) {
            ClassFile file(reporter);
            if (!file.load(Fileunit(jar, entry), archives))
                state.SkipWithError(("cannot load " + entry).c_str());
            benchmark::DoNotOptimize(file.n_methods());
        }
        classes = entries.size();
    }
    state.counters["classes"] = static_cast<double>(classes);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * classes));
}
BENCHMARK(BM_Rt7IndexInflateParse)->Unit(benchmark::kMillisecond);

// Runs work once per round over a fresh engine whose class path is rt7.jar, with the class entries of
// the jar; work answers how many items it handled.
template <typename Work> size_t overRt7(benchmark::State& state, Work work)
{
    std::string jar = rt7Jar();
    if (jar.empty()) {
        state.SkipWithError("the build's rt7.jar is missing (target bm_rt7_jar)");
        return 0;
    }
    size_t items = 0;
    for (auto _ : state) {
        ParseTreeComponent::connect();
        Identifier::connect();
        {
            ClassPathTestEngine engine;
            GlobalDictionary& global = engine.load({jar});
            std::vector<std::string> entries;
            archiveClassEntries(engine.getArchiveDict(), jar, entries);
            items = work(global, entries);
        }
        Identifier::disconnect();
        ParseTreeComponent::disconnect();
    }
    return items;
}

void BM_Rt7BindEveryClass(benchmark::State& state)
{
    size_t classes = overRt7(state, [](GlobalDictionary& global, const std::vector<std::string>& entries) {
        for (const std::string& entry : entries) {
            std::string path = entry.substr(0, entry.size() - 6);
            auto* type = static_cast<RemoteUserType*>(global.lookupPath(path.c_str()));
            if (type)
                benchmark::DoNotOptimize(type->getSuper());
        }
        return entries.size();
    });
    state.counters["classes"] = static_cast<double>(classes);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * classes));
}
BENCHMARK(BM_Rt7BindEveryClass)->Unit(benchmark::kMillisecond);

// The cost of knowing every class without reading any: every package of rt7.jar is scanned (as on-demand
// imports do), which makes one type and one unread class-file dictionary per class.
void BM_Rt7ScanEveryPackage(benchmark::State& state)
{
    size_t packages = overRt7(state, [](GlobalDictionary& global, const std::vector<std::string>& entries) {
        std::set<std::string> names;
        for (const std::string& entry : entries) {
            size_t slash = entry.rfind('/');
            std::string dotted = slash == std::string::npos ? "" : entry.substr(0, slash);
            std::replace(dotted.begin(), dotted.end(), '/', '.');
            names.insert(dotted);
        }
        for (const std::string& name : names) {
            FindFirst none;
            if (PackageDecl* package = global.lookupPackage(name))
                package->lookup(Identifier::create("NoSuchClassName"), none);
        }
        return names.size();
    });
    state.counters["packages"] = static_cast<double>(packages);
}
BENCHMARK(BM_Rt7ScanEveryPackage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
