// Files for the native libraries: stream files with optional open-file tracking, little-endian primitives
// of the stored formats, whole-file, descriptor and directory operations, and path texts.
// Naming: a plain name returns the system's result; "_chk" raises u_Error on failure; "_ec" reports
// failure through its result (or raises, as each says). Traces go to the host channel "u_Host".
#pragma once

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "u_Object.h"

class u_CharpArray;
class u_HashTable;

// One tracked open file: the path it was opened with (a copy the tracking owns).
class u_FileInfo : public u_Object {
    U_OBJECT_CLASS(u_FileInfo, U_CODE_FILE_INFO)
public:
    explicit u_FileInfo(const char* path);
    ~u_FileInfo() override;
    const char* path() const { return _path; }

private:
    char* _path = nullptr;
};

class u_File {
public:
    static constexpr uint32_t MAGIC = 0xA74DE3F1u;  // first word of object files (bytes F1 E3 4D A7)

    // Reads KOVRA_DIAGNOSTICS_IO; exactly "ON" turns tracking on.
    static void clinit();
    // show() when tracking is on.
    static void clend();
    // "u_File: num open files = %d\n", then "\t%s\n" per tracked stream.
    static void show();

    static FILE* _fopen(const char* path, const char* mode);
    static int _fclose(FILE* stream);
    static FILE* _fopen_chk(const char* path, const char* mode);
    // The same after creating the path's missing parent directories.
    static FILE* _fopenCP(const char* path, const char* mode);
    static FILE* _fopenCP_chk(const char* path, const char* mode);

    // Replaces the file's content keeping what stands at the path (pathwrite::replaceContent): a regular
    // file is written beside itself and renamed into place, so a failed write leaves the old file whole; a
    // symbolic link stays a link and its target takes the bytes; a character device or a FIFO is written in
    // place; a folder, a socket or a block device is refused. An existing file that may not be written is
    // refused as fopen would refuse it. Missing parent folders of a new path are made. Returns 0, or the
    // errno value of the failure (or pathwrite::NOT_A_FILE), which replaceFailure turns into text.
    static int replaceFile(const char* path, const void* data, size_t length);
    // The interned text of a replaceFile failure.
    static const char* replaceFailure(int error);

    static int openFiles();

private:
    static bool _tracking;
    // Files of JVM threads open and close concurrently: the counts are atomic and the table is used
    // under its lock, removal included.
    static std::atomic<int> _numOpen;
    static std::atomic<int> _maxOpen;
    static u_HashTable* _table;
};

// Little-endian primitives: each moves its bytes as one item; a failed read raises "fread: EOF" (at end)
// or "fread" through _u_perror, a failed write "fwrite". The raw read zero-fills first; typed reads leave
// their destination unchanged on failure.
void _u_fread(void* buf, unsigned n, FILE* stream);
void _u_fwrite(const void* buf, unsigned n, FILE* stream);
void _u_fread_jint(int32_t* value, FILE* stream);
void _u_fwrite_jint(const int32_t* value, FILE* stream);
void _u_fread_jfloat(float* value, FILE* stream);
void _u_fwrite_jfloat(const float* value, FILE* stream);
void _u_fread_jlong(int64_t* value, FILE* stream);
void _u_fwrite_jlong(const int64_t* value, FILE* stream);
void _u_fread_jdouble(double* value, FILE* stream);
void _u_fwrite_jdouble(const double* value, FILE* stream);

// Stream operations.
unsigned _u_fwrite(const void* data, unsigned size, unsigned count, FILE* stream);
unsigned _u_fread(void* buf, unsigned size, unsigned count, FILE* stream);
int _u_fseek(FILE* stream, long offset, int whence);
int _u_fflush(FILE* stream);
int _u_fstat(int fd, struct stat* buf);
void _u_rewind(FILE* stream);
char* _u_fgets(char* buf, int n, FILE* stream);
int _u_fputs(const char* text, FILE* stream);
int _u_puts(const char* text);
int _u_putchar(int c);
int _u_flush(FILE* stream);
int _u_fileno(FILE* stream);

// Whole files. _u_file_to_buffer returns the rest of the stream in a zero-filled heap block the caller
// releases with delete[]; length receives its size.
char* _u_file_to_buffer(FILE* stream, int& length);
void _u_buffer_to_file(const char* path, const void* data, int length);
int _u_fileNumLines(const char* path);
long _u_file_size(const char* path);
bool _u_isZipFile(const char* path);
long _u_available(int fd);
bool _u_is_valid_fd(int fd);

// Descriptors.
int _u_open(const char* path, int flags);
int _u_open_mode(const char* path, int flags, int mode);
long _u_lseek(int fd, long offset, int whence);
long _u_read(int fd, void* buf, size_t n);
long _u_read_chk(int fd, void* buf, size_t n);
long _u_write(int fd, const void* buf, size_t n);
int _u_close(int fd);
int _u_fsync(int fd);
int _u_dup(int fd);
int _u_dup2(int fd, int target);
long _u_pread(int fd, void* buf, size_t n, long offset);
int _u_setmode(int fd, int mode);

// Paths and directories.
extern struct stat _u_path_stat_buf;
int _u_stat(const char* path, struct stat* buf);
int _u_access(const char* path, int mode);
int _u_rename(const char* from, const char* to);
int _u_unlink(const char* path);
int _u_rmdir(const char* path);
int _u_mkdir(const char* path);
int _u_mkdir_chk(const char* path);
bool _u_canWrite(const char* path);
bool _u_fileIsReadable(const char* path);
bool _u_path_exists(const char* path);
bool _u_path_was_dir();
bool _u_createDirectory(const char* path);
bool _u_createDirectory_chk(const char* path);
bool _u_unlink_ec(const char* path);
void _u_unlink_chk(const char* path);
bool _u_rmdir_ec(const char* path);
// A new array of heap copies of the entry names but "." and ".."; null when the folder cannot be opened.
u_CharpArray* _u_readdir(const char* path);
char* _u_getcwd();  // new block (delete[]) owned by the caller
void _u_chdir(const char* path);
bool _u_chdir_chk(const char* path);
const char* _u_tmp();
void* _u_opendir(const char* path);
int _u_closedir(void* dir);
char* _u_realpath(const char* path, char* resolved);

// Path texts. _u_dirname and _u_dirnameUnix change the text in place and return it.
char* _u_dirname(char* path);
char* _u_dirnameUnix(char* path);
const char* _u_basename(const char* path, bool flag);
const char* _u_classname(const char* path);
const char* _u_classname0(const char* path);
const char* _u_classnameToPackage(const char* name);       // interned, or null
const char* _u_classnameToPackagePath(const char* name);   // interned, or null
const char* _u_classnameWithoutPackage(const char* name);  // interned, or null
char* _u_pathUnixToNative(char* path);
char* _u_pathToUnix(char* path);
char* _u_nativePath(char* path);
char* _u_path_cnv_slash(char* path);
char* _u_quoteWin32(char* path);
