/* The Java grammar that the parse driver (JavaParser::yyparse) runs. The build feeds it to byacc and keeps
 * only the parse tables and the action code; the driver loop is our own. Productions are numbered in file
 * order (an embedded action {} becomes an empty production numbered just before the rule that holds it), and
 * that numbering is part of the contract with the tree-building actions: do not reorder rules.
 *
 * The actions build the syntax tree as the rules reduce: they run inside JavaParser::yyparse, so they call
 * the parser's members (JavaParserActions.cpp, JavaParserNames.cpp) and keep their state in its fields. A
 * value is one word of the driver's value stack (YYSTYPE in JavaParser.h, mirrored by the %union below). */

/* Shift/reduce conflicts resolved by shifting (doc comments and ';' extend the list being built, '[]' and '.'
 * continue a name, 'else' binds to the nearest 'if'), plus one reduce/reduce pair that the shift makes moot.
 * The '.' after Name . this is one of them twice: first a constructor body, where Outer.this.super() may
 * follow, has a state of its own. A grammar change that alters them fails the build. */
%expect 31

%union {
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
}

%token BREAK 257 BYVALUE 258 CASE 259 CATCH 261 CLASS 262 CONST 263 CONTINUE 264 DEFAULT 265 DO 266
%token ELSE 267 EXTENDS 268 FINALLY 269 FOR 270 GOTO 273 IF 274 IMPLEMENTS 275 IMPORT 276 INNER 277
%token INSTANCEOF 278 INTERFACE 279 NEW 280 NULL_LITERAL 281 OUTER 283 PACKAGE 284 RETURN 286 SUPER 287
%token SWITCH 288 THIS 289 THROW 290 THROWS 291 TRY 292 WHILE 293
%token OP_DIM 294 OP_INC 295 OP_DEC 296 OP_LAND 297 OP_LOR 298 OP_EQ 299 OP_NE 300 OP_GT 301 OP_LT 302
%token OP_LE 303 OP_GE 304 ASS_ADD 305 ASS_SUB 306 ASS_MUL 307 ASS_DIV 308 ASS_AND 309 ASS_OR 310
%token ASS_XOR 311 ASS_MOD 312 ASS_SHL 313 ASS_SHR 314 ASS_SHRR 315 OP_SHL 316 OP_SHR 317 OP_SHRR 318
%token IDENTIFIER 319 DECIMAL_LITERAL 320 HEX_LITERAL 321 FLOAT_LITERAL 322 OCTAL_LITERAL 323
%token CHAR_LITERAL 324 STRING_LITERAL 325 TRUE_LITERAL 326 FALSE_LITERAL 327
%token BOOLEAN 328 BYTE 329 CHAR 330 DOUBLE 331 FLOAT 332 INT 333 LONG 334 SHORT 335 VOID 336
%token PUBLIC 337 PROTECTED 338 PRIVATE 339 STATIC 340 ABSTRACT 341 FINAL 342 NATIVE 343
%token SYNCHRONIZED 344 TRANSIENT 345 VOLATILE 346
%token DOC_START 347 DOC_END 348 DOC_TAG 349 DOC_TEXT 350

%type <node> PackageDeclarationOpt TypeDeclaration ImportDeclaration SingleTypeImport OnDemandImport
%type <type> SuperOpt BaseType Type PrimitiveType
%type <types> InterfacesOpt ExtendsInterfacesOpt ThrowsOpt TypeNameList
%type <list> TypeDeclarationsOpt ImportDeclarationsOpt ClassBody InterfaceBody ClassBodyDeclarationsOpt
%type <list> ClassBodyDeclaration MemberDeclaration FieldDeclaration VariableDeclarators
%type <list> FormalParameterListOpt FormalParameterList ArgumentListOpt ArgumentList DimExprs
%type <list> StatementExpressionList ForUpdateOpt
%type <cls> ClassDeclaration
%type <iface> InterfaceDeclaration
%type <node> VariableDeclarator VariableInitializer FormalParameter
%type <identifier> VariableDeclaratorId SimpleName LabelOpt
%type <node> SuperKeyword ThisKeyword
%type <inits> ArrayInitializer VariableInitializers
%type <function> MethodDeclaration MethodDeclarator ConstructorDeclaration ConstructorDeclarator
%type <stmt> MethodBody ConstructorBody ExplicitConstructorInvocation InstanceInitializer
%type <node> StaticInitializer
%type <stmt> Block SwitchBlock SwitchBlockStatementGroup SwitchLabelsOpt BlockStatement
%type <stmt> LocalVariableDeclaration Statement LabeledStatement StatementExpression ConditionalStatement
%type <stmt> LoopStatement JumpStatement GuardedStatement CatchClause FinallyClause
%type <node> ForInit
%type <stmts> BlockStatementsOpt BlockStatements SwitchBlockStatementGroupsOpt Catches
%type <labels> SwitchLabels
%type <label> SwitchLabel
%type <count> IfKeyword SwitchKeyword WhileKeyword DoKeyword ForKeyword CatchKeyword FinallyKeyword
%type <count> DimsOpt Dims
%type <node> Operand Primary NamePrimary Name ArrayTypeName ArrayAccess FieldAccess MethodInvocation
%type <node> CreationChain CreationExpression DimExpr
%type <node> PostfixExpression PostIncrementExpression PostDecrementExpression UnaryExpression
%type <node> PreIncrementExpression PreDecrementExpression UnaryExpressionNotPlusMinus CastExpression
%type <node> MultiplicativeExpression AdditiveExpression ShiftExpression RelationalExpression
%type <node> EqualityExpression AndExpression ExclusiveOrExpression InclusiveOrExpression
%type <node> ConditionalAndExpression ConditionalOrExpression ConditionalExpression AssignmentExpression
%type <node> Assignment Expression ConstantExpression ExpressionOpt
%type <doc> DocCommentsOpt DocComments DocComment
%type <docText> DocTextsOpt DocTexts DocText
%type <docTags> DocTagsOpt DocTags
%type <docTag> DocTag
%type <text> DocTagWord

%start CompilationUnit

%%

/* 1 */
CompilationUnit
    : DocCommentsOpt PackageDeclarationOpt ImportDeclarationsOpt TypeDeclarationsOpt
        { NodeList* top = joinLists($3, $4);
          if ($2 != nullptr)
              top = new NodeList($2, top);
          _top = top; }
    ;

/* 2, 3 */
SemicolonsOpt
    : /* empty */
    | SemicolonsOpt ';'
    ;

/* 4; 5 is the embedded action, 6 the rule */
PackageDeclarationOpt
    : /* empty */ { $$ = nullptr; }
    | PACKAGE { $<count>$ = line(); } Name SemicolonsOpt DocCommentsOpt
        { $$ = packageDeclaration($3, $<count>2); }
    ;

/* 7, 8 */
TypeDeclarationsOpt
    : /* empty */ { $$ = nullptr; typeDeclarationsBegin(); }
    | TypeDeclarationsOpt TypeDeclaration { $$ = appendNode($1, $2); }
    ;

/* 9 - 11 */
TypeDeclaration
    : ClassDeclaration SemicolonsOpt DocCommentsOpt { $$ = $1; }
    | InterfaceDeclaration SemicolonsOpt DocCommentsOpt { $$ = $1; }
    | ';' { $$ = nullptr; }
    ;

/* 12, 13 */
ImportDeclaration
    : SingleTypeImport SemicolonsOpt DocCommentsOpt { $$ = $1; }
    | OnDemandImport SemicolonsOpt DocCommentsOpt { $$ = $1; }
    ;

/* 14 */
SingleTypeImport
    : IMPORT Name ';' { $$ = singleTypeImport($2); }
    ;

/* 15 */
OnDemandImport
    : IMPORT Name '.' '*' ';' { $$ = onDemandImport($2); }
    ;

/* 16 (class header), 17 */
ClassDeclaration
    : ModifiersOpt CLASS SimpleName SuperOpt InterfacesOpt { $<cls>$ = classHeader($3, $4, $5); } ClassBody
        { $$ = classEnd($7); }
    ;

/* 18, 19 */
SuperOpt
    : /* empty */ { $$ = nullptr; }
    | EXTENDS BaseType
        { $$ = $2;
          if ($2 == nullptr || !$2->isA(UserTypeMeta)) {
              $$ = nullptr;
              _warning("Super type must be a class");
          } }
    ;

/* 20, 21 */
InterfacesOpt
    : /* empty */ { $$ = nullptr; }
    | IMPLEMENTS TypeNameList { $$ = $2; }
    ;

/* 22 (open the body), 23 */
ClassBody
    : '{' { _flagStack.push_back(true); _symbolTable.pushScope(); } ClassBodyDeclarationsOpt DocCommentsOpt '}'
        { $$ = $3; _flagStack.pop_back(); _symbolTable.popScope(); }
    ;

/* 24, 25 */
ClassBodyDeclarationsOpt
    : /* empty */ { $$ = nullptr; }
    | ClassBodyDeclarationsOpt ClassBodyDeclaration
        { $$ = joinLists($1, $2);
          if (_pendingDecls != nullptr) {
              $$ = joinLists($$, _pendingDecls);
              _pendingDecls = nullptr;
          } }
    ;

/* 26 */
ClassBodyDeclaration
    : DocCommentsOpt MemberDeclaration
        { $$ = $2;
          if ($1 != nullptr) {
              attachJavaDoc($2, $1);
              _pendingDoc = nullptr;
          } }
    ;

/* 27 - 34 */
MemberDeclaration
    : FieldDeclaration { $$ = $1; }
    | MethodDeclaration { $$ = appendNode(nullptr, $1); }
    | ConstructorDeclaration { $$ = appendNode(nullptr, $1); }
    | StaticInitializer { $$ = appendNode(nullptr, $1); }
    | InstanceInitializer { $$ = appendNode(nullptr, $1); }
    | ClassDeclaration { $$ = appendNode(nullptr, $1); }
    | InterfaceDeclaration { $$ = appendNode(nullptr, $1); }
    | ';' { $$ = nullptr; }
    ;

/* 35 */
FieldDeclaration
    : ModifiersOpt Type VariableDeclarators ';' { $$ = $3; _modifiers = 0; }
    ;

/* 36, 37 */
VariableDeclarators
    : VariableDeclarator { setDeclarationModifiers($1); $$ = appendNode(nullptr, $1); }
    | VariableDeclarators ',' VariableDeclarator { setDeclarationModifiers($3); $$ = appendNode($1, $3); }
    ;

/* 38; 39 (declarator before its initializer), 40 */
VariableDeclarator
    : VariableDeclaratorId { $$ = declarator($1); }
    | VariableDeclaratorId { $<node>$ = declarator($1); } '=' DocCommentsOpt VariableInitializer
        { $$ = $<node>2; setInitializer($$, $5); }
    ;

/* 41, 42 */
VariableDeclaratorId
    : DocCommentsOpt SimpleName { $$ = $2; }
    | VariableDeclaratorId OP_DIM { $$ = $1; ++_dimensions; }
    ;

/* 43 */
SimpleName
    : IDENTIFIER { $$ = _lexer.identifier(); }
    ;

/* 44 */
SuperKeyword
    : SUPER { $$ = getSuperDecl(_symbolTable.getCurrentClass()); }
    ;

/* 45 */
ThisKeyword
    : THIS { $$ = new ThisDecl(_symbolTable.getCurrentClass()); }
    ;

/* 46, 47 */
VariableInitializer
    : Expression { $$ = $1; }
    | ArrayInitializer { $$ = $1; }
    ;

/* 48 - 50 */
ArrayInitializer
    : '{' '}' { $$ = new InitializerList(nullptr, nullptr); }
    | '{' VariableInitializers '}' { $$ = $2; }
    | '{' VariableInitializers ',' '}' { $$ = $2; }
    ;

/* 51, 52 */
VariableInitializers
    : VariableInitializer { $$ = new InitializerList($1, nullptr); }
    | VariableInitializers ',' VariableInitializer
        { $$ = appendCell($1, new InitializerList($3, nullptr)); }
    ;

/* 53 (enter the method), 54 */
MethodDeclaration
    : ModifiersOpt Type MethodDeclarator ThrowsOpt DocCommentsOpt
        { _flagStack.push_back(false); _symbolTable.pushFunction($3); _modifiers = 0; }
      MethodBody
        { $$ = $3; endFunction($3, $7, $4); }
    ;

/* 55 (value slot of the return type), 56 (fill it, open the scope), 57; 58 */
MethodDeclarator
    : VariableDeclaratorId { } { $<type>2 = addArrayType(_currentType, _dimensions); _dimensions = 0;
                                 _symbolTable.pushScope(); $<count>$ = line(); }
      '(' FormalParameterListOpt ')'
        { $$ = methodDeclarator($1, $<type>2, $5, $<count>3); }
    | MethodDeclarator OP_DIM
        { $$ = $1;
          auto* method = static_cast<NamedFunctionDecl*>($1);
          method->setType(new ArrayType(nullptr, method->getType())); }
    ;

/* 59, 60 */
FormalParameterList
    : FormalParameter { $$ = appendNode(nullptr, $1); }
    | FormalParameterListOpt ',' FormalParameter { $$ = appendNode($1, $3); }
    ;

/* 61, 62 */
FormalParameter
    : Type VariableDeclarator { $$ = formalParameter($2, false); }
    | FINAL Type VariableDeclarator { $$ = formalParameter($3, true); }
    ;

/* 63, 64 */
ThrowsOpt
    : /* empty */ { $$ = nullptr; }
    | THROWS TypeNameList { $$ = $2; }
    ;

/* 65, 66 */
MethodBody
    : '{' BlockStatementsOpt '}' { $$ = new BlockStmt($2, _fileName, line()); }
    | ';' { $$ = nullptr; }
    ;

/* 67 (enter the constructor), 68 */
ConstructorDeclaration
    : ModifiersOpt ConstructorDeclarator ThrowsOpt
        { _flagStack.push_back(false); _modifiers = 0; _symbolTable.pushFunction($2); }
      ConstructorBody
        { $$ = $2; endFunction($2, $5, $3); }
    ;

/* 69 (open the scope), 70 */
ConstructorDeclarator
    : SimpleName { _symbolTable.pushScope(); $<count>$ = line(); } '(' FormalParameterListOpt ')'
        { $$ = constructorDeclarator($1, $4, $<count>2);
          if ($$ == nullptr) {
              abandonParse();
              YYABORT;
          } }
    ;

/* 71, 72 */
ConstructorBody
    : '{' BlockStatementsOpt '}' { $$ = new BlockStmt($2, _fileName, line()); }
    | '{' ExplicitConstructorInvocation BlockStatementsOpt '}'
        { $$ = new BlockStmt(new StmtList($2, $3), _fileName, line()); }
    ;

/* 73 - 76 */
ExplicitConstructorInvocation
    : ThisKeyword '(' ArgumentListOpt ')' ';'
        { $$ = new CompoundStmt(new ThisCallExpr($1, $3), _fileName, line()); }
    | SuperKeyword '(' ArgumentListOpt ')' ';'
        { $$ = new CompoundStmt(new SuperCallExpr($1, $3), _fileName, line()); }
    | CreationChain '.' SuperKeyword '(' ArgumentListOpt ')' ';'
        { $$ = new CompoundStmt(new ComponentRef($1, new SuperCallExpr($3, $5)), _fileName, line()); }
    | Name '.' SuperKeyword '(' ArgumentListOpt ')' ';'
        { $$ = new CompoundStmt(new ComponentRef($1, new SuperCallExpr($3, $5)), _fileName, line()); }
    ;

/* 77 (enter the initializer), 78 */
StaticInitializer
    : STATIC { _flagStack.push_back(false); _modifiers = 0; } Block
        { $$ = new InitializerDecl(_currentClass, $3, _fileName, line());
          _flagStack.pop_back(); }
    ;

/* 79 */
InstanceInitializer
    : Block { $$ = $1; }
    ;

/* 80 (interface header), 81 */
InterfaceDeclaration
    : ModifiersOpt INTERFACE SimpleName ExtendsInterfacesOpt { $<iface>$ = interfaceHeader($3, $4); } InterfaceBody
        { $$ = interfaceEnd($6); }
    ;

/* 82, 83 */
ExtendsInterfacesOpt
    : /* empty */ { $$ = nullptr; }
    | EXTENDS TypeNameList { $$ = $2; }
    ;

/* 84 (open the body), 85 */
InterfaceBody
    : '{' { _flagStack.push_back(true); _symbolTable.pushScope(); } ClassBodyDeclarationsOpt DocCommentsOpt '}'
        { $$ = $3; _flagStack.pop_back(); _symbolTable.popScope(); }
    ;

/* 86 (open the block), 87 */
Block
    : '{' { _symbolTable.pushScope(); _flagStack.push_back(false); $<count>$ = line(); } BlockStatementsOpt '}'
        { $$ = new BlockStmt($3, _fileName, static_cast<int>($<count>2));
          _flagStack.pop_back();
          _symbolTable.popScope(); }
    ;

/* 88, 89 */
BlockStatementsOpt
    : /* empty */ { $$ = nullptr; }
    | BlockStatements { $$ = $1; }
    ;

/* 90 (open the scope), 91; 92 (open the scope), 93 */
SwitchBlock
    : '{' { _symbolTable.pushScope(); } SwitchBlockStatementGroupsOpt SwitchLabelsOpt '}'
        { $$ = switchBlock($3, $4); }
    | '{' { _symbolTable.pushScope(); } BlockStatements '}'
        { $$ = switchBlock($3, nullptr); }
    ;

/* 94, 95 */
SwitchBlockStatementGroupsOpt
    : /* empty */ { $$ = nullptr; }
    | SwitchBlockStatementGroupsOpt SwitchBlockStatementGroup { $$ = appendStatement($1, $2); }
    ;

/* 96 */
SwitchBlockStatementGroup
    : SwitchLabels BlockStatements { $$ = new SwitchLabelStmt($1, $2, _fileName, line()); }
    ;

/* 97, 98 */
SwitchLabelsOpt
    : /* empty */ { $$ = nullptr; }
    | SwitchLabels { $$ = new SwitchLabelStmt($1, nullptr, _fileName, line()); }
    ;

/* 99, 100 */
SwitchLabels
    : SwitchLabel { $$ = new LabelList($1, nullptr); }
    | SwitchLabels SwitchLabel { $$ = new LabelList($2, $1); }
    ;

/* 101, 102 */
SwitchLabel
    : CASE ConstantExpression ':' { $$ = new CaseLabel($2); }
    | DEFAULT ':' { $$ = new DefaultLabel(); }
    ;

/* 103, 104 */
BlockStatements
    : BlockStatement DocCommentsOpt { $$ = appendStatement(nullptr, $1); }
    | BlockStatements BlockStatement DocCommentsOpt { $$ = appendStatement($1, $2); }
    ;

/* 105 (mark final), 106; 107 - 110 */
BlockStatement
    : FINAL { _modifiers.setModifier(JavaModifiers::FINAL); } LocalVariableDeclaration
        { $$ = $3; _modifiers = 0; }
    | LocalVariableDeclaration { $$ = $1; }
    | Statement { $$ = $1; }
    | DocComment { $$ = nullptr; }
    | ClassDeclaration { $$ = new ClassDeclStmt($1, _fileName, line()); }
    ;

/* 111 */
LocalVariableDeclaration
    : Type VariableDeclarators ';' { $$ = new DeclStmt($2, _fileName, line()); }
    ;

/* 112 - 119 */
Statement
    : ';' { $$ = new CompoundStmt(nullptr, _fileName, line()); }
    | LabeledStatement { $$ = $1; }
    | StatementExpression ';' { $$ = $1; }
    | ConditionalStatement { $$ = $1; }
    | LoopStatement { $$ = $1; }
    | JumpStatement { $$ = $1; }
    | GuardedStatement { $$ = $1; }
    | Block DocCommentsOpt { $$ = $1; }
    ;

/* 120 (remember the line), 121 */
LabeledStatement
    : SimpleName ':' { $<count>$ = line(); } Statement { $$ = labeledStatement($1, $4, $<count>3); }
    ;

/* 122 - 128 */
StatementExpression
    : Assignment { $$ = new CompoundStmt($1, _fileName, line()); }
    | PreIncrementExpression { $$ = new CompoundStmt($1, _fileName, line()); }
    | PreDecrementExpression { $$ = new CompoundStmt($1, _fileName, line()); }
    | PostIncrementExpression { $$ = new CompoundStmt($1, _fileName, line()); }
    | PostDecrementExpression { $$ = new CompoundStmt($1, _fileName, line()); }
    | CreationChain { $$ = new CompoundStmt($1, _fileName, line()); }
    | Primary { $$ = new CompoundStmt($1, _fileName, line()); }
    ;

/* 129 - 135: each keyword remembers its line */
IfKeyword
    : IF { $$ = line(); }
    ;

SwitchKeyword
    : SWITCH { $$ = line(); }
    ;

WhileKeyword
    : WHILE { $$ = line(); }
    ;

DoKeyword
    : DO { $$ = line(); }
    ;

ForKeyword
    : FOR { $$ = line(); }
    ;

CatchKeyword
    : CATCH { $$ = line(); }
    ;

FinallyKeyword
    : FINALLY { $$ = line(); }
    ;

/* 136 - 138 */
ConditionalStatement
    : IfKeyword '(' Expression ')' Statement
        { $$ = new IfStmt($3, $5, nullptr, _fileName, static_cast<int>($1)); }
    | IfKeyword '(' Expression ')' Statement ELSE Statement
        { $$ = new IfStmt($3, $5, $7, _fileName, static_cast<int>($1)); }
    | SwitchKeyword '(' Expression ')' SwitchBlock
        { $$ = new SwitchStmt($3, $5, _fileName, static_cast<int>($1)); }
    ;

/* 139 - 141 */
LoopStatement
    : WhileKeyword '(' Expression ')' Statement
        { $$ = new WhileStmt($3, $5, _fileName, static_cast<int>($1)); }
    | DoKeyword Statement WHILE '(' Expression ')' ';'
        { $$ = new DoWhileStmt($2, $5, _fileName, static_cast<int>($1)); }
    | ForKeyword '(' ForInit ExpressionOpt ';' ForUpdateOpt ')' Statement
        { $$ = new ForStmt($3, $4, $6, $8, _fileName, static_cast<int>($1)); }
    ;

/* 142 - 145 */
ForInit
    : ';' { $$ = new CompoundStmt(nullptr, _fileName, line()); }
    | StatementExpressionList ';' { $$ = $1; }
    | FINAL LocalVariableDeclaration { $$ = $2; }
    | LocalVariableDeclaration { $$ = $1; }
    ;

/* 146, 147 */
ForUpdateOpt
    : /* empty */ { $$ = nullptr; }
    | StatementExpressionList { $$ = $1; }
    ;

/* 148, 149 */
StatementExpressionList
    : StatementExpression { $$ = appendNode(nullptr, $1); }
    | StatementExpressionList ',' StatementExpression { $$ = appendNode($1, $3); }
    ;

/* 150 - 153 */
JumpStatement
    : BREAK LabelOpt ';' { $$ = new BreakStmt($2, _fileName, line()); }
    | CONTINUE LabelOpt ';' { $$ = new ContinueStmt($2, _fileName, line()); }
    | RETURN ExpressionOpt ';' { $$ = new ReturnStmt($2, _fileName, line()); }
    | THROW Expression ';' { $$ = new ThrowStmt($2, _fileName, line()); }
    ;

/* 154 - 157 */
GuardedStatement
    : SYNCHRONIZED '(' Expression ')' Statement { $$ = new SynchronizedStmt($3, $5, _fileName, line()); }
    | TRY Block FinallyClause
        { $$ = new TryBlockStmt($2, nullptr, static_cast<FinallyStmt*>($3), _fileName, line()); }
    | TRY Block Catches { $$ = new TryBlockStmt($2, $3, nullptr, _fileName, line()); }
    | TRY Block Catches FinallyClause
        { $$ = new TryBlockStmt($2, $3, static_cast<FinallyStmt*>($4), _fileName, line()); }
    ;

/* 158, 159 */
Catches
    : CatchClause { $$ = appendStatement(nullptr, $1); }
    | Catches CatchClause { $$ = appendStatement($1, $2); }
    ;

/* 160, 161 */
CatchClause
    : CatchKeyword '(' FormalParameter ')' Block
        { $$ = new CatchStmt(static_cast<ParmDecl*>($3), $5, _fileName, static_cast<int>($1)); }
    | CatchKeyword '(' FormalParameter ')' ';'
        { $$ = new CatchStmt(static_cast<ParmDecl*>($3), nullptr, _fileName, static_cast<int>($1)); }
    ;

/* 162 */
FinallyClause
    : FinallyKeyword Block { $$ = new FinallyStmt($2, _fileName, static_cast<int>($1)); }
    ;

/* 163 - 165 */
Operand
    : NamePrimary { $$ = operandName($1); }
    | CreationChain { $$ = $1; }
    | Primary { $$ = $1; }
    ;

/* 166 - 177 */
Primary
    : DECIMAL_LITERAL { $$ = integerLiteral(10); }
    | TRUE_LITERAL { $$ = BooleanConstant::theTrue; }
    | FALSE_LITERAL { $$ = BooleanConstant::theFalse; }
    | FLOAT_LITERAL { $$ = floatLiteral(); }
    | HEX_LITERAL { $$ = integerLiteral(16); }
    | OCTAL_LITERAL { $$ = integerLiteral(8); }
    | CHAR_LITERAL { $$ = characterLiteral(); }
    | STRING_LITERAL { $$ = stringLiteral(); }
    | '(' Expression ')' { $$ = $2; }
    | ArrayAccess { $$ = $1; }
    | FieldAccess { $$ = $1; }
    | MethodInvocation { $$ = $1; }
    ;

/* 178 - 183 */
NamePrimary
    : Name { $$ = $1; }
    | ThisKeyword { $$ = $1; }
    | SuperKeyword { $$ = superPrimary(); }
    | NULL_LITERAL { $$ = NullConstant::theNull; }
    | PrimitiveType '.' CLASS { $$ = classLiteral($1); }
    | Type '.' CLASS { $$ = classLiteral($1); }
    ;

/* 184; 185 (qualified anonymous class header), 186: a qualified creation is a Primary, so a member
 * selection, a call, an array index or another qualified creation may follow it (the rest of the qualified
 * creations are at the end, numbered after every other production) */
Primary
    : Name '.' NEW BaseType '(' ArgumentListOpt ')'
        { $$ = new ComponentRef($1, new NewExpr($6, $4, nullptr)); }
    | Name '.' NEW BaseType '(' ArgumentListOpt ')' { anonymousClassHeader($4, true); } ClassBody
        { $$ = new ComponentRef($1, anonymousClassEnd($9, $6)); }
    ;

/* 187, 188 */
Name
    : SimpleName { $$ = simpleName($1); }
    | Name '.' SimpleName
        { $$ = qualifiedName($1, $3);
          if ($$ == nullptr) {
              abandonParse();
              YYABORT;
          } }
    ;

/* 189 */
ArrayTypeName
    : Name Dims { $$ = $1; _dimensions = static_cast<int>($2); _arrayNameDimensions.push_back(_dimensions); }
    ;

/* 190 - 192 */
ArrayAccess
    : NamePrimary '[' Expression ']'
        { Node* array = convertQualifiedNameToDecl($1);
          if (array == nullptr) {
              abandonParse();
              YYABORT;
          }
          $1 = array;
          $$ = new ArrayRef(array, $3); }
    | Primary '[' Expression ']' { $$ = new ArrayRef($1, $3); }
    | ArrayTypeName '.' CLASS
        { takeArrayNameDimensions();
          _dimensions = 0;
          $$ = classLiteral(new ArrayType(nullptr, classLiteralElement($1))); }
    ;

/* 193 - 202 */
FieldAccess
    : Name '.' ThisKeyword '.' SimpleName
        { $$ = new ComponentRef(qualifiedThis($1), SharedPlaceholders::field($5)); }
    | Name '.' ThisKeyword { $$ = qualifiedThis($1); }
    | Name '.' CLASS { $$ = classLiteral($1); }
    | ThisKeyword '.' SimpleName { $$ = new ComponentRef($1, SharedPlaceholders::field($3)); }
    | ThisKeyword '.' CreationChain { $$ = new ComponentRef($1, $3); }
    | ThisKeyword '.' CreationChain '.' SimpleName
        { $$ = new ComponentRef(new ComponentRef($1, $3), SharedPlaceholders::field($5)); }
    | SuperKeyword '.' SimpleName { $$ = new ComponentRef($1, SharedPlaceholders::field($3)); }
    | Name '.' SuperKeyword '.' SimpleName
        { $$ = new ComponentRef(qualifiedSuper($1), SharedPlaceholders::field($5)); }
    | CreationChain '.' SimpleName { $$ = new ComponentRef($1, SharedPlaceholders::field($3)); }
    | Primary '.' SimpleName { $$ = new ComponentRef($1, SharedPlaceholders::field($3)); }
    ;

/* 203, 204 */
MethodInvocation
    : Name '(' ArgumentListOpt ')' { $$ = buildCallExpr(convertQualifiedNameToDecl($1), $3); }
    | FieldAccess '(' ArgumentListOpt ')' { $$ = buildCallExpr($1, $3); }
    ;

/* 205, 206 */
ArgumentList
    : Expression { $$ = appendNode(nullptr, $1); }
    | ArgumentList ',' Expression { $$ = appendNode($1, $3); }
    ;

/* 207, 208 */
CreationChain
    : CreationExpression { $$ = $1; }
    | CreationChain '.' CreationExpression
        { resolveNewExpressions($1, $3); $$ = new ComponentRef($1, $3); }
    ;

/* 209; 210 (anonymous class header), 211; 212 - 214 */
CreationExpression
    : NEW BaseType '(' ArgumentListOpt ')' { $$ = new NewExpr($4, $2, nullptr); }
    | NEW BaseType '(' ArgumentListOpt ')' { anonymousClassHeader($2, false); } ClassBody
        { $$ = anonymousClassEnd($7, $4); _modifiers = _savedModifiers; }
    | NEW BaseType DimExprs DimsOpt { $$ = arrayCreation($2, $3, $4); }
    | NEW BaseType DimsOpt ArrayInitializer { $$ = new NewExpr(addArrayType($2, static_cast<int>($3)), $4); }
    | NEW ArrayTypeName ArrayInitializer { $$ = arrayCreationFromName($2, $3); }
    ;

/* 215 - 217 */
BaseType
    : PrimitiveType { $$ = $1; }
    | Name
        { $$ = typeFromName($1);
          if ($$ == nullptr) {
              abandonParse();
              YYABORT;
          } }
    | ArrayTypeName
        { $$ = typeFromName($1);
          if ($$ == nullptr) {
              abandonParse();
              YYABORT;
          }
          // The brackets belong to this type: an instanceof test keeps them, every declarator of a list
          // gets them, and none is left over for the next declaration.
          $$ = addArrayType($$, takeArrayNameDimensions());
          _dimensions = 0; }
    ;

/* 218 */
Type
    : BaseType DimsOpt { $$ = $2 != 0 ? addArrayType($1, static_cast<int>($2)) : $1; _currentType = $$; }
    ;

/* 219, 220 */
DimExprs
    : DimExpr { $$ = appendNode(nullptr, $1); }
    | DimExprs DimExpr { $$ = appendNode($1, $2); }
    ;

/* 221 */
DimExpr
    : '[' Expression ']' { $$ = $2; }
    ;

/* 222, 223 */
DimsOpt
    : /* empty */ { $$ = 0; }
    | Dims { $$ = $1; }
    ;

/* 224, 225 */
Dims
    : OP_DIM { $$ = 1; }
    | Dims OP_DIM { $$ = $1 + 1; }
    ;

/* 226 - 228 */
PostfixExpression
    : Operand { $$ = $1; }
    | PostIncrementExpression { $$ = $1; }
    | PostDecrementExpression { $$ = $1; }
    ;

/* 229 */
PostIncrementExpression
    : Operand OP_INC { $$ = new PostIncrementExpr($1); }
    ;

/* 230 */
PostDecrementExpression
    : Operand OP_DEC { $$ = new PostDecrementExpr($1); }
    ;

/* 231 - 235 */
UnaryExpression
    : PreIncrementExpression { $$ = $1; }
    | PreDecrementExpression { $$ = $1; }
    | '+' UnaryExpression
        { $$ = $2;
          if ($2 == nullptr || ($2->getCode() != NodeCode::IntConstant && $2->getCode() != NodeCode::LongConstant))
              $$ = new UnaryPlusExpr($2); }
    | '-' UnaryExpression { $$ = negate($2); }
    | UnaryExpressionNotPlusMinus { $$ = $1; }
    ;

/* 236 */
PreIncrementExpression
    : OP_INC Operand { $$ = new PreIncrementExpr($2); }
    ;

/* 237 */
PreDecrementExpression
    : OP_DEC Operand { $$ = new PreDecrementExpr($2); }
    ;

/* 238 - 241 */
UnaryExpressionNotPlusMinus
    : PostfixExpression { $$ = $1; }
    | '~' UnaryExpression { $$ = new BitNotExpr($2); }
    | '!' UnaryExpression { $$ = new TruthNotExpr($2); }
    | CastExpression { $$ = $1; }
    ;

/* 242 - 246 */
CastExpression
    : '(' PrimitiveType ')' UnaryExpression { $$ = new CastExpr($2, $4); }
    | '(' PrimitiveType Dims ')' UnaryExpressionNotPlusMinus
        { $$ = new CastExpr(addArrayType($2, static_cast<int>($3)), $5); }
    | '(' Expression ')' UnaryExpressionNotPlusMinus { $$ = new CastExpr(castType($2), $4); }
    | '(' Expression Dims ')' UnaryExpressionNotPlusMinus
        { $$ = new CastExpr(addArrayType(castType($2), static_cast<int>($3)), $5); }
    | '(' ArrayTypeName ')' UnaryExpressionNotPlusMinus
        { TypeNode* type = castType($2);
          $$ = new CastExpr(addArrayType(type, takeArrayNameDimensions()), $4);
          _dimensions = 0; }
    ;

/* 247 - 250 */
MultiplicativeExpression
    : UnaryExpression { $$ = $1; }
    | MultiplicativeExpression '*' UnaryExpression { $$ = new MultExpr($1, $3); }
    | MultiplicativeExpression '/' UnaryExpression { $$ = new DivExpr($1, $3); }
    | MultiplicativeExpression '%' UnaryExpression { $$ = new ModExpr($1, $3); }
    ;

/* 251 - 253 */
AdditiveExpression
    : MultiplicativeExpression { $$ = $1; }
    | AdditiveExpression '+' MultiplicativeExpression { $$ = new PlusExpr($1, $3); }
    | AdditiveExpression '-' MultiplicativeExpression { $$ = new MinusExpr($1, $3); }
    ;

/* 254 - 257 */
ShiftExpression
    : AdditiveExpression { $$ = $1; }
    | ShiftExpression OP_SHL AdditiveExpression { $$ = new LShiftExpr($1, $3); }
    | ShiftExpression OP_SHR AdditiveExpression { $$ = new RShiftExpr($1, $3); }
    | ShiftExpression OP_SHRR AdditiveExpression { $$ = new ZeroRShiftExpr($1, $3); }
    ;

/* 258 - 263 */
RelationalExpression
    : ShiftExpression { $$ = $1; }
    | RelationalExpression OP_GT ShiftExpression { $$ = new GTExpr($1, $3); }
    | RelationalExpression OP_LT ShiftExpression { $$ = new LTExpr($1, $3); }
    | RelationalExpression OP_LE ShiftExpression { $$ = new LEExpr($1, $3); }
    | RelationalExpression OP_GE ShiftExpression { $$ = new GEExpr($1, $3); }
    | RelationalExpression INSTANCEOF ModifiersOpt Type { $$ = new InstanceOfExpr($1, $4); }
    ;

/* 264 - 266 */
EqualityExpression
    : RelationalExpression { $$ = $1; }
    | EqualityExpression OP_EQ RelationalExpression { $$ = new EQExpr($1, $3); }
    | EqualityExpression OP_NE RelationalExpression { $$ = new NEExpr($1, $3); }
    ;

/* 267, 268 */
AndExpression
    : EqualityExpression { $$ = $1; }
    | AndExpression '&' EqualityExpression { $$ = new BitAndExpr($1, $3); }
    ;

/* 269, 270 */
ExclusiveOrExpression
    : AndExpression { $$ = $1; }
    | ExclusiveOrExpression '^' AndExpression { $$ = new BitXorExpr($1, $3); }
    ;

/* 271, 272 */
InclusiveOrExpression
    : ExclusiveOrExpression { $$ = $1; }
    | InclusiveOrExpression '|' ExclusiveOrExpression { $$ = new BitIorExpr($1, $3); }
    ;

/* 273, 274 */
ConditionalAndExpression
    : InclusiveOrExpression { $$ = $1; }
    | ConditionalAndExpression OP_LAND InclusiveOrExpression { $$ = new TruthAndExpr($1, $3); }
    ;

/* 275, 276 */
ConditionalOrExpression
    : ConditionalAndExpression { $$ = $1; }
    | ConditionalOrExpression OP_LOR ConditionalAndExpression { $$ = new TruthOrExpr($1, $3); }
    ;

/* 277, 278 */
ConditionalExpression
    : ConditionalOrExpression { $$ = $1; }
    | ConditionalOrExpression '?' Expression ':' ConditionalExpression { $$ = new CondExpr($1, $3, $5); }
    ;

/* 279, 280 */
AssignmentExpression
    : ConditionalExpression { $$ = $1; }
    | Assignment { $$ = $1; }
    ;

/* 281 - 292 */
Assignment
    : UnaryExpression '=' AssignmentExpression { $$ = new ModifyExpr($1, $3); }
    | UnaryExpression ASS_ADD AssignmentExpression { $$ = new PlusModifyExpr($1, $3); }
    | UnaryExpression ASS_SUB AssignmentExpression { $$ = new MinusModifyExpr($1, $3); }
    | UnaryExpression ASS_MUL AssignmentExpression { $$ = new MultModifyExpr($1, $3); }
    | UnaryExpression ASS_DIV AssignmentExpression { $$ = new DivModifyExpr($1, $3); }
    | UnaryExpression ASS_AND AssignmentExpression { $$ = new AndModifyExpr($1, $3); }
    | UnaryExpression ASS_OR AssignmentExpression { $$ = new IorModifyExpr($1, $3); }
    | UnaryExpression ASS_XOR AssignmentExpression { $$ = new XorModifyExpr($1, $3); }
    | UnaryExpression ASS_MOD AssignmentExpression { $$ = new ModModifyExpr($1, $3); }
    | UnaryExpression ASS_SHL AssignmentExpression { $$ = new LShiftModifyExpr($1, $3); }
    | UnaryExpression ASS_SHR AssignmentExpression { $$ = new RShiftModifyExpr($1, $3); }
    | UnaryExpression ASS_SHRR AssignmentExpression { $$ = new ZeroRShiftModifyExpr($1, $3); }
    ;

/* 293 */
Expression
    : AssignmentExpression { $$ = $1; }
    ;

/* 294 */
ConstantExpression
    : Expression { $$ = $1; }
    ;

/* 295 - 303 */
PrimitiveType
    : BOOLEAN { $$ = BooleanType::theBoolean; }
    | BYTE { $$ = ByteType::theByte; }
    | CHAR { $$ = CharType::theChar; }
    | DOUBLE { $$ = DoubleType::theDouble; }
    | FLOAT { $$ = FloatType::theFloat; }
    | INT { $$ = IntType::theInt; }
    | LONG { $$ = LongType::theLong; }
    | SHORT { $$ = ShortType::theShort; }
    | VOID { $$ = VoidType::theVoid; }
    ;

/* 304, 305 */
ModifiersOpt
    : /* empty */
    | Modifiers
    ;

/* 306, 307 */
Modifiers
    : Modifier
    | Modifiers Modifier
    ;

/* 308 - 317 */
Modifier
    : PUBLIC { _modifiers.setModifier(JavaModifiers::PUBLIC); }
    | PROTECTED { _modifiers.setModifier(JavaModifiers::PROTECTED); }
    | PRIVATE { _modifiers.setModifier(JavaModifiers::PRIVATE); }
    | STATIC { _modifiers.setModifier(JavaModifiers::STATIC); }
    | ABSTRACT { _modifiers.setModifier(JavaModifiers::ABSTRACT); }
    | FINAL { _modifiers.setModifier(JavaModifiers::FINAL); }
    | NATIVE { _modifiers.setModifier(JavaModifiers::NATIVE); }
    | SYNCHRONIZED { _modifiers.setModifier(JavaModifiers::SYNCHRONIZED); }
    | TRANSIENT { _modifiers.setModifier(JavaModifiers::TRANSIENT); }
    | VOLATILE { _modifiers.setModifier(JavaModifiers::VOLATILE); }
    ;

/* 318, 319 */
ImportDeclarationsOpt
    : /* empty */ { $$ = nullptr; }
    | ImportDeclarationsOpt ImportDeclaration { $$ = appendNode($1, $2); }
    ;

/* 320, 321 */
ArgumentListOpt
    : /* empty */ { $$ = nullptr; }
    | ArgumentList { $$ = $1; }
    ;

/* 322, 323 */
FormalParameterListOpt
    : /* empty */ { $$ = nullptr; }
    | FormalParameterList { $$ = $1; }
    ;

/* 324, 325 */
ExpressionOpt
    : /* empty */ { $$ = nullptr; }
    | Expression { $$ = $1; }
    ;

/* 326, 327 */
LabelOpt
    : /* empty */ { $$ = nullptr; }
    | SimpleName { $$ = $1; }
    ;

/* 328, 329 */
TypeNameList
    : BaseType { $$ = typeNameCell($1); }
    | TypeNameList ',' BaseType { $$ = appendCell($1, typeNameCell($3)); }
    ;

/* 330, 331 */
DocCommentsOpt
    : /* empty */ { $$ = nullptr; _pendingDoc = nullptr; }
    | DocComments { $$ = $1; _pendingDoc = $1; }
    ;

/* 332, 333 */
DocComments
    : DocComment { $$ = $1; }
    | DocComments DocComment { $$ = docCommentRun($1, $2); }
    ;

/* 334 */
DocComment
    : DOC_START DocTextsOpt DocTagsOpt DOC_END SemicolonsOpt { $$ = docComment($2, $3); }
    ;

/* 335, 336 */
DocTextsOpt
    : /* empty */ { $$ = nullptr; }
    | DocTexts { $$ = docTextRun(); }
    ;

/* 337, 338 */
DocTexts
    : DocText { $$ = nullptr; startDocText(); }
    | DocTexts DocText { $$ = nullptr; continueDocText(); }
    ;

/* 339, 340 */
DocTagsOpt
    : /* empty */ { $$ = nullptr; }
    | DocTags { $$ = $1; }
    ;

/* 341, 342 */
DocTags
    : DocTag { $$ = new DocTagList($1, nullptr); }
    | DocTags DocTag { $$ = appendCell($1, new DocTagList($2, nullptr)); }
    ;

/* 343 (remember the line), 344 */
DocTag
    : DocTagWord { $<count>$ = line(); } DocTextsOpt { $$ = docTag($1, $3, $<count>2); }
    ;

/* 345 */
DocTagWord
    : DOC_TAG { $$ = docTagWord(); }
    ;

/* 346 */
DocText
    : DOC_TEXT { $$ = nullptr; docText(); }
    ;

/* 347; 348 (qualified anonymous class header), 349; 350; 351 (qualified anonymous class header), 352:
 * qualified creation on any primary, Primary . new Identifier ( args ) with or without a class body
 * (m().new Inner(), (o).new Inner(), a[0].new Inner() {...}). The class is named by a simple identifier:
 * it is a member class of the primary's type, which the resolver looks up. Outer.this.new Inner() is
 * spelled out because the '.' after Name . this is shifted towards Name . this . SimpleName. */
Primary
    : Primary '.' NEW SimpleName '(' ArgumentListOpt ')'
        { $$ = new ComponentRef($1, new NewExpr($6, memberClassName($4), nullptr)); }
    | Primary '.' NEW SimpleName '(' ArgumentListOpt ')' { anonymousClassHeader(memberClassName($4), true); }
      ClassBody
        { $$ = new ComponentRef($1, anonymousClassEnd($9, $6)); }
    | Name '.' ThisKeyword '.' NEW SimpleName '(' ArgumentListOpt ')'
        { $$ = new ComponentRef(qualifiedThis($1), new NewExpr($8, memberClassName($6), nullptr)); }
    | Name '.' ThisKeyword '.' NEW SimpleName '(' ArgumentListOpt ')'
        { anonymousClassHeader(memberClassName($6), true); }
      ClassBody
        { $$ = new ComponentRef(qualifiedThis($1), anonymousClassEnd($11, $8)); }
    ;

/* 353, 354: a super class constructor call qualified by any primary (m().super(), (o).super(), a[0].super(),
 * o.f.super()); the qualifier is the enclosing instance of the new object's super class part. As with the
 * qualified creations, Outer.this.super() is spelled out because the '.' after Name . this is shifted. */
ExplicitConstructorInvocation
    : Primary '.' SuperKeyword '(' ArgumentListOpt ')' ';'
        { $$ = new CompoundStmt(new ComponentRef($1, new SuperCallExpr($3, $5)), _fileName, line()); }
    | Name '.' ThisKeyword '.' SuperKeyword '(' ArgumentListOpt ')' ';'
        { $$ = new CompoundStmt(new ComponentRef(qualifiedThis($1), new SuperCallExpr($5, $7)), _fileName,
                                line()); }
    ;

%%
