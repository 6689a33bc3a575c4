// A parse engine for the class-path tests: a global dictionary over given roots, a message channel
// whose texts the test reads, and a record of the sources the binding asked for.
#pragma once

#include <string>
#include <vector>

#include "ArchiveDictionary.h"
#include "EngineServices.h"
#include "JavaMessageStrategy.h"
#include "MessageStrategy.h"
#include "MessagesTestSupport.h"

class GlobalDictionary;

class ClassPathTestEngine : public EngineServices {
public:
    ClassPathTestEngine();
    ~ClassPathTestEngine() override;

    // A new global dictionary with these roots (CLASSPATH is not consulted), loaded with loadGlobals.
    GlobalDictionary& load(const std::vector<std::string>& roots);

    bool useClassFiles() const override { return classFiles; }
    int getVerbosity() const override { return verbosity; }
    JavaMessageStrategy& getErrorHandler() override { return channel; }
    GlobalDictionary* getGlobalDict() override { return global; }
    ArchiveDictionary& getArchiveDict() override { return archives; }
    bool isParsing() const override { return parsing; }
    bool parsingFile(const std::string& path) const override;
    void testJavaSource(const std::string& directory, const std::string& relativePath) override;
    void lookup(const Identifier* id, LookupClient& client) override;

    const std::vector<std::string>& messages() const { return sink.texts; }

    bool classFiles = true;
    int verbosity = 0;
    bool parsing = false;
    std::vector<std::string> filesBeingParsed;
    std::vector<std::string> testedSources;

private:
    RecordingSink sink;
    JavaMessageStrategy channel;
    ArchiveDictionary archives;
    GlobalDictionary* global = nullptr;
};
