// JavaParseEngine: the front end's facade. It keeps the list of source files and the class path, parses
// every file into a JavaParseTree (adding the sources met on the class path while parsing), or takes the
// trees from a tree source, then resolves each tree with the resolver it was made with; it answers the
// name and type lookups of the parser and the resolver meanwhile.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ArchiveDictionary.h"
#include "EngineServices.h"
#include "JavaParseTree.h"
#include "ResolverServices.h"

class Dictionary;
class GlobalDictionary;
class Identifier;
class ImportDictionary;
class JavaMessageStrategy;
class JavaParseEngine;
class LookupClient;
class Node;
class LoadableDictionary;
class NodeList;
class PackageDecl;
class PackageDictList;
class UserType;

// One listed source file; owns its tree.
class ParseUnit {
public:
    explicit ParseUnit(std::string fileName) : fileName(std::move(fileName)) { }
    ~ParseUnit() { delete tree; }
    ParseUnit(const ParseUnit&) = delete;
    ParseUnit& operator=(const ParseUnit&) = delete;

    // Replaces (and deletes) the current tree.
    JavaParseTree* top(JavaParseTree* newTree);
    JavaParseTree* top() const { return tree; }
    const std::string& getFileName() const { return fileName; }

private:
    std::string fileName;
    JavaParseTree* tree = nullptr;
};

// The resolver of an engine that only parses: the trees stay as the parser built them.
class NoResolution final : public TreeResolver {
public:
    void resolve(ResolverServices&, ImportDictionary&, const std::string&, NodeList*) override { }
};

// Where the engine's trees come from: asked once per listed file while the engine parses. An engine
// without one runs the parser on the file. Tests hand the engine trees they built through a source of
// their own, so that the engine's own lookups and resolve loop run over them.
class TreeSource {
public:
    virtual ~TreeSource() = default;
    // The tree of the listed file, which the engine then owns; null when the file cannot be parsed.
    virtual JavaParseTree* makeTree(JavaParseEngine& engine, const std::string& fileName) = 0;
};

// The dictionaries and the symbol table reach it as EngineServices, the resolver as ResolverServices.
class JavaParseEngine : public EngineServices, public ResolverServices {
public:
    // handler receives every parser and resolver message; resolver resolves every parsed tree. The caller
    // keeps both alive as long as the engine.
    JavaParseEngine(JavaMessageStrategy& handler, TreeResolver& resolver, bool useClassFiles = false);
    ~JavaParseEngine() override;
    JavaParseEngine(const JavaParseEngine&) = delete;
    JavaParseEngine& operator=(const JavaParseEngine&) = delete;

    // Adds the file (named as unitName names it) unless it is listed already.
    void addFile(std::string name);
    // The name a file added by this name is listed and parsed by: made absolute, "." and ".." folded.
    static std::string unitName(std::string name);
    // The folder where the parser of the unit with this name looks for the sources of the classes it
    // uses that neither its imports nor the class path give: the unit's own folder.
    static std::string sourceFolder(const std::string& unitName);
    // True when a listed file has exactly this name (not made absolute).
    bool parsingFile(const std::string& name) const override;
    void appendClassPath(const std::string& path);
    // The entries of one call end up in reverse order before the earlier ones.
    void prependClassPath(const std::string& path);
    const std::vector<std::string>& classPath() const { return classPath_; }
    int getNumberOfFiles() const override { return static_cast<int>(units_.size()); }
    std::string getFilename(int i) const override { return units_.at(static_cast<size_t>(i))->getFileName(); }
    // Null when parsing or resolving the file failed.
    JavaParseTree* getParseTree(int i) const override { return units_.at(static_cast<size_t>(i))->top(); }

    // Parses every listed file (and those added meanwhile), then, when all parsed, resolves every tree.
    // False when a file failed to parse.
    bool parse();

    UserType* findType(const Identifier* name);
    void lookup(const Identifier* name, LookupClient& client) override;
    UserType* getStringType();
    UserType* getObjectType() override;
    UserType* getClassType();

    // Looks for a source file of the type on the class path (and in java/lang) and lists it when found.
    // Ends the program when the class path lacks the package "java".
    virtual bool checkForSource(const Identifier* name);
    // Lists dir/name.java when it exists (and no class file beside it is preferred); true when listed.
    bool testJavaSource(const std::string& dir, const Identifier* name);
    // The number of the folder dir for this run, its source names read (see foldersWithSource); and how
    // many times the listings were read anew, which tells a caller's copy of numbers or names stale.
    uint32_t folderNumber(const std::string& dir);
    unsigned listingsRead() const { return listingsRead_; }
    // The numbers of the folders read so far (by folderNumber, testJavaSource or sourceInPackage) that hold
    // a file X.java whose X is byte for byte the name's text, in no order: a listable name that no folder of
    // a caller's set is among has no source there, whatever the number of folders.
    const std::vector<uint32_t>& foldersWithSource(const Identifier* name) const;
    // Whether testJavaSource asks sourceNamesIn's names about name: a name whose text a file name X.java
    // gives byte for byte.
    static bool listableName(const Identifier* name);
    // The dictionary of the folder of the class-path package that holds a source file of the type name, which
    // testJavaSource lists; null when no folder of the package does. How p.Name finds a source of Name.
    LoadableDictionary* sourceInPackage(PackageDecl* package, const Identifier* name);
    // sourceInPackage, for the resolver: a source it lists while the trees are resolved is parsed at once.
    bool parseSourceInPackage(PackageDecl* package, const Identifier* name) override;
    bool testJavaSourceNamed(const std::string& dir, const std::string& name);
    // The class-path binding's form: relativePath is a file name with its extension.
    void testJavaSource(const std::string& directory, const std::string& relativePath) override;

    void setVerbosity(int verbosity) { verbosity_ = verbosity; }
    int getVerbosity() const override { return verbosity_; }
    void parserWarnings(bool on) { parserWarnings_ = on; }
    bool parserWarnings() const override { return parserWarnings_; }
    void useClassFiles(bool on)
    {
        // The answers kept go, and with them the folder numbers: copies made from them are stale.
        if (on != useClassFiles_) {
            sourceAnswers_.clear();
            recentAnswers_ = {};
            ++listingsRead_;
        }
        useClassFiles_ = on;
    }
    bool useClassFiles() const override { return useClassFiles_; }
    void doJavaDoc(bool on) { doJavaDoc_ = on; }
    bool doJavaDoc() const { return doJavaDoc_; }
    long getNumberLinesParsed() const { return linesParsed_; }
    const Identifier* ObjectId() const { return objectId_; }
    const Identifier* StringId() const override { return stringId_; }
    const Identifier* lengthId() const override { return lengthId_; }
    const Identifier* ClassId() const { return classId_; }
    GlobalDictionary* getGlobalDict() override { return globalDict_; }
    ArchiveDictionary& getArchiveDict() override { return archives_; }
    JavaMessageStrategy& getErrorHandler() override { return errorHandler_; }
    bool isParsing() const override { return parsing_; }

    // Where the trees of later parses come from; null (the default) runs the parser on each file. The
    // caller keeps the source alive while the engine parses.
    void setTreeSource(TreeSource* source) { treeSource_ = source; }

protected:
    // withClassPath false: an engine without global dictionary, for parsing sources on their own (names
    // outside the file stay placeholders, and the class path is never read).
    JavaParseEngine(JavaMessageStrategy& handler, TreeResolver& resolver, bool useClassFiles, bool withClassPath);

private:
    bool addSourceFile(const std::string& candidate);
    bool searchSource(const Identifier* name);
    // Whether the file exists, from one listing of its directory per run: the same directories are
    // asked about again and again while names are classified.
    bool fileExists(const std::string& path);
    // The names in the directory (empty for one that cannot be read), read once per run.
    const std::unordered_set<std::string>& listing(const std::string& directory);
    bool parseUnit(int i);
    // Parses the units listed from the first on that have no tree yet (those their parses list too);
    // false when one of them cannot be parsed.
    bool parseListedFrom(size_t first);
    // The parser's tree of the file; null when it cannot be parsed.
    JavaParseTree* parseFile(const std::string& name);
    [[noreturn]] void missingJava();

    std::vector<ParseUnit*> units_;
    TreeResolver& resolver_;
    TreeSource* treeSource_ = nullptr;
    std::vector<std::string> classPath_;
    size_t classPathGiven_ = 0;  // entries already handed to the global dictionary
    int verbosity_ = 0;
    bool useClassFiles_;
    bool parserWarnings_ = false;
    bool doJavaDoc_ = true;
    long linesParsed_ = 0;
    GlobalDictionary* globalDict_ = nullptr;
    ArchiveDictionary archives_;
    JavaMessageStrategy& errorHandler_;
    UserType* stringType_ = nullptr;
    UserType* objectType_ = nullptr;
    UserType* classType_ = nullptr;
    const Identifier* objectId_;
    const Identifier* stringId_;
    const Identifier* lengthId_;
    const Identifier* classId_;
    bool parsing_ = false;
    // A source the resolver had parsed (parseSourceInPackage) could not be parsed: the run fails as it
    // fails for a file that does not parse before resolution.
    bool lateParseFailed_ = false;
    // Directory → the names in it (empty for a directory that cannot be read), for this run.
    std::unordered_map<std::string, std::unordered_set<std::string>> listings_;
    // checkForSource's answers for this run's class path, by identifier.
    std::unordered_map<const Identifier*, bool> sourceFound_;
    // testJavaSource's answers by directory: the names of its listing that a source file has (X of X.java),
    // read once from the listing while the listing stays (listingsRead_ tells), and the answers for names
    // that have one, kept: units of one package ask about the same names in the same directories. A name
    // without a source file keeps no answer, so that many directories asked about many names cost no more
    // than their listings. An answer cannot change during a run (listings are read once, a listed file
    // stays listed) unless the class-file preference changes, which forgets them.
    struct SourceAnswers {
        std::unordered_map<const Identifier*, bool> found;
        std::unordered_set<const Identifier*> sourceNames;
        unsigned namesOf = 0;  // the listingsRead_ the names were read at; 0 for none
        uint32_t folder = 0;   // the folder's number, never given to another folder
    };
    std::unordered_map<std::string, SourceAnswers> sourceAnswers_;
    unsigned listingsRead_ = 1;  // counts the times listings_ was emptied
    // The directories testJavaSource was asked about last, with their answers in sourceAnswers_ (whose
    // elements stay in place as it grows): a unit asks again and again about its own few directories,
    // which are long and costly to hash.
    struct RecentAnswers {
        const std::string* dir = nullptr;
        SourceAnswers* answers = nullptr;
    };
    std::array<RecentAnswers, 4> recentAnswers_{};
    size_t nextRecentAnswers_ = 0;  // the entry of recentAnswers_ replaced next
    SourceAnswers& answersIn(const std::string& dir);
    uint32_t foldersNumbered_ = 0;
    // For each source name, the numbers of the folders whose names were read that hold it (the inverse
    // of their sourceNames), as the listings stood at foldersWithSourceOf_: one entry per file, so that a
    // name is one look whatever the number of folders asked about.
    std::unordered_map<const Identifier*, std::vector<uint32_t>> foldersWithSource_;
    unsigned foldersWithSourceOf_ = 0;
    // The folders of a class-path package with many of them, by number: where in its dictionary list
    // (counted from the head) each lies, as the list and the listings stood when they were numbered. With
    // foldersWithSource it finds the first folder that holds a source of a name in one look.
    struct PackageFolders {
        const PackageDictList* head = nullptr;
        unsigned numberedAt = 0;
        std::vector<LoadableDictionary*> dictionaries;          // in list order
        std::unordered_multimap<uint32_t, uint32_t> positions;  // folder number -> index in dictionaries
    };
    std::unordered_map<const PackageDecl*, PackageFolders> packageFolders_;
    static constexpr int ManyFolders = 8;  // packages with fewer folders are walked
    // The package's folders numbered as they stand now; null for a package with few of them.
    const PackageFolders* foldersOf(PackageDecl* package);
    const std::unordered_set<const Identifier*>& sourceNames(SourceAnswers& answers, const std::string& dir);
    std::string listedName_;  // testJavaSourceNamed's file name, kept to reuse its buffer
    std::unordered_set<std::string> unitNames_;
    // Source candidates already handed to addFile, as they were spelled: the same files are found again
    // from every unit that names their types, and need not be made absolute and normalised again. For
    // this run, like the listings.
    std::unordered_set<std::string> sourcesAdded_;
};
