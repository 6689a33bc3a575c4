// Tests of the dense parse tables that gramtables writes: every entry the driver can read gives the action
// or goto of byacc's packed tables, with default pass-up reductions taken in advance.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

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

TEST(parser_DenseTables, RulesKeepTheirLengthSymbolAndPassUp)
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

TEST(parser_DenseTables, EveryStateActsAsThePackedTablesSay)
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
    // A token number above the terminals reads column 0, where no state acts.
    for (int state = 0; state < States; ++state) {
        if (yystateaction[state] >= 0) {
            EXPECT_EQ(yyactions[yystateaction[state]], 0) << state;
        }
    }
}

TEST(parser_DenseTables, GotosFollowThePackedTablesAndPassUps)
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

}  // namespace
