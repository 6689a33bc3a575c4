// gramtables: a build step that unfolds byacc's packed parse tables (gram_tables.inc, gram_rules.inc) into
// the dense tables the parse driver reads with one lookup per step, and writes them as gram_driver_tables.inc.
// Usage: gramtables OUTPUT. Exit status 1, with a message, when the tables break an assumption of the driver.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {
#include "gram_tables.inc"
#include "gram_rules.inc"

constexpr int States = static_cast<int>(std::size(yydefred));
constexpr int Symbols = static_cast<int>(std::size(yydgoto));
constexpr int Rules = static_cast<int>(std::size(yylen));

[[noreturn]] void fail(const std::string& text)
{
    std::cerr << "gramtables: " << text << "\n";
    std::exit(1);
}

// The action of state on token in the packed tables, default reductions aside: the state to shift to
// (> 0), minus the rule to reduce (< 0) or 0 for an error. Shifts take precedence, as in byacc's driver.
int packedAction(int state, int token)
{
    int index = yysindex[state];
    if (index != 0 && (index += token) >= 0 && index <= YYTABLESIZE && yycheck[index] == token)
        return yytable[index];
    index = yyrindex[state];
    if (index != 0 && (index += token) >= 0 && index <= YYTABLESIZE && yycheck[index] == token)
        return -yytable[index];
    return 0;
}

// The state reached from state over the nonterminal symbol; the start symbol over state 0 is the final state.
int packedGoto(int state, int symbol)
{
    if (state == 0 && symbol == 0)
        return YYFINAL;
    int index = yygindex[symbol];
    if (index != 0 && (index += state) >= 0 && index <= YYTABLESIZE && yycheck[index] == state)
        return yytable[index];
    return yydgoto[symbol];
}

struct Tables {
    std::vector<bool> passUp = std::vector<bool>(Rules);
    std::vector<int> column = std::vector<int>(YYMAXTOKEN + 1);
    int columns = 1;
    std::vector<int> stateAction = std::vector<int>(States);
    std::vector<int> actions;
    std::vector<int> gotoBase = std::vector<int>(States);
    std::vector<int> gotos;

    // The state that ends up on top when target is pushed over below: a state whose default reduction is
    // a pass-up (one right-hand symbol, value kept) is replaced at once by the goto of below over that
    // rule's left-hand side, since the reduction runs no code and does not depend on the lookahead.
    // A cycle (only possible for pairs the parse never meets) leaves target as it is: the driver takes
    // such reductions one by one too.
    int settle(int below, int target) const
    {
        int settled = target;
        for (int steps = 0; yydefred[settled] != 0 && passUp[static_cast<size_t>(yydefred[settled])]; ++steps) {
            if (steps == Rules)
                return target;
            settled = packedGoto(below, yylhs[yydefred[settled]]);
        }
        return settled;
    }

    void build()
    {
        std::vector<bool> hasAction(Rules);
        for (int16_t rule : yyactionrules)
            hasAction[static_cast<size_t>(rule)] = true;
        for (int rule = 1; rule < Rules; ++rule)
            passUp[static_cast<size_t>(rule)] = yylen[rule] == 1 && yylhs[rule] != 0 && !hasAction[static_cast<size_t>(rule)];
        for (int16_t rule : yypassuprules)
            passUp[static_cast<size_t>(rule)] = yylen[rule] == 1 && yylhs[rule] != 0;

        // Columns: the tokens some state without a default reduction acts on; the others share column 0.
        for (int token = 0; token <= YYMAXTOKEN; ++token)
            for (int state = 0; state < States; ++state)
                if (yydefred[state] == 0 && packedAction(state, token) != 0) {
                    column[static_cast<size_t>(token)] = columns++;
                    break;
                }

        // Action rows of the states that read a token, equal rows stored once; a state with a default
        // reduction holds minus its rule instead of a row.
        std::map<std::vector<int>, int> knownRows;
        std::vector<int> row(static_cast<size_t>(columns));
        for (int state = 0; state < States; ++state) {
            if (yydefred[state] != 0) {
                stateAction[static_cast<size_t>(state)] = -yydefred[state];
                continue;
            }
            std::fill(row.begin(), row.end(), 0);
            for (int token = 0; token <= YYMAXTOKEN; ++token) {
                int action = packedAction(state, token);
                if (action > 0)
                    action = settle(state, action);
                if (action != 0)
                    row[static_cast<size_t>(column[static_cast<size_t>(token)])] = action;
            }
            // The final state at end of input accepts: its entry must stay an error, which the driver
            // turns into acceptance there.
            if (state == YYFINAL && row[static_cast<size_t>(column[0])] != 0)
                fail("the final state acts on the end of input");
            auto [at, added] = knownRows.emplace(row, static_cast<int>(actions.size()));
            if (added)
                actions.insert(actions.end(), row.begin(), row.end());
            stateAction[static_cast<size_t>(state)] = at->second;
        }

        // Goto rows: per state, the state after a reduction to each nonterminal with this state below.
        std::map<std::vector<int>, int> knownGotos;
        std::vector<int> gotoRow(static_cast<size_t>(Symbols));
        for (int state = 0; state < States; ++state) {
            for (int symbol = 0; symbol < Symbols; ++symbol)
                gotoRow[static_cast<size_t>(symbol)] = settle(state, packedGoto(state, symbol));
            auto [at, added] = knownGotos.emplace(gotoRow, static_cast<int>(gotos.size()));
            if (added)
                gotos.insert(gotos.end(), gotoRow.begin(), gotoRow.end());
            gotoBase[static_cast<size_t>(state)] = at->second;
        }
    }
};

template <typename Values>
void writeArray(std::ostream& out, const char* type, const char* name, const Values& values)
{
    out << "const " << type << " " << name << "[] = {";
    size_t n = 0;
    for (auto value : values)
        out << (n++ % 24 == 0 ? "\n" : "") << static_cast<long>(value) << ",";
    out << "};\n";
}

void checkRange(const std::vector<int>& values, long low, long high, const char* name)
{
    for (int value : values)
        if (value < low || value > high)
            fail(std::string(name) + " holds " + std::to_string(value) + ", out of its type's range");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        fail("usage: gramtables OUTPUT");
    Tables tables;
    tables.build();

    std::vector<int> length(yylen, yylen + Rules), lhs(yylhs, yylhs + Rules), passUp(Rules);
    for (int rule = 0; rule < Rules; ++rule)
        passUp[static_cast<size_t>(rule)] = tables.passUp[static_cast<size_t>(rule)] ? 1 : 0;
    lhs[0] = 0;  // the start production is never reduced
    checkRange(length, 0, 255, "yyrulelength");
    checkRange(lhs, 0, 255, "yyrulelhs");
    checkRange(tables.actions, -32768, 32767, "yyactions");
    checkRange(tables.gotos, 0, 32767, "yygotos");

    std::ofstream out(argv[1]);
    out << "// Generated from gram.y by byacc, gram_extract.cmake and gramtables: do not edit.\n";
    out << "constexpr int yycolumns = " << tables.columns << ";\n";
    writeArray(out, "int16_t", "yycolumn", tables.column);
    writeArray(out, "int32_t", "yystateaction", tables.stateAction);
    writeArray(out, "int16_t", "yyactions", tables.actions);
    writeArray(out, "int32_t", "yygotobase", tables.gotoBase);
    writeArray(out, "int16_t", "yygotos", tables.gotos);
    writeArray(out, "uint8_t", "yyrulelength", length);
    writeArray(out, "uint8_t", "yyrulelhs", lhs);
    writeArray(out, "bool", "yypassup", passUp);
    out.close();
    if (!out)
        fail(std::string("cannot write ") + argv[1]);
    return 0;
}
