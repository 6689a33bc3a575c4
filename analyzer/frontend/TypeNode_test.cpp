// Java conversion rules as tables of cases: assignability, castability, widening distance (hops) and
// the constants a narrow type can represent, over primitive, array and class types.
#include <gtest/gtest.h>

#include "Identifier.h"
#include "TreeTestSupport.h"

namespace {

// Checks the type tree's conversion answers by building small trees of nodes and comparing each
// result with a table row. The primitive types are shared singletons such as IntType::theInt,
// while class, interface and array types come from a World that a test creates for itself. A type
// is wrapped in a value node when the question is about an expression, and passed directly when it
// is about a cast. Tables carry a text or a code and value for the failure message, so a broken
// rule can be found without counting rows.
const Identifier* id(const char* text) { return Identifier::create(text, false); }
// Wraps a type in a variable declaration, so the rules see an expression that has a type but no
// known constant value. A null type is allowed and gives the untyped operand used in several
// tables.
Node* valueOf(TypeNode* type) { return new VarDecl(id("v"), type, "T.java", 1); }
// An IntConstant carries its value, so the range rules apply to it. That is why 200 is refused for
// byte while a variable of type int is accepted by the same target.
Node* literal(int value) { return new IntConstant(value, nullptr, "T.java", 1); }

// A small class world: java.lang.Object and Cloneable, and classes and interfaces around them.
struct World {
    // The root package has a null parent. The java.lang tests demand exactly that, so this chain
    // must stay two packages deep.
    PackageDecl* java = new PackageDecl(nullptr, id("java"), "T.java", 1);
    PackageDecl* lang = new PackageDecl(java, id("lang"), "T.java", 1);
    PackageDecl* other = new PackageDecl(nullptr, id("other"), "T.java", 1);
    // Builds other.java.lang, whose two inner names match the real package. Only the extra parent
    // tells them apart, which proves that the package walk goes up to the root.
    PackageDecl* nestedJava = new PackageDecl(other, id("java"), "T.java", 1);
    PackageDecl* nestedLang = new PackageDecl(nestedJava, id("lang"), "T.java", 1);
    LocalClass* object = new LocalClass(lang, id("Object"), "T.java", 1);
    LocalInterface* cloneable = new LocalInterface(lang, id("Cloneable"), "T.java", 1);
    // Has the right simple name in the wrong package, so a test that compared only "Object" would
    // wrongly accept it.
    LocalClass* fakeObject = new LocalClass(other, id("Object"), "T.java", 1);
    LocalClass* nestedObject = new LocalClass(nestedLang, id("Object"), "T.java", 1);
    // The only interface outside java.lang here; C and G implement it, while A, B, X and F do not.
    LocalInterface* i = new LocalInterface(other, id("I"), "T.java", 1);
    LocalClass* a = new LocalClass(other, id("A"), "T.java", 1);
    LocalClass* b = new LocalClass(other, id("B"), "T.java", 1);
    LocalClass* c = new LocalClass(other, id("C"), "T.java", 1);
    // Stays without a superclass or interfaces, as the class unrelated to A in the refused cases.
    LocalClass* x = new LocalClass(other, id("X"), "T.java", 1);
    // F and G are both final and differ only in whether they implement I. Casts between a final
    // class and an interface depend on just that difference.
    LocalClass* finalClass = new LocalClass(other, id("F"), "T.java", 1);
    LocalClass* finalWithI = new LocalClass(other, id("G"), "T.java", 1);
    ArrayType* intArray = new ArrayType(nullptr, IntType::theInt);
    ArrayType* longArray = new ArrayType(nullptr, LongType::theLong);
    // The element types are related, B deriving from A, so these two arrays show that array
    // conversion follows the elements. The int and long arrays show that primitive elements do not
    // widen.
    ArrayType* aArray = new ArrayType(nullptr, a);
    ArrayType* bArray = new ArrayType(nullptr, b);

    World()
    {
        b->setSuper(a);
        c->setSuper(b);
        // A type list is a linked list of one type and the rest; a null rest ends it.
        c->setImplements(new UserTypeList(i, nullptr));
        finalClass->setModifier(JavaModifiers::FINAL);
        finalWithI->setModifier(JavaModifiers::FINAL);
        finalWithI->setImplements(new UserTypeList(i, nullptr));
    }
};

// Checks two related questions on the same rows: whether the type can hold the value, and whether
// an int constant may take on that type.
TEST(TreeConversions, NarrowTypesRepresentTheirRanges)
{
    struct Case {
        IntegralTypeNode* type;
        int value;
        bool fits;
    };
    // The values sit on the edges of the ranges and one step outside: char accepts 65535 but not
    // 65536 or -1, and byte accepts 127 but not 128.
    const Case cases[] = {
        {CharType::theChar, 0, true},       {CharType::theChar, 65535, true},     {CharType::theChar, -1, false},
        {CharType::theChar, 65536, false},  {ByteType::theByte, -128, true},      {ByteType::theByte, 127, true},
        {ByteType::theByte, 128, false},    {ShortType::theShort, -32768, true},  {ShortType::theShort, 32768, false},
        {IntType::theInt, INT32_MIN, true}, {LongType::theLong, INT32_MAX, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.type->canRepresent(c.value), c.fits) << c.type->getCode() << " " << c.value;
        // The helper returns a plain Node, so the cast is needed to reach canBeType; it is valid
        // because literal creates an IntConstant.
        auto* constant = static_cast<IntConstant*>(literal(c.value));
        // For int and long the constant is expected to answer false although the value fits.
        // INT32_MIN in an int gives canRepresent true and canBeType false, so the two calls are
        // not interchangeable.
        bool narrow = c.type->getCode() != NodeCode::IntType && c.type->getCode() != NodeCode::LongType;
        EXPECT_EQ(constant->canBeType(c.type), narrow && c.fits);
    }
}

// The target type is the receiver and the expression is the argument, so "B to A" asks A whether
// it accepts a value of type B.
TEST(TreeConversions, Assignability)
{
    World w;
    Node* byteValue = valueOf(ByteType::theByte);
    Node* shortValue = valueOf(ShortType::theShort);
    Node* charValue = valueOf(CharType::theChar);
    Node* intValue = valueOf(IntType::theInt);
    Node* longValue = valueOf(LongType::theLong);
    Node* floatValue = valueOf(FloatType::theFloat);
    Node* doubleValue = valueOf(DoubleType::theDouble);
    Node* boolValue = valueOf(BooleanType::theBoolean);
    // Only the String target accepts this operand in the table; int refuses a value whose type is
    // unknown.
    Node* untyped = valueOf(nullptr);
    struct Case {
        const char* what;
        TypeNode* target;
        Node* expr;
        bool expected;
    };
    // Literals are judged by value and other expressions by type. So -1 goes to byte and short but
    // not to char, while an int variable goes to all three. Class rows follow the superclass and
    // interface links, with java.lang.Object accepting A and int[] without any link. An
    // initializer list is judged by its elements: {1, 2} fits int[], an empty list fits too, and
    // {1, true} fails on its second element.
    const Case cases[] = {
        {"200 to char", CharType::theChar, literal(200), true},
        {"200 to short", ShortType::theShort, literal(200), true},
        {"200 to byte", ByteType::theByte, literal(200), false},
        {"-1 to byte", ByteType::theByte, literal(-1), true},
        {"-1 to short", ShortType::theShort, literal(-1), true},
        {"-1 to char", CharType::theChar, literal(-1), false},
        {"int to char", CharType::theChar, intValue, true},
        {"int to byte", ByteType::theByte, intValue, true},
        {"int to short", ShortType::theShort, intValue, true},
        {"byte to short", ShortType::theShort, byteValue, true},
        {"char to byte", ByteType::theByte, charValue, false},
        {"short to int", IntType::theInt, shortValue, true},
        {"long to int", IntType::theInt, longValue, false},
        {"long to char", CharType::theChar, longValue, false},
        {"long to long", LongType::theLong, longValue, true},
        {"long to float", FloatType::theFloat, longValue, true},
        {"long to double", DoubleType::theDouble, longValue, true},
        {"long to number", NumberType::theNumber, longValue, true},
        {"double to float", FloatType::theFloat, doubleValue, false},
        {"float to double", DoubleType::theDouble, floatValue, true},
        {"boolean to boolean", BooleanType::theBoolean, boolValue, true},
        {"boolean to int", IntType::theInt, boolValue, false},
        {"int to boolean", BooleanType::theBoolean, intValue, false},
        {"anything to string", StringType::theString, boolValue, true},
        {"untyped to string", StringType::theString, untyped, true},
        {"untyped to int", IntType::theInt, untyped, false},
        {"int to void", VoidType::theVoid, intValue, false},
        {"int to unknown", UnknownType::theUnknown, intValue, false},
        {"null to class", w.a, NullConstant::theNull, true},
        {"B to A", w.a, valueOf(w.b), true},
        {"C to I", w.i, valueOf(w.c), true},
        {"A to B", w.b, valueOf(w.a), false},
        {"A to Object", w.object, valueOf(w.a), true},
        {"A to fake Object", w.fakeObject, valueOf(w.a), false},
        {"int[] to Object", w.object, valueOf(w.intArray), true},
        {"int[] to Cloneable", w.cloneable, valueOf(w.intArray), true},
        {"int[] to A", w.a, valueOf(w.intArray), false},
        {"int to A", w.a, intValue, false},
        {"null to int[]", w.intArray, NullConstant::theNull, true},
        {"int[] to int[]", w.intArray, valueOf(w.intArray), true},
        {"long[] to int[]", w.intArray, valueOf(w.longArray), false},
        {"B[] to A[]", w.aArray, valueOf(w.bArray), true},
        {"A[] to B[]", w.bArray, valueOf(w.aArray), false},
        {"{} to int[]", w.intArray, new InitializerList(nullptr, nullptr), true},
        {"{1, 2} to int[]", w.intArray, new InitializerList(literal(1), new InitializerList(literal(2), nullptr)),
         true},
        {"{1, true} to int[]", w.intArray, new InitializerList(literal(1), new InitializerList(boolValue, nullptr)),
         false},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every failing row.
    for (const Case& c : cases)
        EXPECT_EQ(c.target->canBeAssignedTo(c.expr), c.expected) << c.what;
}

// Hops measure how far a conversion widens: 0 for no distance, larger for a longer way, and -1
// when there is no conversion. A change in these numbers changes how candidate conversions rank
// against each other, even where assignability stays the same.
TEST(TreeConversions, WideningHops)
{
    World w;
    struct Case {
        const char* what;
        TypeNode* target;
        Node* expr;
        int hops;
    };
    // Primitive distances add up along a chain: byte to short to int to long is 3, while char
    // enters at int and is 2 from long. An int literal has its own distances to narrow types, 1 to
    // short and 2 to byte or char, and -1 if the value does not fit. Null is at distance 0 from
    // classes and arrays. A reaches Object and Cloneable in 1 hop with no declared link, and int[]
    // does not reach long[] although int reaches long.
    const Case cases[] = {
        {"char to int", IntType::theInt, valueOf(CharType::theChar), 1},
        {"short to int", IntType::theInt, valueOf(ShortType::theShort), 1},
        {"byte to int", IntType::theInt, valueOf(ByteType::theByte), 2},
        {"int to long", LongType::theLong, valueOf(IntType::theInt), 1},
        {"char to long", LongType::theLong, valueOf(CharType::theChar), 2},
        {"byte to long", LongType::theLong, valueOf(ByteType::theByte), 3},
        {"byte to double", DoubleType::theDouble, valueOf(ByteType::theByte), 5},
        {"long to float", FloatType::theFloat, valueOf(LongType::theLong), 1},
        {"int to char", CharType::theChar, valueOf(IntType::theInt), -1},
        {"double to float", FloatType::theFloat, valueOf(DoubleType::theDouble), -1},
        {"number to number", NumberType::theNumber, valueOf(NumberType::theNumber), 0},
        {"double to number", NumberType::theNumber, valueOf(DoubleType::theDouble), 0},
        {"boolean to boolean", BooleanType::theBoolean, valueOf(BooleanType::theBoolean), 0},
        {"int to boolean", BooleanType::theBoolean, valueOf(IntType::theInt), -1},
        {"untyped to int", IntType::theInt, valueOf(nullptr), -1},
        {"literal 100 to byte", ByteType::theByte, literal(100), 2},
        {"literal 100 to char", CharType::theChar, literal(100), 2},
        {"literal 100 to short", ShortType::theShort, literal(100), 1},
        {"literal 200 to byte", ByteType::theByte, literal(200), -1},
        {"int to void", VoidType::theVoid, valueOf(IntType::theInt), -1},
        {"null to class", w.a, NullConstant::theNull, 0},
        {"null to array", w.intArray, NullConstant::theNull, 0},
        {"int[] to int[]", w.intArray, valueOf(w.intArray), 0},
        {"int[] to long[]", w.longArray, valueOf(w.intArray), -1},
        {"B[] to A[]", w.aArray, valueOf(w.bArray), 1},
        {"A to A", w.a, valueOf(w.a), 0},
        {"B to A", w.a, valueOf(w.b), 1},
        {"C to A", w.a, valueOf(w.c), 2},
        {"C to I", w.i, valueOf(w.c), 1},
        {"A to Object", w.object, valueOf(w.a), 1},
        {"A to Cloneable", w.cloneable, valueOf(w.a), 1},
        {"A to X", w.x, valueOf(w.a), -1},
        {"A to Object elsewhere", w.fakeObject, valueOf(w.a), -1},
        {"A to nested java.lang.Object", w.nestedObject, valueOf(w.a), -1},
        {"int[] to Object", w.object, valueOf(w.intArray), 1},
        {"int[] to Cloneable", w.cloneable, valueOf(w.intArray), 1},
        {"int[] to A", w.a, valueOf(w.intArray), -1},
        {"int to A", w.a, valueOf(IntType::theInt), -1},
        {"class to null type", NullType::theNullType, valueOf(w.a), 0},
        {"int to null type", NullType::theNullType, valueOf(IntType::theInt), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.target->getNumberOfHops(c.expr), c.hops) << c.what;
    // This variant takes the source type itself instead of an expression. It must agree with the
    // "C to A" row above, and a null type gives -1 just as an untyped value does.
    EXPECT_EQ(w.a->getTypeNumberOfHops(w.c), 2);
    EXPECT_EQ(w.a->getTypeNumberOfHops(nullptr), -1);
}

// Every pair of primitive types (and the string type), the whole tables: widening hops, assignability
// of an expression that is not a literal, and castability. Columns in the order of the header line.
TEST(TreeConversions, EveryPrimitivePair)
{
    // The order here fixes the meaning of every column and row below. It must match names and the
    // rows table, so a new type has to be inserted at the same position in all three.
    TypeNode* const types[] = {ByteType::theByte,     ShortType::theShort,   CharType::theChar,
                               IntType::theInt,       LongType::theLong,     FloatType::theFloat,
                               DoubleType::theDouble, NumberType::theNumber, BooleanType::theBoolean,
                               StringType::theString};
    const char* const names[] = {"byte",  "short",  "char",   "int",     "long",
                                 "float", "double", "number", "boolean", "String"};
    // One row per type, with two of the arrays read as "into this type" and the last as "out of
    // this type". Hops and assignability are separate facts: an int value is assignable to byte
    // with -1 hops, and String accepts every type here but has 0 hops only from itself.
    struct Row {
        int hops[10];         // from each source to this target
        bool assignable[10];  // a value of each source type assigned to this target
        // Mind the reversed direction. The String row is all true because String casts to every
        // type listed, while the last column is false in the other rows because none of them casts
        // to String.
        bool castable[10];    // this type as the source, cast to each target
    };
    // Short aliases that keep the boolean columns narrow enough to line up under the header.
    constexpr bool T = true, F = false;
    //                    byte short char int long float double number boolean String
    const Row rows[] = {
        /* byte */ {
            {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}, {T, F, F, T, F, F, F, F, F, F}, {T, T, T, T, T, T, T, T, F, F}},
        /* short */
        {{1, 0, -1, -1, -1, -1, -1, -1, -1, -1}, {T, T, F, T, F, F, F, F, F, F}, {T, T, T, T, T, T, T, T, F, F}},
        /* char */
        {{-1, -1, 0, -1, -1, -1, -1, -1, -1, -1}, {F, F, T, T, F, F, F, F, F, F}, {T, T, T, T, T, T, T, T, F, F}},
        /* int */
        {{2, 1, 1, 0, -1, -1, -1, -1, -1, -1}, {T, T, T, T, F, F, F, F, F, F}, {T, T, T, T, T, T, T, T, F, F}},
        /* long */
        {{3, 2, 2, 1, 0, -1, -1, -1, -1, -1}, {T, T, T, T, T, F, F, F, F, F}, {T, T, T, T, T, T, T, T, F, F}},
        /* float */
        {{4, 3, 3, 2, 1, 0, -1, -1, -1, -1}, {T, T, T, T, T, T, F, F, F, F}, {T, T, T, T, T, T, T, T, F, F}},
        /* double */
        {{5, 4, 4, 3, 2, 1, 0, -1, -1, -1}, {T, T, T, T, T, T, T, T, F, F}, {T, T, T, T, T, T, T, T, F, F}},
        /* number */ {{5, 4, 4, 3, 2, 1, 0, 0, -1, -1}, {T, T, T, T, T, T, T, T, F, F}, {T, T, T, T, T, T, T, T, F, F}},
        /* boolean */
        {{-1, -1, -1, -1, -1, -1, -1, -1, 0, -1}, {F, F, F, F, F, F, F, F, T, F}, {F, F, F, F, F, F, F, F, T, F}},
        /* String */
        {{-1, -1, -1, -1, -1, -1, -1, -1, -1, 0}, {T, T, T, T, T, T, T, T, T, T}, {T, T, T, T, T, T, T, T, T, T}},
    };
    // Walks the full 10 by 10 grid, so 100 pairs get three checks each and no combination depends
    // on someone having thought of it.
    for (int target = 0; target < 10; ++target) {
        for (int source = 0; source < 10; ++source) {
            // The trace names the pair for the first two checks, which run from source to target.
            SCOPED_TRACE(std::string(names[source]) + " -> " + names[target]);
            Node* value = valueOf(types[source]);
            EXPECT_EQ(types[target]->getNumberOfHops(value), rows[target].hops[source]);
            EXPECT_EQ(types[target]->canBeAssignedTo(value), rows[target].assignable[source]);
            // The roles swap here: the outer index is the type being cast and the inner index is
            // the type it is cast to. The extra message repeats the pair in that direction, since
            // the trace shows it the other way round.
            EXPECT_EQ(types[target]->canBeCastTo(types[source]), rows[target].castable[source])
                << "cast " << names[target] << " -> " << names[source];
        }
    }
}

// The receiver is the type being cast and the argument is the type wanted, the opposite of the
// assignability calls.
TEST(TreeConversions, Castability)
{
    World w;
    struct Case {
        const char* what;
        TypeNode* source;
        TypeNode* target;
        bool expected;
    };
    const Case cases[] = {
        {"int to double", IntType::theInt, DoubleType::theDouble, true},
        {"double to byte", DoubleType::theDouble, ByteType::theByte, true},
        {"int to boolean", IntType::theInt, BooleanType::theBoolean, false},
        {"boolean to int", BooleanType::theBoolean, IntType::theInt, false},
        {"boolean to boolean", BooleanType::theBoolean, BooleanType::theBoolean, true},
        {"string to class", StringType::theString, w.a, true},
        {"null to array", NullType::theNullType, w.intArray, true},
        {"null to int", NullType::theNullType, IntType::theInt, true},
        {"void to int", VoidType::theVoid, IntType::theInt, false},
        {"unknown to int", UnknownType::theUnknown, IntType::theInt, false},
        {"int[] to Cloneable", w.intArray, w.cloneable, true},
        {"int[] to Object", w.intArray, w.object, true},
        {"int[] to A", w.intArray, w.a, false},
        {"int[] to I", w.intArray, w.i, false},
        {"int[] to int[]", w.intArray, w.intArray, true},
        {"int[] to long[]", w.intArray, w.longArray, false},
        {"A[] to B[]", w.aArray, w.bArray, true},
        {"Object to int[]", w.object, w.intArray, true},
        {"A to int[]", w.a, w.intArray, false},
        {"I to int[]", w.i, w.intArray, false},
        {"final F to I", w.finalClass, w.i, false},
        {"final G implementing I to I", w.finalWithI, w.i, true},
        {"A to I", w.a, w.i, true},
        {"I to I", w.i, w.i, true},
        {"I to final F", w.i, w.finalClass, false},
        {"I to final G", w.i, w.finalWithI, true},
        {"I to A", w.i, w.a, true},
        {"B to A", w.b, w.a, true},
        {"A to B", w.a, w.b, true},
        {"A to X", w.a, w.x, false},
        {"A to int", w.a, IntType::theInt, false},
        {"A to null type", w.a, NullType::theNullType, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.source->canBeCastTo(c.target), c.expected) << c.what;
}

// The name test must match both the class name and the whole package path, and must tolerate
// absent parts.
TEST(TreeConversions, JavaLangObjectAndCloneableByName)
{
    World w;
    EXPECT_TRUE(isTypeJavaLangObject(w.object));
    EXPECT_FALSE(isTypeJavaLangCloneable(w.object));
    EXPECT_TRUE(isTypeJavaLangCloneable(w.cloneable));
    EXPECT_FALSE(isTypeJavaLangObject(w.fakeObject));
    // Its path is other.java.lang.Object, so it fails only at the check that java has no parent.
    EXPECT_FALSE(isTypeJavaLangObject(w.nestedObject));
    EXPECT_FALSE(isTypeJavaLangObject(nullptr));
    // A class without a package must give false and must not be followed through a null pointer.
    EXPECT_FALSE(isTypeJavaLangObject(new LocalClass(nullptr, id("Object"), "T.java", 1)));
}

}  // namespace
