// Benchmark of the class path over the real Java 7 class library (rt7.jar): indexing the archive,
// inflating and parsing every class file, and binding every class through the global dictionary.
// The jar is found through $BM_CORPUS, else the folder printed by scripts/corpus.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ArchiveDictionary.h"
#include "ClassFile.h"
#include "ClassPathReporter.h"
#include "ClassPathTestEngine.h"
#include "Fileunit.h"
#include "GlobalDictionary.h"
#include "Identifier.h"
#include "ParseTreeComponent.h"
#include "RemoteUserType.h"

namespace {

std::string rt7Jar() {
    static std::string jar = [] {
        std::string dir;
        if (const char* env = std::getenv("BM_CORPUS"); env && *env) {
            dir = env;
        } else if (FILE* pipe = ::popen("bash " BM_SOURCE_DIR "/scripts/corpus 2>/dev/null", "r")) {
            char line[4096] = {0};
            if (std::fgets(line, sizeof line, pipe))
                dir = line;
            ::pclose(pipe);
            while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r'))
                dir.pop_back();
        }
        return dir.empty() ? std::string() : dir + "/rt7.jar";
    }();
    return jar;
}

struct SilentReporter : ClassPathReporter {
    int errors = 0;
    void error(const std::string&) override { ++errors; }
};

// Every class entry of the archive, found by walking its directory tree.
std::vector<std::string> classEntries(ArchiveDictionary& archives, const std::string& jar) {
    std::vector<std::string> pending{""}, classes;
    std::vector<EntryNode*> entries;
    while (!pending.empty()) {
        std::string dir = pending.back();
        pending.pop_back();
        if (!archives.scan(jar.c_str(), dir.c_str(), entries))
            continue;
        for (EntryNode* e : entries) {
            const std::string& name = e->getName();
            if (e->nodeType() == 1)
                pending.push_back(dir + name);
            else if (name.size() > 6 && name.compare(name.size() - 6, 6, ".class") == 0)
                classes.push_back(dir + name);
        }
    }
    return classes;
}

void BM_Rt7IndexInflateParse(benchmark::State& state) {
    std::string jar = rt7Jar();
    if (jar.empty()) {
        state.SkipWithError("rt7.jar not found (set BM_CORPUS)");
        return;
    }
    size_t classes = 0;
    for (auto _ : state) {
        ArchiveDictionary archives;  // a fresh index every round
        std::vector<std::string> entries = classEntries(archives, jar);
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
    std::string jar = rt7Jar();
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
            std::vector<std::string> entries = classEntries(engine.getArchiveDict(), jar);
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

}  // namespace

BENCHMARK_MAIN();
