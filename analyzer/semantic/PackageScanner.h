// The two class-path scanners: PackageScanner walks a directory, ZipPackageScanner one directory of an
// archive. Each class file found becomes a RemoteUserType with a ClassFileDictionary that reads it on
// first need; each subdirectory becomes (this root's part of) a package.
#pragma once

#include <string>

#include "DirScanner.h"
#include "Fileunit.h"

class ArchiveDictionary;
class LoadableDictionary;
class PackageDecl;

class PackageScanner : public DirScanner {
public:
    // package is null at the top level of a root; dict is filled (the caller keeps both alive).
    PackageScanner(PackageDecl* package, LoadableDictionary* dict);
    bool process(const char* name) override;
    bool useClassFiles() const { return useClassFiles_; }
    void useClassFiles(bool use) { useClassFiles_ = use; }

    // True when the class file is not older than the source beside it (or there is no source).
    static bool classFileIsCurrent(const Fileunit& classFile);
    // True when the file begins with the class-file magic number 0xCAFEBABE.
    static bool isJavaClassFile(const Fileunit& file);

private:
    PackageDecl* package;
    LoadableDictionary* dict;
    bool useClassFiles_;
};

class ZipPackageScanner {
public:
    ZipPackageScanner(const std::string& archivePath, PackageDecl* package, LoadableDictionary* dict,
                      ArchiveDictionary& archives);
    virtual ~ZipPackageScanner() = default;
    // Processes the entries of directory dir ("" for the root, else ending in "/"); answers their
    // number, or -1 when the archive cannot be read or has no such directory.
    int scan(const std::string& dir);
    virtual bool process(const std::string& entry);

private:
    std::string archivePath;
    PackageDecl* package;
    LoadableDictionary* dict;
    ArchiveDictionary& archives;
};

// Fills a class-path dictionary from its source: an archive directory, a file-system directory, or
// (anything else) only the "invalid classpath entry" note at raised verbosity.
void fillClassPathDictionary(LoadableDictionary& dict, PackageDecl* package);
// Makes the subdirectory named name (file unit unit) this root's part of a package below package:
// an existing package of that name in dict or in package's other dictionaries, else a new one.
void attachPackageDirectory(LoadableDictionary& dict, PackageDecl* package, const std::string& name,
                            const Fileunit& unit);
