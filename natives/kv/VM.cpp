// Natives of COM.velmoria.kovra.VM (the machine's run flags, names, services and error hooks),
// COM.velmoria.kovra.util.Reflection and COM.velmoria.kovra.UnsafeCast; all in the JNI-like form.
#include "JavaText.h"
#include "OperandStack.h"

#include "u_Host.h"
#include "u_Output.h"

#include <cinttypes>
#include <string>

using namespace kv;

// Exported entry points through which Java code reaches the machine's state and services. Natives
// that call into the machine do so inside boundary or voidNative, while the plain flag getters,
// the coverage counter and the casts return their value directly. Java strings come in through
// JavaText, and object arguments become machine pointers through asObject or asClass. VM_NATIVE
// builds the exported name and adds the comma after jclass only for natives that have parameters
// of their own.
#define VM_NATIVE(type, name, ...)                                                                                     \
    KV_EXPORT type JNICALL Java_COM_velmoria_kovra_VM_##name(JNIEnv* env, jclass __VA_OPT__(, ) __VA_ARGS__)

namespace {

// The downcast is unchecked, so o has to refer to a class object.
Class* asClass(jobject o) { return static_cast<Class*>(asObject(o)); }

// Reports kind with the Java text as its message, less one trailing line end.
void reportWithText(JNIEnv* env, jstring text, const char* kind, int fatal, int line)
{
    JavaText message(env, text);
    // Missing text is reported with a null message on its own path, because a std::string must not
    // be built from a null pointer.
    if (!message.get()) {
        u_Error::mess(kind, nullptr, "VM.cpp", line, fatal, 0, 0);
        return;
    }
    std::string copy = message.get();
    // The empty test has to come first, since back() on an empty string is undefined. Only one
    // line end goes: "a\n\n" becomes "a\n".
    if (!copy.empty() && copy.back() == '\n')
        copy.pop_back();
    u_Error::mess(kind, copy.c_str(), "VM.cpp", line, fatal, 0, 0);
}

}  // namespace

// The global is read on each call, so Java sees its current value.
#define VM_FLAG(native, global)                                                                                        \
    VM_NATIVE(jint, native) { return global; }
// The _1 in the first argument is the JNI escape for an underscore: flag_1sio is the Java method
// flag_sio.
VM_FLAG(flag_1sio, flag_sio)
VM_FLAG(flag_1module, flag_module)
VM_FLAG(flag_1wbstubs, flag_wbstubs)
VM_FLAG(flag_1applet, flag_applet)
VM_FLAG(flag_1report, flag_report)
VM_FLAG(flag_1args, flag_args)
VM_FLAG(flag_1nevents, flag_nevents)
VM_FLAG(flag_1iter_1num, flag_iter_num)
VM_FLAG(flag_1width, flag_width)
VM_FLAG(flag_1height, flag_height)
VM_FLAG(flag_1rtest, flag_rtest)
#undef VM_FLAG

VM_NATIVE(jboolean, flag_1release)
{
    // Unlike the flags above, this value comes from a function call, so it runs inside boundary.
    return boundary<jboolean>([&] { return static_cast<jboolean>(flagRelease()); });
}

// The machine binds this one by its name without the escape of the underscore.
VM_NATIVE(jobject, program_name)
{
    return boundary<jobject>([&] { return java_String(g_program_name); });
}

VM_NATIVE(jobject, classname)
{
    return boundary<jobject>([&] { return java_String(g_classname); });
}

VM_NATIVE(jobject, outputFile)
{
    return boundary<jobject>([&] { return java_String(QLA::outputFile()); });
}

VM_NATIVE(jstring, pathSepChar)
{
    return boundary<jstring>([&] { return env->NewStringUTF("/"); });
}

VM_NATIVE(void, trace)
{
    voidNative([&] { trace(); });
}

VM_NATIVE(void, hangCheckTick, jint n)
{
    voidNative([&] { VM::hangCheckTick(n); });
}

VM_NATIVE(void, programHang, jobject e)
{
    voidNative([&] { QLA::programHang(asObject(e)); });
}

VM_NATIVE(void, callMain, jclass type, jobjectArray args)
{
    // The argument array is handed over as the single parameter of main.
    voidNative([&] { java_CallStaticVoidMethod(asClass(type), Utf8_MAIN, Utf8_MAINSIG, asObject(args)); });
}

VM_NATIVE(jbyteArray, Classpath_1_1readClass, jstring name)
{
    // The return type is spelled out because nullptr and jbyteArray would otherwise give the
    // lambda two conflicting return types.
    return boundary<jbyteArray>([&]() -> jbyteArray {
        JavaText text(env, name);
        int length = 0;
        const jbyte* bytes = text.get() ? Classpath::readClass(text.get(), &length, nullptr) : nullptr;
        // No name, no bytes or a negative length all give a Java null; a length of 0 with bytes
        // present gives an empty array.
        if (!bytes || length < 0)
            return nullptr;
        jbyteArray array = env->NewByteArray(length);
        // NewByteArray returns null when it cannot allocate; the copy is then skipped and the null
        // goes back to Java.
        if (array)
            env->SetByteArrayRegion(array, 0, length, bytes);
        return array;
    });
}

VM_NATIVE(jint, Coverage_1_1newBytecodesCovered) { return Coverage::_newBytecodesCovered; }

VM_NATIVE(void, uninitialize, jclass type)
{
    voidNative([&] { Class::uninitialize(asClass(type)); });
}

VM_NATIVE(void, error, jstring text)
{
    voidNative([&] {
        JavaText message(env, text);
        // The text is passed as an argument to "%s", so a percent sign in it is printed and not
        // taken as a conversion.
        _u_error("%s", message.orNull());
    });
}

// The two trailing underscores are the JNI form of an overload without parameters; the overload
// below spells out its String parameter.
VM_NATIVE(void, NYI__)
{
    // The position is a fixed number passed by hand, so moving this code does not change the
    // report.
    voidNative([&] { nyi(nullptr, "VM.cpp", 45); });
}

VM_NATIVE(void, FNYI__)
{
    voidNative([&] { fnyi(nullptr, "VM.cpp", 48); });
}

VM_NATIVE(void, NYI__Ljava_lang_String_2, jstring text)
{
    voidNative([&] { reportWithText(env, text, "NYI", 0, 59); });
}

VM_NATIVE(void, FNYI__Ljava_lang_String_2, jstring text)
{
    // Differs from NYI in its kind and in the fatal argument, which is 1 here and 0 there.
    voidNative([&] { reportWithText(env, text, "FNYI", 1, 69); });
}

// "assert" is a Java keyword today; the machine's class still declares a native of that name.
VM_NATIVE(void, assert, jboolean b)
{
    voidNative([&] {
        // Any non-zero value passes without effect; a failure carries no message, only the fixed
        // position.
        if (!b)
            failedAssert(nullptr, "VM.cpp", 74);
    });
}

VM_NATIVE(void, u_1trap)
{
    voidNative([&] { _u_trap(); });
}

VM_NATIVE(void, core_1dump)
{
    voidNative([&] { _u_core_dump(); });
}

VM_NATIVE(void, debug, jobject o)
{
    voidNative([&] {
        Object* object = asObject(o);
        // The address as a whole pointer-sized word, in hex.
        _u_printf("VM: debug 0x%" PRIxPTR "\n", reinterpret_cast<uintptr_t>(object));
        // show() cannot be called on a null object, so that case prints 0x0 itself.
        if (object)
            object->show();
        else
            _u_printf("0x0\n");
        _u_printf("name = %s\n", Field::showsName(object));
        // The dump comes last, after the address, the object and its name have been printed.
        _u_core_dump();
    });
}

#define REFLECTION_NATIVE(type, name)                                                                                  \
    KV_EXPORT type JNICALL Java_COM_velmoria_kovra_util_Reflection_##name(JNIEnv*, jclass, jobject a, jobject b)

REFLECTION_NATIVE(jobject, doTheInvoke)
{
    return boundary<jobject>([&] { return Reflection::doTheInvoke(a, b); });
}

// In the machine a and b are the method and the operand slots of the reflective call.
REFLECTION_NATIVE(jint, doTheInvoke1)
{
    // Both words are reinterpreted as pointers without a check, so the caller must pass exactly
    // these two types in this order.
    return boundary<jint>([&] { return invoke(reinterpret_cast<Method*>(a), reinterpret_cast<Slots*>(b), nullptr); });
}

REFLECTION_NATIVE(jobject, doTheNewInstance)
{
    return boundary<jobject>([&] { return Reflection::doTheNewInstance(a, b); });
}

// The same reference goes back unchanged and no class is checked; null stays null. The caller must
// know that the object really has the type the Java method declares.
#define UNSAFE_CAST(name)                                                                                              \
    KV_EXPORT jobject JNICALL Java_COM_velmoria_kovra_UnsafeCast_##name(JNIEnv*, jclass, jobject o) { return o; }
UNSAFE_CAST(toString)
UNSAFE_CAST(toStringBuffer)
UNSAFE_CAST(toHashtable)
UNSAFE_CAST(toStringTokenizer)
UNSAFE_CAST(toVector)
UNSAFE_CAST(toProperties)
UNSAFE_CAST(toRuntime)
UNSAFE_CAST(toThread)
UNSAFE_CAST(toComponent)
UNSAFE_CAST(toChoice)
UNSAFE_CAST(toList)
UNSAFE_CAST(toMenu)
UNSAFE_CAST(toScrollbar)
UNSAFE_CAST(toTextArea)
UNSAFE_CAST(toTextComponent)
UNSAFE_CAST(toTextField)
UNSAFE_CAST(toLabel)
UNSAFE_CAST(toFontMetrics)
UNSAFE_CAST(toApplet)
#undef UNSAFE_CAST
