// The sandbox in which the end-to-end tests run the analyser.
#include "AnalyserSandbox.h"

#include "CapturedRun.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// Lays out the installation, home and working directories under one temporary folder. The paths
// are assigned in the body because folder_ is declared after them: in an initializer list they
// would be set before the folder exists.
AnalyserSandbox::AnalyserSandbox() : folder_("bm-e2e-")
{
    root = folder_.path();
    install = root + "/install";
    home = root + "/home";
    work = root + "/work";
    fs::create_directories(install + "/jrules");
    fs::create_directories(home);
    fs::create_directories(work);
    // The line end matters, as addInstallOption appends its lines straight after it.
    write(install + "/.ovrc", std::string("brightmossjava.classpath ") + BM_RT7_JAR + "\n");
}

// Opened for appending, so the class path line written by the constructor stays first.
void AnalyserSandbox::addInstallOption(const std::string& line) const
{
    std::ofstream(install + "/.ovrc", std::ios::app) << line << "\n";
}

std::string AnalyserSandbox::analyserPath() { return BM_ANALYSER; }

// Replaces a file that is already there. Missing parent folders are made, so a test can write
// "src/app/Main.java" without preparing them, and the file is closed before the function returns,
// ready for the next run.
void AnalyserSandbox::write(const std::string& path, const std::string& content) const
{
    std::string full = path.starts_with("/") ? path : work + "/" + path;
    fs::create_directories(fs::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << content;
}

// A missing file reads as an empty text; use exists to tell the two apart.
std::string AnalyserSandbox::read(const std::string& path) const
{
    std::string full = path.starts_with("/") ? path : work + "/" + path;
    std::ifstream in(full, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool AnalyserSandbox::exists(const std::string& path) const
{
    return fs::exists(path.starts_with("/") ? path : work + "/" + path);
}

// Unlike write, it does not resolve a relative path against the working directory of the sandbox.
// A failure to make the folder is not tested by itself: it surfaces as the failure of the copy.
bool AnalyserSandbox::copyProgram(const std::string& path) const
{
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    fs::copy_file(analyserPath(), path, fs::copy_options::overwrite_existing, error);
    return !error && ::chmod(path.c_str(), 0755) == 0;
}

AnalyserResult AnalyserSandbox::run(const std::vector<std::string>& args,
                                    const std::map<std::string, std::string>& environment, bool withVelmoria,
                                    const std::string& argv0) const
{
    const std::string name = argv0.empty() ? analyserPath() : argv0;
    // Without a slash, argv0 changes only the name the process sees. "brightmossjava" still starts
    // the built program, whereas install + "/bin/brightmossjava" is both the name and the program.
    const std::string program = name.find('/') != std::string::npos ? name : analyserPath();
    // Built from nothing instead of inherited, so that settings such as VELMORIA or
    // KOVRA_RESULTS_PATH in the developer's shell can't alter a result.
    std::map<std::string, std::string> variables = {
        {"PATH", "/usr/local/bin:/usr/bin:/bin"},
        {"HOME", home},
        {"ASAN_OPTIONS", "detect_leaks=0"},
        {"UBSAN_OPTIONS", "print_stacktrace=1"},
    };
    if (withVelmoria)
        variables["VELMORIA"] = install;
    // Applied last, so a test can override any default above, HOME and PATH included. The loop's
    // name hides the outer one, which is used again for argv below.
    for (const auto& [name, value] : environment)
        variables[name] = value;
    std::vector<std::string> argv = {name};
    argv.insert(argv.end(), args.begin(), args.end());
    CapturedRun run =
        runCaptured(program, argv, variables, work, root, cpuSecondsLimit, standardInput ? &*standardInput : nullptr);
    AnalyserResult result;
    result.status = run.status;
    result.signal = run.signal;
    result.out = std::move(run.out);
    result.err = std::move(run.err);
    result.peakKilobytes = run.peakKilobytes;
    result.processorSeconds = run.processorSeconds;
    return result;
}
