// Node codes, node categories and the visitor slot order of the Java syntax tree: the one table that
// the node classes, every visitor and every rule agree on. The numbers are part of the interface.
#pragma once

// BM_NODE_CODES(X) expands X(Class, code) for each node code, in code order.
#define BM_NODE_CODES(X)                                                                                               \
    X(ArrayType, 0)                                                                                                    \
    X(BooleanType, 1)                                                                                                  \
    X(ByteType, 2)                                                                                                     \
    X(CaseLabel, 3)                                                                                                    \
    X(CharType, 4)                                                                                                     \
    X(DefaultLabel, 5)                                                                                                 \
    X(DoubleType, 6)                                                                                                   \
    X(FloatType, 7)                                                                                                    \
    X(IntType, 8)                                                                                                      \
    X(LabelList, 9)                                                                                                    \
    X(LabelNode, 10)                                                                                                   \
    X(LocalClass, 11)                                                                                                  \
    X(LocalInterface, 12)                                                                                              \
    X(LongType, 13)                                                                                                    \
    X(NullType, 14)                                                                                                    \
    X(RemoteUserType, 15)                                                                                              \
    X(ScopedType, 16)                                                                                                  \
    X(AnonymousType, 17)                                                                                               \
    X(ShortType, 18)                                                                                                   \
    X(UnknownType, 19)                                                                                                 \
    X(UnresolvedUserType, 20)                                                                                          \
    X(VoidType, 21)                                                                                                    \
    X(ImportDecl, 22)                                                                                                  \
    X(PackageDecl, 23)                                                                                                 \
    X(ClassObjectDecl, 24)                                                                                             \
    X(NamedFunctionDecl, 25)                                                                                           \
    X(ExplicitConstructorDecl, 26)                                                                                     \
    X(ImplicitConstructorDecl, 27)                                                                                     \
    X(InitializerDecl, 28)                                                                                             \
    X(VarDecl, 29)                                                                                                     \
    X(FieldDecl, 30)                                                                                                   \
    X(ParmDecl, 31)                                                                                                    \
    X(TextLabel, 32)                                                                                                   \
    X(ThisDecl, 33)                                                                                                    \
    X(SuperDecl, 34)                                                                                                   \
    X(BuiltinFieldDecl, 35)                                                                                            \
    X(UnresolvedFieldDecl, 36)                                                                                         \
    X(UnresolvedFunctionDecl, 37)                                                                                      \
    X(BooleanConstant, 38)                                                                                             \
    X(IntConstant, 39)                                                                                                 \
    X(LongConstant, 40)                                                                                                \
    X(NullConstant, 41)                                                                                                \
    X(FloatConstant, 42)                                                                                               \
    X(DoubleConstant, 43)                                                                                              \
    X(CharacterConstant, 44)                                                                                           \
    X(StringConstant, 45)                                                                                              \
    X(PlaceholderNode, 46)                                                                                             \
    X(NodeList, 47)                                                                                                    \
    X(PackageDictList, 48)                                                                                             \
    X(InitializerList, 49)                                                                                             \
    X(StmtList, 50)                                                                                                    \
    X(IdentifierList, 51)                                                                                              \
    X(UserTypeList, 52)                                                                                                \
    X(ArrayRef, 53)                                                                                                    \
    X(ComponentRef, 54)                                                                                                \
    X(CompoundExpr, 55)                                                                                                \
    X(ModifyExpr, 56)                                                                                                  \
    X(CondExpr, 57)                                                                                                    \
    X(PlusModifyExpr, 58)                                                                                              \
    X(MinusModifyExpr, 59)                                                                                             \
    X(MultModifyExpr, 60)                                                                                              \
    X(DivModifyExpr, 61)                                                                                               \
    X(ModModifyExpr, 62)                                                                                               \
    X(AndModifyExpr, 63)                                                                                               \
    X(XorModifyExpr, 64)                                                                                               \
    X(IorModifyExpr, 65)                                                                                               \
    X(LShiftModifyExpr, 66)                                                                                            \
    X(RShiftModifyExpr, 67)                                                                                            \
    X(ZeroRShiftModifyExpr, 68)                                                                                        \
    X(ExplicitCallExpr, 69)                                                                                            \
    X(ThisCallExpr, 70)                                                                                                \
    X(SuperCallExpr, 71)                                                                                               \
    X(PlusExpr, 72)                                                                                                    \
    X(MinusExpr, 73)                                                                                                   \
    X(MultExpr, 74)                                                                                                    \
    X(DivExpr, 75)                                                                                                     \
    X(ModExpr, 76)                                                                                                     \
    X(CastExpr, 77)                                                                                                    \
    X(UnaryPlusExpr, 78)                                                                                               \
    X(NegateExpr, 79)                                                                                                  \
    X(LShiftExpr, 80)                                                                                                  \
    X(RShiftExpr, 81)                                                                                                  \
    X(InstanceOfExpr, 82)                                                                                              \
    X(ZeroRShiftExpr, 83)                                                                                              \
    X(BitIorExpr, 84)                                                                                                  \
    X(BitXorExpr, 85)                                                                                                  \
    X(BitAndExpr, 86)                                                                                                  \
    X(BitNotExpr, 87)                                                                                                  \
    X(TruthAndExpr, 88)                                                                                                \
    X(TruthOrExpr, 89)                                                                                                 \
    X(TruthNotExpr, 90)                                                                                                \
    X(LTExpr, 91)                                                                                                      \
    X(LEExpr, 92)                                                                                                      \
    X(GTExpr, 93)                                                                                                      \
    X(GEExpr, 94)                                                                                                      \
    X(EQExpr, 95)                                                                                                      \
    X(NEExpr, 96)                                                                                                      \
    X(PreDecrementExpr, 97)                                                                                            \
    X(PreIncrementExpr, 98)                                                                                            \
    X(PostDecrementExpr, 99)                                                                                           \
    X(PostIncrementExpr, 100)                                                                                          \
    X(NewExpr, 101)                                                                                                    \
    X(BlockStmt, 102)                                                                                                  \
    X(BreakStmt, 103)                                                                                                  \
    X(CatchStmt, 104)                                                                                                  \
    X(CompoundStmt, 105)                                                                                               \
    X(ContinueStmt, 106)                                                                                               \
    X(DeclStmt, 107)                                                                                                   \
    X(DoWhileStmt, 108)                                                                                                \
    X(FinallyStmt, 109)                                                                                                \
    X(ForStmt, 110)                                                                                                    \
    X(IfStmt, 111)                                                                                                     \
    X(ClassDeclStmt, 112)                                                                                              \
    X(LabelStmt, 113)                                                                                                  \
    X(SwitchLabelStmt, 114)                                                                                            \
    X(ReturnStmt, 115)                                                                                                 \
    X(SwitchStmt, 116)                                                                                                 \
    X(SynchronizedStmt, 117)                                                                                           \
    X(ThrowStmt, 118)                                                                                                  \
    X(TryBlockStmt, 119)                                                                                               \
    X(WhileStmt, 120)                                                                                                  \
    X(DocNode, 121)                                                                                                    \
    X(DocTagNode, 122)                                                                                                 \
    X(DocTagList, 123)                                                                                                 \
    X(DocStringNode, 124)                                                                                              \
    X(StringType, 125)                                                                                                 \
    X(DeleteExpr, 126)                                                                                                 \
    X(TypeofExpr, 127)                                                                                                 \
    X(VoidExpr, 128)                                                                                                   \
    X(NumberType, 129)                                                                                                 \
    X(EcmaObjectType, 130)                                                                                             \
    X(NumberConstant, 131)

// BM_VISITOR_SLOTS(X) expands X(Class, slot) for each visit operation, in slot order.
#define BM_VISITOR_SLOTS(X)                                                                                            \
    X(NodeList, 0)                                                                                                     \
    X(InitializerList, 1)                                                                                              \
    X(StmtList, 2)                                                                                                     \
    X(IdentifierList, 3)                                                                                               \
    X(UserTypeList, 4)                                                                                                 \
    X(UnknownType, 5)                                                                                                  \
    X(UndefinedType, 6)                                                                                                \
    X(UnresolvedUserType, 7)                                                                                           \
    X(ArrayType, 8)                                                                                                    \
    X(ScopedType, 9)                                                                                                   \
    X(VoidType, 10)                                                                                                    \
    X(BooleanType, 11)                                                                                                 \
    X(StringType, 12)                                                                                                  \
    X(ByteType, 13)                                                                                                    \
    X(ShortType, 14)                                                                                                   \
    X(IntType, 15)                                                                                                     \
    X(LongType, 16)                                                                                                    \
    X(NullType, 17)                                                                                                    \
    X(FloatType, 18)                                                                                                   \
    X(DoubleType, 19)                                                                                                  \
    X(NumberType, 20)                                                                                                  \
    X(CharType, 21)                                                                                                    \
    X(LocalClass, 22)                                                                                                  \
    X(LocalInterface, 23)                                                                                              \
    X(EcmaObjectType, 24)                                                                                              \
    X(RemoteUserType, 25)                                                                                              \
    X(ImportDecl, 26)                                                                                                  \
    X(PackageDecl, 27)                                                                                                 \
    X(VarDecl, 28)                                                                                                     \
    X(BuiltinFieldDecl, 29)                                                                                            \
    X(UnresolvedFieldDecl, 30)                                                                                         \
    X(UnresolvedFunctionDecl, 31)                                                                                      \
    X(FieldDecl, 32)                                                                                                   \
    X(ParmDecl, 33)                                                                                                    \
    X(NamedFunctionDecl, 34)                                                                                           \
    X(ExplicitConstructorDecl, 35)                                                                                     \
    X(ImplicitConstructorDecl, 36)                                                                                     \
    X(InitializerDecl, 37)                                                                                             \
    X(ThisDecl, 38)                                                                                                    \
    X(SuperDecl, 39)                                                                                                   \
    X(IntConstant, 40)                                                                                                 \
    X(LongConstant, 41)                                                                                                \
    X(BooleanConstant, 42)                                                                                             \
    X(FloatConstant, 43)                                                                                               \
    X(DoubleConstant, 44)                                                                                              \
    X(NumberConstant, 45)                                                                                              \
    X(CharacterConstant, 46)                                                                                           \
    X(StringConstant, 47)                                                                                              \
    X(NullConstant, 48)                                                                                                \
    X(UnaryPlusExpr, 49)                                                                                               \
    X(NegateExpr, 50)                                                                                                  \
    X(BitNotExpr, 51)                                                                                                  \
    X(TruthNotExpr, 52)                                                                                                \
    X(ArrayRef, 53)                                                                                                    \
    X(ComponentRef, 54)                                                                                                \
    X(CompoundExpr, 55)                                                                                                \
    X(ModifyExpr, 56)                                                                                                  \
    X(PlusModifyExpr, 57)                                                                                              \
    X(MinusModifyExpr, 58)                                                                                             \
    X(MultModifyExpr, 59)                                                                                              \
    X(DivModifyExpr, 60)                                                                                               \
    X(ModModifyExpr, 61)                                                                                               \
    X(AndModifyExpr, 62)                                                                                               \
    X(XorModifyExpr, 63)                                                                                               \
    X(IorModifyExpr, 64)                                                                                               \
    X(LShiftModifyExpr, 65)                                                                                            \
    X(RShiftModifyExpr, 66)                                                                                            \
    X(ZeroRShiftModifyExpr, 67)                                                                                        \
    X(ExplicitCallExpr, 68)                                                                                            \
    X(ThisCallExpr, 69)                                                                                                \
    X(SuperCallExpr, 70)                                                                                               \
    X(PlusExpr, 71)                                                                                                    \
    X(MinusExpr, 72)                                                                                                   \
    X(MultExpr, 73)                                                                                                    \
    X(DivExpr, 74)                                                                                                     \
    X(ModExpr, 75)                                                                                                     \
    X(CastExpr, 76)                                                                                                    \
    X(LShiftExpr, 77)                                                                                                  \
    X(RShiftExpr, 78)                                                                                                  \
    X(ZeroRShiftExpr, 79)                                                                                              \
    X(InstanceOfExpr, 80)                                                                                              \
    X(BitIorExpr, 81)                                                                                                  \
    X(BitXorExpr, 82)                                                                                                  \
    X(BitAndExpr, 83)                                                                                                  \
    X(TruthAndExpr, 84)                                                                                                \
    X(TruthOrExpr, 85)                                                                                                 \
    X(LTExpr, 86)                                                                                                      \
    X(LEExpr, 87)                                                                                                      \
    X(GTExpr, 88)                                                                                                      \
    X(GEExpr, 89)                                                                                                      \
    X(EQExpr, 90)                                                                                                      \
    X(NEExpr, 91)                                                                                                      \
    X(PreDecrementExpr, 92)                                                                                            \
    X(PostDecrementExpr, 93)                                                                                           \
    X(PreIncrementExpr, 94)                                                                                            \
    X(PostIncrementExpr, 95)                                                                                           \
    X(NewExpr, 96)                                                                                                     \
    X(CondExpr, 97)                                                                                                    \
    X(LabelStmt, 98)                                                                                                   \
    X(SwitchLabelStmt, 99)                                                                                             \
    X(ClassObjectDecl, 100)                                                                                            \
    X(ClassDeclStmt, 101)                                                                                              \
    X(AnonymousType, 102)                                                                                              \
    X(IfStmt, 103)                                                                                                     \
    X(BlockStmt, 104)                                                                                                  \
    X(WhileStmt, 105)                                                                                                  \
    X(ReturnStmt, 106)                                                                                                 \
    X(ThrowStmt, 107)                                                                                                  \
    X(SynchronizedStmt, 108)                                                                                           \
    X(CatchStmt, 109)                                                                                                  \
    X(FinallyStmt, 110)                                                                                                \
    X(CompoundStmt, 111)                                                                                               \
    X(DoWhileStmt, 112)                                                                                                \
    X(ForStmt, 113)                                                                                                    \
    X(SwitchStmt, 114)                                                                                                 \
    X(DeclStmt, 115)                                                                                                   \
    X(TryBlockStmt, 116)                                                                                               \
    X(BreakStmt, 117)                                                                                                  \
    X(ContinueStmt, 118)                                                                                               \
    X(DocNode, 119)                                                                                                    \
    X(DocTagNode, 120)                                                                                                 \
    X(DocTagList, 121)                                                                                                 \
    X(DocStringNode, 122)                                                                                              \
    X(LabelNode, 123)                                                                                                  \
    X(DeleteExpr, 124)                                                                                                 \
    X(VoidExpr, 125)                                                                                                   \
    X(TypeofExpr, 126)

// The numbers of the two tables in list order. Both run 0, 1, 2, ... without a gap, so that a table's
// length is one past its last number and its numbers index arrays of that length.
namespace NodeTableNumbers {
// Keeps the number of a row and drops its class name, with a comma behind it, so that X(ArrayType,
// 0) X(BooleanType, 1) becomes 0, 1, inside a braced list. The comma left after the last number is
// legal in an initializer. The macro is undefined again once both arrays are built, so its name
// does not reach the files that include this header.
#define BM_NUMBER_OF_ENTRY(Class, number) number,
// The codes as data, because the enumerators of an enum cannot be looped over. The array takes its
// length from the rows, 132 at present, with 131 as the last number. Being inline and constexpr,
// it can stand in a header that several files include and can still be read at compile time by the
// check below and by NodeCode::Count.
inline constexpr int nodeCodes[] = {BM_NODE_CODES(BM_NUMBER_OF_ENTRY)};
// The same for the visit operations: 127 rows, with 126 as the last number. The tables differ in
// more than their order. CaseLabel, DefaultLabel, LabelList, TextLabel, PlaceholderNode and
// PackageDictList have a code but no slot, and UndefinedType has a slot but no code, hence 132 - 6
// + 1 = 127. A length or a number taken from one table therefore does not fit the other.
inline constexpr int visitorSlots[] = {BM_VISITOR_SLOTS(BM_NUMBER_OF_ENTRY)};
#undef BM_NUMBER_OF_ENTRY
// Tells whether each number equals its position in the list, which rules out gaps, repeats and
// rows out of order with a single test. Taking the array by reference lets the compiler deduce N
// from the argument; a pointer parameter would lose the length. It has to be constexpr because the
// two static_asserts call it during compilation.
template <int N> constexpr bool dense(const int (&numbers)[N])
{
    // Stops at the first number that differs from its position. The list 0, 1, 3 fails at i = 2
    // because 3 is not 2; 0, 1, 1 fails at the same place, and 1, 0 fails at once.
    for (int i = 0; i < N; ++i)
        if (numbers[i] != i)
            return false;
    // Reaching the end proves that the last number is N - 1, which is what allows Count to be
    // taken from the array length. The test sees numbers only: two class names exchanged between
    // rows, or a last row removed, still pass, although the codes of those classes then change or
    // vanish.
    return true;
}
// Stops the build when rows are added, removed or moved in a way that breaks the sequence. A new
// node class goes at the end with the next number, 132; the same row put right after
// PlaceholderNode would sit at position 47 and fail. Renumbering the rows behind it would satisfy
// the check but change codes that others rely on. With a gap, Count would be less than the highest
// code plus one, and an array of Count entries would be too short for the last codes.
static_assert(dense(nodeCodes), "node codes run 0 .. NodeCode::Count - 1 in list order");
// Checked on its own because the two lists can grow independently. A class that is visited through
// an existing operation needs a code but no slot, as TextLabel does with the visit it inherits
// from LabelNode. A new visit operation is appended as slot 127, which leaves the positions of the
// existing ones alone.
static_assert(dense(visitorSlots), "visitor slots run 0 .. VisitorSlot::Count - 1 in list order");
}  // namespace NodeTableNumbers

// The number that Node::getCode answers; one per concrete node class.
namespace NodeCode {
// Being unscoped, the enumerators convert to int by themselves, so a getCode override can return
// NodeCode::TextLabel directly; an enum class would need a cast there. The enclosing namespace
// keeps the names apart from the classes: NodeCode::TextLabel is the number 32, while plain
// TextLabel outside it is the class. Always qualify these names, because a using-directive for
// this namespace would make the plain ones ambiguous.
enum Value : int {
// Turns a row into an enumerator with its value written out, so X(TextLabel, 32) gives TextLabel =
// 32 and a comma. The value follows the number in the row, not the place in the list; the check
// above is what makes the two agree. A repeated number would be legal in an enum and pass
// unnoticed here, whereas a repeated class name is a compile error at this point.
#define BM_NODE_CODE_VALUE(Class, code) Class = code,
    // Expands to 132 enumerators, from ArrayType = 0 to NumberConstant = 131. The class names
    // serve here as new identifiers and not as types, so no node class has to be declared before
    // this point. Zero is a real code, that of ArrayType, and cannot serve as a mark for "no
    // node"; a value outside the table, such as -1, can.
    BM_NODE_CODES(BM_NODE_CODE_VALUE)
#undef BM_NODE_CODE_VALUE
};
// The number of node codes: the rows of every table indexed by code (the rule engine's node kinds).
inline constexpr int Count = static_cast<int>(sizeof(NodeTableNumbers::nodeCodes) / sizeof(int));
}  // namespace NodeCode

// The index of each visit operation in AbstractVisitor's slot order.
namespace VisitorSlot {
// Repeats class names used in NodeCode, which is possible because each enum lives in its own
// namespace. The numbers of one class need not agree: ArrayRef is 53 in both, yet CondExpr is code
// 57 and slot 97, and LabelNode is code 10 and slot 123. Both enums convert to int silently, so
// the compiler does not object when one is used as an index in place of the other. An array with
// one entry per slot ends at 126, and the codes 127 to 131 would run past it.
enum Value : int {
// Has the same form as the macro for the codes, with the slot as the value: X(UndefinedType, 6)
// becomes UndefinedType = 6, a name that exists in this enum and not in NodeCode. It is needed for
// one expansion and undefined right after it.
#define BM_VISITOR_SLOT_VALUE(Class, slot) Class = slot,
    // Expands to 127 enumerators, from NodeList = 0 to TypeofExpr = 126. Even neighbours are
    // ordered differently than in the codes: PreIncrementExpr comes second among the four
    // increment and decrement codes (97 to 100) but third among their slots (92 to 95). No fixed
    // offset leads from a code to its slot: for PreDecrementExpr the difference is 97 - 92 = 5,
    // for PreIncrementExpr 98 - 94 = 4.
    BM_VISITOR_SLOTS(BM_VISITOR_SLOT_VALUE)
#undef BM_VISITOR_SLOT_VALUE
};
// The bytes of the whole array divided by the bytes of one entry, 127 at present, so it follows
// the list without an edit here. It equals the last slot plus one only because the numbers were
// proved dense above. The cast turns the unsigned result of sizeof into an int, so that a loop
// with an int index compares signed with signed. An array indexed by slot takes this length; one
// indexed by code takes NodeCode::Count, which is 132.
inline constexpr int Count = static_cast<int>(sizeof(NodeTableNumbers::visitorSlots) / sizeof(int));
}  // namespace VisitorSlot

// Node categories tested by Node::isA; passed by value.
enum TreeMetaCode : int {
    // Answered with true by LabelNode::isA, and through it by TextLabel, CaseLabel and
    // DefaultLabel, which do not override it. LabelList derives from NodeList and does not get
    // this answer from LabelNode. The base Node::isA is false for every category, so a class joins
    // one only through an override. The value 0 is a real category and cannot mean "none".
    LabelMeta = 0,
    // A category cannot be replaced by a range of codes. The classes whose names end in Type begin
    // at code 0, but they share the stretch up to 21 with CaseLabel (3), DefaultLabel (5),
    // LabelList (9) and LabelNode (10), and they go on at 125, 129 and 130.
    TypeMeta = 1,
    // The enum records no nesting. Node::isA receives a single category, so a node that is to
    // count both here and under TypeMeta has to answer true for each of the two values; neither
    // answer is derived from the other.
    PrimitiveTypeMeta = 2,
    // The values are plain numbers and not bit flags: TypeMeta | PrimitiveTypeMeta is 1 | 2 = 3,
    // which is this category and not the union of those two. To ask for either of two categories,
    // call isA twice.
    UserTypeMeta = 3,
    // An override of isA replaces the inherited one. A derived class that adds a category, say
    // this one beside UserTypeMeta, must also call the isA of its base or repeat the comparisons
    // made there; otherwise it drops out of the categories of its base.
    NamedUserTypeMeta = 4,
    // ByteType (2), CharType (4), IntType (8), LongType (13) and ShortType (18) lie scattered
    // among the codes. A comparison such as 2 <= code <= 18 would also take in LabelList (9) and
    // ScopedType (16), which is why kinds of types are asked for by category.
    IntegralTypeMeta = 5,
    // DoubleType comes before FloatType in the codes (6 and 7) but after it in the slots (19 and
    // 18), so the order of neither table may be read as an order of width or precision.
    RealTypeMeta = 6,
    // The classes named as declarations fill the codes 22 to 37 with one exception: 32 is
    // TextLabel, for which isA(DeclMeta) is false. A range test on codes would take that label for
    // a declaration.
    DeclMeta = 7,
    // NamedFunctionDecl and the two constructor declarations have the codes 25 to 27, while
    // UnresolvedFunctionDecl has 37. Asking through isA avoids such lists of codes at the caller,
    // and a class appended to the table later can join a category by its own override.
    FunctionDeclMeta = 8,
    // A test through getCode has to name ExplicitConstructorDecl (26) and ImplicitConstructorDecl
    // (27) one by one; a category test is a single call however many classes answer it with true.
    ConstructorDeclMeta = 9,
    // Compare categories only with categories. NodeCode::LabelNode is 10 as well, and getCode
    // returns a plain int, so getCode() == TypedDeclMeta would compile and be true for a bare
    // LabelNode, although its isA(TypedDeclMeta) is false.
    TypedDeclMeta = 10,
    // The classes named as constants have the codes 38 to 45, from BooleanConstant to
    // StringConstant, and then 131 for NumberConstant. A range that stops at 45 misses the last
    // one, and a range up to 131 takes in lists, expressions and statements.
    ConstantMeta = 11,
    // The classes whose names end in Expr occupy the codes 55 to 101 and again 126 to 128
    // (DeleteExpr, TypeofExpr, VoidExpr). The statements, the Doc classes and StringType stand
    // between the two stretches.
    ExprMeta = 12,
    // UnaryPlusExpr, NegateExpr, BitNotExpr and TruthNotExpr have the scattered codes 78, 79, 87
    // and 90 but the adjacent slots 49 to 52. Grouping found in one table must not be assumed in
    // the other.
    UnaryExprMeta = 13,
    // Neighbouring codes say nothing about the number or kind of operands: CastExpr (77) follows
    // ModExpr (76), and InstanceOfExpr (82) stands between RShiftExpr (81) and ZeroRShiftExpr
    // (83).
    BinaryExprMeta = 14,
    // ExplicitCallExpr, ThisCallExpr and SuperCallExpr are adjacent in both tables, with codes 69
    // to 71 and slots 68 to 70. A code used as a slot is off by one here and quietly selects a
    // neighbour: 69 is the code of ExplicitCallExpr but the slot of ThisCallExpr.
    CallExprMeta = 15,
    // The classes whose names end in Stmt have the unbroken codes 102 to 120, but their slots, 98
    // to 118, are interrupted by ClassObjectDecl at 100 and AnonymousType at 102. StmtList, a list
    // cell, is code 50 and lies outside both stretches.
    StmtMeta = 16,
    // Three numberings meet in this one name: the category is 17, NodeCode::PackageDecl is 23 and
    // VisitorSlot::PackageDecl is 27. Each is valid only where its own kind is expected: in isA,
    // against getCode and as a visitor slot.
    PackageDeclMeta = 17,
    // PlaceholderNode has the code 46 but no slot, so there is no visit operation that belongs to
    // it alone. Code that has to recognise such a node asks for its category or its code and
    // cannot rely on the visitor dispatch.
    PlaceholderMeta = 18,
    // The highest category. A new one is added behind it as 20, so that the existing values, and
    // with them the rows of any array indexed by category, stay where they are.
    DocMeta = 19,
};
// One past the highest category, 19 + 1. Unlike the two Count constants it is a written number
// that does not follow the list, so a category added as 20 requires 21 here in the same edit. An
// array with this many entries can be indexed directly by a TreeMetaCode.
inline constexpr int TreeMetaCodeCount = 20;

// Operator associativity answered by Node::getPrecedence.
enum Associativity : int { LeftToRight = 0, RightToLeft = 1 };

// Forward declarations of every class named by the tables above (a class in both is declared twice,
// which is harmless).
#define BM_DECLARE_NODE_CLASS(Class, number) class Class;
// The number of each row is ignored here. A forward declaration is enough for pointers and
// references, so a visitor interface can name the node classes without including their headers;
// creating, deleting or calling a node needs the full class. Both lists are required:
// UndefinedType appears only in the slots, and the six classes without a slot, such as TextLabel,
// only in the codes. The expansion stands outside the namespaces above, so that it declares the
// global classes and not new ones inside NodeCode or VisitorSlot.
BM_NODE_CODES(BM_DECLARE_NODE_CLASS)
BM_VISITOR_SLOTS(BM_DECLARE_NODE_CLASS)
#undef BM_DECLARE_NODE_CLASS
