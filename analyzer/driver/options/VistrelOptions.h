// The options library: finds a tool's option files in their search order, reads them line by line, resolves
// tool prefixes, aliases and components, and hands every accepted option to a callback. One tool per process.
#pragma once

#include <string>
#include <vector>

// Receives every accepted option: tool text, option name (canonical), value, and the caller's data.
// A call with three empty texts announces a new option file (its name is _Vistrel_get_option_filename()).
typedef void (*VistrelOptionCallback)(const char* tool, const char* name, const char* value, void* user);
typedef void (*VistrelOptionCallback0)(const char* tool, const char* name, const char* value);

struct VistrelTool {
    std::string name;
    bool hasVersion = false;
    std::string version;
    int major = 0;
    int minor = 0;
};

struct VistrelComponent {
    std::string name;
    int enabled = 0;
};

struct vistrel_option;

// The most option-file text one run reads, all files together. Options files hold some kilobytes, and a
// generated list of a hundred thousand suppressions some megabytes; files that include each other many
// times over could otherwise make a run read gigabytes and keep millions of entries.
constexpr size_t VISTREL_MAX_OPTION_BYTES = size_t{16} << 20;

// The library's process-wide state. Registries only grow; the reader keeps what it is told for the
// whole process. Built on first use.
struct VistrelOptionGlobals {
    std::string this_tool;                                        // own tool name, canonical
    std::vector<std::string> read_other_tools;                    // alias prefixes, canonical
    std::vector<VistrelTool> tools;                               // registered tools, newest first
    std::vector<VistrelComponent> components;                     // newest first
    std::vector<std::pair<std::string, unsigned>> extra_options;  // names registered at run time, flags
    int inhibit_error_messages = 0;
    int implicit_prefix = 0;
    std::string option_file;  // file being read ("" when none)
    long option_line = -1;    // physical line in it; -1 while no file is read
    int old_option_file = 0;
    int checked_compiler = 0;
    int identifying_compiler = 0;
    std::string architecture_text;  // holds the text of "arch" that `architecture` points to
    std::string acronym = "gcc";    // names the per-architecture directory, code %c
    std::string acronym_c = "gcc";
    std::string acronym_cpp = "g++";
    std::string compiler_c = "gcc";
    std::string compiler_cpp = "g++";
    int acronym_state = 0;  // 0 none, 2 set_acronym_c, 3 set_acronym_cpp, 4 option
    std::string linktype;
    VistrelOptionCallback0 early_option_reader = nullptr;
    unsigned nesting_level = 0;  // files open through optionfile
    unsigned nested_reads = 0;   // nested files read below the current outer file
    // Device and inode of every options file being read, outermost first: a nested file already open on
    // this chain is skipped, so a file that names itself is read once.
    std::vector<std::pair<unsigned long long, unsigned long long>> open_files;
    // Bytes of option files read by this run (the compiler pre-pass counts its own), and the most it may
    // read; once past it nothing more is read.
    size_t bytes_read = 0;
    size_t bytes_limit = VISTREL_MAX_OPTION_BYTES;
    bool bytes_exceeded = false;
    // Texts of options files that a second read would not give again (a pipe, a FIFO, a device), by
    // device and inode: the compiler pre-pass and the run read the same files, and a pipe is read once.
    std::vector<std::pair<std::pair<unsigned long long, unsigned long long>, std::string>> read_once_texts;
    // Why the last options file that could not be read failed (an errno value, or Files::isFolder,
    // isSocket or isBlockDevice), and whether that was named on standard error already.
    int open_error = 0;
    bool open_error_named = false;
};

VistrelOptionGlobals& vistrel_globals();

// Deepest nesting of option files opened through optionfile.
constexpr unsigned VISTREL_MAX_NESTING = 42;
// Files read through optionfile below one outer file: keeps a file that names itself several times from
// multiplying its reads beyond any useful count.
constexpr unsigned VISTREL_MAX_NESTED_READS = 4096;

void set_tool_name(const char* tool);
void set_tool_alias(const char* tool);
void set_tool_component(const char* name, int enabled);
const VistrelComponent* lookup_component(const char* name);
void set_tool_option(const char* name, int flag);
void global_option(const char* name, int flag);
void set_early_option_reader(VistrelOptionCallback0 reader);
void inhibit_option_errors();

// The flags of a canonical name: the generic table first, then the names registered at run time.
// False when neither knows it.
bool lookup_option_flags(const std::string& canonicalName, unsigned& flags);

void _Vistrel_read_options(VistrelOptionCallback fn, void* user);
void _Vistrel_read_options(VistrelOptionCallback0 fn);
int _Vistrel_read_option_file(const char* path, VistrelOptionCallback fn, void* user);
int _Vistrel_read_option_file(const char* path, VistrelOptionCallback0 fn);
int _Vistrel_read_option_line(const char* line, VistrelOptionCallback fn, void* user);
int _Vistrel_read_option_line(const char* line, VistrelOptionCallback0 fn);
void process_one_option(const char* line, VistrelOptionCallback fn, void* user);
void process_one_option(const char* line, VistrelOptionCallback0 fn);
void process_one_option(const char* name, const char* value, VistrelOptionCallback fn, void* user);
void process_one_option2(const char* name, const char* value, VistrelOptionCallback0 fn);

void _Vistrel_find_compiler();
void _Vistrel_find_compiler_file(const char* path);
void _Vistrel_find_compiler_line(const char* line);

int _Vistrel_is_old_option_file();
long _Vistrel_get_option_lineno();
const char* _Vistrel_get_option_filename();

bool is_implicit_acronym();
void set_acronym_c();
void set_acronym_cpp();
// "" for null; "5cc" for "/usr/5bin/cc"; else the text after the last "/".
std::string get_acronym(const char* compiler);

// The decimal number at the start of text (after white space), clamped to int; 0 when there is none.
int leading_number(const char* text);
bool is_true(const char* text);
bool is_false(const char* text);

// Cuts the next white-space-delimited token of *cursor in place and advances the cursor; null at the end.
char* fetch_token(char** cursor);
// Decodes the first double-quoted string of text in place; null when there is none or it is unterminated.
char* parse_string(char* text);
std::string escape_quotes(const std::string& s);
std::string maybe_quote(const std::string& s);
std::string concat(const std::vector<std::string>& list, const std::string& separator);
