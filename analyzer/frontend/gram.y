/* The Java grammar that the parse driver (JavaParser::yyparse) runs. The build feeds it to byacc and keeps
 * only the parse tables and the action code; the driver loop is our own. Productions are numbered in file
 * order (an embedded action {} becomes an empty production numbered just before the rule that holds it), and
 * that numbering is part of the contract with the tree-building actions: do not reorder rules. */

/* Shift/reduce conflicts resolved by shifting (doc comments and ';' extend the list being built, '[]' and '.'
 * continue a name, 'else' binds to the nearest 'if'), plus one reduce/reduce pair that the shift makes moot.
 * A grammar change that alters them fails the build. */
%expect 30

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

%start CompilationUnit

%%

/* 1 */
CompilationUnit
    : DocCommentsOpt PackageDeclarationOpt ImportDeclarationsOpt TypeDeclarationsOpt
    ;

/* 2, 3 */
SemicolonsOpt
    : /* empty */
    | SemicolonsOpt ';'
    ;

/* 4; 5 is the embedded action, 6 the rule */
PackageDeclarationOpt
    : /* empty */
    | PACKAGE { } Name SemicolonsOpt DocCommentsOpt
    ;

/* 7, 8 */
TypeDeclarationsOpt
    : /* empty */
    | TypeDeclarationsOpt TypeDeclaration
    ;

/* 9 - 11 */
TypeDeclaration
    : ClassDeclaration SemicolonsOpt DocCommentsOpt
    | InterfaceDeclaration SemicolonsOpt DocCommentsOpt
    | ';'
    ;

/* 12, 13 */
ImportDeclaration
    : SingleTypeImport SemicolonsOpt DocCommentsOpt
    | OnDemandImport SemicolonsOpt DocCommentsOpt
    ;

/* 14 */
SingleTypeImport
    : IMPORT Name ';'
    ;

/* 15 */
OnDemandImport
    : IMPORT Name '.' '*' ';'
    ;

/* 16 (class header), 17 */
ClassDeclaration
    : ModifiersOpt CLASS SimpleName SuperOpt InterfacesOpt { } ClassBody
    ;

/* 18, 19 */
SuperOpt
    : /* empty */
    | EXTENDS BaseType
    ;

/* 20, 21 */
InterfacesOpt
    : /* empty */
    | IMPLEMENTS TypeNameList
    ;

/* 22 (open the body), 23 */
ClassBody
    : '{' { } ClassBodyDeclarationsOpt DocCommentsOpt '}'
    ;

/* 24, 25 */
ClassBodyDeclarationsOpt
    : /* empty */
    | ClassBodyDeclarationsOpt ClassBodyDeclaration
    ;

/* 26 */
ClassBodyDeclaration
    : DocCommentsOpt MemberDeclaration
    ;

/* 27 - 34 */
MemberDeclaration
    : FieldDeclaration
    | MethodDeclaration
    | ConstructorDeclaration
    | StaticInitializer
    | InstanceInitializer
    | ClassDeclaration
    | InterfaceDeclaration
    | ';'
    ;

/* 35 */
FieldDeclaration
    : ModifiersOpt Type VariableDeclarators ';'
    ;

/* 36, 37 */
VariableDeclarators
    : VariableDeclarator
    | VariableDeclarators ',' VariableDeclarator
    ;

/* 38; 39 (declarator before its initializer), 40 */
VariableDeclarator
    : VariableDeclaratorId
    | VariableDeclaratorId { } '=' DocCommentsOpt VariableInitializer
    ;

/* 41, 42 */
VariableDeclaratorId
    : DocCommentsOpt SimpleName
    | VariableDeclaratorId OP_DIM
    ;

/* 43 */
SimpleName
    : IDENTIFIER
    ;

/* 44 */
SuperKeyword
    : SUPER
    ;

/* 45 */
ThisKeyword
    : THIS
    ;

/* 46, 47 */
VariableInitializer
    : Expression
    | ArrayInitializer
    ;

/* 48 - 50 */
ArrayInitializer
    : '{' '}'
    | '{' VariableInitializers '}'
    | '{' VariableInitializers ',' '}'
    ;

/* 51, 52 */
VariableInitializers
    : VariableInitializer
    | VariableInitializers ',' VariableInitializer
    ;

/* 53 (enter the method), 54 */
MethodDeclaration
    : ModifiersOpt Type MethodDeclarator ThrowsOpt DocCommentsOpt { } MethodBody
    ;

/* 55 (value slot of the return type), 56 (fill it, open the scope), 57; 58 */
MethodDeclarator
    : VariableDeclaratorId { } { } '(' FormalParameterListOpt ')'
    | MethodDeclarator OP_DIM
    ;

/* 59, 60 */
FormalParameterList
    : FormalParameter
    | FormalParameterListOpt ',' FormalParameter
    ;

/* 61, 62 */
FormalParameter
    : Type VariableDeclarator
    | FINAL Type VariableDeclarator
    ;

/* 63, 64 */
ThrowsOpt
    : /* empty */
    | THROWS TypeNameList
    ;

/* 65, 66 */
MethodBody
    : '{' BlockStatementsOpt '}'
    | ';'
    ;

/* 67 (enter the constructor), 68 */
ConstructorDeclaration
    : ModifiersOpt ConstructorDeclarator ThrowsOpt { } ConstructorBody
    ;

/* 69 (open the scope), 70 */
ConstructorDeclarator
    : SimpleName { } '(' FormalParameterListOpt ')'
    ;

/* 71, 72 */
ConstructorBody
    : '{' BlockStatementsOpt '}'
    | '{' ExplicitConstructorInvocation BlockStatementsOpt '}'
    ;

/* 73 - 76 */
ExplicitConstructorInvocation
    : ThisKeyword '(' ArgumentListOpt ')' ';'
    | SuperKeyword '(' ArgumentListOpt ')' ';'
    | CreationChain '.' SuperKeyword '(' ArgumentListOpt ')' ';'
    | Name '.' SuperKeyword '(' ArgumentListOpt ')' ';'
    ;

/* 77 (enter the initializer), 78 */
StaticInitializer
    : STATIC { } Block
    ;

/* 79 */
InstanceInitializer
    : Block
    ;

/* 80 (interface header), 81 */
InterfaceDeclaration
    : ModifiersOpt INTERFACE SimpleName ExtendsInterfacesOpt { } InterfaceBody
    ;

/* 82, 83 */
ExtendsInterfacesOpt
    : /* empty */
    | EXTENDS TypeNameList
    ;

/* 84 (open the body), 85 */
InterfaceBody
    : '{' { } ClassBodyDeclarationsOpt DocCommentsOpt '}'
    ;

/* 86 (open the block), 87 */
Block
    : '{' { } BlockStatementsOpt '}'
    ;

/* 88, 89 */
BlockStatementsOpt
    : /* empty */
    | BlockStatements
    ;

/* 90 (open the scope), 91; 92 (open the scope), 93 */
SwitchBlock
    : '{' { } SwitchBlockStatementGroupsOpt SwitchLabelsOpt '}'
    | '{' { } BlockStatements '}'
    ;

/* 94, 95 */
SwitchBlockStatementGroupsOpt
    : /* empty */
    | SwitchBlockStatementGroupsOpt SwitchBlockStatementGroup
    ;

/* 96 */
SwitchBlockStatementGroup
    : SwitchLabels BlockStatements
    ;

/* 97, 98 */
SwitchLabelsOpt
    : /* empty */
    | SwitchLabels
    ;

/* 99, 100 */
SwitchLabels
    : SwitchLabel
    | SwitchLabels SwitchLabel
    ;

/* 101, 102 */
SwitchLabel
    : CASE ConstantExpression ':'
    | DEFAULT ':'
    ;

/* 103, 104 */
BlockStatements
    : BlockStatement DocCommentsOpt
    | BlockStatements BlockStatement DocCommentsOpt
    ;

/* 105 (mark final), 106; 107 - 110 */
BlockStatement
    : FINAL { } LocalVariableDeclaration
    | LocalVariableDeclaration
    | Statement
    | DocComment
    | ClassDeclaration
    ;

/* 111 */
LocalVariableDeclaration
    : Type VariableDeclarators ';'
    ;

/* 112 - 119 */
Statement
    : ';'
    | LabeledStatement
    | StatementExpression ';'
    | ConditionalStatement
    | LoopStatement
    | JumpStatement
    | GuardedStatement
    | Block DocCommentsOpt
    ;

/* 120 (remember the line), 121 */
LabeledStatement
    : SimpleName ':' { } Statement
    ;

/* 122 - 128 */
StatementExpression
    : Assignment
    | PreIncrementExpression
    | PreDecrementExpression
    | PostIncrementExpression
    | PostDecrementExpression
    | CreationChain
    | Primary
    ;

/* 129 - 135: each keyword remembers its line */
IfKeyword
    : IF
    ;

SwitchKeyword
    : SWITCH
    ;

WhileKeyword
    : WHILE
    ;

DoKeyword
    : DO
    ;

ForKeyword
    : FOR
    ;

CatchKeyword
    : CATCH
    ;

FinallyKeyword
    : FINALLY
    ;

/* 136 - 138 */
ConditionalStatement
    : IfKeyword '(' Expression ')' Statement
    | IfKeyword '(' Expression ')' Statement ELSE Statement
    | SwitchKeyword '(' Expression ')' SwitchBlock
    ;

/* 139 - 141 */
LoopStatement
    : WhileKeyword '(' Expression ')' Statement
    | DoKeyword Statement WHILE '(' Expression ')' ';'
    | ForKeyword '(' ForInit ExpressionOpt ';' ForUpdateOpt ')' Statement
    ;

/* 142 - 145 */
ForInit
    : ';'
    | StatementExpressionList ';'
    | FINAL LocalVariableDeclaration
    | LocalVariableDeclaration
    ;

/* 146, 147 */
ForUpdateOpt
    : /* empty */
    | StatementExpressionList
    ;

/* 148, 149 */
StatementExpressionList
    : StatementExpression
    | StatementExpressionList ',' StatementExpression
    ;

/* 150 - 153 */
JumpStatement
    : BREAK LabelOpt ';'
    | CONTINUE LabelOpt ';'
    | RETURN ExpressionOpt ';'
    | THROW Expression ';'
    ;

/* 154 - 157 */
GuardedStatement
    : SYNCHRONIZED '(' Expression ')' Statement
    | TRY Block FinallyClause
    | TRY Block Catches
    | TRY Block Catches FinallyClause
    ;

/* 158, 159 */
Catches
    : CatchClause
    | Catches CatchClause
    ;

/* 160, 161 */
CatchClause
    : CatchKeyword '(' FormalParameter ')' Block
    | CatchKeyword '(' FormalParameter ')' ';'
    ;

/* 162 */
FinallyClause
    : FinallyKeyword Block
    ;

/* 163 - 165 */
Operand
    : NamePrimary
    | CreationChain
    | Primary
    ;

/* 166 - 177 */
Primary
    : DECIMAL_LITERAL
    | TRUE_LITERAL
    | FALSE_LITERAL
    | FLOAT_LITERAL
    | HEX_LITERAL
    | OCTAL_LITERAL
    | CHAR_LITERAL
    | STRING_LITERAL
    | '(' Expression ')'
    | ArrayAccess
    | FieldAccess
    | MethodInvocation
    ;

/* 178 - 184; 185 (qualified anonymous class header), 186 */
NamePrimary
    : Name
    | ThisKeyword
    | SuperKeyword
    | NULL_LITERAL
    | PrimitiveType '.' CLASS
    | Type '.' CLASS
    | Name '.' NEW BaseType '(' ArgumentListOpt ')'
    | Name '.' NEW BaseType '(' ArgumentListOpt ')' { } ClassBody
    ;

/* 187, 188 */
Name
    : SimpleName
    | Name '.' SimpleName
    ;

/* 189 */
ArrayTypeName
    : Name Dims
    ;

/* 190 - 192 */
ArrayAccess
    : NamePrimary '[' Expression ']'
    | Primary '[' Expression ']'
    | ArrayTypeName '.' CLASS
    ;

/* 193 - 202 */
FieldAccess
    : Name '.' ThisKeyword '.' SimpleName
    | Name '.' ThisKeyword
    | Name '.' CLASS
    | ThisKeyword '.' SimpleName
    | ThisKeyword '.' CreationChain
    | ThisKeyword '.' CreationChain '.' SimpleName
    | SuperKeyword '.' SimpleName
    | Name '.' SuperKeyword '.' SimpleName
    | CreationChain '.' SimpleName
    | Primary '.' SimpleName
    ;

/* 203, 204 */
MethodInvocation
    : Name '(' ArgumentListOpt ')'
    | FieldAccess '(' ArgumentListOpt ')'
    ;

/* 205, 206 */
ArgumentList
    : Expression
    | ArgumentList ',' Expression
    ;

/* 207, 208 */
CreationChain
    : CreationExpression
    | CreationChain '.' CreationExpression
    ;

/* 209; 210 (anonymous class header), 211; 212 - 214 */
CreationExpression
    : NEW BaseType '(' ArgumentListOpt ')'
    | NEW BaseType '(' ArgumentListOpt ')' { } ClassBody
    | NEW BaseType DimExprs DimsOpt
    | NEW BaseType DimsOpt ArrayInitializer
    | NEW ArrayTypeName ArrayInitializer
    ;

/* 215 - 217 */
BaseType
    : PrimitiveType
    | Name
    | ArrayTypeName
    ;

/* 218 */
Type
    : BaseType DimsOpt
    ;

/* 219, 220 */
DimExprs
    : DimExpr
    | DimExprs DimExpr
    ;

/* 221 */
DimExpr
    : '[' Expression ']'
    ;

/* 222, 223 */
DimsOpt
    : /* empty */
    | Dims
    ;

/* 224, 225 */
Dims
    : OP_DIM
    | Dims OP_DIM
    ;

/* 226 - 228 */
PostfixExpression
    : Operand
    | PostIncrementExpression
    | PostDecrementExpression
    ;

/* 229 */
PostIncrementExpression
    : Operand OP_INC
    ;

/* 230 */
PostDecrementExpression
    : Operand OP_DEC
    ;

/* 231 - 235 */
UnaryExpression
    : PreIncrementExpression
    | PreDecrementExpression
    | '+' UnaryExpression
    | '-' UnaryExpression
    | UnaryExpressionNotPlusMinus
    ;

/* 236 */
PreIncrementExpression
    : OP_INC Operand
    ;

/* 237 */
PreDecrementExpression
    : OP_DEC Operand
    ;

/* 238 - 241 */
UnaryExpressionNotPlusMinus
    : PostfixExpression
    | '~' UnaryExpression
    | '!' UnaryExpression
    | CastExpression
    ;

/* 242 - 246 */
CastExpression
    : '(' PrimitiveType ')' UnaryExpression
    | '(' PrimitiveType Dims ')' UnaryExpressionNotPlusMinus
    | '(' Expression ')' UnaryExpressionNotPlusMinus
    | '(' Expression Dims ')' UnaryExpressionNotPlusMinus
    | '(' ArrayTypeName ')' UnaryExpressionNotPlusMinus
    ;

/* 247 - 250 */
MultiplicativeExpression
    : UnaryExpression
    | MultiplicativeExpression '*' UnaryExpression
    | MultiplicativeExpression '/' UnaryExpression
    | MultiplicativeExpression '%' UnaryExpression
    ;

/* 251 - 253 */
AdditiveExpression
    : MultiplicativeExpression
    | AdditiveExpression '+' MultiplicativeExpression
    | AdditiveExpression '-' MultiplicativeExpression
    ;

/* 254 - 257 */
ShiftExpression
    : AdditiveExpression
    | ShiftExpression OP_SHL AdditiveExpression
    | ShiftExpression OP_SHR AdditiveExpression
    | ShiftExpression OP_SHRR AdditiveExpression
    ;

/* 258 - 263 */
RelationalExpression
    : ShiftExpression
    | RelationalExpression OP_GT ShiftExpression
    | RelationalExpression OP_LT ShiftExpression
    | RelationalExpression OP_LE ShiftExpression
    | RelationalExpression OP_GE ShiftExpression
    | RelationalExpression INSTANCEOF ModifiersOpt Type
    ;

/* 264 - 266 */
EqualityExpression
    : RelationalExpression
    | EqualityExpression OP_EQ RelationalExpression
    | EqualityExpression OP_NE RelationalExpression
    ;

/* 267, 268 */
AndExpression
    : EqualityExpression
    | AndExpression '&' EqualityExpression
    ;

/* 269, 270 */
ExclusiveOrExpression
    : AndExpression
    | ExclusiveOrExpression '^' AndExpression
    ;

/* 271, 272 */
InclusiveOrExpression
    : ExclusiveOrExpression
    | InclusiveOrExpression '|' ExclusiveOrExpression
    ;

/* 273, 274 */
ConditionalAndExpression
    : InclusiveOrExpression
    | ConditionalAndExpression OP_LAND InclusiveOrExpression
    ;

/* 275, 276 */
ConditionalOrExpression
    : ConditionalAndExpression
    | ConditionalOrExpression OP_LOR ConditionalAndExpression
    ;

/* 277, 278 */
ConditionalExpression
    : ConditionalOrExpression
    | ConditionalOrExpression '?' Expression ':' ConditionalExpression
    ;

/* 279, 280 */
AssignmentExpression
    : ConditionalExpression
    | Assignment
    ;

/* 281 - 292 */
Assignment
    : UnaryExpression '=' AssignmentExpression
    | UnaryExpression ASS_ADD AssignmentExpression
    | UnaryExpression ASS_SUB AssignmentExpression
    | UnaryExpression ASS_MUL AssignmentExpression
    | UnaryExpression ASS_DIV AssignmentExpression
    | UnaryExpression ASS_AND AssignmentExpression
    | UnaryExpression ASS_OR AssignmentExpression
    | UnaryExpression ASS_XOR AssignmentExpression
    | UnaryExpression ASS_MOD AssignmentExpression
    | UnaryExpression ASS_SHL AssignmentExpression
    | UnaryExpression ASS_SHR AssignmentExpression
    | UnaryExpression ASS_SHRR AssignmentExpression
    ;

/* 293 */
Expression
    : AssignmentExpression
    ;

/* 294 */
ConstantExpression
    : Expression
    ;

/* 295 - 303 */
PrimitiveType
    : BOOLEAN
    | BYTE
    | CHAR
    | DOUBLE
    | FLOAT
    | INT
    | LONG
    | SHORT
    | VOID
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
    : PUBLIC
    | PROTECTED
    | PRIVATE
    | STATIC
    | ABSTRACT
    | FINAL
    | NATIVE
    | SYNCHRONIZED
    | TRANSIENT
    | VOLATILE
    ;

/* 318, 319 */
ImportDeclarationsOpt
    : /* empty */
    | ImportDeclarationsOpt ImportDeclaration
    ;

/* 320, 321 */
ArgumentListOpt
    : /* empty */
    | ArgumentList
    ;

/* 322, 323 */
FormalParameterListOpt
    : /* empty */
    | FormalParameterList
    ;

/* 324, 325 */
ExpressionOpt
    : /* empty */
    | Expression
    ;

/* 326, 327 */
LabelOpt
    : /* empty */
    | SimpleName
    ;

/* 328, 329 */
TypeNameList
    : BaseType
    | TypeNameList ',' BaseType
    ;

/* 330, 331 */
DocCommentsOpt
    : /* empty */
    | DocComments
    ;

/* 332, 333 */
DocComments
    : DocComment
    | DocComments DocComment
    ;

/* 334 */
DocComment
    : DOC_START DocTextsOpt DocTagsOpt DOC_END SemicolonsOpt
    ;

/* 335, 336 */
DocTextsOpt
    : /* empty */
    | DocTexts
    ;

/* 337, 338 */
DocTexts
    : DocText
    | DocTexts DocText
    ;

/* 339, 340 */
DocTagsOpt
    : /* empty */
    | DocTags
    ;

/* 341, 342 */
DocTags
    : DocTag
    | DocTags DocTag
    ;

/* 343 (remember the line), 344 */
DocTag
    : DocTagWord { } DocTextsOpt
    ;

/* 345 */
DocTagWord
    : DOC_TAG
    ;

/* 346 */
DocText
    : DOC_TEXT
    ;

%%
