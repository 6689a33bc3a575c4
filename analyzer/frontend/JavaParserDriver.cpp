// JavaParser::yyparse: the table-driven LALR(1) parse driver. The tables and the action code come from
// gram.y through byacc at build time; the loop is ours: stacks grow in steps of 500 without a cap, the
// first syntax error ends the parse (no recovery), and default reductions are taken before reading a
// token so that actions can read the text of the token just shifted from the lexer's buffer.
#include "JavaParser.h"

#include <cstdint>
#include <iterator>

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

// The productions whose reduction changes nothing but the top state: one right-hand symbol whose value
// the left-hand side takes over as it is (no action code, or "$$ = $1" through the same member). Long
// chains of them (an expression's precedence levels) make up most reductions; the driver takes each with
// one goto instead of popping and pushing both stacks and running the action switch.
struct PassUpRules {
    bool passUp[std::size(yylen)] = {};
    PassUpRules()
    {
        bool hasAction[std::size(yylen)] = {};
        for (int16_t rule : yyactionrules)
            hasAction[rule] = true;
        for (size_t rule = 1; rule < std::size(yylen); ++rule)
            passUp[rule] = yylen[rule] == 1 && yylhs[rule] != 0 && !hasAction[rule];
        for (int16_t rule : yypassuprules)
            passUp[rule] = yylen[rule] == 1 && yylhs[rule] != 0;
    }
};

const PassUpRules& passUpRules()
{
    static const PassUpRules rules;
    return rules;
}

// The state reached from state over the left-hand side symbol.
[[gnu::always_inline]] inline int gotoState(int state, int symbol)
{
    int index = yygindex[symbol];
    if (index != 0 && (index += state) >= 0 && index <= YYTABLESIZE && yycheck[index] == state)
        return yytable[index];
    return yydgoto[symbol];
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
    int index;
    const bool* passUp = passUpRules().passUp;
    yynerrs = 0;
    yyerrflag = 0;
    *yyssp = 0;
    yyvsp->pointer = nullptr;

yyloop:
    state = *yyssp;
    if ((rule = yydefred[state]) != 0)
        goto yyreduce;
    if (yychar < 0) {
        yychar = _lexer.yylex();
        if (yychar < 0)
            yychar = 0;
    }
    if (yychar > YYMAXTOKEN)
        goto yyerrlab;  // not a terminal of the grammar (the lexer never returns one)
    if ((index = yysindex[state]) != 0 && (index += yychar) >= 0 && index <= YYTABLESIZE &&
        yycheck[index] == yychar) {
        YY_MAKE_ROOM()
        *++yyssp = yytable[index];
        (++yyvsp)->pointer = nullptr;
        yychar = noLookahead;
        if (yyerrflag > 0)
            --yyerrflag;
        goto yyloop;
    }
    if ((index = yyrindex[state]) != 0 && (index += yychar) >= 0 && index <= YYTABLESIZE &&
        yycheck[index] == yychar) {
        rule = yytable[index];
        goto yyreduce;
    }
    goto yyerrlab;

yyreduce: {
    if (passUp[rule]) {
        // The top value stays; the top state becomes the goto of the one below over the left-hand side.
        *yyssp = static_cast<int16_t>(gotoState(yyssp[-1], yylhs[rule]));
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
        if (yychar < 0) {
            yychar = _lexer.yylex();
            if (yychar < 0)
                yychar = 0;
        }
        if (yychar == 0)
            goto yyaccept;
        goto yyloop;
    }
    int target = gotoState(state, symbol);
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
