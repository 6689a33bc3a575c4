// JavaParseTree: one file's parse result, the unit's top-level list with the import dictionary and the
// dictionary of the unit's classes that the parser's symbol table gave up. The parse engine owns the trees;
// the resolver reads them through the engine's ResolverServices.
#pragma once

#include <string>

class Dictionary;
class Identifier;
class ImportDictionary;
class LookupClient;
class NodeList;
class ResolverServices;
class TreeResolver;

// The nodes belong to the node arena; the tree owns its two dictionaries.
class JavaParseTree {
public:
    JavaParseTree(NodeList* top, ImportDictionary* imports, Dictionary* unitClasses)
        : top(top), imports(imports), unitClasses(unitClasses)
    { }
    ~JavaParseTree();
    JavaParseTree(const JavaParseTree&) = delete;
    JavaParseTree& operator=(const JavaParseTree&) = delete;

    // Runs resolver over the tree; false when it posted an error. A tree without top list or imports
    // (an empty file, a tree source's tree without imports) has nothing to resolve.
    bool resolve(const std::string& fileName, ResolverServices& engine, TreeResolver& resolver);
    // Offers the top-level nodes named name, then the unit's classes of that name.
    void lookup(const Identifier* name, LookupClient& client);

    NodeList* top;  // first member: the unit's top-level list, null for an empty file
    ImportDictionary* imports;
    Dictionary* unitClasses;
};
