// Files, paths and processes: path texts, directories, removal rules, little-endian primitives, tracking,
// the PATH search and child processes.
#include "u_File.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "IoTestSupport.h"
#include "KVP.h"
#include "Verbose.h"
#include "u_Array.h"
#include "u_Error.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_Process.h"
#include "TempDir.h"
#include "u_TestSupport.h"

namespace {

using bmtest::TempDir;

// Checks the path and class name texts on borderline input: no separator, a leading slash only,
// nothing at all, and names without a package.
TEST(PathTexts, Table)
{
    struct Row {
        const char* input;
        // Without a slash the folder is ".", but "/c" is cut at its only slash and gives an empty
        // text, not "/"; an empty input stays empty.
        const char* dirname;
    } rows[] = {{"a/b/c", "a/b"}, {"c", "."}, {"/c", ""}, {"", ""}};
    for (const Row& row : rows) {
        // _u_dirname edits its argument, so each literal is copied into a writable buffer of
        // exactly its length plus the terminator. For "c" that is two bytes, just enough for ".";
        // for the empty input it is one byte, so a result of "." would not fit there.
        std::string text = row.input;
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        EXPECT_STREQ(_u_dirname(buffer.data()), row.dirname) << row.input;
    }
    EXPECT_STREQ(_u_classnameToPackagePath("a.b.C"), "a/b");
    EXPECT_STREQ(_u_classnameToPackage("a.b.C"), "a.b");
    // A name without a dot has no package and gives null, while _u_classnameWithoutPackage returns
    // such a name whole.
    EXPECT_EQ(_u_classnameToPackage("C"), nullptr);
    EXPECT_EQ(_u_classnameToPackage(nullptr), nullptr);
    EXPECT_STREQ(_u_classnameWithoutPackage("a.b.C"), "C");
    EXPECT_STREQ(_u_classnameWithoutPackage("C"), "C");
    EXPECT_STREQ(_u_classname("x/y/Z.class"), "Z.class");
    // Both separators count: the text is x\y/q\Z, and a cut at the last slash alone would leave
    // q\Z.
    EXPECT_STREQ(_u_classname0("x\\y/q\\Z"), "Z");
    EXPECT_STREQ(_u_basename("/a/b", false), "b");
    EXPECT_STREQ(_u_basename("plain", false), "plain");
}

TEST(Directories, CreateOnceAndList)
{
    TempDir dir;
    std::string deep = dir / "x/y/z";
    // One call makes all three levels. The result says whether something was created, so the
    // repeat below gives false, as do "." and null.
    EXPECT_TRUE(_u_createDirectory(deep.c_str()));
    EXPECT_TRUE(_u_path_exists((dir / "x/y").c_str()));
    // This call takes no path: it answers for the path that _u_path_exists looked at last, so no
    // other path check may come between the two.
    EXPECT_TRUE(_u_path_was_dir());
    EXPECT_FALSE(_u_createDirectory(deep.c_str()));
    EXPECT_FALSE(_u_createDirectory("."));
    EXPECT_FALSE(_u_createDirectory(nullptr));

    iotest::writeFile(dir / "x/file", "1");
    u_CharpArray* names = _u_readdir((dir / "x").c_str());
    ASSERT_NE(names, nullptr);
    std::vector<std::string> listed;
    // The names are copied into strings here because the array is deleted before the test ends.
    for (int i = 0; i < names->size(); ++i)
        listed.push_back(names->at(i));
    // The system lists a folder in no fixed order, so the names are sorted before comparing. Only
    // direct entries count: y appears, the z inside it does not.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"file", "y"}));
    delete names;
    EXPECT_EQ(_u_readdir((dir / "missing").c_str()), nullptr);
}

TEST(Directories, UnlinkRules)
{
    TempDir dir;
    _u_unlink_chk((dir / "missing").c_str());  // a missing file is no failure
    iotest::writeFile(dir / "f", "x");
    _u_unlink_chk((dir / "f").c_str());
    EXPECT_FALSE(_u_path_exists((dir / "f").c_str()));
    // A directory cannot be unlinked: the failure is raised with the path and the system's text.
    _u_mkdir((dir / "d").c_str());
    // EISDIR is the answer of Linux to unlinking a folder; POSIX names EPERM for this case, so the
    // expected text is tied to the platform.
    EXPECT_EQ(iotest::raisedBy([&] { _u_unlink_chk((dir / "d").c_str()); }),
              "unlink: " + (dir / "d") + ": " + strerror(EISDIR));
    // With the host channel active the failure is raised by the "_ec" form, with its own text.
    auto traced = qlatest::runInChild({}, [&] {
        // The channel is switched on in the child only, which keeps it off for the tests that
        // follow in this process. The raised text comes back through the child's standard output.
        Verbose::get("u_Host")->set(true);
        printf("%s\n", iotest::raisedBy([&] { _u_unlink_chk((dir / "d").c_str()); }).c_str());
    });
    EXPECT_EQ(traced.out, "_u_unlink_ec: " + (dir / "d") + ": " + strerror(EISDIR) + "\n");
    // A folder that does not exist is used on purpose: a successful chdir would move the working
    // directory of the whole test process.
    EXPECT_EQ(iotest::raisedBy([&] { _u_chdir((dir / "none").c_str()); }),
              "chdir: " + (dir / "none") + ": " + strerror(ENOENT));
}

TEST(Primitives, LittleEndianWordsAndEndOfFile)
{
    TempDir dir;
    std::string path = dir / "words";
    FILE* out = fopen(path.c_str(), "wb");
    int32_t one = 1, minus = -2;
    int64_t big = 0x0102030405060708LL;
    _u_fwrite_jint(&one, out);
    _u_fwrite_jint(&minus, out);
    _u_fwrite_jlong(&big, out);
    fclose(out);
    // The length 16 is needed because the expected bytes contain zeros; without it the string
    // would end after the first byte. -2 is 0xFFFFFFFE, so its low byte FE comes first.
    EXPECT_EQ(qlatest::readFile(path), std::string("\x01\0\0\0\xfe\xff\xff\xff\x08\x07\x06\x05\x04\x03\x02\x01", 16));

    FILE* in = fopen(path.c_str(), "rb");
    int32_t a = 0, b = 0;
    int64_t c = 0;
    _u_fread_jint(&a, in);
    _u_fread_jint(&b, in);
    _u_fread_jlong(&c, in);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, big);
    int32_t untouched = 77;
    // The reads above took 4 + 4 + 8 bytes, the whole file, so this one meets the end. Only the
    // start of the text is compared.
    std::string text = iotest::raisedBy([&] { _u_fread_jint(&untouched, in); });
    EXPECT_EQ(text.rfind("fread: EOF: ", 0), 0u) << text;
    EXPECT_EQ(untouched, 77);
    char raw[8];
    // The buffer starts with a visible filler, so zeros afterwards prove that the raw read cleared
    // it before failing, unlike the typed read above, which left 77 in place.
    memset(raw, 'x', sizeof raw);
    iotest::raisedBy([&] { _u_fread(raw, 8, in); });
    EXPECT_EQ(std::string(raw, 8), std::string(8, '\0'));
    fclose(in);
}

TEST(WholeFiles, ZipTestAndSizes)
{
    TempDir dir;
    // The escape \x04 ends here only because r is no hex digit; a following letter from a to f
    // would be taken into it and change the signature.
    iotest::writeFile(dir / "a.jar", "PK\x03\x04rest");
    iotest::writeFile(dir / "empty", "");
    iotest::writeFile(dir / "lines", "a\nb\nc\n");
    EXPECT_TRUE(_u_isZipFile((dir / "a.jar").c_str()));
    // A file too short for a signature, a missing file and a null path all answer false instead of
    // raising.
    EXPECT_FALSE(_u_isZipFile((dir / "empty").c_str()));
    EXPECT_FALSE(_u_isZipFile((dir / "none").c_str()));
    EXPECT_FALSE(_u_isZipFile(nullptr));
    EXPECT_EQ(_u_fileNumLines((dir / "lines").c_str()), 3);
    EXPECT_EQ(_u_file_size((dir / "lines").c_str()), 6);
    // A missing file gives -1, a value that cannot be the size of an existing file.
    EXPECT_EQ(_u_file_size((dir / "none").c_str()), -1);
}

TEST(Tracking, ShowListsOpenFiles)
{
    TempDir dir;
    iotest::writeFile(dir / "one", "1");
    iotest::writeFile(dir / "two", "2");
    // Tracking is static state set from the environment, so it is turned on in a child and does
    // not leak into other tests.
    auto child = qlatest::runInChild({{"KOVRA_DIAGNOSTICS_IO", "ON"}}, [&] {
        // This must run before the first open: it reads the variable, and streams opened while
        // tracking is off would not be listed.
        u_File::clinit();
        FILE* first = u_File::_fopen((dir / "one").c_str(), "r");
        FILE* second = u_File::_fopen((dir / "two").c_str(), "r");
        // The stream opened first is closed first, which shows that removal goes by stream and not
        // by order of opening; only "two" may remain in the list.
        u_File::_fclose(first);
        u_File::show();
        u_File::_fclose(second);
        u_File::show();
    });
    EXPECT_EQ(child.out, "u_File: num open files = 1\n\t" + (dir / "two") + "\nu_File: num open files = 0\n");
}

TEST(ReplaceFile, KeepsOldFileWhenRefused)
{
    TempDir dir;
    std::string path = dir / "sub/kept";
    // The folder "sub" does not exist yet, so this first write also has to create it.
    EXPECT_EQ(u_File::replaceFile(path.c_str(), "new", 3), 0);
    EXPECT_EQ(qlatest::readFile(path), "new");
    // Replacing renames a newly written file into place, so the old permissions survive only if
    // they are carried over. 0640 is set explicitly to make a loss visible below.
    chmod(path.c_str(), 0640);
    EXPECT_EQ(u_File::replaceFile(path.c_str(), "newer", 5), 0);
    struct stat status { };
    stat(path.c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // The refusal comes back as an errno value and is not raised; the file inside the folder must
    // be untouched by it.
    EXPECT_EQ(u_File::replaceFile((dir / "sub").c_str(), "x", 1), EISDIR);
    EXPECT_EQ(qlatest::readFile(path), "newer");
}

// Every writer that replaces a whole file (the object file of a path writer, the test-parameters container of
// its two update paths) keeps what stands at the path: a link stays a link and its target takes the file (made
// when missing), a FIFO is written where it stands, a socket is refused with a clear text and stays. A name of
// 255 characters is written like any other.
TEST(ReplaceFile, WritersKeepWhatStandsAtThePath)
{
    TempDir dir;
    // Each writer produces the same bytes on each call, so its output at a plain path can serve as
    // the reference for the link, the FIFO and the long name.
    const struct {
        const char* what;
        std::function<void(const std::string&)> write;
    } writers[] = {
        {"object file",
         [](const std::string& path) {
             // The checks read the path as soon as the lambda returns, so the output has to be
             // finished when out goes out of scope.
             u_ObjectOutput out(path.c_str(), false);
             out.writeInt(42);
         }},
        {"test-case chunk",
         [](const std::string& path) {
             u_ObjectOutput out(path.c_str(), true);
             out.writeInt(42);
         }},
        {"Srt chunk",
         [](const std::string& path) {
             char* data = new char[2]{'o', 'k'};
             // Null means success here; a failure comes back as a text. The data has no
             // terminator, hence the separate length.
             EXPECT_EQ(KVP::updateSrt(path.c_str(), data, 2), nullptr);
         }},
    };
    int n = 0;
    for (const auto& writer : writers) {
        // The stems are 0, 1 and 2 in the temporary folder. The link text, such as "0.target", is
        // relative, so the system resolves it against the link's own folder and the target lands
        // beside the link whatever the working directory is.
        const std::string stem = dir / std::to_string(n++);
        // The link's target does not exist yet: the write creates it (a container is read before it is
        // rewritten, and a file that is no container would be refused).
        ASSERT_EQ(symlink((std::to_string(n - 1) + ".target").c_str(), (stem + ".link").c_str()), 0);
        writer.write(stem + ".link");
        struct stat status { };
        // lstat looks at the link itself; stat would follow it and report the target as a regular
        // file.
        ASSERT_EQ(lstat((stem + ".link").c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << writer.what;
        writer.write(stem + ".direct");
        EXPECT_EQ(qlatest::readFile(stem + ".target"), qlatest::readFile(stem + ".direct")) << writer.what;

        ASSERT_EQ(mkfifo((stem + ".fifo").c_str(), 0600), 0);
        std::string received;
        // Opening a FIFO blocks until the other end is opened too, so the reader needs its own
        // thread, started before the write. It ends when the writer closes, and the join makes
        // "received" safe to read.
        std::thread reader([&] { received = qlatest::readFile(stem + ".fifo"); });
        writer.write(stem + ".fifo");
        reader.join();
        EXPECT_EQ(received, qlatest::readFile(stem + ".direct")) << writer.what;
        ASSERT_EQ(lstat((stem + ".fifo").c_str(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << writer.what;

        // A name of 255 characters, the most a name may have: made, then replaced.
        const std::string longest = dir / std::string(255, static_cast<char>('a' + n - 1));
        // n was already incremented, so the three writers fill the name with a, b and c. At this
        // length a temporary name made by adding a suffix to the target's name would exceed the
        // limit.
        writer.write(longest);
        writer.write(longest);
        EXPECT_EQ(qlatest::readFile(longest), qlatest::readFile(stem + ".direct")) << writer.what;
    }
    // The object files of such names read back.
    for (bool testCases : {false, true}) {
        // The letters follow the order of the writers table: "a" was written with the flag false,
        // "b" with true. Reordering that table would pair a file with the wrong flag.
        const std::string longest = dir / std::string(255, testCases ? 'b' : 'a');
        std::unique_ptr<u_ObjectInput> in(u_ObjectInput::make(longest.c_str(), testCases));
        ASSERT_NE(in, nullptr) << testCases;
        EXPECT_EQ(in->readInt(), 42) << testCases;
    }

    // A socket: the object file is refused with the reason, the container's update returns it.
    const std::string socketPath = dir / "socket";
    int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The field is short, 108 bytes on Linux, and snprintf would cut a longer path, so the
    // temporary folder's path must fit for bind to create the socket at socketPath.
    snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A name of 256 characters: refused as the system refuses it, the error naming the caller's path.
    const struct {
        std::string path;
        const char* reason;
    } refused[] = {
        {socketPath, "not a regular file, a character device or a FIFO"},
        {dir / std::string(256, 'z'), "File name too long"},
    };
    for (const auto& [path, reason] : refused) {
        try {
            u_ObjectOutput out(path.c_str(), false);
            out.writeInt(1);
            // The explicit close keeps a failure at the end of writing inside the try; destructors
            // are noexcept by default and could not pass it on.
            out.close();
            ADD_FAILURE() << "an object file was written at " << path;
        } catch (const u_Error& error) {
            EXPECT_EQ(std::string(error.getMessage()), "fopen (" + path + ", wb): " + reason);
        }
        // The same refusal is returned as text here, and its wording differs: path and mode stand
        // in quotes.
        const char* text = KVP::updateSrt(path.c_str(), new char[1]{'x'}, 1);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), "fopen (\"" + path + "\", \"wb\"): " + reason);
    }
    struct stat status { };
    ASSERT_EQ(lstat(socketPath.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    close(socket);
}

TEST(ProgramSearch, OddPathFindsHome)
{
    TempDir dir;
    _u_createDirectory((dir / "opt/t/bin").c_str());
    iotest::writeFile(dir / "opt/t/bin/tool", "");
    _u_mkdir((dir / "opt/t/bin/folder").c_str());
    // The search has to step over a missing folder and an empty entry before the right one, with a
    // lone newline as a further odd entry behind it.
    auto child = qlatest::runInChild({{"PATH", "/nonexistent::" + (dir / "opt/t/bin") + ":\n:/usr/bin"}}, [&] {
        const char* found = _u_search_path("tool");
        // The search yields the folder holding the program, opt/t/bin, and the home is that
        // folder's parent, opt/t. The entry "folder" lies in the same place but is a directory, so
        // it does not count as a program.
        const char* home = _u_find_home("tool");
        printf("%s|%s|%s|%s\n", found ? found : "(null)", home ? home : "(null)",
               _u_search_path("folder") ? "dir" : "(null)", _u_search_path("nosuch") ? "?" : "(null)");
    });
    EXPECT_EQ(child.out, (dir / "opt/t/bin") + "|" + (dir / "opt/t") + "|(null)|(null)\n");
    // With PATH removed even "sh" is not found: no default list of folders takes its place.
    auto unset = qlatest::runInChild({{"PATH", std::nullopt}},
                                     [] { printf("%s\n", _u_search_path("sh") ? "found" : "(null)"); });
    EXPECT_EQ(unset.out, "(null)\n");
}

TEST(Processes, SpawnTable)
{
    struct Row {
        std::vector<std::string> argv;
        // The exit code or, for a killed process, the signal number: "exit 3" gives 3, and the
        // shell that kills itself with signal 9 gives 9. A program that cannot be started gives 1
        // and a line on standard error.
        int status;
        std::string err;
    } rows[] = {
        {{"true"}, 0, ""},
        {{"sh", "-c", "exit 3"}, 3, ""},
        {{"sh", "-c", "kill -9 $$"}, 9, ""},
        {{"nosuch"}, 1, "execvp: nosuch: No such file or directory\n"},
    };
    for (const Row& row : rows) {
        auto child = qlatest::runInChild({}, [&] {
            std::vector<char*> argv;
            for (const std::string& a : row.argv)
                argv.push_back(const_cast<char*>(a.c_str()));
            // The exec family finds the end of the arguments by this null. The pointers refer to
            // the strings of the row, which outlive the call.
            argv.push_back(nullptr);
            printf("%d\n", _u_spawnvp(argv[0], argv.data(), false));
        });
        EXPECT_EQ(child.out, std::to_string(row.status) + "\n") << row.argv[0];
        EXPECT_EQ(child.err, row.err) << row.argv[0];
    }
}

TEST(Processes, SpawnWaitKill)
{
    char* sleeper[] = {const_cast<char*>("sleep"), const_cast<char*>("30"), nullptr};
    // The call returns without waiting, and 30 seconds leave ample time for the kill to reach a
    // process that is still running.
    int pid = _u_spawn0(sleeper);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(_u_kill(pid), 0);
    // This is the raw wait status, to be taken apart with the W macros, unlike the plain number
    // from _u_spawnvp.
    int status = _u_wait0(pid);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(_u_wait0(pid), -1);  // no longer a child: no wait forever

    char* exiting[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>("exit 4"), nullptr};
    int other = _u_spawn0(exiting);
    EXPECT_EQ(WEXITSTATUS(_u_wait0(other)), 4);
    // The status is raw here too: exit code 5 arrives as 5 * 256 = 1280, and the shift brings back
    // 5.
    EXPECT_EQ(_u_system("exit 5") >> 8, 5);
}

TEST(DynamicLoading, OpenAndLookUp)
{
    // No library is named, so the symbol is looked up among those already loaded into the process.
    EXPECT_NE(_u_dlsym("malloc"), nullptr);
    EXPECT_EQ(_u_dlopen("/nonexistent/lib.so"), nullptr);
    // The plain form returns null for the same path, while this one raises. Only the path at the
    // start is compared, since the rest is the loader's own wording.
    std::string text = iotest::raisedBy([] { _u_dlopen_EC("/nonexistent/lib.so"); });
    EXPECT_EQ(text.rfind("/nonexistent/lib.so: ", 0), 0u) << text;
    EXPECT_STREQ(_u_strerror(ENOENT), strerror(ENOENT));
}

}  // namespace
