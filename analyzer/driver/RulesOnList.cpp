// Reader of the rules-on list and the per-process test of which built-in rules are active.
#include "RulesOnList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "Files.h"
#include "RunInputs.h"

namespace {

// Entries are read in pieces of this many bytes including the terminating zero byte.
constexpr int kPieceBuffer = 80;

struct ListPath {
    bool lookedUp = false;
    std::optional<std::string> path;
    // The text of a list that a second read would not give again (a pipe, a FIFO, a device): every call
    // after the first makes its list from this.
    std::optional<std::string> readOnce;
};

ListPath& listPath()
{
    static ListPath state;
    return state;
}

struct ActiveCache {
    bool loaded = false;
    char** list = nullptr;
    int length = 0;
};

ActiveCache& activeCache()
{
    static ActiveCache cache;
    return cache;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The text of the list at path; false, with the reason named on standard error (or kept in problem, when
// given), when it cannot be read. A list may come through a pipe or a FIFO; its bytes are counted as they
// come in, so a device that never ends stops at the bound.
bool readListText(const char* path, std::string& text, Files::TextSource* source, std::string* problem = nullptr)
{
    int error = Files::readText(path, MAX_RULES_ON_LIST_BYTES, text, source);
    if (error == 0)
        return true;
    std::string said = error > 0 ? std::string("cannot open ") + path + "\n"
                                 : std::string("cannot read ") + path + ": " +
                                       Files::readErrorText(error, MAX_RULES_ON_LIST_BYTES) + "\n";
    if (problem)
        *problem = said;
    else
        std::fputs(said.c_str(), stderr);
    return false;
}

char** listOfText(const std::string& text, int& count)
{
    // The table grows with the file, so a list longer than the usual 1000 entries is kept whole.
    std::vector<char*> entries;
    for (size_t start = 0; start < text.size();) {
        // Entries are read in pieces of at most kPieceBuffer - 1 bytes, each ending at a newline.
        size_t newline = text.find('\n', start);
        size_t end = std::min(newline == std::string::npos ? text.size() : newline + 1,
                              start + static_cast<size_t>(kPieceBuffer - 1));
        const char* piece = text.data() + start;
        size_t length = ::strnlen(piece, end - start);
        start = end;
        if (length > 0 && piece[length - 1] == '\n')
            --length;
        // A list written on Windows, or by hand, still names its items: a trailing carriage return and
        // blanks around the entry are not part of it.
        if (length > 0 && piece[length - 1] == '\r')
            --length;
        size_t first = 0;
        while (first < length && isBlank(piece[first]))
            ++first;
        while (length > first && isBlank(piece[length - 1]))
            --length;
        char* entry = new char[length - first + 1];
        std::memcpy(entry, piece + first, length - first);
        entry[length - first] = '\0';
        entries.push_back(entry);
    }
    count = static_cast<int>(entries.size());
    char** list = new char*[entries.size() + 1];
    for (size_t i = 0; i < entries.size(); ++i)
        list[i] = entries[i];
    list[entries.size()] = nullptr;
    return list;
}

}  // namespace

char** readRulesOnList(const char* path, int& count)
{
    std::string text;
    return readListText(path, text, nullptr) ? listOfText(text, count) : nullptr;
}

char** getRulesOnList(int& count, std::string* problem)
{
    ListPath& state = listPath();
    if (!state.lookedUp) {
        state.lookedUp = true;
        if (const char* value = std::getenv("KOVRA_RULESON_PATH"))
            state.path = value;
    }
    if (!state.path)
        return nullptr;
    if (state.readOnce)
        return listOfText(*state.readOnce, count);
    std::string text;
    Files::TextSource source;
    bool read = readListText(state.path->c_str(), text, &source, problem);
    // The run's reports must never be written over the list it read, nor over one refused for its size.
    RunInputs::ofProcess().addRead(source, RunInputs::Kind::RulesOnList);
    if (!read) {
        state.path.reset();
        return nullptr;
    }
    if (!source.regular)
        state.readOnce = text;
    return listOfText(text, count);
}

void freeRulesOnList(char** list, int count)
{
    if (list == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        delete[] list[i];
    delete[] list;
}

bool isItemActive(const std::string& itemName)
{
    ActiveCache& cache = activeCache();
    if (!cache.loaded) {
        cache.loaded = true;
        cache.list = getRulesOnList(cache.length);
    }
    if (cache.list == nullptr)
        return true;
    for (int i = 0; i < cache.length; ++i) {
        if (itemName == cache.list[i])
            return true;
    }
    return false;
}
