// The package node: a package of a source file's package declaration or of the class path. A class-path
// package keeps one package dictionary per class-path root that holds its directory, each filled from
// that directory the first time a name is looked up in the package.
#pragma once

#include <string>

#include "DeclNode.h"

class Dictionary;
class LoadableDictionary;
class LookupClient;

// One cell of a package's dictionary list; a node only so that it comes from the node arena. Owns
// neither the dictionary nor the next cell.
class PackageDictList : public Node {
public:
    PackageDictList(LoadableDictionary* value, PackageDictList* next) : value_(value), next_(next) { }
    int getCode() const override { return NodeCode::PackageDictList; }
    // Never part of a tree: reaches no visitor operation.
    void visit(AbstractVisitor&) override { }

    PackageDictList* getNext() const { return next_; }
    void setNext(PackageDictList* next) { next_ = next; }
    LoadableDictionary* getValue() const { return value_; }
    void setValue(LoadableDictionary* value) { value_ = value; }
    // Links more behind the last cell (nothing for null).
    void append(PackageDictList* more);
    static int getLength(const PackageDictList* list);
    // The dictionary of cell n counting this one as 0; null past the end.
    LoadableDictionary* getNth(int n) const;

private:
    LoadableDictionary* value_;
    PackageDictList* next_;
};

class PackageDecl : public NamedDeclNode {
public:
    // A class-path package has position (FileUnknown, -1); parent is null for a top-level package.
    PackageDecl(PackageDecl* parent, const Identifier* name, std::string file, int line);
    // Destroys the package dictionaries (not the list cells, which stay in the node arena).
    ~PackageDecl() override;
    int getCode() const override { return NodeCode::PackageDecl; }
    void visit(AbstractVisitor& v) override;
    bool isA(TreeMetaCode category) const override { return category == DeclMeta || category == PackageDeclMeta; }

    // Puts the dictionary (owned from now on) at the head of the list: the most recent comes first.
    void addPackageDict(LoadableDictionary* dictionary);
    // Offers the classes and subpackages named id of every dictionary of the list, loading each first
    // when needed; every dictionary is visited whatever the client says (a FindFirst keeps the last).
    void lookup(const Identifier* id, LookupClient& client);
    // The type named outer's full name, "$" and member's short name (a class file's member class, filed as
    // Outer$Inner), as lookup finds it with a FindType client; null when none. Loads the dictionaries as
    // lookup does; the identifier of the joined name is made only when a dictionary holds that name, so a
    // class asked about many names that none of its members has adds none.
    Node* memberType(const Identifier* outer, const Identifier* member);
    PackageDictList* getPackageDictList() const { return dictList_; }
    void setParentPackage(PackageDecl* parent) { parent_ = parent; }
    PackageDecl* getParentPackage() const { return parent_; }
    // Destroys the dictionary of every cell.
    void deletePackageDictionaries();
    // Called by a dictionary of the list for each node it interns once this package has read its names.
    void interned(const Dictionary& dictionary, const Node* node);

private:
    // For a package of many dictionaries (one per class-path folder that holds it): which of them hold a
    // node of each name, so that a lookup asks only those. Read from the loaded dictionaries on the first
    // lookup and kept up to date by their interns; read again when a dictionary joins the list.
    struct Holders;
    static constexpr int ManyDictionaries = 8;  // a list no longer than this is walked
    Holders* holdersNow();
    PackageDecl* parent_;
    PackageDictList* dictList_ = nullptr;
    Holders* holders_ = nullptr;  // owned; null until a lookup reads a long list
    // The head of the list last found short: the same head is the same list, walked without counting again.
    const PackageDictList* shortList_ = nullptr;
};

// Packages compared by their dotted names: the packages of different units are different nodes. Null is
// the unnamed package.
bool samePackageName(const PackageDecl* a, const PackageDecl* b);
