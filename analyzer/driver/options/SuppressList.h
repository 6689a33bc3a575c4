// Suppress and unsuppress rules read from the options and the global suppressions file. The built-in rules
// compare each violation with the list; the last rule that applies decides.
#pragma once

#include <string>
#include <vector>

// One rule: wildcard patterns ("*" any run, "?" one character) for the rule item, the file, the class and
// the type (severity code), and whether it suppresses or unsuppresses.
class SuppRule {
public:
    SuppRule(std::string item, bool unsuppress, std::string file, std::string klass, std::string type);
    SuppRule(const SuppRule&) = default;
    SuppRule& operator=(const SuppRule&) = default;

    bool operator==(const SuppRule& other) const;
    bool operator!=(const SuppRule& other) const { return !(*this == other); }

    const std::string& item() const { return _item; }
    bool unsuppress() const { return _unsuppress; }
    const std::string& file() const { return _file; }
    const std::string& klass() const { return _class; }
    const std::string& type() const { return _type; }

    // Whether an item pattern names the item: matched whole, or, for "group-37", by its part after the
    // last '-'.
    static bool itemMatches(const std::string& pattern, const std::string& item);

private:
    std::string _item;
    bool _unsuppress;
    std::string _file;
    std::string _class;
    std::string _type;
};

// The rules in order of entry; a rule equal to the last one is not added again.
class SuppressList {
public:
    void addToList(const SuppRule& rule);
    void addToList(std::string item, bool unsuppress, std::string file, std::string klass, std::string type);

    // i from 0, in order of entry; i must be below size().
    const SuppRule& getSuppRule(int i) const { return _rules.at(static_cast<size_t>(i)); }
    int size() const { return static_cast<int>(_rules.size()); }
    bool empty() const { return _rules.empty(); }

private:
    std::vector<SuppRule> _rules;
};
