// The rule-file builder writes Java's own encodings: a tiny Java class compiled at test time writes the
// same primitives with java.io.DataOutputStream, and every row's bytes must agree.
#include "RuleFileWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "TempDir.h"

namespace {

using rulefile::Bytes;
using rulefile::DataOut;

// The Java half of the comparison. Values arrive in a form that fits a command line: a text as the
// hex of its UTF-8 bytes, a double as the 16 hex digits of its bits. It prints one line per
// argument in argument order, which is what lets the test pair lines with rows. An unknown type
// throws, so a row with a mistyped prefix ends the run with an error instead of losing a line
// silently.
const char twinSource[] = R"java(
import java.io.ByteArrayOutputStream;
import java.io.DataOutputStream;
import java.nio.charset.StandardCharsets;

// Writes each argument "type:value" with DataOutputStream and prints its bytes as one hex line.
public class DataOutputTwin {
    public static void main(String[] args) throws Exception {
        for (String arg : args) {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            DataOutputStream out = new DataOutputStream(bytes);
            int colon = arg.indexOf(':');
            String type = arg.substring(0, colon);
            String value = arg.substring(colon + 1);
            switch (type) {
                case "utf": out.writeUTF(new String(unhex(value), StandardCharsets.UTF_8)); break;
                case "double": out.writeDouble(Double.longBitsToDouble(Long.parseUnsignedLong(value, 16))); break;
                case "int": out.writeInt(Integer.parseInt(value)); break;
                case "short": out.writeShort(Integer.parseInt(value)); break;
                case "boolean": out.writeBoolean(value.equals("1")); break;
                default: throw new IllegalArgumentException(arg);
            }
            out.flush();
            StringBuilder line = new StringBuilder();
            for (byte b : bytes.toByteArray())
                line.append(String.format("%02x", b & 0xff));
            System.out.println(line);
        }
    }

    static byte[] unhex(String s) {
        byte[] b = new byte[s.length() / 2];
        for (int i = 0; i < b.length; i++)
            b[i] = (byte) Integer.parseInt(s.substring(2 * i, 2 * i + 2), 16);
        return b;
    }
}
)java";

// Two lowercase digits per byte, the same format as the twin's "%02x", because the two sides are
// compared as text.
std::string hex(const Bytes& b)
{
    std::string out;
    // Two digits and the terminating NUL.
    char buf[3];
    for (uint8_t c : b) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

// Copying into Bytes turns each char into a uint8_t first, so "\xc3" gives "c3" even where char is
// signed.
std::string hexText(const std::string& s) { return hex(Bytes(s.begin(), s.end())); }

// Prefers the tool under JAVA_HOME. When that variable is unset or empty, or holds no such tool,
// the bare name is returned and the shell looks it up on PATH.
std::string jdkTool(const char* tool)
{
    const char* home = std::getenv("JAVA_HOME");
    if (home && *home && std::filesystem::exists(std::string(home) + "/bin/" + tool))
        return std::string(home) + "/bin/" + tool;
    return tool;
}

// Runs a shell command and returns its standard output; callers add 2>&1 to get the error output
// too. A failing command's output is prefixed with its status, so it can't pass for a normal
// result. The number is the wait status from pclose, not the exit code: on Linux an exit code of 1
// shows as 256.
std::string run(const std::string& command)
{
    std::string output;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return output;
    char buf[4096];
    size_t n;
    // Reads to the end before pclose, so that the child is never left writing to a pipe that
    // nobody empties.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        output.append(buf, n);
    int status = pclose(p);
    return status == 0 ? output : "exit status " + std::to_string(status) + ": " + output;
}

// One value in both forms: the argument from which the twin makes its bytes, and the bytes DataOut
// made.
struct Row {
    std::string what;
    std::string javaArg;  // only hex digits, digits, letters and ':'; safe for the shell
    Bytes built;
};

uint64_t bits(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

// The text travels as hex because an argument cannot hold a NUL, which one of the cases needs.
Row utfRow(const std::string& what, const std::string& text)
{
    return {what, "utf:" + hexText(text), DataOut().writeUTF(text).data()};
}

// Takes the bit pattern rather than a double, so that a row can name one exact NaN. The value is
// zero-padded to 16 digits: 1.5 becomes "double:3ff8000000000000".
Row doubleRow(const std::string& what, uint64_t pattern)
{
    char value[17];
    std::snprintf(value, sizeof value, "%016llx", static_cast<unsigned long long>(pattern));
    double d;
    std::memcpy(&d, &pattern, sizeof d);
    return {what, std::string("double:") + value, DataOut().writeDouble(d).data()};
}

Row intRow(int32_t v) { return {"int " + std::to_string(v), "int:" + std::to_string(v), DataOut().writeInt(v).data()}; }

TEST(RuleFileWriterTest, EncodingsAreThoseOfJavasDataOutputStream)
{
    // Texts with an embedded NUL need an explicit length, or the string would end there. The mixed
    // text has 1 + 1 + 2 + 3 + 4 + 1 = 12 bytes; change the count with the literal. The
    // supplementary character U+1F600 becomes the surrogates D83D and DE00, so its four UTF-8
    // bytes turn into six, ed a0 bd ed b8 80, after the length 00 06.
    const std::vector<Row> rows = {
        utfRow("empty", ""),
        utfRow("ascii", "tessel.rule.NodeComponent"),
        utfRow("NUL", std::string("a\0b", 3)),
        utfRow("e acute", "\xc3\xa9"),
        utfRow("euro", "\xe2\x82\xac"),
        utfRow("supplementary", "\xf0\x9f\x98\x80"),
        utfRow("mixed", std::string("x\0\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80y", 12)),
        utfRow("two-byte limit", "\xdf\xbf"),
        doubleRow("one and a half", bits(1.5)),
        doubleRow("negative zero", bits(-0.0)),
        doubleRow("NaN", 0x7ff8000000000000ull),
        doubleRow("NaN with payload", 0x7ff0000000000001ull),
        doubleRow("negative NaN", 0xfff8000000000001ull),
        doubleRow("infinity", 0x7ff0000000000000ull),
        doubleRow("negative infinity", 0xfff0000000000000ull),
        doubleRow("smallest subnormal", 0x0000000000000001ull),
        doubleRow("largest", 0x7fefffffffffffffull),
        intRow(0),
        intRow(-1),
        intRow(256),
        intRow(INT32_MIN),
        intRow(INT32_MAX),
        {"short 65535", "short:65535", DataOut().writeShort(65535).data()},
        {"boolean true", "boolean:1", DataOut().writeBoolean(true).data()},
        {"boolean false", "boolean:0", DataOut().writeBoolean(false).data()},
    };

    bmtest::TempDir folder("bm-javatwin-");
    const std::string& dir = folder.path();
    // The stream is a temporary, closed at the end of this statement, so the source is complete on
    // disk before javac reads it. The file must bear the name of the public class.
    std::ofstream(dir + "/DataOutputTwin.java") << twinSource;
    // With the error output merged in, the assertion below also fails on a mere compiler warning.
    std::string compiled = run(jdkTool("javac") + " -d " + dir + " " + dir + "/DataOutputTwin.java 2>&1");
    ASSERT_EQ(compiled, "") << "javac (JDK 17) is needed for this test";

    // All rows go into one command, so the Java machine starts once for the whole table.
    std::string command = jdkTool("java") + " -cp " + dir + " DataOutputTwin";
    for (const Row& row : rows)
        command += " " + row.javaArg;
    // A Java stack trace or a failing status lands in these lines as well and shows up as a
    // mismatch in the first row.
    std::istringstream lines(run(command + " 2>&1"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string line;
        // Stops at the first missing line, since no later row could have one either.
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(hex(row.built), line);
    }
}

// A first byte of 00 announces the long form, so 0 itself can't be written short, and 256 is the
// first value too large for one byte. writeLongVersion forces the long form on a value that would
// fit the short one.
TEST(RuleFileWriterTest, VersionsTakeTheShortOrTheLongForm)
{
    EXPECT_EQ(DataOut().writeVersion(3).data(), (Bytes{0x03}));
    EXPECT_EQ(DataOut().writeVersion(256).data(), (Bytes{0x00, 0x00, 0x01, 0x00}));
    EXPECT_EQ(DataOut().writeVersion(0).data(), (Bytes{0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(DataOut().writeLongVersion(3).data(), (Bytes{0x00, 0x00, 0x00, 0x03}));
}

// A length or index beyond the end leaves the bytes as they were, so callers need no range check.
// A flip is an exclusive or with the mask: 02 with 80 gives 82.
TEST(RuleFileWriterTest, CorruptionHelpers)
{
    Bytes b = {1, 2, 3};
    EXPECT_EQ(rulefile::truncated(b, 2), (Bytes{1, 2}));
    EXPECT_EQ(rulefile::truncated(b, 9), b);
    EXPECT_EQ(rulefile::flipped(b, 1, 0x80), (Bytes{1, 0x82, 3}));
    EXPECT_EQ(rulefile::flipped(b, 7, 0x80), b);
    EXPECT_EQ(rulefile::countWithoutElements(0x7fffffff), (Bytes{0x7f, 0xff, 0xff, 0xff}));
    // Each nesting level adds the same bytes.
    size_t one = rulefile::deepNodeRule(1).size();
    // The difference between one and two levels is the cost of a level; the third must add exactly
    // that much. Only sizes are compared here, not contents.
    size_t two = rulefile::deepNodeRule(2).size();
    EXPECT_EQ(rulefile::deepNodeRule(3).size(), two + (two - one));
}

}  // namespace
