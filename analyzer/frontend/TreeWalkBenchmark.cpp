// Speed of the default tree walk (the base of every rule) and of the source printer over a large
// synthetic class: many methods of many statements of nested expressions.
#include <benchmark/benchmark.h>

#include <sstream>

#include "AbstractInterface.h"
#include "Identifier.h"
#include "ReconVisitor.h"
#include "SearchVisitor.h"

namespace {

// Builds the tree both benchmarks walk: one field `a` plus the requested number of methods.
// Callers run it before their timing loop, so node allocation is not measured.
LocalClass* buildClass(int methods, int statements)
{
    auto* cls = new LocalClass(nullptr, Identifier::create("Big", false), "Big.java", 1);
    auto* a = new FieldDecl(Identifier::create("a", false), IntType::theInt, "Big.java", 2);
    a->setInitializer(new IntConstant(1, nullptr, "Big.java", 2));
    NodeList* members = new NodeList(a, nullptr);
    for (int m = 0; m < methods; ++m) {
        StmtList* body = nullptr;
        for (int s = 0; s < statements; ++s) {
            auto* local = new VarDecl(Identifier::create("x", false), IntType::theInt, "Big.java", s);
            // Every expression points at the same FieldDecl node instead of a copy. For s = 2 the
            // statement is x = a + 2 * a; for s = 3 it is an if testing a < a + 3 * a around a
            // bare return.
            Node* value = new PlusExpr(a, new MultExpr(new IntConstant(s, nullptr, "Big.java", s), a));
            Node* statement =
                s % 2 == 0
                    ? static_cast<Node*>(new CompoundStmt(new ModifyExpr(local, value), "Big.java", s))
                    : new IfStmt(new LTExpr(a, value), new ReturnStmt(nullptr, "Big.java", s), nullptr, "Big.java", s);
            // The list so far becomes the tail of the new cell; with zero statements the body
            // stays null.
            body = new StmtList(static_cast<StmtNode*>(statement), body);
        }
        members = new NodeList(new NamedFunctionDecl(cls, Identifier::create("m", false), VoidType::theVoid, nullptr,
                                                     new BlockStmt(body, "Big.java", 3), nullptr, "Big.java", 3),
                               members);
    }
    cls->setFields(members);
    return cls;
}

class CountingWalker : public SearchVisitor {
public:
    long literals = 0;
    void visitIntConstant(IntConstant*) override { ++literals; }
};

void BM_SearchVisitorWalk(benchmark::State& state)
{
    LocalClass* cls = buildClass(200, 100);
    for (auto _ : state) {
        // A new walker per iteration restarts the count at zero.
        CountingWalker walker;
        cls->visit(walker);
        // Keeps the compiler from dropping the walk as unused work.
        benchmark::DoNotOptimize(walker.literals);
    }
    // An item is one generated statement, 20,000 per iteration; the factors must match the
    // buildClass arguments.
    state.SetItemsProcessed(state.iterations() * 200 * 100);
}
BENCHMARK(BM_SearchVisitorWalk);

void BM_ReconVisitorPrint(benchmark::State& state)
{
    LocalClass* cls = buildClass(20, 100);
    for (auto _ : state) {
        // A fresh stream keeps output from piling up across iterations.
        std::ostringstream out;
        ReconVisitor printer(out);
        cls->visit(printer);
        // str() copies the text, so that copy is timed too.
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * 20 * 100);
}
BENCHMARK(BM_ReconVisitorPrint);

}  // namespace

BENCHMARK_MAIN();
