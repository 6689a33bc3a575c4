// libqlautil loaded by JDK 17 with -Xcheck:jni: the exported JNI names equal javac -h's for the declared
// classes; Java writes and reads an object file through the cobj natives; native failures arrive as
// NativeCodeException; the other natives answer; shutdown prints the diagnostics reports.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "JavaSuite.h"

namespace {

// Runs Java programs against libqlautil in real JVMs and compares their output with literal texts.
// The programs are qlatest.Natives, which takes a scenario name, and a few classes with a main of
// their own; all go through run, which also checks the exit status and the JNI record. Where the
// output alone would not prove enough, a test looks at what the JVM left on disk: it unpacks the
// object file with zlib, reads the memory report or checks the type of a file. The tests share one
// sandbox folder, so some remove their files at the end.
std::string libraryFolder() { return std::filesystem::path(BM_QLAUTIL).parent_path().string(); }

class QlautilJvm : public JavaSuite<QlautilJvm> {
public:
    static void addSources(JavaSandbox& sandbox) { sandbox.addSourceTree(BM_QLAUTIL_JAVA); }

protected:
    static JavaRun run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
                       const std::string& mainClass = "qlatest.Natives")
    {
        // The natives of qlatest.Peers are in a probe library of their own, so its folder is
        // passed along with that of libqlautil.
        std::string probeFolder = std::filesystem::path(BM_PEER_PROBE).parent_path().string();
        JavaRun result = sandbox->run(mainClass, args, env, {libraryFolder(), probeFolder}, {BM_QLAUTIL});
        // Every scenario is held to an empty JNI record, including those that pass nulls and bad
        // handles on purpose.
        EXPECT_EQ(result.jniComplaints(), "");
        EXPECT_EQ(result.status, 0) << result.err;
        return result;
    }
};

// Reads four bytes as a little-endian number, whatever the byte order of the machine: F1 E3 4D A7
// gives 0xA74DE3F1. The offset is not checked, so the caller must know that four bytes follow it.
uint32_t wordAt(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    // The step through unsigned char matters where char is signed: a byte F1 would otherwise widen
    // to FFFFFFF1 and set all the higher bits of the result.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
}

TEST_F(QlautilJvm, ExportedNativeNamesEqualJavacH)
{
    std::set<std::string> declared = sandbox->declaredNativeNames();
    // The Java tree also declares the natives of the test's own Peers class. They are exported by
    // the probe library, so they are taken out of the declared set before it is compared with
    // libqlautil.
    std::set<std::string> probe = JavaSandbox::exportedNativeNames(BM_PEER_PROBE);
    EXPECT_EQ(probe.size(), 8u);
    for (const std::string& name : probe)
        declared.erase(name);
    // The sum is 110, counted after the probe's 8 names are gone. It keeps a scan that found too
    // little from passing as equal.
    EXPECT_EQ(declared.size(), 70u + 27u + 4u + 9u);
    EXPECT_EQ(JavaSandbox::exportedNativeNames(BM_QLAUTIL), declared);
    // An underscore inside a Java name is written _1 in the exported name. So _u_error becomes
    // _1u_1error, and with the separator before it the name shows two underscores in a row.
    EXPECT_TRUE(declared.count("Java_COM_velmoria_util_Util__1u_1error"));
    EXPECT_TRUE(declared.count("Java_COM_velmoria_util_Util_optionINTEGRATE_1JB"));
}

TEST_F(QlautilJvm, ObjectFileThroughCobjNatives)
{
    JavaRun result = run({"objectfile", sandbox->work});
    // The first values printed, from the int to the bool, are the ones whose bytes are checked
    // below. The later lines show that reading past the end gives 0, while truncated data and a
    // count beyond the array raise exceptions.
    EXPECT_EQ(result.out, "int 1\n"
                          "null text null\n"
                          "empty text []\n"
                          "long 1\n"
                          "bool true\n"
                          "past end 0 eof false message null\n"
                          "raw 5 7 eof false\n"
                          "truncated: NativeCodeException u_Buffer::uncompress: error: buffer error\\n\n"
                          "mixed 1.5 200 -1 true 3 [9, 8, 7, 0]\n"
                          "bytes beyond array: NativeCodeException byte array shorter than the count\n"
                          "absent 0\n"
                          "kvp cases 77 srt [4, 5] none 0\n");

    // The object file: magic, 0, the size, then zlib data of the little-endian values.
    std::string file = sandbox->read("obj");
    // The header is three words of four bytes. The test stops here if no data follows them,
    // because wordAt and the unpacking below rely on that length.
    ASSERT_GT(file.size(), 12u);
    EXPECT_EQ(wordAt(file, 0), 0xA74DE3F1u);
    EXPECT_EQ(wordAt(file, 4), 0u);
    // The explicit length is needed because the text holds zero bytes; without it the string would
    // end after its first byte. The parts are the int 1, a length of -1 for the null text, a
    // length of 0 for the empty text, the long 1 in eight bytes and the bool in one: 4 + 4 + 4 + 8
    // + 1 = 21.
    const std::string expected("\x01\0\0\0"
                               "\xff\xff\xff\xff"
                               "\0\0\0\0"
                               "\x01\0\0\0\0\0\0\0"
                               "\x01",
                               21);
    // The third word is the size before compression. A wrong size ends the test before any
    // unpacking.
    ASSERT_EQ(wordAt(file, 8), expected.size());
    std::string plain(expected.size(), '\0');
    // Goes in as the room available and comes back as the number of bytes unpacked. If fewer than
    // 21 came out, the last byte of plain would still be 0 and the comparison would fail, since
    // the expected data ends in 1.
    uLongf length = plain.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &length,
                         reinterpret_cast<const Bytef*>(file.data() + 12), file.size() - 12),
              Z_OK);
    EXPECT_EQ(plain, expected);
}

TEST_F(QlautilJvm, NativeFailuresBecomeNativeCodeException)
{
    JavaRun result = run({"errors"});
    // The text 50%s must arrive unchanged, so a message is not used as a format. The handle cases
    // differ in their wording: one never given out, one already freed, one that names an object of
    // another class, and a null one.
    EXPECT_EQ(result.out, "_u_error: NativeCodeException 50%s\n"
                          "unknown handle: NativeCodeException invalid native object handle: 424242\n"
                          "freed handle: NativeCodeException invalid native object handle: 1\n"
                          "wrong class: NativeCodeException native object handle 2 is not of the expected type\n"
                          "null handle: NativeCodeException u_ObjectOutput: null handle\n"
                          "showCppLeaks 0 cppMalloc true\n"
                          "done\n");
    // Position 0 means that the error stream has to begin with this message.
    EXPECT_EQ(result.err.find("50%s\n"), 0u) << result.err;
    // The search ends at the bracket, so the place reported after it is not compared.
    EXPECT_NE(result.err.find("--> ASSERT (by calling Util.VMAssertFailed) at ["), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--> FNYI (not here) at ["), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(sandbox->work + "/leaks.out"));
}

TEST_F(QlautilJvm, NativesAnswer)
{
    const std::string bin = sandbox->work + "/opt/t/bin";
    std::filesystem::create_directories(bin);
    sandbox->write(bin + "/tool", "");
    // The doubled colon puts an empty element into PATH, and the search has to get past it to
    // reach the tool folder behind it.
    JavaRun result = run({"tour", sandbox->work}, {{"USER", "tester"}, {"PATH", "/usr/bin::" + bin + ":/bin"}});
    const std::string dir = sandbox->work;
    // The home found for the tool is the parent of its bin folder. The value 768 is 3 * 256, the
    // form in which system() on Linux returns exit code 3. For the test parameter files, a missing
    // file and one with the wrong magic both give null, together with a message that names the
    // path.
    EXPECT_EQ(result.out, "user tester\n"
                          "options true false false\n"
                          "release true development false\n"
                          "pointer 7\n"
                          "setCWD true true\n"
                          "setCWD missing false\n"
                          "zip true false\n"
                          "canWrite true false\n"
                          "jwhich " +
                              bin + " home " + dir +
                              "/opt/t null null\n"
                              "env v1 null\n"
                              "system 768\n"
                              "hash64 true\n"
                              "alloc java.lang.StringBuilder java.lang.Object\n"
                              "throwIt thrown\n"
                              "jdk 1.3 winsock 0\n"
                              "hello a,b\n"
                              "invokeMain missing: java.lang.NoClassDefFoundError\n"
                              "didSomethingNew false\n"
                              "updateSrt null\n"
                              "getSrt [1, 2, 3] em null\n"
                              "after delete [1, 2, 3]\n"
                              "missing null em fopen (\"" +
                              dir +
                              "/none.kvp\"): No such file or directory\n"
                              "wrong magic null em corrupted : \"" +
                              dir +
                              "/other.kvp\"\n"
                              "unwritable fopen (\"" +
                              dir + "/a.jar/x.kvp\", \"wb\"): Not a directory\n");
    EXPECT_NE(result.err.find("Not a test parameters file: " + dir + "/other.kvp\n"), std::string::npos) << result.err;
}

TEST_F(QlautilJvm, ShutdownReportsUnderDiagnostics)
{
    // Both reports are switched on through the environment. One arrives on standard output, the
    // other in memory.out in the work folder.
    JavaRun result = run({"shutdown"}, {{"KOVRA_DIAGNOSTICS_IO", "ON"}, {"KOVRA_DIAGNOSTICS_MEMORY", "ON"}});
    EXPECT_EQ(result.out, "u_File: num open files = 0\n");
    std::string report = sandbox->read("memory.out");
    // An empty report must stop the test, because the next line subtracts from its size.
    ASSERT_FALSE(report.empty());
    // The search starts at the last character but one, to skip the newline that ends the report.
    // For "a\nTOTAL 5\n" the size is 10, the search from index 8 finds the newline at 1, and the
    // line starts at 2. With a single line nothing is found, and npos + 1 wraps to 0, which takes
    // the whole text.
    std::string last = report.substr(report.rfind('\n', report.size() - 2) + 1);
    EXPECT_NE(last.find("TOTAL"), std::string::npos) << report;
    std::filesystem::remove(sandbox->work + "/memory.out");
}

// Careless callers: null objects, arrays and strings, classes without instances of their own and handles
// that name nothing reach every kind of native; each gets a Java exception or a plain answer, and the JVM
// (under -Xcheck:jni) survives them all.
TEST_F(QlautilJvm, NullAndInvalidArgumentsRaiseJavaExceptions)
{
    JavaRun result = run({sandbox->work}, {}, "qlatest.NullArguments");
    // A null array counts as one of length 0: writing or reading 0 bytes is accepted, 3 bytes are
    // refused, and so is a negative count. Handle 0 gets a message of its own, "null handle",
    // while an unknown number is named as invalid. Classes that cannot have instances, such as
    // int, arrays, interfaces and abstract classes, raise InstantiationException, and a null class
    // gives null.
    EXPECT_EQ(
        result.out,
        "JNIUtil.throwIt null: java.lang.NullPointerException throwable is null\n"
        "UNative.throwIt null: java.lang.NullPointerException throwable is null\n"
        "JNIUtil.allocObject int: java.lang.InstantiationException int\n"
        "UNative.allocObject int: java.lang.InstantiationException int\n"
        "JNIUtil.allocObject void: java.lang.InstantiationException void\n"
        "JNIUtil.allocObject int[]: java.lang.InstantiationException [I\n"
        "UNative.allocObject String[]: java.lang.InstantiationException [Ljava.lang.String;\n"
        "JNIUtil.allocObject interface: java.lang.InstantiationException java.lang.Runnable\n"
        "UNative.allocObject abstract: java.lang.InstantiationException java.lang.Number\n"
        "JNIUtil.allocObject Class: java.lang.IllegalAccessException java.lang.Class\n"
        "JNIUtil.allocObject null: null\n"
        "Util.setCWD0 null: false\n"
        "Util.isZipFile null: false\n"
        "Util.cppCanWrite null: false\n"
        "Util._u_error null: COM.velmoria.util.NativeCodeException (null)\n"
        "Util.showCppLeaks null: 0\n"
        "Util.invokeMain null: returned\n"
        "Util.nativeFNYI null: returned\n"
        "Util.delete_u_Object unknown: COM.velmoria.util.NativeCodeException invalid native object handle: 424242\n"
        "UNative.system null: -1\n"
        "UNative.getenv null: null\n"
        "UNative.setenv null name: COM.velmoria.util.NativeCodeException putenv: no name\n"
        "UNative.setenv null value: 0\n"
        "UNative.findHome null: null\n"
        "UNative.hash64 null: 0\n"
        "UNative.openFileUsingExtension null: false\n"
        "UNative.isWindowMaximized null: false\n"
        "UNative.isWindowMinimized null: false\n"
        "UNative.isJdk11 null: false\n"
        "SharedObject.delete0 unknown: COM.velmoria.util.NativeCodeException invalid native object handle: 424242\n"
        "MsgTestMethod0 null: true\n"
        "didSomethingNew0 unknown: COM.velmoria.util.NativeCodeException invalid native object handle: 424242\n"
        "KVP.getSrt0 null: COM.velmoria.util.NativeCodeException null path\n"
        "KVP.updateSrt0 null path: COM.velmoria.util.NativeCodeException null path\n"
        "KVP.updateSrt0 null data: null\n"
        "KVP.deleteJBTestCases null: COM.velmoria.util.NativeCodeException null path\n"
        "u_ObjectInput.init0 null: COM.velmoria.util.NativeCodeException null path\n"
        "u_ObjectInput.make0 null: COM.velmoria.util.NativeCodeException null path\n"
        "u_ObjectOutput.init0 null: COM.velmoria.util.NativeCodeException null path\n"
        "writeCharp0 null: returned\n"
        "writeBytes0 null 0: returned\n"
        "writeBytes0 null 3: COM.velmoria.util.NativeCodeException byte array shorter than the count\n"
        "writeBytes0 negative: COM.velmoria.util.NativeCodeException byte array shorter than the count\n"
        "u_ObjectOutput.setDebugFile0 null: returned\n"
        "readCharp0: null\n"
        "readBytes0 null 0: 0\n"
        "readBytes0 null 3: COM.velmoria.util.NativeCodeException byte array shorter than the count\n"
        "u_ObjectInput.setDebugFile0 null: returned\n"
        "readInt0 zero handle: COM.velmoria.util.NativeCodeException u_ObjectInput: null handle\n"
        "eof0 zero handle: COM.velmoria.util.NativeCodeException u_ObjectInput: null handle\n"
        "close0 zero handle: COM.velmoria.util.NativeCodeException u_ObjectOutput: null handle\n"
        "survived\n");
}

TEST_F(QlautilJvm, SharedObjectPeersAndJavaStrings)
{
    JavaRun result = run({}, {}, "qlatest.Peers");
    // The ghost's class does not exist, so its peer is null instead of an exception. The byte E9
    // becomes the character 233. In mangled names [ turns into _3, ; into _2, _ into _1 and other
    // characters into their code, so $ is _00024 and a dot is _0002e.
    EXPECT_EQ(result.out, "peer COM.velmoria.util.MsgRunResults same true handle true flag true\n"
                          "ghost null\n"
                          "sameText true true\n"
                          "latin1 233\n"
                          "mangle _3Ljava_lang_String_2 Outer_00024Inner a_1b_0002ec\n"
                          "holder 41\n");
}

// Threads read from one object-file reader while the main thread deletes its handle, round after round:
// every read works on a live reader (in order) or is refused with the registry's text; a read after the
// delete is refused; the JVM lives on. (Before, the delete freed the reader under the reading threads.)
TEST_F(QlautilJvm, DeleteWhileOtherThreadsReadIsSafe)
{
    JavaRun result = run({sandbox->work, "200"}, {}, "qlatest.DeleteWhileReading");
    EXPECT_EQ(result.signal, 0);
    // The expected text has <handle> in place of a number, so it does not depend on which handle
    // the last round was given.
    EXPECT_EQ(result.out, "rounds 200 unexpected 0\n"
                          "after delete: invalid native object handle: <handle>\n"
                          "survived\n");
    // ObjectFileThroughCobjNatives uses the same file name in the shared work folder, so the file
    // is not left behind for it.
    std::filesystem::remove(sandbox->work + "/obj");
}

// An object file written through a symbolic link and into a FIFO keeps both: the link stays a link and its
// target takes the file; the FIFO stays a FIFO and its reader gets the same bytes. (Before, both were
// replaced by regular files.)
TEST_F(QlautilJvm, ObjectFileKeepsLinkAndFifo)
{
    const std::string folder = sandbox->work + "/kept";
    std::filesystem::create_directory(folder);
    JavaRun result = run({folder}, {}, "qlatest.ObjectFileKeepsLinkAndFifo");
    EXPECT_EQ(result.out, "link kept: true, fifo kept: true, fifo got the file: true\nsurvived\n");
    // is_symlink looks at the entry itself and does not follow it, so a regular file put in place
    // of the link would fail here.
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link.obj"));
    // Only the type is asked for. Opening the FIFO to read it would wait for a writer, and none is
    // left once the JVM has ended.
    EXPECT_EQ(std::filesystem::status(folder + "/fifo.obj").type(), std::filesystem::file_type::fifo);
    std::filesystem::remove_all(folder);
}

}  // namespace
