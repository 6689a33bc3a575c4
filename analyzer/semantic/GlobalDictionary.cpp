// The global dictionary of the class path: roots, their top level, and package and path lookups.
#include "GlobalDictionary.h"

#include <cstdlib>

#include "ClassPath.h"
#include "Fatal.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "Node.h"
#include "PackageDecl.h"
#include "PackageScanner.h"
#include "TypeNode.h"

// Builds the list of class path roots, first from the environment and then from entries added
// later, and answers package and type lookups over them. Loading goes root by root into this one
// dictionary, then imports the classes of java.lang. Both lookups start in this dictionary and
// step from package to package through each PackageDecl found. Entries must be added before
// loadGlobals, which does nothing once the dictionary is loaded.
GlobalDictionary::GlobalDictionary(EngineServices& engine) : LoadableImportDictionary(engine) { _initClassPath(); }

void GlobalDictionary::_initClassPath()
{
    const char* value = std::getenv("CLASSPATH");
    if (!value || !*value)
        return;
    decodeClassPath(value, classPath);
    _normalizeClassPath();
}

void GlobalDictionary::_normalizeClassPath()
{
    for (std::string& entry : classPath)
        entry = normalizeClassPathEntry(entry);
}

void GlobalDictionary::setClassPath(const std::vector<std::string>& entries)
{
    // Earlier entries stay in front and pass through normalisation again, so
    // normalizeClassPathEntry must leave an already normalised entry unchanged.
    classPath.insert(classPath.end(), entries.begin(), entries.end());
    _normalizeClassPath();
}

void GlobalDictionary::fillFromSource() { fillClassPathDictionary(*this, nullptr); }

void GlobalDictionary::loadGlobals()
{
    if (isLoaded())
        return;
    for (const std::string& root : classPath) {
        // load() takes no argument: the root is handed over as the source's name, so it must be
        // set before the call.
        getSource().name(root);
        load();
        getSource().name("");
    }
    FindFirst java;
    lookup(Identifier::create("java"), java);
    // The usual cause is a run without the installation's class library: say where a class path comes from.
    if (!java.node())
        _ex_fatalf("Failed to find package java, check classpath: give -classpath the jars or folders that "
                   "hold it, or set VELMORIA to the installation folder, whose .ovrc puts lib/rt7.jar on "
                   "the class path");
    // Reached only with a node, since the fatal call above ends the process. A java that is no
    // package skips the java.lang import without an error.
    if (java.node()->getCode() != NodeCode::PackageDecl)
        return;
    FindFirst lang;
    static_cast<PackageDecl*>(java.node())->lookup(Identifier::create("lang"), lang);
    if (!lang.node())
        _ex_fatalf("Failed to find package java.lang, check classpath");
    if (lang.node()->getCode() != NodeCode::PackageDecl)
        return;
    importAll(static_cast<PackageDecl*>(lang.node()));
}

PackageDecl* GlobalDictionary::lookupPackage(const std::string& dottedName)
{
    PackageDecl* current = nullptr;
    std::string rest = dottedName;
    while (!rest.empty()) {
        size_t dot = rest.find('.');
        std::string head = rest.substr(0, dot);
        // The test for npos is needed: npos + 1 wraps to 0, so the last component would be taken
        // again forever.
        rest = dot == std::string::npos ? std::string() : rest.substr(dot + 1);
        FindFirst finder;
        if (current)
            current->lookup(Identifier::create(head), finder);
        else
            lookup(Identifier::create(head), finder);
        // For java.lang.Missing this returns the package java.lang; an unknown first component
        // gives null, as current is still unset.
        if (!finder.node())
            return current;
        if (finder.node()->getCode() != NodeCode::PackageDecl)
            return nullptr;
        current = static_cast<PackageDecl*>(finder.node());
    }
    return current;
}

TypeNode* GlobalDictionary::lookupPath(const char* path)
{
    std::string text = path ? path : "";
    if (text.empty())
        return nullptr;
    PackageDecl* package = nullptr;
    size_t start = 0;
    while (true) {
        size_t slash = text.find('/', start);
        bool last = slash == std::string::npos;
        std::string component = text.substr(start, last ? std::string::npos : slash - start);
        FindFirst finder;
        if (package)
            package->lookup(Identifier::create(component), finder);
        else
            lookup(Identifier::create(component), finder);
        Node* node = finder.node();
        if (!node)
            return nullptr;
        if (last)
            return node->isA(TypeMeta) ? static_cast<TypeNode*>(node) : nullptr;
        // In java/lang/String/X, String is found but is no package, so the answer is the int type,
        // not null.
        if (node->getCode() != NodeCode::PackageDecl)
            return IntType::theInt;
        package = static_cast<PackageDecl*>(node);
        start = slash + 1;
    }
}
