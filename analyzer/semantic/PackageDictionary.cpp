// Package dictionaries fill themselves with the class-path scanners.
#include "PackageDictionary.h"

#include "PackageScanner.h"

PackageDictionary::PackageDictionary(EngineServices& engine, LoadableDictionary* parentDict, const Identifier* name,
                                     const Fileunit& source, PackageDecl* decl)
    : LoadableDictionary(engine, name, source, BucketCount, false), decl(decl), parentDict(parentDict)
{ }

// New types and subpackages get decl as their package, so a package given through setDecl counts
// only if it is set before the fill.
void PackageDictionary::fillFromSource() { fillClassPathDictionary(*this, decl); }
