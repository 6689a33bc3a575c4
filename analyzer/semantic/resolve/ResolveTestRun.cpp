// The resolver tests' tree source and their run of the parse engine over files.
#include "ResolveTestRun.h"

#include <sstream>

#include "BindingList.h"
#include "Dictionary.h"
#include "Fileunit.h"
#include "GlobalDictionary.h"
#include "ImportDictionary.h"
#include "JavaMessageStrategy.h"
#include "MessageStrategy.h"
#include "MessagesTestSupport.h"
#include "NodeList.h"
#include "ResolveVisitor.h"
#include "TreeDump.h"
#include "UserType.h"

JavaParseTree* BuiltTreeSource::makeTree(JavaParseEngine& engine, const std::string& fileName)
{
    // The class path is loaded before a tree is made, as the parser's symbol table does.
    if (GlobalDictionary* global = engine.getGlobalDict())
        global->loadGlobals();
    // A null list from the builder is accepted: the loop below does not run, and the tree gets a
    // null top and no classes.
    NodeList* top = build_(engine, fileName);
    auto* classes = new Dictionary(nullptr, Fileunit(), 16);
    // Only classes standing directly in the top-level list are entered; nested ones are not looked
    // for.
    for (NodeList* cell = top; cell != nullptr; cell = cell->getNext())
        if (cell->getValue() != nullptr && cell->getValue()->isA(UserTypeMeta))
            classes->intern(cell->getValue());
    return new JavaParseTree(top, new ImportDictionary(engine), classes);
}

ResolvedFiles resolveFiles(const std::vector<std::filesystem::path>& files, const std::string& classPath,
                           bool useClassFiles)
{
    // The units, trees and bindings vectors run in parallel: index i means the same file in each.
    ResolvedFiles run;
    RecordingSink sink;
    JavaMessageStrategy channel(&sink);
    {
        // Declared before the engine that is given it, so it is destroyed after the engine. The
        // sink and channel outlive both, as they stand outside the block.
        CompilationUnitResolver resolution;
        JavaParseEngine engine(channel, resolution, useClassFiles);
        engine.parserWarnings(true);
        engine.appendClassPath(classPath);
        for (const std::filesystem::path& file : files)
            engine.addFile(file.string());
        // A false result is recorded but does not stop the run, so the units are still listed and
        // dumped.
        run.parsed = engine.parse();
        for (int i = 0; i < engine.getNumberOfFiles(); ++i) {
            JavaParseTree* tree = engine.getParseTree(i);
            run.units.push_back(engine.getFilename(i));
            // The tree is turned into text while the engine still exists, so nothing in the
            // returned value refers to it.
            run.trees.push_back(tree != nullptr && tree->top != nullptr ? dumpTree(tree->top, true) : std::string());
            std::ostringstream bindings;
            if (tree != nullptr && tree->top != nullptr)
                listBindings(bindings, engine.getFilename(i), tree->top);
            // Pushed even when there is no tree, as an empty string, to keep the indexes in step.
            run.bindings.push_back(bindings.str());
        }
    }
    // Copied once the block has ended, so messages posted while the engine is torn down would be
    // included too.
    for (const RecordedMessage& message : sink.recorded)
        run.messages.push_back({message.kind, message.value("file"), message.value("line"), message.value("message")});
    return run;
}
