// Tests of identifier interning: identity across text forms, short names, printing and release.
#include "Identifier.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <sstream>

namespace {

// Checks that equal names give one object whatever their text form, and that short names, hashes,
// printing and release behave as the dictionary promises. The first suite works on the
// process-wide dictionary, whose names stay from one test to the next; most of the second builds
// small dictionaries of its own and releases them by hand. Its last test releases the process-wide
// dictionary and so ends the identifiers made before it, which is why no test may keep a pointer
// for another.
std::string shortNameOf(const Identifier* id)
{
    std::ostringstream out;
    // Printing through the pointer overload lets a null identifier be passed too.
    out << id;
    return out.str();
}

TEST(SemcoreIdentifier, SameTextIsSameObjectWhateverTheForm)
{
    const Identifier* wide = Identifier::create(L"java", false);
    const Identifier* narrow = Identifier::create("java", false);
    const Identifier* str = Identifier::create(std::string("java"), false);
    EXPECT_EQ(wide, narrow);
    EXPECT_EQ(wide, str);
    // Names are case-sensitive.
    EXPECT_NE(wide, Identifier::create("Java"));
    EXPECT_EQ(4, wide->len());
    EXPECT_EQ(0, std::wcscmp(L"java", wide->getFullName()));
}

// Where char is signed, byte 0xE9 is negative; it must still widen to code 0xE9, or the two forms
// would become two identifiers.
TEST(SemcoreIdentifier, HighBytesWidenToCodesBelow256)
{
    const char narrow[] = {'n', static_cast<char>(0xE9), 0};
    const wchar_t wide[] = {L'n', 0xE9, 0};
    EXPECT_EQ(Identifier::create(narrow), Identifier::create(wide));
}

TEST(SemcoreIdentifier, LongNarrowNamesAreInternedToo)
{
    // 1000 characters plus "$Tail" make 1005, far beyond the 128-character stack buffer, so create
    // takes its heap path.
    std::string longName(1000, 'q');
    longName += "$Tail";
    const Identifier* id = Identifier::create(longName.c_str());
    EXPECT_EQ(id, Identifier::create(std::wstring(longName.begin(), longName.end()).c_str()));
    EXPECT_EQ(1005, id->len());
    EXPECT_EQ(0, std::wcscmp(L"Tail", id->getName()));
}

TEST(SemcoreIdentifier, AnonymousFlagOfFirstCreationStays)
{
    const Identifier* first = Identifier::create("semcoreAnonTest", false);
    // Finds the existing identifier, so the true passed here is dropped.
    const Identifier* again = Identifier::create("semcoreAnonTest", true);
    EXPECT_EQ(first, again);
    EXPECT_FALSE(again->isAnonymous());
    EXPECT_TRUE(Identifier::create("semcoreAnonTest2", true)->isAnonymous());
}

TEST(SemcoreIdentifier, ShortNames)
{
    // The edge cases are "a$", whose short name starts at the terminator and is empty, and "$" and
    // "$Proxy", whose only "$" stands at position 0 and does not count.
    struct Row {
        const wchar_t* full;
        const wchar_t* shortName;
    } rows[] = {
        {L"Outer$Inner", L"Inner"}, {L"a$$b", L"b"},  {L"a$", L""}, {L"$Proxy", L"$Proxy"}, {L"$", L"$"},
        {L"plain", L"plain"},       {L"A$B$C", L"C"}, {L"", L""},
    };
    for (const Row& row : rows) {
        const Identifier* id = Identifier::create(row.full);
        EXPECT_EQ(0, std::wcscmp(row.shortName, id->getName())) << "full name index";
        EXPECT_EQ(0, std::wcscmp(row.full, id->getFullName()));
    }
}

TEST(SemcoreIdentifier, EmptyNameHashesToZero)
{
    // Starting at -1 shows that the length is written even for an empty text.
    int length = -1;
    EXPECT_EQ(0, pearson_hash(L"", &length));
    EXPECT_EQ(0, length);
    EXPECT_EQ(0, Identifier::create("")->getHash());
}

TEST(SemcoreIdentifier, HashIsSixteenBitsAndAgreesAcrossForms)
{
    // Names of odd and even length, so that both exits of the hash loop are taken.
    const char* names[] = {"a", "ab", "String", "java.lang.Object", "Outer$Inner", "x1y2z3w4"};
    for (const char* name : names) {
        int narrowLength = 0, wideLength = 0;
        int narrowHash = pearson_hash(name, &narrowLength);
        std::wstring wide(name, name + std::strlen(name));
        int wideHash = pearson_hash(wide.c_str(), &wideLength);
        EXPECT_EQ(narrowHash, wideHash) << name;
        EXPECT_EQ(narrowLength, wideLength);
        EXPECT_GE(narrowHash, 0);
        EXPECT_LE(narrowHash, 65535);
        EXPECT_EQ(narrowHash, Identifier::create(name)->getHash());
    }
    // A one-character name leaves the odd lane at 0.
    EXPECT_EQ(0, pearson_hash("q", nullptr) & 0xFF);
}

TEST(SemcoreIdentifier, HashWalkStopsAtTerminatorWhateverTheHighBits)
{
    const wchar_t a[] = {0x141, 0x242, 0};  // low bytes 'A', 'B'
    EXPECT_EQ(pearson_hash(L"AB", nullptr), pearson_hash(a, nullptr));
}

TEST(SemcoreIdentifier, Printing)
{
    EXPECT_EQ("(null)", shortNameOf(nullptr));
    EXPECT_EQ("Inner", shortNameOf(Identifier::create("Outer$Inner")));
    // The tab is ASCII but not printable, and 0x80 is the first code past ASCII; both are escaped
    // and padded to four digits.
    const wchar_t cjk[] = {L'x', 0x4E00, L'\t', 0x80, 0};
    EXPECT_EQ("x\\u4e00\\u0009\\u0080", shortNameOf(Identifier::create(cjk)));
    std::ostringstream out;
    out << *Identifier::create("ref");
    EXPECT_EQ("ref", out.str());
}

TEST(SemcoreIdentifier, AsciiCopies)
{
    const Identifier* id = Identifier::create("pkg$Name");
    // Each call returns a new array that the test has to delete.
    char* shortName = id->getASCII();
    char* fullName = id->getFullASCII();
    EXPECT_STREQ("Name", shortName);
    EXPECT_STREQ("pkg$Name", fullName);
    delete[] shortName;
    delete[] fullName;
    // 0x100 is the first code that does not fit in a byte, so the copy fails as a whole.
    const wchar_t wide[] = {L'a', 0x100, 0};
    EXPECT_EQ(nullptr, Identifier::create(wide)->getASCII());
}

TEST(SemcoreIdentifier, NoIdentifierIsAUserType)
{
    EXPECT_FALSE(Identifier::isUserType(Identifier::create("String")));
    EXPECT_FALSE(Identifier::isUserType(nullptr));
}

TEST(SemcoreIdentifierDictionary, BucketCountRoundsUpToPowerOfTwo)
{
    // A dictionary frees its table only when released (the process-wide ones keep theirs to the end).
    auto buckets = [](int asked) {
        IdentifierDictionary dict(asked);
        int count = dict.getBucketCount();
        dict._release();
        return count;
    };
    // Zero and negative requests still give one bucket, so masking a hash always yields a valid
    // index.
    EXPECT_EQ(1, buckets(0));
    EXPECT_EQ(1, buckets(-5));
    EXPECT_EQ(256, buckets(256));
    EXPECT_EQ(1024, buckets(1000));
}

TEST(SemcoreIdentifierDictionary, NewIdentifierGoesToChainHead)
{
    IdentifierDictionary dict(1);  // one bucket: every name chains together
    const Identifier* a = dict.lookup_or_add(L"a", false);
    const Identifier* b = dict.lookup_or_add(L"b", false);
    EXPECT_EQ(b, dict.chainHead(0));
    EXPECT_EQ(a, b->getNext());
    // Walks past b to reach a, and creates nothing although the flag differs.
    EXPECT_EQ(a, dict.lookup_or_add(L"a", true));
    EXPECT_TRUE(dict._has(a));
    dict._release();
}

TEST(SemcoreIdentifierDictionary, LastDisconnectFreesEverythingAndAFreshStartWorks)
{
    IdentifierDictionary dict(16);
    dict.addUser();
    dict.addUser();
    dict.lookup_or_add(L"gone", false);
    dict.removeUser();
    // One user is left, so the name must still be there; 15 is the mask of 16 buckets.
    EXPECT_NE(nullptr, dict.chainHead(pearson_hash(L"gone", nullptr) & 15));
    dict.removeUser();
    // After the release there is no table at all, and chainHead answers null for every bucket.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(nullptr, dict.chainHead(i));
    EXPECT_EQ(0, dict.getUsers());
    // Used again after its release, the dictionary starts with an empty table.
    const Identifier* again = dict.lookup_or_add(L"gone", false);
    EXPECT_EQ(0, std::wcscmp(L"gone", again->getFullName()));
    dict._release();
}

TEST(SemcoreIdentifierDictionary, GlobalConnectDisconnect)
{
    Identifier::connect();
    Identifier::create("semcoreTransient");
    // Expects exactly one user, so every other test must leave the process-wide dictionary without
    // one.
    EXPECT_EQ(1, Identifier::id_dictionary().getUsers());
    Identifier::disconnect();
    EXPECT_EQ(0, Identifier::id_dictionary().getUsers());
    // After the release a new request builds a new identifier.
    const Identifier* id = Identifier::create("semcoreTransient");
    // Compares the text, not the address: the earlier identifier is gone, and its memory may be
    // used again.
    EXPECT_EQ(0, std::wcscmp(L"semcoreTransient", id->getFullName()));
}

}  // namespace
