// Folders, paths and generated names of the results store: the installation, user, persist and work
// directories, results folders and the files of a class, report files, test-class names and playback names.
#include <cstring>
#include <mutex>
#include <memory>
#include <string>

#include "JB.h"
#include "u_Array.h"
#include "u_Error.h"
#include "u_File.h"
#include "u_Host.h"
#include "u_Misc.h"
#include "u_Process.h"
#include "u_String.h"

// Null until it is first needed or set. Setting it back to null makes the next installationDir()
// search again.
const char* JB::_installationDir = nullptr;
const char* JB::_userDir = nullptr;
// Null until set or first asked for. From then on it is fixed, as setGlobalWorkDir() refuses to
// replace it.
const char* JB::_globalWorkDir = nullptr;
const char* JB::_flagResults = "Default";
// Non-null while a report is open, which is how sopenReportFile() recognises a second open.
FILE* JB::_reportFp = nullptr;

namespace {

// Guards the folders decided once (installation, user, persist, work, test-case folders), the results
// folder flag, the report path and the report file: Java threads and the driver's loop reach them at once.
// Never destroyed.
std::recursive_mutex& pathsMutex()
{
    // The mutex must be recursive because locked functions call each other: persistDir() holds it
    // while userDir() takes it again. A plain mutex would deadlock there. As a function-local
    // static it is also created safely on first use.
    static auto* mutex = new std::recursive_mutex();
    return *mutex;
}

using PathsLock = std::lock_guard<std::recursive_mutex>;

// When non-null, this path overrides the one derived from the class name.
const char* reportPathSet = nullptr;
const char* persistDirectory = nullptr;
// Fixed by the first stcDir() call, whichever work directory that call passes.
const char* testCaseDirectory = nullptr;

// The folder text in native form (the same text on this platform).
const char* nativeFolder(const char* folder)
{
    // The conversion works on a writable buffer, so it gets a copy. The result is interned because
    // the copy is gone when this function returns.
    std::string copy(folder);
    return u_String::unique(_u_pathUnixToNative(copy.data()));
}

// Resolves an optional work directory. With null it may fix the global one as a side effect,
// through getGlobalWorkDir().
const char* work(const char* given) { return given ? given : JB::getGlobalWorkDir(); }

// Path of a file in the class's folder, under the current results folder and the global work
// directory.
const char* fileOfClass(const char* name, const char* className)
{
    return JB::sfullPath(name, className, nullptr, nullptr);
}

}  // namespace

void JB::checkClassName(const char* className)
{
    // Class names become parts of paths, so a separator or ".." could lead out of the results
    // folder: "a.B" passes, "a/b" and "a..b" are refused. The null test comes first because
    // strchr() and strstr() need a real string.
    if (className == nullptr || *className == '\0' || std::strchr(className, '/') != nullptr ||
        std::strstr(className, "..") != nullptr)
        _u_error("not a Java class name: \"%s\"", _u_strnull(className));
}

// --- directories -------------------------------------------------------------------------------------

const char* JB::installationDir()
{
    PathsLock lock(pathsMutex());
    if (_installationDir == nullptr) {
        // Finds the directory from the location of the program kovra2x: with <dir>/bin on PATH and
        // kovra2x in it, the answer is <dir>. The result is kept, so the search is not repeated.
        _installationDir = _u_find_home("kovra2x");
        if (_installationDir == nullptr)
            _u_error("%s", "cannot find the installation directory");
    }
    _verbose.out("installationDir () -> %s\n", _installationDir);
    return _installationDir;
}

void JB::setInstallationDir(const char* dir)
{
    PathsLock lock(pathsMutex());
    _installationDir = dir ? u_String::unique(dir) : nullptr;
    _verbose.out("setInstallationDir (%s)\n", _u_strnull(dir));
}

const char* JB::libDir() { return u_String::printf("%s%cclasses%ckovra.zip", installationDir(), '/', '/'); }

const char* JB::userDir()
{
    PathsLock lock(pathsMutex());
    if (_userDir == nullptr) {
        // KOVRA_USER_DIR is used as given. Otherwise the folder is .kovra_linux below HOME, and
        // without HOME there is no fallback, so an error is raised.
        if (const char* dir = _u_getenv("KOVRA_USER_DIR")) {
            _userDir = u_String::unique(dir);
        } else {
            const char* home = _u_getenv("HOME");
            if (home == nullptr)
                _u_error("%s", "environment variable HOME is not set");
            _userDir = u_String::printf("%s%c.kovra%s", home, '/', "_linux");
        }
    }
    return _userDir;
}

const char* JB::persistDir()
{
    PathsLock lock(pathsMutex());
    // Derived from the user directory, not the work directory, so setGlobalWorkDir() does not move
    // it.
    if (persistDirectory == nullptr)
        persistDirectory = u_String::printf("%s%cpersist", userDir(), '/');
    return persistDirectory;
}

const char* JB::getGlobalWorkDir()
{
    PathsLock lock(pathsMutex());
    // The default is stored, not just returned, so that paths handed out earlier and later agree
    // on one work directory.
    if (_globalWorkDir == nullptr)
        _globalWorkDir = userDir();
    return _globalWorkDir;
}

void JB::setGlobalWorkDir(const char* dir)
{
    PathsLock lock(pathsMutex());
    // A second set, or one after getGlobalWorkDir() has chosen the default, leaves the directory
    // unchanged. Callers must therefore set it before asking for a path that depends on it.
    if (!U_ASSERT(_globalWorkDir == nullptr))
        return;
    _globalWorkDir = dir ? u_String::unique(dir) : nullptr;
}

const char* JB::resultsDir(const char* workDir) { return u_String::printf("%s%cresults", work(workDir), '/'); }

const char* JB::scriptsDir() { return u_String::printf("%s%cs", getGlobalWorkDir(), '/'); }

const char* JB::stubsPath(const char* x)
{
    if (x != nullptr)
        U_NYI("JB::stubsPath");
    return u_String::printf("%s%s", persistDir(), "wbstubs.txt");
}

// With work directory "/w", a null dir gives "/w/a" and "d" gives "/w/a/d".
const char* JB::atcDir(const char* dir, const char* workDir)
{
    if (dir == nullptr)
        return u_String::printf("%s%ca", work(workDir), '/');
    return u_String::printf("%s%ca%c%s", work(workDir), '/', '/', dir);
}

const char* JB::stcDir(const char* workDir)
{
    PathsLock lock(pathsMutex());
    // Only the first call uses workDir: after "/w", a call with "/v" still gets "/w/tmp/c/". The
    // text ends in a slash, and the callers append to it directly.
    if (testCaseDirectory == nullptr)
        testCaseDirectory = u_String::printf("%s%ctmp%cc%c", work(workDir), '/', '/', '/');
    return testCaseDirectory;
}

// --- results folders ---------------------------------------------------------------------------------

void JB::setFlagResults(const char* folder)
{
    PathsLock lock(pathsMutex());
    if (!U_ASSERT(folder != nullptr))
        return;
    // Interned by nativeFolder(), so the caller's buffer may go away.
    _flagResults = nativeFolder(folder);
}

const char* JB::getFlagResults()
{
    PathsLock lock(pathsMutex());
    return _flagResults;
}

const char* JB::resultsDirForFolder(const char* folder, const char* workDir)
{
    PathsLock lock(pathsMutex());
    const char* name = nativeFolder(folder ? folder : _flagResults);
    const size_t length = std::strlen(name);
    // Without a work directory, an absolute folder or one with something after "./" or "../" is
    // used as it stands. The length checks exclude the bare prefixes: "./out" is returned
    // unchanged, while "./" becomes <work>/results/./. With a work directory the folder goes below
    // its results in each case, so "/abs" and "/w" give "/w/results//abs".
    if (workDir == nullptr &&
        (name[0] == '/' || (length >= 3 && _u_startsWith(name, "./")) || (length >= 4 && _u_startsWith(name, "../"))))
        return name;
    return u_String::printf("%s%c%s", resultsDir(workDir), '/', name);
}

const char* JB::resultsDirForClass(const char* className, const char* folder, const char* workDir)
{
    checkClassName(className);
    return u_String::printf("%s%c%s.rst", resultsDirForFolder(folder, workDir), '/', className);
}

// Joins results folder, class folder and file name: "kv0", "a.B", "F" and "/w" give
// "/w/results/F/a.B.rst/kv0". Only the class name is checked, so callers answer for the name they
// pass.
const char* JB::sfullPath(const char* name, const char* className, const char* folder, const char* workDir)
{
    checkClassName(className);
    const char* path =
        u_String::printf("%s%c%s.rst%c%s", resultsDirForFolder(folder, workDir), '/', className, '/', name);
    _verbose.out("sfullPath (..., %s, %s) -> %s\n", _u_strnull(folder), _u_strnull(workDir), path);
    return path;
}

const char* JB::skv0Path(const char* className, const char* folder, const char* workDir)
{
    return sfullPath("kv0", className, folder, workDir);
}

const char* JB::stkvPath(const char* className, const char* folder, const char* workDir)
{
    return sfullPath("tkv", className, folder, workDir);
}

const char* JB::smetricsPath(const char* className, const char* folder, const char* workDir)
{
    return sfullPath("metrics", className, folder, workDir);
}

const char* JB::scovPath(const char* className) { return fileOfClass("cov", className); }

const char* JB::shtmlPath(int n, const char* className)
{
    // Checked before the name is formatted, because className is also part of the file name and
    // must not reach %s as null. For 3 and "a.B" the file is a.B_3.html.
    checkClassName(className);
    return fileOfClass(u_String::printf("%s_%d.html", className, n), className);
}

const char* JB::srecPath(int n, const char* className)
{
    checkClassName(className);
    return fileOfClass(u_String::printf("%s_%d.rec", className, n), className);
}

const char* JB::sstcPath(const char* className, const char* prefix, const char* workDir)
{
    const char* name = prefix ? u_String::printf("%sstc", prefix) : "stc";
    return sfullPath(name, className, nullptr, workDir);
}

const char* JB::satcPath(const char* className, const char* dir, const char* workDir)
{
    checkClassName(className);
    return u_String::printf("%s%c%s.atc", atcDir(dir, workDir), '/', className);
}

const char* JB::stkvRulesOffPath(const char* x, const char* workDir)
{
    // No separator is written after stcDir(), whose text already ends in one: "x" gives
    // "/w/tmp/c/x/ruleson.tkv".
    return u_String::printf("%s%s%cruleson.tkv", stcDir(workDir), _u_strnull(x), '/');
}

const char* JB::stkvOvrcPath(const char* x, const char* workDir)
{
    return u_String::printf("%s%s", stcDir(workDir), _u_strnull(x));
}

// Removes the files in a class's results folder and then the folder itself. True means a removal
// failed; a null class name or a folder that cannot be read gives false, as there is nothing to
// remove.
bool JB::cleanJBFiles(const char* className, const char* folder, const char* workDir)
{
    if (className == nullptr)
        return false;
    std::unique_ptr<u_CharpArray> entries(_u_readdir(resultsDirForClass(className, folder, workDir)));
    if (!entries)
        return false;
    bool failed = false;
    // The removal stands before "|| failed" so that it runs for each entry even after an earlier
    // one failed. With the operands swapped, the first failure would skip the rest.
    for (int i = 0; i < entries->size(); ++i)
        failed = _u_unlink_ec(sfullPath(entries->at(i), className, folder, workDir)) || failed;
    // Works just on an empty folder, so a file or subfolder left behind by the loop makes this
    // step fail too.
    failed = _u_rmdir_ec(resultsDirForClass(className, folder, workDir)) || failed;
    return failed;
}

// --- report file -------------------------------------------------------------------------------------

void JB::setReportPath(const char* path)
{
    PathsLock lock(pathsMutex());
    reportPathSet = path ? u_String::unique(path) : nullptr;
}

const char* JB::sreportPath(const char* className, bool relative)
{
    PathsLock lock(pathsMutex());
    // An explicit path wins in both the relative and the full form, and before the class name is
    // checked or used.
    if (reportPathSet)
        return reportPathSet;
    checkClassName(className);
    if (relative)
        return u_String::printf("kovra%c%s.rep", '/', className);
    return fileOfClass(u_String::printf("%s.rep", className), className);
}

FILE* JB::sopenReportFile(const char* className, const char* mode)
{
    PathsLock lock(pathsMutex());
    // One report may be open at a time. A second open returns null and leaves the first one
    // untouched.
    if (!U_ASSERT(_reportFp == nullptr))
        return nullptr;
    _reportFp = u_File::_fopenCP_chk(sreportPath(className, false), mode);
    return _reportFp;
}

void JB::scloseReportFile(const char*)
{
    PathsLock lock(pathsMutex());
    // Closing with no report open does nothing. Resetting the pointer is what allows the next
    // open.
    if (_reportFp)
        u_File::_fclose(_reportFp);
    _reportFp = nullptr;
}

// --- generated names ---------------------------------------------------------------------------------

const char* JB::stcPlainClassName(const char* prefix, const char* className)
{
    // Drops the package: "T" and "p.q.C" give "kv63__T_C".
    return u_String::printf("kv63__%s_%s", _u_strnull(prefix), _u_strnull(_u_classnameWithoutPackage(className)));
}

const char* JB::stcClassName(const char* prefix, const char* className)
{
    // The package is kept in front: "T" and "p.C" give "p.kv63__T_C". Without a package there must
    // be no leading dot, hence the separate branch.
    const char* package = _u_classnameToPackage(className);
    if (package == nullptr || *package == '\0')
        return u_String::printf("kv63__%s_%s", _u_strnull(prefix), _u_strnull(className));
    return u_String::printf("%s.%s%s_%s", package, "kv63__", _u_strnull(prefix),
                            _u_strnull(_u_classnameWithoutPackage(className)));
}

const char* JB::stcPathTo(const char* sub, const char* className, const char* prefix, const char* suffix,
                          const char* workDir)
{
    checkClassName(className);
    // Starts from the folder text with its trailing slash, then adds sub and the package folders.
    // For "p.q.C", "T" and ".java" without sub the result is "/w/tmp/c//p/q/kv63__T_C.java"; the
    // doubled slash is harmless to the file system.
    std::string path = stcDir(workDir);
    if (sub)
        path += sub;
    const char* packagePath = _u_classnameToPackagePath(className);
    if (packagePath && *packagePath)
        path += std::string("/") + packagePath;
    return u_String::printf("%s%c%s%s", path.c_str(), '/', stcPlainClassName(prefix, className), _u_strnull(suffix));
}

// The fixed identifiers are interned once and that same text is returned ever after: the store compares
// texts by identity.
const char* JB::stcMethodName()
{
    static const char* const name = u_String::unique("kv63__method");
    return name;
}
const char* JB::stcThisObject()
{
    static const char* const name = u_String::unique("kv63__thisObject");
    return name;
}
const char* JB::stcUniqueID(const char* s) { return u_String::printf("kv63__%s", _u_strnull(s)); }
const char* JB::stcMethodSignature()
{
    static const char* const name = u_String::unique("()V");
    return name;
}
const char* JB::stcClassInitializationID()
{
    static const char* const name = u_String::unique("CI");
    return name;
}
const char* JB::stcThisObjectID()
{
    static const char* const name = u_String::unique("TO");
    return name;
}
const char* JB::stcExplicitTestCaseID(int n) { return u_String::printf("UD%d", n); }
const char* JB::stcExplicitTestCasesID()
{
    static const char* const name = u_String::unique("UD_ETC");
    return name;
}
const char* JB::stcMethodInputsID()
{
    static const char* const name = u_String::unique("UD_MI");
    return name;
}
const char* JB::stcRestrictedInputsID()
{
    static const char* const name = u_String::unique("A_RI");
    return name;
}
// Returns the first text interned, so it can be compared by identity like the fixed identifiers;
// null stays null.
const char* JB::stcPrePostConditionID(const char* a, const char*) { return a ? u_String::unique(a) : nullptr; }
const char* JB::stcReportUREID()
{
    static const char* const name = u_String::unique("ReportURE");
    return name;
}
const char* JB::stcPerformARTID()
{
    static const char* const name = u_String::unique("PerformART");
    return name;
}
const char* JB::stcExecuteAutomaticID()
{
    static const char* const name = u_String::unique("ExecuteAutomatic");
    return name;
}
const char* JB::stcExecuteUserDefinedID()
{
    static const char* const name = u_String::unique("ExecuteUserDefined");
    return name;
}
const char* JB::vmStubCallID()
{
    static const char* const name = u_String::unique("VMStubCall");
    return name;
}

// --- playback names ----------------------------------------------------------------------------------

const char* UI::modulePlaybackClassName() { return "Main"; }

const char* UI::modulePlaybackClassFile(int n) { return u_String::printf("src%d%cMain.java", n, '/'); }

const char* UI::moduleStubFile(const char* name, int n)
{
    return u_String::printf("src%d%cstubs%c%s.java", n, '/', '/', _u_strnull(name));
}

const char* UI::modulePlaybackSrcDir(int n) { return u_String::printf("src%d", n); }

const char* UI::displayPath(const char* path)
{
    // Outside a regression run the caller's own pointer comes back, so its lifetime is that of the
    // argument. Otherwise the result is a separate interned text.
    if (path == nullptr || !_u_runningRtest())
        return path;
    std::string copy(path);
    return u_String::unique(_u_pathToUnix(copy.data()));
}
