// The stand-in machine's operand stack: real slot data with bounds checks.
#include "StandIn.h"
#include "qlavm/Machine.h"

#include "u_Error.h"

#include <cstring>

namespace {

// Stores operand values in an array of slots, with a parallel array of expressions that appears
// only once there is an expression to hold. Accesses by index are checked first and raise an error
// outside the array. A long takes two slots, high half first, and a non-null reference is kept
// with REF_BIAS added. Expressions go to standin::adopt(), so the slots free their arrays but not
// the nodes.
void check(const Slots* s, int i, int n)
{
    // Subtracting n from the size avoids the overflow that i + n could have. With 2 slots and n =
    // 2, just i = 0 passes.
    if (i < 0 || n < 0 || i > s->size - n)
        _u_error("slot %d (+%d) outside the operand stack of %d slots", i, n, s->size);
}

}  // namespace

Slots::Slots(int n) : value(new slot_t[n > 0 ? n : 1]()), symb(nullptr), top(0), size(n > 0 ? n : 1) { }

Slots::~Slots()
{
    delete[] value;
    delete[] symb;
}

void Slots::allocate_symb()
{
    if (!symb)
        symb = new Expr*[size]();
}

jint Slots::load_int(int i) const
{
    check(this, i, 1);
    return static_cast<jint>(value[i]);
}

jlong Slots::load_long(int i) const
{
    check(this, i, 2);
    // Going through uint32_t drops the sign extension; otherwise a negative low half would
    // overwrite the high half with ones.
    uint64_t high = static_cast<uint32_t>(value[i]);
    uint64_t low = static_cast<uint32_t>(value[i + 1]);
    return static_cast<jlong>((high << 32) | low);
}

jfloat Slots::load_float(int i) const
{
    check(this, i, 1);
    int32_t bits = static_cast<int32_t>(value[i]);
    jfloat f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

Object* Slots::load_ref(int i) const
{
    check(this, i, 1);
    return value[i] ? reinterpret_cast<Object*>(value[i] - REF_BIAS) : nullptr;
}

void Slots::store_int(int i, jint v)
{
    check(this, i, 1);
    value[i] = v;
}

void Slots::store_long(int i, jlong v)
{
    check(this, i, 2);
    uint64_t bits = static_cast<uint64_t>(v);
    value[i] = static_cast<int32_t>(bits >> 32);
    value[i + 1] = static_cast<int32_t>(bits & 0xffffffffu);
}

void Slots::store_float(int i, jfloat v)
{
    check(this, i, 1);
    int32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    value[i] = bits;
}

void Slots::store_ref(int i, Object* o)
{
    check(this, i, 1);
    value[i] = o ? reinterpret_cast<slot_t>(o) + REF_BIAS : 0;
}

Expr* Slots::expr(int i) const
{
    check(this, i, 1);
    return symb ? symb[i] : nullptr;
}

void Slots::setExpr(int i, Expr* e)
{
    check(this, i, 1);
    standin::adopt(e);
    if (!symb) {
        if (!e)
            return;
        allocate_symb();
    }
    symb[i] = e;
}

void Slots::pushPair(Expr* e)
{
    check(this, top, 1);
    if (e && e->getType() == NODE_TypeRef)
        store_ref(top, e->_ref());
    else
        store_int(top, e ? e->_int() : 0);
    // Once the array exists a null must be stored too, or the slot would keep the expression of an
    // earlier value.
    if (e || symb)
        setExpr(top, e);
    ++top;
}

int Slots::copy(int to, const Slots* from, int fromIndex, int n)
{
    check(this, to, n);
    check(from, fromIndex, n);
    for (int k = 0; k < n; ++k) {
        value[to + k] = from->value[fromIndex + k];
        Expr* e = from->symb ? from->symb[fromIndex + k] : nullptr;
        if (e || symb)
            setExpr(to + k, e);
    }
    return n;
}
