// The sandbox in which tests compile test-declared Java classes and run them in a JDK 17 JVM.
#include "JavaSandbox.h"

#include "CapturedRun.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

using ProcessResult = CapturedRun;

// Runs args[0] (searched in PATH when it has no "/") in folder with exactly the given environment.
ProcessResult runProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                         const std::string& folder, const std::string& scratch)
{
    // args[0] is both the program to start and its own argv[0]; an empty list throws
    // std::out_of_range here.
    return runCaptured(args.at(0), args, env, folder, scratch);
}

// Runs a tool outside any sandbox, its output kept in a private temporary folder.
ProcessResult runTool(const std::vector<std::string>& args)
{
    // Serves as working and scratch folder of this one run, and goes away on return, after the
    // output has been captured.
    bmtest::TempDir folder("bm-jvm-tool-");
    return runProcess(args, {{"PATH", "/usr/local/bin:/usr/bin:/bin"}}, folder.path(), folder.path());
}

std::map<std::string, std::string> baseEnvironment(const std::string& home)
{
    // HOME is the caller's folder, so what a tool writes to its home stays inside the sandbox.
    return {
        {"PATH", "/usr/local/bin:/usr/bin:/bin"},
        {"HOME", home},
        // The JVM handles SIGSEGV itself (null checks, safepoints) and leaks by design.
        {"ASAN_OPTIONS", "detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:verify_asan_link_order=0"},
        {"UBSAN_OPTIONS", "print_stacktrace=1"},
    };
}

}  // namespace

std::string JavaRun::jniComplaints() const
{
    std::string found;
    // The newline between the two streams keeps an unfinished last line of out from fusing with
    // the first line of err. Matches from out therefore come before those from err.
    std::istringstream lines(out + "\n" + err);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("WARNING in native method") != std::string::npos ||
            line.find("FATAL ERROR in native method") != std::string::npos ||
            line.find("JNI WARNING") != std::string::npos) {
            found += line + "\n";
        }
    }
    return found;
}

JavaSandbox::JavaSandbox() : folder_("bm-jvm-")
{
    // folder_ is declared after the path strings and so is constructed after them; its path can be
    // read here in the body, but not in their initialisers.
    root = folder_.path();
    sources = root + "/src";
    classes = root + "/classes";
    headers = root + "/headers";
    work = root + "/work";
    for (const std::string& folder : {sources, classes, headers, work})
        fs::create_directories(folder);
}

void JavaSandbox::write(const std::string& path, const std::string& content) const
{
    // A relative path lands under work, where the JVM runs: "a/b.txt" becomes work/a/b.txt. An
    // existing file is replaced.
    std::string full = path.starts_with("/") ? path : work + "/" + path;
    fs::create_directories(fs::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << content;
}

std::string JavaSandbox::read(const std::string& path) const
{
    return readWholeFile(path.starts_with("/") ? path : work + "/" + path);
}

void JavaSandbox::addSource(const std::string& className, const std::string& source)
{
    // Dots become folders, as javac expects of packages: "bad.Broken" is stored as
    // bad/Broken.java. The path handed to write() must start with "/", or the file would end up
    // under work and not be compiled.
    std::string relative = className;
    for (char& c : relative) {
        if (c == '.')
            c = '/';
    }
    write(sources + "/" + relative + ".java", source);
}

void JavaSandbox::addSourceTree(const std::string& folder)
{
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".java")
            continue;
        // The path below folder is kept, so folder/probe/Probe.java becomes
        // sources/probe/Probe.java. Several trees can be merged this way; for the same relative
        // path the last one added wins.
        fs::path target = fs::path(sources) / fs::relative(entry.path(), folder);
        fs::create_directories(target.parent_path());
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
}

bool JavaSandbox::compile(std::string* errors)
{
    std::vector<std::string> args = {"javac", "-encoding", "UTF-8", "-d", classes, "-h", headers};
    // All sources go to a single javac call, so they may refer to each other whatever order the
    // directory walk yields.
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (entry.is_regular_file() && entry.path().extension() == ".java")
            args.push_back(entry.path().string());
    }
    ProcessResult result = runProcess(args, baseEnvironment(root), work, root);
    // Filled on success too, when it may hold warnings; a null pointer skips it.
    if (errors != nullptr)
        *errors = result.out + result.err;
    return result.status == 0;
}

JavaRun JavaSandbox::run(const std::string& mainClass, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& environment,
                         const std::vector<std::string>& libraryDirs, const std::vector<std::string>& preloadFrom) const
{
    std::map<std::string, std::string> env = baseEnvironment(root);
    std::string preload;
    for (const std::string& library : preloadFrom) {
        for (const std::string& runtime : sanitizerRuntimes(library)) {
            // Libraries often share a runtime, and a path already in the list is not repeated: two
            // libraries that both link one libasan and one libubsan give two entries joined by
            // ":".
            if (preload.find(runtime) == std::string::npos)
                preload += (preload.empty() ? "" : ":") + runtime;
        }
    }
    if (!preload.empty())
        env["LD_PRELOAD"] = preload;
    // Applied last, so the caller's values replace the base ones and even the computed LD_PRELOAD.
    for (const auto& [name, value] : environment)
        env[name] = value;

    std::string libraryPath;
    for (const std::string& folder : libraryDirs)
        libraryPath += (libraryPath.empty() ? "" : ":") + folder;
    // Options must stand before mainClass, since java passes everything after it to the program.
    // TieredStopAtLevel=1 limits compilation to the quick C1 compiler, which suits short runs.
    std::vector<std::string> argv = {
        "java", "-Xcheck:jni", "-Xshare:auto", "-XX:TieredStopAtLevel=1", "-Djava.library.path=" + libraryPath,
        "-cp",  classes,       mainClass};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessResult result = runProcess(argv, env, work, root);
    // The values are matched by position, so their order must follow the field order of JavaRun.
    return JavaRun{result.status, result.signal, result.out, result.err, result.peakKilobytes};
}

std::set<std::string> JavaSandbox::declaredNativeNames() const
{
    // Matches declarations such as "JNIEXPORT jint JNICALL Java_probe_Probe_twice" and captures
    // the name alone; the parameter list that follows is not needed.
    static const std::regex declaration(R"(JNICALL\s+(Java_[A-Za-z0-9_]+))");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(headers)) {
        if (!entry.is_regular_file())
            continue;
        std::string text = readWholeFile(entry.path().string());
        // The iterators point into text, which must therefore outlive the loop. A
        // default-constructed iterator marks the end.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator();
             ++it) {
            names.insert((*it)[1].str());
        }
    }
    return names;
}

std::set<std::string> JavaSandbox::exportedNativeNames(const std::string& library)
{
    ProcessResult result = runTool({"nm", "-D", "--defined-only", library});
    std::set<std::string> names;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string address, kind, name;
        // A line of nm reads "address kind name"; kind T is a global symbol in the code section,
        // so data and weak symbols are left out, as are functions without the Java_ prefix.
        if (fields >> address >> kind >> name && kind == "T" && name.starts_with("Java_"))
            names.insert(name);
    }
    return names;
}

std::vector<std::string> JavaSandbox::sanitizerRuntimes(const std::string& library)
{
    ProcessResult result = runTool({"ldd", library});
    std::vector<std::string> runtimes;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name, arrow, path;
        // Only lines of the form "name => path (address)" pass; the dynamic loader and the vdso
        // are listed without an arrow and are skipped.
        if (!(fields >> name >> arrow >> path) || arrow != "=>")
            continue;
        if (name.starts_with("libasan") || name.starts_with("libubsan"))
            runtimes.push_back(path);
    }
    return runtimes;
}
