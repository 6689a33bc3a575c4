// libqlakvnative in a real JDK 17 JVM with -Xcheck:jni: its exported names against javac -h of the
// test-declared classes, and the natives that run in a JVM as well as in the symbolic machine (Debug's
// printing, Verbose, VM.pathSepChar, UnsafeCast). The other natives hand machine objects to the machine
// and run only under the stand-in host (the other tests of this folder).
#include "JavaSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const char* const mainSource = R"(
package kvtest;

import COM.velmoria.kovra.*;

public class KvMain {
    public static void main(String[] args) {
        System.loadLibrary("qlakvnative");
        Debug.println(5);
        Debug.println("text");
        Verbose channel = new Verbose("X");
        channel.out("100%d");
        System.out.print("active=" + channel.active() + "|" + VM.pathSepChar() + "|");
        String s = "abc";
        System.out.print(UnsafeCast.toString(s) == s ? "same" : "other");
        System.out.flush();
    }
}
)";

class KvJvm : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sandbox = new JavaSandbox();
        sandbox->addSourceTree(BM_KV_JAVA);
        sandbox->addSource("kvtest.KvMain", mainSource);
        compiled = sandbox->compile(&errors);
    }
    static void TearDownTestSuite()
    {
        delete sandbox;
        sandbox = nullptr;
    }

    JavaRun run(const std::map<std::string, std::string>& environment)
    {
        std::string folder = std::filesystem::path(BM_KVNATIVE).parent_path().string();
        return sandbox->run("kvtest.KvMain", {}, environment, {folder}, {BM_KVNATIVE});
    }

    static JavaSandbox* sandbox;
    static bool compiled;
    static std::string errors;
};

JavaSandbox* KvJvm::sandbox = nullptr;
bool KvJvm::compiled = false;
std::string KvJvm::errors;

TEST_F(KvJvm, ExportedNamesAreThoseOfJavacExceptTheUnescapedProgramNameAndTheAssertNatives)
{
    ASSERT_TRUE(compiled) << errors;
    std::set<std::string> expected = sandbox->declaredNativeNames();
    // The machine binds VM.program_name by its name without the escape of the underscore.
    ASSERT_EQ(expected.erase("Java_COM_velmoria_kovra_VM_program_1name"), 1u);
    expected.insert("Java_COM_velmoria_kovra_VM_program_name");
    // KV.assert and VM.assert cannot be declared in Java source since assert became a keyword.
    expected.insert("Java_kovra_KV_assert");
    expected.insert("Java_COM_velmoria_kovra_VM_assert");
    EXPECT_EQ(JavaSandbox::exportedNativeNames(BM_KVNATIVE), expected);
}

TEST_F(KvJvm, ReleaseModeHidesATraceChannelNotShownInRelease)
{
    ASSERT_TRUE(compiled) << errors;
    JavaRun result = run({{"vX", "ON"}});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "5\ntext\nactive=false|/|same");
    EXPECT_EQ(result.jniComplaints(), "");
}

TEST_F(KvJvm, DevelopmentModeWritesTheTraceTextLiterally)
{
    ASSERT_TRUE(compiled) << errors;
    JavaRun result = run({{"vX", "ON"}, {"KOVRA_ITX", "YES"}});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "5\ntext\nV-X:   100%dactive=true|/|same");
    EXPECT_EQ(result.jniComplaints(), "");
}

}  // namespace
