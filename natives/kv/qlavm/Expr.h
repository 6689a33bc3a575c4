// Symbolic expressions of the symbolic machine. Every expression is a u_Object with its own class code;
// the natives test codes (instanceof through the prototypes the machine registers) and build the binary,
// unary and integer-set nodes themselves, so the member order of those classes is part of the interface.
#pragma once

#include "u_Object.h"

#include <jni.h>

class Class;
class Object;
class Slots;

class Expr : public u_Object {
    U_OBJECT_CLASS(Expr, 16)
    int flags = 0;  // bit 0: the components of a symbolic array are non-null

    Expr() = default;

    virtual Expr* getType();          // NODE_TypeInt unless the class says otherwise
    virtual jint _int();              // concrete value of an int-typed expression
    virtual Object* _ref();           // concrete reference, null when none
    virtual void fix();               // fixes a symbolic value to its concrete value
    virtual bool contains(Expr* v);   // whether the value set holds v's value
    virtual int restrict(Expr* set);  // narrows the value set; 1 when values remain
    virtual bool solveForType(Class* type);
    virtual Expr* restrictOrSolve(Expr* other);  // null when unsolvable

    static Expr* make(long value);      // a constant int
    static Expr* make(Object* object);  // a constant reference
};

// Type nodes: NODE_TypeInt and NODE_TypeRef.
class ExprType : public Expr {
    U_OBJECT_CLASS(ExprType, 18)
    const char* typeName = nullptr;
    ExprType() = default;
    explicit ExprType(const char* n) : typeName(n) { }
    Expr* getType() override { return this; }
    const char* shows() override { return typeName; }
};

class ExprConstantInt : public Expr {
    U_OBJECT_CLASS(ExprConstantInt, 23)
    jint value = 0;
    ExprConstantInt() = default;
    explicit ExprConstantInt(jint v) : value(v) { }
    jint _int() override { return value; }
    bool contains(Expr* v) override;
    const char* shows() override;
};

class ExprConstantRef : public Expr {
    U_OBJECT_CLASS(ExprConstantRef, 24)
    Object* object = nullptr;
    ExprConstantRef() = default;
    explicit ExprConstantRef(Object* o) : object(o) { }
    Expr* getType() override;
    Object* _ref() override { return object; }
    const char* shows() override;
};

// NODE_null and NODE_nonnull.
class ExprNullness : public Expr {
    U_OBJECT_CLASS(ExprNullness, 25)
    bool nonnull = false;
    ExprNullness() = default;
    explicit ExprNullness(bool n) : nonnull(n) { }
    Expr* getType() override;
    const char* shows() override { return nonnull ? "NODE_nonnull" : "NODE_null"; }
};

// NODE_Expr_PINF_int and NODE_Expr_MINF_int: the open ends of integer sets.
class ExprInfinity : public Expr {
    U_OBJECT_CLASS(ExprInfinity, 26)
    bool positive = false;
    ExprInfinity() = default;
    explicit ExprInfinity(bool p) : positive(p) { }
    jint _int() override;
    const char* shows() override { return positive ? "+inf" : "-inf"; }
};

class ExprBinary : public Expr {
    U_OBJECT_CLASS(ExprBinary, 48)
    Expr* type = nullptr;
    Expr* left = nullptr;
    Expr* right = nullptr;
    ExprBinary() = default;
    ExprBinary(Expr* t, Expr* l, Expr* r) : type(t), left(l), right(r) { }
    Expr* getType() override { return type; }
    const char* shows() override;
    virtual const char* op() { return "?"; }
};

#define QLAVM_BINARY(X, C, OP)                                                                                         \
    class X : public ExprBinary {                                                                                      \
        U_OBJECT_CLASS(X, C)                                                                                           \
        X() = default;                                                                                                 \
        X(Expr* t, Expr* l, Expr* r) : ExprBinary(t, l, r) { }                                                         \
        jint _int() override;                                                                                          \
        const char* op() override { return OP; }                                                                       \
    };
QLAVM_BINARY(ExprEQ, 49, "==")
QLAVM_BINARY(ExprNE, 50, "!=")
QLAVM_BINARY(ExprGE, 51, ">=")
QLAVM_BINARY(ExprGT, 52, ">")
#undef QLAVM_BINARY

class ExprMax : public ExprBinary {
    U_OBJECT_CLASS(ExprMax, 53)
    ExprMax() = default;
    ExprMax(Expr* t, Expr* l, Expr* r) : ExprBinary(t, l, r) { }
    jint _int() override;
    const char* op() override { return "max"; }
    static Expr* make(Expr* x, Expr* y);
};

class ExprUnary : public Expr {
    U_OBJECT_CLASS(ExprUnary, 56)
    Expr* type = nullptr;
    Expr* operand = nullptr;
    ExprUnary() = default;
    ExprUnary(Expr* t, Expr* o) : type(t), operand(o) { }
    Expr* getType() override { return type; }
};

class ExprNot : public ExprUnary {
    U_OBJECT_CLASS(ExprNot, 57)
    ExprNot() = default;
    ExprNot(Expr* t, Expr* o) : ExprUnary(t, o) { }
    jint _int() override;
    const char* shows() override;
};

// Base of the value sets.
class ExprSet : public Expr {
    U_OBJECT_CLASS(ExprSet, 87)
    ExprSet() = default;
};

// An integer interval [lower, upper]; an open end is NODE_Expr_MINF_int or NODE_Expr_PINF_int.
class ExprSetInt : public ExprSet {
    U_OBJECT_CLASS(ExprSetInt, 19)
    Expr* type = nullptr;
    Expr* lower = nullptr;
    Expr* upper = nullptr;
    intptr_t word1 = 0;  // non-zero: zero is excluded from the interval
    intptr_t word2 = 0;
    intptr_t word3 = 0;
    ExprSetInt() = default;
    ExprSetInt(Expr* t, Expr* lo, Expr* hi) : type(t), lower(lo), upper(hi) { }
    Expr* getType() override { return type; }
    jint _int() override;
    bool contains(Expr* v) override;
    const char* shows() override;
    bool isAnyButZero();
    jint lowerBound();
    jint upperBound();
};

// Sets over Java values given by a Java collection object: of ints and of objects.
class ExprSetJava : public ExprSet {
    U_OBJECT_CLASS(ExprSetJava, 85)
    Expr* type = nullptr;
    Object* set = nullptr;
    ExprSetJava() = default;
    ExprSetJava(Expr* t, Object* s) : type(t), set(s) { }
    Expr* getType() override { return type; }
};

class ExprSetJavaInt : public ExprSetJava {
    U_OBJECT_CLASS(ExprSetJavaInt, 88)
    ExprSetJavaInt() = default;
    ExprSetJavaInt(Expr* t, Object* s) : ExprSetJava(t, s) { }
};

class ExprSetJavaObject : public ExprSetJava {
    U_OBJECT_CLASS(ExprSetJavaObject, 86)
    ExprSetJavaObject() = default;
    ExprSetJavaObject(Expr* t, Object* s) : ExprSetJava(t, s) { }
};

// A symbolic variable: the machine solves for its value.
class ExprSymbolic : public Expr {
    U_OBJECT_CLASS(ExprSymbolic, 89)
    const char* variableName = nullptr;  // interned; null until named
    bool nameUnknown = false;
    ExprSymbolic() = default;

    void setVariableName(const char* name);
    void setVariableNameUnknown();
    const char* showsVariable();  // the variable's name, "?" when unknown, "" when unnamed

    // Array type codes of the Java virtual machine: boolean 4, char 5, float 6, double 7, byte 8,
    // short 9, int 10, long 11.
    static Expr* make(int arrayTypeCode);
    static Expr* make(Class* type);
    static void setSymbolicSlot(Slots* slots, int index, Expr* e);
};

class ExprSymbolicInt : public ExprSymbolic {
    U_OBJECT_CLASS(ExprSymbolicInt, 90)
    Expr* type = nullptr;
    jint lower = INT32_MIN;
    jint upper = INT32_MAX;
    bool hasSpecific = false;
    jint specific = 0;
    ExprSymbolicInt() = default;
    ExprSymbolicInt(Expr* type, Expr* valueSet);  // valueSet is an ExprSetInt
    ExprSymbolicInt(jint lo, jint hi);
    Expr* getType() override { return type; }
    jint _int() override;
    void fix() override;
    bool contains(Expr* v) override;
    int restrict(Expr* set) override;
    Expr* restrictOrSolve(Expr* other) override;
    const char* shows() override;
    void setSpecific(jint v);
    jint getSpecific();
};

class ExprSymbolicChar : public ExprSymbolicInt {
    U_OBJECT_CLASS(ExprSymbolicChar, 91)
    ExprSymbolicChar();
};

class ExprSymbolicCharArray : public ExprSymbolic {
    U_OBJECT_CLASS(ExprSymbolicCharArray, 92)
    ExprSymbolicCharArray() = default;
    Expr* getType() override;
};

// A symbolic reference to an object of a class (71) or to an array (74).
class ExprSymbolicObject : public ExprSymbolic {
    U_OBJECT_CLASS(ExprSymbolicObject, 71)
    Class* clazz = nullptr;
    ExprSymbolicObject() = default;
    explicit ExprSymbolicObject(Class* c) : clazz(c) { }
    Expr* getType() override;
    bool solveForType(Class* type) override;
    const char* shows() override;
    int solveNonnull();
};

class ExprSymbolicArray : public ExprSymbolic {
    U_OBJECT_CLASS(ExprSymbolicArray, 74)
    Class* clazz = nullptr;
    ExprSymbolicArray() = default;
    explicit ExprSymbolicArray(Class* c) : clazz(c) { }
    Expr* getType() override;
    const char* shows() override;
    int solveNonnullArray();
};

extern Expr* NODE_TypeInt;
extern Expr* NODE_TypeRef;
extern Expr* NODE_Expr_ANY_int;
extern Expr* NODE_Expr_0_PINF_int;
extern Expr* NODE_Expr_NEGATIVE_int;
extern Expr* NODE_Expr_PINF_int;
extern Expr* NODE_Expr_MINF_int;
extern Expr* NODE_null;
extern Expr* NODE_nonnull;
