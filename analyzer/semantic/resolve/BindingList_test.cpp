// The binding listing's type names: every class or interface written in a type position, listed with the class
// it names as javac binds it (the lines expected are javac's, from tests/bindings/JavacBindings.java, at the
// lines the listing gives), whatever the order of the files and whether a file is named or found through the
// class path.
#include <gtest/gtest.h>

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

const char* const ShapesSource =
    "package p;\n"
    "\n"
    "import java.io.IOException;\n"
    "import java.util.*;\n"
    "\n"
    "public class Shapes extends AbstractList implements Cloneable, java.io.Serializable {\n"
    "    static class Node { }\n"
    "    interface Visitor { class Step { } }\n"
    "    Node head;\n"
    "    java.util.Hashtable table, tables[];\n"
    "    int count;\n"
    "    Map.Entry entry;\n"
    "\n"
    "    public Object get(int i) { return null; }\n"
    "    public int size() { return 0; }\n"
    "\n"
    "    Visitor.Step step(String name, Shapes.Node node, int[] sizes) throws IOException, "
    "java.io.EOFException {\n"
    "        Object o = (Object) name;\n"
    "        if (o instanceof String[]) { }\n"
    "        Class c = Node.class;\n"
    "        Class d = int.class;\n"
    "        Class e = java.util.List[].class;\n"
    "        try {\n"
    "            new java.util.ArrayList();\n"
    "        } catch (RuntimeException ex) {\n"
    "            throw new IOException();\n"
    "        }\n"
    "        Runnable r = new Runnable() { public void run() { } };\n"
    "        Object t = new Thread() { };\n"
    "        class Local extends Object { Local self; }\n"
    "        Local l = new Local();\n"
    "        Object[][] grid = new Object[2][];\n"
    "        Visitor v = new Visitor() { };\n"
    "        return null;\n"
    "    }\n"
    "}\n";

const char* const OtherSource = "package p;\n"
                                "\n"
                                "interface Other extends Comparable, Shapes.Visitor {\n"
                                "    Shapes.Visitor.Step next(Other other) throws Exception;\n"
                                "}\n";

// javac's type names of Shapes.java, in the order it meets them: the header's, a field's (a source member
// class, a qualified class-file class twice for two declarators, a class file's member class), a return
// type's (a member class of a member interface of the class), the parameters' (int[] names none), the
// throws list's, then the body's: a local's type, a cast, instanceof (an array's element class), class
// literals (none for int.class), a catch parameter, new (a class, an anonymous class's interface and
// class, a local class), an array creation and an anonymous class of a member interface the parser has met.
// Node's and Local's super class Object is written only for Local. A local class is named by the classes
// around it, without javac's number.
const std::vector<std::string> ShapesTypes = {
    "p/Shapes.java\t6\ttype\tAbstractList\ttype java.util.AbstractList",
    "p/Shapes.java\t6\ttype\tCloneable\ttype java.lang.Cloneable",
    "p/Shapes.java\t6\ttype\tSerializable\ttype java.io.Serializable",
    "p/Shapes.java\t9\ttype\tNode\ttype p.Shapes$Node",
    "p/Shapes.java\t10\ttype\tHashtable\ttype java.util.Hashtable",
    "p/Shapes.java\t10\ttype\tHashtable\ttype java.util.Hashtable",
    "p/Shapes.java\t12\ttype\tEntry\ttype java.util.Map$Entry",
    "p/Shapes.java\t14\ttype\tObject\ttype java.lang.Object",
    "p/Shapes.java\t17\ttype\tStep\ttype p.Shapes$Visitor$Step",
    "p/Shapes.java\t17\ttype\tString\ttype java.lang.String",
    "p/Shapes.java\t17\ttype\tNode\ttype p.Shapes$Node",
    "p/Shapes.java\t17\ttype\tIOException\ttype java.io.IOException",
    "p/Shapes.java\t17\ttype\tEOFException\ttype java.io.EOFException",
    "p/Shapes.java\t18\ttype\tObject\ttype java.lang.Object",
    "p/Shapes.java\t18\ttype\tObject\ttype java.lang.Object",
    "p/Shapes.java\t19\ttype\tString\ttype java.lang.String",
    "p/Shapes.java\t20\ttype\tClass\ttype java.lang.Class",
    "p/Shapes.java\t20\ttype\tNode\ttype p.Shapes$Node",
    "p/Shapes.java\t21\ttype\tClass\ttype java.lang.Class",
    "p/Shapes.java\t22\ttype\tClass\ttype java.lang.Class",
    "p/Shapes.java\t22\ttype\tList\ttype java.util.List",
    "p/Shapes.java\t24\ttype\tArrayList\ttype java.util.ArrayList",
    "p/Shapes.java\t25\ttype\tRuntimeException\ttype java.lang.RuntimeException",
    "p/Shapes.java\t26\ttype\tIOException\ttype java.io.IOException",
    "p/Shapes.java\t28\ttype\tRunnable\ttype java.lang.Runnable",
    "p/Shapes.java\t28\ttype\tRunnable\ttype java.lang.Runnable",
    "p/Shapes.java\t29\ttype\tObject\ttype java.lang.Object",
    "p/Shapes.java\t29\ttype\tThread\ttype java.lang.Thread",
    "p/Shapes.java\t30\ttype\tObject\ttype java.lang.Object",
    "p/Shapes.java\t30\ttype\tLocal\ttype p.Shapes$Local",
    "p/Shapes.java\t31\ttype\tLocal\ttype p.Shapes$Local",
    "p/Shapes.java\t31\ttype\tLocal\ttype p.Shapes$Local",
    "p/Shapes.java\t32\ttype\tObject\ttype java.lang.Object",
    "p/Shapes.java\t32\ttype\tObject\ttype java.lang.Object",
    "p/Shapes.java\t33\ttype\tVisitor\ttype p.Shapes$Visitor",
    "p/Shapes.java\t33\ttype\tVisitor\ttype p.Shapes$Visitor",
};

// An interface's extends list (a source member interface by its qualified name), a return type naming a
// member class through two source types, the interface itself as a parameter's type, a throws list.
const std::vector<std::string> OtherTypes = {
    "p/Other.java\t3\ttype\tComparable\ttype java.lang.Comparable",
    "p/Other.java\t3\ttype\tVisitor\ttype p.Shapes$Visitor",
    "p/Other.java\t4\ttype\tStep\ttype p.Shapes$Visitor$Step",
    "p/Other.java\t4\ttype\tOther\ttype p.Other",
    "p/Other.java\t4\ttype\tException\ttype java.lang.Exception",
};

// The lines of one kind of each unit's listing, the folder left out of the file names.
std::map<std::string, std::vector<std::string>> kindLines(const ResolvedFiles& run, const std::string& folder,
                                                          const std::string& kind = "type")
{
    std::map<std::string, std::vector<std::string>> lines;
    std::string prefix = folder + "/";
    for (size_t i = 0; i < run.units.size(); ++i) {
        std::istringstream in(run.bindings[i]);
        for (std::string line; std::getline(in, line);) {
            if (line.find("\t" + kind + "\t") == std::string::npos)
                continue;
            if (line.compare(0, prefix.size(), prefix) == 0)
                line.erase(0, prefix.size());
            lines[fs::path(run.units[i]).lexically_relative(folder).generic_string()].push_back(line);
        }
    }
    return lines;
}

TEST(BindingList, TypeNamesAsJavacBindsThemInEveryOrder)
{
    bmtest::TempDir folder("binding_list_types");
    std::vector<fs::path> files = {folder.write("p/Shapes.java", ShapesSource),
                                   folder.write("p/Other.java", OtherSource)};
    for (const FileOrder& order : fileOrders(files)) {
        SCOPED_TRACE(order.name);
        ResolvedFiles run = resolveFiles(order.files, jdkClassJar() + ":" + folder.path());
        EXPECT_TRUE(run.parsed);
        EXPECT_TRUE(run.messages.empty());
        std::map<std::string, std::vector<std::string>> lines = kindLines(run, folder.path());
        EXPECT_EQ(lines["p/Shapes.java"], ShapesTypes);
        EXPECT_EQ(lines["p/Other.java"], OtherTypes);
        // An anonymous class is named by the interface it implements, also one whose class the parser made
        // with Object as super class and the interface in its implements list.
        EXPECT_EQ(kindLines(run, folder.path(), "new")["p/Shapes.java"],
                  (std::vector<std::string>{
                      "p/Shapes.java\t24\tnew\t<new>\tclass java.util.ArrayList.<init>()V",
                      "p/Shapes.java\t26\tnew\t<new>\tclass java.io.IOException.<init>()V",
                      "p/Shapes.java\t28\tnew\t<new>\tanon java.lang.Runnable",
                      "p/Shapes.java\t29\tnew\t<new>\tanon java.lang.Thread",
                      "p/Shapes.java\t31\tnew\t<new>\tdefault " + folder.path() + "/p/Shapes.java Local",
                      "p/Shapes.java\t33\tnew\t<new>\tanon Visitor",
                  }));
    }
}

// With only Other.java named, Shapes.java is found through the class path: Other's type names are the same.
TEST(BindingList, TypeNamesOfANamedFileWithTheRestFoundThroughTheClassPath)
{
    bmtest::TempDir folder("binding_list_types_some");
    folder.write("p/Shapes.java", ShapesSource);
    std::string other = folder.write("p/Other.java", OtherSource);
    ResolvedFiles run = resolveFiles({other}, jdkClassJar() + ":" + folder.path());
    EXPECT_TRUE(run.parsed);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(kindLines(run, folder.path())["p/Other.java"], OtherTypes);
}

}  // namespace
