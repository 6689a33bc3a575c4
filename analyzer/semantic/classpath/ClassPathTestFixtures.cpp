// Fixture building for the class-path tests: javac and jar run once per build tree under a file lock.
#include "ClassPathTestFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/file.h>
#include <unistd.h>

#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// Makes the inputs of the class-path tests: classes and jars on disk, and class files put together
// in memory. For the disk part, classPathFixtures takes a file lock, checks a stamp and, when that
// is missing or outdated, has buildFixtures run the shell commands through runCommand; later calls
// in the process get the same static result. For the memory part, minimalClass chains ClassBytes
// calls, each appending to one byte vector.
std::string quote(const std::string& text) { return "'" + text + "'"; }

bool buildFixtures(const std::string& sources, const std::string& out)
{
    // Starting from an empty folder also removes the old stamp, so a build that fails halfway
    // cannot pass for a fresh one.
    fs::remove_all(out);
    fs::create_directories(out + "/classes");
    std::string list;
    for (const auto& entry : fs::recursive_directory_iterator(sources))
        if (entry.path().extension() == ".java")
            list += " " + quote(entry.path().string());
    std::string javac =
        "javac -nowarn --release 8 -d " + quote(out + "/classes") + list + " >" + quote(out + "/javac.log") + " 2>&1";
    if (runCommand(javac) != 0)
        return false;
    std::string pack = "cd " + quote(out + "/classes") + " && jar -c0f " + quote(out + "/stored.jar") +
                       " . && jar -cf " + quote(out + "/deflated.jar") + " .";
    if (runCommand(pack) != 0)
        return false;
    // Class files of today's JDK, taken from its runtime image.
    std::string modules = "$(dirname $(dirname $(readlink -f $(command -v javac))))/lib/modules";
    // modules goes in unquoted, because the shell has to expand its $(...) into a path.
    std::string extract =
        "jimage extract --dir " + quote(out + "/image") +
        " --include 'regex:/java.base/(module-info|java/lang/(Object|String|Comparable|CharSequence|Number|Integer|"
        "Cloneable|Enum|Runnable|Iterable)|java/io/Serializable|java/util/(List|Collection)|java/util/function/"
        "IntSupplier)\\.class' " +
        modules + " >>" + quote(out + "/javac.log") + " 2>&1";
    if (runCommand(extract) != 0)
        return false;
    // Moved out before jdk.jar is packed, so neither the jdk root nor its jar holds
    // module-info.class.
    fs::rename(out + "/image/java.base/module-info.class", out + "/module-info.class");
    fs::rename(out + "/image/java.base", out + "/jdk");
    return runCommand("cd " + quote(out + "/jdk") + " && jar -cf " + quote(out + "/jdk.jar") + " .") == 0;
}

}  // namespace

const ClassPathFixtures& classPathFixtures()
{
    static ClassPathFixtures fixtures;
    static bool built = false;
    if (built)
        return fixtures;
    std::string sources = std::string(BM_SOURCE_DIR) + "/tests/classpath/src";
    std::string out = std::string(BM_BINARY_DIR) + "/classpath-fixtures";
    fs::create_directories(BM_BINARY_DIR);
    // The lock file lies beside the fixture folder, not in it: buildFixtures deletes that folder,
    // and processes locking different files of the same name would not exclude each other.
    int lock = ::open((out + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lock >= 0)
        ::flock(lock, LOCK_EX);
    // Rebuild when a source is newer than the stamp of the last build.
    std::string stamp = out + "/stamp";
    const std::string version = "fixtures 2\n";  // bump when buildFixtures makes something new
    std::string stamped;
    std::getline(std::ifstream(stamp), stamped);
    // getline drops the newline, so it is put back for the comparison. A missing stamp reads as
    // empty text and never matches.
    bool fresh = stamped + "\n" == version;
    // The stamp's time is read only after its text matched, so the file is known to exist.
    if (fresh)
        for (const auto& entry : fs::recursive_directory_iterator(sources))
            if (entry.is_regular_file() && entry.last_write_time() > fs::last_write_time(stamp))
                fresh = false;
    if (!fresh) {
        bool ok = buildFixtures(sources, out);
        if (ok)
            std::ofstream(stamp) << version;
        EXPECT_TRUE(ok) << "javac or jar failed; see " << out << "/javac.log";
    }
    // Closing the descriptor releases the lock, by which time the stamp is written and a waiting
    // process finds the fixtures fresh.
    if (lock >= 0)
        ::close(lock);
    fixtures.classes = out + "/classes";
    fixtures.storedJar = out + "/stored.jar";
    fixtures.deflatedJar = out + "/deflated.jar";
    fixtures.jdkClasses = out + "/jdk";
    fixtures.jdkJar = out + "/jdk.jar";
    fixtures.moduleInfo = out + "/module-info.class";
    // Set after a failed build too, so one process tries the build only once.
    built = true;
    return fixtures;
}

std::string makeTempDir() { return bmtest::TempDir("bm-classpath-").keep(); }

std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int runCommand(const std::string& command)
{
    int status = std::system(command.c_str());
    // A shell that did not exit normally gives -1, which callers testing for 0 take as a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ClassBytes& ClassBytes::u1(unsigned v)
{
    bytes.push_back(static_cast<unsigned char>(v));
    return *this;
}

// The high byte goes first: u2(52) appends 0 and then 52.
ClassBytes& ClassBytes::u2(unsigned v) { return u1(v >> 8).u1(v & 0xFF); }

ClassBytes& ClassBytes::u4(uint32_t v) { return u2(v >> 16).u2(v & 0xFFFF); }

// The length field has two bytes, so text must stay below 65536 bytes.
ClassBytes& ClassBytes::utf8(const std::string& text) { return u1(1).u2(static_cast<unsigned>(text.size())).raw(text); }

ClassBytes& ClassBytes::raw(const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
}

std::vector<unsigned char> minimalClass(const std::string& extraPool, int extraCount)
{
    ClassBytes c;
    // The pool count of a class file is one more than its slots: six entries give 7. extraCount
    // counts slots, not entries, as a long or double takes two.
    c.u4(0xCAFEBABE).u2(0).u2(52).u2(static_cast<unsigned>(7 + extraCount));
    c.utf8("Min").u1(7).u2(1).utf8("java/lang/Object").u1(7).u2(3).utf8("f").utf8("I").raw(extraPool);
    c.u2(0x21).u2(2).u2(4).u2(0);       // access, this, super, no interfaces
    c.u2(1).u2(0x1).u2(5).u2(6).u2(0);  // one field: public f I
    c.u2(0).u2(0);                      // no methods, no attributes
    return c.bytes;
}
