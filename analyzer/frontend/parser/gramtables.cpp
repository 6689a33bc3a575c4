// gramtables: a build step that unfolds byacc's packed parse tables (gram_tables.inc, gram_rules.inc) into
// the dense tables the parse driver reads with one lookup per step (gram_driver_tables.inc), and completes
// the grammar's action code (gram_actions.inc) into one labelled block per rule that also does the rule's
// default value, pops its right-hand side and names its left-hand side (gram_driver_actions.inc), with the
// table of the blocks' addresses (gram_driver_labels.inc).
// Usage: gramtables ACTIONS TABLES_OUT ACTIONS_OUT LABELS_OUT. Exit status 1, with a message, when the
// input breaks an assumption of the driver.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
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
            passUp[static_cast<size_t>(rule)] =
                yylen[rule] == 1 && yylhs[rule] != 0 && !hasAction[static_cast<size_t>(rule)];
        for (int16_t rule : yypassuprules)
            passUp[static_cast<size_t>(rule)] = yylen[rule] == 1 && yylhs[rule] != 0;

        // Columns: the end of input (which the driver recognizes by its column), then the tokens some state
        // without a default reduction acts on; the others share column 0.
        column[0] = columns++;
        for (int token = 1; token <= YYMAXTOKEN; ++token)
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

template <typename Values> void writeArray(std::ostream& out, const char* type, const char* name, const Values& values)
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

// The action code of each rule, from byacc's switch cases ("case N:", the code, "break;").
std::map<int, std::string> readActions(const char* path)
{
    std::ifstream in(path);
    if (!in)
        fail(std::string("cannot read ") + path);
    std::map<int, std::string> actions;
    std::string line;
    int rule = -1;
    std::string code;
    while (std::getline(in, line)) {
        if (line.rfind("case ", 0) == 0 && line.back() == ':') {
            if (rule >= 0)
                fail("action of rule " + std::to_string(rule) + " does not end in break");
            rule = std::stoi(line.substr(5));
            if (rule <= 0 || rule >= Rules || actions.count(rule) != 0)
                fail("unexpected action " + line);
            code.clear();
        } else if (line == "break;") {
            if (rule < 0)
                fail("break outside an action");
            actions[rule] = code;
            rule = -1;
        } else if (rule >= 0) {
            code += line + "\n";
        }
    }
    if (rule >= 0)
        fail("action of rule " + std::to_string(rule) + " does not end in break");
    return actions;
}

// The action code with each right-hand value yyvsp[k] read from its stack entry, yyvsp[k].value.
std::string readingStackEntries(const std::string& code)
{
    std::string result;
    size_t done = 0;
    for (size_t at = code.find("yyvsp["); at != std::string::npos; at = code.find("yyvsp[", done)) {
        size_t close = code.find(']', at);
        if (close == std::string::npos)
            fail("unterminated yyvsp[ in the action code");
        result.append(code, done, close + 1 - done).append(".value");
        done = close + 1;
    }
    return result.append(code, done, std::string::npos);
}

// One labelled block per rule, yyrule_N: the default value ($$ = $1, or null for an empty right-hand side),
// the action code, then YY_REDUCED (YY_REDUCED_EMPTY for an empty right-hand side) with the length and
// left-hand symbol. The driver jumps to the block through yyrulelabels.
void writeActions(std::ostream& out, const std::map<int, std::string>& actions)
{
    out << "// Generated from gram.y by byacc, gram_extract.cmake and gramtables: do not edit.\n";
    for (int rule = 1; rule < Rules; ++rule) {
        out << "yyrule_" << rule << ":\n";
        if (yylen[rule] > 0)
            out << "\tyyval = yyvsp[" << 1 - yylen[rule] << "].value;\n";
        else
            out << "\tyyval.pointer = nullptr;\n";
        auto action = actions.find(rule);
        if (action != actions.end())
            out << readingStackEntries(action->second);
        if (yylen[rule] > 0)
            out << "\tYY_REDUCED(" << yylen[rule] << ", " << yylhs[rule] << ")\n";
        else
            out << "\tYY_REDUCED_EMPTY(" << yylhs[rule] << ")\n";
    }
}

// yyrulelabels[rule]: the address of the rule's block (the start rule, never reduced, gives up the parse).
void writeLabels(std::ostream& out)
{
    out << "// Generated from gram.y by byacc, gram_extract.cmake and gramtables: do not edit.\n";
    out << "static const void* const yyrulelabels[] = {&&yyabort";
    for (int rule = 1; rule < Rules; ++rule)
        out << (rule % 8 == 0 ? ",\n" : ", ") << "&&yyrule_" << rule;
    out << "};\n";
}

void writeFile(const char* path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
    out.close();
    if (!out)
        fail(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        fail("usage: gramtables ACTIONS TABLES_OUT ACTIONS_OUT LABELS_OUT");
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

    std::ostringstream out;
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
    writeFile(argv[2], out.str());

    std::ostringstream actions;
    writeActions(actions, readActions(argv[1]));
    writeFile(argv[3], actions.str());
    std::ostringstream labels;
    writeLabels(labels);
    writeFile(argv[4], labels.str());
    return 0;
}
