// The options library's reader for one tool: reads every option source and hands each accepted option to
// process() with its value split into words (a double-quoted word kept whole).
#pragma once

#include <functional>
#include <string>
#include <vector>

class _VistrelOptionReader {
public:
    explicit _VistrelOptionReader(const char* tool);

    // tool: "" (no prefix, in an options file), the own tool, an alias or "tool.component"; name canonical.
    virtual void process(std::string tool, std::string name, const std::vector<std::string>& values) = 0;

    // Every options file in the search order, then the -Zoi lines and -Zop files of argv, which are removed
    // from it (later entries move up; the vector stays null-terminated). argc is recounted. All of them
    // together are read up to VISTREL_MAX_OPTION_BYTES. keep, when given, is handed every entry that stays,
    // but the first (the program name), in order, in the same walk.
    using KeptArgument = std::function<void(const char* argument)>;
    void read(int& argc, char** argv, const KeptArgument& keep = nullptr);
    void read(char** argv, const KeptArgument& keep = nullptr);
    int readFile(const char* path);  // 0 when the file does not open
    int readLine(const char* line);  // a line without prefix belongs to the own tool

protected:
    ~_VistrelOptionReader() = default;

    // Where the option being processed comes from, for a message that names it: "<file> line <n>" while
    // an options file is read, -Zoi and the quoted line while a command-line line is read, else "".
    std::string optionSource() const;

private:
    static void read_cb(const char* tool, const char* name, const char* value, void* reader);

    const char* commandLineOption_ = nullptr;  // the line readLine is reading; null outside it
};
