// The entry points of the test-input API that the symbolic machine also calls directly with its operand
// stack; each does what the native of kovra.KV of the same name does and returns the native's int result.
#pragma once

class Slots;

class __attribute__((visibility("default"))) KV {
public:
    static int makePureWBStub_fromString(Slots* slots);
    static int solveNonnull(Slots* slots);
    static int makeIntSet(Slots* slots);
    static int solveIntLb(Slots* slots);
    static int solveIntUb(Slots* slots);
    static int makeIntLb(Slots* slots);
    static int makeIntUb(Slots* slots);
    static int makeInt(Slots* slots);
    static int makeBoolean(Slots* slots);
    static int makeByte(Slots* slots);
    static int makeShort(Slots* slots);
    static int makeChar(Slots* slots);
    static int makeLong(Slots* slots);
    static int makeFloat(Slots* slots);
    static int makeDouble(Slots* slots);
    static int makeObject(Slots* slots);
    static int getStubObject(Slots* slots);
    static int makeObjectArray(Slots* slots);
    static int makePureWBStub(Slots* slots);
    static int makeStubObject(Slots* slots);
    static int setDoNotGenerateCastExceptions(Slots* slots);
};
