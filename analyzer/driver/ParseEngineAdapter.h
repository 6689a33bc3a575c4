// The run's engine over the front end's parse engine: each operation of RunEngine is one call of
// JavaParseEngine. createRunEngine (RunEngine.cpp) returns
//   std::make_unique<ParseEngineAdapter<JavaParseEngine>>(parserChannel, useClassFiles)
// once the front end provides the engine; as a template it compiles only where it is used.
#pragma once

#include "JavaMessageStrategy.h"
#include "RunEngine.h"

template <class Engine> class ParseEngineAdapter final : public RunEngine {
public:
    ParseEngineAdapter(JavaMessageStrategy& parserChannel, bool useClassFiles) : engine_(parserChannel, useClassFiles)
    { }

    void addFile(const std::string& path) override { engine_.addFile(path); }
    void prependClassPath(const std::string& classPath) override { engine_.prependClassPath(classPath); }
    void appendClassPath(const std::string& classPath) override { engine_.appendClassPath(classPath); }
    void parserWarnings(bool on) override { engine_.parserWarnings(on); }
    void setVerbosity(int verbosity) override { engine_.setVerbosity(verbosity); }
    void doJavaDoc(bool on) override { engine_.doJavaDoc(on); }
    bool parse() override { return engine_.parse(); }

    int getNumberOfFiles() const override { return engine().getNumberOfFiles(); }
    std::string getFilename(int unit) const override { return engine().getFilename(unit); }
    bool hasParseTree(int unit) const override { return engine().getParseTree(unit) != nullptr; }
    // The tree's first member is its top node.
    Node* getTopNode(int unit) const override
    {
        auto* tree = engine().getParseTree(unit);
        return tree != nullptr ? tree->top : nullptr;
    }
    long getNumberLinesParsed() const override { return engine().getNumberLinesParsed(); }
    void countDeclarations(int unit, DeclarationCounts& counts) const override
    {
        ::countDeclarations(getTopNode(unit), counts);
    }

    int getClassPathCount() const override
    {
        auto* dictionary = globalDictionary();
        return dictionary != nullptr ? dictionary->getNumClassPaths() : 0;
    }
    std::string getClassPath(int index) const override { return globalDictionary()->getClassPath(index); }

private:
    // The engine's accessors are not all const; the adapter's answers do not change it.
    Engine& engine() const { return const_cast<Engine&>(engine_); }
    // The engine's global dictionary of the class path; null before the class path is loaded.
    auto* globalDictionary() const { return engine().getGlobalDict(); }

    Engine engine_;
};
