// Expansion of "@file" and "-Zrsp file" arguments into the arguments the files hold. A "-Zflags" argument
// ends expansion: everything after it is passed on as it stands.
#include "ResponseFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Fatal.h"
#include "Files.h"
#include "RunInputs.h"

namespace {

// The vector being built; its entries live until the process ends.
char** _argv = nullptr;
int _argc = 0;
int _argn = 0;
int stop = 0;

// Every vector handed out stays reachable: callers keep pointers into it for the rest of the run.
std::vector<char**>& handedOut()
{
    static auto* vectors = new std::vector<char**>();
    return *vectors;
}

void growVector()
{
    int capacity = _argn + 10;
    auto** grown = static_cast<char**>(std::realloc(_argv, sizeof(char*) * static_cast<size_t>(capacity)));
    if (!grown)
        _ex_fatalf("Unable to allocate memory.");
    _argv = grown;
    _argn = capacity;
}

// Every argument text copied here stays reachable too: the driver may overwrite entries of the vector
// it was handed (switches it consumed), and the texts must outlive that.
std::vector<char*>& copiedTexts()
{
    static auto* texts = new std::vector<char*>();
    return *texts;
}

void storeArg(char* arg, bool copied)
{
    if (_argc + 1 >= _argn)
        growVector();
    _argv[_argc++] = arg;
    if (copied)
        copiedTexts().push_back(arg);
}

// A double quote is escaped when an odd number of backslashes stands right before it.
bool escapedAt(const char* text, size_t i)
{
    size_t backslashes = 0;
    while (i > backslashes && text[i - backslashes - 1] == '\\')
        backslashes++;
    return backslashes % 2 == 1;
}

void add_response_arg(const char* arg)
{
    if (std::strcmp(arg, "-Zflags") == 0)
        stop = 1;
    size_t n = std::strlen(arg);
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (!copy) {
        storeArg(const_cast<char*>(arg), false);
        return;
    }
    size_t out = 0;
    for (size_t i = 0; i < n; i++) {
        if (arg[i] == '"' && !escapedAt(arg, i))
            continue;
        copy[out++] = arg[i];
    }
    copy[out] = '\0';
    storeArg(copy, true);
}

void add_raw_arg(const std::string& arg)
{
    if (arg == "-Zflags")
        stop = 1;
    char* copy = ::strdup(arg.c_str());
    if (!copy)
        _ex_fatalf("Unable to allocate memory.");
    storeArg(copy, true);
}

// The whole text of a response file: a regular file, a pipe (a list made by the shell, as in
// @<(find ...)), a FIFO or a device. The bytes are counted as they come in, so an endless input (/dev/zero)
// ends the program with its name at MAX_RESPONSE_FILE_BYTES instead of filling the memory.
std::string read_response_text(const char* name)
{
    std::string text;
    Files::TextSource source;
    int error = Files::readText(name, MAX_RESPONSE_FILE_BYTES, text, &source);
    if (error > 0)
        _ex_fatalf("Unable to open response file: %s", name);
    if (error != 0)
        _ex_fatalf("Unable to read response file: %s: %s", name,
                   Files::readErrorText(error, MAX_RESPONSE_FILE_BYTES).c_str());
    // The run's reports must never be written over it.
    RunInputs::ofProcess().addRead(source, RunInputs::Kind::ArgumentFile);
    return text;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Every line is one argument. A line that ends in a carriage return (a list written on Windows) loses it,
// and a blank line is no argument: neither can be a name the user meant.
void process_file_java(const char* name)
{
    std::string text = read_response_text(name);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line.resize(std::strlen(line.c_str()));  // an argument is a C string: a zero byte ends it
        bool blank = true;
        for (char c : line)
            blank = blank && isSpace(c);
        if (!blank)
            add_response_arg(line.c_str());
    }
}

void process_file(const char* name)
{
    std::string text = read_response_text(name);
    size_t i = 0;
    const size_t n = text.size();
    for (;;) {
        while (i < n && isSpace(text[i]))
            i++;
        if (i >= n)
            break;
        size_t start = i;
        bool quoted = false;
        for (; i < n; i++) {
            if (text[i] == '"' && !escapedAt(text.c_str(), i))
                quoted = !quoted;
            else if (!quoted && isSpace(text[i]))
                break;
        }
        std::string word = text.substr(start, i - start);
        if (!word.empty() && word[0] == '"')
            word.erase(0, 1);
        add_response_arg(word.c_str());
    }
}

// Pieces of at most 2047 characters, each ending at a newline (cut off) or at that length.
void process_Zrsp_file(const char* name)
{
    std::string text = read_response_text(name);
    const size_t pieceLength = 2047;
    for (size_t start = 0; start < text.size();) {
        size_t newline = text.find('\n', start);
        size_t end = std::min(newline == std::string::npos ? text.size() : newline + 1, start + pieceLength);
        std::string piece = text.substr(start, end - start);
        start = end;
        if (!piece.empty() && piece.back() == '\n')
            piece.pop_back();
        // A piece is a C string to the old reader: a zero byte ends it.
        piece.resize(std::strlen(piece.c_str()));
        if (!piece.empty())
            add_raw_arg(piece);
    }
}

}  // namespace

void process_response_file(int* argc, char*** argv, ResponseFileType type)
{
    bool wanted = false;
    for (int i = 1; i < *argc; i++) {
        const char* arg = (*argv)[i];
        if (std::strcmp(arg, "-Zflags") == 0)
            break;
        if (std::strcmp(arg, "-Zrsp") == 0 || arg[0] == '@') {
            wanted = true;
            break;
        }
    }
    if (!wanted)
        return;

    _argv = nullptr;
    _argc = 0;
    _argn = 0;
    growVector();
    storeArg((*argv)[0], false);
    stop = 0;
    for (int i = 1; i < *argc; i++) {
        const char* arg = (*argv)[i];
        if (!stop && std::strcmp(arg, "-Zrsp") == 0) {
            if (i + 1 >= *argc)
                _ex_fatalf("-Zrsp requires filename.");
            process_Zrsp_file((*argv)[++i]);
        } else if (!stop && arg[0] == '@') {
            if (type == RESPONSE_FILE_LINES)
                process_file_java(arg + 1);
            else
                process_file(arg + 1);
        } else {
            add_response_arg(arg);
        }
    }
    _argv[_argc] = nullptr;
    handedOut().push_back(_argv);
    *argc = _argc;
    *argv = _argv;
}
