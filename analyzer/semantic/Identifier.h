// Interned names: one Identifier per distinct wide text for the whole run, so that two names are equal
// exactly when they are the same object. Every dictionary, scope and node compares identifiers by address.
#pragma once

#include <iosfwd>
#include <string>

#include "ManagedResource.h"

class IdentifierDictionary;

class Identifier {
public:
    // The interned identifier of the text, created on its first request. The anonymous flag only counts
    // when the identifier is new. Narrow texts are widened byte by byte (bytes 0 to 255 become codes 0
    // to 255, as the lexer widens source bytes), so "A" narrow and L"A" wide give the same object.
    static const Identifier* create(const wchar_t* text, bool anonymous = false);
    static const Identifier* create(const char* text, bool anonymous = false);
    static const Identifier* create(const std::string& text, bool anonymous = false);
    // The same for a text whose length (characters before its terminator) and pearson_hash a scanner
    // worked out while reading it; both must be exactly those of the text.
    static const Identifier* create(const wchar_t* text, int length, int hash);
    // The same for a name given as bytes (byte values 0 to 255 stand for codes 0 to 255), not terminated.
    static const Identifier* create(const char* bytes, int length, int hash);

    // True when the identifier is registered as the name of a type; nothing registers one, so false.
    static bool isUserType(const Identifier* id);

    // Users of the identifier dictionary (one per parse engine). The disconnect that brings the count to 0
    // destroys every identifier: every pointer held anywhere is invalid from then on. Never keep an
    // identifier in a static across engines.
    static void connect();
    static void disconnect();

    // The process-wide dictionaries, built on first use.
    static IdentifierDictionary& id_dictionary();
    static IdentifierDictionary& id_innerhelper();

    Identifier(const Identifier&) = delete;
    Identifier& operator=(const Identifier&) = delete;

    // The short name: the text after the last "$" at position 1 or later; the whole name without one.
    const wchar_t* getName() const { return getFullName() + nameStart_; }
    // The text lies right behind the object.
    const wchar_t* getFullName() const { return reinterpret_cast<const wchar_t*>(this + 1); }
    int getHash() const { return hash_; }
    int len() const { return length_; }
    bool isAnonymous() const { return anonymous_; }
    // True once a field of this name was made (declared in a source, read from a class file, built in): a
    // name that never named a field cannot name one that a class has or inherits.
    bool namesField() const { return namesField_; }
    void markNamesField() const
    {
        namesFields_ = namesFields_ || namesField_;
        namesField_ = true;
    }
    // True once a second field of this name was made: a field whose name no other field bears hides none and is
    // hidden by none.
    bool namesFields() const { return namesFields_; }
    // True once a dictionary took a node named Outer$<this name> (a member class of a class file): a name
    // that never named such a class cannot name a member type that a class inherits from a class file.
    bool namesMemberType() const { return namesMemberType_; }
    void markNamesMemberType() const { namesMemberType_ = true; }
    // True once a source class or interface of this name was declared inside the body of another type: a name
    // that never named one (nor a class file's member class) cannot name a member type a source type has.
    bool namesNestedType() const { return namesNestedType_; }
    void markNamesNestedType() const { namesNestedType_ = true; }
    // True once a package of this name was made, at any depth: a name that never named a package cannot
    // name a top-level one.
    bool namesPackage() const { return namesPackage_; }
    void markNamesPackage() const { namesPackage_ = true; }
    // New narrow copies (delete[] by the caller); null when a character does not fit in a byte.
    char* getASCII() const;
    char* getFullASCII() const;

    const Identifier* getNext() const { return next_; }

private:
    friend class IdentifierDictionary;
    // Built by the dictionary in its own blocks, with the text right behind the object; only the
    // dictionary's release ends identifiers.
    template <typename Char> Identifier(const Char* text, int length, int hash, Identifier* next, bool anonymous);
    ~Identifier() = default;

    // Small, so that an identifier and its text mostly share one cache line. The chain walk reads next_,
    // hash_ and length_ first; the text is compared only when both match.
    Identifier* next_;
    int hash_;
    int length_;
    int nameStart_;  // where the short name starts in the text
    bool anonymous_;
    mutable bool namesField_ = false;  // flags beside the name, in the object's padding
    mutable bool namesMemberType_ = false;
    mutable bool namesPackage_ = false;
    mutable bool namesFields_ = false;
    mutable bool namesNestedType_ = false;
};

// Writes the short name: printable ASCII characters as themselves, any other as "\u" and at least four
// lower-case hexadecimal digits. A null pointer writes "(null)".
std::ostream& operator<<(std::ostream& out, const Identifier& id);
std::ostream& operator<<(std::ostream& out, const Identifier* id);

// The chained hash table of identifiers. It starts with the bucket count it is given and doubles it when
// the identifiers outnumber the buckets twice over (up to the 65,536 distinct 16-bit hashes), keeping the
// order of each chain. The identifiers and their texts live in blocks the dictionary carves; the last
// user's release frees every identifier, and a later lookup_or_add starts again with an empty table of
// the first bucket count.
class IdentifierDictionary : public ManagedResource {
public:
    explicit IdentifierDictionary(int buckets);
    void _release() override;
    ~IdentifierDictionary() override;

    const Identifier* lookup_or_add(const wchar_t* text, bool anonymous);
    // With the text's length and pearson_hash already known.
    const Identifier* lookup_or_add(const wchar_t* text, int length, int hash, bool anonymous);
    // The same for a name given as bytes (codes 0 to 255), not terminated.
    const Identifier* lookup_or_add(const char* bytes, int length, int hash, bool anonymous);
    bool _has(const Identifier* id) const;

    void addUser() { connectUser(); }
    void removeUser() { disconnectUser(); }
    int getUsers() const { return users; }
    int getBucketCount() const { return mask_ + 1; }
    // Changes each time the dictionary's identifiers are ended, so that a memo of them knows it is stale.
    unsigned generation() const { return generation_; }
    // The head of a bucket's chain (null when empty or released); for inspection.
    const Identifier* chainHead(int bucket) const;

private:
    template <typename Char> const Identifier* find_or_add(const Char* text, int length, int hash, bool anonymous);
    template <typename Char> const Identifier* add(const Char* text, int length, int hash, bool anonymous);
    void _reset();
    void grow();
    // Memory for an identifier with a text of length characters, from the current block.
    void* carve(int length);

    int initialMask_;
    int mask_;
    Identifier** buckets_;
    int count_ = 0;
    unsigned generation_ = 0;
    char* blockPosition_ = nullptr;
    char* blockEnd_ = nullptr;
    void* blocks_ = nullptr;  // newest first; each block's first word links to the older one
};

// 16-bit hash of a name (two Pearson lanes over the even and odd positions); stores the number of
// characters before the terminator through length when it is not null.
int pearson_hash(const char* text, int* length);
int pearson_hash(const wchar_t* text, int* length);
// The permutation both hashes step through, for a scanner that hashes a name as it reads it: the even
// lane takes characters 0, 2, 4.. and the odd lane 1, 3, 5.. (each as its low byte), both starting at 0,
// and the hash is even * 256 + odd.
const unsigned char* pearson_table();
