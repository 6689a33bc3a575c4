// EngineServices: what the dictionaries, the class-file binding and the symbol table ask of the parse
// engine that owns them. JavaParseEngine implements it; tests implement it with in-memory content.
#pragma once

#include <string>

class ArchiveDictionary;
class GlobalDictionary;
class Identifier;
class JavaMessageStrategy;
class LookupClient;

class EngineServices {
public:
    virtual ~EngineServices() { }

    // The class-file preference given to the engine: prefer a class file over a source of the same class.
    virtual bool useClassFiles() const = 0;
    virtual int getVerbosity() const = 0;
    // The channel every parser and resolver message is posted to.
    virtual JavaMessageStrategy& getErrorHandler() = 0;
    // The dictionary of the class path; owned by the engine.
    virtual GlobalDictionary* getGlobalDict() = 0;
    // The cache of archives opened through the class path; owned by the engine.
    virtual ArchiveDictionary& getArchiveDict() = 0;
    // True while the engine parses its listed files (until resolution begins).
    virtual bool isParsing() const = 0;
    // True when the path is one of the files given to the engine to parse.
    virtual bool parsingFile(const std::string& path) const = 0;
    // Adds directory/relativePath to the files to parse when it exists and class files are not preferred.
    virtual void testJavaSource(const std::string& directory, const std::string& relativePath) = 0;
    // Offers the top-level nodes of that name of the parsed files, then the global dictionary's.
    virtual void lookup(const Identifier* id, LookupClient& client) = 0;
};
