// JavaParser: the object that parses one Java source file. It owns the lexer and the parse driver's stacks,
// keeps the state the grammar actions share between reductions, converts literal token text to values, and
// is the single sink of the front end's diagnostics (posted as JavaParserMessage to the error handler).
#pragma once

#include "ChainTails.h"
#include "JavaLexer.h"
#include "JavaModifiers.h"
#include "Node.h"
#include "SymbolTable.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
class AbstractInterface;
class BlockStmt;
class ComponentRef;
class DocStringNode;
class DocTagList;
class DocTagNode;
class FunctionDecl;
class ImportDecl;
class InitializerList;
class JavaParseEngine;
class LabelList;
class LabelNode;
class NewExpr;
class ParmDecl;
class ScopedType;
class StmtList;
class StmtNode;
class SuperDecl;
class ThisDecl;
class TypedDeclNode;
class UserType;
class UserTypeList;

// One word of the parse driver's value stack: whatever a grammar symbol carries. Grammar actions name the
// member they mean ($<node>1, $<count>$ ...); a shifted token carries null.
union YYSTYPE {
    void* pointer;
    Node* node;
    NodeList* list;
    TypeNode* type;
    const Identifier* identifier;
    DocNode* doc;
    const char* text;
    long count;
    StmtNode* stmt;
    StmtList* stmts;
    LabelList* labels;
    LabelNode* label;
    UserTypeList* types;
    InitializerList* inits;
    DocStringNode* docText;
    DocTagList* docTags;
    DocTagNode* docTag;
    LocalClass* cls;
    LocalInterface* iface;
    FunctionDecl* function;
};

// One entry of the parse driver's stack: the value of a grammar symbol and the state reached with it on
// top, side by side so that a push or a pop moves one pointer. Grammar actions read $k as yyvsp[k].value.
struct ParseStackEntry {
    YYSTYPE value;
    int32_t state;
};

// What a parser made without an engine takes from the caller.
struct JavaParserSettings {
    bool doJavaDoc = false;       // deliver doc comments to the grammar instead of skipping them
    bool parserWarnings = false;  // show parser warnings (errors are always shown)
};

class JavaParser {
public:
    // A parser for one file of the engine's run; the engine outlives the parser. The trees it builds
    // belong to the node arena, which the engine holds.
    explicit JavaParser(JavaParseEngine& engine);
    // A parser with an engine of its own, without class path and without source search: for checking
    // sources alone. errorHandler receives every diagnostic and must outlive the parser.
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
    // Grows the stack by 500 entries, keeping its contents: 1 on success, 0 without memory.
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
    // The lexer's line: the position that nodes record.
    int line() const { return _lexer.getLine(); }
    // Lines read by the last parse (the line count the engine adds up).
    long getLinesRead() const { return linesRead_; }
    // The names of the member types of the last parse that hide a type of the same name declared around
    // their class: names read before such a member type was met are read anew by a parse that leaves them
    // to the resolver (SymbolTable::hideTypeNames).
    const SymbolTable::HiddenTypeNames& hiddenTypeNames() const { return hiddenTypeNames_; }
    JavaParseEngine& getEngine() { return _engine; }

    // Name classification and tree building, called by the grammar actions.
    PackageDecl* createPackage(Node* name, int line);
    bool checkForSource(const Identifier* id);
    // A simple name bound to a class file of another package (java.lang's, an on-demand import's) may
    // name a class of the unit's own package that only a source declares: that source is added to the
    // run, and the resolver then binds the name to it (the symbol table holds the class file for undecided
    // as a super type). Each name is looked for once per unit.
    void lookForOwnPackageSource(Node* found);
    // The folder of the unit's file ("." for a file named without one).
    const std::string& sourceDirectory();
    Node* convertQualifiedNameToType(Node* name);
    // A simple name that the grammar read as a variable, a method, a package or an unknown name: in a type
    // position it names a type (typeNamedLike) all the same.
    static bool isSimpleNameOfNoType(const Node* name);
    // The type a simple name names where only a type or a package may stand: the type in scope the symbol
    // table knows, else an unresolved type name for the resolver. The leftmost name of a longer type name
    // (qualifier) is read as if no variable of its name were in scope: a type, else a package.
    Node* typeNamedLike(Node* name, bool qualifier = false);
    // The qualified name ref read as a nested type name (Q.id, Q a type), in a type position or, with
    // typeContext false, as the qualifier of a member access, where Q.id may be a field of Q. In a type
    // position, p.id below a package p is the type id of p, else, qualifying a longer name (qualifiesName), the
    // package p.id.
    Node* replaceFieldDeclsByUserTypes(ComponentRef* ref, bool typeContext, bool qualifiesName = false);
    Node* convertQualifiedNameToDecl(Node* name);
    Node* addIdentifierToQualifiedNode(Node* qualifier, const Identifier* id, int inClass);
    Node* resolvePackageAndIdentifier(Node* qualifier, PackageDecl* pkg, const Identifier* id, int quiet);
    // package.id, where the package has no type id, as names left to the resolver to classify.
    Node* ambiguousName(PackageDecl* package, const Identifier* id);
    Node* resolveDeclAndIdentifier(Node* qualifier, TypedDeclNode* decl, const Identifier* id);
    Node* buildCallExpr(Node* callee, Node* args);
    void resolveNewExpressions(Node* outer, Node* inner);
    void assignSuper(LocalClass* cls, UserType* super);
    void assignObjectAsSuper(LocalClass* type);
    bool attachJavaDoc(NodeList* decls, DocNode* doc);
    SuperDecl* getSuperDecl(UserType* type);
    void cleanAfterClass();
    TypeNode* addArrayType(TypeNode* element, int dims);

    // The line diagnostics report: _reportLine when set, else the lexer's line.
    long currentLine() const { return _reportLine != 0 ? _reportLine : _lexer.getLine(); }
    const std::string& getFileName() const { return _fileName.str(); }
    JavaLexer& getLexer() { return _lexer; }
    int getStackSize() const { return yystacksize; }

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
    // Deletes the stack when it was moved to the heap.
    void releaseStacks();
    // Runs the driver over the input the lexer was given; errorsBefore is the error count before it.
    bool parseInput(int errorsBefore);
    // The grammar's larger actions (JavaParserActions.cpp).
    // List building: a cell (or a chain) linked behind the end of list, in constant time.
    NodeList* appendNode(NodeList* list, Node* node);
    NodeList* joinLists(NodeList* list, NodeList* more);
    StmtList* appendStatement(StmtList* list, StmtNode* statement);
    template <typename Cell> Cell* appendCell(Cell* list, Cell* cell)
    {
        _chainTails.append(list, cell);
        return list;
    }
    // Posts a warning whatever the parser-warnings setting, at line when not 0.
    void postAlways(const std::string& text, long line);
    // An action gives up the parse: its reason becomes an error unless it was shown as a warning.
    void abandonParse();
    PackageDecl* packageDeclaration(Node* name, long line);
    ImportDecl* singleTypeImport(Node* name);
    bool importMemberType(ComponentRef* ref, ScopedType* qualifier);
    static bool namesMemberType(Node* name);
    ImportDecl* onDemandImport(Node* name);
    DocNode* docComment(DocStringNode* texts, DocTagList* tags);
    DocNode* docCommentRun(DocNode* earlier, DocNode* next);
    // The lines of one doc-comment text are joined with single spaces as they are read, and become one
    // node when the run ends: docText takes the line just read, startDocText and continueDocText add it
    // to the run, docTextRun makes the node.
    void docText();
    void startDocText();
    void continueDocText();
    DocStringNode* docTextRun();
    const char* docTagWord();
    DocTagNode* docTag(const char* word, DocStringNode* text, long line);
    // nodeToString's text of a name (package, import).
    std::string nameText(Node* name);
    Node* simpleName(const Identifier* id);
    // The package and import declarations are over: names are read in the scope of the unit's types.
    void typeDeclarationsBegin() { typeDeclarations_ = true; }
    // True when a source type visible by its simple name (of the unit's own package or of an on-demand
    // import) is named id: that type obscures a package of the same name.
    bool sourceTypeObscuresPackage(const Identifier* id);
    // The type named id that the unit imports (single-type, its own package, on demand), or null: that
    // type obscures a package of the same name.
    Node* importedTypeObscuringPackage(const Identifier* id);
    Node* superTypeHit(Node* found, const Identifier* id);
    Node* qualifiedName(Node* qualifier, const Identifier* id);
    TypeNode* typeFromName(Node* name);
    // The class named before .this or .super: a type name (see convertQualifiedNameToType); a name that
    // is no type name is kept as it is.
    Node* qualifyingType(Node* name);
    // Name.this and Name.super: the class's this (its super) selected through the class's name.
    Node* qualifiedThis(Node* name);
    Node* qualifiedSuper(Node* name);
    TypeNode* memberClassName(const Identifier* id);
    TypeNode* castType(Node* expression);
    LocalClass* classHeader(const Identifier* name, TypeNode* super, UserTypeList* interfaces);
    // The method or constructor whose body is being parsed, when it belongs to the innermost type being
    // parsed: a class declared here is a local or anonymous class of its body. Null in a field initializer
    // or an initializer block, and outside every body.
    FunctionDecl* functionOfCurrentType() const;
    // Whether a class whose body is being parsed lies between a use of a name here and the declaration the
    // lookup found (a local, parameter or field of a class around, or a field the current class inherits):
    // a field that class declares further down, or inherits from a type the parser does not know, may be
    // what the name means, whatever the declaration's type.
    bool declaredBeyondCurrentType(const Node* decl) const;
    void takePendingDoc(AbstractInterface* type);
    LocalClass* classEnd(NodeList* body);
    void setPendingDeclsAside();
    void restorePendingDecls();
    LocalInterface* interfaceHeader(const Identifier* name, UserTypeList* interfaces);
    LocalInterface* interfaceEnd(NodeList* body);
    Node* declarator(const Identifier* name);
    void setDeclarationModifiers(Node* decl);
    void setInitializer(Node* decl, Node* initializer);
    FunctionDecl* methodDeclarator(const Identifier* name, TypeNode* returnType, NodeList* parameters, long line);
    FunctionDecl* constructorDeclarator(const Identifier* name, NodeList* parameters, long line);
    void endFunction(FunctionDecl* function, StmtNode* body, UserTypeList* throws);
    ParmDecl* formalParameter(Node* declarator, bool final);
    StmtNode* labeledStatement(const Identifier* label, StmtNode* statement, long line);
    BlockStmt* switchBlock(StmtList* groups, StmtNode* trailingLabels);
    Node* negate(Node* operand);
    Node* classLiteral(Node* qualifier);
    // The qualifier of a class literal as a type node (a name made a type, a type as it is).
    Node* classLiteralQualifier(Node* name);
    // The element type of an array class literal (Name[].class), made from the name as a qualifier is.
    TypeNode* classLiteralElement(Node* name);
    Node* floatLiteral();
    Node* characterLiteral();
    Node* stringLiteral();
    Node* integerLiteral(int radix);
    void anonymousClassHeader(TypeNode* base, bool qualified);
    NewExpr* anonymousClassEnd(NodeList* body, NodeList* arguments);
    NewExpr* arrayCreation(TypeNode* base, NodeList* sizes, long extraDims);
    NewExpr* arrayCreationFromName(Node* name, InitializerList* initial);
    // The bracket count of the innermost array type name not yet applied (_dimensions when none).
    int takeArrayNameDimensions();
    Node* superPrimary();
    static LocalClass* localClassOrNull(Node* node);
    // A name standing alone as an operand denotes a variable, never a type: a source type found for a simple
    // name there (parsed, or a source not parsed yet) becomes the unknown name, which the resolver binds to
    // the variable in scope (a field the class inherits from a super type the parser does not know yet).
    static Node* operandName(Node* name);
    // Notes the member types among a class's members that are named like a type declared around the class.
    void noteHiddenTypes(NodeList* body);
    static UserTypeList* typeNameCell(TypeNode* type);

    // Set only for a parser made without an engine; declared first so that it is built first.
    std::unique_ptr<JavaParseEngine> ownedEngine_;
    JavaMessageStrategy& _errorHandler;
    JavaLexer _lexer;
    JavaParseEngine& _engine;

public:
    // State shared with the grammar actions.
    NodeList* _top = nullptr;
    SymbolTable _symbolTable;
    SuperDecl* _superDecl = nullptr;
    const UserType* _superDeclClass = nullptr;  // the class whose body _superDecl serves
    // The file being parsed, interned once per file: nodes take their position's file name from it
    // without comparing or copying the text.
    SourceFileName _fileName;
    DocNode* _pendingDoc = nullptr;
    std::vector<bool> _flagStack;
    std::vector<long> _lineStack;
    int _yydebug = 0;
    TypeNode* _currentType = nullptr;
    LocalClass* _currentClass = nullptr;
    LocalInterface* _currentInterface = nullptr;
    NodeList* _pendingDecls = nullptr;
    ChainTails _chainTails;  // where the long lists of the current parse end
    // The pending anonymous classes of the enclosing class bodies, set aside while a nested class body
    // (named, local, anonymous or interface) is parsed, so that they join the enclosing member list and
    // never the nested class's.
    std::vector<NodeList*> _enclosingPendingDecls;
    long _reportLine = 0;
    PackageDecl* _package = nullptr;
    int _dimensions = 0;
    // The bracket counts of the array type names read and not yet applied, the innermost last: an array
    // creation or a cast applies its count after its initializer or operand, which may hold array type
    // names of their own.
    std::vector<int> _arrayNameDimensions;
    JavaModifiers _modifiers;
    JavaModifiers _savedModifiers;

private:
    UserType* dothelper_ = nullptr;  // a supertype named by the simple name just read, for the next '.'
    std::string docLine_;            // the doc-comment line just read
    std::string docRun_;             // the doc-comment lines of the current run, joined
    mutable std::string failure_;    // the last warning: the reason when an action gives up the parse
    mutable bool failureShown_ = false;
    int anonymousOutsideClass_ = 0;  // anonymous classes created where no class is open
    SymbolTable::HiddenTypeNames hiddenTypeNames_;
    struct SourceSearch {
        bool found;
        int importPaths;  // the unit's import directories when the answer was found
    };
    std::unordered_map<const Identifier*, SourceSearch> sourceFound_;
    std::unordered_map<const Identifier*, SourceSearch> packageObscured_;  // sourceTypeObscuresPackage's answers
    // For a unit with many on-demand imports: the engine's numbers of the folders of the first
    // importedFoldersPaths_ of them, as its listings stood at importedFoldersListing_. A name whose folders
    // (the engine's, kept for the run) are none of these has no source there: no folder is asked.
    std::unordered_set<uint32_t> importedFolders_;
    int importedFoldersPaths_ = 0;
    unsigned importedFoldersListing_ = 0;
    static constexpr int ManyImportPaths = 8;
    const Identifier* lastObscured_ = nullptr;  // the name it answered last, and that answer
    SourceSearch lastObscuredSearch_{};
    bool typeDeclarations_ = false;                                // past the unit's package and import declarations
    std::unordered_map<const Identifier*, bool> ownSourceLooked_;  // names lookForOwnPackageSource met
    const Node* ownSourceSeen_[64] = {};  // the types it met last, by address: most are met again and again
    int ownImportPaths_ = 0;              // the import directories of the unit's own package (the first ones)
    std::string sourceDirectory_;         // where the sources beside the file are looked for
    SourceFileName sourceDirectoryOf_;    // the file sourceDirectory_ was taken from
    long linesRead_ = 0;
    // Parse driver state. The stack top (yyvsp), the lookahead and the result of the reduction in
    // progress (yyval) are locals of yyparse, where the action code sees them.
    int yynerrs = 0;
    int yyerrflag = 0;
    static constexpr int initialStackSize = 500;
    // The first stack is part of the parser (on the caller's stack where it is a local, as the engine's
    // is), so that a parse needs no fresh memory for it; deeper nesting moves it to the heap.
    ParseStackEntry initialStack_[initialStackSize];
    ParseStackEntry* yystack = nullptr;  // yystacksize entries
    int yystacksize = 0;                 // capacity of the stack: 500 at first, grown by 500 at a time
    int stackAllocated_ = 0;             // entries allocated behind the capacity (at least yystacksize)
    mutable int errorsPosted_ = 0;
};

// The value 0..9 of a decimal digit, also of the other Unicode digit ranges the lexer accepts.
int getDigit(wchar_t ch);
