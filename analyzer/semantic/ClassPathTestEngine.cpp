// The class-path tests' parse engine: class path and messages only, no parser.
#include "ClassPathTestEngine.h"

#include <algorithm>
#include <cstdlib>

#include "GlobalDictionary.h"

ClassPathTestEngine::ClassPathTestEngine() : channel(&sink) { }

// The body runs before members are destroyed, so channel and archives still exist while the
// dictionary is deleted.
ClassPathTestEngine::~ClassPathTestEngine() { delete global; }

GlobalDictionary& ClassPathTestEngine::load(const std::vector<std::string>& roots)
{
    // A second load invalidates the reference the first returned; archives and recorded messages
    // carry over.
    delete global;
    ::unsetenv("CLASSPATH");
    global = new GlobalDictionary(*this);
    global->setClassPath(roots);
    global->loadGlobals();
    return *global;
}

bool ClassPathTestEngine::parsingFile(const std::string& path) const
{
    // Paths must match character for character.
    return std::find(filesBeingParsed.begin(), filesBeingParsed.end(), path) != filesBeingParsed.end();
}

void ClassPathTestEngine::testJavaSource(const std::string& directory, const std::string& relativePath)
{
    // Only records the request: "src" and "a/B.java" become "src/a/B.java".
    testedSources.push_back(directory + "/" + relativePath);
}

void ClassPathTestEngine::lookup(const Identifier* id, LookupClient& client)
{
    // Before the first load, the client hears nothing.
    if (global)
        global->lookup(id, client);
}
