// The symbolic machine's operand stack: one machine word per slot and, once allocate_symb has run, one
// symbolic expression per slot. This is the layout the natives of libqlakvnative read and write directly.
#pragma once

#include <jni.h>

#include <cstdint>

class Expr;
class Object;

// A slot holds a pointer-sized word. Ints and each half of a long or double keep their 32 bits; a
// reference is stored as its address plus 4, so 0 stays null.
typedef intptr_t slot_t;

class Slots {
public:
    static const slot_t REF_BIAS = 4;

    slot_t* value;  // size words, owned
    Expr** symb;    // size expressions or null until allocate_symb; owned, the expressions are not
    int top;        // index of the next free slot
    int size;

    explicit Slots(int size);
    ~Slots();
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;

    void allocate_symb();

    // Loads and stores check the index against size and raise u_Error outside it.
    jint load_int(int i) const;
    jlong load_long(int i) const;  // high half at i, low half at i + 1
    jfloat load_float(int i) const;
    Object* load_ref(int i) const;
    void store_int(int i, jint v);
    void store_long(int i, jlong v);
    void store_float(int i, jfloat v);
    void store_ref(int i, Object* o);

    Expr* expr(int i) const;  // null without the symbolic array
    void setExpr(int i, Expr* e);

    // Pushes the expression's concrete value (reference or int by its type) with the expression attached.
    void pushPair(Expr* e);
    // Copies n values and their expressions from from[fromIndex..] to this[to..]; returns n.
    int copy(int to, const Slots* from, int fromIndex, int n);
};
