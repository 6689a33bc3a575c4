// Identifier interning: the Pearson hash, the process-wide identifier dictionaries and the identifiers.
#include "Identifier.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>

#include "WideText.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The permutation is built on first use with the C library's rand seeded with 1; the hash values (and so
// which names share a bucket) follow from it. Each text form keeps its own table.
void buildPermutation(unsigned char table[256])
{
    // A static table starts zeroed, so equal first entries mean it is not built yet; in a finished
    // permutation no two entries are equal.
    if (table[0] != table[1])
        return;
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    // Seeding again before each build gives the narrow and the wide table the same permutation.
    // Were they to differ, one name would hash differently as bytes and as wide text and be
    // interned twice.
    srand(1);
    for (int i = 0; i < 256; ++i) {
        // Swapping entries, never overwriting one, keeps every value 0 to 255 in the table exactly
        // once.
        int j = rand() & 0xFF;
        unsigned char t = table[i];
        table[i] = table[j];
        table[j] = t;
    }
}

unsigned char* narrowTable()
{
    static unsigned char table[256];
    buildPermutation(table);
    return table;
}

unsigned char* wideTable()
{
    static unsigned char table[256];
    buildPermutation(table);
    return table;
}

// Returns a value from 0 to 65535: for "abc" the even lane takes a and c, the odd lane b, and the
// length is 3. Empty text gives hash 0 and length 0.
template <typename Char> int hashWith(const unsigned char* table, const Char* text, int* length)
{
    // Two characters per step: the even and odd lanes do not depend on each other.
    unsigned even = 0, odd = 0;
    int p = 0;
    for (;;) {
        if (text[p] == 0)
            break;
        // Only the low byte is hashed, while the end test looks at the whole character: 0x141
        // hashes like 'A', and 0x100 does not end the text.
        even = table[even ^ (static_cast<unsigned>(text[p]) & 0xFF)];
        // An odd length ends here. The even character is counted first, and nothing behind the
        // terminator is read.
        if (text[p + 1] == 0) {
            ++p;
            break;
        }
        odd = table[odd ^ (static_cast<unsigned>(text[p + 1]) & 0xFF)];
        p += 2;
    }
    if (length)
        *length = p;
    return static_cast<int>(even * 256 + odd);
}

char* narrowCopy(const wchar_t* text)
{
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    char* narrow = new char[n + 1];
    // Running up to and including n copies the terminator as well.
    for (size_t i = 0; i <= n; ++i) {
        // The test below zero matters where wchar_t is signed.
        if (text[i] < 0 || text[i] > 0xFF) {
            delete[] narrow;
            return nullptr;
        }
        narrow[i] = static_cast<char>(text[i]);
    }
    return narrow;
}

// Compares exactly length characters and looks for no terminator, so callers compare the lengths
// first.
bool sameText(const wchar_t* a, const wchar_t* b, int length)
{
    return std::memcmp(a, b, sizeof(wchar_t) * static_cast<size_t>(length)) == 0;
}

bool sameText(const wchar_t* a, const char* bytes, int length)
{
    int i = 0;
#ifdef __SSE2__
    // Four bytes at a time, widened to four 32-bit characters and compared at once.
    static_assert(sizeof(wchar_t) == 4, "characters are 32 bits wide");
    const __m128i zero = _mm_setzero_si128();
    // Stops when fewer than four characters are left: for length 10 it compares 0 to 7, and the
    // plain loop below takes 8 and 9.
    for (; i + 4 <= length; i += 4) {
        int four;
        // Copying the four bytes avoids an unaligned read through an int pointer.
        std::memcpy(&four, bytes + i, sizeof four);
        __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
        __m128i stored = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        // The mask has one bit per byte, so all 16 are set only when all four characters match.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(wide, stored)) != 0xFFFF)
            return false;
    }
#endif
    for (; i < length; ++i)
        if (a[i] != static_cast<wchar_t>(static_cast<unsigned char>(bytes[i])))
            return false;
    return true;
}

void copyText(wchar_t* to, const wchar_t* text, int length)
{
    std::memcpy(to, text, sizeof(wchar_t) * static_cast<size_t>(length));
}

void copyText(wchar_t* to, const char* bytes, int length)
{
    for (int i = 0; i < length; ++i)
        to[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
}

// Identifier blocks: large enough that a run needs few, small enough to waste little.
constexpr size_t BlockBytes = 32768;
// The 16-bit hash tells 65,536 buckets apart; more would stay empty.
constexpr int MaxBuckets = 65536;

// Size of an identifier with its text and terminator behind it. Rounding up keeps the next
// identifier carved from the block aligned: with an alignment of 8, 52 bytes become 56.
size_t identifierBytes(int length)
{
    size_t bytes = sizeof(Identifier) + sizeof(wchar_t) * (static_cast<size_t>(length) + 1);
    return (bytes + alignof(Identifier) - 1) & ~(alignof(Identifier) - 1);
}

}  // namespace

int pearson_hash(const char* text, int* length) { return hashWith(narrowTable(), text, length); }

int pearson_hash(const wchar_t* text, int* length) { return hashWith(wideTable(), text, length); }

const unsigned char* pearson_table() { return wideTable(); }

// ---------------------------------------------------------------------------------------------------------

template <typename Char>
Identifier::Identifier(const Char* text, int length, int hash, Identifier* next, bool anonymous)
    : next_(next), hash_(hash), length_(length), nameStart_(0), anonymous_(anonymous)
{
    // The text goes into the memory behind this object, so an Identifier may only be constructed
    // in space of at least identifierBytes(length), as carve hands out.
    wchar_t* copy = reinterpret_cast<wchar_t*>(this + 1);
    copyText(copy, text, length);
    // Written separately because a text given as bytes need not be terminated.
    copy[length] = 0;
    // Searches backwards for the last "$" but never looks at position 0: "A$B$C" finds position 3
    // and starts the short name at 4, while "$Proxy" keeps its whole name.
    for (int p = length - 1; p >= 1; --p) {
        if (text[p] == L'$') {
            nameStart_ = p + 1;
            break;
        }
    }
}

char* Identifier::getASCII() const { return narrowCopy(getName()); }

char* Identifier::getFullASCII() const { return narrowCopy(getFullName()); }

IdentifierDictionary& Identifier::id_dictionary()
{
    static IdentifierDictionary dictionary(2048);
    return dictionary;
}

IdentifierDictionary& Identifier::id_innerhelper()
{
    static IdentifierDictionary dictionary(1024);
    return dictionary;
}

const Identifier* Identifier::create(const wchar_t* text, bool anonymous)
{
    return id_dictionary().lookup_or_add(text ? text : L"", anonymous);
}

// The hash is taken as given. A wrong one could file the text under another bucket and make a
// second identifier for the same name.
const Identifier* Identifier::create(const wchar_t* text, int length, int hash)
{
    return id_dictionary().lookup_or_add(text, length, hash, false);
}

const Identifier* Identifier::create(const char* bytes, int length, int hash)
{
    return id_dictionary().lookup_or_add(bytes, length, hash, false);
}

const Identifier* Identifier::create(const char* text, bool anonymous)
{
    if (!text)
        text = "";
    // Names are short: widen into a stack buffer, and only a long one into a temporary array.
    constexpr size_t Inline = 128;
    wchar_t buffer[Inline];
    size_t length = std::strlen(text);
    // The strict comparison leaves room for the terminator: 127 characters fit the buffer, 128 go
    // to the heap.
    wchar_t* wide = length < Inline ? buffer : new wchar_t[length + 1];
    for (size_t i = 0; i <= length; ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    // The identifier keeps its own copy of the text, so the temporary array can go right
    // afterwards.
    const Identifier* id = create(wide, anonymous);
    if (wide != buffer)
        delete[] wide;
    return id;
}

// Goes through c_str(), so a string with an embedded zero is interned only up to that zero.
const Identifier* Identifier::create(const std::string& text, bool anonymous)
{
    return create(text.c_str(), anonymous);
}

bool Identifier::isUserType(const Identifier* id) { return id_innerhelper()._has(id); }

void Identifier::connect() { id_dictionary().addUser(); }

void Identifier::disconnect() { id_dictionary().removeUser(); }

std::ostream& operator<<(std::ostream& out, const Identifier& id)
{
    // A padded field applies to the first character written, as it always did: that rare case takes
    // the character-by-character path; otherwise the name goes out in one write.
    if (out.width() != 0) {
        // The first insertion uses up the width and resets it to 0, so the characters after it
        // come out unpadded.
        for (const wchar_t* p = id.getName(); *p != 0; ++p) {
            wchar_t c = *p;
            if (c >= 0 && c < 128 && std::isprint(static_cast<int>(c))) {
                out << static_cast<char>(c);
            } else {
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                out << buffer;
            }
        }
        return out;
    }
    char text[256];
    size_t used = 0;
    for (const wchar_t* p = id.getName(); *p != 0; ++p) {
        if (used + 16 > sizeof text) {
            out.write(text, static_cast<std::streamsize>(used));
            used = 0;
        }
        wchar_t c = *p;
        // The range test comes first because isprint is only defined for unsigned char values and
        // EOF.
        if (c >= 0 && c < 128 && std::isprint(static_cast<int>(c)))
            text[used++] = static_cast<char>(c);
        else
            used += static_cast<size_t>(
                std::snprintf(text + used, sizeof text - used, "\\u%04x", static_cast<unsigned>(c)));
    }
    if (used != 0)
        out.write(text, static_cast<std::streamsize>(used));
    return out;
}

std::ostream& operator<<(std::ostream& out, const Identifier* id)
{
    if (!id)
        return out << "(null)";
    return out << *id;
}

// ---------------------------------------------------------------------------------------------------------

IdentifierDictionary::IdentifierDictionary(int buckets) : initialMask_(nextPowerOfTwo(buckets) - 1), mask_(initialMask_)
{
    // The trailing parentheses set every bucket to null, which the chain walks need as their end.
    buckets_ = new Identifier*[mask_ + 1]();
}

// At process exit nothing is freed: identifiers may still be referenced by other static objects.
IdentifierDictionary::~IdentifierDictionary() { }

void IdentifierDictionary::_release() { _reset(); }

const Identifier* IdentifierDictionary::chainHead(int bucket) const
{
    if (!buckets_ || bucket < 0 || bucket > mask_)
        return nullptr;
    return buckets_[bucket];
}

// Hands out raw memory by moving a position through the current block. Single pieces are never
// given back; _reset frees whole blocks.
void* IdentifierDictionary::carve(int length)
{
    size_t bytes = identifierBytes(length);
    // With no block yet both pointers are null and the difference is 0, so the first request takes
    // a block. Whatever is left of an older block stays unused.
    if (bytes > static_cast<size_t>(blockEnd_ - blockPosition_)) {
        // A text longer than a block gets a block of its own size.
        size_t blockBytes = std::max(BlockBytes, bytes + sizeof(void*) + alignof(Identifier));
        char* block = static_cast<char*>(::operator new(blockBytes));
        *reinterpret_cast<void**>(block) = blocks_;
        blocks_ = block;
        // The block's first word holds the link to the older block, so identifiers start behind
        // it.
        blockPosition_ = block + alignof(Identifier);
        blockEnd_ = block + blockBytes;
    }
    void* memory = blockPosition_;
    blockPosition_ += bytes;
    return memory;
}

const Identifier* IdentifierDictionary::lookup_or_add(const wchar_t* text, bool anonymous)
{
    // A released dictionary starts afresh rather than failing, so a later engine can use it again.
    if (!buckets_) {
        mask_ = initialMask_;
        buckets_ = new Identifier*[mask_ + 1]();
    }
    int length = 0;
    int hash = pearson_hash(text, &length);
    return lookup_or_add(text, length, hash, anonymous);
}

const Identifier* IdentifierDictionary::lookup_or_add(const wchar_t* text, int length, int hash, bool anonymous)
{
    return find_or_add(text, length, hash, anonymous);
}

const Identifier* IdentifierDictionary::lookup_or_add(const char* bytes, int length, int hash, bool anonymous)
{
    return find_or_add(bytes, length, hash, anonymous);
}

// The low bits of the hash pick the bucket; the full hash, the length and then the text decide a
// match. When the name is found, the anonymous argument has no effect.
template <typename Char>
const Identifier* IdentifierDictionary::find_or_add(const Char* text, int length, int hash, bool anonymous)
{
    if (buckets_) {
        for (Identifier* id = buckets_[hash & mask_]; id; id = id->next_)
            if (id->hash_ == hash && id->length_ == length && sameText(id->getFullName(), text, length))
                return id;
    }
    return add(text, length, hash, anonymous);
}

// Out of line, so that the lookup, which mostly finds the name, stays short.
template <typename Char>
[[gnu::noinline]] const Identifier* IdentifierDictionary::add(const Char* text, int length, int hash, bool anonymous)
{
    if (!buckets_) {
        mask_ = initialMask_;
        buckets_ = new Identifier*[mask_ + 1]();
    }
    // A reference to the bucket itself: the new identifier links to the old head and then takes
    // its place.
    Identifier*& head = buckets_[hash & mask_];
    Identifier* id = new (carve(length)) Identifier(text, length, hash, head, anonymous);
    head = id;
    // Must come after the last use of head, because grow deletes the array it refers to. With 2048
    // buckets the 4097th identifier doubles the table to 4096.
    if (++count_ > 2 * (mask_ + 1) && mask_ + 1 < MaxBuckets)
        grow();
    return id;
}

// Only links change. The identifiers stay where they are, so pointers held elsewhere remain valid.
void IdentifierDictionary::grow()
{
    int oldSize = mask_ + 1;
    int newSize = oldSize * 2;
    auto** buckets = new Identifier*[newSize]();
    // A new bucket takes names from one old bucket only: appending keeps each chain's order.
    auto** tails = new Identifier*[newSize]();
    for (int i = 0; i < oldSize; ++i) {
        for (Identifier* id = buckets_[i]; id;) {
            Identifier* next = id->next_;
            // One more hash bit now counts: going from 2048 to 4096 buckets, hash 2050 moves from
            // bucket 2 to bucket 2050, while hash 2 stays in bucket 2.
            int bucket = id->hash_ & (newSize - 1);
            id->next_ = nullptr;
            if (tails[bucket])
                tails[bucket]->next_ = id;
            else
                buckets[bucket] = id;
            tails[bucket] = id;
            id = next;
        }
    }
    delete[] tails;
    delete[] buckets_;
    buckets_ = buckets;
    mask_ = newSize - 1;
}

// Searches by text, not by address, and for the short name: given "Outer$Inner" it looks for
// "Inner".
bool IdentifierDictionary::_has(const Identifier* id) const
{
    if (!id || !buckets_)
        return false;
    int length = 0;
    // The stored hash covers the full name, so the short name has to be hashed anew.
    int hash = pearson_hash(id->getName(), &length);
    for (const Identifier* p = buckets_[hash & mask_]; p; p = p->next_)
        if (p->hash_ == hash && p->length_ == length && sameText(p->getFullName(), id->getName(), length))
            return true;
    return false;
}

void IdentifierDictionary::_reset()
{
    // A null table marks the released state, so a second release does nothing and leaves the
    // generation alone.
    if (!buckets_)
        return;
    ++generation_;
    for (int i = 0; i <= mask_; ++i) {
        while (Identifier* id = buckets_[i]) {
            buckets_[i] = id->next_;
            // The destructor is called by hand because the memory belongs to a block, which is
            // freed as a whole below.
            id->~Identifier();
        }
    }
    delete[] buckets_;
    buckets_ = nullptr;
    mask_ = initialMask_;
    count_ = 0;
    while (blocks_) {
        // The link lies inside the block, so it is read before the block is freed.
        void* older = *static_cast<void**>(blocks_);
        ::operator delete(blocks_);
        blocks_ = older;
    }
    // With both positions null, the next carve starts a new block instead of writing into freed
    // memory.
    blockPosition_ = nullptr;
    blockEnd_ = nullptr;
}
