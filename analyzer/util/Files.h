// Static file services: a thin, flag-returning layer over the platform's file and process calls (questions
// about files, name parts, link resolution, remove/rename/mkdir, temporary names, running commands).
// Nothing here throws; apart from absPath (over-long name) and exec without RETURN_ERRORS, nothing ends
// the program: failures come back through the result and errno.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class Files {
public:
    static const char* separator;  // "/"
    static int _lastExecExitCode;  // exit code of the last exec (0 at start)

    // Flags of exec, combined with "or".
    enum {
        NONE = 0x000,
        RETURN_ERRORS = 0x001,  // failure returns false instead of ending the program
        TRAP_STDOUT = 0x002,    // child's standard output into the capture file
        TRAP_STDERR = 0x004,    // child's standard error into the capture file
        TRAP_OUTPUT = 0x006,
        CLOSE_STDOUT = 0x008,
        CLOSE_STDERR = 0x010,
        KEEP_OUTPUT = 0x020,        // the capture file is kept and its name handed back
        OUTPUT_ON_ERROR = 0x040,    // on failure the captured output goes to standard error
        OUTPUT_ON_SUCCESS = 0x080,  // on success likewise
        ECHO_COMMAND = 0x100,       // command line written to standard output first
    };

    // File questions.
    static bool exists(const char* name);
    static bool exists(std::string name);
    static bool isDir(const char* name);
    static bool isDir(std::string name);
    static bool isWriteable(const char* name);
    static bool isWriteable(std::string name);
    // Why a file that the user names cannot be read whole: 0 when it is a regular file of at most limit
    // bytes that opens for reading; else an errno value (EISDIR for a directory), notRegularFile (a device,
    // a FIFO or a socket, whose reading may block or never end) or tooLarge. Nothing is read.
    static constexpr int notRegularFile = -1;
    static constexpr int tooLarge = -2;
    static constexpr int64_t noLimit = INT64_MAX;
    static int readError(const std::string& name, int64_t limit = noLimit);
    // The reason for an answer of readError or readText, as a message shows it after the file's name: the
    // system's text ("Is a directory" for a folder), "not a regular file", "is a socket", "is a block
    // device" or "larger than 16 MiB".
    static std::string readErrorText(int error, int64_t limit);
    // Opens a file for reading as readError checks it, without blocking on a FIFO: the descriptor (the
    // caller closes it), or -1 with error set. The file's size at the time goes to size.
    static int openRegular(const std::string& name, int64_t limit, int& error, int64_t& size);
    // Reads the whole file into out after the checks of readError; a file that grows past limit while it
    // is read is refused as tooLarge. 0, or the error with out empty. At most limit + 1 bytes are taken in.
    static int readWhole(const std::string& name, int64_t limit, std::string& out);

    // Text inputs a user names (argument files, option files, lists) are read from whatever can be read,
    // as cat reads them: a regular file, a pipe (also as /dev/fd/N or /dev/stdin), a FIFO (whose open
    // waits for a writer) or a character device. A folder, a socket or a block device is refused.
    static constexpr int isFolder = -3;
    static constexpr int isSocket = -4;
    static constexpr int isBlockDevice = -5;
    // What a text was read from: its device and inode, and whether it is a regular file (one that a
    // second read gives again; a pipe is empty after the first).
    struct TextSource {
        uint64_t device = 0;
        uint64_t inode = 0;
        bool regular = false;
    };
    // Reads the whole text of name, counting the bytes as they come in: past limit bytes the answer is
    // tooLarge, with out holding the first limit + 1 bytes when keepPrefix (else empty); nothing more is
    // taken in. 0; an errno value when the open or a read fails; isFolder, isSocket or isBlockDevice.
    // source, when given, receives what was opened.
    static int readText(const std::string& name, int64_t limit, std::string& out, TextSource* source = nullptr,
                        bool keepPrefix = false);
    static long getSize(std::string name);        // -1 when stat fails
    static long getModifyTime(std::string name);  // seconds since the epoch, -1 when stat fails
    static bool testenv(const char* name);
    static bool testenv(std::string name);
    static std::string getenv(std::string name);  // "" when unset
    static int setenv(const char* name, const char* value, int overwrite);
    static std::string syserr_message();  // strerror(errno)
    static const char* arch();            // "RH_linux62"
    static std::string cwd();             // read now with getcwd; "" when it cannot be read
    static int getpid();
    static char** environlist();

    // Name operations (no file-system access).
    static const char* basename(const char* name);  // just past the last "/"
    static char* basename(char* name);
    // Last element (the first character is never taken as a separator), suffix removed.
    static std::string basename(std::string name, std::string suffix = "");
    static std::string dirname(std::string name);
    static const char* firstSeparator(const char* name);
    static char* firstSeparator(char* name);
    static bool trimPath(char* name);  // removes one trailing "/"
    static void trimPath(std::string& name);
    static bool splitExtension(std::string name, std::string& root, std::string& extension);
    static bool compare(const char* a, const char* b);
    static bool compare(std::string a, std::string b);
    static std::string absPath(std::string name);
    // The path with "." components removed, each ".." folded with the component before it and a trailing
    // separator dropped, as text: links are not looked at ("a/lnk/.." is "a"). An absolute path keeps no
    // ".."; a relative one keeps those it cannot fold, and an empty result is ".".
    static std::string foldPath(const std::string& path);

    // File identity and links.
    static bool sameFileName(std::string a, std::string b);
    // The device and inode numbers of what name stands for (links followed); false when it cannot be
    // stat'ed.
    static bool fileId(const std::string& name, uint64_t& device, uint64_t& inode);
    // Target of a symbolic link, cleaned; name itself when it is no link. A chain is followed at most 40
    // links deep (a cycle ends there).
    static std::string readlink(std::string name, bool recursive);

    // Actions.
    static bool unlink(const char* name);
    static bool unlink(std::string name);
    static bool chmod(const char* name, int mode);
    static bool chmod(std::string name, int mode);
    static bool rename(const char* from, const char* to);  // falls back to copy across file systems
    static bool rename(std::string from, std::string to);
    static bool mkdir(std::string dir);  // with missing parents; true when dir is a directory after
    // Unique name from a pattern ending in "XXXXXX": the file is created (empty, mode 0600) atomically.
    // "" when no name can be made.
    static std::string mktemp(std::string pattern);
    // Same for a directory (mode 0700).
    static std::string mkdtemp(std::string pattern);
    static void sleep(unsigned seconds);
    static void msleep(unsigned milliseconds);

    // Command execution.
    static int system(const char* command);  // through the shell: only for a whole command line
    static int system(std::string command);
    // Runs args[0] (looked up on PATH) with args, never through a shell. True when it exited with 0.
    static bool exec(const std::vector<std::string>& args, int flags);
    // outputFile receives the capture file's name when output is captured (in the temporary directory).
    static bool exec(const std::vector<std::string>& args, int flags, std::string& outputFile);
    static std::string dumpShellCommand(const std::vector<std::string>& args);
    static void dump(std::string path, std::ostream& out);
};

// The flags of exec as text: "NONE", or RETURN_ERRORS TRAP_OUTPUT OUTPUT_ON_ERROR OUTPUT_ON_SUCCESS
// KEEP_OUTPUT as set, separated by spaces.
std::string _dumpFlags(int flags);
