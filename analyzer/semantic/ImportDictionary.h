// Import dictionaries: the names one compilation unit imports. Whole packages are imported by borrowing
// the package dictionaries' bucket chains instead of copying their nodes, so the index of borrowed chains
// has their 256 buckets; the own chains (single-type imports, packages) may have a smaller table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Dictionary.h"

class UserType;

class LoadableImportDictionary : public LoadableDictionary {
public:
    // Buckets of the borrowed-chain index, as of every dictionary borrowed from.
    static constexpr int BucketCount = 256;

    // ownBuckets: the size of the own chains' table (raised to a power of two, at most BucketCount).
    explicit LoadableImportDictionary(EngineServices& engine, int ownBuckets = BucketCount);
    // Frees the borrowed-chain entries (never the cells they point into), then as Dictionary.
    ~LoadableImportDictionary() override;
    // The own cells of the name first, then each borrowed chain of the name's bucket from its first cell
    // to the chain's end.
    void lookup(const Identifier* id, LookupClient& client) override;
    void lookup(const wchar_t* name, LookupClient& client) override;
    void debug() const override;

    // Makes the package node itself visible (interned here).
    void importPackage(PackageDecl* package);
    // Makes one class visible by its simple name; a qualified name borrows the package's matching chains.
    void importClass(UserType* type);
    // Makes every class of the package visible by simple name, loading its dictionaries first.
    void importAll(PackageDecl* package);

    // Borrows every cell of dictionary's chains (step of importAll for one package dictionary): each cell
    // gets an entry that runs to the end of its chain. False when the bucket counts differ.
    bool borrowAll(const Dictionary& dictionary);
    // Borrows, once per cell whose node's full name begins with prefix, the whole chain of that bucket.
    bool borrowMatching(const Dictionary& dictionary, const wchar_t* prefix);
    // The head of bucket i's borrowed list; for inspection.
    const BorrowedChain* getBorrowed(int bucket) const;

private:
    void borrow(int bucket, DictionaryCell* first);
    // Whether the dictionary's chains line up with the borrowed-chain index; a firewall hit if not.
    static bool canBorrowFrom(const Dictionary& dictionary, const char* operation);

    BorrowedChain** imported_;
    // The borrowed-chain entries, allocated in blocks that double in size and freed together.
    std::vector<std::unique_ptr<BorrowedChain[]>> entryBlocks_;
    size_t entriesLeft_ = 0;   // unused entries at the end of the last block
    size_t nextBlockSize_ = 32;
};

// The imports of one compilation unit; also records the directories of its on-demand imports, where
// the parser looks for the sources of imported classes.
class ImportDictionary : public LoadableImportDictionary {
public:
    // The own chains hold the package node and the single-type imports: a handful of names.
    static constexpr int OwnBucketCount = 16;

    explicit ImportDictionary(EngineServices& engine);
    ~ImportDictionary() override;

    // Records the source path of each of the package's dictionaries, then imports the package.
    void importAll(PackageDecl* package);
    // A copy of the i-th recorded path (0 <= i < getNumImportPaths()).
    std::string getImportPath(int i) const;
    // The i-th recorded path itself (0 <= i < getNumImportPaths()).
    const std::string& importPath(int i) const { return importPaths_[static_cast<size_t>(i)]; }
    int getNumImportPaths() const { return static_cast<int>(importPaths_.size()); }

private:
    std::vector<std::string> importPaths_;
};
