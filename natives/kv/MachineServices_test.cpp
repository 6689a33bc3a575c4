// The natives of VM, Debug, VMVerbose and Reflection that need the machine, run in the JNI-like form with
// the stand-in's env table (they hand machine objects to the machine, so a real JVM cannot run them).
#include "KvTestSupport.h"

#include <optional>

#include "Verbose.h"
#include "u_Handles.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Calls the natives of VM, Debug, VMVerbose, Reflection and Verbose with JNI-style arguments and
// checks returned values, captured console output and the machine's log. Machine objects travel as
// JNI references: objectRef() and classRef() wrap them on the way in, and textOf() reads a
// returned string directly. Output is captured around the calls and compared afterwards as one
// text. Reports and trace channels depend on development mode, so some tests switch it on for part
// of their run; an optional holds it where it must end before the final checks.
class MachineServices : public KvNativesTest {
protected:
    // Calls a static native with a null class reference. The argument types are deduced from the
    // call, so callers write jint(3) or jboolean(1) to pass exact JNI types.
    template <class Result, class... Args> Result vm(const std::string& name, Args... args)
    {
        return host.jni<Result>("COM_velmoria_kovra_VM_" + name, classRef(nullptr), args...);
    }
    template <class Result, class... Args> Result debug(const std::string& name, Args... args)
    {
        return host.jni<Result>("COM_velmoria_kovra_Debug_" + name, classRef(nullptr), args...);
    }
    jstring jstr(const char* text) { return reinterpret_cast<jstring>(objectRef(string(text))); }
    // Valid only for references to machine Strings. Null stays null, so a missing result fails the
    // comparison instead of being dereferenced.
    static const char* textOf(jobject s) { return s ? reinterpret_cast<String*>(s)->toCString() : nullptr; }
};

TEST_F(MachineServices, FlagsAreTheMachinesGlobals)
{
    struct Row {
        const char* native;
        int* global;
    } rows[] = {{"flag_1sio", &flag_sio},         {"flag_1module", &flag_module},      {"flag_1wbstubs", &flag_wbstubs},
                {"flag_1applet", &flag_applet},   {"flag_1report", &flag_report},      {"flag_1args", &flag_args},
                {"flag_1nevents", &flag_nevents}, {"flag_1iter_1num", &flag_iter_num}, {"flag_1width", &flag_width},
                {"flag_1height", &flag_height},   {"flag_1rtest", &flag_rtest}};
    // Each global gets a different number, from 11 for flag_sio to 21 for flag_rtest, so a native
    // that reads the wrong flag is noticed.
    int value = 10;
    for (const Row& row : rows) {
        *row.global = ++value;
        EXPECT_EQ(vm<jint>(row.native), value) << row.native;
    }
}

TEST_F(MachineServices, NamesComeBackAsMachineStrings)
{
    g_program_name = "kovra0";
    g_classname = "p/Calc";
    EXPECT_STREQ(textOf(vm<jobject>("program_name")), "kovra0");
    // The native is exported with a plain underscore, so the name with the JNI escape must not
    // exist.
    EXPECT_EQ(host.symbol("Java_COM_velmoria_kovra_VM_program_1name"), nullptr);
    EXPECT_STREQ(textOf(vm<jobject>("classname")), "p/Calc");
    EXPECT_STREQ(textOf(vm<jobject>("outputFile")), "kv.out");
    EXPECT_STREQ(textOf(vm<jobject>("pathSepChar")), "/");
}

TEST_F(MachineServices, ReadClassCopiesTheBytesIntoAByteArray)
{
    // The scripted answer is the address of a C string, which stands for the contents of the class
    // file.
    standin::script("Classpath::readClass", reinterpret_cast<intptr_t>("CAFE"));
    auto array = vm<jbyteArray>("Classpath_1_1readClass", jstr("p/Calc"));
    ASSERT_NE(array, nullptr);
    auto* bytes = reinterpret_cast<standin::ByteArray*>(array);
    // Built from the array's own bounds, so the length counts too: four bytes, without the
    // string's terminating zero.
    EXPECT_EQ(std::string(bytes->bytes.begin(), bytes->bytes.end()), "CAFE");
    // Nothing is scripted for the second lookup; a class that is not found gives a null array and
    // not an empty one.
    EXPECT_EQ(vm<jbyteArray>("Classpath_1_1readClass", jstr("p/Missing")), nullptr);
    std::vector<std::string> expected = {"Classpath::readClass(\"p/Calc\")", "Classpath::readClass(\"p/Missing\")"};
    EXPECT_EQ(standin::log(), expected);
}

TEST_F(MachineServices, ReportsKeepTheirSourcePositionsAndDropOneTrailingLineEnd)
{
    // Non-fatal reports are printed only in development mode. The optional lets the test end that
    // mode before it compares the text.
    std::optional<DevelopmentMode> development(std::in_place);
    testing::internal::CaptureStderr();
    vm<void>("NYI__Ljava_lang_String_2", jstr("not yet\n"));
    vm<void>("NYI__Ljava_lang_String_2", jstr("as is"));
    vm<void>("NYI__");
    // Only one line end is dropped: "never\n\n" is reported as "never" followed by one line end,
    // while "as is" stays unchanged.
    vm<void>("FNYI__Ljava_lang_String_2", jstr("never\n\n"));
    // A true condition prints nothing, so the single ASSERT line below belongs to the next call.
    vm<void>("assert", jboolean(1));
    vm<void>("assert", jboolean(0));
    vm<void>("error", jstr("disk %s full"));
    std::string err = testing::internal::GetCapturedStderr();
    development.reset();
    // The positions in VM.cpp are part of the expected text. The last line keeps its %s, because
    // the message is not used as a format.
    EXPECT_EQ(err, "--> NYI (not yet) at [VM.cpp:59]\n"
                   "--> NYI (as is) at [VM.cpp:59]\n"
                   "--> NYI at [VM.cpp:45]\n"
                   "--> FNYI (never\n) at [VM.cpp:69]\n"
                   "--> ASSERT at [VM.cpp:74]\n"
                   "ERROR: disk %s full\n");
}

TEST_F(MachineServices, ServicesAreForwarded)
{
    Class* calc = standin::machineClass("p/Calc");
    vm<void>("trace");
    vm<void>("hangCheckTick", jint(3));
    vm<void>("uninitialize", classRef(calc));
    // The native adds the method name main and its signature itself; the null argument array is
    // passed on as null.
    vm<void>("callMain", classRef(calc), jobjectArray(nullptr));
    debug<void>("Coverage_1_1showAll");
    debug<void>("Path_1_1add", jstr("p/Calc.run"));
    standin::script("flag", 9);
    EXPECT_EQ(debug<jint>("flag", jstr("symb")), 9);
    std::vector<std::string> expected = {
        "trace()",
        "VM::hangCheckTick(3)",
        "Class::uninitialize(class p/Calc)",
        "java_CallStaticVoidMethod(class p/Calc, main, ([Ljava/lang/String;)V, null)",
        "Coverage::showAll(stdout)",
        "Path::add(p/Calc.run)",
        "flag(\"symb\")",
    };
    EXPECT_EQ(standin::log(), expected);
}

TEST_F(MachineServices, DebugAnswersAndPrints)
{
    EXPECT_EQ(debug<jint>("input"), 7);
    EXPECT_EQ(debug<jint>("input_1instance"), 8);
    Object* a = string("a");
    EXPECT_EQ(debug<jboolean>("nativeEQ", objectRef(a), objectRef(a)), JNI_TRUE);
    // Compares identity, not content: a second string "a" is a different object.
    EXPECT_EQ(debug<jboolean>("nativeEQ", objectRef(a), objectRef(string("a"))), JNI_FALSE);
    a->variableName = "count";
    EXPECT_STREQ(textOf(debug<jobject>("variableName", objectRef(a))), "count");
    // An object without a variable name gives a null reference, not an empty string.
    EXPECT_EQ(debug<jobject>("variableName", objectRef(string("b"))), nullptr);

    testing::internal::CaptureStdout();
    // Only the second argument is printed: 1LL << 40 gives 1099511627776, and the int 1 does not
    // appear in the output.
    debug<void>("println__IJ", jint(1), jlong(1LL << 40));
    debug<void>("println__ID", jint(1), jdouble(2.5));
    debug<void>("nativeMethod");
    debug<void>("nativeMethod_1String", jstr("s"));
    debug<void>("printObject", jobject(nullptr));
    // 65538 is 0x00010002, the JNI version number for 1.2. The null object is printed as address
    // 0x0 with nothing between it and the closing line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "1099511627776\n2.500000\nDebug.nativeMethod:\nGetVersion = 65538\n"
              "Debug.nativeMethod_String:\nstr = [s]\n"
              "------------------------------------ Debug.printObject:\n0x0\n"
              "------------------------------------ Debug.printObject: END\n");
}

TEST_F(MachineServices, VMVerboseBindsAnExistingNamedChannel)
{
    auto* cls = standin::machineClass("COM.velmoria.kovra.VMVerbose");
    // Adds the field only once, in case the class has already been set up in this process.
    if (!cls->findField("_verbose", nullptr))
        cls->addField("_verbose", "Ljava/lang/Object;");
    host.jni<void>("COM_velmoria_kovra_VMVerbose_clinit", classRef(cls));
    EXPECT_EQ(standin::log(), std::vector<std::string>{"FindClass(\"COM.velmoria.kovra.VMVerbose\")"});

    // The channel must exist before init runs, because init binds to a channel found by its name
    // and does not create one for an unknown name.
    auto* channel = new ::Verbose("KVM");
    channel->set(true);
    std::optional<DevelopmentMode> development(std::in_place);
    auto* bound = new Object(cls);
    auto* unbound = new Object(cls);
    host.jni<void>("COM_velmoria_kovra_VMVerbose_init", objectRef(bound), jstr("KVM"));
    // No channel has this name, so the object stays unbound: active answers false and out writes
    // nothing.
    host.jni<void>("COM_velmoria_kovra_VMVerbose_init", objectRef(unbound), jstr("NoSuchChannel"));
    EXPECT_EQ(host.jni<jboolean>("COM_velmoria_kovra_VMVerbose_active", objectRef(bound)), JNI_TRUE);
    EXPECT_EQ(host.jni<jboolean>("COM_velmoria_kovra_VMVerbose_active", objectRef(unbound)), JNI_FALSE);
    testing::internal::CaptureStdout();
    host.jni<void>("COM_velmoria_kovra_VMVerbose_out", objectRef(bound), jstr("50%s"));
    host.jni<void>("COM_velmoria_kovra_VMVerbose_out", objectRef(unbound), jstr("lost"));
    std::string out = testing::internal::GetCapturedStdout();
    development.reset();
    // Only the bound object's text appears, behind the channel prefix and with its %s unchanged.
    EXPECT_EQ(out, "V-KVM:   50%s");
}

TEST_F(MachineServices, ReflectionForwards)
{
    Object* a = string("a");
    standin::script("Reflection::doTheInvoke", reinterpret_cast<intptr_t>(a));
    EXPECT_EQ(host.jni<jobject>("COM_velmoria_kovra_util_Reflection_doTheInvoke", classRef(nullptr), objectRef(a),
                                objectRef(nullptr)),
              objectRef(a));
    // Here the method and the operand stack are passed as bare machine pointers cast to jobject,
    // not through objectRef().
    Method method(standin::machineClass("p/Calc"), "run", "()V");
    standin::script("invoke", 6);
    EXPECT_EQ(host.jni<jint>("COM_velmoria_kovra_util_Reflection_doTheInvoke1", classRef(nullptr),
                             reinterpret_cast<jobject>(&method), reinterpret_cast<jobject>(&slots)),
              6);
    std::vector<std::string> expected = {"Reflection::doTheInvoke(\"a\", null)", "invoke(p/Calc.run, slots, null)"};
    EXPECT_EQ(standin::log(), expected);
}

TEST_F(MachineServices, DebugOfAnObjectPrintsItsAddressObjectAndName)
{
    Object* a = string("a");
    // Supplies the name for the last line that VM.debug prints; Debug.breakpoint prints the object
    // without a name.
    standin::script("Field::showsName", reinterpret_cast<intptr_t>("field a"));
    testing::internal::CaptureStdout();
    vm<void>("debug", objectRef(a));
    debug<void>("breakpoint", objectRef(a));
    char address[32];
    // Writes the address as 0x and hexadecimal digits, the form expected from the native, since
    // its value differs from run to run.
    std::snprintf(address, sizeof address, "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(a));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "VM: debug " + std::string(address) +
                  "\n\"a\"\nname = field a\n"
                  "--------------------------------------- Debug.breakpoint:\n\"a\"\n"
                  "---------------------------------------\n");
}

TEST_F(MachineServices, DebugVerboseSwitchesANamedChannelOn)
{
    auto* channel = new ::Verbose("KVDebug");
    EXPECT_FALSE(channel->active());
    // Switched on before the second check, because a channel can read as inactive in release mode
    // even when it is on.
    DevelopmentMode development;
    debug<void>("verbose", jstr("KVDebug"));
    EXPECT_TRUE(channel->active());
}

// Verbose keeps its channel as a handle in the int field _native; without the class or the field its
// initialiser is a fatal "ASSERT" and the objects read inactive.
TEST_F(MachineServices, VerboseNeedsItsClassAndFieldAndKeepsAHandle)
{
    const std::string native = "COM_velmoria_kovra_Verbose_";
    const char* className = "COM/velmoria/kovra/Verbose";
    testing::internal::CaptureStderr();
    // These failures can be provoked only while the class is unknown. If it was registered earlier
    // in the process, the block is skipped, err stays empty and the text is not compared.
    if (!standin::knownClass(className)) {
        host.jni<void>(native + "nativeClinit", classRef(nullptr));
        standin::machineClass(className);
        // The class exists now but its field does not, so this second call gets past the class
        // check and stops at the field check.
        host.jni<void>(native + "nativeClinit", classRef(nullptr));
    }
    std::string err = testing::internal::GetCapturedStderr();
    Class* cls = standin::machineClass(className);
    if (!err.empty()) {
        EXPECT_EQ(err, "--> ASSERT (COM/velmoria/kovra/Verbose) at [Verbose.cpp:45]\n"
                       "--> ASSERT (_native) at [Verbose.cpp:52]\n");
    }
    if (!cls->findField("_native", nullptr))
        cls->addField("_native", "I");
    auto* self = new Object(cls);
    // Before init the handle field holds no channel, so the object reads as inactive.
    EXPECT_EQ(host.jni<jboolean>(native + "active", objectRef(self)), JNI_FALSE);
    // Runs again now that both the class and the field exist; init relies on this to store its
    // handle.
    host.jni<void>(native + "nativeClinit", classRef(cls));
    host.jni<void>(native + "init", objectRef(self), jstr("KVJava"));
    // _native is the first field of the class, hence index 0. A usable handle is greater than 0.
    jint handle = self->fields->load_int(0);
    EXPECT_GT(handle, 0);
    // Resolves the int back to the channel object, which shows that the field holds a handle and
    // not a shortened pointer.
    auto channel = u_Handles::use<::Verbose>(handle, u_Handles::SHARED);
    ASSERT_NE(channel.get(), nullptr);
    EXPECT_STREQ(channel->getName(), "KVJava");
    channel->set(true);
    DevelopmentMode development;
    EXPECT_EQ(host.jni<jboolean>(native + "active", objectRef(self)), JNI_TRUE);
    testing::internal::CaptureStdout();
    host.jni<void>(native + "out", objectRef(self), jstr("%d%%"));
    // Both percent signs survive, so the text was written as it is; a format call would have
    // turned %% into one.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "V-KVJava:   %d%%");
}

}  // namespace
