// The options library in this process: splitting lines, canonical names, prefixes, aliases and components,
// the error texts, option files with continuations and nesting, and the text helpers.
#include "VistrelOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "JavaTesselOptionReader.h"
#include "OptionsTestSupport.h"

namespace {

// Checks what the options library hands to its callback, line by line and file by file. The
// fixture names the own tool and registers its options, dispatch() or a temporary file feeds lines
// in, and Recorder turns each callback into a Delivery or a file name. Tests compare these lists
// and the captured standard error with the expected ones. The library's state is process-wide, so
// registered tools, names and the chosen acronym outlast the test that set them; the byte limit
// and the early reader are put back.
struct Delivery {
    std::string tool, name, value;
    bool operator==(const Delivery& o) const { return tool == o.tool && name == o.name && value == o.value; }
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Delivery; a failed comparison then shows (tool|name|value) instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Delivery& d)
{
    return os << "(" << d.tool << "|" << d.name << "|" << d.value << ")";
}

// Its address travels as the callback's user pointer, so a Recorder must live until the read call
// returns. One object may serve several reads, and its lists then simply go on growing.
struct Recorder {
    std::vector<Delivery> options;
    std::vector<std::string> files;  // option_file at each new-file notice
    // Static because the library takes a plain function pointer; the object comes back through
    // user.
    static void cb(const char* tool, const char* name, const char* value, void* user)
    {
        auto* self = static_cast<Recorder*>(user);
        // All three texts must be empty for a file notice: an option without a value, such as {"",
        // "reportfile", ""}, still has a name and belongs to options. The file name is fetched at
        // once because the library's current file changes as reading goes on.
        if (!*tool && !*name && !*value)
            self->files.push_back(_Vistrel_get_option_filename());
        else
            self->options.push_back({tool, name, value});
    }
};

class OptionsOptionsLibrary : public ::testing::Test {
protected:
    // Runs before each test. The tool name is given in mixed case, and deliveries carry it as
    // "brightmossjava".
    void SetUp() override
    {
        set_tool_name("BrightmossJava");
        registerAnalyserOptionsOnce();
        // The component registry only grows, so without this flag every test would add both
        // components again.
        static bool registered = false;
        if (!registered) {
            registered = true;
            set_tool_component("oncomp", 1);
            set_tool_component("offcomp", 0);
        }
    }

    // Feeds one line outside any file, which is why errors read "from flag" instead of giving a
    // file and line. Without an errors pointer, text on standard error fails the test, so a row
    // that expects no delivery also proves that the line was dropped silently.
    std::vector<Delivery> dispatch(const std::string& line, std::string* errors = nullptr)
    {
        Recorder recorder;
        ::testing::internal::CaptureStderr();
        process_one_option(line.c_str(), Recorder::cb, &recorder);
        // Ends the capture. gtest allows one standard error capture at a time, so this has to
        // happen before the next dispatch().
        std::string err = ::testing::internal::GetCapturedStderr();
        if (errors)
            *errors = err;
        else
            EXPECT_EQ(err, "") << line;
        return recorder.options;
    }
};

TEST_F(OptionsOptionsLibrary, SplitsLinesAndCanonicalisesNames)
{
    // Tool and option names lose their case, "-" and "_". Values keep theirs, as "High" does for
    // verbosity, except for options such as usingide and analyzeonly: "Visual_Studio" arrives as
    // "visualstudio" and "OFF" as "off". An "=" right after the name separates it from the value,
    // but after a blank it is part of the value, so "reportfile = out.txt" yields "= out.txt".
    const struct {
        const char* line;
        // An empty list means the line is dropped: a comment, a blank line, a name that does not
        // start with a letter, or a component registered as disabled.
        std::vector<Delivery> expected;
    } rows[] = {
        {"BrightmossJava.Suppress  all ", {{"brightmossjava", "suppress", "all"}}},
        {"brightmoss_java.suppress=all", {{"brightmossjava", "suppress", "all"}}},
        {"brightmoss-java.suppress\tall", {{"brightmossjava", "suppress", "all"}}},
        {"reportfile out.txt", {{"", "reportfile", "out.txt"}}},
        {"reportfile = out.txt", {{"", "reportfile", "= out.txt"}}},
        {"reportfile", {{"", "reportfile", ""}}},
        {"   Report_File   Out.TXT   ", {{"", "reportfile", "Out.TXT"}}},
        {"BRIGHTMOSSJAVA.USING-IDE Visual_Studio", {{"brightmossjava", "usingide", "visualstudio"}}},
        {"brightmossjava.UsingIde visual-studio", {{"brightmossjava", "usingide", "visualstudio"}}},
        {"brightmossjava.usingide VisualStudio", {{"brightmossjava", "usingide", "visualstudio"}}},
        {"brightmossjava.verbosity High", {{"brightmossjava", "verbosity", "High"}}},
        {"brightmossjava.analyzeonly OFF", {{"brightmossjava", "analyzeonly", "off"}}},
        {"brightmossjava.globalsuppressions /Tmp/My-Supp_File",
         {{"brightmossjava", "globalsuppressions", "/Tmp/My-Supp_File"}}},
        {"quell.Anything Mixed_Value", {{"quell", "anything", "Mixed_Value"}}},
        {"Port 4000", {{"", "port", "4000"}}},
        {"brightmossjava.oncomp.suppress all", {{"brightmossjava.oncomp", "suppress", "all"}}},
        {"brightmossjava.offcomp.suppress all", {}},
        {"  # comment", {}},
        {"1reportfile x", {}},
        {"!reportfile x", {}},
        {"", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(dispatch(row.line), row.expected) << row.line;
}

TEST_F(OptionsOptionsLibrary, ReportsBadNamesToolsAndComponents)
{
    // Messages give the canonical name without its prefix, so "No_Such-Option" is reported as
    // "nosuchoption". The last two rows stay silent: an unknown component matters under the own
    // tool but not under quell, and a disabled component drops the line before its option name is
    // complained about.
    const struct {
        const char* line;
        const char* error;
    } rows[] = {
        {"nosuchoption 1", "Bad option (from flag): nosuchoption\n"},
        {"brightmossjava.No_Such-Option 1", "Bad option (from flag): nosuchoption\n"},
        {"othertool.suppress all", "Bad tool in option: othertool\n"},
        {"brightmossjava.nocomp.suppress all", "Bad component in option: nocomp\n"},
        {"quell.nocomp.x 1", ""},
        {"brightmossjava.offcomp.nosuchoption 1", ""},
    };
    for (const auto& row : rows) {
        std::string errors;
        // Passing errors turns off the check for silence in dispatch(), so the text can be
        // compared below.
        EXPECT_EQ(dispatch(row.line, &errors), std::vector<Delivery>{}) << row.line;
        EXPECT_EQ(errors, row.error) << row.line;
    }
}

// The order matters: each name is tried before and after its registration, and registrations stay
// for the rest of the process.
TEST_F(OptionsOptionsLibrary, RegisteredToolsAndGlobalOptionsFromThePrePass)
{
    std::string errors;
    // Still unknown here, so the prefix is an error. The same line further down gives neither an
    // error nor an option, because it then belongs to a registered tool other than the own one.
    dispatch("product4711.x 1", &errors);
    EXPECT_EQ(errors, "Bad tool in option: product4711\n");
    _Vistrel_find_compiler_line("registertool product4711 2.1");
    // Stops the test before front() would be called on an empty vector.
    ASSERT_FALSE(vistrel_globals().tools.empty());
    // New tools go to the front, so this is the one just registered. The reference points into the
    // vector and must not be used after the next registration, which comes at the end of this
    // test. The version text "2.1" is kept and also split into major 2 and minor 1.
    const VistrelTool& tool = vistrel_globals().tools.front();
    EXPECT_EQ(tool.name, "product4711");
    EXPECT_EQ(tool.version, "2.1");
    EXPECT_EQ(tool.major, 2);
    EXPECT_EQ(tool.minor, 1);
    EXPECT_EQ(dispatch("product4711.x 1"), std::vector<Delivery>{});  // now silent

    dispatch("freshname42 v", &errors);
    EXPECT_EQ(errors, "Bad option (from flag): freshname42\n");
    // From here on the name is accepted without a prefix, and its value arrives with case and
    // underscore intact.
    _Vistrel_find_compiler_line("globaloption freshname42");
    EXPECT_EQ(dispatch("freshname42 Some_Value"), (std::vector<Delivery>{{"", "freshname42", "Some_Value"}}));

    // The extra blanks are skipped, the hyphen stays in the stored name, and without a version the
    // major number is 0.
    _Vistrel_find_compiler_line("registerprefix   bare-tool");
    EXPECT_EQ(vistrel_globals().tools.front().name, "bare-tool");
    EXPECT_EQ(vistrel_globals().tools.front().major, 0);
}

TEST_F(OptionsOptionsLibrary, OptionLinesFromFlagsBelongToTheOwnTool)
{
    Recorder recorder;
    ::testing::internal::CaptureStderr();
    // Unlike process_one_option(), this call puts the own tool in front of a line without a
    // prefix, so "suppress all" arrives under brightmossjava. The explicit prefix quell is left
    // alone.
    _Vistrel_read_option_line("suppress all", Recorder::cb, &recorder);
    _Vistrel_read_option_line("quell.port 4000", Recorder::cb, &recorder);
    _Vistrel_read_option_line("nosuch x", Recorder::cb, &recorder);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Bad option (from flag): nosuch\n");
    EXPECT_EQ(recorder.options,
              (std::vector<Delivery>{{"brightmossjava", "suppress", "all"}, {"quell", "port", "4000"}}));
    // The implicit prefix may hold only during a call; left set, it would give later unprefixed
    // lines the own tool as well.
    EXPECT_EQ(vistrel_globals().implicit_prefix, 0);
}

TEST_F(OptionsOptionsLibrary, ReadsFilesWithCommentsContinuationsAndLineNumbers)
{
    bmtest::TempDir dir;
    // A line this long must arrive whole, neither cut nor split.
    std::string longValue(5000, 'x');
    std::string path = dir.write("opts",
                                 "# comment line\n"       // 1
                                 "\n"                     // 2
                                 "reportfile value \\\n"  // 3
                                 "# still joined\n"       // 4
                                 "!rulefile bang\n"       // 5
                                 "  !rulefile ignored\n"  // 6
                                 "nosuch 1\n"             // 7
                                 "tempdirectory " +
                                     longValue +
                                     "\n"                    // 8
                                     "errorformat crlf\r\n"  // 9
                                     "compilerflags last");  // 10, no newline
    Recorder recorder;
    ::testing::internal::CaptureStderr();
    // The result is 1 for a file that was read and 0, as for the absent file below, for one that
    // could not be opened.
    EXPECT_EQ(_Vistrel_read_option_file(path.c_str(), Recorder::cb, &recorder), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[" + path + ":7] Bad option: nosuch\n");
    EXPECT_EQ(recorder.options, (std::vector<Delivery>{{"", "reportfile", "value  # still joined"},
                                                       {"", "rulefile", "bang"},
                                                       {"", "tempdirectory", longValue},
                                                       {"", "errorformat", "crlf"},
                                                       {"", "compilerflags", "last"}}));
    EXPECT_EQ(recorder.files, std::vector<std::string>{path});
    // After the outermost file the position is cleared, so later messages do not name a file that
    // is no longer being read.
    EXPECT_EQ(_Vistrel_get_option_lineno(), -1);
    EXPECT_STREQ(_Vistrel_get_option_filename(), "");

    Recorder missing;
    EXPECT_EQ(_Vistrel_read_option_file((dir.path() + "/absent").c_str(), Recorder::cb, &missing), 0);
    EXPECT_EQ(missing.options.size(), 0u);
}

TEST_F(OptionsOptionsLibrary, ContinuationJoinsWithTwoSpaces)
{
    bmtest::TempDir dir;
    // One blank stands before the first backslash, yet two separate "value" and "more" in the
    // result. The second backslash meets the end of the file: nothing is joined, and both it and
    // the blank before it vanish from the value.
    std::string path = dir.write("opts", "rulefile value \\\nmore\nreportfile trailing \\");
    Recorder recorder;
    _Vistrel_read_option_file(path.c_str(), Recorder::cb, &recorder);
    EXPECT_EQ(recorder.options,
              (std::vector<Delivery>{{"", "rulefile", "value  more"}, {"", "reportfile", "trailing"}}));
}

TEST_F(OptionsOptionsLibrary, NestedFilesRestoreThePositionOfTheOuterFile)
{
    bmtest::TempDir dir;
    std::string inner = dir.write("inner", "rulefile inner\nbadinner 1\n");
    // The same inner file is named once without a prefix and once with the own tool's. Both forms
    // read it, but only the prefixed one is also delivered as an option, and that happens after
    // the options of the inner file.
    std::string outer = dir.write("outer", "rulefile before\noptionfile " + inner + "\nbrightmossjava.optionfile " +
                                               inner + "\nbadouter 1\n");
    Recorder recorder;
    ::testing::internal::CaptureStderr();
    _Vistrel_read_option_file(outer.c_str(), Recorder::cb, &recorder);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[" + inner +
                                                            ":2] Bad option: badinner\n"
                                                            "[" +
                                                            inner +
                                                            ":2] Bad option: badinner\n"
                                                            "[" +
                                                            outer + ":4] Bad option: badouter\n");
    EXPECT_EQ(recorder.options, (std::vector<Delivery>{{"", "rulefile", "before"},
                                                       {"", "rulefile", "inner"},
                                                       {"", "rulefile", "inner"},
                                                       {"brightmossjava", "optionfile", inner}}));
    // Returning to the outer file gives no further notice, so a callback that tracks files has to
    // ask for the current name itself.
    EXPECT_EQ(recorder.files, (std::vector<std::string>{outer, inner, inner}));
}

TEST_F(OptionsOptionsLibrary, SelfNamingFilesAreReadOnce)
{
    // A file already open on the chain of nested reads is skipped silently.
    bmtest::TempDir dir;
    // The path is built before the file exists because the file's own text has to contain it.
    std::string self = dir.path() + "/self";
    dir.write("self", "rulefile r\noptionfile " + self + "\n");
    Recorder once;
    ::testing::internal::CaptureStderr();
    _Vistrel_read_option_file(self.c_str(), Recorder::cb, &once);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(once.files, std::vector<std::string>{self});
    EXPECT_EQ(once.options, (std::vector<Delivery>{{"", "rulefile", "r"}}));

    // A cycle through two files reads each once; another spelling of the same file is the same file.
    std::string a = dir.path() + "/a", b = dir.path() + "/b";
    dir.write("a", "optionfile " + b + "\n");
    // Files are compared by device and inode, so "/./a" does not hide that a is already open. The
    // option name is spelled differently as well, to show that it is canonicalised before it is
    // recognised.
    dir.write("b", "Option-File " + dir.path() + "/./a\n");
    Recorder cycle;
    _Vistrel_read_option_file(a.c_str(), Recorder::cb, &cycle);
    EXPECT_EQ(cycle.files, (std::vector<std::string>{a, b}));

    // A file naming itself twice costs one read, not one per level and branch.
    std::string twice = dir.path() + "/twice";
    // Both lines are skipped while the file is open, and reading goes on after them: the rulefile
    // line still arrives.
    dir.write("twice", "optionfile " + twice + "\noptionfile " + twice + "\nrulefile t\n");
    Recorder doubled;
    _Vistrel_read_option_file(twice.c_str(), Recorder::cb, &doubled);
    EXPECT_EQ(doubled.files, std::vector<std::string>{twice});
    EXPECT_EQ(doubled.options, (std::vector<Delivery>{{"", "rulefile", "t"}}));
    // Every read must undo its own level and chain entry. A leftover entry would make a later read
    // of that file be skipped as if it were still open.
    EXPECT_EQ(vistrel_globals().nesting_level, 0u);
    EXPECT_TRUE(vistrel_globals().open_files.empty());

    // A file named twice by another file, and not open when named again, is read each time.
    std::string leaf = dir.write("leaf", "rulefile l\n");
    std::string top = dir.write("top", "optionfile " + leaf + "\noptionfile " + leaf + "\n");
    Recorder siblings;
    _Vistrel_read_option_file(top.c_str(), Recorder::cb, &siblings);
    EXPECT_EQ(siblings.files, (std::vector<std::string>{top, leaf, leaf}));
}

TEST_F(OptionsOptionsLibrary, ListFormDispatchesEveryLineOfTheList)
{
    bmtest::TempDir dir;
    // In the list form, "optionfile NAME FILE", each line of FILE becomes a value of NAME. The
    // lines are not parsed as options, so "# comment" arrives as a value too.
    std::string list = dir.write("list.txt", "item 3 file A.java\n# comment\nclass B\n");
    std::string outer = dir.write("outer", "optionfile brightmossjava.suppress " + list + "\noptionfile nosuchname " +
                                               list + "\nbadouter 1\n");
    Recorder recorder;
    ::testing::internal::CaptureStderr();
    _Vistrel_read_option_file(outer.c_str(), Recorder::cb, &recorder);
    // The unknown name is reported once for each of the three lines, at the position within the
    // list. The last message shows that the outer position is restored afterwards.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[" + list +
                                                            ":1] Bad option: nosuchname\n"
                                                            "[" +
                                                            list +
                                                            ":2] Bad option: nosuchname\n"
                                                            "[" +
                                                            list +
                                                            ":3] Bad option: nosuchname\n"
                                                            "[" +
                                                            outer + ":3] Bad option: badouter\n");
    EXPECT_EQ(recorder.options, (std::vector<Delivery>{{"brightmossjava", "suppress", "item 3 file A.java"},
                                                       {"brightmossjava", "suppress", "# comment"},
                                                       {"brightmossjava", "suppress", "class B"}}));

    // A list that names its own list form again ends its nesting too.
    std::string loop = dir.path() + "/loop.txt";
    // Start uses this file as a list for optionfile itself. Its line thus becomes the value of an
    // optionfile option that names the same file, which is still open, so the nesting ends there.
    dir.write("loop.txt", "optionfile " + loop + "\n");
    std::string start = dir.write("start", "optionfile optionfile " + loop + "\n");
    Recorder looped;
    _Vistrel_read_option_file(start.c_str(), Recorder::cb, &looped);
    EXPECT_EQ(vistrel_globals().nesting_level, 0u);
}

// Files that include each other many times over are read up to the run's limit of option text: the line
// that crosses it is named, it and everything after it is ignored, and nothing more is read in this run.
TEST_F(OptionsOptionsLibrary, OptionTextOfOneRunIsBounded)
{
    EXPECT_EQ(VISTREL_MAX_OPTION_BYTES, size_t{16} << 20);
    bmtest::TempDir dir;
    const std::string entry = "brightmossjava.suppress item 44 file Fn.java\n";
    std::string lines;
    for (int i = 0; i < 20; ++i)
        lines += entry;
    std::string inner = dir.write("inner.ovrc", lines);
    // These lines count against the limit too, so the limit below includes two of them.
    const std::string include = "brightmossjava.optionfile " + inner + "\n";
    std::string outer = dir.write("outer.ovrc", include + include + include + include);
    // The destructor restores the state even when an ASSERT leaves the test early. The byte count
    // starts at 0 because earlier tests in this process have already read files.
    struct Limit {  // a small limit for this test; the run's own afterwards
        Limit(size_t bytes)
        {
            vistrel_globals().bytes_limit = bytes;
            vistrel_globals().bytes_read = 0;
        }
        ~Limit()
        {
            vistrel_globals().bytes_limit = VISTREL_MAX_OPTION_BYTES;
            vistrel_globals().bytes_read = 0;
            vistrel_globals().bytes_exceeded = false;
        }
    } limit(2 * include.size() + 25 * entry.size());
    Recorder recorder;
    ::testing::internal::CaptureStderr();
    _Vistrel_read_option_file(outer.c_str(), Recorder::cb, &recorder);
    // A further file in the same run delivers nothing and does not repeat the message.
    _Vistrel_read_option_file(inner.c_str(), Recorder::cb, &recorder);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[" + inner + ":6] Option files read in one run exceed " +
                                                            std::to_string(vistrel_globals().bytes_limit) +
                                                            " bytes; the remaining options are ignored\n");
    // 20 suppressions, the first optionfile passed on, 5 suppressions, the second optionfile.
    ASSERT_EQ(recorder.options.size(), 27u);
    // Indexes 0 to 19 are the first 20 entries, 20 is the first optionfile and 21 to 25 are the
    // five entries of the second read. The second optionfile at 26 is still passed on, since its
    // line was read before the limit was crossed.
    EXPECT_EQ(recorder.options[25], (Delivery{"brightmossjava", "suppress", "item 44 file Fn.java"}));
    EXPECT_EQ(recorder.options[26], (Delivery{"brightmossjava", "optionfile", inner}));
    EXPECT_EQ(vistrel_globals().nesting_level, 0u);
    EXPECT_EQ(vistrel_globals().option_file, "");
}

TEST_F(OptionsOptionsLibrary, BooleanWords)
{
    // The two functions are not opposites: "o", which could begin either on or off, as well as "",
    // "maybe" and "1" are neither true nor false. Callers have to handle that third case.
    const struct {
        const char* text;
        bool isTrue, isFalse;
    } rows[] = {
        {"yes", true, false}, {"Y", true, false},     {"true", true, false}, {"T", true, false},
        {"on", true, false},  {"ON", true, false},    {"oN", true, false},   {"no", false, true},
        {"N", false, true},   {"false", false, true}, {"F", false, true},    {"off", false, true},
        {"OFF", false, true}, {"o", false, false},    {"", false, false},    {"maybe", false, false},
        {"1", false, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(is_true(row.text), row.isTrue) << row.text;
        EXPECT_EQ(is_false(row.text), row.isFalse) << row.text;
    }
}

TEST_F(OptionsOptionsLibrary, QuotingHelpers)
{
    // Arrays rather than literals, because parse_string() decodes in place and returns a pointer
    // into the same buffer. Between the quotes stands a\tb\"c; the escaped quote does not end the
    // string.
    char text[] = "x \"a\\tb\\\"c\" y";
    char* decoded = parse_string(text);
    ASSERT_NE(decoded, nullptr);
    EXPECT_STREQ(decoded, "a\tb\"c");
    char unterminated[] = "x \"abc";
    EXPECT_EQ(parse_string(unterminated), nullptr);
    // The only quote opens a string that never closes, so the result is null, not an empty string.
    char endsInQuote[] = "abc\"";
    EXPECT_EQ(parse_string(endsInQuote), nullptr);
    char none[] = "abc";
    EXPECT_EQ(parse_string(none), nullptr);
    // An unknown escape gives the character after the backslash, so \q becomes q.
    char escapes[] = "\"\\b\\f\\n\\r\\v\\q\"";
    EXPECT_STREQ(parse_string(escapes), "\b\f\n\r\vq");

    // A blank, a semicolon or an empty text makes maybe_quote() add surrounding quotes. A quote
    // inside the text is merely escaped and does not by itself cause them.
    EXPECT_EQ(maybe_quote("a b"), "\"a b\"");
    EXPECT_EQ(maybe_quote("a\"b"), "a\\\"b");
    EXPECT_EQ(maybe_quote(""), "\"\"");
    EXPECT_EQ(maybe_quote("a;b"), "\"a;b\"");
    EXPECT_EQ(escape_quotes("plain"), "plain");
    EXPECT_EQ(escape_quotes("a\\b"), "a\\\\b");
    EXPECT_EQ(concat({}, ","), "");
    // Each element is quoted on its own, so an empty one stays visible as a pair of quotes; an
    // empty list gives no text at all.
    EXPECT_EQ(concat({"a", "b c", ""}, ","), "a,\"b c\",\"\"");

    char tokens[] = "  one\ttwo  ";
    // The cursor is a separate variable because fetch_token() moves it and writes into tokens.
    // Trailing blanks end the sequence with null rather than yielding an empty token.
    char* cursor = tokens;
    EXPECT_STREQ(fetch_token(&cursor), "one");
    EXPECT_STREQ(fetch_token(&cursor), "two");
    EXPECT_EQ(fetch_token(&cursor), nullptr);
}

TEST_F(OptionsOptionsLibrary, CompilerAcronyms)
{
    EXPECT_EQ(get_acronym(nullptr), "");
    EXPECT_EQ(get_acronym("/usr/5bin/cc"), "5cc");
    EXPECT_EQ(get_acronym("/opt/bin/jikes"), "jikes");
    // Without a slash the whole text is the acronym.
    EXPECT_EQ(get_acronym("javac"), "javac");
}

// Global because VistrelOptionCallback0 has no user pointer through which a list could be passed.
std::vector<std::string> early;
void record_early(const char* tool, const char* name, const char* value)
{
    early.push_back(std::string(tool) + "|" + name + "|" + value);
}

// The steps build on each other and on an acronym that nothing in this process has set before; the
// first check would fail otherwise.
TEST_F(OptionsOptionsLibrary, PrePassChoosesTheAcronym)
{
    VistrelOptionGlobals& state = vistrel_globals();
    EXPECT_TRUE(is_implicit_acronym());
    // While no language is chosen the C compiler decides the acronym, so its last path part
    // becomes the current one.
    _Vistrel_find_compiler_line("compilerc /usr/bin/clang");
    EXPECT_EQ(state.compiler_c, "/usr/bin/clang");
    EXPECT_EQ(state.acronym, "clang");
    // Switches the current acronym to the C++ one, which is still the default "g++".
    set_acronym_cpp();
    EXPECT_EQ(state.acronym_state, 3);
    EXPECT_EQ(state.acronym, "g++");
    // With C++ chosen, this changes only the stored C acronym. The quotes around the value are
    // removed.
    _Vistrel_find_compiler_line("compiler-acronym-c \"xc\"");
    EXPECT_EQ(state.acronym_c, "xc");
    EXPECT_EQ(state.acronym, "g++");
    // Now the C++ compiler is the one in use, so its name reaches the current acronym.
    _Vistrel_find_compiler_line("compilercpp /opt/bin/CC");
    EXPECT_EQ(state.acronym, "CC");
    _Vistrel_find_compiler_line("compileracronymcpp \"xcpp\"");
    EXPECT_EQ(state.acronym, "xcpp");
    // An explicit compiler option puts the state at 4, which later calls do not override:
    // set_acronym_c() below leaves "5cc" in place although the C acronym is "xc".
    _Vistrel_find_compiler_line("brightmossjava.compiler /usr/5bin/cc");
    EXPECT_EQ(state.acronym_state, 4);
    EXPECT_EQ(state.acronym, "5cc");
    set_acronym_c();
    EXPECT_EQ(state.acronym, "5cc");
    EXPECT_FALSE(is_implicit_acronym());

    // During the pre-pass, options that do not concern the compiler go to this reader, with tool,
    // name and value already separated.
    set_early_option_reader(record_early);
    _Vistrel_find_compiler_line("brightmossjava.rulefile early.rule");
    _Vistrel_find_compiler_line("nosuchoption x");  // dropped silently: errors are inhibited
    // The reader is process-wide, so it is removed before another test can run a pre-pass.
    set_early_option_reader(nullptr);
    EXPECT_EQ(early, std::vector<std::string>{"brightmossjava|rulefile|early.rule"});
    // Errors are inhibited only while the pre-pass works on a line; if this stayed set, later
    // tests would miss their messages.
    EXPECT_EQ(state.inhibit_error_messages, 0);
}

TEST_F(OptionsOptionsLibrary, GarbageFilesAreReadWithoutHarm)
{
    bmtest::TempDir dir;
    std::string bytes;
    // Four rounds of all 256 byte values, including NUL, newline and backslash. An extra newline
    // after each multiple of 37 (0, 37, up to 222) adds seven line ends a round, so the bytes fall
    // into many short lines.
    for (int round = 0; round < 4; ++round)
        for (int c = 0; c < 256; ++c) {
            bytes += static_cast<char>(c);
            if (c % 37 == 0)
                bytes += "\n";
        }
    // The leading newline puts this option on a line of its own, apart from the bytes before it.
    bytes += "\nrulefile tail \\";  // a continuation that meets the end of the file
    std::string path = dir.write("garbage", bytes);
    Recorder recorder;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(_Vistrel_read_option_file(path.c_str(), Recorder::cb, &recorder), 1);
    ::testing::internal::GetCapturedStderr();
    // Which options and errors the bytes produce is left open, so only the last option is checked;
    // this guard keeps back() off an empty vector.
    ASSERT_FALSE(recorder.options.empty());
    EXPECT_EQ(recorder.options.back(), (Delivery{"", "rulefile", "tail"}));
    EXPECT_EQ(_Vistrel_get_option_lineno(), -1);
}

TEST_F(OptionsOptionsLibrary, GlobalOptionKeepsTheFirstRegistration)
{
    global_option("keptname", 1);
    // The second call must not replace the flags: the value read back is still 1, not 0.
    global_option("keptname", 0);
    unsigned flags = 0;
    ASSERT_TRUE(lookup_option_flags("keptname", flags));
    EXPECT_EQ(flags, 1u);
    // The name is stored in canonical form, and the flag 7 reads back as 1.
    set_tool_option("Another_Name", 7);
    ASSERT_TRUE(lookup_option_flags("anothername", flags));
    EXPECT_EQ(flags, 1u);
    ASSERT_TRUE(lookup_option_flags("verbosity", flags));
    EXPECT_EQ(flags, 2u);  // the table's row wins over the analyser's registration
}

}  // namespace
