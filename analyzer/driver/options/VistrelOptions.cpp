// The options library: search order of the option files, logical lines with continuations, tool prefixes,
// aliases and components, nested option files, the compiler pre-pass and the quoting helpers.
#include "VistrelOptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Fatal.h"
#include "Files.h"
#include "FillWild.h"
#include "OptionTable.h"
#include "Pathname.h"
#include "RunInputs.h"
#include "StringUtil.h"
#include "VelmoriaHome.h"

VistrelOptionGlobals& vistrel_globals()
{
    static VistrelOptionGlobals* globals = new VistrelOptionGlobals;  // lives for the whole process
    return *globals;
}

namespace {

VistrelOptionGlobals& g() { return vistrel_globals(); }

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
int lower(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

bool equals_ignoring_case(const std::string& a, const std::string& b) { return stricmp(a.c_str(), b.c_str()) == 0; }

[[noreturn]] void out_of_memory() { _ex_fatalf("Unable to allocate memory."); }

struct Callback0 {
    VistrelOptionCallback0 fn;
};

void call0(const char* tool, const char* name, const char* value, void* user)
{
    static_cast<Callback0*>(user)->fn(tool, name, value);
}

// Keeps option_file and option_line of the outer file across a nested read.
struct SavedPosition {
    std::string file = g().option_file;
    long line = g().option_line;
    ~SavedPosition()
    {
        g().option_file = file;
        g().option_line = line;
    }
};

// Counts the bytes of a line read against the run's limit; false, with the message once, past it.
bool within_byte_limit(size_t length)
{
    VistrelOptionGlobals& state = g();
    state.bytes_read += length;
    if (state.bytes_read <= state.bytes_limit)
        return true;
    state.bytes_exceeded = true;
    if (!state.inhibit_error_messages)
        std::fprintf(stderr,
                     "[%s:%ld] Option files read in one run exceed %zu bytes; the remaining options are ignored\n",
                     state.option_file.c_str(), state.option_line, state.bytes_limit);
    return false;
}

using FileIdentity = std::pair<unsigned long long, unsigned long long>;

FileIdentity identity_of(const struct stat& st)
{
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

// The text of one options file being read, the place reached in it, and the file's device and inode for
// the chain of open files.
struct OptionText {
    std::string text;
    size_t next = 0;
    FileIdentity identity;
};

// One physical line, newline included; false at end of file with nothing read, and for every line once the
// run has read as much option text as it may. The line is counted as it is read, so a file without line
// ends (or one that never ends) stops at the run's limit instead of being taken in whole.
bool read_physical_line(OptionText& input, std::string& out)
{
    out.clear();
    VistrelOptionGlobals& state = g();
    if (state.bytes_exceeded || input.next >= input.text.size())
        return false;
    size_t room = state.bytes_limit - std::min(state.bytes_read, state.bytes_limit);
    size_t newline = input.text.find('\n', input.next);
    size_t end = newline == std::string::npos ? input.text.size() : newline + 1;
    end = std::min(end, input.next + room + 1);
    out.assign(input.text, input.next, end - input.next);
    input.next = end;
    ++state.option_line;
    if (!within_byte_limit(out.size())) {
        out.clear();
        return false;
    }
    return true;
}

// Takes in the text of an options file that the run reads: a regular file, a pipe, a FIFO or a character
// device, up to one byte past the room left in the run's limit (the line reader names the limit where it
// is passed). Once the limit is passed nothing more is opened or read: the limit's message stands for
// every file after it. A text that a second read would not give again is kept, so that the compiler
// pre-pass and the run both see it; the run itself keeps none that passed the limit, as nothing reads it
// again. A folder is no options file (nothing is read, silently, as for a missing file); a socket or a
// block device is named. False when nothing is read, with open_error set.
bool read_option_text(const std::string& path, OptionText& input)
{
    VistrelOptionGlobals& state = g();
    state.open_error = 0;
    state.open_error_named = false;
    if (state.bytes_exceeded) {
        state.open_error_named = true;  // said by the limit's message
        // Not read, but named as one of the run's option files: still never written over.
        RunInputs::ofProcess().addUnread(path, RunInputs::Kind::OptionFile);
        return false;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        for (const auto& [identity, text] : state.read_once_texts)
            if (identity == identity_of(st)) {
                input.text = text;
                input.identity = identity;
                return true;
            }
    }
    Files::TextSource source;
    size_t room = state.bytes_limit - std::min(state.bytes_read, state.bytes_limit);
    int error = Files::readText(path, static_cast<int64_t>(room), input.text, &source, true);
    if (error != 0 && error != Files::tooLarge) {
        // Named though not read (missing, say): a report written there would be read as options next time.
        RunInputs::ofProcess().addUnread(path, RunInputs::Kind::OptionFile);
        state.open_error = error;
        if (error < 0 && error != Files::isFolder && !state.inhibit_error_messages) {
            std::fprintf(stderr, "%s: cannot read options file %s: %s\n", state.this_tool.c_str(), path.c_str(),
                         Files::readErrorText(error, Files::noLimit).c_str());
            state.open_error_named = true;
        }
        return false;
    }
    input.identity = {static_cast<unsigned long long>(source.device), static_cast<unsigned long long>(source.inode)};
    // The run's reports must never be written over an options file it read.
    RunInputs::ofProcess().addRead(source, RunInputs::Kind::OptionFile);
    if (!source.regular && (error == 0 || state.identifying_compiler))
        state.read_once_texts.emplace_back(input.identity, input.text);
    return true;
}

// One logical line: comment and blank lines are dropped (unless raw), a trailing backslash joins the next
// physical line. Lines of any length are read whole.
bool cont_fgets(std::string& line, OptionText& input, bool raw)
{
    line.clear();
    std::string physical;
    for (;;) {
        if (!read_physical_line(input, physical))
            return !line.empty();
        size_t start = line.size();
        line += physical;
        if (!raw) {
            size_t p = start;
            while (p < line.size() && is_space(line[p]))
                ++p;
            if (p < line.size() && line[p] == '!') {
                ++p;
                while (p < line.size() && is_space(line[p]))
                    ++p;
            }
            if (p >= line.size() || !is_letter(line[p])) {
                line.resize(start);
                continue;
            }
        }
        size_t last = line.size();
        while (last > 0 && is_space(line[last - 1]))
            --last;
        if (last == 0)
            return true;
        if (line[last - 1] == '\\') {
            line[last - 1] = ' ';
            line.resize(last);
            raw = true;
            continue;
        }
        if (last < line.size() && line[last] == '\n')
            line.resize(last);
        return true;
    }
}

// Keeps the file being read on the chain of open options files.
struct OpenFileEntry {
    explicit OpenFileEntry(const FileIdentity& identity) { g().open_files.push_back(identity); }
    ~OpenFileEntry() { g().open_files.pop_back(); }
    OpenFileEntry(const OpenFileEntry&) = delete;
    OpenFileEntry& operator=(const OpenFileEntry&) = delete;
};

bool is_open_on_chain(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return false;
    const std::vector<FileIdentity>& chain = g().open_files;
    return std::find(chain.begin(), chain.end(), identity_of(st)) != chain.end();
}

void do_read(OptionText& input, VistrelOptionCallback fn, void* user)
{
    if (g().nesting_level == 0)
        g().nested_reads = 0;  // an outer file: its nested reads start anew
    OpenFileEntry onChain(input.identity);
    g().option_line = 0;
    std::string line;
    while (cont_fgets(line, input, false)) {
        const char* text = line.c_str();
        if (*text == '!')
            ++text;
        process_one_option(text, fn, user);
    }
    g().option_line = -1;
}

// True when name is keyword apart from case, hyphens and underscores, followed by nothing or white space.
bool option_matches(const char* name, const char* keyword)
{
    const char* p = name;
    while (is_space(*p))
        ++p;
    for (const char* k = keyword; *k;) {
        if (*p == '-' || *p == '_') {
            ++p;
            continue;
        }
        if (!is_letter(*p) || lower(*p) != *k)
            return false;
        ++p;
        ++k;
    }
    while (*p == '-' || *p == '_')
        ++p;
    return *p == '\0' || is_space(*p);
}

// Holds the nesting depth while one nested or list file is read.
struct NestingGuard {
    bool entered = false;
    NestingGuard()
    {
        VistrelOptionGlobals& state = g();
        if (state.nesting_level >= VISTREL_MAX_NESTING || state.nested_reads >= VISTREL_MAX_NESTED_READS)
            return;
        ++state.nesting_level;
        ++state.nested_reads;
        entered = true;
    }
    ~NestingGuard()
    {
        if (entered)
            --g().nesting_level;
    }
};

void read_nested_option_file(const std::string& name, VistrelOptionCallback fn, void* user)
{
    if (g().bytes_exceeded) {
        // Not read, but named as one of the run's option files: still never written over.
        RunInputs::ofProcess().addUnread(fillwild(name), RunInputs::Kind::OptionFile);
        return;
    }
    std::string path = abs_path(fillwild(name).c_str());
    // A file already being read (the file itself, or one that led to it) is skipped silently.
    if (is_open_on_chain(path))
        return;
    NestingGuard nesting;
    if (!nesting.entered)
        return;
    SavedPosition saved;
    _Vistrel_read_option_file(path.c_str(), fn, user);
}

// The list form of optionfile: every line of the file, comments and blank lines included, is the value
// of the option named by the first token.
void read_option_list(const std::string& name, const std::string& listFile, VistrelOptionCallback fn, void* user)
{
    if (g().bytes_exceeded) {
        // Not read, but named as one of the run's option files: still never written over.
        RunInputs::ofProcess().addUnread(fillwild(listFile), RunInputs::Kind::OptionFile);
        return;
    }
    std::string path = abs_path(fillwild(listFile).c_str());
    NestingGuard nesting;
    if (!nesting.entered)
        return;
    OptionText input;
    if (!read_option_text(path, input))
        return;
    SavedPosition saved;
    g().option_file = path;
    g().option_line = 0;
    std::string line;
    while (cont_fgets(line, input, true))
        process_one_option(name.c_str(), line.c_str(), fn, user);
}

void read_option_file_option(const char* value, VistrelOptionCallback fn, void* user)
{
    std::vector<std::string> tokens = qvstrtok(value, " \t");
    if (tokens.size() == 1)
        read_nested_option_file(tokens[0], fn, user);
    else if (tokens.size() == 2)
        read_option_list(tokens[0], tokens[1], fn, user);
}

bool is_alias(const std::string& prefix)
{
    for (const std::string& alias : g().read_other_tools)
        if (equals_ignoring_case(prefix, alias))
            return true;
    return false;
}

bool is_registered_tool(const std::string& prefix)
{
    for (const VistrelTool& tool : g().tools)
        if (equals_ignoring_case(prefix, tool.name))
            return true;
    return false;
}

// Old-style files: only compile-time and tagged options, a tagged value applying to "compile" only.
void read_old_style_option(const std::string& name, std::string value, unsigned flags, VistrelOptionCallback fn,
                           void* user)
{
    if (!(flags & (VISTREL_OPT_COMPILE | VISTREL_OPT_TAGGED)))
        return;
    if (flags & VISTREL_OPT_CANONICAL)
        value = smush(value);
    if (flags & VISTREL_OPT_TAGGED) {
        size_t p = 0;
        while (p < value.size() && is_space(value[p]))
            ++p;
        if (p == value.size() || value[p] != '<') {
            if (!(flags & VISTREL_OPT_COMPILE))
                return;
        } else {
            ++p;
            while (p < value.size() && is_space(value[p]))
                ++p;
            size_t tagStart = p;
            while (p < value.size() && !is_space(value[p]) && value[p] != '>')
                ++p;
            std::string tag = smush(value.substr(tagStart, p - tagStart));
            size_t close = value.find('>', p);
            if (tag != "compile" && tag != "*" && tag != "all")
                return;
            std::string rest = close == std::string::npos ? std::string() : value.substr(close + 1);
            size_t first = 0;
            while (first < rest.size() && is_space(rest[first]))
                ++first;
            size_t last = rest.size();
            while (last > first && is_space(rest[last - 1]))
                --last;
            value = rest.substr(first, last - first);
        }
    }
    fn("", name.c_str(), value.c_str(), user);
}

void report_bad_option(const std::string& name)
{
    if (g().inhibit_error_messages)
        return;
    if (g().option_line != -1)
        std::fprintf(stderr, "[%s:%ld] Bad option: %s\n", g().option_file.c_str(), g().option_line, name.c_str());
    else
        std::fprintf(stderr, "Bad option (from flag): %s\n", name.c_str());
}

void read_options_from(const std::string& dir, const char* name, bool oldStyle, VistrelOptionCallback fn, void* user)
{
    std::string path = dir + "/" + name;
    g().option_file = path;
    fn("", "", "", user);
    g().old_option_file = oldStyle ? 1 : 0;
    OptionText input;
    if (read_option_text(path, input)) {
        if (oldStyle) {
            std::printf("# Please convert %s to a .ovrc file\n", path.c_str());
            std::fflush(stdout);
        }
        do_read(input, fn, user);
    }
    g().old_option_file = 0;
    g().option_file.clear();
}

void test_and_read_options(const std::string& dir, VistrelOptionCallback fn, void* user)
{
    read_options_from(dir, ".vistrel", true, fn, user);
    read_options_from(dir, ".ovrc", false, fn, user);
}

std::string unquote(const std::string& value)
{
    std::string text = value;
    if (!text.empty() && text[0] == '"')
        text.erase(0, 1);
    size_t quote = text.rfind('"');
    if (quote != std::string::npos)
        text.resize(quote);
    return text;
}

void set_architecture(const std::string& value)
{
    // `architecture` points into the library's own copy, which lives for the process.
    g().architecture_text = value;
    architecture = g().architecture_text.c_str();
}

void register_tool(const char* text)
{
    while (is_space(*text))
        ++text;
    std::string line = text;
    VistrelTool tool;
    size_t end = line.size();
    size_t runStart = end;
    while (runStart > 0 && (is_digit(line[runStart - 1]) || line[runStart - 1] == '.'))
        --runStart;
    if (runStart < end && runStart > 0 && is_space(line[runStart - 1])) {
        tool.hasVersion = true;
        tool.version = line.substr(runStart);
        size_t nameEnd = runStart;
        while (nameEnd > 0 && is_space(line[nameEnd - 1]))
            --nameEnd;
        tool.name = line.substr(0, nameEnd);
        tool.major = leading_number(tool.version.c_str());
        size_t dot = tool.version.find('.');
        tool.minor = dot == std::string::npos ? 0 : leading_number(tool.version.c_str() + dot + 1);
    } else {
        tool.name = line;
    }
    g().tools.insert(g().tools.begin(), tool);
}

void find_compiler(const char* tool, const char* name, const char* value, void*)
{
    VistrelOptionGlobals& state = g();
    std::string key = name;
    if (key == "arch") {
        set_architecture(value);
    } else if (key == "compiler") {
        state.acronym_state = 4;
        state.acronym = get_acronym(value);
    } else if (key == "compileracronym") {
        state.acronym_state = 4;
        state.acronym = unquote(value);
    } else if (key == "compileracronymc") {
        state.acronym_c = unquote(value);
        if (state.acronym_state == 0 || state.acronym_state == 2)
            state.acronym = state.acronym_c;
    } else if (key == "compileracronymcpp") {
        state.acronym_cpp = unquote(value);
        if (state.acronym_state == 1 || state.acronym_state == 3)
            state.acronym = state.acronym_cpp;
    } else if (key == "compilerc") {
        state.compiler_c = value;
        if (state.acronym_state == 0 || state.acronym_state == 2)
            state.acronym = get_acronym(state.compiler_c.c_str());
    } else if (key == "compilercpp") {
        state.compiler_cpp = value;
        if (state.acronym_state == 1 || state.acronym_state == 3)
            state.acronym = get_acronym(state.compiler_cpp.c_str());
    } else if (key == "globaloption") {
        global_option(value, 0);
    } else if (key == "registertool" || key == "registerprefix") {
        register_tool(value);
    } else if (state.early_option_reader) {
        state.early_option_reader(tool, name, value);
    }
}

// Sets a value for the lifetime of a scope, also when the scope is left by an exception.
struct ScopedInt {
    int& ref;
    int saved;
    ScopedInt(int& r, int value) : ref(r), saved(r) { ref = value; }
    ~ScopedInt() { ref = saved; }
};

// Starts the count of bytes read anew for a scope and gives the outer count back afterwards.
struct ScopedByteCount {
    size_t read = g().bytes_read;
    bool exceeded = g().bytes_exceeded;
    ScopedByteCount()
    {
        g().bytes_read = 0;
        g().bytes_exceeded = false;
    }
    ~ScopedByteCount()
    {
        g().bytes_read = read;
        g().bytes_exceeded = exceeded;
    }
};

}  // namespace

void set_tool_name(const char* tool) { g().this_tool = smush(std::string(tool ? tool : "")); }

void set_tool_alias(const char* tool) { g().read_other_tools.push_back(smush(std::string(tool ? tool : ""))); }

void set_tool_component(const char* name, int enabled)
{
    g().components.insert(g().components.begin(), VistrelComponent{name ? name : "", enabled});
}

const VistrelComponent* lookup_component(const char* name)
{
    for (const VistrelComponent& component : g().components)
        if (component.name == name)
            return &component;
    return nullptr;
}

void set_tool_option(const char* name, int flag) { global_option(smush(std::string(name)).c_str(), flag); }

void global_option(const char* name, int flag)
{
    for (const auto& option : g().extra_options)
        if (option.first == name)
            return;
    g().extra_options.emplace_back(name, flag ? 1u : 0u);
}

void set_early_option_reader(VistrelOptionCallback0 reader) { g().early_option_reader = reader; }

void inhibit_option_errors() { g().inhibit_error_messages = 1; }

bool lookup_option_flags(const std::string& canonicalName, unsigned& flags)
{
    if (const vistrel_option* row = find_generic_option(canonicalName.c_str())) {
        flags = row->flags;
        return true;
    }
    for (const auto& option : g().extra_options)
        if (option.first == canonicalName) {
            flags = option.second;
            return true;
        }
    return false;
}

void _Vistrel_read_options(VistrelOptionCallback fn, void* user)
{
    try {
        VistrelOptionGlobals& state = g();
        if (!state.checked_compiler)
            _Vistrel_find_compiler();
        const char* home = find_velmoria_home();
        if (home && *home) {
            std::string installation = home;
            if (!state.identifying_compiler)
                test_and_read_options(installation + "/lib." + architecture + "/" + state.acronym, fn, user);
            test_and_read_options(installation, fn, user);
        }
        const char* userHome = std::getenv("HOME");
        if (userHome && *userHome)
            test_and_read_options(userHome, fn, user);
        test_and_read_options(".", fn, user);
    } catch (const std::bad_alloc&) {
        out_of_memory();
    }
}

void _Vistrel_read_options(VistrelOptionCallback0 fn)
{
    Callback0 callback{fn};
    _Vistrel_read_options(call0, &callback);
}

int _Vistrel_read_option_file(const char* path, VistrelOptionCallback fn, void* user)
{
    try {
        std::string name = path ? path : "";
        g().option_file = name;
        fn("", "", "", user);
        OptionText input;
        if (!read_option_text(name, input)) {
            g().option_file.clear();
            return 0;
        }
        do_read(input, fn, user);
        g().option_file.clear();
        return 1;
    } catch (const std::bad_alloc&) {
        out_of_memory();
    }
}

int _Vistrel_read_option_file(const char* path, VistrelOptionCallback0 fn)
{
    Callback0 callback{fn};
    return _Vistrel_read_option_file(path, call0, &callback);
}

int _Vistrel_read_option_line(const char* line, VistrelOptionCallback fn, void* user)
{
    try {
        std::string copy = line ? line : "";
        ScopedInt implicit(g().implicit_prefix, g().implicit_prefix + 1);
        process_one_option(copy.c_str(), fn, user);
        return 1;
    } catch (const std::bad_alloc&) {
        out_of_memory();
    }
}

int _Vistrel_read_option_line(const char* line, VistrelOptionCallback0 fn)
{
    Callback0 callback{fn};
    return _Vistrel_read_option_line(line, call0, &callback);
}

void process_one_option(const char* line, VistrelOptionCallback fn, void* user)
{
    std::string text = line ? line : "";
    size_t p = 0;
    while (p < text.size() && is_space(text[p]))
        ++p;
    if (p >= text.size() || !is_letter(text[p]))
        return;
    size_t nameEnd = p;
    while (nameEnd < text.size() && !is_space(text[nameEnd]) && text[nameEnd] != '=')
        ++nameEnd;
    std::string name = text.substr(p, nameEnd - p);
    std::string value;
    if (nameEnd < text.size()) {
        size_t v = nameEnd + 1;
        while (v < text.size() && is_space(text[v]))
            ++v;
        size_t end = text.size();
        while (end > v && is_space(text[end - 1]))
            --end;
        value = text.substr(v, end - v);
    }
    process_one_option(name.c_str(), value.c_str(), fn, user);
}

void process_one_option(const char* line, VistrelOptionCallback0 fn)
{
    Callback0 callback{fn};
    process_one_option(line, call0, &callback);
}

void process_one_option(const char* rawName, const char* value, VistrelOptionCallback fn, void* user)
{
    VistrelOptionGlobals& state = g();
    if (option_matches(rawName, "optionfile")) {
        read_option_file_option(value, fn, user);
        return;
    }
    std::string canonical = smush(std::string(rawName));
    std::string name = canonical;
    std::string tool;
    bool alias = false;
    if (!state.old_option_file) {
        size_t firstDot = canonical.find('.');
        if (firstDot != std::string::npos) {
            std::string prefix = canonical.substr(0, firstDot);
            if (equals_ignoring_case(prefix, state.this_tool)) {
                // own option
            } else if (is_alias(prefix)) {
                alias = true;
            } else {
                if (!is_registered_tool(prefix) && !state.inhibit_error_messages)
                    std::fprintf(stderr, "Bad tool in option: %s\n", prefix.c_str());
                return;
            }
            size_t lastDot = canonical.rfind('.');
            name = canonical.substr(lastDot + 1);
            if (lastDot > firstDot) {
                std::string componentName = canonical.substr(firstDot + 1, lastDot - firstDot - 1);
                const VistrelComponent* component = lookup_component(componentName.c_str());
                if (!component) {
                    if (!alias && !state.inhibit_error_messages)
                        std::fprintf(stderr, "Bad component in option: %s\n", componentName.c_str());
                    return;
                }
                if (!component->enabled)
                    return;
            }
            if (name == "optionfile")
                process_one_option(name.c_str(), value, fn, user);
            tool = canonical.substr(0, lastDot);
        } else if (state.implicit_prefix > 0) {
            tool = state.this_tool;
        }
    }
    unsigned flags = 0;
    bool known = lookup_option_flags(name, flags);
    if (alias) {
        known = true;
        flags = 0;
    }
    if (!known) {
        report_bad_option(name);
        return;
    }
    if (state.old_option_file) {
        read_old_style_option(name, value, flags, fn, user);
        return;
    }
    std::string delivered = value;
    if (flags & VISTREL_OPT_CANONICAL)
        delivered = smush(delivered);
    fn(tool.c_str(), name.c_str(), delivered.c_str(), user);
}

void process_one_option2(const char* name, const char* value, VistrelOptionCallback0 fn)
{
    Callback0 callback{fn};
    process_one_option(name, value, call0, &callback);
}

void _Vistrel_find_compiler()
{
    VistrelOptionGlobals& state = g();
    state.checked_compiler = 1;
    ScopedInt inhibit(state.inhibit_error_messages, 1);
    ScopedInt identifying(state.identifying_compiler, 1);
    // The pre-pass reads the files of the search order once more: within a limit of its own.
    ScopedByteCount bytes;
    _Vistrel_read_options(find_compiler, nullptr);
}

void _Vistrel_find_compiler_file(const char* path)
{
    VistrelOptionGlobals& state = g();
    state.checked_compiler = 1;
    ScopedInt inhibit(state.inhibit_error_messages, 1);
    _Vistrel_read_option_file(path, find_compiler, nullptr);
}

void _Vistrel_find_compiler_line(const char* line)
{
    VistrelOptionGlobals& state = g();
    state.checked_compiler = 1;
    ScopedInt inhibit(state.inhibit_error_messages, 1);
    std::string copy = line ? line : "";
    process_one_option(copy.c_str(), find_compiler, nullptr);
}

int _Vistrel_is_old_option_file() { return g().old_option_file; }
long _Vistrel_get_option_lineno() { return g().option_line; }
const char* _Vistrel_get_option_filename() { return g().option_file.c_str(); }

bool is_implicit_acronym() { return g().acronym_state < 2; }

void set_acronym_c()
{
    VistrelOptionGlobals& state = g();
    if (state.acronym_state > 1)
        return;
    state.acronym_state = 2;
    state.acronym = get_acronym(state.compiler_c.c_str());
}

void set_acronym_cpp()
{
    VistrelOptionGlobals& state = g();
    if (state.acronym_state > 1)
        return;
    state.acronym_state = 3;
    state.acronym = get_acronym(state.compiler_cpp.c_str());
}

std::string get_acronym(const char* compiler)
{
    if (!compiler)
        return "";
    if (std::strcmp(compiler, "/usr/5bin/cc") == 0)
        return "5cc";
    const char* slash = std::strrchr(compiler, '/');
    return slash ? slash + 1 : compiler;
}

int leading_number(const char* text)
{
    long value = std::strtol(text ? text : "", nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool is_true(const char* text)
{
    if (!text)
        return false;
    char c = text[0];
    if (c == 'y' || c == 'Y' || c == 't' || c == 'T')
        return true;
    return lower(c) == 'o' && lower(text[1]) == 'n';
}

bool is_false(const char* text)
{
    if (!text)
        return false;
    char c = text[0];
    if (c == 'n' || c == 'N' || c == 'f' || c == 'F')
        return true;
    return lower(c) == 'o' && lower(text[1]) == 'f';
}

char* fetch_token(char** cursor)
{
    char* p = *cursor;
    if (!p)
        return nullptr;
    while (is_space(*p))
        ++p;
    if (*p == '\0') {
        *cursor = p;
        return nullptr;
    }
    char* token = p;
    while (*p && !is_space(*p))
        ++p;
    if (*p)
        *p++ = '\0';
    *cursor = p;
    return token;
}

char* parse_string(char* text)
{
    if (!text)
        return nullptr;
    char* quote = std::strchr(text, '"');
    if (!quote || quote[1] == '\0')
        return nullptr;
    char* start = quote + 1;
    char* from = start;
    char* to = start;
    for (;;) {
        char c = *from;
        if (c == '\0')
            return nullptr;
        if (c == '"') {
            *to = '\0';
            return start;
        }
        if (c == '\\') {
            char next = from[1];
            if (next == '\0')
                return nullptr;
            switch (next) {
            case 'b': c = '\b'; break;
            case 'f': c = '\f'; break;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            case 'v': c = '\v'; break;
            default: c = next; break;
            }
            from += 2;
            *to++ = c;
            continue;
        }
        *to++ = c;
        ++from;
    }
}

std::string escape_quotes(const std::string& s)
{
    if (s.find_first_of("\"\\") == std::string::npos)
        return s;
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

std::string maybe_quote(const std::string& s)
{
    if (s.empty())
        return "\"\"";
    for (char c : s)
        if (is_space(c) || c == ';')
            return "\"" + escape_quotes(s) + "\"";
    return escape_quotes(s);
}

std::string concat(const std::vector<std::string>& list, const std::string& separator)
{
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i)
            out += separator;
        out += maybe_quote(list[i]);
    }
    return out;
}
