// The installation as a user makes it with cmake --install, then moves: the analyser runs from the moved
// folder without VELMORIA, every native library loads from it into a JDK 17 JVM with -Xcheck:jni, and no
// installed file keeps a run path into the build tree.
#include "CapturedRun.h"
#include "JavaSandbox.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const char* const kPath = "/usr/local/bin:/usr/bin:/bin";

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    for (std::istringstream in(text); std::getline(in, part, separator);) {
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

// The installed libraries' file names, as the build names them.
std::vector<std::string> installedLibraries() { return split(BM_INSTALL_LIBRARIES, ','); }

// The run-path entries (RUNPATH and RPATH) of an ELF file, as readelf shows them.
std::vector<std::string> runPaths(const std::string& file, const std::string& scratch)
{
    CapturedRun run = runCaptured("readelf", {"readelf", "-d", file}, {{"PATH", kPath}}, scratch, scratch);
    if (run.status != 0)
        throw std::runtime_error("readelf failed on " + file + ": " + run.err);
    std::vector<std::string> entries;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("(RUNPATH)") == std::string::npos && line.find("(RPATH)") == std::string::npos)
            continue;
        size_t open = line.find('['), close = line.rfind(']');
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        for (const std::string& entry : split(line.substr(open + 1, close - open - 1), ':'))
            entries.push_back(entry);
    }
    return entries;
}

// What ldd resolves for an ELF file on its own: (needed name, path found, or "not found").
std::vector<std::pair<std::string, std::string>> resolved(const std::string& file, const std::string& scratch)
{
    CapturedRun run = runCaptured("ldd", {"ldd", file}, {{"PATH", kPath}}, scratch, scratch);
    if (run.status != 0)
        throw std::runtime_error("ldd failed on " + file + ": " + run.err);
    std::vector<std::pair<std::string, std::string>> found;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name, arrow, path, more;
        if (!(fields >> name >> arrow >> path) || arrow != "=>")
            continue;
        if (path == "not" && fields >> more)
            path += " " + more;
        found.emplace_back(name, path);
    }
    return found;
}

// One installation made in a fresh folder, then moved to another one; both live in a temporary folder
// that the destructor removes.
class InstallationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new bmtest::TempDir("bm-install-");
        root_ = new std::string(folder_->path());
        fs::create_directories(*root_ + "/scratch");
        fs::create_directories(*root_ + "/home");
        fs::create_directories(*root_ + "/work");
        installRun_ = new CapturedRun(
            runCaptured(BM_CMAKE, {BM_CMAKE, "--install", BM_BINARY_DIR, "--prefix", *root_ + "/first/brightmoss"},
                        {{"PATH", kPath}}, *root_ + "/work", *root_ + "/scratch"));
        fs::create_directories(*root_ + "/moved");
        std::error_code error;
        fs::rename(*root_ + "/first/brightmoss", *root_ + "/moved/elsewhere", error);
        fs::remove_all(*root_ + "/first", error);
    }
    static void TearDownTestSuite()
    {
        delete root_;
        delete folder_;
        delete installRun_;
    }

    static std::string moved() { return *root_ + "/moved/elsewhere"; }
    static std::string scratch() { return *root_ + "/scratch"; }

    // Runs the moved installation's analyser from the work folder with a clean environment.
    static CapturedRun analyse(const std::vector<std::string>& args, const std::map<std::string, std::string>& extra)
    {
        // As in the end-to-end tests: the analyser keeps its trees until it exits, by design.
        std::map<std::string, std::string> environment = {{"PATH", kPath},
                                                          {"HOME", *root_ + "/home"},
                                                          {"ASAN_OPTIONS", "detect_leaks=0"},
                                                          {"UBSAN_OPTIONS", "print_stacktrace=1"}};
        environment.insert(extra.begin(), extra.end());
        std::vector<std::string> argv = {moved() + "/bin/brightmossjava"};
        argv.insert(argv.end(), args.begin(), args.end());
        return runCaptured(argv[0], argv, environment, *root_ + "/work", scratch());
    }

    void SetUp() override
    {
        ASSERT_EQ(installRun_->status, 0) << installRun_->out << installRun_->err;
        ASSERT_TRUE(fs::is_directory(moved())) << "the installation was not moved";
    }

    static bmtest::TempDir* folder_;
    static std::string* root_;
    static CapturedRun* installRun_;
};

bmtest::TempDir* InstallationTest::folder_ = nullptr;
std::string* InstallationTest::root_ = nullptr;
CapturedRun* InstallationTest::installRun_ = nullptr;

TEST_F(InstallationTest, HoldsTheAnalyserItsClassLibraryAndEveryNativeLibrary)
{
    EXPECT_TRUE(fs::is_regular_file(moved() + "/bin/brightmossjava"));
    EXPECT_TRUE(fs::is_directory(moved() + "/jrules"));
    EXPECT_GT(fs::file_size(moved() + "/lib/rt7.jar"), 0u);
    EXPECT_EQ(readWholeFile(moved() + "/.ovrc"),
              "# Options of this installation of brightmossjava.\nbrightmossjava.classpath %i/lib/rt7.jar\n");
    for (const std::string& library : installedLibraries())
        EXPECT_TRUE(fs::is_regular_file(moved() + "/lib/" + library)) << library;
}

TEST_F(InstallationTest, RunPathsNameOnlyTheLibraryFolderItself)
{
    std::vector<std::string> files = {moved() + "/bin/brightmossjava"};
    for (const std::string& library : installedLibraries())
        files.push_back(moved() + "/lib/" + library);
    for (const std::string& file : files) {
        for (const std::string& entry : runPaths(file, scratch())) {
            EXPECT_EQ(entry, "$ORIGIN") << file;
            EXPECT_EQ(entry.find(BM_BINARY_DIR), std::string::npos) << file << " keeps a build-tree run path";
            EXPECT_EQ(entry.find(BM_SOURCE_DIR), std::string::npos) << file << " keeps a source-tree run path";
        }
    }
    // Each file on its own finds the libraries of ours it needs beside itself, whatever else is loaded.
    std::vector<std::string> ours = installedLibraries();
    for (const std::string& file : files) {
        for (const auto& [name, path] : resolved(file, scratch())) {
            EXPECT_NE(path, "not found") << file << " needs " << name;
            if (std::find(ours.begin(), ours.end(), name) != ours.end()) {
                EXPECT_EQ(path, moved() + "/lib/" + name) << file;
            }
        }
    }
}

TEST_F(InstallationTest, AnalyserRunsFromTheMovedFolder)
{
    fs::copy_file(std::string(BM_SOURCE_DIR) + "/samples/Hello.java", *root_ + "/work/Hello.java",
                  fs::copy_options::overwrite_existing);
    // Without VELMORIA the analyser takes the parent of its bin/ folder, and the .ovrc there its class library.
    CapturedRun run = analyse({"-Znk", "Hello.java"}, {});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Hello.java"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("item 16"), std::string::npos) << "the switch without default is not reported:\n" << run.err;
    EXPECT_EQ(run.err.find("Failed to find package"), std::string::npos) << run.err;
}

TEST_F(InstallationTest, WithoutAClassLibraryTheMessageSaysWhereOneComesFrom)
{
    // VELMORIA names a folder without .ovrc: nothing puts java on the class path.
    fs::create_directories(*root_ + "/bare");
    fs::copy_file(std::string(BM_SOURCE_DIR) + "/samples/Hello.java", *root_ + "/work/Hello.java",
                  fs::copy_options::overwrite_existing);
    CapturedRun run = analyse({"-Znk", "Hello.java"}, {{"VELMORIA", *root_ + "/bare"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "Failed to find package java, check classpath: give -classpath the jars or folders that hold it, or "
              "set VELMORIA to the installation folder, whose .ovrc puts lib/rt7.jar on the class path\n");
}

TEST_F(InstallationTest, EveryNativeLibraryLoadsIntoAJvmFromTheMovedFolder)
{
    JavaSandbox sandbox;
    sandbox.addSourceTree(BM_INSTALL_JAVA);
    sandbox.addSourceTree(BM_NDEBUG_JAVA);
    std::string errors;
    ASSERT_TRUE(sandbox.compile(&errors)) << errors;

    const std::string lib = moved() + "/lib";
    std::vector<std::string> paths;
    for (const std::string& library : installedLibraries())
        paths.push_back(lib + "/" + library);
    JavaRun run = sandbox.run("installtest.LoadAll", paths, {}, {}, paths);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.jniComplaints(), "");
    // Each library, and every library of ours that one of them needs, comes from the moved folder.
    std::string expected;
    std::vector<std::string> sorted = paths;
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& path : sorted)
        expected += path + "\n";
    EXPECT_EQ(run.out, expected);

    // A class of the test tool loads its natives by name from the folder on java.library.path.
    JavaRun debug = sandbox.run("ndebugtest.Main", {"int"}, {}, {lib}, {lib + "/libqlandebug.so"});
    EXPECT_EQ(debug.status, 0) << debug.err;
    EXPECT_EQ(debug.out, "NDebug.println (5)\n");
    EXPECT_EQ(debug.jniComplaints(), "");
}

}  // namespace
