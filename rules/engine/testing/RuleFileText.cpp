// Parser of the text form of rule files: a tokenizer and a recursive descent over rule, node, conditions
// and expressions, writing through the rule-file builder as it goes.
#include "RuleFileText.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace rulefile {
namespace {

// A tokenized text always ends with one End token, so the parser can look at the current token
// without checking for the end of the vector. The line is kept only for error messages.
struct Token {
    enum Kind { Word, String, Symbol, End } kind;
    std::string text;
    int line;
};

// Carries a message that already starts with "line N: ". parseRuleText() catches this type alone,
// so any other exception passes through to its caller.
class SyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<Token> tokenize(const std::string& text)
{
    std::vector<Token> tokens;
    int line = 1;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        // Newlines are counted here before being skipped as white space, which is why the comment
        // loop below has to leave its newline unread.
        if (c == '\n')
            line++;
        if (std::isspace(static_cast<unsigned char>(c))) {
            i++;
        } else if (c == '#') {
            while (i < text.size() && text[i] != '\n')
                i++;
        } else if (c == '{' || c == '}' || c == '(' || c == ')') {
            tokens.push_back({Token::Symbol, std::string(1, c), line});
            i++;
        } else if (c == '"') {
            std::string s;
            // A backslash makes the next character literal, whatever it is: \" gives a quote and
            // \n gives the letter n, not a line break. A quote reached this way does not end the
            // text.
            for (i++; i < text.size() && text[i] != '"'; i++) {
                if (text[i] == '\\' && i + 1 < text.size())
                    i++;
                s += text[i];
            }
            if (i >= text.size())
                throw SyntaxError("line " + std::to_string(line) + ": unterminated text");
            tokens.push_back({Token::String, s, line});
            i++;
        } else {
            size_t start = i;
            // A word runs up to white space or one of the listed delimiters, so (GT $$ 30) splits
            // into the symbol (, the words GT, $$ and 30, and the symbol ). A word therefore has
            // at least one character.
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) &&
                   std::string("{}()\"#").find(text[i]) == std::string::npos)
                i++;
            tokens.push_back({Token::Word, text.substr(start, i - start), line});
        }
    }
    tokens.push_back({Token::End, "", line});
    return tokens;
}

// The position in this table is the operator number written to the file, so the order must not
// change.
const char* const logicWords[] = {"all", "any", "notall", "none"};

// Gives -1 for a word that is no operator; callers test for >= 0 before they consume the token.
int logicOperator(const std::string& word)
{
    for (int op = 0; op < 4; op++)
        if (word == logicWords[op])
            return op;
    return -1;
}

// Recursive descent with one token of lookahead. Each parsing method either consumes what it
// recognizes and returns, or throws through fail(); nothing is undone, because a failed parse is
// abandoned as a whole.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens(std::move(tokens)) { }

    // The header clauses may come in any order. A repeated version, type or header replaces the
    // earlier one, while pairs add up in the order written.
    Bytes rule()
    {
        expectWord("rule");
        RuleFields fields;
        for (;;) {
            if (accept("version"))
                fields.version = integer();
            else if (accept("type"))
                fields.ruleType = string();
            else if (accept("pair")) {
                // The name is read in a statement of its own because the order in which call
                // arguments are evaluated is unspecified; two string() calls in one argument list
                // could swap name and value.
                std::string name = string();
                fields.pairs.emplace_back(name, string());
            } else if (accept("header")) {
                fields.header1 = string();
                fields.header2 = string();
            } else
                break;
        }
        // Checked before the node is parsed, so a bad version is reported ahead of mistakes
        // further on.
        if (fields.version < 1 || fields.version > 3)
            fail("rule version must be 1, 2 or 3");
        // Only a version 3 record stores a rule type, so the default is filled in for that version
        // alone. An explicit type "" also becomes "java".
        if (fields.version == 3 && fields.ruleType.empty())
            fields.ruleType = "java";
        fields.root = node();
        if (peek().kind != Token::End)
            fail("unexpected '" + peek().text + "' after the rule's node");
        return ruleRecord(fields);
    }

private:
    const Token& peek() const { return tokens[pos]; }

    // Reports the line of the next unread token. A check made after consuming a token therefore
    // names the line of the token that follows it.
    [[noreturn]] void fail(const std::string& message) const
    {
        throw SyntaxError("line " + std::to_string(peek().line) + ": " + message);
    }

    // Consumes the token only on a match. Quoted texts have another kind, so "any" in quotes is
    // never taken for the keyword any.
    bool accept(const char* word)
    {
        if (peek().kind == Token::Word && peek().text == word) {
            pos++;
            return true;
        }
        return false;
    }

    bool acceptSymbol(char c)
    {
        if (peek().kind == Token::Symbol && peek().text[0] == c) {
            pos++;
            return true;
        }
        return false;
    }

    void expectWord(const char* word)
    {
        if (!accept(word))
            fail(std::string("expected ") + word);
    }

    void expectSymbol(char c)
    {
        if (!acceptSymbol(c))
            fail(std::string("expected ") + c);
    }

    std::string string()
    {
        if (peek().kind != Token::String)
            fail("expected a quoted text");
        return tokens[pos++].text;
    }

    // The whole word has to be a decimal number: 12 is accepted, while 12x stops at the x and
    // fails.
    int integer()
    {
        if (peek().kind != Token::Word)
            fail("expected a number");
        char* end;
        long v = std::strtol(peek().text.c_str(), &end, 10);
        if (*end)
            fail("expected a number");
        pos++;
        return static_cast<int>(v);
    }

    // node [words "w"...] [property "p"] [indirect] [all|any|notall|none] [output "m"] [collect ...] [{...}]
    Bytes node()
    {
        expectWord("node");
        NodeFields fields;
        // 0 is the position of "all" in logicWords, the operator of a node that names none.
        int op = 0;
        std::vector<QueryFields> queries;
        Optional set;
        // Clauses may come in any order, and the first token that starts none of them ends the
        // loop. Repeated words clauses add up; for the others the last one wins.
        for (;;) {
            if (accept("words")) {
                while (peek().kind == Token::String)
                    fields.words.push_back(string());
            } else if (accept("property")) {
                fields.property = string();
            } else if (accept("indirect")) {
                fields.indirect = true;
            } else if (accept("output")) {
                fields.parent.parentProperty.output = outputComponent(3, {}, string());
            } else if (accept("collect")) {
                // A brace right after the collector's own clauses belongs to the collector. In
                // collect "a" { ... } { ... } the first block is the collector's and the second
                // the node's.
                set = collector();
            } else if (peek().kind == Token::Word && logicOperator(peek().text) >= 0) {
                op = logicOperator(tokens[pos++].text);
            } else {
                break;
            }
        }
        if (acceptSymbol('{'))
            queries = conditions();
        // The collector travels in the property part, whose version 2 is the one with room for a
        // set component.
        if (set)
            fields.parent.parentProperty.property = {.version = 2, .setComponent = set};
        // The node's conditions are stored inside this logic component, not in fields.conditions.
        // It is written even without conditions, with a count of zero.
        fields.parent.logic = logicComponent(1, {}, queries, op);
        return nodeComponent(fields);
    }

    // The conditions up to the closing brace.
    std::vector<QueryFields> conditions()
    {
        std::vector<QueryFields> queries;
        while (!acceptSymbol('}')) {
            // Without this check the End token would reach condition() and be reported as an
            // unknown condition with an empty name.
            if (peek().kind == Token::End)
                fail("expected }");
            queries.push_back(condition());
        }
        return queries;
    }

    // Returns the component's bytes together with the property name that conditions() in the
    // builder writes after them.
    QueryFields condition()
    {
        if (accept("boolean")) {
            std::string name = string();
            bool value = accept("true");
            if (!value)
                expectWord("false");
            return {booleanComponent(1, {.name = name}, value), name};
        }
        if (accept("choice")) {
            std::string name = string();
            std::vector<std::string> words;
            while (peek().kind == Token::String)
                words.push_back(string());
            return {choiceComponent(1, {.name = name}, words), name};
        }
        if (accept("string")) {
            StringFields fields = {.part = {.name = string()}};
            fields.pattern = string();
            for (;;) {
                if (accept("negate"))
                    fields.negate = true;
                else if (accept("ignorecase"))
                    fields.ignoreCase = true;
                else
                    break;
            }
            return {stringComponent(fields), fields.part.name};
        }
        if (accept("number")) {
            std::string name = string();
            std::string text;
            // expr() also fills text, so it has to run in its own statement before text is passed
            // on to expression().
            Bytes value = expr(text);
            return {numberComponent(2, {.name = name}, expression(1, text, value)), name};
        }
        if (accept("assert")) {
            std::string text;
            Bytes value = expr(text);
            // An assertion tests no property of its own, so the fixed name "assert" fills the
            // property field.
            return {numberAssertComponent(2, {}, expression(1, text, value)), "assert"};
        }
        if (peek().kind == Token::Word && logicOperator(peek().text) >= 0) {
            int op = logicOperator(tokens[pos++].text);
            expectSymbol('{');
            return {logicComponent(1, {}, conditions(), op), "logic"};
        }
        // Only looks at the word, because node() expects to consume it itself.
        if (peek().kind == Token::Word && peek().text == "node") {
            // node() returns bytes only, so its starting position is kept to look up the property
            // name among its tokens.
            size_t start = pos;
            Bytes nested = node();
            std::string property;
            for (size_t i = start; i + 1 < pos; i++)
                if (tokens[i].kind == Token::Word && tokens[i].text == "property")
                    property = tokens[i + 1].text;
            if (property.empty())
                fail("a node condition needs a property");
            return {nested, property};
        }
        fail("unknown condition '" + peek().text + "'");
    }

    // collect ["label"] [trigger N] [output "m"] [{ conditions }]
    Bytes collector()
    {
        // Version 5 of the record holds the trigger output, label and conditions directly, after a
        // version 1 parent part.
        CollectorFields fields = {.version = 5, .parent = {.version = 1}};
        if (peek().kind == Token::String)
            fields.label = string();
        for (;;) {
            if (accept("trigger"))
                fields.triggerPoint = integer();
            else if (accept("output"))
                fields.triggerOutput = outputComponent(3, {}, string());
            else
                break;
        }
        if (acceptSymbol('{'))
            fields.conditions = conditions();
        return collectorComponent(fields);
    }

    // A value tree; text receives its infix form.
    Bytes expr(std::string& text)
    {
        // Turns the prefix form into both a value tree and infix text: (Mod (Sum $$ 1.5) 2) gives
        // the text (($$ + 1.5) % 2). Each operation gets its own parentheses, so no precedence has
        // to be worked out.
        if (acceptSymbol('(')) {
            if (peek().kind != Token::Word)
                fail("expected an operator");
            std::string op = tokens[pos++].text;
            // The first column is also the class name suffix that binary() writes, the second the
            // sign used in the infix text.
            static const char* const ops[][2] = {
                {"And", "&&"},    {"Or", "||"},      {"EQ", "=="}, {"NE", "!="}, {"LT", "<"},
                {"LE", "<="},     {"GT", ">"},       {"GE", ">="}, {"Sum", "+"}, {"Difference", "-"},
                {"Product", "*"}, {"Quotient", "/"}, {"Mod", "%"}};
            const char* symbol = nullptr;
            for (const auto& o : ops)
                if (op == o[0])
                    symbol = o[1];
            // binary() would write any name it is given, so unknown operators have to be stopped
            // here.
            if (!symbol)
                fail("unknown operator '" + op + "'");
            std::string left, right;
            // The operands are parsed in separate statements to fix their order, left before
            // right.
            Bytes l = expr(left);
            Bytes r = expr(right);
            expectSymbol(')');
            text = "(" + left + " " + symbol + " " + right + ")";
            return binary(op, l, r);
        }
        if (peek().kind != Token::Word)
            fail("expected an expression");
        text = tokens[pos++].text;
        char* end;
        double v = std::strtod(text.c_str(), &end);
        // A word that strtod reads to its end is a constant, anything else a variable: 30 is a
        // constant, $$ a variable. Words such as inf, nan and 0x10 are read by strtod too and so
        // cannot be variable names.
        return *end || text.empty() ? variable(text) : constant(v);
    }

    std::vector<Token> tokens;
    size_t pos = 0;
};

}  // namespace

bool parseRuleText(const std::string& text, Bytes& out, std::string& error)
{
    try {
        // out is assigned only once the whole text has parsed, so on a mistake it keeps its former
        // content.
        out = Parser(tokenize(text)).rule();
        return true;
    } catch (const SyntaxError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace rulefile
