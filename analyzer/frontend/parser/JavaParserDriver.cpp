// JavaParser::yyparse: the table-driven LALR(1) parse driver. The tables and the action code come from
// gram.y through byacc at build time; the loop is ours: the stack grows in steps of 500 without a cap, the
// first syntax error ends the parse (no recovery), and default reductions are taken before reading a
// token so that actions can read the text of the token just shifted from the lexer's buffer.
#include "JavaParser.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

// What the grammar's actions build.
#include "AbstractInterface.h"
#include "DocNode.h"
#include "Identifier.h"
#include "PackageDecl.h"
#include "SharedPlaceholders.h"
#include "SyntaxTree.h"
#include "UserType.h"

namespace {
#include "gram_tables.inc"
#include "gram_driver_tables.inc"

// The grammar actions are numbered after the productions: a grammar change that adds or drops one, or
// changes the automaton, must be a deliberate one.
static_assert(std::size(yylhs) == 355 && std::size(yylen) == 355, "354 productions and the start production");
static_assert(std::size(yydefred) == 613, "613 states");
static_assert(std::size(yydgoto) == 153 && std::size(yygindex) == 153, "153 nonterminals");
static_assert(YYFINAL == 2, "the final state follows the compilation unit from state 0");
static_assert(YYMAXTOKEN == 350, "the highest token number");
static_assert(std::size(yystateaction) == 613 && std::size(yygotobase) == 613, "dense tables for every state");
static_assert(std::size(yyrulelength) == 355 && std::size(yypassup) == 355, "rule tables for every rule");
constexpr int Symbols = static_cast<int>(std::size(yydgoto));
constexpr int Rules = static_cast<int>(std::size(yylen));

// The dense tables (gram_driver_tables.inc, unfolded from byacc's at build time by gramtables):
// - yystateaction[state]: minus the rule of the state's default reduction, taken before a token is read,
//   or else where the state's row starts in yyactions;
// - yyactions[row + yycolumn[token]]: the state to shift to (> 0), minus the rule to reduce (< 0), or 0
//   for an error (the final state's entry for the end of input, which means acceptance); the end of input
//   (token 0) has a column of its own;
// - yygotos[yygotobase[state] + symbol]: the state after a reduction to symbol with state below;
// - yyrulelength, yyrulelhs: each rule's right-hand length and left-hand symbol;
// - yypassup[rule]: the rule changes nothing but the top state, having one right-hand symbol whose value
//   the left-hand side takes over as it is (no action code, or "$$ = $1" through the same member).
// A shift or goto into a state whose default reduction is a pass-up leads straight to the state that
// reduction ends in, since the reduction runs no code; long chains of pass-ups that need the lookahead
// (an expression's precedence levels) are taken in one step through the cache below.

int gotoState(int below, int symbol) { return yygotos[yygotobase[below] + symbol]; }

// The state that a run of pass-up reductions ends in, the first of which reduces to symbol over the state
// below, with the lookahead in column lookahead: each reduction of the run leaves the state below in
// place, so the run depends on these three alone.
int chainEnd(int below, int symbol, int lookahead)
{
    int state = gotoState(below, symbol);
    // A cycle of pass-up reductions would loop for ever in the driver too; the bound only keeps this
    // walk finite, and the driver goes on from where it stopped.
    for (int steps = 0; steps < Rules; ++steps) {
        int action = yystateaction[state];
        int entry = action < 0 ? action : yyactions[action + lookahead];
        if (entry >= 0 || !yypassup[-entry])
            break;
        state = gotoState(below, yyrulelhs[-entry]);
    }
    return state;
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

// The cache of the calling thread. Not inlined, so that the driver computes the thread's address once
// per parse and keeps the pointer.
[[gnu::noinline]] ChainCache* chainCache()
{
    static thread_local ChainCache cache;
    return &cache;
}

constexpr int noLookahead = -1;

// Whether the token in column lookahead is shifted, after the reductions it calls for, over the stack
// whose entries run from bottom to top (the top's state is the current one). The reductions are played
// on a copy of the states they push, the stack itself stays as it is.
bool shiftsToken(const ParseStackEntry* bottom, const ParseStackEntry* top, int lookahead)
{
    std::vector<int> pushed;
    const ParseStackEntry* below = top;  // the stack entries still standing under the pushed states
    int state = top->state;
    for (int steps = 0; steps < 4 * Rules; ++steps) {
        int action = yystateaction[state];
        int entry = action < 0 ? action : yyactions[action + lookahead];
        if (entry > 0)
            return true;
        if (entry == 0)
            return false;
        int rule = -entry;
        for (int length = yyrulelength[rule]; length > 0; --length) {
            if (!pushed.empty()) {
                pushed.pop_back();
            } else if (below > bottom) {
                --below;
            } else {
                return false;
            }
        }
        int under = pushed.empty() ? below->state : pushed.back();
        state = gotoState(under, yyrulelhs[rule]);
        pushed.push_back(state);
    }
    return false;
}

}  // namespace

// Action code refers to these; an action that must give up uses YYABORT.
#define YYABORT goto yyabort
#define YYACCEPT goto yyaccept
#define YYERROR goto yyerrlab

// Before a push that deepens the stack: when the top has reached the last entry, grow the stack and move
// the top to the same depth in the new one. Kept inline so that the top stays in a register. A reduction
// that pops a symbol or more never ends deeper than it began, so only shifts and empty rules check.
#define YY_MAKE_ROOM()                                                                                                 \
    if (yyvsp >= stackEnd) {                                                                                           \
        ptrdiff_t depth = yyvsp - yystack;                                                                             \
        if (reallocStack() == 0)                                                                                       \
            goto yyoverflow;                                                                                           \
        yyvsp = yystack + depth;                                                                                       \
        stackEnd = yystack + yystacksize - 1;                                                                          \
    }

// The end of a rule's block: pop the right-hand side, then the goto over the left-hand symbol. A rule with
// an empty right-hand side deepens the stack.
#define YY_REDUCED(length, lhs)                                                                                        \
    {                                                                                                                  \
        yyvsp -= length;                                                                                               \
        symbol = lhs;                                                                                                  \
        goto yyreduced;                                                                                                \
    }
#define YY_REDUCED_EMPTY(lhs)                                                                                          \
    {                                                                                                                  \
        YY_MAKE_ROOM()                                                                                                 \
        symbol = lhs;                                                                                                  \
        goto yyreduced;                                                                                                \
    }

int JavaParser::yyparse()
{
    // The stack top, the top state, the lookahead and the reduction's result are locals, which the
    // compiler keeps in registers; the action code refers to them by these names.
    ParseStackEntry* yyvsp = yystack;
    YYSTYPE yyval;
    ParseStackEntry* stackEnd = yystack + yystacksize - 1;  // a push needs the top below the last entry
    int lookahead = noLookahead;  // the action-row column of the token to act on, if one was read
    int state = 0;
    int rule;
    int symbol;  // the left-hand side of the reduction in progress
    ChainCache* chains = chainCache();
    // The address of each rule's block below (gram_driver_labels.inc).
#include "gram_driver_labels.inc"
    yynerrs = 0;
    yyerrflag = 0;
    yyvsp->state = 0;
    yyvsp->value.pointer = nullptr;

yyloop : {
    int action = yystateaction[state];
    // Default reductions are taken before a token is read.
    if (action < 0) {
        rule = -action;
        goto* yyrulelabels[rule];
    }
    if (lookahead < 0) {
        // End of input (0, or a negative number from the lexer) has a column of its own; a number above
        // the terminals (which the lexer never returns) gets the column of the tokens no state acts on.
        int token = _lexer.yylex();
        // A doc comment where the grammar takes none is read as an ordinary comment.
        while (token == TOKEN_DOC_START && !shiftsToken(yystack, yyvsp, yycolumn[token]))
            token = _lexer.skipDocComment();
        if (static_cast<unsigned>(token) <= YYMAXTOKEN)
            lookahead = yycolumn[token];
        else
            lookahead = token < 0 ? yycolumn[0] : 0;
    }
    int entry = yyactions[action + lookahead];
    if (entry > 0) {
        YY_MAKE_ROOM()
        ++yyvsp;
        yyvsp->state = entry;
        yyvsp->value.pointer = nullptr;
        lookahead = noLookahead;
        state = entry;
        goto yyloop;
    }
    if (entry == 0)
        goto yyerrlab;
    rule = -entry;
    if (yypassup[rule]) {
        // The top value stays; the top state becomes the end of the run of pass-up reductions that
        // starts with this one over the state below.
        int below = yyvsp[-1].state;
        symbol = yyrulelhs[rule];
        int32_t key = (below * Symbols + symbol) * yycolumns + lookahead;
        ChainCache::Slot& slot = chains->slot(key);
        if (slot.key != key) {
            slot.key = key;
            slot.state = static_cast<int16_t>(chainEnd(below, symbol, lookahead));
        }
        state = slot.state;
        yyvsp->state = state;
        goto yyloop;
    }
    goto* yyrulelabels[rule];
}

// Each rule's block (gram_driver_actions.inc) sets the default value, runs the action code, then pops
// the right-hand side and names the left-hand symbol through YY_REDUCED or YY_REDUCED_EMPTY.
#include "gram_driver_actions.inc"

yyreduced:
    // Over state 0 the compilation unit leads to the final state, where the end of input is accepted.
    state = gotoState(yyvsp->state, symbol);
    ++yyvsp;
    yyvsp->state = state;
    yyvsp->value = yyval;
    goto yyloop;

yyerrlab:
    if (state == YYFINAL && lookahead == yycolumn[0])
        goto yyaccept;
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
