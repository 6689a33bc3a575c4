// Natives of COM.velmoria.kovra.SC: invocation and allocation through the symbolic machine's
// symbolic-call support (operand-stack form).
#include "OperandStack.h"

using namespace kv;

// Hands symbolic invocation and allocation over to the machine's own entry points. Arguments and
// results travel on the operand stack in slots, while the jint returned is a separate status for
// the machine. The bodies run inside stackNative, so a failure is reported and turns into a 0
// return. The invoking natives leave the stack to the machine's call; newObject0 and allocateSC
// push their reference here.
#define SC_NATIVE(name) KV_EXPORT jint JNICALL Java_COM_velmoria_kovra_SC_##name(JNIEnv*, jclass, Slots* slots)

SC_NATIVE(invoke)
{
    // Passes on the int of java_SCinvoke, whereas the typed forms below return a fixed 0.
    return stackNative([&] { return java_SCinvoke(slots); });
}

#define SC_INVOKE(name)                                                                                                \
    SC_NATIVE(name)                                                                                                    \
    {                                                                                                                  \
        return stackNative([&] {                                                                                       \
            java_SCinvoke(slots);                                                                                      \
            return 0;                                                                                                  \
        });                                                                                                            \
    }
SC_INVOKE(invokeInt)
SC_INVOKE(invokeBoolean)
SC_INVOKE(invokeShort)
SC_INVOKE(invokeByte)
SC_INVOKE(invokeChar)
SC_INVOKE(invokeLong)
SC_INVOKE(invokeFloat)
SC_INVOKE(invokeDouble)
SC_INVOKE(invokeObject)
#undef SC_INVOKE

SC_NATIVE(invokeStaticObject)
{
    return stackNative([&] {
        java_SCinvokeStatic(slots);
        return 0;
    });
}

SC_NATIVE(newObject0)
{
    return stackNative([&] {
        // java_SCnewObject finishes with the stack before pushRef checks for room and writes the
        // new top.
        pushRef(slots, java_SCnewObject(slots));
        return 0;
    });
}

SC_NATIVE(allocateSC)
{
    return stackNative([&] {
        // A missing frame gives a null method, so it takes the same refusal as an unmarked method.
        Frame* frame = Frame::current();
        Method* method = frame ? frame->method : nullptr;
        if (!method || !method->symbolicCall) {
            // No class to allocate: the caller gets null.
            failedAssert("the calling method carries the symbolic-call mark", "SC.cpp", 109);
            pushRef(slots, nullptr);
            return 0;
        }
        pushRef(slots, Object::make(method->symbolicCallClass, true, false));
        return 0;
    });
}
