// JavaParseEngine and ParseUnit: the file list, the class path, the parse and resolve
// loops, the lookups the parser and the resolver make, and the search for sources on the class path.
#include "JavaParseEngine.h"

#include <dirent.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <unordered_set>

#include "ClassPath.h"
#include "ClassPathMessages.h"
#include "Dictionary.h"
#include "Fatal.h"
#include "Files.h"
#include "GlobalDictionary.h"
#include "Identifier.h"
#include "ImportDictionary.h"
#include "JavaMessage.h"
#include "JavaMessageStrategy.h"
#include "JavaParser.h"
#include "LookupClient.h"
#include "NodeList.h"
#include "PackageDecl.h"
#include "ParseTreeComponent.h"
#include "Fileunit.h"
#include "TimeLog.h"
#include "UserType.h"
#include "WideText.h"

JavaParseTree* ParseUnit::top(JavaParseTree* newTree)
{
    delete tree;
    tree = newTree;
    return tree;
}

JavaParseEngine::JavaParseEngine(JavaMessageStrategy& handler, TreeResolver& resolver, bool useClassFiles)
    : JavaParseEngine(handler, resolver, useClassFiles, true)
{ }

JavaParseEngine::JavaParseEngine(JavaMessageStrategy& handler, TreeResolver& resolver, bool useClassFiles,
                                 bool withClassPath)
    : resolver_(resolver), useClassFiles_(useClassFiles), errorHandler_(handler)
{
    ParseTreeComponent::connect();
    Identifier::connect();
    objectId_ = Identifier::create("Object", false);
    stringId_ = Identifier::create("String", false);
    lengthId_ = Identifier::create("length", false);
    classId_ = Identifier::create("Class", false);
    if (withClassPath)
        globalDict_ = new GlobalDictionary(*this);
}

JavaParseEngine::~JavaParseEngine()
{
    for (ParseUnit* unit : units_)
        delete unit;
    units_.clear();
    delete globalDict_;
    globalDict_ = nullptr;
    ParseTreeComponent::disconnect();
    Identifier::disconnect();
}

namespace {

// True when making the name absolute and folding its "." and ".." elements would give it back unchanged:
// an absolute name without such elements or a trailing slash, short enough for Files::absPath.
// Fileunit::isArchive of the name, without the copy.
bool namesArchive(const std::string& path)
{
    return path.size() > 4 &&
           (path.compare(path.size() - 4, 4, ".zip") == 0 || path.compare(path.size() - 4, 4, ".jar") == 0);
}

bool alreadyAbsoluteAndClean(const std::string& name)
{
    if (name.empty() || name[0] != '/' || name.size() > 1023 || name.back() == '/')
        return false;
    if (name.find("..") != std::string::npos || name.find("/./") != std::string::npos)
        return false;
    return !(name.size() >= 2 && name[name.size() - 2] == '/' && name.back() == '.');
}

}  // namespace

std::string JavaParseEngine::unitName(std::string name)
{
    // Names on an absolute class path are clean already, and the folding is most of the cost of a file added.
    if (!alreadyAbsoluteAndClean(name))
        name = clunk(Files::absPath(name));
    return name;
}

std::string JavaParseEngine::sourceFolder(const std::string& unitName)
{
    std::string directory = Files::dirname(unitName);
    return directory.empty() ? std::string(".") : directory;
}

void JavaParseEngine::addFile(std::string name)
{
    name = unitName(std::move(name));
    // Names are compared as texts; the set answers for the whole list at once.
    if (!unitNames_.insert(name).second)
        return;
    units_.push_back(new ParseUnit(name));
}

bool JavaParseEngine::parsingFile(const std::string& name) const
{
    for (ParseUnit* unit : units_)
        if (unit->getFileName() == name)
            return true;
    return false;
}

void JavaParseEngine::appendClassPath(const std::string& path)
{
    std::vector<std::string> entries;
    decodeClassPath(path, entries);
    classPath_.insert(classPath_.end(), entries.begin(), entries.end());
}

void JavaParseEngine::prependClassPath(const std::string& path)
{
    std::vector<std::string> entries;
    decodeClassPath(path, entries);
    for (const std::string& entry : entries)
        classPath_.insert(classPath_.begin(), entry);
}

bool JavaParseEngine::parse()
{
    // The global dictionary appends what it is given: hand over only the entries added since the last run.
    if (globalDict_ != nullptr && classPathGiven_ < classPath_.size()) {
        globalDict_->setClassPath(
            std::vector<std::string>(classPath_.begin() + static_cast<long>(classPathGiven_), classPath_.end()));
        classPathGiven_ = classPath_.size();
    }
    if (verbosity_ > 1 && globalDict_ != nullptr) {
        std::cerr << "Classpath directories:" << std::endl;
        for (int i = 0; i < globalDict_->getNumClassPaths(); ++i)
            std::cerr << "  " << globalDict_->getClassPath(i) << std::endl;
    }
    listings_.clear();
    ++listingsRead_;
    sourceFound_.clear();
    sourcesAdded_.clear();
    TimeLog* timer = TimeLog::openLog("JavaParser");
    timer->log("**Starting java parser**");
    parsing_ = true;
    bool result = true;
    // Type lookups may append units while the loop runs: the count is read anew at every step.
    for (int i = 0; i < getNumberOfFiles(); ++i)
        if (!parseUnit(i))
            result = false;
    parsing_ = false;
    timer = TimeLog::openLog("JavaParser");
    timer->log("**Parsing complete, resolving**");
    lateParseFailed_ = false;
    if (result) {
        // Units appended while resolving are resolved in their turn when the resolver had them parsed (a
        // source it looked for); the others have no tree and are passed over.
        for (size_t i = 0; i < units_.size(); ++i) {
            JavaParseTree* tree = units_[i]->top();
            if (tree == nullptr)
                continue;
            std::string name = units_[i]->getFileName();
            if (verbosity_ > 1)
                std::cerr << "resolving " << name << std::endl;
            timer = TimeLog::openLog("JavaParser");
            timer->startLog("Resolving file " + name);
            if (!tree->resolve(name, *this, resolver_))
                units_[i]->top(nullptr);
            timer = TimeLog::openLog("JavaParser");
            timer->stopLog();
        }
        if (lateParseFailed_)
            result = false;
    }
    listings_.clear();
    ++listingsRead_;
    sourceFound_.clear();
    sourcesAdded_.clear();
    TimeLog::close();
    return result;
}

bool JavaParseEngine::parseUnit(int i)
{
    std::string name = units_[static_cast<size_t>(i)]->getFileName();
    if (verbosity_ > 1)
        std::cerr << "parsing " << name << std::endl;
    TimeLog* timer = TimeLog::openLog("JavaParser");
    timer->startLog("Parsing file " + name);
    JavaParseTree* tree = treeSource_ != nullptr ? treeSource_->makeTree(*this, name) : parseFile(name);
    if (tree == nullptr) {
        std::cerr << "Unable to parse \"" << name << "\"" << std::endl;
        return false;
    }
    units_[static_cast<size_t>(i)]->top(tree);
    timer = TimeLog::openLog("JavaParser");
    timer->stopLog();
    return true;
}

bool JavaParseEngine::parseListedFrom(size_t first)
{
    bool parsed = true;
    bool parsing = parsing_;
    parsing_ = true;
    // A unit's parse may list more sources: the count is read anew at every step.
    for (size_t i = first; i < units_.size(); ++i)
        if (units_[i]->top() == nullptr && !parseUnit(static_cast<int>(i)))
            parsed = false;
    parsing_ = parsing;
    return parsed;
}

JavaParseTree* JavaParseEngine::parseFile(const std::string& name)
{
    auto parser = std::make_unique<JavaParser>(*this);
    if (!parser->parse(name))
        return nullptr;
    // A member type named like a type declared around its class hides that type in the whole body, also
    // before the member type is met: the file is parsed again with such names left to the resolver (a
    // rare case; the first parse's tree is dropped, its warnings were posted and are not posted again).
    if (!parser->hiddenTypeNames().empty()) {
        SymbolTable::HiddenTypeNames hidden = parser->hiddenTypeNames();
        parser = std::make_unique<JavaParser>(*this);
        parser->_symbolTable.hideTypeNames(std::move(hidden));
        bool warnings = parserWarnings();
        parserWarnings(false);
        bool parsed = parser->parse(name);
        parserWarnings(warnings);
        if (!parsed)
            return nullptr;
    }
    linesParsed_ += parser->getLinesRead();
    return new JavaParseTree(parser->_top, parser->_symbolTable.transferImports(),
                             parser->_symbolTable.transferUserClasses());
}

UserType* JavaParseEngine::findType(const Identifier* name)
{
    FindFirst client;
    if (globalDict_ != nullptr)
        globalDict_->lookup(name, client);
    Node* found = client.node();
    if (found == nullptr) {
        found = new UnresolvedUserType(name);
        checkForSource(name);
    }
    return found->isA(UserTypeMeta) ? static_cast<UserType*>(found) : nullptr;
}

void JavaParseEngine::lookup(const Identifier* name, LookupClient& client)
{
    for (size_t i = 0; i < units_.size(); ++i) {
        if (JavaParseTree* tree = units_[i]->top())
            tree->lookup(name, client);
        if (client.done())
            return;
    }
    if (globalDict_ != nullptr)
        globalDict_->lookup(name, client);
}

UserType* JavaParseEngine::getStringType()
{
    if (stringType_ == nullptr)
        stringType_ = findType(stringId_);
    return stringType_;
}

UserType* JavaParseEngine::getObjectType()
{
    if (objectType_ == nullptr)
        objectType_ = findType(objectId_);
    return objectType_;
}

UserType* JavaParseEngine::getClassType()
{
    if (classType_ == nullptr)
        classType_ = findType(classId_);
    return classType_;
}

bool JavaParseEngine::checkForSource(const Identifier* name)
{
    if (globalDict_ == nullptr)
        return false;
    // The class path does not change during a run: a name's answer (and the file it listed) stays.
    auto known = sourceFound_.find(name);
    if (known != sourceFound_.end())
        return known->second;
    bool found = searchSource(name);
    sourceFound_.emplace(name, found);
    return found;
}

bool JavaParseEngine::searchSource(const Identifier* name)
{
    // Each directory is asked once per name (checkForSource keeps the answer): no answers kept here.
    std::string text = name != nullptr ? wcsToString(name->getName()) : std::string();
    if (!text.empty()) {
        for (const std::string& entry : globalDict_->classPathEntries())
            if (!namesArchive(entry) && testJavaSourceNamed(entry, text))
                return true;
    }
    FindFirst client;
    globalDict_->lookup(L"java", client);
    Node* java = client.node();
    if (java == nullptr)
        missingJava();
    if (java->getCode() != NodeCode::PackageDecl)
        return false;
    for (PackageDictList* cell = static_cast<PackageDecl*>(java)->getPackageDictList(); cell != nullptr;
         cell = cell->getNext()) {
        LoadableDictionary* dictionary = cell->getValue();
        if (dictionary != nullptr && !text.empty() &&
            testJavaSourceNamed(dictionary->getSource().pathText() + "/lang", text))
            return true;
    }
    return false;
}

void JavaParseEngine::missingJava()
{
    std::string zipEntry;
    for (int i = 0; i < globalDict_->getNumClassPaths(); ++i) {
        std::string entry = globalDict_->getClassPath(i);
        if (Files::basename(entry) == "classes.zip")
            zipEntry = entry;
    }
    std::string text;
    if (!zipEntry.empty())
        text = "Could not find package \"java\" in \"" + zipEntry + "\"";
    else
        text = "Could not find package: java\nPlease find the file \"classes.zip\" in your java distribution "
               "and add it to your CLASSPATH variable";
    errorHandler_.post(JavaMessage::create(true, text), false, "");
    _ex_exit(1);  // runs the registered exit clean-ups
}

// Whether a name's text is one that a listed file name X.java can give byte for byte (codes 1 to 127, no
// "/"): such a name has a source file in a directory exactly when the directory's source names hold it.
bool JavaParseEngine::listableName(const Identifier* name)
{
    const wchar_t* text = name->getName();
    if (text != name->getFullName() || *text == 0)
        return false;
    for (; *text != 0; ++text)
        if (*text < 1 || *text > 127 || *text == L'/')
            return false;
    return true;
}

uint32_t JavaParseEngine::folderNumber(const std::string& dir)
{
    SourceAnswers& answers = answersIn(dir);
    sourceNames(answers, dir);
    return answers.folder;
}

const std::vector<uint32_t>& JavaParseEngine::foldersWithSource(const Identifier* name) const
{
    static const std::vector<uint32_t> none;
    if (foldersWithSourceOf_ != listingsRead_)
        return none;
    auto found = foldersWithSource_.find(name);
    return found != foldersWithSource_.end() ? found->second : none;
}

const std::unordered_set<const Identifier*>& JavaParseEngine::sourceNames(SourceAnswers& answers,
                                                                          const std::string& dir)
{
    if (answers.namesOf != listingsRead_) {
        if (foldersWithSourceOf_ != listingsRead_) {
            foldersWithSource_.clear();
            foldersWithSourceOf_ = listingsRead_;
        }
        answers.sourceNames.clear();
        for (const std::string& entry : listing(dir.empty() ? std::string("/") : dir)) {
            if (entry.size() <= 5 || entry.compare(entry.size() - 5, 5, ".java") != 0)
                continue;
            std::string stem = entry.substr(0, entry.size() - 5);
            if (!std::all_of(stem.begin(), stem.end(), [](char c) { return c > 0; }))
                continue;
            const Identifier* name = Identifier::create(stem, false);
            if (answers.sourceNames.insert(name).second)
                foldersWithSource_[name].push_back(answers.folder);
        }
        answers.namesOf = listingsRead_;
    }
    return answers.sourceNames;
}

bool JavaParseEngine::testJavaSource(const std::string& dir, const Identifier* name)
{
    // An engine without class path parses its own files only.
    if (globalDict_ == nullptr || name == nullptr)
        return false;
    SourceAnswers& answers = answersIn(dir);
    if (listableName(name) && sourceNames(answers, dir).count(name) == 0)
        return false;
    auto known = answers.found.find(name);
    if (known != answers.found.end())
        return known->second;
    std::string text = wcsToString(name->getName());
    bool found = !text.empty() && testJavaSourceNamed(dir, text);
    answers.found.emplace(name, found);
    return found;
}

LoadableDictionary* JavaParseEngine::sourceInPackage(PackageDecl* package, const Identifier* name)
{
    // Of a package with many folders only those that hold a source of the name are asked, in list order; a
    // name held by more folders than the package has is asked of the package's folders instead.
    const PackageFolders* folders = name != nullptr && listableName(name) ? foldersOf(package) : nullptr;
    if (folders != nullptr && foldersWithSource(name).size() <= folders->dictionaries.size()) {
        std::vector<uint32_t> holding;
        for (uint32_t folder : foldersWithSource(name)) {
            auto [first, last] = folders->positions.equal_range(folder);
            for (; first != last; ++first)
                holding.push_back(first->second);
        }
        std::sort(holding.begin(), holding.end());
        for (uint32_t position : holding) {
            LoadableDictionary* dictionary = folders->dictionaries[position];
            if (testJavaSource(dictionary->getSource().pathText(), name))
                return dictionary;
        }
        return nullptr;
    }
    for (PackageDictList* cell = package->getPackageDictList(); cell != nullptr; cell = cell->getNext()) {
        LoadableDictionary* dictionary = cell->getValue();
        if (dictionary != nullptr && testJavaSource(dictionary->getSource().pathText(), name))
            return dictionary;
    }
    return nullptr;
}

bool JavaParseEngine::parseSourceInPackage(PackageDecl* package, const Identifier* name)
{
    if (package == nullptr || name == nullptr || parsing_)
        return false;
    size_t listed = units_.size();
    // A source listed before (parsed already, or one whose parse failed) adds nothing.
    if (sourceInPackage(package, name) == nullptr || units_.size() == listed)
        return false;
    if (!parseListedFrom(listed))
        lateParseFailed_ = true;
    return true;
}

const JavaParseEngine::PackageFolders* JavaParseEngine::foldersOf(PackageDecl* package)
{
    const PackageDictList* head = package != nullptr ? package->getPackageDictList() : nullptr;
    if (head == nullptr)
        return nullptr;
    // Dictionaries join a list at its head only: the same head is the same list.
    auto kept = packageFolders_.find(package);
    if (kept != packageFolders_.end() && kept->second.head == head && kept->second.numberedAt == listingsRead_)
        return &kept->second;
    int length = 0;
    for (const PackageDictList* cell = head; cell != nullptr && length <= ManyFolders; cell = cell->getNext())
        ++length;
    if (length <= ManyFolders)
        return nullptr;
    PackageFolders& folders = packageFolders_[package];
    folders.dictionaries.clear();
    folders.positions.clear();
    for (const PackageDictList* cell = head; cell != nullptr; cell = cell->getNext())
        if (LoadableDictionary* dictionary = cell->getValue()) {
            folders.positions.emplace(folderNumber(dictionary->getSource().pathText()),
                                      static_cast<uint32_t>(folders.dictionaries.size()));
            folders.dictionaries.push_back(dictionary);
        }
    folders.head = head;
    folders.numberedAt = listingsRead_;
    return &folders;
}

JavaParseEngine::SourceAnswers& JavaParseEngine::answersIn(const std::string& dir)
{
    // Directories of one code base share long beginnings: the ends tell them apart soonest.
    for (const RecentAnswers& recent : recentAnswers_)
        if (recent.dir != nullptr && recent.dir->size() == dir.size() &&
            (dir.empty() || recent.dir->back() == dir.back()) && *recent.dir == dir)
            return *recent.answers;
    auto [entry, added] = sourceAnswers_.try_emplace(dir);
    if (added)
        entry->second.folder = foldersNumbered_++;
    recentAnswers_[nextRecentAnswers_] = RecentAnswers{&entry->first, &entry->second};
    nextRecentAnswers_ = (nextRecentAnswers_ + 1) % recentAnswers_.size();
    return entry->second;
}

bool JavaParseEngine::testJavaSourceNamed(const std::string& dir, const std::string& name)
{
    // Most names have no source file: the directory's listing says so without building the path. The
    // listing is the one fileExists consults for dir/name.java.
    static const std::string root("/");
    if (name.find('/') == std::string::npos) {
        listedName_.assign(name);
        listedName_ += ".java";
        if (listing(dir.empty() ? root : dir).count(listedName_) == 0)
            return false;
    }
    return addSourceFile(dir + "/" + name + ".java");
}

void JavaParseEngine::testJavaSource(const std::string& directory, const std::string& relativePath)
{
    addSourceFile(directory + "/" + relativePath);
}

const std::unordered_set<std::string>& JavaParseEngine::listing(const std::string& directory)
{
    auto known = listings_.find(directory);
    if (known != listings_.end())
        return known->second;
    std::unordered_set<std::string>& names = listings_[directory];
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const struct dirent* entry = ::readdir(dir))
            names.insert(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

bool JavaParseEngine::fileExists(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size())
        return Files::exists(path);
    std::string directory = slash == 0 ? std::string("/") : path.substr(0, slash);
    return listing(directory).count(path.substr(slash + 1)) != 0;
}

bool JavaParseEngine::addSourceFile(const std::string& candidate)
{
    if (sourcesAdded_.count(candidate) != 0)
        return true;
    if (!fileExists(candidate))
        return false;
    if (useClassFiles_) {
        std::string root, extension;
        Files::splitExtension(candidate, root, extension);
        if (fileExists(root + ".class"))
            return false;
    }
    addFile(candidate);
    sourcesAdded_.insert(candidate);
    return true;
}
