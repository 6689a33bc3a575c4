// PackageDictionary: the classes and subpackages of one package in one class-path root, filled from
// the package's directory (or its directory inside an archive) the first time the package is searched.
#pragma once

#include "Dictionary.h"

class PackageDictionary : public LoadableDictionary {
public:
    static constexpr int BucketCount = 256;  // as import dictionaries, so whole packages can be borrowed

    // source: the directory, or the archive path with the directory's entry name (ending in "/"). The
    // bucket array is made by the first intern: many packages of a class path are never searched.
    PackageDictionary(EngineServices& engine, LoadableDictionary* parentDict, const Identifier* name,
                      const Fileunit& source, PackageDecl* decl);
    PackageDecl* getPackage() override { return decl; }
    void setDecl(PackageDecl* package) { decl = package; }
    LoadableDictionary* getParentDict() const { return parentDict; }

protected:
    void fillFromSource() override;

private:
    PackageDecl* decl;
    LoadableDictionary* parentDict;
};
