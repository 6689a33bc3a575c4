// Suppress and unsuppress rules read from the options and the global suppressions file. The built-in rules
// compare each violation with the list; the last rule that applies decides.
#pragma once

#include <memory>
#include <string>
#include <vector>

// One rule: wildcard patterns ("*" any run, "?" one character) for the rule item, the file, the class and
// the type (severity code), and whether it suppresses or unsuppresses.
class SuppRule {
public:
    SuppRule(std::string item, bool unsuppress, std::string file, std::string klass, std::string type);
    SuppRule(const SuppRule&) = default;
    SuppRule& operator=(const SuppRule&) = default;
    // Moved, not copied, when the list grows: a list may hold hundreds of thousands of rules.
    SuppRule(SuppRule&&) noexcept = default;
    SuppRule& operator=(SuppRule&&) noexcept = default;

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

    // One entry's verdict on a violation's own description (item, file, class, type): 0 report it,
    // 1 suppress it, 2 the entry names a field exactly that is "*" in own, 3 the entry does not apply.
    // File patterns other than a lone "*" are anchored at the current directory.
    static int verdict(const SuppRule& entry, const SuppRule& own);

    // The list's decision on a violation: the verdict (0 or 1) of the last entry that gives one, or 3 when
    // none does. The same as asking every entry in turn, but only the entries that can apply are asked:
    // an index built at the first decision files each entry under the file it names exactly, or else
    // under the literal start and end of its file pattern, and under the item and the class it names; it
    // leaves out every entry that a later equal entry overrides.
    int decide(const SuppRule& own) const;

private:
    struct Index;
    class PrefixTable;
    // Entry numbers from begin up to end, latest first; the index owns them.
    struct Span {
        const int* begin;
        const int* end;
        size_t size() const { return static_cast<size_t>(end - begin); }
    };
    const Index& index() const;
    static void addPatterned(const Index& built, const SuppRule& own, const std::string& ownFile,
                             std::vector<Span>& lists);
    int verdict(int i, const SuppRule& own, const std::string& ownFile) const;

    std::vector<SuppRule> _rules;
    mutable std::shared_ptr<const Index> _index;  // built at first use, dropped when a rule is added
};
