// Files, descriptors, directories and path texts of the native libraries.
#include "u_File.h"
#include "u_Process.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "HostTrace.h"
#include "PathWrite.h"
#include "u_Array.h"
#include "u_Error.h"
#include "u_HashTable.h"
#include "u_Host.h"
#include "u_Output.h"
#include "u_String.h"

U_OBJECT_IMPL_NOCOPY(u_FileInfo, u_Object)

u_FileInfo::u_FileInfo(const char* path) : _path(path ? strdup(path) : nullptr) { }

// The path is the constructor's strdup copy, hence free and not delete; free accepts the null left
// by a null path.
u_FileInfo::~u_FileInfo() { free(_path); }

bool u_File::_tracking = false;
// Atomic because _fopen and _fclose change it outside the table's lock. It moves only while
// tracking is on.
std::atomic<int> u_File::_numOpen{0};
std::atomic<int> u_File::_maxOpen{0};
// Maps an open stream to its u_FileInfo. It stays null until clinit turns tracking on.
u_HashTable* u_File::_table = nullptr;

void u_File::clinit()
{
    // Must run before the first _fopen: with tracking on, _fclose lowers the count for every
    // stream it gets, also for one opened before. The value has to be exactly "ON", and a repeated
    // call keeps the existing table.
    const char* value = _u_getenv("KOVRA_DIAGNOSTICS_IO");
    if (value != nullptr && strcmp(value, "ON") == 0) {
        _tracking = true;
        if (_table == nullptr)
            _table = new u_HashTable(2);
    }
}

void u_File::clend()
{
    if (_tracking)
        show();
}

int u_File::openFiles() { return _numOpen; }

void u_File::show()
{
    _u_printf("u_File: num open files = %d\n", _numOpen.load());
    if (_table == nullptr)
        return;
    // The lock is held for the whole walk, because _fopen and _fclose on other threads change the
    // table under the same lock.
    _table->LOCK();
    u_Enumeration* values = _table->elements();
    while (values->hasMoreElements()) {
        auto* info = static_cast<u_FileInfo*>(values->nextElement());
        if (info != nullptr)
            _u_printf("\t%s\n", info->path());
    }
    delete values;
    _table->UNLOCK();
}

FILE* u_File::_fopen(const char* path, const char* mode)
{
    FILE* stream = fopen(path, mode);
    if (stream != nullptr && _tracking) {
        _table->LOCK();
        _table->put(stream, new u_FileInfo(path));
        _table->UNLOCK();
        int open = ++_numOpen;
        // Raises the maximum without a lock. A failed exchange loads the current value into seen:
        // with open 5 and seen 3, another thread storing 6 makes the exchange fail, seen becomes 6
        // and the loop ends with 6 kept.
        for (int seen = _maxOpen.load(); open > seen && !_maxOpen.compare_exchange_weak(seen, open);) { }
    }
    return stream;
}

int u_File::_fclose(FILE* stream)
{
    if (stream == nullptr)
        return 0;
    if (_tracking) {
        --_numOpen;
        // The entry is taken out before fclose. Once the stream is closed, another thread's fopen
        // may get the same address, and a late removal would drop the new stream's entry.
        _table->LOCK();
        auto* info = static_cast<u_FileInfo*>(_table->get(stream));
        _table->remove(stream);
        _table->UNLOCK();
        delete info;
    }
    return fclose(stream);
}

FILE* u_File::_fopen_chk(const char* path, const char* mode)
{
    FILE* stream = _fopen(path, mode);
    if (stream == nullptr)
        _u_error("fopen (%s, %s): %s", path, mode, _u_strerror(-1));
    return stream;
}

namespace {

void createParentOf(const char* path)
{
    // _u_dirname writes into its argument, so it gets a copy. A path without a slash gives ".",
    // for which nothing is created. The result is ignored here; a folder that could not be made
    // shows when the file itself is opened.
    std::string copy = path;
    _u_createDirectory(_u_dirname(copy.data()));
}

}  // namespace

FILE* u_File::_fopenCP(const char* path, const char* mode)
{
    createParentOf(path);
    return _fopen(path, mode);
}

FILE* u_File::_fopenCP_chk(const char* path, const char* mode)
{
    createParentOf(path);
    return _fopen_chk(path, mode);
}

int u_File::replaceFile(const char* path, const void* data, size_t length)
{
    // The parent folders are made only for a path that names nothing yet (a link's target folder is its own).
    struct stat status { };
    // lstat looks at the link itself, so a link whose target is missing counts as existing and no
    // folder is made for it.
    if (::lstat(path, &status) != 0)
        createParentOf(path);
    return pathwrite::replaceContent(path, data, length);
}

// The described text is a temporary that ends with this statement, so u_String::unique supplies
// the pointer that is returned.
const char* u_File::replaceFailure(int error) { return u_String::unique(pathwrite::describe(error).c_str()); }

// --- little-endian primitives ----------------------------------------------------------------------

namespace {

void readItem(void* buf, unsigned n, FILE* stream)
{
    if (n == 0)
        return;
    // Asks for one item of n bytes, not n items of one, so a short read counts as 0 and raises
    // like a complete failure. The caller never has to deal with a part of the data.
    if (fread(buf, n, 1, stream) != 1) {
        if (feof(stream))
            _u_perror("fread: EOF");
        _u_perror("fread");
    }
}

void writeItem(const void* buf, unsigned n, FILE* stream)
{
    if (n == 0)
        return;
    if (fwrite(buf, n, 1, stream) != 1)
        _u_perror("fwrite");
}

void storeLittle(unsigned char* bytes, uint64_t value, int n)
{
    // Lowest byte first, whatever the byte order of the machine: 0x0102 with n = 4 is stored as 02
    // 01 00 00.
    for (int i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint64_t loadLittle(const unsigned char* bytes, int n)
{
    uint64_t value = 0;
    // The byte is widened before the shift; as an int it could not be shifted by the 32 bits or
    // more that the upper half of a 64-bit value needs.
    for (int i = 0; i < n; ++i)
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return value;
}

}  // namespace

void _u_fread(void* buf, unsigned n, FILE* stream)
{
    if (n == 0)
        return;
    // Cleared first, so that after a failed read the bytes that did not arrive are zero and not
    // leftovers of the caller.
    memset(buf, 0, n);
    readItem(buf, n, stream);
}

void _u_fwrite(const void* buf, unsigned n, FILE* stream) { writeItem(buf, n, stream); }

// Typed words: read whole before the destination changes, so a failed read leaves it as it was.
template <class T, class Bits> void readLittle(T* value, FILE* stream)
{
    // The memcpy below copies sizeof(T) bytes out of bits, so a smaller Bits would be read past
    // its end.
    static_assert(sizeof(T) == sizeof(Bits));
    unsigned char bytes[sizeof(T)];
    readItem(bytes, sizeof(T), stream);
    Bits bits = static_cast<Bits>(loadLittle(bytes, sizeof(T)));
    memcpy(value, &bits, sizeof(T));
}

template <class T, class Bits> void writeLittle(const T* value, FILE* stream)
{
    static_assert(sizeof(T) == sizeof(Bits));
    // Goes through the bit pattern, so a float or double comes back bit for bit. For example 1.0f
    // has the bits 0x3F800000 and is written as 00 00 80 3F.
    Bits bits;
    memcpy(&bits, value, sizeof(T));
    unsigned char bytes[sizeof(T)];
    storeLittle(bytes, bits, sizeof(T));
    writeItem(bytes, sizeof(T), stream);
}

void _u_fread_jint(int32_t* value, FILE* stream) { readLittle<int32_t, uint32_t>(value, stream); }
void _u_fwrite_jint(const int32_t* value, FILE* stream) { writeLittle<int32_t, uint32_t>(value, stream); }
void _u_fread_jfloat(float* value, FILE* stream) { readLittle<float, uint32_t>(value, stream); }
void _u_fwrite_jfloat(const float* value, FILE* stream) { writeLittle<float, uint32_t>(value, stream); }
void _u_fread_jlong(int64_t* value, FILE* stream) { readLittle<int64_t, uint64_t>(value, stream); }
void _u_fwrite_jlong(const int64_t* value, FILE* stream) { writeLittle<int64_t, uint64_t>(value, stream); }
void _u_fread_jdouble(double* value, FILE* stream) { readLittle<double, uint64_t>(value, stream); }
void _u_fwrite_jdouble(const double* value, FILE* stream) { writeLittle<double, uint64_t>(value, stream); }

// --- stream operations -----------------------------------------------------------------------------

unsigned _u_fwrite(const void* data, unsigned size, unsigned count, FILE* stream)
{
    size_t written = fwrite(data, size, count, stream);
    // Unlike the form without a count, this one raises only when no item at all was written. A
    // shorter count is returned, so the caller has to compare it with what it asked for.
    if (written == 0)
        _u_perror("fwrite");
    return static_cast<unsigned>(written);
}

unsigned _u_fread(void* buf, unsigned size, unsigned count, FILE* stream)
{
    hostTrace("_u_fread (ptr = 0x%lx, size = %d, nitems = %d, stream = 0x%lx\n",
              static_cast<unsigned long>(reinterpret_cast<uintptr_t>(buf)), size, count,
              static_cast<unsigned long>(reinterpret_cast<uintptr_t>(stream)));
    size_t got = fread(buf, size, count, stream);
    // As with the counted write, a partial read is returned as its number of items, and end of
    // file raises only when nothing was read.
    if (got == 0) {
        if (feof(stream))
            _u_perror("fread: EOF");
        _u_perror("fread");
    }
    return static_cast<unsigned>(got);
}

int _u_fseek(FILE* stream, long offset, int whence)
{
    int result = fseek(stream, offset, whence);
    if (result == -1)
        _u_perror("fseek");
    return result;
}

int _u_fflush(FILE* stream)
{
    int result = fflush(stream);
    if (result == -1)
        _u_perror("fflush");
    return result;
}

int _u_fstat(int fd, struct stat* buf)
{
    int result = fstat(fd, buf);
    if (result == -1)
        _u_perror("fstat");
    return result;
}

void _u_rewind(FILE* stream) { rewind(stream); }
char* _u_fgets(char* buf, int n, FILE* stream) { return fgets(buf, n, stream); }
int _u_fputs(const char* text, FILE* stream) { return fputs(text, stream); }
int _u_puts(const char* text) { return puts(text); }
int _u_putchar(int c) { return putchar(c); }
// Returns the result of fflush to the caller, where _u_fflush raises on failure.
int _u_flush(FILE* stream) { return fflush(stream); }
int _u_fileno(FILE* stream) { return fileno(stream); }

// --- whole files -----------------------------------------------------------------------------------

char* _u_file_to_buffer(FILE* stream, int& length)
{
    struct stat status { };
    _u_fstat(fileno(stream), &status);
    long position = ftell(stream);
    if (position == -1)
        _u_perror("ftell");
    // Reads from the current position, not from the start: a file of 100 bytes at position 40
    // gives 60. A position past the end gives 0, not a negative length.
    long long rest = static_cast<long long>(status.st_size) - position;
    if (rest < 0)
        rest = 0;
    if (rest > INT_MAX)
        _u_error("%s", "file too large");
    length = static_cast<int>(rest);
    // The caller owns the block and releases it with delete[]. An empty rest still gets a block of
    // one byte, so the result is not null; otherwise the block is exactly length bytes, with no
    // closing zero for use as a C string.
    char* block = new char[length > 0 ? length : 1]();
    try {
        _u_fread(block, static_cast<unsigned>(length), stream);
    } catch (...) {
        // _u_fread raises when fewer bytes arrive than fstat promised, for instance when the file
        // shrinks in between. The block has no owner yet and would be lost.
        delete[] block;
        throw;
    }
    return block;
}

void _u_buffer_to_file(const char* path, const void* data, int length)
{
    FILE* stream = u_File::_fopen_chk(path, "wb");
    // A length of zero or less leaves the file empty, and a negative one is kept from becoming a
    // huge size_t.
    if (length > 0) {
        ssize_t ignored = ::write(fileno(stream), data, static_cast<size_t>(length));
        (void)ignored;
    }
    u_File::_fclose(stream);
}

int _u_fileNumLines(const char* path)
{
    FILE* stream = u_File::_fopen(path, "r");
    // A file that cannot be opened gives 0, the same as an empty one.
    if (stream == nullptr)
        return 0;
    char line[255];
    int count = 0;
    while (fgets(line, sizeof line, stream) != nullptr)
        ++count;
    u_File::_fclose(stream);
    return count;
}

long _u_file_size(const char* path)
{
    struct stat status { };
    // -1 marks a failure, so it cannot be mistaken for an empty file. Links are followed.
    if (::stat(path, &status) != 0)
        return -1;
    return static_cast<long>(status.st_size);
}

bool _u_isZipFile(const char* path)
{
    if (path == nullptr)
        return false;
    FILE* stream = u_File::_fopen(path, "rb");
    if (stream == nullptr)
        return false;
    char head[2];
    // Looks at the first two bytes alone, so a damaged archive still counts as a zip file, while a
    // file shorter than two bytes does not.
    bool zip = fread(head, 1, 2, stream) == 2 && head[0] == 'P' && head[1] == 'K';
    u_File::_fclose(stream);
    return zip;
}

long _u_available(int fd)
{
    struct stat status { };
    if (fstat(fd, &status) != 0)
        return 0;
    // Moving by 0 from the current place reports the position without changing it. It fails on
    // pipes and sockets, for which the answer is 0. For a file of 100 bytes at position 30 it is
    // 70.
    off_t position = lseek(fd, 0, SEEK_CUR);
    if (position < 0)
        return 0;
    return static_cast<long>(status.st_size - position);
}

bool _u_is_valid_fd(int fd)
{
    struct stat status { };
    // fstat fails on a descriptor that is not open and changes nothing on one that is.
    return fstat(fd, &status) == 0;
}

// --- descriptors -----------------------------------------------------------------------------------

int _u_open(const char* path, int flags)
{
    hostTrace("_u_open (\"%s\", %d)\n", path, flags);
    return open(path, flags);
}

int _u_open_mode(const char* path, int flags, int mode)
{
    hostTrace("_u_open (\"%s\", %d, %d)\n", path, flags, mode);
    return open(path, flags, mode);
}

long _u_lseek(int fd, long offset, int whence)
{
    hostTrace("_u_lseek (%d, %lld, %d)\n", fd, static_cast<long long>(offset), whence);
    return static_cast<long>(lseek(fd, offset, whence));
}

long _u_read(int fd, void* buf, size_t n) { return static_cast<long>(read(fd, buf, n)); }

long _u_read_chk(int fd, void* buf, size_t n)
{
    ssize_t result = read(fd, buf, n);
    // Only -1 raises. End of file returns 0 and a short read its length, both for the caller to
    // handle.
    if (result == -1)
        _u_perror("read");
    return static_cast<long>(result);
}

long _u_write(int fd, const void* buf, size_t n) { return static_cast<long>(write(fd, buf, n)); }
int _u_close(int fd) { return close(fd); }
int _u_fsync(int fd) { return fsync(fd); }
int _u_dup(int fd) { return dup(fd); }
int _u_dup2(int fd, int target) { return dup2(fd, target); }

long _u_pread(int fd, void* buf, size_t n, long offset)
{
    off_t position = lseek(fd, 0, SEEK_CUR);
    lseek(fd, offset, SEEK_SET);
    ssize_t result = read(fd, buf, n);
    lseek(fd, position, SEEK_SET);
    return static_cast<long>(result);
}

// POSIX descriptors make no difference between text and binary, so there is nothing to switch.
int _u_setmode(int, int) { return 0; }

// --- paths and directories -------------------------------------------------------------------------

struct stat _u_path_stat_buf;

int _u_stat(const char* path, struct stat* buf) { return stat(path, buf); }
int _u_access(const char* path, int mode) { return access(path, mode); }
int _u_rename(const char* from, const char* to) { return rename(from, to); }
int _u_unlink(const char* path) { return unlink(path); }
int _u_rmdir(const char* path) { return rmdir(path); }
int _u_mkdir(const char* path) { return mkdir(path, 0777); }

int _u_mkdir_chk(const char* path)
{
    errno = 0;
    int result = mkdir(path, 0777);
    // A directory that exists already is accepted without raising, but the result is still -1.
    // Callers that test for 0 therefore learn whether this call made it.
    if (result != 0 && errno != EEXIST)
        _u_perror("mkdir: %s", path);
    return result;
}

bool _u_canWrite(const char* path) { return path != nullptr && access(path, W_OK) == 0; }

bool _u_fileIsReadable(const char* path) { return path != nullptr && access(path, R_OK) == 0; }

// A successful call leaves the status in the shared _u_path_stat_buf for _u_path_was_dir.
bool _u_path_exists(const char* path) { return path != nullptr && stat(path, &_u_path_stat_buf) == 0; }

// Takes no path: it answers from the status that _u_path_exists left, so it has to follow a call
// of that which returned true, with no other in between.
bool _u_path_was_dir() { return S_ISDIR(_u_path_stat_buf.st_mode); }

namespace {

bool createDirectory(const char* path, int (*make)(const char*))
{
    // False also means that there was nothing to do, so callers cannot read it as a failure. The
    // tests for "." and the empty text end the recursion, as _u_dirname gives "." for "a" and an
    // empty text for "/a".
    if (path == nullptr || strcmp(path, ".") == 0 || path[0] == '\0' || access(path, F_OK) == 0)
        return false;
    std::string copy = path;
    std::string parent = _u_dirname(copy.data());
    // copy.size() is still the full length, although _u_dirname has cut the text inside it. For
    // "a/b/c" the parent "a/b" is made first, which in turn makes "a". A parent that is no
    // shorter, as "." for "a", is skipped.
    if (parent.size() < copy.size())
        createDirectory(parent.c_str(), make);
    // With _u_mkdir a parent that could not be made shows only as a failure here; with
    // _u_mkdir_chk the first failing directory has already raised.
    return make(path) == 0;
}

// The "_ec" rule shared by unlink and rmdir: a missing path is no failure; any other failure raises
// when the host channel is active, else is reported through the result.
bool removeReported(const char* path, int (*remove)(const char*), const char* format)
{
    // True means failure, the reverse of the usual sense. errno is looked at directly after the
    // call, before anything else can change it.
    if (remove(path) == 0 || errno == ENOENT)
        return false;
    if (hostTraceActive())
        _u_perror(format, path);
    return true;
}

}  // namespace

bool _u_createDirectory(const char* path) { return createDirectory(path, _u_mkdir); }

bool _u_createDirectory_chk(const char* path) { return createDirectory(path, _u_mkdir_chk); }

bool _u_unlink_ec(const char* path) { return removeReported(path, ::unlink, "_u_unlink_ec: %s"); }

void _u_unlink_chk(const char* path)
{
    // With the host channel active the raise has already happened inside _u_unlink_ec; this covers
    // the inactive case. A missing path passes silently in both.
    if (_u_unlink_ec(path))
        _u_perror("unlink: %s", path);
}

bool _u_rmdir_ec(const char* path) { return removeReported(path, ::rmdir, "_u_rmdir_ec: %s"); }

u_CharpArray* _u_readdir(const char* path)
{
    DIR* dir = opendir(path);
    // Null means that the directory could not be opened; an empty one gives an empty array. The
    // caller owns the array, and the names come in the order of the file system, unsorted.
    if (dir == nullptr)
        return nullptr;
    auto* names = new u_CharpArray();
    while (struct dirent* entry = readdir(dir)) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        names->add(entry->d_name);
    }
    if (closedir(dir) != 0)
        u_Error::mess("NYI", "closedir", __FILE__, __LINE__, 0, 0, 0);
    return names;
}

char* _u_getcwd()
{
    // The caller releases the block with delete[]. A working directory that does not fit in 4095
    // bytes makes getcwd fail and so raises.
    char* block = new char[4096]();
    if (getcwd(block, 4095) == nullptr) {
        delete[] block;
        _u_perror("getcwd");
    }
    return block;
}

void _u_chdir(const char* path)
{
    if (chdir(path) != 0)
        _u_perror("chdir: %s", path);
}

// Answers through its result, with false for null, where _u_chdir raises. Both change the
// directory of the whole process, so relative paths on other threads are affected too.
bool _u_chdir_chk(const char* path) { return path != nullptr && chdir(path) == 0; }

const char* _u_tmp() { return "/usr/tmp"; }

void* _u_opendir(const char* path) { return opendir(path); }
int _u_closedir(void* dir) { return closedir(static_cast<DIR*>(dir)); }
char* _u_realpath(const char* path, char* resolved) { return realpath(path, resolved); }

// --- path texts ------------------------------------------------------------------------------------

char* _u_dirname(char* path)
{
    // Works in place and returns its argument, so the text must be writable. "a/b/c" becomes
    // "a/b", "c" becomes ".", and "/c" becomes empty because the cut falls on the first slash.
    char* slash = strrchr(path, '/');
    if (slash == nullptr) {
        // "." fits in place of any text of one byte or more; an empty text stays empty.
        if (path[0] != '\0')
            strcpy(path, ".");
    } else {
        *slash = '\0';
    }
    return path;
}

char* _u_dirnameUnix(char* path) { return _u_dirname(path); }

const char* _u_basename(const char* path, bool flag)
{
    // The flag only causes a report that is not fatal; the result is the same as without it. It
    // points into path and is empty when path ends in a slash.
    if (flag)
        u_Error::mess("NYI", nullptr, __FILE__, __LINE__, 0, 0, 0);
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

const char* _u_classname(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

const char* _u_classname0(const char* path)
{
    const char* slash = strrchr(path, '/');
    const char* back = strrchr(path, '\\');
    // Takes whichever separator stands last, so both "a/b\c" and "a\b/c" give "c". Both pointers
    // lie in the same text, which makes the comparison valid.
    if (back != nullptr && (slash == nullptr || back > slash))
        slash = back;
    return slash ? slash + 1 : path;
}

const char* _u_classnameToPackage(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const char* dot = strrchr(name, '.');
    if (dot == nullptr)
        return nullptr;
    // "a.b.C" gives "a.b"; a name without a dot has no package and gives null. The text passes
    // through u_String::unique because the local string ends here.
    return u_String::unique(std::string(name, dot).c_str());
}

const char* _u_classnameToPackagePath(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const char* dot = strrchr(name, '.');
    if (dot == nullptr)
        return nullptr;
    std::string package(name, dot);
    // Unlike the form above, the dots become slashes: "a.b.C" gives "a/b".
    for (char& c : package) {
        if (c == '.')
            c = '/';
    }
    return u_String::unique(package.c_str());
}

const char* _u_classnameWithoutPackage(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const char* dot = strrchr(name, '.');
    // "a.b.C" gives "C". A name without a dot is returned as the caller's own pointer, so that
    // result lives only as long as the argument.
    return dot ? u_String::unique(dot + 1) : name;
}

// Paths on this platform have the Unix form already, so these conversions hand back the same
// pointer unchanged and allocate nothing that a caller would have to release.
char* _u_pathUnixToNative(char* path) { return path; }
char* _u_pathToUnix(char* path) { return path; }
char* _u_nativePath(char* path) { return path; }
char* _u_path_cnv_slash(char* path) { return path; }
char* _u_quoteWin32(char* path) { return path; }
