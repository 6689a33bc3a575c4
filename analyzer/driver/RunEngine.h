// The parse engine as the analysis run sees it: files and class paths go in, parse() parses and
// resolves everything, and the run then walks the resolved trees with their file names.
#pragma once

#include <memory>
#include <string>

#include "DeclarationCounter.h"

class Node;
class JavaMessageStrategy;

// One engine per run. The engine owns the trees; they live until the engine is destroyed.
class RunEngine {
public:
    virtual ~RunEngine() = default;

    // Adds a source file to parse (kept once, made absolute).
    virtual void addFile(const std::string& path) = 0;
    // Puts the entries of a class-path text in front of the class path (one call's entries reversed).
    virtual void prependClassPath(const std::string& classPath) = 0;
    // Appends the entries of a class-path text at the end of the class path.
    virtual void appendClassPath(const std::string& classPath) = 0;
    virtual void parserWarnings(bool on) = 0;
    virtual void setVerbosity(int verbosity) = 0;
    virtual void doJavaDoc(bool on) = 0;

    // Parses every added file and the sources met on the class path, then resolves every tree.
    // False when any file failed to parse; then no tree is resolved.
    virtual bool parse() = 0;

    // Parse units in the engine's order: every added file and every source met while parsing.
    virtual int getNumberOfFiles() const = 0;
    virtual std::string getFilename(int unit) const = 0;
    // False when the unit has no parse tree.
    virtual bool hasParseTree(int unit) const = 0;
    // The top node of the unit's tree; null when the unit has no tree or the tree is empty.
    virtual Node* getTopNode(int unit) const = 0;
    virtual long getNumberLinesParsed() const = 0;
    // Adds the classes, interfaces, methods and fields declared in the unit's tree to counts; an engine
    // whose trees cannot be walked adds nothing.
    virtual void countDeclarations(int /*unit*/, DeclarationCounts& /*counts*/) const { }

    // The normalised class-path entries, as file selection matches package patterns below them.
    virtual int getClassPathCount() const = 0;
    virtual std::string getClassPath(int index) const = 0;
};

// Builds the run's engine; every parser and resolver message goes to the parser channel, and a class
// file is preferred over a source of the same class when useClassFiles is set.
std::unique_ptr<RunEngine> createRunEngine(JavaMessageStrategy& parserChannel, bool useClassFiles);

// The folder where the engine looks for the sources that the named source uses and the class path does not
// give: the source's own folder, named as the engine names it (absolute, "." and ".." folded).
std::string sourceFolderOf(const std::string& source);
// The name by which a named source is judged and known: the engine folds ".." as text ("lnk/../A.java" is
// the A.java of the current folder, wherever lnk links to), so a name with ".." is taken as the engine
// reads it (absolute, folded), made in folded; any other name finds the same file as it stands and is the
// answer itself.
const std::string& sourceNameAsRead(const std::string& source, std::string& folded);
