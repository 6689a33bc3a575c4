// End-to-end robustness of a run: reports stay in the checked file, inputs that used to end or stall a run
// (self-initialised locals, a bad naming pattern, a self-including options file) give a normal run, a
// lone "*" suppresses every file, and a fatal signal says which it was.
#include "AnalyserSandbox.h"
#include "CapturedRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Breaks item 44 at line 5 and item 11 at line 3.
const char* const kCounterJava = "public class Counter {\n"
                                 "    private int count;\n"
                                 "    public int next() {\n"
                                 "        count = count + 1;\n"
                                 "        count = count + 1;\n"
                                 "        return count;\n"
                                 "    }\n"
                                 "}\n";

const char* const kNamingPatterns[] = {"classnameregexp",     "instancevariableregexp", "methodregexp",
                                       "localvariableregexp", "interfaceregexp",        "methodparameterregexp",
                                       "exceptionregexp",     "classvariableregexp",    "classmethodregexp"};

}  // namespace

// One file at a time, with every naming pattern matching nothing: a file that creates, tests, calls and
// reads the classes of another source file is reported for its own declarations only.
TEST(E2eRobustness, ReportsStayInTheCheckedFile)
{
    AnalyserSandbox box;
    box.write("lib/Other.java", "/** @todo */\n"
                                "public class Other {\n"
                                "    public static int SHARED;\n"
                                "    public int count;\n"
                                "    public Other(int size) throws Exception {\n"
                                "    }\n"
                                "    public static void touch(int c) throws Exception {\n"
                                "    }\n"
                                "    public static class Failure extends Exception {\n"
                                "    }\n"
                                "}\n");
    box.write("User.java", "public class User {\n"
                           "    {\n"
                           "        Other.touch(Other.SHARED);\n"
                           "    }\n"
                           "    User() throws Exception {\n"
                           "        Object o = new Other(1);\n"
                           "        if (o instanceof Other.Failure) {\n"
                           "            Other.touch(2);\n"
                           "        }\n"
                           "    }\n"
                           "}\n");
    std::vector<std::string> args = {"-Znk", "-Zoi", "summaryreport off", "-classpath", "lib"};
    for (const char* key : kNamingPatterns) {
        args.push_back("-Zoi");
        args.push_back(std::string("brightmossjava.") + key + " ^@");
    }
    std::vector<std::string> user = args, other = args;
    user.push_back("User.java");
    other.push_back("lib/Other.java");
    AnalyserResult checked = box.run(user);
    EXPECT_EQ(checked.status, 0);
    EXPECT_NE(checked.err.find("[User.java:1] Enforce name format of classes"), std::string::npos) << checked.err;
    EXPECT_EQ(checked.err.find("[Other.java:"), std::string::npos) << checked.err;
    // The other file itself has plenty to report.
    AnalyserResult itself = box.run(other);
    EXPECT_GE(occurrences(itself.err, "[Other.java:"), 8u) << itself.err;
}

// Locals initialised with themselves (a compiler rejects them) are walked like any other: the run ends
// normally and reports the file.
TEST(E2eRobustness, SelfInitialisedLocalsGiveANormalRun)
{
    AnalyserSandbox box;
    box.write("Self.java", "public class Self {\n"
                           "    void m(boolean c) {\n"
                           "        Object b = b;\n"
                           "        int i = -i;\n"
                           "        int j = (int) j;\n"
                           "        int k = k++;\n"
                           "        int t = c ? t : 1;\n"
                           "        for (int x = -x;;) {\n"
                           "            break;\n"
                           "        }\n"
                           "        int a = 1, d = -d;\n"
                           "    }\n"
                           "}\n");
    AnalyserResult result = box.run({"-Znk", "-Zoi", "summaryreport off", "Self.java"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.signal, 0);
    EXPECT_NE(result.err.find("[Self.java:3] Use conventional variable names\n"), std::string::npos) << result.err;
}

// A naming pattern that does not compile is reported once, with its key and pattern, when the options are
// read; its rule is off, the other rules report, and the run ends with status 0.
TEST(E2eRobustness, BadNamingPatternSwitchesItsRuleOff)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    box.write("Second.java", "class Second {\n    static void Run() {\n    }\n}\n");
    AnalyserResult result =
        box.run({"-Znk", "-Zoi", "summaryreport off", "-Zoi", "brightmossjava.classmethodregexp (abc", "-Zoi",
                 "brightmossjava.classnameregexp ^@", "Counter.java", "Second.java"});
    EXPECT_EQ(result.status, 0);
    const std::string line =
        "brightmossjava.classmethodregexp: bad regular expression '(abc' (unmatched ()); rule 26 is switched off\n";
    EXPECT_EQ(result.err.substr(0, line.size()), line);
    EXPECT_EQ(occurrences(result.err, "bad regular expression"), 1u);
    EXPECT_EQ(occurrences(result.err, "item 26"), 0u);
    EXPECT_NE(result.err.find("[Counter.java:5] Use abbreviated assignment operator"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("[Second.java:1] Enforce name format of classes"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("RegExpRep::regerror"), std::string::npos);
}

// suppress file * covers every file, also one outside the current folder.
TEST(E2eRobustness, LoneStarSuppressesFilesAnywhere)
{
    AnalyserSandbox box;
    const std::string elsewhere = box.root + "/elsewhere/Counter.java";
    box.write(elsewhere, kCounterJava);
    std::vector<std::string> base = {"-Znk", "-Zoi", "summaryreport off"};
    AnalyserResult shown = box.run({"-Znk", "-Zoi", "summaryreport off", elsewhere});
    EXPECT_NE(shown.err.find("item 44"), std::string::npos) << shown.err;
    AnalyserResult hidden =
        box.run({"-Znk", "-Zoi", "summaryreport off", "-Zoi", "brightmossjava.suppress file *", elsewhere});
    EXPECT_EQ(hidden.status, 0);
    EXPECT_EQ(hidden.err, "");
    // A relative pattern still names files below the current folder only.
    AnalyserResult relative =
        box.run({"-Znk", "-Zoi", "summaryreport off", "-Zoi", "brightmossjava.suppress file *Counter.java", elsewhere});
    EXPECT_NE(relative.err.find("item 44"), std::string::npos) << relative.err;
}

// The working folder's options file includes itself twice: it is read once, so its bad option is
// reported once, and its settings apply.
TEST(E2eRobustness, SelfIncludingOptionsFileIsReadOnce)
{
    AnalyserSandbox box;
    box.write("Counter.java", kCounterJava);
    box.write(".ovrc", "optionfile .ovrc\nnosuchoption 1\noptionfile " + box.work +
                           "/.ovrc\n"
                           "brightmossjava.suppress item 11\nbrightmossjava.summaryreport off\n");
    AnalyserResult result = box.run({"-Znk", "Counter.java"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(occurrences(result.err, "Bad option: nosuchoption"), 1u) << result.err.substr(0, 2000);
    EXPECT_NE(result.err.find("item 44"), std::string::npos);
    EXPECT_EQ(result.err.find("item 11"), std::string::npos);
}

// Anonymous classes nested 10,000 deep (a field initialised with an anonymous class whose field is
// initialised with the next, 290 KB): each class's creation once collected the constructors of every
// enclosing class (all named "1"), over two minutes in all. The run is now about as quick as the parse.
TEST(E2eRobustness, DeeplyNestedAnonymousClassesEndQuickly)
{
    const int depth = 10000;
    std::string source = "class P { Object x = ";
    for (int i = 0; i < depth; ++i)
        source += "new Object() { Object y = ";
    source += "null";
    for (int i = 0; i < depth; ++i)
        source += "; }";
    source += "; }\n";
    AnalyserSandbox box;
    box.write("P.java", source);
    AnalyserResult result = box.run({"-Znk", "P.java"});
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, 0);
    EXPECT_LT(result.peakKilobytes, 1L << 20);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(occurrences(result.err, "Number of Classes:"), 1u) << result.err.substr(0, 2000);
}
