// Natives of COM.velmoria.kovra.Debug (JNI-like form): printing values and objects, breakpoints and
// queries of the symbolic machine. Printing goes through the gated console printer.
#include "JavaText.h"
#include "OperandStack.h"

#include "Verbose.h"
#include "u_Output.h"
#include "u_String.h"

using namespace kv;

// __VA_OPT__ emits the comma only when a native has parameters, so nativeMethod gets just env and
// the class. The name must be given in JNI's escaped form: _1 stands for an underscore, and a
// double underscore starts the signature of an overload, so println__IJ is println(int, long).
#define DEBUG_NATIVE(type, name, ...)                                                                                  \
    KV_EXPORT type JNICALL Java_COM_velmoria_kovra_Debug_##name(JNIEnv* env, jclass __VA_OPT__(, ) __VA_ARGS__)

namespace {

// A null reference prints 0x0, as there is no object whose show() could be called.
void showOrNull(jobject o)
{
    if (o)
        asObject(o)->show();
    else
        _u_printf("0x0\n");
}

}  // namespace

DEBUG_NATIVE(void, println__I, jint v)
{
    voidNative([&] { _u_printf("%d\n", v); });
}

DEBUG_NATIVE(void, println__J, jlong v)
{
    voidNative([&] { _u_printf("%lld\n", static_cast<long long>(v)); });
}

// The int is not used, but it must stay declared so that the long is read from its proper argument
// position.
DEBUG_NATIVE(void, println__IJ, jint, jlong v)
{
    voidNative([&] { _u_printf("%lld\n", static_cast<long long>(v)); });
}

DEBUG_NATIVE(void, println__F, jfloat v)
{
    voidNative([&] { _u_printf("%f\n", static_cast<double>(v)); });
}

DEBUG_NATIVE(void, println__ID, jint, jdouble v)
{
    voidNative([&] { _u_printf("%lf\n", v); });
}

DEBUG_NATIVE(void, println__Ljava_lang_String_2, jstring s)
{
    // A null string prints as "null". The text is released when the lambda ends, so it must not be
    // kept beyond that.
    voidNative([&] {
        JavaText text(env, s);
        _u_printf("%s\n", text.orNull());
    });
}

DEBUG_NATIVE(void, breakpoint, jobject o)
{
    // The heading is printed before the trap and the object after it, so the object appears only
    // if execution goes on past the trap.
    voidNative([&] {
        _u_printf("--------------------------------------- Debug.breakpoint:\n");
        _u_trap();
        showOrNull(o);
        _u_printf("---------------------------------------\n");
    });
}

DEBUG_NATIVE(void, printObject, jobject o)
{
    voidNative([&] {
        _u_printf("------------------------------------ Debug.printObject:\n");
        showOrNull(o);
        _u_printf("------------------------------------ Debug.printObject: END\n");
    });
}

DEBUG_NATIVE(void, nativeMethod)
{
    voidNative([&] {
        _u_printf("Debug.nativeMethod:\n");
        // JNI packs the major version into the upper 16 bits, and it is printed in decimal:
        // version 1.8, 0x00010008, shows as 65544.
        _u_printf("GetVersion = %d\n", env->GetVersion());
    });
}

DEBUG_NATIVE(void, nativeMethod_1String, jstring s)
{
    voidNative([&] {
        JavaText text(env, s);
        _u_printf("Debug.nativeMethod_String:\n");
        _u_printf("str = [%s]\n", text.orNull());
    });
}

DEBUG_NATIVE(jobject, variableName, jobject o)
{
    // The result is null both for a null object and for one with no variableName.
    return boundary<jobject>([&]() -> jobject {
        Object* object = asObject(o);
        return object && object->variableName ? java_String(object->variableName) : nullptr;
    });
}

// This and the next native return constants, so nothing can escape and no boundary is needed.
DEBUG_NATIVE(jint, input) { return 7; }
DEBUG_NATIVE(jint, input_1instance) { return 8; }

DEBUG_NATIVE(void, verbose, jstring name)
{
    voidNative([&] {
        JavaText text(env, name);
        if (text.get())
            Verbose::addActive(text.get());
    });
}

DEBUG_NATIVE(void, Coverage_1_1showAll)
{
    voidNative([&] { Coverage::showAll(stdout); });
}

DEBUG_NATIVE(void, Path_1_1add, jstring s)
{
    voidNative([&] {
        JavaText text(env, s);
        if (text.get())
            Path::add(u_String::lookup(text.get()));
    });
}

DEBUG_NATIVE(jint, flag, jstring name)
{
    // A null name counts as an unset flag and gives 0. The flag called here is the machine's
    // function, not this native, whose C name carries the Java_ prefix.
    return boundary<jint>([&] {
        JavaText text(env, name);
        return text.get() ? flag(text.get()) : 0;
    });
}

DEBUG_NATIVE(jint, testAfOnExit)
{
    return boundary<jint>([&] { return testAfOnExit(); });
}

// In the machine a reference is the object itself, so identity is equality of the references.
DEBUG_NATIVE(jboolean, nativeEQ, jobject a, jobject b) { return a == b; }
