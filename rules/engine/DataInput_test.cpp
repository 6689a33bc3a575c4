// Rule-file stream and rule record: the primitive encodings, texts, end of data, the header of a rule
// record and the smallest rule file a host keeps.
#include "DataInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "EngineTestSupport.h"
#include "NodeComponent.h"
#include "TempDir.h"
#include "TessRule.h"

using namespace enginetest;
using rulefile::DataOut;

namespace {

// Each byte becomes two lower-case digits and a space, so a non-empty expected text in the tables
// below ends in a space. Comparing in this form makes bytes above 0x7f readable when a test fails.
std::string hex(const std::string& s)
{
    std::string out;
    // Holds exactly two digits, the space and the terminating NUL. The loop variable must stay
    // unsigned: a negative char would be widened to int and print as eight digits, which snprintf
    // would cut off.
    char buf[4];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02x ", c);
        out += buf;
    }
    return out;
}

// One case of the primitive table. The reader returns its value as text, so that integers,
// booleans and strings can share one row type and one comparison.
struct PrimitiveRow {
    const char* what;
    Bytes bytes;
    std::function<std::string(DataInput&)> read;
    std::string expected;
    int nextByte;  // the byte the following read sees; -1 at the end of data
};

// Takes long long so that int, int32_t and bool convert without loss; a bool comes out as "1" or
// "0".
std::string asInt(long long v) { return std::to_string(v); }

TEST(DataInputTest, PrimitivesReadTheirBytesAndLeaveTheRestInPlace)
{
    auto version = [](DataInput& in) { return asInt(in.readVersion()); };
    auto integer = [](DataInput& in) { return asInt(in.readInt()); };
    auto utf = [](DataInput& in) { return hex(in.readUTF()); };
    auto lowerUtf = [](DataInput& in) { return hex(in.readLowerUTF()); };
    // Multi-byte characters keep their low 8 bits: for e2 82 ac, (0x82 << 6) | 0x2c is 0x20ac,
    // which leaves ac. The lead byte's own bits drop out of a three-byte character. An int cut
    // short is filled with zeros at its low end: 01 02 becomes 0x01020000, or 16908288.
    const PrimitiveRow rows[] = {
        {"short version", {0x03, 0x77}, version, "3", 0x77},
        {"long version 3", {0x00, 0x00, 0x00, 0x03, 0x77}, version, "3", 0x77},
        {"long version 256", {0x00, 0x00, 0x01, 0x00, 0x77}, version, "256", 0x77},
        {"long version 24 bits", {0x00, 0xff, 0xff, 0xff}, version, "16777215", -1},
        {"unsigned byte", {0xfe}, [](DataInput& in) { return asInt(in.readUnsignedByte()); }, "254", -1},
        {"boolean 2", {0x02}, [](DataInput& in) { return asInt(in.readBoolean()); }, "1", -1},
        {"boolean 0", {0x00}, [](DataInput& in) { return asInt(in.readBoolean()); }, "0", -1},
        {"unsigned short", {0xff, 0xfe}, [](DataInput& in) { return asInt(in.readUnsignedShort()); }, "65534", -1},
        {"int big-endian", {0x00, 0x00, 0x01, 0x00}, integer, "256", -1},
        {"int negative", {0xff, 0xff, 0xff, 0xfe}, integer, "-2", -1},
        {"int largest", {0x7f, 0xff, 0xff, 0xff}, integer, "2147483647", -1},
        {"int cut short", {0x01, 0x02}, integer, "16908288", -1},
        {"empty text", {0x00, 0x00, 0x41}, utf, "", 0x41},
        {"plain text", {0x00, 0x03, 0x41, 0x62, 0x43}, utf, "41 62 43 ", -1},
        {"lowered text", {0x00, 0x03, 0x41, 0x62, 0x43}, lowerUtf, "61 62 63 ", -1},
        {"lowering keeps Latin-1", {0x00, 0x02, 0xc3, 0x89}, lowerUtf, "c9 ", -1},
        {"two-byte e acute", {0x00, 0x02, 0xc3, 0xa9}, utf, "e9 ", -1},
        {"three-byte euro", {0x00, 0x03, 0xe2, 0x82, 0xac}, utf, "ac ", -1},
        {"multi-byte ends at its last character",
         {0x00, 0x05, 0x41, 0xe2, 0x82, 0xac, 0x42, 0x43},
         utf,
         "41 ac 42 ",
         0x43},
        {"bad lead byte stops the text", {0x00, 0x03, 0x41, 0x90, 0x42}, utf, "41 ", 0x42},
        {"lead byte F0 stops the text", {0x00, 0x02, 0xf0, 0x41}, utf, "", 0x41},
        {"NUL ends the text for its users", {0x00, 0x04, 0x41, 0xc0, 0x80, 0x42, 0x43}, utf, "41 ", 0x43},
        {"text past the end", {0x00, 0x05, 0x41}, utf, "41 ", -1},
    };
    // A stream is made per row because the past-the-end and failed flags stay set once raised.
    // openMemory borrows the row's bytes, which outlive the stream.
    for (const PrimitiveRow& row : rows) {
        SCOPED_TRACE(row.what);
        DataInput in;
        in.openMemory(row.bytes.data(), row.bytes.size());
        EXPECT_EQ(row.read(in), row.expected);
        // A zero read at the end looks the same as a stored zero, so rows that use up their data
        // are checked through remaining() instead. Padding zeros are not counted as delivered, so
        // it stays exact after a short read.
        if (row.nextByte >= 0) {
            EXPECT_EQ(in.readUnsignedByte(), row.nextByte);
        } else {
            EXPECT_EQ(in.remaining(), 0u);
        }
        // Neither a short field nor a bad lead byte is a rejection at this level; a reader that
        // cares about missing data has to ask ranPastEnd().
        EXPECT_FALSE(in.hasFailed());
    }
}

// Compares doubles by representation, since == holds 0.0 and -0.0 equal and would let a lost sign
// pass. memcpy avoids the undefined behaviour of reading a double through an integer pointer.
uint64_t bitsOf(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// For 1.5 the exponent field is 1023 and the mantissa 2^52 + 2^51, scaled by 2^(1023 - 1075). A
// zero exponent field has no implicit leading bit, so the fraction is doubled instead: the
// smallest value is 2 * 2^-1075, which is 2^-1074.
TEST(DataInputTest, DoublesReadAsTheirIeeeValueAndAllOnesExponentsAsInfinity)
{
    const struct {
        uint64_t stored;
        double expected;
    } rows[] = {
        {0x3ff8000000000000ull, 1.5},
        {0x8000000000000000ull, -0.0},
        {0x0000000000000001ull, 4.9406564584124654e-324},
        {0x000fffffffffffffull, 2.2250738585072009e-308},
        {0x7fefffffffffffffull, 1.7976931348623157e308},
        {0x7ff0000000000000ull, HUGE_VAL},
        {0xfff0000000000000ull, -HUGE_VAL},
        {0x7ff8000000000000ull, HUGE_VAL},  // NaN patterns too
        {0xfff0000000000001ull, -HUGE_VAL},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        // The high word goes first, as readDouble takes it; the second cast keeps the low 32 bits.
        Bytes b = DataOut()
                      .writeInt(static_cast<int32_t>(row.stored >> 32))
                      .writeInt(static_cast<int32_t>(row.stored))
                      .data();
        DataInput in;
        in.openMemory(b.data(), b.size());
        EXPECT_EQ(bitsOf(in.readDouble()), bitsOf(row.expected));
    }
}

TEST(DataInputTest, PastTheEndEveryFieldReadsAsZero)
{
    Bytes b = {0x07};
    DataInput in;
    in.openMemory(b.data(), b.size());
    EXPECT_EQ(in.readVersion(), 7);
    // The zero read for the first byte selects the long form, whose three further bytes are zeros
    // as well.
    EXPECT_EQ(in.readVersion(), 0);
    EXPECT_EQ(in.readInt(), 0);
    EXPECT_FALSE(in.readBoolean());
    // The length itself reads as 0, so no characters are asked for.
    EXPECT_EQ(in.readUTF(), "");
    EXPECT_EQ(in.readDouble(), 0.0);
    EXPECT_FALSE(in.hasFailed());
}

// Works on a stream that was never opened: the failure state does not depend on a source. A later
// rejection replaces the text, so the outermost reader to reject names the error.
TEST(DataInputTest, RejectionKeepsTheLastTextAndTheFlag)
{
    DataInput in;
    EXPECT_FALSE(in.hasFailed());
    EXPECT_EQ(in.getErrorText(), "");
    in.reject("first");
    in.reject("second");
    EXPECT_TRUE(in.hasFailed());
    EXPECT_EQ(in.getErrorText(), "second");
}

TEST(DataInputTest, CountsAreCheckedAgainstTheBytesThatRemain)
{
    Bytes b(10, 0);
    DataInput in;
    in.openMemory(b.data(), b.size());
    // Ten bytes hold five elements of two bytes. The check divides the remaining bytes rather than
    // multiplying the count, so a huge count cannot overflow it.
    EXPECT_TRUE(in.countFits(5, 2));
    EXPECT_FALSE(in.countFits(6, 2));
    EXPECT_TRUE(in.countFits(0, 2));
    // Zero and negative counts pass, so a caller has to treat them as no elements and not use them
    // as a size.
    EXPECT_TRUE(in.countFits(-3, 2));
    EXPECT_FALSE(in.countFits(0x7fffffff, 1));
    // The limit follows the position in the data: after four bytes, 6 / 2 leaves room for three
    // elements, and four no longer fit.
    in.readInt();
    EXPECT_EQ(in.remaining(), 6u);
    EXPECT_FALSE(in.countFits(4, 2));
}

// One rule file with exactly these bytes in a folder of its own, removed with it.
class TempFile {
public:
    // The folder is declared before the path and so exists when the path is built from it;
    // swapping the two members would use the folder before its construction.
    explicit TempFile(const Bytes& content) : path(folder / "file.rule") { rulefile::writeFile(path, content); }
    bmtest::TempDir folder{"bm-rule-"};
    std::string path;
};

TEST(DataInputTest, FilesAreReadInBlocksAcrossTheirBoundaries)
{
    // A text that straddles the first 2048-byte block, and an int after it.
    DataOut out;
    // The filler and the text's two length bytes make exactly 2048, so the length ends the first
    // block and the characters have to come from the second.
    out.writeBytes(Bytes(2046, 'x')).writeUTF("abcdef").writeInt(-5);
    TempFile file(out.data());
    DataInput in;
    ASSERT_TRUE(in.open(file.path.c_str()));
    unsigned char skipped[2046];
    in.read(skipped, sizeof skipped);
    EXPECT_EQ(in.readUTF(), "abcdef");
    EXPECT_EQ(in.readInt(), -5);
    // Asks for bytes after the last block, where the file has nothing more to give.
    EXPECT_EQ(in.readInt(), 0);
    EXPECT_EQ(in.remaining(), 0u);
    in.close();
    EXPECT_EQ(in.getFd(), -1);

    DataInput missing;
    EXPECT_FALSE(missing.open("/nonexistent/rule.rule"));
    EXPECT_EQ(missing.getFd(), -1);

    TempFile empty(Bytes{});
    DataInput none;
    // Opening succeeds although the first block is empty, so an empty file shows up as version 0
    // and not as a failed open.
    EXPECT_TRUE(none.open(empty.path.c_str()));
    EXPECT_EQ(none.readVersion(), 0);
}

TEST(DataInputTest, DestroyingAnOpenStreamClosesItsFile)
{
    TempFile file(Bytes{1, 2, 3});
    // Counted after the file has been written, so that the stream's own descriptor is the
    // difference measured below.
    const size_t before = openDescriptors();
    {
        DataInput in;
        ASSERT_TRUE(in.open(file.path.c_str()));
        EXPECT_EQ(openDescriptors(), before + 1);
        EXPECT_EQ(in.readUnsignedByte(), 1);
    }
    EXPECT_EQ(openDescriptors(), before);
    // Closed first and then destroyed: nothing is closed twice.
    {
        DataInput in;
        ASSERT_TRUE(in.open(file.path.c_str()));
        // Closing resets the descriptor to -1, which makes the destructor's close do nothing. A
        // second close of the same number could hit a file opened in the meantime.
        in.close();
        EXPECT_EQ(in.getFd(), -1);
    }
    EXPECT_EQ(openDescriptors(), before);
}

using TessRuleTest = EngineTest;

// The smallest rule file a host keeps, byte by byte, with the toy host's word "class".
Bytes smallestRuleFile()
{
    // Written out by hand so that a change made to both the builder and the reader still fails
    // against fixed bytes. The last two bytes are the length of the class name that follows, 0x19
    // for 25 characters.
    Bytes b = {0x01, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00, 0x19};
    for (const char* c = "tessel.rule.NodeComponent"; *c; c++)
        b.push_back(static_cast<uint8_t>(*c));
    const int rest[] = {0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x05,
                        'c',  'l',  'a',  's',  's',  0x01, 0x02, 0x00, 0x00};
    for (int x : rest)
        b.push_back(static_cast<uint8_t>(x));
    return b;
}

TEST_F(TessRuleTest, SmallestRuleFileIsTheBuildersAndReads)
{
    const Bytes golden = smallestRuleFile();
    Bytes built =
        rulefile::ruleRecord({.root = rulefile::nodeComponent({.parent = {.version = 1}, .words = {"class"}})});
    // Ties the builder to the fixed bytes, which lets the other tests rely on the files it makes.
    EXPECT_EQ(built, golden);
    RuleRead r = readRule(golden);
    EXPECT_FALSE(r.failed) << r.error;
    auto* root = dynamic_cast<NodeComponent*>(r.rule->getRoot());
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->getTypes(), nullptr);
    for (int k = 0; k < toyhost::KindCount; k++)
        EXPECT_EQ(root->getTypes()[k], k == toyhost::ClassKind) << k;

    // Without its last byte (the code component flag, which would read as false) the file is rejected.
    RuleRead cut = readRule(rulefile::truncated(golden, golden.size() - 1));
    // The zero delivered for the missing byte equals the one removed, so the fields alone could
    // not reveal the cut.
    EXPECT_TRUE(cut.failed);
    EXPECT_EQ(cut.error, "TessRule");
}

TEST_F(TessRuleTest, RecordVersionsReadTheirHeaderFields)
{
    const Bytes root = rulefile::nodeComponent({.parent = {.version = 1}, .words = {"method"}});
    const struct {
        int version;
        bool longForm;
        const char* ruleType;
        // Null where a lookup must find nothing, as in version 1, whose record yields no pairs.
        const char* valueOfId;
    } rows[] = {
        {1, false, "", nullptr},
        {2, false, "", "b"},
        {3, false, "java", "b"},
        {3, true, "java", "b"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        // Two keys differ just in case, and the lookup below uses a third spelling: the match
        // ignores case and the later pair wins, giving "b".
        Bytes file = rulefile::ruleRecord({.version = row.version,
                                           .ruleType = "java",
                                           .pairs = {{"ID", "a"}, {"Sev", "2"}, {"id", "b"}},
                                           .header1 = "first",
                                           .header2 = "second",
                                           .ignored1 = 7,
                                           .ignored2 = -7,
                                           .root = root});
        // Swaps the one-byte version for the four-byte form and keeps the rest, so both forms must
        // lead to the same record.
        if (row.longForm)
            file =
                rulefile::concat({DataOut().writeLongVersion(row.version).data(), Bytes(file.begin() + 1, file.end())});
        RuleRead r = readRule(file);
        EXPECT_FALSE(r.failed) << r.error;
        EXPECT_STREQ(r.rule->getRuleType(), row.ruleType);
        EXPECT_STREQ(r.rule->getHeaderText1(), "first");
        EXPECT_STREQ(r.rule->getHeaderText2(), "second");
        const char* id = r.rule->getValue("Id");
        if (row.valueOfId) {
            EXPECT_STREQ(id, row.valueOfId);
        } else {
            EXPECT_EQ(id, nullptr);
        }
        EXPECT_NE(r.rule->getRoot(), nullptr);
    }
}

TEST_F(TessRuleTest, UnknownVersionReadsNothingMoreAndKeepsNoRoot)
{
    // 256 does not fit the one-byte form and covers the long one.
    for (int version : {0, 4, 256}) {
        SCOPED_TRACE(version);
        Bytes file = withSentinel(DataOut().writeVersion(version).data());
        DataInput in;
        in.openMemory(file.data(), file.size());
        TessRule rule;
        rule.readExternal(in);
        // An unknown version leaves the failed flag clear, so a caller must also check for a
        // missing root. The sentinel then shows that no byte after the version was consumed.
        EXPECT_FALSE(in.hasFailed());
        EXPECT_EQ(rule.getRoot(), nullptr);
        EXPECT_EQ(in.readInt(), sentinel);
    }
}

TEST_F(TessRuleTest, PairCountsThatCannotFitRejectTheRule)
{
    Bytes file = rulefile::concat({DataOut().writeVersion(2).data(), rulefile::countWithoutElements(0x7fffffff),
                                   DataOut().writeUTF("h1").writeUTF("h2").data()});
    RuleRead r = readRule(file);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.error, "TessRule");
    EXPECT_EQ(r.rule->getPairs(), nullptr);
    // After the rejected count, reading goes on with the next field, and the header is still found
    // in its place.
    EXPECT_STREQ(r.rule->getHeaderText1(), "h1");

    RuleRead negative = readRule(
        rulefile::concat({DataOut().writeVersion(2).data(), rulefile::countWithoutElements(-4),
                          DataOut().writeUTF("h1").writeUTF("").writeInt(0).writeInt(0).writeBoolean(false).data()}));
    // A negative count stands for no pairs and is not an error, so the header follows directly
    // after it.
    EXPECT_FALSE(negative.failed);
    EXPECT_STREQ(negative.rule->getHeaderText1(), "h1");
}

TEST_F(TessRuleTest, RuleTypeIsCheckedWithoutLoading)
{
    TempFile v3(rulefile::ruleRecord({.version = 3, .ruleType = "java"}));
    TempFile v2(rulefile::ruleRecord({.version = 2}));
    RuleFormatChecker* checker = RuleFormatChecker::theInstance();
    EXPECT_EQ(checker, RuleFormatChecker::theInstance());
    EXPECT_TRUE(checker->isRuleType(v3.path.c_str(), "java"));
    // The type is compared with case, unlike the keys of the pairs.
    EXPECT_FALSE(checker->isRuleType(v3.path.c_str(), "Java"));
    // A version 2 record has no rule type, and asking for the empty one does not match it,
    // although getRuleType() returns an empty text for such a rule.
    EXPECT_FALSE(checker->isRuleType(v2.path.c_str(), ""));
    EXPECT_FALSE(checker->isRuleType("/nonexistent/x.rule", "java"));
    EXPECT_FALSE(checker->isRuleType(nullptr, "java"));
    EXPECT_FALSE(checker->isRuleType(v3.path.c_str(), nullptr));
}

}  // namespace
