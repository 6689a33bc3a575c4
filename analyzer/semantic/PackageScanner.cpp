// Directory and archive scanners of the class path, and the attaching of package directories.
#include "PackageScanner.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <vector>

#include "ArchiveDictionary.h"
#include "ClassPath.h"
#include "ClassFileDictionary.h"
#include "EngineServices.h"
#include "Files.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "Node.h"
#include "PackageDecl.h"
#include "PackageDictionary.h"
#include "RemoteUserType.h"
#include "TimeLog.h"

namespace {

bool endsWith(const std::string& text, const std::string& tail)
{
    // The size test must come first: with a shorter text the subtraction would wrap round and
    // compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A class of the class path: its type, interned in dict, and the dictionary that reads its class file.
void addClassFile(LoadableDictionary& dict, PackageDecl* package, const std::string& simpleName, const Fileunit& unit)
{
    const Identifier* id = Identifier::create(simpleName);
    RemoteUserType* type = new RemoteUserType(package, id, id);
    dict.intern(type);
    type->setClassFileDict(new ClassFileDictionary(dict.getEngine(), type, unit));
}

}  // namespace

// Finds or makes the package node called name and hangs one more dictionary on it. Two class-path
// roots that both hold a folder org thus share one node with two dictionaries, provided package is
// given so that the other root's dictionary can be searched.
void attachPackageDirectory(LoadableDictionary& dict, PackageDecl* package, const std::string& name,
                            const Fileunit& unit)
{
    const Identifier* id = Identifier::create(name);
    FindFirst finder;
    dict.lookup(id, finder);
    if (!finder.node() && package) {
        for (PackageDictList* cell = package->getPackageDictList(); cell; cell = cell->getNext()) {
            if (!cell->getValue())
                continue;
            finder.reset();
            // The qualified call runs the search of Dictionary itself, whatever a derived class
            // overrides.
            cell->getValue()->Dictionary::lookup(id, finder);
            if (finder.node())
                break;
        }
    }
    // A class of the same name does not count as the package: found is then null and a package
    // node is made beside it.
    PackageDecl* found = finder.node() && finder.node()->getCode() == NodeCode::PackageDecl
                             ? static_cast<PackageDecl*>(finder.node())
                             : nullptr;
    if (!found) {
        // Only a new node is interned in dict. One found through another dictionary of package
        // stays there, where PackageDecl::lookup still meets it, since it asks each dictionary of
        // the list.
        found = new PackageDecl(package, id, FileUnknown, -1);
        dict.intern(found);
    }
    // Nothing below the folder is scanned here: the new dictionary only keeps unit and fills
    // itself from it later, so a deep tree is read level by level as its packages are searched.
    found->addPackageDict(new PackageDictionary(dict.getEngine(), &dict, id, unit, found));
}

void fillClassPathDictionary(LoadableDictionary& dict, PackageDecl* package)
{
    const Fileunit& source = dict.getSource();
    if (source.isArchive()) {
        ZipPackageScanner scanner(source.pathText(), package, &dict, dict.getEngine().getArchiveDict());
        scanner.scan(source.entryText());
    } else if (Files::isDir(source.pathText())) {
        PackageScanner scanner(package, &dict);
        TimeLog* timer = TimeLog::openLog("DirScanner");
        timer->startLog("Scanning directory " + source.pathText());
        scanner.scan(source.pathText());
        timer->stopLog();
    } else if (dict.getEngine().getVerbosity() > 0) {
        // Neither an archive nor a folder: skipped, and noted only at a raised verbosity, as any entry that
        // is no class-path root. A FIFO or a device is never opened (its open could wait for ever); it is
        // named with its kind.
        struct stat status;
        // A path that cannot be examined, such as a missing one, fails stat and gets the general
        // message below.
        if (::stat(source.pathText().c_str(), &status) == 0 && *unreadableEntryKind(status.st_mode) != '\0') {
            std::cerr << "Unable to read class path entry " << source.pathText() << ": not a regular file or a folder ("
                      << unreadableEntryKind(status.st_mode) << ")" << std::endl;
        } else {
            std::cerr << "invalid classpath entry \"" << source.pathText() << "\"" << std::endl;
        }
    }
}

PackageScanner::PackageScanner(PackageDecl* package, LoadableDictionary* dict)
    : package(package), dict(dict), useClassFiles_(dict->useClassFiles())
{
    autoCD(false);
}

bool PackageScanner::process(const char* name)
{
    std::string entry(name);
    // Both names are folders, so without this test they would be attached as subpackages.
    if (entry == "." || entry == "..")
        return true;
    std::string path = dict->getSource().pathText() + "/" + entry;
    Fileunit unit(path);
    // The size test leaves out a file named just ".class", whose type would have an empty name.
    // With useClassFiles_ off, class files fall through to the folder test and add nothing.
    if (entry.size() > 6 && useClassFiles_ && endsWith(entry, ".class")) {
        if (!dict->getEngine().parsingFile(path))
            addClassFile(*dict, package, entry.substr(0, entry.size() - 6), unit);
    } else if (entry.size() > 5 && endsWith(entry, ".java")) {
        // sources are found by the parse engine
    } else if (Files::isDir(path)) {
        attachPackageDirectory(*dict, package, entry, unit);
    }
    return true;
}

bool PackageScanner::classFileIsCurrent(const Fileunit& classFile)
{
    std::string path = classFile.pathText();
    if (!endsWith(path, ".class"))
        return true;
    // Cutting five characters keeps the dot: "Foo.class" becomes "Foo." and then "Foo.java".
    std::string source = path.substr(0, path.size() - 5) + "java";
    long sourceTime = Files::getModifyTime(source);
    // A time of 0 is taken as no source beside the class file, which then counts as current.
    if (sourceTime == 0)
        return true;
    // Equal times count as current; only a strictly newer source makes the class file stale.
    return Files::getModifyTime(path) >= sourceTime;
}

bool PackageScanner::isJavaClassFile(const Fileunit& file)
{
    std::ifstream in(file.pathText(), std::ios::binary);
    unsigned char magic[4] = {0, 0, 0, 0};
    // A file that cannot be opened or has fewer than four bytes is no class file.
    if (!in || !in.read(reinterpret_cast<char*>(magic), 4))
        return false;
    return magic[0] == 0xCA && magic[1] == 0xFE && magic[2] == 0xBA && magic[3] == 0xBE;
}

ZipPackageScanner::ZipPackageScanner(const std::string& archivePath, PackageDecl* package, LoadableDictionary* dict,
                                     ArchiveDictionary& archives)
    : archivePath(archivePath), package(package), dict(dict), archives(archives)
{ }

// Returns the number of entries handed to process, or -1 when the archive scan fails, so an empty
// directory (0) can be told from a failure.
int ZipPackageScanner::scan(const std::string& dir)
{
    std::vector<EntryNode*> entries;
    if (!archives.scan(archivePath.c_str(), dir.c_str(), entries))
        return -1;
    // Entry names are joined straight to dir, which therefore has to bring its own closing "/":
    // "org/" and "Foo.class" give "org/Foo.class".
    for (EntryNode* entry : entries)
        process(dir + entry->getName());
    return static_cast<int>(entries.size());
}

bool ZipPackageScanner::process(const std::string& entry)
{
    Fileunit unit(archivePath, entry);
    if (unit.hasExtension(".class")) {
        size_t slash = entry.rfind('/');
        // An entry at the archive's root has no slash and is taken whole; "org/a/Foo.class" gives
        // "Foo.class", and the type is named "Foo".
        std::string simple = entry.substr(slash == std::string::npos ? 0 : slash + 1);
        if (simple.size() > 6)  // an entry named exactly ".class" is no class
            addClassFile(*dict, package, simple.substr(0, simple.size() - 6), unit);
    } else if (!entry.empty() && entry.back() == '/') {
        // The closing slash goes first, or rfind would stop at it and leave no name: "org/a/"
        // becomes "org/a", then "a". The unit keeps the slash, as the later scan of that directory
        // needs it as a prefix.
        std::string withoutSlash = entry.substr(0, entry.size() - 1);
        size_t slash = withoutSlash.rfind('/');
        std::string name = withoutSlash.substr(slash == std::string::npos ? 0 : slash + 1);
        // An entry such as "/" leaves an empty name and attaches nothing.
        if (!name.empty())
            attachPackageDirectory(*dict, package, name, unit);
    }
    return true;
}
