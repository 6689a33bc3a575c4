// The engine the run uses: the front end's parse engine, made with the resolution pass, each operation
// of RunEngine one call of it.
#include "RunEngine.h"

#include "GlobalDictionary.h"
#include "JavaParseEngine.h"
#include "ResolveVisitor.h"

namespace {

class ParseEngineRun final : public RunEngine {
public:
    ParseEngineRun(JavaMessageStrategy& parserChannel, bool useClassFiles)
        : engine_(parserChannel, resolution_, useClassFiles)
    { }

    void addFile(const std::string& path) override { engine_.addFile(path); }
    void prependClassPath(const std::string& classPath) override { engine_.prependClassPath(classPath); }
    void appendClassPath(const std::string& classPath) override { engine_.appendClassPath(classPath); }
    void parserWarnings(bool on) override { engine_.parserWarnings(on); }
    void setVerbosity(int verbosity) override { engine_.setVerbosity(verbosity); }
    void doJavaDoc(bool on) override { engine_.doJavaDoc(on); }
    bool parse() override { return engine_.parse(); }

    int getNumberOfFiles() const override { return engine_.getNumberOfFiles(); }
    std::string getFilename(int unit) const override { return engine_.getFilename(unit); }
    bool hasParseTree(int unit) const override { return engine_.getParseTree(unit) != nullptr; }
    Node* getTopNode(int unit) const override
    {
        JavaParseTree* tree = engine_.getParseTree(unit);
        return tree != nullptr ? tree->top : nullptr;
    }
    long getNumberLinesParsed() const override { return engine_.getNumberLinesParsed(); }
    void countDeclarations(int unit, DeclarationCounts& counts) const override
    {
        ::countDeclarations(getTopNode(unit), counts);
    }

    // The global dictionary holds the class path once parse() handed it over.
    int getClassPathCount() const override { return globalDictionary().getNumClassPaths(); }
    std::string getClassPath(int index) const override { return globalDictionary().getClassPath(index); }

private:
    // The engine's accessor is not const; the answers do not change it. An engine made with a class path
    // always has its global dictionary.
    GlobalDictionary& globalDictionary() const { return *const_cast<JavaParseEngine&>(engine_).getGlobalDict(); }

    CompilationUnitResolver resolution_;  // before the engine, which keeps it
    JavaParseEngine engine_;
};

}  // namespace

std::unique_ptr<RunEngine> createRunEngine(JavaMessageStrategy& parserChannel, bool useClassFiles)
{
    return std::make_unique<ParseEngineRun>(parserChannel, useClassFiles);
}

std::string sourceFolderOf(const std::string& source)
{
    return JavaParseEngine::sourceFolder(JavaParseEngine::unitName(source));
}

const std::string& sourceNameAsRead(const std::string& source, std::string& folded)
{
    if (source.find("..") == std::string::npos)
        return source;
    folded = JavaParseEngine::unitName(source);
    return folded;
}
