// Import dictionaries: the names one compilation unit imports. Whole packages are imported by borrowing
// the package dictionaries' bucket chains instead of copying their nodes, so the index of borrowed chains
// has their 256 buckets; the own chains (single-type imports, packages) may have a smaller table.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Dictionary.h"

class GlobalDictionary;
class UserType;

// Borrowed chains by bucket: an entry stands for the cells from its first to the end of another
// dictionary's chain, which keeps owning them. A bucket's entries are listed newest first.
class BorrowedIndex {
public:
    static constexpr int BucketCount = 256;

    BorrowedIndex() = default;
    // An index whose lists go on into base's lists: base must outlive it and is never changed by it.
    explicit BorrowedIndex(const BorrowedIndex* base);
    BorrowedIndex(const BorrowedIndex&) = delete;
    BorrowedIndex& operator=(const BorrowedIndex&) = delete;

    void borrow(int bucket, DictionaryCell* first);
    // Borrows every cell of the dictionary's chains (of BucketCount buckets), each to the end of its chain.
    void borrowAll(const Dictionary& dictionary);
    BorrowedChain* head(int bucket) const { return heads_[bucket]; }
    bool empty() const { return entryBlocks_.empty(); }

private:
    BorrowedChain* heads_[BucketCount] = {};
    // The entries, allocated in blocks that double in size and freed together.
    std::vector<std::unique_ptr<BorrowedChain[]>> entryBlocks_;
    size_t entriesLeft_ = 0;  // unused entries at the end of the last block
    size_t nextBlockSize_ = 32;
};

// The borrowed indexes of packages imported whole as an import dictionary's first borrowing, each kept
// while the package's dictionaries stay as they were: the units of one package all begin by importing
// it, and then share one index. Owned by the global dictionary, which outlives the package dictionaries'
// use; the indexes point into their chains.
class SharedImports {
public:
    struct DictionaryState {
        const LoadableDictionary* dictionary;
        size_t interns;
    };

    // The kept index of the package, when its dictionary list is the one walked then, each dictionary
    // loaded and interned nothing since; null otherwise.
    std::shared_ptr<const BorrowedIndex> find(const PackageDecl* package) const;
    // Keeps the index made by walking the package's dictionaries (state: each one walked, with its interns
    // when borrowed), if that walk is the one find accepts now.
    void keep(const PackageDecl* package, std::shared_ptr<const BorrowedIndex> index,
              std::vector<DictionaryState> state);

private:
    struct Kept {
        std::shared_ptr<const BorrowedIndex> index;
        std::vector<DictionaryState> state;
    };
    static bool unchanged(const PackageDecl* package, const std::vector<DictionaryState>& state);

    std::unordered_map<const PackageDecl*, Kept> kept_;
};

class LoadableImportDictionary : public LoadableDictionary {
public:
    // Buckets of the borrowed-chain index, as of every dictionary borrowed from.
    static constexpr int BucketCount = BorrowedIndex::BucketCount;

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
    // Makes every class of the package visible by simple name, loading its dictionaries first. As the
    // first borrowing it takes the package's shared index when the global dictionary keeps one.
    void importAll(PackageDecl* package);

    // Borrows every cell of dictionary's chains (step of importAll for one package dictionary): each cell
    // gets an entry that runs to the end of its chain. False when the bucket counts differ.
    bool borrowAll(const Dictionary& dictionary);
    // Borrows, once per cell whose node's full name begins with prefix, the whole chain of that bucket.
    bool borrowMatching(const Dictionary& dictionary, const wchar_t* prefix);
    // The head of bucket i's borrowed list; for inspection.
    const BorrowedChain* getBorrowed(int bucket) const;
    // Whether the borrowed chains are a shared index only (this dictionary borrowed nothing on its own).
    bool borrowsOnlyShared() const { return shared_ && !own_; }

private:
    void borrow(int bucket, DictionaryCell* first);
    void importAllFirst(PackageDecl* package);
    // The shared indexes of the engine's global dictionary; null for the global dictionary itself.
    SharedImports* sharedImports();
    // Whether the dictionary's chains line up with the borrowed-chain index; a firewall hit if not.
    static bool canBorrowFrom(const Dictionary& dictionary, const char* operation);

    // The borrowed chains: the shared index of the first import-all, then this dictionary's own index
    // (made by its first borrowing of its own, going on into the shared one). borrowed_ is the one to read.
    std::shared_ptr<const BorrowedIndex> shared_;
    std::unique_ptr<BorrowedIndex> own_;
    const BorrowedIndex* borrowed_ = nullptr;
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
