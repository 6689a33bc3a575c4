// ResolverServices and TreeResolver: the two sides of the seam between the parse engine and the resolution
// pass. The engine resolves each parsed tree through a TreeResolver; the resolver asks the engine, through
// ResolverServices, for the parsed units, the class path, the message channel and the well-known names.
// JavaParseEngine implements ResolverServices, so the resolver library needs no parser.
#pragma once

#include <string>

class GlobalDictionary;
class Identifier;
class ImportDictionary;
class JavaMessageStrategy;
class JavaParseTree;
class NodeList;
class PackageDecl;
class UserType;

class ResolverServices {
public:
    virtual ~ResolverServices() = default;

    // The channel resolver messages are posted to.
    virtual JavaMessageStrategy& getErrorHandler() = 0;
    // Whether resolver warnings are posted; read once per resolver.
    virtual bool parserWarnings() const = 0;
    // The dictionary of the class path, owned by the engine; null for an engine without class path.
    virtual GlobalDictionary* getGlobalDict() = 0;
    // java.lang.Object as the engine found it (lists its source when the class path has one); null when
    // it is no class type.
    virtual UserType* getObjectType() = 0;
    // The engine's interned identifiers "String" and "length"; they do not change while the engine lives.
    virtual const Identifier* StringId() const = 0;
    virtual const Identifier* lengthId() const = 0;

    // The parsed units, in the order their files were listed.
    virtual int getNumberOfFiles() const = 0;
    virtual std::string getFilename(int i) const = 0;
    // Unit i's tree, owned by the engine; null when the unit has none.
    virtual JavaParseTree* getParseTree(int i) const = 0;
    // A type name p.Name that the parser left to the resolver: the source file of Name that a folder of the
    // class-path package p holds, looked for as the parser looks for it where it binds p.Name itself, and
    // parsed now when it is not among the units yet (with the sources its parse lists). True when units were
    // added by it (appended behind the others, each with its tree); an engine without sources adds none.
    virtual bool parseSourceInPackage(PackageDecl*, const Identifier*) { return false; }
};

// The resolution pass the engine runs over each tree once every listed file has parsed. The resolver
// library implements it over the semantic model; an engine that only parses is given one that does
// nothing, and tests give the engine resolvers that count or observe the calls.
class TreeResolver {
public:
    virtual ~TreeResolver() = default;
    // Resolves one unit: its top-level list (never null) with the unit's imports. An error posted on the
    // engine's handler meanwhile (other than a class-path problem) fails the unit.
    virtual void resolve(ResolverServices& engine, ImportDictionary& imports, const std::string& fileName,
                         NodeList* top) = 0;
};
