// The naming-pattern lists: for each of the nine naming rules (items 18 to 26) the words of its option's
// value; word 0 is the regular expression, word 1 the modifier word. Patterns are kept as text; each rule
// compiles its own.
#pragma once

#include <string>
#include <vector>

class RegExpList {
public:
    static constexpr int COUNT = 9;

    // Index 0..8 (rule item minus 18); the rules read it, the option reader replaces it.
    const std::vector<std::string>& operator[](int index) const { return _lists[checked(index)]; }
    std::vector<std::string>& operator[](int index) { return _lists[checked(index)]; }
    const std::vector<std::string>& get(int index) const { return (*this)[index]; }

    // The index of an option key ("classnameregexp" 0 ... "classmethodregexp" 8), -1 for any other key.
    static int indexOfKey(const std::string& key);
    static const char* keyOf(int index);

private:
    static size_t checked(int index);
    std::vector<std::string> _lists[COUNT];
};
