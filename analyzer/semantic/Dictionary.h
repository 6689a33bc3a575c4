// Dictionaries: hash tables of declaration nodes keyed by their interned identifier. A dictionary does not
// choose among candidates: it feeds every node of the sought name, newest first, to a LookupClient.
#pragma once

#include <memory>
#include <vector>

#include "Fileunit.h"

class EngineServices;
class Identifier;
class JavaMessageStrategy;
class LookupClient;
class Node;
class PackageDecl;

// One chain link; owned by its dictionary. The node is not owned (see ~Dictionary for the exceptions).
struct DictionaryCell {
    Node* node;
    DictionaryCell* next;
};

// A borrowed chain: stands for the cells from first to the end of another dictionary's chain, which keeps
// owning them.
struct BorrowedChain {
    BorrowedChain* next;
    DictionaryCell* first;
};

class Dictionary {
public:
    // The bucket count is raised to a power of two. Without allocateNow the bucket array is made by the
    // first intern, for dictionaries of which many exist and few are filled (class-file dictionaries).
    Dictionary(const Identifier* name, const Fileunit& source, int buckets, bool allocateNow = true);
    // Frees the cells. Of the nodes it destroys only packages (code 23) and it releases the class-file
    // data of remote types (codes 15 and 130); other nodes belong to the node arena.
    virtual ~Dictionary();
    // Offers every node of that identifier, most recently interned first, until the client is done.
    virtual void lookup(const Identifier* id, LookupClient& client);
    // Interns the name first (so a string lookup adds it to the identifier dictionary).
    virtual void lookup(const wchar_t* name, LookupClient& client);
    // Bucket number, ": " and the names of its chain, for every non-empty bucket, on standard output.
    virtual void debug() const;

    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    // Puts a cell for the node at the head of its identifier's bucket; a node without identifier is not
    // added. Nothing checks for duplicates.
    void intern(Node* node);

    // The short name of the dictionary's name (null without name).
    const wchar_t* getName() const;
    const Identifier* getNameId() const { return name_; }
    const Fileunit& getSource() const { return source_; }
    Fileunit& getSource() { return source_; }
    int getMask() const { return mask_; }
    // The interns so far: the chains change by intern only, so an unchanged count means unchanged chains.
    size_t internCount() const { return interns_; }
    // The head of bucket i's chain; null when empty or out of range.
    DictionaryCell* getChain(int bucket) const
    {
        return (buckets_ == nullptr || bucket < 0 || bucket > mask_) ? nullptr : buckets_[bucket];
    }
    // Whether a node is held whose name is outer's full name, "$" and member's (a class file's member class,
    // filed as Outer$Inner), member being a name without "$". Answered from the names held, without making
    // the identifier of the joined name: a class asked about many names that none of its members has makes
    // none. The names are gathered on first need; each intern after that adds its node's.
    bool holdsMember(const Identifier* outer, const Identifier* member);

    // A dictionary that only indexes nodes owned elsewhere never touches them when it is destroyed.
    void setOwnsNodes(bool owns) { ownsNodes_ = owns; }
    bool ownsNodes() const { return ownsNodes_; }
    // The package told of every intern from now on (PackageDecl::interned), which keeps the names of its
    // dictionaries; null for none. The package outlives the dictionaries of its list.
    void reportInternsTo(PackageDecl* package) { internsReportedTo_ = package; }
    PackageDecl* internsReportedTo() const { return internsReportedTo_; }

protected:
    // Walks one chain from cell on, offering the nodes named id; answers the client's done flag.
    static bool offerChain(DictionaryCell* cell, const Identifier* id, LookupClient& client);

    const Identifier* name_;
    Fileunit source_;
    int mask_;
    DictionaryCell** buckets_;
    size_t interns_ = 0;
    // holdsMember's names: (outer, member) for every node named outer$member, made on first need and kept
    // up to date by intern.
    struct MemberNames;
    std::unique_ptr<MemberNames> memberNames_;
    // Whether destruction destroys the packages and releases the class-file data of the nodes held; an
    // import dictionary holds what other dictionaries own and clears it.
    bool ownsNodes_ = true;
    PackageDecl* internsReportedTo_ = nullptr;
};

// A dictionary filled once, on first need, from its class-path source (a directory or an archive entry).
class LoadableDictionary : public Dictionary {
public:
    LoadableDictionary(EngineServices& engine, const Identifier* name, const Fileunit& source, int buckets,
                       bool allocateNow = true);

    // Fills the dictionary from its source and marks it loaded (the caller tests isLoaded first). An
    // empty source leaves it unloaded. Otherwise fillFromSource runs, and the dictionary is loaded.
    virtual void load();
    // The package whose directory this dictionary holds; null here.
    virtual PackageDecl* getPackage();

    bool isLoaded() const { return loaded_; }
    EngineServices& getEngine() { return engine_; }
    JavaMessageStrategy& getErrorHandler();
    bool useClassFiles() const { return useClassFiles_; }
    void useClassFiles(bool use) { useClassFiles_ = use; }

protected:
    // Class-path loading hook: fills the dictionary from a non-empty source. Here (a source that no
    // scanner knows) it only notes "invalid classpath entry" on standard error at raised verbosity; the
    // class-path dictionaries override it with their directory and archive scanners.
    virtual void fillFromSource();
    void setLoaded(bool loaded) { loaded_ = loaded; }

private:
    bool loaded_ = false;
    bool useClassFiles_;
    EngineServices& engine_;
};
