// The reader of one tool's options: option files, then -Zoi option lines and -Zop option files from the
// command line, compacting the argument vector as it goes.
#include "VistrelOptionReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Files.h"
#include "StringUtil.h"
#include "VistrelOptions.h"

_VistrelOptionReader::_VistrelOptionReader(const char* tool) { set_tool_name(tool); }

void _VistrelOptionReader::read_cb(const char* tool, const char* name, const char* value, void* reader)
{
    static_cast<_VistrelOptionReader*>(reader)->process(tool, name, qvstrtok(value, " \t"));
}

void _VistrelOptionReader::read(int& argc, char** argv, const KeptArgument& keep)
{
    read(argv, keep);
    int count = 0;
    if (argv)
        while (argv[count])
            ++count;
    argc = count;
}

namespace {

// Removes n entries at position i, moving the later ones (and the terminating null) up.
void remove_entries(char** argv, int i, int n)
{
    int end = i;
    while (argv[end])
        ++end;
    std::memmove(argv + i, argv + i + n, sizeof(char*) * static_cast<size_t>(end - i - n + 1));
}

}  // namespace

void _VistrelOptionReader::read(char** argv, const KeptArgument& keep)
{
    // The option files of one run share one limit of bytes read.
    vistrel_globals().bytes_read = 0;
    vistrel_globals().bytes_exceeded = false;
    _Vistrel_read_options(read_cb, this);
    if (!argv)
        return;
    int i = 0;
    while (argv[i]) {
        bool isLine = std::strncmp(argv[i], "-Zoi", 4) == 0;
        bool isFile = std::strncmp(argv[i], "-Zop", 4) == 0;
        if (!isLine && !isFile) {
            // The entries kept so far stand at 0 .. i-1, so the first one kept is the program name.
            if (keep && i > 0)
                keep(argv[i]);
            ++i;
            continue;
        }
        const char* value = argv[i] + 4;
        int consumed = 1;
        if (*value == '\0') {
            value = argv[i + 1];
            if (value)
                consumed = 2;
        }
        // Copy first: the entries are moved before the value is used.
        std::string text = value ? value : "";
        bool hasValue = value != nullptr;
        remove_entries(argv, i, consumed);
        if (!hasValue) {
            // A trailing -Zoi or -Zop has nothing to read: it is dropped, and named so that the option the
            // user meant to give is not missed unseen.
            std::fprintf(stderr, "%s: ignoring %s: no value follows it\n", vistrel_globals().this_tool.c_str(),
                         isLine ? "-Zoi" : "-Zop");
            continue;
        }
        if (isLine) {
            readLine(text.c_str());
            continue;
        }
        // The user asked for this file by name, so a file that cannot be read is named with the reason. The
        // file is opened once only, by the read itself: a pipe or a FIFO gives its text to one reader.
        if (readFile(text.c_str()))
            continue;
        VistrelOptionGlobals& state = vistrel_globals();
        if (!state.open_error_named)
            std::fprintf(
                stderr, "%s: cannot read options file %s: %s\n", state.this_tool.c_str(), text.c_str(),
                Files::readErrorText(state.open_error != 0 ? state.open_error : ENOENT, Files::noLimit).c_str());
    }
}

int _VistrelOptionReader::readFile(const char* path) { return _Vistrel_read_option_file(path, read_cb, this); }

int _VistrelOptionReader::readLine(const char* line)
{
    const char* outer = commandLineOption_;
    commandLineOption_ = line;
    int result = _Vistrel_read_option_line(line, read_cb, this);
    commandLineOption_ = outer;
    return result;
}

std::string _VistrelOptionReader::optionSource() const
{
    long line = _Vistrel_get_option_lineno();
    if (line != -1)
        return std::string(_Vistrel_get_option_filename()) + " line " + std::to_string(line);
    if (commandLineOption_ != nullptr)
        return std::string("-Zoi \"") + commandLineOption_ + "\"";
    return std::string();
}
