// JavaParser: the object that parses one Java source file. It owns the lexer and the parse driver's stacks,
// keeps the state the grammar actions share between reductions, converts literal token text to values, and
// is the single sink of the front end's diagnostics (posted as JavaParserMessage to the error handler).
#pragma once

#include "JavaLexer.h"

#include <cstdint>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

class JavaMessageStrategy;
class Node;
class NodeList;
class TypeNode;
class Identifier;
class DocNode;
class LocalClass;
class LocalInterface;
class PackageDecl;

// One word of the parse driver's value stack: whatever a grammar symbol carries. Grammar actions name the
// member they mean ($<node>1, $<count>$ ...); a shifted token carries null.
union YYSTYPE {
    void* pointer;
    Node* node;
    NodeList* list;
    TypeNode* type;
    const Identifier* identifier;
    DocNode* doc;
    char* text;
    long count;
};

// What the parser takes from the run's settings.
struct JavaParserSettings {
    bool doJavaDoc = false;       // deliver doc comments to the grammar instead of skipping them
    bool parserWarnings = false;  // show parser warnings (errors are always shown)
};

class JavaParser {
public:
    // errorHandler receives every diagnostic and must outlive the parser.
    JavaParser(JavaMessageStrategy& errorHandler, const JavaParserSettings& settings);
    ~JavaParser();
    JavaParser(const JavaParser&) = delete;
    JavaParser& operator=(const JavaParser&) = delete;

    // Parses the named file. False when it cannot be opened ("Unable to open: " and the name is posted)
    // or when this parse posted an error or was abandoned.
    bool parse(const std::string& fileName);
    // Parses the stream (kept alive by the caller). False when this parse posted an error or was abandoned;
    // errors posted while earlier files were parsed do not count.
    bool parse(std::istream& in);

    // The table-driven LALR(1) driver: 0 when the input was accepted, 1 when the parse was abandoned
    // (syntax error, stack growth failure, or an action that gave up).
    int yyparse();
    // Grows both stacks by 500 entries, keeping their contents: 1 on success, 0 without memory.
    int reallocStack();

    void yyerror(const char* text);
    void pushLineNumber(long line) { _lineStack.push_back(line); }
    long popLineNumber()
    {
        long line = _lineStack.back();
        _lineStack.pop_back();
        return line;
    }

    void _error(const std::string& text) const;
    void _error(std::ostringstream& text) const;
    void _warning(const std::string& text) const;
    void _warning(std::ostringstream& text) const;

    // Literal values from token text (zero-terminated). Integer conversions wrap in 32 bits silently.
    int characterConstantToChar(const wchar_t* text) const;
    static int decStringToInteger(const wchar_t* text);
    static int hexStringToInteger(const wchar_t* text);
    static int octalStringToInteger(const wchar_t* text);
    // The literal node of an integer token (radix 10, 16 or 8): a LongConstant holding the text when it
    // ends in l or L, else an IntConstant with its value at (_fileName, current line). In the node arena.
    Node* makeIntegralConstant(const wchar_t* text, int radix) const;

    // The line diagnostics report: _reportLine when set, else the lexer's line.
    long currentLine() const { return _reportLine != 0 ? _reportLine : _lexer.getLine(); }
    const std::string& getFileName() const { return _fileName; }
    JavaLexer& getLexer() { return _lexer; }
    int getStackSize() const { return yystacksize; }
    // Number of errors this parser has posted so far (a file fails when its parse posts one).
    int getErrorsPosted() const { return errorsPosted_; }

    // Trace output on standard output; nothing in the front end calls these.
    void yyDebugIndent(int depth);
    void yyDebugReduce(int, int, const char* rule, int depth, int count);
    void yyDebugShiftLexeme(int, int, const char* name, int depth);
    void yyDebugLookAhead(int, int haveText, const char* name, int depth);
    void yyDebugDiscardState(int, int depth);
    void yyDebugDiscardToken(int, int, const char* name, int depth);
    void yyDebugShiftErrorLexeme(int, int, int depth);

    // The trace level every parser copies: from YYDEBUG, read once per process.
    static int traceLevel();

private:

    JavaMessageStrategy& _errorHandler;
    JavaLexer _lexer;
    bool parserWarnings_;

public:
    // State shared with the grammar actions. Fields that need the semantic model (the symbol table, the
    // this/super caches, the modifier sets) join when the actions are written.
    NodeList* _top = nullptr;
    std::string _fileName;
    DocNode* _pendingDoc = nullptr;
    std::vector<bool> _flagStack;
    std::vector<long> _lineStack;
    int _yydebug = 0;
    TypeNode* _currentType = nullptr;
    LocalClass* _currentClass = nullptr;
    LocalInterface* _currentInterface = nullptr;
    NodeList* _pendingDecls = nullptr;
    long _reportLine = 0;
    PackageDecl* _package = nullptr;
    int _dimensions = 0;

private:
    // Parse driver state. The stack tops (yyssp, yyvsp), the lookahead (yychar) and the result of the
    // reduction in progress (yyval) are locals of yyparse, where the action code sees them.
    int yynerrs = 0;
    int yyerrflag = 0;
    int16_t* yyss = nullptr;  // state stack, yystacksize entries
    YYSTYPE* yyvs = nullptr;  // value stack, in step with the state stack
    int yystacksize = 0;      // capacity of both stacks: 500 at first, grown by 500 at a time
    int stackAllocated_ = 0;  // entries allocated behind the capacity (at least yystacksize)
    mutable int errorsPosted_ = 0;
};

// The value 0..9 of a decimal digit, also of the other Unicode digit ranges the lexer accepts.
int getDigit(wchar_t ch);
