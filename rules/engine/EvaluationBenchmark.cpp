// Evaluation throughput: 50 rules (text, number, boolean and choice tests, node-property and enumeration
// searches, per-class and per-tree collectors, logic) over a generated toy tree, reported in nodes/s. Two
// tree sizes show that the cost grows linearly with the tree. Run it from a release build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "EvalHost.h"

using namespace toyeval;
using namespace toyhost;
using rulefile::Bytes;

namespace {

// Expands every message like a real host and only counts them.
class CountingOutput : public OutputClient {
public:
    CountingOutput(OutputComponent* component, ClientCreator* creator, long* count)
        : OutputClient(component, creator), count(count)
    { }
    // The comparison adds 1 for a text with at least one character and 0 for an empty one, so
    // empty messages leave the total as it was.
    void report(const char* text) override { *count += text[0] != '\0'; }

private:
    // Points at the total in the enforcer, which must outlive this output.
    long* count;
};

class CountingCreator : public ClientCreator {
public:
    CountingCreator(RuleEnforcer* enforcer, long* count) : ClientCreator(enforcer), count(count) { }
    OutputClient* createOutputClient(OutputComponent* component) override
    {
        return new CountingOutput(component, this, count);
    }

private:
    long* count;
};

class BenchEnforcer : public EvalEnforcer {
public:
    // The address of reports goes through the creator into each output it makes, so all outputs of
    // this enforcer add to one total.
    ClientCreator* createClientCreator() override { return new CountingCreator(this, &reports); }
    // Runs on over all checks and is not reset between them; the benchmark divides it by the
    // number of passes.
    long reports = 0;
};

Bytes greaterThan(double limit) { return expr(op("GT", var("$$"), num(limit))); }

// Ten rule shapes, five variants of each.
Bytes rule(int shape, int variant)
{
    // The variant must be 0 to 4, the range of the prefix table. k is then 1 to 5, so shape 1, for
    // example, tests for more than 10, 20, 30, 40 or 50 lines.
    double k = variant + 1;
    static const char* prefixes[] = {"^get", "^set", "^is", "^run", "^make"};
    const char* prefix = prefixes[variant];
    switch (shape) {
    case 0: return node({"method"}, {when("name", text("name", prefix))}, output("method $name"));
    case 1: return node({"method"}, {when("lines", number("lines", greaterThan(10 * k)))}, output("$name has $lines"));
    case 2:
        return node({"class"},
                    {when("children",
                          node({"method"}, {when("public", boolean("public", true))}, std::nullopt, "children", true,
                               collector("a", 1, {when("count", number("count", greaterThan(k)))},
                                         output("COUNT(a) public in $name"))))});
    case 3:
        return node({"statement"},
                    {when("parent", node({"publicmethod"}, {when("lines", number("lines", greaterThan(5 * k)))},
                                         std::nullopt, "parent"))});
    case 4:
        // Variants 1 and 3 look for static, variants 0, 2 and 4 for final; buildTree gives both
        // modifiers to fields.
        return node({"field"}, {when("modifiers", choice("modifiers", {variant % 2 ? "static" : "final"}))},
                    output("field $name"));
    case 5:
        // Nothing here depends on the variant, so this shape loads five equal rules.
        return node({"class"}, {when("children", node({"field"}, {}, std::nullopt, "children", true,
                                                      collector("f", 2, {}, output("fields COUNT(f)"))))});
    case 6:
        return node({"class"},
                    {when("children",
                          node({"method"},
                               {when("lines", number("lines", greaterThan(k),
                                                     collector("n", 2, {}, output("MAX(n) AVERAGE(n) MEDIAN(n)"))))},
                               std::nullopt, "children", true))});
    case 7:
        return node({"method"},
                    {when("x", logic(1, {when("name", text("name", prefix, false, true)),
                                         when("abstract", boolean("abstract", true))}))},
                    output("either $name"));
    case 8:
        // The divisor k + 1 runs from 2 to 6, so it is not zero, where Mod would give NaN.
        return node({"expression"},
                    {when("value", number("value", expr(op("EQ", op("Mod", var("$$"), num(k + 1)), num(0)))))});
    default: return node({"class"}, {when("children", node({"field"}, {}, output("first field $name"), "children"))});
    }
}

// Classes of 10 methods (6 statements of 2 expressions each) and 4 fields: 91 nodes per class.
void buildTree(Tree& tree, long nodes)
{
    // The first five names each start with one of the five prefixes in rule(); compute starts with
    // none, so some methods fail all the name tests.
    static const char* names[] = {"getValue", "setValue", "isReady", "runAll", "makeOne", "compute"};
    ToyNode* top = tree.add(nullptr, StatementKind, "top");
    // Starts at 1 because the top node counts as well.
    long made = 1;
    for (long c = 0; made < nodes; c++) {
        ToyNode* owner = tree.add(top, ClassKind, "C" + std::to_string(c));
        made++;
        // Fields 0 and 2 are final, 1 and 3 static, so both choice rules find something in a class
        // with all its fields.
        for (int f = 0; f < 4 && made < nodes; f++, made++)
            tree.add(owner, FieldKind, "f")->modifiers = {f % 2 ? "static" : "final"};
        for (int m = 0; m < 10 && made < nodes; m++, made++) {
            // Adding the class number shifts the names from class to class: class 0 starts with
            // getValue, class 1 with setValue.
            ToyNode* method = tree.add(owner, MethodKind, names[(c + m) % 6]);
            // Line counts stay within 0 to 59 and need no random source, so each run builds the
            // same tree. Method 2 of class 1 gets (7 + 6) % 60 = 13 lines.
            method->lines = static_cast<double>((c * 7 + m * 3) % 60);
            // Methods 0, 3, 6 and 9 are public, four in a class that gets all ten.
            method->isPublic = m % 3 == 0;
            for (int s = 0; s < 6 && made < nodes; s++, made++) {
                ToyNode* statement = tree.add(method, StatementKind, "s");
                for (int e = 0; e < 2 && made < nodes; e++, made++)
                    tree.add(statement, ExpressionKind, "e")->lines = static_cast<double>(s * 2 + e);
            }
        }
    }
}

void BM_Evaluate50Rules(benchmark::State& state)
{
    long nodes = state.range(0);
    BenchEnforcer host;
    for (int shape = 0; shape < 10; shape++)
        for (int variant = 0; variant < 5; variant++)
            if (!host.loadRoot(rule(shape, variant))) {
                // SkipWithError only marks the run as failed; the return is what keeps the loop
                // below from starting.
                state.SkipWithError("a rule did not load");
                return;
            }
    Tree tree;
    buildTree(tree, nodes);
    // One pass outside the timed loop, so first-time work is not measured. Its reports still enter
    // the total.
    host.check(tree.root());
    for (auto _ : state) {
        host.checkAgain(tree.root());
        // Keeps the compiler from dropping the counting as unused work.
        benchmark::DoNotOptimize(host.reports);
    }
    // kIsRate divides the product by the measured time: 4 iterations over 250000 nodes in 2
    // seconds give 500000 nodes/s.
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes) * state.iterations(), benchmark::Counter::kIsRate);
    // The added 1 is the untimed check before the loop, whose reports are in the total too: 3
    // iterations make 4 passes.
    state.counters["reports/tree"] = static_cast<double>(host.reports) / (state.iterations() + 1);
}

// The second tree is four times the first. With linear cost the time grows about fourfold and
// nodes/s stays about level.
BENCHMARK(BM_Evaluate50Rules)->Arg(250000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
