// Class bodies resolved once per run, each in its own unit's context: the trees (types and bindings) and
// the warnings are those of a run in which every resolver resolves again every body it reaches (still in
// the body's own unit's context), where a warning is posted by every resolver that meets it. Projects of
// several packages, with warnings, and with classes both parsed and compiled on the class path, the
// resolver and rule fixtures resolved together, and a class reached from units with other imports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ResolveTestRun.h"
#include "ResolveTestSupport.h"
#include "ResolveVisitor.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    std::string trees;                  // every unit's resolved tree
    std::vector<std::string> messages;  // kind, line and text of every message, in posting order
    long resolved = 0;                  // class bodies resolved
};

Outcome resolveRun(const std::vector<fs::path>& files, const std::string& classPath, bool once)
{
    ResolveVisitor::setBodyReuse(once);
    long resolvedBefore = ResolveVisitor::bodiesResolved();
    ResolvedFiles run = resolveFiles(files, classPath);
    ResolveVisitor::setBodyReuse(true);
    Outcome outcome;
    for (size_t i = 0; i < run.units.size(); ++i)
        outcome.trees += "== " + run.units[i] + "\n" + run.trees[i];
    for (const PostedMessage& message : run.messages)
        outcome.messages.push_back(message.kind + " " + message.line + ": " + message.text);
    outcome.resolved = ResolveVisitor::bodiesResolved() - resolvedBefore;
    return outcome;
}

// The distinct messages, sorted.
std::vector<std::string> distinct(std::vector<std::string> messages)
{
    std::sort(messages.begin(), messages.end());
    messages.erase(std::unique(messages.begin(), messages.end()), messages.end());
    return messages;
}

// A body is resolved by the walk of its own unit only (another unit that names its class resolves the
// header): the same bodies are resolved in both runs, each once.
void expectSameOutcome(const std::vector<fs::path>& files, const std::string& classPath)
{
    Outcome once = resolveRun(files, classPath, true);
    Outcome again = resolveRun(files, classPath, false);
    EXPECT_EQ(once.resolved, again.resolved);
    // Again, a warning is posted by every resolver that resolves its body; once, by one.
    EXPECT_EQ(distinct(once.messages), distinct(again.messages));
    EXPECT_LE(once.messages.size(), again.messages.size());
    // Whole dumps are long: show the first differing line.
    if (once.trees != again.trees) {
        size_t at = std::mismatch(once.trees.begin(), once.trees.end(), again.trees.begin(), again.trees.end()).first -
                    once.trees.begin();
        size_t from = once.trees.rfind('\n', at);
        from = from == std::string::npos ? 0 : from + 1;
        ADD_FAILURE() << "trees differ at: " << once.trees.substr(from, 200)
                      << "\nresolved again: " << again.trees.substr(from, 200);
    }
}

class TempProject {
public:
    fs::path write(const std::string& name, const std::string& text)
    {
        fs::path file = root() / "src" / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
        files_.push_back(file);
        return file;
    }
    fs::path root() const { return folder_.path(); }
    const std::vector<fs::path>& files() const { return files_; }

private:
    bmtest::TempDir folder_{"resolve_once"};
    std::vector<fs::path> files_;
};

// Two packages whose classes use one another across files, a class nested in another, an anonymous class,
// overloads, and a class with names no class path has (warnings).
void writeShapes(TempProject& project)
{
    project.write("p/Shape.java", R"(package p;
public abstract class Shape {
    protected String name;
    public abstract double area();
    public String describe() { return name + " " + area(); }
    public Shape larger(Shape other) { return other.area() > area() ? other : this; }
    public Shape larger(Circle other) { return other; }
}
)");
    project.write("p/Circle.java", R"(package p;
import java.util.ArrayList;
import java.util.List;
public class Circle extends Shape {
    double r;
    public Circle(double r) { this.r = r; name = "circle"; }
    public double area() { return Math.PI * r * r; }
    public List grow(int n) {
        List out = new ArrayList();
        for (int i = 0; i < n; i++)
            out.add(new Circle(r + i));
        return out;
    }
    public Square asSquare() { return new Square(Math.sqrt(area())); }
    public static class Ring extends Circle {
        Circle inner;
        public Ring(double r, Circle inner) { super(r); this.inner = inner; }
        public double area() { return super.area() - inner.area(); }
    }
}
)");
    project.write("p/Square.java", R"(package p;
public class Square extends Shape {
    double side;
    public Square(double side) { this.side = side; name = "square"; }
    public double area() { return side * side; }
    public Circle inscribed() { return new Circle(side / 2); }
    public Comparable byArea() {
        return new Comparable() {
            public int compareTo(Object o) { return (int) (area() - ((Shape) o).area()); }
        };
    }
}
)");
    project.write("p/Twin.java", R"(package p;
public class Twin {
    public Shape pick(Shape a, Shape b) { return a.larger(b); }
    public static Twin make() { return new Twin(); }
}
)");
    project.write("q/Use.java", R"(package q;
import p.*;
public class Use {
    protected Shape s = new Circle(1);
    double total() {
        Twin t = Twin.make();
        return t.pick(s, new Square(2)).area() + s.area() + new Circle.Ring(3, new Circle(1)).area();
    }
}
)");
    project.write("q/Broken.java", R"(package q;
import p.Square;
public class Broken {
    public Object broken(Square s) { Missing m = null; return m.value(s.inscribed(), nothing); }
}
)");
    project.write("q/Other.java", R"(package q;
import p.Circle;
import p.Twin;
public class Other extends Use {
    Circle c() { return (Circle) Twin.make().pick(new Circle(2), s); }
    String text() { return s.describe() + c().asSquare().inscribed().describe(); }
}
)");
}

TEST(ResolveOnce, ProjectResolvesAsWhenEveryBodyIsResolvedAgain)
{
    TempProject project;
    writeShapes(project);
    std::string sources = (project.root() / "src").string();
    expectSameOutcome(project.files(), jdkClassJar() + ":" + sources);
}

// The package's classes compiled by javac are on the class path before and after their sources: names
// bound to a compiled class in one unit may be bound to the parsed class by another's imports.
TEST(ResolveOnce, ClassesBothCompiledAndParsedResolveAsWhenEveryBodyIsResolvedAgain)
{
    TempProject project;
    writeShapes(project);
    fs::path classes = project.root() / "classes";
    fs::path sources = project.root() / "src";
    std::string command = "javac -nowarn --release 8 -d '" + classes.string() + "'";
    for (const char* name : {"Shape", "Circle", "Square", "Twin"})
        command += " '" + (sources / "p" / (std::string(name) + ".java")).string() + "'";
    command += " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_TRUE(fs::exists(classes / "p" / "Twin.class"));
    expectSameOutcome(project.files(), jdkClassJar() + ":" + sources.string() + ":" + classes.string());
    expectSameOutcome(project.files(), jdkClassJar() + ":" + classes.string() + ":" + sources.string());
}

// A class first named where types are inhibited (an interface's method) gets its header only, and so it
// does when named later in a method body: its body is resolved by its own declaration; the warning in its
// super class's body is posted once.
TEST(ResolveOnce, ClassNamedFirstWhereTypesAreInhibitedGetsItsBodyLater)
{
    TempProject project;
    project.write("h/A.java", "package h;\npublic interface A { C make(); }\n");
    project.write("h/C.java", "package h;\npublic class C extends D { }\n");
    project.write("h/D.java", "package h;\npublic class D { void f() { Unknown u = null; } }\n");
    project.write("h/U.java", "package h;\npublic class U { int g() { C c = null; return 1; } }\n");
    std::string sources = (project.root() / "src").string();
    expectSameOutcome(project.files(), jdkClassJar() + ":" + sources);
}

// Every resolver and rule fixture in one run: many small classes, some of one name in several files, and
// every warning of the resolution pass.
TEST(ResolveOnce, FixturesResolvedTogetherAsWhenEveryBodyIsResolvedAgain)
{
    std::vector<fs::path> files;
    for (const char* dir : {"tests/resolve", "tests/rules"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(BM_SOURCE_DIR) / dir))
            if (entry.path().extension() == ".java")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 50u);
    expectSameOutcome(files, jdkClassJar());
}

// A class reached from a unit with other imports binds its names through its own unit's imports:
// Target extends x's Thing (import x.*), though UserY, resolved first, imports y.*, whose Thing has a
// size() of another type. Each body is resolved once, by its own unit, as when every resolver resolves
// again what it reaches.
TEST(ResolveOnce, BodyReachedFromOtherImportsBindsThroughItsOwnUnit)
{
    TempProject project;
    project.write("b/UserY.java", R"(package b;
import y.*;
import a.Target;
public class UserY {
    Object g() { Thing mine = new Thing(); return new Target().value() + mine.size(); }
}
)");
    project.write("a/Target.java", R"(package a;
import x.*;
public class Target extends Thing {
    public Object value() { return new Integer(size()); }
}
)");
    project.write("x/Thing.java", "package x;\npublic class Thing { public int size() { return 1; } }\n");
    project.write("y/Thing.java", "package y;\npublic class Thing { public String size() { return \"2\"; } }\n");
    for (const std::string& classPath : {jdkClassJar(), jdkClassJar() + ":" + (project.root() / "src").string()}) {
        Outcome outcome = resolveRun(project.files(), classPath, true);
        for (const std::string& message : outcome.messages)
            EXPECT_NE(message.rfind("JavaResolverMessage", 0), 0u) << message;
        size_t target = outcome.trees.find("a/Target.java");
        ASSERT_NE(target, std::string::npos);
        std::string unit = outcome.trees.substr(target, outcome.trees.find("\n== ", target) - target);
        EXPECT_NE(unit.find("NamedFunctionDecl size @2 in=Thing : int"), std::string::npos) << unit;
        EXPECT_EQ(unit.find("class:String"), std::string::npos) << unit;
        expectSameOutcome(project.files(), classPath);
    }
}

}  // namespace
