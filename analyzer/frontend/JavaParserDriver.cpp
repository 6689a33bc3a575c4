// JavaParser::yyparse: the table-driven LALR(1) parse driver. The tables and the action code come from
// gram.y through byacc at build time; the loop is ours: stacks grow in steps of 500 without a cap, the
// first syntax error ends the parse (no recovery), and default reductions are taken before reading a
// token so that actions can read the text of the token just shifted from the lexer's buffer.
#include "JavaParser.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <vector>

// What the grammar's actions build.
#include "AbstractInterface.h"
#include "DocNode.h"
#include "Identifier.h"
#include "PackageDecl.h"
#include "SyntaxTree.h"
#include "UserType.h"

namespace {
#include "gram_tables.inc"
#include "gram_rules.inc"

// The grammar actions are numbered after the productions: a grammar change that adds or drops one, or
// changes the automaton, must be a deliberate one.
static_assert(std::size(yylhs) == 347 && std::size(yylen) == 347, "346 productions and the start production");
static_assert(std::size(yydefred) == 585, "585 states");
static_assert(std::size(yydgoto) == 151 && std::size(yygindex) == 151, "151 nonterminals");
static_assert(YYFINAL == 2, "the final state follows the compilation unit from state 0");
static_assert(YYMAXTOKEN == 350, "the highest token number");

constexpr int noLookahead = -1;

// The packed byacc tables unfolded once into the forms the loop reads with one lookup each.
struct ParseTables {
    static constexpr int States = static_cast<int>(std::size(yydefred));
    static constexpr int Symbols = static_cast<int>(std::size(yydgoto));
    static constexpr int Rules = static_cast<int>(std::size(yylen));

    // The productions whose reduction changes nothing but the top state: one right-hand symbol whose
    // value the left-hand side takes over as it is (no action code, or "$$ = $1" through the same
    // member). Long chains of them (an expression's precedence levels) make up most reductions; the
    // driver takes each with one goto instead of popping and pushing both stacks and running the switch.
    bool passUp[Rules] = {};
    // Token → column of the action rows. Tokens with no action in any state share column 0.
    int16_t column[YYMAXTOKEN + 1] = {};
    int columns = 1;
    // The action rows of the states without a default reduction (the driver takes a default reduction
    // before it looks at a row), equal rows stored once: per column the state to shift to (> 0), minus
    // the rule to reduce (< 0), or 0 for an error. Shifts take precedence over reductions, as in the
    // packed tables. Small enough to stay in the cache, unlike a full state-by-token table.
    std::vector<int16_t> rows;
    // Per state: where its row starts in rows (0 for a state with a default reduction).
    int32_t rowStart[States] = {};

    ParseTables()
    {
        bool hasAction[Rules] = {};
        for (int16_t rule : yyactionrules)
            hasAction[rule] = true;
        for (int rule = 1; rule < Rules; ++rule)
            passUp[rule] = yylen[rule] == 1 && yylhs[rule] != 0 && !hasAction[rule];
        for (int16_t rule : yypassuprules)
            passUp[rule] = yylen[rule] == 1 && yylhs[rule] != 0;

        // Which tokens any state acts on, then the rows of the states that read a token.
        for (int token = 0; token <= YYMAXTOKEN; ++token)
            for (int state = 0; state < States; ++state)
                if (yydefred[state] == 0 && packedAction(state, token) != 0) {
                    column[token] = static_cast<int16_t>(columns++);
                    break;
                }
        std::map<std::vector<int16_t>, int32_t> known;
        std::vector<int16_t> row(static_cast<size_t>(columns));
        for (int state = 0; state < States; ++state) {
            if (yydefred[state] != 0)
                continue;
            std::fill(row.begin(), row.end(), 0);
            for (int token = 0; token <= YYMAXTOKEN; ++token)
                if (column[token] != 0)
                    row[static_cast<size_t>(column[token])] = packedAction(state, token);
            auto [at, added] = known.emplace(row, static_cast<int32_t>(rows.size()));
            if (added)
                rows.insert(rows.end(), row.begin(), row.end());
            rowStart[state] = at->second;
        }
    }

    // What the state does with the lookahead in column lookahead, its default reduction first.
    int action(int state, int lookahead) const
    {
        if (yydefred[state] != 0)
            return -yydefred[state];
        return rows[static_cast<size_t>(rowStart[state] + lookahead)];
    }

    // The state that a run of pass-up reductions ends in, the first of which reduces to symbol over the
    // state below, with the lookahead in column lookahead: each reduction of the run leaves the state
    // below in place, so the run depends on these three alone.
    int chainEnd(int below, int symbol, int lookahead) const
    {
        int state = gotoState(below, symbol);
        // A cycle of pass-up reductions would loop for ever in the driver too; the bound only keeps
        // this walk finite, and the driver goes on from where it stopped.
        for (int steps = 0; steps < Rules; ++steps) {
            int entry = action(state, lookahead);
            if (entry >= 0 || !passUp[-entry])
                break;
            state = gotoState(below, yylhs[-entry]);
        }
        return state;
    }

    static int16_t packedAction(int state, int token)
    {
        int index = yysindex[state];
        if (index != 0 && (index += token) >= 0 && index <= YYTABLESIZE && yycheck[index] == token)
            return yytable[index];
        index = yyrindex[state];
        if (index != 0 && (index += token) >= 0 && index <= YYTABLESIZE && yycheck[index] == token)
            return static_cast<int16_t>(-yytable[index]);
        return 0;
    }

    // The state reached from state over the left-hand side symbol.
    [[gnu::always_inline]] static int gotoState(int state, int symbol)
    {
        int index = yygindex[symbol];
        if (index != 0 && (index += state) >= 0 && index <= YYTABLESIZE && yycheck[index] == state)
            return yytable[index];
        return yydgoto[symbol];
    }
};

const ParseTables& parseTables()
{
    static const ParseTables tables;
    return tables;
}

// The ends of the pass-up runs met so far, by (state below, symbol, lookahead column): a run through an
// expression's precedence levels is taken in one step the next time the same three come together.
// Direct-mapped; a slot holds the whole key, so a collision costs only a walk.
struct ChainCache {
    static constexpr int Bits = 12;
    struct Slot {
        int32_t key = -1;
        int16_t state = 0;
    };
    Slot slots[1 << Bits];

    Slot& slot(int32_t key) { return slots[(static_cast<uint32_t>(key) * 2654435761u) >> (32 - Bits)]; }
};

ChainCache& chainCache()
{
    static thread_local ChainCache cache;
    return cache;
}

}  // namespace

// Action code refers to these; an action that must give up uses YYABORT.
#define YYABORT goto yyabort
#define YYACCEPT goto yyaccept
#define YYERROR goto yyerrlab

// Before a push: when the state-stack top has reached the last entry, grow both stacks and move the tops
// to the same depth in the new ones. Kept inline so that the tops stay in registers.
#define YY_MAKE_ROOM()                                  \
    if (yyssp >= stackEnd) {                            \
        ptrdiff_t depth = yyssp - yyss;                 \
        if (reallocStack() == 0)                        \
            goto yyoverflow;                            \
        yyssp = yyss + depth;                           \
        yyvsp = yyvs + depth;                           \
        stackEnd = yyss + yystacksize - 1;              \
    }

// Reads the next token into the lookahead and its column. End of input is token 0; a number above the
// terminals (which the lexer never returns) gets the column of the tokens no state acts on.
#define YY_READ_TOKEN()                                                   \
    {                                                                     \
        yychar = _lexer.yylex();                                          \
        if (yychar < 0)                                                   \
            yychar = 0;                                                   \
        lookahead = yychar > YYMAXTOKEN ? 0 : column[yychar];             \
    }

int JavaParser::yyparse()
{
    // The stack tops and the reduction's result are locals, which the compiler keeps in registers; the
    // action code refers to them by these names.
    int16_t* yyssp = yyss;
    YYSTYPE* yyvsp = yyvs;
    YYSTYPE yyval;
    int16_t* stackEnd = yyss + yystacksize - 1;  // a push needs the top below the last entry
    int yychar = noLookahead;  // the lookahead token, a local for the same reason
    int state;
    int rule;
    const ParseTables& tables = parseTables();
    const bool* passUp = tables.passUp;
    const int16_t* column = tables.column;
    const int16_t* rows = tables.rows.data();
    const int32_t* rowStart = tables.rowStart;
    const int columns = tables.columns;
    int lookahead = 0;  // the action-row column of yychar
    ChainCache& chains = chainCache();
    yynerrs = 0;
    yyerrflag = 0;
    *yyssp = 0;
    yyvsp->pointer = nullptr;

yyloop:
    state = *yyssp;
    // Default reductions are taken before a token is read.
    if ((rule = yydefred[state]) != 0)
        goto yyreduce;
    if (yychar < 0)
        YY_READ_TOKEN()
    {
        int entry = rows[rowStart[state] + lookahead];
        if (entry > 0) {
            YY_MAKE_ROOM()
            *++yyssp = static_cast<int16_t>(entry);
            (++yyvsp)->pointer = nullptr;
            yychar = noLookahead;
            if (yyerrflag > 0)
                --yyerrflag;
            goto yyloop;
        }
        if (entry < 0) {
            rule = -entry;
            goto yyreduce;
        }
    }
    goto yyerrlab;

yyreduce: {
    if (passUp[rule]) {
        // The top value stays; the top state becomes the goto of the one below over the left-hand side.
        // With the lookahead at hand, the pass-up reductions that follow are taken at once as well.
        int below = yyssp[-1];
        int symbol = yylhs[rule];
        if (yychar < 0) {
            *yyssp = static_cast<int16_t>(ParseTables::gotoState(below, symbol));
            goto yyloop;
        }
        int32_t key = (below * ParseTables::Symbols + symbol) * columns + lookahead;
        ChainCache::Slot& slot = chains.slot(key);
        if (slot.key != key) {
            slot.key = key;
            slot.state = static_cast<int16_t>(tables.chainEnd(below, symbol, lookahead));
        }
        *yyssp = slot.state;
        goto yyloop;
    }
    int length = yylen[rule];
    if (length > 0)
        yyval = yyvsp[1 - length];
    else
        yyval.pointer = nullptr;
    switch (rule) {
#include "gram_actions.inc"
    default:
        break;
    }
    yyssp -= length;
    yyvsp -= length;
    state = *yyssp;
    int symbol = yylhs[rule];
    if (state == 0 && symbol == 0) {
        // A whole compilation unit: accept at end of input, anything further is an error in the final state.
        YY_MAKE_ROOM()
        *++yyssp = YYFINAL;
        *++yyvsp = yyval;
        if (yychar < 0)
            YY_READ_TOKEN()
        if (yychar == 0)
            goto yyaccept;
        goto yyloop;
    }
    int target = ParseTables::gotoState(state, symbol);
    YY_MAKE_ROOM()
    *++yyssp = static_cast<int16_t>(target);
    *++yyvsp = yyval;
    goto yyloop;
}

yyerrlab:
    if (yyerrflag == 0) {
        yyerror("syntax error");
        ++yynerrs;
    }
    // Recovery would pop states until one shifts the error token; no production uses that token, so
    // none does and the parse ends here.
    yyerrflag = 3;
    goto yyabort;

yyoverflow:
    yyerror("yacc stack overflow");
yyabort:
    return 1;
yyaccept:
    return 0;
}
