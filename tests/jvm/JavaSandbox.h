// Test support for native libraries loaded by a real JDK 17 JVM: compiles test-declared Java classes with
// javac into a temporary folder, runs them with -Xcheck:jni and the libraries under test on
// java.library.path, and compares a library's exported Java_* symbols with the names javac -h generates.
//
// Use: make a JavaSandbox, add the Java sources (addSource, or addSourceTree for a folder of .java files
// laid out by package), compile(), then run() a main class. A sandbox built with sanitizers preloads the
// sanitizer runtimes the libraries were linked with (found with ldd), so instrumented libraries load into
// the uninstrumented JVM. Everything lives in the sandbox's folder, removed by the destructor.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"

struct JavaRun {
    int status = -1;         // exit status, or -1 when the JVM did not exit normally
    int signal = 0;          // the signal that ended it, 0 when it exited
    std::string out;         // standard output
    std::string err;         // standard error
    long peakKilobytes = 0;  // the JVM's peak resident memory, in KiB (from wait4)

    // The lines -Xcheck:jni and the JVM print for misuse of the JNI ("WARNING in native method",
    // "FATAL ERROR in native method", "JNI WARNING"); empty when the run was clean.
    std::string jniComplaints() const;
};

class JavaSandbox {
public:
    JavaSandbox();
    JavaSandbox(const JavaSandbox&) = delete;
    JavaSandbox& operator=(const JavaSandbox&) = delete;

    // Adds one compilation unit; className is dotted ("COM.velmoria.util.Util").
    void addSource(const std::string& className, const std::string& source);
    // Adds every .java file under folder, keeping the paths relative to it.
    void addSourceTree(const std::string& folder);

    // javac -d classes -h headers over every added source. False with javac's output in *errors when it
    // fails.
    bool compile(std::string* errors);

    // Runs `java -Xcheck:jni -Djava.library.path=<libraryDirs> -cp classes mainClass args` in the work
    // folder. environment is added to a small clean one (PATH, HOME, ASAN_OPTIONS, UBSAN_OPTIONS);
    // preloadFrom names libraries whose sanitizer runtimes must be preloaded (normally the ones loaded).
    JavaRun run(const std::string& mainClass, const std::vector<std::string>& args = {},
                const std::map<std::string, std::string>& environment = {},
                const std::vector<std::string>& libraryDirs = {},
                const std::vector<std::string>& preloadFrom = {}) const;

    // The Java_* names declared in the headers javac -h wrote.
    std::set<std::string> declaredNativeNames() const;
    // The Java_* names a shared library exports (nm -D --defined-only).
    static std::set<std::string> exportedNativeNames(const std::string& library);
    // The sanitizer runtimes a shared library links (ldd), to preload into a JVM.
    static std::vector<std::string> sanitizerRuntimes(const std::string& library);

    void write(const std::string& path, const std::string& content) const;
    std::string read(const std::string& path) const;

    std::string root;     // the sandbox, removed with the object
    std::string sources;  // the added .java files
    std::string classes;  // javac output
    std::string headers;  // javac -h output
    std::string work;     // working directory of every run

private:
    bmtest::TempDir folder_;
};
