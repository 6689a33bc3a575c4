// Names bound to classes that the run finds on the class path rather than among the files named: class
// files made by javac, and sources of the unit's own package that are parsed because a name needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ResolveTestRun.h"
#include "ResolveTestSupport.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// The messages posted, of every file or of the one named.
std::vector<std::string> messageTexts(const ResolvedFiles& run, const std::string& file = std::string())
{
    std::vector<std::string> texts;
    for (const PostedMessage& message : run.messages)
        if (file.empty() || message.file == file)
            texts.push_back(message.line + ": " + message.text);
    return texts;
}

// The class files of a library that javac compiles for a test: the folder of class files and a jar of them.
struct CompiledLibrary {
    std::string classes;
    std::string jar;
};

// Compiles sources with javac at the given release into folder/classes and packs them into folder/jarName;
// both paths empty (and the test failed) when javac or jar fails. With sourcePath, the classes they name are
// found there as sources, and only the sources given become class files.
CompiledLibrary compileLibrary(const bmtest::TempDir& folder, const std::vector<std::string>& sources,
                               const std::string& jarName, const char* release = "8",
                               const std::string& sourcePath = std::string())
{
    CompiledLibrary library{folder / "classes", folder / jarName};
    std::string command = std::string("javac -nowarn --release ") + release + " -d '" + library.classes + "'";
    if (!sourcePath.empty())
        command += " -implicit:none -sourcepath '" + sourcePath + "'";
    for (const std::string& source : sources)
        command += " '" + source + "'";
    command += " >/dev/null 2>&1 && jar cf '" + library.jar + "' -C '" + library.classes + "' . >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << command;
        return {};
    }
    return library;
}

std::string treeOf(const ResolvedFiles& run, const std::string& file)
{
    for (size_t i = 0; i < run.units.size(); ++i)
        if (run.units[i] == file)
            return run.trees[i];
    return std::string();
}

// How many times part stands in text.
size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A class file whose super class has the same simple name, as java.sql.Date extends java.util.Date:
// `new` binds a constructor of the class itself; the super class's constructors are not candidates.
TEST(ResolveClassPath, NewOfAClassFileClassTakesOnlyItsOwnConstructors)
{
    bmtest::TempDir folder("resolve_classfile_new");
    std::string library = folder.write("lib/q/Date.java", "package q;\n"
                                                          "public class Date extends java.util.Date {\n"
                                                          "    public Date(long time) { super(time); }\n"
                                                          "}\n");
    CompiledLibrary compiled = compileLibrary(folder, {library}, "q.jar");
    ASSERT_FALSE(compiled.jar.empty());
    const std::string& jar = compiled.jar;
    std::string use = folder.write("src/p/U.java", "package p;\n"
                                                   "import q.Date;\n"
                                                   "public class U {\n"
                                                   "    Object f() { return new Date(0L); }\n"
                                                   "    Object g() { return new q.Date(1L); }\n"
                                                   "    Object h() { return new java.util.Date(2L); }\n"
                                                   "    Object wrong() { return new Date(\"text\"); }\n"
                                                   "}\n");
    ResolvedFiles run = resolveFiles({use}, jdkClassJar() + ":" + jar + ":" + (folder / "src"));
    EXPECT_TRUE(run.parsed);
    // java.util.Date(String) is the super class's: q.Date has no such constructor.
    EXPECT_EQ(messageTexts(run), (std::vector<std::string>{"7: Call to Date doesn't match available functions",
                                                           "7: No valid constructor for type Date found"}));
}

// lib.new Inner(...) with lib's class read from a class file: Inner is that class's member class, the class
// file Lib$Inner, not the Inner the current scope names. Its constructors take the enclosing instance as
// their first descriptor parameter, which the source's constructors do not have: calls bind to the
// source-level parameters, and a parameter of the outer type that the source declares stays.
TEST(ResolveClassPath, QualifiedCreationOfAClassFileMemberClass)
{
    bmtest::TempDir folder("resolve_classfile_qualified_new");
    std::string library =
        folder.write("lib/q/Lib.java", "package q;\n"
                                       "public class Lib {\n"
                                       "    public class Inner {\n"
                                       "        public Inner(int i) { }\n"
                                       "        public Inner(Lib other) { }\n"
                                       "    }\n"
                                       "    public static class Nested { public Nested(Lib lib, int i) { } }\n"
                                       "}\n");
    CompiledLibrary compiled = compileLibrary(folder, {library}, "q.jar", "7");
    ASSERT_FALSE(compiled.jar.empty());
    const std::string& jar = compiled.jar;
    std::string use = folder.write("src/p/U.java", "package p;\n"
                                                   "import q.Lib;\n"
                                                   "public class U {\n"
                                                   "    class Inner { Inner(String s) { } }\n"
                                                   "    Object f(Lib lib) { return lib.new Inner(1); }\n"
                                                   "    Object g(Lib lib) { return lib.new Inner(2) { }; }\n"
                                                   "    Object h(Lib lib) { return lib.new Inner(lib); }\n"
                                                   "    Object n(Lib lib) { return new Lib.Nested(lib, 3); }\n"
                                                   "}\n");
    std::string sub = folder.write("src/p/S.java", "package p;\n"
                                                   "import q.Lib;\n"
                                                   "public class S extends Lib {\n"
                                                   "    Object f() { return new Inner(4); }\n"
                                                   "    Object g() { return new Inner(this); }\n"
                                                   "    class Mine extends Inner { Mine() { super(5); } }\n"
                                                   "    Object wrong() { return new Inner(this, 6); }\n"
                                                   "}\n");
    for (const std::vector<fs::path>& files : {std::vector<fs::path>{use, sub}, {sub, use}}) {
        ResolvedFiles run = resolveFiles(files, jdkClassJar() + ":" + jar + ":" + (folder / "src"));
        EXPECT_TRUE(run.parsed);
        // Only the call that writes the enclosing instance out as an argument matches nothing.
        EXPECT_EQ(messageTexts(run, use), std::vector<std::string>{});
        EXPECT_EQ(messageTexts(run, sub),
                  (std::vector<std::string>{"7: Call to Inner doesn't match available functions",
                                            "7: No valid constructor for type Inner found"}));
        std::string tree = treeOf(run, use);
        EXPECT_NE(tree.find("NewExpr : class:Inner"), std::string::npos) << tree;
        EXPECT_NE(tree.find("super=class:Inner in=U"), std::string::npos) << tree;
        // The bindings name the class-file constructors by their source-level parameters, as javac does.
        std::string bindings;
        for (const std::string& unit : run.bindings)
            bindings += unit;
        for (const char* expected : {"U.java\t5\tnew\t<new>\tclass q.Lib$Inner.<init>(I)V\n",
                                     "U.java\t7\tnew\t<new>\tclass q.Lib$Inner.<init>(Lq/Lib;)V\n",
                                     "U.java\t8\tnew\t<new>\tclass q.Lib$Nested.<init>(Lq/Lib;I)V\n",
                                     "S.java\t4\tnew\t<new>\tclass q.Lib$Inner.<init>(I)V\n",
                                     "S.java\t5\tnew\t<new>\tclass q.Lib$Inner.<init>(Lq/Lib;)V\n",
                                     "S.java\t6\tctor\tsuper\tclass q.Lib$Inner.<init>(I)V\n"})
            EXPECT_NE(bindings.find(expected), std::string::npos) << expected << "\n" << bindings;
        // No constructor keeps the enclosing instance's parameter.
        EXPECT_EQ(bindings.find("Inner.<init>(Lq/Lib;I)V"), std::string::npos) << bindings;
        EXPECT_EQ(bindings.find("Inner.<init>(Lq/Lib;Lq/Lib;)V"), std::string::npos) << bindings;
    }
}

// A simple name of the unit's own package that java.lang also has: the package's class, declared in a
// source that is on the class path but not named, comes before java.lang's; the source is parsed.
TEST(ResolveClassPath, OwnPackageSourceOnTheClassPathComesBeforeJavaLang)
{
    bmtest::TempDir folder("resolve_own_package");
    std::string failure = folder.write("p/Failure.java", "package p;\n"
                                                         "public class Failure {\n"
                                                         "    Compiler compiler = new Compiler();\n"
                                                         "    int size() { return compiler.size(); }\n"
                                                         "}\n");
    std::string compiler = folder.write("p/Compiler.java", "package p;\n"
                                                           "public class Compiler {\n"
                                                           "    int size() { return 0; }\n"
                                                           "}\n");
    // Another package without a Compiler of its own means java.lang's, which has no size().
    std::string other = folder.write("a/Other.java", "package a;\n"
                                                     "public class Other {\n"
                                                     "    int size(Compiler c) { return c.size(); }\n"
                                                     "}\n");
    std::string classPath = jdkClassJar() + ":" + folder.path();

    ResolvedFiles own = resolveFiles({failure}, classPath);
    EXPECT_TRUE(own.parsed);
    EXPECT_EQ(messageTexts(own), std::vector<std::string>{});
    EXPECT_EQ(own.units.size(), 2u);
    EXPECT_NE(treeOf(own, compiler), "") << "p/Compiler.java was not parsed";
    std::string tree = treeOf(own, failure);
    EXPECT_NE(tree.find("FieldDecl compiler : Compiler @3"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("class:Compiler"), std::string::npos) << tree;

    ResolvedFiles lang = resolveFiles({other}, classPath);
    EXPECT_TRUE(lang.parsed);
    EXPECT_EQ(lang.units, std::vector<std::string>{other});
    EXPECT_EQ(messageTexts(lang),
              (std::vector<std::string>{"3: Unable to resolve function size", "3: CallExpr with bad lhs",
                                        "3: resolveOverloading: unable to identify call"}));
}

// The same with class files only: javac compiles the package's Compiler, Process and Error, which have a
// size() that java.lang's lack, and no source of theirs is on the class path. The unit's own package comes
// before java.lang wherever its classes stand on the class path: in a jar, or in a folder of class files
// when class files are used. A unit of another package gets java.lang's classes, in the same run too,
// whichever unit comes first.
TEST(ResolveClassPath, OwnPackageClassFileOnTheClassPathComesBeforeJavaLang)
{
    bmtest::TempDir folder("resolve_own_package_class");
    std::vector<std::string> library;
    for (const char* name : {"Compiler", "Process", "Error"})
        library.push_back(folder.write(std::string("lib/p/") + name + ".java",
                                       std::string("package p;\n"
                                                   "public class ") +
                                           name + " {\n    public int size() { return 0; }\n}\n"));
    CompiledLibrary compiled = compileLibrary(folder, library, "p.jar");
    ASSERT_FALSE(compiled.jar.empty());
    const std::string& classes = compiled.classes;
    const std::string& jar = compiled.jar;
    std::string failure =
        folder.write("src/p/Failure.java", "package p;\n"
                                           "public class Failure {\n"
                                           "    Compiler compiler = new Compiler();\n"
                                           "    int size(Process process, Error error) {\n"
                                           "        return compiler.size() + process.size() + error.size();\n"
                                           "    }\n"
                                           "}\n");
    std::string other = folder.write("src/a/Other.java", "package a;\n"
                                                         "public class Other {\n"
                                                         "    int a(Compiler c) { return c.size(); }\n"
                                                         "    int b(Process p) { return p.size(); }\n"
                                                         "    int c(Error e) { return e.size(); }\n"
                                                         "}\n");
    std::vector<std::string> langMessages;
    for (const char* line : {"3: ", "4: ", "5: "})
        for (const char* text : {"Unable to resolve function size", "CallExpr with bad lhs",
                                 "resolveOverloading: unable to identify call"})
            langMessages.push_back(std::string(line) + text);
    std::string sources = folder / "src";
    struct Case {
        std::string classPath;
        bool useClassFiles;
    };
    const std::vector<Case> cases = {
        {jdkClassJar() + ":" + jar + ":" + sources, false},    {sources + ":" + jar + ":" + jdkClassJar(), false},
        {jar + ":" + jdkClassJar() + ":" + sources, false},    {jdkClassJar() + ":" + classes + ":" + sources, true},
        {classes + ":" + jdkClassJar() + ":" + sources, true},
    };
    const std::vector<std::vector<std::string>> fileOrders = {{failure}, {other}, {failure, other}, {other, failure}};
    for (const Case& c : cases) {
        for (const std::vector<std::string>& files : fileOrders) {
            SCOPED_TRACE(c.classPath + (c.useClassFiles ? " (class files used)" : "") + ", first " + files[0]);
            ResolvedFiles run = resolveFiles({files.begin(), files.end()}, c.classPath, c.useClassFiles);
            EXPECT_TRUE(run.parsed);
            EXPECT_EQ(run.units, files);
            EXPECT_EQ(messageTexts(run, failure), std::vector<std::string>{});
            EXPECT_EQ(messageTexts(run, other), std::find(files.begin(), files.end(), other) != files.end()
                                                    ? langMessages
                                                    : std::vector<std::string>{});
            std::string tree = treeOf(run, failure);
            if (tree.empty())
                continue;
            EXPECT_NE(tree.find("FieldDecl compiler : class:Compiler @3"), std::string::npos) << tree;
            // Each call binds size() of the package's class file: java.lang's classes have none.
            EXPECT_EQ(occurrences(tree, "NamedFunctionDecl size @-1 : int"), 3u) << tree;
        }
    }
}

// A class being analysed and a class file of the same package and name (an older build of it in a jar or
// a class folder, before or after the source root on the class path): the name means the class analysed,
// in its own body and in the other units of its package, whichever unit comes first.
TEST(ResolveClassPath, SourceClassComesBeforeClassFileOfTheSameName)
{
    bmtest::TempDir folder("resolve_source_over_class_file");
    std::string library = folder.write("lib/p/QName.java", "package p;\n"
                                                           "public class QName {\n"
                                                           "}\n");
    CompiledLibrary compiled = compileLibrary(folder, {library}, "p.jar");
    ASSERT_FALSE(compiled.jar.empty());
    const std::string& classes = compiled.classes;
    const std::string& jar = compiled.jar;
    std::string qname = folder.write("src/p/QName.java", "package p;\n"
                                                         "public class QName {\n"
                                                         "    private String localPart;\n"
                                                         "    boolean same(Object obj) {\n"
                                                         "        return localPart == ((QName) obj).localPart;\n"
                                                         "    }\n"
                                                         "    String part() { return localPart; }\n"
                                                         "}\n");
    std::string user = folder.write("src/p/User.java", "package p;\n"
                                                       "public class User {\n"
                                                       "    String name(Object o) { return ((QName) o).part(); }\n"
                                                       "    String made() { return new QName().part(); }\n"
                                                       "}\n");
    std::string sources = folder / "src";
    struct Case {
        std::string classPath;
        bool useClassFiles;
    };
    const std::vector<Case> cases = {
        {jdkClassJar() + ":" + sources + ":" + jar, false},     {jdkClassJar() + ":" + jar + ":" + sources, false},
        {jdkClassJar() + ":" + sources + ":" + classes, true},  {jdkClassJar() + ":" + classes + ":" + sources, true},
        {jdkClassJar() + ":" + sources + ":" + classes, false}, {jdkClassJar() + ":" + classes + ":" + sources, false},
    };
    const std::vector<std::vector<std::string>> fileOrders = {{qname}, {qname, user}, {user, qname}};
    for (const Case& c : cases) {
        for (const std::vector<std::string>& files : fileOrders) {
            SCOPED_TRACE(c.classPath + (c.useClassFiles ? " (class files used)" : "") + ", first " + files[0]);
            ResolvedFiles run = resolveFiles({files.begin(), files.end()}, c.classPath, c.useClassFiles);
            EXPECT_TRUE(run.parsed);
            EXPECT_EQ(messageTexts(run), std::vector<std::string>{});
            std::string own = treeOf(run, qname);
            EXPECT_NE(own.find("CastExpr : QName to QName"), std::string::npos) << own;
            EXPECT_NE(own.find("FieldDecl localPart @3 in=QName : class:String"), std::string::npos) << own;
            std::string other = treeOf(run, user);
            if (other.empty())
                continue;
            EXPECT_NE(other.find("CastExpr : QName to QName"), std::string::npos) << other;
            EXPECT_EQ(other.find("class:QName"), std::string::npos) << other;
            EXPECT_EQ(occurrences(other, "NamedFunctionDecl part @7 in=QName"), 2u) << other;
        }
    }
}

// An on-demand import of a class brings in its member types, the class being known from a class file (in
// a jar, or in a folder of class files when class files are used): Item is pa.Outer$Item, not the pb.Item
// of a package the unit does not import, and Key is found only through the import. As javac binds them,
// whichever unit comes first.
TEST(ResolveClassPath, OnDemandImportOfAClassFileClassBringsInItsMemberTypes)
{
    bmtest::TempDir folder("resolve_on_demand_member_types");
    std::string library =
        folder.write("lib/pa/Outer.java", "package pa;\n"
                                          "public class Outer {\n"
                                          "    public static class Item {\n"
                                          "        public int m() { return 1; }\n"
                                          "    }\n"
                                          "    public static class Key { public int k() { return 3; } }\n"
                                          "}\n");
    CompiledLibrary compiled = compileLibrary(folder, {library}, "pa.jar");
    ASSERT_FALSE(compiled.jar.empty());
    std::string item = folder.write("src/pb/Item.java", "package pb;\n"
                                                        "public class Item {\n"
                                                        "    public int m() { return 2; }\n"
                                                        "}\n");
    std::string use =
        folder.write("src/pc/V.java", "package pc;\n"
                                      "import pa.Outer.*;\n"
                                      "class V {\n"
                                      "    int g() { return new Item().m(); }\n"
                                      "    int h() { return new Key().k(); }\n"
                                      "    int i(Item field, Object o) { return field.m() + ((Item) o).m(); }\n"
                                      "}\n");
    std::string sources = folder / "src";
    struct Case {
        std::string classPath;
        bool useClassFiles;
    };
    const std::vector<Case> cases = {
        {jdkClassJar() + ":" + compiled.jar + ":" + sources, false},
        {jdkClassJar() + ":" + sources + ":" + compiled.classes, true},
    };
    for (const Case& c : cases) {
        for (const std::vector<fs::path>& files : {std::vector<fs::path>{item, use}, {use, item}}) {
            SCOPED_TRACE(c.classPath + (c.useClassFiles ? " (class files used)" : "") + ", first " + files[0].string());
            ResolvedFiles run = resolveFiles(files, c.classPath, c.useClassFiles);
            EXPECT_TRUE(run.parsed);
            EXPECT_EQ(messageTexts(run), std::vector<std::string>{});
            std::string bindings;
            for (const std::string& unit : run.bindings)
                bindings += unit;
            for (const char* expected : {"V.java\t4\tnew\t<new>\tclass pa.Outer$Item.<init>()V\n",
                                         "V.java\t4\tcall\tm\tclass pa.Outer$Item.m()I\n",
                                         "V.java\t5\tnew\t<new>\tclass pa.Outer$Key.<init>()V\n",
                                         "V.java\t5\tcall\tk\tclass pa.Outer$Key.k()I\n"})
                EXPECT_NE(bindings.find(expected), std::string::npos) << expected << "\n" << bindings;
            EXPECT_EQ(bindings.find("pb.Item"), std::string::npos) << bindings;
            EXPECT_EQ(occurrences(bindings, "V.java\t6\tcall\tm\tclass pa.Outer$Item.m()I"), 2u) << bindings;
        }
    }
}

// One binding javac gives: the place of a call, creation or field reference, and what it is bound to.
struct JavacBinding {
    std::string at;      // file, line, kind and name
    std::string target;  // the end of the listed target
};

// Each binding is among the run's listed bindings.
void expectJavacBindings(const ResolvedFiles& run, const std::vector<JavacBinding>& bindings)
{
    std::vector<std::string> lines;
    for (const std::string& listed : run.bindings) {
        std::istringstream in(listed);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    for (const JavacBinding& expected : bindings) {
        bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(expected.at + "\t") != std::string::npos && line.size() >= expected.target.size() &&
                   line.compare(line.size() - expected.target.size(), std::string::npos, expected.target) == 0;
        });
        std::string shown;
        for (const std::string& line : lines)
            shown += "\n    " + line;
        EXPECT_TRUE(found) << expected.at << " ... " << expected.target << "; the bindings:" << shown;
    }
}

// The fixtures of Java's order for names with some of their classes compiled by javac, in a jar or in a
// folder of class files: a source class obscures a package of class files, so does a class file (of the unit's
// own package, imported on demand or by its name), a class file's member class is
// named beside its field of the same name, and an inherited class-file field obscures a type. Where only a
// type may stand a name is never a variable (a member class of an interface beside a field, a field named
// like a package); a class file's member class named like a package of class files, inherited or imported
// by its name, obscures that package, and so does a source's member class declared further down; an
// inherited class-file field obscures a package of the same name. An on-demand import of a class file brings
// in its member types only, p.T is the top-level class file T, and the member types of a member class are not
// in scope around it. A member type of the class or of the types around it, even one declared further down,
// comes before a class file imported by its name or of the unit's package; Outer.M of a class file Outer is
// the class file Outer$M, and a member type inherited through class files comes before one of a class around.
// A super class's constructors are no members (a constant the super class inherits under its name is the
// variable), and s.new C() names a member class of s's type, inherited from a class file too.
// Each binding is javac's: a line of the unit and what the binding list ends with, whatever the order of the
// units.
TEST(ResolveClassPath, ClassFilesNamedInJavasOrder)
{
    using Binding = JavacBinding;
    struct Case {
        const char* fixture;
        std::vector<std::string> units;  // below the fixture's folder, analysed; every other file is compiled
        std::vector<Binding> bindings;
        bool besideSources = false;  // the compiled classes name classes of the analysed units
    };
    const std::vector<Case> cases = {
        {"TypeBeforePackagePrefix",
         {"q/U.java", "q/a.java"},
         {{"U.java\t9\tnew\t<new>", "a.java:7 C.<init>"},
          {"U.java\t9\tcall\tm", "a.java:8 C.m"},
          {"U.java\t10\tcall\tm", "a.java:8 C.m"},
          {"U.java\t11\tcall\tm", "a.java:8 C.m"},
          {"U.java\t12\tcall\ts", "a.java:9 C.s"}}},
        {"TypeBeforePackagePrefixImported",
         {"q/U.java", "r/V.java", "s/W.java"},
         {{"U.java\t9\tcall\tk", "class q.a.k()I"},
          {"U.java\t10\tnew\t<new>", "class q.a$b$C.<init>()V"},
          {"U.java\t10\tcall\tm", "class q.a$b$C.m()I"},
          {"V.java\t11\tcall\tk", "class q.a.k()I"},
          {"V.java\t12\tnew\t<new>", "class q.a$b$C.<init>()V"},
          {"V.java\t12\tcall\tm", "class q.a$b$C.m()I"},
          {"W.java\t11\tcall\tk", "class q.a.k()I"},
          {"W.java\t12\tnew\t<new>", "class q.a$b$C.<init>()V"},
          {"W.java\t12\tcall\tm", "class q.a$b$C.m()I"}}},
        {"MemberTypeBesideFieldOfSameName",
         {"pb/V.java"},
         {{"V.java\t12\tcall\tm", "class pa.K$Node.m()I"},
          {"V.java\t13\tcall\tm", "class pa.K$Node.m()I"},
          {"V.java\t14\tcall\tm", "class pa.K$Node.m()I"},
          {"V.java\t15\tcall\tm", "class pa.K$Node.m()I"},
          {"V.java\t16\tcall\tm", "class pa.J$Node.m()I"},
          {"V.java\t17\tcall\tm", "class pa.J$Node.m()I"},
          {"V.java\t18\tfield\tNode", "class pa.K.Node I"},
          {"V.java\t19\tfield\tNode", "class pa.J.Node I"}}},
        {"InheritedFieldBeforeType",
         {"pb/U.java"},
         {{"U.java\t9\tcall\tk", "class pa.Other.k()I"},
          {"U.java\t15\tcall\tk", "class pa.Other.k()I"},
          {"U.java\t23\tcall\tk", "class pa.Other.k()I"},
          {"U.java\t31\tcall\tk", "class pa.Other.k()I"},
          {"U.java\t38\tcall\tk", "class pa.Other.k()I"}}},
        {"InterfaceMemberClassBesideField",
         {"pb/U.java"},
         {{"U.java\t10\tnew\t<new>", "class pa.J$Node.<init>()V"},
          {"U.java\t10\tcall\tm", "class pa.J$Node.m()I"},
          {"U.java\t20\tcall\tm", "class pa.J$Node.m()I"},
          {"U.java\t21\tcall\tm", "class pa.J$Node.m()I"},
          {"U.java\t32\tcall\tm", "class pa.J$Node.m()I"}}},
        {"MemberClassNamedLikePackageDeclaredLater",
         {"pc/Node.java"},
         {{"Node.java\t9\tcall\tm", "Node.java:20 a.m"},
          {"Node.java\t10\tcall\tm", "Node.java:20 a.m"},
          {"Node.java\t11\tcall\ts", "Node.java:21 a.s"},
          {"Node.java\t13\tcall\tx", "Node.java:25 X.x"},
          {"Node.java\t14\tcall\tt", "Node.java:26 X.t"},
          {"Node.java\t15\tcall\tm", "Node.java:20 a.m"}}},
        {"InheritedMemberClassNamedLikePackage",
         {"pc/U.java"},
         {{"U.java\t8\tcall\tm", "class pc.S$a.m()I"},
          {"U.java\t9\tcall\tm", "class pc.S$a.m()I"},
          {"U.java\t10\tnew\t<new>", "class pc.S$a.<init>()V"},
          {"U.java\t10\tcall\tm", "class pc.S$a.m()I"}}},
        {"ImportedMemberClassNamedLikePackage",
         {"pc/U.java"},
         {{"U.java\t9\tnew\t<new>", "class pa.Node$a$b.<init>()V"},
          {"U.java\t10\tcall\ti", "class pa.Node$a$b.i()I"},
          {"U.java\t11\tcall\tk", "class pa.Node$a$b.k()I"}}},
        {"FieldNamedLikePackageInTypeName",
         {"pa/In.java"},
         {{"In.java\t12\tcall\tm", "class ja.K.m()I"},
          {"In.java\t22\tcall\tm", "class ja.K.m()I"},
          {"In.java\t23\tcall\tm", "class ja.K.m()I"},
          {"In.java\t24\tnew\t<new>", "class ja.K.<init>()V"},
          {"In.java\t24\tcall\tm", "class ja.K.m()I"},
          {"In.java\t29\tcall\tm", "class ja.K.m()I"},
          {"In.java\t35\tcall\tm", "class ja.K.m()I"}}},
        {"OnDemandImportOfClassLeavesClassOut",
         {"a/Item.java"},
         {{"Item.java\t9\tcall\tm", "class a.b.Base.m()I"},
          {"Item.java\t13\tcall\tx", "class pb.a$X.x()I"},
          {"Item.java\t19\tcall\tm", "class a.b.Base.m()I"}}},
        {"QualifiedNameNamesTopLevelType",
         {"a/Outer.java"},
         {{"Outer.java\t9\tcall\tm", "class pc.Item.m()I"},
          {"Outer.java\t13\tcall\tm", "class pc.Item.m()I"},
          {"Outer.java\t17\tcall\tm", "class pc.Key$Item.m()I"},
          {"Outer.java\t21\tcall\tm", "class pc.Box$Item.m()I"}}},
        {"MemberOfMemberClassNotInScope",
         {"pc/Item.java"},
         {{"Item.java\t15\tcall\tm", "Item.java:8 C.m"}, {"Item.java\t21\tcall\tm", "class pc.C.m()I"}}},
        {"MemberOfMemberClassNotInScopeInEveryOrder",
         {"pb/a.java", "pc/Item.java"},
         {{"a.java\t12\tcall\tn", "class pc.C$Key$b.n()I"},
          {"Item.java\t15\tcall\tm", "Item.java:8 C.m"},
          {"Item.java\t21\tcall\tm", "class pc.C.m()I"}}},
        {"MemberOfMemberClassDoesNotObscurePackage",
         {"pc/Item.java"},
         {{"Item.java\t15\tcall\tm", "class a.Node.m()I"}, {"Item.java\t21\tcall\tm", "class a.Node.m()I"}}},
        {"InheritedFieldNamedLikePackage",
         {"pc/U.java"},
         {{"U.java\t8\tcall\tk", "class pc.T.k()I"},
          {"U.java\t9\tcall\tk", "class pc.T.k()I"},
          {"U.java\t15\tcall\tk", "class a.b.X.k()I"}}},
        {"MemberTypeBeforeImportsAndPackage",
         {"pa/Item.java", "pa/U.java", "pa/b.java", "pc/Base.java", "pc/Box.java"},
         {{"Item.java\t15\tcall\tk", "Item.java:10 pa.k"},
          {"Item.java\t16\tfield\ts", "Item.java:21 String.s"},
          {"U.java\t5\tcall\tm", "b.java:11 Node.m"},
          {"Base.java\t8\tnew\t<new>", "Base.java:14 Key.<init>"},
          {"Base.java\t9\tcall\tm", "Base.java:15 Key.m"},
          {"Base.java\t10\tcall\tm", "Base.java:15 Key.m"},
          {"Box.java\t7\tcall\tm", "Box.java:15 Key.m"},
          {"Box.java\t8\tcall\tm", "Box.java:15 Key.m"},
          {"Box.java\t9\tnew\t<new>", "Box.java:14 Key.<init>"},
          {"Box.java\t10\tcall\tm", "Box.java:15 Key.m"},
          {"Box.java\t20\tcall\tm", "class pc.Key.m()I"}}},
        {"InheritedClassFileMemberTypeThroughSubtype",
         {"a/Key2.java", "a/Key3.java", "a/Key4.java", "a/Node.java", "pb/Sub.java"},
         {{"Key3.java\t4\tnew\t<new>", "class a.Item$b.<init>()V"},
          {"Node.java\t8\tnew\t<new>", "class a.Item$b.<init>()V"},
          {"Node.java\t8\tcall\tm", "class a.Item$b.m()I"},
          {"Node.java\t9\tnew\t<new>", "class a.Item$b.<init>()V"},
          {"Node.java\t11\tcall\tm", "class a.Item$b.m()I"},
          {"Node.java\t12\tcall\tk", "class a.Item$b.k()I"},
          {"Node.java\t13\tfield\ts", "class a.Item$b.s I"},
          {"Node.java\t14\tcall\tm", "class a.Face$c.m()I"},
          {"Node.java\t15\tnew\t<new>", "class a.Face$c.<init>()V"},
          {"Node.java\t17\tcall\tm", "class a.Face$c.m()I"},
          {"Node.java\t18\tcall\tk", "class a.Item$b.k()I"},
          {"Node.java\t19\tnew\t<new>", "class a.Item$b.<init>()V"},
          {"Node.java\t19\tcall\tm", "class a.Item$b.m()I"},
          {"Sub.java\t6\tfield\ts", "class a.Item$b.s I"},
          {"Sub.java\t7\tcall\tk", "class a.Item$b.k()I"}}},
        {"InheritedMemberTypeBeforePackageType",
         {"pb/pa.java", "pb/pc.java"},
         {{"pa.java\t9\tcall\tm", "class pb.Key$a.m()I"},
          {"pa.java\t11\tcall\tm", "class pb.Key$a.m()I"},
          {"pa.java\t12\tcall\tm", "class pb.Key$a.m()I"},
          {"pa.java\t13\tnew\t<new>", "class pb.a.<init>()V"},
          {"pc.java\t5\tnew\t<new>", "class pb.Base$a.<init>()V"},
          {"pc.java\t6\tcall\tm", "class pb.Base$a.m()I"},
          {"pc.java\t8\tcall\tm", "class pb.a.m()I"},
          {"pc.java\t9\tfield\ta", "class pb.Base.a Lpb/a;"},
          {"pc.java\t9\tcall\tm", "class pb.a.m()I"}}},
        // What p.T and a qualifier name: p.T is the class file T beside sources whose member types are named
        // T, and a class file's constructor does not put its class's simple name in scope in subclasses.
        {"QualifiedNameNamesTopLevelType",
         {"a/Outer.java", "pc/Box.java", "pc/Key.java"},
         {{"Outer.java\t9\tnew\t<new>", "class pc.Item.<init>()V"},
          {"Outer.java\t9\tcall\tm", "class pc.Item.m()I"},
          {"Outer.java\t13\tcall\tm", "class pc.Item.m()I"},
          {"Outer.java\t17\tcall\tm", "Key.java:6 Item.m"},
          {"Outer.java\t21\tcall\tm", "Box.java:10 Item.m"}}},
        {"SuperClassNameNotInScope",
         {"pa/b.java", "pa/c/D.java", "pc/Base.java"},
         {{"Base.java\t7\tfield\ts", "b.java:5 b.s"},
          {"Base.java\t8\tcall\tk", "b.java:7 b.k"},
          {"Base.java\t9\tcall\tm", "D.java:5 D.m"},
          {"Base.java\t15\tcall\tk", "b.java:7 b.k"},
          {"Base.java\t16\tcall\tm", "D.java:5 D.m"}}},
        // A class-file super class named with its package leaves its simple name to the imports and the package.
        {"SuperClassFileNameNotInScope",
         {"a/Node.java", "q/Sub.java"},
         {{"Node.java\t7\tcall\tk", "class a.Item.k()I"},
          {"Node.java\t7\tfield\tf", "Node.java:11 Node.f"},
          {"Sub.java\t8\tcall\tk", "class pc.C.k()I"}}},
        // A member type inherited from a class file before a member type declared further down around the
        // class, and before the class's own name.
        {"InheritedClassFileMemberTypeBeforeEnclosingMember",
         {"pb/C.java"},
         {{"C.java\t9\tfield\ts", "class pb.b$String.s I"}, {"C.java\t22\tfield\ts", "class pb.Face$Item$pa.s I"}}},
        // F2: a field inherited by a nested class from a class file before the enclosing class's field.
        {"InheritedFieldBeforeEnclosingField",
         {"pb/K.java"},
         {{"K.java\t16\tcall\tm", "class pa.Q.m()V"},
          {"K.java\t21\tcall\tm", "class pa.Q.m()V"},
          {"K.java\t28\tcall\tm", "class pa.Q.m()V"},
          {"K.java\t29\tcall\tm", "K.java:12 K.m"},
          {"K.java\t35\tcall\tm", "K.java:12 K.m"}}},
        // A variable named like a package in a qualified type name: a two-level package, a class file of the
        // unit's own package.
        {"VariableNamedLikePackageInQualifiedTypeName",
         {"a/U.java", "pc/K.java", "p/L.java"},
         {{"U.java\t8\tcall\tm", "class a.b.C.m()I"},
          {"U.java\t9\tcall\tm", "class a.b.C$pa.m()I"},
          {"U.java\t10\tnew\t<new>", "class a.b.C$pa.<init>()V"},
          {"K.java\t9\tcall\tm", "class pc.String.m()I"},
          {"K.java\t10\tcall\tm", "class pc.String.m()I"},
          {"L.java\t9\tcall\tm", "class a.b.C.m()I"},
          {"L.java\t15\tcall\tm", "class a.b.C.m()I"},
          {"L.java\t16\tnew\t<new>", "class a.b.C.<init>()V"},
          {"L.java\t18\tcall\tm", "class a.b.C.m()I"},
          {"L.java\t20\tcall\tm", "class a.b.C$pa.m()I"},
          {"L.java\t23\tcall\tm", "class pc.String.m()I"},
          {"L.java\t24\tnew\t<new>", "class pc.String.<init>()V"},
          {"L.java\t29\tcall\tm", "class a.b.C$pa.m()I"},
          {"L.java\t38\tcall\tm", "L.java:34 C.m"}}},
        // A member type inherited from a class file hides the class's own name and a member type of the class
        // around it, also named through the class; the own name comes before a class file imported on demand.
        {"InheritedMemberTypeHidesOwnName",
         {"pb/Box.java", "pb/Face.java", "pb/In.java", "pb/Own.java"},
         {{"Box.java\t11\tfield\ts", "class pa.Key$In.s I"},
          {"Box.java\t12\tnew\t<new>", "class pa.Key$In.<init>()V"},
          {"Box.java\t12\tcall\tm", "class pa.Key$In.m()I"},
          {"Face.java\t9\tfield\ts", "class pa.Key$In.s I"},
          {"Face.java\t11\tcall\tm", "class pa.Key$In.m()I"},
          {"In.java\t11\tfield\ts", "class pa.Key$In.s I"},
          {"In.java\t12\tnew\t<new>", "class pa.Key$In.<init>()V"},
          {"In.java\t13\tcall\tm", "class pa.Key$In.m()I"},
          {"Own.java\t11\tfield\ts", "Own.java:8 Own.s"}}},
        {"InheritedMemberTypeHidesEnclosingMemberType",
         {"p/O.java", "p/S.java", "p/U.java"},
         {{"O.java\t13\tcall\tm", "class q.J$C.m()I"},
          {"O.java\t19\tcall\tm", "class q.J$C.m()I"},
          {"O.java\t26\tnew\t<new>", "class q.J$C.<init>()V"},
          {"O.java\t26\tcall\tm", "class q.J$C.m()I"},
          {"U.java\t5\tcall\tm", "class q.J$C.m()I"}}},
        // F2 in a member interface: a class there inherits a class file's field before the interface's field.
        {"InheritedFieldBeforeEnclosingField",
         {"pb/L.java"},
         {{"L.java\t17\tcall\tm", "class pa.Q.m()V"},
          {"L.java\t24\tcall\tm", "class pa.Q.m()V"},
          {"L.java\t33\tcall\tm", "class pa.Q.m()V"},
          {"L.java\t39\tcall\tm", "L.java:10 L.m"}}},
        // A class file's member type that a nested class inherits gives way to a field of its name around it.
        {"FieldObscuresTypeInScope",
         {"p/Item.java"},
         {{"Item.java\t9\tcall\tk", "Item.java:17 Item.k"},
          {"Item.java\t10\tfield\ts", "Item.java:18 Item.s"},
          {"Item.java\t11\tcall\tk", "class p.KeyLib$Item.k()V"}}},
        // A member type declared further down hides a class-file super class and a class file imported on
        // demand, both of its name.
        {"MemberTypeDeclaredLaterHidesOuterType",
         {"p/Later.java"},
         {{"Later.java\t9\tfield\ts", "Later.java:18 Base.s"},
          {"Later.java\t10\tfield\ts", "Later.java:22 Later.s"},
          {"Later.java\t14\tfield\ts", "Later.java:22 Later.s"}}},
        // The same with the class file of that name imported on demand: the parser met the super class first.
        {"MemberTypeDeclaredLaterHidesSuperClass",
         {"pa/Item.java", "pa/Key.java"},
         {{"Key.java\t9\tfield\ts", "Key.java:13 Item.s"}}},
        // Outer.M of a class-file class Outer is the class file Outer$M, not a top-level class M beside Outer.
        {"ClassFileMemberTypeBeforeTopLevelType",
         {"pb/a.java"},
         {{"a.java\t11\tcall\tm", "class ja.Outer$Node.m()Ljava/lang/Thread;"},
          {"a.java\t12\tnew\t<new>", "class ja.Outer$Node.<init>()V"},
          {"a.java\t13\tcall\tm", "class ja.Outer$Node.m()Ljava/lang/Thread;"},
          {"a.java\t14\tcall\tm", "class ja.Outer$Node.m()Ljava/lang/Thread;"},
          {"a.java\t15\tnew\t<new>", "class ja.Outer$Node.<init>()V"},
          {"a.java\t15\tcall\tm", "class ja.Outer$Node.m()Ljava/lang/Thread;"}}},
        // A member type a class inherits through source and class-file super types comes before one of a class
        // around it.
        {"InheritedClassFileMemberTypeBeforeEnclosingMemberType",
         {"pa/S.java", "pa/U.java"},
         {{"U.java\t12\tfield\tf", "class ja.A$b.f Ljava/lang/String;"},
          {"U.java\t12\tcall\tlength", "class java.lang.String.length()I"}}},
        {"InheritedClassFileMemberInterfaceBeforeEnclosingMemberType",
         {"a/Outer.java", "pc/Node.java"},
         {{"Outer.java\t12\tfield\tf", "class ja.Face$Node$In.f Ljava/lang/String;"},
          {"Outer.java\t12\tcall\tlength", "class java.lang.String.length()I"}}},
        // A name standing alone in an expression is the variable the class inherits: not a class-file member
        // interface inherited along another path, nor a type of the class's package.
        {"InheritedConstantBeforeClassFileMemberInterface",
         {"pc/Key.java"},
         {{"Key.java\t10\tfield\tKey", "class ja.A.Key Ljava/lang/Object;"}}},
        // The super class's constructors, named like it, are no members: the constant of its name that the
        // super class inherits comes before a class of the unit's package that another unit names first, and
        // before a field of a class around; a field the class declares further down comes before both.
        {"InheritedConstantNamedLikeSuperClass",
         {"pa/Q.java", "pc/Base.java", "pc/S.java"},
         {{"S.java\t8\tfield\tBase", "class ja.A.Base Ljava/lang/Object;"},
          {"S.java\t17\tfield\tBase", "class ja.A.Base Ljava/lang/Object;"},
          {"S.java\t23\tfield\tBase", "S.java:26 M.Base"}}},
        {"InheritedFieldBeforeOwnPackageType",
         {"pa/Base.java", "pa/Node.java", "pc/Base.java"},
         {{"Base.java\t14\tfield\tNode", "Base.java:5 Key.Node"}}},
        {"InheritedClassFileFieldBeforeOwnPackageType",
         {"pb/Item.java", "pb/Key.java", "pb/Outer.java"},
         {{"Key.java\t8\tfield\tItem", "class ja.C$In.Item Ljava/lang/Object;"},
          {"Key.java\t9\tfield\tItem", "class ja.C$In.Item Ljava/lang/Object;"},
          {"Key.java\t10\tfield\tItem", "class ja.C$In.Item Ljava/lang/Object;"},
          {"Key.java\t11\tfield\tItem", "class ja.C$In.Item Ljava/lang/Object;"}}},
        {"InheritedClassFileFieldBeforePackageThroughSourceSuper",
         {"a/C.java", "a/b/D.java"},
         {{"C.java\t8\tfield\tpc", "class pb.C.pc Lpb/C;"},
          {"C.java\t9\tfield\tpc", "class pb.C.pc Lpb/C;"},
          {"C.java\t9\tfield\ts", "class pb.C.s I"}}},
        {"InheritedClassFileMemberClassNamedLikeSubpackage",
         {"a/Node.java", "a/b/Key.java"},
         {{"Node.java\t7\tcall\tk", "class ja.Item$b.k()V"}}},
        // A single-type import of a class file's member interface comes before a source class of the unit's
        // package and a class file imported on demand, also where another unit imported that source first.
        {"ImportedClassFileMemberTypeBeforeOwnPackageSource",
         {"a/Item.java", "pa/Key.java", "pa/U.java"},
         {{"Item.java\t9\tcall\tm", "Key.java:7 Key.m"},
          {"U.java\t11\tcall\tm", "class a.pa$Key.m()I"},
          {"U.java\t12\tcall\tm", "class a.pa$Key.m()I"},
          {"U.java\t16\tfield\ts", "class a.pa$Key.s I"}}},
        {"InheritedFieldBeforeOwnPackageAndLibraryType",
         {"pc/String.java", "pc/a.java"},
         {{"a.java\t9\tfield\tString", "class ja.A$Item.String Ljava/lang/Object;"}}},
        {"SuperClassFileNameGivesWayToImportedType",
         {"a/Node.java", "pa/b.java", "pb/Item.java"},
         {{"Item.java\t9\tcall\tm", "b.java:4 b.m"}, {"Item.java\t11\tcall\tm", "b.java:4 b.m"}}},
        {"OwnFieldDeclaredLaterBeforeConstantOfInterface",
         {"pc/Item.java"},
         {{"Item.java\t10\tfield\tItem", "Item.java:15 Item.Item"},
          {"Item.java\t10\tcall\tk", "Item.java:17 Item.k"},
          {"Item.java\t11\tfield\tItem", "Item.java:15 Item.Item"}}},
        // In a member interface's body its own member types and those it inherits from a class file come
        // before the names of the class around it and before a package of the name.
        {"InterfaceBodyMemberTypes",
         {"ifp/K.java", "ifp/U.java"},
         {{"K.java\t18\tcall\ts", "K.java:13 K.s"},
          {"K.java\t18\tcall\tm", "class ifa.J$ifa.m()I"},
          {"U.java\t7\tcall\ts", "K.java:13 K.s"},
          {"U.java\t7\tcall\tm", "class ifa.J$ifa.m()I"}}},
        // A class file's member type that a class around a member class inherits comes before a type of the
        // unit's package and of java.lang of its name, in an expression too.
        {"MemberTypeInheritedAroundBeforePackageType",
         {"pc/Base.java", "pc/String.java"},
         {{"Base.java\t9\tcall\tk", "class pa.Sup$String.k()I"},
          {"Base.java\t14\tcall\tk", "class pa.Sup$String.k()I"}}},
        // A super class named like a java.lang class is the source of the unit's package: the class inherits
        // that source's class-file member interface before a member class of the class around it.
        {"SuperClassSourceHidesLangClass",
         {"pc/String.java", "pc/a.java"},
         {{"a.java\t10\tfield\tf", "class ja.Base$Node.f Ljava/lang/Object;"},
          {"a.java\t11\tfield\tf", "class ja.Base$Node.f Ljava/lang/Object;"},
          {"a.java\t11\tcall\ttoString", "class java.lang.Object.toString()Ljava/lang/String;"}}},
        // Q.id of a class-file type Q is the class file Q$id, also where Q's package has a class file id.
        {"ClassFileMemberTypeBesidePackageType",
         {"pb/a.java"},
         {{"a.java\t11\tcall\tm", "class a.b.pa$a.m()I"}, {"a.java\t12\tcall\tm", "class a.b.pa$a$C.m()I"}}},
        // s.new Inner() names a member class of s's type, one it inherits from a class file too: not a class of
        // the unit's package, nor a member class file that the class around the creation inherits.
        {"QualifiedCreationOfInheritedClassFileMemberClass",
         {"p/Inner.java", "p/Sub.java", "p/Use.java"},
         {{"Use.java\t8\tnew\t<new>", "class lib.LibOuter$Inner.<init>()V"},
          {"Use.java\t8\tcall\tli", "class lib.LibOuter$Inner.li()I"},
          {"Use.java\t13\tnew\t<new>", "class lib.LibOuter$Inner.<init>()V"},
          {"Use.java\t13\tcall\tli", "class lib.LibOuter$Inner.li()I"},
          {"Use.java\t17\tcall\toi", "class lib.Other$Inner.oi()Ljava/lang/String;"}}},
        // A member class's super interface p.K.Node, named like a field of the class around whose type names a
        // member type of that member class: the interface is a type name, never the field, and the field's
        // type is bound once the header is, whichever unit names the member class first.
        {"SuperInterfaceNamedLikeFieldOfEnclosingClass",
         {"pb/T.java", "pc/S.java"},
         {{"S.java\t10\tfield\tNode", "S.java:7 S.Node"}, {"S.java\t10\tcall\tk", "class pa.Key$Node$In.k()V"}}},
        // A class file of the unit's own package, or one imported on demand, named like a subpackage of the
        // unit's package or of a package imported on demand: the subpackage is no simple name in scope.
        {"SubpackageNotInScopeBySimpleName",
         {"q/U.java", "q/b/V.java"},
         {{"U.java\t11\tcall\tm", "class r.b.m()I"},
          {"U.java\t11\tcall\tk", "class r.b.k()I"},
          {"U.java\t11\tfield\ts", "class r.b.s I"},
          {"V.java\t11\tcall\tm", "class q.b.b.m()I"},
          {"V.java\t11\tcall\tk", "class q.b.b.k()I"}}},
        // A member type a nested class inherits through a source interface, from a class file or a source
        // that interface extends (directly or through another unit's interface named with its package), hides
        // the member type of its name around the class.
        {"InheritedMemberTypeThroughSourceInterface",
         {"pa/Item.java", "pa/Node.java", "pb/c.java"},
         {{"Node.java\t9\tcall\tk", "class pb.b$Item.k()V"},
          {"Node.java\t10\tfield\ts", "class pb.b$Item.s I"},
          {"Node.java\t15\tcall\tk", "class pb.b$Item.k()V"},
          {"Node.java\t16\tfield\ts", "class pb.b$Item.s I"},
          {"Node.java\t21\tcall\tk", "c.java:5 Item.k"},
          {"Node.java\t22\tfield\ts", "c.java:4 Item.s"}}},
        // A member type a class inherits through a source super class hides the class's own name, where that
        // super class extends a class file's member class or a source's named with its package.
        {"InheritedMemberTypeHidesOwnNameThroughSourceClass",
         {"pb/Box.java", "pc/Base.java"},
         {{"Base.java\t8\tcall\tm", "class pb.pc$Node$In.m()V"}, {"Base.java\t16\tcall\tm", "Box.java:5 Node.m"}}},
        // A super class named like a class file imported on demand is the class of the unit's package: its
        // member type, not the class file's member class of that name, is the one the class inherits.
        {"InheritedMemberTypeOfOwnPackageSuperClass",
         {"pc/Key.java", "pc/pc.java"},
         {{"pc.java\t7\tcall\tm", "Key.java:6 String.m"},
          {"pc.java\t8\tcall\tk", "Key.java:5 String.k"},
          {"pc.java\t9\tfield\ts", "Key.java:4 String.s"},
          {"pc.java\t10\tnew\t<new>", "pc/Key.java String"},
          {"pc.java\t10\tcall\tm", "Key.java:6 String.m"},
          {"pc.java\t11\tcall\tm", "Key.java:6 String.m"},
          {"pc.java\t16\tcall\tm", "Key.java:6 String.m"},
          {"pc.java\t17\tcall\tk", "Key.java:5 String.k"}}},
        // A class file's member type inherited through a source super class obscures a package of its name,
        // before a member type of the class around.
        {"InheritedClassFileMemberTypeObscuresPackage",
         {"pa/Key.java", "pb/Q.java", "pc/String.java"},
         {{"String.java\t7\tcall\tk", "class a.b.pc$pa.k()V"}}},
        // An inherited field obscures a package of its name: p.T, read as a type of the package, is a field T
        // of the field's type.
        {"FieldObscuresPackageOfQualifiedType",
         {"pb/Key.java"},
         {{"Key.java\t5\tfield\tpa", "class pa.a$In.pa Lpa/pa;"}, {"Key.java\t5\tcall\tm", "class pa.pa.m()V"}}},
        // A super class's super class named X: the class file ja.X in another package's unit, the source u.X in
        // one of the unit's own package, where ja.X is found hidden only after the class was asked what it
        // inherits. The member class M inherited is ja.X's and u.X's, before a top-level class M of the unit,
        // before and after the hiding, in every order of the units.
        {"InheritedClassFileHiddenLater",
         {"u/C.java", "u/X.java", "u/Z.java", "v/Y.java"},
         {{"C.java\t15\tcall\tk", "class ja.X$M.k()I"},
          {"C.java\t16\tcall\tm", "X.java:4 X.m"},
          {"C.java\t17\tcall\tk", "class ja.X$M.k()I"},
          {"C.java\t23\tcall\tk", "X.java:7 M.k"},
          {"C.java\t24\tcall\tm", "X.java:4 X.m"},
          {"C.java\t25\tcall\tk", "X.java:7 M.k"}}},
        // Before .class only a type may stand: a member type inherited from a class file comes before the class
        // itself and a class around it of that name, as in a declaration.
        {"ClassLiteralOfInheritedMemberTypeNamedLikeClassAround",
         {"pb/Item.java", "pd/In.java"},
         {{"Item.java\t5\ttype\tItem", "type pc.Key$Item"},
          {"Item.java\t6\ttype\tItem", "type pc.Key$Item"},
          {"Item.java\t7\ttype\tItem", "type pc.Key$Item"},
          {"Item.java\t7\tnew\t<new>", "class pc.Key$Item.<init>()V"},
          {"Item.java\t8\tcall\tk", "class pc.Key$Item.k()I"},
          {"Item.java\t11\ttype\tItem", "type ja.Key$Item"},
          {"Item.java\t12\tnew\t<new>", "class ja.Key$Item.<init>()V"},
          {"Item.java\t13\tcall\tk", "class ja.Key$Item.k()I"},
          {"Item.java\t15\ttype\tItem", "type pb.Item"},
          {"In.java\t4\ttype\tIn", "type pc.Key$In"},
          {"In.java\t5\ttype\tIn", "type pc.Key$In"},
          {"In.java\t7\ttype\tIn", "type ja.Key$In"},
          {"In.java\t8\ttype\tOut", "type pd.In$Out"}}},
        // What a class inherits from class-file super classes, and what its code reaches through a qualifier, by
        // the members' access: a private member class is not inherited, nor one of package access outside its
        // package (its class file's flags say neither: its outer class's InnerClasses entry does); a field of
        // package access of another package gives way to a constant of the super class's interface, also where
        // a class of another package lies between the class and the field's class in one package; a method of
        // package access of another package to the public one above it, also through a qualifier from its own
        // package; a private field still hides the field above it; new takes no protected constructor of
        // another package, super(...) does; a protected member of another package through a qualifier of the
        // class's own type or below, or as a static member.
        {"PrivateMemberTypeOfSuperClassNotInherited",
         {"pa/U.java", "pb/V.java"},
         {{"U.java\t5\ttype\tT", "type pa.T"},
          {"U.java\t5\tfield\ta", "class pa.T.a I"},
          {"U.java\t6\tnew\t<new>", "class pa.T.<init>()V"},
          {"U.java\t7\ttype\tQ", "type pa.A$Q"},
          {"U.java\t8\ttype\tP", "type pa.A$P"},
          {"V.java\t5\ttype\tQ", "type pb.Q"},
          {"V.java\t5\tcall\tq", "class pb.Q.q()I"},
          {"V.java\t6\ttype\tP", "type pa.A$P"},
          {"V.java\t6\tcall\tp", "class pa.A$P.p()I"}}},
        {"PackageAccessFieldOfAnotherPackageNotInherited",
         {"pa/C.java", "pb/C.java"},
         {{"pa/C.java\t5\tfield\tx", "class pa.I.x Ljava/lang/Object;"},
          {"pa/C.java\t6\tfield\tx", "class pa.I.x Ljava/lang/Object;"},
          {"pb/C.java\t5\tfield\tx", "class pa.I.x Ljava/lang/Object;"},
          {"pb/C.java\t6\tfield\tx", "class pa.I.x Ljava/lang/Object;"},
          {"pb/C.java\t7\tfield\tx", "class pa.I.x Ljava/lang/Object;"}}},
        {"PackageAccessMethodOfAnotherPackageNotInherited",
         {"pa/D.java", "pb/C.java"},
         {{"D.java\t5\tcall\tm", "class pa.A.m(J)Ljava/lang/Object;"},
          {"D.java\t6\tcall\tm", "class pa.B.m(I)Ljava/lang/Object;"},
          {"C.java\t5\tcall\tm", "class pa.A.m(J)Ljava/lang/Object;"},
          {"C.java\t6\tcall\tm", "class pa.A.m(J)Ljava/lang/Object;"},
          {"C.java\t7\tcall\tm", "class pa.A.m(J)Ljava/lang/Object;"},
          {"C.java\t9\tcall\tm", "class pa.A.m(J)Ljava/lang/Object;"}}},
        {"ParameterAroundAnonymousClassBesidePackageAccessField",
         {"pb/U.java"},
         {{"U.java\t10\tfield\ty", "class pa.A.y Ljava/lang/Object;"}, {"U.java\t11\tcall\tm", "U.java:6 U.m"}}},
        {"PrivateFieldHidesInheritedFieldFromSubclasses",
         {"pa/C.java", "pb/U.java"},
         {{"C.java\t4\tfield\tx", "class pa.I.x Ljava/lang/Object;"},
          {"C.java\t5\tcall\tm", "class pa.A.m(J)Ljava/lang/Object;"},
          {"U.java\t4\tfield\tx", "class pa.I.x Ljava/lang/Object;"},
          {"U.java\t5\tfield\tx", "class pa.A.x Ljava/lang/Object;"},
          {"U.java\t6\tcall\tm", "class pa.A.m(J)Ljava/lang/Object;"}}},
        {"ProtectedConstructorOfAnotherPackageNotForNew",
         {"pa/B.java", "pb/U.java"},
         {{"U.java\t5\tctor\tsuper", "class pa.A.<init>(Ljava/lang/String;)V"},
          {"U.java\t6\tctor\tsuper", "class pa.A.<init>(Ljava/lang/Object;)V"},
          {"U.java\t7\tnew\t<new>", "class pa.A.<init>(Ljava/lang/Object;)V"},
          {"B.java\t5\tnew\t<new>", "class pa.A.<init>(Ljava/lang/StringBuffer;)V"},
          {"B.java\t6\tnew\t<new>", "class pa.A.<init>(Ljava/lang/String;)V"}}},
        {"ProtectedMemberOfAnotherPackageThroughQualifierNotBelow",
         {"pb/U.java", "pb/W.java"},
         {{"U.java\t6\tcall\tm", "class pa.A.m(Ljava/lang/Object;)Ljava/lang/Object;"},
          {"U.java\t6\tfield\tx", "class pa.I.x Ljava/lang/Object;"},
          {"U.java\t7\tcall\tm", "class pa.A.m(Ljava/lang/String;)Ljava/lang/Object;"},
          {"U.java\t7\tfield\tx", "class pa.A.x Ljava/lang/Object;"},
          {"U.java\t8\tcall\tm", "class pa.A.m(Ljava/lang/String;)Ljava/lang/Object;"},
          {"U.java\t8\tfield\tx", "class pa.A.x Ljava/lang/Object;"},
          {"U.java\t9\tcall\tm", "class pa.A.m(Ljava/lang/String;)Ljava/lang/Object;"},
          {"U.java\t9\tfield\tx", "class pa.A.x Ljava/lang/Object;"},
          {"U.java\t10\tcall\ts", "class pa.A.s(Ljava/lang/String;)Ljava/lang/Object;"}}},
        {"MembersOfAnotherPackageReachedFromClassesAround",
         {"pb/U.java"},
         {{"U.java\t10\tfield\tx", "class pa.K$J.x Ljava/lang/Object;"},
          {"U.java\t11\tfield\ty", "class pa.K$J.y Ljava/lang/Object;"},
          {"U.java\t13\tfield\tz", "U.java:8 U.z"},
          {"U.java\t14\tcall\tm", "U.java:9 U.m"},
          {"U.java\t15\tcall\tn", "class pa.K.n(Ljava/lang/String;)Ljava/lang/Object;"},
          {"U.java\t16\tfield\tp", "class pa.K.p Ljava/lang/Object;"},
          {"U.java\t19\tcall\tn", "class pa.K.n(Ljava/lang/String;)Ljava/lang/Object;"},
          {"U.java\t20\tfield\tp", "class pa.K.p Ljava/lang/Object;"},
          {"U.java\t21\tcall\tn", "class pa.K.n(Ljava/lang/Object;)Ljava/lang/Object;"},
          {"U.java\t22\tcall\tn", "class pa.K.n(Ljava/lang/String;)Ljava/lang/Object;"}}},
        {"FieldOfAnotherPackageNotInheritedBesidePackageOfItsName",
         {"pb/U.java"},
         {{"U.java\t4\tcall\tabs", "class java.lang.Math.abs(I)I"},
          {"U.java\t5\tcall\tabs", "class java.lang.Math.abs(I)I"},
          {"U.java\t6\tcall\tt", "class pa.T.t()I"},
          {"U.java\t9\tcall\tabs", "class java.lang.Math.abs(I)I"},
          {"U.java\t10\tcall\tabs", "class java.lang.Math.abs(I)I"},
          {"U.java\t11\tcall\tt", "class pa.T.t()I"}}},
        {"PackageAccessAlongALongChain",
         {"pa/V.java", "pb/U.java"},
         {{"U.java\t4\tfield\tx", "class pa.I.x Ljava/lang/Object;"},
          {"U.java\t5\tcall\tm", "class pa.B0.m(J)Ljava/lang/Object;"},
          {"U.java\t6\tcall\tt", "class pa.I$T.t()I"},
          {"U.java\t7\tfield\tx", "class pa.I.x Ljava/lang/Object;"},
          {"U.java\t8\tcall\tm", "class pa.B0.m(J)Ljava/lang/Object;"},
          {"U.java\t9\tfield\tp", "class pa.B0.p Ljava/lang/Object;"},
          {"U.java\t11\tfield\tx", "class pa.I.x Ljava/lang/Object;"},
          {"U.java\t12\tcall\tm", "class pa.B0.m(J)Ljava/lang/Object;"},
          {"U.java\t13\tcall\tt", "class pa.I$T.t()I"},
          {"V.java\t5\tfield\tx", "class pa.I.x Ljava/lang/Object;"},
          {"V.java\t6\tcall\tm", "class pa.B0.m(J)Ljava/lang/Object;"},
          {"V.java\t7\tcall\tt", "class pa.I$T.t()I"}}},
        {"MemberTypeOfSubclassReachedFromAnotherPackage",
         {"pb/U.java"},
         {{"U.java\t5\ttype\tT", "type pa.I$T"},
          {"U.java\t6\ttype\tT", "type pa.I$T"},
          {"U.java\t7\tfield\tw", "class pa.I$T.w I"},
          {"U.java\t8\tnew\t<new>", "class pa.I$T.<init>()V"},
          {"U.java\t9\tcall\tm", "class pa.I$T.m()V"},
          {"U.java\t10\tcall\tm", "class pa.I$T.m()V"},
          {"U.java\t11\tfield\tw", "class pa.I$T.w I"}}},
        {"FieldObscuringPackageBesideFieldOfAnotherPackageNotInherited",
         {"pb/U.java", "pb/V.java", "pb/W.java"},
         {{"U.java\t4\tfield\tx", "class pa.I.x I"}, {"V.java\t3\tfield\tx", "class pa.I.x I"}}},
        {"MemberTypeThroughFirstSuperinterfaceThatIsNotAmbiguous",
         {"p/Base.java"},
         {{"Base.java\t6\ttype\tKey", "type p.Outer$Key"},
          {"Base.java\t7\tcall\tm", "class p.Outer$Key.m()I"},
          {"Base.java\t9\tcall\tm", "class p.Outer$Key.m()I"}}},
        {"FieldBehindInaccessibleMemberClassOfItsName",
         {"pb/U.java"},
         {{"U.java\t4\tfield\tT", "class pa.K5.T Ljava/lang/Object;"},
          {"U.java\t5\tfield\tT", "class pa.K5.T Ljava/lang/Object;"},
          {"U.java\t6\tfield\tT", "class pa.K5.T Ljava/lang/Object;"},
          {"U.java\t7\tfield\tT", "class pa.K5.T Ljava/lang/Object;"},
          {"U.java\t8\tfield\tT", "class pa.K5.T Ljava/lang/Object;"},
          {"U.java\t9\tfield\tT", "class pa.K5.T Ljava/lang/Object;"}}},
        {"QualifiedMemberTypeThroughSuperinterfaceBesideInaccessibleMemberClass",
         {"pb/U.java"},
         {{"U.java\t4\ttype\tIn", "type ja.JI0$In"},
          {"U.java\t5\tcall\tm", "class ja.JI0$In.m()I"},
          {"U.java\t6\tnew\t<new>", "class ja.JI0$In.<init>()V"},
          {"U.java\t6\tcall\tm", "class ja.JI0$In.m()I"},
          {"U.java\t10\tcall\tm", "class ja.JI0$In.m()I"}}},
        {"MemberClassOfAClassFileBehindAFieldNotInherited",
         {"pb/Wo.java"},
         {{"Wo.java\t8\ttype\tT", "type jb.Ob$T"},
          {"Wo.java\t9\tcall\tm", "class jb.Ob$T.m()I"},
          {"Wo.java\t13\ttype\tT", "type jb.Ob$T"},
          {"Wo.java\t14\tcall\tm", "class jb.Ob$T.m()I"}}},
        {"MemberTypesReachedThroughSubclassesAcrossPackages",
         {"pa/U.java", "pb/U.java"},
         {{"pa/U.java\t3\tcall\tm", "class pa.I$Q.m()I"},
          {"pb/U.java\t4\tcall\tm", "class pa.I$P.m()I"},
          {"pb/U.java\t5\tcall\tm", "class pa.I$Q.m()I"},
          {"pb/U.java\t6\tfield\ty", "class pa.I.y I"},
          {"pb/U.java\t7\tcall\tm", "class pa.I$P.m()I"}}},
        {"MemberTypeThroughAnAmbiguousInterfaceAfterTheSuperClass",
         {"p/K.java"},
         {{"K.java\t4\tcall\tm", "class p.Outer$Key.m()I"}, {"K.java\t5\tcall\tm", "class p.Outer$Key.m()I"}}},
        // C.super names the members of C's super class as C's own code sees them (a private member within the
        // outermost class too), from C and from an inner class of C.
        {"QualifiedSuperNamesMembersOfTheSuperClass",
         {"p/S.java", "p/W.java"},
         {{"S.java\t7\tfield\tg", "class p.B.g Ljava/lang/Object;"},
          {"S.java\t8\tfield\tg", "class p.B.g Ljava/lang/Object;"},
          {"S.java\t9\tcall\tm", "class p.B.m()Ljava/lang/Object;"},
          {"S.java\t11\tfield\tg", "class p.B.g Ljava/lang/Object;"},
          {"S.java\t12\tcall\tm", "class p.B.m()Ljava/lang/Object;"},
          {"W.java\t6\tfield\tf", "W.java:4 P.f"},
          {"W.java\t7\tfield\tf", "W.java:4 P.f"}}},
        // A method not reached gives way to the one of its parameters that it hides, reached from its package.
        {"ProtectedStaticMethodHiddenByOneNotReached",
         {"a/U.java"},
         {{"U.java\t5\tcall\tm", "class a.A.m(Ljava/lang/String;)Ljava/lang/String;"},
          {"U.java\t6\tcall\tm", "class a.A.m(Ljava/lang/String;)Ljava/lang/String;"}}},
        // A private field or member class hides what is above it, in a chain of class files and in a chain of
        // sources below class files; below it the interface's member is inherited, however long the chain.
        {"PrivateFieldHiderPastSevenClassesOfChain",
         {"pc/Q1.java"},
         {{"Q1.java\t5\tfield\ta", "class pa.I2.a Ljava/util/Stack;"},
          {"Q1.java\t6\tfield\ta", "class pa.I2.a Ljava/util/Stack;"}}},
        {"PrivateFieldHiderPastSevenClassesOfChain",
         {"pc/Q1.java", "pd/C0.java", "pd/C1.java", "pd/C2.java", "pd/C3.java", "pd/C4.java", "pd/C5.java",
          "pd/C6.java", "pd/K22.java", "pd/K26.java"},
         {{"Q1.java\t5\tfield\ta", "class pa.I2.a Ljava/util/Stack;"},
          {"Q1.java\t6\tfield\ta", "class pa.I2.a Ljava/util/Stack;"}}},
        {"PrivateMemberTypeHiderPastSevenClassesOfChain",
         {"pc/Q1.java"},
         {{"Q1.java\t5\ttype\tIn", "type pa.I2$In"},
          {"Q1.java\t6\ttype\tIn", "type pa.I2$In"},
          {"Q1.java\t6\tcall\tk", "class pa.I2$In.k()I"}}},
        {"PrivateMemberTypeHiderPastSevenClassesOfChain",
         {"pc/Q1.java", "pd/C0.java", "pd/C1.java", "pd/C2.java", "pd/C3.java", "pd/C4.java", "pd/C5.java",
          "pd/C6.java", "pd/K22.java", "pd/K26.java"},
         {{"Q1.java\t5\ttype\tIn", "type pa.I2$In"},
          {"Q1.java\t6\ttype\tIn", "type pa.I2$In"},
          {"Q1.java\t6\tcall\tk", "class pa.I2$In.k()I"}}},
        // A source class extends a class file that extends a source class: it is a subclass of that one's super
        // class of another package, and reaches its protected static method.
        {"ProtectedStaticMethodThroughClassFileBetweenSources",
         {"pa/K11.java", "pa/K14.java", "pb/K0.java"},
         {{"K14.java\t5\tcall\tg", "K0.java:3 K0.g"}, {"K14.java\t6\tcall\tg", "K0.java:3 K0.g"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        fs::path root = fs::path(BM_SOURCE_DIR) / "tests" / "resolve" / c.fixture;
        bmtest::TempDir folder("resolve_java_order");
        fs::path sources = fs::path(folder.path()) / "src";
        std::vector<std::string> library;
        std::vector<fs::path> units;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".java")
                continue;
            std::string relative = entry.path().lexically_relative(root).generic_string();
            if (std::find(c.units.begin(), c.units.end(), relative) == c.units.end()) {
                library.push_back(entry.path().string());
                continue;
            }
            fs::create_directories((sources / relative).parent_path());
            fs::copy_file(entry.path(), sources / relative);
            units.push_back(sources / relative);
        }
        std::sort(library.begin(), library.end());
        std::sort(units.begin(), units.end());
        CompiledLibrary compiled =
            compileLibrary(folder, library, "lib.jar", "8", c.besideSources ? root.string() : std::string());
        ASSERT_FALSE(compiled.jar.empty());
        // Which unit meets a name first must not matter: the units are given in every order (a few shuffles
        // of more than four), each with the classes in a jar and in a class folder.
        for (const FileOrder& order : fileOrders(units)) {
            SCOPED_TRACE(order.name);
            for (bool classFolder : {false, true}) {
                SCOPED_TRACE(classFolder ? "class folder" : "jar");
                std::string classPath =
                    jdkClassJar() + ":" + (classFolder ? compiled.classes : compiled.jar) + ":" + sources.string();
                ResolvedFiles run = resolveFiles(order.files, classPath, classFolder);
                EXPECT_TRUE(run.parsed);
                EXPECT_EQ(messageTexts(run), std::vector<std::string>{});
                expectJavacBindings(run, c.bindings);
            }
        }
    }
}

// Only some of a program's files named, as a build names them: the others are sources the run finds through
// the class path as a compiler does (and the classes under a fixture's jar/ folder are class files in a jar,
// or in a class folder). In every order of the named files each binding is the one javac gives, compiling the
// named files with the fixture's folder (and the jar) on its class path.
TEST(ResolveClassPath, SomeFilesNamedTheRestFoundOnTheClassPath)
{
    struct Case {
        const char* fixture;
        std::vector<std::string> named;  // below the fixture's folder
        std::vector<JavacBinding> bindings;
        bool besideSources = false;  // the classes of jar/ name classes of the sources
    };
    // javac's bindings of two fixtures below, the same whichever of their files are named.
    const std::vector<JavacBinding> classLiterals = {
        {"Item.java\t5\ttype\tItem", "type pc.Key$Item"},  {"Item.java\t6\ttype\tItem", "type pc.Key$Item"},
        {"Item.java\t7\ttype\tItem", "type pc.Key$Item"},  {"Item.java\t7\tnew\t<new>", "pc/Key.java Item"},
        {"Item.java\t8\tcall\tk", "pc/Key.java:3 Item.k"}, {"Item.java\t11\ttype\tItem", "type ja.Key$Item"},
        {"Item.java\t12\tnew\t<new>", "ja/Key.java Item"}, {"Item.java\t13\tcall\tk", "ja/Key.java:3 Item.k"},
        {"Item.java\t15\ttype\tItem", "type pb.Item"},     {"In.java\t4\ttype\tIn", "type pc.Key$In"},
        {"In.java\t5\ttype\tIn", "type pc.Key$In"},        {"In.java\t7\ttype\tIn", "type ja.Key$In"},
        {"In.java\t8\ttype\tOut", "type pd.In$Out"}};
    const std::vector<JavacBinding> interfaceInClass = {
        {"Node.java\t6\ttype\tD", "type pc.Node$Item$D"},     {"Node.java\t7\ttype\tC", "type pc.Node$Item$C"},
        {"Node.java\t7\tnew\t<new>", "pc/Node.java C"},       {"Node.java\t9\ttype\tC", "type pc.Node$Item$C"},
        {"Node.java\t10\ttype\tC", "type pc.Node$Item$C"},    {"Node.java\t10\tfield\tf", "pc/Node.java:9 Item.f"},
        {"Node.java\t15\tfield\tc", "pc/Node.java:7 Item.c"}, {"Node.java\t15\tfield\tf", "pc/Node.java:9 Item.f"},
        {"Node.java\t15\tcall\tm", "pc/Node.java:14 C.m"},    {"Node.java\t16\tcall\tm", "pc/Use.java:4 Use.m"}};
    const std::vector<JavacBinding> longChain = {
        {"U.java\t6\tfield\tv0", "B0.java:6 B0.v0"},
        {"U.java\t7\tfield\tk", "B0.java:7 B0.k"},
        {"U.java\t8\tfield\th", "Chain.java:14 B10.h"},
        {"U.java\t9\tfield\tc", "I.java:4 I.c"},
        {"U.java\t10\tcall\tv0", "Chain.java:6 B2.v0"},
        {"U.java\t11\ttype\tInner", "type p.B5$Inner"},
        {"U.java\t12\tcall\tw", "Chain.java:9 Inner.w"},
        {"U.java\t13\ttype\tT", "type p.I$T"},
        {"U.java\t14\tcall\tm", "I.java:9 T.m"},
        {"U.java\t15\ttype\tSimpleEntry", "type java.util.AbstractMap$SimpleEntry"},
        {"U.java\t16\ttype\tEntry", "type java.util.Map$Entry"},
        {"U.java\t17\tcall\tsize", "B0.java:16 B0.size"},
        {"U.java\t18\tcall\tim", "I.java:6 I.im"},
        {"U.java\t23\tfield\tv0", "B0.java:6 B0.v0"},
        {"U.java\t23\tfield\th", "Chain.java:14 B10.h"},
        {"U.java\t23\tfield\tc", "I.java:4 I.c"},
        {"U.java\t23\tcall\tv0", "Chain.java:6 B2.v0"},
        {"U.java\t23\tcall\tsize", "B0.java:16 B0.size"}};
    const std::vector<JavacBinding> fieldAround = {{"Item.java\t13\tnew\t<new>", "Node.java:4 Item.<init>"},
                                                   {"Item.java\t13\ttype\tItem", "type pa.Node$Item"},
                                                   {"Item.java\t13\tcall\tm", "Node.java:5 Item.m"},
                                                   {"Item.java\t14\ttype\tItem", "type pa.Node$Item"},
                                                   {"Item.java\t15\tcall\tm", "Node.java:5 Item.m"},
                                                   {"Item.java\t16\ttype\tItem", "type pa.Node$Item"},
                                                   {"Item.java\t16\tcall\tm", "Node.java:5 Item.m"},
                                                   {"Item.java\t17\ttype\tItem", "type pa.Node$Item"},
                                                   {"Item.java\t18\ttype\tItem", "type pa.Node$Item"},
                                                   {"Item.java\t19\tcall\tm", "Node.java:5 Item.m"},
                                                   {"Item.java\t25\tnew\t<new>", "Node.java:4 Item.<init>"},
                                                   {"Item.java\t25\tcall\tm", "Node.java:5 Item.m"},
                                                   {"Item.java\t30\ttype\tItem", "type pa.Node$Item"},
                                                   {"Item.java\t30\tnew\t<new>", "Node.java:4 Item.<init>"},
                                                   {"Item.java\t31\tcall\tm", "Node.java:5 Item.m"},
                                                   {"Item.java\t40\tnew\t<new>", "Node.java:4 Item.<init>"},
                                                   {"Item.java\t40\tcall\tm", "Node.java:5 Item.m"},
                                                   {"Item.java\t41\ttype\tItem", "type pa.Node$Item"},
                                                   {"Item.java\t41\tcall\tm", "Node.java:5 Item.m"},
                                                   {"Item.java\t45\ttype\tItem", "type pc.Item"},
                                                   {"Item.java\t45\tnew\t<new>", "Item.java:6 Item.<init>"}};
    const std::vector<JavacBinding> secondClasses = {
        {"K4.java\t10\ttype\tK1", "type pa.K1"},      {"K4.java\t11\ttype\tK5", "type pa.K5"},
        {"K4.java\t11\ttype\tJ", "type pa.J"},        {"K4.java\t12\ttype\tIn", "type pa.K1$In"},
        {"K4.java\t17\tfield\tv", "K4.java:5 K1.v"},  {"K4.java\t18\ttype\tK5", "type pa.K5"},
        {"K4.java\t19\ttype\tIn", "type pa.K1$In"},   {"K4.java\t20\tfield\tx", "K4.java:26 K5.x"},
        {"K4.java\t21\tfield\tw", "K4.java:7 In.w"},  {"K4.java\t21\tnew\t<new>", "K4.java K6"},
        {"K4.java\t22\tfield\tx", "K4.java:26 K5.x"}, {"K4.java\t22\tnew\t<new>", "K4.java K3"},
        {"K4.java\t23\tfield\tj", "K4.java:14 J.j"},  {"K4.java\t25\ttype\tK1", "type pa.K1"}};
    std::vector<JavacBinding> secondClassesOfTwoUnits = secondClasses;
    secondClassesOfTwoUnits.insert(secondClassesOfTwoUnits.end(), {{"U.java\t3\ttype\tK5", "type pa.K5"},
                                                                   {"U.java\t3\ttype\tJ", "type pa.J"},
                                                                   {"U.java\t6\ttype\tV", "type pa.V"},
                                                                   {"U.java\t7\tfield\tx", "K4.java:26 K5.x"},
                                                                   {"U.java\t7\tfield\tw", "K4.java:7 In.w"},
                                                                   {"U.java\t7\tnew\t<new>", "K4.java K6"},
                                                                   {"U.java\t7\tfield\ty", "U.java:4 V.y"}});
    // javac's bindings of the fixtures of names met from a use outwards, as Java's scopes are: a class's
    // members (own, inherited, declared further down) before the locals and parameters of the method around it,
    // these before the members of the class around that method.
    const std::vector<JavacBinding> innerSubclass = {
        {"M.java\t16\tcall\tu", "M.java:12 T.u"},  {"M.java\t16\ttype\tT", "type p.M$T"},
        {"M.java\t16\tfield\tf", "M.java:13 M.f"}, {"M.java\t17\ttype\tT", "type p.M$T"},
        {"M.java\t18\tcall\tk", "M.java:40 K.k"},  {"M.java\t18\tfield\tg", "M.java:14 M.g"},
        {"M.java\t22\ttype\tT", "type p.M$T"},     {"M.java\t22\tcall\tu", "M.java:12 T.u"},
        {"M.java\t25\tcall\tu", "M.java:12 T.u"},  {"M.java\t25\ttype\tT", "type p.M$T"},
        {"M.java\t28\tcall\tu", "M.java:12 T.u"},  {"M.java\t28\ttype\tT", "type p.M$T"},
        {"M.java\t31\ttype\tI", "type p.Base$I"},  {"M.java\t36\tcall\tw", "M.java:34 T.w"},
        {"M.java\t36\ttype\tT", "type p.M$G$T"}};
    const std::vector<JavacBinding> localAround = {
        {"A.java\t10\tfield\tx", "A.java:11 <anon>.x"}, {"A.java\t10\tfield\ty", "A.java:6 A.y"},
        {"A.java\t12\tfield\tx", "A.java:11 <anon>.x"}, {"A.java\t16\tfield\tlength", "length"},
        {"A.java\t16\tfield\ts", "A.java:17 <anon>.s"}, {"A.java\t21\tcall\tm", "J.java:2 J.m"},
        {"A.java\t21\tfield\tk", "A.java:22 <anon>.k"}, {"A.java\t27\tcall\tm", "J.java:2 J.m"},
        {"A.java\t27\tfield\ti", "A.java:28 <anon>.i"}, {"A.java\t27\tcall\tlength", "S.java:2 S.length"},
        {"A.java\t27\tfield\ta", "A.java:29 <anon>.a"}, {"A.java\t27\tfield\tz", "S.java:2 S.z"},
        {"A.java\t31\tcall\tm", "K.java:2 K.m"},        {"A.java\t36\tcall\tm", "J.java:2 J.m"},
        {"A.java\t36\tfield\tk", "A.java:37 <anon>.k"}, {"A.java\t43\tcall\tm", "J.java:2 J.m"},
        {"A.java\t43\tfield\tk", "A.java:44 <anon>.k"}, {"A.java\t50\tcall\tm", "K.java:2 K.m"},
        {"A.java\t53\tfield\tz", "J.java:2 J.z"},       {"A.java\t53\tfield\te", "A.java:54 <anon>.e"},
        {"A.java\t53\tcall\tm", "K.java:2 K.m"}};
    const std::vector<JavacBinding> nestedAnonymous = {
        {"A.java\t9\tcall\tm", "J.java:2 J.m"},  {"A.java\t9\tfield\tv", "A.java:11 <anon>.v"},
        {"A.java\t16\tcall\tm", "J.java:2 J.m"}, {"A.java\t16\tfield\tu", "A.java:19 <anon>.u"},
        {"A.java\t24\tcall\tm", "J.java:2 J.m"}, {"A.java\t24\tfield\tt", "A.java:27 <anon>.t"},
        {"A.java\t24\tcall\tm", "K.java:2 K.m"}, {"A.java\t31\tcall\tm", "K.java:2 K.m"}};
    const std::vector<JavacBinding> localClass = {
        {"U.java\t8\tcall\tm", "U.java:27 K.m"},    {"U.java\t10\tcall\tm", "U.java:27 K.m"},
        {"U.java\t14\tcall\tm", "J.java:2 J.m"},    {"U.java\t14\tfield\tw", "A.java:2 A.w"},
        {"U.java\t14\tfield\tk", "A.java:2 A.k"},   {"U.java\t17\tcall\tm", "J.java:2 J.m"},
        {"U.java\t17\tfield\tk", "U.java:18 L3.k"}, {"U.java\t23\tcall\tm", "U.java:27 K.m"}};
    const std::vector<JavacBinding> inheritedBeforeLocal = {
        {"U.java\t7\tcall\tm", "J.java:2 J.m"},   {"U.java\t7\tfield\tw", "A.java:2 A.w"},
        {"U.java\t10\tcall\tm", "U.java:22 K.m"}, {"U.java\t15\tcall\tm", "J.java:2 J.m"},
        {"U.java\t15\tfield\tw", "A.java:2 A.w"}, {"U.java\t17\tcall\tm", "J.java:2 J.m"},
        {"U.java\t17\tfield\tw", "A.java:2 A.w"}};
    const std::vector<JavacBinding> localClassAround = {
        {"U.java\t8\tcall\ta", "A.java:2 L.a"},   {"U.java\t8\ttype\tL", "type p.A$L"},
        {"U.java\t11\tcall\tu", "U.java:6 L.u"},  {"U.java\t11\ttype\tL", "type p.U$L"},
        {"U.java\t14\tcall\tw", "U.java:15 L.w"}, {"U.java\t14\ttype\tL", "type p.U$<anon>$L"},
        {"U.java\t18\tcall\tw", "U.java:19 L.w"}, {"U.java\t18\ttype\tL", "type p.U$N$L"},
        {"U.java\t22\ttype\tL", "type p.A$L"},    {"U.java\t22\tnew\t<new>", "A.java L"},
        {"U.java\t24\ttype\tL", "type p.U$L"},    {"U.java\t24\tnew\t<new>", "U.java L"},
        {"U.java\t29\tcall\ta", "A.java:2 L.a"},  {"U.java\t29\ttype\tL", "type p.A$L"},
        {"U.java\t31\ttype\tL", "type p.U$L"}};
    const std::vector<JavacBinding> privateMemberType = {
        {"U.java\t5\ttype\tT", "type pa.T"},      {"U.java\t5\tfield\ta", "T.java:3 T.a"},
        {"U.java\t6\tnew\t<new>", "pa/T.java T"}, {"U.java\t7\ttype\tQ", "type pa.A$Q"},
        {"U.java\t7\tcall\tq", "A.java:8 Q.q"},   {"V.java\t5\ttype\tQ", "type pb.Q"},
        {"V.java\t5\tcall\tq", "Q.java:3 Q.q"},   {"V.java\t6\ttype\tP", "type pa.A$P"},
        {"V.java\t6\tcall\tp", "A.java:7 P.p"}};
    const std::vector<JavacBinding> packageField = {{"pb/C.java\t5\tfield\tx", "I.java:3 I.x"},
                                                    {"pb/C.java\t6\tfield\tx", "I.java:3 I.x"},
                                                    {"pb/C.java\t7\tfield\tx", "I.java:3 I.x"},
                                                    {"pa/C.java\t5\tfield\tx", "I.java:3 I.x"},
                                                    {"pa/C.java\t6\tfield\tx", "I.java:3 I.x"}};
    const std::vector<Case> cases = {
        // A simple name that is a package is a top-level package: java is never the package p.java (the last name
        // of a unit's package), in a type name, a creation, a declared type or an expression.
        {"TopLevelPackageBesideSubpackageOfItsName",
         {"p/C.java", "p/java/Y.java"},
         {{"C.java\t5\tnew\t<new>", "class java.util.Vector.<init>()V"},
          {"C.java\t6\tcall\tsize", "class java.util.Vector.size()I"},
          {"C.java\t8\tnew\t<new>", "class java.lang.RuntimeException.<init>()V"}}},
        {"TopLevelPackageInExpressionBesidePackageOfItsName",
         {"p/C.java", "x/java/Y.java"},
         {{"C.java\t5\tfield\tYEAR", "class java.util.Calendar.YEAR I"},
          {"C.java\t6\tcall\tvalueOf", "class java.lang.String.valueOf(I)Ljava/lang/String;"}}},
        // The same in every place a class names a type or an expression begins with a package (declared types,
        // casts, instanceof, class literals, array creations, catch parameters, static members, the headers of
        // member types, an anonymous class), and in a unit whose own package is p.java.
        {"TopLevelPackageInEveryPlaceBesideSubpackageOfItsName",
         {"p/C.java", "p/java/Y.java"},
         {{"C.java\t10\tcall\tsize", "class java.util.Vector.size()I"},
          {"C.java\t12\tcall\tsize", "class java.util.Vector.size()I"},
          {"C.java\t14\tcall\tgetName", "class java.lang.Class.getName()Ljava/lang/String;"},
          {"C.java\t16\tcall\tclear", "class java.util.Vector.clear()V"},
          {"C.java\t18\tcall\tgetMessage", "class java.lang.Throwable.getMessage()Ljava/lang/String;"},
          {"C.java\t20\tfield\tMAX_VALUE", "class java.lang.Integer.MAX_VALUE I"},
          {"C.java\t20\tcall\tsize", "class java.util.List.size()I"},
          {"C.java\t20\tfield\tEMPTY_LIST", "class java.util.Collections.EMPTY_LIST Ljava/util/List;"},
          {"C.java\t21\tcall\tprintln", "class java.io.PrintStream.println(I)V"},
          {"C.java\t21\tfield\tout", "class java.lang.System.out Ljava/io/PrintStream;"},
          {"C.java\t22\tnew\t<new>", "anon java.lang.Object"},
          {"C.java\t25\tcall\tself", "C.java:31 D.self"},
          {"C.java\t32\tcall\tsize", "class java.util.Vector.size()I"},
          {"C.java\t41\tcall\trun", "class java.lang.Runnable.run()V"},
          {"C.java\t42\tcall\tsize", "class java.util.Vector.size()I"},
          {"Y.java\t4\tnew\t<new>", "class java.util.Vector.<init>()V"},
          {"Y.java\t5\tcall\tsize", "class java.util.Vector.size()I"},
          {"Y.java\t5\tcall\tlength", "class java.lang.String.length()I"},
          {"Y.java\t5\tcall\tvalueOf", "class java.lang.String.valueOf(I)Ljava/lang/String;"}}},
        {"TopLevelPackageInHeadersBesideSubpackageOfItsName",
         {"p/C.java", "p/java/Y.java"},
         {{"C.java\t11\tcall\tsize", "class java.util.Vector.size()I"},
          {"C.java\t15\tnew\t<new>", "anon java.lang.Runnable"},
          {"C.java\t17\tnew\t<new>", "class java.util.Vector.<init>()V"},
          {"C.java\t18\tcall\tsize", "class java.util.Vector.size()I"},
          {"C.java\t21\tcall\trun", "class java.lang.Runnable.run()V"},
          {"C.java\t22\tcall\tstart", "class java.lang.Thread.start()V"},
          {"C.java\t23\tcall\tsize", "class java.util.Vector.size()I"},
          {"C.java\t23\tnew\t<new>", "class java.util.Vector.<init>()V"},
          {"C.java\t32\tfield\tEMPTY_LIST", "class java.util.Collections.EMPTY_LIST Ljava/util/List;"},
          {"C.java\t33\tcall\thashCode", "class java.lang.Object.hashCode()I"}}},
        // Before .class only a type may stand, looked up as a declared type is: a member type the class inherits
        // comes before the class itself and a class around it of that name.
        {"ClassLiteralOfInheritedMemberTypeNamedLikeClassAround",
         {"pb/Item.java", "pc/Key.java", "pd/In.java"},
         classLiterals},
        {"ClassLiteralOfInheritedMemberTypeNamedLikeClassAround", {"pb/Item.java", "pd/In.java"}, classLiterals},
        // A member interface of a class that an interface holds has that class around it: the class's member
        // types come before the interface's and before a top-level type of the package, in the interface's
        // header, its fields, and a class or interface it holds; it is no member of the interface (a class that
        // implements it is no subtype of the interface's member of its name).
        {"MemberInterfaceOfClassInInterface", {"pc/Node.java", "pc/C.java", "pc/Use.java"}, interfaceInClass},
        {"MemberInterfaceOfClassInInterface", {"pc/Node.java"}, interfaceInClass},
        // A class-file super class's own name is no member of its subclass: Item is the class of the unit's
        // package, whose source the class path offers, in a type, a creation, a cast and a qualifier.
        {"OwnPackageSourceBesideClassFileSuperClassName",
         {"pb/pa.java"},
         {{"pa.java\t4\ttype\tItem", "type ja.Item"},
          {"pa.java\t5\ttype\tItem", "type pb.Item"},
          {"pa.java\t7\tfield\ts", "Item.java:4 Item.s"},
          {"pa.java\t8\tcall\tm", "Item.java:5 Item.m"},
          {"pa.java\t9\tnew\t<new>", "pb/Item.java Item"},
          {"pa.java\t9\tcall\tm", "Item.java:5 Item.m"},
          {"pa.java\t9\ttype\tItem", "type pb.Item"},
          {"pa.java\t10\ttype\tItem", "type pb.Item"},
          {"pa.java\t11\tfield\ts", "Item.java:4 Item.s"}}},
        // An anonymous class's own field named like a parameter of the method around it is that field, used
        // before or after its declaration, plainly or through this, whichever name of the class was asked first.
        {"AnonymousClassFieldNamedLikeParameterAround",
         {"p/A.java", "p/Base.java"},
         {{"A.java\t9\tfield\tx", "A.java:10 <anon>.x"},
          {"A.java\t9\tfield\ty", "A.java:6 A.y"},
          {"A.java\t11\tfield\tx", "A.java:10 <anon>.x"},
          {"A.java\t12\tfield\tx", "A.java:10 <anon>.x"},
          {"A.java\t15\tfield\tx", "A.java:16 <anon>.x"},
          {"A.java\t17\tfield\tx", "A.java:16 <anon>.x"},
          {"A.java\t20\tfield\tz", "Base.java:3 Base.z"},
          {"A.java\t20\tfield\tx", "A.java:21 <anon>.x"},
          {"A.java\t22\tfield\tx", "A.java:21 <anon>.x"},
          {"A.java\t22\tfield\tz", "Base.java:3 Base.z"},
          {"A.java\t25\tfield\tx", "A.java:26 <anon>.x"},
          {"A.java\t25\tfield\tz", "Base.java:3 Base.z"},
          {"A.java\t27\tfield\tx", "A.java:26 <anon>.x"},
          {"A.java\t27\tfield\tz", "Base.java:3 Base.z"}}},
        // What a class far down a chain inherits, from a class that declares a method named like a field above
        // it, one that names an interface (its constant, method and member type, before a class of the package
        // named like that), two that hide what the top declares, and the top's class-file super class: in the
        // class and in a class it holds.
        {"InheritedThroughLongChain", {"p/U.java", "p/B0.java", "p/Chain.java", "p/I.java"}, longChain},
        {"InheritedThroughLongChain", {"p/U.java", "p/Chain.java"}, longChain},
        // A member type inherited through a class-file super class comes before a class file the unit imports by
        // its name: in the class, and in the headers of its member types, also where another class's body
        // reaches them (through an on-demand import) before the class's own header is bound.
        {"InheritedMemberTypeBeforeSingleTypeImport",
         {"a/Key.java"},
         {{"Key.java\t11\ttype\tb", "type a.Key$String$b"},
          {"Key.java\t12\tcall\tk", "class pa.Key$Item.k()V"},
          {"Key.java\t13\ttype\tc", "type a.Key$String$c"},
          {"Key.java\t14\tcall\tk", "class pa.Key$Item$I.k()V"},
          {"Key.java\t17\ttype\tIn", "type a.Item$Node$In"},
          {"Key.java\t18\ttype\tItem", "type pa.Key$Item"},
          {"Key.java\t21\tcall\tk", "class pa.Key$Item.k()V"},
          {"Key.java\t21\tfield\tf", "Key.java:18 String.f"},
          {"Key.java\t23\ttype\tItem", "type pa.Key$Item"},
          {"Key.java\t24\ttype\tI", "type pa.Key$Item$I"},
          {"Key.java\t25\ttype\tString", "type pa.Item$String"},
          {"Key.java\t27\ttype\tItem", "type pa.Item"}}},
        // A variable of a class or interface around (or a parameter around an anonymous or local class) named like
        // a member type that the class inherits is no type: the inherited member type comes before the class
        // around of its name, whether its super class is named or found through the class path.
        {"FieldAroundNamedLikeInheritedMemberType", {"pc/Item.java", "pa/Node.java"}, fieldAround},
        {"FieldAroundNamedLikeInheritedMemberType", {"pc/Item.java"}, fieldAround},
        // The classes a unit declares beside its public one are named by their qualified names, declared before
        // or after the name, from the unit and from another unit of the package.
        {"QualifiedNameOfSecondClassOfUnit", {"pa/K4.java", "pa/U.java"}, secondClassesOfTwoUnits},
        {"QualifiedNameOfSecondClassOfUnit", {"pa/K4.java"}, secondClasses},
        // An inner class that extends the class around it, or a class that does, inherits that class's member
        // type and fields, which hide those of its super class, though that class's body is not yet read whole
        // where the inner class is met.
        {"MemberTypeOfClassAroundInheritedByInnerSubclass", {"p/M.java", "p/J.java"}, innerSubclass},
        {"MemberTypeOfClassAroundInheritedByInnerSubclass", {"p/M.java"}, innerSubclass},
        // An anonymous class's own field, declared further down, comes before a local of its name around it,
        // whatever the local's type, in a method, a constructor, an initializer or a catch clause.
        {"AnonymousClassFieldNamedLikeLocalAround", {"p/A.java", "p/J.java", "p/K.java", "p/S.java"}, localAround},
        {"AnonymousClassFieldNamedLikeLocalAround", {"p/A.java"}, localAround},
        // An anonymous class in a field initializer, a method or an initializer of another sees that one's fields
        // before the parameters of the method around both.
        {"OuterAnonymousClassFieldFromNestedOne", {"p/A.java", "p/J.java", "p/K.java"}, nestedAnonymous},
        {"OuterAnonymousClassFieldFromNestedOne", {"p/A.java"}, nestedAnonymous},
        // A local class sees the parameters and locals of the method around it before the fields the class of
        // that method inherits, and its own fields, declared or inherited, before both.
        {"LocalClassSeesParameterBeforeInheritedFieldAround", {"pa/U.java", "pa/A.java", "pa/J.java"}, localClass},
        {"LocalClassSeesParameterBeforeInheritedFieldAround", {"pa/U.java"}, localClass},
        // A field an anonymous class inherits comes before the locals and parameters around it.
        {"InheritedFieldOfAnonymousClassBeforeLocalAround",
         {"pa/U.java", "pa/A.java", "pa/J.java"},
         inheritedBeforeLocal},
        {"InheritedFieldOfAnonymousClassBeforeLocalAround", {"pa/U.java"}, inheritedBeforeLocal},
        // A local class comes after the member types of the classes declared in its block, inherited ones too.
        {"MemberTypeOfClassBetweenBeforeLocalClassAround", {"p/U.java", "p/A.java"}, localClassAround},
        {"MemberTypeOfClassBetweenBeforeLocalClassAround", {"p/U.java"}, localClassAround},
        // What a class inherits and what its code reaches through a qualifier, by the members' access, where the
        // classes that declare them are sources found through the class path (see ClassFilesNamedInJavasOrder).
        {"PrivateMemberTypeOfSuperClassNotInherited", {"pa/U.java", "pb/V.java"}, privateMemberType},
        {"PrivateMemberTypeOfSuperClassNotInherited",
         {"pb/V.java", "pa/U.java", "pa/A.java", "pa/T.java"},
         privateMemberType},
        {"PackageAccessFieldOfAnotherPackageNotInherited", {"pb/C.java", "pa/C.java"}, packageField},
        {"PackageAccessFieldOfAnotherPackageNotInherited",
         {"pa/C.java", "pb/D.java", "pb/C.java", "pa/A.java"},
         packageField},
        {"PackageAccessMethodOfAnotherPackageNotInherited",
         {"pb/C.java", "pa/D.java"},
         {{"pb/C.java\t5\tcall\tm", "A.java:3 A.m"},
          {"pb/C.java\t6\tcall\tm", "A.java:3 A.m"},
          {"pb/C.java\t7\tcall\tm", "A.java:3 A.m"},
          {"pb/C.java\t9\tcall\tm", "A.java:3 A.m"},
          {"D.java\t5\tcall\tm", "A.java:3 A.m"},
          {"D.java\t6\tcall\tm", "B.java:3 B.m"}}},
        {"ParameterAroundAnonymousClassBesidePackageAccessField",
         {"pb/U.java"},
         {{"U.java\t10\tfield\ty", "A.java:5 A.y"}, {"U.java\t11\tcall\tm", "U.java:6 U.m"}}},
        {"PrivateFieldHidesInheritedFieldFromSubclasses",
         {"pb/U.java", "pa/C.java"},
         {{"U.java\t4\tfield\tx", "I.java:3 I.x"},
          {"U.java\t5\tfield\tx", "A.java:4 A.x"},
          {"U.java\t6\tcall\tm", "A.java:5 A.m"},
          {"C.java\t4\tfield\tx", "I.java:3 I.x"},
          {"C.java\t5\tcall\tm", "A.java:5 A.m"}}},
        {"ProtectedConstructorOfAnotherPackageNotForNew",
         {"pb/U.java"},
         {{"U.java\t5\tctor\tsuper", "A.java:5 A.<init>"},
          {"U.java\t6\tctor\tsuper", "A.java:4 A.<init>"},
          {"U.java\t7\tnew\t<new>", "A.java:4 A.<init>"}}},
        {"ProtectedMemberOfAnotherPackageThroughQualifierNotBelow",
         {"pb/U.java"},
         {{"U.java\t6\tcall\tm", "A.java:6 A.m"},
          {"U.java\t6\tfield\tx", "I.java:3 I.x"},
          {"U.java\t7\tcall\tm", "A.java:5 A.m"},
          {"U.java\t7\tfield\tx", "A.java:4 A.x"},
          {"U.java\t8\tcall\tm", "A.java:5 A.m"},
          {"U.java\t8\tfield\tx", "A.java:4 A.x"},
          {"U.java\t9\tcall\tm", "A.java:5 A.m"},
          {"U.java\t9\tfield\tx", "A.java:4 A.x"},
          {"U.java\t10\tcall\ts", "A.java:7 A.s"}}},
        {"MembersOfAnotherPackageReachedFromClassesAround",
         {"pb/U.java"},
         {{"U.java\t13\tfield\tz", "U.java:8 U.z"},
          {"U.java\t14\tcall\tm", "U.java:9 U.m"},
          {"U.java\t15\tcall\tn", "K.java:8 K.n"},
          {"U.java\t16\tfield\tp", "K.java:6 K.p"},
          {"U.java\t19\tcall\tn", "K.java:8 K.n"},
          {"U.java\t20\tfield\tp", "K.java:6 K.p"},
          {"U.java\t21\tcall\tn", "K.java:9 K.n"},
          {"U.java\t22\tcall\tn", "K.java:8 K.n"}}},
        {"FieldOfAnotherPackageNotInheritedBesidePackageOfItsName",
         {"pb/U.java"},
         {{"U.java\t4\tcall\tabs", "class java.lang.Math.abs(I)I"},
          {"U.java\t6\tcall\tt", "T.java:3 T.t"},
          {"U.java\t9\tcall\tabs", "class java.lang.Math.abs(I)I"},
          {"U.java\t11\tcall\tt", "T.java:3 T.t"}}},
        {"PackageAccessAlongALongChain",
         {"pb/U.java", "pa/V.java", "pa/Chain.java"},
         {{"U.java\t4\tfield\tx", "I.java:4 I.x"},
          {"U.java\t5\tcall\tm", "B0.java:8 B0.m"},
          {"U.java\t6\tcall\tt", "I.java:5 T.t"},
          {"U.java\t9\tfield\tp", "B0.java:10 B0.p"},
          {"U.java\t11\tfield\tx", "I.java:4 I.x"},
          {"U.java\t12\tcall\tm", "B0.java:8 B0.m"},
          {"U.java\t13\tcall\tt", "I.java:5 T.t"},
          {"V.java\t5\tfield\tx", "I.java:4 I.x"},
          {"V.java\t6\tcall\tm", "B0.java:8 B0.m"},
          {"V.java\t7\tcall\tt", "I.java:5 T.t"}}},
        {"MemberTypeOfSubclassReachedFromAnotherPackage",
         {"pb/U.java"},
         {{"U.java\t7\tfield\tw", "I.java:4 T.w"},
          {"U.java\t8\tnew\t<new>", "I.java T"},
          {"U.java\t9\tcall\tm", "I.java:4 T.m"},
          {"U.java\t10\tcall\tm", "I.java:4 T.m"},
          {"U.java\t11\tfield\tw", "I.java:4 T.w"}}},
        {"FieldObscuringPackageBesideFieldOfAnotherPackageNotInherited",
         {"pb/U.java"},
         {{"U.java\t4\tfield\tx", "I.java:3 I.x"}}},
        {"MemberTypeThroughFirstSuperinterfaceThatIsNotAmbiguous",
         {"p/Base.java"},
         {{"Base.java\t7\tcall\tm", "Outer.java:3 Key.m"}, {"Base.java\t9\tcall\tm", "Outer.java:3 Key.m"}}},
        {"FieldBehindInaccessibleMemberClassOfItsName",
         {"pb/U.java"},
         {{"U.java\t4\tfield\tT", "K5.java:3 K5.T"},
          {"U.java\t6\tfield\tT", "K5.java:3 K5.T"},
          {"U.java\t7\tfield\tT", "K5.java:3 K5.T"},
          {"U.java\t8\tfield\tT", "K5.java:3 K5.T"}}},
        {"QualifiedMemberTypeThroughSuperinterfaceBesideInaccessibleMemberClass",
         {"pb/U.java"},
         {{"U.java\t5\tcall\tm", "class ja.JI0$In.m()I"},
          {"U.java\t6\tcall\tm", "class ja.JI0$In.m()I"},
          {"U.java\t10\tcall\tm", "class ja.JI0$In.m()I"}}},
        {"MemberClassOfAClassFileBehindAFieldNotInherited",
         {"pb/Wo.java"},
         {{"Wo.java\t9\tcall\tm", "class jb.Ob$T.m()I"}, {"Wo.java\t14\tcall\tm", "class jb.Ob$T.m()I"}}},
        {"MemberTypesReachedThroughSubclassesAcrossPackages",
         {"pb/U.java"},
         {{"U.java\t4\tcall\tm", "I.java:4 P.m"},
          {"U.java\t5\tcall\tm", "I.java:5 Q.m"},
          {"U.java\t6\tfield\ty", "I.java:6 I.y"},
          {"U.java\t7\tcall\tm", "I.java:4 P.m"}}},
        {"MemberTypeThroughAnAmbiguousInterfaceAfterTheSuperClass",
         {"p/K.java"},
         {{"K.java\t4\tcall\tm", "Outer.java:3 Key.m"}, {"K.java\t5\tcall\tm", "Outer.java:3 Key.m"}}},
        // A local class's field comes before the parameter around it, however many classes lie between.
        {"FieldOfLocalClassSeventyClassesOutBeforeParameter",
         {"p/C0.java"},
         {{"C0.java\t8\tfield\tx", "C0.java:10 L1.x"}}},
        // C.super names the members of C's super class as C's own code sees them.
        {"QualifiedSuperReachesPrivateMethodInOutermostClass",
         {"p/W.java"},
         {{"W.java\t10\tcall\tm", "W.java:7 P.m"}, {"W.java\t11\tcall\tm", "W.java:7 P.m"}}},
        {"QualifiedSuperNamesMembersOfTheSuperClass",
         {"p/S.java"},
         {{"S.java\t7\tfield\tg", "B.java:2 B.g"},
          {"S.java\t8\tfield\tg", "B.java:2 B.g"},
          {"S.java\t9\tcall\tm", "B.java:2 B.m"},
          {"S.java\t11\tfield\tg", "B.java:2 B.g"},
          {"S.java\t12\tcall\tm", "B.java:2 B.m"}}},
        {"QualifiedSuperNamesMembersOfTheSuperClass",
         {"p/W.java"},
         {{"W.java\t6\tfield\tf", "W.java:4 P.f"}, {"W.java\t7\tfield\tf", "W.java:4 P.f"}}},
        {"ProtectedStaticMethodHiddenByOneNotReached",
         {"a/U.java"},
         {{"U.java\t5\tcall\tm", "A.java:3 A.m"}, {"U.java\t6\tcall\tm", "A.java:3 A.m"}}},
        {"PrivateFieldHiderPastSevenClassesOfChain",
         {"pc/Q1.java"},
         {{"Q1.java\t5\tfield\ta", "I2.java:3 I2.a"}, {"Q1.java\t6\tfield\ta", "I2.java:3 I2.a"}}},
        {"PrivateMemberTypeHiderPastSevenClassesOfChain",
         {"pc/Q1.java"},
         {{"Q1.java\t5\ttype\tIn", "type pa.I2$In"},
          {"Q1.java\t6\ttype\tIn", "type pa.I2$In"},
          {"Q1.java\t6\tcall\tk", "I2.java:4 In.k"}}},
        {"InterfaceNamedAgainBelowPrivateHidersAlongAChain",
         {"pc/Q.java"},
         {{"Q.java\t5\tfield\ta", "J.java:3 J.a"},
          {"Q.java\t6\tfield\tb", "J.java:4 J.b"},
          {"Q.java\t7\tfield\ta", "J.java:3 J.a"}}},
        {"ProtectedStaticMethodThroughClassFileBetweenSources",
         {"pa/K14.java"},
         {{"K14.java\t5\tcall\tg", "K0.java:3 K0.g"}, {"K14.java\t6\tcall\tg", "K0.java:3 K0.g"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        fs::path root = fs::path(BM_SOURCE_DIR) / "tests" / "resolve" / c.fixture;
        bmtest::TempDir folder("resolve_named_some");
        fs::path sources = fs::path(folder.path()) / "src";
        std::vector<std::string> library;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".java")
                continue;
            std::string relative = entry.path().lexically_relative(root).generic_string();
            if (relative.compare(0, 4, "jar/") == 0) {
                library.push_back(entry.path().string());
                continue;
            }
            fs::create_directories((sources / relative).parent_path());
            fs::copy_file(entry.path(), sources / relative);
        }
        std::sort(library.begin(), library.end());
        CompiledLibrary compiled;
        if (!library.empty()) {
            compiled =
                compileLibrary(folder, library, "lib.jar", "7", c.besideSources ? sources.string() : std::string());
            ASSERT_FALSE(compiled.jar.empty());
        }
        std::vector<fs::path> named;
        for (const std::string& file : c.named)
            named.push_back(sources / file);
        for (const FileOrder& order : fileOrders(named)) {
            SCOPED_TRACE(order.name);
            for (bool classFolder : {false, true}) {
                if (classFolder && library.empty())
                    continue;
                SCOPED_TRACE(classFolder ? "class folder" : "jar");
                std::string classPath = jdkClassJar();
                if (!library.empty())
                    classPath += ":" + (classFolder ? compiled.classes : compiled.jar);
                classPath += ":" + sources.string();
                ResolvedFiles run = resolveFiles(order.files, classPath, classFolder);
                EXPECT_TRUE(run.parsed);
                EXPECT_EQ(messageTexts(run), std::vector<std::string>{});
                expectJavacBindings(run, c.bindings);
            }
        }
    }
}

// A type name binds by the one lookup of type names wherever it stands: a throws clause (of a method, a
// constructor, an interface method, a method of an anonymous, local or member class), the type of a field, local,
// parameter or method, a cast, instanceof, a class literal, a catch parameter, an array type, extends and
// implements. Each place is shown with a qualified name the parser left to the resolver (the class's super
// class is a source class), with a source class of another unit, and with a class of the unit's package that
// hides java.lang's. The fixture's unit is resolved alone (the other sources found on the class path) and with
// every source of the fixture, in every order; the unit's dump at each row's line holds the row's line, as
// javac binds the name.
TEST(ResolveClassPath, TypeNamesBindWhereverTheyStand)
{
    struct Row {
        std::string place;
        int line;
        std::string dumped;  // a whole line of the unit's dump, blanks around it left out
    };
    struct Case {
        const char* fixture;
        const char* unit;  // below the fixture's folder
        std::vector<Row> rows;
    };
    // The fixtures of every place share one layout: the class type stands for the exception class, face for
    // the interface, as the dump writes them.
    auto everyPlace = [](const std::string& type, const std::string& face) {
        return std::vector<Row>{
            {"field", 6, "FieldDecl field : " + type + " @6 in=C"},
            {"array field", 7, "FieldDecl fields : " + type + "[] @7 in=C"},
            {"constructor throws", 9, type},
            {"return", 12, "NamedFunctionDecl ret returns " + type + " @12-14 in=C"},
            {"method throws", 12, type},
            {"parameter", 16, "ParmDecl e : " + type + " @16"},
            {"array parameter", 16, "ParmDecl es : " + type + "[] @16"},
            {"throws after parameters", 19, type},
            {"local", 20, "VarDecl local : " + type + " @20"},
            {"array creation", 21,
             "init: NewExpr : " + type + "[(IntConstant)] constructor=null " + type + "[(IntConstant)]"},
            {"cast", 22, "init: CastExpr : " + type + " to " + type},
            {"array cast", 23, "init: CastExpr : " + type + "[] to " + type + "[]"},
            {"instanceof", 24, "typeref " + type},
            {"array instanceof", 25, "type " + type + "[]"},
            {"class literal", 26, "init: ClassObjectDecl " + type + ".class @26"},
            {"array class literal", 27, "init: ClassObjectDecl " + type + "[].class @27"},
            {"catch parameter", 30, "param: ParmDecl caught : " + type + " @30"},
            {"anonymous class method throws", 33, type},
            {"local class method throws", 37, type},
            {"extends", 42, "LocalClass Sub @42-45 super=" + type + " in=C package=p"},
            {"implements", 42, face},
            {"member class method throws", 43, type},
            {"interface extends", 47, face},
            {"interface method throws", 48, type},
        };
    };
    const std::vector<Case> cases = {
        {"QualifiedTypeInThrowsBesideSourceSuper", "p/C.java", {{"throws", 6, "io.class:IOException"}}},
        {"SourceExceptionOfAnotherUnitInThrows", "p/C.java", {{"throws", 5, "E"}}},
        {"OwnPackageClassHidesJavaLangInThrows", "p/G.java", {{"throws", 6, "IllegalArgumentException"}}},
        {"QualifiedTypeNamesInEveryTypePosition", "p/C.java",
         everyPlace("io.class:IOException", "io.class:Serializable")},
        {"SourceTypesOfAnotherUnitInEveryTypePosition", "p/C.java", everyPlace("E", "I")},
        {"OwnPackageTypesHideJavaLangInEveryTypePosition", "p/C.java",
         everyPlace("IllegalArgumentException", "Runnable")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        fs::path root = fs::path(BM_SOURCE_DIR) / "tests" / "resolve" / c.fixture;
        std::string unit = (root / c.unit).string();
        std::vector<fs::path> every;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().extension() == ".java")
                every.push_back(entry.path());
        std::sort(every.begin(), every.end());
        for (const std::vector<fs::path>& named : {std::vector<fs::path>{unit}, every}) {
            SCOPED_TRACE(named.size() == 1 ? "the unit named" : "every source named");
            for (const FileOrder& order : fileOrders(named)) {
                SCOPED_TRACE(order.name);
                ResolvedFiles run = resolveFiles(order.files, jdkClassJar() + ":" + root.string());
                EXPECT_TRUE(run.parsed);
                EXPECT_EQ(messageTexts(run), std::vector<std::string>{});
                std::string tree = treeOf(run, unit);
                std::map<int, std::vector<std::string>> bySource = dumpLinesBySourceLine(tree);
                for (const Row& row : c.rows) {
                    const std::vector<std::string>& lines = bySource[row.line];
                    bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                        size_t first = line.find_first_not_of(' ');
                        return first != std::string::npos && line.substr(first) == row.dumped;
                    });
                    EXPECT_TRUE(found) << row.place << " at line " << row.line << ": no dump line \"" << row.dumped
                                       << "\"; the unit's dump:\n"
                                       << tree;
                }
            }
        }
    }
}

// Inside a class whose superclass is parsed later, the class's own name is left to the resolver (a member
// type the class inherits could hide it). It still names the class: a source of that name at the top of
// another class-path folder (here one that does not parse) is never brought in.
TEST(ResolveClassPath, OwnNameLeftToTheResolverBringsInNoSourceOfThatName)
{
    bmtest::TempDir folder("resolve_own_name_left");
    std::string own = folder.write("r1/p/S.java", "package p;\n"
                                                  "public class S extends T {\n"
                                                  "    S make() { return new S(); }\n"
                                                  "}\n");
    std::string super = folder.write("r1/p/T.java", "package p;\n"
                                                    "public class T { }\n");
    folder.write("r2/S.java", "import java.io.*\n"
                              "public class S { }\n");
    std::string classPath = jdkClassJar() + ":" + (folder / "r1") + ":" + (folder / "r2");
    for (const std::vector<fs::path>& files : {std::vector<fs::path>{own, super}, {super, own}}) {
        SCOPED_TRACE("first " + files[0].string());
        ResolvedFiles run = resolveFiles(files, classPath);
        EXPECT_TRUE(run.parsed);
        EXPECT_EQ(messageTexts(run), std::vector<std::string>{});
        EXPECT_EQ(run.units.size(), 2u);
        EXPECT_NE(treeOf(run, own).find("NewExpr : S constructor"), std::string::npos) << treeOf(run, own);
    }
}

// A type name behind a variable named like its package (a.b.C beside a local a, pc.String beside a field pc)
// brings in the type's source from the class path, as the same name does where no variable hides the package.
TEST(ResolveClassPath, TypeNameBehindVariableBringsInItsSource)
{
    bmtest::TempDir folder("resolve_behind_variable");
    std::string use = folder.write("p/K.java", "package p;\n"
                                               "public class K {\n"
                                               "    static K pc;\n"
                                               "    int u(Object o) {\n"
                                               "        K a = null;\n"
                                               "        a.b.C w = null;\n"
                                               "        return w.m() + ((pc.String) o).m();\n"
                                               "    }\n"
                                               "}\n");
    folder.write("a/b/C.java", "package a.b;\n"
                               "public class C { public int m() { return 1; } }\n");
    folder.write("pc/String.java", "package pc;\n"
                                   "public class String { public int m() { return 2; } }\n");
    ResolvedFiles run = resolveFiles({use}, jdkClassJar() + ":" + folder.path());
    EXPECT_TRUE(run.parsed);
    EXPECT_EQ(messageTexts(run), std::vector<std::string>{});
    EXPECT_EQ(run.units.size(), 3u);
    std::string bindings;
    for (const std::string& listed : run.bindings)
        bindings += listed;
    for (const char* target : {"a/b/C.java:2 C.m\n", "pc/String.java:2 String.m\n"})
        EXPECT_NE(bindings.find(target), std::string::npos) << target << "; the bindings:\n" << bindings;
}

// Sources the run finds through the class path, as javac finds them on its source path: only some of a
// fixture's files are named, every other one is found where a name needs it (its folder is on the class
// path), and where the fixture has a folder jar/ its sources are compiled into a jar on the class path. A
// name the parser leaves to the resolver (a class around it has a super type not parsed yet) still brings
// in the source of its class: p.C.k() and a field of type p.C, where p/C.java is not named, and a member
// class's super class p.S only a source declares, which the overload chosen for its instance depends on.
// Each binding is javac's (the named files compiled with the fixture's folder on the class path), in every
// order of the named files.
TEST(ResolveClassPath, SourcesFoundThroughTheClassPath)
{
    struct Binding {
        std::string at;      // file, line, kind and name
        std::string target;  // the end of the listed target
    };
    struct Case {
        const char* fixture;
        std::vector<std::string> named;  // below the fixture's folder
        std::vector<std::string> found;  // sources not named that the run parses
        std::vector<Binding> bindings;
    };
    const std::vector<Case> cases = {
        {"SourceOnClassPathNamedByItsPackage",
         {"pc/Base.java", "pc/J.java"},
         {"pa/C.java"},
         {{"Base.java\t6\tcall\tk", "pa/C.java:3 C.k"}}},
        {"SourceOnClassPathFieldType",
         {"pc/Base.java", "pc/J.java"},
         {"pa/C.java"},
         {{"Base.java\t7\tfield\tf", "pc/Base.java:5 Base.f"}, {"Base.java\t7\tcall\tk", "pa/C.java:3 C.k"}}},
        {"SourceOnClassPathSuperClassOfMemberClass",
         {"pa/U.java", "pb/V.java"},
         {"pd/S.java"},
         {{"V.java\t7\tfield\tx", "pd/S.java:3 S.x"},
          {"V.java\t7\tcall\thashCode", "class java.lang.Object.hashCode()I"}}},
        {"SourceOnClassPathSuperClassChoosesOverload",
         {"pa/B.java", "pa/W.java", "pb/V.java", "pc/T.java"},
         {"pd/S.java"},
         {{"T.java\t5\tcall\tzm", "pa/B.java:4 B.zm"}, {"T.java\t5\tnew\t<new>", "pb/V.java N"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        fs::path root = fs::path(BM_SOURCE_DIR) / "tests" / "resolve" / c.fixture;
        bmtest::TempDir folder("resolve_sources_found");
        std::string classPath = jdkClassJar() + ":" + root.string();
        if (fs::is_directory(root / "jar")) {
            std::vector<std::string> library;
            for (const auto& entry : fs::recursive_directory_iterator(root / "jar"))
                if (entry.is_regular_file() && entry.path().extension() == ".java")
                    library.push_back(entry.path().string());
            std::sort(library.begin(), library.end());
            CompiledLibrary compiled = compileLibrary(folder, library, "lib.jar", "7");
            ASSERT_FALSE(compiled.jar.empty());
            classPath = jdkClassJar() + ":" + compiled.jar + ":" + root.string();
        }
        std::vector<fs::path> named;
        for (const std::string& file : c.named)
            named.push_back(root / file);
        for (const FileOrder& order : fileOrders(named)) {
            SCOPED_TRACE(order.name);
            ResolvedFiles run = resolveFiles(order.files, classPath);
            EXPECT_TRUE(run.parsed);
            EXPECT_EQ(messageTexts(run), std::vector<std::string>{});
            for (const std::string& file : c.found)
                EXPECT_NE(treeOf(run, (root / file).string()), "") << file << " was not parsed";
            std::vector<std::string> lines;
            for (const std::string& listed : run.bindings) {
                std::istringstream in(listed);
                for (std::string line; std::getline(in, line);)
                    lines.push_back(line);
            }
            std::string shown;
            for (const std::string& line : lines)
                shown += "\n    " + line;
            for (const Binding& expected : c.bindings) {
                bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                    return line.find(expected.at + "\t") != std::string::npos &&
                           line.size() >= expected.target.size() &&
                           line.compare(line.size() - expected.target.size(), std::string::npos, expected.target) == 0;
                });
                EXPECT_TRUE(found) << expected.at << " ... " << expected.target << "; the bindings:" << shown;
            }
        }
    }
}

// A source the resolver brings in for a name the parser left (pa.C.k() while the super class J is not parsed
// yet) that does not parse fails the run, as a source the parser brings in does: the parser's message names the
// file, and no crash follows. With J parsed first the parser meets the name itself.
TEST(ResolveClassPath, SourceBroughtInByTheResolverThatDoesNotParseFailsTheRun)
{
    bmtest::TempDir folder("resolve_source_not_parsed");
    std::string base = folder.write("pc/Base.java", "package pc;\n"
                                                    "public class Base extends J {\n"
                                                    "    void t() { pa.C.k(); }\n"
                                                    "}\n");
    std::string super = folder.write("pc/J.java", "package pc;\n"
                                                  "public class J { }\n");
    std::string broken = folder.write("pa/C.java", "package pa;\n"
                                                   "public class C {\n"
                                                   "    public static void k() { int }\n"
                                                   "}\n");
    for (const std::vector<fs::path>& files : {std::vector<fs::path>{base, super}, {super, base}}) {
        SCOPED_TRACE("first " + files[0].string());
        ResolvedFiles run = resolveFiles(files, jdkClassJar() + ":" + folder.path());
        EXPECT_FALSE(run.parsed);
        ASSERT_EQ(run.units.size(), 3u);
        EXPECT_EQ(run.units[2], broken);
        bool named = std::any_of(run.messages.begin(), run.messages.end(), [&](const PostedMessage& message) {
            return message.kind == "JavaParserMessage" && message.file == broken && message.line == "3";
        });
        EXPECT_TRUE(named) << "no parser message located in " << broken;
    }
}

// Package p lies in several class-path folders, two of which hold a class Y (a source, or a class file javac
// made, with fields v and w<k> in the k-th of them): the class file of the folder first on the class path wins,
// a class file anywhere comes before every source, and a source beside a class file is not parsed; of two
// sources one is parsed, the same whatever the number of folders and the order of the files. Alike where the
// parser binds p.Y (a field's type) and where it leaves p.Y to the resolver (a call in a class whose super
// class is not parsed yet); with few folders, which are walked, and with many, which are kept listed.
TEST(ResolveClassPath, ClassInSeveralFoldersOfAPackage)
{
    struct Case {
        const char* name;
        std::vector<int> sources;     // folders holding p/Y.java
        std::vector<int> classFiles;  // folders holding p/Y.class
        int chosen;                   // the k whose Y the names bind; 0: the same in every run
        bool parsed;                  // whether its source is parsed
    };
    const std::vector<Case> cases = {
        {"TwoSources", {1, 2}, {}, 0, true},
        {"TwoClassFiles", {}, {1, 2}, 1, false},
        {"ClassFileBeforeLaterSource", {2}, {1}, 1, false},
        {"ClassFileAfterEarlierSource", {1}, {2}, 2, false},
        {"SourceBesideItsClassFile", {1, 2}, {1}, 1, false},
    };
    auto text = [](int k) {
        return "package p;\npublic class Y { public static int v; public static int w" + std::to_string(k) + "; }\n";
    };
    // Each Y's class file, made once and copied where a row wants it.
    bmtest::TempDir compiled("resolve_class_in_folders_y");
    for (int k : {1, 2}) {
        std::string source = compiled.write("y" + std::to_string(k) + "/Y.java", text(k));
        std::string command = "javac -nowarn --release 8 -d '" + (compiled / ("c" + std::to_string(k))) + "' '" +
                              source + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::map<std::string, int> chosenIn;  // by row, the k chosen first
    for (int folders : {3, 12}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(folders) + " folders");
            bmtest::TempDir folder("resolve_class_in_folders");
            std::string classPath = jdkClassJar() + ":" + (folder / "src");
            // The folders of Y are spread over the class path: the first, the middle and the last.
            auto place = [folders](int k) { return k == 1 ? 0 : folders - 1; };
            for (int k = 0; k < folders; ++k) {
                folder.write("f" + std::to_string(k) + "/p/X" + std::to_string(k) + ".java",
                             "package p;\npublic class X" + std::to_string(k) + " { }\n");
                classPath += ":" + (folder / ("f" + std::to_string(k)));
            }
            for (int k : c.sources)
                folder.write("f" + std::to_string(place(k)) + "/p/Y.java", text(k));
            for (int k : c.classFiles) {
                fs::create_directories(folder / ("f" + std::to_string(place(k)) + "/p"));
                fs::copy_file(compiled / ("c" + std::to_string(k) + "/p/Y.class"),
                              folder / ("f" + std::to_string(place(k)) + "/p/Y.class"));
            }
            std::string use = folder.write("src/u/U.java", "package u;\n"
                                                           "class U extends W {\n"
                                                           "    p.Y y;\n"
                                                           "    int f() { return p.Y.v + p.Y.w1 + p.Y.w2; }\n"
                                                           "}\n");
            std::string super = folder.write("src/u/W.java", "package u;\nclass W { }\n");
            for (const std::vector<fs::path>& files : {std::vector<fs::path>{use, super}, {super, use}}) {
                SCOPED_TRACE("first " + files[0].string());
                ResolvedFiles run = resolveFiles(files, classPath, true);
                EXPECT_TRUE(run.parsed);
                std::string bindings;
                for (const std::string& listed : run.bindings)
                    bindings += listed;
                std::string units;
                for (const std::string& unit : run.units)
                    units += unit + "\n";
                auto bound = [&bindings](int k) {
                    std::string field = "\tfield\tw" + std::to_string(k) + "\t";
                    size_t at = bindings.find(field);
                    return at != std::string::npos && bindings.compare(at + field.size(), 10, "unresolved") != 0;
                };
                int chosen = c.chosen != 0 ? c.chosen : chosenIn.try_emplace(c.name, bound(1) ? 1 : 2).first->second;
                for (int k : {1, 2}) {
                    EXPECT_EQ(bound(k), k == chosen) << "w" << k << "; the bindings:\n" << bindings;
                    bool listed = units.find("/f" + std::to_string(place(k)) + "/p/Y.java") != std::string::npos;
                    EXPECT_EQ(listed, c.parsed && k == chosen) << "the units:\n" << units;
                }
            }
        }
    }
}

}  // namespace
