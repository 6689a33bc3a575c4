// GlobalDictionary: the class path (an ordered list of absolute, normalised roots) and, merged into one
// dictionary, the top level of every root; after loading it also sees java.lang's classes by simple name.
#pragma once

#include <string>
#include <vector>

#include "ImportDictionary.h"

class TypeNode;

class GlobalDictionary : public LoadableImportDictionary {
public:
    // Starts with the entries of the environment variable CLASSPATH.
    explicit GlobalDictionary(EngineServices& engine);

    // Appends the entries in their order, then normalises the whole list.
    void setClassPath(const std::vector<std::string>& entries);
    std::string getClassPath(int i) const { return classPath.at(static_cast<size_t>(i)); }
    int getNumClassPaths() const { return static_cast<int>(classPath.size()); }
    const std::vector<std::string>& classPathEntries() const { return classPath; }

    // Loads the top level of every root once; ends the process when the packages java or java.lang
    // are missing ("Failed to find package java, check classpath").
    void loadGlobals();
    // The package of a dotted name, or of the longest prefix that names one; null when the first
    // component is unknown or a component names something that is not a package.
    PackageDecl* lookupPackage(const std::string& dottedName);
    // The type of a class-file path such as java/lang/String; null when a component is missing or the
    // last is no type; the shared int type when a component before the last is no package.
    TypeNode* lookupPath(const char* path);
    // The packages' borrowed indexes that the units' import dictionaries share.
    SharedImports& sharedImports() { return sharedImports_; }

protected:
    void fillFromSource() override;

private:
    void _initClassPath();
    void _normalizeClassPath();

    std::vector<std::string> classPath;
    SharedImports sharedImports_;
};
