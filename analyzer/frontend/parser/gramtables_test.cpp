// Tests of the dense parse tables that gramtables writes: every entry the driver can read gives the action
// or goto of byacc's packed tables, with default pass-up reductions taken in advance.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {
#include "gram_tables.inc"
#include "gram_rules.inc"
#include "gram_driver_tables.inc"

constexpr int States = static_cast<int>(std::size(yydefred));
constexpr int Symbols = static_cast<int>(std::size(yydgoto));
constexpr int Rules = static_cast<int>(std::size(yylen));

int packedAction(int state, int token)
{
    int index = yysindex[state];
    if (index != 0 && index + token >= 0 && index + token <= YYTABLESIZE && yycheck[index + token] == token)
        return yytable[index + token];
    index = yyrindex[state];
    if (index != 0 && index + token >= 0 && index + token <= YYTABLESIZE && yycheck[index + token] == token)
        return -yytable[index + token];
    return 0;
}

int packedGoto(int state, int symbol)
{
    if (state == 0 && symbol == 0)
        return YYFINAL;
    int index = yygindex[symbol];
    if (index != 0 && index + state >= 0 && index + state <= YYTABLESIZE && yycheck[index + state] == state)
        return yytable[index + state];
    return yydgoto[symbol];
}

bool hasActionCode(int rule)
{
    for (int16_t withAction : yyactionrules)
        if (withAction == rule)
            return true;
    return false;
}

bool copiesItsValue(int rule)
{
    for (int16_t passUp : yypassuprules)
        if (passUp == rule)
            return true;
    return false;
}

// Where the parse stands after pushing target over below and taking the default pass-up reductions
// that follow, one at a time as byacc's driver would.
int afterPassUps(int below, int target)
{
    for (int steps = 0; steps < Rules && yydefred[target] != 0 && yypassup[yydefred[target]]; ++steps)
        target = packedGoto(below, yylhs[yydefred[target]]);
    return target;
}

TEST(ParserDenseTables, RulesKeepTheirLengthSymbolAndPassUp)
{
    int passUps = 0;
    for (int rule = 1; rule < Rules; ++rule) {
        SCOPED_TRACE(rule);
        EXPECT_EQ(yyrulelength[rule], yylen[rule]);
        EXPECT_EQ(yyrulelhs[rule], yylhs[rule]);
        bool passUp = yylen[rule] == 1 && yylhs[rule] != 0 && (!hasActionCode(rule) || copiesItsValue(rule));
        EXPECT_EQ(yypassup[rule], passUp);
        passUps += passUp ? 1 : 0;
    }
    EXPECT_GT(passUps, 20);  // the expression's precedence levels at least
}

TEST(ParserDenseTables, EveryStateActsAsThePackedTablesSay)
{
    for (int state = 0; state < States; ++state) {
        SCOPED_TRACE(state);
        if (yydefred[state] != 0) {
            EXPECT_EQ(yystateaction[state], -yydefred[state]);
            continue;
        }
        ASSERT_GE(yystateaction[state], 0);
        for (int token = 0; token <= YYMAXTOKEN; ++token) {
            int packed = packedAction(state, token);
            int expected = packed > 0 ? afterPassUps(state, packed) : packed;
            EXPECT_EQ(yyactions[yystateaction[state] + yycolumn[token]], expected) << "token " << token;
        }
    }
    // The end of input has a column of its own; a token number above the terminals reads column 0, where
    // no state acts.
    for (int token = 1; token <= YYMAXTOKEN; ++token)
        EXPECT_NE(yycolumn[token], yycolumn[0]) << token;
    for (int state = 0; state < States; ++state) {
        if (yystateaction[state] >= 0) {
            EXPECT_EQ(yyactions[yystateaction[state]], 0) << state;
        }
    }
}

TEST(ParserDenseTables, GotosFollowThePackedTablesAndPassUps)
{
    int folded = 0;
    for (int state = 0; state < States; ++state)
        for (int symbol = 0; symbol < Symbols; ++symbol) {
            int packed = packedGoto(state, symbol);
            int dense = yygotos[yygotobase[state] + symbol];
            ASSERT_EQ(dense, afterPassUps(state, packed)) << state << " " << symbol;
            folded += dense != packed ? 1 : 0;
        }
    EXPECT_GT(folded, 0);
    // The compilation unit over state 0 leads to the final state, which accepts the end of input.
    EXPECT_EQ(yygotos[yygotobase[0]], YYFINAL);
    EXPECT_EQ(yyactions[yystateaction[YYFINAL] + yycolumn[0]], 0);
}

// Each rule's block: its label, the default value, the action code with right-hand values read from the
// stack entries, and the pop with the rule's own length and left-hand symbol.
TEST(ParserDenseTables, EveryRuleHasItsBlock)
{
    std::ifstream in(std::string(BM_BINARY_DIR) + "/analyzer/frontend/parser/gram/gram_driver_actions.inc");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    std::string actions = text.str();
    size_t at = 0;
    for (int rule = 1; rule < Rules; ++rule) {
        SCOPED_TRACE(rule);
        std::string label = "yyrule_" + std::to_string(rule) + ":\n";
        std::string value = yylen[rule] > 0 ? "\tyyval = yyvsp[" + std::to_string(1 - yylen[rule]) + "].value;\n"
                                            : std::string("\tyyval.pointer = nullptr;\n");
        std::string pop =
            yylen[rule] > 0 ? "\tYY_REDUCED(" + std::to_string(yylen[rule]) + ", " + std::to_string(yylhs[rule]) + ")\n"
                            : "\tYY_REDUCED_EMPTY(" + std::to_string(yylhs[rule]) + ")\n";
        ASSERT_EQ(actions.compare(actions.find('\n', at) + 1, label.size(), label), 0);
        at = actions.find(label, at) + label.size();
        EXPECT_EQ(actions.compare(at, value.size(), value), 0);
        size_t end = actions.find("\tYY_REDUCED", at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(actions.compare(end, pop.size(), pop), 0);
        std::string code = actions.substr(at, end - at);
        for (size_t use = code.find("yyvsp["); use != std::string::npos; use = code.find("yyvsp[", use + 1))
            EXPECT_EQ(code.compare(code.find(']', use), 7, "].value"), 0) << code;
        EXPECT_EQ(hasActionCode(rule), code != value) << code;
        at = end;
    }
}

}  // namespace
