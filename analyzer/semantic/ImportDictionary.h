// Import dictionaries: the names one compilation unit imports. Whole packages are imported by borrowing
// the package dictionaries' bucket chains instead of copying their nodes, so the index of borrowed chains
// has their 256 buckets; the own chains (single-type imports, packages) may have a smaller table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Dictionary.h"

class UserType;

// Borrowed chains by the bucket (of BucketCount) of the names they hold: an entry stands for the cells
// from its first to the end of another dictionary's chain, which keeps owning them. The table starts
// small and doubles up to BucketCount as entries come, so that the index of a few imports stays small;
// each of its lists holds the entries of the buckets that map to it, newest first.
class BorrowedIndex {
public:
    static constexpr int BucketCount = 256;

    void borrow(int bucket, DictionaryCell* first);
    // Borrows every cell of the dictionary's chains (of BucketCount buckets), each to the end of its chain.
    void borrowAll(const Dictionary& dictionary);
    // Gives visit the first cell of each entry of the bucket, newest first, until visit answers true;
    // answers whether it did.
    template <typename Visit> bool forEach(int bucket, Visit visit) const
    {
        if (entries_.empty())
            return false;
        for (uint32_t i = heads_[static_cast<size_t>(bucket) & mask_]; i != 0;) {
            const Entry& entry = entries_[i - 1];
            i = entry.next;
            if (entry.bucket == static_cast<uint32_t>(bucket) && visit(entry.first))
                return true;
        }
        return false;
    }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    // Drops the entries [first, first + count) (in borrowing order) and relinks the rest, keeping their order.
    void forget(size_t first, size_t count);

private:
    struct Entry {
        DictionaryCell* first;
        uint32_t next;  // 1 + the index of the next entry of the list; 0 at its end
        uint32_t bucket;
    };
    static constexpr size_t FirstListCount = 16;
    // Doubles the lists (up to BucketCount) and relinks every entry.
    void grow();
    // Links every entry into its list, oldest first, so that each list is newest first.
    void relink();

    std::vector<uint32_t> heads_;  // 1 + the index of each list's newest entry; 0 for an empty list
    size_t mask_ = 0;
    std::vector<Entry> entries_;  // oldest first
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
    // Whether the package's dictionary list is the one walked in state, each dictionary loaded and
    // interned nothing since: a walk now would borrow the same cells in the same order.
    static bool unchanged(const PackageDecl* package, const std::vector<DictionaryState>& state);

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
    // The own cells of the name first, then the chains borrowed for single-type imports of the name, then
    // each chain of whole packages borrowed in the name's bucket from its first cell to the chain's end:
    // those of the first package imported whole (a unit's own package) before the later ones (on-demand
    // imports), as Java ranks a unit's names. A whole package offers its types, never its subpackages.
    void lookup(const Identifier* id, LookupClient& client) override;
    // As lookup, but whole packages offer only what their class-path entries hold, not the placeholders
    // of source types that a qualified name in any unit (p.T, import p.T) interns in p's dictionary when it
    // first meets p/T.java. Whether a borrowing holds such a placeholder depends on the units parsed
    // before, and it would come before what ranks higher (a member type imported by name, a source type
    // of the unit's own package): a binding takes the parsed source types of the unit's imports and
    // package in Java's order instead. The parser's lookups take the placeholder as the sign that a
    // source of the name exists, which holds wherever it was interned.
    void lookupBinding(const Identifier* id, LookupClient& client);
    void lookup(const wchar_t* name, LookupClient& client) override;
    void debug() const override;

    // Makes the package node itself visible (interned here).
    void importPackage(PackageDecl* package);
    // Makes one class visible by its simple name; a qualified name borrows, from each of the package's
    // dictionaries, the chain holding that name, for that name only.
    void importClass(UserType* type);
    // Makes every class of the package visible by simple name, loading its dictionaries first. As the
    // first borrowing it takes the package's shared index when the global dictionary keeps one.
    void importAll(PackageDecl* package);
    // Whether importAll of the package now would borrow nothing that is not borrowed already.
    bool importsNothingNew(const PackageDecl* package) const;

    // Borrows every cell of dictionary's chains (step of importAll for one package dictionary): each cell
    // gets an entry that runs to the end of its chain. False when the bucket counts differ.
    bool borrowAll(const Dictionary& dictionary);
    // Borrows the chain of the dictionary that holds the name, offered for that name only (step of
    // importClass for one package dictionary); nothing when the dictionary holds no such name.
    bool borrowNamed(const Dictionary& dictionary, const Identifier* name);
    // The first cells of the whole-package entries of bucket i, in the order lookups walk them; for
    // inspection.
    std::vector<DictionaryCell*> getBorrowed(int bucket) const;
    // The first cells borrowed for the single-type imports of name, in the order lookups walk them.
    std::vector<DictionaryCell*> getBorrowedFor(const Identifier* name) const;
    // Whether the borrowed chains are a shared index only (this dictionary borrowed nothing on its own).
    bool borrowsOnlyShared() const { return shared_ && own_.empty(); }
    // The index of the first import-all (shared or not); null before one. For inspection.
    const BorrowedIndex* getSharedIndex() const { return shared_.get(); }

private:
    // lookup and lookupBinding: placeholders tells whether whole packages offer placeholders.
    void lookupOffering(const Identifier* id, LookupClient& client, bool placeholders);
    void importAllFirst(PackageDecl* package);
    // Whether importAll of the package would add nothing a lookup can tell from what it has: the package
    // is the first one imported whole, or the newest one borrowed later, and its dictionaries are as they
    // were then. A package borrowed earlier and unchanged loses its old entries, which the new ones,
    // walked before them, make redundant. Repeated on-demand imports thus cost nothing.
    bool importedAlready(PackageDecl* package);
    // Interns the node in the own chains unless it is there already; a node there behind another of its
    // name is moved to the head of its chain, where interning it again would put it first.
    void internOnce(Node* node);
    // The shared indexes of the engine's global dictionary; null for the global dictionary itself.
    SharedImports* sharedImports();
    // Whether the dictionary's chains line up with the borrowed-chain index; a firewall hit if not.
    static bool canBorrowFrom(const Dictionary& dictionary, const char* operation);

    // The borrowed chains: the index of the first import-all, which is shared, and the later ones.
    std::shared_ptr<const BorrowedIndex> shared_;
    BorrowedIndex own_;
    // Chains borrowed for single-type imports, oldest first; each offers only its name's nodes. A unit
    // imports a few dozen classes at most.
    struct NamedChain {
        const Identifier* name;
        DictionaryCell* first;
    };
    std::vector<NamedChain> named_;
    // The (name, chain) pairs of named_, each held once: a repeated single-type import adds nothing.
    struct NamedChainHash {
        size_t operator()(const std::pair<const Identifier*, const DictionaryCell*>& key) const
        {
            return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
        }
    };
    std::unordered_set<std::pair<const Identifier*, const DictionaryCell*>, NamedChainHash> namedKept_;
    // The packages whose borrowing made the first (possibly shared) index, and each later one's entries
    // of own_ (a contiguous run, as importAll borrows them) with the dictionaries as they were walked.
    struct Borrowing {
        size_t first;
        size_t count;
        std::vector<SharedImports::DictionaryState> state;
    };
    const PackageDecl* sharedPackage_ = nullptr;
    std::vector<SharedImports::DictionaryState> sharedState_;
    std::unordered_map<const PackageDecl*, Borrowing> borrowings_;  // the newest of each package
    std::unordered_set<const Node*> ownInterned_;                   // the nodes of the own chains
};

// The imports of one compilation unit; also records the directories of its on-demand imports, where
// the parser looks for the sources of imported classes.
class ImportDictionary : public LoadableImportDictionary {
public:
    // The own chains hold the package node and the single-type imports: a handful of names.
    static constexpr int OwnBucketCount = 16;

    explicit ImportDictionary(EngineServices& engine);
    ~ImportDictionary() override;

    // Records the source path of each of the package's dictionaries, then imports the package. A package
    // imported already from the same dictionaries records nothing again: a directory searched again would
    // answer as it did the first time.
    void importAll(PackageDecl* package);
    // A copy of the i-th recorded path (0 <= i < getNumImportPaths()).
    std::string getImportPath(int i) const;
    // The i-th recorded path itself (0 <= i < getNumImportPaths()).
    const std::string& importPath(int i) const { return importPaths_[static_cast<size_t>(i)]; }
    int getNumImportPaths() const { return static_cast<int>(importPaths_.size()); }

private:
    std::vector<std::string> importPaths_;
};
