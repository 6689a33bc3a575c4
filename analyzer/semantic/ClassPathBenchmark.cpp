// Benchmark of the class path over the real Java 7 class library (rt7.jar): indexing the archive,
// inflating and parsing every class file, and binding every class through the global dictionary.
// The jar is found through $BM_CORPUS, else the folder printed by scripts/corpus.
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

void BM_Rt7IndexInflateParse(benchmark::State& state) {
    std::string jar = corpusJar();
    if (jar.empty()) {
        state.SkipWithError("rt7.jar not found (set BM_CORPUS)");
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

void BM_Rt7BindEveryClass(benchmark::State& state) {
    std::string jar = corpusJar();
    if (jar.empty()) {
        state.SkipWithError("rt7.jar not found (set BM_CORPUS)");
        return;
    }
    size_t classes = 0;
    for (auto _ : state) {
        ParseTreeComponent::connect();
        Identifier::connect();
        {
            ClassPathTestEngine engine;
            GlobalDictionary& global = engine.load({jar});
            std::vector<std::string> entries;
            archiveClassEntries(engine.getArchiveDict(), jar, entries);
            for (const std::string& entry : entries) {
                std::string path = entry.substr(0, entry.size() - 6);
                auto* type = static_cast<RemoteUserType*>(global.lookupPath(path.c_str()));
                if (type)
                    benchmark::DoNotOptimize(type->getSuper());
            }
            classes = entries.size();
        }
        Identifier::disconnect();
        ParseTreeComponent::disconnect();
    }
    state.counters["classes"] = static_cast<double>(classes);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * classes));
}
BENCHMARK(BM_Rt7BindEveryClass)->Unit(benchmark::kMillisecond);

// The cost of knowing every class without reading any: every package of rt7.jar is scanned (as on-demand
// imports do), which makes one type and one unread class-file dictionary per class.
void BM_Rt7ScanEveryPackage(benchmark::State& state) {
    std::string jar = corpusJar();
    if (jar.empty()) {
        state.SkipWithError("rt7.jar not found (set BM_CORPUS)");
        return;
    }
    size_t packages = 0;
    for (auto _ : state) {
        ParseTreeComponent::connect();
        Identifier::connect();
        {
            ClassPathTestEngine engine;
            GlobalDictionary& global = engine.load({jar});
            std::vector<std::string> entries;
            archiveClassEntries(engine.getArchiveDict(), jar, entries);
            std::set<std::string> names;
            for (const std::string& entry : entries) {
                size_t slash = entry.rfind('/');
                std::string dotted = slash == std::string::npos ? "" : entry.substr(0, slash);
                std::replace(dotted.begin(), dotted.end(), '/', '.');
                names.insert(dotted);
            }
            for (const std::string& name : names) {
                PackageDecl* package = global.lookupPackage(name);
                FindFirst none;
                if (package)
                    package->lookup(Identifier::create("NoSuchClassName"), none);
            }
            packages = names.size();
        }
        Identifier::disconnect();
        ParseTreeComponent::disconnect();
    }
    state.counters["packages"] = static_cast<double>(packages);
}
BENCHMARK(BM_Rt7ScanEveryPackage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
